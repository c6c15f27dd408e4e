#pragma once

#include "core/ChatBericht.h"
#include "core/MotorKlant.h"
#include "core/Tijden.h"
#include "observation/LijstVeld.h"
#include "observation/Model.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class InstelSchrijver;

// What the chat reads of the rest of the transcript area.
class ChatOmgeving {
public:
    // The numeric off of the last result or upgrade: a message carries it.
    virtual std::optional<double> laatsteOff() const = 0;
    // A message of this computer's engine may flash the screen and sound.
    virtual void meldChat(const QString& vanId, const QString& tekst) = 0;
    // This computer's id on the network; empty while the engine has not said it.
    virtual QString eigenMacId() const = 0;

protected:
    ~ChatOmgeving() = default;
};

// The chat messages of the session, this computer's and the other computers', oldest first.
class ChatStaat : public Waarneming::EigenModel<ChatStaat> {
    Q_OBJECT

public:
    static constexpr qsizetype maxBerichten = 500;
    // A chat text longer than this is cut, whichever computer it came from.
    static constexpr qsizetype maxChatTekens = 4000;

    ChatStaat(ChatOmgeving& omgeving, const SchermOntvangst& ontvangst, QObject* ouder = nullptr);

    LijstVeld<ChatBericht> chatBerichten;

    void ontvangChatBericht(const QJsonObject& e);
    // A chat message that came over another computer's event stream; raises no alert.
    void ontvangPeerChatBericht(const QJsonObject& e, const QString& hostId);
    // The first `maxChatTekens` characters of a text, never splitting one.
    static QString begrensChatTekst(const QString& tekst);
    // The messages go; the ids keep counting.
    void wis();
    qint64 chatTeller() const { return m_chatTeller; }

    // The session's writer, which a message goes through; a model left unwired sends nothing.
    void zetSchrijver(InstelSchrijver& schrijver) { m_schrijver = &schrijver; }

    // A message of the operator's that the engine has not taken yet.
    struct Uitgaand {
        enum class Stand { wacht, onderweg, nietVerstuurd };
        quint64 nummer = 0;
        QString tekst;
        Stand stand = Stand::wacht;
        // Why the last attempt did not take; meaningful once not sent.
        MotorUitslag reden = MotorUitslag::geenAntwoord;
        // It was not sent once: the operator sees it until it goes.
        bool gemist = false;
        // An attempt went and got no answer: the engine may hold it, and its echo says so.
        bool onbeantwoord = false;
        // Its own chat event came while it was on its way: the engine took it.
        bool gezien = false;
        bool operator==(const Uitgaand&) const = default;
    };
    // Not-sent messages kept at most; beyond it the oldest goes, and is counted.
    static constexpr qsizetype maxOnverzonden = 50;

    // The operator's messages on their way or not sent, in the order sent. A
    // message leaves once the engine took it; it shows in the feed by its echo.
    LijstVeld<Uitgaand> uitgaand;
    // Not-sent messages that went to keep within the bound, since the list was last empty.
    Veld<int> weggevallen{0};

    // POSTs {"text": tekst} to "lan/chat" once every message before it has its
    // answer, so the engine gets them in order. When the engine cannot be
    // reached the messages waiting behind it are kept as not sent too: they never went.
    quint64 verstuur(const QString& tekst);
    // A not-sent message goes again, in its place in the order; false for any other.
    bool opnieuw(quint64 nummer);
    // The operator gives up a not-sent message.
    bool laatVallen(quint64 nummer);
    // Whether a message of the operator's waits for the engine's answer.
    bool verstuurt() const;

private:
    ChatBericht nieuwChatBericht(const QJsonObject& e);
    void voegChatBerichtToe(ChatBericht b);
    void stuurVolgende();
    void beantwoord(quint64 nummer, MotorUitslag uitslag);
    // An own message came back from the engine: the oldest one it may be counts as sent.
    void eigenTerug(const ChatBericht& b);
    void begrensOnverzonden(QList<Uitgaand>& lijst);

    quint64 m_volgendNummer = 1;

    ChatOmgeving& m_omgeving;
    const SchermOntvangst& m_ontvangst;
    qint64 m_chatTeller = 0;
    InstelSchrijver* m_schrijver = nullptr;

    InstelSchrijver& schrijver();
};
