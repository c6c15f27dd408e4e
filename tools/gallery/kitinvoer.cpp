// The kit's text field in its states, each in a box as a caller draws one,
// and the scroll container with its thumb, drawn from the real widgets.

#include "controls/view/Gedimd.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/WebScroll.h"
#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using namespace Gallerij;

// Draws four text fields and four scroll containers in fixed states, from real widgets on an
// offscreen board. Boxes, fields and containers are children of that board, while headings and
// captions are painted straight onto the sheet. The board is shown and activated first, then the
// focus, caret and scroll positions are set, and only then are its children painted over the
// sheet.
constexpr qreal hoogte = 640;

// The box a caller draws around the field; the accent ring marks focus.
class Kader : public QWidget {
public:
    // The ring follows this flag and not Qt's own focus, so the field that gets the real focus in
    // blad has to be the one whose box was made with true.
    Kader(bool focus, QWidget* ouder)
        : QWidget(ouder)
        , m_focus(focus)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Kleur::verzonken());
        p.setPen(QPen(m_focus ? Kleur::accent() : Kleur::randBediening(), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }

private:
    bool m_focus;
};

// Page content: numbered cue lines, a fixed number of them.
class Regels : public QWidget {
public:
    Regels(int aantal, QWidget* ouder = nullptr)
        : QWidget(ouder)
        , m_aantal(aantal)
    {
        // The fixed height decides whether the container has to scroll: 40 lines need 40 * 24 + 8
        // = 968 points and overflow, while 5 lines need 128 and fit in a box of 220.
        setFixedHeight(aantal * regel + 8);
    }

    // Both the fixed height and the painting use this, so the lines keep filling the widget
    // exactly when it changes.
    static constexpr int regel = 24;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < m_aantal; ++i) {
            // Starts 4 points down, half of the 8 added to the height, leaving the same space
            // below the last line.
            const qreal y = 4 + i * regel;
            if (i % 2)
                p.fillRect(QRectF(0, y, width(), regel), Kleur::zweef());
            tekst(p, {10, y + 16}, QStringLiteral("Q%1").arg(i + 1), Letter::mono(11.5), Kleur::fg3());
            tekst(p, {48, y + 16}, QStringLiteral("Licht %1 go, geluid volgt").arg(10 + i), Letter::systeem(13),
                  Kleur::fg1());
        }
    }

private:
    int m_aantal;
};

// Puts a field in its own box and returns the field; the box is its parent and belongs to the
// board, so nothing has to be deleted by hand. The parameter tekst hides the drawing function of
// that name within this body.
InvoerVeld* veld(QWidget* bord, QRectF vak, const QString& tekst, bool focus)
{
    auto* kader = new Kader(focus, bord);
    kader->setGeometry(vak.toRect());
    auto* v = new InvoerVeld({.letter = Letter::systeem(13)}, kader);
    v->setGeometry(kader->rect());
    v->zetTekst(tekst);
    v->setPlaceholderText(QStringLiteral("Zoek in transcript…"));
    return v;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Text field and scroll container: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    // The board is a shown window, so the focused field draws its caret.
    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.resize(int(breedte), int(hoogte));

    y = kop(p, y, QStringLiteral("Text fields (box drawn by the caller)"));
    // Four equal columns with three gaps of 16 between the margins.
    const qreal w = (breedte - 2 * marge - 3 * 16) / 4;
    const QStringList onderschrift{QStringLiteral("empty, placeholder"), QStringLiteral("filled"),
                                   QStringLiteral("focused, caret at end"), QStringLiteral("disabled")};
    InvoerVeld* gefocust = nullptr;
    for (int i = 0; i < 4; ++i) {
        const QRectF vak(marge + i * (w + 16), y, w, 28);
        const QString t = i == 0 ? QString() : QStringLiteral("Volgspot twee");
        auto* v = veld(&bord, vak, t, i == 2);
        if (i == 2)
            gefocust = v;
        if (i == 3) {
            v->setEnabled(false);
            // Dims the box, the field's parent, so that border and fill fade along with the text.
            gedimd(v->parentWidget(), true, 0.45);
        }
        tekst(p, {vak.left(), vak.bottom() + 18}, onderschrift.at(i), Letter::systeem(11), Kleur::fg3());
    }
    y += 60;

    y = kop(p, y, QStringLiteral("Scroll container: long (thumb), scrolled to the end, short, fixed gutter"));
    const qreal sw = (breedte - 2 * marge - 3 * 16) / 4;
    struct Geval {
        int regels;
        bool vast;
        bool eind;
    };
    // In order: many lines, many lines scrolled to the end, few lines, and few lines with the
    // fixed gutter.
    const QList<Geval> gevallen{{40, false, false}, {40, false, true}, {5, false, false}, {5, true, false}};
    QList<WebScroll*> scrolls;
    for (int i = 0; i < gevallen.size(); ++i) {
        const QRectF vak(marge + i * (sw + 16), y, sw, 220);
        auto* kader = new Kader(false, &bord);
        kader->setGeometry(vak.toRect());
        auto* s = new WebScroll(gevallen[i].vast, kader);
        s->setGeometry(kader->rect().adjusted(1, 4, -4, -4));
        s->zetInhoud(new Regels(gevallen[i].regels));
        scrolls.append(s);
    }

    bord.show();
    bord.activateWindow();
    QApplication::setActiveWindow(&bord);
    // The window is made active first, because a widget in an inactive window does not get the
    // keyboard focus and would draw no caret.
    gefocust->setFocus(Qt::OtherFocusReason);
    gefocust->setCursorPosition(int(gefocust->text().size()));
    QApplication::processEvents();
    for (int i = 0; i < scrolls.size(); ++i) {
        auto* bar = scrolls[i]->verticalScrollBar();
        // The range is known only after the events above have laid out the content. With a view of
        // 212 points the long page can scroll 968 - 212 = 756, so a third of that is 252; a page
        // that fits stays at 0.
        bar->setValue(gevallen[i].eind ? bar->maximum() : bar->maximum() / 3);
    }
    QApplication::processEvents();

    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int kitInvoerBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kit-invoer"), blad, uit);
}
