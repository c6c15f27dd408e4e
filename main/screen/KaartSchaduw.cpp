/*
 * Draws a card's shadows in a sibling widget that follows the card. The constructor filters the
 * card's events, and a move, resize, show, hide or restack runs plaats, which lays this widget
 * around the card with marge to spare on each side. paintEvent takes the same marge off again to
 * find the card's rectangle, so both must use one value.
 */
#include "screen/KaartSchaduw.h"

#include "look/TekstLijn.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

KaartSchaduw::KaartSchaduw(QWidget* kaart, QList<Schaduw> schaduwen)
    : QWidget(kaart->parentWidget())
    , m_kaart(kaart)
    , m_schaduwen(std::move(schaduwen))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    kaart->installEventFilter(this);
    // The card owns its shadow: when it goes, so does this.
    connect(kaart, &QObject::destroyed, this, &QObject::deleteLater);
    volgThema(this);
    plaats();
}

void KaartSchaduw::zetDeel(qreal deel)
{
    if (deel == m_deel)
        return;
    m_deel = deel;
    update();
}

int KaartSchaduw::marge() const
{
    // The widest reach counts, not the sum: blur room plus the offsets rounded up, so x 0 and y
    // 8.5 add 9.
    int m = 0;
    for (const Schaduw& s : m_schaduwen)
        m = std::max(m, SchaduwBeeld::marge(s.blur) + int(std::ceil(std::abs(s.y) + std::abs(s.x))));
    return m;
}

void KaartSchaduw::plaats()
{
    if (!m_kaart)
        return;
    const int m = marge();
    setGeometry(m_kaart->geometry().adjusted(-m, -m, m, m));
    stackUnder(m_kaart);
    setVisible(m_kaart->isVisible());
}

bool KaartSchaduw::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_kaart) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            plaats();
            break;
        default:
            break;
        }
    }
    // The card still gets its own events; true would swallow them.
    return false;
}

void KaartSchaduw::paintEvent(QPaintEvent*)
{
    if (!m_kaart)
        return;
    QPainter p(this);
    p.setOpacity(m_deel);
    const int m = marge();
    const QRectF kaart = QRectF(rect()).adjusted(m, m, -m, -m);
    // The far, soft shadows first, the near one on top.
    for (auto s = m_schaduwen.crbegin(); s != m_schaduwen.crend(); ++s)
        s->teken(p, kaart);
}
