/*
 * Draws a floating card's shadows in a separate sibling widget and fades card and shadows in
 * together. The shadow widget listens to the card through an event filter and lays itself around
 * it again when its place, size, visibility or stacking changes. KaartVerschijning hands each
 * animation value to the card's opacity effect and to the shadow widget alike. Until start() runs,
 * both stay at opacity 0.
 */
#include "screen/view/KaartSchaduw.h"

#include "controls/view/Rand.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "platform/EigenWidget.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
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

// The room on each side is that of the farthest reaching shadow. Both offsets count on all four
// sides, so the card stays in the middle: x 0 and y -7.5 add ceil(7.5) = 8 to the blur's own
// margin.
int KaartSchaduw::marge() const
{
    int m = 0;
    for (const Schaduw& s : m_schaduwen)
        m = std::max(m, SchaduwBeeld::marge(s.blur) + int(std::ceil(std::abs(s.y) + std::abs(s.x))));
    return m;
}

void KaartSchaduw::plaats()
{
    // Null once the card is gone, while the deferred deletion of this widget is still to come.
    if (!m_kaart)
        return;
    const int m = marge();
    setGeometry(m_kaart->geometry().adjusted(-m, -m, m, m));
    stackUnder(m_kaart);
    setVisible(m_kaart->isVisible());
}

bool KaartSchaduw::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_kaart && !wordtAfgebroken(o)) {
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
    // False lets the card handle the event itself as well.
    return false;
}

void KaartSchaduw::paintEvent(QPaintEvent*)
{
    if (!m_kaart)
        return;
    QPainter p(this);
    p.setOpacity(m_deel);
    const int m = marge();
    // Undoes the growth from plaats(): with a margin of 30, a 200 by 100 card gives a 260 by 160
    // widget, and this rect is the card's own size at (30, 30).
    const QRectF kaart = QRectF(rect()).adjusted(m, m, -m, -m);
    // The far, soft shadows first, the near one on top.
    for (auto s = m_schaduwen.crbegin(); s != m_schaduwen.crend(); ++s)
        s->teken(p, kaart);
}

KaartVerschijning::KaartVerschijning(QWidget* kaart, QList<Schaduw> schaduwen, int duurMs, const Verloop& verloop)
    : QObject(kaart)
    , m_dekking(new QGraphicsOpacityEffect(kaart))
    , m_animatie([this](double w) {
        m_deel = w;
        m_dekking->setOpacity(m_deel);
        // Fully in, the card draws straight again instead of through the effect.
        m_dekking->setEnabled(m_deel < 1);
        if (m_schaduw)
            m_schaduw->zetDeel(m_deel);
    })
    , m_duur(duurMs)
    , m_verloop(verloop)
{
    m_dekking->setOpacity(0);
    kaart->setGraphicsEffect(m_dekking);
    if (kaart->parentWidget()) {
        m_schaduw = new KaartSchaduw(kaart, std::move(schaduwen));
        m_schaduw->zetDeel(0);
    }
}

void KaartVerschijning::start()
{
    m_animatie.van(0, 1, m_duur, m_verloop);
}

void tekenKaart(QPainter& p, const QRectF& vak, qreal straal, const QRectF& scheiding)
{
    p.setRenderHint(QPainter::Antialiasing);
    Rand{straal, 1}.teken(p, vak, Kleur::verhoogd(), Kleur::randSterk());
    p.fillRect(scheiding, Kleur::rand());
}
