// The engine's event stream: the line splitter, the data-line reader, and the
// screen state's dispatcher that routes each event to its model.

#include "FuzzStart.h"

#include "core/Gebeurtenisstroom.h"
#include "state/SchermStaat.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A state with no outside work: events change only the models.
    SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
    RegelSplitser splitser;
    for (const QByteArray& stuk : Fuzz::stukken(Fuzz::bytes(data, size)))
        for (const QByteArray& regel : splitser.voegToe(stuk))
            if (std::optional<QJsonObject> e = leesDataRegel(regel))
                staat.verwerkGebeurtenis(*e);
    return 0;
}
