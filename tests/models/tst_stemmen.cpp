// The voice store: its disk check, requests, rounds and withdrawals against a
// hub on 127.0.0.1, deleting, the folder rule and the status texts.
#include "kit/NepServer.h"
#include "kit/Proefhub.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "models/model/Stemmen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <mutex>

namespace tst_stemmen {

using Stand = Stemmen::Stand;
using Soort = Stand::Soort;

// Four files of 3 bytes each, 12 bytes together, which is where the Stand::klaar(12) of the later
// tests comes from. The hub offers this list through zetVereist() and vulMap() puts the same files
// on disk, so a size changed here moves the expected totals as well.
const std::vector<std::pair<std::string, long long>> kVereist{
    {"onnx/duration_predictor.onnx", 3},
    {"onnx/text_encoder.onnx", 3},
    {"onnx/vector_estimator.onnx", 3},
    {"onnx/vocoder.onnx", 3},
};

// Makes the missing parent folders, then writes n bytes of filler; an existing file is
// overwritten. Only the length carries meaning, since the tests tell files apart by size.
void schrijf(const QString& pad, qint64 n)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    // A QVERIFY here would only return from this helper and let the calling test run on without
    // its file, whereas qFatal ends the run.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(pad));
    f.write(QByteArray(n, 'v'));
}

// Lets every disk check that was started report back.
void checksAf()
{
    // The order matters: first the pool runs empty, so each result has been posted, then the event
    // loop delivers the results to this thread. The other way round, a check that ended late would
    // go unnoticed.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// QtTest runs each private slot as a test, with a slot named X_data supplying the rows for X;
// init() and cleanup() surround every row. Because a Q_OBJECT class stands in a .cpp here, the
// .moc include at the end of the file is needed.
class TstStemmen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_wortel;
    // The voice folder is a child of the temporary root, not the root itself, so that the hidden
    // .stemmen.tmp, .stemmen.part and .stemmen.old beside it also fall within the test's own
    // ground. init() sets the path but does not create the folder.
    QString m_map;

    // Offers the required files followed by the extras, in that order. Tests that hold an extra
    // file mid-body count on the four required ones having been fetched before it.
    void zetVereist(Proefhub& hub, const std::vector<std::pair<std::string, long long>>& extra = {})
    {
        auto lijst = kVereist;
        lijst.insert(lijst.end(), extra.begin(), extra.end());
        hub.biedAan(lijst);
    }
    // Puts complete voices of 12 bytes on disk without any fetch.
    void vulMap()
    {
        for (const auto& [pad, n] : kVereist)
            schrijf(m_map + '/' + QString::fromStdString(pad), n);
    }

private Q_SLOTS:
    // Assigning a new QTemporaryDir removes the one of the previous row, so no row sees another's
    // files. The variable is set before a test constructs a store.
    void init()
    {
        m_wortel = std::make_unique<QTemporaryDir>();
        m_map = m_wortel->path() + QStringLiteral("/stemmen");
        qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(m_map));
    }

    void cleanup()
    {
        // Checks still running must end before the variable is cleared and the next init() takes
        // the folder away from under them.
        checksAf();
        qunsetenv("SUPERTONIC_CACHE_DIR");
    }

    // What start() makes of the folder: the four files decide, everything real in it counts.
    void schijf_data()
    {
        QTest::addColumn<QStringList>("inhoud"); // "pad=bytes", or "pad->elsewhere" for a link to a 1000-byte file
        QTest::addColumn<int>("soort");
        QTest::addColumn<qint64>("bytes");

        // The sizes differ so that the sum shows which files were counted: 10 + 20 + 30 + 40 =
        // 100.
        const QStringList vier{"onnx/duration_predictor.onnx=10", "onnx/text_encoder.onnx=20",
                               "onnx/vector_estimator.onnx=30", "onnx/vocoder.onnx=40"};
        QTest::newRow("four files") << vier << int(Soort::klaar) << qint64(100);
        // The three files present hold 60 bytes, yet an incomplete folder reports 0: bytes only go
        // with klaar.
        QTest::newRow("three files") << vier.mid(0, 3) << int(Soort::afwezig) << qint64(0);
        // 100 for the four files, 5 for the style and 7 for the hidden file make 112.
        QTest::newRow("other content counts, hidden too")
            << (QStringList(vier) << "voice_styles/F1.json=5" << ".verborgen=7") << int(Soort::klaar) << qint64(112);
        // The link satisfies the check for vocoder.onnx, but the 1000 bytes behind it stay out of
        // the sum: 10 + 20 + 30 = 60.
        QTest::newRow("a linked required file counts but adds nothing")
            << (QStringList(vier.mid(0, 3)) << "onnx/vocoder.onnx->elsewhere") << int(Soort::klaar) << qint64(60);
        QTest::newRow("a linked folder adds nothing")
            << (QStringList(vier) << "verwijzing->elsewhere") << int(Soort::klaar) << qint64(100);
        // With no entries nothing is written under m_map, so the folder itself does not exist when
        // the check runs.
        QTest::newRow("no folder") << QStringList{} << int(Soort::afwezig) << qint64(0);
    }

    void schijf()
    {
        QFETCH(QStringList, inhoud);
        QFETCH(int, soort);
        QFETCH(qint64, bytes);

        const QString elders = m_wortel->path() + QStringLiteral("/elders");
        schrijf(elders + "/groot", 1000);
        // Turns each entry into a link or a file. A link whose name ends in .onnx points at the
        // 1000-byte file, any other at the folder that holds it; in both cases following the link
        // would add 1000 to the sum.
        for (const QString& regel : std::as_const(inhoud)) {
            if (regel.contains(QLatin1String("->"))) {
                const QString pad = m_map + '/' + regel.section(QLatin1String("->"), 0, 0);
                QDir().mkpath(QFileInfo(pad).path());
                QVERIFY(QFile::link(regel.endsWith("onnx->elsewhere") ? elders + "/groot" : elders, pad));
            } else {
                schrijf(m_map + '/' + regel.section('=', 0, 0), regel.section('=', 1).toLongLong());
            }
        }
        // No hub is started for this test, so the outcome has to come from the disk alone.
        Stemmen s(QUrl(QStringLiteral("http://127.0.0.1:1")));
        s.start();
        // The check reports back later through the event loop, so the test waits until the state
        // has left onbekend before comparing.
        QTRY_VERIFY_WITH_TIMEOUT(s.stand.ongevolgd().soort != Soort::onbekend, ruimeWacht);
        QCOMPARE(int(s.stand.ongevolgd().soort), soort);
        QCOMPARE(s.stand.ongevolgd().bytes, bytes);
    }

    // A full fetch of tiny files: progress, then klaar with the folder's size, the action run once.
    void volledigOphalen()
    {
        Proefhub hub;
        zetVereist(hub, {{"voice_styles/M1.json", 8}});
        // Gives the fetch an existing but incomplete folder to deal with. That oud.txt is gone
        // afterwards shows that the fetched folder takes the place of the old one and is not
        // merged into it.
        schrijf(m_map + "/oud.txt", 3);
        Stemmen s(hub.basis());
        std::vector<Stand> gezien;
        // Records the state at each change, because the progress values are gone by the time klaar
        // is reached.
        Waarneming::Volger volg(&s, [&] { gezien.push_back(s.stand()); }, Waarneming::Volger::Moment::direct);
        int gedraaid = 0;

        s.controleer([&] { ++gedraaid; });
        // Checked before the event loop has run: controleer() itself must set bezig, with no total
        // as the listing has not yet arrived.
        QCOMPARE(s.stand.ongevolgd(), Stand::bezig(0, std::nullopt));
        QVERIFY(s.gevraagd.ongevolgd());
        QTRY_COMPARE_WITH_TIMEOUT(int(s.stand.ongevolgd().soort), int(Soort::klaar), ruimeWacht);

        // Four required files of 3 bytes plus the style of 8: 12 + 8 = 20.
        QCOMPARE(s.stand.ongevolgd(), Stand::klaar(20));
        QCOMPARE(gedraaid, 1);
        QVERIFY(!s.gevraagd.ongevolgd());
        QVERIFY(!QFileInfo::exists(m_map + "/oud.txt"));
        QCOMPARE(QFileInfo(m_map + "/voice_styles/M1.json").size(), qint64(8));
        // Hidden entries are listed too, so a leftover staging folder, partial file or moved-aside
        // folder would make this fail.
        QCOMPARE(QDir(m_wortel->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"stemmen"});
        // The last progress step, all 20 of 20 bytes, must have been shown before klaar replaced
        // it.
        QVERIFY(std::find(gezien.begin(), gezien.end(), Stand::bezig(20, 20)) != gezien.end());
        // Lets late results arrive before counting again; the action must not run a second time.
        checksAf();
        QCOMPARE(gedraaid, 1);
    }

    // Asked again while fetching: only the action changes.
    void controleerTijdensOphalen()
    {
        Proefhub hub;
        zetVereist(hub, {{"traag.bin", 16}});
        // The body is as long as the 16 bytes offered in the listing. With traag set, the hub logs
        // "begonnen" and holds the body until vrijgeven(), which gives the test a fixed moment in
        // the middle of a fetch.
        Proefhub::Bestand traag{std::string(16, 't')};
        traag.traag = true;
        hub.zetBestand("traag.bin", traag);
        Stemmen s(hub.basis());
        QStringList gedraaid;

        s.controleer([&] { gedraaid << "eerste"; });
        // From here on the fetch is known to be mid-file and cannot finish before vrijgeven(), so
        // the second request below surely falls during it.
        QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen")), 1, ruimeWacht);
        const Stand tijdens = s.stand.ongevolgd();
        s.controleer([&] { gedraaid << "tweede"; });
        QCOMPARE(s.stand.ongevolgd(), tijdens);
        QCOMPARE(int(tijdens.soort), int(Soort::bezig));
        hub.vrijgeven();
        QTRY_COMPARE_WITH_TIMEOUT(int(s.stand.ongevolgd().soort), int(Soort::klaar), ruimeWacht);
        QCOMPARE(gedraaid, QStringList{"tweede"});
        // A single listing request shows that the second controleer() joined the running fetch and
        // started none of its own.
        QCOMPARE(hub.aantal(QStringLiteral("GET /api/")), 1);
    }

    // Asked while the voices are there: bezig, nothing fetched, klaar with a fresh count.
    void controleerBijKlaar()
    {
        Proefhub hub;
        vulMap();
        Stemmen s(hub.basis());
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::klaar(12), ruimeWacht);
        // Changes the size behind the store's back: 12 becomes 17, so the klaar below can only
        // come from a new count and not from the remembered one.
        schrijf(m_map + "/nieuw.txt", 5);
        int gedraaid = 0;
        s.controleer([&] { ++gedraaid; });
        QCOMPARE(s.stand.ongevolgd(), Stand::bezig(0, std::nullopt));
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::klaar(17), ruimeWacht);
        QCOMPARE(gedraaid, 1);
        QVERIFY(!s.gevraagd.ongevolgd());
        // Not even the listing was asked for; complete voices on disk are enough to settle the
        // request.
        QVERIFY(hub.log().isEmpty());
    }

    // A failure stands while the request stands; withdrawing looks at the disk again.
    void foutBlijftStaan_data()
    {
        QTest::addColumn<int>("lijstStatus");
        QTest::addColumn<bool>("geenHub");
        QTest::addColumn<StemFout>("fout");

        QTest::newRow("hub answers 500") << 500 << false << StemFout::mislukt;
        QTest::newRow("nobody listening") << 200 << true << StemFout::geenInternet;
    }

    void foutBlijftStaan()
    {
        QFETCH(int, lijstStatus);
        QFETCH(bool, geenHub);
        QFETCH(StemFout, fout);

        auto hub = std::make_unique<Proefhub>();
        zetVereist(*hub);
        hub->zetLijstStatus(lijstStatus);
        // The address must be taken while the hub lives. Once the hub is gone nobody listens on
        // that port, and the refused connection has to be reported as geenInternet.
        const QUrl basis = hub->basis();
        if (geenHub)
            hub.reset();
        Stemmen s(basis);
        int gedraaid = 0;
        s.controleer([&] { ++gedraaid; });
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::mislukt(fout), ruimeWacht);
        QVERIFY(s.gevraagd.ongevolgd());

        // Complete voices now lie on disk, so a check that was allowed to set the state would give
        // klaar(12). start() must leave the failure standing as long as the request does.
        vulMap();
        s.start();
        checksAf();
        QCOMPARE(s.stand.ongevolgd(), Stand::mislukt(fout));

        s.annuleer();
        QCOMPARE(s.stand.ongevolgd(), Stand::onbekend());
        QVERIFY(!s.gevraagd.ongevolgd());
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::klaar(12), ruimeWacht);
        // The voices did turn up, but the request had been withdrawn by then, so its action may
        // not run.
        QCOMPARE(gedraaid, 0);
    }

    // Withdrawn mid-file: onbekend at once, then what the disk says; the fetch
    // leaves no trace and asks the hub for nothing more.
    void annuleerTijdensOphalen()
    {
        Proefhub hub;
        // na.bin comes after traag.bin in the listing; a withdrawn fetch that carried on would
        // show up as a request for it.
        zetVereist(hub, {{"traag.bin", 16}, {"na.bin", 4}});
        Proefhub::Bestand traag{std::string(16, 't')};
        traag.traag = true;
        hub.zetBestand("traag.bin", traag);
        Stemmen s(hub.basis());
        int gedraaid = 0;
        s.controleer([&] { ++gedraaid; });
        QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen")), 1, ruimeWacht);
        // Taken while the file is held, so it contains everything the first fetch has asked.
        const QStringList voor = hub.log();

        s.annuleer();
        QCOMPARE(s.stand.ongevolgd(), Stand::onbekend());
        QVERIFY(!s.gevraagd.ongevolgd());
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::afwezig(), ruimeWacht);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(m_wortel->path() + "/.stemmen.tmp"), ruimeWacht);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(m_wortel->path() + "/.stemmen.part"), ruimeWacht);
        // Compared only after both pieces have disappeared, when the withdrawn fetch has cleaned
        // up and had its chance to ask for more.
        QCOMPARE(hub.log(), voor);

        // Asked again at once: this fetch waits for the withdrawn one and then fetches everything.
        hub.vrijgeven();
        s.controleer([&] { ++gedraaid; });
        QTRY_COMPARE_WITH_TIMEOUT(int(s.stand.ongevolgd().soort), int(Soort::klaar), ruimeWacht);
        QCOMPARE(gedraaid, 1);
        QCOMPARE(QFileInfo(m_map + "/traag.bin").size(), qint64(16));
        QCOMPARE(QFileInfo(m_map + "/na.bin").size(), qint64(4));
        // One listing for the withdrawn fetch and one for the new: the second starts from scratch
        // and does not resume.
        QCOMPARE(hub.aantal(QStringLiteral("GET /api/")), 2);
    }

    // Withdrawn, then asked at once: the second starts only once the first has
    // ended, so its first request finds the pieces of the first cleared away.
    void annuleerEnMeteenWeer()
    {
        Proefhub hub;
        zetVereist(hub, {{"traag.bin", 16}});
        Proefhub::Bestand traag{std::string(16, 't')};
        traag.traag = true;
        hub.zetBestand("traag.bin", traag);
        const QString staging = m_wortel->path() + "/.stemmen.tmp";
        const QString deel = m_wortel->path() + "/.stemmen.part";
        // The hook adds to gezien under this lock and the test reads it under the same lock, so
        // the hub may call the hook from another thread.
        std::mutex slot;
        QStringList gezien; // at each listing: what of a fetch lay beside the folder
        hub.zetBijVerzoek([&](const QString& verzoek) {
            if (!verzoek.startsWith(QLatin1String("GET /api/")))
                return;
            std::lock_guard houd(slot);
            // Writes 1 for present and 0 for absent, staging folder first: "0 0" is a clean start,
            // "1 1" a fetch that is mid-file.
            gezien << QStringLiteral("%1 %2").arg(QFileInfo::exists(staging)).arg(QFileInfo::exists(deel));
        });
        Stemmen s(hub.basis());
        QStringList gedraaid;
        s.controleer([&] { gedraaid << "eerste"; });
        QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen")), 1, ruimeWacht);
        // The first is mid-file: its pieces lie beside the folder.
        QVERIFY(QFileInfo::exists(staging) && QFileInfo::exists(deel));

        s.annuleer();
        s.controleer([&] { gedraaid << "tweede"; });
        QCOMPARE(s.stand.ongevolgd(), Stand::bezig(0, std::nullopt));
        // The hub is still holding the first body here. The second fetch must reach its own file
        // without that body ever having been released, so withdrawing has to break off the wait.
        QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen")), 2, ruimeWacht);
        hub.vrijgeven();
        QTRY_COMPARE_WITH_TIMEOUT(int(s.stand.ongevolgd().soort), int(Soort::klaar), ruimeWacht);
        QCOMPARE(gedraaid, QStringList{"tweede"});
        QCOMPARE(QFileInfo(m_map + "/traag.bin").size(), qint64(16));
        QVERIFY(!QFileInfo::exists(m_wortel->path() + "/.stemmen.tmp"));
        std::lock_guard houd(slot);
        // Two listings, both with nothing beside the folder. Had the second fetch started before
        // the first cleared up, its entry would contain a 1.
        QCOMPARE(gezien, (QStringList{"0 0", "0 0"}));
    }

    // A fetch killed with the program leaves hidden pieces beside the voice
    // folder; the store's start clears them, and puts back voices that were
    // moved aside for a swap that never finished. A link there goes, not what
    // it points at.
    void restenBijStart_data()
    {
        QTest::addColumn<bool>("mapEr");
        QTest::addColumn<bool>("oudeStemmen"); // the voices moved aside, mid-swap
        QTest::addColumn<bool>("link");        // the staging name is a link to a folder elsewhere
        QTest::newRow("a fetch killed mid-file") << true << false << false;
        QTest::newRow("killed mid-swap: the old voices come back") << false << true << false;
        QTest::newRow("a swap that finished but for the clean-up") << true << true << false;
        QTest::newRow("a link at the staging name") << true << false << true;
    }
    void restenBijStart()
    {
        QFETCH(bool, mapEr);
        QFETCH(bool, oudeStemmen);
        QFETCH(bool, link);
        const QString naast = m_wortel->path() + "/.stemmen";
        // Each place gets its own file size: 3 in the folder, 5 in .old and 9 in .tmp. The total
        // after start() thus tells which set ended up as the voices: 12, 20 or 36.
        if (mapEr)
            vulMap();
        if (oudeStemmen)
            for (const auto& [pad, n] : kVereist)
                schrijf(naast + ".old/" + QString::fromStdString(pad), 5);
        const QString elders = m_wortel->path() + "/elders";
        // Stands in the folder the link points at. Clearing .tmp by walking through the link would
        // take this file along.
        schrijf(elders + "/blijft", 7);
        if (link) {
            QVERIFY(QFile::link(elders, naast + ".tmp"));
        } else {
            for (const auto& [pad, n] : kVereist)
                schrijf(naast + ".tmp/" + QString::fromStdString(pad), 9);
        }
        schrijf(naast + ".part", 11);

        Stemmen s(QUrl(QStringLiteral("http://127.0.0.1:1")));
        s.start();
        // Waiting for the first state is enough: the clean-up must be finished before the check
        // reports.
        QTRY_VERIFY_WITH_TIMEOUT(s.stand.ongevolgd().soort != Soort::onbekend, ruimeWacht);
        // The voices on disk are those that were there before the fetch.
        QCOMPARE(s.stand.ongevolgd(), Stand::klaar(mapEr ? 12 : 20));
        // exists() follows links and says false for one whose target is gone, so isSymLink() is
        // asked as well to catch a link left behind.
        for (const char* stuk : {".tmp", ".part", ".old"})
            QVERIFY2(!QFileInfo::exists(naast + stuk) && !QFileInfo(naast + stuk).isSymLink(), stuk);
        QCOMPARE(QFileInfo(elders + "/blijft").size(), qint64(7));
    }

    // While a fetch runs, another look at the disk leaves its pieces alone.
    void restenBlijvenTijdensOphalen()
    {
        Proefhub hub;
        zetVereist(hub, {{"traag.bin", 16}});
        Proefhub::Bestand traag{std::string(16, 't')};
        traag.traag = true;
        hub.zetBestand("traag.bin", traag);
        Stemmen s(hub.basis());
        s.controleer([] {});
        QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen")), 1, ruimeWacht);
        // A second store in the same process on the same folder; its start() goes through the same
        // clean-up that would clear pieces left by a killed program.
        Stemmen ander(hub.basis());
        ander.start();
        QTRY_VERIFY_WITH_TIMEOUT(ander.stand.ongevolgd().soort != Soort::onbekend, ruimeWacht);
        // vocoder.onnx precedes traag.bin in the listing, so it already lies complete in the
        // staging folder while traag.bin is held.
        QVERIFY(QFileInfo::exists(m_wortel->path() + "/.stemmen.tmp/onnx/vocoder.onnx"));
        QVERIFY(QFileInfo::exists(m_wortel->path() + "/.stemmen.part"));
        hub.vrijgeven();
        QTRY_COMPARE_WITH_TIMEOUT(int(s.stand.ongevolgd().soort), int(Soort::klaar), ruimeWacht);
    }

    // A hub that never answers the listing, or holds a file mid-body: however
    // the fetch is left (the store gone, withdrawn, withdrawn and asked again,
    // or a second store's fetch waiting for the first), the store goes at once
    // and nothing half-fetched stays beside the folder.
    void loslatenZonderAntwoord_data()
    {
        QTest::addColumn<bool>("stil");     // the listing is never answered; else a file body is held
        QTest::addColumn<QString>("daarna"); // what happens before the store goes
        // Two ways of hanging times four ways of leaving give eight rows. An empty daarna means
        // that the store is simply destroyed, shown as "gone" in the row name.
        for (const bool stil : {true, false}) {
            const char* hoe = stil ? "silent hub" : "held file";
            for (const char* daarna : {"", "annuleer", "opnieuw", "tweede"})
                QTest::addRow("%s, %s", hoe, *daarna ? daarna : "gone") << stil << QString::fromLatin1(daarna);
        }
    }

    void loslatenZonderAntwoord()
    {
        QFETCH(bool, stil);
        QFETCH(QString, daarna);

        NepServer stille;
        Proefhub hub;
        QUrl basis;
        if (stil) {
            QVERIFY(stille.luister());
            NepServer::Antwoord zwijg;
            zwijg.zwijg = true;
            stille.zetAntwoord(zwijg);
            basis = stille.basis();
        } else {
            zetVereist(hub, {{"traag.bin", 16}});
            Proefhub::Bestand traag{std::string(16, 't')};
            traag.traag = true;
            hub.zetBestand("traag.bin", traag);
            basis = hub.basis();
        }
        // Tells that the fetch has reached the point where it hangs: for the silent hub the
        // listing has been requested, for the other the file body has begun.
        const auto gevraagd = [&](int n) {
            return stil ? stille.verzoeken().size() == n : hub.aantal(QStringLiteral("begonnen")) == n;
        };

        auto eerste = std::make_unique<Stemmen>(basis);
        eerste->controleer([] {});
        QTRY_VERIFY_WITH_TIMEOUT(gevraagd(1), ruimeWacht);
        if (daarna == QLatin1String("annuleer")) {
            eerste->annuleer();
        } else if (daarna == QLatin1String("opnieuw")) {
            eerste->annuleer();
            // This second fetch is queued behind a withdrawn one that never got an answer;
            // destroying the store has to end both.
            eerste->controleer([] {});
        } else if (daarna == QLatin1String("tweede")) {
            // Its fetch waits for the first one's to end; withdrawn, it must not.
            auto tweede = std::make_unique<Stemmen>(basis);
            tweede->controleer([] {});
            tweede->annuleer();
            // Destroying the second store while the first still hangs must not block, nor may it
            // disturb the first, whose state is checked as still bezig below.
            tweede.reset();
            QCoreApplication::processEvents();
            QCOMPARE(int(eerste->stand.ongevolgd().soort), int(Soort::bezig));
        }
        // The checks below follow without any waiting, so the destructor must have ended the fetch
        // and cleared its pieces by the time it returns.
        eerste.reset();
        QVERIFY(!QFileInfo::exists(m_wortel->path() + "/.stemmen.tmp"));
        QVERIFY(!QFileInfo::exists(m_wortel->path() + "/.stemmen.part"));
        QVERIFY(!QFileInfo::exists(m_map + "/traag.bin"));
    }

    // Withdrawing while klaar changes nothing and looks at no disk.
    void annuleerBijKlaar()
    {
        vulMap();
        Stemmen s(QUrl(QStringLiteral("http://127.0.0.1:1")));
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::klaar(12), ruimeWacht);
        // Makes a look at the disk visible: if annuleer() started a check, the state would turn to
        // afwezig. checksAf() gives such a check time to report, and the later start() shows that
        // the missing file is noticed once a check does run.
        QVERIFY(QFile::remove(m_map + "/onnx/vocoder.onnx"));
        s.annuleer();
        checksAf();
        QCOMPARE(s.stand.ongevolgd(), Stand::klaar(12));
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::afwezig(), ruimeWacht);
    }

    // Only complete voices go to the trash.
    void verwijder()
    {
        auto hub = std::make_unique<Proefhub>();
        zetVereist(*hub);
        // The failing listing leads the store through onbekend, bezig and fout in turn, so that
        // verwijder() can be refused in each of them.
        hub->zetLijstStatus(500);
        Stemmen s(hub->basis());
        QVERIFY(!s.verwijder()); // onbekend
        s.controleer([] {});
        // No event loop has run since controleer(), so the state is surely still bezig.
        QVERIFY(!s.verwijder()); // bezig
        QTRY_COMPARE_WITH_TIMEOUT(int(s.stand.ongevolgd().soort), int(Soort::fout), ruimeWacht);
        vulMap();
        // The files are complete on disk, but the state decides: during fout nothing is moved.
        QVERIFY(!s.verwijder()); // fout
        s.annuleer();
        QTRY_COMPARE_WITH_TIMEOUT(s.stand.ongevolgd(), Stand::klaar(12), ruimeWacht);
        QVERIFY(QFileInfo::exists(m_map));

        // A fresh account without a data folder still gets its own trash.
        const QString prullenbak = QDir::homePath() + "/.local/share/Trash";
        // Removes all of .local under the home directory, so this test needs a home made for the
        // run. verwijder() must then build the trash folders itself.
        QVERIFY(QDir(QDir::homePath() + "/.local").removeRecursively());
        QVERIFY(s.verwijder());
        QCOMPARE(s.stand.ongevolgd(), Stand::afwezig());
        QVERIFY(!QFileInfo::exists(m_map));
        // The folder arrives in the trash under its own name with its contents intact, so it was
        // moved and not erased.
        QVERIFY(QFileInfo::exists(prullenbak + "/files/stemmen/onnx/vocoder.onnx"));
        QVERIFY(!s.verwijder()); // afwezig
    }

    void stemmenMap_data()
    {
        QTest::addColumn<QByteArray>("waarde");
        QTest::addColumn<QString>("verwacht");

        const QString thuis = QDir::homePath();
        QTest::newRow("unset") << QByteArray() << thuis + "/.cache/supertonic3";
        QTest::newRow("tilde alone") << QByteArray("~") << thuis;
        QTest::newRow("tilde slash") << QByteArray("~/stem/men") << thuis + "/stem/men";
        // ~root is looked up as that user's home directory, so this row expects a system where
        // root lives in /root.
        QTest::newRow("tilde and a user") << QByteArray("~root/v") << QStringLiteral("/root/v");
        QTest::newRow("unknown user kept") << QByteArray("~geenzogebruiker9/v") << QStringLiteral("~geenzogebruiker9/v");
        QTest::newRow("tilde elsewhere kept") << QByteArray("/a/~/b") << QStringLiteral("/a/~/b");
        // A relative value is passed on as it is, not made absolute.
        QTest::newRow("relative kept") << QByteArray("stemmen") << QStringLiteral("stemmen");
    }

    void stemmenMap()
    {
        QFETCH(QByteArray, waarde);
        QFETCH(QString, verwacht);
        // Set but empty counts as unset.
        qputenv("SUPERTONIC_CACHE_DIR", waarde);
        QCOMPARE(Stemmen::stemmenMap(), verwacht);
    }

    // The texts are already produced while the rows are built; teksten() itself only compares two
    // strings.
    void teksten_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verwacht");

        const qint64 mb = 1048576;
        const QString en = QStringLiteral("en");
        const QString nl = QStringLiteral("nl");
        QTest::newRow("aan en") << Stemmen::aanTekst(en) << "Voices are downloaded when you turn this on (~385 MB).";
        QTest::newRow("aan nl") << Stemmen::aanTekst(nl) << "Stemmen worden bij aanzetten gedownload (~385 MB).";
        QTest::newRow("no total") << Stemmen::bezigTekst(5 * mb, std::nullopt, en) << "Downloading voices…";
        QTest::newRow("no total nl") << Stemmen::bezigTekst(0, std::nullopt, nl) << "Stemmen downloaden…";
        // Half a megabyte is 524288 bytes, shown as 1.
        QTest::newRow("halves round up") << Stemmen::bezigTekst(mb / 2, 385 * mb, en)
                                         << "Downloading voices · 1 of 385 MB";
        // 400 MB done of 385 MB is held at the total, so the text never shows more than all.
        QTest::newRow("done past total shows total") << Stemmen::bezigTekst(400 * mb, 385 * mb, nl)
                                                     << "Stemmen downloaden · 385 van 385 MB";
        // A total of zero is a known total, unlike nullopt, and keeps the counting form; the 3 MB
        // done are held at 0.
        QTest::newRow("total zero") << Stemmen::bezigTekst(3 * mb, 0, en) << "Downloading voices · 0 of 0 MB";
        QTest::newRow("no grouping") << Stemmen::bezigTekst(1234 * mb, 5000 * mb, en)
                                     << "Downloading voices · 1234 of 5000 MB";
        QTest::newRow("no internet") << Stemmen::foutTekst(StemFout::geenInternet, en)
                                     << "No internet. Voices not downloaded.";
        QTest::newRow("disk full nl") << Stemmen::foutTekst(StemFout::schijfVol, nl)
                                      << "Schijf vol. Stemmen niet gedownload.";
        QTest::newRow("failed") << Stemmen::foutTekst(StemFout::mislukt, en)
                                << "Download failed. Voices not downloaded.";
        QTest::newRow("cut off nl") << Stemmen::foutTekst(StemFout::afgekapt, nl)
                                    << "Download afgebroken. Stemmen niet gedownload.";
        QTest::newRow("further language without its file: the English")
            << Stemmen::foutTekst(StemFout::mislukt, "de") << "Download failed. Voices not downloaded.";
        QTest::newRow("a code not offered reads as English") << Stemmen::bezigTekst(0, std::nullopt, "EN") << "Downloading voices…";
    }

    void teksten()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, verwacht);
        QCOMPARE(tekst, verwacht);
    }

    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("verwacht");
        // 524288 / 1048576 is exactly 0.5 and goes up to 1; one byte less stays at 0.
        QTest::newRow("half rounds up") << qint64(524288) << 1;
        QTest::newRow("just under half") << qint64(524287) << 0;
        QTest::newRow("385 MB") << qint64(385) * 1048576 << 385;
        // The largest qint64 is about 8.8 million million megabytes, far beyond an int, so the
        // result is held at the largest int and does not wrap round.
        QTest::newRow("huge is held") << std::numeric_limits<qint64>::max() << std::numeric_limits<int>::max();
    }

    void megabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, verwacht);
        QCOMPARE(Stemmen::megabytes(bytes), verwacht);
    }
};

QN_TEST_MAIN(TstStemmen)
} // namespace tst_stemmen
#include "tst_stemmen.moc"
