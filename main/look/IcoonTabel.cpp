/*
 * Turns an icon key into SVG text and, through SVGIcoon::vind, into a parsed icon that is kept for
 * reuse. The drawings sit in constant arrays, some as bare path lists and some as whole SVG texts;
 * data(), extra() and web() each fill one hash from them on their first call. A request first
 * looks among the parsed icons, then tekst() searches the three hashes in a fixed order, and
 * lees() parses what it finds. A parsed icon is stored before its address is handed out, so later
 * requests for that key skip both the text and the parsing.
 */
#include "look/IcoonTabel.h"

#include "look/SVGIcoon.h"

#include <unordered_map>

namespace {

// What waarde holds depends on the array: a complete SVG text in the two written-out ones, bare
// path data in webRijen. The row itself does not tell them apart, so a new row must match its
// neighbours.
struct Rij {
    const char16_t* sleutel;
    const char16_t* waarde;
};

// The stroke width lijn is text because svg() pastes it into an attribute as it stands. It is in
// units of the 24 by 24 grid, so the line grows with the icon.
struct TemplateRij {
    const char16_t* sleutel;
    const char16_t* lijn;
    const char16_t* paden;
};

// Drawings more than one table uses.
constexpr const char16_t* zoekPad = u"M11 17.25a6.25 6.25 0 1 1 0-12.5 6.25 6.25 0 0 1 0 12.5ZM21 21l-4.35-4.35";
// Only "|" starts a new path element; an M within a piece merely starts a new subpath. This text
// therefore gives three elements holding five subpaths.
constexpr const char16_t* stekkerUit = u"M9 3v4M15 3v4|M6 7h12v4a6 6 0 0 1-12 0zM12 17v4|M3 3l18 18";
// Adjacent literals are joined without any character between them, so a line break here separates
// nothing. The one "|" near the end parts the toothed outline from the circle in its middle.
constexpr const char16_t* tandwiel =
    u"M9.84 5.03L10.38 2.54L13.62 2.54L14.16 5.03L15.41 5.54L17.54 4.16L19.84 6.46L18.46 8.59L18.97 9.84"
    u"L21.46 10.38L21.46 13.62L18.97 14.16L18.46 15.41L19.84 17.54L17.54 19.84L15.41 18.46L14.16 18.97"
    u"L13.62 21.46L10.38 21.46L9.84 18.97L8.59 18.46L6.46 19.84L4.16 17.54L5.54 15.41L5.03 14.16L2.54 13.62"
    u"L2.54 10.38L5.03 9.84L5.54 8.59L4.16 6.46L6.46 4.16L8.59 5.54Z|M15 12a3 3 0 1 1-6 0 3 3 0 1 1 6 0z";
constexpr const char16_t* ondertitels =
    u"M5 5h14a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V7a2 2 0 0 1 2-2z|M7 11h3|M13 11h4|M7 15h6|M16 15h1";
constexpr const char16_t* kopie =
    u"M10 8h10a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2H10a2 2 0 0 1-2-2V10a2 2 0 0 1 2-2z"
    u"|M4 16a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2h10a2 2 0 0 1 2 2";
constexpr const char16_t* prullenbak = u"M3 6h18|M19 6v14a2 2 0 0 1-2 2H7a2 2 0 0 1-2-2V6"
                                       u"|M8 6V4a2 2 0 0 1 2-2h4a2 2 0 0 1 2 2v2|M10 11v6|M14 11v6";
constexpr const char16_t* schakels = u"M8.83 19.83L12.83 15.83A3.3 3.3 0 0 0 8.17 11.17L4.17 15.17A3.3 3.3 0 0 0 8.83 19.83Z"
                                     u"|M15.83 12.83L19.83 8.83A3.3 3.3 0 0 0 15.17 4.17L11.17 8.17A3.3 3.3 0 0 0 15.83 12.83Z";
constexpr const char16_t* diskette = u"M19 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h11l5 5v11a2 2 0 0 1-2 2z|M17 21v-8H7v8|M7 3v5h8";
constexpr const char16_t* exporteer = u"M12 3v12|M7 8l5-5 5 5|M5 15v4a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2v-4";
constexpr const char16_t* ballon = u"M21 15a2 2 0 0 1-2 2H7l-4 4V5a2 2 0 0 1 2-2h14a2 2 0 0 1 2 2z";
constexpr const char16_t* herstart = u"M3 12a9 9 0 0 1 9-9 9.75 9.75 0 0 1 6.74 2.74L21 8|M21 3v5h-5"
                                     u"|M21 12a9 9 0 0 1-9 9 9.75 9.75 0 0 1-6.74-2.74L3 16|M8 16H3v5";
constexpr const char16_t* vinkje = u"M20 6 9 17l-5-5";
constexpr const char16_t* kruis = u"M18 6 6 18|M6 6l12 12";
constexpr const char16_t* plusje = u"M5 12h14|M12 5v14";

// These rows are found before those of the other two tables. The key "plus" also stands in
// webRijen, but this row answers for it; both give the same path at width 1.75, so a change to one
// of them alone would make them differ.
const TemplateRij dataRijen[] = {
    {u"bewaar", u"1.75", diskette},
    {u"chevronLinks", u"1.75", u"m15 18-6-6 6-6"},
    {u"chevronOmlaag", u"1.75", u"m6 9 6 6 6-6"},
    {u"chevronRechts", u"1.75", u"m9 18 6-6-6-6"},
    {u"exporteer", u"1.75", exporteer},
    {u"geenAudio", u"1.75", stekkerUit},
    {u"kanalen", u"1.75", ondertitels},
    {u"kopieer", u"1.75", kopie},
    {u"plus", u"1.75", plusje},
    {u"prullenbak", u"1.75", prullenbak},
    {u"tandwiel", u"1.75", tandwiel},
    {u"verstuur", u"2", u"M22 2 11 13|M22 2 15 22 11 13 2 9z"},
    {u"zoek", u"1.75", zoekPad},
};

// Whole texts for drawings that svg() cannot build, since it makes nothing but stroked paths:
// "meer", for example, is three filled circles. {KLEUR} must stand in the fill there and in the
// stroke for the line drawings.
const Rij dataUitgeschreven[] = {
    {u"autoscroll",
     u"<svg viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"{KLEUR}\" stroke-width=\"2\" stroke-linecap=\"round\" "
     u"stroke-linejoin=\"round\" aria-hidden=\"true\"><path d=\"M5 6h14\"></path><path d=\"M5 10h14\"></path>"
     u"<path d=\"M5 14h9\"></path><path d=\"m8.5 17.5 3.5 3.5 3.5-3.5\"></path></svg>"},
    {u"meer",
     u"<svg viewBox=\"0 0 24 24\" fill=\"{KLEUR}\" aria-hidden=\"true\"><circle cx=\"5\" cy=\"12\" r=\"1.7\"></circle>"
     u"<circle cx=\"12\" cy=\"12\" r=\"1.7\"></circle><circle cx=\"19\" cy=\"12\" r=\"1.7\"></circle></svg>"},
};

// One path may appear under several keys with its own width each time: "vinkje" draws the check
// mark at 1.75 and "tourKlaar" the same one at 2.2. Changing a shared constant changes all its
// keys, those in the other tables included.
const TemplateRij extraRijen[] = {
    {u"laden", u"2.2", u"M21 12a9 9 0 1 1-6.22-8.56"},
    {u"waarschuwing", u"2.2",
     u"M10.29 3.86 1.82 18a2 2 0 0 0 1.71 3h16.94a2 2 0 0 0 1.71-3L13.71 3.86a2 2 0 0 0-3.42 0z|M12 9v4|M12 17h.01"},
    {u"vinkje", u"1.75", vinkje},
    {u"alertDriehoek", u"1.75",
     u"m21.73 18-8-14a2 2 0 0 0-3.48 0l-8 14A2 2 0 0 0 4 21h16a2 2 0 0 0 1.73-3|M12 9v4|M12 17h.01"},
    {u"tourVorige", u"2.2", u"m15 18-6-6 6-6"},
    {u"tourVolgende", u"2.2", u"m9 18 6-6-6-6"},
    {u"tourKlaar", u"2.2", vinkje},
    {u"herstart", u"2.2", herstart},
    {u"chevronOmhoog", u"1.75", u"m6 15 6-6 6 6"},
    {u"kruis", u"1.75", kruis},
    {u"bericht", u"1.75", ballon},
    {u"vernieuw", u"2", herstart},
    {u"link", u"1.75", schakels},
};

// The template fixes round joins and knows only path elements, so the mitred corners of
// "waarschuwingBalk", the rectangles of "pauze" and the circle of "persoon" need their full text.
const Rij extraUitgeschreven[] = {
    {u"pauze",
     u"<svg viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"{KLEUR}\" stroke-width=\"2\" stroke-linecap=\"round\" "
     u"stroke-linejoin=\"round\"><rect x=\"6\" y=\"4\" width=\"4\" height=\"16\"></rect>"
     u"<rect x=\"14\" y=\"4\" width=\"4\" height=\"16\"></rect></svg>"},
    {u"waarschuwingBalk",
     u"<svg viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"{KLEUR}\" stroke-width=\"2.2\" stroke-linecap=\"round\" "
     u"stroke-linejoin=\"miter\"><path d=\"M10.29 3.86L1.82 18a2 2 0 0 0 1.71 3h16.94a2 2 0 0 0 1.71-3L13.71 3.86"
     u"a2 2 0 0 0-3.42 0z\"></path><line x1=\"12\" y1=\"9\" x2=\"12\" y2=\"13\"></line>"
     u"<line x1=\"12\" y1=\"17\" x2=\"12.01\" y2=\"17\"></line></svg>"},
    {u"persoon",
     u"<svg viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"{KLEUR}\" stroke-width=\"1.75\" stroke-linecap=\"round\" "
     u"stroke-linejoin=\"round\"><path d=\"M20 21v-2a4 4 0 0 0-4-4H8a4 4 0 0 0-4 4v2\"></path>"
     u"<circle cx=\"12\" cy=\"7\" r=\"4\"></circle></svg>"},
};

// There is no width here: tekst() wraps these paths at the default of svg(). A key that also
// occurs in an earlier table, such as "link", never reaches this one through tekst().
const Rij webRijen[] = {
    {u"search", zoekPad},
    {u"plug-off", stekkerUit},
    {u"settings", tandwiel},
    {u"mic", u"M12 2a3 3 0 0 0-3 3v7a3 3 0 0 0 6 0V5a3 3 0 0 0-3-3Z|M19 10v2a7 7 0 0 1-14 0v-2|M12 19v3"},
    {u"plus", plusje},
    {u"x", kruis},
    {u"download", u"M21 15v4a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-4|M7 10l5 5 5-5|M12 15V3"},
    {u"export", exporteer},
    {u"captions", ondertitels},
    {u"bookmark", u"M19 21l-7-4-7 4V5a2 2 0 0 1 2-2h10a2 2 0 0 1 2 2v16z"},
    {u"bookmark-check", u"m19 21-7-4-7 4V5a2 2 0 0 1 2-2h10a2 2 0 0 1 2 2v16z|m9 10 2 2 4-4"},
    {u"chevron-down", u"m6 9 6 6 6-6"},
    {u"chevron-up", u"m6 15 6-6 6 6"},
    {u"chevron-left", u"m15 18-6-6 6-6"},
    {u"chevron-right", u"m9 18 6-6-6-6"},
    {u"save", diskette},
    {u"copy", kopie},
    {u"check", vinkje},
    {u"pin", u"M12 15v7|M8.5 3h7M10 3v6.5L7 13v2h10v-2l-3-3.5V3"},
    {u"archive", u"M20 9v9a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V9|M2 5h20v4H2z|M10 13h4"},
    {u"bell", u"M6 8a6 6 0 0 1 12 0c0 7 3 9 3 9H3s3-2 3-9|M10.3 21a1.94 1.94 0 0 0 3.4 0"},
    {u"bell-off", u"M7.5 4.03A6 6 0 0 1 18 8c0 7 3 9 3 9h-2.5|M15.5 17H3s3-2 3-9|M10.3 21a1.94 1.94 0 0 0 3.4 0|m2 2 20 20"},
    {u"zap", u"M13 2 3 14h9l-1 8 10-12h-9l1-8z"},
    {u"trash", prullenbak},
    {u"share", u"M4 12v8a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-8|M16 6l-4-4-4 4|M12 2v13"},
    {u"folder", u"M22 19a2 2 0 0 1-2 2H4a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h5l2 3h9a2 2 0 0 1 2 2z"},
    {u"link", schakels},
    {u"message-square", ballon},
    {u"monitor", u"M20 3H4a1 1 0 0 0-1 1v12a1 1 0 0 0 1 1h16a1 1 0 0 0 1-1V4a1 1 0 0 0-1-1z|M8 21h8|M12 17v4"},
};

// N is deduced from the array, so a row can be added without keeping a count or an end marker. The
// row type picks the overload, and this one expands the paths to a full SVG text while filling the
// table.
template <std::size_t N>
void voegToe(QHash<QString, QString>& tabel, const TemplateRij (&rijen)[N])
{
    for (const TemplateRij& r : rijen)
        tabel.insert(QString::fromUtf16(r.sleutel), IcoonTabel::svg(QString::fromUtf16(r.paden), QString::fromUtf16(r.lijn)));
}

// Copies waarde unchanged, which is why web() holds path data while the other tables hold complete
// texts. As insert replaces an existing key, the later row wins when a key occurs twice in one
// table.
template <std::size_t N>
void voegToe(QHash<QString, QString>& tabel, const Rij (&rijen)[N])
{
    for (const Rij& r : rijen)
        tabel.insert(QString::fromUtf16(r.sleutel), QString::fromUtf16(r.waarde));
}

// Parsed icons by key; node-based so the pointers handed out stay valid.
std::unordered_map<QString, SVGIcoon>& geparseerd()
{
    // Created on first use and shared by vind and aantalGeparseerd. Removing an entry would leave
    // callers with a dangling pointer, so entries may only be added.
    static std::unordered_map<QString, SVGIcoon> g;
    return g;
}

} // namespace

namespace IcoonTabel {

const QHash<QString, QString>& data()
{
    // The lambda runs once, on the first call, and later calls return a reference to the same
    // hash. The written-out rows go in last and would replace a template row with the same key.
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        voegToe(h, dataRijen);
        voegToe(h, dataUitgeschreven);
        return h;
    }();
    return t;
}

const QHash<QString, QString>& extra()
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        voegToe(h, extraRijen);
        voegToe(h, extraUitgeschreven);
        return h;
    }();
    return t;
}

const QHash<QString, QString>& web()
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        voegToe(h, webRijen);
        return h;
    }();
    return t;
}

QString svg(const QString& paden, const QString& lijn)
{
    // {KLEUR} is left in the text literally. Neither lijn nor the paths are escaped, so they must
    // not contain a quote or an angle bracket.
    QString uit = QStringLiteral("<svg viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"{KLEUR}\" stroke-width=\"") + lijn
        + QStringLiteral("\" stroke-linecap=\"round\" stroke-linejoin=\"round\">");
    // Without SkipEmptyParts a stray separator would add an empty path element. "M5 12h14||M12
    // 5v14" gives two elements, not three.
    for (const QString& pad : paden.split(u'|', Qt::SkipEmptyParts))
        uit += QStringLiteral("<path d=\"") + pad + QStringLiteral("\"></path>");
    return uit + QStringLiteral("</svg>");
}

std::optional<QString> tekst(const QString& sleutel)
{
    if (const auto d = data().constFind(sleutel); d != data().cend())
        return *d;
    if (const auto e = extra().constFind(sleutel); e != extra().cend())
        return *e;
    // Unlike the two tables above, a hit here is only path data and would not parse as an SVG
    // until it is wrapped.
    if (const auto w = web().constFind(sleutel); w != web().cend())
        return svg(*w);
    return std::nullopt;
}

} // namespace IcoonTabel

const SVGIcoon* SVGIcoon::vind(const QString& sleutel)
{
    auto& g = geparseerd();
    if (const auto gevonden = g.find(sleutel); gevonden != g.end())
        return &gevonden->second;
    // An unknown key and a text that fails to parse both end in a null pointer and leave no entry,
    // so a repeated request for such a key does the whole search again. Callers must test the
    // result.
    const std::optional<QString> t = IcoonTabel::tekst(sleutel);
    if (!t)
        return nullptr;
    std::optional<SVGIcoon> icoon = lees(*t);
    if (!icoon)
        return nullptr;
    // The find above missed, so emplace really inserts. The pointer is taken from the stored
    // element, not from the local icoon, which has been moved from and ends with this call.
    return &g.emplace(sleutel, std::move(*icoon)).first->second;
}

// Counts the icons parsed with success so far, not the keys available: it starts at zero and grows
// by one at the first successful request for a key.
int SVGIcoon::aantalGeparseerd()
{
    return int(geparseerd().size());
}
