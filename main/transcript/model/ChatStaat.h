#pragma once

#include "core/ChatBericht.h"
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
    // POSTs {"text": tekst} to "lan/chat": `klaar` hears whether the engine took
    // it. The message comes back to the feed only as the engine's chat event.
    void stuurBericht(const QString& tekst, std::function<void(bool gelukt)> klaar);

private:
    ChatBericht nieuwChatBericht(const QJsonObject& e);
    void voegChatBerichtToe(ChatBericht b);

    ChatOmgeving& m_omgeving;
    const SchermOntvangst& m_ontvangst;
    qint64 m_chatTeller = 0;
    InstelSchrijver* m_schrijver = nullptr;

    InstelSchrijver& schrijver();
};
