#pragma once

#include <QWidget>

class QPainter;

// The raised card of a modal question or choice. It takes every click that
// none of its children takes, so only the scrim around it dismisses.
class ModaalKaart : public QWidget {
public:
    static constexpr qreal straal = 12;

    using QWidget::QWidget;

    // What the overlay paints under the card: the scrim over `vlak` at `deel`
    // of its strength, and the card's two shadows, the far one first.
    static void tekenOnder(QPainter& p, const QRect& vlak, const QRectF& kaart, qreal deel);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
