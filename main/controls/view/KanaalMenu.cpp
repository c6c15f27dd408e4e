/*
 * Draws a scrollable list of choices with headers, check marks and coloured dots, and handles it
 * by mouse, keyboard and assistive technology. KanaalMenu owns the items, the measured text lines,
 * the hover and the cursor; KanaalMenuRijen paints them inside the scroller and turns pointer
 * positions into items. Mouse clicks and the Enter keys both end in kies, which runs the item's
 * action and then closes the list if the item asks for it. The items and their measured lines
 * share one index, so each change of the items must be followed by meet.
 */
#include "controls/view/KanaalMenu.h"

#include "controls/view/KlikBuitenWacht.h"
#include "controls/view/LijstToegang.h"
#include "controls/view/Rand.h"
#include "controls/view/UitklapAnker.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "platform/EigenWidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Inside a line: 6 before, the 14 wide check column, 6 between the parts, 11 after.
constexpr qreal lijnVoor = 6;
constexpr qreal vinkVak = 14;
constexpr qreal deelTussen = 6;
constexpr qreal lijnNa = 11;
constexpr qreal stipMaat = 7;
constexpr qreal lijnStraal = 5;
// A header: 6 above, 11 at either side.
constexpr qreal kopBoven = 6;
constexpr qreal kopZij = 11;

// The separator's room belongs to the item above it. Hit testing, highlight and visible area
// therefore cut the item's box back to the bare line or header height.
qreal itemHoogte(const KanaalMenu::Item& item)
{
    return (item.kop ? KanaalMenu::kopHoogte : KanaalMenu::lijnHoogte) + (item.lijn ? KanaalMenu::scheiding : 0);
}

TekstLijn lijnVan(const KanaalMenu::Item& item)
{
    Regel::Inhoud inhoud;
    inhoud.tekst = item.tekst;
    if (item.kop) {
        inhoud.zetStijl(Stijlen::uitklapKop);
    } else {
        inhoud.zetStijl(Stijlen::popupRegel);
        // A line's text may be cut short, since it shares its width with the dots and the list has
        // a maximum width.
        inhoud.afkappen = true;
    }
    return Regel::lijnVoor(inhoud);
}

qreal restBreedte(const QString& rest)
{
    return Letter::breedte(Stijlen::uitklapRest.letter(), rest);
}

// The line's dots and the count of those left out, in the room its text leaves.
StippenRij::Deel stippenIn(const KanaalMenu::Item& item, qreal ruimte)
{
    // Each dot counts for 13: its own 7 and a gap of 6, the same step paintEvent takes.
    return StippenRij::passend(item.stippen.size(), ruimte, stipMaat + deelTussen, deelTussen, restBreedte);
}

} // namespace

// The lines, inside the list's scroller.
class KanaalMenuRijen : public QWidget {
public:
    explicit KanaalMenuRijen(KanaalMenu* menu)
        : m_menu(menu)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // Without tracking, move events arrive only while a button is down and the hover would not
        // follow the pointer.
        setMouseTracking(true);
    }

    // Index of the line at a point in the rows' coordinates, or -1 on a header, a separator or the
    // padding. Disabled lines are returned too; it is kies that refuses them.
    int itemOp(const QPointF& punt) const
    {
        for (int i = 0; i < m_menu->m_items.size(); ++i) {
            const KanaalMenu::Item& item = m_menu->m_items.at(i);
            QRectF vak = m_menu->itemVak(i);
            vak.setHeight(item.kop ? KanaalMenu::kopHoogte : KanaalMenu::lijnHoogte);
            if (vak.contains(punt))
                return item.kop ? -1 : i;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF klem(e->rect());
        for (int i = 0; i < m_menu->m_items.size(); ++i) {
            const QRectF vak = m_menu->itemVak(i);
            if (!vak.intersects(klem))
                continue;
            const KanaalMenu::Item& item = m_menu->m_items.at(i);
            // A copy, because the stored line was measured without a colour. Setting it here lets
            // hover and theme changes do with a repaint.
            TekstLijn lijn = m_menu->m_lijnen.at(i);
            if (item.kop) {
                lijn.kleur = Kleur::fg3();
                p.save();
                p.translate(vak.left() + kopZij, vak.top() + kopBoven);
                lijn.tekenDun(p, std::max<qreal>(0, vak.width() - 2 * kopZij), 0);
                p.restore();
                continue;
            }
            const QRectF r(vak.left(), vak.top(), vak.width(), KanaalMenu::lijnHoogte);
            // Dims the highlight, check mark, text and dots of a disabled line.
            p.setOpacity(item.uit ? KanaalMenu::uitDekking : 1.0);
            if (m_menu->isOplicht(item)) {
                p.setPen(Qt::NoPen);
                p.setBrush(Kleur::zweefSterk());
                p.drawRoundedRect(r, lijnStraal, lijnStraal);
            }
            const QColor kleur = item.waarschuw ? Kleur::let_op() : Kleur::fg1();
            const qreal x = r.left() + lijnVoor;
            if (item.aan) {
                Regel::Inhoud v;
                v.tekst = QStringLiteral("\u2713");
                v.zetStijl(Stijlen::popupVink);
                v.kleur = kleur;
                const TekstLijn vink = Regel::lijnVoor(v);
                p.save();
                p.translate(0, r.top() + std::round((r.height() - vink.hoogte) / 2));
                vink.tekenDun(p, vinkVak, x + (vinkVak - vink.breedte()) / 2);
                p.restore();
            }
            const qreal tekstX = x + vinkVak + deelTussen;
            const KanaalMenu::Delen delen = m_menu->delen(i);
            const StippenRij::Deel& deel = delen.stippen;
            const qreal tekstBreedte = delen.tekstRuimte;
            const qreal einde = r.right() - lijnNa;
            lijn.kleur = kleur;
            p.save();
            p.translate(tekstX, r.top() + std::round((r.height() - lijn.hoogte) / 2));
            lijn.tekenDun(p, tekstBreedte, 0);
            p.restore();
            // The text's room already leaves out the width of the dots, so they end at the right
            // inset however short the text is.
            qreal sx = tekstX + tekstBreedte + deelTussen;
            p.setPen(Qt::NoPen);
            for (int s = 0; s < deel.stippen; ++s) {
                p.setBrush(item.stippen.at(s));
                p.drawEllipse(QRectF(sx, r.center().y() - stipMaat / 2, stipMaat, stipMaat));
                sx += stipMaat + deelTussen;
            }
            if (!deel.rest.isEmpty()) {
                Regel::Inhoud rest;
                rest.tekst = deel.rest;
                rest.zetStijl(Stijlen::uitklapRest);
                rest.kleur = Kleur::fg3();
                const TekstLijn restLijn = Regel::lijnVoor(rest);
                p.save();
                p.translate(0, r.top() + std::round((r.height() - restLijn.hoogte) / 2));
                restLijn.tekenDun(p, einde - sx + 1, sx);
                p.restore();
            }
            // Back to full before the separator, and for a header that follows, which sets no
            // opacity of its own.
            p.setOpacity(1.0);
            if (item.lijn) {
                p.setPen(Qt::NoPen);
                p.setBrush(Kleur::rand());
                p.drawRect(QRectF(vak.left() + 6, r.bottom() + 4, vak.width() - 12, 1));
            }
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override { zweef(e->position()); }
    void enterEvent(QEnterEvent* e) override { zweef(e->position()); }
    void leaveEvent(QEvent*) override { m_menu->zetZweeft(std::nullopt); }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Remembers the line the press began on; any other button, or a press beside the lines,
        // leaves -1.
        m_ingedrukt = e->button() == Qt::LeftButton ? itemOp(e->position()) : -1;
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const int i = itemOp(e->position());
        // Cleared on any release, so a press counts once. Sliding to another line before letting
        // go chooses nothing.
        const int was = std::exchange(m_ingedrukt, -1);
        if (e->button() != Qt::LeftButton || i < 0 || i != was)
            return;
        // The action may close the list: work on a copy.
        const KanaalMenu::Item item = m_menu->m_items.at(i);
        m_menu->kies(item);
    }

private:
    void zweef(const QPointF& punt)
    {
        const int i = itemOp(punt);
        // Hover is kept by id and not by index, so it stays with the same item when the list is
        // replaced.
        m_menu->zetZweeft(i < 0 ? std::nullopt : std::optional<QString>(m_menu->m_items.at(i).id));
    }

    KanaalMenu* m_menu;
    int m_ingedrukt = -1;
};

// For assistive technology: headers, and one button per line with its text;
// checked lines are selected, disabled ones unavailable.
class KanaalItemToegang : public ItemToegang {
public:
    using ItemToegang::ItemToegang;

    // An accessible object can outlast its item: the menu may be gone, or zetItems may have made
    // the list shorter than this index.
    bool isValid() const override { return menu() && m_i < menu()->m_items.size(); }
    QAccessible::Role role() const override
    {
        return isValid() && item().kop ? QAccessible::Heading : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const KanaalMenu::Item& it = item();
        s.disabled = it.uit;
        s.selected = it.aan;
        s.focused = menu()->m_cursor == it.id;
        // A line scrolled wholly out of view has an empty visible box.
        s.offscreen = menu()->zichtbaarVak(it.id).isEmpty();
        return s;
    }

private:
    KanaalMenu* menu() const { return static_cast<KanaalMenu*>(m_lijst.data()); }
    const KanaalMenu::Item& item() const { return menu()->m_items.at(m_i); }
    QString naam() const override { return item().tekst; }
    QRect vak() const override { return menu()->zichtbaarVak(item().id); }
};

namespace {

// Makes the accessible list for a KanaalMenu. Null for other objects leaves them to Qt's remaining
// factories.
QAccessibleInterface* kanaalMenuToegang(const QString&, QObject* o)
{
    if (auto* menu = alsEigenWidget<KanaalMenu>(o))
        return new LijstToegang(
            menu, [menu] { return int(menu->items().size()); },
            [menu](int i) { return new KanaalItemToegang(menu, i); });
    return nullptr;
}

} // namespace

KanaalMenu::KanaalMenu(QList<Item> items, qreal minBreedte, qreal maxBreedte, std::function<void()> sluiten,
                       QWidget* ouder)
    : QWidget(ouder)
    , m_min(minBreedte)
    , m_max(maxBreedte)
    , m_sluiten(std::move(sluiten))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The list does not take the keyboard focus; its keys come through the callback that showEvent
    // gives to MenuToetsen.
    setFocusPolicy(Qt::NoFocus);
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setAutoFillBackground(false);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_rijen = new KanaalMenuRijen(this);
    m_scroller->setWidget(m_rijen);
    // setWidget turns the fill on, which marks the rows opaque though they
    // paint no face: without a compositor nothing then cleared under them, and
    // every highlight they drew stayed on black. The list's face shows through.
    m_rijen->setAutoFillBackground(false);
    m_scroller->setWidgetResizable(false);
    // The static makes the first menu install the factory, once for the whole process.
    static const bool fabriek = (QAccessible::installFactory(kanaalMenuToegang), true);
    (void)fabriek;
    volgThema(this);
    volgThema(m_rijen);
    m_items = std::move(items);
    m_cursor = beginCursor(m_items);
    meet();
    volgTaal(this, [this] { meet(); });
    // A press in the panel beside the list (its shadow) closes it too.
    bijKlikBuiten(this, UitklapAnker::gebiedNaam, [this] {
        // Called through a copy, because closing may destroy the menu and m_sluiten with it while
        // the function still runs.
        if (const std::function<void()> sluiten = m_sluiten)
            sluiten();
    });
}

KanaalMenu::~KanaalMenu() = default;

// Cursor, hover and scroll position are kept. An id that is no longer in the list simply matches
// nothing, and the next arrow key starts from an end.
void KanaalMenu::zetItems(QList<Item> items)
{
    m_items = std::move(items);
    meet();
}

// Measures all texts again and sizes the menu, the scroller and the rows from them. Needed after a
// change of items or language, as painting and delen look up m_lijnen by item index.
void KanaalMenu::meet()
{
    m_lijnen.clear();
    for (const Item& item : m_items)
        m_lijnen.append(lijnVan(item));
    const qreal w = breedte(m_items, m_min, m_max);
    const qreal zicht = zichtHoogte(m_items);
    setFixedSize(int(w), int(std::ceil(zicht)) + 2);
    // Inset by 1 on all sides to leave the border drawn by paintEvent free: a menu 200 wide has a
    // scroller of 198.
    m_scroller->setGeometry(1, 1, int(w) - 2, int(std::ceil(zicht)));
    m_rijen->setFixedSize(int(w) - 2, int(std::ceil(inhoudHoogte(m_items))));
    m_rijen->update();
    update();
}

QSize KanaalMenu::sizeHint() const
{
    return size();
}

qreal KanaalMenu::inhoudHoogte(const QList<Item>& items)
{
    qreal h = 2 * binnen;
    for (const Item& item : items)
        h += itemHoogte(item);
    return h;
}

qreal KanaalMenu::zichtHoogte(const QList<Item>& items)
{
    return std::min(inhoudHoogte(items), maxZicht);
}

// The width for the widest item, with unlimited room for the dots so that none are left out of the
// measure. A header with text 80 wide asks for 80 + 2 * 11 = 102, plus padding and border. The
// result is raised to minBreedte and then cut to maxBreedte, so the maximum wins if the two
// conflict.
qreal KanaalMenu::breedte(const QList<Item>& items, qreal minBreedte, qreal maxBreedte)
{
    qreal grootste = 0;
    for (const Item& item : items) {
        const qreal w = item.kop
            ? Letter::breedte(Stijlen::uitklapKop.letter(), item.tekst) + 2 * kopZij
            : Letter::breedte(Stijlen::popupRegel.letter(), item.tekst) + lijnVoor + vinkVak + deelTussen
                + stippenIn(item, std::numeric_limits<qreal>::infinity()).breedte + lijnNa;
        grootste = std::max(grootste, w);
    }
    // The list's padding and its border, both sides.
    const qreal w = items.isEmpty() ? 10 : std::ceil(grootste + 2 * binnen + 2);
    return std::min(std::max(w, minBreedte), maxBreedte);
}

// Scroll position that puts the first checked line in the middle of the view, within the scroll
// range. With 300 of 600 visible, a line centred at 400 gives 400 - 150 = 250, and one at 500
// gives 350, cut to 300. Without a checked line, or when everything fits, it is 0.
qreal KanaalMenu::beginPositie(const QList<Item>& items)
{
    const qreal h = inhoudHoogte(items);
    const qreal zicht = zichtHoogte(items);
    if (h <= maxZicht)
        return 0;
    qreal boven = binnen;
    for (const Item& item : items) {
        if (item.aan && !item.kop) {
            const qreal midden = boven + lijnHoogte / 2;
            return std::clamp(midden - zicht / 2, 0.0, h - zicht);
        }
        boven += itemHoogte(item);
    }
    return 0;
}

// The first checked line, even one that cannot be chosen, else the first that can. In a list with
// neither, there is no cursor.
std::optional<QString> KanaalMenu::beginCursor(const QList<Item>& items)
{
    for (const Item& item : items)
        if (item.aan && !item.kop)
            return item.id;
    for (const Item& item : items)
        if (item.kiesbaar())
            return item.id;
    return std::nullopt;
}

// Finds the first item with this id, headers included, so ids have to be unique for the cursor and
// hover to point at the right line.
int KanaalMenu::index(const std::optional<QString>& id) const
{
    if (!id)
        return -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == *id)
            return i;
    return -1;
}

// The item's box in the rows' coordinates, separator room included, found by adding up the heights
// before it. The index must be valid: it is not checked here.
QRectF KanaalMenu::itemVak(int i) const
{
    qreal boven = binnen;
    for (int j = 0; j < i; ++j)
        boven += itemHoogte(m_items.at(j));
    return {binnen, boven, m_rijen->width() - 2 * binnen, itemHoogte(m_items.at(i))};
}

// Divides a line between text and dots. The text's natural width goes first, the dots get what is
// left, and the text then takes all the room they did not use. With 160 to divide and text of 100,
// the dots are offered 60; if they take 39, the text gets 121.
KanaalMenu::Delen KanaalMenu::delen(int i) const
{
    const Item& item = m_items.at(i);
    const QRectF vak = itemVak(i);
    const qreal tekstX = vak.left() + lijnVoor + vinkVak + deelTussen;
    const qreal einde = vak.right() - lijnNa;
    const StippenRij::Deel deel
        = item.stippen.isEmpty() ? StippenRij::Deel{} : stippenIn(item, einde - tekstX - m_lijnen.at(i).breedte());
    return {std::max<qreal>(0, einde - deel.breedte - tekstX), deel};
}

std::optional<KanaalMenu::Delen> KanaalMenu::delen(const QString& id) const
{
    const int i = index(id);
    if (i < 0 || m_items.at(i).kop)
        return std::nullopt;
    return delen(i);
}

QRect KanaalMenu::zichtbaarVak(const QString& id) const
{
    const int i = index(id);
    if (i < 0)
        return {};
    QRectF r = itemVak(i);
    r.setHeight(m_items.at(i).kop ? kopHoogte : lijnHoogte);
    const QRect inMenu(m_rijen->mapTo(this, r.topLeft().toPoint()), r.size().toSize());
    // Clipped to the viewport, in the menu's own coordinates; empty when the line is out of view.
    return inMenu.intersected(QRect(m_scroller->viewport()->mapTo(this, QPoint()), m_scroller->viewport()->size()));
}

bool KanaalMenu::isOplicht(const Item& item) const
{
    if (item.uit || item.kop)
        return false;
    // The cursor lights up only once an arrow key has been used, so a list worked by mouse shows
    // just the hover.
    return m_zweeft == item.id || (m_toets && m_cursor == item.id);
}

void KanaalMenu::zetZweeft(std::optional<QString> id)
{
    if (m_zweeft == id)
        return;
    m_zweeft = std::move(id);
    m_rijen->update();
}

// Runs the item's action, then moves the cursor and closes if asked. Callers pass a copy of the
// item, since the action may replace m_items and the id is still read afterwards.
void KanaalMenu::kies(const Item& item)
{
    if (item.uit || !item.actie)
        return;
    // The action may close the list and take this widget down later: hold on to what follows.
    const QPointer<KanaalMenu> zelf(this);
    const bool sluit = item.sluit;
    const std::function<void()> sluiten = m_sluiten;
    item.actie();
    if (zelf) {
        m_cursor = item.id;
        m_rijen->update();
    }
    if (sluit && sluiten)
        sluiten();
}

void KanaalMenu::stap(int richting)
{
    QStringList kiesbaar;
    for (const Item& item : m_items)
        if (item.kiesbaar())
            kiesbaar.append(item.id);
    const qsizetype n = kiesbaar.size();
    if (n == 0)
        return;
    qsizetype i = m_cursor ? kiesbaar.indexOf(*m_cursor) : -1;
    // A cursor outside the choosable lines starts just before the first going down, or on the
    // first going up, so the step below lands on the first or the last line.
    if (i < 0)
        i = richting < 0 ? 0 : -1;
    // Adding n keeps the sum from going negative and wraps at both ends. With three lines, down
    // from 2 gives 6 % 3 = 0 and up from 0 gives 2.
    const QString nieuw = kiesbaar.at((i + richting + n) % n);
    m_cursor = nieuw;
    const QRectF r = itemVak(index(nieuw));
    // Half a line of margin around the line's middle brings the whole line into view, not just its
    // centre.
    m_scroller->ensureVisible(int(r.center().x()), int(r.top() + lijnHoogte / 2), 0, int(lijnHoogte / 2));
    m_rijen->update();
    // The widget itself gets no focus change when the cursor moves, so assistive technology is
    // told which child has it now.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index(nieuw));
        QAccessible::updateAccessibility(&focus);
    }
}

// Returns whether the key was used. The Enter keys and Escape count as used even when there is
// nothing to choose or close, so they go no further.
bool KanaalMenu::verwerkToets(int toets)
{
    switch (toets) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        m_toets = true;
        stap(toets == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const int i = index(m_cursor); i >= 0) {
            // Copied for the same reason as on a mouse click: the action may change or close the
            // list.
            const Item item = m_items.at(i);
            kies(item);
        }
        return true;
    case Qt::Key_Escape:
        if (m_sluiten) {
            const std::function<void()> sluiten = m_sluiten;
            sluiten();
        }
        return true;
    default:
        return false;
    }
}

void KanaalMenu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Enter || !verwerkToets(e->key()))
        QWidget::keyPressEvent(e);
}

void KanaalMenu::showEvent(QShowEvent*)
{
    // Only the first time, so a list that is hidden and shown again keeps the position the user
    // scrolled to.
    if (m_eersteKeer) {
        m_eersteKeer = false;
        m_scroller->verticalScrollBar()->setValue(int(std::lround(beginPositie(m_items))));
    }
    // The panel's key router reaches the list from now on.
    if (MenuToetsen* toetsen = MenuToetsen::van(this)) {
        // The key router may still hold this callback after the list is gone; the guarded pointer
        // then makes it report the key as unused.
        const QPointer<KanaalMenu> zelf(this);
        toetsen->druk = [zelf](int toets) { return zelf && zelf->verwerkToets(toets); };
    }
}

void KanaalMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The list's face and border, painted under the scroller and the rows, which fill no
    // background themselves.
    Rand{straal, 1}.teken(p, QRectF(rect()), Kleur::verhoogd(), Kleur::rand());
}
