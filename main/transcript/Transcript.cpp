// The transcript lines of this Mac's engine, keyword alerts, hits, quick notes and jumps.
#include "state/SchermStaat.h"
#include "transcript/Duren.h"
#include "transcript/Markeren.h"
#include "transcript/Piep.h"

#include "look/Palet.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// Upper bounds of the three lists; past them the oldest entries go from the front.
constexpr qsizetype maxRegels = 2000;
constexpr qsizetype maxBerichten = 500;
constexpr qsizetype maxTreffers = 200;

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

// Keeps a missing text apart from an empty one, which tekst does not.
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
    // getal has already refused non-finite values, so what passes here fits a qint64: 42.0 gives
    // 42, while 42.5 fails the trunc test.
    if (!x || std::trunc(*x) != *x || std::fabs(*x) > grens)
        return std::nullopt;
    return static_cast<qint64>(*x);
}

bool isWaar(const QJsonObject& e, const char* sleutel)
{
    // Strict on type: the number 1 or the string "true" is not true.
    return e.value(QLatin1String(sleutel)) == QJsonValue(true);
}

// Ids are unique and the line sought is nearly always a recent one.
TxRegel* zoekRegel(QList<TxRegel>& regels, qint64 id)
{
    // The pointer returned goes into the list itself, so it must be used before the list grows or
    // shrinks.
    for (auto it = regels.rbegin(); it != regels.rend(); ++it)
        if (it->id == id)
            return &*it;
    return nullptr;
}

// The mid alone is not enough: lines of earlier epochs stay in the list and may carry the same
// one.
qsizetype zoekMid(const QList<TxRegel>& regels, qint64 mid, qint64 epoch)
{
    for (qsizetype i = 0; i < regels.size(); ++i)
        if (regels.at(i).mid == mid && regels.at(i).epoch == epoch)
            return i;
    return -1;
}

// Closes an open line without a result: its text stays as it was.
void sluit(QList<TxRegel>& regels, qint64 id)
{
    if (TxRegel* r = zoekRegel(regels, id); r && r->interim)
        r->interim = false;
}

// Shifts the remaining lines, so pointers and indexes taken earlier no longer hold afterwards.
void begrens(QList<TxRegel>& regels)
{
    if (regels.size() > maxRegels)
        regels.remove(0, regels.size() - maxRegels);
}

std::chrono::milliseconds alsDuur(double seconden, double tempo)
{
    // A higher tempo shortens the wait: 1.8 s at tempo 2 gives 900 ms. A tempo of zero or less
    // counts as 1, which also avoids dividing by zero.
    return std::chrono::milliseconds(qint64(std::llround(seconden * 1000.0 / (tempo > 0 ? tempo : 1.0))));
}

bool korterGeleden(const QDateTime& toen, const QDateTime& nu, std::chrono::milliseconds venster)
{
    return toen.msecsTo(nu) < venster.count();
}

// The outcome of the keyword test of a final text.
struct Alarm {
    Trefwoorden::Beoordeling b;
    const TrefwoordGroep* groep = nullptr;
    std::optional<QString> kleur; // the line colour of the first hitting group
    bool flits = false;           // a flash counts for this text
    bool alert = false;           // the line flashes
    bool scherm = false;          // the screen flashes
    bool klok = false;            // the line flash ends by a timer
};

// Weighs a text against the keyword groups and works out which effects follow, without setting any
// off. flitsTelt is false for a line that was already reported: its colour is still found, but no
// flash follows.
Alarm beoordeel(const SchermStaat& s, const QString& text, bool flitsTelt, bool alertFlash)
{
    Alarm a;
    const QList<TrefwoordGroep>& groepen = s.trefwoordGroepen.ongevolgd();
    a.b = Trefwoorden::beoordeel(text, groepen);
    if (a.b.groep < 0)
        return a;
    a.groep = &groepen.at(a.b.groep);
    // A group without a colour still colours its line, with the first one of the palette.
    a.kleur = a.groep->kleur && !a.groep->kleur->isEmpty() ? *a.groep->kleur : Palet::keuzeLijst().first();
    a.flits = a.b.flits && flitsTelt;
    if (!a.flits)
        return a;
    const QString modus = a.groep->effectieveFlitsModus();
    // A group with its own flash turned off is handled as line mode when a flash counts. alert
    // depends on the alertFlash setting here; klok and scherm do not, so the callers test that
    // setting before they start a timer or flash the screen.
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

void registreer(SchermStaat& s, const QString& ch, const QString& text, const QString& tijd, qint64 regelId,
                const Trefwoorden::Beoordeling& b)
{
    // Only the entry in the list of hits is skipped for these channels; the sound and flash are up
    // to the caller and go on.
    if (s.ikKanalen.ongevolgd().contains(ch))
        return;
    TrefwoordTreffer t;
    t.tijd = tijd;
    t.ch = ch;
    // Without a hitting group, as registreerTreffer can pass, the entry is still made, but with no
    // keyword or colour filled in.
    if (b.groep >= 0) {
        const TrefwoordGroep& g = s.trefwoordGroepen.ongevolgd().at(b.groep);
        t.trefwoord = b.trefwoord.isEmpty() ? g.naam : b.trefwoord;
        // No palette fallback here, unlike the line's own colour in beoordeel.
        if (g.kleur && !g.kleur->isEmpty())
            t.kleur = g.kleur;
    }
    t.fragment = Duren::fragment(text);
    t.regelId = regelId;
    t.id = s.volgendeTrefferId++;
    s.trefwoordTreffers.wijzig([&](QList<TrefwoordTreffer>& lijst) {
        // Makes room first: at 200 entries one is removed, and the append brings the list back to
        // 200.
        if (lijst.size() >= maxTreffers)
            lijst.remove(0, lijst.size() - maxTreffers + 1);
        lijst.append(std::move(t));
    });
}

// Shows text that is still being recognised. liveRegel holds the id of the open line per channel,
// so later interims rewrite that line rather than add one, until a result, a stop, a pause or the
// watchdog takes the entry away.
void ontvangInterim(SchermStaat& s, const QJsonObject& e, const QString& ch)
{
    const QDateTime nu = s.nu();
    // A straggler that arrives just after the channel's line was closed would open a new line with
    // old words, so it is dropped. With a line still open this does not apply.
    if (!s.liveRegel.contains(ch)) {
        const auto gesloten = s.laatsteResultaat.constFind(ch);
        if (gesloten != s.laatsteResultaat.constEnd() && korterGeleden(*gesloten, nu, s.tijden.onderdrukNaSluiten))
            return;
    }
    const QString text = tekst(e, "text");
    s.interim = SchermStaat::Interim{ch, text};
    auto open = s.liveRegel.constFind(ch);
    if (open == s.liveRegel.constEnd())
        open = s.liveRegel.insert(ch, s.volgendId++);
    const qint64 id = *open;
    const auto off = getal(e, "off");
    s.tx.wijzig([&](QList<TxRegel>& regels) {
        // An open id may have no line any more, for instance when begrens trimmed it. The line is
        // then made anew below under the same id.
        if (TxRegel* r = zoekRegel(regels, id)) {
            r->text = text;
            r->t = tekst(e, "ts");
            // An event without an offset keeps the one known so far. rx is not touched either, so
            // the line keeps its place in the order.
            if (off)
                r->off = off;
            r->committed = tekstOfNiets(e, "committed");
            r->interim = true;
            return;
        }
        TxRegel r;
        r.id = id;
        r.ch = ch;
        r.text = text;
        r.committed = tekstOfNiets(e, "committed");
        r.epoch = s.epoch;
        r.t = tekst(e, "ts");
        r.off = off;
        r.isNew = true;
        r.interim = true;
        r.rx = ontvangstTijd();
        regels.append(std::move(r));
        begrens(regels);
    });
    // Every interim that gets this far restarts the timer, so it runs out only when the channel
    // falls silent.
    s.zetWaakhond(ch, id);
}

// Turns a channel's open line into a final one, then sets off the effects of its keywords. The
// line is finished in the list before any effect starts, because the timers look it up by id
// later.
void ontvangResultaat(SchermStaat& s, const QJsonObject& e, const QString& ch)
{
    const QDateTime nu = s.nu();
    qint64 id = 0;
    // The result goes to the open line first, else to a line paused less than pauzeVervolg ago,
    // else to a new one. The paused entry is used once: its id is copied before the erase makes p
    // invalid.
    if (const auto open = s.liveRegel.constFind(ch); open != s.liveRegel.constEnd()) {
        id = *open;
    } else if (const auto p = s.gepauzeerdeRegel.constFind(ch);
               p != s.gepauzeerdeRegel.constEnd() && korterGeleden(p->at, nu, s.tijden.pauzeVervolg)) {
        id = p->id;
        s.gepauzeerdeRegel.erase(p);
    } else {
        id = s.volgendId++;
    }
    // Removing the entry lets the next utterance start its own line. The moment stored after it
    // starts the period in which ontvangInterim drops stragglers.
    s.liveRegel.remove(ch);
    s.laatsteResultaat.insert(ch, nu);
    if (const auto w = s.waakhonden.take(ch))
        w->annuleer();

    const QString text = tekst(e, "text");
    const QString ts = tekst(e, "ts");
    // A result on the note channel is a note even without the flag, and notes are not tested for
    // keywords.
    const bool notitie = isWaar(e, "note") || ch == notitieKanaal();
    const bool alertFlash = s.alertFlash();
    const Alarm a = notitie ? Alarm{} : beoordeel(s, text, true, alertFlash);
    const auto off = getal(e, "off");
    const auto mid = heelGetal(e, "mid");
    std::optional<QString> kleur;
    s.tx.wijzig([&](QList<TxRegel>& regels) {
        TxRegel* r = zoekRegel(regels, id);
        // Missing when the id is new, but also when a known line was trimmed or wiped in the
        // meantime.
        if (!r) {
            regels.append(TxRegel{});
            r = &regels.last();
            r->id = id;
            r->ch = ch;
            r->rx = ontvangstTijd();
        }
        r->text = text;
        r->t = ts;
        if (off)
            r->off = off;
        r->committed.reset();
        r->mid = mid;
        r->epoch = s.epoch;
        r->isNew = true;
        r->interim = false;
        r->alert = a.alert;
        r->note = notitie;
        // Without a hit the colour the line already had stays, and that one is used for the screen
        // flash below.
        if (a.kleur)
            r->kwColor = a.kleur;
        // Copied before begrens, which can shift the list and leave r pointing at the wrong place.
        kleur = r->kwColor;
        begrens(regels);
    });

    // Does not look at alertFlash: with flashing turned off a hit is still listed and its mid
    // remembered.
    const bool gemeld = a.flits || a.b.geluid;
    if (gemeld)
        registreer(s, ch, text, ts, id, a.b);
    // Keeps a later upgrade of this line from sounding or flashing a second time.
    if (gemeld && mid)
        s.gemeldeMids.insert(*mid);
    if (a.b.geluid)
        Piep::speel(s);
    if (a.flits && alertFlash) {
        if (a.scherm && kleur)
            s.flitsScherm(*kleur);
        if (a.klok)
            s.naVertraging(s.tijden.regelFlits, [&s, id] {
                // Looks without changing first, so wijzig runs only when there is a flash to end.
                // The line may be gone by now, which is why the timer holds its id and not a
                // pointer.
                if (s.tx.ongevolgd().cend() != std::find_if(s.tx.ongevolgd().cbegin(), s.tx.ongevolgd().cend(),
                                                             [id](const TxRegel& r) { return r.id == id && r.alert; }))
                    s.tx.wijzig([id](QList<TxRegel>& regels) {
                        if (TxRegel* r = zoekRegel(regels, id))
                            r->alert = false;
                    });
            });
    }
    // Ends the reveal after the time that belongs to the length of the text; without this the line
    // would stay marked as new.
    s.naVertraging(alsDuur(Duren::onthulling(text), s.tijden.tempo), [&s, id] {
        const QList<TxRegel>& regels = s.tx.ongevolgd();
        if (std::any_of(regels.crbegin(), regels.crend(), [id](const TxRegel& r) { return r.id == id && r.isNew; }))
            s.tx.wijzig([id](QList<TxRegel>& regels) {
                if (TxRegel* r = zoekRegel(regels, id))
                    r->isNew = false;
            });
    });
    s.interim = std::nullopt;
}

bool alleenSpaties(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// Replaces the text of an earlier line, found by mid within the current epoch, for instance by its
// translation. Keywords are tested again on the new text, but sound and flash follow only if this
// mid was not reported before. These follow even when the line itself is no longer in the list.
void ontvangUpgrade(SchermStaat& s, const QJsonObject& e)
{
    const auto mid = heelGetal(e, "mid");
    if (!mid)
        return;
    const QString text = tekst(e, "text");
    const bool gemeld = s.gemeldeMids.contains(*mid);
    const bool alertFlash = s.alertFlash();
    const Alarm a = beoordeel(s, text, !gemeld, alertFlash);
    const qint64 epoch = s.epoch;

    if (const qsizetype i = zoekMid(s.tx.ongevolgd(), *mid, epoch); i >= 0)
        s.tx.wijzig([&](QList<TxRegel>& regels) {
            TxRegel& r = regels[i];
            // The old text is taken out in the same step, because orig may need it below.
            const QString oud = std::exchange(r.text, text);
            if (const auto off = getal(e, "off"))
                r.off = off;
            // Only ever turned on here: a flash already running is left to its own timer.
            if (a.alert)
                r.alert = true;
            // The first colour stays, whereas a new result with a hit replaces it.
            if (!r.kwColor)
                r.kwColor = a.kleur;
            // A translation keeps what was said, unless nothing was.
            if (isWaar(e, "translated") && !alleenSpaties(oud)) {
                r.orig = oud;
                r.translated = true;
            }
        });

    // Remembered at once, so a second upgrade with the same mid stays quiet.
    if (!gemeld && (a.b.flits || a.b.geluid)) {
        s.gemeldeMids.insert(*mid);
        if (a.b.geluid)
            Piep::speel(s);
    }
    if (a.flits && alertFlash) {
        if (a.scherm && a.kleur)
            s.flitsScherm(*a.kleur);
        if (a.klok)
            s.naVertraging(s.tijden.regelFlits, [&s, m = *mid, epoch] {
                // Searched again because the index may have shifted while waiting. The epoch is
                // the one captured at the start, so the flash also ends after nieuwEpoch has
                // raised the counter.
                const qsizetype i = zoekMid(s.tx.ongevolgd(), m, epoch);
                if (i >= 0 && s.tx.ongevolgd().at(i).alert)
                    s.tx.wijzig([i](QList<TxRegel>& regels) { regels[i].alert = false; });
            });
    }
}

void ontvangSpreken(SchermStaat& s, const QJsonObject& e, const QString& ch)
{
    // Anything but a real true counts as a stop.
    if (isWaar(e, "active")) {
        const QDateTime nu = s.nu();
        s.spreekt.wijzig([&](QMap<QString, QDateTime>& m) { m.insert(ch, nu); });
        return;
    }
    if (s.spreekt.ongevolgd().contains(ch))
        s.spreekt.wijzig([&](QMap<QString, QDateTime>& m) { m.remove(ch); });
    s.interim = std::nullopt;
    const auto open = s.liveRegel.constFind(ch);
    if (open == s.liveRegel.constEnd())
        return;
    // Closing waits for spreekStop, so a result on its way can still finish the line. If one came,
    // the entry is gone or belongs to a newer line, and the timer does nothing. Otherwise the line
    // closes with the text it has.
    s.naVertraging(s.tijden.spreekStop, [&s, ch, id = *open] {
        const auto nog = s.liveRegel.constFind(ch);
        if (nog == s.liveRegel.constEnd() || *nog != id)
            return;
        s.liveRegel.erase(nog);
        s.tx.wijzig([id](QList<TxRegel>& regels) { sluit(regels, id); });
    });
}

// Throws the channel's unfinished lines away, text included, where sluit would keep them. The
// watchdog may keep running: it finds no entry with its id and changes no line.
void ontvangWisInterim(SchermStaat& s, const QString& ch)
{
    s.interim = std::nullopt;
    if (!ch.isEmpty())
        s.liveRegel.remove(ch);
    const auto weg = [&](const TxRegel& r) { return r.interim && r.ch == ch; };
    if (std::any_of(s.tx.ongevolgd().cbegin(), s.tx.ongevolgd().cend(), weg))
        s.tx.wijzig([&](QList<TxRegel>& regels) { regels.removeIf(weg); });
}

void annuleerWaakhonden(SchermStaat& s)
{
    // as_const keeps the loop from detaching the Qt container, which would copy it if it were
    // shared.
    for (const auto& waakhond : std::as_const(s.waakhonden))
        if (waakhond)
            waakhond->annuleer();
    s.waakhonden.clear();
}

// Leaves liveRegel itself filled, since pauzeerLiveRegels still needs the ids; the callers clear
// it afterwards.
void sluitLiveRegels(SchermStaat& s)
{
    if (!s.liveRegel.isEmpty())
        s.tx.wijzig([&](QList<TxRegel>& regels) {
            for (const qint64 id : std::as_const(s.liveRegel))
                sluit(regels, id);
        });
}

} // namespace

namespace Duren {

double onthulling(const QString& tekst)
{
    // Counts the starts of words, so several spaces in a row make no extra word.
    qsizetype woorden = 0;
    bool inWoord = false;
    for (const QChar c : tekst) {
        const bool wit = c.isSpace();
        if (!wit && !inWoord)
            ++woorden;
        inWoord = !wit;
    }
    // 20 words give 20 × 0.045 + 0.15 = 1.05 s; one word gives 0.195 and is raised to 0.2, and 40
    // words give 1.95 and are held at 1.8.
    return std::min(std::max(double(woorden) * 0.045 + 0.15, 0.2), 1.8);
}

double schermFlits(const QJsonValue& aantal)
{
    double n = 1;
    // A huge count would hold the screen for hours: ten flashes are plenty.
    if (aantal.isDouble() && std::isfinite(aantal.toDouble()))
        n = std::round(std::clamp(aantal.toDouble(), -1.0, 10.0));
    // A count of 3 gives 0.38 × 3 + 0.12 = 1.26 s. One, zero and negative counts all give 0.64 +
    // 0.12 = 0.76 s.
    const double p = n < 2 ? 0.64 : 0.38;
    return p * std::max(n, 1.0) + 0.12;
}

QString fragment(const QString& tekst)
{
    QString f = tekst.left(140);
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        // A whole pair is stepped over. A lone half, such as a pair cut by the limit of 140, is
        // replaced one unit for one, so the length stays the same.
        if (c.isHighSurrogate() && i + 1 < f.size() && f.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            f[i] = QChar::ReplacementCharacter;
    }
    return f;
}

} // namespace Duren

// Entry point for the engine's transcript events. An event with an unknown type changes nothing.
// An upgrade is handled without the channel, as it finds its line by mid.
void SchermStaat::transcriptGebeurtenis(const QJsonObject& e)
{
    const QJsonValue type = e.value(QLatin1String("type"));
    if (!type.isString())
        return;
    const QString soort = type.toString();
    const QString ch = tekst(e, "ch");
    if (soort == QLatin1String("interim"))
        ontvangInterim(*this, e, ch);
    else if (soort == QLatin1String("result"))
        ontvangResultaat(*this, e, ch);
    else if (soort == QLatin1String("upgrade"))
        ontvangUpgrade(*this, e);
    else if (soort == QLatin1String("speaking"))
        ontvangSpreken(*this, e, ch);
    else if (soort == QLatin1String("clear_interim"))
        ontvangWisInterim(*this, ch);
}

void SchermStaat::zetWaakhond(const QString& ch, qint64 id)
{
    // The old timer is cancelled before the new one takes its place, so a channel has at most one
    // that can still fire.
    if (const auto oud = waakhonden.take(ch))
        oud->annuleer();
    waakhonden.insert(ch, naVertraging(tijden.waakhond, [this, ch, id] { waakhondAfgelopen(ch, id); }));
}

void SchermStaat::waakhondAfgelopen(const QString& ch, qint64 id)
{
    waakhonden.remove(ch);
    const auto open = liveRegel.constFind(ch);
    // The entry may be gone or belong to a newer line, which this timer must leave alone.
    if (open == liveRegel.constEnd() || *open != id)
        return;
    liveRegel.erase(open);
    tx.wijzig([id](QList<TxRegel>& regels) { sluit(regels, id); });
    // Counts as a closing just like a result, so a straggling interim does not open a second line
    // with the same words.
    laatsteResultaat.insert(ch, nu());
    if (interim.ongevolgd() && interim.ongevolgd()->ch == ch)
        interim = std::nullopt;
}

std::shared_ptr<Werkitem> SchermStaat::naVertraging(std::chrono::milliseconds na, std::function<void()> werk)
{
    // The timer is ours, so it goes with this state and never runs on a dead one.
    return Werkitem::plan(this, na, std::move(werk));
}

// Starts a new count of message ids: mids from before no longer match upgrades, so the list of
// reported ones is emptied too. Lines stay in the transcript, closed, and paused lines can still
// be resumed.
void SchermStaat::nieuwEpoch()
{
    ++epoch;
    // Has to come before liveRegel is cleared, because it reads the ids from there.
    sluitLiveRegels(*this);
    annuleerWaakhonden(*this);
    liveRegel.clear();
    gemeldeMids.clear();
    spreekt = QMap<QString, QDateTime>{};
    interim = std::nullopt;
}

// Closes all open lines. With onthoud their ids are kept with the moment of pausing, so a result
// that comes within pauzeVervolg completes the same line instead of starting another.
void SchermStaat::pauzeerLiveRegels(bool onthoud)
{
    const QDateTime moment = nu();
    sluitLiveRegels(*this);
    if (onthoud)
        for (auto it = liveRegel.cbegin(); it != liveRegel.cend(); ++it)
            gepauzeerdeRegel.insert(it.key(), GepauzeerdeRegel{it.value(), moment});
    liveRegel.clear();
    interim = std::nullopt;
    if (onthoud)
        spreekt = QMap<QString, QDateTime>{};
}

// The id counters are not reset: a delayed task from before the wipe then finds no line, rather
// than a new one with an old id.
void SchermStaat::wisSessie()
{
    tx = QList<TxRegel>{};
    chatBerichten = QList<ChatBericht>{};
    liveRegel.clear();
    annuleerWaakhonden(*this);
    interim = std::nullopt;
}

bool SchermStaat::zoekTrefwoord(const QString& tekst, const QStringList& woorden)
{
    return Trefwoorden::zoek(tekst, woorden);
}

void SchermStaat::flitsScherm(const QString& kleur)
{
    const qint64 sleutel = schermFlitsSleutel.ongevolgd() + 1;
    schermFlitsSleutel = sleutel;
    schermFlits = kleur;
    const double duur = Duren::schermFlits(weergave.ongevolgd().value(QLatin1String("flashCount")));
    naVertraging(alsDuur(duur, tijden.tempo), [this, sleutel] {
        // Only the latest flash may clear the colour: if flash 5 starts while 4 is showing, the
        // timer of 4 sees key 5 and leaves it on.
        if (schermFlitsSleutel.ongevolgd() == sleutel)
            schermFlits = std::nullopt;
    });
}

// Tests the text again to find the group and keyword, and makes an entry even when nothing
// matches.
void SchermStaat::registreerTreffer(const QString& ch, const QString& tekst, const QString& tijd, qint64 regelId)
{
    registreer(*this, ch, tekst, tijd, regelId, Trefwoorden::beoordeel(tekst, trefwoordGroepen.ongevolgd()));
}

void SchermStaat::voegNotitieToe(const QString& tekst)
{
    const QString schoon = tekst.trimmed();
    if (schoon.isEmpty())
        return;
    const QJsonObject notitie{{QStringLiteral("id"), volgendeNotitieId++},
                              {QStringLiteral("ts"), nu().toMSecsSinceEpoch()},
                              {QStringLiteral("text"), schoon}};
    snelNotities.wijzig([&](QList<QJsonObject>& lijst) { lijst.append(notitie); });
}

void SchermStaat::herstelSnelNotities(const QList<QJsonObject>& notities)
{
    QList<QJsonObject> uit = notities;
    // Stored ids are overwritten from the running counter, so restored notes do not clash with
    // ones added later.
    for (QJsonObject& n : uit)
        n.insert(QStringLiteral("id"), volgendeNotitieId++);
    snelNotities = uit;
}

void SchermStaat::springNaarRegel(qint64 regel)
{
    const auto volgende = [this, regel] {
        const auto& oud = sprong.ongevolgd();
        sprong = Sprong{regel, oud ? oud->n + 1 : 1};
    };
    // Any other filter is kept and the jump is set at once; only from the chat does the feed
    // switch to "all" first.
    if (filter.ongevolgd() != QLatin1String("__chat__")) {
        volgende();
        return;
    }
    filter = QStringLiteral("all");
    // The feed has to be there before it can scroll.
    naVertraging(tijden.sprongStap, volgende);
}

void SchermStaat::ontvangChatBericht(const QJsonObject& e)
{
    ChatBericht b;
    b.id = QLatin1Char('c') + QString::number(chatTeller++);
    b.van = tekst(e, "from");
    b.vanId = tekst(e, "from_id");
    b.tekst = tekst(e, "text");
    b.rx = ontvangstTijd();
    // Without a usable time from the sender the time of receipt stands in. Feed::items orders on
    // rx, so a sender's clock does not move the message.
    b.ts = getal(e, "ts").value_or(b.rx);
    b.off = laatsteOff;
    chatBerichten.wijzig([&](QList<ChatBericht>& lijst) {
        lijst.append(std::move(b));
        if (lijst.size() > maxBerichten)
            lijst.remove(0, lijst.size() - maxBerichten);
    });
}
