#include "controls/view/Knop.h"
#include "kit/HandKlok.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/view/BootOpname.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QJsonObject>
#include <QTest>

#include <memory>

namespace tst_bootopname {

using namespace std::chrono_literals;

using V = SchermStaat::Verbinding;

// A boot screen over a fresh state, on a frame clock the test sets.
struct Scherm {
    HandKlok klok{0};
    SchermStaat staat{SchermStaat::Opties{true, QMap<QString, QString>{}}};
    int feedback = 0;
    BootOpname scherm{staat.opstart(), staat.motor(), staat.nu, [this] { ++feedback; }};

    // Seconds on the screen's clock, set by hand.
    double t() const { return klok.nu() / 1000; }
    void zetT(double s) { klok.zetNu(s * 1000); }

    Scherm()
    {
        scherm.zetStilstaand(true);
        scherm.resize(Standplaats::kleinsteVenster());
        scherm.show();
    }
    QWidget* deel(const char* naam) const { return scherm.findChild<QWidget*>(QLatin1String(naam)); }
    bool zichtbaar(const char* naam) const { return deel(naam)->isVisibleTo(&scherm); }
    Knop* knop(const char* naam) const { return static_cast<Knop*>(deel(naam)); }
    // The screen follows the state at the next turn.
    static void beurt() { QCoreApplication::processEvents(); }
};

class TstBootOpname : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onder_data()
    {
        QTest::addColumn<std::optional<QString>>("melding");
        QTest::addColumn<bool>("metKnoppen");
        QTest::addColumn<V>("verbinding");
        QTest::addColumn<bool>("toontMelding");
        QTest::addColumn<bool>("toontKnoppen");
        QTest::addColumn<bool>("toontVerbroken");
        const std::optional<QString> geen;
        const std::optional<QString> tekst(QStringLiteral("Poort bezet"));
        QTest::newRow("message") << tekst << false << V::verbonden << true << false << false;
        QTest::newRow("message and buttons, disconnected") << tekst << true << V::verbroken << true << true << false;
        QTest::newRow("empty message beats the notice")
            << std::optional<QString>(QString()) << false << V::verbroken << true << false << false;
        QTest::newRow("buttons need a message") << geen << true << V::verbonden << false << false << false;
        QTest::newRow("disconnected") << geen << false << V::verbroken << false << false << true;
        QTest::newRow("still connecting") << geen << false << V::verbinden << false << false << false;
    }

    void onder()
    {
        QFETCH(std::optional<QString>, melding);
        QFETCH(bool, metKnoppen);
        QFETCH(V, verbinding);
        QFETCH(bool, toontMelding);
        QFETCH(bool, toontKnoppen);
        QFETCH(bool, toontVerbroken);
        Scherm s;
        if (melding)
            s.staat.opstart().meld(*melding);
        if (metKnoppen)
            s.staat.opstart().biedOpnieuwAan({});
        s.staat.motor().zetVerbinding(verbinding);
        Scherm::beurt();
        QCOMPARE(s.zichtbaar("melding"), toontMelding);
        QCOMPARE(s.zichtbaar("opnieuw"), toontKnoppen);
        QCOMPARE(s.zichtbaar("feedback"), toontKnoppen);
        QCOMPARE(s.zichtbaar("verbroken"), toontVerbroken);
        QCOMPARE(s.zichtbaar("hint"), toontVerbroken);
    }

    // Retry runs whatever the window stored, once per offer: a second press
    // before the next offer starts nothing more. Feedback goes to its own action.
    void knoppen()
    {
        Scherm s;
        s.staat.opstart().meld(QStringLiteral("De motor kon niet starten"));
        s.staat.opstart().biedOpnieuwAan({});
        Scherm::beurt();
        s.knop("opnieuw")->click(); // nothing stored yet: nothing happens
        int opnieuw = 0;
        s.staat.opstart().biedOpnieuwAan([&opnieuw] { ++opnieuw; });
        s.knop("opnieuw")->click();
        s.knop("opnieuw")->click();
        QCOMPARE(opnieuw, 1);
        s.staat.opstart().biedOpnieuwAan([&opnieuw] { ++opnieuw; });
        s.knop("opnieuw")->click();
        QCOMPARE(opnieuw, 2);
        // An engine restart ends the boot the offer belonged to.
        s.staat.opstart().biedOpnieuwAan([&opnieuw] { ++opnieuw; });
        s.staat.opstart().bootOpnieuw();
        s.staat.opstart().probeerOpnieuw();
        QCOMPARE(opnieuw, 2);
        QCOMPARE(s.feedback, 0);
        s.knop("feedback")->click();
        QCOMPARE(s.feedback, 1);
    }

    void taal_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("opnieuw");
        QTest::newRow("en") << "en" << "Try again";
        // Only Dutch reads Dutch: any other code gets the English, translated where a file has it.
        QTest::newRow("EN") << "EN" << "Try again";
        QTest::newRow("en-GB") << "en-GB" << "Try again";
        QTest::newRow("de") << "de" << "Try again";
        QTest::newRow("nl") << "nl" << "Opnieuw proberen";
    }

    void taal()
    {
        QFETCH(QString, code);
        QFETCH(QString, opnieuw);
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        Scherm s;
        TaalStaat::gedeeld().zetUi(code);
        Scherm::beurt();
        QCOMPARE(s.knop("opnieuw")->text(), opnieuw);
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
    }

    // The exit is timed from the state's moment; a restart while shown withdraws
    // it, and the recording keeps its place.
    void uitgangEnHerstart()
    {
        Scherm s;
        const QDateTime basis = QDateTime::fromMSecsSinceEpoch(1700000000000);
        s.staat.nu = [&s, basis] { return basis.addMSecs(qint64(s.t() * 1000)); };
        // The boot begins at 0 on the screen's clock; the engine is ready at 0.5 s,
        // with the boot's minimum left out, so the exit begins then.
        s.staat.opstart().bootOpnieuw();
        s.staat.tijden.bootMinimum = 0ms;
        for (int i = 0; i <= 60; ++i) {
            s.zetT(i / 60.0);
            if (i == 30) {
                QCOMPARE(s.scherm.ta(), std::nullopt);
                s.staat.motor().zetVerbinding(V::verbonden);
                s.staat.verwerkGebeurtenis(QJsonObject{{"type", "engine"}, {"state", "ready"}});
                QTRY_VERIFY(s.staat.opstart().opstartAfronding.ongevolgd());
            }
            s.scherm.frame();
        }
        QCOMPARE(s.scherm.ta(), std::optional(0.5));
        const double rec = s.scherm.klok().rec();
        s.staat.opstart().bootOpnieuw();
        s.zetT(s.t() + 1.0 / 60);
        s.scherm.frame();
        QCOMPARE(s.scherm.ta(), std::nullopt);
        QVERIFY(s.scherm.klok().rec() > rec);
    }
};

QN_TEST_MAIN(TstBootOpname)
} // namespace tst_bootopname
#include "tst_bootopname.moc"
