#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/StilleBewaarder.h"
#include "kit/TijdelijkThuis.h"
#include "peers/model/LanKoppelen.h"
#include "peers/model/LanStaat.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_lan_koppelen {

using namespace std::chrono_literals;
using Soort = LanKoppelen::HandStatus::Soort;

namespace {

// This computer's engine, the page's attempts on a clock moved by hand.
struct Opstelling {
    // The member order matters: lan is built from bewaarder, tijden and nu, so they come before it
    // and are destroyed after it. The planner comes first and thus outlives everything else here.
    HandPlanner planner;
    StandIn motor;
    StilleBewaarder bewaarder;
    SchermTijden tijden;
    SchermNu nu = [] { return QDateTime::currentDateTime(); };
    InstelSchrijver schrijver;
    LanStaat lan{bewaarder, nullptr, tijden, nu};
    std::unique_ptr<LanKoppelen> k;

    Opstelling() { lan.zetSchrijver(schrijver); }

    bool start()
    {
        if (!motor.start())
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        k = std::make_unique<LanKoppelen>(lan);
        return true;
    }
    ~Opstelling()
    {
        // k refers to lan and goes first, while all it may use still exists. The base URL is
        // shared beyond this object, so it is cleared to keep a later test from reaching for a
        // closed port.
        k.reset();
        zetMotorBasisURL(QUrl());
    }
    bool antwoord(const QJsonObject& body, int status = 200)
    {
        return motor.post("/_sim/lan/connect", QJsonObject{{"status", status}, {"body", body}}).status == 200;
    }
    // The bodies of the lan/connect requests, in order.
    QList<QJsonObject> verzoeken()
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : motor.verzoeken()) {
            const QJsonObject r = v.toObject();
            // The log holds other paths too. A body is recorded as text inside the JSON record, so
            // it has to be parsed a second time.
            if (r.value("path") == QLatin1String("/lan/connect"))
                uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
        }
        return uit;
    }
    Soort soort() const { return k->handStatus.ongevolgd().soort; }
};

} // namespace

class TstLanKoppelen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What reaches the engine for a typed address; anything that is no host with a port never does.
    void adres_data()
    {
        QTest::addColumn<QString>("invoer");
        QTest::addColumn<QString>("addr"); // empty: refused before any request
        QTest::newRow("IPv4 gets the engine port") << "127.0.0.2" << "127.0.0.2:8765";
        QTest::newRow("a port is kept") << "192.168.1.20:9000" << "192.168.1.20:9000";
        QTest::newRow("bracketed IPv6") << "[::1]:8765" << "[::1]:8765";
        // Its colons belong to the address and do not mark a port, so it is put in brackets before
        // the default port follows: ::1 becomes [::1]:8765.
        QTest::newRow("bare IPv6 is not cut at its colons") << "::1" << "[::1]:8765";
        QTest::newRow("a path") << "10.0.0.9/admin" << "";
        QTest::newRow("user info") << "evil@10.0.0.9" << "";
        QTest::newRow("a space inside") << "10.0.0 .9" << "";
        QTest::newRow("port out of range") << "10.0.0.9:70000" << "";
        QTest::newRow("open bracket") << "[::1:8765" << "";
    }
    void adres()
    {
        QFETCH(QString, invoer);
        QFETCH(QString, addr);
        Opstelling o;
        QVERIFY(o.start());
        o.k->handmatigVerbinden(invoer);
        if (addr.isEmpty()) {
            // The refusal is there as soon as the call returns, and the busy flag stays off, so a
            // corrected address can be tried at once instead of after the waiting period.
            QCOMPARE(o.soort(), Soort::ongeldig);
            QVERIFY(!o.k->bezigHandmatig.ongevolgd());
            // A valid attempt after it is the engine's first and only one.
            o.k->handmatigVerbinden(QStringLiteral("127.0.0.3"));
            // A count of one after a later valid attempt shows more than a count of zero now
            // would: a wrongly sent first request would have had time to arrive and would be seen.
            QTRY_COMPARE_WITH_TIMEOUT(o.verzoeken().size(), 1, ruimeWacht);
            QCOMPARE(o.verzoeken().first(), (QJsonObject{{"addr", "127.0.0.3:8765"}}));
            return;
        }
        // Read before the event loop runs, so no reply can have been handled yet.
        QCOMPARE(o.soort(), Soort::verbinden);
        QTRY_COMPARE_WITH_TIMEOUT(o.verzoeken().size(), 1, ruimeWacht);
        QCOMPARE(o.verzoeken().first(), (QJsonObject{{"addr", addr}}));
    }

    // The line after a reply, and how long it stays on the hand-moved clock.
    void antwoord_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<Soort>("soort");
        QTest::addColumn<int>("duurMs"); // 0: stays until the next attempt
        QTest::newRow("a code shows 20 s") << 200 << QJsonObject{{"ok", true}, {"code", "482913"}} << Soort::code << 20'000;
        QTest::newRow("not encrypted shows 8 s") << 200 << QJsonObject{{"ok", true}, {"versleuteld", false}}
                                                 << Soort::onversleuteld << 8'000;
        QTest::newRow("plain yes shows 8 s") << 200 << QJsonObject{{"ok", true}} << Soort::verstuurd << 8'000;
        // Only an explicit refusal counts as no: an empty object with status 200 is taken as sent.
        QTest::newRow("ok missing is a yes") << 200 << QJsonObject{} << Soort::verstuurd << 8'000;
        QTest::newRow("a refusal stays") << 200 << QJsonObject{{"ok", false}, {"code", "refused"}} << Soort::geweigerd << 0;
        QTest::newRow("a 500 is no invitation sent") << 500 << QJsonObject{{"error", "boom"}} << Soort::geweigerd << 0;
        // The HTTP status outranks the body, so ok true does not rescue a 500.
        QTest::newRow("a 500 that says ok is no yes") << 500 << QJsonObject{{"ok", true}} << Soort::geweigerd << 0;
    }
    void antwoord()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(Soort, soort);
        QFETCH(int, duurMs);
        Opstelling o;
        QVERIFY(o.start());
        QVERIFY(o.antwoord(body, status));
        o.k->handmatigVerbinden(QStringLiteral("127.0.0.2"));
        QTRY_COMPARE_WITH_TIMEOUT(o.soort(), soort, ruimeWacht);
        if (soort == Soort::code)
            QCOMPARE(o.k->handStatus.ongevolgd().code, QStringLiteral("482913"));
        // The refusal keeps the completed address, with the port added to what was typed.
        if (soort == Soort::geweigerd)
            QCOMPARE(o.k->handStatus.ongevolgd().weigering.adres, QStringLiteral("127.0.0.2:8765"));
        // A line that stays has no end to test, so it is watched for 120 s, well past the longest
        // display time of 20 s.
        const std::chrono::milliseconds duur{duurMs ? duurMs : 120'000};
        // Stops 1 ms short of the limit and then crosses it. For a code that is 19,999 ms, still
        // shown, and 20,000 ms, gone.
        o.planner.verstrijk(duur - 1ms);
        QCOMPARE(o.soort(), soort);
        o.planner.verstrijk(1ms);
        QCOMPARE(o.soort(), duurMs ? Soort::geen : soort);
    }

    // Two tries within 3 s make one request; the reply does not end the wait, the clock does.
    void bezig()
    {
        Opstelling o;
        QVERIFY(o.start());
        o.k->handmatigVerbinden(QStringLiteral("127.0.0.2"));
        QTRY_COMPARE_WITH_TIMEOUT(o.soort(), Soort::geweigerd, ruimeWacht);
        o.planner.verstrijk(2'999ms);
        o.k->handmatigVerbinden(QStringLiteral("127.0.0.4"));
        // An accepted attempt would have changed the line to connecting at once, so the unchanged
        // refusal shows that this one was ignored.
        QCOMPARE(o.soort(), Soort::geweigerd);
        o.planner.verstrijk(1ms);
        o.k->handmatigVerbinden(QStringLiteral("127.0.0.4"));
        // Two requests for three calls: the one at 2,999 ms was dropped and not kept for later,
        // and the one at 3,000 ms went out.
        QTRY_COMPARE_WITH_TIMEOUT(o.verzoeken().size(), 2, ruimeWacht);
        QCOMPARE(o.verzoeken().last(), (QJsonObject{{"addr", "127.0.0.4:8765"}}));
    }

    // The clean-up of an earlier reply leaves a newer attempt's line alone.
    void oudeOpruimingLaatNieuweStaan()
    {
        Opstelling o;
        QVERIFY(o.start());
        QVERIFY(o.antwoord({{"ok", true}, {"code", "111111"}}));
        QVERIFY(o.antwoord({{"ok", true}, {"code", "222222"}}));
        o.k->handmatigVerbinden(QStringLiteral("127.0.0.2"));
        QTRY_COMPARE_WITH_TIMEOUT(o.soort(), Soort::code, ruimeWacht);
        // Past the 3 s waiting period, so the second attempt is accepted, but well within the 20 s
        // of the first code.
        o.planner.verstrijk(5s);
        o.k->handmatigVerbinden(QStringLiteral("127.0.0.2"));
        QTRY_COMPARE_WITH_TIMEOUT(o.k->handStatus.ongevolgd().code, QStringLiteral("222222"), ruimeWacht);
        // Hand time is now 20 s. The first code's clean-up is due, while the second code, shown at
        // 5 s, has 5 s left and must survive.
        o.planner.verstrijk(15s); // the first line's 20 s are up
        QCOMPARE(o.k->handStatus.ongevolgd().code, QStringLiteral("222222"));
        o.planner.verstrijk(5s);
        QCOMPARE(o.soort(), Soort::geen);
    }

    // An invitation: sent, then its code, then 20 s after the click back to the button.
    void uitnodigingMetCode()
    {
        Opstelling o;
        QVERIFY(o.start());
        QVERIFY(o.antwoord({{"ok", true}, {"code", "482913"}}));
        o.k->nodigUit(QStringLiteral("mac-b"), {{"name", "Studio B"}, {"addr", "192.168.1.31:8765"}});
        // The invitation is marked at the click itself, before any reply has been handled.
        QVERIFY(o.k->uitgenodigd.ongevolgd().contains("mac-b"));
        QTRY_COMPARE_WITH_TIMEOUT(o.k->koppelcode.ongevolgd().value("mac-b"), QStringLiteral("482913"), ruimeWacht);
        // An invitation names its target by id; the address in the peer object is not sent.
        QCOMPARE(o.verzoeken(), (QList<QJsonObject>{{{"target_id", "mac-b"}}}));
        // Hand time has not moved while waiting for the code, so these 20 s run from the click:
        // still invited at 19,999 ms, no longer at 20,000.
        o.planner.verstrijk(19'999ms);
        QVERIFY(o.k->uitgenodigd.ongevolgd().contains("mac-b"));
        o.planner.verstrijk(1ms);
        QVERIFY(!o.k->uitgenodigd.ongevolgd().contains("mac-b"));
    }

    // A refusal keeps what the advice names and ends the invitation; inviting
    // again clears it, and the first invitation's clean-up leaves the second alone.
    void uitnodigingGeweigerd()
    {
        Opstelling o;
        QVERIFY(o.start());
        // The reply has both a failing status and a body; the code in that body must still reach
        // the stored refusal.
        QVERIFY(o.antwoord({{"ok", false}, {"code", "timeout"}}, 409));
        const QJsonObject studio{{"name", "Studio B"}, {"addr", "192.168.1.31:8765"}};
        o.k->nodigUit(QStringLiteral("mac-b"), studio);
        QTRY_VERIFY_WITH_TIMEOUT(o.k->uitnodigFout.ongevolgd().contains("mac-b"), ruimeWacht);
        // Name and address come from the peer object given to nodigUit, the code from the engine's
        // reply. Together they are kept under the peer's id.
        const LanKoppelen::Weigering w = o.k->uitnodigFout.ongevolgd().value("mac-b");
        QCOMPARE(w.naam, QStringLiteral("Studio B"));
        QCOMPARE(w.adres, QStringLiteral("192.168.1.31:8765"));
        QCOMPARE(w.uitslag.antwoord.value("code").toString(), QStringLiteral("timeout"));
        QVERIFY(!o.k->uitgenodigd.ongevolgd().contains("mac-b"));

        // Puts the second invitation at 5 s, so that its end at 25 s differs from the first one's
        // at 20 s.
        o.planner.verstrijk(5s);
        QVERIFY(o.antwoord({{"ok", true}}));
        o.k->nodigUit(QStringLiteral("mac-b"), studio);
        QVERIFY(!o.k->uitnodigFout.ongevolgd().contains("mac-b"));
        QVERIFY(o.k->uitgenodigd.ongevolgd().contains("mac-b"));
        // Hand time reaches 20 s, when the first invitation's clean-up is due. Both share the key
        // mac-b, so removing by id alone would end the second one 5 s early.
        o.planner.verstrijk(15s);
        QVERIFY(o.k->uitgenodigd.ongevolgd().contains("mac-b"));
        o.planner.verstrijk(5s);
        QVERIFY(!o.k->uitgenodigd.ongevolgd().contains("mac-b"));
    }
};

QN_TEST_MAIN(TstLanKoppelen)

} // namespace tst_lan_koppelen

#include "tst_lan_koppelen.moc"
