/*
 * Gives the keyword alarms one interface to the models around them, so their own code needs none
 * of those headers. The models come in bundled as references, const for those that are only read.
 * Answers are fetched per call, apart from natiefScherm, which is fixed at construction.
 */
#pragma once

#include "transcript/model/TrefwoordStaat.h"

class Bewaarder;
class LadeStaat;
class LanStaat;
class MotorStaat;
class ShowfileStaat;
class WoordenschatStaat;
class ZijbalkStaat;

// What the keyword alarms read of the sidebar, the drawer, the engine and the
// network, and where their pushes and new words go.
class TrefwoordAdapter : public TrefwoordOmgeving {
public:
    struct Modellen {
        const ZijbalkStaat& zijbalk;
        const LadeStaat& lade;
        const MotorStaat& motor;
        const LanStaat& lan;
        WoordenschatStaat& woordenschat;
        ShowfileStaat& showfiles;
        Bewaarder& bewaarder;
    };

    TrefwoordAdapter(Modellen m, bool natief)
        : m_m(m)
        , m_natief(natief)
    {
    }

    bool isEigenKanaal(const QString& ch) const override;
    Weergave::Waarden weergaveInstellingen() const override;
    QJsonObject motorConfig() const override;
    bool natiefScherm() const override { return m_natief; }
    QString eigenMacId() const override;
    void stuurTrefwoorden(const QList<QJsonObject>& groepen, std::optional<InstelSchrijver::Terug> terug,
                          std::function<void(MotorUitslag)> klaar) override;
    void bewaar(const QString& sleutel, const std::optional<QString>& waarde) override;
    void voegToeAanWoordenschat(const QStringList& woorden) override;

private:
    // Copying Modellen copies references, not models, so all of them must outlive the adapter.
    Modellen m_m;
    bool m_natief;
};
