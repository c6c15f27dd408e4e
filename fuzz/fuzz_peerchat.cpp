// Another machine's chat: each data line of its stream as a chat message (or a
// typing notice, when it says so), through the peer handler into the screen
// state's chat and keyword watch, as a live peer's would go.

#include "FuzzStart.h"

#include "core/Gebeurtenisstroom.h"
#include "core/MotorKlant.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerStroom.h"
#include "state/SchermStaat.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // What reaches for the engine (the read-aloud hand-over) fails at once on
    // a scheme nothing serves: no request leaves this process.
    zetMotorBasisURL(QUrl(QStringLiteral("qn-fuzz://motor/")));
    Fuzz::start(argc, argv, true);
    return 0;
}

namespace {

void leesInvoer(const uint8_t* data, size_t size)
{
    // Keywords to find in what the peer says, so a hit runs its course too.
    const QMap<QString, QString> opslag{
        {QStringLiteral("qn_hlGroups"),
         QStringLiteral(R"([{"id":"g1","name":"Cues","color":"#E0454B","words":["go","standby","stand by","🎤"],)"
                        R"("flash":true},{"id":"g2","name":"Ploeg","words":["FOH","regie"]}])")}};
    SchermStaat::Opties opties;
    opties.opslag = opslag;
    opties.peerStromen = true;
    SchermStaat staat(opties);
    QDateTime klok = QDateTime::fromMSecsSinceEpoch(1700000000000);
    staat.nu = [&klok] { return klok; };
    staat.lan().verwerkLanStaat(QJsonDocument::fromJson(R"({"me":{"id":"mac-a"}})").object());
    const QString id = QStringLiteral("mac-b");
    const auto host = staat.lan().neemPeerHostOp(id, QStringLiteral("127.0.0.1:9"), QStringLiteral("t"), id);
    PeerVerbindingen* peers = staat.peerVerbindingen();

    RegelSplitser splitser(PeerStroom::regelMax);
    for (const QByteArray& stuk : Fuzz::stukken(Fuzz::bytes(data, size))) {
        for (const QByteArray& regel : splitser.voegToe(stuk)) {
            std::optional<QJsonObject> e = leesDataRegel(regel);
            if (!e)
                continue;
            if (e->value(QLatin1String("type")) != QLatin1String("chat_typing"))
                e->insert(QStringLiteral("type"), QStringLiteral("chat"));
            peers->verwerkPeerGebeurtenis(host, *e);
            klok = klok.addMSecs(250); // time moves between messages, as it does live
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    leesInvoer(data, size);
    Fuzz::ruimOp(); // after the models are gone, so what they queued goes too
    return 0;
}
