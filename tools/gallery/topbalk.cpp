// The top bar at the window widths where its parts change form: once with the
// same state at every width, once with a different filter and message per width.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "kit/LanInvoer.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"
#include "Rust.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/VensterBreedte.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

// Wide enough for the bar of a 1440 pt window with the right panel folded.
constexpr qreal bladBreedte = 1280;
// What an open side column takes from the window; two of them make the 416 named in the sheet's
// subtitle. A folded column takes 22 instead.
constexpr qreal zij = 208;
// The bar is 52 high. The other 30 hold the caption: the bar starts 22 below the row's top, and 8
// remain under it.
constexpr qreal rijHoogte = 52 + 30;
// Several widths come in pairs one apart, such as 900 and 901, to show both sides of a change.
// gevallen() is read with the same index, so a width added here needs a scene at the same place
// there.
const QList<qreal> breedtes{820, 900, 901, 1150, 1151, 1200, 1201, 1440};

// The id picks the sentence, starting over at the end of the list, and also serves as the receive
// value, so later lines have higher ones.
TxRegel regel(qint64 id, const QString& ch)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = showZinnen().at(id % showZinnen().size());
    r.rx = double(id);
    return r;
}

// The common ground of every scene. The scenes lean on its ids: channel 2, group 17 with channels
// 2 and 3, and channel 4, whose short name is replaced by a long one further down.
void vul(SchermStaat& s)
{
    s.motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
    s.motor().verwerkEngine(QJsonObject{{"state", QStringLiteral("ready")}});
    s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{
        {"1", "Regie", "REG", "#4F8EF7", true},    {"2", "Geluid", "GEL", "#3FB68B", true},
        {"3", "Licht", "LCH", "#E1A33F", true},    {"4", "Toneel", "TON", "#D64045", true},
        {"5", "Inspiciënt", "INS", "#9B6BE8", true}, {"6", "Band", "BND", "#2BB5C8", true},
        {"7", "Zaal", "ZAL", "#F2C94C", true},     {"8", "Kleed", "KLD", "#EE6A6F", true},
        {"9", "Foyer", "FOY", "#B4DB72", true},    {"10", "Laad", "LAD", "#6B6B72", true}});
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", "17"}, {"name", "Techniek"}, {"chIds", QJsonArray{"2", "3"}}, {"color", "#B4DB72"}}});
    s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"4", "Toneelmeester links en rechts, inclusief trekkenwand"}});
    QList<TxRegel> tx;
    // The lines go round channels 1 to 4: id 1 lands on channel 2, id 4 on channel 1. With 24
    // lines each of the four gets 6, so group 17 holds 12; channels 5 to 10 have none.
    for (qint64 id = 1; id <= 24; ++id)
        tx.append(regel(id, QString::number(1 + id % 4)));
    geefRegels(s, tx);
}

// The folded left column is a field of its own and not part of zet, because blad applies it after
// zet and also needs it to work out the bar's width.
struct Geval {
    QString onder;
    std::function<void(SchermStaat&)> zet;
    bool linksDicht = false;
};

// One scene per width; every width shows the same scene in the first block.
const QList<Geval>& gevallen()
{
    // In the order of breedtes: the first scene is drawn at 820, the fourth, with the folded
    // sidebar, at 1150 and the last at 1440.
    static const QList<Geval> lijst{
        {QStringLiteral("all channels, live"), [](SchermStaat&) {}},
        {QStringLiteral("channel filter, paused (short text)"),
         [](SchermStaat& s) {
             s.panelen().kiesFilter(QStringLiteral("2"));
             s.motor().transcriptieGemeld(false);
         }},
        {QStringLiteral("group filter with line count, just saved"),
         [](SchermStaat& s) {
             s.panelen().kiesFilter(QStringLiteral("g:17"));
             s.showfiles().meldOpgeslagen();
         }},
        {QStringLiteral("all channels, sidebar folded (dots), engine loading"),
         [](SchermStaat& s) { s.motor().verwerkEngine(QJsonObject{{"state", QStringLiteral("loading")}}); }, true},
        {QStringLiteral("chat, connecting"),
         [](SchermStaat& s) {
             s.panelen().kiesFilter(QStringLiteral("__chat__"));
             s.motor().zetVerbinding(MotorStaat::Verbinding::verbinden);
         }},
        {QStringLiteral("other Mac's chat, network message (short)"),
         [](SchermStaat& s) {
             // The peer is entered under the id that the filter below names after "chat:".
             LanInvoer::Peers(s.lan(), s.peerVerbindingen())
                 .host("mac-b", "Regiekamer", {}, LanInvoer::Peers::Stand::verbindt);
             s.panelen().kiesFilter(QStringLiteral("chat:mac-b"));
             s.lan().verwerkLanPerm({{"denied", true}});
         }},
        {QStringLiteral("missing group (grey dot), save failed (cut)"),
         [](SchermStaat& s) {
             // vul makes only group 17, so this filter points at a group that does not exist.
             s.panelen().kiesFilter(QStringLiteral("g:99"));
             // The engine's own words, as the save hands them on.
             s.showfiles().toonBewaarFout(ShowfileStaat::motorFoutTekst(
                 std::nullopt, QStringLiteral("The folder “Quillarn Showfiles” is read-only on this volume"), 500));
         }},
        {QStringLiteral("long channel name, GPU behind, right panel folded"),
         [](SchermStaat& s) {
             // Channel 4 is the one with the long name, and the folded right panel gives the bar
             // the most room of all scenes.
             s.panelen().kiesFilter(QStringLiteral("4"));
             s.motor().verwerkPerf(QJsonObject{{"state", "gpu_backlog"}});
             s.panelen().klapRechtsIn(true);
             s.motor().zetVerbinding(MotorStaat::Verbinding::verbroken);
         }},
    };
    return lijst;
}

const Geval& basis()
{
    static const Geval g{QStringLiteral("channel filter, connected, live"),
                         [](SchermStaat& s) { s.panelen().kiesFilter(QStringLiteral("2")); }};
    return g;
}


// Takes the bottom of what came before and returns the top of the first row, 34 + 10 + 8 = 52
// lower.
qreal blok(QPainter& p, qreal y, const QString& titel)
{
    y += 34;
    tekst(p, {marge, y}, titel, Letter::systeem(15, Gewicht::semibold), Kleur::fg1());
    y += 10;
    p.fillRect(QRectF(marge, y, bladBreedte - 2 * marge, 1), Kleur::rand());
    return y + 8;
}

QImage blad(const Look& look, qreal dpr)
{
    // A state applies its own theme settings when made: make them all first.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (int i = 0; i < 2 * breedtes.size(); ++i) {
        // One state for each bar, 16 in all, so that a filter or message set for one width cannot
        // show up at another.
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
        vul(*staten.back());
    }
    zetLook(look);
    zetTaal(QStringLiteral("en"));
    // Holds the time still, so that the sheet does not depend on the moment it is made.
    Klok::nu() = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 14, 7)); };

    // With 8 widths this is 100 + 2 * (60 + 656) = 1532. The rows end at 68 + 2 * (52 + 656) =
    // 1484, so 48 remain below them.
    const qreal hoogte = 100 + 2 * (60 + breedtes.size() * rijHoogte);
    QImage beeld = leegBlad(hoogte, dpr, bladBreedte);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    tekst(p, {marge, 48}, QStringLiteral("Top bar: ") + look.naam, Letter::systeem(20, Gewicht::bold), Kleur::fg1());
    tekst(p, {marge, 68},
          QStringLiteral("Window widths 820 to 1440 between open side columns (bar = window - 416); device pixel ratio %1")
              .arg(dpr),
          Letter::systeem(12.5), Kleur::fg2());
    qreal y = 68;

    // Declared after staten and so destroyed before it: the bars go before the states they were
    // built from. The attribute lets show() lay everything out without a window appearing.
    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.resize(int(bladBreedte), int(hoogte));
    QList<QPair<qreal, QString>> onderschriften;
    // Runs on through both blocks without starting over; it must take exactly one state per bar.
    auto volgende = staten.begin();
    for (int deel = 0; deel < 2; ++deel) {
        y = blok(p, y, deel == 0 ? QStringLiteral("The same state at each width: ") + basis().onder
                                 : QStringLiteral("A different filter and message at each width"));
        for (int i = 0; i < breedtes.size(); ++i) {
            const qreal w = breedtes[i];
            const Geval& g = deel == 0 ? basis() : gevallen()[i];
            SchermStaat& s = **volgende++;
            g.zet(s);
            s.panelen().klapLinksIn(g.linksDicht);
            // Worked out after zet, since a scene may fold the right panel. At 820 with both
            // columns open it gives 404, at 1150 with the left one folded 920, at 1440 with the
            // right one folded 1210.
            const qreal balk = w - (g.linksDicht ? 22 : zij) - (s.panelen().rechtsIngeklapt.ongevolgd() ? 22 : zij);
            // The holder has the bar's size, while the VensterBreedte placed in it carries the
            // width of the whole window.
            auto* houder = new QWidget(&bord);
            houder->setGeometry(int(marge), int(y + 22), int(balk), 52);
            (new VensterBreedte(houder))->zetBreedte(w);
            auto* b = new Bovenbalk(HoofdschermDelen::bovenbalk(s), 900, houder);
            b->setGeometry(0, 0, int(balk), 52);
            // Kept for later: the captions are painted on the sheet itself once the widgets have
            // been rendered.
            onderschriften.append({y + 16, QStringLiteral("window %1 · bar %2%3")
                                               .arg(w)
                                               .arg(balk)
                                               .arg(deel == 0 ? QString() : QStringLiteral(" · ") + g.onder)});
            y += rijHoogte;
        }
    }
    // Shown only now, so that all the bars made above become visible along with their parent.
    bord.show();
    // The messages fade in over 0.2 s.
    rust(260);
    // Draws the children without the board's own background, which would otherwise cover the
    // headings already on the sheet. Board and sheet share one origin, so positions match.
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const auto& [oy, t] : onderschriften)
        tekst(p, {marge, oy}, t, Letter::systeem(11.5), Kleur::fg3());
    return beeld;
}

} // namespace

int topbalkBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("topbalk"), blad, uit);
}
