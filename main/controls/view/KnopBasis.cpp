/*
 * Holds the shared behaviour of the buttons: hover and clicks come in through connections made in
 * the constructor, and the size comes from overridable measures. The off state and a changed label
 * both end in a repaint.
 */
#include "controls/view/KnopBasis.h"

#include "look/Icoon.h"
#include "look/TekstLijn.h"
#include "texts/Vertaler.h"

#include <QEvent>
#include <QPainterPath>

#include <cmath>

KnopBasis::KnopBasis(std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_actie(std::move(actie))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // A click on an off button ends here instead of reaching what lies behind.
    setAttribute(Qt::WA_NoMousePropagation);
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           if (z == m_zweeft)
                               return;
                           m_zweeft = z;
                           zweefGewijzigd();
                       }});
    // The action is looked up at the click, so one set later is the one that runs.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_uit && m_actie)
            m_actie();
    });
    volgThema(this);
}

void KnopBasis::zetUit(bool uit)
{
    if (uit == m_uit)
        return;
    m_uit = uit;
    setEnabled(!uit);
    update();
}

void KnopBasis::labelGewijzigd(const QString& tekst)
{
    setText(Vertaler::vertaal(tekst));
    updateGeometry();
    update();
}

QSize KnopBasis::sizeHint() const
{
    return {int(std::ceil(natuurlijkeBreedte())), int(std::ceil(hoogte()))};
}

QSize KnopBasis::minimumSizeHint() const
{
    return sizeHint();
}

bool KnopBasis::event(QEvent* e)
{
    // A new parent can bring the compact look, and with it another size.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Polish)
        updateGeometry();
    return QAbstractButton::event(e);
}

bool KnopBasis::hitButton(const QPoint& plek) const
{
    // Tests the pixel's centre: at radius 5 the corner pixel (0, 0) lies about 6.4 from the arc's
    // centre and misses.
    QPainterPath vorm;
    vorm.addRoundedRect(QRectF(rect()), hoekStraal(), hoekStraal());
    return vorm.contains(QPointF(plek) + QPointF(0.5, 0.5));
}
