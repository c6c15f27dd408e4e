#include "shell/services/MotorBeheer.h"

#include "platform/Bundel.h"
#include "platform/Meld.h"
#include "platform/Platform.h"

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

std::optional<QString> MotorBeheer::openLog(const QString& naam)
{
    const QString map = Meld::logMap();
    QDir().mkpath(map);
    const QString pad = map + QLatin1Char('/') + naam;
    const QFileInfo info(pad);
    if (info.exists() && info.size() > logLimiet) {
        QFile::remove(pad + QStringLiteral(".1"));
        QFile::rename(pad, pad + QStringLiteral(".1"));
    }
    const int fd = ::open(QFile::encodeName(pad).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return pad;
}

void MotorBeheer::log(const QString& bericht)
{
    const auto pad = openLog(QStringLiteral("motor.log"));
    if (!pad)
        return;
    QFile f(*pad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString tijd = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.write((QStringLiteral("[app ") + tijd + QStringLiteral("] ") + bericht + QLatin1Char('\n')).toUtf8());
}

int MotorBeheer::eindStatus(const QProcess& p)
{
    // On a crash Qt reports the signal number here, as the computer's task does.
    return p.exitCode();
}

void MotorBeheer::start(std::function<void()> laden, std::function<void(Uitkomst)> klaar)
{
    if (Poort::bezetOpIPv6(m_tijden.poort)) {
        klaar({Soort::bezet, {}});
        return;
    }
    Poort::peilGezondheid(
        this,
        [this, laden = std::move(laden), klaar = std::move(klaar)](std::optional<bool> gezond) {
            if (gezond == true) {
                // A script of another user answers /health just as well: only a
                // listener of our own is adopted, and then never watched or stopped.
                klaar({luisteraarVanOns() ? Soort::ok : Soort::bezet, {}});
                return;
            }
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
            if (const auto uitvoer = openLog(QStringLiteral("voorkant.log"))) {
                p->setProcessChannelMode(QProcess::MergedChannels);
                p->setStandardOutputFile(*uitvoer, QIODevice::Append);
            } else {
                p->setProcessChannelMode(QProcess::ForwardedChannels);
            }
            connect(p, &QProcess::finished, this, [this, p] { procesGeeindigd(p); });

            m_draait = false;
            p->start();
            if (!p->waitForStarted(10'000)) {
                log(QStringLiteral("motor kan niet gestart worden: ") + p->errorString());
                p->deleteLater();
                klaar({Soort::fout, Fout::startNiet});
                return;
            }
            m_proces = p;
            wachtRonde(p, QDeadlineTimer(m_tijden.wachtLimiet), false, std::move(klaar));
        },
        m_tijden.poort, m_tijden.gezondLimietMs);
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

void MotorBeheer::wachtRonde(QProcess* p, QDeadlineTimer deadline, bool anderAntwoord,
                             std::function<void(Uitkomst)> klaar)
{
    QPointer<QProcess> bewaakt(p);
    Poort::peilGezondheid(
        this,
        [this, bewaakt, deadline, anderAntwoord, klaar = std::move(klaar)](std::optional<bool> gezond) mutable {
            QProcess* p = bewaakt.data();
            if (!p)
                return;
            if (gezond == true) {
                const bool bezet = Poort::bezetOpIPv6(m_tijden.poort) || !luisteraarVanOns();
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
        stopProcesOpAchtergrond(p, [p, afronden, klaar = std::move(klaar)]() mutable {
            p->deleteLater();
            afronden(std::move(klaar));
        });
        return;
    }
    p->deleteLater();
    if (p->exitStatus() == QProcess::NormalExit && p->exitCode() == herstartCode) {
        klaar({Soort::bezet, {}});
        return;
    }
    afronden(std::move(klaar));
}

void MotorBeheer::procesGeeindigd(QProcess* p)
{
    if (!m_proces || m_proces.data() != p)
        return;
    const bool wasDraaiend = m_draait;
    m_proces = nullptr;
    m_draait = false;
    // While a start still waits on this process, the wait owns it and reads its end.
    if (!wasDraaiend)
        return;
    p->deleteLater();
    if (m_stopt)
        return;
    const int status = eindStatus(*p);
    if (status != herstartCode)
        log(QStringLiteral("motor onverwacht gestopt (code ") + QString::number(status) + QLatin1Char(')'));
    if (!m_stopt && bijEinde)
        bijEinde(status);
}

void MotorBeheer::stop()
{
    m_stopt = true;
    if (m_proces && m_proces->state() != QProcess::NotRunning)
        stopProces(m_proces);
}

void MotorBeheer::stopProces(QProcess* p)
{
    p->terminate();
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
        if (p && p->state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        else
            eenmaal();
    });
}
