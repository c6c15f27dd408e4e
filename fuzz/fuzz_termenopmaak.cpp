// The terms document as the terms screen sets it: cleaned, then laid out line by
// line with headings, emphasis, code and links.

#include "FuzzStart.h"

#include "onboarding/model/Akkoord.h"
#include "onboarding/view/AkkoordScherm.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray invoer = Fuzz::bytes(data, size);
    QTextDocument document;
    AkkoordScherm::opgemaakt(document, Akkoord::documentUit(invoer), AkkoordScherm::kleuren());
    return 0;
}
