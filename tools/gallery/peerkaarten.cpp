// The network page's peer cards in every state, with their routing sections:
// chips on and off in the channels' colours, a change the engine refused,
// sharing off, and a computer that is offline without known channels.

#include "Gallerij.h"
#include "Rust.h"
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/NepServer.h"
#include "peers/model/KanaalRoutering.h"
#include "peers/view/PeerKaart.h"
#include "peers/view/RouteGroep.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

using namespace Gallerij;

// The image and the board of cards both take this fixed height. Neither grows with its contents,
// so a new entry in the list of places needs more room here.
constexpr qreal hoogte = 1560;
constexpr int kolomBreedte = 560;
constexpr int tussen = 24;
// Two margins, two columns and the gap between them: 2 * 560 + 24 = 1144 on top of the margins.
constexpr qreal bladBreedte = 2 * marge + 2 * kolomBreedte + tussen;

// A channel as the computer's own config lists it.
QJsonObject kanaal(int id, const QString& naam, const QString& kleur)
{
    return {{"id", id}, {"name", naam}, {"color", kleur}};
}

// The flag ends up only in this computer's own share setting. The rest is the same for both
// values, so two states built here differ by sharing alone.
std::unique_ptr<SchermStaat> kaartStaat(bool delen)
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    s->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "R", "#E5484D", true},
                                                       {"2", "Podium links", "P", "#F5D90A", true},
                                                       {"3", "Lichttafel achter in de zaal", "L", "#3E63DD", true}});
    LanStaat& lan = s->lan();
    LanInvoer::meld(lan, {.ik = QJsonObject{{"id", "mac-a"}, {"name", "FOH"}, {"share", delen}}});
    // The send key comes in three forms: a list that names channel 1 but not 2 and 3, an empty
    // list, and no key at all. Keep the empty list and the absent key apart when changing these
    // entries.
    LanInvoer::meld(lan, {.peers = QList<QJsonObject>{
        {{"id", "studio"}, {"name", "Studio B"}, {"connected", true}, {"send", QJsonArray{"1", "__chat__"}}},
        {{"id", "pauze"}, {"name", "Regie boven"}, {"connected", true}},
        {{"id", "verbinden"}, {"name", "Monitorregie achter het toneel, links naast de trap"}, {"connected", true}},
        {{"id", "zender"}, {"name", "Zaal"}, {"connected", true}, {"send", QJsonArray{}}},
        {{"id", "mislukt"}, {"name", "Ondertiteling"}, {"connected", false}}}});
    // The ids tie these entries to the peers above. The id ontvanger stands only here and mislukt
    // only among the peers, so one-sided connections get a card too.
    LanInvoer::meld(lan, {.hosts = QList<QJsonObject>{
        {{"id", "studio"}, {"name", "Studio B"}, {"addr", "10.0.0.7:8765"}, {"recv", QJsonArray{"1"}}},
        {{"id", "pauze"}, {"name", "Regie boven"}, {"addr", "10.0.0.8:8765"}},
        {{"id", "verbinden"}, {"name", "Monitorregie"}, {"addr", "10.0.0.9:8765"}},
        {{"id", "zender"}, {"name", "Zaal"}, {"addr", "10.0.0.10:8765"}},
        {{"id", "ontvanger"}, {"name", "Vertaalcabine"}, {"addr", "192.168.178.23:8765"}}}});
    LanInvoer::pauzeer(lan, {"pauze"});
    LanInvoer::Peers peers(lan, s->peerVerbindingen());
    peers.host("studio", "Studio B",
               {kanaal(1, "Presentatie", "#12A594"), kanaal(2, "Regie B", "#8E4EC6"),
                kanaal(3, "Een heel lange kanaalnaam die niet past", "#F76B15")});
    peers.host("verbinden", "Monitorregie", {}, LanInvoer::Peers::Stand::verbindt);
    peers.host("zender", "Zaal", {kanaal(1, "Zaalmicrofoon", "#0090FF")}, LanInvoer::Peers::Stand::weg);
    return s;
}

// A choice of what goes to the computer, which the engine refuses: the card marks it failed.
void weigerKeuze(RouteKeuzes& keuzes, const QString& peerId)
{
    // Both statics are set up on the first call and shared by later ones, so the server starts
    // listening once, however many sheets are drawn.
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(NepServer::Antwoord{500, QByteArrayLiteral(R"({"ok":false,"error":"busy"})")});
    // The engine's address is global. It points at the local server only while the choice is made
    // and is put back straight after, before the answer is in, so nothing else in the program
    // keeps talking to that server.
    const QUrl basis = motorBasisURL();
    zetMotorBasisURL(server.basis());
    keuzes.zet(peerId, Routering::Richting::verzenden, RouteSet(QStringList{}));
    zetMotorBasisURL(basis);
    // The refusal arrives through the event loop, so events are handled here until the choice is
    // marked failed. After ten seconds the wait ends without an error and the card is drawn in
    // whatever state it then has.
    QElapsedTimer t;
    t.start();
    while (!keuzes.isMislukt(peerId, Routering::Richting::verzenden) && t.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QImage blad(const Look& look, qreal dpr)
{
    // Sharing belongs to a whole state, so the card with sharing off needs a second one. Both are
    // made before zetLook, because a state applies its own theme settings when it is made.
    auto staat = kaartStaat(true);
    auto zonderDelen = kaartStaat(false);
    zetLook(look);
    RouteKeuzes keuzes(staat->lan(), staat->nu);
    weigerKeuze(keuzes, "mislukt");
    RouteKeuzes keuzesZonder(zonderDelen->lan(), zonderDelen->nu);
    QImage beeld = leegBlad(hoogte, dpr, bladBreedte);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Peer cards, routing chips: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    // The pointers are borrowed from the locals of blad. Each keuzes has to belong to the same
    // state as the one beside it, since it was built on that state's lan().
    struct Plaats {
        SchermStaat* staat;
        RouteKeuzes* keuzes;
        const char* id;
        const char* titel;
    };
    const QList<Plaats> plaatsen{
        {staat.get(), &keuzes, "studio", "Two-way; some chips off"},
        {staat.get(), &keuzes, "verbinden", "Connecting, long name"},
        {staat.get(), &keuzes, "pauze", "Paused"},
        {staat.get(), &keuzes, "zender", "Send only, nothing sent, lost"},
        {staat.get(), &keuzes, "ontvanger", "Host only, offline"},
        {staat.get(), &keuzes, "mislukt", "A refused change"},
        {zonderDelen.get(), &keuzesZonder, "studio", "Sharing off: send section dimmed"},
    };
    // One column per language, each drawn while its language is on.
    const QString talen[2] = {QStringLiteral("en"), QStringLiteral("nl")};
    for (int kolom = 0; kolom < 2; ++kolom) {
        zetTaal(talen[kolom]);
        // The board owns its cards and dies at the end of each round, before the choices and
        // states that the cards were given by reference.
        QWidget bord;
        bord.setAttribute(Qt::WA_DontShowOnScreen);
        bord.setAttribute(Qt::WA_TranslucentBackground);
        // The board is as large as the sheet, so a card's position on it is also its position in
        // the image and lines up with the titles painted directly.
        bord.resize(int(bladBreedte), int(hoogte));
        QList<MacKaart*> kaarten;
        for (const Plaats& pl : plaatsen) {
            auto* kaart = new MacKaart(pl.staat->lan(), pl.staat->zijbalk(), pl.staat->panelen(), QString::fromLatin1(pl.id), *pl.keuzes, &bord);
            // A provisional place: the cards lie on top of one another, but already at their final
            // width, which is what their wrapped text depends on.
            kaart->setGeometry(0, 0, kolomBreedte, 300);
            kaarten.append(kaart);
        }
        bord.show();
        rust();
        rondAf();
        // Placed once their layouts know their heights.
        qreal ky = y;
        const int x = int(marge) + kolom * (kolomBreedte + tussen);
        for (qsizetype i = 0; i < plaatsen.size(); ++i) {
            MacKaart* kaart = kaarten.at(i);
            tekst(p, QPointF(x, ky + 12),
                  QString::fromLatin1(plaatsen.at(i).titel) + QStringLiteral(" (") + talen[kolom] + u')', QFont(),
                  QColor(128, 128, 128));
            // heightForWidth gives -1 for a widget whose height does not depend on its width, so
            // the size hint steps in there.
            const int h = kaart->hasHeightForWidth() ? kaart->heightForWidth(kolomBreedte) : kaart->sizeHint().height();
            // The title's baseline lies 12 below ky and the card starts at 20. A card 200 high
            // moves the next title down by 200 + 20 + 24 = 244.
            kaart->setGeometry(x, int(ky) + 20, kolomBreedte, h);
            ky += h + 20 + tussen;
        }
        // The cards have just been moved and resized, so their layouts need another round before
        // they are drawn.
        rust();
        rondAf();
        bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return beeld;
}

} // namespace

int peerKaartenBladen(const QString& map, QTextStream& uit)
{
    return perLook(map, QStringLiteral("peerkaarten"), blad, uit);
}
