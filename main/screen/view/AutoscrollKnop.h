#pragma once

#include "controls/view/Verfbuffer.h"
#include "look/Animatieklok.h"

#include <QAbstractButton>
#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class LadeStaat;

// The small switch in a pane's bottom-right corner that shows whether the pane
// follows new lines and flips that on a click. It stays faint until the pointer
// comes over the pane, and full only under the pointer.
class AutoscrollKnop : public QAbstractButton {
public:
    explicit AutoscrollKnop(std::function<void()> actie, QWidget* ouder = nullptr);

    // The setting, the interface language, the chat pane or the feed, and
    // whether the pointer is over the pane the button floats in.
    void zet(bool aan, const QString& taal, bool chat);
    void zetVlakZweeft(bool zweeft);

    bool aan() const { return m_aan; }
    bool zweeft() const { return m_zweeft; }
    bool vlakZweeft() const { return m_vlakZweeft; }

    // The icon and plate colours drawn now, from the theme in force; off, the
    // hover's fade carries them between its two faces.
    struct Gezicht {
        QColor kleur;
        QColor vlak;
    };
    Gezicht getoondGezicht() const;
    // The key of the tooltip text for a state and pane.
    static QString hulpSleutel(bool aan, bool chat);
    // The opacity drawn now, fading towards dekking(...).
    qreal getoondeDekking() const;

    static constexpr int maat = 28;
    static constexpr int fadeMs = 150;

    QSize sizeHint() const override { return {maat, maat}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void zetTooltip();

    std::function<void()> m_actie;
    bool m_aan = true;
    QString m_taal;
    bool m_chat = false;
    bool m_zweeft = false;
    bool m_vlakZweeft = false;
    qreal m_zweefMix = 0;
    qreal m_vlakMix = 0;
    Animatie m_zweefAnimatie;
    Animatie m_vlakAnimatie;
    Verfbuffer m_buffer;
};

// Floats the autoscroll switch over a pane (the transcript feed or the chat
// pane): 14 pt from its right and bottom edges, following the display setting
// autoscroll (Weergave::Waarden::autoscroll) and the pointer over the pane.
class AutoscrollZwevend : public QObject {
public:
    AutoscrollZwevend(LadeStaat& lade, bool chat, QWidget* vlak);

    AutoscrollKnop* knop() const { return m_knop; }

    static constexpr int marge = 14;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    void plaats();

    LadeStaat& m_lade;
    bool m_chat;
    QPointer<QWidget> m_vlak;
    AutoscrollKnop* m_knop;
    bool m_vlakZweeft = false;
};

// A straight line through the middle of a frame, from its left edge to its
// right edge; its user strokes it.
namespace Stippellijn {
QPainterPath pad(const QRectF& vak);
}
