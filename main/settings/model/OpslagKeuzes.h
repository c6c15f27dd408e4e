#pragma once

#include "core/MotorBediening.h"
#include "core/MotorKlant.h"
#include "core/PaginaModel.h"
#include "observation/Model.h"
#include "observation/Taak.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>


// What the storage page needs of the showfiles: the folder the engine last
// reported (read under observation), a fresh listing, and word that the engine
// took another folder. It outlives every page that holds it.
class OpslagOmgeving {
public:
    virtual ~OpslagOmgeving() = default;

    virtual QString showfilesMap() const = 0;
    virtual void laadShowfiles(std::function<void()> daarna) = 0;
    virtual void mapGewijzigd() = 0;
};

// The storage page's own state: the start-up choice and its save, the
// showfiles folder and its change. Lives with the page; a request that
// answers after the page has gone still updates the engine's configuration
// and the showfile list. As the settings drawer's page it saves the start-up choice.
class OpslagKeuzes : public Waarneming::EigenModel<OpslagKeuzes>, public PaginaModel {
    Q_OBJECT

public:
    // Why the last attempt failed, as data: the page words it. No answer: the
    // request went and hangs, so the engine may still take it.
    enum class Fout { geen, geenVerbinding, geenAntwoord, mislukt };

    static constexpr std::chrono::milliseconds vinkDuur{2800};

    OpslagKeuzes(MotorBediening motor, OpslagOmgeving& omgeving, QObject* ouder = nullptr);

    // The start-up mode the engine's configuration holds: a non-empty text, else "ask".
    static QString opstartModus(const QJsonObject& rawConfig);

    Veld<std::optional<QString>> opstart; // chosen here, not saved yet
    Veld<bool> bezig{false};
    Veld<bool> bewaard{false};
    Veld<Fout> fout{Fout::geen};
    Veld<std::optional<QString>> pad; // chosen here; none: the folder the engine reports
    Veld<bool> mapBezig{false};
    Veld<bool> mapIngesteld{false};
    Veld<Fout> mapFout{Fout::geen};

    // Read under observation.
    QString geconfigureerd() const;
    QString effectief() const;
    bool onbewaard() const;
    // The folder shown: the chosen one, else the engine's, white space trimmed.
    QString getoondeMap() const;
    // As the screen holds it, not trimmed: the field's tooltip.
    QString mapOnbewerkt() const;

    void kiesOpstart(const QString& modus) { opstart = modus; }
    // Sends the effective mode through the engine's writer, after any save still
    // on its way; `klaar` hears whether the engine took it.
    void bewaarOpstart(std::function<void(bool)> klaar = {});
    // What came of the newest mode sent: the tick, or why not.
    void leesOpstartUitslag(MotorUitslag uitslag);
    void bewaarWijzigingen(std::function<void(bool)> klaar) override { bewaarOpstart(std::move(klaar)); }
    // Sends a new showfiles folder ("" for the engine's default), then lists anew.
    void zetMap(const QString& pad);
    // What came of the newest folder sent; `zelfde` when it is the one the engine already used.
    void leesMapUitslag(MotorUitslag uitslag, bool zelfde);
    // A folder the operator picked: shown at once, then sent.
    void kiesMap(const QString& map)
    {
        pad = map;
        zetMap(map);
    }
    // Back to the folder the engine uses unless told otherwise.
    void zetStandaardMap();

private:
    void volg();
    // A write left unanswered that the engine turns out to hold: saved after all.
    void laatGenomen(const QString& instelling);

    const MotorStaat& m_motor;
    MotorBediening m_bediening;
    OpslagOmgeving& m_omgeving;
    // Shows the tick for vinkDuur; a new one starts its time again.
    void toonVink(Veld<bool> OpslagKeuzes::*vink, std::shared_ptr<Werkitem>& taak);

    std::shared_ptr<Werkitem> m_bewaardTaak;
    std::shared_ptr<Werkitem> m_mapTaak;
    std::optional<QString> m_gezienModus;
    std::optional<QString> m_gezienMap;
    bool m_mapZelfde = false;
};
