#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class LanStaat;

// Which channels (and whether the chat) go to or come from another computer: the ids
// that pass, or none for everything, channels that appear later and the chat
// included. An empty list lets nothing through.
using RouteSet = std::optional<QStringList>;

namespace Routering {

// The chat's id in a routing set.
inline const QString chatId = QStringLiteral("__chat__");

enum class Richting { verzenden, ontvangen };

// The body key of the request: "send" or "recv".
QString woord(Richting richting);
// The peer id, ":" and the word; the optimistic table's key.
QString sleutel(const QString& peerId, Richting richting);
// A list of texts is a set; anything else (missing, null, a mixed list) is everything.
RouteSet leesSet(const QJsonValue& waarde);

// One channel of the other computer, under the id that computer itself gives it.
struct PeerKanaal {
    QString id;
    QString naam;
    std::optional<QString> kleur;
    bool operator==(const PeerKanaal&) const = default;
};
QList<PeerKanaal> peerKanalen(const QJsonObject& ontvangst, const QString& peerId);

// Everything on: no set, or a set holding every id. With telLijst false (the
// receive side without listed channels) only no set counts.
bool isAlles(const RouteSet& effectief, const QStringList& alleIds, bool telLijst = true);
bool isAan(const RouteSet& effectief, bool alles, const QString& id);
// One chip switched. A result holding every id collapses to none only when
// magInklappen; ids the lists do not know stay in until then.
RouteSet wissel(const RouteSet& effectief, const QStringList& alleIds, const QString& id, bool magInklappen);
// The all button: everything off when all is on, else everything on.
inline RouteSet allesKeuze(bool alles) { return alles ? RouteSet(QStringList()) : RouteSet(); }
// {word: [ids] | null}
QJsonObject body(Richting richting, const RouteSet& waarde);
// The peer id, ":" and the body's keys sorted and joined with ",".
QString ketenSleutel(const QString& peerId, const QJsonObject& body);

// One card per computer, peers first, each id once; entries without a text id have none.
QStringList kaartIds(const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts);

} // namespace Routering

// The requests of one peer and direction, one after the other.
struct RoutingRij {
    struct Verzoek {
        QString pad;
        QJsonObject body;
        std::function<void(bool)> klaar;
    };
    bool bezig = false;
    QList<Verzoek> wacht;
};

// The routing choices made on the network page: each shows at once and for
// houdTijd, whatever the engine reports meanwhile, then the engine's set shows
// again. A choice the engine refused, or did not answer, goes at once and
// leaves a failure mark until the next choice of that key.
class RouteKeuzes : public Waarneming::EigenModel<RouteKeuzes> {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds houdTijd{3'000};

    struct Keuze {
        RouteSet waarde;
        QDateTime tijd;
        quint64 nummer = 0;
        bool operator==(const Keuze&) const = default;
    };

    RouteKeuzes(LanStaat& lan, SchermNu nu, QObject* ouder = nullptr);

    Veld<QMap<QString, Keuze>> keuzes;
    Veld<QSet<QString>> mislukt;

    // The choice while it holds, else the engine's set.
    RouteSet effectief(const QString& sleutel, const RouteSet& motor) const;
    bool isMislukt(const QString& sleutel) const { return mislukt().contains(sleutel); }

    // Records the choice and queues its request.
    void zet(const QString& peerId, Routering::Richting richting, const RouteSet& waarde);

private:
    LanStaat& m_lan;
    SchermNu m_nu;
    quint64 m_teller = 0;
};
