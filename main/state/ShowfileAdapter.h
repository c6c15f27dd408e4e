/*
 * Implements the showfiles' environment on top of the screen state, so that its users need to know
 * only the ShowfileOmgeving interface. The const methods read and return values; the others clear
 * a session or put a loaded one back, part by part. SchermStaat is only declared here, which keeps
 * its header out of whoever includes this one.
 */
#pragma once

#include "showfiles/model/ShowfileStaat.h"

class SchermStaat;

// What the showfiles read of the session and the store, and what a new session
// or a load changes in the other areas.
class ShowfileAdapter : public ShowfileOmgeving {
public:
    explicit ShowfileAdapter(SchermStaat& scherm)
        : m_s(scherm)
    {
    }

    Sessie showfileSessie() const override;
    bool heeftMotorConfig() const override;
    qint64 nuInMs() const override;
    QMap<QString, QString> opslagInhoud() const override;
    void bewaar(const QString& sleutel, const std::optional<QString>& waarde) override;

    void wisSessieInhoud() override;
    QList<QJsonObject> zetTrefwoordGroepen(const QList<QJsonObject>& groepen) override;
    void wisSessieStand() override;
    void verbreekPeerHosts() override;
    void sluitNieuweSessieVraag() override;

    void zetOntbrekendeApparaten(const QList<QPair<QString, QStringList>>& apparaten) override;
    void zetVocab(const QStringList& woorden) override;
    void zetKanaalKleuren(const QMap<QString, QString>& kleuren) override;
    void zetKanaalNamen(const QMap<QString, QString>& namen) override;
    void zetGroepen(const QList<QJsonObject>& groepen) override;
    void zetIkKanalen(const QJsonObject& ruw) override;
    void zetWeergave(const QJsonObject& weergave) override;
    void herstelSnelNotities(const QList<QJsonObject>& notities) override;
    InstelSchrijver* schrijver() override;

private:
    // Borrowed: the screen state has to outlive the adapter.
    SchermStaat& m_s;
};
