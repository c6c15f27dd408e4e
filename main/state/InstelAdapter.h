#pragma once

#include "settings/model/OpslagKeuzes.h"
#include "settings/model/TaalKeuze.h"

class SchermStaat;

// What the settings pages ask of the screen beyond their models: the language
// switch and the showfiles folder's listing.
class InstelAdapter : public TaalKeuze, public OpslagOmgeving {
public:
    explicit InstelAdapter(SchermStaat& staat)
        : m_staat(staat)
    {
    }

    void zetTaal(const QString& code) override;

    QString showfilesMap() const override;
    void laadShowfiles(std::function<void()> daarna) override;
    void mapGewijzigd() override;

private:
    SchermStaat& m_staat;
};
