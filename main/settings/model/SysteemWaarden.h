#pragma once

#include "core/Instelling.h"
#include "core/MotorBediening.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the system page's rows show, read from the engine's configuration with
// a fixed fallback per key. The page keeps no copy: it reads this anew.
struct SysteemWaarden {
    QString engine;
    QString whisperModel;
    QString taal; // a language code, or "auto"
    bool livePreview = true;
    bool vertalen = false;
    QString gpuPerf;
    int eersteWoord = 6;
    QString leesModus;
    bool gpuWarm = true;
    bool geavanceerdePoort = false;

    // uiTaal: "nl" or "en", shown for "auto" while Apple transcribes.
    static SysteemWaarden lees(const QJsonObject& config, const std::optional<QJsonObject>& mlx, const QString& uiTaal);
    // A whole number from a JSON number: the fraction dropped, none outside int or not finite.
    static std::optional<int> heelGetal(const QJsonValue& waarde);
};

// The system page's writes to the engine, each by its setting's descriptor
// through the engine's writer, so a row can tell that the engine did not take
// its change.

namespace SysteemSchrijven {

// Sends the opposite of what the switch shows.
void stuurWissel(MotorBediening motor, const Instelling<bool>& instelling, bool huidig);
// The engine card's choice; true when it was sent. Nothing goes while the
// engine loads, for an engine whose model is missing or that cannot run, or
// for the engine the configuration already names.
bool kiesEngine(MotorBediening motor, const QString& id, bool laden);
// True when sent: only another model than the current one, and not while loading.
bool kiesWhisperModel(MotorBediening motor, const QString& huidig, const QString& id, bool laden);
void kiesSpraakTaal(MotorBediening motor, const QString& id);
// Sends the chosen frame count (6 for an id that is no whole number) and keeps
// it in the engine's mlx answer, so the row shows it before the engine answers;
// a write the engine does not take puts the answer's value back.
int kiesEersteWoordSnelheid(MotorBediening motor, const QString& id);
// Translation on or off: the opposite of the flag shown, always to English.
void wisselVertalen(MotorBediening motor, bool vlag);
// The engine relaunched for a setting that needs it; a refusal lets the button ask again.
void vraagHerstart(MotorBediening motor);

} // namespace SysteemSchrijven
