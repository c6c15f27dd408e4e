// The banners fed by the stand-in engine's events, and what their buttons ask of it.
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/Balken.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/StatusBalken.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace tst_balken_motor {

using namespace std::chrono_literals;

class TstBalkenMotor : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    HandPlanner m_planner; // the busy windows end when the test says so
    std::unique_ptr<SchermStaat> m_s;
    // Number of the last marker sent. It only goes up, so an older marker still in the log cannot
    // satisfy a newer wait.
    int m_merk = 0;

    // A failed QCOMPARE in here returns from this helper only: the test is marked as failed, but
    // its caller carries on.
    void zend(const QJsonObject& e) { QCOMPARE(m_motor->post("/_sim/emit", e).status, 200); }

    // The bodies of the logged POSTs to a path.
    QList<QJsonObject> bodies(const QString& pad)
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
            // A body that is empty or is not a JSON object comes out as an empty object, so the
            // request is still counted.
            if (r.value("method") == QJsonValue("POST") && r.value("path") == QJsonValue(pad))
                uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
        }
        return uit;
    }

    // Every request sent before is in the log once this marker is: the client sends in order.
    void wachtOpMerk()
    {
        const QString merk = QStringLiteral("merk-%1").arg(++m_merk);
        motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", merk}});
        // The whole body has to match, so the wait ends on this marker and not on another
        // open_settings request.
        QTRY_VERIFY_WITH_TIMEOUT(bodies("/open_settings").contains(QJsonObject{{"pane", merk}}), ruimeWacht);
    }

    // Counts by the presence of the key, so other settings posted to the same path do not disturb
    // the number.
    qsizetype herstartVragen()
    {
        qsizetype n = 0;
        for (const QJsonObject& b : bodies("/configure"))
            if (b.contains("restart_engine"))
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        m_s->start();
        QTRY_VERIFY_WITH_TIMEOUT(m_s->motor().configOntvangen.ongevolgd(), ruimeWacht);
        zend({{"type", "mic"}, {"status", "denied"}});
        zend({{"type", "engine"}, {"state", "error"}, {"reason", "load_failed"}, {"free_gb", 3.27}});
        zend({{"type", "config"}, {"restart_required", true}});
        zend({{"type", "perf"}, {"state", "device_unavailable"}});
        // Waits for the last event sent. The tests rely on the three before it having been handled
        // by then.
        QTRY_VERIFY_WITH_TIMEOUT(m_s->motor().perfStaat.ongevolgd() == QStringLiteral("device_unavailable"), ruimeWacht);
    }

    void cleanupTestCase()
    {
        if (m_s)
            m_s->stop();
        m_s.reset();
        zetMotorBasisURL({});
    }

    void balkenUitDeStroom()
    {
        Balken balken(HoofdschermDelen::balken(*m_s), {});
        QVERIFY(balken.micBalk());
        QVERIFY(balken.engineBalk());
        QVERIFY(balken.herstartBalk());
        QCOMPARE(balken.storingBalk()->soort(), QStringLiteral("device_unavailable"));
        // Sections are not one per event: the four events above are expected to give three.
        QCOMPARE(balken.secties().size(), 3);
    }

    // Retries within 12 s send one restart request; the button says it is busy meanwhile.
    void opnieuwProberenEenmaalPerTwaalfSeconden()
    {
        Balken balken(HoofdschermDelen::balken(*m_s), {});
        EngineBalk* engine = balken.engineBalk();
        BalkKnop* knop = engine->balk()->knop();
        const qsizetype voor = herstartVragen();
        knop->click();
        knop->click();
        QCoreApplication::processEvents();
        QCOMPARE(knop->tekst(), Teksten::tekst("EngineBanner.herstarten"));
        // The window counts from the first click. At 11.9 s the third click still falls inside it;
        // the 100 ms below bring it to exactly 12 s, where it ends. Four clicks thus make two
        // requests.
        m_planner.verstrijk(11'900ms);
        knop->click();
        QVERIFY(engine->bezig());
        m_planner.verstrijk(100ms);
        QVERIFY(!engine->bezig());
        QCoreApplication::processEvents(); // the button hears it is free again
        knop->click();
        // Without the marker a surplus request could still be under way when the count is taken,
        // and the test would pass too early.
        wachtOpMerk();
        QCOMPARE(herstartVragen(), voor + 2);
        for (const QJsonObject& b : bodies("/configure"))
            if (b.contains("restart_engine"))
                QCOMPARE(b, (QJsonObject{{"restart_engine", true}}));
        // This is a total over the whole log, so it holds only while the tests that click "restart
        // now" come after this one.
        QCOMPARE(bodies("/relaunch").size(), 0);
    }

    void nuHerstartenEenmaalPerVijfSeconden()
    {
        Balken balken(HoofdschermDelen::balken(*m_s), {});
        BalkKnop* knop = balken.herstartBalk()->herstartKnop();
        knop->click();
        knop->click();
        // Clicks fall at 0, 0, 4.9 and 5.0 s. The first opens the window, the next two are
        // swallowed, and the last finds it just ended: two requests.
        m_planner.verstrijk(4'900ms);
        knop->click();
        m_planner.verstrijk(100ms);
        knop->click();
        wachtOpMerk();
        // An absolute count, unlike the relative ones elsewhere: a relaunch sent by an earlier
        // test would break it.
        QCOMPARE(bodies("/relaunch").size(), 2);
        QCOMPARE(bodies("/relaunch")[0], QJsonObject{});
    }

    // A restart the engine does not take frees its button at once, and the
    // next click asks again; the failure is not the operator's to wait out.
    void geweigerdeHerstartGeeftKnopVrij_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::newRow("retry the load") << "/configure";
        QTest::newRow("restart now") << "/relaunch";
    }
    void geweigerdeHerstartGeeftKnopVrij()
    {
        QFETCH(QString, pad);
        // The windows of earlier clicks have run out.
        m_planner.verstrijk(MotorStaat::herlaadDuur);
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{pad, 500}}}}).status, 200);
        // Runs on an early return from a failed check too, so that later tests do not inherit the
        // failing path.
        const auto weer = qScopeGuard(
            [this] { QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200); });
        Balken balken(HoofdschermDelen::balken(*m_s), {});
        const bool laden = pad == "/configure";
        BalkKnop* knop = laden ? balken.engineBalk()->balk()->knop() : balken.herstartBalk()->herstartKnop();
        const auto bezig = [&] { return laden ? balken.engineBalk()->bezig() : balken.herstartBalk()->bezig(); };
        const auto vragen = [&] { return laden ? herstartVragen() : bodies("/relaunch").size(); };
        const qsizetype voor = vragen();
        knop->click();
        QVERIFY(bezig());
        // The planner stands still here, so the window cannot simply run out: the refusal has to
        // free the button.
        QTRY_VERIFY_WITH_TIMEOUT(!bezig(), ruimeWacht);
        QCoreApplication::processEvents(); // the button hears it is free again
        knop->click();
        // The path still fails at this point. What counts is that the second click was sent, not
        // that it was accepted.
        QTRY_COMPARE_WITH_TIMEOUT(vragen(), voor + 2, ruimeWacht);
    }

    // ...and says so where the button is, read out as a notice, until the next ask.
    void geweigerdeHerstartZegtHet_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::newRow("retry the load") << "/configure";
        QTest::newRow("restart now") << "/relaunch";
    }
    void geweigerdeHerstartZegtHet()
    {
        QFETCH(QString, pad);
        m_planner.verstrijk(MotorStaat::herlaadDuur);
        const auto faalpaden = [this](const QJsonObject& paden) {
            QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", paden}}).status, 200);
        };
        faalpaden({{pad, 500}});
        const auto weer = qScopeGuard([&faalpaden] { faalpaden({}); });
        QStringList gehoord;
        Voorlezen::zetLuisteraar([&gehoord](QAccessibleEvent* e) {
            if (e->type() == QAccessible::Alert)
                if (QAccessibleInterface* i = e->accessibleInterface())
                    gehoord << i->text(QAccessible::Name);
        });
        // Declared after the list, so the listener is removed before the list it writes to goes
        // out of scope.
        const auto stil = qScopeGuard([] { Voorlezen::zetLuisteraar({}); });
        Balken balken(HoofdschermDelen::balken(*m_s), {});
        balken.resize(Standplaats::smalsteMiddenKolom(), 600);
        balken.show();
        // The refusal line is judged by isVisible(), which stays false for a child of a window
        // that is not shown.
        QVERIFY(QTest::qWaitForWindowExposed(&balken));
        const bool laden = pad == "/configure";
        BalkKnop* knop = laden ? balken.engineBalk()->balk()->knop() : balken.herstartBalk()->herstartKnop();
        const auto bezig = [&] { return laden ? balken.engineBalk()->bezig() : balken.herstartBalk()->bezig(); };
        // The two banners report a refusal in different places: the restart banner swaps its own
        // text, the engine banner shows a separate line. A hidden line counts as no text.
        const auto getoond = [&] {
            if (!laden)
                return balken.herstartBalk()->balk()->uiterlijk().tekst;
            TekstBlok* regel = balken.engineBalk()->geweigerdRegel();
            return regel->isVisible() ? regel->woorden() : QString();
        };
        const QString zin = Teksten::tekst("EngineBanner.herstartGeweigerd");

        knop->click();
        QVERIFY(bezig());
        // While the ask is open the sentence must be absent; otherwise finding it afterwards would
        // not prove that this refusal put it there.
        QTRY_VERIFY(getoond() != zin);
        QTRY_VERIFY_WITH_TIMEOUT(!bezig(), ruimeWacht);
        QTRY_COMPARE(getoond(), zin);
        QVERIFY(gehoord.contains(zin));

        // From here the request is accepted, so the sentence cannot come back through a second
        // refusal while the last check waits for it to go.
        faalpaden({});
        QCoreApplication::processEvents(); // the button hears it is free again
        knop->click();
        QVERIFY(bezig());
        QTRY_VERIFY(getoond() != zin);
    }
};

QN_TEST_MAIN(TstBalkenMotor)
} // namespace tst_balken_motor
#include "tst_balken_motor.moc"
