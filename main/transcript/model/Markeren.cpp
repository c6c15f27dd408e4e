/*
 * Finds keywords and search matches in a text and turns them into coloured stretches for drawing.
 * Keywords are tested in two ways: Tekst looks for a word or phrase anywhere in the text, while
 * the colour table is asked about one space-separated word at a time, so a phrase can hit without
 * being coloured. Both work on user-perceived characters from grenzen(), so a mark never splits
 * one. In delen() the search matches come first and voegReeksenToe() fills the gaps between them
 * with keyword marks; alsTekstDelen() then gives the stretches their look.
 */
#include "transcript/model/Markeren.h"

#include "platform/Blanco.h"
#include "look/Kleur.h"
#include "look/Palet.h"

#include <QHash>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Offsets of the user-perceived characters of s: 0, ..., s.size().
QList<qsizetype> grenzen(const QString& s)
{
    // The list holds one entry more than there are characters, so callers take size() - 1 as the
    // count; an empty text gives just 0. "ab" gives 0, 1, 2, and "x" with a combining accent gives
    // 0, 2.
    QList<qsizetype> uit;
    uit.reserve(s.size() + 1);
    uit.append(0);
    // Below the combining marks and without CR, every code unit is a character of its own.
    const bool eenvoudig = std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x300 && c != u'\r'; });
    // CR is kept out of this short path because CR LF is one character of two units.
    if (eenvoudig) {
        for (qsizetype i = 1; i <= s.size(); ++i)
            uit.append(i);
        return uit;
    }
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype p = f.toNextBoundary(); p != -1; p = f.toNextBoundary())
        uit.append(p);
    return uit;
}

char32_t codepunt(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    // A surrogate without its partner falls through and is returned as its own value.
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    return c.unicode();
}

// Below U+0300 every text is already composed, and most keywords and lines are.
QString samengesteld(QString s)
{
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x300; }))
        return s;
    return s.normalized(QString::NormalizationForm_C);
}

QString vergelijkVorm(const QString& s)
{
    // Composing comes after lower-casing, which can itself produce a combining mark. "E" with a
    // combining acute and the single U+00C9 both end as U+00E9.
    return samengesteld(s.toLower());
}

// One prepared text for several keyword tests.
class Tekst {
public:
    explicit Tekst(const QString& tekst)
        : m_t(vergelijkVorm(tekst))
    {
    }

    bool raakt(const QStringList& woorden) const
    {
        if (m_t.isEmpty())
            return false;
        for (const QString& w : woorden)
            if (raakt(w))
                return true;
        return false;
    }

    bool raakt(const QString& woord) const
    {
        // A keyword of only spaces and tabs becomes empty here and never hits; indexOf() would
        // find an empty string in every text.
        const QString k = vergelijkVorm(Blanco::zonderRand(woord));
        if (k.isEmpty() || m_t.isEmpty())
            return false;
        // The plain substring search comes first, so a text without the keyword never pays for the
        // character boundaries.
        qsizetype p = m_t.indexOf(k);
        if (p < 0)
            return false;
        bereidVoor();
        const QList<qsizetype> kg = grenzen(k);
        const qsizetype m = kg.size() - 1;
        const qsizetype n = m_grenzen.size() - 1;
        // For "kat" in "katkat kat" the hit at 0 fails on the letter after it, the one at 3 on the
        // letter before it, and the one at 7 has a space and the end of the text around it, so it
        // counts.
        while (p >= 0) {
            const qsizetype i = m_index.at(p);
            qsizetype verder = p + 1;
            // An index of -1 means the hit starts inside a character. The check of i + m against n
            // must come before gelijk(), which reads the boundaries up to i + m.
            if (i >= 0 && i + m <= n && gelijk(i, k, kg)) {
                if (!woordteken(i - 1) && !woordteken(i + m))
                    return true;
                verder = m_grenzen.at(i + m);
            }
            p = verder < m_t.size() ? m_t.indexOf(k, verder) : -1;
        }
        return false;
    }

private:
    void bereidVoor() const
    {
        // Once built, the index has at least one entry, even for an empty text, so being empty
        // means not built yet.
        if (!m_index.isEmpty())
            return;
        m_grenzen = grenzen(m_t);
        // Code unit offset to character number, -1 inside a character. Boundaries 0, 2, 3 give 0,
        // -1, 1, 2.
        m_index.fill(-1, m_t.size() + 1);
        for (qsizetype i = 0; i < m_grenzen.size(); ++i)
            m_index[m_grenzen.at(i)] = i;
    }

    // The characters of k from character i of the text on, one by one.
    bool gelijk(qsizetype i, const QString& k, const QList<qsizetype>& kg) const
    {
        for (qsizetype j = 0; j + 1 < kg.size(); ++j) {
            const qsizetype tb = m_grenzen.at(i + j);
            const qsizetype tl = m_grenzen.at(i + j + 1) - tb;
            const qsizetype kb = kg.at(j);
            const qsizetype kl = kg.at(j + 1) - kb;
            // Comparing whole characters rejects "x" where the text has "x" with a combining
            // accent, although the substring search found it.
            if (tl != kl || QStringView(m_t).mid(tb, tl) != QStringView(k).mid(kb, kl))
                return false;
        }
        return true;
    }

    // Outside the text counts as a space.
    bool woordteken(qsizetype i) const
    {
        // The last boundary is the end of the text and starts no character, hence size() - 1.
        if (i < 0 || i >= m_grenzen.size() - 1)
            return false;
        // The first code point decides, so a letter with combining marks still counts as a letter.
        return QChar::isLetterOrNumber(codepunt(m_t, m_grenzen.at(i)));
    }

    QString m_t;
    // Filled by the first const call that needs them, so one Tekst must not be used from two
    // threads at once.
    mutable QList<qsizetype> m_grenzen;
    mutable QList<qsizetype> m_index;
};

QString woordVorm(const QString& woord)
{
    // Punctuation goes everywhere in the word, not just at its ends: "Brand!" becomes "brand" and
    // "a.b" becomes "ab". A word of only punctuation becomes empty, a key the colour table never
    // holds.
    QString w = woord.toLower();
    w.removeIf([](QChar c) {
        return c == u'.' || c == u',' || c == u'!' || c == u'?' || c == u';' || c == u':';
    });
    return samengesteld(std::move(w));
}

const QString& standaardWoordKleur()
{
    static const QString k = QStringLiteral("#D8972B");
    return k;
}

// Lower-cased keyword to its group colour, the first group winning; empty when no group has keywords.
struct KleurTabel {
    QHash<QString, QString> kleuren;
    // Not the same as kleuren being empty: a group whose only keyword is an empty string clears
    // this flag but adds no colour.
    bool leeg = true;
};

KleurTabel bouwKleurTabel(const QList<TrefwoordGroep>& groepen)
{
    KleurTabel t;
    for (const TrefwoordGroep& g : groepen) {
        if (!g.woorden.isEmpty())
            t.leeg = false;
        const QString kleur = g.kleur && !g.kleur->isEmpty() ? *g.kleur : standaardWoordKleur();
        for (const QString& w : g.woorden) {
            const QString k = vergelijkVorm(w);
            // QHash::insert() replaces an existing value, so without the contains() test the last
            // group would win instead of the first.
            if (!k.isEmpty() && !t.kleuren.contains(k))
                t.kleuren.insert(k, kleur);
        }
    }
    return t;
}

// Every row of a redraw is marked with the same groups, so the last table is kept
// (main thread only; an unchanged list compares by its shared data at once).
const KleurTabel& kleurTabel(const QList<TrefwoordGroep>& groepen)
{
    static QList<TrefwoordGroep> laatste;
    static KleurTabel tabel = bouwKleurTabel(laatste);
    // The returned reference stays valid, but its contents are replaced at the next call with a
    // different list.
    if (!(laatste == groepen)) {
        tabel = bouwKleurTabel(groepen);
        laatste = groepen;
    }
    return tabel;
}

// Runs of tekst[van, tot): plain stretches and single coloured words, as offsets.
void voegReeksenToe(QList<MarkDeel>& uit, const QString& tekst, qsizetype van, qsizetype tot, const KleurTabel& tabel,
                    bool licht, bool actief)
{
    if (van >= tot)
        return;
    // Adjoining plain stretches grow into one, but only when the earlier one began within this
    // call's range.
    const auto gewoon = [&](qsizetype b, qsizetype e) {
        if (!uit.isEmpty() && uit.last().soort == MarkDeel::Soort::geen && uit.last().begin + uit.last().lengte == b
            && uit.last().begin >= van)
            uit.last().lengte += e - b;
        else
            uit.append(MarkDeel{b, e - b, MarkDeel::Soort::geen, {}, false});
    };
    // Without keywords the whole range is one plain stretch and needs no splitting into words.
    if (tabel.leeg) {
        gewoon(van, tot);
        return;
    }
    const QString stuk = tekst.mid(van, tot - van);
    const QList<qsizetype> g = grenzen(stuk);
    const bool cvd = Palet::isCvd();
    qsizetype i = 0;
    // Each round takes one run of white space or of other characters. With keyword "brand", "Ja,
    // brand!" gives "Ja," and the space joined as plain 0 to 4, then a keyword stretch from 4 to
    // 10 that includes the exclamation mark.
    while (i + 1 < g.size()) {
        const bool wit = QChar::isSpace(codepunt(stuk, g.at(i)));
        qsizetype j = i + 1;
        while (j + 1 < g.size() && QChar::isSpace(codepunt(stuk, g.at(j))) == wit)
            ++j;
        // The boundaries count from the start of stuk, so van is added to get offsets into the
        // full text.
        const qsizetype b = van + g.at(i);
        const qsizetype e = van + g.at(j);
        const auto kleur = wit ? tabel.kleuren.constEnd() : tabel.kleuren.constFind(woordVorm(tekst.mid(b, e - b)));
        if (kleur != tabel.kleuren.constEnd())
            uit.append(MarkDeel{b, e - b, MarkDeel::Soort::trefwoord, Palet::toonHex(*kleur, licht, cvd), actief});
        else
            gewoon(b, e);
        i = j;
    }
}

} // namespace

namespace Trefwoorden {

bool zoek(const QString& tekst, const QStringList& woorden)
{
    if (tekst.isEmpty() || woorden.isEmpty())
        return false;
    // The text is prepared once here and shared by the tests of all the keywords.
    return Tekst(tekst).raakt(woorden);
}

namespace {

// The words of every group that has the switch on, in the groups' order.
QStringList woordenMet(const QList<TrefwoordGroep>& groepen, bool TrefwoordGroep::*schakelaar)
{
    // A word that stands in two switched-on groups is listed twice.
    QStringList uit;
    for (const TrefwoordGroep& g : groepen)
        if (g.*schakelaar)
            uit += g.woorden;
    return uit;
}

} // namespace

QStringList flitsWoorden(const QList<TrefwoordGroep>& groepen)
{
    return woordenMet(groepen, &TrefwoordGroep::flits);
}

QStringList geluidWoorden(const QList<TrefwoordGroep>& groepen)
{
    return woordenMet(groepen, &TrefwoordGroep::geluid);
}

Beoordeling beoordeel(const QString& tekst, const QList<TrefwoordGroep>& groepen)
{
    Beoordeling b;
    if (tekst.isEmpty())
        return b;
    const Tekst t(tekst);
    for (qsizetype i = 0; i < groepen.size(); ++i) {
        const TrefwoordGroep& g = groepen.at(i);
        // After the first hit a group is tested only if it can still switch on a flag. If group 0
        // hits with flash alone, a later flash-only group is skipped, but one with sound is still
        // tested.
        const bool nodig = b.groep < 0 || (g.flits && !b.flits) || (g.geluid && !b.geluid);
        if (!nodig || g.woorden.isEmpty() || !t.raakt(g.woorden))
            continue;
        if (b.groep < 0) {
            b.groep = i;
            // The group test only says that something hit, so the words are tried again one by
            // one. The order of the group's list decides, not the place in the text.
            for (const QString& w : g.woorden)
                if (t.raakt(w)) {
                    b.trefwoord = w;
                    break;
                }
        }
        b.flits = b.flits || g.flits;
        b.geluid = b.geluid || g.geluid;
    }
    return b;
}

} // namespace Trefwoorden

namespace Markeren {

QString zoekKern(const QString& zoek)
{
    return Blanco::zonderRand(zoek);
}

std::optional<QString> trefwoordKleur(const QString& woord, const QList<TrefwoordGroep>& groepen)
{
    // Punctuation is kept here, unlike in the marking of a text: "brand!" does not equal the
    // keyword "brand".
    const QString w = vergelijkVorm(woord);
    if (w.isEmpty())
        return std::nullopt;
    for (const TrefwoordGroep& g : groepen)
        for (const QString& k : g.woorden)
            if (!k.isEmpty() && vergelijkVorm(k) == w)
                return g.kleur && !g.kleur->isEmpty() ? *g.kleur : standaardWoordKleur();
    return std::nullopt;
}

QList<Reeks> kleurReeksen(const QString& tekst, const QList<TrefwoordGroep>& groepen, bool licht)
{
    QList<MarkDeel> delen;
    voegReeksenToe(delen, tekst, 0, tekst.size(), kleurTabel(groepen), licht, false);
    QList<Reeks> uit;
    for (const MarkDeel& d : delen)
        uit.append(Reeks{d.van(tekst), d.soort == MarkDeel::Soort::trefwoord ? std::optional(d.kleur) : std::nullopt});
    // An empty text yields no stretches, so one empty run is added and the result is never empty.
    if (uit.isEmpty())
        uit.append(Reeks{tekst, std::nullopt});
    return uit;
}

QList<MarkDeel> trefwoordDelen(const QString& tekst, const QList<TrefwoordGroep>& groepen, bool actief)
{
    QList<MarkDeel> uit;
    voegReeksenToe(uit, tekst, 0, tekst.size(), kleurTabel(groepen), Palet::isLicht(), actief);
    return uit;
}

QList<MarkDeel> delen(const QString& tekst, const QList<TrefwoordGroep>& groepen, const QString& zoek, bool actief)
{
    // A search match needs no word edges: "and" is marked inside "brand".
    const QString z = zoekKern(zoek).toLower();
    if (z.isEmpty())
        return trefwoordDelen(tekst, groepen, actief);

    // Lower-casing can change the length (U+0130 becomes two units), so the search runs
    // on the lower-cased characters one by one and maps back per character.
    const QList<qsizetype> g = grenzen(tekst);
    const qsizetype n = g.size() - 1;
    QString laag;
    laag.reserve(tekst.size());
    QList<qsizetype> laagBegin;
    laagBegin.reserve(n + 1);
    // For U+0130 followed by "s", laag has three units and laagBegin becomes 0, 2, 3. A match for
    // "s" at unit 2 then maps back to character 1 of the original.
    for (qsizetype i = 0; i < n; ++i) {
        laagBegin.append(laag.size());
        laag += QStringView(tekst).mid(g.at(i), g.at(i + 1) - g.at(i)).toString().toLower();
    }
    // The closing entry lets the lookup below handle a match in the last character like any other.
    laagBegin.append(laag.size());
    const qsizetype zLengte = grenzen(z).size() - 1;

    const KleurTabel& tabel = kleurTabel(groepen);
    const bool licht = Palet::isLicht();
    QList<MarkDeel> uit;
    qsizetype klaar = 0; // characters of the text done
    for (qsizetype p = laag.indexOf(z); p >= 0;) {
        // The first start beyond p, less one, is the character that holds p, even when p lies
        // inside its lower-cased form.
        const qsizetype c = std::upper_bound(laagBegin.cbegin(), laagBegin.cend(), p) - laagBegin.cbegin() - 1;
        // The mark covers whole characters, as many as the search text has; the limit n keeps
        // g.at(e) within the list.
        const qsizetype e = std::min(c + zLengte, n);
        // The gap is matched on its own: with keyword "brand" and search "weer", "brandweer" gets
        // "brand" coloured before the match.
        voegReeksenToe(uit, tekst, g.at(klaar), g.at(c), tabel, licht, actief);
        uit.append(MarkDeel{g.at(c), g.at(e) - g.at(c), MarkDeel::Soort::zoek, {}, actief});
        klaar = e;
        // The search resumes after the marked characters, so matches never overlap: "aa" in "aaa"
        // marks the first two and leaves the last "a" plain.
        p = klaar < n ? laag.indexOf(z, laagBegin.at(klaar)) : -1;
    }
    voegReeksenToe(uit, tekst, g.at(klaar), tekst.size(), tabel, licht, actief);
    return uit;
}

// The marks must come from this same text, because they hold only offsets into it.
QList<TekstDeel> alsTekstDelen(const QString& tekst, const QList<MarkDeel>& marks, const QColor& kleur, Gewicht gewicht)
{
    QList<TekstDeel> uit;
    uit.reserve(marks.size());
    for (const MarkDeel& m : marks) {
        TekstDeel d;
        d.tekst = m.van(tekst);
        if (m.soort != MarkDeel::Soort::geen) {
            TekstDeel::Markering h;
            h.gewicht = m.soort == MarkDeel::Soort::zoek ? gewicht : Gewicht::semibold;
            // Tested before the kind, so an active keyword and an active search match get the same
            // colours and differ only in weight.
            if (m.actief) {
                h.kleur = Kleur::fg1();
                h.vlak = Kleur::accentSterk();
                h.vlak.setAlphaF(0.55f);
            } else if (m.soort == MarkDeel::Soort::trefwoord) {
                h.kleur = Kleur::hex(m.kleur);
                h.vlak = Kleur::hex(m.kleur, 0.24);
            } else {
                h.kleur = kleur;
                h.vlak = Kleur::focus();
                h.vlak.setAlphaF(0.38f);
            }
            h.opvulling = 2.0;
            h.straal = 3.0;
            d.markering = h;
        }
        uit.append(std::move(d));
    }
    return uit;
}

QList<TekstDeel> delen(const QString& tekst, const QList<TrefwoordGroep>& groepen, const QString& zoek, bool actief,
                       const QColor& kleur, Gewicht gewicht)
{
    // The inner call picks the four-argument overload, which returns offsets.
    return alsTekstDelen(tekst, delen(tekst, groepen, zoek, actief), kleur, gewicht);
}

} // namespace Markeren
