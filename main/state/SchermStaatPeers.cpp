// The other computers whose transcript is shown here: their groups, channels and speakers.
#include "state/SchermStaat.h"

#include <QJsonArray>

std::optional<QSet<QString>> SchermStaat::ontvangLijst(const QString& hostId) const
{
    return lan().ontvangLijst(hostId);
}

QList<SchermStaat::PeerGroep> SchermStaat::peerGroepen() const
{
    return lan().peerGroepen();
}

QSet<QString> SchermStaat::peerSprekers() const
{
    return lan().sprekendePeerKanalen();
}

