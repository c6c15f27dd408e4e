#pragma once

#include "core/MotorKlant.h"
#include "observation/Model.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class InstelSchrijver;

// The engine's live link to REAPER as the system page last heard it: ask its
// state, switch it, show what the engine answers. The root holds it.
class ReaperKoppeling : public Waarneming::EigenModel<ReaperKoppeling> {
    Q_OBJECT

public:
    // What the status line under the row says, as data.
    enum class Regel { hint, nietGevonden, mislukt, geinstalleerd };

    // The switch goes through the writer of the engine's actions.
    explicit ReaperKoppeling(InstelSchrijver& schrijver, QObject* ouder = nullptr);

    Veld<std::optional<QString>> staat;
    Veld<bool> aan{false};
    // The newest flip came to nothing: the switch is back, and the row says why
    // until the next flip.
    Veld<std::optional<MotorUitslag>> fout;

    void vraagStaat();
    // Flips the switch at once and asks the engine for the new position.
    void wissel();
    Regel regel() const;
    // Answers (or failures) that came back, the newest's and the older ones'.
    int antwoorden() const { return m_antwoorden; }

private:
    void stuur(const QJsonObject& body, std::optional<bool> herstel);
    void verwerk(MotorUitslag uitslag, const std::optional<QJsonObject>& antwoord, std::optional<bool> herstel);

    InstelSchrijver& m_schrijver;
    int m_antwoorden = 0;
};
