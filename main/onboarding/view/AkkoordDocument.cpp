/*
 * Shows the terms text at its full height and leaves the scrolling to the scroll area around it.
 * The widget reports a height for the width it is given, measured on a copy of its document and
 * kept until the text or the width changes. Wheel turns and plain page keys go to the nearest
 * enclosing scroll area, which omhulsel() looks up on each call. The document is filled by
 * AkkoordScherm::opgemaakt, which turns the parsed blocks and runs into formatted text.
 */
#include "onboarding/view/AkkoordDocument.h"

#include "look/TekstStijl.h"
#include "onboarding/model/AkkoordOpmaak.h"
#include "onboarding/view/AkkoordScherm.h"

#include <QDesktopServices>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// Fonts for a text document: the build-scale fonts at their real size, which
// Qt 6.4 rounds to whole pixels.
QFont documentLetter(const TekstStijl& stijl)
{
    QFont f = stijl.letter();
    // Halves round away from zero: a size of 13.5 becomes 14, 13.4 becomes 13.
    f.setPixelSize(int(std::lround(stijl.grootte)));
    return f;
}

} // namespace

AkkoordDocument::AkkoordDocument(QWidget* ouder)
    : QTextBrowser(ouder)
{
    setObjectName(QStringLiteral("document"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                            | Qt::LinksAccessibleByMouse);
    // Otherwise QTextBrowser would load a clicked link itself, in place of the terms; the click
    // still arrives through anchorClicked.
    setOpenLinks(false);
    // Tab reaches the text: without a mouse it is read (and scrolled) by the keys.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Preferred);
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // No real width equals -1, so the next heightForWidth measures again. Without this a new
        // text at the same width would keep the old text's height.
        m_breedte = -1;
        updateGeometry();
    });
    // Only links out of the program; anything else in a terms text is not followed.
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // QUrl gives the scheme in lower case, so "HTTPS:" matches too. A relative link has an
        // empty scheme and does nothing.
        const QString schema = url.scheme();
        if (schema == QLatin1String("https") || schema == QLatin1String("http") || schema == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
    });
}

void AkkoordDocument::zetKleuren(const ThemaTokens& k)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, k.fg2);
    // Transparent, so the panel behind the text shows through.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    QColor keuze = k.accent;
    keuze.setAlphaF(0.35f);
    pal.setColor(QPalette::Highlight, keuze);
    pal.setColor(QPalette::HighlightedText, k.fg1);
    pal.setColor(QPalette::Link, k.accent);
    setPalette(pal);
}

int AkkoordDocument::heightForWidth(int breedte) const
{
    if (breedte != m_breedte) {
        // Measured on a copy: the widget lays its own document out at its own width.
        std::unique_ptr<QTextDocument> kopie(document()->clone());
        kopie->setTextWidth(breedte);
        m_breedte = breedte;
        // Rounded up so the last line is not cut off: 812.2 becomes 813.
        m_hoogte = int(std::ceil(kopie->size().height()));
    }
    return m_hoogte;
}

void AkkoordDocument::wheelEvent(QWheelEvent* e)
{
    QAbstractScrollArea* scroller = omhulsel();
    if (!scroller) {
        e->ignore();
        return;
    }
    QWidget* zicht = scroller->viewport();
    // The local position is recomputed for the receiving viewport; the rest is copied, so fine
    // touchpad deltas and scroll phases survive.
    QWheelEvent kopie(zicht->mapFromGlobal(e->globalPosition()), e->globalPosition(), e->pixelDelta(),
                      e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted(), e->source(),
                      e->pointingDevice());
    QCoreApplication::sendEvent(zicht, &kopie);
    // Passes the answer back: a turn the scroll area leaves unaccepted stays open for Qt to offer
    // to the parent.
    e->setAccepted(kopie.isAccepted());
}

void AkkoordDocument::focusInEvent(QFocusEvent* e)
{
    setCursorWidth(e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ? 1 : 0);
    QTextBrowser::focusInEvent(e);
}

void AkkoordDocument::keyPressEvent(QKeyEvent* e)
{
    setCursorWidth(1);
    QAbstractScrollArea* scroller = omhulsel();
    // With a modifier the key goes to the base class, so Shift+PageDown still extends the
    // selection.
    if (scroller && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) && e->modifiers() == Qt::NoModifier) {
        scroller->verticalScrollBar()->triggerAction(e->key() == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                                                   : QAbstractSlider::SliderPageStepSub);
        e->accept();
        return;
    }
    QTextBrowser::keyPressEvent(e);
}

QAbstractScrollArea* AkkoordDocument::omhulsel() const
{
    // The search starts at the parent, because this widget is a QAbstractScrollArea itself and
    // would otherwise find itself.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* scroller = qobject_cast<QAbstractScrollArea*>(w))
            return scroller;
    return nullptr;
}

void AkkoordScherm::opgemaakt(QTextDocument& document, const QString& tekst, const ThemaTokens& kleuren)
{
    const QFont gewoon = documentLetter(Stijlen::voorwaardenTekst);
    document.clear();
    document.setDefaultFont(gewoon);
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    QTextBlockFormat blok;
    // Adds the distance between the lines on top of their own height, instead of fixing the
    // height.
    blok.setLineHeight(Stijlen::voorwaardenTekst.regelafstand, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(blok);

    const QList<AkkoordOpmaak::Blok> blokken = AkkoordOpmaak::lees(tekst);
    for (qsizetype r = 0; r < blokken.size(); ++r) {
        // A cleared document already holds one block, which got its format above; inserting one
        // for the first item too would leave an empty line on top.
        if (r > 0)
            cursor.insertBlock(blok);
        const bool kop = blokken.at(r).kop;
        for (const AkkoordOpmaak::Loop& l : blokken.at(r).lopen) {
            // Bold wins over the heading weight: a bold run in a heading is bold, the rest of that
            // heading semibold.
            const Gewicht gewicht = l.vet ? Gewicht::bold : kop ? Gewicht::semibold : Gewicht::regular;
            QFont letter = documentLetter((kop ? Stijlen::voorwaardenKop : Stijlen::voorwaardenTekst).metGewicht(gewicht));
            // Code takes over the font family alone; size and weight stay those of the text or
            // heading around it.
            if (l.code)
                letter.setFamily(Stijlen::voorwaardenCode.letter().family());
            letter.setItalic(l.schuin);
            QTextCharFormat f;
            f.setFont(letter);
            f.setForeground(kop ? kleuren.fg1 : kleuren.fg2);
            if (!l.link.isEmpty()) {
                f.setAnchor(true);
                f.setAnchorHref(l.link);
                // Set after the normal colour, so a link in a heading gets the accent as well.
                f.setForeground(kleuren.accent);
            }
            cursor.insertText(l.tekst, f);
        }
    }
}
