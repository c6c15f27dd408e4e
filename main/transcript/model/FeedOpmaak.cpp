/*
 * Turns the display settings into the measures the feed's rows are drawn with, and formats an
 * offset in seconds as text.
 */
#include "transcript/model/FeedOpmaak.h"

#include <algorithm>
#include <cmath>

namespace {

// Larger offsets are no real show; this keeps the conversion to whole seconds defined.
constexpr double maxOffset = 1e7;

} // namespace

FeedOpmaak FeedOpmaak::uit(const Weergave::Waarden& weergave)
{
    using Maat = Weergave::Tekstmaat;
    FeedOpmaak o;
    const Maat maat = weergave.tekstmaat();
    o.tekstGrootte = maat == Maat::klein ? 14 : maat == Maat::middel ? 16 : maat == Maat::groot ? 19 : 17;

    const Weergave::Regelafstand ruimte = weergave.regelafstand();
    if (ruimte == Weergave::Regelafstand::compact) {
        o.regelMaal = 1.2;
        // With no gap between rows, kopAfstand still keeps 2 between header and text.
        o.tussenruimte = 0;
        o.opvulling = QMarginsF(10, 1, 10, 1);
    } else if (ruimte == Weergave::Regelafstand::ruim) {
        o.regelMaal = 1.66;
        // Here kopAfstand comes to 6 × 0.4 = 2.4.
        o.tussenruimte = 6;
        o.opvulling = QMarginsF(12, 9, 12, 9);
    }

    o.tijd = weergave.tijdstempels();
    o.relatief = weergave.relatieveTijd();
    o.labelStijl = weergave.labelStijl();
    o.sprekerPunt = weergave.sprekerPunt();
    return o;
}

std::optional<QString> minSecTekst(std::optional<double> seconden)
{
    // NaN has to be turned away before the clamp, which would let it through to the conversion.
    if (!seconden || !std::isfinite(*seconden))
        return std::nullopt;
    // 75.9 gives "1:15", 3725 gives "62:05" and -3 gives "0:00".
    const auto s = static_cast<qint64>(std::floor(std::clamp(*seconden, 0.0, maxOffset)));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}
