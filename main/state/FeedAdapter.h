/*
 * Declares the feed's access to the panels, the sidebar and the peers. It holds no feed data
 * itself: each answer is taken from those models at the time of the call.
 */
#pragma once

#include "transcript/model/FeedStaat.h"

class LanStaat;
class PanelenStaat;
class ZijbalkStaat;

// What the feed reads of the panels, the sidebar and the other computers, read
// from those models straight.
class FeedAdapter : public FeedOmgeving {
public:
    FeedAdapter(PanelenStaat& panelen, const ZijbalkStaat& zijbalk, const LanStaat& lan);

    QString feedFilter() const override;
    void zetFilter(const QString& filter) override;
    QString zoekterm() const override;
    QList<Feed::Groep> kanaalGroepen() const override;
    QSet<QString> verborgenKanalen() const override;
    QList<ZijbalkStaat::Kanaal> eigenKanalen() const override;
    std::optional<QString> lokaleChatKleur() const override;
    QString lokaleChatTitel() const override;
    // The one answer given by reference: it stays valid only as long as the LanStaat behind it.
    const Waarneming::LijstVeld<TxRegel>& peerRegels() const override;
    QMap<QString, QJsonObject> peerOntvangst() const override;
    std::optional<std::pair<QString, QString>> peerInterim() const override;
    QMap<QString, QSet<QString>> peerOntvangLijsten() const override;

private:
    // Not const like the other two, because zetFilter changes the panels' filter. All three are
    // borrowed and must outlive the adapter.
    PanelenStaat& m_panelen;
    const ZijbalkStaat& m_zijbalk;
    const LanStaat& m_lan;
};
