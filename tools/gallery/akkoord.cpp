// The terms screen as the window shows it: before the document was read,
// after scrolling to its end, and with the language list open.

#include "controls/view/KeuzePopup.h"
#include "controls/view/WebScroll.h"
#include "Gallerij.h"
#include "kit/Vind.h"
#include "onboarding/view/AkkoordScherm.h"
#include "onboarding/view/TaalKnop.h"
#include "platform/Bundel.h"
#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

using namespace Gallerij;

// 820 less a margin of 28 on both sides: the screen is 764 wide.
constexpr int schermBreedte = int(breedte) - 2 * int(marge);
constexpr int schermHoogte = 600;
// Three sections, with 58 set aside for the heading above each 600-high window: 84 + 3 × 658 =
// 2058. A further section or a taller window has to be counted in here.
constexpr qreal hoogte = 84 + 3 * (58 + schermHoogte);

void rust()
{
    // Handling an event can post new ones, such as a layout request that follows a resize, so one
    // round may leave the screen half laid out.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One screen goes through all three states, each drawn before the next is set up. The third
// section therefore shows the document still scrolled to its end.
QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Terms screen: ") + look.naam,
                        QStringLiteral("The window at %1 × %2; device pixel ratio %3").arg(schermBreedte).arg(schermHoogte).arg(dpr));

    // The terms documents as the program ships them.
    Bundel::zetWortel(QStringLiteral(QN_GALLERIJ_STAGE));
    zetTaal(QStringLiteral("en"));
    // A real window, so the language list can open from it.
    AkkoordScherm scherm({}, {});
    scherm.resize(schermBreedte, schermHoogte);
    scherm.show();
    rust();
    // The screen is a top-level widget, so its own background is drawn only when
    // DrawWindowBackground is asked for.
    auto teken = [&](qreal boven) { scherm.render(&p, QPoint(int(marge), int(boven)), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground); };

    y = kop(p, y, QStringLiteral("Not read yet: Agree is off"));
    teken(y);
    y += schermHoogte;

    auto* scroller = eerste<WebScroll>(&scherm, QStringLiteral("documentScroll"));
    // The scroll bar's maximum comes from the laid-out document, so the first rust() has to run
    // before this.
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    rust();
    y = kop(p, y, QStringLiteral("Scrolled to the end: Agree is on"));
    teken(y);
    y += schermHoogte;

    y = kop(p, y, QStringLiteral("The language list open (Deutsch under the cursor)"));
    // The list's panel is rendered separately, on top of this picture of the screen.
    teken(y);
    auto* taalKnop = eerste<TaalKnop>(&scherm);
    QMouseEvent druk(QEvent::MouseButtonPress, QPointF(6, 6), taalKnop->mapToGlobal(QPointF(6, 6)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the press is handled, so the list can be asked for right away.
    QCoreApplication::sendEvent(taalKnop, &druk);
    if (KeuzePopup* open = KeuzePopup::huidig()) {
        open->model().wijsAan(QStringLiteral("de"));
        rust();
        QWidget* paneel = open->paneel();
        // From the panel's place on the desktop to its place in the screen; a panel at (500, 40)
        // there lands at (528, y + 40) on the sheet.
        const QPoint plek = scherm.mapFromGlobal(paneel->mapToGlobal(QPoint()));
        paneel->render(&p, plek + QPoint(int(marge), int(y)), QRegion(), QWidget::DrawChildren);
        open->sluit();
    }
    scherm.hide();
    // Runs the pending deleteLater() calls now, so nothing of this sheet lingers into the next
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return beeld;
}

} // namespace

int akkoordBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("akkoord"), blad, uit);
}
