#include "shell/services/Crashwacht.h"

#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "platform/Schrijfplek.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <typeinfo>
#include <unistd.h>
#include <utility>

namespace Crashwacht {

namespace {

constexpr int kPlaatsen = 33;
constexpr int kBewaakt[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

// Everything the signal handler touches is prepared by start() and never freed,
// so the handler needs no allocation, formatting or locking.
std::atomic<int> g_logFd{-1};
bool g_vorigeKeer = false;
const char* g_regels[kPlaatsen];
size_t g_lengtes[kPlaatsen];
const char* g_rapportPad = nullptr;
const char* g_rapportOpzij = nullptr;
const char* g_opzijRegel = nullptr;
size_t g_opzijLengte = 0;
const char* g_rapportKop = nullptr;
size_t g_kopLengte = 0;

const char* bewaar(const QByteArray& tekst)
{
    char* kopie = new char[size_t(tekst.size()) + 1];
    std::memcpy(kopie, tekst.constData(), size_t(tekst.size()) + 1);
    return kopie;
}

QString markeerPad()
{
    return Instellingen::map() + QStringLiteral("/app-draait");
}

void schrijfMarker()
{
    Schrijfplek::schrijfEigen(markeerPad(), QByteArray::number(qint64(::getpid())) + '\n', schrijfMarker);
}

void schrijfStuk(int fd, const char* tekst, size_t lengte)
{
    const ssize_t geschreven = ::write(fd, tekst, lengte);
    (void)geschreven;
}

// Seconds since 1970 in decimal, by hand: strftime and printf are not safe in a handler.
size_t cijfers(long long waarde, char* uit)
{
    char omgekeerd[24];
    size_t n = 0;
    do {
        omgekeerd[n++] = char('0' + waarde % 10);
        waarde /= 10;
    } while (waarde > 0 && n < sizeof omgekeerd);
    for (size_t i = 0; i < n; ++i)
        uit[i] = omgekeerd[n - 1 - i];
    return n;
}

// A new file only: whatever already stands at the name (a pipe would hold the
// handler, a link would be written through) is moved aside first, and the log says so.
int openRapport(int logFd)
{
    const auto open = [] { return ::open(g_rapportPad, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644); };
    int fd = open();
    if (fd < 0 && errno == EEXIST && g_rapportOpzij && ::rename(g_rapportPad, g_rapportOpzij) == 0) {
        if (logFd >= 0)
            schrijfStuk(logFd, g_opzijRegel, g_opzijLengte);
        fd = open();
    }
    return fd;
}

void schrijfRapport(int nr, int logFd)
{
    if (!g_rapportPad)
        return;
    const int fd = openRapport(logFd);
    if (fd < 0)
        return;
    schrijfStuk(fd, g_rapportKop, g_kopLengte);
    schrijfStuk(fd, g_regels[nr], g_lengtes[nr]);

    static const char voor[] = "Gecrasht: ";
    static const char na[] = " (seconden sinds 1970)\nAanroepstapel:\n";
    char tijd[64];
    size_t n = 0;
    std::memcpy(tijd, voor, sizeof voor - 1);
    n += sizeof voor - 1;
    const long long nu = static_cast<long long>(::time(nullptr));
    n += cijfers(nu < 0 ? 0 : nu, tijd + n);
    schrijfStuk(fd, tijd, n);
    schrijfStuk(fd, na, sizeof na - 1);

    void* frames[64];
    const int aantal = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, aantal, fd);
    ::close(fd);
}

void signaal(int nr)
{
    const bool bekend = nr >= 0 && nr < kPlaatsen && g_regels[nr];
    // The line first: walking the stack for the report may fault or hang, the line cannot.
    const int fd = g_logFd.load(std::memory_order_relaxed);
    if (fd >= 0 && bekend)
        schrijfStuk(fd, g_regels[nr], g_lengtes[nr]);
    if (bekend)
        schrijfRapport(nr, fd);

    // End exactly as without us.
    struct sigaction standaard {};
    standaard.sa_handler = SIG_DFL;
    sigemptyset(&standaard.sa_mask);
    ::sigaction(nr, &standaard, nullptr);
    ::raise(nr);
}

[[noreturn]] void uitzondering()
{
    QString soort = QStringLiteral("onbekend");
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* naam = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        soort = QString::fromUtf8(status == 0 && naam ? naam : type->name());
        std::free(naam);
    }
    QString reden;
    if (const std::exception_ptr fout = std::current_exception()) {
        try {
            std::rethrow_exception(fout);
        } catch (const std::exception& e) {
            reden = QString::fromUtf8(e.what());
        } catch (...) {
        }
    }

    void* frames[30];
    const int aantal = ::backtrace(frames, 30);
    QStringList stapel;
    if (char** symbolen = ::backtrace_symbols(frames, aantal)) {
        for (int i = 0; i < aantal; ++i)
            stapel << QString::fromLocal8Bit(symbolen[i]);
        std::free(symbolen);
    }
    Meld::schrijf(QStringLiteral("[app] CRASH: ") + soort + QStringLiteral(": ") + reden
                  + QLatin1Char('\n') + stapel.join(QLatin1Char('\n')));
    // A terminate handler may not return; SIGABRT's handler adds its line and report.
    std::abort();
}

// Reports are kept this long, then cleared at the next start.
constexpr qint64 kBewaarSeconden = 30 * 24 * 3600;

// Exactly the names bereidRapportVoor() gives.
const QRegularExpression& rapportPatroon()
{
    static const QRegularExpression naam(
        QStringLiteral("^Quillarn Chat-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}-[0-9]+\\.txt$"));
    return naam;
}

// Only our own reports, only regular files: a link is neither followed nor removed.
void ruimOudeRapportenOp()
{
    const QDateTime grens = QDateTime::currentDateTime().addSecs(-kBewaarSeconden);
    const QFileInfoList lijst = QDir(Meld::logMap()).entryInfoList(QDir::Files);
    for (const QFileInfo& info : lijst) {
        if (info.isSymLink() || !info.isFile() || !rapportPatroon().match(info.fileName()).hasMatch())
            continue;
        const QDateTime tijd = info.lastModified();
        if (tijd.isValid() && tijd <= grens)
            QFile::remove(info.absoluteFilePath());
    }
}

void bereidRapportVoor(const QDateTime& gestart)
{
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    const QString naam = QStringLiteral("Quillarn Chat-")
        + QLocale::c().toString(gestart, QStringLiteral("yyyy-MM-dd-HHmmss"))
        + QLatin1Char('-') + QString::fromLatin1(pid) + QStringLiteral(".txt");
    const QString pad = Meld::logMap() + QLatin1Char('/') + naam;
    const QString opzij = pad + QStringLiteral(".opzij-") + QString::fromLatin1(pid);
    g_rapportPad = bewaar(QFile::encodeName(pad));
    g_rapportOpzij = bewaar(QFile::encodeName(opzij));
    const QByteArray opzijRegel = "[app] " + QFile::encodeName(pad) + " was er al; opzijgezet als "
        + QFile::encodeName(opzij) + '\n';
    g_opzijRegel = bewaar(opzijRegel);
    g_opzijLengte = size_t(opzijRegel.size());

    QByteArray kop = "Crashrapport van Quillarn Chat\n";
    kop += "Programma: " + QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()) + '\n';
    const QString versie = QCoreApplication::applicationVersion();
    if (!versie.isEmpty())
        kop += "Versie: " + versie.toUtf8() + '\n';
    kop += "Proces: " + pid + '\n';
    kop += "Gestart: " + QLocale::c().toString(gestart, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + '\n';
    g_rapportKop = bewaar(kop);
    g_kopLengte = size_t(kop.size());

    // The first call loads libgcc; in the handler it then only walks the stack.
    void* frame[1];
    ::backtrace(frame, 1);
}

} // namespace

void start()
{
    // Once per process; a later call (tests start the app more than once in one
    // process) only puts back the run marker, which a stop() in between took
    // away. The log stays open once, the prepared lines stay where the handlers
    // look, and the marker a later call finds is this run's own, not a crash.
    static bool alGestart = false;
    if (std::exchange(alGestart, true)) {
        schrijfMarker();
        return;
    }
    const QDateTime gestart = QDateTime::currentDateTime();
    if (QFileInfo::exists(markeerPad()))
        g_vorigeKeer = true;
    schrijfMarker();
    if (g_vorigeKeer)
        Meld::schrijf(QStringLiteral("[app] vorige keer onverwacht gestopt"));

    QDir().mkpath(QFileInfo(Meld::logPad()).path());
    // Close-on-exec: the engine and other children must not inherit a handle on our log.
    const Schrijfplek::Aanvulling log = Schrijfplek::openOmAanTeVullen(Meld::logPad());
    g_logFd.store(log.fd);
    Meld::gebruikDescriptor(g_logFd.load());
    if (!log.opzij.isEmpty())
        Meld::schrijf(QStringLiteral("[app] ") + Meld::logPad() + QStringLiteral(" was geen gewoon bestand; opzijgezet als ")
                      + log.opzij);

    ruimOudeRapportenOp();
    bereidRapportVoor(gestart);
    const QString rapportNaam = QFileInfo(QFile::decodeName(g_rapportPad)).fileName();
    for (const int nr : kBewaakt) {
        const QByteArray regel = "[app] CRASH: signaal " + QByteArray::number(nr) + " ("
            + QByteArray(::strsignal(nr)) + "), zie het crashrapport " + rapportNaam.toUtf8() + '\n';
        g_regels[nr] = bewaar(regel);
        g_lengtes[nr] = size_t(regel.size());

        struct sigaction actie {};
        actie.sa_handler = signaal;
        sigemptyset(&actie.sa_mask);
        actie.sa_flags = 0;
        ::sigaction(nr, &actie, nullptr);
    }

    std::set_terminate(uitzondering);
}

void stop()
{
    // A marker that could not be written is not tried again after a clean end.
    Schrijfplek::vergeetEigen(markeerPad());
    QFile::remove(markeerPad());
}

bool vorigeKeerOnverwacht()
{
    return g_vorigeKeer;
}

int logFd()
{
    return g_logFd.load(std::memory_order_relaxed);
}

std::optional<QString> laatsteCrashrapport()
{
    static const QStringList namen = {QStringLiteral("Quillarn Native"), QStringLiteral("Quillarn Chat"),
                                      QStringLiteral("qn-motor")};
    const QDateTime grens = QDateTime::currentDateTime().addSecs(-kBewaarSeconden);

    std::optional<QString> nieuwste;
    QDateTime nieuwsteTijd;
    // Name order makes "first listed wins" on equal dates the same on every run.
    const QFileInfoList lijst = QDir(Meld::logMap()).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : lijst) {
        if (info.suffix() != QLatin1String("txt"))
            continue;
        const QString naam = info.fileName();
        if (std::none_of(namen.begin(), namen.end(), [&](const QString& begin) { return naam.startsWith(begin); }))
            continue;
        const QDateTime tijd = info.lastModified();
        if (!tijd.isValid() || tijd <= grens)
            continue;
        if (!nieuwste || tijd > nieuwsteTijd) {
            nieuwste = info.absoluteFilePath();
            nieuwsteTijd = tijd;
        }
    }
    return nieuwste;
}

} // namespace Crashwacht
