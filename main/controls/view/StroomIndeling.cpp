/*
 * Breaks items into rows and centres each one vertically within its row. Measuring and placing
 * both go through schikBinnen, which gathers the non-empty items and hands their size hints to the
 * static schik, so the height reported for a width matches the rows placed at that width. No
 * arrangement is kept between calls; a change to the items or the gaps invalidates the layout
 * instead.
 */
#include "controls/view/StroomIndeling.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

StroomIndeling::StroomIndeling(qreal tussen, qreal regelTussen, QWidget* ouder)
    : QLayout(ouder)
    , m_tussen(tussen)
    , m_regelTussen(regelTussen)
{
    setContentsMargins(0, 0, 0, 0);
}

StroomIndeling::~StroomIndeling()
{
    // The layout owns its items, though not the widgets in them; takeAt gives null once the list
    // is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

StroomIndeling::Schikking StroomIndeling::schik(const QList<QSizeF>& maten, qreal breedte, qreal tussen,
                                                qreal regelTussen)
{
    Schikking s;
    if (maten.isEmpty())
        return s;
    s.posities.reserve(maten.size());
    QList<int> rijVan;
    rijVan.reserve(maten.size());
    QList<qreal> rijHoogte{0};
    qreal x = 0;
    qreal rijTop = 0;
    // With three items 40 wide, a gap of 10 and a width of 100, the second spans 50 to 90; the
    // third would end at 140, so it opens a new row.
    for (const QSizeF& m : maten) {
        // x already holds the gap after the previous one; the first of a row stays.
        if (x > 0 && x + m.width() > breedte) {
            rijTop += rijHoogte.last() + regelTussen;
            x = 0;
            rijHoogte.append(0);
        }
        s.posities.append({x, rijTop});
        rijVan.append(int(rijHoogte.size()) - 1);
        rijHoogte.last() = std::max(rijHoogte.last(), m.height());
        x += m.width() + tussen;
        // The gap after the last item is taken off again, as it is no part of the width.
        s.breedte = std::max(s.breedte, x - tussen);
    }
    // A second pass, because a row's height is known only after its last item: one 10 high in a
    // row of 20 moves down 5.
    for (qsizetype i = 0; i < maten.size(); ++i)
        s.posities[i].ry() += (rijHoogte.at(rijVan.at(i)) - maten.at(i).height()) * 0.5;
    s.hoogte = rijTop + rijHoogte.last();
    return s;
}

void StroomIndeling::zetTussen(qreal tussen, qreal regelTussen)
{
    if (tussen == m_tussen && regelTussen == m_regelTussen)
        return;
    m_tussen = tussen;
    m_regelTussen = regelTussen;
    invalidate();
}

void StroomIndeling::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int StroomIndeling::count() const
{
    return int(m_items.size());
}

QLayoutItem* StroomIndeling::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* StroomIndeling::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // From here on the caller owns the item.
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations StroomIndeling::expandingDirections() const
{
    return {};
}

bool StroomIndeling::hasHeightForWidth() const
{
    return true;
}

QList<QLayoutItem*> StroomIndeling::zichtbaar(QList<QSizeF>* maten) const
{
    QList<QLayoutItem*> uit;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        uit.append(item);
        // Appended in step with the item, so that one index serves both lists.
        maten->append(QSizeF(item->sizeHint()));
    }
    return uit;
}

StroomIndeling::Schikking StroomIndeling::schikBinnen(qreal breedte, QList<QLayoutItem*>* items) const
{
    QList<QSizeF> maten;
    const QList<QLayoutItem*> mee = zichtbaar(&maten);
    if (items)
        *items = mee;
    return schik(maten, breedte, m_tussen, m_regelTussen);
}

int StroomIndeling::heightForWidth(int breedte) const
{
    const QMargins m = contentsMargins();
    const Schikking s = schikBinnen(breedte - m.left() - m.right());
    // Rounded up, so a fractional height never cuts off the last row.
    return int(std::ceil(s.hoogte)) + m.top() + m.bottom();
}

QSize StroomIndeling::sizeHint() const
{
    const QMargins m = contentsMargins();
    const Schikking s = schikBinnen(openBreedte);
    return QSize(int(std::ceil(s.breedte)), int(std::ceil(s.hoogte))).grownBy(m);
}

QSize StroomIndeling::minimumSize() const
{
    // Never narrower than the widest item, which is never narrowed.
    QSize grootste;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            grootste = grootste.expandedTo(item->sizeHint());
    return grootste.grownBy(contentsMargins());
}

void StroomIndeling::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    // Rows break at the width given now, which may differ from what was measured.
    const QRect binnen = vak.marginsRemoved(contentsMargins());
    QList<QLayoutItem*> items;
    const Schikking s = schikBinnen(binnen.width(), &items);
    for (qsizetype i = 0; i < std::min(items.size(), s.posities.size()); ++i) {
        const QPointF plek = s.posities.at(i);
        // Gaps and centring can give fractions, so each corner goes to the nearest whole pixel;
        // 2.5 becomes 3.
        items.at(i)->setGeometry(QRect(QPoint(binnen.left() + int(std::lround(plek.x())),
                                              binnen.top() + int(std::lround(plek.y()))),
                                       items.at(i)->sizeHint()));
    }
}
