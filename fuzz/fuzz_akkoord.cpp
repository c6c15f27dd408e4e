// The terms: the document as it is cleaned and its version read, and the
// record of accepted versions (akkoord.json). The input is the document; the
// same bytes stand as the record.

#include "FuzzStart.h"

#include "onboarding/model/Akkoord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray invoer = Fuzz::bytes(data, size);
    const QString tekst = Akkoord::documentUit(invoer);
    const QString versie = Akkoord::versie(tekst);
    (void)Akkoord::vergelijk(versie, QStringLiteral("1.0"));

    const QString pad = Akkoord::pad();
    QDir().mkpath(QFileInfo(pad).absolutePath());
    {
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        f.write(invoer);
    }
    for (const QMap<QString, QString>& e : Akkoord::lees())
        (void)Akkoord::vergelijk(e.value(QStringLiteral("versie")), versie);
    (void)Akkoord::nodig();
    return 0;
}
