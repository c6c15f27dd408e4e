/*
 * Keeps the moving state of each transcript line, its laid-out text and its header, and measures
 * and paints the line from them. A changed line goes through bijwerken, which starts the entry,
 * the word by word reveal and the flash; timers then carry the reveal on and announce each step
 * with gewijzigd. Measuring and painting read the words shown from that state, so bijwerken or
 * zetStil has to come first: an unknown id has no words. Both take the text from RegelZetsels and
 * the places from the same indeling, which keeps the measured height equal to the painted one.
 */
#include "transcript/view/TranscriptRij.h"

#include "look/ApparaatSchaal.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/SVGIcoon.h"
#include "look/Sluierkleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/ThemaStaat.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/Markeren.h"

#include <QClipboard>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr double intredeMs = 200;
constexpr double zweefMs = 200;
// In seconds, unlike the two durations above it, hence the factor 1000 where it meets the clock.
constexpr double flitsDuur = 1.6;
// 1 January 2001 UTC, the reference of the cursor's blink phase.
constexpr double referentieMs = 978307200000.0;

// An easing from (0,0) to (1,1) bent by the two control points. Progress is clamped, so a time
// before the start gives the first value and a time past the end the last.
double curve(double t, QPointF c1, QPointF c2)
{
    QEasingCurve e(QEasingCurve::BezierSpline);
    e.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return e.valueForProgress(std::clamp(t, 0.0, 1.0));
}

QStringList woorden(const QString& tekst)
{
    static const QRegularExpression wit(QStringLiteral("\\s+"));
    return tekst.split(wit, Qt::SkipEmptyParts);
}

QFont labelLetter() { return Stijlen::feedNaam.letter(); }
constexpr qreal labelHoogte = *Stijlen::feedNaam.regelhoogte;

// Every paint lays out the header; its fonts are fixed, so their metrics are read once.
qreal labelBasislijn()
{
    static const qreal b = Letter::basislijn(labelLetter(), labelHoogte);
    return b;
}
constexpr qreal kopieerBasislijn = 16;

TekstLijn lijn(const QString& tekst, const QFont& f, const QColor& kleur, qreal hoogte)
{
    TekstLijn l;
    l.tekst = tekst;
    l.letter = f;
    l.kleur = kleur;
    l.basislijn = Letter::basislijn(f, hoogte);
    l.hoogte = hoogte;
    return l;
}

TekstLijn labelLijn(const QString& naam, const QColor& kleur)
{
    Regel::Inhoud i;
    i.tekst = naam;
    i.letter = labelLetter();
    i.regelhoogte = labelHoogte;
    i.kleur = kleur;
    return Regel::lijnVoor(i);
}

quint8 lookSleutel()
{
    return rijLook();
}

// A rectangle with its own radius at the left and at the right corners.
QPainterPath vorm(QRectF r, qreal links, qreal rechts)
{
    // Runs clockwise from the top edge. Qt counts angles anticlockwise, so each corner sweeps by
    // -90; a radius of 0 leaves a square corner.
    QPainterPath p;
    p.moveTo(r.left() + links, r.top());
    p.lineTo(r.right() - rechts, r.top());
    p.arcTo(QRectF(r.right() - 2 * rechts, r.top(), 2 * rechts, 2 * rechts), 90, -90);
    p.lineTo(r.right(), r.bottom() - rechts);
    p.arcTo(QRectF(r.right() - 2 * rechts, r.bottom() - 2 * rechts, 2 * rechts, 2 * rechts), 0, -90);
    p.lineTo(r.left() + links, r.bottom());
    p.arcTo(QRectF(r.left(), r.bottom() - 2 * links, 2 * links, 2 * links), 270, -90);
    p.lineTo(r.left(), r.top() + links);
    p.arcTo(QRectF(r.left(), r.top(), 2 * links, 2 * links), 180, -90);
    p.closeSubpath();
    return p;
}

} // namespace

// Packs five theme settings into one number, a bit each, to serve as part of the cache keys: only
// the first and the third set gives 1 + 4 = 5. A setting that changes how a row looks needs a bit
// here, or kept layouts stay in their old colours.
quint8 rijLook()
{
    const ThemaStaat& t = ThemaStaat::gedeeld();
    return quint8(t.licht.ongevolgd() | t.hc.ongevolgd() << 1 | t.cvd.ongevolgd() << 2
                  | t.opstartBeeld.ongevolgd() << 3 | t.downloadBeeld.ongevolgd() << 4);
}

FeedOpmaak feedOpmaak(const LadeStaat& lade)
{
    return FeedOpmaak::uit(lade.weergave());
}

// ---- RegelToestanden

RegelToestanden::RegelToestanden(QObject* ouder)
    : QObject(ouder)
{
}

// In milliseconds. A fixed time in m_vast replaces the clock, which holds all that is derived from
// it still.
double RegelToestanden::nu() const
{
    return m_vast ? *m_vast : Animatieklok::huidige().nu();
}

// A pending reveal holds a pointer to this object, so it is cancelled before the states go.
RegelToestanden::~RegelToestanden()
{
    for (RegelToestand& t : m_toestanden)
        if (t.typTaak)
            t.typTaak->annuleer();
}

// An unknown id gets a shared empty state, so reading never adds an entry. Do not hold the
// reference across a call that can add or drop a state.
const RegelToestand& RegelToestanden::van(qint64 id) const
{
    static const RegelToestand leeg;
    auto it = m_toestanden.constFind(id);
    return it == m_toestanden.constEnd() ? leeg : *it;
}

// The id stays behind in m_volgorde; vergeetVoor clears it away when it reaches the front, through
// its contains test.
void RegelToestanden::vergeet(qint64 id)
{
    auto it = m_toestanden.find(id);
    if (it == m_toestanden.end())
        return;
    if (it->typTaak)
        it->typTaak->annuleer();
    m_toestanden.erase(it);
}

// Drops states from the front until one is young enough; without an oudste all of them go. With
// the order 4, 7, 5 and oudste 6, 4 goes and 7 ends the loop, so 5 waits until 7 has gone.
void RegelToestanden::vergeetVoor(std::optional<qint64> oudste)
{
    // The states go in the order they were made; one made late for an old line goes when it comes up.
    while (!m_volgorde.empty() && (!oudste || m_volgorde.front() < *oudste || !m_toestanden.contains(m_volgorde.front()))) {
        vergeet(m_volgorde.front());
        m_volgorde.pop_front();
    }
    if (m_volgorde.empty())
        m_toestanden.squeeze();
}

RegelToestand& RegelToestanden::toestand(qint64 id)
{
    auto it = m_toestanden.find(id);
    if (it == m_toestanden.end()) {
        it = m_toestanden.insert(id, RegelToestand{});
        m_volgorde.push_back(id);
    }
    return *it;
}

void RegelToestanden::bijwerken(const TxRegel& regel)
{
    RegelToestand& t = toestand(regel.id);
    const QString weergave = TranscriptRegelWeergave::weergaveTekst(regel);
    // A new alert line does not flash yet. When a later update finds isNew dropped, flits turns
    // true and the flash starts then.
    const bool flits = regel.alert && !regel.isNew;
    if (!t.bekend) {
        // First sight: a line already flashing does not flash again.
        t.bekend = true;
        t.interim = regel.interim;
        t.flits = flits;
        t.weergave = weergave;
        // Only a new line gets a start time; without one verschijning gives 1 and the line stands
        // there at once.
        if (regel.isNew)
            t.verschijnStart = nu();
        // doel is still empty here, so a new or interim line is revealed from its first word,
        // while an old final one shows whole.
        typ(regel.id, t, weergave, true, regel.isNew, regel.interim);
        return;
    }
    // A line turning final starts over from nothing. When its text changed too, the
    // text trigger below then finds its aim reached and shows the final text whole,
    // rather than revealing the words the interim already showed once more.
    if (t.interim && !regel.interim && regel.isNew) {
        // An interim "a b" that turns into a final "a b" is typed anew. If it turns into "a b c",
        // the word planned here is cancelled by the second typ call, which shows all three.
        t.doel.clear();
        t.getoond.clear();
        typ(regel.id, t, weergave, false, regel.isNew, regel.interim);
    }
    t.interim = regel.interim;
    if (weergave != t.weergave) {
        t.weergave = weergave;
        typ(regel.id, t, weergave, false, regel.isNew, regel.interim);
    }
    if (flits != t.flits) {
        t.flits = flits;
        // Cleared when the alert ends, so that a later one flashes again from its own start.
        t.flitsStart = flits ? std::optional<double>(nu()) : std::nullopt;
    }
}

// Puts a line at rest: doel and getoond are both the whole display text, and no timer, entry or
// flash is started.
void RegelToestanden::zetStil(const TxRegel& regel)
{
    RegelToestand& t = toestand(regel.id);
    t.bekend = true;
    t.interim = regel.interim;
    t.weergave = TranscriptRegelWeergave::weergaveTekst(regel);
    t.doel = t.getoond = t.weergave;
}

// Milliseconds between words, shorter the more there are to come: 2 words give 45, 5 give 30, and
// from 7 on it stays at 20. A single word waits 50.
int RegelToestanden::typInterval(qsizetype rest)
{
    return int(std::max<qsizetype>(45 - 5 * (rest - 2), 20));
}

void RegelToestanden::typ(qint64 id, RegelToestand& t, const QString& nieuw, bool forceer, bool isNew, bool interim)
{
    // Goes first: a reveal still under way would append its old words to the new text.
    if (t.typTaak) {
        t.typTaak->annuleer();
        t.typTaak.reset();
    }
    // Compares with the former aim, not with what was on show, so words that both texts share
    // appear at once even if their turn had not come yet.
    const QString oud = t.doel;
    t.doel = nieuw;
    // Final lines that are no longer new are never typed, and the same aim given twice ends the
    // reveal by showing it whole.
    if ((!isNew && !interim) || (oud == nieuw && !forceer)) {
        t.getoond = nieuw;
        return;
    }
    const QStringList o = woorden(oud);
    const QStringList n = woorden(nieuw);
    // Counts the leading words both texts share: from "a b c" to "a b d e" k is 2, so "a b" stays
    // on show and "d" and "e" follow 45 ms apart.
    qsizetype k = 0;
    while (k < o.size() && k < n.size() && o[k] == n[k])
        ++k;
    const QStringList rest = n.mid(k);
    // Nothing is left to type when the text only lost words at its end. An old text of two or more
    // words that shares no first word counts as rewritten and is swapped whole.
    if (rest.isEmpty() || (o.size() >= 2 && k == 0)) {
        t.getoond = nieuw;
        return;
    }
    t.getoond = n.first(k).join(QLatin1Char(' '));
    volgendWoord(id, rest, typInterval(rest.size()));
}

// Shows one word and plans the next, so at most one task waits for a line. The interval is set at
// the start of the run and does not change as the rest shrinks.
void RegelToestanden::volgendWoord(qint64 id, QStringList rest, int interval)
{
    auto it = m_toestanden.find(id);
    if (it == m_toestanden.end())
        return;
    // The task keeps the id and looks the state up again, because the state may have been dropped
    // or moved by the time it runs.
    it->typTaak = Werkitem::plan(this, std::chrono::milliseconds(interval), [this, id, rest, interval] {
        auto it = m_toestanden.find(id);
        if (it == m_toestanden.end())
            return;
        // Released before the next word is planned; done afterwards, it would throw away the
        // handle of the new task.
        it->typTaak.reset();
        if (!it->getoond.isEmpty())
            it->getoond += QLatin1Char(' ');
        it->getoond += rest.first();
        if (rest.size() > 1)
            volgendWoord(id, rest.mid(1), interval);
        Q_EMIT gewijzigd(id);
    });
}

void RegelToestanden::kopieer(const TxRegel& regel)
{
    if (QClipboard* bord = QGuiApplication::clipboard()) {
        bord->clear();
        // Takes the whole text of the line, including words not revealed or committed yet.
        bord->setText(regel.text);
    }
    const qint64 id = regel.id;
    toestand(id).gekopieerd = true;
    Q_EMIT gewijzigd(id);
    // Each click has its own reset, so the mark goes 1.1 s after the first of quick clicks.
    Werkitem::plan(this, std::chrono::milliseconds(kopieerDuurMs), [this, id] {
        auto it = m_toestanden.find(id);
        if (it == m_toestanden.end() || !it->gekopieerd)
            return;
        it->gekopieerd = false;
        Q_EMIT gewijzigd(id);
    });
}

void RegelToestanden::zetZweeft(qint64 id, bool zweeft)
{
    RegelToestand& t = toestand(id);
    if (t.zweeft == zweeft)
        return;
    // A fade turned half way goes back from where it stood.
    const double nu_ = nu();
    // How far the running fade has come. Turned 50 ms into its 200, stand is 0.25 and the new
    // start is set 150 ms back, leaving 50 ms to go. After a finished fade stand is 1 and the new
    // one starts now.
    const double stand = std::clamp((nu_ - t.zweefWissel) / zweefMs, 0.0, 1.0);
    t.zweeft = zweeft;
    t.zweefWissel = nu_ - (1 - stand) * zweefMs;
    Q_EMIT gewijzigd(id);
}

double RegelToestanden::verschijning(qint64 id) const
{
    const RegelToestand& t = van(id);
    if (!t.verschijnStart)
        return 1;
    return curve((nu() - *t.verschijnStart) / intredeMs, {0.16, 1.0}, {0.3, 1.0});
}

double RegelToestanden::zweefDekking(qint64 id) const
{
    const RegelToestand& t = van(id);
    const double v = curve((nu() - t.zweefWissel) / zweefMs, {0.22, 0.61}, {0.36, 1.0});
    // The way out is the same curve taken from 1, so it too moves fastest at its start.
    return t.zweeft ? v : 1 - v;
}

// Takes seconds. The flash holds 0.42 for the first 18 percent, 0.288 s, and then falls off to 0
// at 1.6 s. At 0.944 s p is 0.59 and q is 0.5, which leaves about 0.07.
double RegelToestanden::flitsCurve(double t)
{
    const double p = t / flitsDuur;
    if (p < 0)
        return 0;
    if (p <= 0.18)
        return 0.42;
    if (p >= 1)
        return 0;
    const double q = (p - 0.18) / 0.82;
    return 0.42 * std::pow(1 - q, 2.6);
}

double RegelToestanden::flitsDekking(qint64 id) const
{
    const RegelToestand& t = van(id);
    return t.flitsStart ? flitsCurve((nu() - *t.flitsStart) / 1000.0) : 0;
}

// Uses the same lengths as the entry, hover and flash, so it turns false when all three have
// reached their end. The typed words and the blinking cursor are not counted.
bool RegelToestanden::beweegt(qint64 id) const
{
    const RegelToestand& t = van(id);
    const double n = nu();
    return (t.verschijnStart && n - *t.verschijnStart < intredeMs) || n - t.zweefWissel < zweefMs
        || (t.flitsStart && n - *t.flitsStart < flitsDuur * 1000);
}

bool RegelToestanden::cursorAan() const
{
    // Even periods show the cursor, odd ones hide it. Counting from one fixed moment keeps the
    // cursors of all lines in step, and floor keeps the count right before that moment too.
    return qint64(std::floor((nu() - referentieMs) / cursorPeriodeMs)) % 2 == 0;
}

double RegelToestanden::totCursorWissel(double nu)
{
    // fmod keeps the sign of its first operand, so a negative phase is lifted by one period. Right
    // on a switch this gives a whole period rather than 0, so a timer set with it does not fire at
    // once.
    const double fase = std::fmod(nu - referentieMs, double(cursorPeriodeMs));
    return cursorPeriodeMs - (fase < 0 ? fase + cursorPeriodeMs : fase);
}

// ---- RegelZetsels

TekstZetsel& RegelZetsels::zetsel(qint64 id, const Sleutel& sleutel, qreal breedte,
                                        const std::function<std::pair<QList<TekstDeel>, TekstOpmaak>(const QString&)>& bouw)
{
    Ingang& in = m_ingangen[id];
    const int tot = int(sleutel.getoond.size());
    // The same look: all but what shows and what a reveal aims at.
    const auto zelfdeOpmaak = [&] {
        Sleutel s = in.sleutel;
        s.getoond = sleutel.getoond;
        s.doel = sleutel.doel;
        return s == sleutel;
    };
    // Take the aim "a b c d" with "a b" on show and nothing laid out: only "a b" is laid out. At
    // "a b c" that is too short, so the whole aim is laid out and shown up to 5 characters. At "a
    // b c d" the same layout just shows up to 7.
    if (!in.zetsel || !(in.sleutel == sleutel)) {
        // What is laid out already holds the words shown: a next word, or a new aim
        // of the reveal while its words stay, only shows another part of it.
        const bool zelfde = in.zetsel && zelfdeOpmaak();
        // A tail is laid out behind the words shown, so with one this short cut does not apply.
        if (zelfde && sleutel.staart.isEmpty() && in.zetsel->tekst().startsWith(sleutel.getoond)
            && in.zetsel->kanTonenTot(tot)) {
            in.sleutel = sleutel;
            if (in.zetsel->getoond() != tot) {
                in.zetsel->toonTot(tot);
                ++m_onthuld;
            }
        } else {
            // A reveal past what is laid out lays out all it aims at, unless the marks of
            // the words shown would differ; anything else lays out what shows.
            in.zetsel.reset();
            if (zelfde && !sleutel.doel.isEmpty() && sleutel.doel.startsWith(sleutel.getoond)) {
                auto [delen, opmaak] = bouw(sleutel.doel);
                in.zetsel = std::make_shared<TekstZetsel>(delen, opmaak, breedte, tot);
                // A layout that cannot stop exactly at the words shown is dropped, and the block
                // below lays out those words alone.
                if (in.zetsel->getoond() != tot)
                    in.zetsel.reset();
            }
            if (!in.zetsel) {
                auto [delen, opmaak] = bouw(sleutel.getoond);
                in.zetsel = std::make_shared<TekstZetsel>(delen, opmaak, breedte);
            }
            in.sleutel = sleutel;
            ++m_gezet;
            return *in.zetsel;
        }
    }
    // The width is not part of the key: a resize breaks the lines anew but keeps the parts and
    // their marks. A layout made above already has this width and returned early.
    if (in.zetsel->breedte() != breedte) {
        in.zetsel->zet(breedte);
        ++m_gebroken;
    }
    return *in.zetsel;
}

// A line keeps its header until its key changes, and then first looks for an equal one among the
// recent headers, so lines with the same label and time share one. The reference holds until this
// line takes another header or its entry goes.
const RegelZetsels::Kop& RegelZetsels::kop(qint64 id, const KopSleutel& sleutel, const std::function<Kop()>& bouw)
{
    Ingang& in = m_ingangen[id];
    if (!in.kop || !(in.kopSleutel == sleutel)) {
        in.kopSleutel = sleutel;
        const auto zelfde = std::find_if(m_koppen.begin(), m_koppen.end(), [&](const auto& k) { return k.first == sleutel; });
        if (zelfde != m_koppen.end()) {
            in.kop = zelfde->second;
            if (zelfde != m_koppen.begin()) {
                // Moved to the front, so the header dropped below is the one used longest ago.
                auto k = std::move(*zelfde);
                m_koppen.erase(zelfde);
                m_koppen.push_front(std::move(k));
            }
        } else {
            in.kop = std::make_shared<const Kop>(bouw());
            m_koppen.emplace_front(sleutel, in.kop);
            // This only ends the sharing: a line that still uses the dropped header holds its own
            // share of it.
            if (m_koppen.size() > koppenBewaard)
                m_koppen.pop_back();
        }
    }
    return *in.kop;
}

// ---- TijdKolom

namespace {
QFont tijdLetter() { return Stijlen::feedTijd.letter(); }
double vaag() { return ThemaStaat::gedeeld().licht() ? 0.78 : 0.62; }
constexpr qreal tijdRuimte = 5;
const QString punt = QStringLiteral(u"\u00B7");
} // namespace

qreal TijdKolom::basislijn()
{
    static const qreal b = Letter::basislijn(tijdLetter(), regelHoogte);
    return b;
}

QString TijdKolom::woorden() const
{
    QStringList delen;
    if (tijd)
        delen << *tijd;
    if (relatief)
        delen << *relatief;
    return delen.join(QLatin1Char(' ') + punt + QLatin1Char(' '));
}

// Must add up the same parts and gaps as zet, or a header measured here would be placed
// differently from one that is painted.
qreal TijdKolom::breedte() const
{
    qreal b = 0;
    if (tijd)
        b += lijn(*tijd, tijdLetter(), {}, regelHoogte).breedte();
    if (tijd && relatief)
        b += 2 * tijdRuimte + lijn(punt, tijdLetter(), {}, regelHoogte).breedte();
    if (relatief)
        b += lijn(*relatief, Letter::cursief(tijdLetter()), {}, regelHoogte).breedte();
    return b;
}

void TijdKolom::teken(QPainter& p, QPointF hoek) const
{
    teken(p, hoek, zet());
}

// Prepares the texts once so that painting can repeat them. The colour is fixed here as well, so a
// kept result suits one look only; the header key holds the look for that reason.
TijdKolom::Gezet TijdKolom::zet() const
{
    Gezet g;
    auto stuk = [](const QString& tekst, const QFont& f) {
        Stuk s{lijn(tekst, f, Kleur::fg3(), regelHoogte), {}};
        s.vast = s.lijn.vast();
        return s;
    };
    if (tijd) {
        g.tijd = stuk(*tijd, tijdLetter());
        g.breedte += g.tijd->vast.breedte;
    }
    if (tijd && relatief) {
        g.punt = stuk(punt, tijdLetter());
        g.breedte += 2 * tijdRuimte + g.punt->vast.breedte;
    }
    if (relatief) {
        g.relatief = stuk(*relatief, Letter::cursief(tijdLetter()));
        g.breedte += g.relatief->vast.breedte;
    }
    return g;
}

void TijdKolom::teken(QPainter& p, QPointF hoek, const Gezet& g)
{
    p.save();
    p.translate(hoek);
    qreal x = 0;
    if (g.tijd) {
        g.tijd->lijn.tekenVast(p, g.tijd->vast, x);
        x += g.tijd->vast.breedte;
    }
    // Set after the time is drawn, so only the dot and the relative time are fainter. The restore
    // below brings the opacity back.
    p.setOpacity(p.opacity() * vaag());
    if (g.punt) {
        x += tijdRuimte;
        g.punt->lijn.tekenVast(p, g.punt->vast, x);
        x += g.punt->vast.breedte + tijdRuimte;
    }
    if (g.relatief)
        g.relatief->lijn.tekenVast(p, g.relatief->vast, x);
    p.restore();
}

// ---- KopieerKnop

void KopieerKnop::teken(QPainter& p, QRectF vak, bool gekopieerd, bool zweeft, double dekking)
{
    // Without hover nothing is drawn, but indeling still keeps the room, so the header does not
    // shift when the button appears.
    if (dekking <= 0)
        return;
    p.save();
    p.setOpacity(p.opacity() * dekking);
    if (zweeft) {
        p.setPen(Qt::NoPen);
        p.setBrush(Sluierkleur::van(Kleur::zweefSterk()));
        p.drawRoundedRect(vak, 4, 4);
    }
    const QString naam = gekopieerd ? QStringLiteral("vinkje") : QStringLiteral("kopieer");
    const QColor kleur = gekopieerd ? Kleur::accent() : zweeft ? Kleur::fg1() : Kleur::fg3();
    if (const SVGIcoon* icoon = SVGIcoon::vind(naam)) {
        const qreal s = apparaatSchaal(p);
        // The icon is 14 wide, so its corner lies 7 from the middle. At scale 1.5 a corner at 10.5
        // is 15.75 device pixels, which rounds to 16 and goes back as 10.67.
        const QPointF midden = vak.center();
        // Whole device pixels keep the strokes crisp.
        const QPointF hoek(std::round((midden.x() - 7) * s) / s, std::round((midden.y() - 7) * s) / s);
        icoon->teken(p, kleur, QRectF(hoek, QSizeF(14, 14)));
    }
    p.restore();
}

QString KopieerKnop::naam()
{
    return Teksten::tekst("feed.kopieer");
}

// ---- TranscriptRegelWeergave

QString TranscriptRegelWeergave::weergaveTekst(const TxRegel& r)
{
    // Only a committed part that is a true beginning of the text stands in for it: "a b" out of "a
    // b c" shows "a b" and leaves " c" as the tail. In every other case the whole text shows and
    // there is no tail.
    if (r.interim && r.committed && !r.committed->isEmpty() && r.text.startsWith(*r.committed)
        && r.committed->size() < r.text.size())
        return *r.committed;
    return r.text;
}

QString TranscriptRegelWeergave::staartTekst(const TxRegel& r)
{
    const QString w = weergaveTekst(r);
    return w.size() < r.text.size() ? r.text.mid(w.size()) : QString();
}

TijdKolom TranscriptRegelWeergave::tijdKolom() const
{
    TijdKolom k;
    if (opmaak.tijd)
        k.tijd = regel.t;
    if (opmaak.relatief)
        k.relatief = minSecTekst(regel.off);
    return k;
}

TekstZetsel& TranscriptRegelWeergave::zetsel(qreal breedte, const RegelToestand& t, RegelZetsels& zetsels) const
{
    // indeling repeats this sum for the text box, so the two must change together. A row of 400
    // with margins of 10, not ik and with a time, leaves 400 - 20 - 16 - 58 = 306. The result
    // never drops below 1.
    const bool tijdKan = opmaak.tijd || (opmaak.relatief && minSecTekst(regel.off));
    const qreal voor = ik ? 0 : 16;
    const qreal na = tijdKan ? 58 : ik ? 16 : 0;
    const qreal w = std::max<qreal>(1, breedte - opmaak.opvulling.left() - opmaak.opvulling.right() - voor - na);

    RegelZetsels::Sleutel s;
    s.getoond = t.getoond;
    s.interim = regel.interim;
    s.staart = regel.interim ? staartTekst(regel) : QString();
    // The aim is passed on only without a tail and while the words shown are its beginning; the
    // reveal in RegelZetsels relies on both.
    if (s.staart.isEmpty() && t.doel.startsWith(t.getoond))
        s.doel = t.doel;
    s.ik = ik;
    s.naLabel = !regel.interim && regel.translated;
    s.zoek = zoek;
    s.zoekActief = zoekActief;
    s.groepen = groepen;
    s.grootte = opmaak.tekstGrootte;
    s.maal = opmaak.regelMaal;
    // The colours are fixed in the layout, so a change of theme has to give another key.
    s.look = lookSleutel();
    // Gets either the words shown or the whole aim, as RegelZetsels decides. It runs before that
    // call returns, so capturing by reference holds.
    return zetsels.zetsel(regel.id, s, w, [&](const QString& tekst) {
        const QColor kleur = s.interim ? Kleur::fg3() : Kleur::fg1();
        const Gewicht gewicht = s.interim ? Gewicht::regular : Gewicht::medium;
        QList<TekstDeel> delen = Markeren::delen(tekst, groepen, zoek, zoekActief, kleur, gewicht);
        if (!s.staart.isEmpty())
            delen << TekstDeel{.tekst = s.staart, .staart = true};
        TekstOpmaak o;
        o.letter = Stijlen::feedTekst.metGrootte(opmaak.tekstGrootte).metGewicht(gewicht).letter();
        o.regelhoogte = opmaak.tekstGrootte * opmaak.regelMaal;
        o.kleur = kleur;
        o.rechts = ik;
        o.cursief = s.interim;
        if (s.interim)
            o.cursor = Kleur::accent();
        if (s.naLabel)
            o.naLabel = QStringLiteral("EN");
        return std::pair{delen, o};
    });
}

TranscriptRegelWeergave::Indeling TranscriptRegelWeergave::indeling(qreal breedte, const TekstZetsel& z, bool metKop) const
{
    // -1 stands for no header: its places stay unset, but its height still counts, since that does
    // not depend on the widths. Measuring a row can so skip the label and the time.
    if (!metKop)
        return indeling(breedte, z, -1, -1);
    return indeling(breedte, z, labelLijn(naam, naamKleur).breedte(), tijdKolom().breedte());
}

TranscriptRegelWeergave::Indeling TranscriptRegelWeergave::indeling(qreal breedte, const TekstZetsel& z, qreal labelBreedte,
                                                                    qreal tijdBreedte) const
{
    const bool metKop = labelBreedte >= 0;
    Indeling i;
    const QMarginsF& m = opmaak.opvulling;
    const TijdKolom tk = tijdKolom();
    const qreal bl = labelBasislijn();
    const qreal bt = TijdKolom::basislijn();
    // Label, button and time share one baseline, that of the part reaching highest above it. With
    // baselines at 12, 16 and 11 b is 16, so the label's box starts 4 lower and the time's 5
    // lower. The height then runs to the lowest bottom edge of the three.
    const qreal b = std::max({bl, kopieerBasislijn, tk.leeg() ? 0.0 : bt});
    i.kopHoogte = std::max({b - bl + labelHoogte, b - kopieerBasislijn + KopieerKnop::maat,
                            tk.leeg() ? 0.0 : b - bt + TijdKolom::regelHoogte});
    i.kopBasislijn = m.top() + b;

    if (metKop) {
        // The group of copy button and time sits at the trailing end.
        const qreal rechts = breedte - m.right();
        const qreal tb = tijdBreedte;
        const qreal groep = KopieerKnop::maat + (tk.leeg() ? 0 : 6 + tb);
        i.kopieer = QRectF(rechts - groep, i.kopBasislijn - kopieerBasislijn, KopieerKnop::maat, KopieerKnop::maat);
        i.tijdHoek = QPointF(rechts - tb, i.kopBasislijn - bt);
        i.labelBreedte = labelBreedte;
        const qreal puntRuimte = opmaak.sprekerPunt ? 8 + 8 : 0;
        // For ik the label ends 8 before the button group, so x is worked out backwards from the
        // right. The dot takes 16, 8 for itself and 8 of space, the same 16 added to x below.
        qreal x = ik ? rechts - groep - 8 - i.labelBreedte - puntRuimte : m.left();
        if (opmaak.sprekerPunt) {
            i.punt = QPointF(x + 4, i.kopBasislijn - 4);
            x += 16;
        }
        i.labelHoek = QPointF(x, i.kopBasislijn - bl);
    }

    const bool tijdKan = !tk.leeg();
    const qreal voor = ik ? 0 : 16;
    const qreal na = tijdKan ? 58 : ik ? 16 : 0;
    const qreal boven = m.top() + i.kopHoogte + opmaak.kopAfstand();
    i.tekst = QRectF(m.left() + voor, boven, std::max<qreal>(1, breedte - m.left() - m.right() - voor - na), z.hoogte());
    i.hoogte = boven + z.hoogte() + m.bottom();
    return i;
}

// Goes through the same kept layouts as teken, so painting at this width finds the text laid out
// already.
qreal TranscriptRegelWeergave::hoogte(qreal breedte, const RegelToestand& t, RegelZetsels& zetsels) const
{
    return indeling(breedte, zetsel(breedte, t, zetsels), false).hoogte;
}

void TranscriptRegelWeergave::verwarm(const std::function<TranscriptRegelWeergave(const TxRegel&)>& maak)
{
    // Loaded fonts stay for the program's life: only another size or face needs new ones.
    struct Sleutel {
        FeedOpmaak opmaak;
        quint8 look = 0;
        bool operator==(const Sleutel&) const = default;
    };
    // Holds the last size and look warmed up. It can only be compared once maak has made the first
    // sample, since that brings the opmaak.
    static std::optional<Sleutel> geladen;

    // Each face a row has: final and translated, typed with an uncommitted rest,
    // each plain and as a keyword hit, under a label and a time column.
    static const QString vast = QStringLiteral("Aa 12");
    // tekst-vrij: a sample to measure with, not shown
    static const QString tekst = vast + QStringLiteral(" Bb 34");
    constexpr qreal breedte = 800;
    RegelToestanden toestanden;
    // The states and layouts go at the end of this method; only the loaded fonts are meant to
    // stay.
    RegelZetsels zetsels;
    qint64 id = 0;
    for (const bool interim : {false, true})
        for (const bool treffer : {false, true}) {
            TxRegel r;
            r.id = ++id;
            r.text = tekst;
            r.t = QStringLiteral("00:00:00");
            r.off = 0;
            r.interim = interim;
            // Committing "Aa 12" out of "Aa 12 Bb 34" leaves a tail, so the face of the
            // uncommitted words is laid out too.
            if (interim)
                r.committed = vast;
            else
                r.translated = true;
            TranscriptRegelWeergave w = maak(r);
            if (id == 1) {
                const Sleutel sleutel{w.opmaak, rijLook()};
                if (geladen == sleutel)
                    return;
                geladen = sleutel;
            }
            // Each word of the sample is made a keyword, so the whole text takes the look of a
            // hit.
            if (treffer)
                w.groepen = {TrefwoordGroep{.naam = {}, .kleur = {}, .woorden = tekst.split(QLatin1Char(' '))}};
            toestanden.zetStil(w.regel);
            (void)w.indeling(breedte, w.zetsel(breedte, toestanden.van(r.id), zetsels));
        }
}

std::optional<QString> TranscriptRegelWeergave::tooltip() const
{
    if (!regel.interim && regel.translated && regel.orig)
        return regel.orig;
    return std::nullopt;
}

void TranscriptRegelWeergave::teken(QPainter& p, qreal breedte, const RegelToestanden& toestanden,
                                    RegelZetsels& zetsels, bool kopieerZweeft) const
{
    const qint64 id = regel.id;
    const RegelToestand& t = toestanden.van(id);
    TekstZetsel& z = zetsel(breedte, t, zetsels);
    const TijdKolom tk = tijdKolom();
    // Whatever shapes the header must be in this key, or a line would go on showing its old one.
    const RegelZetsels::Kop& kop = zetsels.kop(
        id, {naam, naamKleur, tk.tijd, tk.relatief, TaalStaat::gedeeld().ui(), lookSleutel()}, [&] {
            RegelZetsels::Kop k;
            k.label = labelLijn(naam, naamKleur);
            k.labelVast = k.label.vast();
            k.tijd = tk.zet();
            return k;
        });
    const Indeling i = indeling(breedte, z, kop.labelVast.breedte, kop.tijd.breedte);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double intrede = toestanden.verschijning(id);
    // The line fades in while it rises 6 into place: at 0.5 it is half visible and 3 too low. The
    // height does not take part, so the rows around it stay put.
    p.setOpacity(p.opacity() * intrede);
    p.translate(0, 6 * (1 - intrede));

    const QRectF vak(0, 0, breedte, i.hoogte);
    const double flits = toestanden.flitsDekking(id);
    const double zweef = toestanden.zweefDekking(id);
    p.setPen(Qt::NoPen);
    // A keyword line gets a tint with square left corners, against a bar of 3 that stands outside
    // the row's left edge. The flash lies over the tint and under the bar. The hover wash is left
    // out here; only the copy button follows the pointer.
    if (regel.kwColor) {
        const QColor c = Kleur::hex(Palet::toonHex(*regel.kwColor, Palet::isLicht(), Palet::isCvd()));
        const QPainterPath achter = vorm(vak.adjusted(-3, 0, 0, 0), 0, 7);
        QColor tint = c;
        tint.setAlphaF(0.05f);
        p.fillPath(achter, Sluierkleur::van(tint));
        if (flits > 0) {
            QColor f = flitsKleur;
            f.setAlphaF(float(flits));
            p.fillPath(achter, Sluierkleur::van(f));
        }
        p.fillRect(QRectF(-3, 0, 3, vak.height()), Sluierkleur::van(c));
        if (ThemaStaat::gedeeld().cvd()) {
            QColor merk = c;
            merk.setAlphaF(0.62f);
            // A small block besides the colour, centred in height, with its right side 9.75 from
            // the row's edge.
            p.fillRect(QRectF(vak.right() - 9.75 - 3.75, (vak.height() - 7.65) / 2, 3.75, 7.65), Sluierkleur::van(merk));
        }
    } else {
        if (zweef > 0) {
            QColor h = Kleur::zweef();
            h.setAlphaF(h.alphaF() * float(zweef));
            p.setBrush(Sluierkleur::van(h));
            p.drawRoundedRect(vak, 7, 7);
        }
        if (flits > 0) {
            QColor f = flitsKleur;
            f.setAlphaF(float(flits));
            p.setBrush(Sluierkleur::van(f));
            p.drawRoundedRect(vak, 7, 7);
        }
    }
    if (zoekActief) {
        const qreal links = regel.kwColor ? 5 : 2;
        // The pen is 2 wide and centred on its path, so the box is drawn in by 1 to put the outer
        // edge where the first adjustment sets it: 2 outside the row, or 5 at the left, which
        // clears the bar of 3.
        const QRectF omtrek = vak.adjusted(-links, -2, 2, 2).adjusted(1, 1, -1, -1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Sluierkleur::van(Kleur::accentSterk()), 2));
        p.drawPath(vorm(omtrek, regel.kwColor ? 0 : 8, 8));
        p.setPen(Qt::NoPen);
    }

    // Header.
    if (i.punt) {
        p.setBrush(Sluierkleur::van(puntKleur));
        p.drawEllipse(*i.punt, 4, 4);
    }
    {
        p.save();
        p.translate(i.labelHoek);
        kop.label.tekenVast(p, kop.labelVast, 0);
        p.restore();
    }
    // The button's opacity is that of the hover, so the tick after copying is also seen only while
    // the pointer is on the line or the fade still runs.
    KopieerKnop::teken(p, i.kopieer, t.gekopieerd, kopieerZweeft, zweef);
    TijdKolom::teken(p, i.tijdHoek, kop.tijd);

    // Text.
    if (regel.interim)
        z.toonCursor = toestanden.cursorAan();
    // The cursor's state was just set on the kept layout, so a blink takes a repaint but no new
    // layout.
    z.teken(p, i.tekst.topLeft());
    p.restore();
}
