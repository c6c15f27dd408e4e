/*
 * Computes child widths by one of three rules, sets them side by side as frames, and applies those
 * frames to the items of a Qt layout. RijLayout holds the rule as a variant and reaches it through
 * std::visit, for its size hint as well as for placing. Minima, cores, bases and weights belong to
 * children by index, so their order must be that in which the items were added.
 */
#include "controls/view/Rijen.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

qreal gaten(qreal tussen, int n)
{
    // Three children with a gap of 8 have 16 between them; the test keeps an empty row from
    // getting a negative sum.
    return n > 1 ? tussen * (n - 1) : 0;
}

qreal som(const QList<qreal>& lijst)
{
    return std::accumulate(lijst.begin(), lijst.end(), qreal(0));
}

qreal gemeten(std::optional<qreal> aangeboden, const QList<qreal>& lijst, qreal tussen, int n)
{
    return aangeboden ? *aangeboden : som(lijst) + gaten(tussen, n);
}

QList<QRectF> plaats(const QRectF& vak, const QList<qreal>& breedtes, qreal tussen)
{
    QList<QRectF> kaders;
    kaders.reserve(breedtes.size());
    qreal x = vak.left();
    for (qreal w : breedtes) {
        kaders.append(QRectF(x, vak.top(), w, vak.height()));
        x += w + tussen;
    }
    return kaders;
}

} // namespace

qreal FlexRij::breedteVoor(std::optional<qreal> aangeboden, int n) const
{
    return gemeten(aangeboden, minima, tussen, n);
}

QList<qreal> FlexRij::breedtes(int n, qreal w) const
{
    // Shrinking below the minima needs both a minimum and a core for each of the n children;
    // otherwise the sharing further down applies.
    if (kernen.size() >= n && minima.size() >= n) {
        qreal somMinima = 0;
        qreal somKernen = 0;
        for (int i = 0; i < n; ++i) {
            somMinima += minima[i];
            somKernen += std::min(kernen[i], minima[i]);
        }
        const qreal ruimte = w - gaten(tussen, n);
        if (somMinima > ruimte && somMinima > somKernen) {
            // Minima 100 and 100 with cores 40 and 60, a width of 170 and a gap of 10: 160 is
            // left, deel is (160 - 100) / (200 - 100) = 0.6, and the widths become 76 and 84. The
            // clamp stops at the cores when even those do not fit. The test above keeps the
            // divisor over zero.
            const qreal deel = std::clamp((ruimte - somKernen) / (somMinima - somKernen), 0.0, 1.0);
            QList<qreal> uit;
            uit.reserve(n);
            for (int i = 0; i < n; ++i) {
                const qreal kern = std::min(kernen[i], minima[i]);
                uit.append(kern + (minima[i] - kern) * deel);
            }
            return uit;
        }
    }
    QList<std::optional<qreal>> gezet(n);
    qreal vast = 0;
    int open = n;
    // Each round offers the open children an equal share, and those whose minimum is larger are
    // fixed at that minimum. Width 300 without gaps and minima 150, 50, 50: the share of 100 fixes
    // the first at 150, then the other two get 75. A round either fixes at least one child or ends
    // the loop, so it finishes with all widths set.
    while (open > 0) {
        const qreal deel = (w - gaten(tussen, n) - vast) / open;
        QList<int> houden;
        for (int i = 0; i < n; ++i)
            if (!gezet[i] && i < minima.size() && deel < minima[i])
                houden.append(i);
        if (houden.isEmpty()) {
            for (auto& g : gezet)
                if (!g)
                    g = deel;
            break;
        }
        for (int i : houden) {
            gezet[i] = minima[i];
            vast += minima[i];
        }
        open -= int(houden.size());
    }
    QList<qreal> uit;
    uit.reserve(n);
    for (const auto& g : gezet)
        uit.append(*g);
    return uit;
}

QList<QRectF> FlexRij::kaders(const QRectF& vak, int n) const
{
    return plaats(vak, breedtes(n, vak.width()), tussen);
}

qreal GroeiRij::breedteVoor(std::optional<qreal> aangeboden, int n) const
{
    return gemeten(aangeboden, basis, tussen, n);
}

QList<qreal> GroeiRij::breedtes(int n, qreal w) const
{
    QList<qreal> b(n, 0);
    for (int i = 0; i < n && i < basis.size(); ++i)
        b[i] = basis[i];
    if (n == 0)
        return {};
    const qreal totaal = som(b);
    const qreal rest = w - gaten(tussen, n) - totaal;
    QList<qreal> uit;
    uit.reserve(n);
    // Bases 100 and 50 without gaps: a width of 180 leaves 30 and gives 115 and 65; a width of 120
    // is 30 short and gives 80 and 40. A child without a basis counts as 0, so it can grow but has
    // nothing to give up.
    for (qreal bi : b) {
        if (rest >= 0)
            uit.append(bi + rest / n);
        else if (totaal > 0)
            uit.append(std::max<qreal>(0, bi + rest * bi / totaal));
        else
            uit.append(0);
    }
    return uit;
}

QList<QRectF> GroeiRij::kaders(const QRectF& vak, int n) const
{
    return plaats(vak, breedtes(n, vak.width()), tussen);
}

qreal GewichtRij::breedteVoor(std::optional<qreal> aangeboden, int) const
{
    // Weights say nothing about a size of their own, so without an offered width the fixed ideal
    // stands in.
    return aangeboden.value_or(ideaal);
}

QList<qreal> GewichtRij::breedtes(int n, qreal w) const
{
    // Weights beyond the n children are left out, so the children present still fill the row.
    const qreal totaal = som(gewichten.mid(0, std::min<qsizetype>(gewichten.size(), n)));
    const qreal rest = w - gaten(tussen, n);
    QList<qreal> uit;
    uit.reserve(n);
    for (int i = 0; i < n; ++i) {
        const qreal g = i < gewichten.size() ? gewichten[i] : 1;
        uit.append(totaal > 0 ? rest * g / totaal : 0);
    }
    return uit;
}

QList<QRectF> GewichtRij::kaders(const QRectF& vak, int n) const
{
    return plaats(vak, breedtes(n, vak.width()), tussen);
}

RijLayout::RijLayout(Regel regel, QWidget* ouder)
    : QLayout(ouder)
    , m_regel(std::move(regel))
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

RijLayout::~RijLayout()
{
    // The layout owns its items until takeAt hands one to the caller, who must then delete it.
    qDeleteAll(m_items);
}

void RijLayout::zetRegel(Regel regel)
{
    m_regel = std::move(regel);
    invalidate();
}

void RijLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    // Placed at the next pass even when the layout was laid out already.
    invalidate();
}

int RijLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* RijLayout::itemAt(int index) const
{
    // value() gives nullptr outside the range, which is how Qt's walks over a layout find the end.
    return m_items.value(index);
}

QLayoutItem* RijLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int RijLayout::hoogte() const
{
    int h = 0;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            h = std::max(h, item->sizeHint().height());
    return h;
}

QSize RijLayout::sizeHint() const
{
    const int n = count();
    const qreal w = std::visit([n](const auto& r) { return r.breedteVoor(std::nullopt, n); }, m_regel);
    const QMargins m = contentsMargins();
    return {int(std::ceil(w)) + m.left() + m.right(), hoogte() + m.top() + m.bottom()};
}

QSize RijLayout::minimumSize() const
{
    // Qt squeezes a widget down to its layout's minimum: minimums of a FlexRij
    // are never given up, so the row keeps room for them rather than run over.
    qreal w = 0;
    // The other two rules keep a width of 0 here, so such a row can be squeezed to its margins.
    if (const auto* flex = std::get_if<FlexRij>(&m_regel))
        w = flex->breedteVoor(std::nullopt, count());
    const QMargins m = contentsMargins();
    return {int(std::ceil(w)) + m.left() + m.right(), hoogte() + m.top() + m.bottom()};
}

void RijLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRectF vak = contentsRect();
    const int n = count();
    const QList<QRectF> kaders = std::visit([&](const auto& r) { return r.kaders(vak, n); }, m_regel);
    for (int i = 0; i < n; ++i) {
        const QRectF& k = kaders[i];
        // Rounding the edges instead of the widths keeps neighbours joined: three frames of 33.33
        // in a width of 100 run 0 to 33, 33 to 67 and 67 to 100.
        const int links = int(std::lround(k.left()));
        const int rechts = int(std::lround(k.right()));
        // Top-leading: a child that cannot take the whole frame keeps to its corner.
        const QSize grootste = m_items[i]->maximumSize();
        const int w = std::min(std::max(0, rechts - links), grootste.width());
        const int h = std::min(int(std::lround(k.height())), grootste.height());
        m_items[i]->setGeometry(QRect(links, int(std::lround(k.top())), w, h));
    }
}
