/*
 * Starts the engine as a child process, waits until it answers on its port, watches it and ends
 * it. start() first probes the port: a healthy listener of the same user is taken over, otherwise
 * a process is launched and wachtRonde() probes until it answers, ends or runs out of time.
 * naWachten() turns that result into the caller's outcome. After that procesGeeindigd() sees the
 * end of an own process, and a timer sees that of a taken-over one. m_proces, m_draait and m_stopt
 * decide together whether an end is reported through bijEinde.
 */
#include "shell/services/MotorBeheer.h"

#include "platform/Bundel.h"
#include "platform/Meld.h"
#include "platform/Platform.h"
#include "platform/Schrijfplek.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMotor = QStringLiteral("Contents/Helpers/qn-motor");
const QString kSpraakhulp = QStringLiteral("Contents/Resources/spraak/qn-spraakhulp");
const QString kWebMap = QStringLiteral("Contents/Resources/app");

bool isUitvoerbaar(const QString& pad)
{
    const QFileInfo info(pad);
    return !pad.isEmpty() && info.isFile() && info.isExecutable();
}

} // namespace

MotorBeheer::MotorBeheer(Tijden tijden, QObject* ouder)
    : QObject(ouder)
    , m_tijden(tijden)
{
}

MotorBeheer::~MotorBeheer()
{
    // A process object that still runs would be killed by its destructor; the
    // engine must only ever end through stop() or on its own.
    if (m_proces)
        m_proces->setParent(nullptr);
}

QProcessEnvironment MotorBeheer::motorOmgeving(const QProcessEnvironment& eigen, int poort)
{
    // Starts empty, so variables of ours that are not named below do not reach the engine.
    QProcessEnvironment uit;
    for (const char* naam : {"HOME", "PATH", "TMPDIR", "USER", "LOGNAME", "SHELL"}) {
        const QString n = QLatin1String(naam);
        if (eigen.contains(n))
            uit.insert(n, eigen.value(n));
    }
    // The desktop session, so the engine reaches the audio server, and the data
    // folder, so the engine keeps its configuration where we read it.
    for (const char* naam : {"XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER",
                             "PIPEWIRE_RUNTIME_DIR", "XDG_DATA_HOME"}) {
        const QString n = QLatin1String(naam);
        if (eigen.contains(n))
            uit.insert(n, eigen.value(n));
    }
    const QString standaardTaal = QStringLiteral("en_US.UTF-8");
    uit.insert(QStringLiteral("LANG"), eigen.value(QStringLiteral("LANG"), standaardTaal));
    uit.insert(QStringLiteral("LC_ALL"), eigen.value(QStringLiteral("LC_ALL"), standaardTaal));
    uit.insert(QStringLiteral("QN_ZELF"), QStringLiteral("alles"));
    uit.insert(QStringLiteral("QN_VOORKANT_POORT"), QString::number(poort));
    uit.insert(QStringLiteral("QN_HERKOMST_POORT"), QString::number(poort));
    uit.insert(QStringLiteral("QN_LAN"), QStringLiteral("1"));
    uit.insert(QStringLiteral("QN_SPRAAKHULP"), Bundel::pad(kSpraakhulp));
    uit.insert(QStringLiteral("QN_WEB_MAP"), Bundel::pad(kWebMap));
    uit.insert(QStringLiteral("QN_NATIVE_OUDER"), QString::number(QCoreApplication::applicationPid()));
    return uit;
}

// Returns a descriptor the caller must close, or a negative one when opening failed. One older log
// is kept: a file above logLimiet becomes ".1" and a new one is begun.
int MotorBeheer::openLog(const QString& naam)
{
    const QString map = Meld::logMap();
    QDir().mkpath(map);
    const QString pad = map + QLatin1Char('/') + naam;
    Schrijfplek::Aanvulling log = Schrijfplek::openOmAanTeVullen(pad);
    // Kept apart, because reopening below overwrites log.
    const QString opzij = log.opzij;
    struct stat st {};
    if (log.fd >= 0 && ::fstat(log.fd, &st) == 0 && st.st_size > logLimiet) {
        ::close(log.fd);
        // QFile::rename() does not overwrite, so the older log must go first.
        QFile::remove(pad + QStringLiteral(".1"));
        QFile::rename(pad, pad + QStringLiteral(".1"));
        log = Schrijfplek::openOmAanTeVullen(pad);
    }
    if (!opzij.isEmpty())
        Meld::schrijf(QStringLiteral("[app] ") + pad + QStringLiteral(" was geen gewoon bestand; opzijgezet als ") + opzij);
    return log.fd;
}

// Opens and closes the file per line, so the size limit is applied as the log grows; a failed open
// drops the line.
void MotorBeheer::log(const QString& bericht)
{
    const int fd = openLog(QStringLiteral("motor.log"));
    if (fd < 0)
        return;
    const QString tijd = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QByteArray regel = (QStringLiteral("[app ") + tijd + QStringLiteral("] ") + bericht + QLatin1Char('\n')).toUtf8();
    const ssize_t geschreven = ::write(fd, regel.constData(), size_t(regel.size()));
    (void)geschreven;
    ::close(fd);
}

int MotorBeheer::eindStatus(const QProcess& p)
{
    // On a crash Qt reports the signal number here, as the computer's task does.
    return p.exitCode();
}

// False means refused, and then neither callback is called. Otherwise the outcome comes through
// eigenKlaar, which already runs before this returns when the port is taken on IPv6. laden runs
// only when an engine is about to be launched, not on a takeover.
bool MotorBeheer::start(std::function<void()> laden, std::function<void(Uitkomst)> eigenKlaar)
{
    // One start at a time: a second races the first for the port, and the end
    // of its loser would read as the end of the engine that serves.
    if (m_startBezig) {
        log(QStringLiteral("tweede start genegeerd: er loopt al een start"));
        return false;
    }
    m_startBezig = true;
    // The flag drops before the callback runs, so the caller can start again from within it.
    auto klaar = [this, eigenKlaar = std::move(eigenKlaar)](Uitkomst uitkomst) {
        m_startBezig = false;
        eigenKlaar(uitkomst);
    };
    if (Poort::bezetOpIPv6(m_tijden.poort)) {
        klaar({Soort::bezet, {}});
        return true;
    }
    Poort::peilGezondheid(
        this,
        [this, laden = std::move(laden), klaar = std::move(klaar)](std::optional<bool> gezond) {
            if (gezond == true) {
                // A script of another user answers /health just as well: only a
                // listener of our own is taken over, and then watched.
                const bool vanOns = luisteraarVanOns();
                if (vanOns)
                    neemOver();
                klaar({vanOns ? Soort::ok : Soort::bezet, {}});
                return;
            }
            // Another answer, or none, still leads to a launch; wachtRonde() then finds out
            // whether the port can be had.
            const QString motor = Bundel::pad(kMotor);
            if (!isUitvoerbaar(motor) || !isUitvoerbaar(Bundel::pad(kSpraakhulp))) {
                log(QStringLiteral("motor ontbreekt in de app (") + motor + QLatin1Char(')'));
                klaar({Soort::fout, Fout::ontbreekt});
                return;
            }
            const QProcessEnvironment omgeving =
                motorOmgeving(QProcessEnvironment::systemEnvironment(), m_tijden.poort);
            Platform::vraagMicrofoonToegangAlsOnbepaald();
            laden();
            log(QStringLiteral("motor wordt gestart"));

            auto* p = new QProcess(this);
            p->setProgram(motor);
            p->setArguments({});
            p->setProcessEnvironment(omgeving);
            // The engine's output goes to a descriptor opened here, never to a
            // path the process would open itself: that open follows a link and waits on a pipe.
            const int uitvoer = openLog(QStringLiteral("voorkant.log"));
            // Forwarded output lands on the app's own descriptors unless the modifier below
            // replaces them, so a log that does not open does not stop the engine.
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            // The modifier runs in the child between fork and exec, where dup2() is allowed; the
            // copies it makes stay open across exec.
            if (uitvoer >= 0)
                p->setChildProcessModifier([uitvoer] {
                    ::dup2(uitvoer, STDOUT_FILENO);
                    ::dup2(uitvoer, STDERR_FILENO);
                });
            connect(p, &QProcess::finished, this, [this, p] { procesGeeindigd(p); });

            // Off during the wait: an end now belongs to wachtRonde() and is not reported through
            // bijEinde.
            m_draait = false;
            p->start();
            // The child has its own copy once start() has returned; closing ours earlier would
            // leave it a dead descriptor.
            if (uitvoer >= 0)
                ::close(uitvoer);
            // Blocks the calling thread for at most ten seconds. m_proces is set only afterwards,
            // so a failure need not clear it.
            if (!p->waitForStarted(10'000)) {
                log(QStringLiteral("motor kan niet gestart worden: ") + p->errorString());
                p->deleteLater();
                klaar({Soort::fout, Fout::startNiet});
                return;
            }
            m_proces = p;
            // The deadline is fixed here once and passed along, so later rounds do not extend it.
            wachtRonde(p, QDeadlineTimer(m_tijden.wachtLimiet), false, std::move(klaar));
        },
        m_tijden.poort, m_tijden.gezondLimietMs);
    return true;
}

void MotorBeheer::neemOver()
{
    m_draait = true;
    // Our own process serves: its end is seen as it comes.
    if (m_proces && m_proces->state() != QProcess::NotRunning)
        return;
    m_proces = nullptr;
    // No process to hear from: the port tells when it is gone.
    if (!m_waak) {
        m_waak = new QTimer(this);
        connect(m_waak, &QTimer::timeout, this, &MotorBeheer::kijkNaOvergenomen);
    }
    m_waak->start(m_tijden.waak);
}

// The silent form of luisteraarVanOns(), since the timer would otherwise fill the log. An unknown
// owner or an unset eigenaar counts as not ours.
bool MotorBeheer::luistertOnze() const
{
    return m_tijden.eigenaar && m_tijden.eigenaar(m_tijden.poort) == ::getuid();
}

void MotorBeheer::kijkNaOvergenomen()
{
    if (m_stopt || m_proces || !m_draait) {
        m_waak->stop();
        return;
    }
    // Asks only who listens, not for a healthy answer, so an engine that is slow to reply is not
    // declared gone.
    if (luistertOnze())
        return;
    m_waak->stop();
    m_draait = false;
    log(QStringLiteral("overgenomen motor gestopt"));
    // This engine is not held as a child process, so there is no exit status to pass on.
    if (bijEinde)
        bijEinde(onbekendeCode);
}

bool MotorBeheer::luisteraarVanOns() const
{
    const std::optional<uint> eigenaar = m_tijden.eigenaar ? m_tijden.eigenaar(m_tijden.poort) : std::nullopt;
    if (eigenaar == ::getuid())
        return true;
    log(QStringLiteral("poort ") + QString::number(m_tijden.poort) + QStringLiteral(" hoort bij ")
        + (eigenaar ? QStringLiteral("gebruiker ") + QString::number(*eigenaar) : QStringLiteral("een onbekende eigenaar"))
        + QStringLiteral(", niet overgenomen"));
    return false;
}

// One probe, a pause, then itself again through a timer, so the event loop keeps running.
// anderAntwoord travels along: an unhealthy answer in an earlier round turns a later timeout into
// bezet.
void MotorBeheer::wachtRonde(QProcess* p, QDeadlineTimer deadline, bool anderAntwoord,
                             std::function<void(Uitkomst)> klaar)
{
    // The process object may be deleted while a probe or pause is pending; the round then stops.
    QPointer<QProcess> bewaakt(p);
    Poort::peilGezondheid(
        this,
        [this, bewaakt, deadline, anderAntwoord, klaar = std::move(klaar)](std::optional<bool> gezond) mutable {
            QProcess* p = bewaakt.data();
            if (!p)
                return;
            if (gezond == true) {
                // A healthy answer does not prove that our process gave it, so the IPv6 side and
                // the listener's owner are checked too.
                const bool bezet = Poort::bezetOpIPv6(m_tijden.poort) || !luisteraarVanOns();
                if (!bezet && p->state() == QProcess::NotRunning) {
                    // Another engine of ours answered: the one started here lost the port to it.
                    log(QStringLiteral("motor verloor de poort aan een andere motor van ons; die wordt bewaakt"));
                    m_proces = nullptr;
                    p->deleteLater();
                    neemOver();
                    klaar({Soort::ok, {}});
                    return;
                }
                // From here an end counts as that of a serving engine; naWachten() takes this back
                // for bezet.
                m_draait = true;
                naWachten(p, {bezet ? Soort::bezet : Soort::ok, {}}, std::move(klaar));
                return;
            }
            if (gezond == false)
                anderAntwoord = true;
            if (p->state() == QProcess::NotRunning) {
                naWachten(p,
                          {Soort::fout, Fout::gestopt, eindStatus(*p)},
                          std::move(klaar));
                return;
            }
            QTimer::singleShot(m_tijden.pauze, this,
                               [this, bewaakt, deadline, anderAntwoord, klaar = std::move(klaar)]() mutable {
                                   QProcess* p = bewaakt.data();
                                   if (!p)
                                       return;
                                   // Looked at after the pause, so there is at least one probe,
                                   // and the wait can run past the limit by a probe and a pause.
                                   if (deadline.hasExpired()) {
                                       naWachten(p, {anderAntwoord ? Soort::bezet : Soort::timeout, {}},
                                                 std::move(klaar));
                                       return;
                                   }
                                   wachtRonde(p, deadline, anderAntwoord, std::move(klaar));
                               });
        },
        m_tijden.poort, m_tijden.gezondLimietMs);
}

void MotorBeheer::naWachten(QProcess* p, Uitkomst wacht, std::function<void(Uitkomst)> klaar)
{
    if (wacht.soort == Soort::ok) {
        log(QStringLiteral("motor draait"));
        klaar(wacht);
        return;
    }
    // Let go first, so the end of this process never counts as an unexpected stop.
    m_draait = false;
    m_proces = nullptr;
    // Reports a wait that failed, once the process has ended. bezet reaches the caller as it is;
    // the details of the rest go to the log only. A process that stopped with code 3 is logged
    // with that 3, while the caller gets startNiet.
    auto afronden = [wacht](std::function<void(Uitkomst)> klaar) {
        switch (wacht.soort) {
        case Soort::bezet:
            klaar(wacht);
            return;
        case Soort::timeout:
            log(QStringLiteral("motor antwoordde niet binnen 90 s"));
            break;
        case Soort::fout:
            log(QStringLiteral("motor niet gestart: ")
                + (wacht.fout == Fout::gestopt ? QStringLiteral("gestopt met code ") + QString::number(wacht.code)
                   : wacht.fout == Fout::ontbreekt ? QStringLiteral("ontbreekt")
                                                   : QStringLiteral("start niet")));
            break;
        case Soort::ok:
            break;
        }
        klaar({Soort::fout, Fout::startNiet});
    };
    if (p->state() != QProcess::NotRunning) {
        // klaar waits for the real end, so m_startBezig stays on and no new start competes with
        // the old process for the port.
        stopProcesOpAchtergrond(p, [p, afronden, klaar = std::move(klaar)]() mutable {
            p->deleteLater();
            afronden(std::move(klaar));
        });
        return;
    }
    p->deleteLater();
    // After a crash exitCode() holds a signal number, so the kind of exit is tested as well.
    // During the wait this code means a taken port, not a failed start.
    if (p->exitStatus() == QProcess::NormalExit && p->exitCode() == herstartCode) {
        klaar({Soort::bezet, {}});
        return;
    }
    afronden(std::move(klaar));
}

void MotorBeheer::procesGeeindigd(QProcess* p)
{
    // Ends of processes already let go, as naWachten() does before stopping one, go no further.
    if (!m_proces || m_proces.data() != p)
        return;
    const bool wasDraaiend = m_draait;
    m_proces = nullptr;
    m_draait = false;
    // While a start still waits on this process, the wait owns it and reads its end.
    if (!wasDraaiend)
        return;
    // Deletion waits for the event loop, so the exit code can still be read below.
    p->deleteLater();
    if (m_stopt)
        return;
    const int status = eindStatus(*p);
    // Another code counts as an unexpected end, 0 included: that gives bijEinde(0).
    if (status != herstartCode) {
        log(QStringLiteral("motor onverwacht gestopt (code ") + QString::number(status) + QLatin1Char(')'));
        if (bijEinde)
            bijEinde(status);
        return;
    }
    // A 75 is the engine's own wish to restart, unless another engine of ours
    // still answers on the port: then this one lost the port to it, and the
    // one that serves is taken over.
    Poort::peilGezondheid(
        this,
        [this](std::optional<bool> gezond) {
            // The probe answers later, and a stop or a new start may have come in between, so both
            // are looked at again.
            if (m_stopt)
                return;
            if (gezond == true && !m_startBezig && luistertOnze()) {
                log(QStringLiteral("motor verloor de poort aan een andere motor van ons; die wordt bewaakt"));
                neemOver();
                return;
            }
            if (bijEinde)
                bijEinde(herstartCode);
        },
        m_tijden.poort, m_tijden.gezondLimietMs);
}

void MotorBeheer::stop()
{
    // Set first, because waiting in stopProces() can deliver the finished signal, and
    // procesGeeindigd() must see that the end was asked for.
    m_stopt = true;
    if (m_waak)
        m_waak->stop();
    // A taken-over engine is not held in m_proces, so it is left running.
    if (m_proces && m_proces->state() != QProcess::NotRunning)
        stopProces(m_proces);
}

void MotorBeheer::stopProces(QProcess* p)
{
    p->terminate();
    // Blocks for up to stopGrace, with at most one second more after a kill.
    if (p->waitForFinished(static_cast<int>(m_tijden.stopGrace.count())))
        return;
    if (p->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished(1'000);
    }
}

void MotorBeheer::stopProcesOpAchtergrond(QProcess* p, std::function<void()> daarna)
{
    // The same terminate-then-kill as stop(), without holding the main thread.
    auto klaar = std::make_shared<std::function<void()>>(std::move(daarna));
    // Both the finished signal and the timer can come here. The first one empties *klaar before it
    // calls, so the second does nothing.
    auto eenmaal = [klaar] {
        if (*klaar) {
            auto f = std::move(*klaar);
            *klaar = nullptr;
            f();
        }
    };
    connect(p, &QProcess::finished, this, eenmaal);
    p->terminate();
    QTimer::singleShot(m_tijden.stopGrace, this, [p = QPointer<QProcess>(p), eenmaal] {
        // After a kill the finished signal still makes the call. When the process has already
        // ended or is deleted, eenmaal makes it now if that has not happened yet.
        if (p && p->state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        else
            eenmaal();
    });
}
