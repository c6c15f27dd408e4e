// The screen store and the web screen's storage: the store file, the web
// screen's mirror, WebKit's local-storage database, and a stored value read as
// JSON. Each reader gets the whole input as its file.

#include "FuzzStart.h"

#include "core/SchermOpslag.h"
#include "core/WebOpslag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    f.write(inhoud);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray invoer = Fuzz::bytes(data, size);
    if (const auto opslag = SchermOpslag::leesInhoud(invoer))
        for (const QString& waarde : *opslag)
            (void)WebOpslag::ontleed(waarde);

    schrijf(WebOpslag::spiegelPad(), invoer);
    for (const QString& waarde : WebOpslag::leesSpiegel())
        (void)WebOpslag::ontleed(waarde);

    const QString databank = Fuzz::thuis().filePath(QStringLiteral("localstorage.sqlite3"));
    schrijf(databank, invoer);
    for (const QString& waarde : WebOpslag::leesDatabank(databank))
        (void)WebOpslag::ontleed(waarde);
    return 0;
}
