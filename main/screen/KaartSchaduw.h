#pragma once

#include "look/Schaduw.h"

#include <QList>
#include <QPointer>
#include <QWidget>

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
