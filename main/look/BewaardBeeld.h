#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>
#include <optional>

// A widget's face kept as a picture while what it shows stays the same. A widget
// that lies over a list that scrolls or grows is painted again with every frame
// of the list under it; copying its face costs a fraction of drawing its paths
// and icons again.
namespace BeeldKopie {
// The device scale at which a picture copied to the painter's origin lands on
// whole device pixels, unrotated and at full opacity, so that the copy shows
// what drawing in place shows (to a rounding step of the blending); none where
// it is not.
std::optional<qreal> exacteSchaal(const QPainter& p);
// A transparent picture of `maat` points at that scale.
QImage leeg(QSize maat, qreal schaal);
} // namespace BeeldKopie

// The face of one widget under the key of what it shows (colours, state,
// fades): drawn into the picture when the key, size or scale changes, copied
// otherwise, drawn in place where a copy would not be exact.
template<class Sleutel>
class BewaardBeeld {
public:
    void teken(QPainter& p, QSize maat, const Sleutel& sleutel, const std::function<void(QPainter&)>& tekenaar)
    {
        const std::optional<qreal> schaal = BeeldKopie::exacteSchaal(p);
        if (!schaal) {
            tekenaar(p);
            return;
        }
        if (m_beeld.isNull() || !(m_sleutel == sleutel) || m_maat != maat || m_beeld.devicePixelRatio() != *schaal) {
            m_beeld = BeeldKopie::leeg(maat, *schaal);
            QPainter q(&m_beeld);
            tekenaar(q);
            q.end();
            m_sleutel = sleutel;
            m_maat = maat;
        }
        p.drawImage(QPointF(), m_beeld);
    }

private:
    QImage m_beeld;
    std::optional<Sleutel> m_sleutel;
    QSize m_maat;
};
