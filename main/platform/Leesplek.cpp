#include "platform/Leesplek.h"

#include <QIODevice>

#include <algorithm>

namespace Leesplek {

QByteArray leesTot(QIODevice& bron, qint64 hoogstens)
{
    constexpr qint64 kStap = 64 * 1024;
    QByteArray uit;
    while (uit.size() < hoogstens) {
        const qint64 stap = std::min(kStap, hoogstens - uit.size());
        const qsizetype voor = uit.size();
        uit.resize(voor + stap);
        const qint64 gelezen = bron.read(uit.data() + voor, stap);
        if (gelezen <= 0) {
            uit.resize(voor);
            break;
        }
        uit.resize(voor + gelezen);
    }
    return uit;
}

} // namespace Leesplek
