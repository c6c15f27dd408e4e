#pragma once

#include "core/ChatBericht.h"
#include "core/Tijden.h"
#include "transcript/model/ChatStaat.h"

#include <QJsonObject>

// A message arrives as the chat model receives it: from this computer's engine or,
// with a hostId, over another computer's stream, the receive clock reading its rx
// for that moment. Its id is the model's next; its off the transcript's last.
inline void ontvangChat(ChatStaat& chat, SchermOntvangst& klok, const ChatBericht& b)
{
    const SchermOntvangst was = klok;
    klok = [rx = b.rx] { return rx; };
    const QJsonObject e{{QStringLiteral("type"), QStringLiteral("chat")},
                        {QStringLiteral("from"), b.van},
                        {QStringLiteral("from_id"), b.vanId},
                        {QStringLiteral("text"), b.tekst},
                        {QStringLiteral("ts"), b.ts}};
    if (b.hostId)
        chat.ontvangPeerChatBericht(e, *b.hostId);
    else
        chat.ontvangChatBericht(e);
    klok = was;
}
