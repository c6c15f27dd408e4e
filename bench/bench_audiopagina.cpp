// The audio page opened over an engine that holds many speakers: the main
// thread's CPU time from the drawer's page choice to the list's first paint with its rows,
// a page of scrolling to its paint, and the
// memory the open page holds beside the same page with a handful of speakers.
// Each size runs in a process of its own, so one run's heap does not carry
// into the next.
#include "audio/view/AudioPagina.h"
#include "audio/view/KanaalLijst.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/ScrollRond.h"
#include "core/MotorKlant.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/PaginaVlak.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include "Maat.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Counts the paints a widget gets.
class Verfteller : public QObject {
public:
    int keer = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++keer;
        return false;
    }
};

double draadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QJsonArray sprekers(int n)
{
    QJsonArray uit;
    for (int i = 0; i < n; ++i)
        uit.append(QJsonObject{{"name", QStringLiteral("Spreker %1").arg(i + 1)},
                               {"device_index", 1},
                               {"device_name", "Mackie Onyx 8"},
                               {"device_sr", 48000},
                               {"input_channel", i % 8 + 1}});
    return uit;
}

// One size in this process; prints "ms kiB scrollms".
int meet(int argc, char** argv, int aantal)
{
    QApplication app(argc, argv);
    Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
    TijdelijkThuis thuis;
    HandPlanner planner;
    HandKlok klok;
    StandIn motor;
    if (!motor.start())
        return 2;
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
    if (motor.post("/configure", QJsonObject{{"speakers", sprekers(aantal)}}).status != 200)
        return 3;
    TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    SchermStaat::Opties opties{false, QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}};
    SchermStaat staat(std::move(opties));
    // The engine's greeting on its event stream brings its configuration.
    RuweStroom stroom(motor.poort());
    if (!stroom.open())
        return 6;
    const std::optional<QJsonObject> config = stroom.wachtOpType(QStringLiteral("config"));
    if (!config)
        return 7;
    staat.verwerkGebeurtenis(*config);
    Hoofdscherm scherm(staat, AppFeiten{}, [] {});
    scherm.resize(1180, 760);
    scherm.show();
    if (!QTest::qWaitForWindowExposed(&scherm))
        return 4;
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // The drawer open on another page first: its first build is not the page's cost.
    staat.opdrachten().openInstellingen(LadePagina::info);
    QCoreApplication::processEvents();
    klok.verstrijk(InstellingenLade::toonDuur + InstellingenLade::verbergDuur);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    const long voor = priveKiB();
    const Klok::time_point begin = Klok::now();
    const double cpuBegin = draadMs();
    staat.lade().kiesInstellingenPagina(QStringLiteral("audio"));
    QCoreApplication::processEvents();
    klok.verstrijk(InstellingenLade::toonDuur + InstellingenLade::verbergDuur);
    auto* pagina = scherm.lade() ? dynamic_cast<AudioPagina*>(scherm.lade()->paginaVlak()->pagina()) : nullptr;
    if (!pagina)
        return 5;
    // The rows come with the engine's answer; its wait is no work of ours, so
    // the figure is this thread's CPU time up to the first paint with rows.
    Verfteller verf;
    pagina->lijst()->installEventFilter(&verf);
    // The thread sleeps until the next event: a loop that spins while the
    // engine answers would count its own turns as the page's work.
    QTimer wek;
    wek.start(50);
    int metRijen = -1;
    while (Klok::now() - begin < std::chrono::minutes(10)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (metRijen < 0 && pagina->lijst()->height() > KanaalLijst::onderMarge)
            metRijen = verf.keer;
        if (metRijen >= 0 && verf.keer > metRijen)
            break;
    }
    const double ms = draadMs() - cpuBegin;
    wek.stop();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const long na = priveKiB();

    // Pages down the list, each to its paint.
    double scrollMs = 0;
    if (QAbstractScrollArea* s = scrollRond(pagina->lijst())) {
        QScrollBar* balk = s->verticalScrollBar();
        Maat stap;
        for (int i = 0; i < 40 && balk->value() < balk->maximum(); ++i) {
            const int oud = verf.keer;
            const Klok::time_point t = Klok::now();
            balk->setValue(balk->value() + s->viewport()->height());
            while (verf.keer == oud && Klok::now() - t < std::chrono::seconds(10))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            stap.neem(t);
        }
        if (!stap.ns.empty()) {
            std::sort(stap.ns.begin(), stap.ns.end());
            scrollMs = stap.ns[std::min(stap.ns.size() - 1, size_t(0.99 * double(stap.ns.size())))] / 1e6;
        }
    }
    std::printf("%.1f %ld %.2f\n", ms, na - voor, scrollMs);
    zetMotorBasisURL({});
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--kanalen") == 0)
        return meet(argc, argv, QByteArray(argv[2]).toInt());

    std::printf("audio page opened over the engine's speakers (each size in its own process):\n");
    double klein[3] = {0, 0, 0};
    for (const int n : {10, 10000}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("--kanalen"), QString::number(n)};
        QProcessEnvironment omg = QProcessEnvironment::systemEnvironment();
        if (!omg.contains(QStringLiteral("QT_QPA_PLATFORM")))
            omg.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(omg);
        p.start(QString::fromLocal8Bit(argv[0]), args);
        p.waitForFinished(-1);
        const QList<QByteArray> d = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || d.size() != 3) {
            std::printf("  %5d speakers: failed (exit %d)\n", n, p.exitCode());
            continue;
        }
        const double ms = d[0].toDouble();
        const double mb = d[1].toDouble() / 1024.0;
        const double scroll = d[2].toDouble();
        std::printf("  %5d speakers: CPU to the first paint with rows %.1f ms, page holds %.1f MB, a page of scrolling to its paint p99 %.2f ms\n",
                    n, ms, mb, scroll);
        if (n == 10) {
            klein[0] = ms;
            klein[1] = mb;
        } else {
            std::printf("  goals: first paint <= 100 ms (%s), memory <= 50 MB over 10 speakers' %.1f MB (%.1f MB more: %s)\n",
                        ms <= 100 ? "met" : "MISSED", klein[1], mb - klein[1], mb - klein[1] <= 50 ? "met" : "MISSED");
        }
    }
    return 0;
}
