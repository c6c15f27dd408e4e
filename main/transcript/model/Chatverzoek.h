#pragma once

#include <QString>

#include <functional>

class QObject;

// The chat's requests to the engine. A message comes back to the feed only as
// the engine's chat event, never from here.

// POSTs {"text": tekst} to "lan/chat" and waits for the answer: `klaar` gets
// true for a 2xx status whose body does not say ok false, false for anything
// else or no answer at all. It runs on the main thread, unless `context` is
// gone by then.
void stuurChatBericht(const QString& tekst, QObject* context, std::function<void(bool gelukt)> klaar);

// POSTs {"active": actief} to "lan/chat_typing" and forgets it.
void stuurTypSignaal(bool actief);
