#include "kit/TijdelijkThuis.h"
#include "platform/Plekken.h"

#include <QTest>

class TstPlekken : public QObject {
    Q_OBJECT

private:
    QString thuis() const { return qEnvironmentVariable("HOME"); }

private Q_SLOTS:
    void cleanup()
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_STATE_HOME");
    }

    void standaardMappen_data()
    {
        QTest::addColumn<QString>("gevonden");
        QTest::addColumn<QString>("verwacht");
        const QString h = qEnvironmentVariable("HOME");
        QTest::newRow("application support") << Plekken::appOndersteuning()
                                             << h + "/.local/share/Quillarn Chat";
        QTest::newRow("logs") << Plekken::logMap() << h + "/.local/state/Quillarn Native";
        QTest::newRow("desktop missing falls back to home") << Plekken::bureaublad() << h;
        QTest::newRow("documents missing falls back to home") << Plekken::documenten() << h;
    }

    void standaardMappen()
    {
        QFETCH(QString, gevonden);
        QFETCH(QString, verwacht);
        QCOMPARE(gevonden, verwacht);
    }

    void xdgVariabelenTellen()
    {
        qputenv("XDG_DATA_HOME", (thuis() + "/data").toUtf8());
        qputenv("XDG_STATE_HOME", (thuis() + "/state").toUtf8());
        QCOMPARE(Plekken::appOndersteuning(), thuis() + "/data/Quillarn Chat");
        QCOMPARE(Plekken::logMap(), thuis() + "/state/Quillarn Native");
    }

    void relatieveStateHomeTeltNiet()
    {
        // The XDG rule ignores relative values; so must we, or logs land in the working folder.
        qputenv("XDG_STATE_HOME", "state");
        QCOMPARE(Plekken::logMap(), thuis() + "/.local/state/Quillarn Native");
    }

    void bestaandBureaublad()
    {
        QVERIFY(QDir().mkpath(thuis() + "/Desktop"));
        QVERIFY(QDir().mkpath(thuis() + "/Documents"));
        QCOMPARE(Plekken::bureaublad(), thuis() + "/Desktop");
        QCOMPARE(Plekken::documenten(), thuis() + "/Documents");
    }

    void allesBinnenTijdelijkThuis()
    {
        // The test program itself must never see the real home.
        const QString h = thuis();
        QVERIFY(h.contains("/qn-test-"));
        for (const QString& p : {Plekken::appOndersteuning(), Plekken::logMap(), Plekken::bureaublad(),
                                 Plekken::documenten(), QDir::tempPath()})
            QVERIFY2(p.startsWith(QFileInfo(h).path()), qPrintable(p));
    }
};

QN_TEST_MAIN(TstPlekken)
#include "tst_plekken.moc"
