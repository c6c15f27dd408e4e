// The transcript lines of this Mac's engine, keyword alerts, hits, quick notes and jumps.
#include "transcript/model/TranscriptStaat.h"

#include "transcript/model/Duren.h"
#include "transcript/model/Markeren.h"
#include "transcript/model/Piep.h"

#include "core/Strikt.h"

#include "look/Palet.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

const QString& notitieKanaal()
{
    static const QString ch = QStringLiteral("📝 Notitie");
    return ch;
}

QString tekst(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : QString();
}

std::optional<QString> tekstOfNiets(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// Only a real JSON number: a Boolean here is no offset.
std::optional<double> getal(const QJsonObject& e, const char* sleutel)
{
    const QJsonValue v = e.value(QLatin1String(sleutel));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}

// A message id: a whole number that a double holds exactly. Anything else is no id,
// so a huge or fractional number can never be cast into some other line's id.
std::optional<qint64> heelGetal(const QJsonObject& e, const char* sleutel)
{
    constexpr double grens = 9007199254740992.0; // 2^53
    const auto x = getal(e, sleutel);
    if (!x || std::trunc(*x) != *x || std::fabs(*x) > grens)
        return std::nullopt;
    return static_cast<qint64>(*x);
}

bool isWaar(const QJsonObject& e, const char* sleutel)
{
    return e.value(QLatin1String(sleutel)) == QJsonValue(true);
}

std::chrono::milliseconds alsDuur(double seconden, double tempo)
{
    return std::chrono::milliseconds(qint64(std::llround(seconden * 1000.0 / (tempo > 0 ? tempo : 1.0))));
}

bool korterGeleden(const QDateTime& toen, const QDateTime& nu, std::chrono::milliseconds venster)
{
    return toen.msecsTo(nu) < venster.count();
}


bool alleenSpaties(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

} // namespace

namespace Duren {

double onthulling(const QString& tekst)
{
    qsizetype woorden = 0;
    bool inWoord = false;
    for (const QChar c : tekst) {
        const bool wit = c.isSpace();
        if (!wit && !inWoord)
            ++woorden;
        inWoord = !wit;
    }
    return std::min(std::max(double(woorden) * 0.045 + 0.15, 0.2), 1.8);
}

double schermFlits(const QJsonValue& aantal)
{
    const int n = flitsAantal(aantal);
    const double p = n < 2 ? 0.64 : 0.38;
    return p * n + 0.12;
}

int flitsAantal(const QJsonValue& aantal)
{
    // A huge count would hold the screen for hours: ten flashes are plenty.
    if (!aantal.isDouble() || !std::isfinite(aantal.toDouble()))
        return 1;
    return int(std::round(std::clamp(aantal.toDouble(), 1.0, 10.0)));
}

int flitsProcent(const QJsonValue& sterkte)
{
    if (!sterkte.isDouble() || !std::isfinite(sterkte.toDouble()))
        return 45;
    return int(std::round(std::clamp(sterkte.toDouble(), 0.0, 1.0) * 100));
}

QString fragment(const QString& tekst)
{
    QString f = tekst.left(140);
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c.isHighSurrogate() && i + 1 < f.size() && f.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            f[i] = QChar::ReplacementCharacter;
    }
    return f;
}

} // namespace Duren

// The outcome of the keyword test of a final text.
struct TranscriptStaat::Alarm {
    Trefwoorden::Beoordeling b;
    const TrefwoordGroep* groep = nullptr;
    std::optional<QString> kleur; // the line colour of the first hitting group
    bool flits = false;           // a flash counts for this text
    bool alert = false;           // the line flashes
    bool scherm = false;          // the screen flashes
    bool klok = false;            // the line flash ends by a timer
};

TranscriptStaat::TranscriptStaat(TranscriptOmgeving& omgeving, const SchermTijden& tijden, const SchermNu& nu,
                                 QObject* ouder)
    : Model(ouder)
    , m_omgeving(omgeving)
    , m_tijden(tijden)
    , m_nu(nu)
{
}

TranscriptStaat::~TranscriptStaat() = default;

void TranscriptStaat::GemeldeMids::insert(qint64 mid)
{
    if (m_mids.contains(mid))
        return;
    m_mids.insert(mid);
    m_volgorde.push_back(mid);
    if (m_volgorde.size() > std::size_t(maxRegels)) {
        m_mids.remove(m_volgorde.front());
        m_volgorde.pop_front();
    }
}

void TranscriptStaat::GemeldeMids::clear()
{
    m_mids.clear();
    m_volgorde.clear();
}

std::shared_ptr<Werkitem> TranscriptStaat::naVertraging(std::chrono::milliseconds na, std::function<void()> werk)
{
    // The timer is ours, so it goes with this state and never runs on a dead one.
    return Werkitem::plan(this, na, std::move(werk));
}

void TranscriptStaat::bijIndexen() const
{
    // tx written from outside (a restore, a test): index it anew.
    if (m_geindexeerd != tx.versie())
        const_cast<TranscriptStaat*>(this)->herbouwIndexen();
}

qsizetype TranscriptStaat::indexVan(qint64 id) const
{
    bijIndexen();
    const auto it = m_positieVanId.constFind(id);
    if (it == m_positieVanId.constEnd())
        return -1;
    const qsizetype i = qsizetype(*it - tx.basis());
    const QList<TxRegel>& regels = tx.ongevolgd();
    return i >= 0 && i < regels.size() && regels.at(i).id == id ? i : -1;
}

qsizetype TranscriptStaat::indexVanMid(qint64 mid, qint64 epoch) const
{
    bijIndexen();
    const auto it = m_positiesVanMid.constFind({epoch, mid});
    if (it == m_positiesVanMid.constEnd() || it->isEmpty())
        return -1;
    return qsizetype(it->first() - tx.basis());
}

void TranscriptStaat::indexeerMid(const TxRegel& r, qint64 positie)
{
    if (!r.mid)
        return;
    QList<qint64>& posities = m_positiesVanMid[{r.epoch, *r.mid}];
    posities.insert(std::lower_bound(posities.begin(), posities.end(), positie), positie);
}

void TranscriptStaat::vergeetMid(const TxRegel& r, qint64 positie)
{
    if (!r.mid)
        return;
    const auto it = m_positiesVanMid.find({r.epoch, *r.mid});
    if (it == m_positiesVanMid.end())
        return;
    it->removeOne(positie);
    if (it->isEmpty())
        m_positiesVanMid.erase(it);
}

void TranscriptStaat::herbouwIndexen()
{
    m_positieVanId.clear();
    m_positiesVanMid.clear();
    const QList<TxRegel>& regels = tx.ongevolgd();
    for (qsizetype i = 0; i < regels.size(); ++i) {
        m_positieVanId.insert(regels.at(i).id, tx.basis() + i);
        indexeerMid(regels.at(i), tx.basis() + i);
    }
    m_geindexeerd = tx.versie();
}

void TranscriptStaat::voegRegelToe(TxRegel r)
{
    bijIndexen();
    const qint64 positie = tx.basis() + tx.ongevolgd().size();
    m_positieVanId.insert(r.id, positie);
    indexeerMid(r, positie);
    tx.voegToe(std::move(r));
    m_geindexeerd = tx.versie();
    begrens();
}

template <class F>
void TranscriptStaat::wijzigRegel(qsizetype i, F&& f)
{
    const qint64 positie = tx.basis() + i;
    vergeetMid(tx.ongevolgd().at(i), positie);
    tx.wijzigOp(i, std::forward<F>(f));
    indexeerMid(tx.ongevolgd().at(i), positie);
    m_geindexeerd = tx.versie();
}

void TranscriptStaat::begrens()
{
    const qsizetype over = tx.ongevolgd().size() - maxRegels;
    if (over <= 0)
        return;
    for (qsizetype i = 0; i < over; ++i) {
        const TxRegel& r = tx.ongevolgd().at(i);
        m_positieVanId.remove(r.id);
        vergeetMid(r, tx.basis() + i);
    }
    tx.verwijderVooraan(over);
    m_geindexeerd = tx.versie();
}

// Closes an open line without a result: its text stays as it was.
void TranscriptStaat::sluit(qint64 id)
{
    const qsizetype i = indexVan(id);
    if (i >= 0 && tx.ongevolgd().at(i).interim)
        wijzigRegel(i, [](TxRegel& r) { r.interim = false; });
}

bool TranscriptStaat::alertFlash(const QJsonObject& weergave)
{
    const QJsonValue v = weergave.value(QLatin1String("alertFlash"));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1))
        return v.toDouble() == 1;
    return true;
}

void TranscriptStaat::speelPiep()
{
    Piep::speel(m_omgeving.weergaveInstellingen(), m_omgeving.motorConfig());
}

TranscriptStaat::Alarm TranscriptStaat::beoordeel(const QString& text, bool flitsTelt, bool alertFlash) const
{
    Alarm a;
    const QList<TrefwoordGroep>& groepen = trefwoordGroepen.ongevolgd();
    a.b = Trefwoorden::beoordeel(text, groepen);
    if (a.b.groep < 0)
        return a;
    a.groep = &groepen.at(a.b.groep);
    a.kleur = a.groep->kleur && !a.groep->kleur->isEmpty() ? *a.groep->kleur : Palet::keuzeLijst().first();
    a.flits = a.b.flits && flitsTelt;
    if (!a.flits)
        return a;
    const QString modus = a.groep->effectieveFlitsModus();
    if (!a.groep->flits || modus == QLatin1String("line")) {
        a.alert = alertFlash;
        a.klok = true;
    } else if (modus == QLatin1String("both")) {
        a.alert = alertFlash;
        a.scherm = a.klok = true;
    } else {
        a.scherm = true;
    }
    return a;
}

void TranscriptStaat::registreer(const QString& ch, const QString& text, const QString& tijd, qint64 regelId,
                                 int groep, const QString& trefwoord)
{
    if (m_omgeving.isEigenKanaal(ch))
        return;
    TrefwoordTreffer t;
    t.tijd = tijd;
    t.ch = ch;
    if (groep >= 0) {
        const TrefwoordGroep& g = trefwoordGroepen.ongevolgd().at(groep);
        t.trefwoord = trefwoord.isEmpty() ? g.naam : trefwoord;
        if (g.kleur && !g.kleur->isEmpty())
            t.kleur = g.kleur;
    }
    t.fragment = Duren::fragment(text);
    t.regelId = regelId;
    t.id = m_boek.volgendeTrefferId++;
    trefwoordTreffers.wijzig([&](QList<TrefwoordTreffer>& lijst) {
        if (lijst.size() >= maxTreffers)
            lijst.remove(0, lijst.size() - maxTreffers + 1);
        lijst.append(std::move(t));
    });
}

void TranscriptStaat::ontvangInterim(const QJsonObject& e, const QString& ch)
{
    const QDateTime nu = m_nu();
    if (!m_boek.liveRegel.contains(ch)) {
        const auto gesloten = m_boek.laatsteResultaat.constFind(ch);
        if (gesloten != m_boek.laatsteResultaat.constEnd() && korterGeleden(*gesloten, nu, m_tijden.onderdrukNaSluiten))
            return;
    }
    const QString text = tekst(e, "text");
    interim = Interim{ch, text};
    auto open = m_boek.liveRegel.constFind(ch);
    if (open == m_boek.liveRegel.constEnd())
        open = m_boek.liveRegel.insert(ch, m_boek.volgendId++);
    const qint64 id = *open;
    const auto off = getal(e, "off");
    if (const qsizetype i = indexVan(id); i >= 0) {
        wijzigRegel(i, [&](TxRegel& r) {
            r.text = text;
            r.t = tekst(e, "ts");
            if (off)
                r.off = off;
            r.committed = tekstOfNiets(e, "committed");
            r.interim = true;
        });
    } else {
        TxRegel r;
        r.id = id;
        r.ch = ch;
        r.text = text;
        r.committed = tekstOfNiets(e, "committed");
        r.epoch = m_boek.epoch;
        r.t = tekst(e, "ts");
        r.off = off;
        r.isNew = true;
        r.interim = true;
        r.rx = ontvangstTijd();
        voegRegelToe(std::move(r));
    }
    zetWaakhond(ch, id);
}

void TranscriptStaat::ontvangResultaat(const QJsonObject& e, const QString& ch)
{
    const QDateTime nu = m_nu();
    qint64 id = 0;
    if (const auto open = m_boek.liveRegel.constFind(ch); open != m_boek.liveRegel.constEnd()) {
        id = *open;
    } else if (const auto p = m_boek.gepauzeerdeRegel.constFind(ch);
               p != m_boek.gepauzeerdeRegel.constEnd() && korterGeleden(p->at, nu, m_tijden.pauzeVervolg)) {
        id = p->id;
        m_boek.gepauzeerdeRegel.erase(p);
    } else {
        id = m_boek.volgendId++;
    }
    m_boek.liveRegel.remove(ch);
    onthoudSluiting(ch, nu);
    if (const auto w = m_boek.waakhonden.take(ch))
        w->annuleer();

    const QString text = tekst(e, "text");
    const QString ts = tekst(e, "ts");
    const bool notitie = isWaar(e, "note") || ch == notitieKanaal();
    const bool flitst = alertFlash(m_omgeving.weergaveInstellingen());
    const Alarm a = notitie ? Alarm{} : beoordeel(text, true, flitst);
    const auto off = getal(e, "off");
    const auto mid = heelGetal(e, "mid");
    const auto vul = [&](TxRegel& r) {
        r.text = text;
        r.t = ts;
        if (off)
            r.off = off;
        r.committed.reset();
        r.mid = mid;
        r.epoch = m_boek.epoch;
        r.isNew = true;
        r.interim = false;
        r.alert = a.alert;
        r.note = notitie;
        if (a.kleur)
            r.kwColor = a.kleur;
    };
    if (const qsizetype i = indexVan(id); i >= 0) {
        wijzigRegel(i, vul);
    } else {
        TxRegel r;
        r.id = id;
        r.ch = ch;
        r.rx = ontvangstTijd();
        vul(r);
        voegRegelToe(std::move(r));
    }
    const qsizetype i = indexVan(id);
    const std::optional<QString> kleur = i >= 0 ? tx.ongevolgd().at(i).kwColor : a.kleur;

    const bool gemeld = a.flits || a.b.geluid;
    if (gemeld)
        registreer(ch, text, ts, id, a.b.groep, a.b.trefwoord);
    if (gemeld && mid)
        m_boek.gemeldeMids.insert(*mid);
    if (a.b.geluid)
        speelPiep();
    if (a.flits && flitst) {
        if (a.scherm && kleur)
            flitsScherm(*kleur);
        if (a.klok)
            naVertraging(m_tijden.regelFlits, [this, id] {
                const qsizetype j = indexVan(id);
                if (j >= 0 && tx.ongevolgd().at(j).alert)
                    wijzigRegel(j, [](TxRegel& r) { r.alert = false; });
            });
    }
    naVertraging(alsDuur(Duren::onthulling(text), m_tijden.tempo), [this, id] {
        const qsizetype j = indexVan(id);
        if (j >= 0 && tx.ongevolgd().at(j).isNew)
            wijzigRegel(j, [](TxRegel& r) { r.isNew = false; });
    });
    interim = std::nullopt;
}

void TranscriptStaat::ontvangUpgrade(const QJsonObject& e)
{
    const auto mid = heelGetal(e, "mid");
    if (!mid)
        return;
    const QString text = tekst(e, "text");
    const bool gemeld = m_boek.gemeldeMids.contains(*mid);
    const bool flitst = alertFlash(m_omgeving.weergaveInstellingen());
    const Alarm a = beoordeel(text, !gemeld, flitst);
    const qint64 epoch = m_boek.epoch;

    if (const qsizetype i = indexVanMid(*mid, epoch); i >= 0)
        wijzigRegel(i, [&](TxRegel& r) {
            const QString oud = std::exchange(r.text, text);
            if (const auto off = getal(e, "off"))
                r.off = off;
            if (a.alert)
                r.alert = true;
            if (!r.kwColor)
                r.kwColor = a.kleur;
            // A translation keeps what was said, unless nothing was.
            if (isWaar(e, "translated") && !alleenSpaties(oud)) {
                r.orig = oud;
                r.translated = true;
            }
        });

    if (!gemeld && (a.b.flits || a.b.geluid)) {
        m_boek.gemeldeMids.insert(*mid);
        if (a.b.geluid)
            speelPiep();
    }
    if (a.flits && flitst) {
        if (a.scherm && a.kleur)
            flitsScherm(*a.kleur);
        if (a.klok)
            naVertraging(m_tijden.regelFlits, [this, m = *mid, epoch] {
                const qsizetype i = indexVanMid(m, epoch);
                if (i >= 0 && tx.ongevolgd().at(i).alert)
                    wijzigRegel(i, [](TxRegel& r) { r.alert = false; });
            });
    }
}

void TranscriptStaat::ontvangSpreken(const QJsonObject& e, const QString& ch)
{
    if (isWaar(e, "active")) {
        const QDateTime nu = m_nu();
        spreekt.wijzig([&](QMap<QString, QDateTime>& m) { m.insert(ch, nu); });
        return;
    }
    if (spreekt.ongevolgd().contains(ch))
        spreekt.wijzig([&](QMap<QString, QDateTime>& m) { m.remove(ch); });
    interim = std::nullopt;
    const auto open = m_boek.liveRegel.constFind(ch);
    if (open == m_boek.liveRegel.constEnd())
        return;
    naVertraging(m_tijden.spreekStop, [this, ch, id = *open] {
        const auto nog = m_boek.liveRegel.constFind(ch);
        if (nog == m_boek.liveRegel.constEnd() || *nog != id)
            return;
        m_boek.liveRegel.erase(nog);
        sluit(id);
    });
}

void TranscriptStaat::ontvangWisInterim(const QString& ch)
{
    interim = std::nullopt;
    if (!ch.isEmpty())
        m_boek.liveRegel.remove(ch);
    if (tx.verwijderAls([&](const TxRegel& r) { return r.interim && r.ch == ch; }) > 0)
        herbouwIndexen();
}

void TranscriptStaat::annuleerWaakhonden()
{
    for (const auto& waakhond : std::as_const(m_boek.waakhonden))
        if (waakhond)
            waakhond->annuleer();
    m_boek.waakhonden.clear();
}

void TranscriptStaat::sluitLiveRegels()
{
    for (const qint64 id : std::as_const(m_boek.liveRegel))
        sluit(id);
}

void TranscriptStaat::verwerk(const QJsonObject& e)
{
    const QJsonValue type = e.value(QLatin1String("type"));
    if (!type.isString())
        return;
    const QString soort = type.toString();
    const QString ch = tekst(e, "ch");
    if (soort == QLatin1String("interim"))
        ontvangInterim(e, ch);
    else if (soort == QLatin1String("result"))
        ontvangResultaat(e, ch);
    else if (soort == QLatin1String("upgrade"))
        ontvangUpgrade(e);
    else if (soort == QLatin1String("speaking"))
        ontvangSpreken(e, ch);
    else if (soort == QLatin1String("clear_interim"))
        ontvangWisInterim(ch);
}

void TranscriptStaat::zetWaakhond(const QString& ch, qint64 id)
{
    if (const auto oud = m_boek.waakhonden.take(ch))
        oud->annuleer();
    m_boek.waakhonden.insert(ch, naVertraging(m_tijden.waakhond, [this, ch, id] { waakhondAfgelopen(ch, id); }));
}

// Only the last short window of closings matters; an engine that keeps inventing channel
// names must not grow the map forever. It is pruned each time it has doubled, so the cost
// per event stays constant.
void TranscriptStaat::onthoudSluiting(const QString& ch, const QDateTime& nu)
{
    auto& kaart = m_boek.laatsteResultaat;
    kaart.insert(ch, nu);
    if (kaart.size() < m_boek.laatsteResultaatGrens)
        return;
    kaart.removeIf([&](QMap<QString, QDateTime>::iterator it) {
        return !korterGeleden(it.value(), nu, m_tijden.onderdrukNaSluiten);
    });
    m_boek.laatsteResultaatGrens = std::max<qsizetype>(64, 2 * kaart.size());
}

void TranscriptStaat::waakhondAfgelopen(const QString& ch, qint64 id)
{
    m_boek.waakhonden.remove(ch);
    const auto open = m_boek.liveRegel.constFind(ch);
    if (open == m_boek.liveRegel.constEnd() || *open != id)
        return;
    m_boek.liveRegel.erase(open);
    sluit(id);
    onthoudSluiting(ch, m_nu());
    if (interim.ongevolgd() && interim.ongevolgd()->ch == ch)
        interim = std::nullopt;
}

void TranscriptStaat::nieuwEpoch()
{
    ++m_boek.epoch;
    sluitLiveRegels();
    annuleerWaakhonden();
    m_boek.liveRegel.clear();
    m_boek.gemeldeMids.clear();
    spreekt = QMap<QString, QDateTime>{};
    interim = std::nullopt;
}

void TranscriptStaat::pauzeerLiveRegels(bool onthoud)
{
    const QDateTime moment = m_nu();
    sluitLiveRegels();
    if (onthoud)
        for (auto it = m_boek.liveRegel.cbegin(); it != m_boek.liveRegel.cend(); ++it)
            m_boek.gepauzeerdeRegel.insert(it.key(), GepauzeerdeRegel{it.value(), moment});
    m_boek.liveRegel.clear();
    interim = std::nullopt;
    if (onthoud)
        spreekt = QMap<QString, QDateTime>{};
}

void TranscriptStaat::wisSessie()
{
    tx = QList<TxRegel>{};
    herbouwIndexen();
    chatBerichten = QList<ChatBericht>{};
    m_boek.liveRegel.clear();
    annuleerWaakhonden();
    interim = std::nullopt;
}

bool TranscriptStaat::zoekTrefwoord(const QString& tekst, const QStringList& woorden)
{
    return Trefwoorden::zoek(tekst, woorden);
}

void TranscriptStaat::flitsScherm(const QString& kleur)
{
    const qint64 sleutel = schermFlitsSleutel.ongevolgd() + 1;
    schermFlitsSleutel = sleutel;
    schermFlits = kleur;
    const double duur = Duren::schermFlits(m_omgeving.weergaveInstellingen().value(QLatin1String("flashCount")));
    naVertraging(alsDuur(duur, m_tijden.tempo), [this, sleutel] {
        if (schermFlitsSleutel.ongevolgd() == sleutel)
            schermFlits = std::nullopt;
    });
}

void TranscriptStaat::registreerTreffer(const QString& ch, const QString& tekst, const QString& tijd, qint64 regelId)
{
    const Trefwoorden::Beoordeling b = Trefwoorden::beoordeel(tekst, trefwoordGroepen.ongevolgd());
    registreer(ch, tekst, tijd, regelId, b.groep, b.trefwoord);
}

void TranscriptStaat::voegNotitieToe(const QString& tekst)
{
    const QString schoon = tekst.trimmed();
    if (schoon.isEmpty())
        return;
    const QJsonObject notitie{{QStringLiteral("id"), m_boek.volgendeNotitieId++},
                              {QStringLiteral("ts"), m_nu().toMSecsSinceEpoch()},
                              {QStringLiteral("text"), schoon}};
    snelNotities.wijzig([&](QList<QJsonObject>& lijst) { lijst.append(notitie); });
}

void TranscriptStaat::herstelSnelNotities(const QList<QJsonObject>& notities)
{
    QList<QJsonObject> uit = notities;
    for (QJsonObject& n : uit)
        n.insert(QStringLiteral("id"), m_boek.volgendeNotitieId++);
    snelNotities = uit;
}

void TranscriptStaat::springNaarRegel(qint64 regel)
{
    const auto volgende = [this, regel] {
        const auto& oud = sprong.ongevolgd();
        sprong = Sprong{regel, oud ? oud->n + 1 : 1};
    };
    if (m_omgeving.huidigFilter() != QLatin1String("__chat__")) {
        volgende();
        return;
    }
    m_omgeving.zetFilter(QStringLiteral("all"));
    // The feed has to be there before it can scroll.
    naVertraging(m_tijden.sprongStap, volgende);
}

QString TranscriptStaat::begrensChatTekst(const QString& tekst)
{
    // A character can take two code units, so a shorter text is never cut.
    if (tekst.size() <= maxChatTekens)
        return tekst;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, tekst);
    qsizetype tot = 0;
    for (qsizetype n = 0; n < maxChatTekens; ++n) {
        const qsizetype volgende = grenzen.toNextBoundary();
        if (volgende < 0)
            return tekst;
        tot = volgende;
    }
    return tekst.left(tot);
}

ChatBericht TranscriptStaat::nieuwChatBericht(const QJsonObject& e)
{
    ChatBericht b;
    b.van = tekst(e, "from");
    b.vanId = tekst(e, "from_id");
    // A LAN-relayed message of any size would otherwise be kept and typeset again and again.
    b.tekst = begrensChatTekst(tekst(e, "text"));
    b.rx = ontvangstTijd();
    b.ts = getal(e, "ts").value_or(b.rx);
    b.off = m_boek.laatsteOff;
    return b;
}

void TranscriptStaat::voegChatBerichtToe(ChatBericht b)
{
    // One counter for this Mac's and the peers' messages, so ids never repeat.
    b.id = QLatin1Char('c') + QString::number(m_boek.chatTeller++);
    chatBerichten.voegToe(std::move(b));
    if (chatBerichten.ongevolgd().size() > maxBerichten)
        chatBerichten.verwijderVooraan(chatBerichten.ongevolgd().size() - maxBerichten);
}

void TranscriptStaat::ontvangChatBericht(const QJsonObject& e)
{
    ChatBericht b = nieuwChatBericht(e);
    const QString vanId = b.vanId;
    const QString text = b.tekst;
    voegChatBerichtToe(std::move(b));
    chatAlarm(vanId, text);
}

void TranscriptStaat::ontvangPeerChatBericht(const QJsonObject& e, const QString& hostId)
{
    ChatBericht b = nieuwChatBericht(e);
    b.hostId = hostId;
    voegChatBerichtToe(std::move(b));
}

// A chat message flashes the screen and sounds, but records no hit and flashes no line.
void TranscriptStaat::chatAlarm(const QString& vanId, const QString& text)
{
    const QString ik = m_omgeving.eigenMacId();
    // Until this Mac knows its own id, its own messages cannot be told apart.
    if (ik.isEmpty() || (!vanId.isEmpty() && vanId == ik))
        return;
    const QList<TrefwoordGroep>& groepen = trefwoordGroepen.ongevolgd();
    const Trefwoorden::Beoordeling b = Trefwoorden::beoordeel(text, groepen);
    const bool flits = b.flits && alertFlash(m_omgeving.weergaveInstellingen());
    if (!flits && !b.geluid)
        return;
    if (flits) {
        const std::optional<QString>& kleur = groepen.at(b.groep).kleur;
        flitsScherm(kleur && !kleur->isEmpty() ? *kleur : Palet::keuzeLijst().first());
    }
    if (b.geluid)
        speelPiep();
}

void TranscriptStaat::trefwoordGroepenUitRuw(const QList<QJsonObject>& ruw)
{
    trefwoordGroepenRuw = ruw;
    QList<TrefwoordGroep> uit;
    for (const QJsonObject& o : ruw) {
        TrefwoordGroep g;
        g.naam = Strikt::tekst(o, QLatin1String("name")).value_or(QString());
        g.kleur = Strikt::tekst(o, QLatin1String("color"));
        g.woorden = Strikt::teksten(o.value(QLatin1String("words"))).value_or(QStringList{});
        g.geluid = Strikt::vlag(o, QLatin1String("sound")).value_or(false);
        g.flits = Strikt::vlag(o, QLatin1String("flash")).value_or(false);
        g.volledigScherm = Strikt::vlag(o, QLatin1String("fullscreen")).value_or(false);
        g.flitsModus = Strikt::tekst(o, QLatin1String("flashMode"));
        uit.append(g);
    }
    trefwoordGroepen = uit;
}
