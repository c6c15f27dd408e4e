// The engine's event stream: the line splitter, the data-line reader, and the
// screen state's dispatcher that routes each event to its model.

#include "FuzzStart.h"

#include "core/MotorKlant.h"

#include "core/Gebeurtenisstroom.h"
#include "state/SchermStaat.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // What reaches for the engine fails at once on a scheme nothing serves:
    // no request leaves this process.
    zetMotorBasisURL(QUrl(QStringLiteral("qn-fuzz://motor/")));
    Fuzz::start(argc, argv, true);
    return 0;
}

namespace {

void leesInvoer(const uint8_t* data, size_t size)
{
    // A state with no outside work: events change only the models.
    SchermStaat staat(SchermStaat::Opties{true, QMap<QString, QString>{}});
    RegelSplitser splitser;
    for (const QByteArray& stuk : Fuzz::stukken(Fuzz::bytes(data, size)))
        for (const QByteArray& regel : splitser.voegToe(stuk))
            if (std::optional<QJsonObject> e = leesDataRegel(regel))
                staat.verwerkGebeurtenis(*e);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    leesInvoer(data, size);
    Fuzz::ruimOp(); // after the models are gone, so what they queued goes too
    return 0;
}
