#include "core/InstelSchrijver.h"
#include "core/Instelling.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "core/SchermOpslag.h"
#include "kit/BootAfronden.h"
#include "kit/NepMotor.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "observation/Waarneming.h"
#include "onboarding/view/SessieKeuze.h"
#include "platform/Bundel.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QWebEngineView>

#include <algorithm>

namespace tst_venster {

namespace {

QString msg(Venster& v)
{
    return js(v.webView()->page(), "document.getElementById('msg').textContent").toString();
}

} // namespace

class TstVenster : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandIn> m_motor;

    // The window, showing the splash page once it has loaded.
    static void wachtOpSplash(Venster& v)
    {
        QTRY_VERIFY_WITH_TIMEOUT(js(v.webView()->page(), "typeof window.__bootProgress").toString()
                                     == QLatin1String("number"),
                                 webWacht);
    }

    void laadWeb(Venster& v)
    {
        v.toonLaadscherm();
        wachtOpSplash(v);
        v.motorKlaar();
        v.laadWebscherm();
        QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
        QTRY_VERIFY_WITH_TIMEOUT(js(v.webView()->page(), "typeof window.roepAlles").toString()
                                     == QLatin1String("function"),
                                 webWacht);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TaalStaat::gedeeld().zetUi("nl");
        m_motor = startWebMotor();
        QVERIFY(m_motor);
    }

    void cleanupTestCase()
    {
        stopWebMotor(m_motor);
    }

    void eigenAdres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("eigen");
        const QString p = QString::number(motorBasisURL().port());
        QTest::newRow("none") << "" << true;
        QTest::newRow("about page") << "about:blank" << true;
        QTest::newRow("page from text") << "data:text/html;charset=UTF-8,x" << true;
        QTest::newRow("localhost at the port") << "http://localhost:" + p + "/?boot=1" << true;
        QTest::newRow("loopback at the port") << "http://127.0.0.1:" + p + "/a" << true;
        QTest::newRow("localhost without port") << "http://localhost/" << false;
        QTest::newRow("localhost at another port") << "http://localhost:1/" << false;
        QTest::newRow("other host at the port") << "http://example.org:" + p + "/" << false;
        QTest::newRow("ipv6 loopback") << "http://[::1]:" + p + "/" << false;
    }

    void eigenAdres()
    {
        QFETCH(QString, adres);
        QFETCH(bool, eigen);
        QCOMPARE(Venster::isEigenAdres(QUrl(adres)), eigen);
    }

    // The tests size the screen by the kit's smallest window: it is this window's.
    void kleinsteMaat()
    {
        Venster v(true, nullptr);
        QCOMPARE(v.minimumSize(), Standplaats::kleinsteVenster());
    }

    void splashToontMeldingen()
    {
        Venster v(false, nullptr);
        v.show();
        // Held until the splash has loaded; the later one replaces the earlier.
        v.toonMelding("eerste");
        v.toonLaadscherm();
        v.toonMelding("tweede");
        wachtOpSplash(v);
        QTRY_COMPARE_WITH_TIMEOUT(msg(v), QStringLiteral("tweede"), ruimeWacht);
        QCOMPARE(v.melding(), QStringLiteral("tweede"));

        // 200 characters as seen, though each here is two code points.
        QString lang;
        for (int i = 0; i < 250; ++i)
            lang += QStringLiteral("e\u0301");
        v.toonMelding(lang);
        QTRY_COMPARE_WITH_TIMEOUT(msg(v), lang.left(400), ruimeWacht);

        // No retry on the splash page.
        v.toonFout("mislukt", [] {});
        QTRY_COMPARE_WITH_TIMEOUT(msg(v), QStringLiteral("mislukt"), ruimeWacht);
        QVERIFY(!v.biedtOpnieuwAan());
        QVERIFY(!v.toontNatief());
    }

    // A splash page that is no regular file, or past the bound, leaves the
    // page blank until the web screen comes; a pipe is never opened.
    void splashNietGelezen_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("past the bound") << VreemdBestand::Soort::teGroot;
    }

    void splashNietGelezen()
    {
        QFETCH(VreemdBestand::Soort, soort);
        QFile echt(Bundel::resource(QStringLiteral("splash"), QStringLiteral("html")));
        QVERIFY(echt.open(QIODevice::ReadOnly));
        QTemporaryDir map;
        VreemdBestand vreemd(map.path() + "/share/quillarn-chat/splash.html", soort, Venster::maxLaadscherm,
                             echt.readAll());
        QVERIFY(vreemd.gemaakt());
        Venster v(false, nullptr);
        Bundel::zetWortel(map.path());
        const auto terug = qScopeGuard([] { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); });
        v.toonLaadscherm();
        // The page loads what it was given from the event loop on: caught from here.
        QSignalSpy geladen(v.webView()->page(), &QWebEnginePage::loadFinished);
        QVERIFY(!vreemd.pijpGeopend());
        QTRY_VERIFY_WITH_TIMEOUT(!geladen.isEmpty(), webWacht);
        QCOMPARE(js(v.webView()->page(), "typeof window.__bootProgress").toString(), QStringLiteral("undefined"));
    }

    void webschermMetBootVoortgang()
    {
        Venster v(false, nullptr);
        v.show();
        v.toonLaadscherm();
        wachtOpSplash(v);
        // Above 0.95 the splash's own animation leaves the value alone.
        js(v.webView()->page(), "window.__bootProgress = 0.97; 1");
        QVERIFY(m_motor->wisVerzoeken());
        v.motorKlaar();
        v.laadWebscherm();
        QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
        const QUrl adres = v.webView()->url();
        QCOMPARE(adres.host(), QStringLiteral("localhost"));
        QCOMPARE(adres.port(), int(m_motor->poort()));
        const QUrlQuery query(adres);
        QCOMPARE(query.queryItemValue("boot"), QStringLiteral("0.9700"));
        QVERIFY(query.queryItemValue("t").toLongLong() > 1'600'000'000'000LL);

        bool gezien = false;
        for (const QJsonValue& r : m_motor->verzoeken())
            gezien |= r["path"].toString() == "/" && r["query"]["boot"].toString() == "0.9700";
        QVERIFY(gezien);

        // A restart of the engine brings the splash page back.
        v.motorHerstart();
        QTRY_VERIFY_WITH_TIMEOUT(!v.webSchermGeladen(), ruimeWacht);
        wachtOpSplash(v);
    }

    void zonderSplashGeenVoortgang()
    {
        Venster v(false, nullptr);
        v.show();
        v.motorKlaar();
        v.laadWebscherm();
        QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
        QCOMPARE(QUrlQuery(v.webView()->url()).queryItemValue("boot"), QStringLiteral("0.0000"));
    }

    void natiefTijdensVoortgangLaadtNiets()
    {
        Venster v(false, nullptr);
        v.show();
        v.toonLaadscherm();
        wachtOpSplash(v);
        v.motorKlaar();
        v.laadWebscherm();
        v.toonNatiefScherm();
        QVERIFY(v.toontNatief());
        QVERIFY(v.natieveStaat());
        // The page answers scripts in the order they came: once this one is
        // answered, the answer the load waits for has been taken up too, and
        // the page would have been asked for the web screen by then.
        QCOMPARE(js(v.webView()->page(), "1"), QVariant(1));
        QCOMPARE(v.webView()->page()->requestedUrl().scheme(), QStringLiteral("data"));
        QVERIFY(!v.webSchermGeladen());
    }

    void natiefWachtOpDeMotor()
    {
        Venster v(true, nullptr);
        v.show();
        // As at launch: the native screen comes first, without a web view.
        v.toonNatiefScherm();
        QVERIFY(v.toontNatief());
        QVERIFY(!v.webView());
        SchermStaat* staat = v.natieveStaat();
        QVERIFY(staat);
        QVERIFY(staat->taken.ongevolgd().isEmpty());
        v.toonFout("kapot", [] {});
        QCOMPARE(v.melding(), QStringLiteral("kapot"));
        QVERIFY(v.biedtOpnieuwAan());
        v.motorKlaar();
        QVERIFY(!staat->taken.ongevolgd().isEmpty());
        // Back to the web view: the state goes, and the engine is confirmed, so the web screen loads.
        v.wisselScherm();
        QVERIFY(v.webView());
        QVERIFY(!v.toontNatief());
        QVERIFY(!v.natieveStaat());
        QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
    }

    void sessieKeuzeAlleenOpHetNatieveScherm()
    {
        Venster v(true, nullptr);
        v.show();
        v.toonWebView();
        v.toonNatiefScherm();
        SchermStaat* staat = v.natieveStaat();
        QVERIFY(staat);
        auto* kaart = v.centralWidget()->findChild<SessieKeuze*>();
        QVERIFY(kaart);
        // The boot is over: the card does not wait under the boot screen.
        QVERIFY(rondBootAf(*staat));
        staat->opstart().vraagSessieKeuze();
        QTRY_VERIFY(kaart->isVisible());
        QCOMPARE(kaart->geometry(), kaart->parentWidget()->rect());
        // The web view takes the window: the choice goes with the native screen.
        v.toonWebView();
        QVERIFY(!staat->opstart().sessieKeuze.ongevolgd());
    }

    void schermGaatVoorDeStaat()
    {
        auto* v = new Venster(true, nullptr);
        v->toonWebView();
        v->toonNatiefScherm();
        SchermStaat* staat = v->natieveStaat();
        QVERIFY(staat);
        auto* stapel = qobject_cast<QStackedWidget*>(v->centralWidget());
        QVERIFY(stapel);
        QWidget* scherm = stapel->currentWidget();
        auto* volger = scherm->findChild<Waarneming::Volger*>();
        QVERIFY(volger);
        QStringList weg;
        connect(scherm, &QObject::destroyed, [&] { weg << QStringLiteral("scherm"); });
        connect(volger, &QObject::destroyed, [&] { weg << QStringLiteral("volger"); });
        connect(staat, &QObject::destroyed, [&] { weg << QStringLiteral("staat"); });
        // A redraw is pending when the window goes: the screen and its follower go first.
        staat->opstart().meld(QStringLiteral("bezig"));
        delete v;
        QCOMPARE(weg.size(), 3);
        QCOMPARE(weg.last(), QStringLiteral("staat"));
        QCoreApplication::processEvents();
    }

    // A language is on its way to the engine when the window changes screen:
    // one chosen on the native screen as it goes to the web screen and back,
    // or the one the launch tunes the engine to while the web screen shows.
    // The program's writer carries it over: the new native screen does not
    // follow the engine's older report meanwhile, then shows what came of it,
    // the stored choice with it, and the language went once.
    void taalOnderwegOverEenWissel_data()
    {
        QTest::addColumn<bool>("vanWeb");
        QTest::addColumn<bool>("eenBeurt"); // back before the old screen's state is gone
        QTest::addColumn<bool>("genomen");
        QTest::newRow("native, taken") << false << false << true;
        QTest::newRow("native, taken, back in the same turn") << false << true << true;
        QTest::newRow("native, refused") << false << false << false;
        QTest::newRow("native, refused, back in the same turn") << false << true << false;
        QTest::newRow("from the web, taken") << true << false << true;
        QTest::newRow("from the web, refused") << true << false << false;
    }

    void taalOnderwegOverEenWissel()
    {
        QFETCH(bool, vanWeb);
        QFETCH(bool, eenBeurt);
        QFETCH(bool, genomen);
        const TijdelijkeTaal taal(QStringLiteral("nl"));
        NepMotor motor(genomen ? NepServer::Antwoord{200, R"({"ok":true})"} : NepServer::Antwoord{500, R"({"ok":false})"});
        QVERIFY(motor.luistert());
        motor.houdVast(true);
        const auto terug = qScopeGuard([this] {
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
            SchermOpslag::zet(QStringLiteral("qn_uiLang"), QStringLiteral("nl"));
        });
        // Each screen lists the showfiles; the only write is the language's.
        const auto taalVerzoeken = [&motor] {
            return std::count_if(motor.verzoeken().cbegin(), motor.verzoeken().cend(),
                                 [](const NepServer::Verzoek& v) { return v.regel.startsWith("POST"); });
        };
        const auto meld = [](SchermStaat& s, const char* lang) {
            s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"lang", lang}}}});
        };
        // The program's one writer, as the launch gives it to the window; it outlives the window.
        InstelSchrijver schrijver;
        Venster v(!vanWeb, nullptr);
        v.zetSchrijver(schrijver);
        v.show();
        int gehoord = 0;
        QPointer<SchermStaat> oud;
        if (vanWeb) {
            v.toonWebView();
            TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
            SchermOpslag::zet(QStringLiteral("qn_uiLang"), QStringLiteral("en"));
            schrijver.schrijfVoorProgramma(Instel::lang, QStringLiteral("en"), [&gehoord](MotorUitslag) { ++gehoord; });
        } else {
            v.toonNatiefScherm();
            oud = v.natieveStaat();
            QVERIFY(oud);
            meld(*oud, "nl");
            oud->zetTaal(QStringLiteral("en"));
        }
        QTRY_COMPARE(taalVerzoeken(), 1);
        QVERIFY(motor.verzoeken().constLast().lichaam.contains(R"("lang":"en")"));

        if (!vanWeb) {
            v.wisselScherm();
            QVERIFY(!v.toontNatief());
            if (!eenBeurt)
                QTRY_VERIFY(!oud);
        }
        v.wisselScherm();
        QVERIFY(v.toontNatief());
        QTRY_VERIFY(!oud);
        SchermStaat* nieuw = v.natieveStaat();
        QVERIFY(nieuw);
        // The engine's report from before our language reached it.
        meld(*nieuw, "nl");
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
        QCOMPARE(SchermOpslag::laad().value(QStringLiteral("qn_uiLang")), QStringLiteral("en"));

        motor.antwoordNu();
        QTRY_VERIFY(!schrijver.bezig(Instel::lang));
        if (genomen) {
            QVERIFY(!nieuw->motor().fout(Instel::lang));
            meld(*nieuw, "en");
            QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
            QCOMPARE(SchermOpslag::laad().value(QStringLiteral("qn_uiLang")), QStringLiteral("en"));
        } else {
            // The new screen says it was not taken, and follows the engine's next report.
            QCOMPARE(nieuw->motor().fout(Instel::lang), std::optional(MotorUitslag::geweigerd));
            meld(*nieuw, "nl");
            QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("nl"));
            QCOMPARE(SchermOpslag::laad().value(QStringLiteral("qn_uiLang")), QStringLiteral("nl"));
        }
        QCOMPARE(taalVerzoeken(), 1);
        // The launch's wait for the engine hears the answer once, whatever screen stands.
        QCOMPARE(gehoord, vanWeb ? 1 : 0);
    }

    void webMenu_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("teksten");
        QTest::newRow("nl") << "nl" << QStringList{"Kopiëren", "Alles selecteren"};
        QTest::newRow("en") << "en" << QStringList{"Copy", "Select All"};
    }

    void webMenu()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, teksten);
        TaalStaat::gedeeld().zetUi(taal);
        const auto terug = qScopeGuard([] { TaalStaat::gedeeld().zetUi("nl"); });
        Venster v(false, nullptr);
        v.show();
        laadWeb(v);
        QWebEngineView* web = v.webView();
        js(web->page(), "document.getSelection().selectAllChildren(document.getElementById('https')); 1");

        QTRY_VERIFY(web->focusProxy());
        QTest::mouseClick(web->focusProxy(), Qt::RightButton, {}, QPoint(20, 20));
        QMenu* menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = web->findChild<QMenu*>()) && menu->isVisible(), webWacht);

        const QList<QAction*> acties = menu->actions();
        QStringList uit;
        for (QAction* a : acties)
            uit << a->text();
        QCOMPARE(uit, teksten);
        QCOMPARE(acties, (QList<QAction*>{web->pageAction(QWebEnginePage::Copy),
                                          web->pageAction(QWebEnginePage::SelectAll)}));
        for (const auto soort : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload,
                                 QWebEnginePage::Stop, QWebEnginePage::OpenLinkInNewWindow,
                                 QWebEnginePage::OpenLinkInNewTab, QWebEnginePage::CopyLinkToClipboard,
                                 QWebEnginePage::ViewSource, QWebEnginePage::SavePage})
            QVERIFY(!acties.contains(web->pageAction(soort)));

        // Copy takes the page's selection.
        QApplication::clipboard()->clear();
        acties.first()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), QStringLiteral("https"), ruimeWacht);
        menu->close();
    }

    void koppelingenNaarBuiten()
    {
        Venster v(false, nullptr);
        v.show();
        laadWeb(v);
        const QUrl hier = v.webView()->url();
        Buiten buiten;

        // A link id is clicked with the mouse (mail and new windows need a real
        // gesture); anything else is run as a script.
        struct Geval {
            const char* wat;
            const char* verwacht; // empty: nothing opens
        };
        const Geval gevallen[] = {
            {"https", "https://example.org/weg"},
            {"hoofdletters", "https://example.org/HOOFD"},
            {"mail", "mailto:iemand@example.org"},
            {"nieuw", "https://example.org/nieuw"},
            {"http", ""},
            {"zonderpoort", ""},
            {"var f=document.createElement('iframe');f.src='https://example.org/lijst';document.body.appendChild(f)", ""},
        };
        QTRY_VERIFY(v.webView()->focusProxy());
        const auto doe = [&v](const QString& wat) {
            if (wat.contains(QLatin1Char('('))) {
                js(v.webView()->page(), wat + "; 1");
                return;
            }
            const QVariantList r = js(v.webView()->page(),
                                      "var r=document.getElementById('" + wat
                                          + "').getBoundingClientRect();[r.left+r.width/2,r.top+r.height/2]")
                                       .toList();
            QCOMPARE(r.size(), 2);
            QTest::mouseClick(v.webView()->focusProxy(), Qt::LeftButton, {},
                              QPoint(int(r[0].toDouble()), int(r[1].toDouble())));
        };
        for (const Geval& g : gevallen) {
            buiten.geopend.clear();
            doe(QString::fromLatin1(g.wat));
            // Where nothing may open, a link that does comes after: the page's
            // navigations are decided in order, so once it is out the one before has been.
            const QUrl verwacht(QString::fromLatin1(*g.verwacht ? g.verwacht : "https://example.org/weg"));
            if (!*g.verwacht)
                doe(QStringLiteral("https"));
            QTRY_VERIFY_WITH_TIMEOUT(!buiten.geopend.isEmpty(), ruimeWacht);
            QCOMPARE(buiten.geopend, QList<QUrl>{verwacht});
            QCOMPARE(v.webView()->url(), hier);
        }
    }
};

QN_TEST_MAIN(TstVenster)
} // namespace tst_venster
#include "tst_venster.moc"
