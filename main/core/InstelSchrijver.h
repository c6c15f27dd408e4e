#pragma once

#include "core/MotorKlant.h"
#include "observation/Model.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The settings the operator changes that the engine must take. Every write is
// awaited: a control that shows its new value before the answer gets back the
// value the engine last took when the engine refuses the write or leaves it
// unanswered, and the setting stays listed as failed until it is written again
// (or the failure is seen off), so its control can say so. Of quick writes to
// one setting the newest decides; an older one's answer only tells what the
// engine took.
class InstelSchrijver : public Waarneming::EigenModel<InstelSchrijver> {
    Q_OBJECT

public:
    // A value a control shows before the engine answers, and how it is put back.
    struct Terug {
        QJsonValue voor; // what the control showed before this write
        QJsonValue na;   // what it shows now
        std::function<void(const QJsonValue&)> zet;
        // Says at the control that the engine did not take it, once put back.
        std::function<void(MotorUitslag)> toon = {};
    };

    using EigenModel::EigenModel;

    // Read under observation: why the newest write of the setting did not take.
    std::optional<MotorUitslag> fout(const QString& instelling) const;
    // The failure has been answered by another action of the operator's.
    void vergeet(const QString& instelling);

    // Sends the body to the engine path; answers the write's number. `klaar`
    // hears what came of this write, newest or not.
    quint64 schrijf(const QString& instelling, const QString& pad, const QJsonObject& body,
                    std::optional<Terug> terug = std::nullopt, std::function<void(MotorUitslag)> klaar = {});
    // The number of the newest write of the setting, 0 before the first.
    quint64 laatste(const QString& instelling) const { return m_standen.value(instelling).nummer; }

Q_SIGNALS:
    // The newest write of a setting has its outcome (after any putting back).
    void afgerond(const QString& instelling, quint64 nummer, MotorUitslag uitslag);

private:
    struct Stand {
        quint64 nummer = 0;
        quint64 genomen = 0; // the newest write the engine took
        int lopend = 0;
        QJsonValue basis; // what the engine holds, as far as we know
    };

    void verwerk(const QString& instelling, quint64 nummer, MotorUitslag uitslag, const std::optional<Terug>& terug);

    Veld<QMap<QString, MotorUitslag>> m_fouten;
    QHash<QString, Stand> m_standen;
};

// The line under a control whose last change the engine did not take (refused,
// or left unanswered); empty for none.
QString nietToegepast(std::optional<MotorUitslag> fout);
