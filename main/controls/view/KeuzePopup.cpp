/*
 * Shows a list of options beside a source widget and hands the chosen id to a callback. The model
 * holds the options, the disabled ids, the chosen id and the cursor; pointer and arrow keys only
 * move the cursor, and followers of the model then repaint, scroll and notify assistive
 * technology. A click, a key and an accessible action all choose through kiesNu, which closes the
 * list before it calls back. One list is current at a time: open closes the previous one first,
 * and a closed list deletes itself later from the event loop.
 */
#include "controls/view/KeuzePopup.h"
#include "controls/view/LijstToegang.h"
#include "look/TekstStijl.h"

#include "controls/view/Rand.h"
#include "controls/view/WebScroll.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "platform/EigenWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// The current list, not owned here. open sets it; sluit and the destructor clear it, so it can be
// null while a closed list still awaits its deletion.
KeuzePopup* s_huidig = nullptr;

// Inside a row: 6 before, the 14 wide check column, 6 between, 11 after.
constexpr qreal rijVoor = 6;
// The text starts 6 + 14 + 6 = 26 into the row, and with the 11 after it 37 of the width is not
// text. maat adds the same constants that paintEvent subtracts; if they differ, the widest text no
// longer fits the list sized for it.
constexpr qreal vinkBreedte = 14;
constexpr qreal rijTussen = 6;
constexpr qreal rijNa = 11;

// These must be the same keys that KeuzePopup::toets handles, since isEigenToets claims them on
// this answer alone.
bool gebruikteToets(int toets)
{
    switch (toets) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

// The rows themselves, inside the list's scroller.
class KeuzeRijen : public QWidget {
public:
    explicit KeuzeRijen(KeuzePopupLijst* lijst)
        : QWidget(nullptr)
        , m_lijst(lijst)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setMouseTracking(true);
        // The discarded reads are there to be followed: painting uses ongevolgd, so without them a
        // changed cursor, choice or disabled set would not reach update().
        new Waarneming::Volger(this, [this] {
            const int n = int(m_lijst->m_model.opties().size());
            (void)m_lijst->m_model.uit();
            (void)m_lijst->m_model.gekozen();
            (void)m_lijst->m_model.cursor();
            setFixedHeight(int(2 * KeuzePopupLijst::binnen + n * KeuzePopup::rijHoogte));
            update();
        }, Waarneming::Volger::Moment::direct);
        volgThema(this);
    }

    // The row under a point, or -1 in the padding and below the last row. A row owns its top edge
    // and not its bottom one: exactly one rijHoogte below the top padding is row 1. Painting,
    // rijVak and this must keep the same geometry.
    int rijOp(const QPointF& punt) const
    {
        const qreal y = punt.y() - KeuzePopupLijst::binnen;
        const qreal x = punt.x();
        if (y < 0 || x < KeuzePopupLijst::binnen || x >= width() - KeuzePopupLijst::binnen)
            return -1;
        const int i = int(std::floor(y / KeuzePopup::rijHoogte));
        return i < m_lijst->m_model.opties.ongevolgd().size() ? i : -1;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const KeuzePopup::Model& m = m_lijst->m_model;
        const KeuzeOpties& opties = m.opties.ongevolgd();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal breedte = width() - 2 * KeuzePopupLijst::binnen;
        for (int i = 0; i < opties.size(); ++i) {
            const KeuzeOptie& o = opties.at(i);
            const QRectF vak(KeuzePopupLijst::binnen, KeuzePopupLijst::binnen + i * KeuzePopup::rijHoogte, breedte,
                             KeuzePopup::rijHoogte);
            if (!vak.intersects(QRectF(e->rect())))
                continue;
            const bool uit = m.uit.ongevolgd().contains(o.id);
            // A disabled row is never highlighted, even if the cursor's id has become disabled
            // since.
            const bool licht = !uit && m.cursor.ongevolgd() == o.id;
            // Set for each row, as the painter keeps its opacity: after a disabled row the next
            // one would otherwise be dimmed too.
            p.setOpacity(uit ? KeuzePopupLijst::uitDekking : 1.0);
            if (licht) {
                p.setPen(Qt::NoPen);
                p.setBrush(Kleur::zweefSterk());
                p.drawRoundedRect(vak, 5, 5);
            }
            Regel::Inhoud vink;
            vink.tekst = o.id == m.gekozen.ongevolgd() ? QStringLiteral("✓") : QString();
            vink.letter = Stijlen::popupVink.letter();
            vink.kleur = Kleur::fg1();
            Regel::Inhoud tekst;
            tekst.tekst = o.tekst;
            tekst.letter = Stijlen::popupRegel.letter();
            tekst.kleur = Kleur::fg1();
            tekst.afkappen = true;

            const TekstLijn v = Regel::lijnVoor(vink);
            const TekstLijn t = Regel::lijnVoor(tekst);
            const qreal x = vak.left() + rijVoor;
            if (!v.tekst.isEmpty()) {
                p.save();
                // Centred on a whole offset: 7 of spare height gives 3.5, rounded to 4.
                p.translate(0, vak.top() + std::round((vak.height() - v.hoogte) / 2));
                v.tekenDun(p, vinkBreedte, x + (vinkBreedte - v.breedte()) / 2);
                p.restore();
            }
            p.save();
            p.translate(0, vak.top() + std::round((vak.height() - t.hoogte) / 2));
            const qreal tx = x + vinkBreedte + rijTussen;
            p.translate(tx, 0);
            // The lower bound keeps the text's room from going negative in a very narrow list.
            t.tekenDun(p, std::max<qreal>(0, vak.right() - rijNa - tx), 0);
            p.restore();
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override { zweef(e->position()); }

    void enterEvent(QEnterEvent* e) override { zweef(e->position()); }

    void mousePressEvent(QMouseEvent* e) override
    {
        m_ingedrukt = e->button() == Qt::LeftButton ? rijOp(e->position()) : -1;
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const int i = rijOp(e->position());
        // The remembered row is cleared before any return, so a press counts for one release.
        // Pressing on row 2 and releasing on row 3 chooses nothing.
        const int was = std::exchange(m_ingedrukt, -1);
        if (e->button() != Qt::LeftButton || i < 0 || i != was)
            return;
        // A copy, so that the id does not depend on the model's list while the callback closes the
        // popup.
        const QString id = m_lijst->m_model.opties.ongevolgd().at(i).id;
        if (!m_lijst->m_model.uit.ongevolgd().contains(id) && m_lijst->m_kies)
            m_lijst->m_kies(id);
    }

private:
    // Leaving a row changes nothing: the highlight stays where it was last put.
    void zweef(const QPointF& punt)
    {
        const int i = rijOp(punt);
        if (i < 0)
            return;
        // wijsAan refuses disabled ids, so over a disabled row the highlight stays on the last
        // choosable one.
        m_lijst->m_model.wijsAan(m_lijst->m_model.opties.ongevolgd().at(i).id);
    }

    KeuzePopupLijst* m_lijst;
    int m_ingedrukt = -1;
};

// For assistive technology the list is a list of rows, each its own item;
// the highlight is the selected one. A row's press chooses it as a click does.
class KeuzeRijToegang : public ItemToegang, public QAccessibleActionInterface {
public:
    using ItemToegang::ItemToegang;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The result is an untyped pointer, so the cast must name the exact interface: with two
        // base classes their addresses within the object can differ.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        // A disabled row offers no action, and doAction refuses one that is asked for all the
        // same.
        return isValid() && !state().disabled ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& actie) override
    {
        if (actie != pressAction() || !isValid() || state().disabled || !lijst()->m_kies)
            return;
        const QString id = optie().id;
        lijst()->m_kies(id);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Checked on each use, because the item holds only an index. optie() indexes without a check,
    // so state, actionNames and doAction test this first.
    bool isValid() const override { return lijst() && m_i < lijst()->m_model.opties.ongevolgd().size(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const KeuzePopup::Model& m = lijst()->m_model;
        const QString& id = optie().id;
        const bool uit = m.uit.ongevolgd().contains(id);
        s.disabled = uit;
        s.selectable = !uit;
        s.selected = !uit && m.cursor.ongevolgd() == id;
        // Rows scrolled out of the viewport have an empty visible rectangle; a partly visible row
        // does not count as offscreen.
        s.offscreen = lijst()->zichtbaarVak(id).isEmpty();
        return s;
    }

private:
    KeuzePopupLijst* lijst() const { return static_cast<KeuzePopupLijst*>(m_lijst.data()); }
    const KeuzeOptie& optie() const { return lijst()->m_model.opties.ongevolgd().at(m_i); }
    QString naam() const override { return optie().tekst; }
    QRect vak() const override { return lijst()->zichtbaarVak(optie().id); }
};

// Presents the list with one child per option, in the options' order, counting them anew on each
// request. The cursor's row is reported as the focused child although no row is a widget, and
// without a cursor there is none.
class KeuzeLijstToegang : public LijstToegang {
public:
    explicit KeuzeLijstToegang(KeuzePopupLijst* lijst)
        : LijstToegang(
            lijst, [lijst] { return int(lijst->m_model.opties.ongevolgd().size()); },
            [lijst](int i) { return new KeuzeRijToegang(lijst, i); })
    {
    }

    QAccessibleInterface* focusChild() const override
    {
        const int i = lijst()->rijIndex(lijst()->m_model.cursor.ongevolgd());
        return i < 0 ? nullptr : child(i);
    }

private:
    KeuzePopupLijst* lijst() const { return static_cast<KeuzePopupLijst*>(widget()); }
};

namespace {

// Null for other objects leaves them to Qt's other accessibility factories.
QAccessibleInterface* toegangVoor(const QString&, QObject* o)
{
    if (auto* lijst = alsEigenWidget<KeuzePopupLijst>(o))
        return new KeuzeLijstToegang(lijst);
    return nullptr;
}

} // namespace

// The cursor starts on the chosen option if it can be chosen, otherwise on the first that can:
// with a, b, c and a both chosen and disabled, it starts on b. In the body opties names the
// parameter, already moved from, so the ids come from kiesbaar(), which reads the members.
KeuzePopup::Model::Model(KeuzeOpties opties, const QSet<QString>& uit, const QString& gekozen)
    : opties(std::move(opties))
    , uit(uit)
    , gekozen(gekozen)
{
    Waarneming::ZonderVolgen stil;
    const QStringList ids = kiesbaar();
    if (ids.contains(gekozen))
        cursor = std::optional<QString>(gekozen);
    else if (!ids.isEmpty())
        cursor = std::optional<QString>(ids.first());
}

void KeuzePopup::Model::wijsAan(const QString& id)
{
    if (!uit.ongevolgd().contains(id))
        cursor = std::optional<QString>(id);
}

void KeuzePopup::Model::stap(bool omlaag)
{
    const QStringList ids = kiesbaar();
    const qsizetype n = ids.size();
    if (n == 0)
        return;
    const std::optional<QString> c = cursor();
    const qsizetype plek = c ? ids.indexOf(*c) : -1;
    // Without a usable cursor plek is -1: Down then gives the first id, Up the last. With n = 3,
    // Down from 2 gives 6 % 3 = 0 and Up from 0 gives 2 % 3 = 2. Adding n keeps the left side from
    // going negative, since % keeps the sign.
    const qsizetype i = omlaag ? (plek + 1 + n) % n : (std::max<qsizetype>(plek, 0) - 1 + n) % n;
    cursor = std::optional<QString>(ids.at(i));
}

// Keeps the options' order, which is the order stap walks in. Empty when there are no options or
// all are disabled.
QStringList KeuzePopup::Model::kiesbaar() const
{
    QStringList ids;
    const QSet<QString>& weg = uit();
    for (const KeuzeOptie& o : opties())
        if (!weg.contains(o.id))
            ids.append(o.id);
    return ids;
}

// Keeps a reference to the model, which must therefore outlive the list; the popup holds the model
// as its own member.
KeuzePopupLijst::KeuzePopupLijst(KeuzePopup::Model& model, KeuzePopup::Kies kies, QWidget* ouder)
    : QWidget(ouder)
    , m_model(model)
    , m_kies(std::move(kies))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The kit's own thumb in a gutter, only while the rows do not fit.
    m_scroller = new WebScroll(false, this);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_rijen = new KeuzeRijen(this);
    m_scroller->zetInhoud(m_rijen);
    volgThema(this);
    // A static initialiser, so the factory is installed once, with the first list, however many
    // are opened.
    static const bool fabriek = (QAccessible::installFactory(toegangVoor), true);
    (void)fabriek;

    // After the first showing, a cursor moved by the keys is scrolled into view.
    new Waarneming::Volger(this, [this] {
        const std::optional<QString> c = m_model.cursor();
        // Keyboard focus does not move to a row, so the change is announced on the list with the
        // row as child. The index has to match the children of KeuzeLijstToegang.
        if (const int i = rijIndex(c); i >= 0 && QAccessible::isActive()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(i);
            QAccessible::updateAccessibility(&focus);
            QAccessibleEvent keuze(this, QAccessible::Selection);
            keuze.setChild(i);
            QAccessible::updateAccessibility(&keuze);
        }
        // Before the first showing the scroller has no final geometry; showEvent sets the opening
        // position instead.
        if (m_eersteKeer || !c)
            return;
        const QRectF r = rijVak(*c);
        // Row centre plus a margin of half a row brings the whole row into view, and scrolls
        // nothing if it already is.
        if (!r.isEmpty())
            m_scroller->ensureVisible(int(r.center().x()), int(r.center().y()), 0, int(r.height() / 2));
    });
}

// The first match counts should an id occur twice; -1 without an id or a match.
int KeuzePopupLijst::rijIndex(const std::optional<QString>& id) const
{
    if (!id)
        return -1;
    const KeuzeOpties& opties = m_model.opties.ongevolgd();
    for (int i = 0; i < opties.size(); ++i)
        if (opties.at(i).id == *id)
            return i;
    return -1;
}

// In the rows' own coordinates, so scrolling does not change it. Empty for an unknown id.
QRectF KeuzePopupLijst::rijVak(const QString& id) const
{
    const KeuzeOpties& opties = m_model.opties.ongevolgd();
    for (int i = 0; i < opties.size(); ++i)
        if (opties.at(i).id == id)
            return {binnen, binnen + i * KeuzePopup::rijHoogte, m_rijen->width() - 2 * binnen, KeuzePopup::rijHoogte};
    return {};
}

// The row's rectangle in the list's coordinates, cut to the viewport: a half-scrolled row gives
// its visible half, one fully out of view an empty rectangle.
QRect KeuzePopupLijst::zichtbaarVak(const QString& id) const
{
    const QRectF r = rijVak(id);
    if (r.isEmpty())
        return {};
    const QRect inLijst(m_rijen->mapTo(this, r.topLeft().toPoint()), r.size().toSize());
    return inLijst.intersected(QRect(m_scroller->viewport()->mapTo(this, QPoint()), m_scroller->viewport()->size()));
}

void KeuzePopupLijst::showEvent(QShowEvent*)
{
    // One in on each side leaves the border that paintEvent draws uncovered.
    m_scroller->setGeometry(rect().adjusted(1, 1, -1, -1));
    if (!m_eersteKeer)
        return;
    m_eersteKeer = false;
    // The chosen row opens in the middle of what shows.
    if (const std::optional<QString> c = m_model.cursor.ongevolgd()) {
        const QRectF r = rijVak(*c);
        if (!r.isEmpty()) {
            QScrollBar* balk = m_scroller->verticalScrollBar();
            // A row centred at 300 in a viewport 200 high scrolls to 200. Near the top the value
            // goes negative, and the scroll bar clamps it to its minimum.
            balk->setValue(int(std::lround(r.center().y() - m_scroller->viewport()->height() / 2.0)));
        }
    }
}

void KeuzePopupLijst::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{straal, 1}.teken(p, QRectF(rect()), Kleur::verhoogd(), Kleur::randSterk());
}

KeuzePopup* KeuzePopup::huidig()
{
    return s_huidig;
}

// Returns null without a source. The caller does not own the result, which deletes itself after
// closing. s_huidig is set only once the constructor is done, so huidig() is still null while the
// panel is first shown.
KeuzePopup* KeuzePopup::open(QWidget* bron, KeuzeOpties opties, const QString& gekozen, const QSet<QString>& uit,
                             Kies kies)
{
    if (s_huidig)
        s_huidig->sluit();
    if (!bron || !bron->window())
        return nullptr;
    s_huidig = new KeuzePopup(bron, std::move(opties), gekozen, uit, std::move(kies));
    return s_huidig;
}

// The outer size, with 2 for the border of 1 on both sides. Widths are rounded up so that the
// widest text fits. The list is at least as wide as its source, but maxBreedte wins over both:
// content of 150 under a source of 200 gives 200 if the maximum allows it.
QSizeF KeuzePopup::maat(const KeuzeOpties& opties, qreal bronBreedte)
{
    const QFont letter = Stijlen::popupRegel.letter();
    qreal t = 0;
    for (const KeuzeOptie& o : opties)
        t = std::max(t, Letter::breedte(letter, o.tekst));
    // Row insets and check column, the list's padding and its border, both sides.
    const qreal hoog = rijHoogte * qreal(opties.size()) + 2 * KeuzePopupLijst::binnen + 2;
    // A list that scrolls gives its thumb's gutter on top.
    const qreal goot = WebScroll::overvol(hoog, maxHoogte) ? WebScroll::goot : 0;
    const qreal inhoud =
        std::ceil(t) + rijVoor + vinkBreedte + rijTussen + rijNa + 2 * KeuzePopupLijst::binnen + 2 + goot;
    return {std::min(maxBreedte, std::max(inhoud, bronBreedte)), std::min(maxHoogte, hoog)};
}

// Below the anchor by preference, else above it, else against the top of the bounds, where it may
// cover the anchor. With bounds ending at 1000, an anchor from 950 to 980 and a list 200 high, the
// bottom would pass 1180, so the list moves to end afstand above 950.
QRectF KeuzePopup::plek(const QRectF& anker, QSizeF maat, std::optional<QRectF> grens)
{
    QRectF r(QPointF(anker.left(), anker.bottom() + afstand), maat);
    if (!grens)
        return r;
    if (r.bottom() > grens->bottom() - afstand) {
        r.moveBottom(anker.top() - afstand);
        if (r.top() < grens->top() + afstand)
            r.moveTop(grens->top() + afstand);
    }
    if (r.right() > grens->right() - afstand)
        r.moveRight(grens->right() - afstand);
    return r;
}

KeuzePopup::KeuzePopup(QWidget* bron, KeuzeOpties opties, const QString& gekozen, const QSet<QString>& uit, Kies kies)
    : PopupPaneel(bron)
    , m_model(std::move(opties), uit, gekozen)
    , m_kies(std::move(kies))
{
    // Read from the model, as the parameter has been moved into it.
    const QSizeF m = maat(m_model.opties.ongevolgd(), bron->width());
    // Global coordinates, to compare with the screen's available geometry.
    const QRectF anker(QPointF(bron->mapToGlobal(QPoint(0, 0))), QSizeF(bron->size()));
    QScreen* scherm = bron->screen() ? bron->screen() : QGuiApplication::primaryScreen();
    std::optional<QRectF> grens;
    if (scherm)
        grens = QRectF(scherm->availableGeometry());
    zetVak(plek(anker, m, grens));

    // The control it opened from may go first (a sheet closing under it):
    // what the list would answer to goes with it. kiesNu also refuses a
    // choice without it, should a key ever be handled before this close.
    connect(bron, &QObject::destroyed, this, [this] { sluit(); });
    auto* lijst = new KeuzePopupLijst(m_model, [this](const QString& id) { kiesNu(id); }, paneel());
    lijst->setGeometry(inhoudVak());
    // Set before toon(), so that a sluit reached while showing still schedules the deletion.
    m_open = true;
    toon();
}

KeuzePopup::~KeuzePopup()
{
    // The deletion is deferred, so a newer list may be current by now; the comparison keeps this
    // one from clearing it.
    if (s_huidig == this)
        s_huidig = nullptr;
}

// May be called again: m_open lets only the first call schedule the deletion. s_huidig is cleared
// at once, so another list can open before this one is gone.
void KeuzePopup::sluit()
{
    if (m_open) {
        m_open = false;
        // The panel may be handling the click that closes it.
        deleteLater();
    }
    verberg();
    if (s_huidig == this)
        s_huidig = nullptr;
}

void KeuzePopup::kiesNu(const QString& id)
{
    // A choice answers to what the list opened from, never after it went,
    // also for a key handled before the list's close as its control goes.
    if (!m_open || !bron() || m_model.uit.ongevolgd().contains(id))
        return;
    // Closed before the callback runs, so the callback finds no current list and can open a new
    // one.
    const Kies kies = m_kies;
    sluit();
    if (kies)
        kies(id);
}

// Closes without choosing: the callback is not called.
bool KeuzePopup::klikBuiten(QObject*, QMouseEvent*)
{
    sluit();
    return true;
}

bool KeuzePopup::isEigenToets(QObject*, QKeyEvent* e) const
{
    // Our keys are not shortcuts while the list is open.
    return gebruikteToets(e->key());
}

bool KeuzePopup::toets(QObject*, QKeyEvent* e)
{
    Model& m = m_model;
    Waarneming::ZonderVolgen stil;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (const std::optional<QString> c = m.cursor())
            kiesNu(*c);
        // Reported as handled even when there is no cursor to choose, as with all options
        // disabled.
        return true;
    case Qt::Key_Escape:
        sluit();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        m.stap(e->key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}
