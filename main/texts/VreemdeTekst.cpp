#include "texts/VreemdeTekst.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace VreemdeTekst {

namespace {

// Past this many UTF-16 units nothing is read: a runaway text costs no more than this.
constexpr qsizetype maxLezen = 64 * 1024;
// Marks on one character beyond this only stack into a smear over the line.
constexpr int maxTekensOpEen = 6;

constexpr char16_t fsi = 0x2068;
constexpr char16_t pdi = 0x2069;

enum class Soort { weg, wit, onzichtbaar, teken, markering };

Soort soortVan(char32_t c)
{
    // Noncharacters: never meant for interchange.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return Soort::weg;
    // Letters that draw as nothing, used to make a blank look like text.
    if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800)
        return Soort::wit;
    // The grapheme joiner draws nothing and only holds marks apart.
    if (c == 0x034F)
        return Soort::weg;
    // Joiners shape the letters beside them; selectors pick a glyph's form.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF))
        return Soort::onzichtbaar;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
        return (c >= 0x09 && c <= 0x0D) || c == 0x85 ? Soort::wit : Soort::weg;
    case QChar::Other_Format: // direction controls, zero-width spaces, soft hyphens, tags
    case QChar::Other_Surrogate:
        return Soort::weg;
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return Soort::wit;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return Soort::markering;
    default:
        return Soort::teken;
    }
}

// The kept characters; empty when none of them is visible.
QString gefilterd(QStringView ruw)
{
    const QStringView te = ruw.first(std::min(ruw.size(), maxLezen));
    QString uit;
    uit.reserve(std::min<qsizetype>(te.size(), maxEenheden * 2));
    bool zichtbaar = false;
    bool witWacht = false;
    int tekensOpEen = 0;
    for (qsizetype i = 0; i < te.size(); ++i) {
        const QChar c = te.at(i);
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < te.size() && te.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, te.at(i + 1));
            ++i;
        } else if (c.isSurrogate()) {
            continue; // a half of a pair alone means nothing
        }
        const Soort soort = soortVan(code);
        if (soort == Soort::weg)
            continue;
        if (soort == Soort::wit) {
            witWacht = !uit.isEmpty();
            tekensOpEen = 0;
            continue;
        }
        if (soort == Soort::markering && ++tekensOpEen > maxTekensOpEen)
            continue;
        if (soort == Soort::teken)
            tekensOpEen = 0;
        if (witWacht)
            uit += u' ';
        witWacht = false;
        zichtbaar = zichtbaar || soort != Soort::onzichtbaar;
        if (QChar::requiresSurrogates(code)) {
            uit += QChar(QChar::highSurrogate(code));
            uit += QChar(QChar::lowSurrogate(code));
        } else {
            uit += QChar(char16_t(code));
        }
        // Far more than can be shown: the rest is not worth reading.
        if (uit.size() > 4 * maxEenheden)
            break;
    }
    return zichtbaar ? uit : QString();
}

// The text cut at a character's end, by count and by length.
QString begrensd(const QString& tekst)
{
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, tekst);
    qsizetype tekens = 0;
    // Where a cut text ends, with room for the "…".
    qsizetype pasTot = 0;
    for (qsizetype volgende = grenzen.toNextBoundary(); volgende >= 0; volgende = grenzen.toNextBoundary()) {
        ++tekens;
        if (tekens > maxTekens || volgende > maxEenheden) {
            if (pasTot == 0) {
                // One character longer than the bound (marks and joiners without
                // end): cut between code points, never inside a pair.
                pasTot = maxEenheden - 1;
                if (tekst.at(pasTot - 1).isHighSurrogate())
                    --pasTot;
            }
            QString kort = tekst.left(pasTot);
            while (kort.endsWith(u' '))
                kort.chop(1);
            return kort + QChar(0x2026);
        }
        if (tekens < maxTekens && volgende < maxEenheden)
            pasTot = volgende;
    }
    return tekst;
}

} // namespace

QString schoon(QStringView ruw)
{
    const QString tekst = gefilterd(ruw);
    if (tekst.isEmpty())
        return {};
    return QChar(fsi) + begrensd(tekst) + QChar(pdi);
}

} // namespace VreemdeTekst
