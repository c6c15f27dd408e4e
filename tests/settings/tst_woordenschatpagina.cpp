// The vocabulary page over the screen state: what it shows for a list, the
// filters and the search field's clear mark, the notices on the hand clocks, import through the page's file
// question with the engine told, chips kept while typing, a chip removed from its own mark, failures that
// stay drawn as failures, and a list the engine does not take put back.
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "kit/Wacht.h"
#include "platform/Bundel.h"
#include "texts/Teksten.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "platform/Schrijfplek.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace tst_woordenschatpagina {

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

// The shown run with this text, if any.
Regel* regelMet(const QWidget* pagina, const QString& tekst)
{
    for (Regel* r : alle<Regel>(pagina))
        if (r->isVisibleTo(pagina) && r->inhoud().tekst == tekst)
            return r;
    return nullptr;
}

// The chip shown for a word: the widget that holds the run of its text.
// The shown block with this text, if any.
TekstBlok* blokMet(const QWidget* pagina, const QString& tekst)
{
    for (TekstBlok* b : alle<TekstBlok>(pagina))
        if (b->isVisibleTo(pagina) && b->woorden() == tekst)
            return b;
    return nullptr;
}

// The colour of the shown line or block with this text; none where none shows it.
std::optional<QColor> kleurVan(const QWidget* pagina, const QString& tekst)
{
    if (const Regel* r = regelMet(pagina, tekst))
        return r->inhoud().kleur;
    if (const TekstBlok* b = blokMet(pagina, tekst))
        return b->opmaak().kleur;
    return std::nullopt;
}

QWidget* chipVan(const QWidget* pagina, const QString& woord)
{
    for (Regel* r : alle<Regel>(pagina))
        if (r->inhoud().tekst == woord && r->isVisibleTo(pagina))
            return r->parentWidget();
    return nullptr;
}

QAbstractButton* wisMarkVan(const QWidget* pagina, const QString& woord)
{
    for (QAbstractButton* b : alle<QAbstractButton>(pagina))
        if (b->accessibleName() == QLatin1String("remove") && b->accessibleDescription() == woord)
            return b;
    return nullptr;
}

// The page in a window of the drawer's page width, on a clock the test moves;
// what it stores is kept for the test.
struct Opstelling {
    HandPlanner planner;
    TijdelijkeTaal taal;
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    std::unique_ptr<WoordenschatPagina> pagina;
    QStringList opgeslagen; // every value stored under qn_vocab, in order

    explicit Opstelling(const QStringList& woorden = {}, const QString& code = QStringLiteral("en"))
        : taal(code)
    {
        staat.motor().zetVocab(woorden);
        staat.zetOpslaan([this](const QString& k, const std::optional<QString>& w) {
            if (k == QLatin1String("qn_vocab"))
                opgeslagen << w.value_or(QString());
        });
        pagina = std::make_unique<WoordenschatPagina>(staat.woordenschat(), staat.motor());
        pagina->resize(Standplaats::smalsteLadePagina(), 700);
        pagina->show();
        draai();
    }
    QStringList teksten() const { return zichtbareTeksten(pagina.get()); }
    const QStringList& vocab() { return staat.motor().vocab.ongevolgd(); }
    // A click where the operator clicks: through the window, at the widget's place.
    void klikInVenster(QWidget* w)
    {
        QTest::mouseClick(pagina->windowHandle(), Qt::LeftButton, {}, w->mapTo(pagina.get(), w->rect().center()));
        draai();
    }
};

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

    // How the engine answers the vocabulary's writes: a status, "close" for none, or normally.
    bool zetVocabAntwoord(const QJsonValue& antwoord)
    {
        const QJsonObject paden = antwoord.isUndefined() ? QJsonObject{} : QJsonObject{{"/vocab", antwoord}};
        return m_motor->post("/_sim/set", QJsonObject{{"fail_paths", paden}}).status == 200;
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
    void cleanup()
    {
        WoordenschatPagina::bestandsvragen() = {};
        QVERIFY(zetVocabAntwoord(QJsonValue::Undefined));
    }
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
        // Saved once the engine took it.
        QTRY_COMPARE_WITH_TIMEOUT(o.pagina->bewaard(), QStringLiteral("auto-saved"), ruimeWacht);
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
        QTRY_VERIFY_WITH_TIMEOUT(!o.pagina->bewaard().isEmpty(), ruimeWacht);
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
    // engine's vocab request follow from what it held. A success shows for its
    // time once the engine took the words; a failure is drawn as one and stays.
    void importeren_data()
    {
        QTest::addColumn<QStringList>("begin");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QStringList>("na");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<int>("duurMs"); // -1: no timer clears it
        QTest::addColumn<bool>("fout");
        const QStringList anna{"Anna"};
        QTest::newRow("separators, Windows line ends")
            << QStringList{} << QByteArray("Anna\r\nBob; Carla\r\nDirk,") << QStringList{"Anna", "Bob", "Carla", "Dirk"}
            << "4 words added." << 4000 << false;
        QTest::newRow("twice in the file: one word, singular")
            << QStringList{} << QByteArray("Foo\nfoo") << QStringList{"Foo"} << "1 word added." << 4000 << false;
        QTest::newRow("nothing new") << anna << QByteArray("anna\nANNA") << anna << "No new words." << 3500 << false;
        QTest::newRow("only separators") << anna << QByteArray(" ;,\n;") << anna << "No words found." << -1 << false;
        QTest::newRow("skipped lines are reported")
            << QStringList{} << QByteArray("Anna\n") + QByteArray(101, 'a') << anna
            << "1 word added. 1 skipped (too long or control characters)." << 4000 << false;
        QTest::newRow("too large: refused, and said so until the next action")
            << QStringList{} << QByteArray(WoordenschatStaat::maxImportBytes + 1, 'a') << QStringList{}
            << "File too large, not imported." << -1 << true;
        QTest::newRow("not UTF-8: refused, and said so until the next action")
            << QStringList{} << QByteArray("caf\xe9s") << QStringList{} << "File could not be read as UTF-8 text, not imported."
            << -1 << true;
    }
    void importeren()
    {
        QFETCH(QStringList, begin);
        QFETCH(QByteArray, inhoud);
        QFETCH(QStringList, na);
        QFETCH(QString, melding);
        QFETCH(int, duurMs);
        QFETCH(bool, fout);
        const QString pad = bestand(inhoud);
        QVERIFY(!pad.isEmpty());
        Opstelling o(begin);
        QVERIFY(m_motor->wisVerzoeken());
        WoordenschatPagina::bestandsvragen().open = [pad](QWidget*) { return pad; };
        o.klikInVenster(knopMet(o.pagina.get(), "Import"));
        QCOMPARE(o.vocab(), na);
        QTRY_COMPARE_WITH_TIMEOUT(o.pagina->importMelding(), melding, ruimeWacht);
        if (!melding.isEmpty()) {
            TekstBlok* b = blokMet(o.pagina.get(), melding);
            QVERIFY2(b, qPrintable(o.teksten().join('|')));
            QCOMPARE(b->opmaak().kleur, fout ? Kleur::live() : Kleur::signaal());
        }
        if (na != begin)
            QTRY_COMPARE_WITH_TIMEOUT(vocabVerzoeken(), 1, ruimeWacht);
        if (duurMs >= 0) {
            o.planner.verstrijk(std::chrono::milliseconds(duurMs - 1));
            QCOMPARE(o.pagina->importMelding(), melding);
            o.planner.verstrijk(1ms);
            QVERIFY(o.pagina->importMelding().isEmpty());
            QVERIFY(!blokMet(o.pagina.get(), melding));
        } else {
            o.planner.verstrijk(60s);
            QCOMPARE(o.pagina->importMelding(), melding);
        }
        if (na == begin)
            QCOMPARE(vocabVerzoeken(), 0);
        if (fout) {
            // The next action is what takes a failure away.
            o.pagina->zetNieuw("Zed");
            o.pagina->voegToe();
            QVERIFY(o.pagina->importMelding().isEmpty());
        }
    }

    // An import's long notice, in German and in French, on the page in a sheet
    // as wide as the drawer's: it wraps within the page, stands in sight, and
    // the page, its Add button with it, keeps to the sheet.
    void importMeldingPast_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QByteArray>("inhoud");
        for (const char* taal : {"de", "fr"}) {
            const QString code = QLatin1String(taal);
            QTest::addRow("%s, words skipped", taal) << code << QByteArray("Anna\n") + QByteArray(101, 'a');
            QTest::addRow("%s, not UTF-8", taal) << code << QByteArray("caf\xe9s");
        }
    }
    void importMeldingPast()
    {
        QFETCH(QString, taal);
        QFETCH(QByteArray, inhoud);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        const QString pad = bestand(inhoud);
        QVERIFY(!pad.isEmpty());
        WebScroll rol;
        rol.resize(Standplaats::ladeVlak(Standplaats::kleinsteVenster().width()), 360);
        QStringList woorden;
        for (int i = 1; i <= 40; ++i)
            woorden << QStringLiteral("Woord%1").arg(i);
        Opstelling o(woorden, taal);
        rol.zetInhoud(o.pagina.get());
        rol.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rol));
        draai();
        o.pagina->importeerBestand(pad);
        QTRY_VERIFY_WITH_TIMEOUT(!o.pagina->importMelding().isEmpty(), ruimeWacht);
        TekstBlok* melding = blokMet(o.pagina.get(), o.pagina->importMelding());
        QVERIFY(melding);
        // Drawn, and as high as its lines need at its width: at least a line's height.
        QTRY_VERIFY(melding->width() > 0 && melding->height() >= melding->heightForWidth(melding->width()));
        QVERIFY(melding->height() >= std::floor(Letter::maten(Stijlen::vocabMelding.letter()).hoogte));
        QWidget* zicht = rol.viewport();
        QTRY_VERIFY(zicht->rect().contains(QRect(melding->mapTo(zicht, QPoint(0, 0)), melding->size())));
        QVERIFY(o.pagina->width() <= zicht->width());
        Knop* toevoegen = knopMet(o.pagina.get(), Teksten::tekst("vocab.toevoegen"));
        QVERIFY(toevoegen);
        QVERIFY(toevoegen->mapTo(zicht, QPoint(toevoegen->width(), 0)).x() <= zicht->width());
    }

    // A second import within the notice's time replaces it and restarts the clock.
    void tweedeImport()
    {
        const QString een = bestand("Anna");
        const QString twee = bestand("Bob\nCarla");
        Opstelling o;
        o.pagina->importeerBestand(een);
        QTRY_COMPARE_WITH_TIMEOUT(o.pagina->importMelding(), QStringLiteral("1 word added."), ruimeWacht);
        o.planner.verstrijk(3s);
        o.pagina->importeerBestand(twee);
        QTRY_COMPARE_WITH_TIMEOUT(o.pagina->importMelding(), QStringLiteral("2 words added."), ruimeWacht);
        o.planner.verstrijk(3999ms);
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("2 words added."));
        o.planner.verstrijk(1ms);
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
        // Named in the interface language.
        QCOMPARE(gevraagd, QStringLiteral("vocabulary.txt"));
        QFile f(goed);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Anna\nBob\n"));
        QVERIFY(o.pagina->importMelding().isEmpty());

        // Below a file, where no folder can be: the operator hears of it, in
        // the alarm colour, until the next action.
        o.pagina->exporteerNaar(goed + QStringLiteral("/weg.txt"));
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("Export failed."));
        QCOMPARE(kleurVan(o.pagina.get(), "Export failed."), std::optional(Kleur::live()));
        o.planner.verstrijk(60s);
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("Export failed."));
        QTest::mouseClick(knopMet(o.pagina.get(), "Export"), Qt::LeftButton);
        QVERIFY(o.pagina->importMelding().isEmpty());

        // A full disk: the earlier export stays whole, and the operator hears of it.
        const auto storing = qScopeGuard([] { Schrijfplek::zetStoringVoorTest({}); });
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::schrijven ? ENOSPC : 0; });
        o.staat.motor().zetVocab(QStringList{"Anna", "Bob", "Zoë"});
        QTest::mouseClick(knopMet(o.pagina.get(), "Export"), Qt::LeftButton);
        QCOMPARE(o.pagina->importMelding(), QStringLiteral("Export failed."));
        QFile vorige(goed);
        QVERIFY(vorige.open(QIODevice::ReadOnly));
        QCOMPARE(vorige.readAll(), QByteArray("Anna\nBob\n"));
    }

    // The import notice names what it skipped as the skipping does: pieces
    // with control characters, in every language the same.
    void overgeslagenPerTaal_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("melding");
        QTest::newRow("nl") << "nl"
                            << QString::fromUtf8("1 woord toegevoegd. 3 woorden weggelaten: de woordenschat houdt hoogstens "
                                                 "2.000 woorden. 2 overgeslagen (te lang of stuurtekens).");
        QTest::newRow("en") << "en"
                            << "1 word added. 3 words left out: the vocabulary holds at most 2,000 words. 2 skipped (too "
                               "long or control characters).";
        // French counts one as singular and more in the plural, the sentence's two counts apart.
        QTest::newRow("fr") << "fr"
                            << QString::fromUtf8("1 mot ajouté. 3 mots laissés de côté\u00a0: le vocabulaire contient au plus "
                                                 "2\u202f000 mots. 2 ignorés (trop longs ou caractères de contrôle).");
    }
    void overgeslagenPerTaal()
    {
        QFETCH(QString, taal);
        QFETCH(QString, melding);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TijdelijkeTaal t(taal);
        WoordenschatStaat::Import im;
        im.uitslag = WoordenschatStaat::Import::Uitslag::toegevoegd;
        im.toegevoegd = 1;
        im.weggelaten = 3;
        im.overgeslagen = 2;
        QCOMPARE(WoordenschatPagina::importTekst(im), melding);
    }

    // Typing in either field leaves the chips as they are: a chip stays the
    // same widget while its word stays in sight.
    void chipsBlijven()
    {
        Opstelling o({"Anna", "Joanne", "Bob"});
        QWidget* anna = chipVan(o.pagina.get(), "Anna");
        QWidget* bob = chipVan(o.pagina.get(), "Bob");
        QVERIFY(anna && bob);
        auto* invoer = eerste<SFInvoer>(o.pagina.get(), QStringLiteral("vocab-nieuw"));
        auto* zoek = eerste<SFInvoer>(o.pagina.get(), QStringLiteral("vocab-zoek"));
        QTest::keyClicks(invoer->veld(), QStringLiteral("Crwth"));
        draai();
        QCOMPARE(chipVan(o.pagina.get(), "Anna"), anna);
        QCOMPARE(chipVan(o.pagina.get(), "Bob"), bob);
        QTest::keyClicks(zoek->veld(), QStringLiteral("ann"));
        draai();
        QCOMPARE(o.pagina->getoond(), (QStringList{"Anna", "Joanne"}));
        QCOMPARE(chipVan(o.pagina.get(), "Anna"), anna);
        QVERIFY(!regelMet(o.pagina.get(), "Bob"));
    }

    // A long list is laid out whole but built only where it shows: the
    // scroll area has the height of every row, each chip that exists sits at
    // the size it asks for, and the keyboard walks past the built ones.
    void langeLijst()
    {
        QStringList veel;
        for (int i = 0; i < 3000; ++i)
            veel << QStringLiteral("woord%1x").arg(i);
        Opstelling o(veel);
        WebScroll* scroll = alle<WebScroll>(o.pagina.get()).first();
        QCOMPARE(scroll->height(), WoordenschatPagina::maxLijstHoogte);
        QWidget* inhoud = scroll->widget();
        QVERIFY2(inhoud->height() > 100 * WoordenschatPagina::maxLijstHoogte, qPrintable(QString::number(inhoud->height())));
        int gebouwd = 0;
        for (Regel* r : alle<Regel>(o.pagina.get()))
            if (r->inhoud().tekst.startsWith(QLatin1String("woord")) && r->isVisibleTo(o.pagina.get())) {
                ++gebouwd;
                QCOMPARE(r->parentWidget()->size(), r->parentWidget()->sizeHint());
            }
        QVERIFY2(gebouwd > 10 && gebouwd < 300, qPrintable(QString::number(gebouwd)));

        // Tab from mark to mark runs on past the chips first built.
        QAbstractButton* mark = wisMarkVan(o.pagina.get(), "woord0x");
        mark->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < gebouwd + 40; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), QStringLiteral("woord%1x").arg(gebouwd + 40));
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), QStringLiteral("woord%1x").arg(gebouwd + 39));
    }

    // A click on a chip's remove mark, through the window: the word goes, the
    // engine gets the shorter list, the saved notice shows; and the chip
    // outlives its own click, so the click reaches every listener.
    void wisMarkeringInVenster()
    {
        Opstelling o({"Anna", "Bob", "Carla"});
        QAbstractButton* mark = wisMarkVan(o.pagina.get(), "Bob");
        QVERIFY(mark);
        QPointer<QWidget> chip = chipVan(o.pagina.get(), "Bob");
        bool gehoord = false;
        connect(mark, &QAbstractButton::clicked, this, [&gehoord] { gehoord = true; });
        o.klikInVenster(mark);
        QVERIFY2(gehoord, "the chip went inside its own click");
        QCOMPARE(o.vocab(), (QStringList{"Anna", "Carla"}));
        QTRY_VERIFY(chip.isNull());
        QCOMPARE(o.pagina->getoond(), (QStringList{"Anna", "Carla"}));
        QTRY_COMPARE_WITH_TIMEOUT(o.pagina->bewaard(), QStringLiteral("auto-saved"), ruimeWacht);
        QCOMPARE(vocabVerzoeken(), 1);
        QCOMPARE(o.opgeslagen, QStringList{R"(["Anna","Carla"])"});
    }

    // A change the engine refuses or leaves unanswered is put back in the
    // list and the store, and the page says so in the alarm colour until the
    // operator's next action; nothing says it was saved.
    void weigeringZetTerug_data()
    {
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QString>("actie");
        QTest::addColumn<QString>("melding");
        const QString geweigerd = QStringLiteral("not saved: the engine did not take it");
        const QString stil = QStringLiteral("not saved: no answer from the engine");
        QTest::newRow("add, 500") << QJsonValue(500) << "add" << geweigerd;
        QTest::newRow("add, 200 saying ok false") << QJsonValue(200) << "add" << geweigerd;
        QTest::newRow("add, no answer") << QJsonValue("close") << "add" << stil;
        QTest::newRow("remove, 500") << QJsonValue(500) << "remove" << geweigerd;
        QTest::newRow("import, 500") << QJsonValue(500) << "import" << "Not imported: the engine did not take the words.";
        QTest::newRow("import, no answer") << QJsonValue("close") << "import" << "Not imported: no answer from the engine.";
    }
    void weigeringZetTerug()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QString, actie);
        QFETCH(QString, melding);
        const QStringList begin{"Anna", "Bob"};
        Opstelling o(begin);
        // What a screen reader is told as it happens: the word that goes back is not silent.
        QStringList gezegd;
        Voorlezen::zetLuisteraar([&gezegd](QAccessibleEvent* e) {
            if (e->type() == QAccessible::Alert)
                gezegd << QAccessible::queryAccessibleInterface(e->object())->text(QAccessible::Name);
        });
        const auto stil = qScopeGuard([] { Voorlezen::zetLuisteraar({}); });
        QVERIFY(zetVocabAntwoord(antwoord));
        if (actie == QLatin1String("add")) {
            o.pagina->zetNieuw("Carla");
            o.klikInVenster(knopMet(o.pagina.get(), "Add"));
        } else if (actie == QLatin1String("remove")) {
            o.klikInVenster(wisMarkVan(o.pagina.get(), "Bob"));
        } else {
            const QString pad = bestand("Carla\nDirk");
            WoordenschatPagina::bestandsvragen().open = [pad](QWidget*) { return pad; };
            o.klikInVenster(knopMet(o.pagina.get(), "Import"));
        }
        // The changed list went out; what came back puts the old one back.
        QTRY_COMPARE_WITH_TIMEOUT(vocabVerzoeken(), 1, ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(o.vocab(), begin, ruimeWacht);
        QCOMPARE(o.pagina->getoond(), begin);
        QCOMPARE(o.opgeslagen.last(), QStringLiteral(R"(["Anna","Bob"])"));
        QTRY_VERIFY(kleurVan(o.pagina.get(), melding));
        QCOMPARE(kleurVan(o.pagina.get(), melding), std::optional(Kleur::live()));
        // A word added is back in its field, to be tried again.
        const SFInvoer* nieuw = o.pagina->findChild<SFInvoer*>(QStringLiteral("vocab-nieuw"));
        QVERIFY(nieuw);
        QCOMPARE(nieuw->tekst(), actie == QLatin1String("add") ? QStringLiteral("Carla") : QString());
        QTRY_VERIFY2(gezegd.contains(melding), qPrintable(gezegd.join(" / ")));
        QVERIFY(o.pagina->bewaard().isEmpty());
        QVERIFY(!o.teksten().contains("auto-saved"));
        QVERIFY(!o.teksten().contains("2 words added."));
        o.planner.verstrijk(60s);
        QVERIFY(kleurVan(o.pagina.get(), melding));
        const auto tekens = [&o] {
            QStringList uit;
            for (Icoon* i : alle<Icoon>(o.pagina.get()))
                if (i->isVisibleTo(o.pagina.get()) && (i->naam() == "check" || i->naam() == "waarschuwing"))
                    uit << i->naam();
            return uit;
        };
        if (actie != QLatin1String("import"))
            QCOMPARE(tekens(), QStringList{"waarschuwing"});

        // The next action, the engine taking it again: the failure goes,
        // fading out with its own sign, not a saved tick.
        QVERIFY(zetVocabAntwoord(QJsonValue::Undefined));
        o.pagina->zetNieuw("Eva");
        o.pagina->voegToe();
        if (actie != QLatin1String("import")) {
            QVERIFY(kleurVan(o.pagina.get(), melding));
            QCOMPARE(tekens(), QStringList{"waarschuwing"});
        }
        QTRY_VERIFY(!kleurVan(o.pagina.get(), melding));
        QTRY_COMPARE_WITH_TIMEOUT(o.pagina->bewaard(), QStringLiteral("auto-saved"), ruimeWacht);
        QCOMPARE(o.vocab(), (QStringList{"Anna", "Bob", "Eva"}));
        QTRY_COMPARE(gezegd.last(), QStringLiteral("auto-saved"));
        // A second word saved while the notice stands is said again.
        const qsizetype keer = gezegd.count(QStringLiteral("auto-saved"));
        o.pagina->zetNieuw("Frits");
        o.pagina->voegToe();
        QTRY_COMPARE_WITH_TIMEOUT(gezegd.count(QStringLiteral("auto-saved")), keer + 1, ruimeWacht);
    }
};

QN_TEST_MAIN(TstWoordenschatPagina)
} // namespace tst_woordenschatpagina
#include "tst_woordenschatpagina.moc"
