#include "kit/KleineSchijf.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"
#include "platform/Voorkeuren.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <thread>

namespace tst_schrijfplek {

namespace {

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

QStringList inhoudVan(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// On a disk with no byte left: every save fails and leaves the store as it
// was, whatever its size; with room again a save goes through. Empty when so.
QString opVolleSchijf(const QString& map)
{
    const QString pad = map + "/scherm-opslag.json";
    const QByteArray goed(5'851, 'g');
    if (!Schrijfplek::schrijfHeel(pad, goed))
        return "the first save failed";
    if (!vulSchijf(map + "/vulsel"))
        return "the disk did not fill up";
    // Below, at and above what a buffered writer holds until it closes.
    for (const qsizetype grootte : {300, 4'096, 12'000, 16'384, 40'000}) {
        if (Schrijfplek::schrijfHeel(pad, QByteArray(grootte, 'n')))
            return QString("a save of %1 bytes on a full disk counted as done").arg(grootte);
        if (lees(pad) != goed)
            return QString("a save of %1 bytes left the store at %2 bytes").arg(grootte).arg(lees(pad).size());
        const QStringList over = inhoudVan(map);
        if (over != QStringList{"scherm-opslag.json", "vulsel"})
            return "left behind: " + over.join(", ");
    }
    QFile::remove(map + "/vulsel");
    const QByteArray nieuw(12'000, 'n');
    if (!Schrijfplek::schrijfHeel(pad, nieuw) || lees(pad) != nieuw)
        return "a save with room again did not go through";
    return {};
}

// Lifts the test seam at the end of a test, also one that failed.
struct ZonderStoring {
    ~ZonderStoring() { Schrijfplek::zetStoringVoorTest({}); }
};

} // namespace

class TstSchrijfplek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linkGaatOpzij_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::newRow("store") << "scherm-opslag.json";
        QTest::newRow("web mirror") << "web-opslag.json";
        QTest::newRow("window frames") << "vensters.ini";
        QTest::newRow("terms") << "akkoord.json";
    }

    void linkGaatOpzij()
    {
        // The target keeps its bytes; the link is moved aside; a fresh file takes its place.
        QFETCH(QString, naam);
        QTemporaryDir map;
        const QString doel = map.filePath("doel");
        const QString pad = map.filePath(naam);
        QFile d(doel);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("van iemand anders");
        d.close();
        QVERIFY(QFile::link(doel, pad));

        QVERIFY(Schrijfplek::maakVrij(pad));
        QSaveFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("van ons");
        QVERIFY(f.commit());

        QVERIFY(!QFileInfo(pad).isSymLink());
        QFile uit(pad);
        QVERIFY(uit.open(QIODevice::ReadOnly));
        QCOMPARE(uit.readAll(), QByteArray("van ons"));
        QFile terug(doel);
        QVERIFY(terug.open(QIODevice::ReadOnly));
        QCOMPARE(terug.readAll(), QByteArray("van iemand anders"));
        const QStringList opzij = QDir(map.path()).entryList({naam + ".link-*"}, QDir::System | QDir::Files);
        QCOMPARE(opzij.size(), 1);
        QVERIFY(QFileInfo(map.filePath(opzij.first())).isSymLink());
    }

    void gewoonBestandBlijft()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("akkoord.json");
        QVERIFY(Schrijfplek::maakVrij(pad)); // nothing there yet
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QVERIFY(Schrijfplek::maakVrij(pad));
        QCOMPARE(QDir(map.path()).entryList(QDir::Files | QDir::System), QStringList{"akkoord.json"});
    }

    // Whatever step fails, the previous file stays as it was (or there stays
    // none), nothing is left beside it, and the reason is the system's.
    void storingLaatVorigeHeel_data()
    {
        QTest::addColumn<Schrijfplek::Stap>("stap");
        QTest::addColumn<int>("fout");
        QTest::addColumn<bool>("vorige");
        using S = Schrijfplek::Stap;
        QTest::newRow("full disk while writing") << S::schrijven << ENOSPC << true;
        QTest::newRow("full disk while writing, no file yet") << S::schrijven << ENOSPC << false;
        QTest::newRow("the disk refuses the sync") << S::vastleggen << EIO << true;
        QTest::newRow("quota reached at close") << S::sluiten << EDQUOT << true;
        QTest::newRow("the rename is refused") << S::hernoemen << EACCES << true;
        QTest::newRow("the rename is refused, no file yet") << S::hernoemen << EACCES << false;
    }

    void storingLaatVorigeHeel()
    {
        QFETCH(Schrijfplek::Stap, stap);
        QFETCH(int, fout);
        QFETCH(bool, vorige);
        QTemporaryDir map;
        const QString pad = map.filePath("scherm-opslag.json");
        if (vorige)
            QVERIFY(Schrijfplek::schrijfHeel(pad, "goed"));
        ZonderStoring z;
        int keer = 0;
        Schrijfplek::zetStoringVoorTest([&](Schrijfplek::Stap s) {
            ++keer;
            return s == stap ? fout : 0;
        });
        QString reden;
        QVERIFY(!Schrijfplek::schrijfHeel(pad, QByteArray(20'000, 'n'), &reden));
        QVERIFY(keer > 0);
        QCOMPARE(reden, QString::fromLocal8Bit(std::strerror(fout)));
        QCOMPARE(inhoudVan(map.path()), vorige ? QStringList{"scherm-opslag.json"} : QStringList{});
        if (vorige)
            QCOMPARE(lees(pad), QByteArray("goed"));
    }

    // A save that goes through keeps the rights the file had.
    void rechtenBlijven()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("akkoord.json");
        QVERIFY(Schrijfplek::schrijfHeel(pad, "oud"));
        const auto rechten = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(pad, rechten));
        QVERIFY(Schrijfplek::schrijfHeel(pad, "nieuw"));
        QCOMPARE(lees(pad), QByteArray("nieuw"));
        // Owner, group and others; the user bits repeat the owner's.
        QCOMPARE(QFile::permissions(pad) & 0x7077, rechten);
    }

    // An own file that could not be saved stays listed, with its reason, until a
    // save of it goes through; a try again runs the owner's save; an outcome
    // from another thread reaches the list on the main thread.
    void eigenFoutBlijftTotHetLukt()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("scherm-opslag.json");
        const QString ander = map.filePath("akkoord.json");
        ZonderStoring z;
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::schrijven ? ENOSPC : 0; });
        int opnieuw = 0;
        std::function<void()> bewaar = [&] { Schrijfplek::schrijfEigen(pad, "na", [&] { ++opnieuw, bewaar(); }); };
        QVERIFY(!Schrijfplek::schrijfEigen(pad, "voor", [&] { ++opnieuw, bewaar(); }));
        std::thread([&] { Schrijfplek::schrijfEigen(ander, "ja", {}); }).join();
        QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), QStringList{pad});
        QTRY_COMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), (QStringList{ander, pad}));
        const Schrijfplek::Fout vol{QString::fromLocal8Bit(std::strerror(ENOSPC)), true};
        QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().value(pad), vol);

        // Still full: the try fails and the file stays listed.
        Schrijfplek::probeerEigenOpnieuw();
        QCOMPARE(opnieuw, 1);
        QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().size(), 2);

        Schrijfplek::zetStoringVoorTest({});
        Schrijfplek::probeerEigenOpnieuw();
        QCOMPARE(opnieuw, 2);
        QCOMPARE(lees(pad), QByteArray("na"));
        QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), QStringList{ander});
        // A file its owner took away on purpose is not tried again.
        Schrijfplek::vergeetEigen(ander);
        QVERIFY(Schrijfplek::eigenFouten().ongevolgd().isEmpty());
    }

    // The preferences on a failing disk: the earlier values stay, the file is
    // listed, and a try again with room sets the value.
    void voorkeurenBlijvenHeel()
    {
        QVERIFY(Voorkeuren::zetData("export", "oud"));
        QVERIFY(Voorkeuren::zetData("experiment", "1"));
        ZonderStoring z;
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::vastleggen ? ENOSPC : 0; });
        QVERIFY(!Voorkeuren::zetData("export", "nieuw"));
        QCOMPARE(Voorkeuren::data("export"), QByteArray("oud"));
        QCOMPARE(Voorkeuren::data("experiment"), QByteArray("1"));
        const QString pad = Plekken::appOndersteuning() + "/voorkeuren.ini";
        QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), QStringList{pad});

        Schrijfplek::zetStoringVoorTest({});
        Schrijfplek::probeerEigenOpnieuw();
        QCOMPARE(Voorkeuren::data("export"), QByteArray("nieuw"));
        QCOMPARE(Voorkeuren::data("experiment"), QByteArray("1"));
        QVERIFY(Schrijfplek::eigenFouten().ongevolgd().isEmpty());
    }

    // A value that would take the preferences past their bound is not set and
    // is listed as a file not written; the values there stay.
    void voorkeurenBegrensd()
    {
        QVERIFY(Voorkeuren::zetData("export", "oud"));
        const QString pad = Plekken::appOndersteuning() + "/voorkeuren.ini";
        QVERIFY(!Voorkeuren::zetData("groot", QByteArray(Voorkeuren::maxBytes, 'x')));
        QVERIFY(!Voorkeuren::data("groot"));
        QCOMPARE(Voorkeuren::data("export"), QByteArray("oud"));
        QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), QStringList{pad});
        Schrijfplek::vergeetEigen(pad);
    }

    // A real full disk: a small memory disk of the test's own.
    void volleSchijfLaatVorigeHeel()
    {
        QTemporaryDir map;
        QString waarom;
        const std::optional<QString> uitslag = opKleineSchijf(map.path(), 64, [&] { return opVolleSchijf(map.path()); }, &waarom);
        if (!uitslag)
            QSKIP(qPrintable("no memory disk can be made here: " + waarom));
        QCOMPARE(*uitslag, QString());
    }
};

QN_TEST_MAIN(TstSchrijfplek)
} // namespace tst_schrijfplek
#include "tst_schrijfplek.moc"
