#include "core/MotorKlant.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "sidebar/model/Niveaus.h"
#include "sidebar/view/SignaalIndicator.h"
#include "sidebar/view/SignaalMeter.h"
#include "sidebar/view/SignaalPunt.h"

#include <QSet>
#include <QTest>

namespace tst_meterstroom {

// The whole road: the stand-in's level stream, the level store, and a meter that follows it.
class TstMeterStroom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void meterVolgtDeStroom()
    {
        StandIn motor;
        // Somebody talking: a quiet input sits under the meter's floor.
        motor.scenario() = QJsonObject{{"demo", true}, {"talk", true}, {"talk_every_ms", 200}, {"levels_every_ms", 20}};
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        Niveaus niveaus;
        niveaus.start();
        QTRY_VERIFY_WITH_TIMEOUT(!niveaus.per.ongevolgd().isEmpty(), ruimeWacht);
        const QString kanaal = niveaus.per.ongevolgd().firstKey();

        SignaalBron bron;
        bron.namen = {kanaal};
        bron.kleur = QColor(0x4F, 0x8E, 0xF7);
        bron.stijl = QStringLiteral("meter");
        SignaalIndicator indicator(niveaus, bron);
        indicator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&indicator));

        // Levels keep coming: the meter shows several different ones.
        QSet<double> gezien;
        QTRY_VERIFY_WITH_TIMEOUT((gezien.insert(indicator.stand().niveau), gezien.size() >= 3), ruimeWacht);
        niveaus.stop();
        zetMotorBasisURL({});
    }
};

QN_TEST_MAIN(TstMeterStroom)
} // namespace tst_meterstroom
#include "tst_meterstroom.moc"
