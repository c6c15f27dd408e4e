#pragma once

#include "observation/Taak.h"

#include <QJsonObject>
#include <QObject>

#include <memory>

class ModelDownload;
class MotorStaat;

// The model check at start: asks the engine once for the model status, waits
// a little for the configuration and opens the download screen when no engine
// that may run here is ready or a download is under way. A task: cancelled, it
// changes nothing any more.
class ModelControle : public QObject, public Taak {
public:
    ModelControle(MotorStaat& motor, ModelDownload& download);
    void annuleer() override;

private:
    // Whether the status reply asks for the download screen, with the engine
    // the configuration names.
    static bool downloadNodig(const QJsonObject& status, const QJsonObject& config);
    void wacht();
    void beslis();

    MotorStaat& m_motor;
    ModelDownload& m_download;
    QJsonObject m_antwoord;
    std::shared_ptr<Werkitem> m_wacht;
    int m_rondes = 0;
    bool m_geannuleerd = false;
};
