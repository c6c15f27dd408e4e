#pragma once

#include "observation/Model.h"
#include "peers/model/LanVerbind.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>

#include <chrono>

class LanStaat;

// What the network page keeps of its own pairing attempts while it lives: the
// found computers it invited, their pairing codes and refusals, and the manual
// connection's status. Each attempt has its own number, so a clean-up or a
// late reply of an earlier attempt never touches a newer one.
class LanKoppelen : public Waarneming::EigenModel<LanKoppelen> {
public:
    // An invitation shows as sent this long; a manual attempt blocks the next
    // one this long; a manual reply's line stays this long.
    static constexpr std::chrono::milliseconds uitnodigDuur{20'000};
    static constexpr std::chrono::milliseconds handBezigDuur{3'000};
    static constexpr std::chrono::milliseconds codeDuur{20'000};
    static constexpr std::chrono::milliseconds meldingDuur{8'000};

    // A refused attempt with what the advice names.
    struct Weigering {
        LanVerbindUitslag uitslag;
        QString naam;
        QString adres;
        bool operator==(const Weigering&) const = default;
    };

    // The manual connection's line.
    struct HandStatus {
        enum class Soort { geen, verbinden, code, onversleuteld, verstuurd, geweigerd, ongeldig };
        Soort soort = Soort::geen;
        QString code;
        Weigering weigering;
        bool operator==(const HandStatus&) const = default;
    };

    explicit LanKoppelen(LanStaat& lan, QObject* ouder = nullptr);

    Veld<QSet<QString>> uitgenodigd;
    Veld<QMap<QString, QString>> koppelcode;
    Veld<QMap<QString, Weigering>> uitnodigFout;
    Veld<HandStatus> handStatus;
    Veld<bool> bezigHandmatig{false};

    // Invites a found computer by its id; the entry gives the name and address the advice names.
    void nodigUit(const QString& id, const QJsonObject& apparaat);
    // Connects to a typed address. Empty input, a second try within the busy
    // period and an address that is no host with a port send nothing.
    void handmatigVerbinden(const QString& invoer);

private:
    void verwerkUitnodigAntwoord(const QString& id, quint64 poging, const QJsonObject& apparaat,
                                 const LanVerbindUitslag& uitslag);
    void verwerkHandmatigAntwoord(quint64 poging, const QString& adres, const LanVerbindUitslag& uitslag);

    QMap<QString, quint64> m_uitnodigPoging;
    quint64 m_uitnodigTeller = 0;
    quint64 m_handPoging = 0;
    LanStaat& m_lan;
};
