/*
 * Breaks texts into lines by letting QTextLayout choose each break and copying the pieces out as
 * strings. positie counts the characters handed out so far and must keep step with the layout;
 * when the two part, the rest goes out one grapheme a line. lijnen runs each text through this
 * with its own font and returns one flat list.
 */
#include "look/Regelbreker.h"

#include "look/Letter.h"
#include "look/TekstStijl.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The end of the grapheme after vanaf, so a surrogate pair or a letter with a combining accent
// stays whole. At the end of the text the finder gives -1 and the size is used.
int volgendeTeken(const QString& tekst, int vanaf)
{
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, tekst);
    grenzen.setPosition(vanaf);
    const qsizetype volgende = grenzen.toNextBoundary();
    return volgende < 0 ? int(tekst.size()) : int(volgende);
}

} // namespace

namespace Regelbreker {

QStringList breek(const QString& tekst, const QFont& letter, qreal breedte)
{
    static const QRegularExpression staartWit(QStringLiteral("\\s+$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QStringList uit;
    if (tekst.isEmpty())
        return uit;
    QTextLayout layout(tekst, letter);
    QTextOption optie;
    optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(optie);
    layout.setCacheEnabled(false);
    // The fonts are built at twice their size.
    const qreal ruimte = std::max<qreal>(0, breedte) * Letter::opbouw;
    int positie = 0;
    layout.beginLayout();
    while (positie < tekst.size()) {
        QTextLine lijn = layout.createLine();
        if (!lijn.isValid())
            break;
        // The layout fills the line only now; textLength means nothing before this.
        lijn.setLineWidth(ruimte);
        int lengte = lijn.textLength();
        // At least one character a line, or the text never ends.
        if (lengte <= 0)
            lengte = volgendeTeken(tekst, positie) - positie;
        QString stuk = tekst.mid(positie, lengte);
        // Only the copy is trimmed; positie still advances over the white space.
        stuk.remove(staartWit);
        uit.append(stuk);
        positie += lengte;
        if (lijn.textStart() + lijn.textLength() != positie)
            break; // the layout and we no longer agree: go on alone
    }
    layout.endLayout();
    // Only reached when the layout stopped early; breaks one character a line.
    while (positie < tekst.size()) {
        const int tot = volgendeTeken(tekst, positie);
        QString stuk = tekst.mid(positie, tot - positie);
        stuk.remove(staartWit);
        uit.append(stuk);
        positie = tot;
    }
    return uit;
}

QList<Lijn> lijnen(const QStringList& teksten, bool klein, qreal breedte)
{
    QList<Lijn> uit;
    for (qsizetype i = 0; i < teksten.size(); ++i) {
        // i counts texts, not lines: a first text that wraps keeps the large font on all its
        // lines.
        const QFont letter = (i > 0 && klein ? Stijlen::sfLeegKlein : Stijlen::sfLeeg).letter();
        for (const QString& stuk : breek(teksten.at(i), letter, breedte))
            uit.append({stuk, letter});
    }
    return uit;
}

} // namespace Regelbreker
