#pragma once

#include "core/InstelSchrijver.h"
#include "core/Tijden.h"
#include "platform/Instellingen.h"
#include "shell/app/Menubalk.h"
#include "shell/services/MotorBeheer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class SchermStaat;
class QMenuBar;
class Venster;
class Werkitem;

// What tests change: the supervisor's durations and the clock of the restart window.
struct AppOpties {
    MotorTijden motor;
    std::function<std::chrono::steady_clock::time_point()> klok = [] { return std::chrono::steady_clock::now(); };
    // The screen state opened showfiles wait for; the window's native one when not given.
    std::function<SchermStaat*()> natieveStaat;
    // How long the screens wait for the engine to take the interface language:
    // no longer than the boot screen waits for the events before it speaks.
    std::chrono::milliseconds taalWacht = SchermTijden{}.stroomWacht;
};

// Runs the launch sequence, passes the terms gate, starts and restarts the
// engine, and on quit flushes, stops the engine and marks a clean end.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    using Klok = std::function<std::chrono::steady_clock::time_point()>;
    using Opties = AppOpties;

    static constexpr std::chrono::seconds herstartVenster{300};
    static constexpr int stopLimiet = 2;
    // The bundle identifier under which earlier builds kept their web view data.
    static const QString origineleBundelId;

    explicit AppDelegate(Opties opties = {}, QObject* ouder = nullptr);
    ~AppDelegate() override;

    // The launch sequence, once the event loop runs.
    void opgestart();
    // The quit steps, in their order.
    void beeindig();

    void toon(Venster* venster);
    void startMotor(Venster* venster);
    // Once the engine answers: a stored interface language its configuration does
    // not match is sent to it, and only then does daarna start the screens. Its
    // first configuration would otherwise take the window back to its own
    // language while the menu bar kept the stored one. An engine that leaves the
    // write unanswered gets taalWacht: then `zwijgt` says so and the screens start.
    void stemTaalAf(std::function<void()> daarna, std::function<void()> zwijgt = {});
    void motorGestopt(int code);
    void opnieuwStarten();

    // Showfiles opened from outside: the *.qnshow ones wait in order until the native
    // screen is connected to the engine, then are imported one after another.
    static constexpr std::chrono::milliseconds openInterval{500};
    void ontvangShowfiles(const QStringList& paden);
    void probeerTeOpenen();
    const QStringList& teOpenen() const { return m_teOpenen; }
    bool wachtOpOpenen() const { return m_openWacht != nullptr; }

    // The interface language at launch: the stored choice when it is offered, else the
    // system's on a first start, else the engine configuration's.
    static QString kiesStartTaal(const QMap<QString, QString>& opslag, bool eersteStart,
                                 const std::function<QString()>& systeemTaal,
                                 const std::function<QString()>& configTaal);

    // The web view data migration of an earlier bundle identifier (below the given root).
    static void verhuisWebData(const QString& webKitMap, const QString& bundelId);

    // Builds the menu bar anew in the interface language and installs it.
    void vernieuwMenu();
    // The same once per turn, after a language was chosen or put back.
    void planMenu();

    MotorBeheer& motor() { return m_motor; }
    Menubalk& menubalk() { return m_menubalk; }
    Venster* venster() const;
    int aantalOnverwacht() const { return static_cast<int>(m_onverwacht.size()); }

private:
    // Starts the engine in a turn of its own; asked again before it ran, nothing more.
    void planStart();
    // Checks the application-support folder before the engine starts; when it
    // cannot be written, logs it and shows it on the boot screen with a retry.
    bool mapSchrijfbaar(Venster* venster);
    // The engine's configuration is a regular file or none; else the boot screen
    // says so with a retry, and the engine is not started on it.
    bool configLeesbaar(Venster* venster);
    // The program's one writer, which every native screen writes through.
    InstelSchrijver& schrijver();

    Opties m_opties;
    QPointer<Venster> m_venster;
    MotorBeheer m_motor;
    Menubalk m_menubalk;
    // A menu bar built before the window exists; the window takes it when it comes.
    QPointer<QMenuBar> m_losMenu;
    std::unique_ptr<Instellingen::TaalBewaker> m_taalBewaker;
    // The program's one writer: the window's native screens are given it.
    InstelSchrijver m_schrijver;
    bool m_opgestart = false;
    bool m_startGepland = false;
    bool m_menuGepland = false;
    std::vector<std::chrono::steady_clock::time_point> m_onverwacht;
    QStringList m_teOpenen;
    std::shared_ptr<Werkitem> m_openWacht;
};
