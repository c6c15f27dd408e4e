#pragma once

#include "onboarding/model/RondleidingStaat.h"
#include "settings/model/LadeStaat.h"
#include "transcript/model/TrefwoordStaat.h"

// The keyword side of the screen, doing nothing: no channel of its own, no
// settings, the native screen; pushes, stores and vocabulary merges go nowhere.
// A test that reads those calls overrides them.
struct StilleTrefwoorden : TrefwoordOmgeving {
    bool isEigenKanaal(const QString&) const override { return false; }
    Weergave::Waarden weergaveInstellingen() const override { return {}; }
    QJsonObject motorConfig() const override { return {}; }
    bool natiefScherm() const override { return true; }
    QString eigenMacId() const override { return {}; }
    void stuurTrefwoorden(const QList<QJsonObject>&, std::optional<InstelSchrijver::Terug>,
                          std::function<void(MotorUitslag)>) override
    {
    }
    void bewaar(const QString&, const std::optional<QString>&) override {}
    void voegToeAanWoordenschat(const QStringList&) override {}
};

// A screen that never shows the drawer's question.
struct StilleLade : LadeOmgeving {
    void zetLadeVraag(std::optional<DialoogVraag>) override {}
};

// A screen with nothing over it that holds the tour back and nothing a tour step sets.
struct StilleRondleiding : RondleidingOmgeving {
    bool houdtTegen() const override { return false; }
    TourStand::Scherm scherm() const override { return {}; }
    void zetPanelen(const TourStand::Scherm&) override {}
    void zetLade(const TourStand::Scherm&) override {}
    void klapKolommen(const TourStand::Panelen&) override {}
    void sluitLade() override {}
};
