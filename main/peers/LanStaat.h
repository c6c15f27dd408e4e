/*
 * Holds the shared state about other computers on the network, mostly in Waarneming fields keyed
 * by computer id. AndereMacs::lijst merges five of them into one list, and weggevallen then
 * filters that list with macMeldingWeg. Members marked plain are ordinary members, so a change to
 * one passes through no Waarneming field.
 */
#pragma once

#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "sidebar/ZijbalkStaat.h"
#include "transcript/TxRegel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class PeerHost;

// The other Macs on the network and the peer hosts whose transcript is shown here.
class LanStaat : public QObject {
    Q_OBJECT

    template <class T>
    using Veld = Waarneming::Veld<T>;
    template <class T>
    using AltijdVeld = Waarneming::AltijdVeld<T>;

public:
    // A peer Mac shown as an extra channel group.
    struct PeerGroep {
        QString hostId;
        QString naam;
        QString kleur;
        QString status;
        QList<ZijbalkStaat::Kanaal> kanalen;
        bool operator==(const PeerGroep&) const = default;
    };

    using QObject::QObject;

    AltijdVeld<QJsonObject> lanIk;
    AltijdVeld<QList<QJsonObject>> lanPeers;
    AltijdVeld<QList<QJsonObject>> lanHosts;
    AltijdVeld<QList<QJsonObject>> lanGevonden;
    Veld<bool> lanOntvangen{false};
    Veld<bool> lanPermHint{false};
    Veld<std::optional<QMap<QString, QString>>> lanUitnodiging;
    // An id in here is listed as gepauzeerd by AndereMacs::lijst even while its peer entry says it
    // is connected.
    Veld<QSet<QString>> gepauzeerdeMacs;
    QMap<QString, std::shared_ptr<PeerHost>> peerHosts; // plain
    QStringList peerVolgorde;                           // plain
    // Looked up by host id; AndereMacs::lijst takes "status" and "downSince" from the summary, and
    // an id without one counts as having no status.
    AltijdVeld<QMap<QString, QJsonObject>> peerOntvangst;
    Veld<qint64> peerSnapshotTeller{0};
    Veld<QList<TxRegel>> peerRegels;
    QSet<QString> peersBezig;    // plain
    qint64 peerKleurTeller = 0;   // plain
    qint64 peerIdBasisTeller = 0; // plain
    qint64 peerGeneratie = 0;     // plain
    Veld<QMap<QString, QString>> verlorenMacs;
    QMap<QString, std::shared_ptr<Werkitem>> verlorenTimers; // plain
    QSet<QString> verlorenWeggeklikt;                        // plain
    Veld<QMap<QString, QDateTime>> macWegSinds;
    QSet<QString> macOoitVerbonden; // plain
    // Ids in here drop out of AndereMacs::weggevallen but stay in AndereMacs::lijst.
    Veld<QSet<QString>> macMeldingWeg;
    Veld<QMap<QString, QDateTime>> chatTypers;
    QMap<QString, std::shared_ptr<Taak>> routingKeten; // plain
};
