/*
 * Writes the first-word setting with an immediate change to the engine's mlx answer, and passes
 * actions on to the writer.
 */
#include "core/MotorBediening.h"

quint64 MotorBediening::schrijfEersteWoord(int frames) const
{
    MotorStaat* motor = m_motor;
    const auto zetMlx = [motor](const QJsonValue& waarde) {
        QJsonObject mlx = motor->mlxInfo.ongevolgd().value_or(QJsonObject{});
        if (waarde.isUndefined())
            mlx.remove(QStringLiteral("min_speech"));
        else
            mlx.insert(QStringLiteral("min_speech"), waarde);
        motor->zetMlxInfo(mlx);
    };
    const std::optional<QJsonObject>& mlx = motor->mlxInfo.ongevolgd();
    // Read before zetMlx runs, since `mlx` refers to the live state. Undefined records that the
    // field was absent, so putting it back removes the field again.
    const QJsonValue voor = mlx ? mlx->value(QLatin1String("min_speech")) : QJsonValue(QJsonValue::Undefined);
    zetMlx(frames);
    return motor->schrijver().schrijf(Instel::eersteWoord, frames, InstelSchrijver::Terug{voor, frames, zetMlx});
}

void MotorBediening::handel(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                            const std::optional<QJsonValue>& body,
                            std::function<void(InstelSchrijver::Gedaan)> klaar) const
{
    // The engine's state is the context, so the request does not depend on this object.
    m_motor->schrijver().handel(methode, pad, query, body, m_motor, std::move(klaar));
}
