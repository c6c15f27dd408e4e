#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The operator's quick notes of the session, as the right column lists them.
class NotitieStaat : public Waarneming::EigenModel<NotitieStaat> {
    Q_OBJECT

public:
    explicit NotitieStaat(const SchermNu& nu, QObject* ouder = nullptr);

    AltijdVeld<QList<QJsonObject>> snelNotities;

    // A note with the time now; a text of only spaces adds none.
    void voegNotitieToe(const QString& tekst);
    // Removes every note whose id is this one.
    void verwijderNotitie(qint64 id);
    // Notes from a showfile, each with a fresh id.
    void herstelSnelNotities(const QList<QJsonObject>& notities);
    // A new session starts without notes; ids keep counting.
    void wisNotities();
    qint64 volgendeNotitieId() const { return m_volgendeNotitieId; }

    // A note's "id" as the integer it stands for; none when it is not a number an
    // integer can hold (the note then has no id to delete it by).
    static std::optional<qint64> idVan(const QJsonValue& id);

private:
    const SchermNu& m_nu;
    qint64 m_volgendeNotitieId = 1;
};
