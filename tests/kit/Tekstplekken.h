#pragma once

#include <QRegularExpression>
#include <QStringList>

// The placeholders ("{1}", "{n}") of a text, sorted: texts in two languages must carry the same.
inline QStringList tekstplekken(const QString& tekst)
{
    static const QRegularExpression plek(QStringLiteral("\\{[^}]*\\}"));
    QStringList uit;
    for (auto it = plek.globalMatch(tekst); it.hasNext();)
        uit << it.next().captured();
    uit.sort();
    return uit;
}
