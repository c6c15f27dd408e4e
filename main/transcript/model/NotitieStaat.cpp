/*
 * Keeps the notes as JSON objects with an id, a time in milliseconds and a text. Ids come from a
 * counter that only rises, also across restoring and clearing, so a removed note's id is not
 * handed out again.
 */
#include "transcript/model/NotitieStaat.h"

#include <cmath>

NotitieStaat::NotitieStaat(const SchermNu& nu, QObject* ouder)
    : EigenModel(ouder)
    , m_nu(nu)
{
}

void NotitieStaat::voegNotitieToe(const QString& tekst)
{
    const QString schoon = tekst.trimmed();
    if (schoon.isEmpty())
        return;
    const QJsonObject notitie{{QStringLiteral("id"), m_volgendeNotitieId++},
                              {QStringLiteral("ts"), m_nu().toMSecsSinceEpoch()},
                              {QStringLiteral("text"), schoon}};
    snelNotities.wijzig([&](QList<QJsonObject>& lijst) { lijst.append(notitie); });
}

void NotitieStaat::verwijderNotitie(qint64 id)
{
    snelNotities.wijzig([id](QList<QJsonObject>& lijst) {
        // A note without a usable id gives nullopt, which equals no number, so it stays.
        lijst.removeIf([id](const QJsonObject& n) { return idVan(n.value(QStringLiteral("id"))) == id; });
    });
}

std::optional<qint64> NotitieStaat::idVan(const QJsonValue& id)
{
    if (!id.isDouble())
        return std::nullopt;
    const double d = id.toDouble();
    // Converting a double beyond the qint64 range is undefined, so the limit sits just below it. A
    // fraction is cut off: 2.7 becomes 2.
    if (!std::isfinite(d) || std::abs(d) >= 9.0e18)
        return std::nullopt;
    return qint64(d);
}

void NotitieStaat::herstelSnelNotities(const QList<QJsonObject>& notities)
{
    QList<QJsonObject> uit = notities;
    for (QJsonObject& n : uit)
        n.insert(QStringLiteral("id"), m_volgendeNotitieId++);
    snelNotities = uit;
}

void NotitieStaat::wisNotities()
{
    snelNotities = QList<QJsonObject>{};
}
