#include "transcript/model/FeedItem.h"

#include <algorithm>
#include <chrono>

double ontvangstTijd()
{
    // Sub-millisecond, so a line and a message rarely tie by accident.
    const auto nu = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(nu).count();
}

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
        return a.isRegel() && !b.isRegel();
    });
}
