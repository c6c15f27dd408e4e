#pragma once

#include "core/Bewaarder.h"
#include "core/Instelling.h"
#include "core/Tijden.h"
#include "core/TxRegel.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "peers/model/Uitnodiging.h"
#include "sidebar/model/ZijbalkStaat.h"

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

class InstelSchrijver;

class PeerHost;

// The streams of the peer hosts, which the peer subsystem opens, closes and checks.
class LanOmgeving {
public:
    virtual ~LanOmgeving() = default;
    virtual void verbindHost(const QString& hostId, const QString& addr, const QString& naam) = 0;
    // The subsystem forgets a host as it closes it.
    virtual void verbreekHost(const QString& hostId) = 0;
    virtual void bewaakPeerHosts() = 0;
};

// The other computers on the network and the peer hosts whose transcript is shown here.
class LanStaat : public Waarneming::EigenModel<LanStaat> {
    Q_OBJECT

public:
    // A peer computer shown as an extra channel group.
    struct PeerGroep {
        QString hostId;
        QString naam;
        QString kleur;
        QString status;
        QList<ZijbalkStaat::Kanaal> kanalen;
        bool operator==(const PeerGroep&) const = default;
    };

    // The peer-host bookkeeping, which no view reads.
    struct Boekhouding {
        QMap<QString, std::shared_ptr<PeerHost>> peerHosts;
        QStringList peerVolgorde;
        QSet<QString> peersBezig;
        qint64 peerKleurTeller = 0;
        qint64 peerIdBasisTeller = 0;
        qint64 peerGeneratie = 0;
        QMap<QString, std::shared_ptr<Werkitem>> verlorenTimers;
        QSet<QString> verlorenWeggeklikt;
        QSet<QString> macOoitVerbonden;
        // Each host's snapshot entry with what it was made from: a transcript event
        // changes none of it, so most refreshes only raise the counter.
        struct Opname {
            QString naam;
            QString status;
            QList<ZijbalkStaat::Kanaal> kanalen;
            std::optional<QDateTime> wegSinds;
            QJsonObject entry;
        };
        QMap<QString, Opname> opnames;
    };

    // Without an omgeving no host is opened, closed or checked.
    LanStaat(Bewaarder& bewaarder, LanOmgeving* omgeving, const SchermTijden& tijden, const SchermNu& nu,
             QObject* ouder = nullptr);
    void zetOmgeving(LanOmgeving* omgeving) { m_omgeving = omgeving; }
    // The session's writer, which the network's writes and actions go through;
    // a model left unwired sends nothing.
    void zetSchrijver(InstelSchrijver& schrijver) { m_schrijver = &schrijver; }
    InstelSchrijver& schrijver();
    // The same for reading, none while unwired.
    const InstelSchrijver* bedraad() const { return m_schrijver; }

    AltijdVeld<QJsonObject> lanIk;
    AltijdVeld<QList<QJsonObject>> lanPeers;
    AltijdVeld<QList<QJsonObject>> lanHosts;
    AltijdVeld<QList<QJsonObject>> lanGevonden;
    // Whether the engine reported the network at all.
    Veld<bool> lanOntvangen{false};
    Veld<bool> lanPermHint{false};
    Veld<std::optional<QMap<QString, QString>>> lanUitnodiging;
    Veld<QSet<QString>> gepauzeerdeMacs;
    // The paused computers the store kept (qn_paused_peers): a list of texts, else none.
    void herstel(const QMap<QString, QString>& opslag);
    // The chat's title as the network gives it: the last connected computer's
    // name, else the first peer host's; "Chat" without either or a name.
    QString chatTitel() const;
    // The peer hosts' snapshot and their merged lines, as the hosts' streams leave them.
    AltijdVeld<QMap<QString, QJsonObject>> peerOntvangst;
    Veld<qint64> peerSnapshotTeller{0};
    LijstVeld<TxRegel> peerRegels;
    Veld<QMap<QString, QString>> verlorenMacs;
    Veld<QMap<QString, QDateTime>> macWegSinds;
    Veld<QSet<QString>> macMeldingWeg;
    Veld<QMap<QString, QDateTime>> chatTypers;

    const Boekhouding& boek() const { return m_boek; }

    // The engine's reports about the other computers.
    void verwerkLanStaat(const QJsonObject& d);
    void verwerkLanPerm(const QJsonObject& e);
    void verwerkLanJoined(const QJsonObject& e);
    void verwerkUitnodiging(const QJsonObject& e);
    void verwerkChatTyping(const QJsonObject& e);
    // One of this computer's settings as shown until the engine's next report replaces them all.
    void zetIkWaarde(const QString& sleutel, const QJsonValue& waarde);
    // A switch of this computer's ("enabled", "share") as the engine reports it: on unless false.
    static bool ikVlag(const QJsonObject& ik, const QString& sleutel);
    // This computer's switches (Instel::lanAan, Instel::lanDelen) and name go to
    // the engine through the writer. A switch flips at once and back when the
    // engine does not take it; a name shows once the engine reports it.
    void wisselIk(const Instelling<bool>& instelling);
    void zetIkNaam(const QString& naam);
    // Why the newest write of one of this computer's settings did not take; read under observation.
    std::optional<MotorUitslag> fout(const InstelSleutel& instelling) const;
    // This computer's id on the network ("id" of lanIk) as every reader takes it (JS::idTekst), or empty.
    QString eigenMacId() const;
    // This computer's id, or "__self__" (the engine's key for this computer): never another computer's.
    bool isEigenMacId(const QString& id) const;
    QStringList verbondenMacNamen() const;
    qint64 aantalVerbondenMacs() const { return verbondenMacNamen().size(); }
    bool macVerbindtOfWeg() const;

    // Peer hosts: connect to the listed ones, take down the others, forget paused computers listed nowhere.
    void volgLanHosts();
    void verbindMetHost(const QString& hostId, const QString& addr, const QString& naam);
    // The host the engine gave a token for, connecting from now: a new one comes after the
    // others with the next colour and line range; a known one takes the new address,
    // token and name, and its planned retry goes.
    std::shared_ptr<PeerHost> neemPeerHostOp(const QString& hostId, const QString& addr, const QString& token,
                                             const QString& naam);
    // Forgets that a connection to the host is in flight, so the next verbindMetHost starts one.
    void vergeetPoging(const QString& hostId) { m_boek.peersBezig.remove(hostId); }
    // Keeps the times since which peers are gone in step with the peer list.
    void werkWegSindsBij();
    // The sweeps: typing signals expire; the peer hosts are checked.
    void ruimTypersOp();
    void bewaakPeerHosts();
    // Closes the stream of every other computer whose transcript is shown here.
    void verbreekPeerHosts();

    // The lost-computer notice: after every change of the peer hosts' state, a host that
    // stays lost for a second is announced once in verlorenMacs.
    void werkVerlorenMacsBij();
    void verlorenMacsWegklikken();
    // The operator hid the banner of a computer that dropped out.
    void verbergMacWegMelding(const QString& id);
    // After the id went into (or out of) gepauzeerdeMacs and the set was stored.
    void pauzeerPeerHost(const QString& id);
    void hervatPeerHost(const QString& id);
    // The card's pause and resume: the set changes, is stored at once, and the host goes or comes back.
    void zetGepauzeerd(const QString& id, bool gepauzeerd);
    // Removes the link with the computer on both sides; the engine's next lists
    // drop it. Written through the settings writer under vergeetInstelling: a
    // refusal leaves the computer listed, and its card says so (vergeetFout).
    void vergeetMac(const QString& id);
    static QString vergeetInstelling(const QString& id) { return Instel::vergeetComputer(id).naam(); }
    std::optional<MotorUitslag> vergeetFout(const QString& id) const;
    // Asks the engine to open the system's local-network settings; the hint goes.
    void openLokaalNetwerk();

    // A new session: every peer host goes, and token answers asked for before are dropped.
    void stopAllePeerHosts();
    // Drops a host's running attempt and connects again; an id the host list lacks changes nothing.
    void verbindOpnieuw(const QString& id);

    // Answers the pending invitation. The pending one is taken now; it is cleared once a
    // decline came back (whatever it says) or an accept succeeded, if it is still pending.
    // klaar runs with the outcome unless the context is gone by then.
    void beantwoordUitnodiging(bool accepteer, QObject* context, std::function<void(UitnodigingUitkomst)> klaar);

    // A host's own channel ids (and "__chat__") that this computer receives: the first host
    // entry's recv when it is a list of texts; none means everything.
    std::optional<QSet<QString>> ontvangLijst(const QString& hostId) const;
    // The other computers whose transcript is shown here, in the order they were added,
    // each with the channels of its snapshot this computer receives.
    QList<PeerGroep> peerGroepen() const;
    // Per peer host the channel that spoke last; and every speaking mark of every host.
    QSet<QString> sprekendePeerKanalen() const;
    QList<std::pair<QString, QDateTime>> peerSpreekMarkeringen() const;
    // The partial text of the first host (in display order) that has one.
    std::optional<std::pair<QString, QString>> peerInterim() const;

    // The ten peer colours, in the order new hosts take them.
    static const QStringList& peerKleuren();
    // One channel per entry with an id, its id the host id, ":" and the entry's id.
    static QList<ZijbalkStaat::Kanaal> leesPeerKanalen(const QList<QJsonObject>& items, const QString& hostId);
    // Copy the hosts into the observed snapshot (the counter rises every time) and the merged lines.
    void werkPeerOntvangstBij();
    void werkPeerRegelsBij();
    // The same result for one step, without going over every line: a line changed in
    // place (keeping its rx), or one new line that pushed out `weg` of its host.
    // Whatever these cannot place cheaply they leave to werkPeerRegelsBij.
    void werkPeerRegelBij(const TxRegel& r);
    void voegPeerRegelToe(const TxRegel& r, std::optional<qint64> weg);

private:
    // A chat typing mark of a peer host's stream, and the local-network hint as the streams find it.
    void zetPeerTypt(const QString& sleutel, bool actief, const QDateTime& nu);
    void zetPermHint(bool aan);
    void bewaarGepauzeerd();
    friend class PeerVerbindingen;
    bool isVerloren(const PeerHost& host, const QDateTime& nu) const;
    void verlorenTimerAfgelopen(const QString& id);

    friend class PeerInhoud;

    Bewaarder& m_bewaarder;
    LanOmgeving* m_omgeving = nullptr;
    const SchermTijden& m_tijden;
    const SchermNu& m_nu;
    InstelSchrijver* m_schrijver = nullptr;
    Boekhouding m_boek;
};
