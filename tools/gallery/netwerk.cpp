// The network page: no computer found; a few found in their states (linked,
// invitation sent, pairing code, refused with advice, different network) with
// a link that is not encrypted, two connected computers and the manual connection
// open with its status; many found computers, more than the drawer shows, in its
// scroll container; and sharing switched off but refused by the engine, the
// switch back on and the refusal under it. In English in every look; in Dutch and German in the dark
// and the light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/LanInvoer.h"
#include "kit/NepServer.h"
#include "controls/view/WebScroll.h"
#include "peers/view/NetwerkPagina.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using namespace Gallerij;

// An invitation of a found computer and the engine's reply to it.
struct Uitnodiging {
    QString id;
    NepServer::Antwoord antwoord;
};

// What the page itself keeps, which the screen state cannot give: set per scene
// by the page's own requests and the engine's replies.
struct PaginaStand {
    QList<Uitnodiging> uitnodigingen;
    bool handmatig = false;
    QString adres;
    std::optional<NepServer::Antwoord> handAntwoord; // a manual connection to 10.0.0.9 and the reply
    bool delenGeweigerd = false; // the operator turns sharing off; the engine refuses
};

// An engine that refuses every change.
QUrl weigerendeMotor()
{
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(NepServer::Antwoord{500, QByteArrayLiteral(R"({"ok":false,"error":"busy"})")});
    return server.basis();
}
PaginaStand s_stand;

// Sends one of the page's lan/connect requests to an engine that gives this
// reply, and waits until the page took it (or, for no reply, the engine got it).
void koppelMet(const NepServer::Antwoord& antwoord, const std::function<void()>& vraag,
               const std::function<bool()>& genomen)
{
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(antwoord);
    const qsizetype eerder = server.verzoeken().size();
    const QUrl basis = motorBasisURL();
    zetMotorBasisURL(server.basis());
    vraag();
    zetMotorBasisURL(basis);
    QElapsedTimer t;
    t.start();
    while (!(server.verzoeken().size() > eerder && (antwoord.zwijg || genomen())) && t.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

NepServer::Antwoord geenAntwoord()
{
    NepServer::Antwoord a;
    a.zwijg = true;
    return a;
}

QJsonObject gevonden(const LanStaat& lan, const QString& id)
{
    for (const QJsonObject& o : lan.lanGevonden.ongevolgd())
        if (o.value("id").toString() == id)
            return o;
    return {};
}

QJsonObject ik(const QJsonArray& ips)
{
    return {{"id", "mac-a"}, {"name", "Regie"}, {"enabled", true}, {"share", true}, {"ips", ips}};
}

SchermScene scene(const char* titel, const QString& taal, std::function<void(LanStaat&)> zet, PaginaStand stand = {})
{
    return {QString::fromLatin1(titel), [taal, zet, stand](SchermStaat& s) {
                zetTaal(taal);
                s_stand = stand;
                zet(s.lan());
            }};
}

QList<QJsonObject> veelGevonden()
{
    QList<QJsonObject> uit;
    for (int i = 1; i <= 14; ++i)
        uit << QJsonObject{{"id", QStringLiteral("mac-%1").arg(i)},
                           {"name", QStringLiteral("Monitorplek %1").arg(i)},
                           {"addr", QStringLiteral("192.168.1.%1:8765").arg(20 + i)}};
    return uit;
}

QImage blad(const Look& look, qreal dpr, const QString& taal)
{
    PaginaStand enkele;
    // Sent and not answered yet; sent with a pairing code back; refused.
    enkele.uitnodigingen = {{"mac-c", geenAntwoord()},
                            {"mac-d", {200, R"({"ok":true,"code":"482913"})"}},
                            {"mac-e", {200, R"({"ok":false,"code":"timeout"})"}}};
    enkele.handmatig = true;
    enkele.adres = "10.0.0.9";
    enkele.handAntwoord = NepServer::Antwoord{200, R"({"ok":false,"code":"refused"})"};
    PaginaStand veel;
    veel.handmatig = true;
    veel.handAntwoord = NepServer::Antwoord{200, R"({"code":"731 044"})"};
    PaginaStand geweigerd;
    geweigerd.delenGeweigerd = true;

    const QList<SchermScene> scenes{
        scene("Nothing found, no network, not discoverable", taal,
              [](LanStaat& l) {
                  QJsonObject me = ik({});
                  me.insert("enabled", false);
                  LanInvoer::meld(l, {.ik = me});
              }),
        scene("A few found: linked, sent, code, refused, other network; two connected, one not encrypted", taal,
              [](LanStaat& l) {
                  LanInvoer::meld(l, {.ik = ik({"192.168.1.20", "10.0.0.4"})});
                  LanInvoer::meld(l, {.gevonden = QList<QJsonObject>{
                      {{"id", "mac-b"}, {"name", "Studio B"}, {"addr", "192.168.1.31:8765"}},
                      {{"id", "mac-c"}, {"name", "FOH"}, {"addr", "192.168.1.32:8765"}},
                      {{"id", "mac-d"}, {"name", "Monitorregie achter het toneel, links naast de trap bij de uitgang"},
                       {"addr", "192.168.1.33:8765"}},
                      {{"id", "mac-e"}, {"name", "Zaal rechts"}, {"addr", "192.168.1.44:8765"}},
                      {{"id", "mac-f"}, {"addr", "10.1.0.9:8765"}, {"same_net", false}}}});
                  LanInvoer::meld(l, {.peers = QList<QJsonObject>{{{"id", "mac-b"}, {"name", "Studio B"}, {"connected", true}, {"versleuteld", false}}}});
                  LanInvoer::meld(l, {.hosts = QList<QJsonObject>{{{"id", "mac-b"}, {"name", "Studio B"}, {"addr", "192.168.1.31:8765"}},
                                                  {{"id", "zaal"}, {"name", "Lichtregie Zaal 2"}, {"addr", "10.0.0.8:8765"}}}});
                  LanInvoer::Peers(l).host("zaal", "Lichtregie Zaal 2", {}, LanInvoer::Peers::Stand::verbindt);
              },
              enkele),
        scene("Many found: the page runs on below the drawer; the typed address's reply scrolled into sight", taal,
              [](LanStaat& l) {
                  LanInvoer::meld(l, {.ik = ik({"192.168.1.20"})});
                  LanInvoer::meld(l, {.gevonden = veelGevonden()});
              },
              veel),
        scene("Sharing switched off, refused: the switch is back on and says so", taal,
              [](LanStaat& l) { LanInvoer::meld(l, {.ik = ik({"192.168.1.20"})}); }, geweigerd),
    };
    SchermBlad b;
    b.titel = QStringLiteral("Network page (%1)").arg(taal);
    zetTaal(taal);
    b.venster = QSize(ladePaginaBreedte(), 1120);
    b.rustMs = 500;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        auto* scroll = new WebScroll(false, venster);
        auto* pagina = new NetwerkPagina({s.lan(), s.zijbalk(), s.panelen(), s.nu});
        LanKoppelen& k = pagina->koppelen();
        // The address goes in first: text set from here is no edit, so the connect
        // button follows it only when the page next shows its state, as the replies below make it.
        pagina->adresVeld()->zetTekst(s_stand.adres);
        for (const Uitnodiging& u : s_stand.uitnodigingen)
            koppelMet(u.antwoord, [&] { k.nodigUit(u.id, gevonden(s.lan(), u.id)); },
                      [&] { return k.koppelcode.ongevolgd().contains(u.id) || k.uitnodigFout.ongevolgd().contains(u.id); });
        if (s_stand.handAntwoord) {
            // The answer came a while ago: the button takes a new address again.
            HandPlanner klok;
            koppelMet(*s_stand.handAntwoord, [&] { k.handmatigVerbinden("10.0.0.9"); },
                      [&] { return k.handStatus.ongevolgd().soort != LanKoppelen::HandStatus::Soort::verbinden; });
            klok.verstrijk(LanKoppelen::handBezigDuur);
        }
        if (s_stand.handmatig) {
            // Opened on the shown page, as the operator opens it: what it holds comes into sight.
            auto* wacht = new QTimer(pagina);
            wacht->setInterval(10);
            QObject::connect(wacht, &QTimer::timeout, pagina, [pagina, wacht] {
                if (!pagina->isVisible())
                    return;
                wacht->stop();
                pagina->handmatigKnop()->click();
            });
            wacht->start();
        }
        scroll->zetInhoud(pagina);
        scroll->setGeometry(venster->rect());
        if (s_stand.delenGeweigerd) {
            const QUrl eerder = motorBasisURL();
            zetMotorBasisURL(weigerendeMotor());
            pagina->delen()->click();
            zetMotorBasisURL(eerder);
        }
    };
    return schermBlad(b, scenes, look, dpr);
}

} // namespace

int netwerkBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("netwerk"), [](const Look& l, qreal dpr) { return blad(l, dpr, "en"); }, uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de"), QStringLiteral("fr")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(blad(look, dpr, taal),
                            QDir(map).filePath(QStringLiteral("netwerk-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)), uit))
                    return 1;
        }
    return 0;
}
