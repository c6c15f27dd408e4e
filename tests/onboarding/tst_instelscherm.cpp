// The first-run set-up against a stand-in engine that starts without channels.
#include "audio/view/AudioKnoppen.h"
#include "controls/view/SFInvoer.h"
#include "core/MotorKlant.h"
#include "kit/StandIn.h"
#include "kit/Vind.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/SetupRij.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

namespace tst_instelscherm {

class TstInstelscherm : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    std::unique_ptr<SchermStaat> m_s;
    std::unique_ptr<QWidget> m_venster;
    std::function<QWidget*()> m_scherm;
    int m_merk = 0;

    QList<QJsonObject> bodies(const QString& pad)
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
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
        QTRY_VERIFY_WITH_TIMEOUT(bodies("/open_settings").contains(QJsonObject{{"pane", merk}}), ruimeWacht);
    }

    Instelscherm* scherm() const { return dynamic_cast<Instelscherm*>(m_scherm()); }

private Q_SLOTS:
    void init()
    {
        m_motor = std::make_unique<StandIn>();
        m_motor->scenario().insert(QStringLiteral("no_channels"), true);
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        m_venster = std::make_unique<QWidget>();
        m_venster->resize(900, 700);
        m_scherm = Instelscherm::leg(m_venster.get(), *m_s, {});
        m_venster->show();
        QVERIFY(!scherm());
        m_s->start();
        QTRY_VERIFY_WITH_TIMEOUT(scherm() && scherm()->isVisible(), ruimeWacht);
    }
    void cleanup()
    {
        m_venster.reset();
        if (m_s)
            m_s->stop();
        m_s.reset();
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // A fresh engine: one blank row, nothing to save yet; a name makes the
    // button go, the save sends the speakers, and the channels they bring end
    // the screen, which then tells the engine to stop previewing.
    void benoemenEnOpslaan()
    {
        Instelscherm* s = scherm();
        QTRY_COMPARE(s->rijen().size(), 1);
        SetupRij* rij = s->rijen().first();
        QCOMPARE(rij->naamVeld()->tekst(), QString());
        QVERIFY(s->opslaanKnop()->uit());

        auto* veld = eerste<QLineEdit>(rij->naamVeld());
        QVERIFY(veld);
        veld->setFocus();
        QTest::keyClicks(veld, QStringLiteral("Drums"));
        QTRY_VERIFY(!s->opslaanKnop()->uit());
        QTRY_VERIFY(s->geenAudio()->isVisible());

        m_motor->wisVerzoeken();
        QTest::mouseClick(s->opslaanKnop(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bodies("/configure").isEmpty(), ruimeWacht);
        const QJsonArray sprekers = bodies("/configure").first().value("speakers").toArray();
        QCOMPARE(sprekers.size(), 1);
        QCOMPARE(sprekers.first().toObject().value("name"), QJsonValue("Drums"));
        QVERIFY(sprekers.first().toObject().value("device_index").isNull());

        QTRY_VERIFY_WITH_TIMEOUT(!m_s->zijbalk().kanalen.ongevolgd().isEmpty(), ruimeWacht);
        QTRY_VERIFY(!scherm());
        wachtOpMerk();
        QVERIFY(bodies("/preview").contains(QJsonObject{{"speakers", QJsonArray()}}));
    }

    // Skip hides the screen for this run without asking the engine anything.
    void overslaan()
    {
        m_motor->wisVerzoeken();
        QTest::mouseClick(scherm()->overslaan(), Qt::LeftButton);
        QTRY_VERIFY(!scherm());
        QVERIFY(m_s->opstart().setupOvergeslagen.ongevolgd());
        wachtOpMerk();
        QVERIFY(bodies("/configure").isEmpty());
    }

    // A screen that goes and comes back starts from the engine's configuration
    // again: what was typed and not saved is gone.
    void terugIsVers()
    {
        QTRY_COMPARE(scherm()->rijen().size(), 1);
        SetupRij* rij = scherm()->rijen().first();
        QTest::keyClicks(eerste<QLineEdit>(rij->naamVeld()), QStringLiteral("Bas"));
        QTRY_COMPARE(scherm()->model().rijen.ongevolgd().first().naam, QStringLiteral("Bas"));
        m_s->opstart().sessieKeuze = true;
        QTRY_VERIFY(!scherm());
        m_s->opstart().sessieKeuze = false;
        QTRY_VERIFY(scherm());
        QCOMPARE(scherm()->model().rijen.ongevolgd().size(), 1);
        QCOMPARE(scherm()->model().rijen.ongevolgd().first().naam, QString());
    }
};

QN_TEST_MAIN(TstInstelscherm)
} // namespace tst_instelscherm
#include "tst_instelscherm.moc"
