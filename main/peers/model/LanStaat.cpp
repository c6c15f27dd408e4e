// What the engine reports about the other computers on the network.
#include "peers/model/LanStaat.h"

#include "core/InstelSchrijver.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "core/WebOpslag.h"
#include "look/Palet.h"
#include "observation/Controle.h"
#include "peers/model/PeerHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// An id of any JSON kind, shown as text (a number in the shortest form that reads back the same).
QString alsTekst(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// Despite its name it can return an empty text: for a missing value, another kind or a text that
// is itself empty. Callers cover all three with isEmpty().
QString nietLegeTekst(const QJsonValue& v)
{
    return v.isString() ? v.toString() : QString();
}

} // namespace

LanStaat::LanStaat(Bewaarder& bewaarder, LanOmgeving* omgeving, const SchermTijden& tijden, const SchermNu& nu,
                   QObject* ouder)
    : EigenModel(ouder)
    , m_bewaarder(bewaarder)
    , m_omgeving(omgeving)
    , m_tijden(tijden)
    , m_nu(nu)
{
}

InstelSchrijver& LanStaat::schrijver()
{
    QN_CHECK(m_schrijver, m_schrijver = InstelSchrijver::onbedraad(this));
    return *m_schrijver;
}

// The order matters. lanIk comes first because the filter below compares ids with it, and the
// lists must be in place before volgLanHosts and werkWegSindsBij read them. A report without a
// usable "me" keeps the previous one, but a list that cannot be read becomes empty, and
// volgLanHosts then closes the hosts it no longer finds.
void LanStaat::verwerkLanStaat(const QJsonObject& d)
{
    lanIk = Strikt::object(d, QLatin1String("me")).value_or(lanIk.ongevolgd());
    // A computer that takes this one's id is not another computer: it is never listed or dialled.
    const auto anderen = [&](const char* sleutel) {
        QList<QJsonObject> lijst = Strikt::objecten(d, QLatin1String(sleutel)).value_or(QList<QJsonObject>{});
        lijst.removeIf([this](const QJsonObject& o) { return isEigenMacId(JS::idTekst(o.value(QLatin1String("id")))); });
        return lijst;
    };
    lanPeers = anderen("peers");
    lanHosts = anderen("hosts");
    lanGevonden = anderen("discovered");
    lanOntvangen = true;
    volgLanHosts();
    werkWegSindsBij();
}

// Only raises the hint; a report without a denial leaves it as it is.
void LanStaat::verwerkLanPerm(const QJsonObject& e)
{
    if (Strikt::vlag(e, QLatin1String("denied")) == true)
        lanPermHint = true;
}

void LanStaat::verwerkLanJoined(const QJsonObject& e)
{
    const QString hostId = Strikt::tekst(e, QLatin1String("host_id")).value_or(QString());
    const QString addr = Strikt::tekst(e, QLatin1String("addr")).value_or(QString());
    const QString naam = Strikt::tekst(e, QLatin1String("host_name")).value_or(QString());
    verbindMetHost(hostId, addr, naam.isEmpty() ? hostId : naam);
    lanUitnodiging = std::nullopt;
}

void LanStaat::verbindMetHost(const QString& hostId, const QString& addr, const QString& naam)
{
    if (m_boek.peersBezig.contains(hostId) || !m_omgeving || isEigenMacId(hostId))
        return;
    // Marked before the call, so a second report during the connecting does not dial twice. The id
    // has to leave peersBezig before this host can be dialled again.
    m_boek.peersBezig.insert(hostId);
    m_omgeving->verbindHost(hostId, addr, naam);
}

// Makes the host's record on first contact and reuses it afterwards. A reused record keeps its
// colour and its place in peerVolgorde, and takes the new address, token and name. Both ways end
// as connecting, without interim, with a fresh attempt time and an updated snapshot.
std::shared_ptr<PeerHost> LanStaat::neemPeerHostOp(const QString& hostId, const QString& addr, const QString& token,
                                                   const QString& naam)
{
    std::shared_ptr<PeerHost> host = m_boek.peerHosts.value(hostId);
    if (!host) {
        const QStringList& kleuren = peerKleuren();
        // Colours go round: with ten of them the tenth host gets index 9 and the eleventh 0 again,
        // as 10 % 10 is 0. The empty check prevents a division by zero.
        const QString kleur = kleuren.isEmpty() ? QString() : kleuren.at(m_boek.peerKleurTeller % kleuren.size());
        ++m_boek.peerKleurTeller;
        host = std::make_shared<PeerHost>(hostId, addr, token, naam, kleur, peerIdBegin(m_boek.peerIdBasisTeller),
                                          m_nu());
        ++m_boek.peerIdBasisTeller;
        m_boek.peerHosts.insert(hostId, host);
        m_boek.peerVolgorde.append(hostId);
    } else {
        // A reconnect still waiting would start a second attempt beside this one.
        if (auto h = std::exchange(host->herverbind, nullptr))
            h->annuleer();
        host->addr = addr;
        host->token = token;
        host->naam = naam;
    }
    host->status = QStringLiteral("connecting");
    host->interim.reset();
    host->laatstePoging = m_nu();
    werkPeerOntvangstBij();
    return host;
}

// Brings the connections in line with the hosts list: dials listed hosts that have an address, are
// not paused and have no record yet, then closes records whose host left the list. A host with a
// record is not dialled here, whatever its status.
void LanStaat::volgLanHosts()
{
    QSet<QString> hostIds;
    QSet<QString> bekend;
    for (const QJsonObject& h : lanHosts.ongevolgd()) {
        const QString id = nietLegeTekst(h.value(QLatin1String("id")));
        hostIds.insert(id);
        bekend.insert(id);
        const QString addr = nietLegeTekst(h.value(QLatin1String("addr")));
        if (id.isEmpty() || addr.isEmpty() || gepauzeerdeMacs.ongevolgd().contains(id) || m_boek.peerHosts.contains(id))
            continue;
        const QString naam = nietLegeTekst(h.value(QLatin1String("name")));
        verbindMetHost(id, addr, naam.isEmpty() ? id : naam);
    }
    // keys() is a copy, so verbreekHost may remove records while the loop runs.
    for (const QString& id : m_boek.peerHosts.keys())
        if (!hostIds.contains(id) && m_omgeving)
            m_omgeving->verbreekHost(id);
    for (const QJsonObject& p : lanPeers.ongevolgd())
        bekend.insert(nietLegeTekst(p.value(QLatin1String("id"))));

    // A pause is kept only for a computer that the hosts or peers list still names. Intersecting
    // can only shrink the set, so an equal size means no change: {A, B} against the known {A, C}
    // leaves {A}, size 2 becomes 1, and the new set is saved.
    QSet<QString> gepauzeerd = gepauzeerdeMacs.ongevolgd();
    const qsizetype voor = gepauzeerd.size();
    gepauzeerd.intersect(bekend);
    if (gepauzeerd.size() == voor)
        return;
    gepauzeerdeMacs = gepauzeerd;
    bewaarGepauzeerd();
}

void LanStaat::bewaarGepauzeerd()
{
    const QSet<QString>& gepauzeerd = gepauzeerdeMacs.ongevolgd();
    QStringList lijst(gepauzeerd.begin(), gepauzeerd.end());
    // A QSet has no fixed order; sorting makes the same set give the same stored text.
    lijst.sort();
    m_bewaarder.bewaar(QStringLiteral("qn_paused_peers"),
           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lijst)).toJson(QJsonDocument::Compact)));
}

void LanStaat::zetGepauzeerd(const QString& id, bool gepauzeerd)
{
    // Set and storage change first, so whatever the pause or resume sets off already finds the new
    // choice.
    gepauzeerdeMacs.wijzig([&](QSet<QString>& s) {
        if (gepauzeerd)
            s.insert(id);
        else
            s.remove(id);
    });
    bewaarGepauzeerd();
    if (gepauzeerd)
        pauzeerPeerHost(id);
    else
        hervatPeerHost(id);
}

// A flag that is missing or not a boolean counts as on, so the first wisselIk on it turns it off.
bool LanStaat::ikVlag(const QJsonObject& ik, const QString& sleutel)
{
    const QJsonValue v = ik.value(sleutel);
    return v.isBool() ? v.toBool() : true;
}

void LanStaat::wisselIk(const Instelling<bool>& instelling)
{
    const QString sleutel = instelling.veld();
    const bool nieuw = !ikVlag(lanIk.ongevolgd(), sleutel);
    // The writer holds on to this setter, which may outlive the object, hence the QPointer.
    const auto zet = [zelf = QPointer<LanStaat>(this), sleutel](const QJsonValue& waarde) {
        if (zelf)
            zelf->zetIkWaarde(sleutel, waarde);
    };
    // Shown at once, before the write. Terug gets the previous value, then the new one: true and
    // false for a flag missing from lanIk.
    zet(nieuw);
    schrijver().schrijf(instelling, nieuw, InstelSchrijver::Terug{!nieuw, nieuw, zet});
}

void LanStaat::zetIkNaam(const QString& naam)
{
    schrijver().schrijf(Instel::lanNaam, naam);
}

std::optional<MotorUitslag> LanStaat::fout(const InstelSleutel& instelling) const
{
    // Reads the pointer itself, as schrijver() is not const and asking for a failure needs no
    // writer.
    return m_schrijver ? m_schrijver->fout(instelling) : std::nullopt;
}

void LanStaat::vergeetMac(const QString& id)
{
    schrijver().schrijf(Instel::vergeetComputer(id), id);
}

std::optional<MotorUitslag> LanStaat::vergeetFout(const QString& id) const
{
    return m_schrijver ? m_schrijver->fout(vergeetInstelling(id)) : std::nullopt;
}

void LanStaat::openLokaalNetwerk()
{
    motorPost(QStringLiteral("open_settings"), QJsonObject{{QStringLiteral("pane"), QStringLiteral("localnetwork")}});
    // The hint goes without waiting for an answer; a new denial through verwerkLanPerm brings it
    // back.
    lanPermHint = false;
}

// The notice stays hidden until werkWegSindsBij sees this computer connected again, so a next
// dropout can show anew.
void LanStaat::verbergMacWegMelding(const QString& id)
{
    macMeldingWeg.wijzig([&](QSet<QString>& weg) { weg.insert(id); });
}

// Keeps since when a listed peer has been gone. Only one seen connected earlier gets a time, at
// the first report that finds it gone: connected at 10:00, gone at 10:05 and still gone at 10:06
// leaves 10:05.
void LanStaat::werkWegSindsBij()
{
    const QDateTime nu = m_nu();
    QSet<QString> gezien;
    auto wegSinds = macWegSinds.ongevolgd();
    auto meldingWeg = macMeldingWeg.ongevolgd();
    for (const QJsonObject& p : lanPeers.ongevolgd()) {
        const QString id = nietLegeTekst(p.value(QLatin1String("id")));
        if (id.isEmpty())
            continue;
        gezien.insert(id);
        if (p.value(QLatin1String("connected")) == QJsonValue(true)) {
            m_boek.macOoitVerbonden.insert(id);
            wegSinds.remove(id);
            meldingWeg.remove(id);
        } else if (m_boek.macOoitVerbonden.contains(id) && !wegSinds.contains(id)) {
            wegSinds.insert(id, nu);
        }
    }
    // A peer off the list loses its time, but macOoitVerbonden still knows it, so it gets a new
    // time if it comes back unconnected.
    for (auto it = wegSinds.begin(); it != wegSinds.end();)
        it = gezien.contains(it.key()) ? std::next(it) : wegSinds.erase(it);
    // A connection in which this computer receives also lifts the dismissal of the notice.
    const auto ontvangst = peerOntvangst.ongevolgd();
    for (auto it = ontvangst.begin(); it != ontvangst.end(); ++it)
        if (it.value().value(QLatin1String("status")) == QJsonValue(QStringLiteral("connected")))
            meldingWeg.remove(it.key());
    macWegSinds = wegSinds;
    macMeldingWeg = meldingWeg;
}

// Names the computers connected in either direction, each id once: peers first, then hosts in the
// order they were added. A host that is also a peer keeps its first place, while its own non-empty
// name replaces the earlier one.
QStringList LanStaat::verbondenMacNamen() const
{
    QStringList volgorde;
    QMap<QString, QString> namen;
    for (const QJsonObject& p : lanPeers()) {
        if (Strikt::vlag(p, QLatin1String("connected")) != true)
            continue;
        const QString id = alsTekst(p.value(QLatin1String("id")));
        if (!volgorde.contains(id))
            volgorde.append(id);
        const QString naam = nietLegeTekst(p.value(QLatin1String("name")));
        namen.insert(id, naam.isEmpty() ? id : naam);
    }
    const QMap<QString, QJsonObject> ontvangst = peerOntvangst();
    for (const QString& h : m_boek.peerVolgorde) {
        const auto it = ontvangst.constFind(h);
        if (it == ontvangst.constEnd() || it->value(QLatin1String("status")) != QJsonValue(QStringLiteral("connected")))
            continue;
        if (!volgorde.contains(h))
            volgorde.append(h);
        const QString naam = nietLegeTekst(it->value(QLatin1String("name")));
        if (!naam.isEmpty())
            namen.insert(h, naam);
        else if (!namen.contains(h))
            namen.insert(h, h);
    }
    QStringList uit;
    for (const QString& id : volgorde)
        uit.append(namen.value(id));
    return uit;
}

bool LanStaat::macVerbindtOfWeg() const
{
    for (const QJsonObject& o : peerOntvangst()) {
        const QJsonValue status = o.value(QLatin1String("status"));
        if (status == QJsonValue(QStringLiteral("connecting")) || status == QJsonValue(QStringLiteral("lost")))
            return true;
    }
    return false;
}

void LanStaat::verwerkUitnodiging(const QJsonObject& e)
{
    // The first invitation stands until it is cleared; later ones are dropped, not queued.
    if (lanUitnodiging.ongevolgd())
        return;
    const QString van = Strikt::tekst(e, QLatin1String("from_id")).value_or(QString());
    // Already linked: this computer receives from it now, or it receives from this computer now.
    // A listed computer that dropped out may invite again.
    const QList<QJsonObject>& hosts = lanHosts.ongevolgd();
    // Being listed is not enough: the record must exist and be connected. contains() comes before
    // value(), because a missing record would be a null pointer.
    const bool ontvangt = std::any_of(hosts.cbegin(), hosts.cend(), [&van](const QJsonObject& h) {
        return Strikt::tekst(h, QLatin1String("id")) == van;
    }) && m_boek.peerHosts.contains(van) && m_boek.peerHosts.value(van)->status == QLatin1String("connected");
    const QList<QJsonObject>& peers = lanPeers.ongevolgd();
    const bool peer = std::any_of(peers.cbegin(), peers.cend(), [&van](const QJsonObject& p) {
        return Strikt::tekst(p, QLatin1String("id")) == van && Strikt::vlag(p, QLatin1String("connected")) == true;
    });
    if (ontvangt || peer)
        return;
    QMap<QString, QString> uitnodiging;
    for (const char* sleutel : {"from_id", "from_name", "nonce", "code"})
        uitnodiging.insert(QLatin1String(sleutel), Strikt::tekst(e, QLatin1String(sleutel)).value_or(QString()));
    lanUitnodiging = uitnodiging;
}

void LanStaat::verwerkChatTyping(const QJsonObject& e)
{
    const QString van = Strikt::tekst(e, QLatin1String("from_id")).value_or(QString());
    if (van.isEmpty())
        return;
    if (JS::idTekst(lanIk.ongevolgd().value(QLatin1String("id"))) == van)
        return;
    zetPeerTypt(van, Strikt::vlag(e, QLatin1String("active")) == true, m_nu());
}

// Each active message renews the time, which puts off the clean-up by ruimTypersOp. A stop for
// someone not listed leaves the field untouched.
void LanStaat::zetPeerTypt(const QString& sleutel, bool actief, const QDateTime& nu)
{
    if (actief)
        chatTypers.wijzig([&](QMap<QString, QDateTime>& m) { m.insert(sleutel, nu); });
    else if (chatTypers.ongevolgd().contains(sleutel))
        chatTypers.wijzig([&](QMap<QString, QDateTime>& m) { m.remove(sleutel); });
}

void LanStaat::zetPermHint(bool aan)
{
    if (lanPermHint.ongevolgd() != aan)
        lanPermHint = aan;
}

void LanStaat::ruimTypersOp()
{
    // A mark exactly typVerval old goes too: with a period of 4000 ms, at 12:00:10.000 the limit
    // is 12:00:06.000, and a time equal to it is erased.
    const QDateTime grens = m_nu().addMSecs(-m_tijden.typVerval.count());
    chatTypers.wijzig([&](QMap<QString, QDateTime>& m) {
        for (auto it = m.begin(); it != m.end();)
            it = it.value() <= grens ? m.erase(it) : std::next(it);
    });
}

void LanStaat::verbreekPeerHosts()
{
    if (!m_omgeving)
        return;
    // The subsystem forgets a host as it closes it: walk a copy of the ids.
    const QStringList ids = m_boek.peerHosts.keys();
    for (const QString& id : ids)
        m_omgeving->verbreekHost(id);
}

void LanStaat::bewaakPeerHosts()
{
    if (m_omgeving)
        m_omgeving->bewaakPeerHosts();
}

QString LanStaat::eigenMacId() const
{
    return JS::idTekst(lanIk().value(QLatin1String("id")));
}

void LanStaat::zetIkWaarde(const QString& sleutel, const QJsonValue& waarde)
{
    QJsonObject ik = lanIk.ongevolgd();
    ik.insert(sleutel, waarde);
    lanIk = ik;
}

bool LanStaat::isEigenMacId(const QString& id) const
{
    if (id == QLatin1String("__self__"))
        return true;
    const QString ik = JS::idTekst(lanIk.ongevolgd().value(QLatin1String("id")));
    // While the own id is unknown ik is empty, and an empty id must not count as this computer.
    return !ik.isEmpty() && id == ik;
}

// No value means no restriction, an empty set means nothing passes; peerGroepen relies on the
// difference. An unlisted host, or one whose recv cannot be read as texts, gives no value. The
// first entry with this id decides.
std::optional<QSet<QString>> LanStaat::ontvangLijst(const QString& hostId) const
{
    for (const QJsonObject& h : lanHosts()) {
        const QJsonValue id = h.value(QLatin1String("id"));
        if (!id.isString() || id.toString() != hostId)
            continue;
        const std::optional<QStringList> recv = Strikt::teksten(h.value(QLatin1String("recv")));
        if (!recv)
            return std::nullopt;
        return QSet<QString>(recv->cbegin(), recv->cend());
    }
    return std::nullopt;
}

QList<LanStaat::PeerGroep> LanStaat::peerGroepen() const
{
    // The value is not used: reading it makes an observer depend on the counter, since m_boek
    // itself is not observed.
    peerSnapshotTeller();
    const QMap<QString, QJsonObject>& ontvangst = peerOntvangst();
    // Hosts in the order they were added; one the snapshot knows only comes after them.
    QStringList volgorde = m_boek.peerVolgorde;
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        if (!volgorde.contains(it.key()))
            volgorde.append(it.key());
    QList<PeerGroep> uit;
    for (const QString& h : volgorde) {
        const auto it = ontvangst.constFind(h);
        if (it == ontvangst.cend())
            continue;
        const auto recv = ontvangLijst(h);
        PeerGroep g;
        g.hostId = h;
        g.naam = nietLegeTekst(it->value(QLatin1String("name")));
        g.kleur = nietLegeTekst(it->value(QLatin1String("color")));
        g.status = nietLegeTekst(it->value(QLatin1String("status")));
        // A peer's list is bounded when it is read from the peer; this only walks it.
        for (const QJsonValue& v : it->value(QLatin1String("channels")).toArray()) {
            const QJsonObject o = v.toObject();
            const QJsonValue id = o.value(QLatin1String("id"));
            if (!id.isString())
                continue;
            ZijbalkStaat::Kanaal k;
            k.id = id.toString();
            // recv holds the other computer's own ids, while k.id starts with the host id and a
            // colon. For h "mac1" the id "mac1:ch2" is cut at 4 + 1, which leaves "ch2".
            if (recv && !recv->contains(k.id.mid(h.size() + 1)))
                continue;
            const QJsonValue naam = o.value(QLatin1String("name"));
            k.naam = naam.isString() ? naam.toString() : k.id;
            k.kort = nietLegeTekst(o.value(QLatin1String("short")));
            k.kleur = nietLegeTekst(o.value(QLatin1String("color")));
            // A snapshot that does not say counts as a device that is there.
            k.apparaatOK = o.value(QLatin1String("device_ok")) != QJsonValue(false);
            g.kanalen.append(k);
        }
        uit.append(g);
    }
    return uit;
}

// At most one channel per host: the one with the newest time. max_element on a QMap compares the
// values, here the times; on a tie the first key wins, and a host without marks adds nothing.
QSet<QString> LanStaat::sprekendePeerKanalen() const
{
    peerSnapshotTeller();
    QSet<QString> uit;
    for (const std::shared_ptr<PeerHost>& h : m_boek.peerHosts) {
        const QMap<QString, QDateTime>& s = h->spreekt;
        const auto laatste = std::max_element(s.cbegin(), s.cend());
        if (laatste != s.cend())
            uit.insert(laatste.key());
    }
    return uit;
}

// Gives all marks of a host, where sprekendePeerKanalen keeps only the newest.
QList<std::pair<QString, QDateTime>> LanStaat::peerSpreekMarkeringen() const
{
    peerSnapshotTeller();
    QList<std::pair<QString, QDateTime>> uit;
    for (const std::shared_ptr<PeerHost>& h : m_boek.peerHosts)
        for (auto it = h->spreekt.cbegin(); it != h->spreekt.cend(); ++it)
            uit.append({it.key(), it.value()});
    return uit;
}

// The first host in peerVolgorde with an interim wins. value() gives a null pointer for an id
// without a record, hence the test on h.
std::optional<std::pair<QString, QString>> LanStaat::peerInterim() const
{
    peerSnapshotTeller();
    for (const QString& id : m_boek.peerVolgorde)
        if (const auto h = m_boek.peerHosts.value(id); h && h->interim)
            return h->interim;
    return std::nullopt;
}

// Built once, on first use. The order of the names is the order in which hosts get their colours.
// A name the palette does not know is skipped, so the list can be shorter than the names, or
// empty.
const QStringList& LanStaat::peerKleuren()
{
    static const QStringList kleuren = [] {
        QStringList uit;
        for (const char* naam : {"Violet", "Olijf", "Koper", "Korenbloem", "Framboos", "Perzik", "Orchidee", "Zand",
                                 "Lila", "Pruim"}) {
            for (const Palet::BenoemdeKleur& k : Palet::benoemdeKleuren())
                if (k.naam == QLatin1String(naam)) {
                    uit.append(k.donker);
                    break;
                }
        }
        return uit;
    }();
    return kleuren;
}

QList<ZijbalkStaat::Kanaal> LanStaat::leesPeerKanalen(const QList<QJsonObject>& items, const QString& hostId)
{
    QList<ZijbalkStaat::Kanaal> uit;
    for (const QJsonObject& o : items) {
        // A missing key drops the channel; an id that is present but null is kept, as "null".
        if (!o.contains(QLatin1String("id")))
            continue;
        const QJsonValue id = o.value(QLatin1String("id"));
        // QJsonDocument writes only a list or an object at the top, so another kind of id is
        // wrapped in a list and its brackets are cut off: "[true]" becomes "true]", then "true".
        const QString idTekst = id.isString() || id.isDouble() ? JS::idTekst(id)
                : QString::fromUtf8(QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        ZijbalkStaat::Kanaal k;
        // The host id in front keeps equal ids of two computers apart. peerGroepen and
        // werkPeerOntvangstBij cut it off by length, so exactly one character must stand between
        // the two.
        k.id = hostId + u':' + idTekst;
        const QJsonValue naam = o.value(QLatin1String("name"));
        k.naam = naam.isString() ? naam.toString() : idTekst;
        k.kort = nietLegeTekst(o.value(QLatin1String("short")));
        k.kleur = nietLegeTekst(o.value(QLatin1String("color")));
        const QJsonValue ok = o.value(QLatin1String("device_ok"));
        k.apparaatOK = ok.isBool() ? ok.toBool() : true;
        uit.append(k);
    }
    return uit;
}

// Builds the snapshot from the host records, reusing the entry of an unchanged host instead of
// making its JSON again. A change in a record's name, status, channels or down time reaches
// peerOntvangst through this call.
void LanStaat::werkPeerOntvangstBij()
{
    QMap<QString, QJsonObject> uit;
    QMap<QString, Boekhouding::Opname> opnames;
    bool zelfde = m_boek.opnames.size() == m_boek.peerHosts.size();
    for (auto it = m_boek.peerHosts.cbegin(); it != m_boek.peerHosts.cend(); ++it) {
        const PeerHost& h = **it;
        const auto oud = m_boek.opnames.constFind(it.key());
        // hostId and kleur are in the entry but not compared, so they must stay fixed while a
        // record lives. A field added to the entry has to be compared here as well, or its changes
        // would not show.
        if (oud != m_boek.opnames.cend() && oud->naam == h.naam && oud->status == h.status
            && oud->kanalen == h.kanalen && oud->wegSinds == h.wegSinds) {
            uit.insert(it.key(), oud->entry);
            opnames.insert(it.key(), *oud);
            continue;
        }
        zelfde = false;
        const qsizetype n = h.hostId.size();
        QJsonArray kanalen;
        for (const ZijbalkStaat::Kanaal& k : h.kanalen)
            // The device flag too: the sidebar marks a channel whose speaker has no input.
            kanalen.append(QJsonObject{{QStringLiteral("id"), k.id}, {QStringLiteral("_origId"), k.id.mid(n + 1)},
                                       {QStringLiteral("name"), k.naam}, {QStringLiteral("short"), k.kort},
                                       {QStringLiteral("color"), k.kleur}, {QStringLiteral("device_ok"), k.apparaatOK}});
        QJsonObject o{{QStringLiteral("hostId"), h.hostId}, {QStringLiteral("name"), h.naam},
                      {QStringLiteral("color"), h.kleur}, {QStringLiteral("status"), h.status},
                      {QStringLiteral("channels"), kanalen}};
        // Milliseconds, as the other computers list reads a date.
        if (h.wegSinds)
            o.insert(QStringLiteral("downSince"), double(h.wegSinds->toMSecsSinceEpoch()));
        uit.insert(it.key(), o);
        opnames.insert(it.key(), Boekhouding::Opname{h.naam, h.status, h.kanalen, h.wegSinds, o});
    }
    m_boek.opnames = std::move(opnames);
    // An equal snapshot is not assigned again; the counter still rises, for the lookups that read the hosts.
    if (!zelfde || peerOntvangst.ongevolgd().size() != uit.size())
        peerOntvangst = uit;
    peerSnapshotTeller = peerSnapshotTeller.ongevolgd() + 1;
}

// Joins the lines of all hosts and sorts them by rx. The sort is stable, so equal times stay in
// host order: A with 1 and 3, B with 2 and 3 gives A1, B2, A3, B3.
void LanStaat::werkPeerRegelsBij()
{
    QList<TxRegel> alle;
    for (const QString& id : std::as_const(m_boek.peerVolgorde))
        if (const auto h = m_boek.peerHosts.value(id))
            alle.append(h->regels);
    std::stable_sort(alle.begin(), alle.end(), [](const TxRegel& a, const TxRegel& b) { return a.rx < b.rx; });
    if (alle != peerRegels.ongevolgd())
        peerRegels.zet(alle);
}

void LanStaat::werkPeerRegelBij(const TxRegel& r)
{
    const QList<TxRegel>& lijst = peerRegels.ongevolgd();
    // Lines that change are new ones, near the end.
    for (qsizetype i = lijst.size() - 1; i >= 0; --i)
        if (lijst.at(i).id == r.id) {
            // Another rx can move the line, so the search stops and the full rebuild below places
            // it. An id that is not found ends there too.
            if (lijst.at(i).rx != r.rx)
                break;
            if (!(lijst.at(i) == r))
                peerRegels.wijzigOp(i, [&r](TxRegel& x) { x = r; });
            return;
        }
    werkPeerRegelsBij();
}

// Adds one line without a full rebuild when it surely belongs at the end and weg, the id of the
// dropped line, stands first. After a last rx of 50, a line with 51 is appended and one with 50
// goes to werkPeerRegelsBij. That reads the records, so the host's own lines must be up to date
// before this call.
void LanStaat::voegPeerRegelToe(const TxRegel& r, std::optional<qint64> weg)
{
    const QList<TxRegel>& lijst = peerRegels.ongevolgd();
    // The line that made room is the oldest of all only when it stands first; a tie
    // in rx is ordered by host, which only the whole walk knows.
    if ((weg && (lijst.isEmpty() || lijst.first().id != *weg)) || (!lijst.isEmpty() && !(lijst.last().rx < r.rx)))
        return werkPeerRegelsBij();
    if (weg)
        peerRegels.verwijderVooraan(1);
    peerRegels.voegToe(r);
}

// Has to run before the first verwerkLanStaat, or volgLanHosts would dial computers that were
// paused. Stored text that cannot be read as a list of texts gives no pauses.
void LanStaat::herstel(const QMap<QString, QString>& opslag)
{
    const auto gepauzeerd = WebOpslag::ontleed(opslag, QStringLiteral("qn_paused_peers"));
    const QStringList macs = (gepauzeerd ? Strikt::teksten(*gepauzeerd) : std::nullopt).value_or(QStringList{});
    gepauzeerdeMacs = QSet<QString>(macs.begin(), macs.end());
}

namespace {

QString naamOfChat(const QJsonValue& naam)
{
    return naam.isString() && !naam.toString().isEmpty() ? naam.toString() : QStringLiteral("Chat");
}

} // namespace

QString LanStaat::chatTitel() const
{
    // The last connected computer names the chat, even when it has no name to give.
    const QList<QJsonObject>& peers = lanPeers();
    for (auto it = peers.crbegin(); it != peers.crend(); ++it)
        if (Strikt::vlag(*it, QLatin1String("connected")) == true)
            return naamOfChat(it->value(QLatin1String("name")));
    // With no peer connected the first host added names the chat, connected or not; without a
    // snapshot entry it comes out as "Chat".
    if (!m_boek.peerVolgorde.isEmpty())
        return naamOfChat(peerOntvangst().value(m_boek.peerVolgorde.first()).value(QLatin1String("name")));
    return QStringLiteral("Chat");
}
