#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"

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
#include <utility>

// What the boot screen reads of the engine to know when it may end.
class OpstartOmgeving {
public:
    virtual ~OpstartOmgeving() = default;
    // The engine's event stream is up.
    virtual bool motorVerbonden() const = 0;
    // The engine's own state as it last reported it ("ready", "ok", "error", ...).
    virtual QString motorToestand() const = 0;
    // The engine's configuration came and names none of this computer's channels.
    virtual bool configZonderKanalen() const = 0;
};

// The start-up: boot screen, its message and buttons, the session choice.
class OpstartStaat : public Waarneming::EigenModel<OpstartStaat> {
    Q_OBJECT

public:
    OpstartStaat(bool overstapAan, const OpstartOmgeving& omgeving, const SchermTijden& tijden, const SchermNu& nu,
                 QObject* ouder = nullptr);

    Veld<bool> opgestart;
    Veld<std::optional<QDateTime>> opstartAfronding;
    Veld<std::optional<QString>> opstartMelding;
    Veld<bool> opstartKnoppen{false};
    Veld<bool> sessieKeuze{false};
    Veld<bool> setupOvergeslagen{false};

    // The pending fallback of the boot screen.
    const std::shared_ptr<Werkitem>& opstartNoodTaak() const { return m_opstartNoodTaak; }

    // The session choice comes or goes; the set-up is skipped.
    void vraagSessieKeuze() { sessieKeuze = true; }
    void sluitSessieKeuze() { sessieKeuze = false; }
    void slaInstellenOver() { setupOvergeslagen = true; }

    // The window's start-up message, and its retry with the boot screen's buttons.
    void meld(QString melding) { opstartMelding = std::move(melding); }
    void biedOpnieuwAan(std::function<void()> opnieuw)
    {
        m_opnieuwProberen = std::move(opnieuw);
        opstartKnoppen = true;
    }
    // The boot screen's retry button: there is a retry to run, and running it,
    // once per offer: a second press before the next offer starts nothing more.
    bool kanOpnieuwProberen() const { return static_cast<bool>(m_opnieuwProberen); }
    void probeerOpnieuw()
    {
        if (auto opnieuw = std::exchange(m_opnieuwProberen, {}))
            opnieuw();
    }
    // Runs at once on every change of opgestart, before any follower sees it.
    void bijOpgestart(std::function<void(bool oud)> reactie) { opgestart.bijOpslag(std::move(reactie)); }

    // Waits stroomWacht for the engine's event stream; then the boot screen says
    // the engine does not answer and offers a retry, which tries the stream at once
    // and waits again. The stream's connection ends the wait and the message.
    void wachtOpStroom();
    void stopWachtOpStroom();
    // How the retry tries the stream at once; none while no stream runs.
    void zetVerbindOpnieuw(std::function<void()> verbind) { m_verbindOpnieuw = std::move(verbind); }

    // The boot screen: ends it once the engine is there; starts it over on an engine restart.
    void bootAfronden();
    void bootOpnieuw();
    // Counts the boots; every delayed boot action belongs to the boot it was planned in.
    quint64 bootNummer() const { return m_bootNummer; }

private:
    void afrondingStarten(quint64 boot);

    const OpstartOmgeving& m_omgeving;
    const SchermTijden& m_tijden;
    const SchermNu& m_nu;
    QDateTime m_opstartBegin;
    std::function<void()> m_opnieuwProberen;
    std::function<void()> m_verbindOpnieuw;
    std::shared_ptr<Werkitem> m_opstartNoodTaak;
    std::shared_ptr<Werkitem> m_stroomWacht;
    bool m_stilGemeld = false;
    quint64 m_bootNummer = 0;
};
