// The voice fetch of a 200 MiB file from a hub on 127.0.0.1, beside a plain
// curl of the same file in the same run: throughput, and how much private
// memory the program grows by while it fetches.
#include "models/model/HubHaler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Serves a model listing and its files from an httplib server on its own thread, then downloads
// them in five rounds, first with a curl process and then with HubHaler on a worker thread. While
// the worker runs, the main thread samples this process's private memory; the server lives in the
// same process, so what it allocates meanwhile counts too. A failed download or a wrong size ends
// the run with 1, while the speed and memory targets are only printed.
constexpr qint64 kGroot = qint64(200) << 20;
const std::string kRevisie = "724fb5abbf5502583fb520898d45929e62f02c0b";
// Uses kRevisie, so it must stay below it: these strings are initialised in order of definition.
const std::string kResolve = "/Supertone/supertonic-3/resolve/" + kRevisie + "/";
const char* const kVereist[] = {"onnx/duration_predictor.onnx", "onnx/text_encoder.onnx",
                                "onnx/vector_estimator.onnx", "onnx/vocoder.onnx"};

// Private memory of this process in KiB (clean and dirty pages no other process shares).
long priveKiB()
{
    // Gives -1 if the file can't be opened. Baseline and peak are then both -1, and the growth
    // comes out as 0.
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    long som = 0;
    for (const QByteArray& regel : f.readAll().split('\n')) {
        // A line such as "Private_Dirty:    5120 kB" becomes three words after simplified(), and
        // the second, 5120, is added.
        if (regel.startsWith("Private_Clean:") || regel.startsWith("Private_Dirty:"))
            som += regel.simplified().split(' ').value(1).toLong();
    }
    return som;
}

// 200 MiB in 500,000,000 ns gives 400.
double mibPerS(qint64 bytes, qint64 ns)
{
    return double(bytes) / double(1 << 20) / (double(ns) / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    // The big file comes from one pattern block, so the hub itself holds no copy of it.
    static std::string blok(1 << 20, '\0');
    // The values repeat every 251 bytes: 0, 131, 11, 142 and so on. The block is static, so the
    // handlers below can use it without capturing it.
    for (size_t i = 0; i < blok.size(); ++i)
        blok[i] = char(i * 131 % 251);
    httplib::Server hub;
    std::string lijst = "[";
    // Each entry ends in a comma, which is valid only because the entry for groot.bin always
    // follows. Size 4 matches the four-byte body "onnx" served below.
    for (const char* v : kVereist)
        lijst += std::string(R"({"type":"file","path":")") + v + R"(","size":4},)";
    lijst += R"({"type":"file","path":"groot.bin","size":)" + std::to_string(kGroot) + "}]";
    hub.Get("/api/models/Supertone/supertonic-3/tree/" + kRevisie,
            [&](const httplib::Request&, httplib::Response& res) { res.set_content(lijst, "application/json"); });
    hub.Get(kResolve + "groot.bin", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(size_t(kGroot), "application/octet-stream",
                                 [](size_t offset, size_t lengte, httplib::DataSink& sink) {
                                     // Never reads past the end of the block; httplib calls again
                                     // for the rest. At offset 1,572,864 begin is 524,288, so at
                                     // most 524,288 bytes go out.
                                     const size_t begin = offset % blok.size();
                                     const size_t n = std::min(lengte, blok.size() - begin);
                                     return sink.write(blok.data() + begin, n);
                                 });
    });
    hub.Get(kResolve + "(onnx/.*)",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("onnx", "application/octet-stream"); });
    // Binding before the thread starts makes the port known here, for the base address.
    const int poort = hub.bind_to_any_port("127.0.0.1");
    std::thread draad([&] { hub.listen_after_bind(); });
    while (!hub.is_running())
        std::this_thread::yield();
    const QString basis = QStringLiteral("http://127.0.0.1:%1").arg(poort);

    QTemporaryDir tmp;
    std::vector<double> curlMiB, onsMiB;
    long groei = 0;
    for (int ronde = 0; ronde < 5; ++ronde) {
        // curl, plainly, into a file.
        const QString doel = tmp.path() + QStringLiteral("/curl.bin");
        // The curl time includes starting its process.
        QElapsedTimer t;
        t.start();
        const int rc = QProcess::execute(QStringLiteral("curl"),
                                         {QStringLiteral("-sS"), QStringLiteral("-o"), doel,
                                          basis + QString::fromStdString(kResolve) + QStringLiteral("groot.bin")});
        const qint64 curlNs = t.nsecsElapsed();
        // Without its fail option curl also exits with 0 on an HTTP error, so the size is checked
        // too.
        if (rc != 0 || QFileInfo(doel).size() != kGroot) {
            std::fprintf(stderr, "curl failed (%d)\n", rc);
            return 1;
        }
        QFile::remove(doel);
        curlMiB.push_back(mibPerS(kGroot, curlNs));

        // Our fetch, the way the store runs it, with the memory watched meanwhile.
        const QString map = tmp.path() + QStringLiteral("/stemmen");
        // Each round starts with an empty folder, so the fetch finds no files from an earlier one.
        QDir(map).removeRecursively();
        HubHaler haler{QUrl(basis)};
        std::optional<HaalFout> fout;
        const long voor = priveKiB();
        long piek = voor;
        t.restart();
        // The worker writes fout and the main thread reads it only after wait() has returned true,
        // so it needs no lock.
        std::unique_ptr<QThread> werk(QThread::create([&] { fout = haler.haalAlles(map, [](qint64, std::optional<qint64>) {}); }));
        werk->start();
        // wait(10) returns false after 10 ms without an end, which sets the sampling pace; a
        // shorter peak between two samples can be missed.
        while (!werk->wait(10))
            piek = std::max(piek, priveKiB());
        // Taken before the last memory sample, so reading that doesn't count as fetch time.
        const qint64 onsNs = t.nsecsElapsed();
        piek = std::max(piek, priveKiB());
        if (fout || QFileInfo(map + QStringLiteral("/groot.bin")).size() != kGroot) {
            std::fprintf(stderr, "fetch failed: %s\n", fout ? qPrintable(fout->uitleg) : "wrong size");
            return 1;
        }
        onsMiB.push_back(mibPerS(kGroot, onsNs));
        // Keeps the largest growth of the five rounds, not the median.
        groei = std::max(groei, piek - voor);
        QDir(map).removeRecursively();
    }
    // listen_after_bind() returns only once the server is stopped, so stop() must come before
    // join().
    hub.stop();
    draad.join();

    std::sort(curlMiB.begin(), curlMiB.end());
    std::sort(onsMiB.begin(), onsMiB.end());
    // Index 2 is the middle of five sorted values. The lists are sorted apart, so the printed
    // ratio compares two medians, not two runs of the same round.
    const double curl = curlMiB[2];
    const double ons = onsMiB[2];
    std::printf("  voice fetch of 200 MiB over loopback, median of 5 (alternating with curl)\n");
    std::printf("  curl           %.0f MiB/s\n", curl);
    std::printf("  fetch          %.0f MiB/s (%.2fx curl; target at least 0.80x)\n", ons, ons / curl);
    std::printf("  memory growth  %.1f MiB private at peak during the fetch (target under 16 MiB)\n",
                double(groei) / 1024.0);
    return 0;
}
