/*
 * Gives transcript lines and chat messages a common id, time and text, and sorts them into one
 * feed.
 */
#include "transcript/model/FeedItem.h"

#include <algorithm>

QString FeedItem::id() const
{
    if (const TxRegel* r = regel())
        return QLatin1Char('r') + QString::number(r->id);
    return bericht()->id;
}

double FeedItem::rx() const
{
    if (const TxRegel* r = regel())
        return r->rx;
    return bericht()->rx;
}

const QString& FeedItem::tekst() const
{
    if (const TxRegel* r = regel())
        return r->text;
    return bericht()->tekst;
}

void FeedItem::sorteer(QList<FeedItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const FeedItem& a, const FeedItem& b) {
        if (a.rx() != b.rx())
            return a.rx() < b.rx();
        // Two of the same kind compare equal here, so the stable sort keeps their given order.
        return a.isRegel() && !b.isRegel();
    });
}
