#pragma once

// The chat's typing mark; a message goes through ChatStaat::verstuur.

// POSTs {"active": actief} to "lan/chat_typing" and forgets it.
void stuurTypSignaal(bool actief);
