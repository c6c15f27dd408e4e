#pragma once

#include "core/ChatBericht.h"
#include "core/Tijden.h"
#include "core/TxRegel.h"
#include "observation/LijstVeld.h"
#include "observation/Model.h"
#include "observation/Waarneming.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedReeks.h"
#include "transcript/model/Trefwoord.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

// What the feed reads of the rest of the screen state. Every read is observed.
class FeedOmgeving {
public:
    virtual ~FeedOmgeving() = default;
    // The panels: the filter (a jump out of the chat view sets it back to "all") and the search term.
    virtual QString feedFilter() const = 0;
    virtual void zetFilter(const QString& filter) = 0;
    virtual QString zoekterm() const = 0;
    // The sidebar: groups, hidden channels, this computer's channels and its chat's colour and title.
    virtual QList<Feed::Groep> kanaalGroepen() const = 0;
    virtual QSet<QString> verborgenKanalen() const = 0;
    virtual QList<ZijbalkStaat::Kanaal> eigenKanalen() const = 0;
    virtual std::optional<QString> lokaleChatKleur() const = 0;
    virtual QString lokaleChatTitel() const = 0;
    // The other computers: their lines routed here, and what each sent of itself (name, colour, channels).
    virtual const Waarneming::LijstVeld<TxRegel>& peerRegels() const = 0;
    virtual QMap<QString, QJsonObject> peerOntvangst() const = 0;
    // The partial text (channel, text) of the first other computer that has one; none where no computer sends any.
    virtual std::optional<std::pair<QString, QString>> peerInterim() const { return std::nullopt; }
    // The receive lists of the hosts that have one, while the engine lists any host; none means all lines show.
    virtual QMap<QString, QSet<QString>> peerOntvangLijsten() const { return {}; }
};

// What the rest of the screen reads of the feed: this computer's lines under the
// filter (hidden channels left out) and their count, the messages under the
// filter, and the search hits.
class FeedInzage {
public:
    virtual QList<TxRegel> zichtbareRegels() const = 0;
    virtual qsizetype aantalZichtbareRegels() const = 0;
    virtual QList<ChatBericht> berichtLijst() const = 0;
    virtual QStringList zoekTreffers() const = 0;

protected:
    ~FeedInzage() = default;
};

// The feed: this computer's lines (hidden channels left out) and the other computers'
// routed here that have text, and the chat messages, each under the filter, in feed order; kept from the lists'
// changes and saying per item what changed. The rows read these. The counts and
// the search read this computer's lines alone, without the hidden channels, kept the
// same way. Also the feed's reading of channels and senders, and the requests to
// jump to a line.
class FeedStaat : public Waarneming::EigenModel<FeedStaat>, public FeedInzage {
    Q_OBJECT

public:
    using Regels = FeedReeks<TxRegel>;
    using Berichten = FeedReeks<ChatBericht>;

    FeedStaat(const Waarneming::LijstVeld<TxRegel>& tx, const Waarneming::LijstVeld<ChatBericht>& chat,
              FeedOmgeving& omgeving, const SchermTijden& tijden, QObject* ouder = nullptr);
    ~FeedStaat() override;

    // The feed's lines (with text) and messages; read under observation.
    const Regels& regels() const { return m_regels; }
    const Berichten& berichten() const { return m_berichten; }
    const TxRegel* regel(const FeedPunt& p) const { return m_regels.op(p); }
    const ChatBericht* bericht(const FeedPunt& p) const { return m_berichten.op(p); }
    qsizetype aantalRegels() const { return qsizetype(m_regels.punten().size()); }
    qsizetype aantalBerichten() const { return qsizetype(m_berichten.punten().size()); }
    // Lines and messages that came into the feed, ever, blank lines too: what
    // tells the operator new items came.
    qint64 binnengekomen() const { return m_alleRegels.binnengekomen() + m_berichten.binnengekomen(); }
    // The feed's lines and messages as copies, in feed order.
    QList<TxRegel> regelLijst() const;
    QList<ChatBericht> berichtLijst() const override;
    // This computer's lines under the filter, hidden channels left out, blank ones kept:
    // what the top bar counts and the search looks through.
    QList<TxRegel> zichtbareRegels() const override;
    qsizetype aantalZichtbareRegels() const override { return qsizetype(m_zichtbaar.punten().size()); }
    // The place of a line among the feed's lines, or none.
    std::optional<qsizetype> regelIndex(qint64 id) const;

    // A search term is set: every line shows.
    bool zoekt() const;
    // The ids of the feed's lines and messages that hold the search term, in feed order.
    QStringList zoekTreffers() const override;

    // A request to show a line; out of the chat view the filter goes to "all" first.
    Veld<std::optional<Sprong>> sprong;
    void springNaarRegel(qint64 regel);

    // A channel by id: first this computer's, then for "host:channel" that computer's, when it sent its channel list.
    std::optional<ZijbalkStaat::Kanaal> kanaalVoorId(const QString& id) const;
    // The sender's name and colour text of a chat message, mapped for the current look.
    std::pair<QString, QString> hostNaamEnKleur(const ChatBericht& b) const;
    // The pending interim text of the first other computer that has one (channel, text).
    std::optional<std::pair<QString, QString>> peerInterim() const;

private:
    class Zoek;
    // What the feed's lines depend on; the counts' lines take no other computer's.
    Feed::Keuze feedKeuze() const;
    Feed::Keuze zichtbaarKeuze() const;

    FeedOmgeving& m_omgeving;
    const SchermTijden& m_tijden;
    Regels m_regels;
    // The feed's lines blank ones included, for the count of new ones alone.
    Regels m_alleRegels;
    Regels m_zichtbaar;
    Berichten m_berichten;
    std::unique_ptr<Zoek> m_zoek;
};
