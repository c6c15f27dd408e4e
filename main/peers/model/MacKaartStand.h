#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// What a peer card shows of one other computer, worked out from the engine's lists,
// the receive snapshots and the paused set each time it is drawn.
struct MacKaartStand {
    // The state line, by the first rule that holds.
    enum class Soort { gepauzeerd, tweeRichting, verbinden, verzenden, ontvangen, nietVerbonden };

    std::optional<QJsonObject> peer;
    std::optional<QJsonObject> host;
    std::optional<QJsonObject> ontvangst;
    QString naam;
    bool gepauzeerd = false;
    bool verzendt = false;
    bool ontvangt = false;
    bool verbindt = false;
    Soort soort = Soort::nietVerbonden;

    // Reconnect is offered for a listed host that is neither receiving, connecting nor paused.
    bool herverbindKnop() const { return host && !ontvangt && !verbindt && !gepauzeerd; }

    static MacKaartStand van(const QString& id, const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts,
                             const QMap<QString, QJsonObject>& ontvangst, const QSet<QString>& gepauzeerd);
};
