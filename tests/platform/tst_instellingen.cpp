#include "kit/Pijp.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Instellingen.h"

#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

namespace tst_instellingen {

namespace {

// As the engine does it: a new file renamed over the old one.
void vervang(const QString& pad, const QByteArray& inhoud)
{
    QSaveFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
    QVERIFY(f.commit());
}

QByteArray config(const char* taal)
{
    return QByteArray(R"({"engine":"whisper","lang":")") + taal + R"("})";
}

} // namespace

class TstInstellingen : public QObject {
    Q_OBJECT

    QStringList m_terug;
    std::unique_ptr<Instellingen::TaalBewaker> m_bewaker;

    std::unique_ptr<Instellingen::TaalBewaker> volg()
    {
        return Instellingen::volgConfigTaal([this](const QString& taal) { m_terug << taal; });
    }

    // Changes the folder and waits until the watcher has handled the event, so "no callback"
    // means the event came and was judged, not that it has not arrived yet.
    bool naGebeurtenis(const std::function<void()>& wijzig)
    {
        QSignalSpy spy(m_bewaker->findChild<QFileSystemWatcher*>(), &QFileSystemWatcher::directoryChanged);
        wijzig();
        return spy.wait(5000);
    }

private Q_SLOTS:
    void init()
    {
        m_terug.clear();
        m_bewaker.reset();
        QDir(Instellingen::map()).removeRecursively();
    }

    void paden()
    {
        const QString h = qEnvironmentVariable("HOME");
        QCOMPARE(Instellingen::map(), h + "/.local/share/Quillarn Chat");
        QCOMPARE(Instellingen::configPad(), h + "/.local/share/Quillarn Chat/quillarn_config.json");
    }

    void leesConfig_data()
    {
        QTest::addColumn<bool>("bestand");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<int>("sleutels");
        QTest::addColumn<QString>("taal");
        QTest::newRow("no file") << false << QByteArray() << 0 << "nl";
        QTest::newRow("lang en") << true << config("en") << 2 << "en";
        QTest::newRow("lang EN") << true << config("EN") << 2 << "nl";
        QTest::newRow("lang de") << true << config("de") << 2 << "nl";
        QTest::newRow("lang null") << true << QByteArray(R"({"lang":null})") << 1 << "nl";
        QTest::newRow("lang a number") << true << QByteArray(R"({"lang":1})") << 1 << "nl";
        QTest::newRow("no lang") << true << QByteArray(R"({"engine":"whisper"})") << 1 << "nl";
        QTest::newRow("top-level array") << true << QByteArray(R"([{"lang":"en"}])") << 0 << "nl";
        QTest::newRow("not JSON") << true << QByteArray("lang = en\n") << 0 << "nl";
        QTest::newRow("cut off") << true << QByteArray(R"({"lang":"en")") << 0 << "nl";
        QTest::newRow("empty file") << true << QByteArray() << 0 << "nl";
    }

    void leesConfig()
    {
        QFETCH(bool, bestand);
        QFETCH(QByteArray, inhoud);
        QFETCH(int, sleutels);
        QFETCH(QString, taal);
        if (bestand) {
            QVERIFY(QDir().mkpath(Instellingen::map()));
            vervang(Instellingen::configPad(), inhoud);
        }
        QCOMPARE(Instellingen::leesConfig().size(), sleutels);
        QCOMPARE(Instellingen::configTaal(), taal);
    }

    // What lies in the file's place is not always a file: a pipe is left unopened,
    // and a file past the bound is not read.
    void geenGewoonBestand()
    {
        QVERIFY(QDir().mkpath(Instellingen::map()));
        {
            Pijp pijp(Instellingen::configPad());
            QVERIFY(pijp.gemaakt());
            QCOMPARE(Instellingen::leesConfig().size(), 0);
            QVERIFY(!pijp.geopend());
        }
        QVERIFY(QFile::remove(Instellingen::configPad()));
        vervang(Instellingen::configPad(),
                R"({"lang":"en","x":")" + QByteArray(Instellingen::maxConfig, 'a') + R"("})");
        QCOMPARE(Instellingen::leesConfig().size(), 0);
        QCOMPARE(Instellingen::configTaal(), QStringLiteral("nl"));
    }

    void bewakerMeldtAlleenWijzigingen()
    {
        QVERIFY(QDir().mkpath(Instellingen::map()));
        vervang(Instellingen::configPad(), config("nl"));
        m_bewaker = volg();
        QVERIFY(m_bewaker);

        QVERIFY(naGebeurtenis([] { vervang(Instellingen::configPad(), config("nl")); }));
        QCOMPARE(m_terug, QStringList());

        QVERIFY(naGebeurtenis([] { vervang(Instellingen::configPad(), config("en")); }));
        QCOMPARE(m_terug, QStringList{"en"});

        QVERIFY(naGebeurtenis([] { vervang(Instellingen::configPad(), config("en") + "\n"); }));
        QCOMPARE(m_terug, QStringList{"en"});

        QVERIFY(naGebeurtenis([] { vervang(Instellingen::configPad(), config("nl")); }));
        QCOMPARE(m_terug, (QStringList{"en", "nl"}));

        // Our own files beside the configuration cause a read, never a callback.
        QVERIFY(naGebeurtenis([] { vervang(Instellingen::map() + "/scherm-opslag.json", "{}"); }));
        QCOMPARE(m_terug, (QStringList{"en", "nl"}));
    }

    // A language the engine does not know, or none at all, moves nothing: the
    // interface keeps its language, and the next "nl" is news again.
    void bewakerVolgtAlleenBekendeTalen()
    {
        QVERIFY(QDir().mkpath(Instellingen::map()));
        vervang(Instellingen::configPad(), config("en"));
        m_bewaker = volg();
        QVERIFY(m_bewaker);
        for (const QByteArray& inhoud : {config("de"), config("EN"), QByteArray(R"({"lang":null})"),
                                         QByteArray(R"({"engine":"whisper"})"), QByteArray("{\"lang\":")}) {
            QVERIFY(naGebeurtenis([&] { vervang(Instellingen::configPad(), inhoud); }));
            QVERIFY2(m_terug.isEmpty(), inhoud.constData());
        }
        QVERIFY(naGebeurtenis([] { QFile::remove(Instellingen::configPad()); }));
        QCOMPARE(m_terug, QStringList());
        QVERIFY(naGebeurtenis([] { vervang(Instellingen::configPad(), config("nl")); }));
        QCOMPARE(m_terug, QStringList{"nl"});
    }

    void bewakerBegintBijConfigTaal()
    {
        // Starting from "nl" (or the interface language) would report this unchanged "en".
        QVERIFY(QDir().mkpath(Instellingen::map()));
        vervang(Instellingen::configPad(), config("en"));
        m_bewaker = volg();
        QVERIFY(m_bewaker);

        QVERIFY(naGebeurtenis([] { vervang(Instellingen::map() + "/app-draait", "1\n"); }));
        QCOMPARE(m_terug, QStringList());
    }

    void zonderMapGeenBewaker()
    {
        QVERIFY(!volg());
    }
};

QN_TEST_MAIN(TstInstellingen)
} // namespace tst_instellingen
#include "tst_instellingen.moc"
