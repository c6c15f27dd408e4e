#pragma once

#include "audio/model/AudioOmgeving.h"
#include "core/InstelSchrijver.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <algorithm>
#include <functional>

// The screen as the audio model sees it, held in plain fields. Configuration
// writes land in `config` at once and wait in `schrijven` for antwoord();
// settings go through a writer of its own to the engine address set.
struct NepOmgeving : AudioOmgeving {
    struct Schrijven {
        QJsonObject delen;
        QJsonObject voor; // what `config` held for those keys
        std::function<void(MotorUitslag)> klaar;
    };

    QJsonObject config;
    QMap<QString, KanaalKleur> kleuren;
    QJsonObject ik;
    QList<QPair<QString, std::optional<QString>>> bewaard;
    QList<Schrijven> schrijven;
    InstelSchrijver instelSchrijver;

    QJsonObject audioConfig() const override { return config; }
    void schrijfConfig(const Instelling<bool>& instelling, bool aan, std::function<void(MotorUitslag)> klaar) override
    {
        const QJsonObject delen = instelling.lichaam(aan);
        Schrijven s{delen, {}, std::move(klaar)};
        for (auto it = delen.begin(); it != delen.end(); ++it) {
            s.voor.insert(it.key(), config.value(it.key()));
            config.insert(it.key(), it.value());
        }
        schrijven << s;
    }
    InstelSchrijver& schrijver() override { return instelSchrijver; }
    // Answers the oldest write waiting; one not taken puts back its keys that no newer write waits with.
    void antwoord(MotorUitslag uitslag)
    {
        const Schrijven s = schrijven.takeFirst();
        const auto wachtMet = [this](const QString& sleutel) {
            return std::any_of(schrijven.cbegin(), schrijven.cend(),
                               [&](const Schrijven& w) { return w.delen.contains(sleutel); });
        };
        if (uitslag != MotorUitslag::genomen)
            for (auto it = s.voor.begin(); it != s.voor.end(); ++it)
                if (!wachtMet(it.key()))
                    config.insert(it.key(), it.value());
        if (s.klaar)
            s.klaar(uitslag);
    }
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
