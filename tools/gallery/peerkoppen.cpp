// A peer card's header line in every language and state, at the width a card
// has on the network page and at a narrow one: the name whole or elided, the
// buttons under it where they do not fit beside it, never cut.

#include "Gallerij.h"
#include "Rust.h"
#include "kit/LanInvoer.h"
#include "peers/model/KanaalRoutering.h"
#include "peers/view/PeerKaart.h"
#include "platform/Bundel.h"
#include "state/SchermStaat.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QWidget>

#include <iterator>
#include <memory>

namespace {

using namespace Gallerij;

// The two card widths under test. Each language shows every computer at both, the wide one on the
// left.
constexpr int breed = 410;
constexpr int smal = 300;
constexpr int tussen = 24;
// Two margins, both cards and the gap: 410 + 24 + 300 = 734 on top of the margins.
constexpr qreal bladBreedte = 2 * marge + breed + tussen + smal;
// Fixed, while the rows below add up from the real header heights. A further language or computer
// needs more height here.
constexpr qreal hoogte = 3700;

const char* const talen[] = {"nl", "en", "de", "fr", "es", "it", "pt"};

// The names vary in length on purpose for the headers: from the four letters of zender to a long
// sentence for verbinden, which has a shorter name in the list of hosts. The id ontvanger appears
// only among the hosts.
std::unique_ptr<SchermStaat> koppenStaat()
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    LanStaat& lan = s->lan();
    LanInvoer::meld(lan, {.ik = QJsonObject{{"id", "mac-a"}, {"name", "FOH"}, {"share", true}}});
    LanInvoer::meld(lan, {.peers = QList<QJsonObject>{
        {{"id", "twee"}, {"name", "Regiekamer boven de zaal"}, {"connected", true}},
        {{"id", "pauze"}, {"name", "Regie boven"}, {"connected", true}},
        {{"id", "verbinden"}, {"name", "Monitorregie achter het toneel, links naast de trap"}, {"connected", true}},
        {{"id", "zender"}, {"name", "Zaal"}, {"connected", true}},
        {{"id", "niet"}, {"name", "Ondertiteling"}, {"connected", false}}}});
    LanInvoer::meld(lan, {.hosts = QList<QJsonObject>{
        {{"id", "twee"}, {"name", "Regiekamer boven de zaal"}, {"addr", "10.0.0.7:8765"}},
        {{"id", "pauze"}, {"name", "Regie boven"}, {"addr", "10.0.0.8:8765"}},
        {{"id", "verbinden"}, {"name", "Monitorregie"}, {"addr", "10.0.0.9:8765"}},
        {{"id", "zender"}, {"name", "Zaal"}, {"addr", "10.0.0.10:8765"}},
        {{"id", "ontvanger"}, {"name", "Vertaalcabine"}, {"addr", "192.168.178.23:8765"}},
        {{"id", "niet"}, {"name", "Ondertiteling"}, {"addr", "10.0.0.11:8765"}}}});
    LanInvoer::pauzeer(lan, {"pauze"});
    // A paused computer's stream is closed: only the others are read.
    LanInvoer::Peers peers(lan, s->peerVerbindingen());
    // No channels are given for any of these, since only the header of each card is drawn.
    peers.host("twee", "Regiekamer boven de zaal");
    peers.host("verbinden", "Monitorregie", {}, LanInvoer::Peers::Stand::verbindt);
    peers.host("ontvanger", "Vertaalcabine");
    return s;
}

QImage blad(const Look& look, qreal dpr)
{
    auto staat = koppenStaat();
    zetLook(look);
    // One set of choices serves the cards of all languages. It is declared outside the loop, so it
    // outlives every board and the cards on it.
    RouteKeuzes keuzes(staat->lan(), staat->nu);
    QImage beeld = leegBlad(hoogte, dpr, bladBreedte);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Peer card headers: ") + look.naam,
                        QStringLiteral("%1 and %2 wide, every language; device pixel ratio %3").arg(breed).arg(smal).arg(dpr));
    const char* const ids[] = {"twee", "pauze", "verbinden", "zender", "ontvanger", "niet"};
    // The further languages read their files from the staged bundle.
    Bundel::zetWortel(QStringLiteral(QN_GALLERIJ_STAGE));
    for (const char* taal : talen) {
        // The language goes on before the cards are made, and each language gets a fresh board, so
        // no card carries text or widths over from the previous one.
        zetTaal(QString::fromLatin1(taal));
        QWidget bord;
        bord.setAttribute(Qt::WA_DontShowOnScreen);
        bord.setAttribute(Qt::WA_TranslucentBackground);
        // Each card a place of its own on the board, so none lies over another.
        constexpr int plek = 310;
        // Six ids at two widths give twelve places of 310, so the board is 3720 high. It is never
        // drawn as a whole: the headers are rendered from it one by one.
        bord.resize(int(bladBreedte), int(std::size(ids)) * 2 * plek);
        QList<std::pair<MacKaart*, int>> kaarten;
        for (const char* id : ids)
            for (int b : {breed, smal}) {
                auto* kaart = new MacKaart(staat->lan(), staat->zijbalk(), staat->panelen(), QString::fromLatin1(id), keuzes, &bord);
                // The list's size is read before the card is appended, so the cards land at 0,
                // 310, 620 and so on. At 300 high, each leaves 10 free below it.
                kaart->setGeometry(0, int(kaarten.size()) * plek, b, 300);
                kaarten.append({kaart, b});
            }
        bord.show();
        rust();
        y += 12;
        tekst(p, QPointF(marge, y + 12), QString::fromLatin1(taal), QFont(), QColor(128, 128, 128));
        y += 24;
        // Steps by two because the list was filled in pairs: an even index holds the wide card and
        // the next one the narrow card of the same computer.
        for (qsizetype i = 0; i < kaarten.size(); i += 2) {
            qreal rij = 0;
            for (qsizetype k = 0; k < 2; ++k) {
                const auto& [kaart, b] = kaarten.at(i + k);
                // The header is reached as the parent of the name line. If the name line moves
                // into another container inside the card, this draws that container instead.
                QWidget* kop = kaart->naamRegel()->parentWidget();
                kaart->setGeometry(0, int(i + k) * plek, b, 300);
                rust();
                const int x = int(marge) + (k == 0 ? 0 : breed + tussen);
                p.save();
                p.setPen(QColor(128, 128, 128, 80));
                // The half-pixel offset puts the thin frame just outside the header, so it shows
                // the width the header really has without covering its edge.
                p.drawRect(QRectF(x - 0.5, y - 0.5, b + 1, kop->height() + 1));
                p.restore();
                kop->render(&p, QPoint(x, int(y)), QRegion(), QWidget::DrawChildren);
                // The narrow header can be the taller one when its buttons drop below the name, so
                // the row takes the greater of the two heights.
                rij = std::max<qreal>(rij, kop->height());
            }
            y += rij + 10;
        }
    }
    // The language is global and the loop ends on Portuguese, so English is put back for whatever
    // is drawn after this.
    zetTaal(QStringLiteral("en"));
    return beeld;
}

} // namespace

int peerKoppenBladen(const QString& map, QTextStream& uit)
{
    return perLook(map, QStringLiteral("peerkoppen"), blad, uit);
}
