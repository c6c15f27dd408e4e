#include "controls/view/WebScroll.h"
#include "core/SchermOpslag.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/Kolommen.h"
#include "screen/view/MerkKnop.h"
#include "screen/view/VervagendeLijn.h"
#include "look/Bezier.h"
#include "state/SchermStaat.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/TranscriptRij.h"
#include "transcript/view/TranscriptVlak.h"
#include "transcript/view/Zoekvak.h"

#include <QTest>

#include <chrono>
#include <cmath>
#include <memory>

namespace tst_kolommen {

using namespace std::chrono_literals;

namespace {

// The views' observers run once per turn of the event loop.
void draai()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

using Opslag = QMap<QString, QString>;

// A screen state over the given store, the column row over it on a clock the
// test moves, and a right panel stand-in so all three columns are placed.
struct Rij {
    HandKlok klok;
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<KolomRij> rij;
    QWidget* rechts = nullptr;
    int breedtesGemeld = 0;

    explicit Rij(std::optional<Opslag> opslag = Opslag{}, int w = 1180, int h = 700)
    {
        SchermStaat::Opties o;
        o.opslag = std::move(opslag);
        staat = std::make_unique<SchermStaat>(o);
        rij = std::make_unique<KolomRij>(staat->panelen(), staat->transcript(),
                                         HoofdschermDelen::kolommen(*staat, AppFeiten{}), nullptr);
        rechts = new QWidget;
        rij->zetRechterPaneel(rechts);
        rij->bijBreedtes = [this](qreal, qreal) { ++breedtesGemeld; };
        rij->resize(w, h);
        rij->show();
        draai();
    }

    QRect links() const { return rij->links()->geometry(); }
    QRect midden() const { return rij->midden()->geometry(); }
    QRect rechtsVak() const { return rechts->geometry(); }

    void verstrijk(double ms) { klok.verstrijk(ms); }
};

TxRegel regel(qint64 id)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = QStringLiteral("regel %1 standby").arg(id);
    r.t = QStringLiteral("20:14:03");
    return r;
}

double gevouwen(double van, double naar, double fractie)
{
    return van + (naar - van) * Bezier::waarde(fractie, 0.22, 0.61, 0.36, 1.0);
}

} // namespace

class TstKolommen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SchermOpslag::zetModusVoorTest(true); }

    // A fold is stored as it happens; a new state over the same store file
    // comes back with the same columns folded, and only "1" means folded.
    void vouwenBlijftBewaard()
    {
        {
            SchermStaat eerste;
            QVERIFY(!eerste.panelen().linksIngeklapt.ongevolgd());
            eerste.panelen().wisselLinks();
            eerste.panelen().wisselRechts();
            eerste.panelen().wisselRechts(); // folded and open again: stays open
        }
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad().value("qn_leftCollapsed"), QStringLiteral("1"));
        QCOMPARE(SchermOpslag::laad().value("qn_rightCollapsed"), QStringLiteral("0"));

        Rij r(std::nullopt);
        QVERIFY(r.staat->panelen().linksIngeklapt.ongevolgd());
        QVERIFY(!r.staat->panelen().rechtsIngeklapt.ongevolgd());
        // Restored widths are taken at once, not animated from open.
        QVERIFY(!r.rij->animeert());
        QCOMPARE(r.links().width(), 22);
        QCOMPARE(r.rechtsVak().width(), 208);

        r.staat->panelen().wisselLinks();
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad().value("qn_leftCollapsed"), QStringLiteral("0"));
    }

    void opgeslagenWaarde_data()
    {
        QTest::addColumn<std::optional<QString>>("waarde");
        QTest::addColumn<int>("breedte");
        QTest::newRow("1 folds") << std::optional<QString>("1") << 22;
        QTest::newRow("0 opens") << std::optional<QString>("0") << 208;
        QTest::newRow("true is not 1") << std::optional<QString>("true") << 208;
        QTest::newRow("missing opens") << std::optional<QString>() << 208;
    }
    void opgeslagenWaarde()
    {
        QFETCH(std::optional<QString>, waarde);
        QFETCH(int, breedte);
        Opslag opslag;
        if (waarde) {
            opslag.insert("qn_leftCollapsed", *waarde);
            opslag.insert("qn_rightCollapsed", *waarde);
        }
        Rij r(opslag);
        QCOMPARE(r.links().width(), breedte);
        QCOMPARE(r.rechtsVak().width(), breedte);
    }

    // The three columns at a few window widths: the sides at 208 or 22, the
    // middle in the rest; the middle's own stack top to bottom.
    void plaatsing_data()
    {
        QTest::addColumn<int>("venster");
        QTest::addColumn<bool>("linksDicht");
        QTest::addColumn<bool>("rechtsDicht");
        QTest::addColumn<int>("middenX");
        QTest::addColumn<int>("middenW");
        QTest::newRow("1180 both open") << 1180 << false << false << 208 << 764;
        QTest::newRow("1180 left folded") << 1180 << true << false << 22 << 950;
        QTest::newRow("900 right folded") << 900 << false << true << 208 << 670;
        QTest::newRow("700 both folded: W - 44") << 700 << true << true << 22 << 656;
        QTest::newRow("1600 both open") << 1600 << false << false << 208 << 1184;
        QTest::newRow("400: narrower than both sides") << 400 << false << false << 208 << 0;
    }
    void plaatsing()
    {
        QFETCH(int, venster);
        QFETCH(bool, linksDicht);
        QFETCH(bool, rechtsDicht);
        QFETCH(int, middenX);
        QFETCH(int, middenW);
        Opslag opslag{{"qn_leftCollapsed", linksDicht ? "1" : "0"}, {"qn_rightCollapsed", rechtsDicht ? "1" : "0"}};
        const int h = 640;
        Rij r(opslag, venster, h);

        QCOMPARE(r.links(), QRect(0, 0, middenX, h));
        QCOMPARE(r.midden(), QRect(middenX, 0, middenW, h));
        const int rechtsW = rechtsDicht ? 22 : 208;
        QCOMPARE(r.rechtsVak(), QRect(std::max(middenX, venster - rechtsW), 0, rechtsW, h));
        if (middenW == 0)
            return;

        MiddenKolom* m = r.rij->midden();
        const QRect balk = m->bovenbalk()->geometry();
        QCOMPARE(balk, QRect(0, 0, middenW, 52));
        const QRect veld(m->berichtveld()->mapTo(m, QPoint(0, 0)), m->berichtveld()->size());
        QCOMPARE(veld, QRect(0, h - 44, middenW, 44));
        // No banner applies: the feed fills everything between the bar and the field.
        const QRect feed(m->feedVak()->mapTo(m, QPoint(0, 0)), m->feedVak()->size());
        QCOMPARE(feed, QRect(0, 52, middenW, h - 52 - 44));
        QCOMPARE(m->vlak()->geometry(), m->feedVak()->rect());
    }

    // Folding the sidebar leaves the strip and the divider; the brand and the
    // list go, and come back when it opens.
    void ingeklaptLinks()
    {
        Rij r;
        LinkerPaneel* l = r.rij->links();
        QVERIFY(l->merk()->isVisible());
        QVERIFY(l->scroll()->isVisible());
        QCOMPARE(l->merk()->pos(), QPoint(16, 18));
        QCOMPARE(l->lijn()->geometry(), QRect(207, 0, 1, 700));
        QVERIFY(!l->lijn()->horizontaal());
        QCOMPARE(l->lijn()->tot(), 0.16);

        r.staat->panelen().wisselLinks();
        draai();
        QVERIFY(!l->merk()->isVisible());
        QVERIFY(!l->scroll()->isVisible());
        QVERIFY(l->lijn()->isVisible());
        r.verstrijk(200);
        QCOMPARE(l->lijn()->geometry(), QRect(21, 0, 1, 700));

        r.staat->panelen().wisselLinks();
        draai();
        QVERIFY(l->merk()->isVisible());
        QVERIFY(l->scroll()->isVisible());
    }

    // A fold moves the widths over 0.2 s on the curve (0.22, 0.61, 0.36, 1);
    // a turn halfway starts from where the width stands.
    void vouwAnimatie()
    {
        Rij r;
        const int gemeld = r.breedtesGemeld;
        r.staat->panelen().wisselLinks();
        draai();
        QVERIFY(r.rij->animeert());
        QCOMPARE(r.links().width(), 208);

        r.verstrijk(50);
        const double kwart = gevouwen(208, 22, 0.25);
        QCOMPARE(r.rij->linksBreedte(), kwart);
        QCOMPARE(r.links().width(), int(std::lround(kwart)));
        QCOMPARE(r.midden().x(), r.links().width());
        QCOMPARE(r.midden().width(), 1180 - 208 - r.links().width());
        QVERIFY(r.breedtesGemeld > gemeld);

        r.verstrijk(150);
        QVERIFY(!r.rij->animeert());
        QCOMPARE(r.links().width(), 22);
        QCOMPARE(r.midden(), QRect(22, 0, 1180 - 22 - 208, 700));

        // Both sides at once, the right one reversed halfway.
        r.staat->panelen().wisselLinks();
        r.staat->panelen().wisselRechts();
        draai();
        r.verstrijk(100);
        const double half = gevouwen(208, 22, 0.5);
        QCOMPARE(r.rij->rechtsBreedte(), half);
        QCOMPARE(r.rij->linksBreedte(), gevouwen(22, 208, 0.5));
        r.staat->panelen().wisselRechts();
        draai();
        QCOMPARE(r.rij->rechtsBreedte(), half);
        r.verstrijk(100);
        QCOMPARE(r.rij->linksBreedte(), 208.0);
        QCOMPARE(r.rij->rechtsBreedte(), gevouwen(half, 208, 0.5));
        QVERIFY(r.rij->animeert());
        r.verstrijk(100);
        QVERIFY(!r.rij->animeert());
        QCOMPARE(r.rechtsVak(), QRect(1180 - 208, 0, 208, 700));
        QCOMPARE(r.midden(), QRect(208, 0, 764, 700));
    }

    // A row's state lives as long as its line: what the full store drops goes with
    // it (a burst would otherwise leave one state per line ever seen), what it
    // still holds keeps its state, and an emptied transcript keeps none.
    void rijToestandenGaanMetHunRegels()
    {
        Rij r;
        RegelToestanden& toestanden = r.rij->midden()->toestanden();
        QList<TxRegel> lijst;
        for (qint64 id = 1; id <= 5; ++id) {
            lijst.append(regel(id));
            toestanden.bijwerken(regel(id));
        }
        ontvangRegels(r.staat->transcript(), r.staat->ontvangst, lijst);
        draai();
        for (qint64 id = 1; id <= 5; ++id)
            QVERIFY(toestanden.heeft(id));

        // The store fills to its cap and drops its oldest three.
        lijst.clear();
        for (qint64 id = 6; id <= TranscriptStaat::maxRegels + 3; ++id) {
            lijst.append(regel(id));
            if (id <= 8)
                toestanden.bijwerken(regel(id));
        }
        ontvangRegels(r.staat->transcript(), r.staat->ontvangst, lijst);
        draai();
        for (qint64 id = 1; id <= 8; ++id)
            QCOMPARE(toestanden.heeft(id), id >= 4);

        r.staat->transcript().wisRegels();
        draai();
        QCOMPARE(toestanden.aantal(), 0);
    }

    void feedPerFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("chat");
        QTest::newRow("local chat") << "__chat__" << true;
        QTest::newRow("all") << "all" << false;
        QTest::newRow("channel") << "1" << false;
        QTest::newRow("group") << "g:1001" << false;
        QTest::newRow("peer chat") << "chat:h1" << false;
        QTest::newRow("chat prefix only") << "__chat__ " << false;
    }
    // The chat filter swaps the whole feed view; the field stays at the bottom.
    void feedPerFilter()
    {
        QFETCH(QString, filter);
        QFETCH(bool, chat);
        Rij r;
        MiddenKolom* m = r.rij->midden();
        QVERIFY(m->transcriptVlak());
        QVERIFY(m->leegHint());
        RegelToestanden* toestanden = &m->toestanden();
        QPointer<QWidget> eerste = m->vlak();

        QWidget* gemeld = nullptr;
        m->bijNieuwVlak = [&](QWidget* v) { gemeld = v; };
        r.staat->panelen().kiesFilter(filter);
        draai();
        QCOMPARE(bool(m->chatVlak()), chat);
        QCOMPARE(bool(m->transcriptVlak()), !chat);
        QCOMPARE(m->vlak() == eerste.data(), !chat);
        QCOMPARE(gemeld, chat ? m->vlak() : nullptr);
        QVERIFY(m->vlak()->isVisible());
        QCOMPARE(m->vlak()->geometry(), m->feedVak()->rect());
        QCOMPARE(m->berichtveld()->height(), 44);
        QCOMPARE(m->berichtveld()->mapTo(m, QPoint(0, 0)).y(), 700 - 44);

        // And back: a fresh transcript pane over the same row states.
        r.staat->panelen().kiesFilter(QStringLiteral("all"));
        draai();
        QVERIFY(m->transcriptVlak());
        QCOMPARE(&m->toestanden(), toestanden);
        QTRY_VERIFY(chat ? eerste.isNull() : eerste.data() == m->vlak());
    }

    void zoekvak_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("zichtbaar");
        QTest::newRow("closed, no term") << false << "" << false;
        QTest::newRow("open") << true << "" << true;
        QTest::newRow("closed with a term left") << false << "regie" << true;
    }
    void zoekvak()
    {
        QFETCH(bool, open);
        QFETCH(QString, term);
        QFETCH(bool, zichtbaar);
        Rij r;
        if (open)
            r.staat->panelen().openZoeken();
        r.staat->panelen().zetZoekterm(term);
        draai();
        MiddenKolom* m = r.rij->midden();
        QCOMPARE(m->zoekvak()->isVisible(), zichtbaar);
        QCOMPARE(m->zoekvak()->geometry().topLeft(), QPoint(12, 6));
        QCOMPARE(m->zoekvak()->width(), m->feedVak()->width() - 24);
        // It floats over the pane, also after the pane swaps.
        r.staat->panelen().kiesFilter(QStringLiteral("__chat__"));
        draai();
        const QObjectList kinderen = m->feedVak()->children();
        QVERIFY(kinderen.indexOf(m->zoekvak()) > kinderen.indexOf(m->vlak()));
    }

    void hintTekst_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("eerste");
        QTest::addColumn<QString>("tweede");
        QTest::newRow("en") << "en" << "Ready to listen" << "waiting for audio…";
        QTest::newRow("nl") << "nl" << "Klaar om te luisteren" << "wachten op audio…";
        // No translation files here: a further language falls back to the English.
        QTest::newRow("other") << "de" << "Ready to listen" << "waiting for audio…";
    }
    void hintTekst()
    {
        QFETCH(QString, taal);
        QFETCH(QString, eerste);
        QFETCH(QString, tweede);
        const TijdelijkeTaal ui(taal);
        LeegHint h(taal);
        QCOMPARE(h.eerste(), eerste);
        QCOMPARE(h.tweede(), tweede);
        QCOMPARE(h.sizeHint().height(), 34); // 12 + 17.5 + 4
    }

    // Clear on coming on screen, fading in from 0.6 s to 1.0 s; at once with
    // reduce motion; every new appearance starts over.
    void hintVervaagtIn()
    {
        HandPlanner planner;
        HandKlok klok;
        QWidget ouder;
        auto* h = new LeegHint(QStringLiteral("en"), &ouder);
        ouder.show();
        QCOMPARE(h->dekking(), 0.0);
        klok.verstrijk(599);
        planner.verstrijk(599ms);
        QCOMPARE(h->dekking(), 0.0);
        klok.verstrijk(1);
        planner.verstrijk(1ms);
        QVERIFY(h->zichtbaar());
        QCOMPARE(h->dekking(), 0.0);
        klok.verstrijk(200);
        const double midden = Bezier::waarde(0.5, 0.16, 1.0, 0.3, 1.0);
        QCOMPARE(h->dekking(), midden);
        klok.verstrijk(200);
        QCOMPARE(h->dekking(), 1.0);
        QCOMPARE(klok.aantalLopend(), 0);

        h->hide();
        h->show();
        QCOMPARE(h->dekking(), 0.0);
        h->zetRustig(true);
        QCOMPARE(h->dekking(), 1.0);
        h->zetRustig(false);
        planner.verstrijk(600ms);
        klok.verstrijk(400);
        QCOMPARE(h->dekking(), 1.0);

        // Gone before the wait ends: nothing fires into it.
        h->hide();
        h->show();
        delete h;
        planner.verstrijk(1s);
    }

    // With the desktop's reduce motion the main screen's empty-feed hint is there at
    // once, at full strength, without a wait or a fade.
    void hintRustigBijMinderBeweging()
    {
        qputenv("QN_MINDER_BEWEGING", "1");
        const auto terug = qScopeGuard([] { qunsetenv("QN_MINDER_BEWEGING"); });
        HandPlanner planner;
        Rij r;
        LeegHint* hint = r.rij->midden()->leegHint();
        QVERIFY(hint);
        QCOMPARE(hint->dekking(), 1.0);
        hint->hide();
        const int gepland = planner.aantalGepland();
        hint->show();
        QVERIFY(hint->zichtbaar());
        QCOMPARE(hint->dekking(), 1.0);
        QCOMPARE(planner.aantalGepland(), gepland);
    }

    // The empty transcript shows the hint in the interface language and follows a switch.
    void hintVolgtTaal()
    {
        Rij r;
        MiddenKolom* m = r.rij->midden();
        QCOMPARE(m->leegHint()->taal(), QStringLiteral("nl"));
        const TijdelijkeTaal engels(QStringLiteral("en"));
        draai();
        QCOMPARE(m->leegHint()->eerste(), QStringLiteral("Ready to listen"));
    }
};

QN_TEST_MAIN(TstKolommen)
} // namespace tst_kolommen
#include "tst_kolommen.moc"
