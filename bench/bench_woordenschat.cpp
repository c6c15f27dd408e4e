// The vocabulary page with a large list, in a window of the drawer's page
// width: a keystroke in the add field and in the search field to the page
// repainted (goal: one 60 Hz frame, 16.7 ms), and an import of 2000 new words
// to the page repainted (goal: 100 ms). The engine is a socket that takes the
// vocabulary request and never answers, so nothing is put back meanwhile.
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/SFInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "Maat.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int woorden = 5000;
constexpr int nieuw = 2000;
constexpr int breedte = 461;
constexpr int hoogte = 800;
constexpr double frameMs = 1000.0 / 60;

// Names and words as an operator collects them: mostly clean, some suspicious.
QString woord(int i, const char* soort)
{
    static const QStringList stammen{QStringLiteral("Anna"), QStringLiteral("Volgspot"), QStringLiteral("Regie"),
                                     QStringLiteral("Decor"), QStringLiteral("Confetti"), QStringLiteral("Brug"),
                                     QStringLiteral("Sportpaleis"), QStringLiteral("Crwth"), QStringLiteral("B52")};
    return stammen.at(i % stammen.size()) + QLatin1String(soort) + QString::number(i);
}

struct Pagina {
    SchermStaat staat{[] {
        SchermStaat::Opties o;
        o.overstapAan = false;
        o.opslag = QMap<QString, QString>{};
        return o;
    }()};
    QWidget venster;
    WoordenschatPagina* pagina;

    Pagina()
    {
        QStringList lijst;
        for (int i = 0; i < woorden; ++i)
            lijst << woord(i, "");
        staat.motor().zetVocab(lijst);
        venster.resize(breedte, hoogte);
        pagina = new WoordenschatPagina(staat.woordenschat(), staat.motor(), &venster);
        pagina->setGeometry(venster.rect());
        venster.show();
        QCoreApplication::processEvents();
        venster.repaint();
    }

    // Until the page is laid out and painted anew.
    void geschilderd()
    {
        QCoreApplication::processEvents();
        venster.repaint();
    }
};

double ms(Klok::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of this thread in ns: the work itself, whatever else the machine runs.
double draadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// One step timed by the clock on the wall and by the thread's own CPU time.
struct Stap {
    Maat wand;
    Maat cpu;
    template <class F>
    void neem(F&& stap)
    {
        const double c0 = draadNs();
        const auto t0 = Klok::now();
        stap();
        wand.neem(t0);
        cpu.ns.push_back(draadNs() - c0);
    }
};

double mediaan(Maat& m)
{
    std::sort(m.ns.begin(), m.ns.end());
    return m.ns[m.ns.size() / 2] / 1e6;
}

void druk(const char* naam, Stap& s, double doel)
{
    const double wand = mediaan(s.wand);
    const double cpu = mediaan(s.cpu);
    const double slechtsteWand = s.wand.ns.back() / 1e6;
    const double slechtsteCpu = s.cpu.ns.back() / 1e6;
    std::printf("  %-24s wall median %6.2f, worst %6.2f ms; CPU median %6.2f, worst %6.2f ms over %zu (goal %.1f ms: %s)\n",
                naam, wand, slechtsteWand, cpu, slechtsteCpu, s.wand.ns.size(), doel,
                slechtsteCpu <= doel ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SchermOpslag::zetModusVoorTest(true);
    QTcpServer stil;
    stil.listen(QHostAddress::LocalHost);
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(stil.serverPort())));
    double last[3] = {};
    getloadavg(last, 3);
    std::printf("cores: %d, load %.1f, page %d x %d, %d words; a goal holds for the worst CPU time of the step\n",
                QThread::idealThreadCount(), last[0], breedte, hoogte, woorden);

    {
        const auto t = Klok::now();
        Pagina p;
        std::printf("  %-24s %.1f ms, every word measured after %.1f ms\n", "page built and painted", ms(Klok::now() - t),
                    [&] {
                        while (!p.pagina->alleGemeten())
                            QCoreApplication::processEvents();
                        return ms(Klok::now() - t);
                    }());

        // Typing a word to add: the warning under the field follows each key.
        InvoerVeld* invoer = p.pagina->findChild<SFInvoer*>(QStringLiteral("vocab-nieuw"))->veld();
        invoer->setFocus();
        Stap toevoegen;
        for (int ronde = 0; ronde < 6; ++ronde)
            for (const QChar c : QStringLiteral("Crwthx"))
                toevoegen.neem([&] {
                    QTest::keyClick(invoer, c.toLatin1());
                    p.geschilderd();
                });
        druk("keystroke, add field", toevoegen, frameMs);

        // Searching: each key narrows or widens what shows.
        InvoerVeld* zoek = p.pagina->findChild<SFInvoer*>(QStringLiteral("vocab-zoek"))->veld();
        zoek->setFocus();
        Stap zoeken;
        for (int ronde = 0; ronde < 4; ++ronde) {
            for (const QChar c : QStringLiteral("ann1"))
                zoeken.neem([&] {
                    QTest::keyClick(zoek, c.toLatin1());
                    p.geschilderd();
                });
            for (int i = 0; i < 4; ++i)
                zoeken.neem([&] {
                    QTest::keyClick(zoek, Qt::Key_Backspace);
                    p.geschilderd();
                });
        }
        druk("keystroke, search field", zoeken, frameMs);
    }

    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("nieuw.txt"));
        QFile f(pad);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < nieuw; ++i)
            f.write((woord(i, "x") + QLatin1Char('\n')).toUtf8());
        f.close();
        Stap importeren;
        Stap gemeten;
        for (int ronde = 0; ronde < 5; ++ronde) {
            Pagina p;
            while (!p.pagina->alleGemeten())
                QCoreApplication::processEvents();
            importeren.neem([&] {
                p.pagina->importeerBestand(pad);
                p.geschilderd();
            });
            // The words out of sight are measured a slice per turn afterwards.
            gemeten.neem([&] {
                while (!p.pagina->alleGemeten())
                    QCoreApplication::processEvents();
            });
            if (p.staat.motor().vocab.ongevolgd().size() != woorden + nieuw)
                std::printf("  the import added %lld words, not %d\n",
                            qlonglong(p.staat.motor().vocab.ongevolgd().size() - woorden), nieuw);
        }
        druk("import of 2000 words", importeren, 100);
        std::printf("  %-24s wall median %6.2f ms, CPU median %6.2f ms, in slices of %lld words with the window\n"
                    "  %-24s answering between them\n",
                    "then the rest measured", mediaan(gemeten.wand), mediaan(gemeten.cpu),
                    qlonglong(WoordenschatPagina::meetPerBeurt), "");
    }
    zetMotorBasisURL({});
    return 0;
}
