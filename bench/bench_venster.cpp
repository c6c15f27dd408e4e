// The whole window as an operator leaves it: the program started as main()
// starts it (its own stand-in engine with the demo speakers), on an offscreen
// screen of 1440 x 900 whose paints follow a 60 Hz frame, next to the naive
// text-edit feed at the same rate. Each runs in a process of its own, so the
// figures are that process's alone; this one only conducts and drives the
// engines.
//
//   bench_venster [--seconden N] [--rondes N] [--starts N] [--stoten N] [--lang MINUTEN] [--tel]
//
// Prints the CPU as a share of one core at rest and at 10 lines per second, at
// scale 1 and on a 2x screen (beside the naive feed's at the same scale, and
// their ratio), the same with the welcome card of a first start over the
// talking feed (beside the feed alone), the memory (PSS) at rest with the
// helper processes, per burst of 100 000 results and over a long talk run
// (left out unless --lang gives its minutes), the time a 100 000-message chat
// burst keeps the window from the next event beside the dispatcher's own time,
// and the time from launch to the live main screen. The window runs as the
// operator leaves it: terms agreed and the tour done, but for the welcome run.
//
// The machine's speed drifts by a third within minutes, so the two figures of
// a ratio are taken at the same time, in pairs of processes side by side: a
// drift then moves both figures of a pair alike. A round (--rondes, 3 unless
// told) runs three pairs one after the other: the naive feed beside the window
// at scale 1, the same at scale 2, and the window beside the window under the
// welcome card. Each side is a fresh process in a folder of its own with an
// engine and a speaker of its own; both are started, settled and talking
// before they are told to measure, one right after the other, over the same
// --seconden (10 unless told). Where this process may run on two CPUs or more,
// both sides share the last of them and this process keeps the rest with the
// engines. Two CPUs of a virtual machine differ in speed from moment to moment
// by as much as the ratios measured, and one CPU shared moves both sides alike;
// the pair together uses a fifth of it. The first line says which. Each round
// prints its figures and ratios; the medians over the rounds follow, a ratio
// being the median of the rounds' own ratios.
#include "Maat.h"
#include "core/Gebeurtenisstroom.h"
#include "core/SchermOpslag.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "onboarding/model/Akkoord.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "shell/app/AppDelegate.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPaintEvent>
#include <QProcess>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cxxabi.h>
#include <malloc.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace {

using namespace std::chrono_literals;

constexpr int breedte = 1440;
constexpr int hoogte = 900;
constexpr int regelsPerSeconde = 10;
constexpr int stootGrootte = 100'000;
const QStringList demoKanalen{QStringLiteral("Regie"), QStringLiteral("Licht"), QStringLiteral("Follow spot")};

const char* const zinnen[] = {
    "Standby lights cue 42",
    "Go cue 43",
    "Follow spot 2, pick up the singer stage left",
    "Geluid, microfoon drie mag open",
    "Doek gaat over tien seconden",
    "Standby sound cue 17 and video cue 5",
    "Lights 44 go",
    "Follow spot 1, fade out on my go",
    "Iedereen stand-by voor de wissel",
    "Decor, het podium is vrij voor de wagen",
    "Can I get a mic check on headset four",
    "House to half, thank you",
};

double ms(Klok::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU seconds of this process, all its threads.
double procesCpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The sum of the named fields of a process's memory rollup in MB; 0 when it cannot be read.
double rollupMB(const QString& pid, std::initializer_list<const char*> velden)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    double kB = 0;
    for (const QByteArray& regel : f.readAll().split('\n'))
        for (const char* veld : velden)
            if (regel.startsWith(veld))
                kB += regel.mid(int(qstrlen(veld))).trimmed().split(' ').value(0).toDouble();
    return kB / 1024;
}

// The proportional set size: shared pages count in part, so it drops when
// other processes map the same libraries.
double pssMB(const QString& pid)
{
    return rollupMB(pid, {"Pss:"});
}

// Pages of this process alone, with the clean pages of libraries and fonts that
// no other process maps at the moment: they turn shared and back as other Qt
// programs start and end (the web engine's library alone is tens of MB).
double eigenMB(const QString& pid)
{
    return rollupMB(pid, {"Private_Clean:", "Private_Dirty:"});
}

// Memory the program itself took (heap, images, stacks): what growth shows in,
// whatever else runs.
double anoniemMB(const QString& pid)
{
    return rollupMB(pid, {"Anonymous:"});
}

QByteArray procVeld(const QString& pid, const char* bestand)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(bestand)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Our helper processes: every descendant but the engine and what it started.
QStringList helpers()
{
    std::multimap<QString, QString> kinderen;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.toInt() <= 0)
            continue;
        const QByteArray stat = procVeld(pid, "stat");
        const qsizetype haak = stat.lastIndexOf(')');
        if (haak < 0)
            continue;
        const QList<QByteArray> velden = stat.mid(haak + 2).split(' ');
        kinderen.emplace(QString::fromLatin1(velden.value(1)), pid);
    }
    QStringList uit;
    QStringList werk{QString::number(getpid())};
    while (!werk.isEmpty()) {
        const QString ouder = werk.takeFirst();
        for (auto [b, e] = kinderen.equal_range(ouder); b != e; ++b) {
            if (procVeld(b->second, "comm").trimmed() == "qn-motor")
                continue;
            uit << b->second;
            werk << b->second;
        }
    }
    return uit;
}

void meld(const char* formaat, auto... waarden)
{
    std::printf(formaat, waarden...);
    std::fflush(stdout);
}

// Counts paints (with their area) and timer events per receiver class, for --tel.
class Teller : public QObject {
public:
    struct Post {
        qint64 aantal = 0;
        qint64 pixels = 0;
        double ms = 0;
    };
    QHash<QByteArray, Post> verven;
    QHash<QByteArray, Post> timers;

    void druk(const char* fase, double seconden)
    {
        const auto toon = [&](const char* wat, const QHash<QByteArray, Post>& tabel) {
            QList<std::pair<QByteArray, Post>> rij;
            for (auto it = tabel.begin(); it != tabel.end(); ++it)
                rij.append({it.key(), it.value()});
            std::sort(rij.begin(), rij.end(), [](auto& a, auto& b) { return a.second.aantal > b.second.aantal; });
            for (qsizetype i = 0; i < std::min<qsizetype>(rij.size(), 25); ++i)
                meld("qn tel %s %s %s %.1f/s %.0f px/s %.2f ms/s\n", fase, wat, rij[i].first.constData(),
                     double(rij[i].second.aantal) / seconden, double(rij[i].second.pixels) / seconden,
                     rij[i].second.ms / seconden);
        };
        sluit();
        toon("paint", verven);
        toon("timer", timers);
        verven.clear();
        timers.clear();
    }

private:
    void sluit()
    {
        if (m_open)
            m_open->ms += ms(Klok::now() - m_begin);
        m_open = nullptr;
    }
    Post* m_open = nullptr;
    Klok::time_point m_begin;

protected:
    // The real class, also of the many without a meta-object of their own.
    static QByteArray klasse(const QObject* o)
    {
        int status = 0;
        char* naam = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
        const QByteArray uit = status == 0 ? QByteArray(naam) : QByteArray(typeid(*o).name());
        std::free(naam);
        return uit;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A paint passed on again by a filter of the window's own is the same paint.
        if (e->type() == QEvent::Paint && !e->spontaneous())
            return false;
        if (e->type() == QEvent::Paint) {
            sluit();
            Post& p = verven[klasse(o)];
            ++p.aantal;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                p.pixels += qint64(r.width()) * r.height();
            // A widget's paint lasts until the next event: its children's paints come after it.
            m_open = &p;
            m_begin = Klok::now();
            return false;
        }
        sluit();
        if (e->type() == QEvent::UpdateRequest && o->isWidgetType()) {
            // The window's paints end with its sync: delivered here to see that end.
            o->event(e);
            sluit();
            return true;
        }
        if (e->type() == QEvent::Timer) {
            const QObject* ontvanger = o;
            // A timer of Qt's own says little; its owner says who asked.
            QByteArray naam = klasse(ontvanger);
            if (ontvanger->parent())
                naam += QByteArray(" in ") + klasse(ontvanger->parent());
            ++timers[naam].aantal;
        }
        return false;
    }
};

// Commands from the conductor, one per line on standard input.
class Opdrachten : public QObject {
public:
    std::function<void(const QList<QByteArray>&)> bijRegel;

    Opdrachten()
        : m_lezer(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_lezer, &QSocketNotifier::activated, this, [this] {
            char buf[4096];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                m_lezer.setEnabled(false);
                QCoreApplication::quit();
                return;
            }
            m_rest.append(buf, n);
            qsizetype eind;
            while ((eind = m_rest.indexOf('\n')) >= 0) {
                const QByteArray regel = m_rest.left(eind).trimmed();
                m_rest.remove(0, eind + 1);
                if (bijRegel)
                    bijRegel(regel.split(' '));
            }
        });
    }

private:
    QSocketNotifier m_lezer;
    QByteArray m_rest;
};

// Measures the process's CPU over a span of wall time, then reports.
void meetCpu(QObject* context, int seconden, std::function<void(double procent, double helperProcent)> klaar)
{
    auto helperTikken = [] {
        qint64 t = 0;
        for (const QString& pid : helpers()) {
            const QByteArray stat = procVeld(pid, "stat");
            const QList<QByteArray> v = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            t += v.value(11).toLongLong() + v.value(12).toLongLong();
        }
        return t;
    };
    const double cpu = procesCpu();
    const qint64 hulp = helperTikken();
    const auto begin = Klok::now();
    QTimer::singleShot(seconden * 1000, Qt::PreciseTimer, context, [=] {
        const double wand = ms(Klok::now() - begin) / 1000;
        const double hulpS = double(helperTikken() - hulp) / double(sysconf(_SC_CLK_TCK));
        klaar((procesCpu() - cpu) / wand * 100, hulpS / wand * 100);
    });
}

QString html(const QJsonObject& e)
{
    return QStringLiteral("<b>%1</b> <span style=\"color:#888\">%2</span> %3")
        .arg(e.value("ch").toString().toHtmlEscaped(), e.value("ts").toString(), e.value("text").toString().toHtmlEscaped());
}

// The naive feed: a text edit that gets one HTML line per result from the
// engine's stream, scrolled to the end and repainted at once.
int naief(quint16 poort)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>("bench_venster"), nullptr};
    QApplication app(argc, argv);
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(breedte, hoogte);
    edit.show();
    QNetworkAccessManager nam;
    QNetworkRequest verzoek(QUrl(QStringLiteral("http://127.0.0.1:%1/events").arg(poort)));
    QNetworkReply* stroom = nam.get(verzoek);
    RegelSplitser splitser;
    bool verbonden = false;
    QObject::connect(stroom, &QNetworkReply::readyRead, &edit, [&] {
        if (!std::exchange(verbonden, true))
            meld("qn verbonden\n");
        for (const QByteArray& regel : splitser.voegToe(stroom->readAll())) {
            const std::optional<QJsonObject> e = leesDataRegel(regel);
            if (!e || e->value("type").toString() != QLatin1String("result"))
                continue;
            edit.append(html(*e));
            edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
            edit.viewport()->repaint();
        }
    });
    Opdrachten opdrachten;
    opdrachten.bijRegel = [&](const QList<QByteArray>& w) {
        if (w.value(0) == "meet")
            meetCpu(&edit, w.value(1).toInt(), [](double p, double) { meld("qn cpu %.2f\n", p); });
    };
    return app.exec();
}

// The chat burst's events and its probe, as data lines of the stream.
QByteArray chatStoot(int n, const QString& proef)
{
    QByteArray uit;
    uit.reserve(qsizetype(n) * 140);
    for (int i = 0; i <= n; ++i) {
        const QJsonObject e{{"type", "chat"},
                            {"text", i == n ? proef : QStringLiteral("Bericht %1 van de regie aan iedereen").arg(i)},
                            {"from", "Regie Mac"},
                            {"from_id", "mac-regie"},
                            {"ts", 1.7e12 + i}};
        uit += "data: " + QJsonDocument(e).toJson(QJsonDocument::Compact) + "\n\n";
    }
    return uit;
}

QByteArray resultaatStoot(int n, qint64 eersteMid)
{
    QByteArray uit;
    uit.reserve(qsizetype(n) * 160);
    for (int i = 0; i < n; ++i) {
        const QJsonObject e{{"type", "result"},
                            {"ch", demoKanalen.at(i % demoKanalen.size())},
                            {"text", QString::fromUtf8(zinnen[i % std::size(zinnen)])},
                            {"ts", "20:15:07"},
                            {"off", 100.0 + i},
                            {"mid", eersteMid + i}};
        uit += "data: " + QJsonDocument(e).toJson(QJsonDocument::Compact) + "\n\n";
    }
    return uit;
}

// The program as main() starts it, with the engine on `poort`.
int venster(quint16 poort, bool tel, bool welkom)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>("quillarn-chat"), nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillarn Chat"));
    QApplication::setQuitOnLastWindowClosed(true);
    Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
    if (Akkoord::nodig())
        Akkoord::bewaar(QStringLiteral("99"));
    // A first start offers the tour with its welcome card; otherwise it was done.
    SchermOpslag::zet(QStringLiteral("qn_tutorialDone"), welkom ? std::nullopt : std::optional<QString>(QStringLiteral("1")));
    SchermOpslag::bewaarNu();

    Teller teller;
    if (tel)
        app.installEventFilter(&teller);

    AppDelegate::Opties opties;
    opties.motor.poort = poort;
    AppDelegate delegate(opties);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, [&delegate] { delegate.beeindig(); });
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.opgestart(); });

    auto staat = [&]() -> SchermStaat* { return delegate.venster() ? delegate.venster()->natieveStaat() : nullptr; };
    bool groot = false;
    // The moments of the launch: the window's first frame, the main screen
    // with its stream connected, and the boot screen gone.
    std::optional<double> eersteBeeld, verbonden, opgestart;
    QTimer kijk;
    kijk.setInterval(2);
    QObject::connect(&kijk, &QTimer::timeout, &app, [&] {
        Venster* v = delegate.venster();
        if (!v)
            return;
        if (!groot) {
            groot = true;
            v->resize(breedte, hoogte);
        }
        SchermStaat* s = staat();
        const double nu = double(QDateTime::currentMSecsSinceEpoch());
        if (!eersteBeeld && v->isVisible())
            eersteBeeld = nu;
        Hoofdscherm* h = v->hoofdscherm();
        if (!verbonden && s && h && h->isVisible()
            && s->motor().verbinding.ongevolgd() == MotorStaat::Verbinding::verbonden) {
            h->repaint();
            verbonden = double(QDateTime::currentMSecsSinceEpoch());
        }
        if (verbonden && !opgestart && s->opstart().opgestart.ongevolgd()) {
            h->repaint();
            opgestart = double(QDateTime::currentMSecsSinceEpoch());
            kijk.stop();
            meld("qn live %.0f %.0f %.0f\n", *eersteBeeld, *verbonden, *opgestart);
        }
    });
    kijk.start();

    Opdrachten opdrachten;
    std::function<void()> naStoot;
    opdrachten.bijRegel = [&](const QList<QByteArray>& w) {
        const QByteArray wat = w.value(0);
        if (wat == "meet") {
            const QByteArray fase = w.value(2);
            if (tel)
                teller.druk("voor", 1);
            meetCpu(&app, w.value(1).toInt(), [&, fase, s = w.value(1).toInt()](double p, double hulp) {
                double hulpPss = 0;
                for (const QString& pid : helpers())
                    hulpPss += pssMB(pid);
                meld("qn cpu %s %.2f %.2f %.1f %.1f %d\n", fase.constData(), p, hulp, pssMB(QStringLiteral("self")),
                     hulpPss, int(helpers().size()));
                if (tel)
                    teller.druk(fase.constData(), s);
            });
        } else if (wat == "pss") {
            meld("qn pss %.1f %.1f %.1f\n", pssMB(QStringLiteral("self")), eigenMB(QStringLiteral("self")),
                 anoniemMB(QStringLiteral("self")));
        } else if (wat == "stoot") {
            // The conductor sends the burst now; done once the probe is in the state and painted.
            const QByteArray soort = w.value(1);
            const QString proef = QString::fromLatin1(w.value(2));
            const auto begin = Klok::now();
            auto* wacht = new QTimer(&app);
            wacht->setInterval(1);
            QObject::connect(wacht, &QTimer::timeout, &app, [&, wacht, soort, proef, begin] {
                SchermStaat* s = staat();
                bool binnen = false;
                if (soort == "chat") {
                    const auto& lijst = s->chat().chatBerichten.ongevolgd();
                    binnen = !lijst.isEmpty() && lijst.last().tekst == proef;
                } else {
                    const auto& lijst = s->transcript().tx.ongevolgd();
                    binnen = !lijst.isEmpty() && lijst.last().mid == proef.toLongLong();
                }
                if (!binnen)
                    return;
                wacht->deleteLater();
                delegate.venster()->repaint();
                const double duur = ms(Klok::now() - begin);
                // Then the window settles before its memory is read; what the heap holds in
                // use and free beside it tells a cache that grows from memory not handed back.
                QTimer::singleShot(3000, &app, [duur] {
                    const struct mallinfo2 m = mallinfo2();
                    meld("qn stoot %.0f %.1f %.1f %.1f\n", duur, pssMB("self"), double(m.uordblks) / 1048576,
                         double(m.fordblks) / 1048576);
                });
            });
            wacht->start();
            meld("qn klaar\n");
        } else if (wat == "dispatcher") {
            // The same chat burst handed straight to a screen state without views.
            const QByteArray bytes = chatStoot(stootGrootte, QStringLiteral("proef"));
            SchermStaat::Opties opties;
            opties.opslag = QMap<QString, QString>{};
            SchermStaat los(opties);
            RegelSplitser splitser;
            const auto begin = Klok::now();
            for (const QByteArray& regel : splitser.voegToe(bytes))
                if (const std::optional<QJsonObject> e = leesDataRegel(regel))
                    los.verwerkGebeurtenis(*e);
            meld("qn dispatcher %.0f\n", ms(Klok::now() - begin));
        }
    };
    return app.exec();
}

// --- the conductor ---

struct Kind {
    QProcess proces;
    QByteArray binnen;
    QList<QList<QByteArray>> regels;

    // The child's errors go to `log`: the web engine says much on start. With
    // a `kern` the child runs on that CPU alone, and so does all it starts.
    Kind(const QStringList& args, const QProcessEnvironment& env, const QString& log, int kern = -1)
    {
        proces.setProgram(QCoreApplication::applicationFilePath());
        proces.setArguments(args);
        proces.setProcessEnvironment(env);
        proces.setStandardErrorFile(log, QIODevice::Append);
        if (kern >= 0)
            proces.setChildProcessModifier([kern] {
                cpu_set_t een;
                CPU_ZERO(&een);
                CPU_SET(kern, &een);
                sched_setaffinity(0, sizeof een, &een);
            });
        m_log = log;
        QObject::connect(&proces, &QProcess::readyReadStandardOutput, &proces, [this] {
            binnen += proces.readAllStandardOutput();
            qsizetype eind;
            while ((eind = binnen.indexOf('\n')) >= 0) {
                const QByteArray regel = binnen.left(eind);
                binnen.remove(0, eind + 1);
                if (regel.startsWith("qn tel "))
                    std::printf("  %s\n", regel.mid(7).constData());
                else if (regel.startsWith("qn "))
                    regels.append(regel.mid(3).split(' '));
                else
                    std::printf("  | %s\n", regel.constData());
            }
        });
        proces.start();
    }
    ~Kind()
    {
        if (proces.state() != QProcess::NotRunning) {
            proces.closeWriteChannel();
            if (!proces.waitForFinished(15000)) {
                proces.kill();
                proces.waitForFinished();
            }
        }
    }
    void zeg(const QByteArray& regel) { proces.write(regel + '\n'); }
    QString m_log;
    // The first line that starts with `soort`, taken off; waits for it.
    QList<QByteArray> wacht(const QByteArray& soort, int ms = 120'000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            for (qsizetype i = 0; i < regels.size(); ++i)
                if (regels[i].value(0) == soort)
                    return regels.takeAt(i);
            if (proces.state() == QProcess::NotRunning) {
                std::printf("child ended (code %d), see %s\n", proces.exitCode(), qPrintable(m_log));
                std::exit(1);
            }
            wachtOpIets(50);
        }
        std::printf("no '%s' from the child within %d ms\n", soort.constData(), ms);
        std::exit(1);
    }
};

// Plays lines at a steady rate into an engine, as talking channels would:
// speaking, four growing interims, the result, speaking off.
class Spreker : public QObject {
public:
    explicit Spreker(quint16 poort)
        : m_poort(poort)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(4);
        connect(&m_timer, &QTimer::timeout, this, [this] { tik(); });
    }
    void start()
    {
        m_begin = Klok::now();
        m_volgende = 0;
        m_timer.start();
    }
    // On from the line it stopped at, at the same rate.
    void hervat()
    {
        m_begin = Klok::now() - stap() * (m_volgende + m_volgende / stappen);
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    qint64 regels() const { return m_volgende / stappen; }

private:
    static constexpr int stappen = 7;

    static std::chrono::microseconds stap()
    {
        return std::chrono::microseconds(1'000'000 / regelsPerSeconde / (stappen + 1));
    }

    void tik()
    {
        while (m_begin + stap() * (m_volgende + m_volgende / stappen) <= Klok::now())
            zend(m_volgende++);
    }

    void zend(qint64 n)
    {
        const qint64 regel = n / stappen;
        const int stap = int(n % stappen);
        const QString ch = demoKanalen.at(regel % demoKanalen.size());
        const QStringList woorden = QString::fromUtf8(zinnen[regel % std::size(zinnen)]).split(' ');
        const auto deel = [&](int i) { return woorden.first(std::max<qsizetype>(1, woorden.size() * i / 5)).join(' '); };
        QJsonObject e;
        if (stap == 0 || stap == stappen - 1)
            e = {{"type", "speaking"}, {"ch", ch}, {"active", stap == 0}};
        else if (stap < stappen - 2)
            e = {{"type", "interim"}, {"ch", ch}, {"text", deel(stap)}, {"committed", stap > 1 ? deel(stap - 1) : ""},
                 {"ts", "20:15:07"}, {"off", 10.0 + regel}};
        else
            e = {{"type", "result"}, {"ch", ch}, {"text", woorden.join(' ')}, {"ts", "20:15:07"}, {"off", 10.0 + regel},
                 {"mid", 1'000'000 + regel}};
        QNetworkRequest verzoek(QUrl(QStringLiteral("http://127.0.0.1:%1/_sim/emit").arg(m_poort)));
        verzoek.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* r = m_nam.post(verzoek, QJsonDocument(e).toJson(QJsonDocument::Compact));
        connect(r, &QNetworkReply::finished, r, &QObject::deleteLater);
    }

    quint16 m_poort;
    QNetworkAccessManager m_nam;
    QTimer m_timer;
    Klok::time_point m_begin;
    qint64 m_volgende = 0;
};

void wachtWand(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        wachtOpIets(20);
}

// The body of a raw write to the engine's streams: built before the clock runs,
// so a burst's time is the engine's and the window's, not ours.
QByteArray ruwLichaam(const QByteArray& data)
{
    return QJsonDocument(QJsonObject{{"data", QString::fromUtf8(data)}}).toJson(QJsonDocument::Compact);
}

bool postRuw(quint16 poort, const QByteArray& lichaam)
{
    QNetworkAccessManager nam;
    QNetworkRequest verzoek(QUrl(QStringLiteral("http://127.0.0.1:%1/_sim/raw").arg(poort)));
    verzoek.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* r = nam.post(verzoek, lichaam);
    QEventLoop lus;
    QObject::connect(r, &QNetworkReply::finished, &lus, &QEventLoop::quit);
    lus.exec();
    const bool ok = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    r->deleteLater();
    return ok;
}

// A home, TMPDIR and screen of the child's own; the engine's scenario in its TMPDIR.
QProcessEnvironment omgeving(const QString& map, const QString& schermBestand)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"home", "tmp", "data", "config", "cache", "state", "run"})
        QDir().mkpath(map + QLatin1Char('/') + QLatin1String(sub));
    QFile(map + "/run").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("HOME", map + "/home");
    env.insert("TMPDIR", map + "/tmp");
    env.insert("XDG_DATA_HOME", map + "/data");
    env.insert("XDG_CONFIG_HOME", map + "/config");
    env.insert("XDG_CACHE_HOME", map + "/cache");
    env.insert("XDG_STATE_HOME", map + "/state");
    env.insert("XDG_RUNTIME_DIR", map + "/run");
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + schermBestand);
    // Offscreen has no vertical sync: a window's paints wait one 60 Hz frame, as on a screen.
    env.insert("QT_QPA_UPDATE_IDLE_TIME", "16");
    if (getuid() == 0)
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return env;
}

// Every thread of process pid (this one unless told) on `kernen`; threads
// started later take their starter's.
void zetKernen(const cpu_set_t& kernen, const QString& pid = QStringLiteral("self"))
{
    const QDir taken(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : taken.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(tid.toInt(), sizeof kernen, &kernen);
}

// The processes pid started, and theirs.
QStringList nazaten(const QString& pid)
{
    QStringList uit;
    const QDir taken(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : taken.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/%1/task/%2/children").arg(pid, tid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& kind : f.readAll().split(' '))
            if (!kind.trimmed().isEmpty())
                uit << QString::fromLatin1(kind.trimmed()) << nazaten(QString::fromLatin1(kind.trimmed()));
    }
    return uit;
}

// One side of a talking pair: the naive feed against an engine this process
// runs, or the window with the engine it starts itself.
class Kant {
public:
    struct Plan {
        QString map;
        QString scherm;
        // The window's run as its answers name it; empty for the naive feed.
        QByteArray fase;
        const char* titel;
    };
    struct Cpu {
        double cpu = 0;
        double hulp = 0;
    };

    Kant(const Plan& plan, int kern, const cpu_set_t* rest, bool tel, const QString& log)
        : m_plan(plan)
        , m_kern(kern)
        , m_rest(rest)
        , m_tel(tel)
        , m_log(log)
    {
    }

    // Started, brought to the state it is measured in, and talked to; false
    // when the naive feed's engine did not start.
    bool begin()
    {
        const QProcessEnvironment env = omgeving(m_plan.map, m_plan.scherm);
        quint16 poort = 0;
        if (naief()) {
            m_motor.emplace();
            m_motor->scenario() = QJsonObject{{"demo", true}, {"sim", true}};
            if (!m_motor->start())
                return false;
            poort = m_motor->poort();
            m_kind.emplace(QStringList{"--naief", QString::number(poort)}, env, m_log, m_kern);
            m_kind->wacht("verbonden");
        } else {
            poort = vrijePoort();
            StandIn::schrijfScenario(m_plan.map + "/tmp", QJsonObject{{"demo", true}, {"talk", false}});
            QStringList a{"--venster", QString::number(poort)};
            if (m_tel)
                a << "--tel";
            if (m_plan.fase == "welkom")
                a << "--welkom";
            m_kind.emplace(a, env, m_log, m_kern);
            m_kind->wacht("live");
            // The engine it started runs where the naive feed's does, apart from both sides.
            if (m_rest)
                for (const QString& pid : nazaten(QString::number(m_kind->proces.processId())))
                    zetKernen(*m_rest, pid);
            // Its boot settled before the talk begins.
            wachtWand(5000);
        }
        m_spreker.emplace(poort);
        m_spreker->start();
        return true;
    }

    void zegMeet(int seconden)
    {
        QByteArray regel = "meet " + QByteArray::number(seconden);
        if (!naief())
            regel += ' ' + m_plan.fase;
        m_kind->zeg(regel);
    }

    Cpu wachtCpu()
    {
        const QList<QByteArray> uit = m_kind->wacht("cpu");
        m_spreker->stop();
        // The window names its run first and adds its helpers' share.
        return naief() ? Cpu{uit.value(1).toDouble()} : Cpu{uit.value(2).toDouble(), uit.value(3).toDouble()};
    }

    const char* titel() const { return m_plan.titel; }
    qint64 pid() const { return m_kind->proces.processId(); }
    int kern() const { return m_kern; }

private:
    bool naief() const { return m_plan.fase.isEmpty(); }

    Plan m_plan;
    int m_kern;
    const cpu_set_t* m_rest;
    bool m_tel;
    QString m_log;
    // Ended in reverse: the speaker first, then the child, then its engine.
    std::optional<StandIn> m_motor;
    std::optional<Kind> m_kind;
    std::optional<Spreker> m_spreker;
};

double mediaan(QList<double> w)
{
    std::sort(w.begin(), w.end());
    if (w.isEmpty())
        return 0;
    const qsizetype m = w.size() / 2;
    return w.size() % 2 ? w[m] : (w[m - 1] + w[m]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList args = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i)
            a << QString::fromLocal8Bit(argv[i]);
        return a;
    }();
    const auto optie = [&](const char* naam, int standaard) {
        const qsizetype i = args.indexOf(QLatin1String(naam));
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : standaard;
    };
    const bool tel = args.contains(QStringLiteral("--tel"));
    if (args.value(0) == QLatin1String("--naief"))
        return naief(quint16(args.value(1).toInt()));
    if (args.value(0) == QLatin1String("--venster"))
        return venster(quint16(args.value(1).toInt()), tel, args.contains(QStringLiteral("--welkom")));

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int seconden = optie("--seconden", 10);
    const int rondes = std::max(1, optie("--rondes", 3));
    const int starts = optie("--starts", 5);
    const int stoten = optie("--stoten", 6);
    const int langMinuten = optie("--lang", 0);
    QTemporaryDir werk;
    // Kept when the bench fails, for the children's messages.
    werk.setAutoRemove(false);
    const QString log = werk.filePath("kinderen.log");
    // One screen at scale 1 and one of the same size in points at scale 2 (offscreen takes points).
    const auto schermBestand = [&](int schaal) {
        const QString pad = werk.filePath(QStringLiteral("scherm%1x.json").arg(schaal));
        QFile f(pad);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{QJsonObject{{"name", "bench"},
                                                                              {"x", 0},
                                                                              {"y", 0},
                                                                              {"width", breedte},
                                                                              {"height", hoogte},
                                                                              {"logicalDpi", 96},
                                                                              {"logicalBaseDpi", 96},
                                                                              {"dpr", schaal}}}}})
                    .toJson());
        return pad;
    };
    const QString scherm = schermBestand(1);
    const QString scherm2x = schermBestand(2);
    // The two sides of a talking pair on the last CPU this process may use; it
    // keeps the rest meanwhile.
    cpu_set_t alle;
    CPU_ZERO(&alle);
    QList<int> mogelijk;
    if (sched_getaffinity(0, sizeof alle, &alle) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &alle))
                mogelijk << c;
    const bool vast = mogelijk.size() >= 2;
    const int kern = vast ? mogelijk.last() : -1;
    cpu_set_t rest = alle;
    QStringList restNamen;
    if (vast) {
        CPU_CLR(kern, &rest);
        for (int c : mogelijk.first(mogelijk.size() - 1))
            restNamen << QString::number(c);
    }
    const QString kernen =
        vast ? QStringLiteral("both sides of a pair on CPU %1 (this process on %2)").arg(kern).arg(restNamen.join(QLatin1Char(',')))
             : QStringLiteral("not pinned: this process may run on %1 CPU only").arg(mogelijk.size());
    double belasting[3] = {};
    getloadavg(belasting, 3);
    std::printf("cores: %d, load %.2f %.2f %.2f, window %d x %d, %d lines/s, %d s per figure, talk in %d rounds of "
                "pairs side by side, %s\n",
                int(sysconf(_SC_NPROCESSORS_ONLN)), belasting[0], belasting[1], belasting[2], breedte, hoogte,
                regelsPerSeconde, seconden, rondes, qPrintable(kernen));
    std::printf("children's messages: %s\n", qPrintable(log));

    // (a) Launches: from the start of the process to its live main screen.
    const QString thuis = werk.filePath("venster");
    const auto scenario = [&] {
        return StandIn::schrijfScenario(thuis + "/tmp", QJsonObject{{"demo", true}, {"talk", false}});
    };
    QList<double> totBeeld, totVerbonden, totOpgestart;
    for (int i = 0; i <= starts; ++i) {
        const quint16 poort = vrijePoort();
        const QProcessEnvironment env = omgeving(thuis, scherm);
        scenario();
        const double begin = double(QDateTime::currentMSecsSinceEpoch());
        Kind k({"--venster", QString::number(poort)}, env, log);
        const QList<QByteArray> live = k.wacht("live");
        // The first launch makes the folders and caches: not counted.
        if (i == 0)
            continue;
        totBeeld << live.value(1).toDouble() - begin;
        totVerbonden << live.value(2).toDouble() - begin;
        totOpgestart << live.value(3).toDouble() - begin;
    }
    std::printf("launch (median of %d): first frame %.0f ms, main screen connected %.0f ms, boot screen gone %.0f ms\n",
                starts, mediaan(totBeeld), mediaan(totVerbonden), mediaan(totOpgestart));

    // (a2) The same launch over window frames another program placed: a pipe,
    // and a file far past what the program reads. Each is read with a bound,
    // so the launch should cost what a plain one costs.
    const QString standen = thuis + QStringLiteral("/data/Quillarn Chat/vensters.ini");
    const auto vreemdeStart = [&](const char* titel, const std::function<void()>& leg) {
        QList<double> beeld;
        for (int i = 0; i < std::max(1, starts / 2); ++i) {
            QFile::remove(standen);
            leg();
            const quint16 poort = vrijePoort();
            const QProcessEnvironment env = omgeving(thuis, scherm);
            scenario();
            const double begin = double(QDateTime::currentMSecsSinceEpoch());
            Kind k({"--venster", QString::number(poort)}, env, log);
            beeld << k.wacht("live").value(1).toDouble() - begin;
        }
        std::printf("launch over %s (median of %d): first frame %.0f ms\n", titel, int(beeld.size()), mediaan(beeld));
    };
    vreemdeStart("a pipe at the window frames", [&] { mkfifo(QFile::encodeName(standen).constData(), 0600); });
    vreemdeStart("200 MB of window frames", [&] {
        QFile f(standen);
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[Hoofdvenster]\n");
            f.resize(200LL << 20);
        }
    });
    QFile::remove(standen);

    // (b) Talking, in pairs side by side; only the pair's two sides run meanwhile.
    // Both are begun, then told to measure one right after the other, so their
    // seconds coincide.
    const auto paar = [&](const Kant::Plan& planA, const Kant::Plan& planB) {
        Kant a(planA, kern, vast ? &rest : nullptr, tel, log);
        Kant b(planB, kern, vast ? &rest : nullptr, tel, log);
        if (!a.begin() || !b.begin()) {
            std::printf("the stand-in did not start\n");
            std::exit(1);
        }
        wachtWand(3000);
        const auto waar = [](const Kant& k) {
            return k.kern() >= 0 ? QStringLiteral(" on CPU %1").arg(k.kern()) : QString();
        };
        std::printf("  (talking side by side from now: %s pid %lld%s, %s pid %lld%s)\n", a.titel(), a.pid(),
                    qPrintable(waar(a)), b.titel(), b.pid(), qPrintable(waar(b)));
        std::fflush(stdout);
        a.zegMeet(seconden);
        b.zegMeet(seconden);
        return std::pair{a.wachtCpu(), b.wachtCpu()};
    };
    if (vast)
        zetKernen(rest);
    // In rounds: the medians leave a stray round out.
    QList<double> naief1, naief2, venster1, hulp1, venster2, naastWelkom, welkomCpu, deel1, deel2, deelWelkom;
    for (int r = 1; r <= rondes; ++r) {
        const auto plan = [&](int p, const char* naam, const QString& schermPad, const char* fase, const char* titel) {
            return Kant::Plan{werk.filePath(QStringLiteral("ronde%1-paar%2-%3").arg(r).arg(p).arg(QLatin1String(naam))),
                              schermPad, fase, titel};
        };
        const auto [n1, v1] = paar(plan(1, "naief1x", scherm, "", "naive 1x"),
                                   plan(1, "venster1x", scherm, "praat", "window 1x"));
        const auto [n2, v2] = paar(plan(2, "naief2x", scherm2x, "", "naive 2x"),
                                   plan(2, "venster2x", scherm2x, "praat2x", "window 2x"));
        const auto [v3, w] = paar(plan(3, "venster1x", scherm, "praat", "window 1x"),
                                  plan(3, "welkom", scherm, "welkom", "welcome card"));
        naief1 << n1.cpu;
        naief2 << n2.cpu;
        venster1 << v1.cpu;
        hulp1 << v1.hulp;
        venster2 << v2.cpu;
        naastWelkom << v3.cpu;
        welkomCpu << w.cpu;
        deel1 << v1.cpu / n1.cpu;
        deel2 << v2.cpu / n2.cpu;
        deelWelkom << w.cpu / v3.cpu;
        std::printf("round %d at %d lines/s, %% of a core, side by side: naive 1x %.2f | window 1x %.2f (helpers "
                    "%.2f); naive 2x %.2f | window 2x %.2f; window 1x %.2f | welcome card %.2f; window / naive "
                    "%.2fx at 1x, %.2fx at 2x, welcome / window %.2fx\n",
                    r, regelsPerSeconde, n1.cpu, v1.cpu, v1.hulp, n2.cpu, v2.cpu, v3.cpu, w.cpu, deel1.last(),
                    deel2.last(), deelWelkom.last());
    }
    if (vast)
        zetKernen(alle);
    const double mNaief1 = mediaan(naief1);
    const double mNaief2 = mediaan(naief2);
    const double mVenster1 = mediaan(venster1);
    const double mVenster2 = mediaan(venster2);
    const double mWelkom = mediaan(welkomCpu);
    for (const auto& [schaal, cpu] : {std::pair{1, mNaief1}, std::pair{2, mNaief2}})
        std::printf("naive feed (QTextEdit, HTML line per result, scrolled and repainted) at %d lines/s, scale %d: "
                    "%.2f %% of a core (median of %d rounds)\n",
                    regelsPerSeconde, schaal, cpu, rondes);
    std::printf("window at %d lines/s, scale 1: %.2f %% of a core (helpers %.2f %%), naive feed %.2f %%: %.2fx the "
                "naive feed's (medians of %d rounds, side by side)\n",
                regelsPerSeconde, mVenster1, mediaan(hulp1), mNaief1, mediaan(deel1), rondes);
    std::printf("window at %d lines/s, scale 2: %.2f %% of a core, naive feed %.2f %%: %.2fx the naive feed's "
                "(medians of %d rounds, side by side)\n",
                regelsPerSeconde, mVenster2, mNaief2, mediaan(deel2), rondes);
    std::printf("window at %d lines/s with the welcome card of a first start over the feed: %.2f %% of a core, "
                "the feed alone beside it %.2f %%: %.2fx the feed alone (medians of %d rounds, side by side)\n",
                regelsPerSeconde, mWelkom, mediaan(naastWelkom), mediaan(deelWelkom), rondes);

    // (c) The window at rest, over a long run, and in bursts.
    const quint16 poort = vrijePoort();
    scenario();
    QStringList kindArgs{"--venster", QString::number(poort)};
    if (tel)
        kindArgs << "--tel";
    Kind k(kindArgs, omgeving(thuis, scherm), log);
    k.wacht("live");
    // The boot screen's way out and the first fetches are not rest.
    wachtWand(5000);
    std::printf("  (at rest from now: pid %lld)\n", k.proces.processId());
    std::fflush(stdout);
    k.zeg("meet " + QByteArray::number(seconden) + " rust");
    const QList<QByteArray> rust = k.wacht("cpu");
    std::printf("window at rest: %.2f %% of a core (helpers %.2f %%); PSS %.1f MB + %.1f MB in %d helper processes = %.1f MB\n",
                rust.value(2).toDouble(), rust.value(3).toDouble(), rust.value(4).toDouble(), rust.value(5).toDouble(),
                rust.value(6).toInt(), rust.value(4).toDouble() + rust.value(5).toDouble());

    Spreker spreker(poort);
    if (langMinuten > 0) {
        spreker.start();
        std::printf("long talk run, %d minutes, PSS, private and anonymous memory every 20 s:\n", langMinuten);
        QList<double> reeks;
        QList<double> eigen;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < qint64(langMinuten) * 60'000) {
            wachtWand(20'000);
            k.zeg("pss");
            const QList<QByteArray> m = k.wacht("pss");
            reeks << m.value(3).toDouble();
            eigen << m.value(2).toDouble();
            std::printf("  %4lld s: PSS %.1f MB, private %.1f MB, anonymous %.1f MB\n", t.elapsed() / 1000,
                        m.value(1).toDouble(), eigen.last(), reeks.last());
        }
        const auto band = [](const char* wat, const QList<double>& r) {
            const QList<double> laatste = r.mid(r.size() / 3);
            if (laatste.isEmpty())
                return;
            const auto [lo, hi] = std::minmax_element(laatste.begin(), laatste.end());
            std::printf("  last two thirds, %s: %.1f to %.1f MB (%.1f %% apart)\n", wat, *lo, *hi, (*hi - *lo) / *lo * 100);
        };
        band("anonymous", reeks);
        band("private (shares change with other programs)", eigen);
    }
    spreker.stop();
    wachtWand(2000);

    std::printf("bursts of %d results (PSS after each, the window settled):\n", stootGrootte);
    for (int i = 1; i <= stoten; ++i) {
        const qint64 eerste = qint64(i) * 10'000'000;
        const QByteArray proef = QByteArray::number(eerste + stootGrootte - 1);
        const QByteArray lichaam = ruwLichaam(resultaatStoot(stootGrootte, eerste));
        k.zeg("stoot result " + proef);
        k.wacht("klaar");
        if (!postRuw(poort, lichaam)) {
            std::printf("the engine refused the burst\n");
            return 1;
        }
        const QList<QByteArray> s = k.wacht("stoot");
        std::printf("  burst %d: acted on after %.0f ms, PSS %.1f MB (heap %.1f MB in use, %.1f MB free)\n", i,
                    s.value(1).toDouble(), s.value(2).toDouble(), s.value(3).toDouble(), s.value(4).toDouble());
    }
    if (stoten > 0) {
        const QString proef = QStringLiteral("proef-%1").arg(QDateTime::currentMSecsSinceEpoch());
        std::printf("  (chat burst from now: pid %lld)\n", k.proces.processId());
        std::fflush(stdout);
        const QByteArray lichaam = ruwLichaam(chatStoot(stootGrootte, proef));
        k.zeg("stoot chat " + proef.toLatin1());
        k.wacht("klaar");
        postRuw(poort, lichaam);
        const QList<QByteArray> s = k.wacht("stoot");
        k.zeg("dispatcher");
        const double alleen = k.wacht("dispatcher").value(1).toDouble();
        std::printf("chat burst of %d: the window acted on the next event after %.0f ms; the dispatcher alone %.0f ms "
                    "(%.0f ms more); PSS %.1f MB\n",
                    stootGrootte, s.value(1).toDouble(), alleen, s.value(1).toDouble() - alleen, s.value(2).toDouble());
    }
    werk.setAutoRemove(true);
    return 0;
}
