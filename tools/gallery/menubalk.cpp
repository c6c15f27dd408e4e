// The window's menu bar in every look, in the look's own colours, with the
// File menu open on a hovered item and the View menu with its disabled items,
// drawn from the real bar over the real window.

#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "shell/app/Menubalk.h"
#include "shell/app/Venster.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

using namespace Gallerij;

constexpr qreal menuHoogte = 380;

void rust()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Opens the bar's menu at index i beside the sheet, hovers its item `licht`, and draws it at plek.
void tekenMenu(QPainter& p, QMenuBar* balk, int i, int licht, QPointF plek)
{
    QMenu* menu = balk->actions().at(i)->menu();
    if (!menu)
        return;
    menu->popup(QPoint(2000, 2000));
    rust();
    QList<QAction*> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a;
    if (licht >= 0 && licht < items.size())
        menu->setActiveAction(items.at(licht));
    rust();
    menu->render(&p, plek.toPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    menu->hide();
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    zetTaal(QStringLiteral("en"));
    QImage beeld = leegBlad(menuHoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Menu bar: ") + look.naam,
                        QStringLiteral("The look's colours, hover and disabled items included; device pixel ratio %1").arg(dpr));
    y = kop(p, y, QStringLiteral("The bar over the window; File open with Quit hovered, View with its disabled items"));

    Venster venster(true, nullptr);
    Menubalk menu;
    menu.venster = &venster;
    QMenuBar* balk = menu.bouw();
    venster.setMenuBar(balk);
    venster.resize(int(breedte - 2 * marge), 300);
    venster.show();
    rust();
    balk->render(&p, QPoint(int(marge), int(y)), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    const qreal onder = y + balk->height() + 2;
    tekenMenu(p, balk, 0, 6, QPointF(marge, onder));
    tekenMenu(p, balk, 2, 1, QPointF(marge + 330, onder));
    tekst(p, QPointF(marge, menuHoogte - 20), QStringLiteral("Disabled: no screen takes the commands before it loads"),
          Letter::systeem(11), Kleur::fg3());
    venster.hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return beeld;
}

} // namespace

int menubalkBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("menubalk"), blad, uit);
}
