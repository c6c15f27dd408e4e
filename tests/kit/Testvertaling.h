#pragma once

#include "platform/Bundel.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Puts the translation file of one language into the current bundle, where the
// program looks for it; false when it cannot be written.
inline bool schrijfVertaling(const QString& taal, const QByteArray& inhoud)
{
    const QString map = Bundel::pad(QStringLiteral("Contents/Resources/vertaling"));
    if (!QDir().mkpath(map))
        return false;
    QFile f(map + QLatin1Char('/') + taal + QStringLiteral(".json"));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhoud) == inhoud.size();
}

inline bool schrijfVertaling(const QString& taal, const QJsonObject& teksten)
{
    return schrijfVertaling(taal, QJsonDocument(teksten).toJson());
}
