// The live feed against a naive baseline at 1000 x 800: a QTextEdit that gets one
// HTML line per final result, scrolled to the end and repainted after each, and
// the painted feed fed through the screen state by 8 talking channels, its paints
// held to about one per 16.7 ms frame as a display would.
#include "core/SchermOpslag.h"
#include "kit/FeedModellen.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "Maat.h"
#include "showfiles/view/ShowfileVenster.h"
#include "state/SchermStaat.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/model/FeedVenster.h"
#include "transcript/view/TranscriptFeed.h"
#include "transcript/view/TranscriptVlak.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int vakBreedte = 1000;
constexpr int vakHoogte = 800;
constexpr int kanalen = 8;
constexpr int regelsPerKanaal = 250;
constexpr int interimsPerRegel = 3;

double ms(Klok::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the calling thread, in ms: how busy the UI thread was over a phase.
double draadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Five keyword groups; the first flashes its lines.
QList<TrefwoordGroep> groepen()
{
    const QList<QStringList> woorden{{"zanger", "solist"}, {"cue"}, {"standby"}, {"volgspot"}, {"confetti", "doek"}};
    QList<TrefwoordGroep> uit;
    for (int g = 0; g < woorden.size(); ++g) {
        TrefwoordGroep groep;
        groep.naam = woorden.at(g).first();
        groep.kleur = Palet::keuzeLijst().at(g);
        groep.woorden = woorden.at(g);
        groep.flits = g == 0;
        uit << groep;
    }
    return uit;
}

// The groups in their stored form, as the state reads them.
QList<QJsonObject> ruw(const QList<TrefwoordGroep>& gs)
{
    QList<QJsonObject> uit;
    for (const TrefwoordGroep& g : gs)
        uit << QJsonObject{{"name", g.naam}, {"color", *g.kleur}, {"words", QJsonArray::fromStringList(g.woorden)},
                           {"flash", g.flits}};
    return uit;
}

const QStringList zinnen{
    QStringLiteral("Standby licht %1 en geluid, volgspot twee pakt de zanger op links"),
    QStringLiteral("Decor wissel na de pauze, licht %1 staat klaar en toneel meldt zich als alles vrij is"),
    QStringLiteral("Go cue %1"),
    QStringLiteral("Volgspot een iets breder op de solist bij de brug van nummer %1"),
    QStringLiteral("Confetti kanon armed, doek dicht na de buiging, nog %1 seconden"),
    QStringLiteral("Video staat klaar met de clip van de sponsor, geluid check op kanaal %1"),
};

QString tekstVan(int n)
{
    return zinnen.at(n % zinnen.size()).arg(n);
}

// Each channel in turn speaks a line: its interims grow word by word, then the result.
std::vector<QJsonObject> gebeurtenissen(int n = 0, int regels = regelsPerKanaal)
{
    std::vector<QJsonObject> uit;
    for (int r = 0; r < regels; ++r)
        for (int k = 0; k < kanalen; ++k, ++n) {
            const QString ch = QStringLiteral("k%1").arg(k + 1);
            const QStringList w = tekstVan(n).split(QLatin1Char(' '));
            qsizetype vorige = 0;
            for (int i = 1; i <= interimsPerRegel; ++i) {
                const qsizetype tot = std::max<qsizetype>(1, w.size() * i / (interimsPerRegel + 1));
                // Each interim grows by a word at least: one that changes nothing has nothing to paint.
                if (tot == std::exchange(vorige, tot))
                    continue;
                const QString tekst = w.first(tot).join(QLatin1Char(' '));
                uit.push_back({{"type", "interim"},
                               {"ch", ch},
                               {"text", tekst},
                               {"committed", w.first(std::max<qsizetype>(1, tot - 2)).join(QLatin1Char(' '))},
                               {"ts", "20:15:07"},
                               {"off", 1234.5 + n}});
            }
            uit.push_back(
                {{"type", "result"}, {"ch", ch}, {"text", tekstVan(n)}, {"mid", n}, {"ts", "20:15:07"}, {"off", 1234.5 + n}});
        }
    return uit;
}

QString html(const QString& ch, const QString& tekst, const QList<TrefwoordGroep>& gs)
{
    QStringList uit;
    for (const QString& woord : tekst.split(QLatin1Char(' '))) {
        QString kleur;
        for (const TrefwoordGroep& g : gs)
            for (const QString& k : g.woorden)
                if (woord.startsWith(k, Qt::CaseInsensitive))
                    kleur = *g.kleur;
        uit << (kleur.isEmpty() ? woord.toHtmlEscaped()
                                : QStringLiteral("<span style=\"color:%1\"><b>%2</b></span>").arg(kleur, woord.toHtmlEscaped()));
    }
    return QStringLiteral("<b>%1</b> <span style=\"color:#888\">20:15:07</span> %2").arg(ch, uit.join(QLatin1Char(' ')));
}

// The median of many paints of the whole widget into an image, at 1x and 2x;
// with a baseline's figures given, each next to its ratio to them.
std::array<double, 2> volleVerf(QWidget* w, const char* naam, std::optional<std::array<double, 2>> basis = {})
{
    std::array<double, 2> uit{};
    for (int k = 0; k < 2; ++k) {
        const qreal dpr = k + 1;
        QImage beeld(w->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        w->render(&beeld); // the first paint fills the caches
        Maat m;
        for (int i = 0; i < 100; ++i) {
            const auto t = Klok::now();
            w->render(&beeld);
            m.neem(t);
        }
        std::sort(m.ns.begin(), m.ns.end());
        uit[k] = m.ns[m.ns.size() / 2] / 1e6;
        if (basis)
            std::printf("  %s full paint at %gx: median %.2f ms (%.2fx the baseline's)\n", naam, dpr, uit[k],
                        uit[k] / (*basis)[k]);
        else
            std::printf("  %s full paint at %gx: median %.2f ms\n", naam, dpr, uit[k]);
    }
    return uit;
}

// Watches a window's paints: the feed paces itself to at most one per frame, so
// this only reports the end and the cost of every pass that painted the feed.
class Beeldklok : public QObject {
public:
    Beeldklok(QWidget* venster, std::function<int()> verven, std::function<void(Klok::time_point begin)> naVerf)
        : m_venster(venster)
        , m_verven(std::move(verven))
        , m_naVerf(std::move(naVerf))
    {
        venster->installEventFilter(this);
    }
    int verven = 0;
    std::vector<double> duren; // ms per paint

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_venster || e->type() != QEvent::UpdateRequest)
            return false;
        const auto nu = Klok::now();
        const int voor = m_verven();
        static_cast<QObject*>(m_venster)->event(e);
        if (m_verven() == voor)
            return true;
        ++verven;
        duren.push_back(ms(Klok::now() - nu));
        m_naVerf(nu);
        return true;
    }

private:
    QWidget* m_venster;
    std::function<int()> m_verven;
    std::function<void(Klok::time_point)> m_naVerf;
};

} // namespace

int main(int argc, char** argv)
{
    TijdelijkThuis thuis;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    SchermOpslag::zetModusVoorTest(true);

    const QList<TrefwoordGroep> gs = groepen();
    const std::vector<QJsonObject> stroom = gebeurtenissen();
    std::printf("cores: %d, window %d x %d, %d channels, %d lines, %zu events\n", QThread::idealThreadCount(), vakBreedte,
                vakHoogte, kanalen, kanalen * regelsPerKanaal, stroom.size());

    // (a) The baseline.
    double basisRegelsPerS = 0;
    std::array<double, 2> basisVerf{};
    double basisP50 = 0; // from a line's arrival to its paint, which follows at once
    double basisP99 = 0;
    {
        QTextEdit edit;
        edit.setReadOnly(true);
        edit.resize(vakBreedte, vakHoogte);
        edit.show();
        QCoreApplication::processEvents();
        Maat m;
        const auto begin = Klok::now();
        int regels = 0;
        for (const QJsonObject& e : stroom) {
            if (e.value("type") != QJsonValue("result"))
                continue;
            const auto t = Klok::now();
            edit.append(html(e.value("ch").toString(), e.value("text").toString(), gs));
            edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
            edit.viewport()->repaint();
            m.neem(t);
            ++regels;
        }
        basisRegelsPerS = regels / (ms(Klok::now() - begin) / 1000);
        std::printf("baseline (QTextEdit, HTML line per result, scrolled and repainted):\n");
        std::printf("  %.0f lines/s\n", basisRegelsPerS);
        std::sort(m.ns.begin(), m.ns.end());
        basisP50 = m.ns[m.ns.size() / 2] / 1e6;
        basisP99 = m.ns[m.ns.size() * 99 / 100] / 1e6;
        std::printf("  line to paint: p50 %.2f ms, p99 %.2f ms\n", basisP50, basisP99);
        basisVerf = volleVerf(edit.viewport(), "baseline");
    }

    // (b) The feed, fed through the screen state.
    SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
    s.trefwoorden().trefwoordGroepenUitRuw(ruw(gs));
    // Here a channel speaks again well within the time the state takes a late
    // interim after a result for an echo; in a show it speaks seconds later, so
    // every interim grows its row.
    s.tijden.onderdrukNaSluiten = std::chrono::milliseconds(0);
    RegelToestanden toestanden;
    {
        QList<ZijbalkStaat::Kanaal> lijst;
        for (int k = 0; k < kanalen; ++k)
            lijst.append({QStringLiteral("k%1").arg(k), QStringLiteral("Kanaal %1").arg(k), QStringLiteral("K%1").arg(k),
                          Palet::keuzeKleuren().at(k % Palet::keuzeKleuren().size()), true});
        s.zijbalk().neemKanalen(lijst);
    }

    // Every event handed to the state, when it came, and how far the feed got with them.
    std::vector<Klok::time_point> aankomst;
    size_t gelezen = 0; // what the feed's last read saw
    size_t klaar = 0;   // what the feed has laid out
    size_t geschilderd = 0;
    // An event the state takes without a change to the rows has nothing to paint
    // (a channel's interims within a moment of its last result are echoes): it
    // counts for the rate, not for the time to the screen.
    const FeedVenster peil(s.transcriptGebied().feed());
    constexpr Klok::time_point zonderWijziging = Klok::time_point::max();
    auto geef = [&](const QJsonObject& e, Klok::time_point wanneer) {
        const qint64 voor = peil.versie();
        s.verwerkGebeurtenis(e);
        aankomst.push_back(peil.versie() != voor ? wanneer : zonderWijziging);
    };

    // The pane as the screen builds it: rows from the screen state, chat, the speaking indicator.
    TranscriptVlak vlak(feedModellen(s), toestanden);
    TranscriptFeed& feed = *vlak.feed();
    QObject::connect(&feed, &TranscriptFeed::ingelezen, &feed, [&] { gelezen = aankomst.size(); });
    QObject::connect(&feed, &TranscriptFeed::bijgewerkt, &feed, [&] { klaar = gelezen; });
    vlak.resize(vakBreedte, vakHoogte);
    vlak.show();
    QCoreApplication::processEvents();

    Maat latentie;
    Maat totVerf; // to the start of the paint that shows it: the wait for a frame alone
    Beeldklok klok(&vlak, [&] { return feed.schilder().aantalVerven(); }, [&](Klok::time_point begin) {
        const auto eind = Klok::now();
        for (; geschilderd < klaar; ++geschilderd) {
            if (aankomst[geschilderd] == zonderWijziging)
                continue;
            latentie.ns.push_back(std::chrono::duration<double, std::nano>(eind - aankomst[geschilderd]).count());
            totVerf.ns.push_back(std::chrono::duration<double, std::nano>(begin - aankomst[geschilderd]).count());
        }
    });
    const auto drukLatentie = [&](const char* wanneer) {
        std::sort(klok.duren.begin(), klok.duren.end());
        std::printf("  paint %s: p50 %.2f ms, p99 %.2f ms\n", wanneer, klok.duren[klok.duren.size() / 2],
                    klok.duren[klok.duren.size() * 99 / 100]);
        klok.duren.clear();
        std::sort(latentie.ns.begin(), latentie.ns.end());
        const auto p = [&](double q) { return latentie.ns[size_t(q * double(latentie.ns.size() - 1))] / 1e6; };
        std::printf("  event to paint %s: p50 %.2f ms (%.2fx the baseline's), p99 %.2f ms (%.2fx), max %.2f ms (%zu events)\n",
                    wanneer, p(0.5), p(0.5) / basisP50, p(0.99), p(0.99) / basisP99, latentie.ns.back() / 1e6,
                    latentie.ns.size());
        latentie.ns.clear();
        std::sort(totVerf.ns.begin(), totVerf.ns.end());
        std::printf("  event to the start of its paint %s: p50 %.2f ms, p99 %.2f ms\n", wanneer,
                    totVerf.ns[totVerf.ns.size() / 2] / 1e6, totVerf.ns[size_t(0.99 * double(totVerf.ns.size() - 1))] / 1e6);
        totVerf.ns.clear();
    };

    std::printf("feed (the feed pane over SchermStaat, at most one paint per frame):\n");
    {
        // A flood: one event per turn of the event loop, as fast as the loop takes them.
        size_t n = 0;
        QTimer aanvoer;
        aanvoer.setInterval(0);
        QObject::connect(&aanvoer, &QTimer::timeout, &aanvoer, [&] {
            if (n == stroom.size()) {
                aanvoer.stop();
                return;
            }
            geef(stroom[n++], Klok::now());
        });
        const int vervenVoor = klok.verven;
        const double cpuVoor = draadMs();
        const auto begin = Klok::now();
        aanvoer.start();
        while (geschilderd < aankomst.size() || n < stroom.size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconden = ms(Klok::now() - begin) / 1000;
        const double bezig = (draadMs() - cpuVoor) / (seconden * 10);
        const double perS = double(stroom.size()) / seconden;
        std::printf("  %.0f events/s (%.1fx the baseline's lines/s), %.0f lines/s, %.1f paints/s, UI thread on a core %.0f%%, "
                    "%lld rows kept\n",
                    perS, perS / basisRegelsPerS, double(kanalen * regelsPerKanaal) / seconden,
                    double(klok.verven - vervenVoor) / seconden, bezig, qint64(feed.rijen().regels().size()));
        drukLatentie("in the flood");
    }
    {
        // A steady 500 events/s, far above talk but below the flood; each event
        // counts from when the state got it, as in the flood.
        const std::vector<QJsonObject> gestaag = gebeurtenissen(kanalen * regelsPerKanaal, 60);
        constexpr auto tussen = std::chrono::microseconds(2000);
        size_t n = 0;
        QTimer aanvoer;
        aanvoer.setTimerType(Qt::PreciseTimer);
        aanvoer.setInterval(1);
        const int vervenVoor = klok.verven;
        const double cpuVoor = draadMs();
        const auto begin = Klok::now();
        QObject::connect(&aanvoer, &QTimer::timeout, &aanvoer, [&] {
            for (; n < gestaag.size() && begin + n * tussen <= Klok::now(); ++n)
                geef(gestaag[n], Klok::now());
            if (n == gestaag.size())
                aanvoer.stop();
        });
        aanvoer.start();
        while (geschilderd < aankomst.size() || n < gestaag.size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double seconden = ms(Klok::now() - begin) / 1000;
        std::printf("  at 500 events/s: %.1f paints/s, UI thread on a core %.0f%%\n",
                    double(klok.verven - vervenVoor) / seconden, (draadMs() - cpuVoor) / (seconden * 10));
        drukLatentie("at 500 events/s");
    }

    // Settle: no reveal running, no row moving.
    const auto rust = [&] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10'000) {
            bool bezig = false;
            for (const TranscriptRegelWeergave& w : feed.rijen().regels())
                bezig = bezig || toestanden.beweegt(w.regel.id) || toestanden.van(w.regel.id).typTaak;
            if (!bezig)
                return;
            wachtOpIets(20);
        }
    };
    rust();
    const std::array<double, 2> feedVerf = volleVerf(feed.viewport(), "feed", basisVerf);

    // One new row, painted alone right after the feed laid it out: its first paint.
    {
        Maat rij;
        QImage beeld(feed.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        bool meten = false;
        auto verbinding = QObject::connect(&feed, &TranscriptFeed::bijgewerkt, &feed, [&] {
            if (!meten || feed.rijen().regels().isEmpty())
                return;
            meten = false;
            const qsizetype i = feed.rijen().regels().size() - 1;
            const qreal y0 = feed.indeling().positie() - TranscriptFeed::bovenRand;
            const QRect vak(0, int(std::floor(feed.indeling().rijTop(i) - y0)), feed.viewport()->width(),
                            int(std::ceil(feed.indeling().rijTop(i + 1) - feed.indeling().rijTop(i))));
            const auto t = Klok::now();
            feed.viewport()->render(&beeld, vak.topLeft(), QRegion(vak));
            rij.neem(t);
        });
        for (int n = 0; n < 100; ++n) {
            meten = true;
            const int nr = kanalen * (regelsPerKanaal + 60) + n;
            s.verwerkGebeurtenis({{"type", "result"},
                                  {"ch", "k1"},
                                  {"text", tekstVan(nr)},
                                  {"mid", nr},
                                  {"ts", "20:15:07"},
                                  {"off", 1234.5 + nr}});
            while (meten)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QObject::disconnect(verbinding);
        std::sort(rij.ns.begin(), rij.ns.end());
        const double med = rij.ns[rij.ns.size() / 2] / 1e6;
        std::printf("  appended row, first paint alone: median %.3f ms, p99 %.3f ms (%.3fx the baseline's full paint)\n",
                    med, rij.ns[rij.ns.size() * 99 / 100] / 1e6, med / basisVerf[0]);
    }

    // (c) The showfile window over 2 000 showfiles in 50 folders, beside the feed.
    {
        std::printf("showfile window (2000 showfiles in 50 folders):\n");
        QList<Showfile> veel;
        for (int i = 0; i < 2000; ++i) {
            const QString map = QStringLiteral("Seizoen %1").arg(i % 50);
            const QString naam = QStringLiteral("Voorstelling %1").arg(i);
            veel.append(Showfile(QJsonObject{{"name", naam},
                                             {"folder", map},
                                             {"path", QString(map + QLatin1Char('/') + naam + QStringLiteral(".qnshow"))},
                                             {"savedAt", QJsonValue(1773519247000.0 - i * 60'000.0)},
                                             {"vocab", QJsonArray{"cue"}}}));
        }
        QJsonArray presets;
        for (const Showfile& f : veel)
            presets.append(f.ruw());
        s.showfiles().pasLijstToe(QJsonObject{{"presets", presets}});
        s.showfiles().openVenster();
        QWidget scherm;
        scherm.setAttribute(Qt::WA_DontShowOnScreen);
        scherm.resize(1000, 700);
        scherm.show();
        QImage beeld(scherm.size(), QImage::Format_ARGB32_Premultiplied);
        const auto begin = Klok::now();
        auto* venster = new ShowfileVenster(s.showfiles(), &scherm);
        venster->show();
        QCoreApplication::sendPostedEvents();
        scherm.render(&beeld);
        const double eerste = ms(Klok::now() - begin);
        std::printf("  open to first paint: %.2f ms (target under 100 ms)\n", eerste);
        const std::array<double, 2> lijst = volleVerf(venster->lijstScroll()->viewport(), "list");
        for (int k = 0; k < 2; ++k)
            std::printf("  list full paint at %dx: %.2fx the feed's (target: no more than it)\n", k + 1,
                        lijst[k] / feedVerf[k]);
    }
    return 0;
}
