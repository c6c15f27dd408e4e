#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

// A one-point divider in randSterk that fades out towards both ends: clear at
// the ends, full colour from `tot` to 1 - `tot` of its length. Horizontal it
// is 1 pt high with free width, vertical 1 pt wide with free height. It lets
// the pointer through to what lies under it.
class VervagendeLijn : public QWidget {
public:
    VervagendeLijn(bool horizontaal, qreal tot, QWidget* ouder = nullptr);

    bool horizontaal() const { return m_horizontaal; }
    qreal tot() const { return m_tot; }

    // Paints such a line into r, for views that draw their own edge.
    static void teken(QPainter& p, const QRectF& r, bool horizontaal, qreal tot);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_horizontaal;
    qreal m_tot;
};
