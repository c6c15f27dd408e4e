#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "showfiles/model/Showfile.h"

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

// The showfile list, the current showfile and the save notices.
class ShowfileStaat : public Waarneming::Model {
    Q_OBJECT

public:
    struct ActieveShowfile {
        QString id;
        QString naam;
        std::optional<QString> map;
    };

    explicit ShowfileStaat(QObject* ouder = nullptr);

    Veld<bool> showfilesOpen{false};
    Veld<bool> showfilesGemonteerd{false};
    AltijdVeld<QList<Showfile>> showfiles;
    AltijdVeld<QList<Showfile>> onleesbareShowfiles;
    Veld<QString> showfilesMap;
    AltijdVeld<std::optional<ActieveShowfile>> actieveShowfile;
    bool nieuweSessieNaOpslaan = false; // plain
    Veld<bool> bewaarMelding{false};
    std::shared_ptr<Werkitem> bewaarMeldingTaak; // plain
    Veld<std::optional<QString>> bewaarFout;
    std::shared_ptr<Werkitem> bewaarFoutTaak; // plain
    Veld<std::optional<QString>> autosaveFout;
    qint64 autosaveFouten = 0; // plain
    Veld<QString> migratieMelding;

    // Refreshes the showfile list from the engine, then continues.
    void laadShowfiles(std::function<void()> daarna = {});

private:
    std::shared_ptr<Werkitem> m_sluitTaak;
};
