#include "settings/view/LadeKnop.h"

#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "platform/Platform.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

LadeKnop::LadeKnop(std::function<void()> actie, int zweefDuurMs, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_actie(std::move(actie))
    , m_zweefDuur(zweefDuurMs)
    , m_animatie([this](double w) {
        m_deel = w;
        update();
    })
{
    // Tab only: a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           if (z == m_zweeft)
                               return;
                           m_zweeft = z;
                           const qreal doel = z ? 1 : 0;
                           // Out of sight, or without a hover time, it is there at once;
                           // with reduced motion the clock puts it there.
                           if (m_zweefDuur <= 0 || !isVisible()) {
                               m_animatie.meteen(doel);
                               update();
                               return;
                           }
                           m_animatie.van(m_deel, doel, m_zweefDuur, zachtVerloop(), 0);
                       }});
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_actie)
            m_actie();
    });
    volgThema(this);
}

void LadeKnop::noem(const QString& naam)
{
    setText(naam);
    setAccessibleName(naam);
}

void LadeKnop::tekenFocus(QPainter& p, const QRectF& vak, qreal straal) const
{
    if (!toontFocus())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Kleur::focus(), focusDikte));
    const qreal half = focusDikte / 2;
    p.drawRoundedRect(vak.adjusted(half, half, -half, -half), straal, straal);
    p.restore();
}

void LadeKnop::focusInEvent(QFocusEvent* e)
{
    m_toetsFocus = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    update();
    QAbstractButton::focusInEvent(e);
}

void LadeKnop::focusOutEvent(QFocusEvent* e)
{
    m_toetsFocus = false;
    update();
    QAbstractButton::focusOutEvent(e);
}

void LadeKnop::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Keys are the keyboard's: from here on the ring shows.
        m_toetsFocus = true;
        click();
        return;
    }
    if (e->key() == Qt::Key_Space)
        m_toetsFocus = true;
    QAbstractButton::keyPressEvent(e);
}
