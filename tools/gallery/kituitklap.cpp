// The dropdown list of the audio set-up, open under its control: a header,
// checked, warning, dotted, disabled lines and a separator, drawn from the
// real widgets; and the list as the window holds it where no compositor runs.

#include "controls/view/KanaalMenu.h"
#include "controls/view/Knop.h"
#include "controls/view/UitklapAnker.h"
#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

using namespace Gallerij;
using Item = KanaalMenu::Item;

constexpr qreal uitklapHoogte = 790;

QList<Item> apparaten()
{
    const auto niets = [] {};
    return {
        {.id = "kop", .kop = true, .tekst = QStringLiteral("Apparaten")},
        {.id = "geen", .tekst = QStringLiteral("Kies apparaat"), .lijn = true, .actie = niets},
        {.id = "1", .tekst = QStringLiteral("Focusrite Scarlett 18i20 USB"), .aan = true,
         .stippen = {Kleur::hex("#E5484D"), Kleur::hex("#3E63DD")}, .actie = niets},
        {.id = "2", .tekst = QStringLiteral("Ingebouwde audio analoog stereo"), .stippen = {Kleur::hex("#30A46C")},
         .actie = niets},
        {.id = "3", .tekst = QStringLiteral("Zoom H6 (niet aangesloten)"), .waarschuw = true, .actie = niets},
        {.id = "4", .tekst = QStringLiteral("Verborgen apparaat"), .uit = true, .actie = niets},
        {.id = "5", .tekst = QStringLiteral("Een apparaat met een naam die veel te lang is voor de lijst"),
         .actie = niets},
    };
}

QList<Item> ingangen()
{
    QList<Item> uit;
    for (int i = 1; i <= 16; ++i)
        uit << Item{.id = QString::number(i), .tekst = QStringLiteral("Input %1").arg(i), .aan = i == 11,
                    .waarschuw = i == 11, .stippen = i == 4 ? QList<QColor>{Kleur::hex("#E5484D")} : QList<QColor>{},
                    .actie = [] {}};
    return uit;
}

// Opens a menu under knop, draws the panel onto the sheet and closes it again.
void tekenOpen(QPainter& p, QWidget& bord, QWidget* knop, QList<Item> items, int pijlen)
{
    UitklapAnker anker(knop);
    auto* menu = new KanaalMenu(std::move(items), 240, 340, [] {});
    anker.zetInhoud(menu);
    for (int i = 0; i < pijlen; ++i)
        menu->verwerkToets(Qt::Key_Down);
    if (QWidget* paneel = anker.paneel())
        paneel->render(&p, paneel->pos() - bord.pos(), QRegion(), QWidget::DrawChildren);
    anker.zetInhoud(nullptr);
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(uitklapHoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Dropdown list under its control: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));
    y = kop(p, y, QStringLiteral("Device menu (the cursor moved down once) and a long input menu opened at its checked line"));

    // The board is a real window, so the panel can open from it.
    QWidget bord;
    bord.setAttribute(Qt::WA_TranslucentBackground);
    bord.setGeometry(0, 0, int(breedte), int(uitklapHoogte));
    bord.show();

    auto* dev = new Knop(QStringLiteral("Focusrite Scarlett 18i20 USB"), Knoppen::secundair(),
                         {.icoon = QStringLiteral("chevron-down")}, {}, &bord);
    dev->show();
    dev->resize(dev->sizeHint());
    dev->move(int(marge), int(y));
    auto* in = new Knop(QStringLiteral("Input 11"), Knoppen::secundair(), {.icoon = QStringLiteral("chevron-down")}, {},
                        &bord);
    in->show();
    in->resize(in->sizeHint());
    in->move(int(marge) + 420, int(y));

    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    tekenOpen(p, bord, dev, apparaten(), 1);
    tekenOpen(p, bord, in, ingangen(), 0);

    // Where no compositor runs the panel is opaque: shown as the window holds
    // it after the arrows went down twice, each line they left its face again.
    y = kop(p, y + 340, QStringLiteral("No compositor: the device menu as the window holds it, the arrows down twice"));
    qputenv("QN_DOORZICHT", "0");
    {
        UitklapAnker anker(dev);
        auto* menu = new KanaalMenu(apparaten(), 240, 340, [] {});
        anker.zetInhoud(menu);
        if (QWidget* paneel = anker.paneel()) {
            for (int i = 0; i < 2; ++i) {
                QCoreApplication::processEvents();
                menu->verwerkToets(Qt::Key_Down);
            }
            QCoreApplication::processEvents();
            if (QBackingStore* winkel = paneel->backingStore())
                p.drawImage(QPointF(marge, y), static_cast<QImage*>(winkel->paintDevice())->copy());
        }
        anker.zetInhoud(nullptr);
    }
    qunsetenv("QN_DOORZICHT");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return beeld;
}

} // namespace

int kitUitklapBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kit-uitklap"), blad, uit);
}
