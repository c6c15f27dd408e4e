// The top-right buttons (the row at rest, one hovered; the more button with
// its menu open) and the edge strips in their four states, at rest and
// hovered, each also enlarged.

#include "Gallerij.h"
#include "Rust.h"
#include "controls/view/Knop.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/Randknoppen.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

using namespace Gallerij;

// Builds live widgets, brings them into the state to show and paints them onto one sheet. blad
// sets up two screen states, one with the right panel open and one folded with its menu open, and
// puts button rows and edge strips on them. The order matters: show the widgets, let the event
// loop run, send the hover, and only then render, because the image takes each widget as it is at
// that moment. While painting, y runs down the sheet and each block adds its own height to it.
// knoppenBladen hands blad to perLook, which calls it for each look and pixel ratio.
constexpr qreal groot = 3;
constexpr int stripHoogte = 150;

void rust()
{
    // Work posted while one round runs can be left for the next, so a single call may stop too
    // early.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void klaar(QWidget*)
{
    Gallerij::rondAf();
}

void zweef(QWidget* w)
{
    QEvent in(QEvent::Enter);
    QCoreApplication::sendEvent(w, &in);
    klaar(w);
}

// The painter is scaled, not a finished picture, so the widget draws itself at the larger size.
// The dotted frame comes after restore() and keeps its pen 1 wide: a widget of 100 by 28 with maal
// 3 gets a frame round 300 by 84, half a pixel outside it.
void vergroot(QPainter& p, QWidget& w, QPointF o, qreal maal)
{
    p.save();
    p.translate(o);
    p.scale(maal, maal);
    // DrawChildren without DrawWindowBackground leaves out the widget's own background, so the
    // sheet's colour stays behind it.
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
    p.setPen(QPen(Kleur::rand(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(o, QSizeF(w.size()) * maal).adjusted(-0.5, -0.5, 0.5, 0.5));
}

std::unique_ptr<SchermStaat> staat(bool ingeklapt, bool meerOpen)
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    s->panelen().klapRechtsIn(ingeklapt);
    if (meerOpen)
        s->panelen().openMeer();
    return s;
}

// A screen area the buttons keep to, transparent so the sheet shows through.
QWidget* vlak(QSize maat)
{
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->resize(maat);
    return w;
}

QImage blad(const Look& look, qreal dpr)
{
    zetTaal(QStringLiteral("en"));
    // Both states are declared before the surfaces and so destroyed after them: the rows are gone
    // before the panelen() and opdrachten() they were given.
    auto open = staat(false, false);
    auto dicht = staat(true, true);
    zetLook(look);

    const int vlakBreedte = int(breedte - 2 * marge);
    std::unique_ptr<QWidget> rijVlak(vlak({vlakBreedte, 52}));
    auto* rij = new IconenRechtsboven(open->panelen(), open->opdrachten(), rijVlak.get());
    std::unique_ptr<QWidget> rijZweeftVlak(vlak({vlakBreedte, 52}));
    auto* rijZweeft = new IconenRechtsboven(open->panelen(), open->opdrachten(), rijZweeftVlak.get());
    std::unique_ptr<QWidget> menuVlak(vlak({vlakBreedte, 290}));
    auto* meer = new IconenRechtsboven(dicht->panelen(), dicht->opdrachten(), menuVlak.get());
    for (QWidget* w : {rijVlak.get(), rijZweeftVlak.get(), menuVlak.get()})
        w->show();
    rust();
    // The second button, which the heading further down calls Export; the row needs at least two.
    zweef(rijZweeft->knoppen().at(1));
    Gallerij::rondAf();
    Q_UNUSED(rij);
    Q_UNUSED(meer);

    // The strips: left open, left folded, right open, right folded; at rest, then hovered.
    struct Strip {
        // Flags in the order of the list below: {true, true, false} is a left strip, folded, at
        // rest. The RandKnop constructor takes dicht first and links second.
        bool links;
        bool dicht;
        bool zweeft;
        QString onder;
    };
    const QList<Strip> strips{
        {true, false, false, "left, open"},    {true, true, false, "left, folded"},
        {false, false, false, "right, open"},  {false, true, false, "right, folded"},
        {true, false, true, "left, open, hover"}, {true, true, true, "left, folded, hover"},
        {false, false, true, "right, open, hover"}, {false, true, true, "right, folded, hover"},
    };
    // A std::vector, since a unique_ptr cannot be copied. It is filled in the order of strips, so
    // index i means the same strip in both; hover and captions depend on that.
    std::vector<std::unique_ptr<RandKnop>> knoppen;
    for (const Strip& s : strips) {
        auto k = std::make_unique<RandKnop>(s.dicht, s.links, std::function<void()>{});
        k->setAttribute(Qt::WA_DontShowOnScreen);
        k->resize(RandKnop::breedte, stripHoogte);
        k->show();
        knoppen.push_back(std::move(k));
    }
    rust();
    for (size_t i = 0; i < knoppen.size(); ++i)
        if (strips[int(i)].zweeft)
            zweef(knoppen[i].get());

    // The height is fixed and must hold all blocks: the enlarged strips start at 930, end at 1230
    // and have their last caption at 1257, while the sheet's panel ends at 1280.
    QImage beeld = leegBlad(1290, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Top-right buttons and edge strips: ") + look.naam,
                        QStringLiteral("English; device pixel ratio %1").arg(dpr));

    y = kop(p, y, QStringLiteral("Right panel open: the row at rest, then with Export hovered"));
    for (QWidget* w : {rijVlak.get(), rijZweeftVlak.get()}) {
        p.setPen(QPen(Kleur::rand(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(marge, y, vlakBreedte, 52).adjusted(0.5, 0.5, -0.5, -0.5));
        w->render(&p, QPoint(int(marge), int(y)), QRegion(), QWidget::DrawChildren);
        y += 60;
    }
    vergroot(p, *rijZweeft, {marge, y + 4}, groot);
    y += 4 + 28 * groot + 10;

    y = kop(p, y, QStringLiteral("Right panel folded: the more button with its menu open"));
    p.setPen(QPen(Kleur::rand(), 1, Qt::DotLine));
    // Only an outline, because the brush is still the NoBrush that vergroot set.
    p.drawRect(QRectF(marge, y, vlakBreedte, 290).adjusted(0.5, 0.5, -0.5, -0.5));
    menuVlak->render(&p, QPoint(int(marge), int(y)), QRegion(), QWidget::DrawChildren);
    y += 290 + 10;

    y = kop(p, y, QStringLiteral("Edge strips (the line: the column edge), then enlarged 2 times"));
    qreal x = marge;
    for (size_t i = 0; i < knoppen.size(); ++i) {
        const QPointF o(x, y + 4);
        // Painted before the strip, so the column line lies under it, at half the strip's width.
        p.fillRect(QRectF(o.x() + RandKnop::breedte / 2.0, o.y(), 1, stripHoogte), Kleur::rand());
        knoppen[i]->render(&p, o.toPoint(), QRegion(), QWidget::DrawChildren);
        // The enlarged row takes the same step, so each large strip starts right under its small
        // one, and at double width still leaves 42 before the next.
        x += RandKnop::breedte * 2 + 42;
    }
    y += 4 + stripHoogte + 16;
    x = marge;
    for (size_t i = 0; i < knoppen.size(); ++i) {
        vergroot(p, *knoppen[i], {x, y}, 2);
        // The part before the first comma, then the rest on a second line: "left, open, hover"
        // becomes "left" and "open, hover".
        tekst(p, {x, y + stripHoogte * 2 + 14}, strips[int(i)].onder.section(QLatin1Char(','), 0, 0),
              Letter::systeem(10), Kleur::fg3());
        tekst(p, {x, y + stripHoogte * 2 + 27}, strips[int(i)].onder.section(QLatin1Char(','), 1).trimmed(),
              Letter::systeem(10), Kleur::fg3());
        x += RandKnop::breedte * 2 + 42;
    }
    return beeld;
}

} // namespace

int knoppenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("knoppen"), blad, uit);
}
