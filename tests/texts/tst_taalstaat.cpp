#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/Beginstand.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/model/EersteStart.h"
#include "state/SchermStaat.h"
#include "observation/Waarneming.h"
#include "texts/TaalStaat.h"

#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include <memory>

namespace tst_taalstaat {

// Switching the interface language: the shared state, the stored choice, the
// engine (the stand-in's request log) and the notification the menu follows.
class TstTaalStaat : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandIn> m_motor;

    // The bodies of the first `aantal` configure requests the stand-in logged.
    QList<QJsonObject> configuraties(qsizetype aantal)
    {
        QList<QJsonObject> bodies;
        const auto lees = [&] {
            bodies.clear();
            for (const QJsonValue& v : m_motor->verzoeken()) {
                const QJsonObject r = v.toObject();
                if (r.value("path").toString() == QLatin1String("/configure"))
                    bodies << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
            }
            return bodies.size() >= aantal;
        };
        if (!QTest::qWaitFor(lees, 5000))
            qWarning("the stand-in logged %d configure requests, expected %d", int(bodies.size()), int(aantal));
        return bodies;
    }

    static QString opgeslagen()
    {
        return SchermOpslag::laad().value(QStringLiteral("qn_uiLang"), QStringLiteral("<none>"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("nl"));
        // The store's own file, as with the native screen as start screen.
        SchermOpslag::zetModusVoorTest(true);
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
    }

    void init()
    {
        QVERIFY(m_motor->wisVerzoeken());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        Beginstand::leegOpslag();
        EersteStart::herstelVoorTest();
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
    }

    void cleanup()
    {
        zetMotorBasisURL({});
        EersteStart::herstelVoorTest();
    }

    void motorTaal_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("nl") << "nl" << "nl";
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("a further language") << "de" << "en";
        QTest::newRow("upper-case NL") << "NL" << "en";
        QTest::newRow("with a region") << "nl-BE" << "en";
        QTest::newRow("empty") << "" << "en";
    }

    void motorTaal()
    {
        QFETCH(QString, code);
        QFETCH(QString, verwacht);
        QCOMPARE(TaalStaat::motorTaal(code), verwacht);
    }

    void zetTaal_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("motor");
        QTest::addColumn<int>("uiMeldingen");
        QTest::newRow("Dutch to German") << "nl" << "de" << "en" << 1;
        QTest::newRow("German to Dutch") << "de" << "nl" << "nl" << 1;
        QTest::newRow("English to French, engine stays en") << "en" << "fr" << "en" << 1;
        // Nothing changes, yet the choice is stored, sent and announced again.
        QTest::newRow("the current language again") << "nl" << "nl" << "nl" << 0;
        QTest::newRow("a code that is not offered") << "nl" << "xx" << "en" << 1;
    }

    void zetTaal()
    {
        QFETCH(QString, van);
        QFETCH(QString, code);
        QFETCH(QString, motor);
        QFETCH(int, uiMeldingen);
        SchermStaat staat;
        TaalStaat::gedeeld().zetUi(van);
        QSignalSpy ui(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd);
        QSignalSpy gekozen(&TaalStaat::gedeeld(), &TaalStaat::gekozen);

        staat.zetTaal(code);

        QCOMPARE(TaalStaat::gedeeld().ui(), code);
        QCOMPARE(ui.size(), uiMeldingen);
        QCOMPARE(gekozen.size(), 1);
        QCOMPARE(opgeslagen(), code);
        QCOMPARE(staat.motor().taal(), motor);
        const QList<QJsonObject> bodies = configuraties(1);
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(bodies.first(), QJsonObject({{"lang", motor}}));
    }

    void zetTaalEnSpraaktaal()
    {
        SchermStaat staat;
        QSignalSpy gekozen(&TaalStaat::gedeeld(), &TaalStaat::gekozen);

        staat.zetTaalEnSpraaktaal(QStringLiteral("fr"));

        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("fr"));
        QCOMPARE(opgeslagen(), QStringLiteral("fr"));
        QCOMPARE(staat.motor().taal(), QStringLiteral("en"));
        QCOMPARE(gekozen.size(), 1);
        // Two requests in flight at once may reach the engine in either order.
        const QList<QJsonObject> bodies = configuraties(2);
        QCOMPARE(bodies.size(), 2);
        QVERIFY(bodies.contains(QJsonObject{{"lang", "en"}}));
        QVERIFY(bodies.contains(QJsonObject{{"language", "fr"}}));
    }

    void volgMotorTaal_data()
    {
        QTest::addColumn<QString>("huidig");
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("en while Dutch") << "nl" << "en" << "en";
        QTest::newRow("en keeps a further language") << "de" << "en" << "de";
        QTest::newRow("en while English") << "en" << "en" << "en";
        QTest::newRow("nl while French") << "fr" << "nl" << "nl";
        QTest::newRow("nl while English") << "en" << "nl" << "nl";
        QTest::newRow("another code changes nothing") << "nl" << "fr" << "nl";
        QTest::newRow("upper-case EN changes nothing") << "nl" << "EN" << "nl";
    }

    void volgMotorTaal()
    {
        QFETCH(QString, huidig);
        QFETCH(QString, motor);
        QFETCH(QString, verwacht);
        TaalStaat::gedeeld().zetUi(huidig);
        QSignalSpy gekozen(&TaalStaat::gedeeld(), &TaalStaat::gekozen);

        TaalStaat::gedeeld().volgMotorTaal(motor);

        QCOMPARE(TaalStaat::gedeeld().ui(), verwacht);
        // Following is not choosing: nothing stored, no menu rebuild.
        QCOMPARE(gekozen.size(), 0);
        QCOMPARE(opgeslagen(), QStringLiteral("<none>"));
    }

    void volgMotorTaalWachtOpEersteKeuze()
    {
        // A first start (no configuration, nothing stored) before a language was picked.
        EersteStart::bepaal();
        QVERIFY(EersteStart::actief());
        QVERIFY(!EersteStart::magTaalBewaren());

        TaalStaat::gedeeld().volgMotorTaal(QStringLiteral("en"));
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("nl"));
    }

    // The screen's engine-side language is the interface language's, never set
    // beside it: the engine's config reaches it only through the interface
    // language, and a view that reads it follows a switch.
    void motorTaalVolgtUi()
    {
        SchermStaat staat;
        QString gezien;
        QObject eigenaar;
        new Waarneming::Volger(&eigenaar, [&] { gezien = staat.motor().taal(); });
        QCOMPARE(gezien, QStringLiteral("nl"));
        TaalStaat::gedeeld().zetUi(QStringLiteral("de"));
        QTRY_COMPARE(gezien, QStringLiteral("en"));
        staat.verwerkGebeurtenis({{"type", "config"}, {"rawConfig", QJsonObject{{"lang", "nl"}}}});
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("nl"));
        QTRY_COMPARE(gezien, QStringLiteral("nl"));

        // Held back on a first start: the engine's English reaches neither. The
        // screen stored the language it followed above; a first start has none.
        SchermOpslag::zet(QStringLiteral("qn_uiLang"), std::nullopt);
        EersteStart::bepaal();
        QVERIFY(!EersteStart::magTaalBewaren());
        staat.verwerkGebeurtenis({{"type", "config"}, {"rawConfig", QJsonObject{{"lang", "en"}}}});
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("nl"));
        QCOMPARE(staat.motor().taal(), QStringLiteral("nl"));
    }

    // The translator reads the language on its own threads too; only the main
    // thread's reads are observed, and any thread reads the value.
    void uiOpEenAndereDraad()
    {
        TaalStaat::gedeeld().zetUi(QStringLiteral("fr"));
        QString gelezen;
        std::unique_ptr<QThread> draad(QThread::create([&gelezen] { gelezen = TaalStaat::gedeeld().ui(); }));
        draad->start();
        QVERIFY(draad->wait(5000));
        QCOMPARE(gelezen, QStringLiteral("fr"));
        QCOMPARE(TaalStaat::gedeeld().thread(), QCoreApplication::instance()->thread());
    }
};

QN_TEST_MAIN(TstTaalStaat)
} // namespace tst_taalstaat
#include "tst_taalstaat.moc"
