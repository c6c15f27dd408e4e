// The guided tour over the whole main screen: the welcome card after the boot
// on a fresh store, its three ways on, and the overlay paged through with the
// arrows and its buttons, opening the drawer's pages, unfolding the panels and
// folding them back at the end; Escape ends it from anywhere.
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "kit/Beeldverschil.h"
#include "kit/BootAfronden.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "onboarding/view/RondleidingLaag.h"
#include "onboarding/view/RondleidingWelkom.h"
#include "settings/view/InstellingenLade.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/TranscriptFeed.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace tst_rondleiding {

using namespace std::chrono_literals;
using Laag = Hoofdscherm::Laag;
using Bewaard = QMap<QString, std::optional<QString>>;
using Opslag = QMap<QString, QString>;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The main screen over a state on a store, on a planner and a clock the test moves.
struct Scherm {
    HandPlanner planner;
    HandKlok klok;
    TijdelijkeTaal taal{QStringLiteral("en")};
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;
    Bewaard bewaard;

    explicit Scherm(QMap<QString, QString> opslag = {}, bool opgestart = true, QSize maat = Standplaats::kleinsteVenster())
    {
        staat = std::make_unique<SchermStaat>(SchermStaat::Opties{.overstapAan = false, .opslag = std::move(opslag)});
        staat->zetOpslaan([this](const QString& sleutel, const std::optional<QString>& waarde) {
            bewaard.insert(sleutel, waarde);
        });
        staat->motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
        // The engine starts again: the boot screen lies over the screen.
        if (!opgestart)
            staat->opstart().bootOpnieuw();
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {}, nullptr);
        scherm->resize(maat);
        scherm->show();
        draai();
    }
    ~Scherm()
    {
        scherm.reset();
        staat.reset();
    }

    // Both clocks on together, a frame at a time, with the turns of the event loop between.
    void verstrijk(int ms)
    {
        for (int t = 0; t < ms; t += 16) {
            planner.verstrijk(16ms);
            klok.verstrijk(16);
            draai();
        }
    }

    template<typename T>
    T* zichtbaar() const
    {
        for (T* w : alle<T>(scherm.get()))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    RondleidingWelkom* welkom() const { return zichtbaar<RondleidingWelkom>(); }
    RondleidingLaag* laag() const { return zichtbaar<RondleidingLaag>(); }

    // The layer on top at a point of the window.
    QWidget* bovenaan(QPoint p) const
    {
        QWidget* w = scherm->childAt(p);
        while (w && w->parentWidget() != scherm.get())
            w = w->parentWidget();
        return w;
    }

    // A press and release through the window, as a real click arrives.
    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        const QPoint p = w->mapTo(scherm.get(), plek.value_or(w->rect().center()));
        QTest::mouseClick(scherm->windowHandle(), Qt::LeftButton, {}, p);
        draai();
    }
    void toets(Qt::Key toets)
    {
        QWidget* ontvanger = QApplication::focusWidget() ? QApplication::focusWidget() : scherm.get();
        QTest::keyClick(ontvanger, toets);
        draai();
    }

    // Chooses a tour on the welcome card and lets its first step settle.
    bool kies(bool vol)
    {
        RondleidingWelkom* w = welkom();
        if (!w)
            return false;
        klik(vol ? w->volledig() : w->snel());
        verstrijk(1000);
        return laag() && laag()->zichtbaar();
    }
};

// Pixels where what the window holds differs plainly from a fresh paint of it;
// soft shadows painted in pieces may differ by a shade.
int oudePixels(QWidget* venster)
{
    const QImage getoond = *static_cast<QImage*>(venster->backingStore()->paintDevice());
    const QImage vers = venster->grab().toImage().convertToFormat(getoond.format());
    if (getoond.size() != vers.size())
        return -1;
    int oud = 0;
    for (int y = 0; y < vers.height(); ++y)
        for (int x = 0; x < vers.width(); ++x) {
            const QRgb a = getoond.pixel(x, y);
            const QRgb b = vers.pixel(x, y);
            if (kanaalVerschil(a, b) > 24)
                ++oud;
        }
    return oud;
}

bool bevatRect(const QRectF& buiten, const QRectF& binnen)
{
    return buiten.contains(binnen.topLeft()) && buiten.contains(binnen.bottomRight());
}

} // namespace

class TstRondleiding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false); }

    // Offered on a fresh store only, under the boot screen until the boot is over.
    void welkomNaBoot_data()
    {
        QTest::addColumn<Opslag>("opslag");
        QTest::addColumn<bool>("welkom");
        QTest::newRow("fresh store") << Opslag{} << true;
        QTest::newRow("tour done before") << Opslag{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}} << false;
    }
    void welkomNaBoot()
    {
        QFETCH(Opslag, opslag);
        QFETCH(bool, welkom);
        Scherm s(opslag, false);
        s.scherm->stapel();
        const QPoint midden = s.scherm->rect().center();
        // The boot screen lies over the card while the engine loads.
        QVERIFY(s.bovenaan(midden));
        QVERIFY(!dynamic_cast<RondleidingWelkom*>(s.bovenaan(midden)));

        QVERIFY(rondBootAf(*s.staat));
        s.verstrijk(100);
        s.scherm->stapel();
        QCOMPARE(s.welkom() != nullptr, welkom);
        QCOMPARE(dynamic_cast<RondleidingWelkom*>(s.bovenaan(midden)) != nullptr, welkom);
        QVERIFY(!s.laag());
    }

    // The card's three ways on, and the veil around it that does nothing.
    void welkomKeuzes_data()
    {
        QTest::addColumn<QString>("keuze");
        QTest::addColumn<std::optional<QString>>("modus");
        QTest::addColumn<bool>("gedaan");
        QTest::newRow("quick, clicked in the block's corner") << "snel" << std::optional<QString>("quick") << false;
        QTest::newRow("full") << "vol" << std::optional<QString>("full") << false;
        QTest::newRow("skip stores the tour as done") << "overslaan" << std::optional<QString>() << true;
        QTest::newRow("the veil beside the card does nothing") << "sluier" << std::optional<QString>() << false;
    }
    void welkomKeuzes()
    {
        QFETCH(QString, keuze);
        QFETCH(std::optional<QString>, modus);
        QFETCH(bool, gedaan);
        Scherm s;
        s.staat->lade().openInstellingen();
        s.verstrijk(500);
        RondleidingWelkom* w = s.welkom();
        QVERIFY(w);
        if (keuze == QLatin1String("snel"))
            s.klik(w->snel(), QPoint(1, 1));
        else if (keuze == QLatin1String("vol"))
            s.klik(w->volledig());
        else if (keuze == QLatin1String("overslaan"))
            s.klik(w->overslaan());
        else
            s.klik(w, QPoint(5, w->height() / 2));
        s.verstrijk(100);
        QCOMPARE(s.staat->rondleiding().modus(), modus);
        QCOMPARE(s.staat->rondleiding().stap(), 0);
        QCOMPARE(s.bewaard.value(QStringLiteral("qn_tutorialDone")),
                 gedaan ? std::optional<QString>(QStringLiteral("1")) : std::nullopt);
        QCOMPARE(s.staat->rondleiding().toon(), !gedaan);
        // A tour that ended on the card leaves the drawer as it was; a chosen one starts on the bare screen.
        QCOMPARE(s.staat->lade().instellingenOpen(), !modus);
        QCOMPARE(s.welkom() != nullptr, !modus && !gedaan);
        QCOMPARE(s.laag() != nullptr, modus.has_value());
    }

    void welkomBreedte_data()
    {
        QTest::addColumn<int>("venster");
        QTest::addColumn<int>("kaart");
        QTest::newRow("narrow: a share of the width") << 400 << 368;
        QTest::newRow("wide: at most 520") << 1180 << 520;
    }
    void welkomBreedte()
    {
        QFETCH(int, venster);
        QFETCH(int, kaart);
        Scherm s({}, true, QSize(venster, 760));
        QVERIFY(s.welkom());
        QCOMPARE(s.welkom()->kaartVak().width(), kaart);
    }

    // Lines arriving under the card repaint the window where they land; the
    // veil and shadow are copied from their first drawing, the card and what
    // stands on it are left alone, and the window shows what a fresh paint of it shows.
    void welkomOverPratendeFeed()
    {
        // The top bar's wall clock shows one second throughout: a fresh paint a
        // second later than the window's last one would differ in its digits.
        const std::function<QDateTime()> echteTijd = Klok::nu();
        Klok::nu() = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 15, 7)); };
        const auto terug = qScopeGuard([&] { Klok::nu() = echteTijd; });
        // A window wide enough that the card and its shadow lie over the feed alone.
        Scherm s({}, true, Standplaats::vensters().at(1));
        s.staat->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{
            {QStringLiteral("k1"), QStringLiteral("Regie"), QStringLiteral("R"), QStringLiteral("#4c8bf5"), true}});
        QVERIFY(QTest::qWaitForWindowExposed(s.scherm.get()));
        RondleidingWelkom* w = s.welkom();
        QVERIFY(w);
        s.verstrijk(500);
        struct Verf : QObject {
            int verven = 0;
            QRegion gebied;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) {
                    ++verven;
                    gebied += static_cast<QPaintEvent*>(e)->region();
                }
                return false;
            }
        } veil, kaart;
        w->installEventFilter(&veil);
        // The plate's own corners let the list show through; what stands on it does not.
        for (QWidget* kind : w->snel()->parentWidget()->findChildren<QWidget*>())
            kind->installEventFilter(&kaart);
        // Enough lines to fill the list past the card, so it scrolls under it.
        for (int n = 0; n < 40; ++n) {
            s.staat->verwerkGebeurtenis({{"type", n % 2 ? "result" : "interim"},
                                         {"ch", "k1"},
                                         {"text", QStringLiteral("Standby lights cue %1").arg(40 + n / 2)},
                                         {"mid", 100 + n / 2},
                                         {"ts", "20:15:07"},
                                         {"off", 1234.5 + n}});
            s.verstrijk(n % 2 ? 400 : 50);
        }
        const TranscriptFeed* feed = s.scherm->findChild<TranscriptFeed*>();
        QVERIFY(feed->indeling().positie() > 0);
        // The veil repaints where rows change under the card and its shadow; beside
        // them the list dims itself. What stands on the card repaints only where
        // a child of the list moves under it (Qt repaints both of its places).
        QVERIFY(veil.verven > 0);
        const QPoint vp = feed->viewport()->mapTo(s.scherm.get(), QPoint()) - w->mapTo(s.scherm.get(), QPoint());
        const QRect rijen = QRect(vp, feed->viewport()->size()).adjusted(40, 0, -40, -60);
        const QRect kaartMetSchaduw = w->kaartVak().adjusted(-90, -90, 91, 111);
        QVERIFY2(((veil.gebied & rijen) - kaartMetSchaduw).isEmpty(), qPrintable(QDebug::toString(veil.gebied)));
        QVERIFY2(kaart.verven * 4 <= veil.verven, qPrintable(QStringLiteral("%1 %2").arg(kaart.verven).arg(veil.verven)));
        QCOMPARE(w->aantalAchtergronden(), 1);
        // Once the window has painted what is pending.
        QTRY_COMPARE(oudePixels(s.scherm.get()), 0);

        // At the edge of the shadow's reach, where it has faded out, the list under
        // it is dimmed once: as by the veil over the list alone.
        const QImage met = s.scherm->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect rand = w->kaartMetSchaduw().translated(w->mapTo(s.scherm.get(), QPoint()));
        const QRect lijst(feed->viewport()->mapTo(s.scherm.get(), QPoint()), feed->viewport()->size());
        w->hide();
        QImage verwacht = s.scherm->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPainter(&verwacht).fillRect(verwacht.rect(), QColor(0, 0, 0, 140));
        const QRegion opRand = (QRegion(rand) - rand.adjusted(1, 1, -1, -1)) & lijst;
        QVERIFY(opRand.rectCount() >= 3);
        const int verschil = grootsteVerschil(met, verwacht, opRand);
        QVERIFY2(verschil <= 2, qPrintable(QString::number(verschil)));
    }

    // The quick tour paged to its end, half by the keys and half by the buttons.
    void snelleRondleidingHeel()
    {
        Scherm s;
        s.staat->panelen().klapLinksIn(true);
        s.verstrijk(500);
        QVERIFY(s.kies(false));
        RondleidingLaag* l = s.laag();
        const int aantal = int(l->stappen().size());
        QCOMPARE(aantal, 15);
        // The opening step: no hole, the card centred, no way back.
        QCOMPARE(l->toon(), 0);
        QVERIFY(!l->getoondVak());
        QCOMPARE(l->kaartVak().center().x(), s.scherm->width() / 2.0);
        QVERIFY(!l->vorigeKnop()->isVisible());
        QVERIFY(!s.staat->panelen().linksIngeklapt());

        QSet<QString> paginas;
        for (int i = 1; i < aantal; ++i) {
            if (i % 2)
                s.toets(Qt::Key_Right);
            else
                s.klik(l->volgendeKnop());
            QCOMPARE(s.staat->rondleiding().stap(), i);
            s.verstrijk(800);
            QCOMPARE(s.laag(), l);
            QCOMPARE(l->toon(), i);
            const TourStap& stap = l->stappen().at(i);
            const QRectF venster(s.scherm->rect());
            QVERIFY2(bevatRect(venster, l->kaartVak()), qPrintable(stap.titel));
            QCOMPARE(s.staat->lade().instellingenOpen(), stap.toestand.lade.has_value());
            if (stap.toestand.lade) {
                QCOMPARE(s.staat->lade().instellingenPagina(), *stap.toestand.lade);
                paginas.insert(*stap.toestand.lade);
                // The drawer lies under the veil, in the hole; measured where it came to rest.
                const QObjectList kinderen = s.scherm->children();
                QVERIFY(s.scherm->lade());
                QVERIFY(kinderen.indexOf(static_cast<QObject*>(s.scherm->lade())) < kinderen.indexOf(static_cast<QObject*>(l)));
                QCOMPARE(l->plaatsing().gebruikteId, QStringLiteral("lade"));
                QVERIFY(bevatRect(venster, *l->getoondVak()));
            }
            QCOMPARE(s.staat->rondleiding().omhoog(), stap.toestand.omhoog);
            QVERIFY(l->vorigeKnop()->isVisible());
        }
        QCOMPARE(paginas.size(), 5);
        QCOMPARE(l->volgendeKnop()->tekst(), QStringLiteral("Done"));

        // Back one and on again, then the last button ends it.
        s.toets(Qt::Key_Left);
        s.verstrijk(800);
        QCOMPARE(l->toon(), aantal - 2);
        s.klik(l->volgendeKnop());
        s.verstrijk(800);
        QCOMPARE(l->toon(), aantal - 1);
        s.klik(l->volgendeKnop());
        s.verstrijk(500);
        QVERIFY(!s.laag());
        QCOMPARE(s.bewaard.value(QStringLiteral("qn_tutorialDone")), std::optional<QString>(QStringLiteral("1")));
        QVERIFY(!s.staat->rondleiding().toon());
        QVERIFY(!s.staat->lade().instellingenOpen());
        // The panel the tour unfolded folds again.
        QVERIFY(s.staat->panelen().linksIngeklapt());
        QVERIFY(!s.staat->panelen().rechtsIngeklapt());
    }

    // Quick presses move on from the step asked for; only the last one shows.
    void snelDoorklikken()
    {
        Scherm s;
        QVERIFY(s.kies(false));
        RondleidingLaag* l = s.laag();
        QSet<int> getoond;
        for (int keer = 0; keer < 3; ++keer) {
            s.toets(Qt::Key_Right);
            s.verstrijk(30);
            getoond.insert(l->toon());
        }
        QCOMPARE(s.staat->rondleiding().stap(), 3);
        s.verstrijk(800);
        getoond.insert(l->toon());
        QCOMPARE(getoond, QSet<int>({0, 3}));
        // Left on the first step does nothing.
        s.staat->rondleiding().gaNaarStap(0);
        s.verstrijk(800);
        s.toets(Qt::Key_Left);
        QCOMPARE(s.staat->rondleiding().stap(), 0);
    }

    // Escape ends the tour from anywhere; the other keys leave a text field its own.
    void toetsen_data()
    {
        QTest::addColumn<bool>("inVeld");
        QTest::addColumn<int>("toets");
        QTest::addColumn<bool>("einde");
        QTest::addColumn<int>("stap");
        QTest::newRow("Escape on the screen") << false << int(Qt::Key_Escape) << true << 0;
        // Escape from a text field reaches the tour through the window's key route: tst_toetsroute::tourToetsen.
        QTest::newRow("Right arrow in a text field moves its caret") << true << int(Qt::Key_Right) << false << 1;
        QTest::newRow("Return in a text field stays there") << true << int(Qt::Key_Return) << false << 1;
        QTest::newRow("Return on the screen moves on") << false << int(Qt::Key_Return) << false << 2;
        QTest::newRow("Left on the screen goes back") << false << int(Qt::Key_Left) << false << 0;
    }
    void toetsen()
    {
        QFETCH(bool, inVeld);
        QFETCH(int, toets);
        QFETCH(bool, einde);
        QFETCH(int, stap);
        Scherm s;
        QApplication::setActiveWindow(s.scherm.get());
        QVERIFY(QTest::qWaitForWindowActive(s.scherm.get()));
        QVERIFY(s.kies(false));
        s.staat->rondleiding().gaNaarStap(1);
        s.verstrijk(800);
        InvoerVeld* veld = s.zichtbaar<InvoerVeld>();
        QVERIFY(veld);
        if (inVeld) {
            veld->setFocus();
            veld->setText(QStringLiteral("cue"));
            veld->setCursorPosition(1);
            QTRY_COMPARE(QApplication::focusWidget(), veld);
        }
        s.bewaard.clear();
        s.toets(Qt::Key(toets));
        s.verstrijk(100);
        QCOMPARE(s.laag() == nullptr, einde);
        QCOMPARE(s.bewaard.contains(QStringLiteral("qn_tutorialDone")), einde);
        if (!einde)
            QCOMPARE(s.staat->rondleiding().stap(), stap);
        if (inVeld && toets == Qt::Key_Right)
            QCOMPARE(veld->cursorPosition(), 2);
    }

    // A further language is translated from the English texts, never from the Dutch.
    void verdereTaal_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("bron");
        QTest::newRow("German reads the English") << "de" << "Your channels";
        QTest::newRow("Dutch reads the Dutch") << "nl" << "Je kanalen";
    }
    void verdereTaal()
    {
        QFETCH(QString, taal);
        QFETCH(QString, bron);
        Scherm s;
        TaalStaat::gedeeld().zetUi(taal);
        QVERIFY(s.kies(false));
        QCOMPARE(s.laag()->stappen().at(1).titel, bron);
    }

    // The card and what it announces write a step's shortcuts with the keys this
    // platform binds, also in a further language: never the computer's signs.
    void kaartToetsen()
    {
        Scherm s;
        TaalStaat::gedeeld().zetUi(QStringLiteral("de"));
        QVERIFY(s.kies(true));
        RondleidingLaag* l = s.laag();
        int zoek = -1;
        for (int i = 0; i < l->stappen().size(); ++i)
            if (l->stappen().at(i).doel == QStringLiteral("qnsearch"))
                zoek = i;
        QVERIFY(zoek > 0);
        s.staat->rondleiding().gaNaarStap(zoek);
        s.verstrijk(800);
        QCOMPARE(l->toon(), zoek);
        const QString ctrlF = QKeySequence(Qt::ControlModifier | Qt::Key_F).toString(QKeySequence::NativeText);
        QVERIFY2(l->aankondiging().contains(ctrlF) && !l->aankondiging().contains(u'⌘'), qPrintable(l->aankondiging()));
        QStringList getoond;
        for (QWidget* w : alle<QWidget>(l->kaart()))
            if (w->accessibleName().contains(ctrlF))
                getoond << w->accessibleName();
        QCOMPARE(getoond, QStringList{l->stappen().at(zoek).tekst});
    }

    // As the hole moves, whatever it uncovers is painted again, the feed and the
    // drawer's pages too, which paint their whole area themselves.
    void geenRestenNaStap()
    {
        // The top bar's clock stands still, so a second ticking over between the two pictures is no difference.
        const std::function<QDateTime()> klok
            = std::exchange(Klok::nu(), [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 14, 7)); });
        const auto terug = qScopeGuard([&klok] { Klok::nu() = klok; });
        Scherm s;
        QVERIFY(s.kies(true));
        RondleidingLaag* l = s.laag();
        for (int i = 1; i < int(l->stappen().size()); ++i) {
            s.toets(Qt::Key_Right);
            s.verstrijk(800);
            // A paint still queued for the window's next frame may lag; an old ring never goes.
            QTRY_VERIFY2(oudePixels(s.scherm.get()) == 0, qPrintable(l->stappen().at(i).titel));
        }
    }

    // The veil takes the clicks, the hole lets them through to the target.
    void gatLaatKlikkenDoor()
    {
        Scherm s;
        QVERIFY(s.kies(false));
        s.staat->rondleiding().gaNaarStap(1); // the sidebar
        s.verstrijk(800);
        RondleidingLaag* l = s.laag();
        QVERIFY(l->getoondVak());
        const QPoint inGat = l->getoondVak()->center().toPoint();
        QVERIFY(s.bovenaan(inGat) != l);
        QCOMPARE(s.bovenaan(l->kaartVak().center().toPoint()), l);
        const QRectF vak = *l->getoondVak();
        const QPoint ernaast(int(vak.right()) + (int(l->kaartVak().right()) + 40 < s.scherm->width() ? 400 : 40),
                             s.scherm->height() - 20);
        QCOMPARE(s.bovenaan(ernaast), l);
    }
};

QN_TEST_MAIN(TstRondleiding)
} // namespace tst_rondleiding
#include "tst_rondleiding.moc"
