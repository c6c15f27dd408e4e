/*
 * Plays the alert through two replaceable functions: speel() calls the installed player, and the
 * default player either posts to the engine or calls the local sound.
 */
#include "transcript/model/Piep.h"

#include "core/MotorKlant.h"

#include <QApplication>

namespace {

void standaardSpeler(const Weergave::Waarden& weergave, const QJsonObject& motorConfig)
{
    if (!weergave.alarmGeluid())
        return;
    const QJsonValue apparaat = motorConfig.value(QLatin1String("alert_output_device"));
    // A missing key or a JSON null means sounding here; another value, even an empty string, goes
    // to the engine.
    if (!apparaat.isUndefined() && !apparaat.isNull()) {
        motorPost(QStringLiteral("alert"), QJsonObject{});
        return;
    }
    if (Piep::lokaal())
        Piep::lokaal()();
}

} // namespace

namespace Piep {

Speler& speler()
{
    static Speler f = standaardSpeler;
    return f;
}

std::function<void()>& lokaal()
{
    static std::function<void()> f = [] { QApplication::beep(); };
    return f;
}

void speel(const Weergave::Waarden& weergave, const QJsonObject& motorConfig)
{
    if (speler())
        speler()(weergave, motorConfig);
}

} // namespace Piep
