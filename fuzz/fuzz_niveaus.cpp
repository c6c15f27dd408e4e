// The level stream: lines cut by the splitter with the level reader's cap, each
// read as the side bar reads it.

#include "FuzzStart.h"

#include "core/Gebeurtenisstroom.h"
#include "sidebar/model/Niveaus.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegelSplitser splitser(Niveaus::maxRegel);
    for (const QByteArray& stuk : Fuzz::stukken(Fuzz::bytes(data, size)))
        for (const QByteArray& regel : splitser.voegToe(stuk))
            (void)Niveaus::leesRegel(regel);
    return 0;
}
