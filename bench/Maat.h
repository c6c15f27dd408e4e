#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Klok = std::chrono::steady_clock;

// The durations of many runs of one step, printed as median and 99th percentile.
struct Maat {
    std::vector<double> ns;

    void neem(Klok::time_point begin)
    {
        ns.push_back(std::chrono::duration<double, std::nano>(Klok::now() - begin).count());
    }

    // `wat` names one run ("events", "layouts").
    void druk(const char* naam, const char* wat)
    {
        if (ns.empty())
            return;
        std::sort(ns.begin(), ns.end());
        const auto p = [&](double q) { return ns[std::min(ns.size() - 1, size_t(q * double(ns.size())))] / 1000.0; };
        std::printf("  %-14s median %.2f us, p99 %.2f us (%zu %s)\n", naam, p(0.5), p(0.99), ns.size(), wat);
    }
};

// Private_Dirty of this process in KiB, from the kernel's summary.
inline long priveKiB()
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("Private_Dirty:"))
            return r.mid(14).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Handles what comes, waiting for it, for at most ms. processEvents with a time
// limit never waits: a loop around it keeps a core busy beside what it measures.
inline void wachtOpIets(int ms)
{
    QTimer wekker;
    wekker.setSingleShot(true);
    wekker.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
