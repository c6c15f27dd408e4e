/*
 * Keeps the display defaults in one shared JSON object and lays stored settings over a copy of it,
 * so a reader finds a value for each default key even when the stored object is partial or empty.
 */
#include "showfiles/model/StandaardWeergave.h"

const QJsonObject& standaardWeergave()
{
    // Built on the first call and handed out by reference after that, so a caller that only reads
    // makes no copy.
    static const QJsonObject standaard{
        {QStringLiteral("textSize"), QStringLiteral("M")},
        {QStringLiteral("timestamps"), true},
        {QStringLiteral("relTime"), false},
        {QStringLiteral("autoscroll"), true},
        {QStringLiteral("accent"), QStringLiteral("rose")},
        {QStringLiteral("alertSound"), true},
        {QStringLiteral("alertFlash"), true},
        {QStringLiteral("theme"), QStringLiteral("dark")},
        {QStringLiteral("showLevelMeters"), true},
        {QStringLiteral("compactChannels"), false},
        {QStringLiteral("showSystemStats"), false},
        {QStringLiteral("showSystemStatsTotal"), false},
        {QStringLiteral("showSessionStats"), true},
        {QStringLiteral("showDuration"), true},
        {QStringLiteral("showLines"), true},
        {QStringLiteral("showWords"), true},
        {QStringLiteral("showKeywordHits"), false},
        {QStringLiteral("showQuickNotes"), false},
        {QStringLiteral("hideIdleIndicator"), false},
        {QStringLiteral("flashIntensity"), 0.45},
        {QStringLiteral("flashCount"), 1},
        {QStringLiteral("tagStyle"), QStringLiteral("kort")},
        {QStringLiteral("showSpeakerDot"), false},
    };
    return standaard;
}

QJsonObject weergaveMetStandaard(const QJsonObject& weergave)
{
    QJsonObject uit = standaardWeergave();
    // insert replaces the value of a key already there: a stored flashCount of 3 ousts the default
    // 1, while an absent textSize stays "M".
    for (auto it = weergave.begin(); it != weergave.end(); ++it)
        uit.insert(it.key(), it.value());
    return uit;
}
