#pragma once

#include "core/InstelSchrijver.h"
#include "core/MotorStaat.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// What a view may ask of the engine's state: a setting written through the
// writer, an action sent through it, a reload or a relaunch, the restart banner
// hidden, the model status asked again. It reads through staat(), which is
// const, so a view changes nothing of the engine's state past the writer.
class MotorBediening {
public:
    // Made where the engine's state is at hand: the root, a test, the gallery.
    MotorBediening(MotorStaat& motor)
        : m_motor(&motor)
    {
    }

    const MotorStaat& staat() const { return *m_motor; }

    template <class T>
    quint64 schrijf(const Instelling<T>& instelling, const T& waarde, std::function<void(MotorUitslag)> klaar = {}) const
    {
        return m_motor->schrijf(instelling, waarde, std::move(klaar));
    }
    // A setting that waits for the engine's report, held as the engine's once it
    // took it, before `klaar` hears so.
    template <class T>
    quint64 schrijfEnHoud(const Instelling<T>& instelling, const T& waarde,
                          std::function<void(MotorUitslag)> klaar = {}) const
    {
        MotorStaat* motor = m_motor;
        return m_motor->schrijf(instelling, waarde,
                                [motor, veld = instelling.veld(), json = instelling.json(waarde),
                                 klaar = std::move(klaar)](MotorUitslag uitslag) {
                                    if (uitslag == MotorUitslag::genomen)
                                        motor->neemConfig({{veld, json}});
                                    if (klaar)
                                        klaar(uitslag);
                                });
    }
    // The frames of speech before a first word: shown at once in the engine's
    // mlx answer, which its row reads, and put back there when not taken.
    quint64 schrijfEersteWoord(int frames) const;
    // An action held by the engine's state, not the caller: the engine acts on
    // it anyway, so its answer counts after the caller went.
    void handel(const QString& methode, const QString& pad, const QMap<QString, QString>& query,
                const std::optional<QJsonValue>& body, std::function<void(InstelSchrijver::Gedaan)> klaar) const;

    void herlaad() const { m_motor->herlaad(); }
    void herstart() const { m_motor->herstart(); }
    void verbergHerstartNodig() const { m_motor->verbergHerstartNodig(); }
    void verversModelStatus() const { m_motor->verversModelStatus(); }

private:
    MotorStaat* m_motor;
};
