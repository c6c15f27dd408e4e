// What the start does with the showfiles by the engine's startup mode.
#include "kit/TijdelijkThuis.h"
#include "showfiles/model/StartModus.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_startmodus {

namespace {

// "a:5,b:9" as showfiles a and b saved at 5 and 9; "c" without a save time.
QList<Showfile> showfiles(const QString& lijst)
{
    QList<Showfile> uit;
    for (const QString& s : lijst.split(u',', Qt::SkipEmptyParts)) {
        // Without a colon there is only one part, so "c" gets no savedAt key at all, which is not
        // the same as a save time of 0.
        const QStringList delen = s.split(u':');
        QJsonObject ruw{{"id", delen[0]}};
        if (delen.size() > 1)
            ruw.insert("savedAt", delen[1].toDouble());
        uit.append(Showfile(ruw));
    }
    return uit;
}

// What came of the start, written out: "load <id>", "ask" or "nothing".
QString uitkomst(const StartModus::Keuze& k)
{
    // A showfile to load wins over asking, so a choice that held both would read as "load <id>".
    if (k.laden)
        return "load " + k.laden->id();
    return k.vragen ? "ask" : "nothing";
}

} // namespace

// Runs each configuration through StartModus::uit and then StartModus::kies, and compares the
// choice as one word or phrase. The mode "none" has its own test, because there the reading of the
// mode already settles it.
class TstStartModus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keuze_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("no mode asks") << "{}" << "a:1" << "ask";
        QTest::newRow("a mode that is no text asks") << R"({"startup_mode":3})" << "a:1" << "ask";
        QTest::newRow("ask") << R"({"startup_mode":"ask"})" << "a:1" << "ask";
        QTest::newRow("ask without showfiles") << R"({"startup_mode":"ask"})" << "" << "nothing";
        QTest::newRow("auto takes the newest") << R"({"startup_mode":"auto"})" << "a:5,b:9,c:7" << "load b";
        // Both were saved at 9, so list order decides and a is loaded.
        QTest::newRow("auto: the first of equally new") << R"({"startup_mode":"auto"})" << "a:9,b:9" << "load a";
        QTest::newRow("auto: without save times the first")
            << R"({"startup_mode":"auto"})" << "a,b" << "load a";
        QTest::newRow("auto without showfiles") << R"({"startup_mode":"auto"})" << "" << "nothing";
        // The mode is matched by case: "Auto" is not "auto". It still reads as something other
        // than geen, yet leads to neither loading nor asking.
        QTest::newRow("another mode") << R"({"startup_mode":"Auto"})" << "a:1" << "nothing";
    }
    void keuze()
    {
        QFETCH(QString, config);
        QFETCH(QString, lijst);
        QFETCH(QString, verwacht);
        const StartModus::Modus m = StartModus::uit(QJsonDocument::fromJson(config.toUtf8()).object());
        // A row whose mode reads as geen would fail here, before any choice is made.
        QVERIFY(m != StartModus::Modus::geen);
        const StartModus::Keuze k = StartModus::kies(m, showfiles(lijst));
        QCOMPARE(uitkomst(k), verwacht);
        // The parts to load only matter when a showfile was chosen; the "ask" and "nothing" rows
        // skip this check.
        if (k.laden)
            QCOMPARE(k.delen, (QStringList{"vocab", "markeringen", "uiterlijk", "weergave"}));
    }

    // "none" leaves even the list alone.
    void geen() { QCOMPARE(StartModus::uit(QJsonObject{{"startup_mode", "none"}}), StartModus::Modus::geen); }
};

QN_TEST_MAIN(TstStartModus)

} // namespace tst_startmodus

#include "tst_startmodus.moc"
