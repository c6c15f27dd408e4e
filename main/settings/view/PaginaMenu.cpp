/*
 * Draws the drawer's page menu, with the display page's tabs as a sub menu below their own entry.
 * A click only tells LadeStaat which page or tab is wanted; the marking comes back through
 * PaginaMenu::werkBij(), which a Volger runs when either one changes and which passes the tab on
 * to the sub menu. The tables menuPaginas() and weergaveTabs() fix the order, and the lists of
 * items are matched to them by index, so both must keep the same length and order.
 */
#include "settings/view/PaginaMenu.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/Toegang.h"
#include "controls/view/TourDoel.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "settings/model/LadeStaat.h"
#include "texts/Teksten.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace {

// Measuring and painting both go through here, so a width is worked out with the same letter and
// line height that is drawn.
Regel::Inhoud menuRegel(const QString& tekst, const TekstStijl& stijl, Gewicht gewicht, const QColor& kleur,
                        std::optional<qreal> regelhoogte)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.letter = stijl.metGewicht(gewicht).letter();
    in.regelhoogte = regelhoogte;
    in.kleur = kleur;
    return in;
}

// The plate of both kinds of entry: the marked one tinted, a hovered one lit by deel.
QColor plaat(bool actief, qreal deel)
{
    // The marked entry ignores deel: hovering does not change its plate.
    if (actief)
        return Kleur::metDekking(Kleur::accentSterk(), MenuItem::actiefDekking);
    return Kleur::metDekking(Kleur::zweef(), deel);
}

void tekenPlaat(QPainter& p, const QRectF& vak, const QColor& kleur)
{
    // An unmarked entry that is not hovered has a fully transparent plate, so there is nothing to
    // draw.
    if (kleur.alpha() == 0)
        return;
    // Saved and restored so that the pen and brush do not carry over to the text drawn next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawRoundedRect(vak, MenuItem::straal, MenuItem::straal);
    p.restore();
}

} // namespace

// The ids do more than name a page: they go to kiesInstellingenPagina(), are compared with the
// page in LadeStaat and form the object names starting with "nav-". The constructor also looks for
// "weergave" among them.
const QList<MenuPlek>& menuPaginas()
{
    static const QList<MenuPlek> p{
        {"systeem", "settings.paginaSysteem"},         {"weergave", "settings.paginaWeergave"},
        {"audio", "settings.paginaAudio"},             {"woordenschat", "settings.paginaWoordenschat"},
        {"netwerk", "settings.paginaNetwerk"},         {"opslag", "settings.paginaOpslag"},
        {"sneltoetsen", "settings.paginaSneltoetsen"}, {"info", "settings.paginaInfo"},
    };
    return p;
}

const QList<MenuPlek>& weergaveTabs()
{
    // The ids are the display page's: "chat" shows the General tab, "transcript" the Chat tab.
    static const QList<MenuPlek> t{
        {"chat", "settings.weergaveAlgemeen"},
        {"transcript", "settings.weergaveChat"},
        {"kanaalgroep", "settings.weergaveKanaalGroep"},
        {"trefwoorden", "settings.weergaveTrefwoorden"},
    };
    return t;
}

// An id that is not in the table gets the title of the info page.
QString menuTitel(const QString& id)
{
    for (const MenuPlek& plek : menuPaginas())
        if (id == QLatin1String(plek.id))
            return Teksten::tekst(plek.sleutel);
    return Teksten::tekst("settings.paginaInfo");
}

MenuItem::MenuItem(QString tekst, bool actief, std::function<void()> actie, QWidget* ouder)
    : LadeKnop(std::move(actie), zweefDuur, ouder)
    , m_tekst(std::move(tekst))
    , m_actief(actief)
{
    // The checked state mirrors m_actief, which lets the button report itself as a selected tab.
    setCheckable(true);
    setChecked(actief);
    setFixedHeight(hoogte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Toegang::knop(this, QAccessible::PageTab);
    noem(m_tekst);
}

void MenuItem::zet(const QString& tekst, bool actief)
{
    // werkBij() calls this on all items at each change, while usually only two of them differ; the
    // rest skip the repaint. The layout is bothered only when the text itself changes.
    if (tekst == m_tekst && actief == m_actief)
        return;
    if (tekst != m_tekst) {
        m_tekst = tekst;
        noem(m_tekst);
        updateGeometry();
    }
    m_actief = actief;
    setChecked(actief);
    update();
}

QColor MenuItem::tekstKleur() const
{
    if (m_actief)
        return Kleur::accent();
    return Kleur::meng(Kleur::fg1(), Kleur::fg2(), zweefDeel());
}

QColor MenuItem::vlakKleur() const
{
    return plaat(m_actief, zweefDeel());
}

// Measured at medium weight even while the entry is painted regular, so marking it does not make
// it ask for more width.
QSize MenuItem::sizeHint() const
{
    const Regel::Inhoud in = menuRegel(m_tekst, Stijlen::menuItem, Gewicht::medium, {}, std::nullopt);
    return {int(std::ceil(Regel::kader(in).breedte + 2 * binnen)), hoogte};
}

QSize MenuItem::minimumSizeHint() const
{
    // Lets the layout squeeze the entry below its text; paintEvent() cuts the text to what is
    // left.
    return {0, hoogte};
}

void MenuItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF vak(rect());
    tekenPlaat(p, vak, vlakKleur());
    Regel::Inhoud in = menuRegel(m_tekst, Stijlen::menuItem, m_actief ? Gewicht::medium : Gewicht::regular, tekstKleur(),
                                 std::nullopt);
    in.afkappen = true;
    const TekstLijn lijn = Regel::lijnVoor(in);
    p.save();
    p.translate(binnen, KitTekenen::opPixel(p, (height() - lijn.hoogte) / 2));
    lijn.tekenDun(p, width() - 2 * binnen, 0);
    p.restore();
    tekenFocus(p, vak, straal);
}

// The hover duration of 0 means no fade: vlakKleur() uses just on or off.
SubItem::SubItem(QString tekst, bool actief, std::function<void()> actie, QWidget* ouder)
    : LadeKnop(std::move(actie), 0, ouder)
    , m_tekst(std::move(tekst))
    , m_actief(actief)
{
    setCheckable(true);
    setChecked(actief);
    setFixedHeight(hoogte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Toegang::knop(this, QAccessible::PageTab);
    noem(m_tekst);
}

void SubItem::zet(const QString& tekst, bool actief)
{
    if (tekst == m_tekst && actief == m_actief)
        return;
    if (tekst != m_tekst) {
        m_tekst = tekst;
        noem(m_tekst);
        updateGeometry();
    }
    m_actief = actief;
    setChecked(actief);
    update();
}

QColor SubItem::tekstKleur() const
{
    // Hovering lights the plate only.
    return m_actief ? Kleur::accent() : Kleur::fg2();
}

QColor SubItem::vlakKleur() const
{
    return plaat(m_actief, zweeft() ? 1 : 0);
}

// The widget is overloop wider than its plate, which gives a long text room to run past the plate.
// The floor of 0 keeps the plate from a negative width in a very narrow menu.
QRectF SubItem::plaatVak() const
{
    return QRectF(0, 0, std::max(width() - overloop, 0), height());
}

qreal SubItem::tekstBreedte() const
{
    return Regel::kader(menuRegel(m_tekst, Stijlen::subItem, Gewicht::regular, {}, vakHoogte)).breedte;
}

QSize SubItem::sizeHint() const
{
    // Rounded up before overloop is added, so the plate by itself is wide enough for the text and
    // its margins.
    return {int(std::ceil(tekstBreedte() + 2 * binnen)) + overloop, hoogte};
}

QSize SubItem::minimumSizeHint() const
{
    return {0, hoogte};
}

void SubItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF vak = plaatVak();
    tekenPlaat(p, vak, vlakKleur());
    const Regel::Inhoud in = menuRegel(m_tekst, Stijlen::subItem, Gewicht::regular, tekstKleur(), vakHoogte);
    const TekstLijn lijn = Regel::lijnVoor(in);
    p.save();
    p.translate(binnen, KitTekenen::opPixel(p, (height() - vakHoogte) / 2));
    // Drawn at its full width and not cut at the plate, unlike a page entry.
    lijn.tekenDun(p, tekstBreedte(), 0);
    p.restore();
    tekenFocus(p, vak, MenuItem::straal);
}

// The click actions hold a pointer to lade, which must therefore outlive the menu. All items start
// unmarked until werkBij() is called.
SubMenu::SubMenu(LadeStaat& lade, QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    // The left margin leaves room for the vertical line that paintEvent() draws at inspringing,
    // with naLijn between that point and the items.
    stapel->setContentsMargins(inspringing + naLijn, 0, 0, onder);
    stapel->setSpacing(0);
    LadeStaat* l = &lade;
    for (const MenuPlek& tab : weergaveTabs()) {
        const QString id = QLatin1String(tab.id);
        auto* item = new SubItem(Teksten::tekst(tab.sleutel), false, [l, id] { l->kiesWeergaveTab(id); }, this);
        item->setObjectName(QStringLiteral("subnav-") + id);
        TourDoel::zet(item, QStringLiteral("subnav-") + id);
        stapel->addWidget(item);
        m_items.append(item);
    }
    m_groep = new PijlGroep(this);
    m_groep->zet({m_items.begin(), m_items.end()});
    volgThema(this);
}

void SubMenu::werkBij(const QString& tab)
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->zet(Teksten::tekst(weergaveTabs()[i].sleutel), tab == QLatin1String(weergaveTabs()[i].id));
    // Refreshed last, when all the items have their new marking.
    m_groep->werkBij();
}

void SubMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRectF(inspringing, 0, 1, height()), Kleur::rand());
}

PaginaMenu::PaginaMenu(LadeStaat& lade, QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(tussen);
    LadeStaat* l = &lade;
    for (const MenuPlek& pagina : menuPaginas()) {
        const QString id = QLatin1String(pagina.id);
        auto* item = new MenuItem(Teksten::tekst(pagina.sleutel), false, [l, id] { l->kiesInstellingenPagina(id); }, this);
        item->setObjectName(QStringLiteral("nav-") + id);
        TourDoel::zet(item, QStringLiteral("nav-") + id);
        auto* inset = new QHBoxLayout;
        // The inset at the right goes for the page entries only; the sub menu gets the full width.
        // nodigeBreedte() counts it the same way.
        inset->setContentsMargins(0, 0, rechts, 0);
        inset->addWidget(item);
        stapel->addLayout(inset);
        m_items.append(item);
        // Puts the sub menu right under its page. This is the one place where m_sub is set, and
        // werkBij() uses it unchecked, so the table has to keep an entry with this id.
        if (id == QLatin1String("weergave")) {
            m_sub = new SubMenu(lade, this);
            m_sub->hide();
            stapel->addWidget(m_sub);
        }
    }
    stapel->addStretch();
    m_groep = new PijlGroep(this);
    m_groep->zet({m_items.begin(), m_items.end()});
    // Comes after the loop because werkBij() needs the items, the sub menu and the group. The
    // language is followed separately, since the same call also renews the texts.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

// Works from the tables instead of the widgets, so the tabs count even while the sub menu is
// hidden and the width does not jump when it opens. The sums repeat the margins used in the
// constructors and size hints: a margin changed there has to change here as well.
int PaginaMenu::nodigeBreedte()
{
    qreal b = 0;
    for (const MenuPlek& pagina : menuPaginas()) {
        const Regel::Inhoud in =
            menuRegel(Teksten::tekst(pagina.sleutel), Stijlen::menuItem, Gewicht::medium, {}, std::nullopt);
        b = std::max(b, Regel::kader(in).breedte + 2 * MenuItem::binnen + rechts);
    }
    for (const MenuPlek& tab : weergaveTabs()) {
        const Regel::Inhoud in =
            menuRegel(Teksten::tekst(tab.sleutel), Stijlen::subItem, Gewicht::regular, {}, SubItem::vakHoogte);
        b = std::max(b, SubMenu::inspringing + SubMenu::naLijn + Regel::kader(in).breedte + 2 * SubItem::binnen
                            + SubItem::overloop);
    }
    // Rounded up once at the end, so a widest entry of 140.2 asks for 141 and is not cut.
    return int(std::ceil(b));
}

// Gives null for an id that is not in the table.
MenuItem* PaginaMenu::item(const QString& id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (id == QLatin1String(menuPaginas()[i].id))
            return m_items[i];
    return nullptr;
}

void PaginaMenu::werkBij()
{
    // Both values are read on each run, before tracking stops, so a change of tab is followed even
    // while another page is open.
    const QString pagina = m_lade.instellingenPagina();
    const QString tab = m_lade.weergaveTab();
    Waarneming::ZonderVolgen stil;
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->zet(Teksten::tekst(menuPaginas()[i].sleutel), pagina == QLatin1String(menuPaginas()[i].id));
    m_sub->werkBij(tab);
    m_sub->setVisible(pagina == QLatin1String("weergave"));
    m_groep->werkBij();
}
