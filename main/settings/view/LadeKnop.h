#pragma once

#include "look/Animatieklok.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

class QPainter;

// What the drawer's painted buttons share: the whole rectangle takes the
// pointer, a click, Space or Return runs the action, Tab reaches the button,
// and a ring shows where the keyboard stands once it came there by the keys.
// Hover eases over zweefDuur (none: at once, and always under reduced motion).
class LadeKnop : public QAbstractButton {
public:
    LadeKnop(std::function<void()> actie, int zweefDuurMs, QWidget* ouder = nullptr);

    void zetActie(std::function<void()> actie) { m_actie = std::move(actie); }
    bool zweeft() const { return m_zweeft; }
    // 0 at rest, 1 hovered; between while the hover eases.
    qreal zweefDeel() const { return m_deel; }
    const Animatie& zweefAnimatie() const { return m_animatie; }
    // The keyboard focus is here and came by Tab.
    bool toontFocus() const { return hasFocus() && m_toetsFocus; }
    // The label assistive technology reads, already in the interface language.
    void noem(const QString& naam);

    static constexpr qreal focusDikte = 2;

protected:
    // The focus ring just inside vak, in the focus colour.
    void tekenFocus(QPainter& p, const QRectF& vak, qreal straal) const;

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<void()> m_actie;
    int m_zweefDuur;
    Animatie m_animatie;
    bool m_zweeft = false;
    qreal m_deel = 0;
    bool m_toetsFocus = false;
};
