#pragma once

#include "platform/Poort.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// The supervisor's durations and port; tests shorten them.
struct MotorTijden {
    int poort = Poort::nummer();
    std::chrono::milliseconds wachtLimiet{90'000};
    std::chrono::milliseconds pauze{500};
    std::chrono::milliseconds stopGrace{5'000};
    int gezondLimietMs = 1'500;
    // How often an engine taken over by its health answer is looked for on the port.
    std::chrono::milliseconds waak{1'000};
    // Who owns the port's listener; tests stand in for another user here.
    std::function<std::optional<uint>(int poort)> eigenaar = Poort::eigenaarOpPoort;
};

// Starts the engine (or takes ours over when it already answers and runs as this
// user), waits for its health answer, reports an unexpected end and stops it at quit.
// An engine taken over has no process here: it is watched on the port instead.
// Everything runs on the main thread, driven by timers and process signals.
class MotorBeheer : public QObject {
    Q_OBJECT
public:
    enum class Soort { fout, ok, bezet, timeout };
    // What went wrong with a fout; the window says it in the interface language.
    enum class Fout { geen, ontbreekt, startNiet, gestopt };
    struct Uitkomst {
        Soort soort;
        Fout fout = Fout::geen;
        int code = 0; // the exit status, for gestopt
        bool operator==(const Uitkomst&) const = default;
    };

    using Tijden = MotorTijden;

    static constexpr int herstartCode = 75;
    // The end of an engine taken over, whose status nobody here can read.
    static constexpr int onbekendeCode = -1;
    static constexpr qint64 logLimiet = 5'242'880;

    explicit MotorBeheer(Tijden tijden = {}, QObject* ouder = nullptr);
    ~MotorBeheer() override;

    // laden is called at most once, just before a launch; klaar once with the outcome.
    // While a start is under way another is refused: false, and neither runs.
    bool start(std::function<void()> laden, std::function<void(Uitkomst)> klaar);
    bool startBezig() const { return m_startBezig; }

    // Blocks up to the stop grace (plus a moment for the kill).
    void stop();

    // Called with the termination status when the engine ends unexpectedly.
    std::function<void(int)> bijEinde;

    bool draait() const { return m_draait; }
    const QProcess* proces() const { return m_proces; }

    // The environment the engine gets, built from ours.
    static QProcessEnvironment motorOmgeving(const QProcessEnvironment& eigen, int poort);

    // Opens a log file of the log folder for appending, moving it aside to ".1"
    // first when it is larger than the limit; what is no regular file there is
    // set aside and the app log says so. The descriptor (close-on-exec), or -1.
    static int openLog(const QString& naam);

    // One line in motor.log: "[app yyyy-MM-dd HH:mm:ss] <bericht>".
    static void log(const QString& bericht);

private:
    void wachtRonde(QProcess* p, QDeadlineTimer deadline, bool anderAntwoord,
                    std::function<void(Uitkomst)> klaar);
    void naWachten(QProcess* p, Uitkomst wacht, std::function<void(Uitkomst)> klaar);
    void procesGeeindigd(QProcess* p);
    void stopProces(QProcess* p);
    void stopProcesOpAchtergrond(QProcess* p, std::function<void()> daarna);
    static int eindStatus(const QProcess& p);
    // Whether the port's listener runs as this user; logs when it does not.
    bool luisteraarVanOns() const;
    // The same without a word, as the watch of an engine taken over asks it.
    bool luistertOnze() const;
    // The engine that answers is the one this supervisor watches from now on.
    void neemOver();
    void kijkNaOvergenomen();

    Tijden m_tijden;
    QPointer<QProcess> m_proces;
    bool m_draait = false;
    bool m_stopt = false;
    bool m_startBezig = false;
    QTimer* m_waak = nullptr;
};
