#pragma once

#include "audio/model/AudioOmgeving.h"
#include "audio/model/AudioSoorten.h"
#include "core/InstelSchrijver.h"
#include "observation/Waarneming.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class Werkitem;

// The speakers' live levels and gate thresholds: what a meter shows, what goes
// to the engine, and the gate writes while a threshold is dragged. A threshold
// the engine does not take goes back to what the engine holds.
class AudioDrempels {
public:
    template <class T>
    using Veld = Waarneming::EigenVeld<AudioDrempels, T>;
    template <class T>
    using AltijdVeld = Waarneming::EigenAltijdVeld<AudioDrempels, T>;
    // The surroundings the writes go through; none while the owner may not write yet.
    using Omgeving = std::function<AudioOmgeving*()>;

    static constexpr std::chrono::milliseconds gateWacht{100};
    static constexpr std::chrono::milliseconds lokaalNaGate{300};
    static constexpr std::chrono::milliseconds lokaalNaBulkGate{400};

    // The context owns the gate writes' timers.
    AudioDrempels(QObject* context, Omgeving omgeving);
    ~AudioDrempels();

    AltijdVeld<QMap<QString, QJsonObject>> niveaus;
    Veld<QMap<QString, double>> laatsteDrempel;
    Veld<QMap<QString, double>> lokaleDrempel;
    Veld<std::optional<QString>> sleept;

    double drempel(const QString& naam) const;
    std::optional<double> configDrempel(const QString& naam) const;
    std::optional<double> bekendeDrempel(const QString& naam) const;
    // Right away, or once the drag has rested for gateWacht; either way the meter
    // shows the value until the engine's report can follow again.
    void zetDrempel(const QString& naam, bool direct, double waarde);
    // One value for these channels at once; the meters show it for lokaalNaBulkGate.
    void zetDrempels(const QStringList& namen, double waarde);
    // A drag of this channel's threshold begins or ends; while it lasts the
    // meter keeps what the drag shows.
    void sleepBegint(const QString& naam) { sleept = std::optional<QString>(naam); }
    void sleepKlaar() { sleept = std::nullopt; }
    // One line of the level stream.
    void leesNiveauRegel(const QByteArray& regel);
    // The settings writer's name for a channel's threshold, where its failure is listed.
    static QString gateInstelling(const QString& naam) { return Instel::drempel(naam).naam(); }

private:
    friend class AudioModel;
    // Sends the channel's threshold; a refusal puts back what the engine holds.
    void stuurDrempel(const QString& naam, double waarde);
    // The configuration's speakers; null before the owner has its surroundings.
    QJsonValue configSprekers() const;
    // The configuration's thresholds by speaker name, for these speakers.
    const QHash<QString, std::optional<double>>& configDrempels(const QJsonValue& sprekers) const;
    static std::optional<double> uitNiveau(const QMap<QString, QJsonObject>& niveaus, const QString& naam);
    static std::optional<double> uitKaart(const QMap<QString, double>& kaart, const QString& naam);

    QObject* m_context;
    Omgeving m_omgeving;
    // The configuration's thresholds by speaker name, read once per configuration:
    // a save or a preview asks for every speaker's.
    mutable QJsonArray m_drempelBron;
    mutable QHash<QString, std::optional<double>> m_drempelKaart;
    mutable bool m_drempelGelezen = false;
    QHash<QString, std::shared_ptr<Werkitem>> m_gateTaken;
    QHash<QString, std::shared_ptr<Werkitem>> m_lokaalTaken;
};
