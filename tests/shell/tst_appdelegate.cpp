#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/BootAfronden.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "kit/VreemdBestand.h"
#include "onboarding/model/Akkoord.h"
#include "onboarding/view/BootOpname.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "platform/Netwerk.h"
#include "platform/Plekken.h"
#include "screen/view/AppMeldingen.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/Balken.h"
#include "screen/view/Hoofdscherm.h"
#include "shell/app/AppDelegate.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/VreemdeTekst.h"

#include <QDir>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

namespace tst_appdelegate {

using namespace std::chrono_literals;

class TstAppDelegate : public QObject {
    Q_OBJECT

private:
    quint16 m_poort = 0;
    std::chrono::steady_clock::duration m_verstreken{};

    AppDelegate::Opties opties()
    {
        AppDelegate::Opties o;
        o.motor.poort = m_poort;
        // As long as a loaded machine may take to start the engine.
        o.motor.wachtLimiet = std::chrono::milliseconds(ruimeWacht);
        o.motor.pauze = 50ms;
        o.motor.stopGrace = 600ms;
        o.motor.gezondLimietMs = 300;
        const auto begin = std::chrono::steady_clock::now();
        o.klok = [this, begin] { return begin + m_verstreken; };
        return o;
    }


    static QString menuTitel(AppDelegate& d)
    {
        auto* balk = d.venster() ? qobject_cast<QMenuBar*>(d.venster()->menuWidget()) : nullptr;
        return balk && !balk->actions().isEmpty() ? balk->actions().first()->text() : QString();
    }

    static bool draaitMotor(AppDelegate& d) { return d.venster() && d.venster()->motorBevestigd(); }

    // The web engine's helper processes that run below this test program.
    static int webHelpers()
    {
        QMap<QString, QString> ouderVan;
        QMap<QString, QByteArray> naamVan;
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile f("/proc/" + pid + "/stat");
            if (pid.toInt() <= 0 || !f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray stat = f.readAll();
            const qsizetype open = stat.indexOf('('), dicht = stat.lastIndexOf(')');
            naamVan.insert(pid, stat.mid(open + 1, dicht - open - 1));
            ouderVan.insert(pid, QString::fromLatin1(stat.mid(dicht + 2).split(' ').value(1)));
        }
        const QString wij = QString::number(getpid());
        int n = 0;
        for (auto it = naamVan.begin(); it != naamVan.end(); ++it) {
            if (!it.value().startsWith("QtWebEngine"))
                continue;
            for (QString p = ouderVan.value(it.key()); !p.isEmpty() && p != "0"; p = ouderVan.value(p))
                if (p == wij) {
                    ++n;
                    break;
                }
        }
        return n;
    }

    // Asks the engine on the port to end as if it failed, and waits until the window knows.
    [[nodiscard]] bool stopMotor(AppDelegate& d)
    {
        return StandIn::post(m_poort, "/_sim/exit", {{"code", 3}}).status == 200
            && QTest::qWaitFor([&d] { return !draaitMotor(d); }, ruimeWacht);
    }

    // The process id the engine that answers on the port gives, 0 for none.
    qint64 pidOpPoort()
    {
        QNetworkAccessManager nam;
        const StandIn::Antwoord a =
            StandIn::vraag(nam, "GET", QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(m_poort)));
        return a.status == 200 ? a.json().value("pid").toInteger() : 0;
    }

    // Lines of the app log that hold the text.
    static int logRegelsMet(const QString& tekst)
    {
        QFile f(Meld::logPad());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(QString::fromUtf8(f.readAll()).split('\n').filter(tekst).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        // Not a first start, and the messages in Dutch.
        SchermOpslag::zet(QStringLiteral("qn_uiLang"), QStringLiteral("nl"));
    }

    void init()
    {
        m_poort = vrijePoort();
        m_verstreken = {};
        // Otherwise as shipped, with the test controls.
        QVERIFY(StandIn::schrijfScenario(QDir::tempPath(), {}));
    }

    void startTaal_data()
    {
        QTest::addColumn<QString>("bewaard");
        QTest::addColumn<bool>("eersteStart");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("stored offered language wins") << "de" << false << "de";
        QTest::newRow("stored language on a first start") << "fr" << true << "fr";
        QTest::newRow("stored unknown code falls through") << "xx" << false << "en";
        QTest::newRow("stored code is case-sensitive") << "DE" << false << "en";
        QTest::newRow("first start takes the system's") << "" << true << "pt";
        QTest::newRow("otherwise the engine configuration's") << "" << false << "en";
    }

    void startTaal()
    {
        QFETCH(QString, bewaard);
        QFETCH(bool, eersteStart);
        QFETCH(QString, verwacht);
        QMap<QString, QString> opslag;
        if (!bewaard.isEmpty())
            opslag.insert("qn_uiLang", bewaard);
        QCOMPARE(AppDelegate::kiesStartTaal(opslag, eersteStart, [] { return QStringLiteral("pt"); },
                                           [] { return QStringLiteral("en"); }),
                 verwacht);
    }

    void herstartBeleid_data()
    {
        // Moments (s) of unexpected stops with code 1, and whether each is restarted.
        QTest::addColumn<QList<int>>("momenten");
        QTest::addColumn<QList<bool>>("herstarts");
        QTest::newRow("third within five minutes fails") << QList<int>{0, 60, 120} << QList<bool>{true, true, false};
        QTest::newRow("one old stop drops out") << QList<int>{0, 200, 400} << QList<bool>{true, true, true};
        QTest::newRow("exactly 300 s no longer counts") << QList<int>{0, 1, 301} << QList<bool>{true, true, true};
    }

    void herstartBeleid()
    {
        QFETCH(QList<int>, momenten);
        QFETCH(QList<bool>, herstarts);
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        for (int i = 0; i < momenten.size(); ++i) {
            m_verstreken = std::chrono::seconds(momenten[i]);
            d.motorGestopt(1);
            if (herstarts[i]) {
                // The restart finds the engine still answering and adopts it.
                QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
                continue;
            }
            // A restart asks after the engine's health first, in a turn queued before this one.
            std::optional<int> peilingen;
            QTimer::singleShot(0, this, [&peilingen] {
                peilingen = 0;
                for (const QNetworkReply* r : Netwerk::sessie().findChildren<QNetworkReply*>())
                    *peilingen += !r->isFinished() && r->url().path() == QLatin1String("/health");
            });
            QTRY_VERIFY(peilingen.has_value());
            QCOMPARE(*peilingen, 0);
            QVERIFY(!draaitMotor(d));
            QCOMPARE(d.venster()->melding(), QStringLiteral("De engine van Quillarn start niet."));
            QVERIFY(d.venster()->biedtOpnieuwAan());
            // The failing stop itself is not recorded.
            QCOMPARE(d.aantalOnverwacht(), 2);
        }
        d.beeindig();
    }

    void echteStopsEnOpnieuwProberen()
    {
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);

        // Code 75 is restarted at once and never counted.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(StandIn::post(m_poort, "/_sim/exit", {{"code", 75}}).status, 200);
            QTRY_VERIFY_WITH_TIMEOUT(!draaitMotor(d), ruimeWacht);
            QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        }
        QCOMPARE(d.aantalOnverwacht(), 0);

        // Two counted stops restart; the third shows the failure text with a retry.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(StandIn::post(m_poort, "/_sim/exit", {{"code", 3}}).status, 200);
            QTRY_VERIFY_WITH_TIMEOUT(!draaitMotor(d), ruimeWacht);
            QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        }
        QCOMPARE(StandIn::post(m_poort, "/_sim/exit", {{"code", 3}}).status, 200);
        QTRY_VERIFY_WITH_TIMEOUT(d.venster()->biedtOpnieuwAan(), ruimeWacht);
        QCOMPARE(d.venster()->melding(), QStringLiteral("De engine van Quillarn start niet."));
        QVERIFY(!Poort::bezetOpIPv6(m_poort));

        d.opnieuwStarten();
        QCOMPARE(d.aantalOnverwacht(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        d.beeindig();
    }

    // Try again pressed more than once, by mouse or by key, at once or a turn
    // apart: one engine starts, the supervisor holds the one that answers, and
    // so every later stop of it is followed by a restart.
    void opnieuwEenmaal_data()
    {
        // k click, d double click, r Return through the window; p the offer's retry
        // run as the button runs it, o the delegate's Try again itself; '.' a turn between
        QTest::addColumn<QString>("handelingen");
        QTest::newRow("clicked twice at once") << "kk";
        QTest::newRow("clicked twice, a turn apart") << "k.k";
        QTest::newRow("a double click") << "d";
        QTest::newRow("Return twice at once") << "rr";
        QTest::newRow("Return twice, a turn apart") << "r.r";
        QTest::newRow("a click, then Return") << "k.r";
        QTest::newRow("the offer's retry run twice") << "pp";
        QTest::newRow("Try again twice at once") << "oo";
        QTest::newRow("Try again twice, a turn apart") << "o.o";
    }

    void opnieuwEenmaal()
    {
        QFETCH(QString, handelingen);
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        // The third stop in a row ends the restarts: Try again is offered, and no engine runs.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(stopMotor(d));
            QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        }
        QVERIFY(stopMotor(d));
        QTRY_VERIFY_WITH_TIMEOUT(d.venster()->biedtOpnieuwAan(), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(StandIn::kinderen(), 0, ruimeWacht);

        Venster* v = d.venster();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        BootOpname* boot = nullptr;
        QTRY_VERIFY((boot = eerste<BootOpname>(v)) && boot->isVisible());
        QWidget* knop = boot->findChild<QWidget*>(QStringLiteral("opnieuw"));
        QTRY_VERIFY(knop && knop->isVisible());
        // The failed start brings the keyboard to it.
        QTRY_COMPARE(v->focusWidget(), knop);
        const QPoint punt = knop->mapTo(v, knop->rect().center());
        for (const QChar h : handelingen) {
            if (h == u'k')
                QTest::mouseClick(v->windowHandle(), Qt::LeftButton, {}, punt);
            else if (h == u'd')
                QTest::mouseDClick(v->windowHandle(), Qt::LeftButton, {}, punt);
            else if (h == u'r')
                QTest::keyClick(v->windowHandle(), Qt::Key_Return);
            else if (h == u'p')
                v->natieveStaat()->opstart().probeerOpnieuw();
            else if (h == u'o')
                d.opnieuwStarten();
            else
                QCoreApplication::processEvents();
        }

        for (int stop = 0; stop < 2; ++stop) {
            QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
            // A second engine that lost the port is gone; the one that answers is the one held.
            QTRY_COMPARE_WITH_TIMEOUT(StandIn::kinderen(), 1, ruimeWacht);
            QVERIFY(d.motor().proces());
            QCOMPARE(pidOpPoort(), d.motor().proces()->processId());
            QVERIFY(stopMotor(d));
        }
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        QCOMPARE(pidOpPoort(), d.motor().proces()->processId());
        d.beeindig();
    }

    // The engine's configuration as something it would wait on or read without
    // end: the boot screen says so at once with a retry, and no engine starts on it.
    void configGeenBestand_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
    }

    void configGeenBestand()
    {
        QFETCH(VreemdBestand::Soort, soort);
        const QString pad = Instellingen::configPad();
        const QString bewaard = pad + ".bewaard";
        QFile::remove(bewaard);
        const bool had = QFile::rename(pad, bewaard);
        const auto terug = qScopeGuard([&] {
            QFile::remove(pad);
            if (had)
                QFile::rename(bewaard, pad);
        });
        std::optional<VreemdBestand> vreemd(std::in_place, pad, soort);
        QVERIFY(vreemd->gemaakt());
        const QString logRegel = "[app] instellingen van de engine zijn geen gewoon bestand: " + pad;
        const int eerder = logRegelsMet(logRegel);
        AppDelegate d(opties());
        d.opgestart();
        const QString tekst = "De engine kan zijn instellingen niet lezen: " + pad
            + " is geen gewoon bestand. Verplaats het en probeer het opnieuw.";
        QTRY_COMPARE(d.venster()->melding(), tekst);
        QVERIFY(d.venster()->biedtOpnieuwAan());
        QVERIFY(!d.motor().proces());
        QCOMPARE(logRegelsMet(logRegel), eerder + 1);

        // Moved away, the retry starts the engine.
        vreemd.reset();
        QFile::remove(pad);
        d.venster()->natieveStaat()->opstart().probeerOpnieuw();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        d.beeindig();
    }

    void bezettePoort()
    {
        NepServer ander;
        QVERIFY(ander.luister(QHostAddress::LocalHostIPv6, m_poort));
        AppDelegate d(opties());
        d.opgestart();
        QTRY_COMPARE_WITH_TIMEOUT(d.venster()->melding(),
                                  QStringLiteral("Poort 8765 wordt gebruikt door een ander programma. Sluit dat "
                                                 "programma en open Quillarn Chat opnieuw."),
                                  ruimeWacht);
        QVERIFY(!d.venster()->biedtOpnieuwAan());
        d.beeindig();
    }

    void stoppenRuimtOp()
    {
        const QString marker = Instellingen::map() + "/app-draait";
        AppDelegate d(opties());
        d.opgestart();
        QVERIFY(QFile::exists(marker));
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        const qint64 pid = d.motor().proces()->processId();
        d.beeindig();
        QVERIFY(!QFile::exists(marker));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid)));
        QVERIFY(QFile(Meld::logMap() + "/voorkant.log").size() > 0);
    }

    void natiefSchermVolgtDeMotor()
    {
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        QVERIFY(d.venster()->toontNatief());
        SchermStaat* staat = d.venster()->natieveStaat();
        QVERIFY(staat);
        QTRY_COMPARE_WITH_TIMEOUT(staat->motor().verbinding.ongevolgd(), SchermStaat::Verbinding::verbonden, ruimeWacht);
        QTRY_VERIFY(staat->motor().configOntvangen.ongevolgd());
        QVERIFY(d.venster()->hoofdscherm());
        // An unexpected stop sends the native screen back to its boot view.
        QVERIFY(rondBootAf(*staat));
        QCOMPARE(StandIn::post(m_poort, "/_sim/exit", {{"code", 75}}).status, 200);
        QTRY_VERIFY_WITH_TIMEOUT(!staat->opstart().opgestart.ongevolgd(), ruimeWacht);
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        d.beeindig();
    }

    void natiefSchermZonderWebEngine()
    {
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        SchermStaat* staat = d.venster()->natieveStaat();
        QVERIFY(staat);
        QTRY_COMPARE_WITH_TIMEOUT(staat->motor().verbinding.ongevolgd(), SchermStaat::Verbinding::verbonden, ruimeWacht);
        QVERIFY(d.venster()->hoofdscherm()->isVisible());
        // A session on the native screen has no web view and no web engine below it.
        QVERIFY(!d.venster()->webView());
        QCOMPARE(webHelpers(), 0);
        d.beeindig();
    }

    void motorTaalVolgtHetConfiguratiebestand()
    {
        TaalStaat::gedeeld().zetUi("nl");
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        // The engine rewrites its configuration; the watcher carries the new lang over.
        QCOMPARE(StandIn::post(m_poort, "/configure", {{"lang", "en"}}).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(TaalStaat::gedeeld().ui(), QStringLiteral("en"), ruimeWacht);
        // The menu bar is built anew in it.
        QTRY_COMPARE_WITH_TIMEOUT(menuTitel(d), QStringLiteral("File"), ruimeWacht);
        QCOMPARE(StandIn::post(m_poort, "/configure", {{"lang", "nl"}}).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(TaalStaat::gedeeld().ui(), QStringLiteral("nl"), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(menuTitel(d), QStringLiteral("Bestand"), ruimeWacht);
        d.beeindig();
    }

    // The engine's configuration names another language than the interface: the
    // screens wait for the engine to take it, but an engine that answers only its
    // health check holds them no longer than the boot screen's own wait for events.
    void taalAfstemmenWachtBegrensd_data()
    {
        QTest::addColumn<bool>("antwoordt");
        QTest::newRow("answered") << true;
        QTest::newRow("never answered") << false;
    }

    void taalAfstemmenWachtBegrensd()
    {
        QFETCH(bool, antwoordt);
        // Another language than the one the engine's configuration file names.
        const QString taal = Instellingen::configTaal() == QLatin1String("en") ? QStringLiteral("nl") : QStringLiteral("en");
        TaalStaat::gedeeld().zetUi(taal);
        const auto terug = qScopeGuard([] {
            TaalStaat::gedeeld().zetUi("nl");
            zetMotorBasisURL({});
        });
        NepServer server;
        QVERIFY(server.luister());
        NepServer::Antwoord a;
        a.body = R"({"ok":true})";
        a.zwijg = !antwoordt;
        server.zetAntwoord(a);
        AppDelegate::Opties o = opties();
        // The engine is this server.
        o.motor.poort = server.poort();
        // Past any answer of a server on this machine, far below the request's own minute.
        o.taalWacht = 1500ms;
        AppDelegate d(o);
        bool verder = false, gezwegen = false;
        d.stemTaalAf([&] { verder = true; }, [&] { gezwegen = true; });
        QTRY_VERIFY(verder);
        QCOMPARE(gezwegen, !antwoordt);
        QCOMPARE(server.verzoeken().size(), 1);
        QVERIFY(server.verzoeken().constFirst().lichaam.contains(QStringLiteral(R"("lang":"%1")").arg(taal).toUtf8()));
    }

    // A language kept in the store holds for the window as for the menu bar,
    // though the engine's configuration still names another.
    void opgeslagenTaalVoorVensterEnMenu()
    {
        SchermOpslag::zet(QStringLiteral("qn_uiLang"), QStringLiteral("en"));
        const auto terug = qScopeGuard([] {
            SchermOpslag::zet(QStringLiteral("qn_uiLang"), QStringLiteral("nl"));
            TaalStaat::gedeeld().zetUi("nl");
        });
        TaalStaat::gedeeld().zetUi("nl");
        AppDelegate d(opties());
        d.opgestart();
        QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
        SchermStaat* staat = d.venster()->natieveStaat();
        QVERIFY(staat);
        QTRY_VERIFY_WITH_TIMEOUT(staat->motor().configOntvangen.ongevolgd(), ruimeWacht);
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
        QCOMPARE(menuTitel(d), QStringLiteral("File"));
        d.beeindig();
    }

    // Starts in a row that ended before their first frame: where the store can
    // have ended them, it is set aside and the main screen says so, with where
    // the copy is, also when the start that set it aside was killed before it
    // could say so; where they stopped opening the window, the store is kept and
    // the screen says that instead.
    void opslagNaMislukteStarts_data()
    {
        // x: killed with the store read; w: killed opening the window.
        QTest::addColumn<QString>("eerder");
        QTest::addColumn<bool>("opzij");
        QTest::newRow("two starts killed") << "xx" << true;
        QTest::newRow("three starts killed, then a normal one") << "xxx" << true;
        QTest::newRow("two starts hung opening the window") << "ww" << false;
    }

    void opslagNaMislukteStarts()
    {
        QFETCH(QString, eerder);
        QFETCH(bool, opzij);
        const auto terug = qScopeGuard([] {
            SchermOpslag::startGelukt();
            SchermOpslag::vergeetVoorTest();
            SchermOpslag::zet(QStringLiteral("qn_uiLang"), QStringLiteral("nl"));
        });
        SchermOpslag::zet(QStringLiteral("qn_chatName"), QStringLiteral("FOH"));
        for (const QChar s : eerder) {
            SchermOpslag::vergeetVoorTest();
            SchermOpslag::markeerStart();
            SchermOpslag::laad();
            if (s == 'w')
                SchermOpslag::zetFase(SchermOpslag::Fase::venster);
        }
        SchermOpslag::vergeetVoorTest();

        AppDelegate d(opties());
        d.opgestart();
        const auto gezet = SchermOpslag::opzijGezet();
        QCOMPARE(gezet.has_value(), opzij);
        QCOMPARE(SchermOpslag::laad().contains(QStringLiteral("qn_chatName")), !opzij);
        if (opzij) {
            QFile kopie(gezet->kopie);
            QVERIFY(kopie.open(QIODevice::ReadOnly));
            QVERIFY(kopie.readAll().contains("\"FOH\""));
        }
        const auto meldingen = [&d]() -> AppMeldingen* {
            Hoofdscherm* h = d.venster()->hoofdscherm();
            Balken* b = h && h->rij() && h->rij()->midden() ? h->rij()->midden()->balken() : nullptr;
            return b ? b->appMeldingen() : nullptr;
        };
        QTRY_VERIFY(meldingen());
        StrookBalk* melding = meldingen()->opslagMelding();
        QVERIFY(melding);
        QCOMPARE(melding->uiterlijk().tekst, opzij ? Teksten::tekst("balken.opslagOpzijStarts").arg(VreemdeTekst::schoon(gezet->kopie))
                                                   : Teksten::tekst("balken.opslagBewaardVenster"));
        QTRY_VERIFY(melding->isVisible());
        // Shown with the first frame: the next start has nothing more to say.
        QTRY_VERIFY(!QFileInfo::exists(SchermOpslag::startMerkPad()));
        QVERIFY(!QFileInfo::exists(SchermOpslag::opzijMeldingPad()));
        d.beeindig();
    }

    void menuVolgtDeTaalkeuze()
    {
        TaalStaat::gedeeld().zetUi("nl");
        AppDelegate d(opties());
        d.opgestart();
        // Built before the window, installed with it, and its commands go to it.
        QCOMPARE(menuTitel(d), QStringLiteral("Bestand"));
        QCOMPARE(d.menubalk().venster.data(), d.venster());
        QMenuBar* eerste = d.venster()->menuBar();
        // A language chosen on a screen: a new bar, the old one goes.
        QPointer<QMenuBar> oud(eerste);
        TaalStaat::gedeeld().zetUi("en");
        Q_EMIT TaalStaat::gedeeld().gekozen();
        QTRY_COMPARE(menuTitel(d), QStringLiteral("File"));
        QTRY_VERIFY(!oud);
        // A language put back without a choice (the engine refused it): the bar follows too.
        TaalStaat::gedeeld().zetUi("nl");
        QTRY_COMPARE(menuTitel(d), QStringLiteral("Bestand"));
        d.beeindig();
    }

    void onschrijfbareGegevensmap_data()
    {
        QTest::addColumn<QString>("stand"); // what XDG_DATA_HOME points at
        QTest::addColumn<bool>("schrijfbaar");
        QTest::newRow("read-only folder") << "alleen-lezen" << false;
        QTest::newRow("below a file") << "bestand" << false;
        QTest::newRow("writable folder") << "map" << true;
    }

    void onschrijfbareGegevensmap()
    {
        QFETCH(QString, stand);
        QFETCH(bool, schrijfbaar);
        if (stand == "alleen-lezen" && ::geteuid() == 0)
            QSKIP("root writes into a read-only folder all the same");
        QTemporaryDir basis;
        const QString data = basis.path() + "/data";
        if (stand == "bestand") {
            QFile f(data);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(data));
        }
        const auto leesbaar = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        const auto herstel = qScopeGuard([&] {
            QFile::setPermissions(data, leesbaar | QFileDevice::WriteOwner);
            qunsetenv("XDG_DATA_HOME");
        });
        if (stand == "alleen-lezen")
            QVERIFY(QFile::setPermissions(data, leesbaar));
        qputenv("XDG_DATA_HOME", data.toUtf8());
        const QString map = Plekken::appOndersteuning();
        const QString logRegel = "[app] map voor programmagegevens niet schrijfbaar: " + map + " (";
        const QString tekst = "Quillarn Chat kan niet schrijven in zijn gegevensmap. Maak deze map schrijfbaar en "
                              "probeer het opnieuw: " + map;

        AppDelegate d(opties());
        d.opgestart();
        // This folder holds no accepted terms: what accepting them does.
        d.toon(d.venster());
        if (schrijfbaar) {
            QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
            QVERIFY(d.venster()->melding() != tekst);
            QCOMPARE(logRegelsMet(logRegel), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(d.venster()->melding(), tekst, ruimeWacht);
            QVERIFY(d.venster()->biedtOpnieuwAan());
            QVERIFY(!d.motor().proces());
            QCOMPARE(logRegelsMet(logRegel), 1);

            // Once the folder can be written, trying again starts the engine.
            if (stand == "bestand")
                QVERIFY(QFile::remove(data) && QDir().mkpath(data));
            else
                QVERIFY(QFile::setPermissions(data, leesbaar | QFileDevice::WriteOwner));
            d.venster()->natieveStaat()->opstart().probeerOpnieuw();
            QTRY_VERIFY_WITH_TIMEOUT(draaitMotor(d), ruimeWacht);
            QCOMPARE(logRegelsMet(logRegel), 1);
        }
        d.beeindig();
    }
};

QN_TEST_MAIN(TstAppDelegate)
} // namespace tst_appdelegate
#include "tst_appdelegate.moc"
