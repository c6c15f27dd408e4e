#pragma once

#include "core/Tijden.h"
#include "sidebar/model/ZijbalkStaat.h"

class LanStaat;
class PanelenStaat;

// What the sidebar's editing reads of the network and sets of the panels.
class ZijbalkAdapter : public ZijbalkOmgeving {
public:
    ZijbalkAdapter(const LanStaat& lan, PanelenStaat& panelen, const SchermNu& nu)
        : m_lan(lan)
        , m_panelen(panelen)
        , m_nu(nu)
    {
    }

    QString automatischeChatTitel() const override;
    QString huidigFilter() const override;
    void zetFilter(const QString& filter) override;
    qint64 nuInMs() const override;

private:
    const LanStaat& m_lan;
    PanelenStaat& m_panelen;
    const SchermNu& m_nu;
};
