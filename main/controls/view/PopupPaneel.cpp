/*
 * Holds a top-level window sized around the owner's content plus its shadow, and passes what
 * happens elsewhere in the application to the owner's hooks. toon registers the panel as the
 * current one and starts the watching; laatLos undoes both, and verberg also hides the window.
 * Presses, wheel turns and window changes arrive through eventFilter, keys through
 * toetsVoorHuidig, and both answer only while m_toont is set.
 */
#include "controls/view/PopupPaneel.h"

#include "controls/view/Toetsfilter.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// Set by toon, and cleared by laatLos only while it still points to that same panel, so one that
// lets go late does not unregister its successor.
PopupPaneel* s_toont = nullptr;

constexpr qreal popupStraal = 7;

// The panel stands on the same soft shadow as the kit's popovers.
const Schaduw schaduwDichtbij{0, 1, 3, 0.3, popupStraal};
const Schaduw schaduwVer{0, 4, 16, 0.35, popupStraal};

int schaduwMarge()
{
    // One margin serves all four sides, so the downward shift of the far shadow is added to each
    // of them.
    return SchaduwBeeld::marge(schaduwVer.blur) + int(std::ceil(schaduwVer.y));
}

class Paneel : public QWidget {
public:
    explicit Paneel(QWidget* venster)
        : QWidget(venster, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                               | Qt::NoDropShadowWindowHint)
        , doorzichtig(Platform::doorzichtigeVensters())
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Without a compositor the see-through pixels come out black: the panel
        // is then just the content, on a face of its own, without a shadow.
        if (doorzichtig)
            setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        volgThema(this);
    }

    // Fixed at construction: marge() and paintEvent both read it, so the room for a shadow and the
    // drawing of one cannot disagree.
    const bool doorzichtig;
    QRectF inhoud;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (!doorzichtig) {
            p.fillRect(rect(), Kleur::verhoogd());
            return;
        }
        schaduwVer.teken(p, inhoud);
        schaduwDichtbij.teken(p, inhoud);
    }
};

} // namespace

PopupPaneel::PopupPaneel(QWidget* bron)
    : m_bron(bron)
    , m_venster(bron ? bron->window() : nullptr)
{
    if (m_venster) {
        m_paneel = new Paneel(m_venster);
        // The owner is asked to close first; verberg then ends the watching even if the owner did
        // nothing. The panel is a child of the window and is deleted with it, which the QPointer
        // m_paneel shows by reading null.
        connect(m_venster, &QObject::destroyed, this, [this] {
            sluitVraag();
            verberg();
        });
    }
}

PopupPaneel::~PopupPaneel()
{
    // By now the derived class and its hooks are gone. verberg removes the filter before it hides
    // the window, so the events of hiding no longer lead to a hook.
    verberg();
    delete m_paneel.data();
}

PopupPaneel* PopupPaneel::huidig()
{
    return s_toont;
}

int PopupPaneel::marge() const
{
    return m_paneel && static_cast<const Paneel*>(m_paneel.data())->doorzichtig ? schaduwMarge() : 0;
}

QRect PopupPaneel::inhoudVak() const
{
    const int marge = this->marge();
    return {marge, marge, int(std::lround(m_vak.width())), int(std::lround(m_vak.height()))};
}

void PopupPaneel::zetVak(const QRectF& vak)
{
    m_vak = vak;
    if (!m_paneel)
        return;
    const int marge = this->marge();
    const QRect inhoud = inhoudVak();
    static_cast<Paneel*>(m_paneel.data())->inhoud = inhoud;
    // With a margin of 20, a vak of 200 x 50 at (100, 100) gives a window of 240 x 90 at (80, 80),
    // and inhoudVak() is 200 x 50 at (20, 20).
    const QRect nieuw(vak.topLeft().toPoint() - QPoint(marge, marge), inhoud.size() + QSize(2 * marge, 2 * marge));
    if (m_paneel->geometry() != nieuw) {
        m_paneel->setGeometry(nieuw);
        m_paneel->update();
    }
}

void PopupPaneel::toon()
{
    // A second call while showing must stop here, or the connection below would be made twice.
    if (!m_paneel || m_toont)
        return;
    if (s_toont && s_toont != this)
        s_toont->sluitVraag();
    s_toont = this;
    m_toont = true;
    m_paneel->show();
    m_paneel->raise();
    // app-filter: presses outside, wheel turns and the window's moves; its keys come through the key filter
    qApp->installEventFilter(this);
    Toetsfilter::installeer();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            sluitVraag();
    });
}

void PopupPaneel::verberg()
{
    laatLos();
    if (m_paneel)
        m_paneel->hide();
}

void PopupPaneel::laatLos()
{
    if (m_toont) {
        m_toont = false;
        qApp->removeEventFilter(this);
        // Drops all connections from qApp to this object, so one that a derived class made itself
        // would go too.
        disconnect(qApp, nullptr, this, nullptr);
    }
    if (s_toont == this)
        s_toont = nullptr;
}

bool PopupPaneel::isPaneel(const QObject* venster) const
{
    // Compares with the QWindow, not the widget; windowHandle() is null until the native window
    // exists, and no window matches before that.
    return m_paneel && venster == m_paneel->windowHandle();
}

bool PopupPaneel::opInhoud(const QObject* venster, const QPointF& globaal) const
{
    return isPaneel(venster) && m_vak.contains(globaal);
}

bool PopupPaneel::toetsVoorHuidig(QObject* o, QKeyEvent* k, Toetsmoment moment)
{
    PopupPaneel* p = s_toont;
    if (!p || !p->m_toont)
        return false;
    // A press is offered only at the window, before it goes on to a widget, so toets sees it once.
    // In the shortcut phase the key is merely claimed: Qt sends an accepted ShortcutOverride on as
    // an ordinary key press instead of running the shortcut.
    if (moment == Toetsmoment::druk)
        return o->isWindowType() && p->toets(o, k);
    if (!p->isEigenToets(o, k))
        return false;
    k->accept();
    return true;
}

bool PopupPaneel::eventFilter(QObject* o, QEvent* e)
{
    if (!m_toont)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Once per click: the window sees it before any widget in it does.
        auto* muis = static_cast<QMouseEvent*>(e);
        if (!o->isWindowType() || opInhoud(o, muis->globalPosition()))
            return false;
        return klikBuiten(o, muis);
    }
    case QEvent::Wheel:
        // What is under the pointer still scrolls.
        if (o->isWindowType() && !opInhoud(o, static_cast<QWheelEvent*>(e)->globalPosition()))
            sluitVraag();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowDeactivate:
        // The filter sits on qApp and sees these events for all objects; those of other windows
        // and of child widgets must not close the panel.
        if (o == m_venster)
            sluitVraag();
        return false;
    default:
        return false;
    }
}
