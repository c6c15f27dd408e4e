/*
 * Fades a widget by rendering it with its children into one image and drawing that image at
 * reduced opacity. gedimd installs, adjusts or removes the effect, and gedimdDekking reads the
 * opacity back from it. The effect's draw calls alsLaag for the image, so the layer gets its pixel
 * density from the painter in use.
 */
#include "controls/view/Gedimd.h"

#include "look/ApparaatSchaal.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// Qt's opacity effect flattens into a pixmap at the ratio of the widget's
// screen, which blurs a widget rendered into a 2x image.
class Vervaging : public QGraphicsEffect {
public:
    explicit Vervaging(QWidget* widget)
        : QGraphicsEffect(widget)
        , m_widget(widget)
    {
    }

    double dekking() const { return m_dekking; }
    void zetDekking(double dekking)
    {
        if (dekking == m_dekking)
            return;
        m_dekking = dekking;
        update();
    }

protected:
    void draw(QPainter* p) override
    {
        const QRectF vak = sourceBoundingRect(Qt::LogicalCoordinates);
        const QImage laag = alsLaag(m_widget, vak, *p);
        if (laag.isNull())
            return;
        p->save();
        // Multiplied, so an opacity already on the painter still counts: 0.5 there and 0.4 here
        // draw at 0.2.
        p->setOpacity(p->opacity() * m_dekking);
        p->drawImage(vak.topLeft(), laag);
        p->restore();
    }

private:
    QWidget* m_widget;
    double m_dekking = 1;
};

} // namespace

QImage alsLaag(QWidget* widget, const QRectF& vak, const QPainter& p)
{
    const qreal schaal = apparaatSchaal(p);
    // Rounded up so a partial last pixel is not cut off: 10.5 wide at scale 1.5 is 15.75, so 16
    // pixels.
    QImage laag(QSize(int(std::ceil(vak.width() * schaal)), int(std::ceil(vak.height() * schaal))),
                QImage::Format_ARGB32_Premultiplied);
    if (laag.isNull())
        return laag;
    laag.setDevicePixelRatio(schaal);
    laag.fill(Qt::transparent);
    QPainter l(&laag);
    l.setRenderHints(p.renderHints());
    l.translate(-vak.topLeft());
    QWidget::RenderFlags wat = QWidget::DrawChildren;
    if (widget->autoFillBackground())
        wat |= QWidget::DrawWindowBackground;
    widget->render(&l, QPoint(), QRegion(), wat);
    return laag;
}

void gedimd(QWidget* widget, bool aan, double dekking)
{
    // An effect of another kind casts to null: switching off leaves it alone, switching on
    // replaces it.
    auto* effect = dynamic_cast<Vervaging*>(widget->graphicsEffect());
    if (!aan) {
        if (effect)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new Vervaging(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->zetDekking(dekking);
}

double gedimdDekking(const QWidget* widget)
{
    const auto* effect = dynamic_cast<const Vervaging*>(widget->graphicsEffect());
    return effect ? effect->dekking() : 1.0;
}
