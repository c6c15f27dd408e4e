#pragma once

#include "peers/model/Voorleesrij.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class LanStaat;
class PeerHost;

// What another computer's chat needs of the rest of the screen: the chat list with its
// alerts, and whether messages are read aloud.
class PeerOmgeving {
public:
    // Adds the message (its text already cut) under the host and runs the chat's keyword alerts.
    virtual void peerChat(const QJsonObject& bericht, const QString& hostId) = 0;
    virtual bool leesChatVoor() const = 0;

protected:
    ~PeerOmgeving() = default;
};

// The events of another computer's stream once they reach this computer: its channels and
// epoch, its chat and typing marks, and its transcript lines. Everything here
// comes over the network: numbers are checked before use and every list is
// capped before anything is added to it.
class PeerInhoud : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxKanalen = 64;
    static constexpr qsizetype maxOpen = 64;
    static constexpr qsizetype maxRegels = 2001;

    PeerInhoud(LanStaat& lan, QObject* ouder = nullptr);
    void zetOmgeving(PeerOmgeving* omgeving) { m_omgeving = omgeving; }
    // The chat messages waiting to be read aloud.
    Voorleesrij& voorlezen() { return m_voorlezen; }

    // One event of the host's stream; the host must be the one registered under its id.
    void verwerk(PeerHost& host, const QJsonObject& e, const QDateTime& nu);
    // The host's open lines go (a dropped stream leaves them with no end).
    void sluitOpenRegels(PeerHost& host);

    // "host:" and the event's ch as text; a number in its plain decimal form.
    static QString kanaalSleutel(const QString& hostId, const QJsonValue& ch);
    // The delay before a final line stops being new: 0.15 s + 0.045 s a word, within [0.2, 1.8] s.
    static std::chrono::milliseconds nieuwDuur(const QString& tekst);

private:
    void config(PeerHost& host, const QJsonObject& e);
    void chat(PeerHost& host, const QJsonObject& e);
    void typt(PeerHost& host, const QJsonObject& e, const QDateTime& nu);
    void interim(PeerHost& host, const QJsonObject& e, const QDateTime& nu);
    void resultaat(PeerHost& host, const QJsonObject& e);
    void upgrade(PeerHost& host, const QJsonObject& e);
    void spreekt(PeerHost& host, const QJsonObject& e, const QDateTime& nu);
    void wisInterim(PeerHost& host, const QJsonObject& e);
    bool mistChat(const PeerHost& host) const;
    // The merged lines after one line of the host was stored (new, perhaps pushing out `weg`, or changed).
    void werkBij(PeerHost& host, qint64 id, bool nieuw, std::optional<qint64> weg);
    bool isEigenId(const QString& id) const;

    LanStaat& m_lan;
    PeerOmgeving* m_omgeving = nullptr;
    Voorleesrij m_voorlezen;
};
