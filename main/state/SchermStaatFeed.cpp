// What the feed reads of the panels, the sidebar and the other computers.
#include "state/SchermStaat.h"

QString SchermStaat::feedFilter() const
{
    return panelen().filter();
}

QString SchermStaat::zoekterm() const
{
    return panelen().zoekterm();
}

QList<Feed::Groep> SchermStaat::kanaalGroepen() const
{
    // Keeps the sidebar's group order and passes on only the id and the channels of each group.
    QList<Feed::Groep> uit;
    for (const Groep& g : zijbalk().groepen())
        uit.append({g.id, g.kanalen});
    return uit;
}

QSet<QString> SchermStaat::verborgenKanalen() const
{
    return zijbalk().kanaalVerborgen();
}

QList<ZijbalkStaat::Kanaal> SchermStaat::eigenKanalen() const
{
    return zijbalk().kanalen();
}

std::optional<QString> SchermStaat::lokaleChatKleur() const
{
    return zijbalk().chatKleur();
}

QString SchermStaat::lokaleChatTitel() const
{
    return zijbalk().chatTitel();
}

// Hands out the list field itself by reference, unlike the copies around it, so the caller sees
// later changes through it; the reference holds as long as the lan model lives.
const Waarneming::LijstVeld<TxRegel>& SchermStaat::peerRegels() const
{
    return lan().peerRegels;
}

QMap<QString, QJsonObject> SchermStaat::peerOntvangst() const
{
    return lan().peerOntvangst();
}
