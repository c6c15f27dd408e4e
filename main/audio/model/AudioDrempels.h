#pragma once

#include "audio/model/AudioSoorten.h"
#include "core/InstelSchrijver.h"
#include "observation/Waarneming.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QObject;
class Werkitem;

// The speakers' live levels and gate thresholds: what a meter shows, what goes
// to the engine, and the gate writes while a threshold is dragged. A threshold
// the engine does not take goes back to what the engine holds.
class AudioDrempels {
public:
    static constexpr std::chrono::milliseconds gateWacht{100};
    static constexpr std::chrono::milliseconds lokaalNaGate{300};

    // The context owns the gate writes' timers.
    explicit AudioDrempels(QObject* context);
    virtual ~AudioDrempels();

    Waarneming::AltijdVeld<QMap<QString, QJsonObject>> niveaus;
    Waarneming::Veld<QMap<QString, double>> laatsteDrempel;
    Waarneming::Veld<QMap<QString, double>> lokaleDrempel;
    Waarneming::Veld<std::optional<QString>> sleept;

    double drempel(const QString& naam) const;
    std::optional<double> configDrempel(const QString& naam) const;
    std::optional<double> bekendeDrempel(const QString& naam) const;
    // Right away, or once the drag has rested for gateWacht; either way the meter
    // shows the value until the engine's report can follow again.
    void zetDrempel(const QString& naam, bool direct, double waarde);
    // The settings writer's name for a channel's threshold, where its failure is listed.
    static QString gateInstelling(const QString& naam) { return QStringLiteral("gate/") + naam; }

protected:
    // Writes a setting through the settings writer; the owner decides whether it may yet.
    virtual void schrijf(const QString& instelling, const QString& pad, const QJsonObject& body,
                         InstelSchrijver::Terug terug) = 0;
    // Sends the channel's threshold; a refusal puts back what the engine holds.
    void stuurDrempel(const QString& naam, double waarde);
    // The configuration's speakers; null before the model has its surroundings.
    virtual QJsonValue configSprekers() const = 0;
    // The configuration's thresholds by speaker name, for these speakers.
    const QHash<QString, std::optional<double>>& configDrempels(const QJsonValue& sprekers) const;
    // One line of the level stream.
    void leesNiveauRegel(const QByteArray& regel);
    static std::optional<double> uitNiveau(const QMap<QString, QJsonObject>& niveaus, const QString& naam);
    static std::optional<double> uitKaart(const QMap<QString, double>& kaart, const QString& naam);

private:
    QObject* m_context;
    // The configuration's thresholds by speaker name, read once per configuration:
    // a save or a preview asks for every speaker's.
    mutable QJsonArray m_drempelBron;
    mutable QHash<QString, std::optional<double>> m_drempelKaart;
    mutable bool m_drempelGelezen = false;
    QHash<QString, std::shared_ptr<Werkitem>> m_gateTaken;
    QHash<QString, std::shared_ptr<Werkitem>> m_lokaalTaken;
};
