/*
 * Checks how Bundel maps bundle-style paths to places in an installed tree, and how it reads keys
 * from that tree's information file. The root is state that all the tests share: init() points it
 * at the staged tree before each test and each data row, so a test that moves it to a temporary
 * folder does not disturb the next. Path tests compare strings only; the completeness test looks
 * at the staged files themselves.
 */
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "platform/Bundel.h"

#include <QTest>

namespace tst_bundel {

class TstBundel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }

    void paden_data()
    {
        QTest::addColumn<QString>("bundelPad");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("engine") << "Contents/Helpers/qn-motor" << "/libexec/quillarn-chat/qn-motor";
        // The "spraak" folder drops out: both programs land side by side in libexec, while the
        // plain resources go to share.
        QTest::newRow("speech assistant") << "Contents/Resources/spraak/qn-spraakhulp"
                                          << "/libexec/quillarn-chat/qn-spraakhulp";
        QTest::newRow("web folder") << "Contents/Resources/app" << "/share/quillarn-chat/app";
        QTest::newRow("resource") << "Contents/Resources/EULA.md" << "/share/quillarn-chat/EULA.md";
        QTest::newRow("information") << "Contents/Info.plist" << "/share/quillarn-chat/Info.json";
    }

    void paden()
    {
        QFETCH(QString, bundelPad);
        QFETCH(QString, verwacht);
        // The expected part is glued straight onto the root, so each row has to begin with a
        // slash.
        QCOMPARE(Bundel::pad(bundelPad), Bundel::wortel() + verwacht);
    }

    void geenPadBuitenDeBundel()
    {
        // Three steps up from a folder two deep ends above the bundle; an empty string is the
        // refusal.
        QVERIFY(Bundel::pad("Contents/Resources/../../../etc/passwd").isEmpty());
        // Two steps up from Contents/Helpers leaves Contents, which is already too far.
        QVERIFY(Bundel::pad("Contents/Helpers/../../x").isEmpty());
        QVERIFY(Bundel::resource("../Info", "json").isEmpty());
    }

    void gestageerdeBundelIsCompleet()
    {
        for (const char* p : {"Contents/Helpers/qn-motor", "Contents/Resources/spraak/qn-spraakhulp"})
            QVERIFY2(QFileInfo(Bundel::pad(p)).isExecutable(), p);
        for (const char* naam : {"EULA", "EULA-NL", "PRIVACY", "THIRD_PARTY_LICENSES"})
            QVERIFY2(!Bundel::resource(naam, "md").isEmpty(), naam);
        QVERIFY(!Bundel::resource("splash", "html").isEmpty());
        QVERIFY(QFileInfo(Bundel::pad("Contents/Resources/app/index.html")).isFile());
    }

    void informatie()
    {
        QCOMPARE(Bundel::info("QNOverstap"), QJsonValue(true));
        QVERIFY(Bundel::info("CFBundleShortVersionString").isString());
        QCOMPARE(Bundel::info("SUFeedURL"), QJsonValue(QString()));
        // A missing key gives an undefined value, which QJsonValue keeps apart from null.
        QVERIFY(Bundel::info("bestaat-niet").isUndefined());
    }

    void anderInformatiebestand()
    {
        // Tests swap the information file by pointing the bundle at a tree of their own.
        QTemporaryDir map;
        QVERIFY(QDir().mkpath(map.path() + "/share/quillarn-chat"));
        QFile f(map.path() + "/share/quillarn-chat/Info.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A string "true", unlike the boolean in the staged file, so the answer shows which of the
        // two files was read.
        f.write(R"({"QNOverstap": "true"})");
        f.close();
        Bundel::zetWortel(map.path());
        QCOMPARE(Bundel::info("QNOverstap"), QJsonValue(QStringLiteral("true")));
        // Going back must bring the boolean back too; keys kept from the previous root would show
        // here.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QCOMPARE(Bundel::info("QNOverstap"), QJsonValue(true));
    }

    // An information file that is no regular file, or past the bound, holds no
    // keys; a pipe is never opened.
    void informatieNietGelezen_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("past the bound") << VreemdBestand::Soort::teGroot;
    }

    void informatieNietGelezen()
    {
        QFETCH(VreemdBestand::Soort, soort);
        QTemporaryDir map;
        VreemdBestand vreemd(map.path() + "/share/quillarn-chat/Info.json", soort, Bundel::maxInfo,
                             R"({"QNOverstap": "ja"})");
        // Without this check a file that was never made would also yield no key, and the row would
        // pass for the wrong reason.
        QVERIFY(vreemd.gemaakt());
        Bundel::zetWortel(map.path());
        QVERIFY(Bundel::info("QNOverstap").isUndefined());
        QVERIFY(!vreemd.pijpGeopend());
    }
};

QN_TEST_MAIN(TstBundel)
} // namespace tst_bundel
#include "tst_bundel.moc"
