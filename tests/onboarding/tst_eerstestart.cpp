#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/Beginstand.h"
#include "kit/NepServer.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/model/EersteStart.h"
#include "onboarding/view/AkkoordScherm.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Netwerk.h"
#include "texts/TaalStaat.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace tst_eerstestart {

namespace {

using Verzoek = NepServer::Verzoek;

// Only the file's presence matters to these tests, so an empty JSON object will do. A failing
// QVERIFY in here marks the test failed but returns from this helper only; the caller runs on.
void zetConfig(bool bestaat)
{
    if (bestaat) {
        QDir().mkpath(QFileInfo(Instellingen::configPad()).absolutePath());
        QFile f(Instellingen::configPad());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}");
    } else {
        QFile::remove(Instellingen::configPad());
    }
}

QString opgeslagenTaal()
{
    // From the file, not from the store's copy in memory.
    SchermOpslag::vergeetVoorTest();
    // The fallback tells a missing key from a stored empty string, which would come back as "".
    return SchermOpslag::laad().value(QStringLiteral("qn_uiLang"), QStringLiteral("<none>"));
}

// What is asked of the network is asked at once: a request not open now is never sent.
qsizetype openAntwoorden()
{
    // Replies are children of their access manager and count until they are deleted, finished or
    // not, so callers compare a count before and after instead of expecting zero.
    return Netwerk::sessie().findChildren<QNetworkReply*>().size();
}

} // namespace

class TstEersteStart : public QObject {
    Q_OBJECT

    std::unique_ptr<NepServer> m_motor;
    // Qt Test runs every test on one object, so this writer is shared by them all, while the
    // server above is replaced for each test and data row.
    InstelSchrijver m_schrijver;

private Q_SLOTS:
    void init()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        EersteStart::herstelVoorTest();
        zetConfig(false);
        Beginstand::leegOpslag();
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        m_motor = std::make_unique<NepServer>();
        QVERIFY(m_motor->luister());
        m_motor->zetAntwoord({200, "{}"});
        zetMotorBasisURL(m_motor->basis());
    }

    void cleanup()
    {
        // The base URL is cleared before the server goes, so that nothing is pointed at a closed
        // port in between.
        zetMotorBasisURL({});
        m_motor.reset();
    }

    void bepaal_data()
    {
        QTest::addColumn<bool>("config");
        QTest::addColumn<QByteArray>("opslag"); // null: no store file
        QTest::addColumn<bool>("actief");
        QTest::newRow("nothing yet") << false << QByteArray() << true;
        QTest::newRow("store without language") << false << QByteArray(R"({"qn_x":"1"})") << true;
        QTest::newRow("store with language") << false << QByteArray(R"({"qn_uiLang":"de"})") << false;
        // The key's presence decides, not its value: an empty language still counts as a choice
        // made earlier.
        QTest::newRow("any language value") << false << QByteArray(R"({"qn_uiLang":""})") << false;
        QTest::newRow("config, empty store") << true << QByteArray() << false;
        QTest::newRow("config and language") << true << QByteArray(R"({"qn_uiLang":"en"})") << false;
    }

    void bepaal()
    {
        QFETCH(bool, config);
        QFETCH(QByteArray, opslag);
        QFETCH(bool, actief);
        zetConfig(config);
        // Null and empty differ here: only a default-constructed QByteArray means that no file is
        // written.
        if (!opslag.isNull()) {
            QDir().mkpath(QFileInfo(SchermOpslag::pad()).absolutePath());
            QFile f(SchermOpslag::pad());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(opslag);
        }
        EersteStart::bepaal();
        QCOMPARE(EersteStart::actief(), actief);
        QCOMPARE(EersteStart::magTaalBewaren(), !actief);
    }

    void systeemTaal_data()
    {
        QTest::addColumn<QStringList>("voorkeur");
        QTest::addColumn<QString>("taal");
        // Preferences are tried in order: fr-FR is cut to fr, which is offered, so nl-NL is never
        // reached.
        QTest::newRow("first offered wins") << QStringList{"fr-FR", "nl-NL"} << "fr";
        QTest::newRow("none offered") << QStringList{"ja-JP"} << "en";
        QTest::newRow("region dropped") << QStringList{"pt-BR"} << "pt";
        QTest::newRow("unoffered skipped") << QStringList{"zh-Hans", "pt-BR"} << "pt";
        QTest::newRow("nb-NO") << QStringList{"nb-NO"} << "en";
        QTest::newRow("upper case") << QStringList{"DE-de"} << "de";
        // A lone "n" is skipped, not completed to nl, and the next preference decides.
        QTest::newRow("too short") << QStringList{"n", "it"} << "it";
        QTest::newRow("empty") << QStringList{} << "en";
    }

    void systeemTaal()
    {
        QFETCH(QStringList, voorkeur);
        QFETCH(QString, taal);
        QCOMPARE(EersteStart::systeemTaal(voorkeur), taal);
    }

    void bewaarTaal_data()
    {
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("motorTaal");
        QTest::newRow("nl") << "nl" << "nl";
        // The engine's "lang" is nl for Dutch and en for German, while "language" carries the
        // interface code unchanged.
        QTest::newRow("de") << "de" << "en";
    }

    void bewaarTaal()
    {
        QFETCH(QString, ui);
        QFETCH(QString, motorTaal);
        TaalStaat::gedeeld().zetUi(ui);
        EersteStart::bepaal();
        QVERIFY(EersteStart::actief());

        // Holding the answer back keeps the request open, so the state between sending and
        // answering can be checked.
        m_motor->houdVast(true);
        EersteStart::bewaarTaal(m_schrijver);
        QCOMPARE(opgeslagenTaal(), ui);
        QTRY_COMPARE(m_motor->verzoeken().size(), 1);
        const Verzoek v = m_motor->verzoeken().first();
        QCOMPARE(v.regel, QByteArray("POST /configure HTTP/1.1"));
        QCOMPARE(v.koppen.value("content-type"), QByteArray("application/json"));
        const QJsonObject lichaam = QJsonDocument::fromJson(v.lichaam).object();
        // Comparing the whole object also fails on a key too many.
        QCOMPARE(lichaam, QJsonObject({{"lang", motorTaal}, {"language", ui}}));

        // The engine's own language must not win before it has heard ours.
        QVERIFY(!EersteStart::magTaalBewaren());
        m_motor->antwoordNu();
        QTRY_VERIFY(EersteStart::magTaalBewaren());

        // A request reaches the server only after some event loop turns, so its count alone could
        // miss a second one just sent; the open replies show it at once.
        const qsizetype open = openAntwoorden();
        EersteStart::bewaarTaal(m_schrijver);
        QCOMPARE(openAntwoorden(), open);
        QCOMPARE(m_motor->verzoeken().size(), 1);
    }

    void bewaarTaalOokNaWeigering()
    {
        // A refused connection ends the wait just like an answer.
        DichtePoort dicht;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));

        EersteStart::bepaal();
        EersteStart::bewaarTaal(m_schrijver);
        // The refusal is only reported once the event loop runs, so right after the call the wait
        // is still on.
        QVERIFY(!EersteStart::magTaalBewaren());
        QTRY_VERIFY(EersteStart::magTaalBewaren());
        // The store keeps the language, nl from init(), even though the engine never received it.
        QCOMPARE(opgeslagenTaal(), QStringLiteral("nl"));
    }

    void geenEersteStartStuurtNiets()
    {
        zetConfig(true);
        EersteStart::bepaal();
        const qsizetype open = openAntwoorden();
        EersteStart::bewaarTaal(m_schrijver);
        QCOMPARE(openAntwoorden(), open);
        QVERIFY(m_motor->verzoeken().isEmpty());
        QCOMPARE(opgeslagenTaal(), QStringLiteral("<none>"));
        QVERIFY(EersteStart::magTaalBewaren());
    }

    void taalVanHetAkkoordScherm()
    {
        // Picking a language on the terms screen changes only the interface language;
        // the store and the engine get it once the engine runs.
        EersteStart::bepaal();
        AkkoordScherm scherm({}, {});
        scherm.kiesTaal(QStringLiteral("en"));
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
        QCOMPARE(opgeslagenTaal(), QStringLiteral("<none>"));

        // Until then the engine configuration's language is held back.
        QVERIFY(!EersteStart::magTaalBewaren());
        // Stands for the engine reporting its own language before it has been told the operator's;
        // the choice of en has to survive that.
        TaalStaat::gedeeld().volgMotorTaal(QStringLiteral("nl"));
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));

        EersteStart::bewaarTaal(m_schrijver);
        QCOMPARE(opgeslagenTaal(), QStringLiteral("en"));
        QTRY_VERIFY(EersteStart::magTaalBewaren());
        // The pick on the terms screen sent nothing itself, so the one request is the one from
        // bewaarTaal().
        QCOMPARE(m_motor->verzoeken().size(), 1);
        QCOMPARE(QJsonDocument::fromJson(m_motor->verzoeken().first().lichaam).object().value("language"),
                 QJsonValue(QStringLiteral("en")));
    }
};

QN_TEST_MAIN(TstEersteStart)
} // namespace tst_eerstestart
#include "tst_eerstestart.moc"
