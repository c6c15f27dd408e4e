// The transcript lines of this computer's engine: the handlers of the transcript events.
#include "transcript/model/TranscriptStaat.h"

#include "platform/Blanco.h"
#include "transcript/model/Duren.h"
#include "transcript/model/TrefwoordStaat.h"
#include "transcript/model/Velden.h"

#include <algorithm>

using namespace std::chrono_literals;
using namespace Velden;

namespace {

// A result on this channel counts as a note even without its `note` flag, and so is not judged for
// keywords.
const QString& notitieKanaal()
{
    static const QString ch = QStringLiteral("📝 Notitie");
    return ch;
}

// The bound is strict: with a window of 1000 ms, 999 ms ago is recent and 1000 ms ago is not. A
// `toen` later than `nu` gives a negative distance and so counts as recent too.
bool korterGeleden(const QDateTime& toen, const QDateTime& nu, std::chrono::milliseconds venster)
{
    return toen.msecsTo(nu) < venster.count();
}

} // namespace

TranscriptStaat::TranscriptStaat(Alarmering& alarm, const SchermTijden& tijden, const SchermNu& nu,
                                 const SchermOntvangst& ontvangst, QObject* ouder)
    : EigenModel(ouder)
    , m_alarm(alarm)
    , m_tijden(tijden)
    , m_nu(nu)
    , m_ontvangst(ontvangst)
{
}

TranscriptStaat::~TranscriptStaat() = default;

void TranscriptStaat::GemeldeMids::insert(qint64 mid)
{
    // A repeated mid keeps its first place, so each mid is queued once. With maxRegels at 2000,
    // the 2001st distinct mid pushes out the oldest.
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
    // A write of tx that did not keep the indexes in step: index it anew.
    if (m_geindexeerd != tx.versie())
        const_cast<TranscriptStaat*>(this)->herbouwIndexen();
}

// The map holds absolute positions, counted from tx.basis(), so dropping lines at the front does
// not renumber the rest: with a basis of 300, position 305 is index 5. The id check at the end
// turns a position that no longer fits into -1.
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

// The epoch is part of the key, so the same mid in two epochs means two different lines. When
// lines of one epoch share a mid, the oldest is returned.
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
    // Kept sorted, because an older line can get its mid after a newer one: position 7 and then 4
    // gives 4, 7, and first() still points at the oldest.
    posities.insert(std::lower_bound(posities.begin(), posities.end(), positie), positie);
}

// Needs the line as it was when indexed: mid and epoch form the key, so call this before the line
// changes or leaves tx.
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

// Walks the whole transcript, so it serves changes that shift lines in the middle or replace the
// list; adding, editing and trimming update the indexes step by step.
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
    // Catch up first: recording the new version below would otherwise mark an earlier unindexed
    // write as seen.
    bijIndexen();
    const qint64 positie = tx.basis() + tx.ongevolgd().size();
    m_positieVanId.insert(r.id, positie);
    indexeerMid(r, positie);
    tx.voegToe(std::move(r));
    m_geindexeerd = tx.versie();
    begrens();
}

// Takes an index just returned by indexVan or indexVanMid, which have brought the indexes up to
// date. The mid entry is taken out before `f` runs and put back after, since `f` may change mid or
// epoch. The id must stay the same, as its entry is not touched.
template <class F>
void TranscriptStaat::wijzigRegel(qsizetype i, F&& f)
{
    const qint64 positie = tx.basis() + i;
    vergeetMid(tx.ongevolgd().at(i), positie);
    tx.wijzigOp(i, std::forward<F>(f));
    indexeerMid(tx.ongevolgd().at(i), positie);
    m_geindexeerd = tx.versie();
}

// Drops the oldest lines above maxRegels, 1 of 2001 for instance. An open line can be among them:
// its channel keeps the id in liveRegel, and the next interim text adds a line with that id again.
void TranscriptStaat::begrens()
{
    const qsizetype over = tx.ongevolgd().size() - maxRegels;
    if (over <= 0)
        return;
    // The entries go while basis and lines still match; after verwijderVooraan these indices would
    // point at other lines.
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

void TranscriptStaat::ontvangInterim(const QJsonObject& e, const QString& ch)
{
    const QDateTime nu = m_nu();
    // Interim text that trails in just after a line closed would open a second line for words
    // already settled, so it is dropped within onderdrukNaSluiten. While the channel has an open
    // line the check does not apply.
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
        r.rx = m_ontvangst();
        voegRegelToe(std::move(r));
    }
    // Each accepted interim text starts the watchdog over, so it runs out only after a full
    // m_tijden.waakhond without one.
    zetWaakhond(ch, id);
}

void TranscriptStaat::ontvangResultaat(const QJsonObject& e, const QString& ch)
{
    const QDateTime nu = m_nu();
    // A result settles the open line of its channel. Without one it continues a line paused less
    // than pauzeVervolg ago, using up that entry, and otherwise it gets a fresh id.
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
    const bool flitst = m_alarm.flitst();
    const Alarmering::Alarm a = notitie ? Alarmering::Alarm{} : m_alarm.beoordeel(text, true);
    const auto off = getal(e, "off");
    const auto mid = heelGetal(e, "mid");
    // Fills both a known and a new line. The epoch is written too: a line paused before nieuwEpoch
    // and continued after it moves to the current epoch, where an upgrade looks for its mid.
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
        r.rx = m_ontvangst();
        vul(r);
        voegRegelToe(std::move(r));
    }
    // Looked up again, because adding a line may have trimmed the front and shifted the indices.
    const qsizetype i = indexVan(id);
    const std::optional<QString> kleur = i >= 0 ? tx.ongevolgd().at(i).kwColor : a.kleur;

    const bool gemeld = a.flits || a.b.geluid;
    if (gemeld)
        m_alarm.registreer(ch, text, ts, id, a);
    if (gemeld && mid)
        m_boek.gemeldeMids.insert(*mid);
    if (a.b.geluid)
        m_alarm.speelPiep();
    if (a.flits && flitst) {
        if (a.scherm && kleur)
            m_alarm.flitsScherm(*kleur);
        // The timer holds the id, not the index: before it fires, lines may have been trimmed or
        // cleared.
        if (a.klok)
            naVertraging(m_tijden.regelFlits, [this, id] {
                const qsizetype j = indexVan(id);
                if (j >= 0 && tx.ongevolgd().at(j).alert)
                    wijzigRegel(j, [](TxRegel& r) { r.alert = false; });
            });
    }
    naVertraging(Duren::alsDuur(Duren::onthulling(text), m_tijden.tempo), [this, id] {
        const qsizetype j = indexVan(id);
        if (j >= 0 && tx.ongevolgd().at(j).isNew)
            wijzigRegel(j, [](TxRegel& r) { r.isNew = false; });
    });
    // Cleared whichever channel it belonged to; a channel with an open line fills it again with
    // its next interim text.
    interim = std::nullopt;
}

// Finds its line by mid within the current epoch, not by channel. When no line matches, only the
// text change is skipped; the alarm part still runs.
void TranscriptStaat::ontvangUpgrade(const QJsonObject& e)
{
    const auto mid = heelGetal(e, "mid");
    if (!mid)
        return;
    const QString text = tekst(e, "text");
    const bool gemeld = m_boek.gemeldeMids.contains(*mid);
    const bool flitst = m_alarm.flitst();
    const Alarmering::Alarm a = m_alarm.beoordeel(text, !gemeld);
    const qint64 epoch = m_boek.epoch;

    if (const qsizetype i = indexVanMid(*mid, epoch); i >= 0)
        wijzigRegel(i, [&](TxRegel& r) {
            const QString oud = std::exchange(r.text, text);
            if (const auto off = getal(e, "off"))
                r.off = off;
            // An upgrade can raise the alert but not withdraw it, and it fills a missing colour
            // without replacing one the line has.
            if (a.alert)
                r.alert = true;
            if (!r.kwColor)
                r.kwColor = a.kleur;
            // A translation keeps what was said, unless nothing was.
            if (isWaar(e, "translated") && !Blanco::alleen(oud)) {
                r.orig = oud;
                r.translated = true;
            }
        });

    if (!gemeld && (a.b.flits || a.b.geluid)) {
        m_boek.gemeldeMids.insert(*mid);
        if (a.b.geluid)
            m_alarm.speelPiep();
    }
    if (a.flits && flitst) {
        if (a.scherm && a.kleur)
            m_alarm.flitsScherm(*a.kleur);
        // Mid and epoch are both captured, so the line is still found when a new epoch has begun
        // in the meantime.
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
    // The line stays open for spreekStop so that a late result still lands in it. The id guards a
    // newer line: if 7 was open, a result closed it and interim text opened 8, the timer finds 8
    // and leaves it open.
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
    // Open lines are removed here, not closed. They can stand anywhere in tx, so later positions
    // shift and the indexes are built anew.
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

// Leaves liveRegel filled: pauzeerLiveRegels still reads the ids from it before clearing the map.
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
    // With 40 entries left the next pruning comes at 80; with 10 left the floor of 64 applies.
    m_boek.laatsteResultaatGrens = std::max<qsizetype>(64, 2 * kaart.size());
}

// Leaves a line alone that was closed or replaced meanwhile. Otherwise this counts as a closing
// just like a result, so trailing interim text does not open a new line at once.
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

// A channel last heard exactly at `grens` keeps speaking. keys() returns a copy, so the map may
// change inside the loop.
void TranscriptStaat::vergeetSprekersVoor(const QDateTime& grens)
{
    // One removal at a time: each is its own change for the speaking indicators.
    for (const QString& ch : spreekt.ongevolgd().keys())
        if (spreekt.ongevolgd().value(ch) < grens)
            spreekt.wijzig([&ch](auto& m) { m.remove(ch); });
}

// The id counter runs on, but the reported mids are forgotten: that set holds bare mids without an
// epoch, so a number used again would pass as already reported. Closing comes before clearing
// liveRegel, which supplies the ids. Paused lines stay, so a result can still continue them.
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

// All lines get the same moment, from which ontvangResultaat measures pauzeVervolg. Without
// `onthoud` nothing is kept to continue and the speakers stay marked.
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

// volgendId is not reset, so a waiting timer that holds the id of a cleared line finds nothing and
// does nothing.
void TranscriptStaat::wisRegels()
{
    tx = QList<TxRegel>{};
    herbouwIndexen();
    m_boek.liveRegel.clear();
    annuleerWaakhonden();
    interim = std::nullopt;
}
