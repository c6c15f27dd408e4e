/*
 * Lays out two children beside or under each other and answers Qt's questions about their size.
 * TweeDelen owns the items and handles the bookkeeping; a subclass supplies hoogte for the height
 * at a width and plaats for the actual places. Both must work from the same measures, or the row
 * gets a height its children do not fit. CreditIndeling divides the width by a fixed share, while
 * OmslagRij goes by the preferred sizes and wraps.
 */
#include "settings/view/TweeDelen.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

TweeDelen::TweeDelen(QWidget* ouder)
    : QLayout(ouder)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TweeDelen::~TweeDelen()
{
    // A layout owns its items, so they are deleted here; takeAt(0) returns null once the list is
    // empty and ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TweeDelen::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int TweeDelen::count() const
{
    return int(m_items.size());
}

QLayoutItem* TweeDelen::itemAt(int index) const
{
    // value gives null for an index outside the list, which is how Qt finds the end of a layout.
    return m_items.value(index);
}

QLayoutItem* TweeDelen::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int TweeDelen::hoogteBij(int kind, int breedte) const
{
    // The item of a hidden widget counts as empty as well, so it adds no height.
    QLayoutItem* item = m_items.value(kind);
    if (!item || item->isEmpty())
        return 0;
    return item->hasHeightForWidth() ? item->heightForWidth(breedte) : item->sizeHint().height();
}

QSize TweeDelen::ideaal(int kind) const
{
    QLayoutItem* item = m_items.value(kind);
    if (!item || item->isEmpty())
        return {0, 0};
    return item->sizeHint();
}

void TweeDelen::zet(int kind, const QRect& plek)
{
    if (QLayoutItem* item = m_items.value(kind))
        item->setGeometry(plek);
}

int TweeDelen::heightForWidth(int breedte) const
{
    return hoogte(breedte);
}

QSize TweeDelen::sizeHint() const
{
    return {zonderBreedte, hoogte(zonderBreedte)};
}

QSize TweeDelen::minimumSize() const
{
    // Zero, so the children never keep the parent from becoming narrower.
    return {0, 0};
}

void TweeDelen::setGeometry(const QRect& vak)
{
    QLayout::setGeometry(vak);
    plaats(vak);
    // Anything past the two lies nowhere.
    for (int i = 2; i < m_items.size(); ++i)
        m_items[i]->setGeometry(QRect());
}

CreditIndeling::Kolommen CreditIndeling::kolommen(int breedte)
{
    Kolommen k;
    // At a width of 333 the licence gets floor(139.86) = 139 and the name 333 - 12 - 139 = 182. At
    // 10 the name would come to -6 and is held at 0.
    k.licentie = int(std::floor(licentieDeel * breedte));
    k.naam = std::max(breedte - tussen - k.licentie, 0);
    return k;
}

int CreditIndeling::hoogte(int breedte) const
{
    const Kolommen k = kolommen(breedte);
    return std::max(hoogteBij(0, k.naam), hoogteBij(1, k.licentie));
}

void CreditIndeling::plaats(const QRect& vak)
{
    const Kolommen k = kolommen(vak.width());
    const int hNaam = hoogteBij(0, k.naam);
    const int hLicentie = hoogteBij(1, k.licentie);
    const int h = std::max(hNaam, hLicentie);
    // A half point left over goes below.
    zet(0, QRect(vak.left(), vak.top() + (h - hNaam) / 2, k.naam, hNaam));
    zet(1, QRect(vak.left() + vak.width() - k.licentie, vak.top() + (h - hLicentie) / 2, k.licentie, hLicentie));
}

OmslagRij::OmslagRij(int tussen, QWidget* ouder)
    : TweeDelen(ouder)
    , m_tussen(tussen)
{
}

bool OmslagRij::past(int breedte) const
{
    // With a gap of 12 and widths of 100 and 80 the line needs 192; at 191 the second child wraps.
    // The gap counts even when one child is empty.
    return m_tussen + ideaal(0).width() + ideaal(1).width() <= breedte;
}

int OmslagRij::hoogte(int breedte) const
{
    const QSize een = ideaal(0);
    const QSize twee = ideaal(1);
    if (past(breedte))
        return std::max(een.height(), twee.height());
    return m_tussen + een.height() + twee.height();
}

void OmslagRij::plaats(const QRect& vak)
{
    const QSize een = ideaal(0);
    const QSize twee = ideaal(1);
    // Left plus width, because QRect::right() lies one less than the true edge.
    const int rechts = vak.left() + vak.width();
    if (past(vak.width())) {
        const int m = std::max(een.height(), twee.height());
        zet(0, QRect(QPoint(vak.left(), vak.top() + (m - een.height()) / 2), een));
        zet(1, QRect(QPoint(rechts - twee.width(), vak.top() + (m - twee.height()) / 2), twee));
        return;
    }
    zet(0, QRect(vak.topLeft(), een));
    zet(1, QRect(QPoint(rechts - twee.width(), vak.top() + een.height() + m_tussen), twee));
}
