/*
 * Keeps the feed's filtered lists of lines and messages, the search hits over them, and the
 * look-up of channels and senders. The lists are brought up to date when read: each asks its
 * choice function what to show and retests everything only when that choice differs from the last
 * one. The search reads the versions of the visible lines and the messages first, then replays
 * what changed since its own last round. Copies and indexes are made on request from the same
 * ordered points, so an item's element is looked up only after its list was read.
 */
#include "transcript/model/FeedStaat.h"

#include "look/Palet.h"
#include "observation/Taak.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A colour from a peer is used only as "#" and six hex digits; anything else counts as missing.
std::optional<QString> hexKleur(const std::optional<QString>& kleur)
{
    static const QRegularExpression vorm(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (kleur && vorm.match(*kleur).hasMatch())
        return kleur;
    return std::nullopt;
}

// A missing key gives an undefined value, which is no string either, so missing and wrongly typed
// both come out as empty text. The fallback of the sender's name rests on that.
QString tekstUit(const QJsonObject& o, const QString& sleutel)
{
    const QJsonValue v = o.value(sleutel);
    return v.isString() ? v.toString() : QString();
}

} // namespace

// The search hits over this computer's lines under the filter (hidden channels left
// out) and the messages, kept from their changes: a changed line is folded and
// tested alone, and the hit list is touched only when that item's answer changed.
// A new term starts over; so does a list that starts over.
class FeedStaat::Zoek : public Waarneming::Bijgehouden {
public:
    explicit Zoek(const FeedStaat& feed)
        : m_feed(feed)
    {
    }

    QStringList operator()() const
    {
        lees();
        return m_ids;
    }

private:
    void bijwerken() override
    {
        // The folded form is kept and compared, so a term whose folded form stays the same keeps
        // its hits.
        QString term = Feed::zoekVorm(m_feed.m_omgeving.zoekterm());
        // Reading the versions brings both lists up to date; wijzigingenSinds only replays a log
        // and would miss pending changes without this.
        const qint64 regels = m_feed.m_zichtbaar.versie();
        const qint64 berichten = m_feed.m_berichten.versie();
        // The term is compared before it is replaced, and replaced before the replay, because raak
        // tests against m_term.
        const bool zelfde = m_geldig && term == m_term;
        m_term = std::move(term);
        m_geldig = true;
        bool gewijzigd = false;
        // The chain stops at the first part that fails. A half-done replay does no harm then,
        // since the hits are built again from the full lists.
        const bool bij = zelfde
            && m_feed.m_zichtbaar.wijzigingenSinds(m_regelsVersie,
                                                [&](const FeedWijziging& w) { gewijzigd |= pasToe(w); })
            && m_feed.m_berichten.wijzigingenSinds(m_berichtenVersie,
                                                   [&](const FeedWijziging& w) { gewijzigd |= pasToe(w); });
        // Also stored after starting over: the lists were read at these versions, so the next
        // round must not replay what is already in the hits.
        m_regelsVersie = regels;
        m_berichtenVersie = berichten;
        if (!bij) {
            alles();
            gewijzigd = true;
        }
        if (gewijzigd)
            schrijfIds();
    }

    // Tests the item as it stands now, not as it was when the change was logged. An item that has
    // since left its list gives a null element and counts as no hit.
    bool raak(const FeedPunt& p) const
    {
        if (p.bron == FeedPunt::Bron::chat) {
            const ChatBericht* b = m_feed.bericht(p);
            return b && Feed::raakt(b->tekst, m_term);
        }
        // A blank line has no row to show it.
        const TxRegel* r = m_feed.m_zichtbaar.op(p);
        return r && !Feed::isLeeg(*r) && Feed::raakt(r->text, m_term);
    }

    void alles()
    {
        m_treffers.clear();
        if (m_term.isEmpty())
            return;
        for (const FeedPunt& p : m_feed.m_zichtbaar.punten())
            if (raak(p))
                m_treffers.push_back(p);
        for (const FeedPunt& p : m_feed.m_berichten.punten())
            if (raak(p))
                m_treffers.push_back(p);
        // Lines and messages were added one list after the other, so a message at time 3 can stand
        // behind a line at time 5. The binary search in pasToe needs them in feed order.
        std::sort(m_treffers.begin(), m_treffers.end());
    }

    // Brings one item's hit in step; true when the hit list changed.
    bool pasToe(const FeedWijziging& w)
    {
        if (w.soort == FeedWijziging::Soort::alles) {
            alles();
            return true;
        }
        // Without a term the hits were already emptied when the term changed, so no item can alter
        // them.
        if (m_term.isEmpty())
            return false;
        // One search serves both ends: it finds the hit if there is one, and otherwise the place
        // where inserting keeps the order.
        const auto plek = std::lower_bound(m_treffers.begin(), m_treffers.end(), w.punt);
        const bool had = plek != m_treffers.end() && *plek == w.punt;
        // An item that left the filtered list may still stand in its source list, for instance
        // after an in-place change that no longer passes the filter. Its text could still match,
        // so a removal is not tested.
        const bool isRaak = w.soort != FeedWijziging::Soort::weg && raak(w.punt);
        if (had == isRaak)
            return false;
        if (isRaak)
            m_treffers.insert(plek, w.punt);
        else
            m_treffers.erase(plek);
        return true;
    }

    void schrijfIds()
    {
        m_ids.clear();
        m_ids.reserve(qsizetype(m_treffers.size()));
        for (const FeedPunt& p : m_treffers) {
            if (p.bron == FeedPunt::Bron::chat)
                m_ids.append(m_feed.bericht(p)->id);
            else
                m_ids.append(QLatin1Char('r') + QString::number(m_feed.m_zichtbaar.op(p)->id));
        }
    }

    const FeedStaat& m_feed;
    QString m_term;
    // In feed order and without duplicates; pasToe relies on both.
    std::vector<FeedPunt> m_treffers;
    QStringList m_ids;
    qint64 m_regelsVersie = 0;
    qint64 m_berichtenVersie = 0;
    bool m_geldig = false;
};

// The lists keep the addresses of tx, chat and the peer lines, so those must outlive this object.
// The choice functions are only stored here and run at the first read of their list.
FeedStaat::FeedStaat(const Waarneming::LijstVeld<TxRegel>& tx, const Waarneming::LijstVeld<ChatBericht>& chat,
                     FeedOmgeving& omgeving, const SchermTijden& tijden, QObject* ouder)
    : EigenModel(ouder)
    , m_omgeving(omgeving)
    , m_tijden(tijden)
    , m_regels({{&tx, FeedPunt::Bron::eigen}, {&omgeving.peerRegels(), FeedPunt::Bron::peer}},
               [this] { return feedKeuze(); },
               [](const TxRegel& r, FeedPunt::Bron bron, const Feed::Keuze& k) {
                   return !Feed::isLeeg(r) && Feed::regelPast(r, bron == FeedPunt::Bron::peer, k);
               })
    , m_alleRegels({{&tx, FeedPunt::Bron::eigen}, {&omgeving.peerRegels(), FeedPunt::Bron::peer}},
                   [this] { return feedKeuze(); },
                   [](const TxRegel& r, FeedPunt::Bron bron, const Feed::Keuze& k) {
                       // The same test without the blank-line rule, so that binnengekomen also
                       // counts blank lines.
                       return Feed::regelPast(r, bron == FeedPunt::Bron::peer, k);
                   })
    , m_zichtbaar({{&tx, FeedPunt::Bron::eigen}}, [this] { return zichtbaarKeuze(); },
                  [](const TxRegel& r, FeedPunt::Bron, const Feed::Keuze& k) { return Feed::zichtbaar(r, k); })
    // Messages know no hidden channels or hosts: only the filter and the groups decide.
    , m_berichten({{&chat, FeedPunt::Bron::chat}},
                  [this] {
                      // Hidden channels, hosts and receive lists stay empty in this choice, so a
                      // change in those never makes the messages be tested again.
                      Feed::Keuze k;
                      k.filter = m_omgeving.feedFilter();
                      k.groepen = m_omgeving.kanaalGroepen();
                      return k;
                  },
                  [](const ChatBericht& b, FeedPunt::Bron, const Feed::Keuze& k) { return Feed::berichtPast(b, k); })
    , m_zoek(std::make_unique<Zoek>(*this))
{
}

// Defined here because the header only declares Zoek, and destroying the unique_ptr needs the
// whole type.
FeedStaat::~FeedStaat() = default;

Feed::Keuze FeedStaat::feedKeuze() const
{
    Feed::Keuze k;
    k.filter = m_omgeving.feedFilter();
    k.groepen = m_omgeving.kanaalGroepen();
    k.verborgen = m_omgeving.verborgenKanalen();
    const QMap<QString, QJsonObject> ontvangst = m_omgeving.peerOntvangst();
    // Only the host ids go into the choice. A peer that changes its name or colour leaves the
    // choice equal and costs no retest.
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        k.peerHosts.insert(it.key());
    k.ontvang = m_omgeving.peerOntvangLijsten();
    return k;
}

Feed::Keuze FeedStaat::zichtbaarKeuze() const
{
    Feed::Keuze k;
    k.filter = m_omgeving.feedFilter();
    k.groepen = m_omgeving.kanaalGroepen();
    k.verborgen = m_omgeving.verborgenKanalen();
    // A filter naming a known host's channel takes none of this computer's lines.
    const QMap<QString, QJsonObject> ontvangst = m_omgeving.peerOntvangst();
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        k.peerHosts.insert(it.key());
    // The receive lists are left out, as this choice serves a list with only this computer's
    // lines; a change there then leaves it alone.
    return k;
}

QList<TxRegel> FeedStaat::regelLijst() const
{
    QList<TxRegel> uit;
    uit.reserve(qsizetype(m_regels.punten().size()));
    for (const FeedPunt& p : m_regels.punten())
        uit.append(*regel(p));
    return uit;
}

QList<TxRegel> FeedStaat::zichtbareRegels() const
{
    QList<TxRegel> uit;
    uit.reserve(qsizetype(m_zichtbaar.punten().size()));
    for (const FeedPunt& p : m_zichtbaar.punten())
        uit.append(*m_zichtbaar.op(p));
    return uit;
}

QList<ChatBericht> FeedStaat::berichtLijst() const
{
    QList<ChatBericht> uit;
    uit.reserve(qsizetype(m_berichten.punten().size()));
    for (const FeedPunt& p : m_berichten.punten())
        uit.append(*bericht(p));
    return uit;
}

// Walks the points one by one, since they are ordered by receive time and not by id. The first
// line with the id counts.
std::optional<qsizetype> FeedStaat::regelIndex(qint64 id) const
{
    const std::vector<FeedPunt>& punten = m_regels.punten();
    for (std::size_t i = 0; i < punten.size(); ++i)
        if (regel(punten[i])->id == id)
            return qsizetype(i);
    return std::nullopt;
}

bool FeedStaat::zoekt() const
{
    // Looks at the term as typed, while the hits use its folded form; a term that folds to nothing
    // would count as searching and give no hits.
    return !m_omgeving.zoekterm().isEmpty();
}

QStringList FeedStaat::zoekTreffers() const
{
    return (*m_zoek)();
}

void FeedStaat::springNaarRegel(qint64 regel)
{
    const auto volgende = [this, regel] {
        const auto& oud = sprong.ongevolgd();
        sprong = Sprong{regel, oud ? oud->n + 1 : 1};
    };
    Waarneming::ZonderVolgen zonder;
    // Only the chat view is left for a jump; another filter stays, even when the line does not
    // pass it.
    if (m_omgeving.feedFilter() != QLatin1String("__chat__")) {
        volgende();
        return;
    }
    m_omgeving.zetFilter(QStringLiteral("all"));
    // The feed has to be there before it can scroll.
    Werkitem::plan(this, m_tijden.sprongStap, volgende);
}

std::optional<ZijbalkStaat::Kanaal> FeedStaat::kanaalVoorId(const QString& id) const
{
    for (const ZijbalkStaat::Kanaal& k : m_omgeving.eigenKanalen())
        if (k.id == id)
            return k;
    const qsizetype dubbelepunt = id.indexOf(QLatin1Char(':'));
    // Covers both no colon (-1) and an empty host before it (0).
    if (dubbelepunt <= 0)
        return std::nullopt;
    // Split at the first colon: "pc2:a:b" gives host "pc2" and channel "a:b".
    const QString host = id.left(dubbelepunt);
    const QString kanaal = id.mid(dubbelepunt + 1);
    // An unknown host gives an empty object, whose "channels" is no array, so it ends as no
    // channel.
    const QJsonValue lijst = m_omgeving.peerOntvangst().value(host).value(QStringLiteral("channels"));
    if (!lijst.isArray())
        return std::nullopt;
    // The peer model's snapshot names a channel whole (host id, ":", own id).
    for (const ZijbalkStaat::Kanaal& k : ZijbalkStaat::kanalenUitConfig(lijst.toArray()))
        if (k.id == id || k.id == kanaal)
            return k;
    return std::nullopt;
}

std::pair<QString, QString> FeedStaat::hostNaamEnKleur(const ChatBericht& b) const
{
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();
    // A message without a host id is this computer's own. Its colour falls back twice: before
    // mapping when none is set, and after it when the result is not a hex colour.
    if (!b.hostId) {
        const QString kleur = m_omgeving.lokaleChatKleur().value_or(QStringLiteral("#AB72A6"));
        return {m_omgeving.lokaleChatTitel(),
                hexKleur(Palet::normaliseerHex(kleur, licht, cvd)).value_or(QStringLiteral("#AB72A6"))};
    }
    // An unknown host gives an empty object. The name then comes from the message itself, or from
    // the local chat title if that is empty too, and the colour from the fixed fallback.
    const QJsonObject host = m_omgeving.peerOntvangst().value(*b.hostId);
    QString naam = tekstUit(host, QStringLiteral("name"));
    if (naam.isEmpty())
        naam = b.van.isEmpty() ? m_omgeving.lokaleChatTitel() : b.van;
    const QJsonValue kleur = host.value(QStringLiteral("color"));
    const auto gemapt = kleur.isString() ? hexKleur(Palet::normaliseerHex(kleur.toString(), licht, cvd)) : std::nullopt;
    return {naam, gemapt.value_or(QStringLiteral("#74A6E2"))};
}

std::optional<std::pair<QString, QString>> FeedStaat::peerInterim() const
{
    return m_omgeving.peerInterim();
}
