#pragma once

// What every fuzz program shares: one application object made once, a home of
// its own (readers that open files find them there, never in the user's), and
// input cut into pieces the way a stream hands them over.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

inline QTemporaryDir& thuis()
{
    static QTemporaryDir map;
    return map;
}

// With gui a QGuiApplication on the offscreen platform (fonts, painter paths).
inline void start(int* argc, char*** argv, bool gui = false)
{
    static QTemporaryDir& t = thuis();
    qputenv("HOME", t.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (t.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (t.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (t.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers log what they refuse: at millions of inputs that is only noise.
    qputenv("QT_LOGGING_RULES", "*=false");
    if (gui)
        new QGuiApplication(*argc, *argv);
    else
        new QCoreApplication(*argc, *argv);
}

// Hands over what the input left queued: answers of requests that failed at
// once and objects waiting for deletion. Without it every input's requests
// would stay, and memory would grow from one input to the next.
inline void ruimOp()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input cut at each 0x00 byte into the chunks a network read hands over,
// so a line end split over two reads is tried too. The 0x00 bytes stay out.
inline QList<QByteArray> stukken(const QByteArray& invoer)
{
    return invoer.split('\0');
}

} // namespace Fuzz
