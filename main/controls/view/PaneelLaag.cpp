#include "controls/view/PaneelLaag.h"

#include "controls/view/Focushouder.h"

#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QApplication>
#include <QPointer>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

qreal tussenStand(qreal van, qreal naar, qreal deel)
{
    return van + (naar - van) * deel;
}

} // namespace

PaneelLaag::PaneelLaag(Opties opties, QWidget* ouder)
    : QWidget(ouder)
    , m_opties(std::move(opties))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A field whose edit Escape ended hands the keyboard to the layer itself.
    setFocusPolicy(Qt::ClickFocus);
    m_beweging.zetStap([this](double t) {
        // The panel arrives hard and leaves softly; the scrim is soft both ways.
        const qreal paneel = (m_naarGetoond ? aankomstVerloop() : zachtVerloop())(t);
        const qreal scrim = zachtVerloop()(t);
        zetStand({tussenStand(m_van.paneel, m_naar.paneel, paneel), tussenStand(m_van.schuif, m_naar.schuif, paneel),
                  tussenStand(m_van.scrim, m_naar.scrim, scrim)});
    });
    if (ouder) {
        ouder->installEventFilter(this);
        setGeometry(ouder->rect());
    }
    // While open the panel is all there is; closing, it lets go at once, as the pointer does.
    Laagstapel::leg(this, {.op = [this] { return m_open; },
                           .doorlaat = m_opties.doorlaat,
                           .escape = [this] { return escape(); },
                           .toets = [this](QKeyCombination k) { return toets(k); }});
    volgThema(this);
}

PaneelLaag::~PaneelLaag()
{
    Laagstapel::laatLos(this);
}

void PaneelLaag::zetPaneel(QWidget* paneel)
{
    m_paneel = paneel;
    m_dekking = new QGraphicsOpacityEffect(m_paneel);
    m_dekking->setOpacity(m_nu.paneel);
    m_paneel->setGraphicsEffect(m_dekking);
}

void PaneelLaag::zetOpen(bool open)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !open);
    if (open == m_open)
        return;
    m_open = open;
    Laagstapel::gewijzigd();
    if (!open) {
        if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
            f->clearFocus();
        // Back to where the keyboard was when the panel opened, once the turn's
        // own work is done (a command that closes it to focus elsewhere keeps that).
        QPointer<QWidget> venster(window());
        QPointer<PaneelLaag> zelf(this);
        QMetaObject::invokeMethod(
            this,
            [venster, zelf] {
                if (!venster || !zelf)
                    return;
                QWidget* f = venster->focusWidget();
                if (!f || !f->isVisible() || Toegang::modaalOver(f) || zelf->isAncestorOf(f))
                    Focushouder::geefTerug(venster, zelf);
            },
            Qt::QueuedConnection);
    }
    if (m_verschenen) {
        beweeg(getoond());
        if (open)
            heropend();
    }
}

bool PaneelLaag::event(QEvent* e)
{
    if (e->type() == QEvent::Show && !m_verschenen) {
        m_verschenen = true;
        raise();
        plaatsPaneel();
        beweeg(getoond());
        verschijnt();
    }
    return QWidget::event(e);
}

void PaneelLaag::beweeg(bool getoond)
{
    m_naarGetoond = getoond;
    m_van = m_nu;
    m_naar = getoond ? Stand{1, 0, 1} : Stand{0, dichtSchuif, 0};
    if (!isVisible()) {
        m_beweging.meteen(1);
        zetStand(m_naar);
        return;
    }
    // With reduced motion the clock puts it there at once.
    m_beweging.van(0, 1, getoond ? m_opties.toonDuur : m_opties.verbergDuur, Verloop::lineair(), 0);
}

void PaneelLaag::zetStand(const Stand& stand)
{
    m_nu = stand;
    if (m_dekking) {
        m_dekking->setOpacity(stand.paneel);
        // Fully in, the panel draws straight again instead of through the effect.
        m_dekking->setEnabled(stand.paneel < 1);
    }
    plaatsPaneel();
    update();
}

void PaneelLaag::plaatsPaneel()
{
    if (m_paneel)
        m_paneel->setGeometry(paneelPlek().translated(int(std::round(m_nu.schuif)), 0));
}

bool PaneelLaag::eventFilter(QObject* object, QEvent* e)
{
    if (object == parent() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void PaneelLaag::resizeEvent(QResizeEvent*)
{
    plaatsPaneel();
}

void PaneelLaag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::metDekking(Kleur::scrim(), m_nu.scrim));
    if (!m_paneel || m_nu.paneel <= 0)
        return;
    p.setOpacity(m_nu.paneel);
    const QRectF paneel(m_paneel->geometry());
    m_opties.ver.teken(p, paneel);
    m_opties.dichtbij.teken(p, paneel);
}

void PaneelLaag::mousePressEvent(QMouseEvent* e)
{
    // The panel keeps its own clicks: what arrives here fell on the scrim.
    m_scrimGedrukt = e->button() == Qt::LeftButton;
    e->accept();
}

void PaneelLaag::mouseReleaseEvent(QMouseEvent* e)
{
    const bool klik = m_scrimGedrukt && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())
                      && m_paneel && !m_paneel->geometry().contains(e->position().toPoint());
    m_scrimGedrukt = false;
    e->accept();
    if (klik)
        scrimGeklikt();
}
