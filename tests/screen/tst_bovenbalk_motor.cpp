// The top bar's controls, used as the operator uses them, against the stand-in
// engine: the requests it records are exactly what the bar sent.
#include "core/MotorKlant.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "screen/view/BalkMelding.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/LivePil.h"
#include "screen/view/VensterBreedte.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace tst_bovenbalk_motor {

class TstBovenbalkMotor : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    std::unique_ptr<SchermStaat> m_s;
    std::optional<TijdelijkeTaal> m_taal;
    std::unique_ptr<QWidget> m_wortel;
    VensterBreedte* m_venster = nullptr;
    Bovenbalk* m_balk = nullptr;

    static void klaar()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void zetVenster(qreal w, int balk)
    {
        m_venster->zetBreedte(w);
        m_balk->setGeometry(0, 0, balk, int(Bovenbalk::hoogte));
        klaar();
    }

    // The requests of the front end to one path, as path and body.
    QList<QPair<QString, QString>> verzoeken(const QString& pad)
    {
        QList<QPair<QString, QString>> uit;
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == pad)
                uit.append({v.toObject().value("method").toString(), v.toObject().value("body").toString()});
        return uit;
    }

    // Waits until the engine has seen `aantal` requests to the path.
    QList<QPair<QString, QString>> wachtOp(const QString& pad, int aantal)
    {
        QList<QPair<QString, QString>> uit;
        // The caller compares what came: a wait that ran out shows there.
        (void)QTest::qWaitFor([&] { return (uit = verzoeken(pad)).size() >= aantal; }, ruimeWacht);
        return uit;
    }

    static QPoint midden(QWidget* w) { return w->rect().center(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }

    void init()
    {
        QVERIFY(m_motor->wisVerzoeken());
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        m_taal.emplace(QStringLiteral("en"));
        m_s->motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
        m_wortel = std::make_unique<QWidget>();
        m_wortel->setAttribute(Qt::WA_DontShowOnScreen);
        m_wortel->resize(1440, 200);
        m_venster = new VensterBreedte(m_wortel.get());
        m_balk = new Bovenbalk(HoofdschermDelen::bovenbalk(*m_s), 900, m_wortel.get());
        m_wortel->show();
        zetVenster(1440, 1024);
    }

    void cleanup()
    {
        m_wortel.reset();
        m_s.reset();
    }

    void cleanupTestCase()
    {
        zetMotorBasisURL({});
    }

    // Pause with the pill, resume with the paused message, pause and resume with the compact dot.
    void transcribe()
    {
        QVERIFY(m_balk->livePil()->isVisible());
        QTest::mouseClick(m_balk->livePil(), Qt::LeftButton, {}, midden(m_balk->livePil()));
        // The pill follows at once, before the engine says anything.
        QCOMPARE(m_s->motor().transcriptieAan.ongevolgd(), false);
        klaar();
        QCOMPARE(m_balk->livePil()->woord(), QStringLiteral("PAUSED"));
        auto gezien = wachtOp("/transcribe", 1);
        QCOMPARE(gezien.size(), 1);
        QCOMPARE(gezien[0], qMakePair(QStringLiteral("POST"), QStringLiteral("{\"on\":false}")));

        BalkMelding* melding = m_balk->melding();
        QCOMPARE(melding->getoond(), std::optional(BalkMelding::Soort::pauze));
        QTest::mouseClick(melding, Qt::LeftButton, {}, midden(melding));
        QCOMPARE(m_s->motor().transcriptieAan.ongevolgd(), true);
        gezien = wachtOp("/transcribe", 2);
        QCOMPARE(gezien.size(), 2);
        QCOMPARE(gezien[1].second, QStringLiteral("{\"on\":true}"));
        klaar();
        QCOMPARE(melding->getoond(), std::optional<BalkMelding::Soort>());

        zetVenster(500, 400);
        LivePunt* punt = m_balk->livePunt();
        QVERIFY(punt->isVisible());
        QTest::mouseClick(punt, Qt::LeftButton, {}, midden(punt));
        klaar();
        // The pause must be on its way before the resume: the writer sends only
        // the newest of two values still waiting, as it should.
        QCOMPARE(wachtOp("/transcribe", 3).size(), 3);
        QTest::mouseClick(punt, Qt::LeftButton, {}, midden(punt));
        gezien = wachtOp("/transcribe", 4);
        QCOMPARE(gezien.size(), 4);
        QCOMPARE(gezien[2].second, QStringLiteral("{\"on\":false}"));
        QCOMPARE(gezien[3].second, QStringLiteral("{\"on\":true}"));
    }

    // A pause the engine refuses or leaves unanswered: the pill is live again,
    // as the engine still is, and the bar says the switch did not take. Pausing
    // again with the engine taking it ends the message.
    void transcribeNietGenomen_data()
    {
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QString>("tekst");
        const QString geweigerd = QStringLiteral("Not applied: the engine did not take the change.");
        QTest::newRow("500") << QJsonValue(500) << geweigerd;
        QTest::newRow("200 saying ok false") << QJsonValue(200) << geweigerd;
        QTest::newRow("no answer") << QJsonValue("close") << QStringLiteral("Not applied: no answer from the engine.");
    }
    void transcribeNietGenomen()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QString, tekst);
        const auto herstel = qScopeGuard(
            [this] { QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200); });
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/transcribe", antwoord}}}}).status, 200);
        BalkMelding* melding = m_balk->melding();
        QTest::mouseClick(m_balk->livePil(), Qt::LeftButton, {}, midden(m_balk->livePil()));
        QCOMPARE(m_s->motor().transcriptieAan.ongevolgd(), false);
        QTRY_COMPARE_WITH_TIMEOUT(melding->getoond(), std::optional(BalkMelding::Soort::nietToegepast), ruimeWacht);
        QCOMPARE(m_s->motor().transcriptieAan.ongevolgd(), true);
        klaar();
        QCOMPARE(m_balk->livePil()->woord(), QStringLiteral("LIVE"));
        QCOMPARE(melding->getoondeInhoud().tekst, tekst);
        QCOMPARE(melding->accessibleName(), tekst);

        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        QTest::mouseClick(m_balk->livePil(), Qt::LeftButton, {}, midden(m_balk->livePil()));
        QCOMPARE(wachtOp("/transcribe", 2).size(), 2);
        QTRY_COMPARE(melding->getoond(), std::optional(BalkMelding::Soort::pauze));
        QVERIFY(wachtTotStil());
        QCOMPARE(m_s->motor().transcriptieAan.ongevolgd(), false);
    }

    // The network message asks for the local-network settings and goes at once.
    void openSettings()
    {
        m_s->lan().verwerkLanPerm({{"denied", true}});
        zetVenster(820, 404);
        BalkMelding* melding = m_balk->melding();
        QCOMPARE(melding->getoond(), std::optional(BalkMelding::Soort::lan));
        QCOMPARE(melding->getoondeInhoud().tekst, QStringLiteral("Fix network"));
        QVERIFY(!m_balk->netwerkKlik()->isVisible());
        QTest::mouseClick(melding, Qt::LeftButton, {}, midden(melding));
        QCOMPARE(m_s->lan().lanPermHint.ongevolgd(), false);
        klaar();
        QCOMPARE(melding->getoond(), std::optional<BalkMelding::Soort>());
        QVERIFY(m_balk->netwerkKlik()->isVisible());
        const auto gezien = wachtOp("/open_settings", 1);
        QCOMPARE(gezien.size(), 1);
        QCOMPARE(gezien[0], qMakePair(QStringLiteral("POST"), QStringLiteral("{\"pane\":\"localnetwork\"}")));
    }

    // Messages without a click send nothing; the connection indicator opens the
    // network page of the settings without asking the engine anything.
    void zonderVerzoek()
    {
        m_s->motor().verwerkPerf(QJsonObject{{"state", "gpu_backlog"}});
        klaar();
        BalkMelding* melding = m_balk->melding();
        QCOMPARE(melding->getoond(), std::optional(BalkMelding::Soort::gpu));
        QTest::mouseClick(melding, Qt::LeftButton, {}, midden(melding));
        m_s->motor().verwerkPerf(QJsonObject{});
        klaar();

        for (const auto& [w, b] : {std::pair{1440.0, 1024}, std::pair{1000.0, 584}}) {
            m_s->lade().sluitZonderVragen();
            m_s->lade().kiesInstellingenPagina(QStringLiteral("systeem"));
            zetVenster(w, b);
            NetwerkKlik* klik = m_balk->netwerkKlik();
            QVERIFY(klik->isVisible());
            QTest::mouseClick(klik, Qt::LeftButton, {}, midden(klik));
            QCOMPARE(m_s->lade().instellingenPagina.ongevolgd(), QStringLiteral("netwerk"));
            QCOMPARE(m_s->lade().instellingenOpen.ongevolgd(), true);
        }
        // A marker request: everything the bar sent before it has arrived.
        motorPost(QStringLiteral("transcribe"), QJsonObject{{"on", true}});
        const auto gezien = wachtOp("/transcribe", 1);
        QCOMPARE(gezien.size(), 1);
        QCOMPARE(m_motor->verzoeken().size(), 1);
    }
};

QN_TEST_MAIN(TstBovenbalkMotor)
} // namespace tst_bovenbalk_motor
#include "tst_bovenbalk_motor.moc"
