/*
 * Turns the events of a peer's stream into changes to that peer's PeerHost, and has LanStaat
 * refresh the views built from it. verwerk picks a handler by the event's type. A channel has at
 * most one open line, whose id sits in host.liveRegel: interim text opens or rewrites it, a result
 * takes the id out and stores the final text under it, and a clear or a lost stream drops it.
 * upgrade can still correct a final line, which it finds by message id and epoch.
 */
#include "peers/model/PeerInhoud.h"

#include "core/JS.h"
#include "core/Strikt.h"
#include "observation/Taak.h"
#include "peers/model/LanStaat.h"
#include "peers/model/PeerHost.h"
#include "transcript/model/ChatStaat.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

const QString gPing = QStringLiteral("ping");

// Absent and empty stay apart: a missing key or a value that is not a string gives nullopt, an
// empty string does not. upgrade relies on this to leave the text alone when none was sent.
std::optional<QString> tekstVan(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    if (!v.isString())
        return std::nullopt;
    return ChatStaat::begrensChatTekst(v.toString());
}

// A number that is a number and finite; anything else counts as absent.
std::optional<double> getalVan(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

// A message id: a whole number an integer holds exactly, else absent.
std::optional<qint64> berichtId(const QJsonObject& e)
{
    const std::optional<double> x = getalVan(e, "mid");
    // Past 2^53 a double skips whole numbers, so two ids could fall together, and a far larger one
    // would not fit the cast to qint64. 7.0 gives 7; 7.5 fails the trunc test and counts as
    // absent.
    constexpr double grens = 9007199254740992.0; // 2^53
    if (!x || std::fabs(*x) > grens || std::trunc(*x) != *x)
        return std::nullopt;
    return qint64(*x);
}

bool isWaar(const QJsonObject& e, const char* sleutel)
{
    return e.value(QLatin1String(sleutel)) == QJsonValue(true);
}

// Stores a line in its host's list; says which line had to make room for it.
struct Opgeslagen {
    bool nieuw = false;
    std::optional<qint64> weg;
};

// A known id is rewritten at its place in the list and keeps its first rx, so a final text lands
// where its interim text stood. An unknown id goes to the end.
Opgeslagen bewaarRegel(QList<TxRegel>& regels, TxRegel r)
{
    for (TxRegel& oud : regels)
        if (oud.id == r.id) {
            r.rx = oud.rx;
            oud = std::move(r);
            return {};
        }
    Opgeslagen uit{true, std::nullopt};
    if (regels.size() >= PeerInhoud::maxRegels) {
        // Room is made before the append. A full list of 2001 lines gives n = 2001 - 2000 = 1: the
        // oldest goes, its id is reported in weg, and the append brings the list back to 2001.
        const qsizetype n = regels.size() - (PeerInhoud::maxRegels - 1);
        uit.weg = n == 1 ? std::optional<qint64>(regels.first().id) : std::nullopt;
        regels.remove(0, n);
        if (n != 1)
            uit.nieuw = false; // more than one went: the merged list is rebuilt
    }
    regels.append(std::move(r));
    return uit;
}

qsizetype woorden(const QString& tekst)
{
    qsizetype n = 0;
    bool inWoord = false;
    for (const QChar c : tekst) {
        const bool wit = c.isSpace();
        n += !wit && !inWoord ? 1 : 0;
        inWoord = !wit;
    }
    return n;
}

} // namespace

PeerInhoud::PeerInhoud(LanStaat& lan, QObject* ouder)
    : QObject(ouder)
    , m_lan(lan)
    , m_voorlezen(lan)
{
}

QString PeerInhoud::kanaalSleutel(const QString& hostId, const QJsonValue& ch)
{
    return hostId + u':' + JS::idTekst(ch);
}

std::chrono::milliseconds PeerInhoud::nieuwDuur(const QString& tekst)
{
    // Ten words give 0.15 + 0.45 = 0.6 s, so 600 ms. An empty text is raised from 0.15 to 0.2 s,
    // and from 37 words on (1.815 s) the upper bound holds.
    const double s = std::clamp(0.15 + 0.045 * double(woorden(tekst)), 0.2, 1.8);
    return std::chrono::milliseconds(std::llround(s * 1000));
}

void PeerInhoud::verwerk(PeerHost& host, const QJsonObject& e, const QDateTime& nu)
{
    const QJsonValue type = e.value(QLatin1String("type"));
    if (!type.isString())
        return;
    const QString t = type.toString();
    // A ping changes nothing here; its use is that PeerVerbindingen has already noted the time of
    // arrival before it called verwerk.
    if (t == gPing)
        return;
    if (t == QLatin1String("config"))
        config(host, e);
    else if (t == QLatin1String("chat"))
        chat(host, e);
    else if (t == QLatin1String("chat_typing"))
        typt(host, e, nu);
    else if (t == QLatin1String("interim"))
        interim(host, e, nu);
    else if (t == QLatin1String("result"))
        resultaat(host, e);
    else if (t == QLatin1String("upgrade"))
        upgrade(host, e);
    else if (t == QLatin1String("speaking"))
        spreekt(host, e, nu);
    else if (t == QLatin1String("clear_interim"))
        wisInterim(host, e);
}

void PeerInhoud::config(PeerHost& host, const QJsonObject& e)
{
    // A missing epoch_reset also raises the epoch; only an explicit false keeps it. upgrade
    // compares epochs, so it can no longer change lines stored before this point.
    if (e.value(QLatin1String("epoch_reset")) != QJsonValue(false))
        ++host.epoch;
    // A config without a channel list leaves the channels as they are.
    const QJsonValue kanalen = e.value(QLatin1String("channels"));
    if (kanalen.isArray()) {
        QList<QJsonObject> items;
        const QJsonArray lijst = kanalen.toArray();
        for (qsizetype i = 0; i < lijst.size() && i < maxKanalen; ++i)
            if (lijst.at(i).isObject())
                items.append(lijst.at(i).toObject());
        host.kanalen = LanStaat::leesPeerKanalen(items, host.hostId);
    }
    m_lan.werkPeerOntvangstBij();
}

bool PeerInhoud::mistChat(const PeerHost& host) const
{
    // No list means nothing is held back. A list, even an empty one, must name __chat__ for chat
    // and typing marks to come through.
    const std::optional<QSet<QString>> recv = m_lan.ontvangLijst(host.hostId);
    return recv && !recv->contains(QStringLiteral("__chat__"));
}

bool PeerInhoud::isEigenId(const QString& id) const
{
    // Another computer must not speak or type as this one, nor as the engine's own reader.
    return m_lan.isEigenMacId(id);
}

void PeerInhoud::chat(PeerHost& host, const QJsonObject& e)
{
    if (mistChat(host) || !m_omgeving)
        return;
    const QString tekst = tekstVan(e, "text").value_or(QString());
    const QString vanId = Strikt::tekst(e, QLatin1String("from_id")).value_or(QString());
    QJsonObject bericht{{QStringLiteral("text"), tekst},
                        {QStringLiteral("from"), Strikt::tekst(e, QLatin1String("from")).value_or(QString())},
                        {QStringLiteral("from_id"), vanId}};
    if (const auto ts = getalVan(e, "ts"))
        bericht.insert(QStringLiteral("ts"), *ts);
    m_omgeving->peerChat(bericht, host.hostId);
    if (m_omgeving->leesChatVoor() && !isEigenId(vanId))
        m_voorlezen.voegToe(tekst, vanId);
}

void PeerInhoud::typt(PeerHost& host, const QJsonObject& e, const QDateTime& nu)
{
    if (mistChat(host))
        return;
    const QString vanId = Strikt::tekst(e, QLatin1String("from_id")).value_or(QString());
    if (isEigenId(vanId))
        return;
    const QString sleutel = vanId.isEmpty() ? host.hostId : vanId;
    m_lan.zetPeerTypt(sleutel, isWaar(e, "active"), nu);
}

void PeerInhoud::interim(PeerHost& host, const QJsonObject& e, const QDateTime& nu)
{
    const QString sleutel = kanaalSleutel(host.hostId, e.value(QLatin1String("ch")));
    const auto open = host.liveRegel.constFind(sleutel);
    // The cap stops new channels only: with 64 open, a channel that already has its line still
    // gets its updates.
    if (open == host.liveRegel.cend() && host.liveRegel.size() >= maxOpen)
        return;
    const QString tekst = tekstVan(e, "text").value_or(QString());
    host.interim = std::make_pair(sleutel, tekst);
    host.spreekt.insert(sleutel, nu);
    qint64 id = 0;
    if (open != host.liveRegel.cend()) {
        id = *open;
    } else {
        id = host.teller++;
        host.liveRegel.insert(sleutel, id);
    }
    TxRegel r;
    r.id = id;
    r.ch = sleutel;
    r.text = tekst;
    r.committed = tekstVan(e, "committed");
    r.epoch = host.epoch;
    r.t = Strikt::tekst(e, QLatin1String("ts")).value_or(QString());
    r.off = getalVan(e, "off");
    r.isNew = true;
    r.interim = true;
    r.rx = ontvangstTijd();
    const Opgeslagen o = bewaarRegel(host.regels, std::move(r));
    m_lan.werkPeerOntvangstBij();
    werkBij(host, id, o.nieuw, o.weg);
}

void PeerInhoud::resultaat(PeerHost& host, const QJsonObject& e)
{
    const QString sleutel = kanaalSleutel(host.hostId, e.value(QLatin1String("ch")));
    const QString tekst = tekstVan(e, "text").value_or(QString());
    // take both yields the open line's id and closes it, so bewaarRegel overwrites the interim
    // line and the next interim text on this channel starts a new one. A result without an open
    // line gets a fresh id from the same counter.
    const qint64 id = host.liveRegel.contains(sleutel) ? host.liveRegel.take(sleutel) : host.teller++;
    host.interim.reset();
    host.spreekt.remove(sleutel);
    TxRegel r;
    r.id = id;
    r.ch = sleutel;
    r.text = tekst;
    r.epoch = host.epoch;
    r.t = Strikt::tekst(e, QLatin1String("ts")).value_or(QString());
    r.off = getalVan(e, "off");
    r.isNew = true;
    r.mid = berichtId(e);
    r.note = isWaar(e, "note");
    r.rx = ontvangstTijd();
    const Opgeslagen o = bewaarRegel(host.regels, std::move(r));
    m_lan.werkPeerOntvangstBij();
    werkBij(host, id, o.nieuw, o.weg);

    // The host is found again by id: a replaced or removed one is left alone.
    const QString hostId = host.hostId;
    QPointer<LanStaat> lan(&m_lan);
    Werkitem::plan(this, nieuwDuur(tekst), [lan, hostId, id] {
        if (!lan)
            return;
        const std::shared_ptr<PeerHost> h = lan->m_boek.peerHosts.value(hostId);
        if (!h)
            return;
        // The line is searched again by its id, because by now the list may have moved it or
        // dropped it; if it is gone, nothing happens.
        for (TxRegel& r : h->regels)
            if (r.id == id) {
                r.isNew = false;
                lan->werkPeerRegelBij(r);
                return;
            }
    });
}

void PeerInhoud::upgrade(PeerHost& host, const QJsonObject& e)
{
    // An upgrade names its line by a whole message id, or it names none.
    const std::optional<qint64> mid = berichtId(e);
    if (!mid)
        return;
    for (TxRegel& r : host.regels) {
        // Lines without a message id, open ones among them, never match, since mid is set here.
        // The epoch test keeps an id that returns after a reset from changing an older line.
        if (r.mid != mid || r.epoch != host.epoch)
            continue;
        if (const auto tekst = tekstVan(e, "text"))
            r.text = *tekst;
        if (const auto off = getalVan(e, "off"))
            r.off = off;
        m_lan.werkPeerRegelBij(r);
        return;
    }
}

void PeerInhoud::spreekt(PeerHost& host, const QJsonObject& e, const QDateTime& nu)
{
    const QString sleutel = kanaalSleutel(host.hostId, e.value(QLatin1String("ch")));
    if (isWaar(e, "active")) {
        // A channel already marked is refreshed even at the cap. The stored time matters:
        // bewaakPeerHosts drops a mark that has not been renewed for spreekVerval.
        if (!host.spreekt.contains(sleutel) && host.spreekt.size() >= maxOpen)
            return;
        host.spreekt.insert(sleutel, nu);
    } else {
        host.spreekt.remove(sleutel);
        host.interim.reset();
    }
    m_lan.werkPeerOntvangstBij();
}

void PeerInhoud::wisInterim(PeerHost& host, const QJsonObject& e)
{
    host.interim.reset();
    const QJsonValue ch = e.value(QLatin1String("ch"));
    // No ch, or null, means every channel. In both branches the lines and their ids in liveRegel
    // go together, so the next interim text opens a line with a new id.
    if (ch.isUndefined() || ch.isNull()) {
        host.regels.removeIf([](const TxRegel& r) { return r.interim; });
        host.liveRegel.clear();
    } else {
        const QString sleutel = kanaalSleutel(host.hostId, ch);
        host.regels.removeIf([&sleutel](const TxRegel& r) { return r.interim && r.ch == sleutel; });
        host.liveRegel.remove(sleutel);
    }
    m_lan.werkPeerOntvangstBij();
    m_lan.werkPeerRegelsBij();
}

void PeerInhoud::werkBij(PeerHost& host, qint64 id, bool nieuw, std::optional<qint64> weg)
{
    const auto r = std::find_if(host.regels.crbegin(), host.regels.crend(), [id](const TxRegel& x) { return x.id == id; });
    if (r == host.regels.crend())
        return m_lan.werkPeerRegelsBij();
    if (!nieuw)
        return m_lan.werkPeerRegelBij(*r);
    m_lan.voegPeerRegelToe(*r, weg);
}

void PeerInhoud::sluitOpenRegels(PeerHost& host)
{
    // Forgetting the ids makes the channels start new lines after a reconnection. The merged lines
    // are refreshed only if an open line was really there.
    host.liveRegel.clear();
    if (host.regels.removeIf([](const TxRegel& r) { return r.interim; }) > 0)
        m_lan.werkPeerRegelsBij();
}
