/*
 * Gathers the engine's connection, settings, figures and model progress in observable fields that
 * the rest of the screen reads. The initial values describe the time before the engine has
 * reported: connecting, language nl, transcription on and no configuration received. Two members
 * are plain, so changing them notifies no observer.
 */
#pragma once

#include "observation/Taak.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The engine connection and what the engine reports of itself.
class MotorStaat : public QObject {
    Q_OBJECT

    template <class T>
    using Veld = Waarneming::Veld<T>;
    template <class T>
    using AltijdVeld = Waarneming::AltijdVeld<T>;

public:
    // System figures from the engine.
    struct Statistiek {
        // Each figure is optional, so one that is absent stays apart from a measured 0.
        std::optional<double> cpuApp, cpuSys, ramMB, gpuMB, accuPct, accuMin, ramTotaalMB, geheugenGebruiktMB;
        // Compares member by member and exactly: 41.0 and 41.1 differ, and an absent figure equals
        // only another absent one.
        bool operator==(const Statistiek&) const = default;
    };

    enum class Verbinding { verbinden, verbonden, verbroken };

    using QObject::QObject;

    Veld<Verbinding> verbinding{Verbinding::verbinden};
    Veld<QString> taal{QStringLiteral("nl")};
    Veld<bool> transcriptieAan{true};
    Veld<QString> engineStaat;
    Veld<std::optional<QString>> engineReden;
    Veld<std::optional<QString>> engineDetail;
    Veld<std::optional<double>> engineVrijGB;
    Veld<std::optional<QString>> perfStaat;
    Veld<bool> gpuMelding{false};
    // Shared ownership: the work item lives until its last holder lets go.
    std::shared_ptr<Werkitem> gpuMeldingTaak; // plain
    Veld<QString> micStatus;
    Veld<Statistiek> statistiek;
    // Lets a reader tell an empty rawConfig from one that has not arrived yet.
    Veld<bool> configOntvangen{false};
    AltijdVeld<QJsonObject> rawConfig;
    Veld<bool> herstartNodig{false};
    Veld<QStringList> vocab;
    AltijdVeld<std::optional<QJsonObject>> modelStatus;
    AltijdVeld<std::optional<QJsonObject>> mlxInfo;
    AltijdVeld<QMap<QString, QJsonObject>> modelVoortgang;
    std::optional<QJsonObject> laatsteModelVoortgang; // plain
    Veld<qint64> modelVoortgangTeller{0};
    // Starts true, so no download counts as outstanding until this is set to false.
    Veld<bool> modelDownloadKlaar{true};
};
