#pragma once

#include "core/MotorStaat.h"
#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "sidebar/model/ZijbalkStaat.h"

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

// The start-up: boot screen, its message and buttons, the session choice.
class OpstartStaat : public Waarneming::Model {
    Q_OBJECT

public:
    OpstartStaat(bool overstapAan, const MotorStaat& motor, const ZijbalkStaat& zijbalk, const SchermTijden& tijden,
                 const SchermNu& nu, QObject* ouder = nullptr);

    Veld<bool> opgestart;
    QDateTime opstartBegin; // plain
    Veld<std::optional<QDateTime>> opstartAfronding;
    Veld<std::optional<QString>> opstartMelding;
    Veld<bool> opstartKnoppen{false};
    std::function<void()> opnieuwProberen; // plain
    Veld<bool> sessieKeuze{false};
    Veld<bool> setupOvergeslagen{false};

    // The pending fallback of the boot screen.
    const std::shared_ptr<Werkitem>& opstartNoodTaak() const { return m_opstartNoodTaak; }
    // Marks the start-up routine as run; false when it already ran (it runs at most once).
    bool markeerOpstartGedaan() { return !std::exchange(m_opstartGedaan, true); }

    // The boot screen: ends it once the engine is there; starts it over on an engine restart.
    void bootAfronden();
    void bootOpnieuw();
    // Counts the boots; every delayed boot action belongs to the boot it was planned in.
    quint64 bootNummer() const { return m_bootNummer; }

private:
    void afrondingStarten(quint64 boot);

    const MotorStaat& m_motor;
    const ZijbalkStaat& m_zijbalk;
    const SchermTijden& m_tijden;
    const SchermNu& m_nu;
    std::shared_ptr<Werkitem> m_opstartNoodTaak;
    bool m_opstartGedaan = false;
    quint64 m_bootNummer = 0;
};
