#pragma once

#include "core/Weergave.h"

#include <QMarginsF>
#include <QString>
#include <QtGlobal>

#include <optional>

// How the rows of the feed look, from the display settings. Recomputed on every
// layout, never stored.
struct FeedOpmaak {
    qreal tekstGrootte = 17;
    qreal regelMaal = 1.4;
    qreal tussenruimte = 2;             // room the feed leaves below each row
    QMarginsF opvulling{12, 4, 12, 4};  // left, top, right, bottom
    bool tijd = false;                  // the line's clock time
    bool relatief = false;              // the line's offset as minutes and seconds
    QString labelStijl = QStringLiteral("init"); // "init", "kort" or "naam"; anything else reads as "init"
    bool sprekerPunt = true;

    // Sizes by the settings' text size and line spacing (another size gives
    // the 17 above, another spacing the values above).
    static FeedOpmaak uit(const Weergave::Waarden& weergave);

    // The gap between a row's header and its text.
    qreal kopAfstand() const { return qMin(qMax(tussenruimte * 0.4, 2.0), 4.0); }

    bool operator==(const FeedOpmaak&) const = default;
};

// Seconds as "m:ss": rounded down, never below 0, minutes not capped. The engine's
// offset is clamped to 10^7 s first so a wild value cannot overflow; a value that is
// absent or not finite gives nothing.
std::optional<QString> minSecTekst(std::optional<double> seconden);
