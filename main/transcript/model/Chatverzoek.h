#pragma once

#include <QString>

#include <functional>

// The chat's typing mark; a message goes through ChatStaat::stuurBericht.

// POSTs {"active": actief} to "lan/chat_typing" and forgets it.
void stuurTypSignaal(bool actief);
