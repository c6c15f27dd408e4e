#pragma once

#include "look/Animatieklok.h"
#include "look/Schaduw.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QEasingCurve;
class QPainter;
class QGraphicsOpacityEffect;

// The soft shadows of a floating card. Qt clips a widget to itself, so the
// shadows stand in a sibling just under the card, with room around it; the
// pointer goes through them to whatever lies below. Follows the card's place,
// visibility and fade, and goes with it.
class KaartSchaduw : public QWidget {
public:
    KaartSchaduw(QWidget* kaart, QList<Schaduw> schaduwen);

    // The card's opacity, so the shadows fade with it.
    void zetDeel(qreal deel);
    qreal deel() const { return m_deel; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void plaats();
    int marge() const;

    QPointer<QWidget> m_kaart;
    QList<Schaduw> m_schaduwen;
    qreal m_deel = 1;
};

// A floating card's fade-in: the card and its shadows go from clear to full
// over duurMs once start() runs. Made while the card has a parent, so the
// shadows have somewhere to stand; without one the card fades alone.
class KaartVerschijning : public QObject {
public:
    KaartVerschijning(QWidget* kaart, QList<Schaduw> schaduwen, int duurMs, const Verloop& verloop);

    void start();
    qreal deel() const { return m_deel; }
    const Animatie& animatie() const { return m_animatie; }

private:
    QGraphicsOpacityEffect* m_dekking;
    Animatie m_animatie;
    int m_duur;
    Verloop m_verloop;
    KaartSchaduw* m_schaduw = nullptr;
    qreal m_deel = 0;
};

// A floating card's face: the raised fill with its strong 1 pt edge, rounded by
// straal, and the divider line at scheiding.
void tekenKaart(QPainter& p, const QRectF& vak, qreal straal, const QRectF& scheiding);
