#pragma once

#include "controls/view/DTitel.h"

#include <QString>

#include <chrono>
#include <memory>

class Werkitem;

// A settings title that shows its hint in the hint layer once the pointer has
// stayed on it for a while, and clears the layer whenever the pointer leaves.
// It is a plain title otherwise: nothing marks it as hinted.
class HintLabel : public DTitel {
public:
    HintLabel(DTitel::Inhoud titel, QString hintTitel, QString hintTekst, QWidget* ouder = nullptr);
    HintLabel(QString tekst, QString hintTitel, QString hintTekst, QWidget* ouder = nullptr);

    static constexpr std::chrono::milliseconds wachttijd{1200};

protected:
    bool event(QEvent* e) override;

private:
    void binnen();
    void buiten();
    void stopWachten();

    QString m_hintTitel;
    QString m_hintTekst;
    std::shared_ptr<Werkitem> m_taak;
};
