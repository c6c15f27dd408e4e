/*
 * Sounds the keyword alert through a replaceable function: speel calls what speler() holds, at
 * first the default that beeps or asks the engine.
 */
#include "transcript/Piep.h"

#include "state/MotorKlant.h"
#include "state/SchermStaat.h"

#include <QApplication>

namespace {

void standaardSpeler(SchermStaat& s)
{
    // Only an explicit false mutes; a missing setting or another type still sounds.
    if (s.weergave.ongevolgd().value(QLatin1String("alertSound")) == QJsonValue(false))
        return;
    const QJsonValue apparaat = s.rawConfig.ongevolgd().value(QLatin1String("alert_output_device"));
    if (!apparaat.isUndefined() && !apparaat.isNull()) {
        motorPost(QStringLiteral("alert"), QJsonObject{});
        return;
    }
    QApplication::beep();
}

} // namespace

namespace Piep {

std::function<void(SchermStaat&)>& speler()
{
    static std::function<void(SchermStaat&)> f = standaardSpeler;
    return f;
}

void speel(SchermStaat& s)
{
    if (speler())
        speler()(s);
}

} // namespace Piep
