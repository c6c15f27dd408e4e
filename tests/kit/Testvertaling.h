#pragma once

#include "platform/Bundel.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Puts the translation file of one language into the current bundle, where the
// program looks for it; false when it cannot be written.
inline bool schrijfVertaling(const QString& taal, const QByteArray& inhoud,
                             const QString& soort = QStringLiteral("json"))
{
    const QString map = Bundel::pad(QStringLiteral("Contents/Resources/vertaling"));
    if (!QDir().mkpath(map))
        return false;
    QFile f(map + QLatin1Char('/') + taal + QLatin1Char('.') + soort);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhoud) == inhoud.size();
}

// The translations per key of one language: rows of key, English, translation.
inline bool schrijfVertalingPerSleutel(const QString& taal, const QList<QStringList>& rijen)
{
    QByteArray inhoud = "# key\tEnglish\ttranslation\n";
    for (const QStringList& rij : rijen)
        inhoud += rij.join(QLatin1Char('\t')).toUtf8() + '\n';
    return schrijfVertaling(taal, inhoud, QStringLiteral("tsv"));
}

inline bool schrijfVertaling(const QString& taal, const QJsonObject& teksten)
{
    return schrijfVertaling(taal, QJsonDocument(teksten).toJson());
}
