#include "peers/view/LanIndeling.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

LanItemIndeling::~LanItemIndeling()
{
    qDeleteAll(m_items);
}

QLayoutItem* LanItemIndeling::takeAt(int i)
{
    if (i < 0 || i >= m_items.size())
        return nullptr;
    return m_items.takeAt(i);
}

int LanItemIndeling::hoogteBij(QLayoutItem* item, int breedte)
{
    return item->hasHeightForWidth() ? item->heightForWidth(breedte) : item->sizeHint().height();
}

// ---- columns

RasterKolommen::RasterKolommen(qreal min, qreal tussen, QWidget* ouder)
    : LanItemIndeling(ouder)
    , m_min(min)
    , m_tussen(tussen)
{
    setContentsMargins(0, 0, 0, 0);
}

int RasterKolommen::kolommen(qreal breedte, qreal min, qreal tussen)
{
    if (!std::isfinite(breedte))
        return 1;
    return std::max(1, int(std::trunc((breedte + tussen) / (min + tussen))));
}

QSizeF RasterKolommen::maatVoor(std::optional<qreal> breedte) const
{
    const int n = int(m_items.size());
    const qreal b = breedte && std::isfinite(*breedte) ? *breedte : m_min * n + m_tussen * std::max(n - 1, 0);
    const int k = kolommen(b, m_min, m_tussen);
    const qreal kolom = (b - m_tussen * (k - 1)) / k;
    qreal totaal = 0;
    qreal rij = 0;
    for (int i = 0; i < n; ++i) {
        rij = std::max<qreal>(rij, hoogteBij(m_items[i], int(kolom)));
        if (i % k == k - 1 || i == n - 1) {
            totaal += rij + m_tussen;
            rij = 0;
        }
    }
    return {b, std::max<qreal>(totaal - m_tussen, 0)};
}

QSize RasterKolommen::sizeHint() const
{
    return maatVoor(std::nullopt).toSize();
}

QSize RasterKolommen::minimumSize() const
{
    // One column is always possible, however narrow.
    return {0, 0};
}

int RasterKolommen::heightForWidth(int breedte) const
{
    return int(std::ceil(maatVoor(qreal(breedte)).height()));
}

void RasterKolommen::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    const int k = kolommen(vak.width(), m_min, m_tussen);
    const qreal kolom = (vak.width() - m_tussen * (k - 1)) / k;
    qreal y = vak.top();
    qreal rij = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const int c = i % k;
        const qreal x = vak.left() + c * (kolom + m_tussen);
        const int h = hoogteBij(m_items[i], int(kolom));
        m_items[i]->setGeometry(QRectF(x, y, kolom, h).toRect());
        rij = std::max<qreal>(rij, h);
        if (c == k - 1) {
            y += rij + m_tussen;
            rij = 0;
        }
    }
}

// ---- overflow

QSizeF Overloop::maatVoor(std::optional<qreal> breedte) const
{
    const bool gegeven = breedte && std::isfinite(*breedte);
    if (m_items.isEmpty())
        return {gegeven ? *breedte : 0, 0};
    QLayoutItem* eerste = m_items.first();
    if (!gegeven)
        return QSizeF(eerste->sizeHint());
    return {*breedte, qreal(hoogteBij(eerste, int(*breedte)))};
}

QSize Overloop::sizeHint() const
{
    return maatVoor(std::nullopt).toSize();
}

QSize Overloop::minimumSize() const
{
    // Narrower than the content is the point: the content gets what is offered.
    return {0, m_items.isEmpty() ? 0 : m_items.first()->minimumSize().height()};
}

int Overloop::heightForWidth(int breedte) const
{
    return int(std::ceil(maatVoor(qreal(breedte)).height()));
}

void Overloop::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    if (!m_items.isEmpty())
        m_items.first()->setGeometry(vak);
}
