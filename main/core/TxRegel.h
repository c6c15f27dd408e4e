#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// One transcript line. Field names follow the engine's event keys.
struct TxRegel {
    qint64 id = 0;                      // unique for the life of the screen state
    QString ch;                         // channel id
    QString text;                       // current text
    std::optional<QString> committed;   // stable prefix of the latest interim; none once final
    qint64 epoch = 0;                   // epoch at creation and at each result
    QString t;                          // the event's ts text, shown as the line's time
    std::optional<double> off;          // the event's numeric off
    bool isNew = false;                 // being revealed
    bool interim = false;               // open line still receiving interim text
    std::optional<qint64> mid;          // the engine's message id of the result
    bool alert = false;                 // line flash on
    bool note = false;                  // the line is a note
    std::optional<QString> kwColor;     // colour of the keyword group that hit
    std::optional<QString> orig;        // text before the latest translating upgrade
    bool translated = false;
    double rx = 0;                      // receive time, ms since 1970

    bool operator==(const TxRegel&) const = default;
};
// Only Qt values and plain members: moving one is copying its bytes, which keeps
// appends at the capped list cheap.
Q_DECLARE_TYPEINFO(TxRegel, Q_RELOCATABLE_TYPE);

// The current time as milliseconds since 1970, the receive time of lines and messages.
double ontvangstTijd();
