#include "controls/view/WebScroll.h"

#include "controls/view/Tekstveld.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Drawn over the visible area; the pointer goes straight through it.
class WebScroll::Duim : public QWidget {
public:
    explicit Duim(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        volgThema(this);
    }

    void zetVak(const QRectF& vak)
    {
        m_vak = vak;
        setGeometry(vak.toAlignedRect());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::rand());
        p.drawRoundedRect(m_vak.translated(-QPointF(geometry().topLeft())), duimStraal, duimStraal);
    }

private:
    QRectF m_vak;
};

bool WebScroll::overvol(qreal inhoudHoogte, qreal zichtHoogte)
{
    return inhoudHoogte > zichtHoogte + 0.5;
}

std::optional<QRectF> WebScroll::duim(qreal inhoudHoogte, qreal zichtHoogte, qreal positie)
{
    if (!overvol(inhoudHoogte, zichtHoogte))
        return std::nullopt;
    const qreal lengte = std::max(zichtHoogte * zichtHoogte / inhoudHoogte, minDuim);
    const qreal bereik = std::max(inhoudHoogte - zichtHoogte, qreal(1));
    qreal deel = positie / bereik;
    deel = std::isnan(deel) ? 0 : std::clamp(deel, qreal(0), qreal(1));
    return QRectF(0, (zichtHoogte - lengte) * deel, goot, lengte);
}

WebScroll::WebScroll(bool vasteGoot, QWidget* ouder)
    : QScrollArea(ouder)
    , m_vasteGoot(vasteGoot)
    , m_houder(new QWidget)
    , m_stapel(new QVBoxLayout(m_houder))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    m_stapel->setSpacing(0);
    m_stapel->setContentsMargins(0, 0, m_vasteGoot ? int(goot) : 0, 0);
    // Content shorter than the view stands at the top.
    m_stapel->addStretch();
    setWidget(m_houder);
    // The scroll area paints what it is given; the page behind shows through.
    m_houder->setAutoFillBackground(false);
    m_duim = new Duim(this);
    m_duim->hide();

    // No stop of its own: a click on its blank part leaves the keyboard where it
    // was, and Tab meets only what it holds, which it brings into sight.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
        if (!nu || !m_houder->isAncestorOf(nu))
            return;
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            volgFocus(nu);
            return;
        }
        // A press gives the focus to what is partly in sight: scrolling under
        // the pointer before its release would move the click to another
        // control, so it comes wholly into sight once the press is over.
        if (m_gedrukt)
            m_gedrukt->removeEventFilter(this);
        m_gedrukt = nu;
        nu->installEventFilter(this);
    });

    m_houder->installEventFilter(this);
    viewport()->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { peil(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { peil(); });
}

void WebScroll::zetInhoud(QWidget* inhoud)
{
    // The old content may be inside its own event: out of the stack and hidden
    // now, deleted after it.
    if (m_inhoud) {
        m_stapel->removeWidget(m_inhoud);
        m_inhoud->hide();
        m_inhoud->deleteLater();
    }
    m_inhoud = inhoud;
    if (inhoud)
        m_stapel->insertWidget(0, inhoud);
    peil();
}

std::optional<QRectF> WebScroll::duimVak() const
{
    const auto vak = duim(m_inhoudHoogte, m_zichtHoogte, m_positie);
    if (!vak)
        return vak;
    return vak->translated(viewport()->width() - goot, 0);
}

bool WebScroll::event(QEvent* e)
{
    // Without a frame and with the bars hidden the area itself draws nothing: a
    // repaint of what lies in it (a breathing lamp in the sidebar) opens no painter on it.
    if (e->type() == QEvent::Paint && frameShape() == QFrame::NoFrame)
        return true;
    return QScrollArea::event(e);
}

bool WebScroll::eventFilter(QObject* object, QEvent* e)
{
    if (object == m_gedrukt && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::FocusOut)) {
        m_gedrukt->removeEventFilter(this);
        QPointer<QWidget> focus = m_gedrukt;
        m_gedrukt = nullptr;
        if (e->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(
                this,
                [this, focus] {
                    if (focus && focus->hasFocus() && m_houder->isAncestorOf(focus))
                        volgFocus(focus);
                },
                Qt::QueuedConnection);
    }
    if ((object == m_houder || object == viewport()) && e->type() == QEvent::Resize) {
        peil();
        // What grows or shrinks under the keyboard (a group added above Add
        // group) leaves the focused control in sight.
        QWidget* focus = QApplication::focusWidget();
        if (focus && m_houder->isAncestorOf(focus) && QGuiApplication::mouseButtons() == Qt::NoButton)
            volgFocus(focus);
    }
    return QScrollArea::eventFilter(object, e);
}

void WebScroll::wheelEvent(QWheelEvent* e)
{
    const int voor = verticalScrollBar()->value();
    QScrollArea::wheelEvent(e);
    if (verticalScrollBar()->value() != voor)
        volgMuis(e->globalPosition());
}

void WebScroll::volgMuis(QPointF globaal)
{
    // The content moved under a pointer that stood still: Qt tells no widget
    // that it left or came under it, so a hover look would stay where the
    // pointer no longer is. A move where the pointer stands lets the window
    // say so, as a real move would.
    QWindow* venster = window()->windowHandle();
    if (!venster || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    const QPointF plek = venster->mapFromGlobal(globaal);
    QMouseEvent beweging(QEvent::MouseMove, plek, plek, globaal, Qt::NoButton, Qt::NoButton,
                         QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(venster, &beweging);
}

namespace {

// The whole control, not only its text cursor, which is all that Qt brings
// into sight for a field: a field cut at the edge would stay cut. A text
// taller than the view keeps to its cursor.
void toonHeel(QScrollArea* gebied, QWidget* w, int marge)
{
    const QRect vak(w->mapTo(gebied->widget(), QPoint()), w->size());
    if (vak.height() + 2 * marge > gebied->viewport()->height()) {
        gebied->ensureWidgetVisible(w, 0, marge);
        return;
    }
    if (QRect(-gebied->widget()->pos(), gebied->viewport()->size()).contains(vak))
        return;
    gebied->ensureVisible(vak.center().x(), vak.center().y(), 0, vak.height() / 2 + marge);
}

} // namespace

void WebScroll::volgFocus(QWidget* w)
{
    toonFocus(w);
    // A row made as the focus came lays out a turn later.
    QPointer<QWidget> focus(w);
    QMetaObject::invokeMethod(
        this,
        [this, focus] {
            if (focus && focus->hasFocus() && m_houder->isAncestorOf(focus))
                toonFocus(focus);
        },
        Qt::QueuedConnection);
}

void WebScroll::heelInZicht(QWidget* geheel)
{
    geheel->setProperty(heelEigenschap, true);
}

int WebScroll::onderBedekt() const
{
    // What floats over the foot of the view (a save bar), stacked above it in
    // its parent or a parent's: a control there is under it, out of sight.
    const QRect zicht(viewport()->mapTo(window(), QPoint(0, 0)), viewport()->size());
    int bedekt = 0;
    for (const QWidget* a = this; a && !a->isWindow(); a = a->parentWidget()) {
        const QWidget* ouder = a->parentWidget();
        if (!ouder)
            break;
        const QObjectList& kinderen = ouder->children();
        for (qsizetype i = kinderen.indexOf(const_cast<QWidget*>(a)) + 1; i < kinderen.size(); ++i) {
            const auto* over = qobject_cast<const QWidget*>(kinderen.at(i));
            if (!over || over->isWindow() || !over->isVisible() || over->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            const QRect vak(over->mapTo(window(), QPoint(0, 0)), over->size());
            // Across the view's width, and reaching its foot.
            if (vak.left() <= zicht.left() + zicht.width() / 4 && vak.right() >= zicht.right() - zicht.width() / 4
                && vak.bottom() >= zicht.bottom() && vak.top() > zicht.top())
                bedekt = std::max(bedekt, zicht.bottom() + 1 - vak.top());
        }
    }
    return std::min(bedekt, zicht.height() / 2);
}

void WebScroll::toonFocus(QWidget* w)
{
    constexpr int marge = 8;
    // A list taller than the view that holds the keyboard is in sight while
    // it fills the view: scrolling to its edge would only throw off the operator.
    const QRect gezien(w->mapTo(viewport(), QPoint(0, 0)), w->size());
    if (!isTekstveld(w) && gezien.height() >= viewport()->height() && gezien.intersects(viewport()->rect()))
        return;
    // A form that asks for it is brought into sight whole where it fits, its
    // field then; else only the field.
    for (QWidget* a = w->parentWidget(); a && a != m_houder; a = a->parentWidget())
        if (a->property(heelEigenschap).toBool()) {
            ensureWidgetVisible(a, 0, marge);
            break;
        }
    toonHeel(this, w, marge);
    const int bedekt = onderBedekt();
    if (bedekt <= 0)
        return;
    const QRect vak(w->mapTo(viewport(), QPoint(0, 0)), w->size());
    const int vrij = viewport()->height() - bedekt - marge;
    if (vak.bottom() >= vrij && vak.height() < vrij)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + vak.bottom() + 1 - vrij);
}

void WebScroll::peil()
{
    m_inhoudHoogte = m_houder->height();
    m_zichtHoogte = viewport()->height();
    m_positie = verticalScrollBar()->value();

    const int rechts = m_vasteGoot || overvol() ? int(goot) : 0;
    if (m_stapel->contentsMargins().right() != rechts)
        m_stapel->setContentsMargins(0, 0, rechts, 0);

    const auto vak = duimVak();
    m_duim->setVisible(bool(vak));
    if (vak) {
        m_duim->zetVak(vak->translated(viewport()->pos()));
        m_duim->raise();
    }
}
