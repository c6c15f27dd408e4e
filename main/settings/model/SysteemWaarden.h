#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class MotorStaat;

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

class InstelSchrijver;

// One key of the engine's configuration as a row of the system page shows it:
// read with its fallback, written through the settings writer, and looked up
// there for its failure, all under the one key.
template <class T>
struct SysteemInstelling {
    const char* sleutel;
    T standaard;

    QString naam() const { return QLatin1String(sleutel); }
    T lees(const QJsonObject& config) const;
    void schrijf(InstelSchrijver& schrijver, const T& waarde) const;
};

namespace SysteemInstellingen {

inline const SysteemInstelling<QString> gpuPerf{"gpu_perf", QStringLiteral("extra")};
inline const SysteemInstelling<QString> leesModus{"read_mode", QStringLiteral("words")};
inline const SysteemInstelling<bool> livePreview{"live_preview", true};
inline const SysteemInstelling<bool> gpuWarm{"gpu_keepwarm", true};

} // namespace SysteemInstellingen

// The system page's writes to the engine, each one key of `configure` unless
// said otherwise. The settings go through the drawer's writer, under the key
// they write, so a row can tell that the engine did not take its change.

namespace SysteemSchrijven {

// Sends the opposite of what the switch shows.
void stuurWissel(InstelSchrijver& schrijver, const QString& sleutel, bool huidig);
// The engine card's choice; true when it was sent. Nothing goes while the
// engine loads, for an engine whose model is missing or that cannot run, or
// for the engine the configuration already names.
bool kiesEngine(MotorStaat& motor, const QString& id, bool laden);
// True when sent: only another model than the current one, and not while loading.
bool kiesWhisperModel(InstelSchrijver& schrijver, const QString& huidig, const QString& id, bool laden);
// "auto" goes as JSON null.
void kiesSpraakTaal(InstelSchrijver& schrijver, const QString& id);
// Sends the chosen frame count (6 for an id that is no whole number) and keeps
// it in the engine's mlx answer, so the row shows it before the engine answers;
// a write the engine does not take puts the answer's value back.
int kiesEersteWoordSnelheid(InstelSchrijver& schrijver, MotorStaat& motor, const QString& id);
// Translation on or off: the opposite of the flag shown, always to English.
void wisselVertalen(InstelSchrijver& schrijver, bool vlag);
// The engine relaunched for a setting that needs it; a refusal lets the button ask again.
void vraagHerstart(MotorStaat& motor);

} // namespace SysteemSchrijven
