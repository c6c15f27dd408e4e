// The voice fetch against a hub on 127.0.0.1: listing pages and their links,
// unsafe entries, sizes from the listing and from HEAD, file lengths, the swap
// into the voice folder, cancelling, and the sorting of failures.
#include "kit/Proefhub.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "models/model/HubHaler.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <mutex>

namespace tst_hubhaler {

using Aard = HaalFout::Aard;
using Lijst = std::vector<std::pair<std::string, long long>>;

// The four required files, each a few bytes.
const Lijst kVereist{
    {"onnx/duration_predictor.onnx", 2},
    {"onnx/text_encoder.onnx", 2},
    {"onnx/vector_estimator.onnx", 2},
    {"onnx/vocoder.onnx", 2},
};

// Repeats the path until n bytes are reached, so the content follows from path and length and can
// be worked out again when checking. "voice_styles/F1.json" with 3 gives "voi". The four required
// files all give "on" at 2 bytes. A path must not be empty when n is above 0, because of the
// modulo; n of 0 or less gives an empty string.
std::string inhoudVan(const std::string& pad, long long n)
{
    std::string s;
    for (long long i = 0; i < n; ++i)
        s += pad[size_t(i) % pad.size()];
    return s;
}

// A negative n stands for an entry listed without a size. The hub must still have something to
// send for it, so it gets 5 bytes.
void zetBestanden(Proefhub& hub, const Lijst& lijst)
{
    for (const auto& [pad, n] : lijst)
        hub.zetBestand(pad, {inhoudVan(pad, n < 0 ? 5 : n)});
}

// Takes a by value, so appending leaves kVereist itself untouched for the rows that follow.
Lijst met(Lijst a, const Lijst& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A file that cannot be opened reads as "<missing>", which keeps it apart from an empty file in a
// comparison.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// fout stays empty when the fetch succeeds. meldingen keeps the progress reports in the order they
// came, as bytes so far and the expected total.
struct Uitkomst {
    std::optional<HaalFout> fout;
    std::vector<std::pair<qint64, std::optional<qint64>>> meldingen;
};

// Runs a fetch on a thread of its own, as the store does.
class Rit {
public:
    // The thread holds references to this object and to h. Declare the HubHaler before the Rit so
    // that it outlives it, and let klaar() return true before the Rit goes: m_uit and m_slot are
    // declared after m_draad and are therefore destroyed before it.
    Rit(HubHaler& h, const QString& map)
    {
        m_draad.reset(QThread::create([this, &h, map] {
            m_uit.fout = h.haalAlles(map, [this](qint64 g, std::optional<qint64> t) {
                std::lock_guard slot(m_slot);
                m_uit.meldingen.emplace_back(g, t);
            });
        }));
        // QThread::create only prepares the thread. Starting it here, after m_draad is set, lets
        // klaar() wait on it from the moment the constructor returns.
        m_draad->start();
    }
    // False means the time ran out and the fetch is still running; the thread is not stopped by
    // it.
    bool klaar(int ms = ruimeWacht) { return m_draad->wait(ms); }
    // Reads without taking m_slot, so it may be called only after klaar() gave true. The finished
    // wait makes all that the fetch thread wrote visible here.
    const Uitkomst& uit() const { return m_uit; }

private:
    std::unique_ptr<QThread> m_draad;
    std::mutex m_slot;
    Uitkomst m_uit;
};

Uitkomst haal(const Proefhub& hub, const QString& map, HubHaler::Grenzen grenzen = {})
{
    HubHaler h(hub.basis(), std::move(grenzen));
    Rit rit(h, map);
    // Ends the whole test program instead of returning, since a return would destroy rit and h
    // underneath a thread that still uses them.
    if (!rit.klaar())
        qFatal("fetch did not end");
    return rit.uit();
}

// Each test works in a fresh temporary root holding a voice folder "stemmen" with one file,
// oud.txt. That file is the marker for the swap: still there with "old" in it after a failed
// fetch, gone after a successful one. Rows marked by aard or fout say which of the two to expect.
class TstHubhaler : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_wortel;
    QString m_map;

    // Gives a path in the temporary root, next to the voice folder. The name may hold slashes, as
    // "leeg/stemmen" does.
    QString naast(const char* naam) const { return m_wortel->path() + QLatin1Char('/') + QLatin1String(naam); }

    // What a fetch leaves beside the voice folder, whatever its end: nothing.
    void nietsErnaast()
    {
        // QVERIFY2 returns from this helper only. The test that called it runs on, but is still
        // recorded as failed.
        for (const char* naam : {".stemmen.tmp", ".stemmen.part", ".stemmen.old"})
            QVERIFY2(!QFileInfo::exists(naast(naam)), naam);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Assigning the new directory
    // destroys the previous one, which removes whatever an earlier row left on disk.
    void init()
    {
        m_wortel = std::make_unique<QTemporaryDir>();
        m_map = naast("stemmen");
        QVERIFY(QDir().mkpath(m_map));
        QFile oud(m_map + QStringLiteral("/oud.txt"));
        QVERIFY(oud.open(QIODevice::WriteOnly));
        oud.write("old");
    }

    // Listing pages, their links and entries: which fetches succeed, and what each leaves.
    void lijst_data()
    {
        QTest::addColumn<QStringList>("paginas");
        QTest::addColumn<QStringList>("links"); // per page; "" lets the hub chain to the next
        QTest::addColumn<int>("lijstStatus");
        QTest::addColumn<int>("aard");          // -1: success
        QTest::addColumn<int>("lijstVerzoeken");
        QTest::addColumn<QStringList>("bestanden"); // expected in the voice folder after success

        const auto pagina = [](const Lijst& l) { return QString::fromStdString(Proefhub::lijstVan(l)); };
        const QStringList vereist{"onnx/duration_predictor.onnx", "onnx/text_encoder.onnx",
                                  "onnx/vector_estimator.onnx", "onnx/vocoder.onnx"};
        // The port is known only once a hub runs, so "%1" stays in the text here and lijst() fills
        // it in.
        const QString eigen = QString::fromStdString("http://127.0.0.1:%1" + Proefhub::lijstPad());

        // The four required files are spread over three pages, so leaving out any page would fail
        // the fetch. The space in "extra/a b.txt" also takes the file's address through
        // percent-encoding on its way to the hub.
        QTest::newRow("three pages in order")
            << QStringList{pagina({kVereist[0], {"voice_styles/F1.json", 3}}), pagina({kVereist[1], kVereist[2]}),
                           pagina({kVereist[3], {"extra/a b.txt", 4}})}
            << QStringList{"", "", ""} << 200 << -1 << 3
            << (QStringList(vereist) << "voice_styles/F1.json" << "extra/a b.txt");
        // The link repeats the address of the first request. One listing request is expected and
        // then a failure, so a repeated address has to be noticed before it is asked again.
        QTest::newRow("page linking to itself")
            << QStringList{pagina(kVereist)} << QStringList{"<" + eigen + "?recursive=true&expand=false>; rel=\"next\""}
            << 200 << int(Aard::hub) << 1 << QStringList{};
        QTest::newRow("second page linking back to the first")
            << QStringList{pagina({kVereist[0]}), pagina(Lijst(kVereist.begin() + 1, kVereist.end()))}
            << QStringList{"", "<" + eigen + "?recursive=true&expand=false>; rel=\"next\""} << 200 << int(Aard::hub)
            << 2 << QStringList{};
        // This link holds only a query, so it must be resolved against the address of the page it
        // came with. Page two is then asked with "&p=1" at its end, which lijst() checks in the
        // log.
        QTest::newRow("relative link to the next page")
            << QStringList{pagina({kVereist[0], kVereist[1]}), pagina({kVereist[2], kVereist[3]})}
            << QStringList{"<?recursive=true&expand=false&p=1>; rel=\"next\"", ""} << 200 << -1 << 2 << vereist;
        // The port is the hub's own and only the host differs. The fetch still succeeds with the
        // files listed so far. The second page lists "nooit", so following the link anyway would
        // show in the request counts.
        QTest::newRow("link to another host ends the listing")
            << QStringList{pagina(kVereist), pagina({{"nooit", 1}})}
            << QStringList{"<http://127.0.0.2:%1/api/next?p=1>; rel=\"next\""} << 200 << -1 << 1 << vereist;
        QTest::newRow("link to another scheme ends the listing")
            << QStringList{pagina(kVereist), pagina({{"nooit", 1}})}
            << QStringList{"<file:///etc/passwd>; rel=\"next\""} << 200 << -1 << 1 << vereist;
        QTest::newRow("link that is no address ends the listing")
            << QStringList{pagina(kVereist), pagina({{"nooit", 1}})} << QStringList{"<http://[::1>; rel=\"next\""}
            << 200 << -1 << 1 << vereist;
        // Seen from a staging folder beside the voice folder, this path climbs out of "onnx", then
        // out of the staging folder, and ends as buiten.txt in the temporary root. That is where
        // lijst() looks for it. One such entry fails the fetch, although all required files are
        // listed.
        QTest::newRow("dot-dot piece fails everything")
            << QStringList{pagina(met(kVereist, {{"onnx/../../buiten.txt", 1}}))} << QStringList{""} << 200
            << int(Aard::hub) << 1 << QStringList{};
        QTest::newRow("absolute path fails everything")
            << QStringList{pagina(met(kVereist, {{"/tmp/buiten.txt", 1}}))} << QStringList{""} << 200
            << int(Aard::hub) << 1 << QStringList{};
        // mid(1) drops the opening bracket of a valid page, so the three entries go in front of
        // the required files. They have type "directory", no type at all, and a number as type.
        // None counts as a file, so their paths do not fail the fetch as they would for a file.
        QTest::newRow("other entries are skipped whatever their path")
            << QStringList{R"([{"type":"directory","path":"../x"},{"path":"/abs"},{"type":7,"path":".."},)"
                           + pagina(kVereist).mid(1)}
            << QStringList{""} << 200 << -1 << 1 << vereist;
        QTest::newRow("empty listing") << QStringList{"[]"} << QStringList{""} << 200 << int(Aard::hub) << 1
                                       << QStringList{};
        QTest::newRow("listing not a list") << QStringList{"{\"files\":[]}"} << QStringList{""} << 200
                                            << int(Aard::hub) << 1 << QStringList{};
        QTest::newRow("listing element not an object")
            << QStringList{"[1," + pagina(kVereist).mid(1)} << QStringList{""} << 200 << int(Aard::hub) << 1
            << QStringList{};
        // Text that does not parse is sorted as json. The rows above, which parse but have the
        // wrong shape, are sorted as hub.
        QTest::newRow("listing not JSON") << QStringList{"[{"} << QStringList{""} << 200 << int(Aard::json) << 1
                                          << QStringList{};
        QTest::newRow("listing answered 500") << QStringList{pagina(kVereist)} << QStringList{""} << 500
                                              << int(Aard::hub) << 1 << QStringList{};
        // Leaves out the last required file, onnx/vocoder.onnx. The hub does serve it, so only its
        // absence from the listing can cause the failure.
        QTest::newRow("required file not listed")
            << QStringList{pagina(Lijst(kVereist.begin(), kVereist.end() - 1))} << QStringList{""} << 200
            << int(Aard::hub) << 1 << QStringList{};
    }

    void lijst()
    {
        QFETCH(QStringList, paginas);
        QFETCH(QStringList, links);
        QFETCH(int, lijstStatus);
        QFETCH(int, aard);
        QFETCH(int, lijstVerzoeken);
        QFETCH(QStringList, bestanden);

        Proefhub hub;
        std::vector<std::string> p;
        for (const QString& s : std::as_const(paginas))
            p.push_back(s.toStdString());
        hub.zetPaginas(p);
        for (int i = 0; i < links.size(); ++i) {
            // An empty link leaves the hub's own chaining in place. The replace works on a copy of
            // the row's text.
            if (!links[i].isEmpty())
                hub.zetLink(size_t(i), QString(links[i]).replace(QLatin1String("%1"), QString::number(hub.poort())).toStdString());
        }
        hub.zetLijstStatus(lijstStatus);
        // The hub serves "nooit" as well, so a fetch that wrongly asked for it would get an answer
        // and not fail by accident. The count further down is what catches it.
        zetBestanden(hub, met(kVereist, {{"voice_styles/F1.json", 3}, {"extra/a b.txt", 4}, {"nooit", 1}}));

        const Uitkomst u = haal(hub, m_map);

        QVERIFY2((u.fout ? int(u.fout->aard) : -1) == aard,
                 u.fout ? qPrintable(u.fout->uitleg + QStringLiteral(" errno %1").arg(u.fout->posix)) : "no failure");
        QCOMPARE(hub.aantal(QStringLiteral("GET /api/")), lijstVerzoeken);
        // Listing requests come first in the log, so entry i belongs to page i. The first must
        // carry no page number and the later ones must end in "&p=1", "&p=2" and so on, which
        // proves the order as well as the count.
        if (lijstVerzoeken > 1) {
            const QStringList log = hub.log();
            QVERIFY(!log.first().contains(QLatin1String("&p=")));
            for (int i = 1; i < lijstVerzoeken; ++i)
                QVERIFY2(log[i].endsWith(QStringLiteral("&p=%1").arg(i)), qPrintable(log.join('\n')));
        }
        if (aard < 0) {
            // The expected length is taken from the file read back. A file that is not there reads
            // as the 9 bytes "<missing>", is compared with the first 9 bytes of its repeated path,
            // and fails.
            for (const QString& b : std::as_const(bestanden))
                QCOMPARE(lees(m_map + '/' + b), QByteArray::fromStdString(inhoudVan(b.toStdString(), lees(m_map + '/' + b).size())));
            // Checks both ways: the extra file is there when the row expects it and absent when it
            // does not, since the hub offers it in every row.
            QVERIFY(QFileInfo::exists(m_map + "/extra/a b.txt") == bestanden.contains("extra/a b.txt"));
            QVERIFY2(!QFileInfo::exists(m_map + "/oud.txt"), "the old folder is replaced as a whole");
        } else {
            // After a failure the voice folder must be as it was: the old file kept, and none of
            // the new ones moved in.
            QCOMPARE(lees(m_map + "/oud.txt"), QByteArray("old"));
            QVERIFY(!QFileInfo::exists(m_map + "/onnx"));
        }
        QCOMPARE(hub.aantal(QStringLiteral("GET /Supertone/supertonic-3/resolve/") + "724fb5abbf5502583fb520898d45929e62f02c0b/nooit"), 0);
        QVERIFY(!QFileInfo::exists(m_wortel->path() + "/buiten.txt"));
        nietsErnaast();
    }

    // Sizes the listing lacks come from HEAD; every odd size counts as unknown, never as a number.
    void groottes_data()
    {
        QTest::addColumn<QString>("regel");        // the extra file's listing entry
        QTest::addColumn<QString>("linkedSize");  // "" for none
        QTest::addColumn<bool>("zonderLengte");
        QTest::addColumn<int>("lengte");          // bytes the hub sends
        QTest::addColumn<qint64>("verwacht");     // the size counted for the file
        QTest::addColumn<int>("kopVerzoeken");

        // An entry without a size forces one HEAD request. The rows using it vary what the hub
        // answers there: first the linked size, then the plain length.
        const QString zonder = R"({"type":"file","path":"extra.bin"})";
        QTest::newRow("linked size with a plus sign") << zonder << "+12" << false << 12 << qint64(12) << 1;
        QTest::newRow("linked size with a letter falls back to the length") << zonder << "1x" << false << 7 << qint64(7) << 1;
        QTest::newRow("negative linked size falls back to the length") << zonder << "-3" << false << 7 << qint64(7) << 1;
        // This is 2^53 + 1, one past the largest size accepted, so the linked size is dropped and
        // the length of 6 is used.
        QTest::newRow("linked size past 2^53 falls back to the length")
            << zonder << "9007199254740993" << false << 6 << qint64(6) << 1;
        // The file still arrives with its 5 bytes, but adds nothing to the total or to the
        // progress: the last report is 8 of 8, the required files alone.
        QTest::newRow("no size anywhere counts nothing") << zonder << "" << true << 5 << qint64(0) << 1;
        // The entry gives 3 for itself and 9 under "lfs". The 9 is counted, and a size found in
        // the listing means no HEAD request.
        QTest::newRow("lfs size beats the entry's own")
            << R"({"type":"file","path":"extra.bin","size":3,"lfs":{"size":9}})" << "" << false << 9 << qint64(9) << 0;
        QTest::newRow("fractional size is cut")
            << R"({"type":"file","path":"extra.bin","size":4.75})" << "" << false << 4 << qint64(4) << 0;
        // A listed size that cannot be used is treated like one that is not there, so the hub is
        // asked. The row below does the same for a number far past the accepted range.
        QTest::newRow("negative listed size asks the hub")
            << R"({"type":"file","path":"extra.bin","size":-4})" << "" << false << 4 << qint64(4) << 1;
        QTest::newRow("huge listed size asks the hub")
            << R"({"type":"file","path":"extra.bin","size":1e300})" << "" << false << 4 << qint64(4) << 1;
    }

    void groottes()
    {
        QFETCH(QString, regel);
        QFETCH(QString, linkedSize);
        QFETCH(bool, zonderLengte);
        QFETCH(int, lengte);
        QFETCH(qint64, verwacht);
        QFETCH(int, kopVerzoeken);

        Proefhub hub;
        const std::string lijst = Proefhub::lijstVan(kVereist);
        // Cuts the closing bracket off the valid list, adds the row's entry as raw text and closes
        // it again. That way an entry can hold values such as 4.75 or 1e300, which a Lijst cannot
        // express.
        hub.zetPaginas({lijst.substr(0, lijst.size() - 1) + "," + regel.toStdString() + "]"});
        zetBestanden(hub, kVereist);
        Proefhub::Bestand extra{std::string(size_t(lengte), 'x')};
        if (!linkedSize.isEmpty())
            extra.linkedSize = linkedSize.toStdString();
        extra.zonderLengte = zonderLengte;
        hub.zetBestand("extra.bin", extra);

        const Uitkomst u = haal(hub, m_map);

        QVERIFY2(!u.fout, u.fout ? qPrintable(u.fout->uitleg) : "");
        QCOMPARE(hub.aantal(QStringLiteral("HEAD ")), kopVerzoeken);
        // The four required files of 2 bytes make 8. With "+12" as linked size the total is 20, so
        // the reports must run from 0 of 20 to 20 of 20.
        const qint64 totaal = 8 + verwacht;
        QVERIFY(!u.meldingen.empty());
        QCOMPARE(u.meldingen.front(), std::make_pair(qint64(0), std::optional<qint64>(totaal)));
        QCOMPARE(u.meldingen.back(), std::make_pair(totaal, std::optional<qint64>(totaal)));
        // The size on disk is what the hub sent, whatever was counted for it.
        QCOMPARE(QFileInfo(m_map + "/extra.bin").size(), qint64(lengte));
    }

    // A file whose length is not the listed one, or whose answer is not 2xx, fails the whole fetch.
    void bestandFout_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("gestuurd"); // bytes the hub sends of the 40 listed
        QTest::addColumn<bool>("zonderLengte");
        QTest::addColumn<bool>("eindeloos");

        // All 40 listed bytes are offered, so the status is the only thing wrong here and in the
        // next row.
        QTest::newRow("404") << 404 << 40 << false << false;
        QTest::newRow("500") << 500 << 40 << false << false;
        // The hub sends a complete answer that happens to be 25 bytes long. That sorts as mislukt,
        // unlike a connection closed halfway through a promised 40 bytes, which grenzen_data()
        // expects as afgekapt.
        QTest::newRow("short body") << 200 << 25 << false << false;
        QTest::newRow("short chunked body") << 200 << 25 << true << false;
        // No length is sent along, so the excess over 40 shows only while the bytes come in.
        QTest::newRow("longer than listed") << 200 << 4000 << true << false;
        // Only cutting it off ends this fetch.
        QTest::newRow("endless body") << 200 << 4096 << true << true;
    }

    void bestandFout()
    {
        QFETCH(int, status);
        QFETCH(int, gestuurd);
        QFETCH(bool, zonderLengte);
        QFETCH(bool, eindeloos);

        Proefhub hub;
        hub.zetPaginas({Proefhub::lijstVan(met(kVereist, {{"voice_styles/M1.json", 40}}))});
        zetBestanden(hub, kVereist);
        Proefhub::Bestand b{std::string(size_t(gestuurd), 'm')};
        b.status = status;
        b.zonderLengte = zonderLengte;
        b.eindeloos = eindeloos;
        hub.zetBestand("voice_styles/M1.json", b);

        const Uitkomst u = haal(hub, m_map);

        QVERIFY(u.fout);
        QCOMPARE(int(u.fout->aard), int(Aard::hub));
        // The leading colons are needed: this class has a test slot named soort, which would
        // otherwise hide the free function.
        QCOMPARE(::soort(*u.fout), StemFout::mislukt);
        QCOMPARE(lees(m_map + "/oud.txt"), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(m_map + "/onnx"));
        nietsErnaast();
    }

    // What a hub may ask of the disk is bounded: the number of files, a size
    // per file and in all, the free space before the first byte, a known size
    // for every required file. A transfer the hub ends short of the size it gave
    // is cut off, not a lost internet connection.
    void grenzen_data()
    {
        using Opzet = std::function<void(Proefhub&)>;
        QTest::addColumn<Opzet>("opzet");
        // Empty means the free space cannot be told. The fetch then goes ahead, as the first row
        // shows.
        QTest::addColumn<std::optional<qint64>>("vrij");
        QTest::addColumn<std::optional<StemFout>>("fout");
        QTest::addColumn<int>("lijstVerzoeken");
        QTest::addColumn<int>("kopVerzoeken"); // -1: not counted
        QTest::addColumn<int>("bestandVerzoeken");

        using O = std::optional<StemFout>;
        // Lists the extra files and serves them at the sizes listed. The setup runs later, from
        // grenzen(), so extra is captured by value.
        const auto aangeboden = [](Lijst extra) {
            return Opzet([extra](Proefhub& hub) {
                const Lijst lijst = met(kVereist, extra);
                hub.zetPaginas({Proefhub::lijstVan(lijst)});
                zetBestanden(hub, lijst);
            });
        };
        // For files whose size nobody gives: -1 keeps it out of the listing and zonderLengte out
        // of the answers. Their bounds can then be checked only while the bytes come in, after the
        // download has begun.
        const auto zonderLengte = [](Lijst extra, int lengte, bool eindeloos = false) {
            return Opzet([extra, lengte, eindeloos](Proefhub& hub) {
                hub.zetPaginas({Proefhub::lijstVan(met(kVereist, extra))});
                zetBestanden(hub, kVereist);
                for (const auto& [pad, n] : extra) {
                    Proefhub::Bestand b{std::string(size_t(lengte), 'z')};
                    b.zonderLengte = true;
                    b.eindeloos = eindeloos;
                    hub.zetBestand(pad, b);
                }
            });
        };
        // grenzen() allows 8 files, 64 bytes per file and 100 in all. Here 60 is under 64 and 8 +
        // 60 = 68 is under 100, so all five files are fetched.
        QTest::newRow("everything within bounds") << aangeboden({{"a.bin", 60}}) << std::optional<qint64>() << O() << 1 << 0 << 5;
        // 65 is one past the bound per file, while the 73 in all would have fitted.
        QTest::newRow("a listed file past the bound: nothing fetched")
            << aangeboden({{"groot.bin", 65}}) << std::optional<qint64>() << O(StemFout::mislukt) << 1 << 0 << 0;
        // Each file is under 64, but 8 + 50 + 50 = 108 passes the 100 in all.
        QTest::newRow("listed files past the bound in all: nothing fetched")
            << aangeboden({{"a.bin", 50}, {"b.bin", 50}}) << std::optional<qint64>() << O(StemFout::mislukt) << 1 << 0 << 0;
        // Page one brings 4 + 2 = 6 files and page two 3 more, making 9 against a bound of 8. The
        // third page is not asked, and neither are the sizes of the files listed without one.
        QTest::newRow("too many files: the listing stops, nothing else is asked")
            << Opzet([](Proefhub& hub) {
                   hub.zetPaginas({Proefhub::lijstVan(met(kVereist, {{"a", -1}, {"b", -1}})),
                                   Proefhub::lijstVan({{"c", -1}, {"d", -1}, {"e", -1}}), Proefhub::lijstVan({{"f", -1}})});
                   zetBestanden(hub, kVereist);
               })
            << std::optional<qint64>() << O(StemFout::mislukt) << 2 << 0 << 0;
        // The files need 8 + 60 = 68 bytes and 67 are free. The next row has exactly 68, which is
        // enough.
        QTest::newRow("no room for it all: disk full before the first byte")
            << aangeboden({{"a.bin", 60}}) << std::optional<qint64>(67) << O(StemFout::schijfVol) << 1 << 0 << 0;
        QTest::newRow("exactly room for it all") << aangeboden({{"a.bin", 60}}) << std::optional<qint64>(68) << O() << 1 << 0
                                                 << 5;
        // The listing gives no size for onnx/vocoder.onnx, so the hub is asked once, and its
        // answer holds no length either. The fetch ends before the first download.
        QTest::newRow("a required file without a size: nothing fetched")
            << Opzet([](Proefhub& hub) {
                   Lijst lijst = kVereist;
                   lijst.back().second = -1;
                   hub.zetPaginas({Proefhub::lijstVan(lijst)});
                   zetBestanden(hub, kVereist);
                   Proefhub::Bestand b{"vv"};
                   b.zonderLengte = true;
                   hub.zetBestand(kVereist.back().first, b);
               })
            << std::optional<qint64>() << O(StemFout::mislukt) << 1 << 1 << 0;
        // The bound per file is met first: 8 + 64 = 72 is still under the 100 in all.
        QTest::newRow("an endless file of unknown size stops at the bound per file")
            << zonderLengte({{"eindeloos.bin", -1}}, 16, true) << std::optional<qint64>() << O(StemFout::mislukt) << 1 << 1 << 5;
        // Each file of 60 stays under 64. The first brings the sum to 68, and the second would
        // bring it to 128, so the fetch stops during the sixth download.
        QTest::newRow("files of unknown size stop at the bound in all")
            << zonderLengte({{"x.bin", -1}, {"y.bin", -1}}, 60) << std::optional<qint64>() << O(StemFout::mislukt) << 1 << 2 << 6;
        // Only the 8 listed bytes are known beforehand and they fit in 37, so the downloads begin.
        // The unlisted 30 bring the need to 38, one too many, and that must count as a full disk.
        QTest::newRow("a file of unknown size past the free space: disk full as its bytes come")
            << zonderLengte({{"x.bin", -1}}, 30) << std::optional<qint64>(37) << O(StemFout::schijfVol) << 1 << 1 << 5;
        QTest::newRow("exactly room for a file of unknown size")
            << zonderLengte({{"x.bin", -1}}, 30) << std::optional<qint64>(38) << O() << 1 << 1 << 5;
        // The hub closes the connection after 25 of the 40 bytes it promised.
        QTest::newRow("cut short of its listed size: cut off")
            << Opzet([](Proefhub& hub) {
                   hub.zetPaginas({Proefhub::lijstVan(met(kVereist, {{"kort.bin", 40}}))});
                   zetBestanden(hub, kVereist);
                   Proefhub::Bestand b{std::string(40, 'k')};
                   b.sluitNa = 25;
                   hub.zetBestand("kort.bin", b);
               })
            << std::optional<qint64>() << O(StemFout::afgekapt) << 1 << 0 << 5;
        // The same break, but now the 40 comes from the HEAD answer. A size learned that way has
        // to count as promised too.
        QTest::newRow("cut short of the size the hub gave when asked: cut off")
            << Opzet([](Proefhub& hub) {
                   hub.zetPaginas({Proefhub::lijstVan(met(kVereist, {{"kort.bin", -1}}))});
                   zetBestanden(hub, kVereist);
                   Proefhub::Bestand b{std::string(40, 'k')};
                   b.sluitNa = 25;
                   hub.zetBestand("kort.bin", b);
               })
            << std::optional<qint64>() << O(StemFout::afgekapt) << 1 << 1 << 5;
    }

    void grenzen()
    {
        using Opzet = std::function<void(Proefhub&)>;
        QFETCH(Opzet, opzet);
        QFETCH(std::optional<qint64>, vrij);
        QFETCH(std::optional<StemFout>, fout);
        QFETCH(int, lijstVerzoeken);
        QFETCH(int, kopVerzoeken);
        QFETCH(int, bestandVerzoeken);

        Proefhub hub;
        opzet(hub);
        HubHaler::Grenzen grenzen;
        grenzen.bestanden = 8;
        grenzen.perBestand = 64;
        grenzen.totaal = 100;
        // No reserve, so the rows can test the free space to the exact byte. reserveBlijftVrij()
        // tests the reserve itself.
        grenzen.reserve = 0;
        QStringList gevraagd;
        // Runs on the fetch thread and writes to gevraagd by reference. Reading the list below is
        // fine because haal() returns only after that thread has ended. The list must hold exactly
        // one entry, so the free space is asked once per fetch and what arrives is counted against
        // that answer.
        grenzen.vrij = [vrij, &gevraagd](const QString& map) {
            gevraagd << map;
            return vrij;
        };
        const Uitkomst u = haal(hub, m_map, grenzen);

        QCOMPARE(u.fout ? std::optional(::soort(*u.fout)) : std::nullopt, fout);
        QCOMPARE(hub.aantal(QStringLiteral("GET /api/")), lijstVerzoeken);
        if (kopVerzoeken >= 0)
            QCOMPARE(hub.aantal(QStringLiteral("HEAD ")), kopVerzoeken);
        // Downloads are told from listing requests by their path: files lie under /Supertone/, the
        // listing under /api/.
        QCOMPARE(hub.aantal(QStringLiteral("GET /Supertone/")), bestandVerzoeken);
        // The free space is that of the folder the voices are fetched into.
        if (bestandVerzoeken > 0 || fout == StemFout::schijfVol)
            QCOMPARE(gevraagd, QStringList{m_wortel->path()});
        if (fout) {
            QCOMPARE(lees(m_map + "/oud.txt"), QByteArray("old"));
            QVERIFY(!QFileInfo::exists(m_map + "/onnx"));
        } else {
            QVERIFY(QFileInfo::exists(m_map + "/onnx/vocoder.onnx"));
        }
        nietsErnaast();
    }

    // What the voices leave free of the disk, with sizes listed or not.
    void reserveBlijftVrij_data()
    {
        QTest::addColumn<int>("extra"); // the size of one more file; its listing gives it when above 0
        QTest::addColumn<qint64>("vrij");
        QTest::addColumn<bool>("vol");
        // The 8 + 60 bytes would leave 9 of the 77 free, one less than the reserve of 10. One byte
        // more, in the next row, is enough.
        QTest::newRow("listed: into the reserve") << 60 << qint64(8 + 60 + 10 - 1) << true;
        QTest::newRow("listed: the reserve left") << 60 << qint64(8 + 60 + 10) << false;
        // A negative extra means 30 bytes that are neither listed nor announced. The same edge of
        // one byte must hold when the size shows only during the download.
        QTest::newRow("unknown size: into the reserve") << -30 << qint64(8 + 30 + 10 - 1) << true;
        QTest::newRow("unknown size: the reserve left") << -30 << qint64(8 + 30 + 10) << false;
    }

    void reserveBlijftVrij()
    {
        QFETCH(int, extra);
        QFETCH(qint64, vrij);
        QFETCH(bool, vol);
        Proefhub hub;
        hub.zetPaginas({Proefhub::lijstVan(met(kVereist, {{"x.bin", extra > 0 ? extra : -1}}))});
        zetBestanden(hub, kVereist);
        Proefhub::Bestand b{std::string(size_t(std::abs(extra)), 'x')};
        b.zonderLengte = extra < 0;
        hub.zetBestand("x.bin", b);
        HubHaler::Grenzen grenzen;
        grenzen.reserve = 10;
        grenzen.vrij = [vrij](const QString&) { return std::optional<qint64>(vrij); };
        const Uitkomst u = haal(hub, m_map, grenzen);
        QCOMPARE(u.fout ? std::optional(::soort(*u.fout)) : std::nullopt,
                 vol ? std::optional(StemFout::schijfVol) : std::nullopt);
        QCOMPARE(QFileInfo::exists(m_map + "/onnx/vocoder.onnx"), !vol);
        nietsErnaast();
    }

    // The voices already there: the folder is made, nothing is asked of the hub.
    void nietsGevraagdAlsAllesEr()
    {
        // The four files are made empty and the hub gets no pages. The fetch must still succeed,
        // so being there is enough and their size is not looked at.
        Proefhub hub;
        const QString map = naast("nieuw/dieper/stemmen");
        for (const auto& [pad, n] : kVereist) {
            const QString doel = map + '/' + QString::fromStdString(pad);
            QVERIFY(QDir().mkpath(QFileInfo(doel).path()));
            QFile f(doel);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A link to a file elsewhere counts as the file.
        QFile::remove(map + "/onnx/vocoder.onnx");
        QVERIFY(QFile::link(m_map + "/oud.txt", map + "/onnx/vocoder.onnx"));

        const Uitkomst u = haal(hub, map);
        QVERIFY(!u.fout);
        QVERIFY(hub.log().isEmpty());

        // The other half: nothing is there yet and the listing fails with 404. The folder must
        // exist afterwards even though the fetch failed.
        const QString leeg = naast("leeg/stemmen");
        hub.zetLijstStatus(404);
        hub.zetPaginas({"[]"});
        QVERIFY(haal(hub, leeg).fout);
        QVERIFY(QFileInfo(leeg).isDir());
    }

    // Leftovers of a crashed fetch never pass for a listed file.
    void oudeRestenTellenNiet()
    {
        // All four required files are laid out in the staging folder, as if an earlier fetch had
        // stopped just before the swap.
        const QString staging = naast(".stemmen.tmp");
        for (const auto& [pad, n] : kVereist) {
            const QString doel = staging + '/' + QString::fromStdString(pad);
            QVERIFY(QDir().mkpath(QFileInfo(doel).path()));
            QFile f(doel);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A link left where the download file goes must not be written through.
        QFile doelwit(naast("doelwit"));
        QVERIFY(doelwit.open(QIODevice::WriteOnly));
        doelwit.write("keep");
        doelwit.close();
        QVERIFY(QFile::link(naast("doelwit"), naast(".stemmen.part")));

        Proefhub hub;
        // The listing lacks onnx/vocoder.onnx while the staging folder has it. If leftovers
        // counted, the fetch would take the set for complete and succeed.
        hub.zetPaginas({Proefhub::lijstVan(Lijst(kVereist.begin(), kVereist.end() - 1))});
        zetBestanden(hub, kVereist);

        const Uitkomst u = haal(hub, m_map);
        QVERIFY(u.fout);
        QCOMPARE(int(u.fout->aard), int(Aard::hub));
        // Had the download been written through the link, this file would no longer hold "keep".
        QCOMPARE(lees(naast("doelwit")), QByteArray("keep"));
        QCOMPARE(lees(m_map + "/oud.txt"), QByteArray("old"));
        nietsErnaast();
    }

    // Cancelling mid-file ends the fetch clean; the next one fetches everything.
    void afbrekenEnOpnieuw()
    {
        Proefhub hub;
        hub.zetPaginas({Proefhub::lijstVan(met(kVereist, {{"traag.bin", 64}}))});
        zetBestanden(hub, kVereist);
        Proefhub::Bestand traag{std::string(64, 't')};
        traag.traag = true;
        hub.zetBestand("traag.bin", traag);

        {
            HubHaler h(hub.basis());
            Rit rit(h, m_map);
            // Waits until the hub has logged the start of the slow file, so the cancel falls in
            // the middle of a transfer and not before it.
            QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen traag.bin")), 1, ruimeWacht);
            // Called from the test's thread while haalAlles() runs on the other one.
            h.annuleer();
            QVERIFY(rit.klaar());
            QVERIFY(rit.uit().fout);
            QCOMPARE(int(rit.uit().fout->aard), int(Aard::geannuleerd));
            QCOMPARE(lees(m_map + "/oud.txt"), QByteArray("old"));
            nietsErnaast();
        }

        // Lets the hub send the slow file in full, without which the second fetch would not
        // finish. That fetch uses a new HubHaler, since the first one has been cancelled.
        hub.vrijgeven();
        const Uitkomst u = haal(hub, m_map);
        QVERIFY2(!u.fout, u.fout ? qPrintable(u.fout->uitleg) : "");
        QCOMPARE(QFileInfo(m_map + "/traag.bin").size(), qint64(64));
        QVERIFY(!QFileInfo::exists(m_map + "/oud.txt"));
        nietsErnaast();
    }

    // Cancelled before anything was asked: no request at all.
    void afbrekenVoorafNiets()
    {
        Proefhub hub;
        hub.zetPaginas({Proefhub::lijstVan(kVereist)});
        HubHaler h(hub.basis());
        // The cancel comes before haalAlles() starts, so haalAlles() must not clear it on entry.
        h.annuleer();
        Rit rit(h, m_map);
        QVERIFY(rit.klaar());
        QVERIFY(rit.uit().fout);
        QCOMPARE(int(rit.uit().fout->aard), int(Aard::geannuleerd));
        QVERIFY(hub.log().isEmpty());
    }

    // Nobody listening: sorted as no internet.
    void geenHub()
    {
        quint16 poort = 0;
        {
            // Borrows a port from a hub that is gone by the end of this block. Nothing listens
            // there afterwards, so the connection is refused.
            Proefhub weg;
            poort = weg.poort();
        }
        HubHaler h(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(poort)));
        Rit rit(h, m_map);
        QVERIFY(rit.klaar());
        QVERIFY(rit.uit().fout);
        QCOMPARE(::soort(*rit.uit().fout), StemFout::geenInternet);
        nietsErnaast();
    }

    void bestandURL_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("verwacht"); // after ".../resolve/<rev>/"

        QTest::newRow("plain") << "onnx/vocoder.onnx" << "onnx/vocoder.onnx";
        QTest::newRow("space encoded, slashes kept") << "voice styles/a b.json" << "voice%20styles/a%20b.json";
        // Leading, doubled and trailing slashes give empty pieces, and these must not end up as
        // double slashes in the address.
        QTest::newRow("empty pieces dropped") << "/a//b/" << "a/b";
        QTest::newRow("sub-delimiters, colon and at sign stay") << "x/:a@b!$&'()*+,;=" << "x/:a@b!$&'()*+,;=";
        // The percent sign is encoded itself, so a path is taken literally and not as text already
        // encoded. A bare "#" or "?" would end the path part of the address.
        QTest::newRow("percent, hash and question mark encoded") << "a%b#c?d" << "a%25b%23c%3Fd";
        QTest::newRow("non-ASCII as UTF-8") << "stém" << "st%C3%A9m";
    }

    void bestandURL()
    {
        QFETCH(QString, pad);
        QFETCH(QString, verwacht);
        // Builds addresses only; no request is made to this host.
        const HubHaler h(QUrl(QStringLiteral("https://hub.example")));
        QCOMPARE(h.bestandURL(pad).toString(QUrl::FullyEncoded),
                 "https://hub.example/Supertone/supertonic-3/resolve/724fb5abbf5502583fb520898d45929e62f02c0b/"
                     + verwacht);
    }

    void volgendeLink_data()
    {
        QTest::addColumn<std::optional<QString>>("kop");
        QTest::addColumn<std::optional<QString>>("verwacht");
        using O = std::optional<QString>;

        QTest::newRow("no header") << O() << O();
        QTest::newRow("one next") << O(R"(<https://h/p2>; rel="next")") << O("https://h/p2");
        QTest::newRow("only the second is next")
            << O(R"(<https://h/p1>; rel="prev", <https://h/p3>; rel="next")") << O("https://h/p3");
        // The header is split at commas. In the first piece the ">" comes before the "<", so it
        // holds no address; the search must go on to the second piece and not stop there.
        QTest::newRow("> before < passed over")
            << O(R"(x> <bad; rel="next", <https://h/ok>; rel="next")") << O("https://h/ok");
        QTest::newRow("no next") << O(R"(<https://h/p1>; rel="prev")") << O();
        QTest::newRow("next without brackets") << O(R"(https://h/p2; rel="next")") << O();
        QTest::newRow("kept untrimmed") << O(R"(< https://h/p2 >; rel="next")") << O(" https://h/p2 ");
        QTest::newRow("empty pieces ignored") << O(R"(,,<https://h/p2>; rel="next",)") << O("https://h/p2");
        // The marker is matched literally, with its quotes.
        QTest::newRow("unquoted rel is not the marker") << O("<https://h/p2>; rel=next") << O();
    }

    void volgendeLink()
    {
        QFETCH(std::optional<QString>, kop);
        QFETCH(std::optional<QString>, verwacht);
        QCOMPARE(HubHaler::volgendeLink(kop), verwacht);
    }

    void grootteUitKop_data()
    {
        QTest::addColumn<QByteArray>("kop");
        QTest::addColumn<std::optional<qint64>>("verwacht");
        using O = std::optional<qint64>;

        QTest::newRow("digits") << QByteArray("385") << O(385);
        QTest::newRow("plus sign") << QByteArray("+12") << O(12);
        QTest::newRow("minus zero") << QByteArray("-0") << O(0);
        QTest::newRow("negative") << QByteArray("-1") << O();
        QTest::newRow("letter") << QByteArray("1x") << O();
        QTest::newRow("leading space") << QByteArray(" 9") << O();
        QTest::newRow("trailing space") << QByteArray("9 ") << O();
        QTest::newRow("sign alone") << QByteArray("+") << O();
        QTest::newRow("empty") << QByteArray() << O();
        // Up to 2^53 a double holds every whole number exactly. The bound itself is accepted; one
        // more gives no size at all, not a rounded one.
        QTest::newRow("2^53") << QByteArray("9007199254740992") << O(9007199254740992LL);
        QTest::newRow("past 2^53") << QByteArray("9007199254740993") << O();
        // Too long for 64 bits: the result is empty, not clamped to the largest value.
        QTest::newRow("past int64") << QByteArray("99999999999999999999999") << O();
    }

    void grootteUitKop()
    {
        QFETCH(QByteArray, kop);
        QFETCH(std::optional<qint64>, verwacht);
        QCOMPARE(HubHaler::grootteUitKop(kop), verwacht);
    }

    void somVerzadigd()
    {
        const qint64 max = std::numeric_limits<qint64>::max();
        // A plain signed addition would overflow here, which is undefined in C++. The sum stops at
        // the largest value instead.
        QCOMPARE(HubHaler::somVerzadigd(max - 1, 5), max);
        QCOMPARE(HubHaler::somVerzadigd(40, 2), qint64(42));
    }

    void soort_data()
    {
        QTest::addColumn<int>("aard");
        QTest::addColumn<int>("netwerk");
        QTest::addColumn<int>("posix");
        // A value of 0 or more, including 0 for no network error, means there is an underlying
        // cause; onderPosix then decides its kind.
        QTest::addColumn<int>("onderNetwerk"); // -1: no cause
        QTest::addColumn<int>("onderPosix");
        QTest::addColumn<StemFout>("verwacht");

        const int net = int(Aard::netwerk);
        const int best = int(Aard::bestand);
        QTest::newRow("time-out") << net << int(QNetworkReply::TimeoutError) << 0 << -1 << 0 << StemFout::geenInternet;
        QTest::newRow("host not found") << net << int(QNetworkReply::HostNotFoundError) << 0 << -1 << 0
                                        << StemFout::geenInternet;
        QTest::newRow("refused") << net << int(QNetworkReply::ConnectionRefusedError) << 0 << -1 << 0
                                 << StemFout::geenInternet;
        QTest::newRow("connection lost") << net << int(QNetworkReply::RemoteHostClosedError) << 0 << -1 << 0
                                         << StemFout::geenInternet;
        QTest::newRow("network down") << net << int(QNetworkReply::TemporaryNetworkFailureError) << 0 << -1 << 0
                                      << StemFout::geenInternet;
        QTest::newRow("TLS failure") << net << int(QNetworkReply::SslHandshakeFailedError) << 0 << -1 << 0
                                     << StemFout::mislukt;
        QTest::newRow("cancelled") << net << int(QNetworkReply::OperationCanceledError) << 0 << -1 << 0
                                   << StemFout::mislukt;
        QTest::newRow("disk full") << best << 0 << ENOSPC << -1 << 0 << StemFout::schijfVol;
        QTest::newRow("other file failure") << best << 0 << EACCES << -1 << 0 << StemFout::mislukt;
        // When a write fails, the transfer is aborted, and on its own that looks like a plain
        // cancel. The cause underneath has to be read to find the full disk.
        QTest::newRow("disk full under an aborted transfer")
            << net << int(QNetworkReply::OperationCanceledError) << 0 << 0 << ENOSPC << StemFout::schijfVol;
        // The reverse nesting: the outer file error says nothing about the network, so the
        // time-out underneath decides.
        QTest::newRow("time-out under a file failure") << best << 0 << EIO << int(QNetworkReply::TimeoutError) << 0
                                                       << StemFout::geenInternet;
        QTest::newRow("plain cause under a plain failure")
            << net << int(QNetworkReply::OperationCanceledError) << 0 << 0 << EACCES << StemFout::mislukt;
        QTest::newRow("hub") << int(Aard::hub) << 0 << 0 << -1 << 0 << StemFout::mislukt;
        QTest::newRow("JSON") << int(Aard::json) << 0 << 0 << -1 << 0 << StemFout::mislukt;
        // The same ENOSPC means a full disk in a file failure, but must be ignored when the kind
        // is netwerk.
        QTest::newRow("errno on a network failure is not read")
            << net << int(QNetworkReply::ProtocolFailure) << ENOSPC << -1 << 0 << StemFout::mislukt;
    }

    void soort()
    {
        QFETCH(int, aard);
        QFETCH(int, netwerk);
        QFETCH(int, posix);
        QFETCH(int, onderNetwerk);
        QFETCH(int, onderPosix);
        QFETCH(StemFout, verwacht);

        HaalFout f{Aard(aard), netwerk, posix, nullptr, {}};
        if (onderNetwerk >= 0) {
            // The row has no column for the kind of the cause, so it is derived: an errno other
            // than 0 makes it a file failure, otherwise a network failure.
            const Aard onderAard = onderPosix ? Aard::bestand : Aard::netwerk;
            f.onder = std::make_shared<HaalFout>(HaalFout{onderAard, onderNetwerk, onderPosix, nullptr, {}});
        }
        QCOMPARE(::soort(f), verwacht);
    }
};

QN_TEST_MAIN(TstHubhaler)
} // namespace tst_hubhaler
#include "tst_hubhaler.moc"
