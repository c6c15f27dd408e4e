// The engine's configuration file, which the program only reads: the object
// and the language at launch and when the folder changes, and the copy with
// every private value hidden that goes into the diagnostics file.

#include "FuzzStart.h"

#include "platform/Instellingen.h"
#include "shell/app/Feedback.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv);
    QDir().mkpath(Instellingen::map());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray invoer = Fuzz::bytes(data, size);
    {
        QFile f(Instellingen::configPad());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(invoer) != invoer.size())
            abort();
    }
    (void)Instellingen::leesConfig();
    (void)Instellingen::configTaal();
    (void)Feedback::configTekst();
    return 0;
}
