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
// The name the writer holds the route to one computer in one direction under.
QString instelling(const QString& peerId, Richting richting);

// One card per computer, peers first, each id once; entries without a text id have none.
QStringList kaartIds(const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts);

} // namespace Routering

// The routing choices made on the network page. Each goes through the
// session's writer under its computer's and direction's descriptor, as a
// showfile's routes do, so the two go in turn and the newest decides. What a
// write of ours on its way sends shows until its answer; a choice taken shows
// for houdTijd more, whatever the engine reports meanwhile (its report lags),
// then the engine's set shows again. A choice the engine refused or left
// unanswered goes at once, and the writer lists the failure until the next
// write of that route.
class RouteKeuzes : public Waarneming::EigenModel<RouteKeuzes> {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds houdTijd{3'000};

    struct Keuze {
        RouteSet waarde;
        QDateTime tijd;
        quint64 nummer = 0; // the writer's number of its write
        bool operator==(const Keuze&) const = default;
    };

    RouteKeuzes(LanStaat& lan, SchermNu nu, QObject* ouder = nullptr);

    // By Routering::sleutel.
    Veld<QMap<QString, Keuze>> keuzes;

    // Read under observation: what the writer sends while on its way, else the
    // choice while it holds, else the engine's set.
    RouteSet effectief(const QString& peerId, Routering::Richting richting, const RouteSet& motor) const;
    // The newest write of the route did not take.
    bool isMislukt(const QString& peerId, Routering::Richting richting) const;

    // Records the choice and writes it.
    void zet(const QString& peerId, Routering::Richting richting, const RouteSet& waarde);

private:
    LanStaat& m_lan;
    SchermNu m_nu;
};
