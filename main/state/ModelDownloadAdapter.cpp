/*
 * Supplies the download screen with the engine's model status and language and the free disk
 * space, and tells the engine state when the download has ended.
 */
#include "state/ModelDownloadAdapter.h"

#include "core/MotorStaat.h"

#include <QDir>
#include <QStorageInfo>

std::optional<QJsonObject> ModelDownloadAdapter::modelStatus() const
{
    return m_motor.modelStatus.ongevolgd();
}

QString ModelDownloadAdapter::modelTaal() const
{
    return m_motor.taal();
}

std::optional<double> ModelDownloadAdapter::vrijeRuimteMB() const
{
    const QStorageInfo schijf(QDir::homePath());
    // nullopt stands for an unknown amount, which differs from a full disk's 0.
    if (!schijf.isValid() || !schijf.isReady())
        return std::nullopt;
    return ModelDownload::alsMB(schijf.bytesAvailable());
}

InstelSchrijver& ModelDownloadAdapter::schrijver()
{
    return m_motor.schrijver();
}

void ModelDownloadAdapter::modelDownloadAfgerond()
{
    // The flag is set before the status is fetched, so it does not depend on that answer.
    m_motor.zetModelDownloadKlaar(true);
    m_motor.haalModelStatus();
}
