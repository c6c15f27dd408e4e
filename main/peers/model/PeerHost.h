#pragma once

#include "core/TxRegel.h"
#include "sidebar/model/ZijbalkStaat.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class PeerStroom;
class Werkitem;

// The first line id of the n-th host made (from 0): each host its own 2^32 ids above
// this computer's, so no two lines anywhere share an id, however many a host sends.
constexpr qint64 peerIdBegin(qint64 n)
{
    return (n + 1) << 32;
}

// Another computer whose event stream this one reads itself. No view reads it: every
// change the screen shows is copied into LanStaat's observed snapshot.
class PeerHost {
public:
    PeerHost(QString hostId, QString addr, QString token, QString naam, QString kleur, qint64 teller,
             QDateTime nu)
        : hostId(std::move(hostId))
        , addr(std::move(addr))
        , token(std::move(token))
        , naam(std::move(naam))
        , kleur(std::move(kleur))
        , teller(teller)
        , laatstePoging(std::move(nu))
    {
    }
    PeerHost(const PeerHost&) = delete;
    PeerHost& operator=(const PeerHost&) = delete;

    const QString hostId;
    QString addr;
    QString token;
    QString naam;
    const QString kleur;
    // Stopping it cancels it and lets it go later, so a host can drop its task from inside one of its calls.
    std::shared_ptr<PeerStroom> taak;
    QString status = QStringLiteral("connecting");
    QList<ZijbalkStaat::Kanaal> kanalen;
    QList<TxRegel> regels;
    QMap<QString, QDateTime> spreekt;
    std::optional<std::pair<QString, QString>> interim;
    QMap<QString, qint64> liveRegel;
    qint64 teller = 0;
    qint64 epoch = 0;
    qint64 mislukt = 0;
    std::optional<QDateTime> laatsteRx;
    // The last stream opened brought no event yet: a stream that opens after it is no sign of life.
    bool stilSindsKop = false;
    std::optional<QDateTime> wegSinds;
    std::shared_ptr<Werkitem> herverbind;
    QDateTime laatstePoging;
};
