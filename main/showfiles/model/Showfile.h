#pragma once

#include <QJsonObject>

// One showfile as the engine lists it, around its raw record.
class Showfile {
public:
    explicit Showfile(QJsonObject ruw = {})
        : m_ruw(std::move(ruw))
    {
    }
    const QJsonObject& ruw() const { return m_ruw; }

    // Save time in ms since 1970; 0 when missing or not a number.
    double savedAt() const
    {
        const QJsonValue v = m_ruw.value(QLatin1String("savedAt"));
        return v.isDouble() ? v.toDouble() : 0;
    }

private:
    QJsonObject m_ruw;
};
