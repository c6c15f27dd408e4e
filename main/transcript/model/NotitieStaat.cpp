#include "transcript/model/NotitieStaat.h"

NotitieStaat::NotitieStaat(const SchermNu& nu, QObject* ouder)
    : Model(ouder)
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

void NotitieStaat::herstelSnelNotities(const QList<QJsonObject>& notities)
{
    QList<QJsonObject> uit = notities;
    for (QJsonObject& n : uit)
        n.insert(QStringLiteral("id"), m_volgendeNotitieId++);
    snelNotities = uit;
}
