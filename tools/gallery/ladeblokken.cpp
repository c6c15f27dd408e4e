// The pieces the settings pages are built from: the drawer's menu entries and
// tabs in each state, its close button, section headings, key caps and links,
// and the credit and wrapping row layouts at several widths.

#include "Gallerij.h"
#include "Rust.h"
#include "controls/view/Knop.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/DKop.h"
#include "settings/view/LinkKnop.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/Toets.h"
#include "settings/view/TweeDelen.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace Gallerij;

// Builds one tall widget with real layouts and renders it whole, instead of painting each piece at
// a computed place. bouw fills the page from top to bottom and notes in Pagina which widgets are
// to be hovered; blad shows the page, lets the layouts settle, sends those widgets an enter event
// and renders the result. Look and language must be set before bouw, because colours and texts are
// read while the widgets are made. The height below is fixed, so a section added to bouw may need
// a larger one.
constexpr qreal hoogte = 1160;

// The page itself: the look's page colour with a rounded panel 10 inside the edges, the same
// ground that leegBlad paints for sheets drawn by hand. It reads its colours at each paint, unlike
// the text pieces below, which keep the colour they were made with.
class Vel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ThemaStaat::gedeeld().tokens().pagina);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::bg());
        p.drawRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 12, 12);
    }
};

// The menu column's colour behind its entries.
class Kolom : public QWidget {
public:
    Kolom() { setFixedWidth(139); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::zij());
    }
};

// A frame that shows the width a row layout was given.
class Kader : public QWidget {
public:
    // Only the width is fixed; the height follows from the layout inside, so the frame also shows
    // how tall the row becomes when its text wraps.
    explicit Kader(int breedte) { setFixedWidth(breedte); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Kleur::randSterk(), 1, Qt::DashLine));
        // Half a pixel inwards, so that the 1 wide line falls inside the widget and is not cut off
        // at its edge.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// Made without a parent; the layout it is added to gives it one, and with that an owner. The other
// builders here work the same way.
QWidget* titel(const QString& s)
{
    Regel::Inhoud in;
    in.tekst = s;
    in.letter = Letter::systeem(15, Gewicht::semibold);
    in.kleur = Kleur::fg1();
    return new Regel(in);
}

QWidget* onderschrift(const QString& s)
{
    Regel::Inhoud in;
    in.tekst = s;
    in.letter = Letter::mono(10.5);
    in.kleur = Kleur::fg3();
    return new Regel(in);
}

// One paragraph in one of two styles: the name or the smaller, paler licence text. The line height
// is 1.4 times the letter size in both: 12.5 gives 17.5 and 11.5 gives 16.1. Keep that ratio when
// changing a size.
TekstBlok* alinea(const QString& s, bool licentie)
{
    TekstOpmaak o;
    o.letter = Letter::systeem(licentie ? 11.5 : 12.5, licentie ? Gewicht::regular : Gewicht::medium);
    o.regelhoogte = licentie ? 16.1 : 17.5;
    o.kleur = licentie ? Kleur::fg3() : Kleur::fg1();
    return new TekstBlok({TekstDeel{s}}, o);
}

// Sends the enter event straight to the widget, so no real pointer is needed and several widgets
// can look hovered at once. The position is the centre of the widget's rect, so its layout must
// have run first.
void zweef(QWidget* w)
{
    const QPointF m = QRectF(w->rect()).center();
    QEnterEvent e(m, m, w->mapToGlobal(m));
    QApplication::sendEvent(w, &e);
    Gallerij::rondAf();
}

// vel owns all widgets through Qt's parent chain; zweven only points into that tree and is valid
// as long as vel lives. Moving a Pagina leaves the widgets where they are, so the pointers stay
// good.
struct Pagina {
    std::unique_ptr<Vel> vel;
    QList<QWidget*> zweven;
};

// One column with an entry for each menu page. gekozen marks an entry and zweeft notes one in
// pg.zweven for the hover that blad sends later. They may be the same id, as in the second column,
// which shows "opslag" marked and hovered together. An id that is not in menuPaginas() marks or
// hovers nothing.
QWidget* menuKolom(Pagina& pg, const QString& gekozen, const QString& zweeft)
{
    auto* kolom = new Kolom;
    auto* stapel = new QVBoxLayout(kolom);
    stapel->setContentsMargins(8, 8, 8, 8);
    stapel->setSpacing(2);
    for (const MenuPlek& plek : menuPaginas()) {
        const QString id = QLatin1String(plek.id);
        auto* item = new MenuItem(menuTitel(id), id == gekozen, [] {});
        if (id == zweeft)
            pg.zweven.append(item);
        stapel->addWidget(item);
    }
    // Takes the spare height, so the entries stay together at the top of the column.
    stapel->addStretch();
    return kolom;
}

Pagina bouw()
{
    Pagina pg;
    pg.vel = std::make_unique<Vel>();
    auto* stapel = new QVBoxLayout(pg.vel.get());
    stapel->setContentsMargins(int(marge), 26, int(marge), 26);
    stapel->setSpacing(10);

    stapel->addWidget(titel(QStringLiteral("Menu entries and display tabs: marked and hovered")));
    auto* menus = new QHBoxLayout;
    menus->setSpacing(24);
    menus->addWidget(menuKolom(pg, QStringLiteral("systeem"), QStringLiteral("audio")));
    menus->addWidget(menuKolom(pg, QStringLiteral("opslag"), QStringLiteral("opslag")));
    // The display tabs: General marked, Chat hovered.
    auto* tabs = new Kolom;
    auto* tabStapel = new QVBoxLayout(tabs);
    tabStapel->setContentsMargins(8 + 21, 8, 0, 8);
    tabStapel->setSpacing(0);
    for (int i = 0; i < weergaveTabs().size(); ++i) {
        auto* item = new SubItem(Teksten::tekst(weergaveTabs()[i].sleutel), i == 0, [] {});
        if (i == 1)
            pg.zweven.append(item);
        tabStapel->addWidget(item);
    }
    tabStapel->addStretch();
    menus->addWidget(tabs);
    auto* knoppen = new QVBoxLayout;
    knoppen->setSpacing(8);
    knoppen->addWidget(onderschrift(QStringLiteral("close: rest, hovered")));
    auto* sluitRij = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // The same button twice; only the second goes into zweven, so the pair shows rest and
        // hover side by side.
        auto* k = new Knop(QString(), Knoppen::paneelIcoon(), {.icoon = QStringLiteral("x"), .icoonMaat = 17}, {});
        if (i == 1)
            pg.zweven.append(k);
        sluitRij->addWidget(k);
    }
    sluitRij->addStretch();
    knoppen->addLayout(sluitRij);
    knoppen->addWidget(onderschrift(QStringLiteral("link: rest, hovered")));
    auto* rust = new LinkKnop(QStringLiteral("Restart the tour"), 13, [] {});
    auto* gezweefd = new LinkKnop(QStringLiteral("Privacy"), 12, [] {});
    pg.zweven.append(gezweefd);
    knoppen->addWidget(rust);
    knoppen->addWidget(gezweefd);
    knoppen->addStretch();
    // Stretch 1 gives this column the width that the three fixed columns of 139 leave over.
    menus->addLayout(knoppen, 1);
    stapel->addLayout(menus);

    stapel->addSpacing(12);
    stapel->addWidget(titel(QStringLiteral("Headings 0, 12 and 16 above, and key caps")));
    auto* koppen = new QHBoxLayout;
    koppen->setSpacing(24);
    auto* kopKolom = new QVBoxLayout;
    kopKolom->setSpacing(0);
    kopKolom->addWidget(new DKop(QStringLiteral("Info"), 0));
    kopKolom->addWidget(new DKop(QStringLiteral("Keyboard shortcuts"), DKop::eersteBoven));
    kopKolom->addWidget(new DKop(QStringLiteral("Credits and licences of the software this program is built on"),
                                 DKop::andereBoven));
    kopKolom->addStretch();
    koppen->addLayout(kopKolom, 1);
    auto* toetsen = new QVBoxLayout;
    toetsen->setSpacing(6);
    for (const QStringList& rij : {QStringList{"⌘F", "⌘K"}, QStringList{"⇧⌘G", "⇧ Enter"},
                                   QStringList{"Esc", "Space", "Ctrl+Shift+S"}}) {
        auto* r = new QHBoxLayout;
        r->setSpacing(4);
        for (const QString& t : rij)
            r->addWidget(new Toets(t));
        r->addStretch();
        toetsen->addLayout(r);
    }
    koppen->addLayout(toetsen, 1);
    stapel->addLayout(koppen);

    stapel->addSpacing(12);
    stapel->addWidget(titel(QStringLiteral("Credit rows at 400, 260 and 100: the licence column lines up")));
    for (int breedte : {400, 260, 100}) {
        stapel->addWidget(onderschrift(QStringLiteral("%1 wide").arg(breedte)));
        // Each element must be the same pair of QStrings, or the braced list has no single type to
        // loop over. A plain "Qt" in place of one QStringLiteral would not compile.
        for (const auto& [naam, licentie] : {std::pair{QStringLiteral("Qt"), QStringLiteral("LGPL-3.0")},
                                             std::pair{QStringLiteral("cpp-httplib, a header-only HTTP library"),
                                                       QStringLiteral("MIT License")},
                                             std::pair{QStringLiteral("Inter"), QStringLiteral("SIL Open Font License 1.1")}}) {
            auto* rij = new Kader(breedte);
            auto* lay = new CreditIndeling(rij);
            // Name first, licence second: the layout is only told the order.
            lay->addWidget(alinea(naam, false));
            lay->addWidget(alinea(licentie, true));
            stapel->addWidget(rij);
        }
    }

    stapel->addSpacing(12);
    stapel->addWidget(titel(QStringLiteral("Wrapping rows, 12 apart: side by side, and the second under the first")));
    // The same two pieces in a wide and a narrow frame, for the two arrangements the heading
    // names.
    for (int breedte : {420, 200}) {
        auto* rij = new Kader(breedte);
        auto* lay = new OmslagRij(12, rij);
        lay->addWidget(alinea(QStringLiteral("Version 1.4.2"), false));
        auto* link = new LinkKnop(QStringLiteral("Check for updates"), 12.5, [] {});
        lay->addWidget(link);
        stapel->addWidget(rij);
    }
    // Without this the height left over on the fixed page would be shared out among the rows
    // above.
    stapel->addStretch();
    return pg;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    zetTaal(QStringLiteral("en"));
    Pagina pg = bouw();
    // Must be set before show(): the page then counts as visible and gets its layout, but no
    // window appears.
    pg.vel->setAttribute(Qt::WA_DontShowOnScreen);
    pg.vel->resize(int(breedte), int(hoogte));
    pg.vel->show();
    // Lets the layouts place everything before zweef asks for the centre of each widget.
    QCoreApplication::processEvents();
    for (QWidget* w : pg.zweven)
        zweef(w);
    // Handles what the hovers posted, before the page is rendered.
    QCoreApplication::processEvents();
    // Sized in device pixels: at ratio 2 the height of 1160 becomes 2320 rows. With the ratio set
    // on the image, the painter still counts in page units.
    QImage beeld(QSize(int(breedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    pg.vel->render(&p);
    return beeld;
}

} // namespace

int ladeBlokkenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("lade-blokken"), blad, uit);
}
