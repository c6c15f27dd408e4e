#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One chat message.
struct ChatBericht {
    QString id;                    // "c" + counter; never equal to a line's feed id
    QString van;                   // sender's display name
    QString vanId;                 // sender's computer id
    QString tekst;                 // exactly as received
    double ts = 0;                 // sender's time, ms since 1970
    double rx = 0;                 // receive time here, ms since 1970
    std::optional<double> off;     // transcript offset when it arrived
    std::optional<QString> hostId; // the peer host it came through; none for this computer's engine

    bool operator==(const ChatBericht&) const = default;
};
// Only Qt values and plain members: moving one is copying its bytes, which keeps
// appends at the capped list cheap.
Q_DECLARE_TYPEINFO(ChatBericht, Q_RELOCATABLE_TYPE);
