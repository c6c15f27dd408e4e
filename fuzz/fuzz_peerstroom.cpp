// Another Mac's event stream: the splitter with the peer cap, the data-line
// reader, and the handlers of a registered host's events.

#include "FuzzStart.h"

#include "core/MotorKlant.h"

#include "core/Bewaarder.h"
#include "core/Gebeurtenisstroom.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerStroom.h"
#include "peers/model/PeerVerbindingen.h"

#include <QJsonDocument>

namespace {

struct GeenBewaarder : Bewaarder {
    void bewaar(const QString&, const std::optional<QString>&) override {}
};

struct GeenOmgeving : PeerOmgeving {
    void peerChat(const QJsonObject&, const QString&) override {}
    bool leesChatVoor() const override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // What reaches for the engine fails at once on a scheme nothing serves:
    // no request leaves this process.
    zetMotorBasisURL(QUrl(QStringLiteral("qn-fuzz://motor/")));
    Fuzz::start(argc, argv);
    return 0;
}

namespace {

void leesInvoer(const uint8_t* data, size_t size)
{
    GeenBewaarder bewaarder;
    GeenOmgeving omgeving;
    SchermTijden tijden;
    QDateTime klok = QDateTime::fromMSecsSinceEpoch(1700000000000);
    SchermNu nu = [&klok] { return klok; };
    LanStaat lan{bewaarder, nullptr, tijden, nu};
    PeerVerbindingen peers{lan};
    peers.toeval = [] { return 1.0; };
    peers.inhoud().zetOmgeving(&omgeving);
    lan.verwerkLanStaat(QJsonDocument::fromJson(R"({"me":{"id":"mac-a"}})").object());
    const QString id = QStringLiteral("mac-b");
    const auto host = lan.neemPeerHostOp(id, QStringLiteral("127.0.0.1:9"), QStringLiteral("t"), id);

    RegelSplitser splitser(PeerStroom::regelMax);
    for (const QByteArray& stuk : Fuzz::stukken(Fuzz::bytes(data, size))) {
        for (const QByteArray& regel : splitser.voegToe(stuk)) {
            if (std::optional<QJsonObject> e = leesDataRegel(regel)) {
                peers.verwerkPeerGebeurtenis(host, *e);
                klok = klok.addMSecs(250); // time moves between events, as it does live
            }
        }
    }
    peers.bewaakPeerHosts();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    leesInvoer(data, size);
    Fuzz::ruimOp(); // after the models are gone, so what they queued goes too
    return 0;
}
