/*
 * Checks which folders Plekken names for data, logs, desktop and documents, and whether
 * nietSchrijfbaar() judges a folder rightly. Expected paths are built from HOME, and the XDG
 * variables that move them are process-wide, so cleanup() clears them after every test and data
 * row, failed ones included.
 */
#include "kit/TijdelijkThuis.h"
#include "platform/Plekken.h"

#include <QTest>

#include <unistd.h>

namespace tst_plekken {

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
        // The found paths are worked out while the table is built, not when a row runs, so the
        // environment has to be right by then.
        QTest::newRow("application support") << Plekken::appOndersteuning()
                                             << h + "/.local/share/Quillarn Chat";
        QTest::newRow("logs") << Plekken::logMap() << h + "/.local/state/Quillarn Native";
        // This row and the next need a home without Desktop and Documents; bestaandBureaublad()
        // makes those, and Qt runs it later because it is declared later.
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

    void schrijfbareMap_data()
    {
        // The words also steer the setup: the ending "alleen-lezen" takes away write permission,
        // and a start with "map" picks the folder itself over its parent.
        QTest::addColumn<QString>("stand"); // how the folder or its parent was left
        QTest::addColumn<bool>("schrijfbaar");
        QTest::newRow("missing folder is made") << "ontbreekt" << true;
        QTest::newRow("read-only parent") << "ouder alleen-lezen" << false;
        QTest::newRow("read-only folder") << "map alleen-lezen" << false;
        QTest::newRow("parent is a file") << "ouder is bestand" << false;
    }

    void schrijfbareMap()
    {
        QFETCH(QString, stand);
        QFETCH(bool, schrijfbaar);
        if (stand.endsWith("alleen-lezen") && ::geteuid() == 0)
            QSKIP("root writes into a read-only folder all the same");
        QTemporaryDir basis;
        const QString ouder = basis.path() + "/ouder";
        const QString map = ouder + "/Quillarn Chat";
        if (stand == "ouder is bestand") {
            QFile f(ouder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            // Only "map alleen-lezen" gets the folder itself; in the other rows that come here
            // just the parent exists, and making the folder is left to nietSchrijfbaar().
            QVERIFY(QDir().mkpath(stand == "map alleen-lezen" ? map : ouder));
        }
        // The execute bit stays, since without it the folder could not be entered and more than
        // writing would fail.
        const auto alleenLezen = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (stand.endsWith("alleen-lezen"))
            QVERIFY(QFile::setPermissions(stand.startsWith("map") ? map : ouder, alleenLezen));

        const std::optional<QString> fout = Plekken::nietSchrijfbaar(map);
        // Permissions go back before anything is compared: a failed comparison returns at once,
        // and a folder left read-only could keep the temporary tree from being removed.
        for (const QString& p : {ouder, map})
            if (QFileInfo(p).isDir())
                QFile::setPermissions(p, alleenLezen | QFileDevice::WriteOwner);
        // No value means writable, a value is the reason why not, hence the negation.
        QCOMPARE(!fout.has_value(), schrijfbaar);
        if (fout) {
            QVERIFY(!fout->isEmpty());
        } else {
            // Made, and the trial file gone again.
            QVERIFY(QFileInfo(map).isDir());
            // Hidden entries are listed as well, so a trial file whose name starts with a dot
            // would be noticed.
            QCOMPARE(QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
    }

    void allesBinnenTijdelijkThuis()
    {
        // The test program itself must never see the real home.
        const QString h = thuis();
        QVERIFY(h.contains("/qn-test-"));
        // The bound is the parent of the home, not the home itself, so a temporary folder beside
        // the home also passes.
        for (const QString& p : {Plekken::appOndersteuning(), Plekken::logMap(), Plekken::bureaublad(),
                                 Plekken::documenten(), QDir::tempPath()})
            QVERIFY2(p.startsWith(QFileInfo(h).path()), qPrintable(p));
    }
};

QN_TEST_MAIN(TstPlekken)
} // namespace tst_plekken
#include "tst_plekken.moc"
