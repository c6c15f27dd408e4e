#include "transcript/model/FeedOpmaak.h"

#include "core/JS.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

// Larger offsets are no real show; this keeps the conversion to whole seconds defined.
constexpr double maxOffset = 1e7;

} // namespace

FeedOpmaak FeedOpmaak::uit(const QJsonObject& weergave)
{
    FeedOpmaak o;
    const QString maat = weergave.value(QLatin1String("textSize")).toString();
    o.tekstGrootte = maat == QLatin1String("S") ? 14 : maat == QLatin1String("M") ? 16 : maat == QLatin1String("L") ? 19 : 17;

    const QString ruimte = weergave.value(QLatin1String("lineSpacing")).toString();
    if (ruimte == QLatin1String("compact")) {
        o.regelMaal = 1.2;
        o.tussenruimte = 0;
        o.opvulling = QMarginsF(10, 1, 10, 1);
    } else if (ruimte == QLatin1String("relaxed")) {
        o.regelMaal = 1.66;
        o.tussenruimte = 6;
        o.opvulling = QMarginsF(12, 9, 12, 9);
    }

    o.tijd = JS::alsBool(weergave.value(QLatin1String("timestamps")));
    o.relatief = JS::alsBool(weergave.value(QLatin1String("relTime")));
    const QJsonValue stijl = weergave.value(QLatin1String("tagStyle"));
    if (stijl.isString() && !stijl.toString().isEmpty())
        o.labelStijl = stijl.toString();
    const QJsonValue punt = weergave.value(QLatin1String("showSpeakerDot"));
    o.sprekerPunt = punt.isBool() ? punt.toBool() : true;
    return o;
}

std::optional<QString> minSecTekst(std::optional<double> seconden)
{
    if (!seconden || !std::isfinite(*seconden))
        return std::nullopt;
    const auto s = static_cast<qint64>(std::floor(std::clamp(*seconden, 0.0, maxOffset)));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}
