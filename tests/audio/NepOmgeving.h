#pragma once

#include "audio/model/AudioOmgeving.h"

#include <QList>
#include <QMap>
#include <QPair>

// The screen as the audio model sees it, held in plain fields.
struct NepOmgeving : AudioOmgeving {
    QJsonObject config;
    QMap<QString, KanaalKleur> kleuren;
    QJsonObject ik;
    QList<QPair<QString, std::optional<QString>>> bewaard;

    QJsonObject audioConfig() const override { return config; }
    std::optional<KanaalKleur> kanaalKleur(const QString& id) const override
    {
        const auto it = kleuren.find(id);
        return it == kleuren.end() ? std::nullopt : std::optional<KanaalKleur>(*it);
    }
    QJsonObject ikKanalenRuw() const override { return ik; }
    void zetIkKanalenRuw(const QJsonObject& ruw) override { ik = ruw; }
    void bewaarInstelling(const QString& sleutel, const std::optional<QString>& waarde) override
    {
        bewaard << qMakePair(sleutel, waarde);
    }
};
