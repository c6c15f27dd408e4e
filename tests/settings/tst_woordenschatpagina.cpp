// The vocabulary page over the screen state: what it shows for a list, the
// filters and the search field's clear mark, the notices on the hand clocks, import through the page's file
// question with the engine told, and a failed export said out loud.
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "kit/Wacht.h"
#include "look/Icoon.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace tst_woordenschatpagina {

namespace {

using namespace std::chrono_literals;

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The texts of the runs shown now, in tree order.
QStringList zichtbareTeksten(const QWidget* pagina)
{
    QStringList uit;
    for (Regel* r : alle<Regel>(pagina))
        if (r->isVisibleTo(pagina) && !r->inhoud().tekst.isEmpty())
            uit << r->inhoud().tekst;
    // A block is named by what it draws.
    for (TekstBlok* b : alle<TekstBlok>(pagina))
        if (b->isVisibleTo(pagina) && !b->accessibleName().isEmpty())
            uit << b->accessibleName();
    return uit;
}

Knop* knopMet(const QWidget* pagina, const QString& tekst)
{
    for (Knop* k : alle<Knop>(pagina))
        if (k->tekst() == tekst)
            return k;
    return nullptr;
}

// The page in a window of the drawer's page width, on a clock the test moves.
struct Opstelling {
    HandPlanner planner;
    TijdelijkeTaal taal{QStringLiteral("en")};
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    std::unique_ptr<WoordenschatPagina> pagina;

    explicit Opstelling(const QStringList& woorden = {})
    {
        staat.motor().vocab = woorden;
        pagina = std::make_unique<WoordenschatPagina>(staat);
        pagina->resize(520, 700);
        pagina->show();
        draai();
    }
    QStringList teksten() const { return zichtbareTeksten(pagina.get()); }
    const QStringList& vocab() { return staat.motor().vocab.ongevolgd(); }
};

} // namespace

class TstWoordenschatPagina : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    QTemporaryDir m_map;

    QString bestand(const QByteArray& inhoud)
    {
        static int n = 0;
        const QString pad = m_map.filePath(QStringLiteral("lijst-%1.txt").arg(++n));
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size())
            return {};
        return pad;
    }

    int vocabVerzoeken()
    {
        int n = 0;
        for (const QJsonValue& v : m_motor->verzoeken())
            n += v.toObject().value("path").toString() == QLatin1String("/vocab");
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void init() { QVERIFY(m_motor->wisVerzoeken()); }
    void cleanup() { WoordenschatPagina::bestandsvragen() = {}; }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        WoordenschatPagina::bestandsvragen() = {};
    }

    // What the page shows for a list, whatever filter was left on.
    void toestand_data()
    {
        QTest::addColumn<QStringList>("woorden");
        QTest::addColumn<QStringList>("zichtbaar");
        QTest::addColumn<QStringList>("afwezig");
        QTest::addColumn<bool>("exportUit");
        QTest::newRow("empty: plural 0, hint, no search row, no export")
            << QStringList{} << QStringList{"0 words", "No words yet"} << QStringList{"No results."} << true;
        QTest::newRow("one entry: singular")
            << QStringList{"Anna"} << QStringList{"1 word", "Anna"} << QStringList{"No words yet"} << false;
        QTest::newRow("three suspicious: the toggle counts them")
            << QStringList{"Anna", "B52", "2024", "Crwth"} << QStringList{"4 words", "Anna", "B52"}
            << QStringList{"No results."} << false;
    }
    void toestand()
    {
        QFETCH(QStringList, woorden);
        QFETCH(QStringList, zichtbaar);
        QFETCH(QStringList, afwezig);
        QFETCH(bool, exportUit);
        Opstelling o(woorden);
        const QStringList t = o.teksten();
        for (const QString& z : zichtbaar)
            QVERIFY2(t.contains(z), qPrintable(z + " missing in " + t.join('|')));
        for (const QString& a : afwezig)
            QVERIFY2(!t.contains(a), qPrintable(a));
        QCOMPARE(knopMet(o.pagina.get(), "Export")->uit(), exportUit);
        QAbstractButton* toggle = nullptr;
        for (QAbstractButton* b : alle<QAbstractButton>(o.pagina.get()))
            if (b->text().startsWith(QStringLiteral("⚠")))
                toggle = b;
        QVERIFY(toggle);
        const int verdacht = int(woorden.size()) - int(woorden.contains("Anna"));
        QCOMPARE(toggle->isVisibleTo(o.pagina.get()), verdacht > 0);
        if (verdacht > 0)
            QCOMPARE(toggle->text(), QStringLiteral("⚠ %1 suspect").arg(verdacht));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<bool>("alleenVerdacht");
        QTest::addColumn<QStringList>("getoond");
        QTest::newRow("ANN: any case, anywhere") << "ANN" << false << QStringList{"Anna", "Joanne"};
        QTest::newRow("only spaces: the whole list") << "   " << false << QStringList{"Anna", "Joanne", "B52", "Bob"};
        QTest::newRow("suspicious only") << "" << true << QStringList{"B52"};
        QTest::newRow("suspicious and a query") << "bob" << true << QStringList{};
        QTest::newRow("accents are not folded") << QString::fromUtf8("jöanne") << false << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, zoek);
        QFETCH(bool, alleenVerdacht);
        QFETCH(QStringList, getoond);
        Opstelling o({"Anna", "Joanne", "B52", "Bob"});
        o.pagina->zetZoek(zoek);
        o.pagina->zetAlleenVerdacht(alleenVerdacht);
        QCOMPARE(o.pagina->getoond(), getoond);
        const QStringList t = o.teksten();
        // A search that finds nothing says so and keeps the search row.
        QCOMPARE(t.contains("No results."), getoond.isEmpty());
        QVERIFY(alle<WebScroll>(o.pagina.get()).first()->isVisibleTo(o.pagina.get()) == !getoond.isEmpty());
    }

    // Typing puts the clear mark at the end of the search capsule; a click on
    // it empties the field and the filter, and the mark goes again.
    void zoekWissen()
    {
        Opstelling o({"Anna", "Joanne", "Bob"});
        auto* veld = eerste<SFInvoer>(o.pagina.get(), QStringLiteral("vocab-zoek"));
        QVERIFY(veld);
        QAbstractButton* wis = nullptr;
        for (QAbstractButton* b : alle<QAbstractButton>(o.pagina.get()))
            if (b->accessibleName() == QLatin1String("clear search"))
                wis = b;
        QVERIFY(wis);
        // One capsule: the search icon before the text, the mark after it.
        QWidget* capsule = veld->parentWidget();
        Icoon* zoekIcoon = nullptr;
        for (Icoon* i : alle<Icoon>(capsule))
            if (i->naam() == QLatin1String("search"))
                zoekIcoon = i;
        QVERIFY2(zoekIcoon, "the search icon sits in the field");
        QVERIFY(zoekIcoon->geometry().right() < veld->geometry().left());
        QVERIFY(!wis->isVisibleTo(o.pagina.get()));

        QTest::keyClicks(veld->veld(), QStringLiteral("ann"));
        draai();
        QCOMPARE(o.pagina->getoond(), (QStringList{"Anna", "Joanne"}));
        QVERIFY(wis->isVisibleTo(o.pagina.get()));
        QVERIFY(wis->geometry().left() > veld->geometry().right());
        QVERIFY(capsule->rect().contains(wis->geometry()));

        QTest::mouseClick(wis, Qt::LeftButton);
        draai();
        QCOMPARE(veld->tekst(), QString());
        QCOMPARE(o.pagina->getoond(), (QStringList{"Anna", "Joanne", "Bob"}));
        QVERIFY(!wis->isVisibleTo(o.pagina.get()));
    }

    // Removing the last suspicious word takes the filter off with its toggle,
    // or the list would hide every word with nothing to switch it back.
    void filterGaatMeeUit()
    {
        Opstelling o({"Anna", "B52"});
        o.pagina->zetAlleenVerdacht(true);
        QCOMPARE(o.pagina->getoond(), QStringList{"B52"});
        o.staat.woordenschat().verwijder("B52");
        draai();
        QVERIFY(!o.pagina->alleenVerdacht());
        QCOMPARE(o.pagina->getoond(), QStringList{"Anna"});
    }

    void waarschuwing()
    {
        Opstelling o;
        const auto gewaarschuwd = [&o] {
            for (const QString& t : o.teksten())
                if (t.startsWith(QStringLiteral("⚠ This looks suspicious (no vowels)")))
                    return true;
            return false;
        };
        o.pagina->zetNieuw("Crwth");
        QVERIFY(gewaarschuwd());
        // The whole warning shows, over more lines where the page is narrow.
        int blokken = 0;
        for (TekstBlok* b : alle<TekstBlok>(o.pagina.get()))
            if (b->isVisibleTo(o.pagina.get()) && b->accessibleName().startsWith(QStringLiteral("⚠ This looks"))) {
                ++blokken;
                QVERIFY(b->heightForWidth(200) > b->heightForWidth(2000));
            }
        QCOMPARE(blokken, 1);
        QVERIFY2(!knopMet(o.pagina.get(), "Add")->uit(), "it warns only");
        o.pagina->zetNieuw("Carla");
        QVERIFY(!gewaarschuwd());
        o.pagina->zetNieuw("  ");
        QVERIFY(!gewaarschuwd());
        QVERIFY(knopMet(o.pagina.get(), "Add")->uit());
    }

    // Two adds close together keep the notice until 1.9 s after the second.
    void bewaardNaLaatste()
    {
        Opstelling o;
        o.pagina->zetNieuw("Anna");
        o.pagina->voegToe();
        QCOMPARE(o.pagina->bewaard(), QStringLiteral("auto-saved"));
        o.planner.verstrijk(1s);
        o.pagina->zetNieuw("anna"); // already there: nothing added, the notice still shows
        o.pagina->voegToe();
        QCOMPARE(o.vocab(), QStringList{"Anna"});
        o.planner.verstrijk(1800ms);
        QCOMPARE(o.pagina->bewaard(), QStringLiteral("auto-saved"));
        o.planner.verstrijk(100ms);
        QVERIFY(o.pagina->bewaard().isEmpty());
    }

    // The saved notice fades in and out over a quarter second on the animation
    // clock, keeping its text while it fades out; then nothing moves.
    void bewaardVervaagt()
    {
        HandKlok klok;
        Opstelling o;
        const double helft = WoordenschatPagina::bewaardVervaagMs / 2;
        const auto getoond = [&o] { return o.teksten().contains(QStringLiteral("auto-saved")); };
        QCOMPARE(o.pagina->bewaardDekking(), 0.0);
        o.pagina->zetNieuw("Anna");
        o.pagina->voegToe();
        klok.verstrijk(helft);
        // Eased out: past half at half the time.
        QVERIFY2(o.pagina->bewaardDekking() > 0.5 && o.pagina->bewaardDekking() < 1,
                 qPrintable(QString::number(o.pagina->bewaardDekking())));
        QVERIFY(getoond());
        klok.verstrijk(helft);
        QCOMPARE(o.pagina->bewaardDekking(), 1.0);
        QCOMPARE(klok.aantalLopend(), 0);

        o.planner.verstrijk(WoordenschatPagina::bewaardDuur);
        QVERIFY(o.pagina->bewaard().isEmpty());
        QCOMPARE(o.pagina->bewaardDekking(), 1.0);
        klok.verstrijk(helft);
        QVERIFY2(o.pagina->bewaardDekking() > 0 && o.pagina->bewaardDekking() < 0.5,
                 qPrintable(QString::number(o.pagina->bewaardDekking())));
        QVERIFY(getoond());
        klok.verstrijk(helft);
        QCOMPARE(o.pagina->bewaardDekking(), 0.0);
        QVERIFY(!getoond());
        QCOMPARE(klok.aantalLopend(), 0);
    }

    // A long word is cut off inside its chip; few chips take the room they
    // need, many stop at the cap and scroll.
    void maten()
    {
        const QString lang = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmütze");
        Opstelling weinig({"Anna", lang});
        for (Regel* r : alle<Regel>(weinig.pagina.get()))
            if (r->inhoud().tekst == lang)
                QVERIFY(r->width() <= WoordenschatPagina::maxWoordBreedte);
        WebScroll* klein = alle<WebScroll>(weinig.pagina.get()).first();
        QVERIFY(klein->height() < 60);
        QVERIFY(!klein->overvol());

        QStringList veel;
        for (int i = 0; i < 300; ++i)
            veel << QStringLiteral("woord%1x").arg(i);
        Opstelling vol(veel);
        WebScroll* groot = alle<WebScroll>(vol.pagina.get()).first();
        QCOMPARE(groot->height(), WoordenschatPagina::maxLijstHoogte);
        QTRY_VERIFY(groot->overvol());
    }

    // The page's Import button reads the chosen file; the notice and the
    // engine's vocab request follow from what it held.
    void importeren_data()
    {
        QTest::addColumn<QStringList>("begin");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QStringList>("na");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<bool>("blijft"); // no timer clears it
        const QStringList anna{"Anna"};
        QTest::newRow("separators, Windows line ends")
            << QStringList{} << QByteArray("Anna\r\nBob; Carla\r\nDirk,") << QStringList{"Anna", "Bob", "Carla", "Dirk"}
            << "4 words added." << false;
        QTest::newRow("twice in the file: one word, singular")
            << QStringList{} << QByteArray("Foo\nfoo") << QStringList{"Foo"} << "1 word added." << false;
        QTest::newRow("nothing new") << anna << QByteArray("anna\nANNA") << anna << "No new words." << false;
        QTest::newRow("only separators") << anna << QByteArray(" ;,\n;") << anna << "No words found." << true;
        QTest::newRow("skipped lines are reported")
            << QStringList{} << QByteArray("Anna\n") + QByteArray(101, 'a') << anna
            << "1 word added. 1 skipped (too long, unusual characters or too many)." << false;
        QTest::newRow("too large: refused")
            << QStringList{} << QByteArray(WoordenschatStaat::maxImportBytes + 1, 'a') << QStringList{}
            << "File too large, not imported." << false;
        QTest::newRow("not UTF-8: nothing at all")
            << QStringList{} << QByteArray("caf\xe9s") << QStringList{} << QString() << true;
    }
    void importeren()
    {
        QFETCH(QStringList, begin);
        QFETCH(QByteArray, inhoud);
        QFETCH(QStringList, na);
        QFETCH(QString, melding);
        QFETCH(bool, blijft);
        const QString pad = bestand(inhoud);
        QVERIFY(!pad.isEmpty());
        Opstelling o(begin);
        QVERIFY(m_motor->wisVerzoeken());
        WoordenschatPagina::bestandsvragen().open = [pad](QWidget*) { return pad; };
        QTest::mouseClick(knopMet(o.pagina.get(), "Import"), Qt::LeftButton);
        QCOMPARE(o.vocab(), na);
        QCOMPARE(o.pagina->importMelding(), melding);
        QCOMPARE(o.teksten().contains(melding), !melding.isEmpty());
        if (na != begin)
            QTRY_COMPARE_WITH_TIMEOUT(vocabVerzoeken(), 1, ruimeWacht);
        o.planner.verstrijk(WoordenschatPagina::toegevoegdDuur);
        QCOMPARE(o.pagina->importMelding().isEmpty(), !blijft || melding.isEmpty());
        if (na == begin)
            QCOMPARE(vocabVerzoeken(), 0);
    }

    // A second import within the notice's time replaces it and restarts the clock.
    void tweedeImport()
    {
        const QString een = bestand("Anna");
        const QString twee = bestand("Bob\nCarla");
        Opstelling o;
        o.pagina->importeerBestand(een);
        o.planner.verstrijk(3s);
        o.pagina->importeerBestand(twee);
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("2 words added."));
        o.planner.verstrijk(3s);
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("2 words added."));
        o.planner.verstrijk(1s);
        QVERIFY(o.pagina->importMelding().isEmpty());
    }

    void exporteren()
    {
        Opstelling o({"Anna", "Bob"});
        QString gevraagd;
        const QString goed = m_map.filePath("uit.txt");
        WoordenschatPagina::bestandsvragen().opslaan = [&](QWidget*, const QString& naam) {
            gevraagd = naam;
            return goed;
        };
        QTest::mouseClick(knopMet(o.pagina.get(), "Export"), Qt::LeftButton);
        QCOMPARE(gevraagd, QStringLiteral("woordenschat.txt"));
        QFile f(goed);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Anna\nBob\n"));
        QVERIFY(o.pagina->importMelding().isEmpty());

        // Below a file, where no folder can be: the operator hears of it.
        o.pagina->exporteerNaar(goed + QStringLiteral("/weg.txt"));
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("Export failed."));
    }
};

QN_TEST_MAIN(TstWoordenschatPagina)
} // namespace tst_woordenschatpagina
#include "tst_woordenschatpagina.moc"
