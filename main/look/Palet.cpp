/*
 * Maps stored colour texts to the texts shown in each theme. Constant tables feed hash maps that
 * are built on first use and then only read. A text first goes through canoniek, which turns its
 * known forms into the row's dark colour; normaliseer then picks the column for the theme and the
 * colour-blind switch. toonHex tries the status colours and keyword variants first, so it can
 * answer differently from normaliseerHex. Table texts are upper case and compared exactly, so
 * input is upper-cased before a lookup.
 */
#include "look/Palet.h"

#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "platform/Blanco.h"
#include "texts/Teksten.h"

#include <QHash>

#include <array>
#include <cmath>

namespace Palet {

namespace {

// One named colour with everything that stands for it, row by row.
struct Rij {
    const char* naam;
    // The key of the row: aliases lead to it and rijVoor finds the row by it, so it must be unique
    // and in upper case.
    const char* donker;
    const char* licht;
    const char* cvdDonker;
    const char* cvdLicht;
    // The three bron colours are input only: recognised as aliases of donker and not given out.
    const char* bronA;
    const char* bronB;
    const char* bronC;
};

constexpr std::array<Rij, 10> rijen{{
    {"Korenbloem", "#3288E0", "#0D6ABB", "#EE5511", "#7C3E00", "#CB9094", "#CC6677", "#A63B0B"},
    {"Olijf", "#B4DB72", "#2C4D01", "#EE66AA", "#8D026F", "#4E84C4", "#4477AA", "#A64776"},
    {"Framboos", "#E676C9", "#8A1773", "#779966", "#544924", "#2FB67C", "#44AA99", "#536B47"},
    {"Koper", "#B07C54", "#602D00", "#CC77DD", "#59349A", "#D8972B", "#DDCC77", "#8E539A"},
    {"Violet", "#A18BF3", "#5836A6", "#AADD99", "#667257", "#B7A6BE", "#AA4499", "#769A6B"},
    {"Perzik", "#FCB2A5", "#833830", "#9966FF", "#A242D3", "#9A9AA2", "#BBBBBB", "#6B47B2"},
    {"Orchidee", "#DEADFD", "#9351AC", "#DDCCFF", "#8B65A7", "#6E5878", "#882255", "#9A8EB2"},
    {"Zand", "#A0902A", "#5F4E07", "#88EECC", "#537D7D", "#E0454B", "#CC3311", "#5FA68E"},
    {"Lila", "#C3CFF9", "#2D3673", "#22BB44", "#108836", "#8BA4D1", "#88CCEE", "#17822F"},
    {"Pruim", "#AB72A6", "#5B194C", "#DDCC22", "#956F00", "#A3D9B1", "#117733", "#9A8E17"},
}};

// Keyword colour -> colour-blind alternative for the dark and for the light theme.
struct CvdVariant {
    // Must equal the text toonHex looks up, in upper case. Zand and Lila have no entry here and
    // get their colour-blind form from rijen.
    const char* kleur;
    const char* donker;
    const char* licht;
};

constexpr std::array<CvdVariant, 10> cvdVarianten{{
    {"#E1A33F", "#F7C016", "#9B5C00"},
    {"#EE6A6F", "#D97634", "#7B1201"},
    {"#B07C54", "#F868EE", "#890B9F"},
    {"#A18BF3", "#C7FFC2", "#587D71"},
    {"#B4DB72", "#F949B6", "#C33BA0"},
    {"#E676C9", "#8CAF91", "#474651"},
    {"#FCB2A5", "#C14DFE", "#580CD0"},
    {"#DEADFD", "#F9B9E7", "#466ED8"},
    {"#AB72A6", "#C7CB67", "#7F763C"},
    {"#3288E0", "#F86500", "#6E4939"},
}};

QString t(const char* s)
{
    return QString::fromLatin1(s);
}

// Leads the other forms of a named colour to its donker, which is canonical, so one lookup is
// enough. insert replaces an earlier value, so a later loop wins where two sets share a colour.
const QHash<QString, QString>& aliassen()
{
    static const QHash<QString, QString> a = [] {
        QHash<QString, QString> h;
        for (const Rij& r : rijen) {
            h.insert(t(r.bronA), t(r.donker));
            h.insert(t(r.bronB), t(r.donker));
        }
        // toonHex and naam() take #E0A800 as a status colour before this alias counts;
        // canoniekeHex and normaliseerHex do turn it into Zand.
        h.insert(QStringLiteral("#46C792"), QStringLiteral("#AB72A6"));
        h.insert(QStringLiteral("#E0A800"), QStringLiteral("#A0902A"));
        for (const Rij& r : rijen)
            h.insert(t(r.licht), t(r.donker));
        for (const Rij& r : rijen) {
            h.insert(t(r.cvdDonker), t(r.donker));
            h.insert(t(r.cvdLicht), t(r.donker));
            h.insert(t(r.bronC), t(r.donker));
        }
        return h;
    }();
    return a;
}

const QHash<QString, std::pair<QString, QString>>& cvdVariantTabel()
{
    static const QHash<QString, std::pair<QString, QString>> v = [] {
        QHash<QString, std::pair<QString, QString>> h;
        for (const CvdVariant& c : cvdVarianten)
            h.insert(t(c.kleur), {t(c.donker), t(c.licht)});
        return h;
    }();
    return v;
}

// Other orange and red shades taken as the status colours.
const QHash<QString, QString>& statusVervanging()
{
    static const QHash<QString, QString> v{
        {QStringLiteral("#D8972B"), QStringLiteral("#E1A33F")},
        {QStringLiteral("#E0454B"), QStringLiteral("#EE6A6F")},
        {QStringLiteral("#E0A800"), QStringLiteral("#E1A33F")},
    };
    return v;
}

// The dark status colours' light twins (the light theme's let_op and live).
const QHash<QString, QString>& statusLicht()
{
    // QColor::name() gives lower case, so both sides are upper-cased to match the other tables.
    static const QHash<QString, QString> v = [] {
        const auto hex = [](const QColor& c) { return c.name().toUpper(); };
        const ThemaTokens& d = ThemaTokens::donker();
        const ThemaTokens& l = ThemaTokens::licht();
        return QHash<QString, QString>{{hex(d.let_op), hex(l.let_op)}, {hex(d.live), hex(l.live)}};
    }();
    return v;
}

// Exact comparison: pass a text that has been through canoniek, or a lower-case colour finds no
// row. The pointer leads into the constant table and stays valid.
const Rij* rijVoor(const QString& donker)
{
    for (const Rij& r : rijen) {
        if (donker == QLatin1String(r.donker))
            return &r;
    }
    return nullptr;
}

QString canoniek(const QString& tekst)
{
    if (!tekst.startsWith(u'#'))
        return tekst;
    const QString hoofd = tekst.toUpper();
    // A light twin such as #0d6abb becomes #3288E0 here; a dark colour is no alias and only gets
    // its upper case below; an unknown #12ab34 keeps its own case.
    if (auto it = aliassen().constFind(hoofd); it != aliassen().constEnd())
        return *it;
    if (keuzeKleuren().contains(hoofd))
        return hoofd;
    return tekst;
}

QString normaliseer(const QString& tekst, bool licht, bool cvd)
{
    const QString x = canoniek(tekst);
    const Rij* r = rijVoor(x);
    if (!r)
        return x;
    // Colour-blind mode replaces the colour in both themes: #3288E0 gives #EE5511 in the dark one
    // and #7C3E00 in the light one.
    if (cvd)
        return t(licht ? r->cvdLicht : r->cvdDonker);
    return licht ? t(r->licht) : x;
}

// WCAG 2.0 relative luminance of 0-255 channels.
double luminantie(double r, double g, double b)
{
    const auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrastMetWit(double r, double g, double b)
{
    return 1.05 / (luminantie(r, g, b) + 0.05);
}

} // namespace

const QList<BenoemdeKleur>& benoemdeKleuren()
{
    static const QList<BenoemdeKleur> lijst = [] {
        QList<BenoemdeKleur> l;
        for (const Rij& r : rijen)
            l.append({t(r.naam), t(r.donker), t(r.licht)});
        return l;
    }();
    return lijst;
}

const QStringList& keuzeKleuren()
{
    static const QStringList lijst = [] {
        QStringList l;
        for (const Rij& r : rijen)
            l.append(t(r.donker));
        return l;
    }();
    return lijst;
}

const QString& standaardHex()
{
    static const QString pruim = QStringLiteral("#AB72A6");
    return pruim;
}

const QStringList& keuzeLijst()
{
    // The dark theme's attention and live colours, then eight named colours.
    static const QStringList lijst{
        QStringLiteral("#E1A33F"), QStringLiteral("#EE6A6F"), QStringLiteral("#B07C54"), QStringLiteral("#A18BF3"),
        QStringLiteral("#B4DB72"), QStringLiteral("#E676C9"), QStringLiteral("#FCB2A5"), QStringLiteral("#DEADFD"),
        QStringLiteral("#AB72A6"), QStringLiteral("#3288E0"),
    };
    return lijst;
}

bool isLicht()
{
    return ThemaStaat::gedeeld().licht();
}

bool isCvd()
{
    return ThemaStaat::gedeeld().cvd();
}

std::optional<QString> canoniekeHex(const std::optional<QString>& tekst)
{
    if (!tekst)
        return std::nullopt;
    return canoniek(*tekst);
}

QString naam(const QString& tekst)
{
    // Status shades go first, as some are aliases too: #E0454B is named koraal here, while
    // canoniek alone would make it Zand.
    const QString hoofd = tekst.toUpper();
    const QString status = statusVervanging().value(hoofd, hoofd);
    if (status == QLatin1String("#E1A33F"))
        return Teksten::tekst("kleur.amber");
    if (status == QLatin1String("#EE6A6F"))
        return Teksten::tekst("kleur.koraal");
    if (const Rij* r = rijVoor(canoniek(tekst)))
        return Teksten::tekst(QStringLiteral("kleur.") + QString::fromLatin1(r->naam).toLower());
    return Teksten::tekst("kleur.eigen");
}

std::optional<QString> normaliseerHex(const std::optional<QString>& tekst, bool licht, bool cvd)
{
    if (!tekst)
        return std::nullopt;
    return normaliseer(*tekst, licht, cvd);
}

QString toonHex(const QString& tekst, bool licht, bool cvd)
{
    if (!tekst.startsWith(u'#'))
        return tekst;
    const QString hoofd = tekst.toUpper();
    QString x;
    // The order matters: #D8972B is an alias of Koper but must become the status colour #E1A33F.
    // The dark status colours are unknown to canoniek, which would leave them in lower case and
    // make them miss the tables below.
    if (auto it = statusVervanging().constFind(hoofd); it != statusVervanging().constEnd())
        x = *it;
    else if (statusLicht().contains(hoofd))
        x = hoofd;
    else
        x = canoniek(tekst);

    if (cvd) {
        // The keyword variants win over the row: #3288E0 in the light theme gives #6E4939, not the
        // #7C3E00 of its row. Colours without a variant fall through to the row.
        if (auto it = cvdVariantTabel().constFind(x); it != cvdVariantTabel().constEnd())
            return licht ? it->second : it->first;
        return normaliseer(x, licht, true);
    }
    if (!licht)
        return x;
    if (auto it = statusLicht().constFind(x); it != statusLicht().constEnd())
        return *it;
    return normaliseer(x, true, isCvd());
}

QString aangepasteKleur(const QString& tekst, bool licht)
{
    if (!licht)
        return tekst.toUpper() == QLatin1String("#6E5878") ? QStringLiteral("#9B83AB") : tekst;

    QStringView s = Blanco::zonderBredeRand(tekst);
    if (s.startsWith(u'#'))
        s = s.sliced(1);
    const std::optional<quint32> getal = s.size() == 6 ? Kleur::leesHexGetal(s) : std::nullopt;
    if (!getal)
        return tekst;

    double r = (*getal >> 16) & 0xFF;
    double g = (*getal >> 8) & 0xFF;
    double b = *getal & 0xFF;
    constexpr double genoeg = 3.2;
    if (contrastMetWit(r, g, b) >= genoeg)
        return tekst;
    // Each step takes a tenth off all three channels, which keeps their proportions. White, the
    // brightest start, has contrast 1 and after six steps about 135.5 a channel, so it comes back
    // as #888888 and the limit of 14 is not reached.
    for (int stap = 0; stap < 14 && contrastMetWit(r, g, b) < genoeg; ++stap) {
        r *= 0.9;
        g *= 0.9;
        b *= 0.9;
    }
    // Rounding waits until here, so the steps do not add up rounding errors. The leading zero
    // keeps 7 as 07.
    const auto twee = [](double c) {
        return QStringLiteral("%1").arg(qRound(std::clamp(c, 0.0, 255.0)), 2, 16, QLatin1Char('0'));
    };
    return QStringLiteral("#") + twee(r) + twee(g) + twee(b);
}

} // namespace Palet
