// The other computers: the right panel's list in every state, and the invitation
// dialog with a code, without one (waiting for the second Accept) and after a
// failed accept. From the real widgets.

#include "Gallerij.h"
#include "Rust.h"
#include "kit/LanInvoer.h"
#include "peers/view/AndereMacsLijst.h"
#include "peers/view/UitnodigingDialoog.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

// The list, the two dialogs and the taller third one take 170 + 360 + 360 + 440 = 1330 with their
// gaps; the other 230 is for the title and the four headings.
constexpr qreal hoogte = 1560;
constexpr int lijstBreedte = 260;
constexpr int lijstHoogte = 140;
constexpr int dialoogHoogte = 330;

// A fixed moment, so the time since a drop reads the same on every run.
const QDateTime nu = QDateTime::fromSecsSinceEpoch(1'800'000'000);

std::unique_ptr<SchermStaat> lijstStaat()
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    // The clock is replaced before valWeg gets it below, so the drop is reckoned from the same
    // fixed moment.
    s->nu = [] { return nu; };
    LanStaat& lan = s->lan();
    // Each peer gives one state of the list. The last one is not connected and gets no drop time
    // below, and its long name shows what a narrow list does with it.
    LanInvoer::meld(lan, {.peers = QList<QJsonObject>{
        {{"id", "foh"}, {"name", "FOH"}, {"connected", true}},
        {{"id", "regie"}, {"name", "Regie"}, {"connected", true}},
        {{"id", "studiob"}, {"name", "Studio B"}, {"connected", false}},
        {{"id", "lang"}, {"name", "Monitorregie achter het toneel, links naast de trap"}, {"connected", false}}}});
    LanInvoer::meld(lan, {.hosts = QList<QJsonObject>{{{"id", "studiob"}, {"name", "Studio B"}, {"addr", "10.0.0.7:8765"}},
                                      {{"id", "zaal"}, {"name", "Zaal"}, {"addr", "10.0.0.8:8765"}}}});
    LanInvoer::pauzeer(lan, {"regie"});
    // 125 seconds before the fixed moment, which is the 2:05 the section's heading speaks of.
    LanInvoer::valWeg(lan, s->nu, {{"studiob", nu.addSecs(-125)}});
    // Zaal is known only as a host, not as a peer, and is put halfway through connecting.
    LanInvoer::Peers(lan, s->peerVerbindingen()).host("zaal", "Zaal", {}, LanInvoer::Peers::Stand::verbindt);
    return s;
}

std::unique_ptr<SchermStaat> uitnodigingStaat(const QString& code)
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    LanInvoer::nodigUit(s->lan(), {{"from_id", "studiob"}, {"from_name", "Studio B"}, {"nonce", "n1"}, {"code", code}});
    return s;
}

// A framed area of the sheet that the dialog covers, as the main screen would.
QWidget* vlak(QWidget* bord, QRect r)
{
    auto* w = new QWidget(bord);
    // Lets the sheet's card show through around the dialog.
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setGeometry(r);
    return w;
}

QImage blad(const Look& look, qreal dpr)
{
    // Made before zetLook, because a state puts on its own theme settings when it is made and
    // would undo the look. Declared before the boards, so the states are destroyed after the
    // widgets that refer to them.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    staten.push_back(lijstStaat());
    staten.push_back(lijstStaat());
    staten.push_back(uitnodigingStaat(QStringLiteral("482 913")));
    staten.push_back(uitnodigingStaat(QString()));
    staten.push_back(uitnodigingStaat(QStringLiteral("482 913")));
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Other Macs, invitation: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));

    // One board per language, both as large as the sheet, so a widget set at the sheet's
    // coordinates lands there whichever board holds it. They are drawn over each other, hence no
    // background of their own.
    QWidget enBord;
    QWidget nlBord;
    for (QWidget* b : {&enBord, &nlBord}) {
        b->setAttribute(Qt::WA_DontShowOnScreen);
        b->setAttribute(Qt::WA_TranslucentBackground);
        b->resize(int(breedte), int(hoogte));
    }
    // Shows the board so that it is laid out, then moves the animation clock past any fade, so the
    // dialogs are not caught halfway through appearing.
    const auto teken = [&](QWidget& bord) {
        bord.show();
        rust();
        rondAf();
        bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    };

    y = kop(p, y, QStringLiteral("List (en, then nl): connected, paused, dropped 2:05 ago, lost, connecting"));
    // The language holds for the whole program, not for one widget, so it is set before each
    // widget is made and again before its board is drawn.
    zetTaal(QStringLiteral("en"));
    auto* en = new AndereMacsLijst(staten[0]->lan(), staten[0]->nu, {}, &enBord);
    en->setGeometry(int(marge), int(y), lijstBreedte, lijstHoogte);
    zetTaal(QStringLiteral("nl"));
    auto* nl = new AndereMacsLijst(staten[1]->lan(), staten[1]->nu, {}, &nlBord);
    // The second list starts at 28 + 260 + 60 = 348 and ends at 608, inside the right margin at
    // 792.
    nl->setGeometry(int(marge) + lijstBreedte + 60, int(y), lijstBreedte, lijstHoogte);
    y += lijstHoogte + 30;

    y = kop(p, y, QStringLiteral("Invitation with a code (en)"));
    zetTaal(QStringLiteral("en"));
    new UitnodigingDialoog(staten[2]->lan(), vlak(&enBord, QRect(int(marge), int(y), int(breedte - 2 * marge), dialoogHoogte)));
    y += dialoogHoogte + 30;
    y = kop(p, y, QStringLiteral("Without a code, after the first Accept (nl)"));
    zetTaal(QStringLiteral("nl"));
    auto* zonder =
        new UitnodigingDialoog(staten[3]->lan(), vlak(&nlBord, QRect(int(marge), int(y), int(breedte - 2 * marge), dialoogHoogte)));
    // Does in code what the first click on Accept would do.
    zonder->accepteer();
    y += dialoogHoogte + 30;
    y = kop(p, y, QStringLiteral("A failed accept: the Mac is on another network (nl)"));
    // 110 higher than the others, to leave room for the message about the failure. Dutch is still
    // on from the section above.
    auto* fout = new UitnodigingDialoog(staten[4]->lan(),
                                        vlak(&nlBord, QRect(int(marge), int(y), int(breedte - 2 * marge), dialoogHoogte + 110)));
    // The outcome is handed straight to the dialog, so this picture does not depend on a reply
    // from another computer.
    fout->verwerkAntwoord(UitnodigingUitkomst::anderNetwerk);

    // Dutch was set last, so English has to come back before the English board is drawn; that
    // board is in the image before Dutch returns.
    zetTaal(QStringLiteral("en"));
    teken(enBord);
    zetTaal(QStringLiteral("nl"));
    teken(nlBord);
    return beeld;
}

} // namespace

int andereMacsBladen(const QString& map, QTextStream& uit)
{
    return perLook(map, QStringLiteral("anderemacs"), blad, uit);
}
