/*
 * Opens a menu in a pop-up panel beside a control, keeps it in place and takes it down again.
 * uitklapMenu turns the caller's open state into zetInhoud calls; these and the control's show and
 * hide events meet in werkBij, which opens, places or closes the panel. A close asked by the user
 * runs the other way: it goes to the menu's druk, and the panel stays until the caller takes the
 * menu out or the control hides.
 */
#include "controls/view/UitklapAnker.h"

#include "controls/view/KlikGebied.h"
#include "controls/view/PopupPaneel.h"
#include "platform/EigenWidget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

const QString UitklapAnker::gebiedNaam = QStringLiteral("kanaalMenu");

namespace {

const char* const toetsenEigenschap = "qnMenuToetsen";

bool isMenuToets(int toets)
{
    switch (toets) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Down:
    case Qt::Key_Up:
        return true;
    default:
        return false;
    }
}

// Key events can be addressed to a window or to a widget; both are brought down to the native
// window, which is null for a widget whose window has not been created yet.
const QWindow* vensterVan(const QObject* o)
{
    if (o->isWindowType())
        return static_cast<const QWindow*>(o);
    if (o->isWidgetType())
        return static_cast<const QWidget*>(o)->window()->windowHandle();
    return nullptr;
}

} // namespace

MenuToetsen* MenuToetsen::van(const QWidget* w)
{
    // Climbs from w to the panel, where the UitklapPaneel constructor left the router as a
    // property. The static_cast relies on that property holding nothing but a MenuToetsen.
    for (; w; w = w->parentWidget())
        if (auto* t = qobject_cast<QObject*>(w->property(toetsenEigenschap).value<QObject*>()))
            return static_cast<MenuToetsen*>(t);
    return nullptr;
}

class UitklapPaneel : public PopupPaneel {
public:
    UitklapPaneel(UitklapAnker* anker)
        : PopupPaneel(anker->knop())
        , m_anker(anker)
    {
        if (paneel())
            paneel()->setProperty(toetsenEigenschap, QVariant::fromValue<QObject*>(&anker->toetsen()));
    }

protected:
    // The control, the menu and every other dropdown control are inside; the press goes on either way.
    bool klikBuiten(QObject* venster, QMouseEvent* e) override
    {
        if (isPaneel(venster))
            return false;
        const auto* w = static_cast<const QWindow*>(venster);
        for (const KlikGebied* gebied : klikGebieden())
            if (gebied->naam() == UitklapAnker::gebiedNaam && gebied->bevat(w, e->globalPosition()))
                return false;
        if (m_anker)
            m_anker->sluitVraag();
        return false;
    }

    bool toets(QObject* venster, QKeyEvent* e) override
    {
        if (!m_anker || !isOnze(venster) || !isMenuToets(e->key()))
            return false;
        // Runs a copy: a close during the call empties druk, which would destroy the function
        // while it is still running.
        const std::function<bool(int)> druk = m_anker->toetsen().druk;
        return druk && druk(e->key());
    }

    bool isEigenToets(QObject* o, QKeyEvent* e) const override
    {
        // Only asks whether a handler is set, without calling it, so the key is not worked here as
        // well as in toets.
        return m_anker && isMenuToets(e->key()) && m_anker->toetsen().druk && isOnze(o);
    }

    void sluitVraag() override
    {
        if (m_anker)
            m_anker->sluitVraag();
    }

private:
    bool isOnze(const QObject* o) const
    {
        const QWindow* w = vensterVan(o);
        // Keys count when they go to the panel or to the window the control is in, since the
        // keyboard may stay in that window while the menu is open.
        return w && (isPaneel(w) || (venster() && w == venster()->windowHandle()));
    }

    // The panel outlives its anchor by a turn when the control goes.
    QPointer<UitklapAnker> m_anker;
};

namespace {

// Holds a closed panel while it fades out, then takes it down. It hangs on the
// panel's window, so it goes with that window too.
class Uitvager : public QObject {
public:
    explicit Uitvager(PopupPaneel* paneel)
        : QObject(paneel->venster())
        , m_paneel(paneel)
    {
        // As a child of this object the panel is deleted together with it, so ending the fade
        // needs one deleteLater.
        paneel->setParent(this);
        QWidget* w = paneel->paneel();
        m_dekking.zetStap([w = QPointer<QWidget>(w)](double d) {
            if (w)
                w->setWindowOpacity(d);
        });
        m_dekking.klaar = [this] { deleteLater(); };
        // Starts from the opacity the panel has now: one closed halfway its fade-in, at 0.4, goes
        // from 0.4 to 0 without a jump.
        m_dekking.van(w ? w->windowOpacity() : 0, 0, UitklapAnker::vervaagMs, UitklapAnker::vervaagVerloop(), 0);
        // Calm: gone at once.
        if (!m_dekking.loopt())
            deleteLater();
    }

private:
    PopupPaneel* m_paneel;
    Animatie m_dekking;
};

} // namespace

UitklapAnker::UitklapAnker(QWidget* knop)
    : QObject(knop)
    , m_knop(knop)
    , m_toetsen(new MenuToetsen)
{
    m_verschijn.zetStap([this](double d) {
        if (m_paneel && m_paneel->paneel())
            m_paneel->paneel()->setWindowOpacity(d);
    });
    m_toetsen->setParent(this);
    KlikGebied::markeer(knop, gebiedNaam);
    knop->installEventFilter(this);
}

UitklapAnker::~UitklapAnker()
{
    // The order matters: sluitPaneel first lifts the menu out of the panel and leaves it without a
    // parent, after which nothing but this delete would free it.
    sluitPaneel();
    delete m_inhoud.data();
}

QWidget* UitklapAnker::paneel() const
{
    return m_paneel && m_paneel->toont() ? m_paneel->paneel() : nullptr;
}

void UitklapAnker::zetInhoud(QWidget* inhoud)
{
    if (inhoud != m_inhoud) {
        QWidget* oud = m_inhoud;
        m_inhoud = inhoud;
        // Only a close without a successor fades. m_inhoud is already empty here, so the anchor
        // lets go of the old menu, which stays with the fading panel.
        if (oud && !inhoud && m_paneel && m_paneel->toont() && oud->parent() == m_paneel->paneel()) {
            // It stays in its panel while that fades; nothing in it answers any more.
            oud->setEnabled(false);
            vervaagPaneel();
            return;
        }
        if (oud) {
            // It may be handling the event that closed it.
            oud->hide();
            oud->deleteLater();
        }
        if (inhoud) {
            inhoud->hide();
            inhoud->installEventFilter(this);
            KlikGebied::markeer(inhoud, gebiedNaam);
        }
    }
    werkBij();
}

void UitklapAnker::werkBij()
{
    // While the control is hidden the panel goes but m_inhoud is kept, so the control's next Show
    // event comes back here and opens the menu again.
    if (!m_inhoud || !m_knop || !m_knop->isVisible()) {
        sluitPaneel();
        return;
    }
    if (m_paneel && m_paneel->toont()) {
        plaats();
        return;
    }
    // Clears away a panel that exists but no longer shows. This also empties druk, so a menu has
    // to set it when it is shown, not when it is built.
    sluitPaneel();
    m_paneel = new UitklapPaneel(this);
    if (!m_paneel->paneel()) {
        sluitPaneel();
        return;
    }
    // Giving a widget a new parent hides it, hence the separate show once it has its place.
    m_inhoud->setParent(m_paneel->paneel());
    plaats();
    m_inhoud->show();
    // Fully transparent before it appears, or the panel would flash at full strength before the
    // fade-in starts.
    m_paneel->paneel()->setWindowOpacity(0);
    m_paneel->toon();
    m_verschijn.van(0, 1, vervaagMs, vervaagVerloop(), 0);
}

void UitklapAnker::plaats()
{
    if (!m_paneel || !m_inhoud || !m_knop)
        return;
    const QRectF anker(QPointF(m_knop->mapToGlobal(QPoint(0, 0))), QSizeF(m_knop->size()));
    QScreen* scherm = m_knop->screen() ? m_knop->screen() : QGuiApplication::primaryScreen();
    std::optional<QRectF> grens;
    if (scherm)
        grens = QRectF(scherm->availableGeometry());
    m_paneel->zetVak(plek(anker, QSizeF(m_inhoud->sizeHint()), grens));
    // A changed size sends the menu a Resize, which eventFilter answers with another plaats; that
    // round ends once the size stays the same.
    m_inhoud->setGeometry(m_paneel->inhoudVak());
}

void UitklapAnker::sluitPaneel()
{
    m_toetsen->druk = {};
    m_verschijn.stop();
    if (!m_paneel)
        return;
    // m_paneel is emptied before the panel is hidden, so anything that calls back into the anchor
    // meanwhile finds no panel.
    UitklapPaneel* paneel = std::exchange(m_paneel, nullptr);
    paneel->verberg();
    // A menu the caller still holds open waits outside for the control to show again.
    if (m_inhoud && m_inhoud->parent() == paneel->paneel()) {
        m_inhoud->hide();
        m_inhoud->setParent(nullptr);
    }
    // The panel may be handling the event that closes it.
    paneel->deleteLater();
}

void UitklapAnker::vervaagPaneel()
{
    // Needs a panel in m_paneel, which zetInhoud checks before calling.
    m_toetsen->druk = {};
    m_verschijn.stop();
    UitklapPaneel* paneel = std::exchange(m_paneel, nullptr);
    paneel->laatLos();
    // Presses go through it to what lies under it.
    if (QWindow* w = paneel->paneel()->windowHandle())
        w->setFlag(Qt::WindowTransparentForInput, true);
    new Uitvager(paneel);
}

void UitklapAnker::sluitVraag()
{
    // Closes nothing itself: the menu's handler decides, and without one the request has no
    // effect.
    if (const std::function<bool(int)> druk = m_toetsen->druk)
        druk(Qt::Key_Escape);
}

bool UitklapAnker::eventFilter(QObject* o, QEvent* e)
{
    if (wordtAfgebroken(o))
        return false;
    if (o == m_knop) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            werkBij();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_paneel && m_paneel->toont())
                plaats();
            break;
        default:
            break;
        }
    } else if (o == m_inhoud && e->type() == QEvent::Resize && m_paneel && m_paneel->toont()) {
        plaats();
    }
    return false;
}

// On a screen of 1920 by 1080 at 0,0, a control at 1800,1000 of 100 by 30 with a menu of 200 by
// 300 first gives top 1036. Its bottom, 1336, passes 1076, so the top becomes 1000 - 6 - 300 =
// 694. Its right side, 2000, passes 1916, so the right edges align and the left becomes 1900 - 200
// = 1700.
QRectF UitklapAnker::plek(const QRectF& anker, QSizeF maat, std::optional<QRectF> grens)
{
    QRectF r(QPointF(anker.left(), anker.bottom() + afstand), maat);
    if (!grens)
        return r;
    // A menu too tall for the space above starts at the top margin and may then cover the control.
    if (r.bottom() > grens->bottom() - rand)
        r.moveTop(std::max(grens->top() + rand, anker.top() - afstand - maat.height()));
    // The min holds the menu on screen when the control itself sticks out to the right; the max
    // lets the left margin win when the menu is too wide for both.
    if (r.right() > grens->right() - rand)
        r.moveLeft(std::max(grens->left() + rand, std::min(grens->right() - rand, anker.right()) - maat.width()));
    return r;
}

UitklapAnker* uitklapMenu(QWidget* knop, const Waarneming::Veld<std::optional<QString>>& open, const QString& id,
                          std::function<void()> sluit, std::function<QWidget*(std::function<void()> sluiten)> maak)
{
    auto* anker = new UitklapAnker(knop);
    // Only the address is kept, so the field must outlive the anchor, which lives as long as the
    // control.
    const auto* veld = &open;
    const auto sluiten = std::move(sluit);
    new Waarneming::Volger(anker, [anker, veld, id, sluiten, maak] {
        const bool isOpen = (*veld)() == id;
        Waarneming::ZonderVolgen stil;
        // Each opening builds a new menu, as closing gives the old one up; an update that finds
        // the menu already open leaves it alone.
        if (!isOpen)
            anker->zetInhoud(nullptr);
        else if (!anker->inhoud())
            anker->zetInhoud(maak(sluiten));
    });
    return anker;
}
