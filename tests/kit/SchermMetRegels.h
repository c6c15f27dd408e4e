#pragma once

#include "core/MotorStaat.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "screen/view/Hoofdscherm.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <memory>

// The main screen over a connected state with the given lines on one channel, on
// a planner and a clock the test moves; with the welcome card only when asked.
struct SchermMetRegels {
    HandPlanner planner;
    HandKlok klok;
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    // weergave: the stored display settings, as JSON; the defaults when empty.
    explicit SchermMetRegels(const QStringList& teksten, bool welkom = false, const QString& weergave = {})
    {
        QMap<QString, QString> opslag;
        if (!welkom)
            opslag.insert(QStringLiteral("qn_tutorialDone"), QStringLiteral("1"));
        if (!weergave.isEmpty())
            opslag.insert(QStringLiteral("qn_settings"), weergave);
        staat = std::make_unique<SchermStaat>(SchermStaat::Opties{.overstapAan = false, .opslag = opslag});
        staat->motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
        QList<TxRegel> regels;
        for (qsizetype i = 0; i < teksten.size(); ++i) {
            TxRegel r;
            r.ch = QStringLiteral("ch1");
            r.text = teksten.at(i);
            r.t = QStringLiteral("12:00:%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            r.rx = 1.7e12 + double(i + 1) * 1000;
            regels << r;
        }
        ontvangRegels(staat->transcript(), staat->ontvangst, regels);
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {}, nullptr);
        scherm->resize(1180, 760);
        scherm->show();
        draai();
    }
    ~SchermMetRegels()
    {
        scherm.reset();
        staat.reset();
    }

    static void draai()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Both clocks on together, a frame at a time, with the turns of the event loop between.
    void verstrijk(int ms)
    {
        for (int t = 0; t < ms; t += 16) {
            planner.verstrijk(std::chrono::milliseconds(16));
            klok.verstrijk(16);
            draai();
        }
    }
};
