#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The operator's quick notes of the session, as the right column lists them.
class NotitieStaat : public Waarneming::Model {
    Q_OBJECT

public:
    explicit NotitieStaat(const SchermNu& nu, QObject* ouder = nullptr);

    AltijdVeld<QList<QJsonObject>> snelNotities;

    // A note with the time now; a text of only spaces adds none.
    void voegNotitieToe(const QString& tekst);
    // Notes from a showfile, each with a fresh id.
    void herstelSnelNotities(const QList<QJsonObject>& notities);
    qint64 volgendeNotitieId() const { return m_volgendeNotitieId; }

private:
    const SchermNu& m_nu;
    qint64 m_volgendeNotitieId = 1;
};
