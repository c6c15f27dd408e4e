#include "controls/view/Knop.h"
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "peers/view/UitnodigingDialoog.h"
#include "state/SchermStaat.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_uitnodiging_dialoog {

namespace {

// Counts accepts and declines alike, so a test that expects one answer also notices an extra one
// of the other kind.
int aantalAntwoorden(StandIn& motor)
{
    int n = 0;
    for (const QJsonValue& v : motor.verzoeken())
        n += v.toObject().value("path") == QLatin1String("/lan/respond") ? 1 : 0;
    return n;
}

// This computer's engine with one invitation open, the screen state holding it as the
// event would, and the dialog over a window.
struct Opstelling {
    StandIn motor;
    std::unique_ptr<SchermStaat> s;
    QWidget venster;
    UitnodigingHouder* houder = nullptr;

    // The order is fixed: the base URL needs the port of a running engine, and the screen state
    // needs the nonce from the engine's reply. Returns false when a step fails or no dialog
    // appears in time, so callers check it before they use dialog or state.
    bool start(const QJsonObject& uitnodiging)
    {
        if (!motor.start())
            return false;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        const StandIn::Antwoord a = motor.post("/_sim/invite", uitnodiging);
        if (a.status != 200)
            return false;
        s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        QMap<QString, QString> u;
        // A field that is absent still goes in, as an empty string; an invitation without "code"
        // therefore reaches the state with an empty code.
        for (const char* k : {"from_id", "from_name", "code"})
            u.insert(k, uitnodiging.value(k).toString());
        u.insert("nonce", a.json().value("nonce").toString());
        LanInvoer::nodigUit(s->lan(), u);
        venster.resize(Standplaats::kleinsteVenster());
        houder = new UitnodigingHouder(s->lan(), &venster);
        venster.show();
        return QTest::qWaitFor([this] { return dialoog() != nullptr; });
    }
    // The screen state goes first, while the engine still runs and the base URL still points to
    // it; the URL is then cleared for the next test.
    ~Opstelling()
    {
        s.reset();
        zetMotorBasisURL(QUrl());
    }
    // Null before start() and again once the dialog has gone, which is how the tests see it close.
    UitnodigingDialoog* dialoog() const { return houder ? houder->dialoog() : nullptr; }
    // Asks the state and not the widget, so a cleared invitation and a closed dialog can be
    // checked apart. Valid only after start() has made the state.
    bool open() const { return s->lan().lanUitnodiging.ongevolgd().has_value(); }
};

// Tests copy this and remove a key for their variants. The address goes to the engine only;
// start() does not copy it into the state.
const QJsonObject metCode{{"from_id", "mac-b"}, {"from_name", "Studio B"}, {"code", "482 913"}, {"addr", "127.0.0.1:9"}};

} // namespace

class TstUitnodigingDialoog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the engine's plain yes pairs: a 500, whatever its body, keeps the dialog with the failure.
    void accepteren_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("fout"); // empty: paired, the dialog goes
        // Status 0 means that no fault is set, so the engine gives its normal answer.
        QTest::newRow("paired") << 0 << QJsonObject{} << QString();
        QTest::newRow("500 with an error") << 500 << QJsonObject{{"error", "boom"}}
                                           << "Connection failed. Please try again.";
        QTest::newRow("500 that says ok") << 500 << QJsonObject{{"ok", true}} << "Connection failed. Please try again.";
        QTest::newRow("expired as 410") << 410 << QJsonObject{{"ok", false}, {"code", "expired"}}
                                        << "The invitation expired. Have the other computer invite you again.";
    }

    void accepteren()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, fout);
        // Set before the dialog is built, because the texts compared below are English.
        TijdelijkeTaal t("en");
        Opstelling o;
        QVERIFY(o.start(metCode));
        if (status)
            QCOMPARE(o.motor.post("/_sim/invite/fault", QJsonObject{{"respond_status", status}, {"body", body}}).status,
                     200);
        UitnodigingDialoog* d = o.dialoog();
        QTest::mouseClick(d->accepteerKnop(), Qt::LeftButton);
        // No event loop has run since the click, so this is the state before an answer can have
        // come in.
        QCOMPARE(d->accepteerKnop()->tekst(), QStringLiteral("Connecting…"));
        // A second click while the answer is on its way sends nothing more.
        d->accepteer();
        // After success the dialog goes away, so d is used only in the failing branch.
        if (fout.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!o.open(), ruimeWacht);
            QTRY_VERIFY(!o.dialoog());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(d->fout(), fout, ruimeWacht);
            QVERIFY(o.open());
            // The same dialog stays, with its button back to the first text so that accepting can
            // be tried again.
            QCOMPARE(o.dialoog(), d);
            QCOMPARE(d->accepteerKnop()->tekst(), QStringLiteral("Accept"));
        }
        QCOMPARE(aantalAntwoorden(o.motor), 1);
    }

    // Without a code nothing proves who asks: Accept needs a second click.
    void zonderCodeTweeKeer()
    {
        TijdelijkeTaal t("en");
        Opstelling o;
        QJsonObject zonder = metCode;
        zonder.remove("code");
        QVERIFY(o.start(zonder));
        UitnodigingDialoog* d = o.dialoog();
        // The first call only arms the confirmation: the button text changes and no request
        // leaves. The second call sends the one answer.
        d->accepteer();
        QVERIFY(d->wachtOpBevestiging());
        QCOMPARE(d->accepteerKnop()->tekst(), QStringLiteral("Accept anyway"));
        QCOMPARE(aantalAntwoorden(o.motor), 0);
        d->accepteer();
        QTRY_VERIFY_WITH_TIMEOUT(!o.open(), ruimeWacht);
        QCOMPARE(aantalAntwoorden(o.motor), 1);
    }

    // Escape and the backdrop decline; the engine hears a decline, and the dialog goes
    // whatever it answers, also while an accept is on its way.
    void weigeren_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("Escape") << "esc";
        QTest::newRow("backdrop") << "scrim";
        QTest::newRow("Escape during an accept") << "esc-na-accept";
        QTest::newRow("a refusing engine") << "fout";
    }

    void weigeren()
    {
        QFETCH(QString, hoe);
        Opstelling o;
        QVERIFY(o.start(metCode));
        UitnodigingDialoog* d = o.dialoog();
        // The engine will answer the decline with a 500, and the dialog must close all the same.
        if (hoe == "fout")
            QCOMPARE(o.motor.post("/_sim/invite/fault", QJsonObject{{"respond_status", 500}}).status, 200);
        // There is no wait after this call, so the Escape below comes while the accept is still
        // unanswered.
        if (hoe == "esc-na-accept")
            d->accepteer();
        if (hoe == "scrim") {
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (hoe == "fout") {
            QTest::mouseClick(d->weigerKnop(), Qt::LeftButton);
        } else {
            QTest::keyClick(d, Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!o.open(), ruimeWacht);
        QTRY_VERIFY(!o.dialoog());
        // After Escape during an accept the list may hold an accept as well, so one decline among
        // the answers is enough. A body without "accept" does not count, since an undefined value
        // differs from false.
        bool weigering = false;
        for (const QJsonValue& v : o.motor.verzoeken()) {
            const QJsonObject r = v.toObject();
            if (r.value("path") == QLatin1String("/lan/respond"))
                weigering |= QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object().value("accept")
                             == QJsonValue(false);
        }
        QVERIFY(weigering);
    }

    // The name falls back to the id; a newer invitation is not cleared by an older answer.
    void naamEnNieuwere()
    {
        TijdelijkeTaal t("en");
        Opstelling o;
        QJsonObject zonderNaam = metCode;
        zonderNaam.remove("from_name");
        QVERIFY(o.start(zonderNaam));
        // With no name given, the text opens with the id from metCode.
        QVERIFY(o.dialoog()->accessibleDescription().startsWith("mac-b wants to share"));
        o.dialoog()->weiger();
        // Before the decline is back, the engine clears it (a join) and another computer invites.
        o.s->lan().verwerkLanJoined({});
        LanInvoer::nodigUit(o.s->lan(), {{"from_id", "mac-c"}, {"nonce", "x"}, {"code", "1"}});
        // Waits until the decline of the first invitation has reached the engine, since only its
        // late answer could wrongly clear the second one. The short wait below lets pending events
        // run before the state is read.
        QTRY_COMPARE_WITH_TIMEOUT(aantalAntwoorden(o.motor), 1, ruimeWacht);
        QTRY_VERIFY(o.dialoog());
        QTest::qWait(0);
        QVERIFY(o.open());
        QCOMPARE(o.s->lan().lanUitnodiging.ongevolgd()->value("from_id"), QStringLiteral("mac-c"));
    }
};

QN_TEST_MAIN(TstUitnodigingDialoog)

} // namespace tst_uitnodiging_dialoog

#include "tst_uitnodiging_dialoog.moc"
