// The column row of the main screen at one window width: both sides open, the
// sidebar folded, the right panel folded, and both folded; with the transcript,
// the search box, the empty-feed hint and the chat pane in turn.

#include "Gallerij.h"
#include "Rust.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"
#include "screen/Bovenbalk.h"
#include "screen/Kolommen.h"
#include "screen/RechterPaneel.h"
#include "screen/VensterBreedte.h"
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

constexpr qreal venster = 1000;
constexpr qreal vensterHoogte = 420;
constexpr qreal bladBreedte = venster + 2 * marge;
constexpr qreal sceneHoogte = vensterHoogte + 56;

void vul(SchermStaat& s)
{
    s.motor().taal = QStringLiteral("en");
    s.motor().verbinding = MotorStaat::Verbinding::verbonden;
    s.motor().engineStaat = QStringLiteral("ready");
    s.motor().transcriptieAan = true;
    s.zijbalk().kanalen = QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "REG", "#4F8EF7", true},
                                                     {"2", "Geluid", "GEL", "#3FB68B", true},
                                                     {"3", "Licht", "LCH", "#E1A33F", true},
                                                     {"4", "Toneel", "TON", "#D64045", true}};
    s.zijbalk().groepen = QList<ZijbalkStaat::Groep>{{"17", "Techniek", {"2", "3"}, "#B4DB72"}};
}

void regels(SchermStaat& s)
{
    QList<TxRegel> tx;
    for (qint64 id = 1; id <= 12; ++id) {
        TxRegel r;
        r.id = id;
        r.ch = QString::number(1 + id % 4);
        r.text = showZinnen().at(id % showZinnen().size());
        r.rx = double(id);
        tx.append(r);
    }
    s.transcript().tx = tx;
}

struct Scene {
    QString titel;
    bool links = false;
    bool rechts = false;
    std::function<void(SchermStaat&)> zet;
};

const QList<Scene>& scenes()
{
    static const QList<Scene> lijst{
        {QStringLiteral("Both open: transcript, all channels"), false, false, [](SchermStaat& s) { regels(s); }},
        {QStringLiteral("Sidebar folded: search box over the feed"), true, false,
         [](SchermStaat& s) {
             regels(s);
             s.panelen().zoekOpen = true;
             s.panelen().zoekterm = QStringLiteral("cue");
         }},
        {QStringLiteral("Right panel folded: empty feed with its hint"), false, true, [](SchermStaat&) {}},
        {QStringLiteral("Both folded: the local chat"), true, true,
         [](SchermStaat& s) { s.panelen().filter = QStringLiteral("__chat__"); }},
    };
    return lijst;
}

QImage blad(const Look& look, qreal dpr)
{
    // A state applies its own theme settings when made: make them all first.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (int i = 0; i < scenes().size(); ++i) {
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
        vul(*staten.back());
    }
    zetLook(look);
    TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    Klok::nu() = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 14, 7)); };

    const qreal hoogte = 90 + scenes().size() * sceneHoogte;
    QImage beeld(QSize(int(bladBreedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(ThemaStaat::gedeeld().tokens().pagina);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    tekst(p, {marge, 40}, QStringLiteral("Columns: ") + look.naam, Letter::systeem(20, Gewicht::bold), Kleur::fg1());
    tekst(p, {marge, 60},
          QStringLiteral("Window %1 × %2; sides 208 open, 22 folded; device pixel ratio %3")
              .arg(venster)
              .arg(vensterHoogte)
              .arg(dpr),
          Letter::systeem(12.5), Kleur::fg2());

    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.resize(int(bladBreedte), int(hoogte));
    qreal y = 90;
    auto volgende = staten.begin();
    for (const Scene& sc : scenes()) {
        SchermStaat& s = **volgende++;
        sc.zet(s);
        s.panelen().linksIngeklapt = sc.links;
        s.panelen().rechtsIngeklapt = sc.rechts;
        tekst(p, {marge, y + 16}, sc.titel, Letter::systeem(13, Gewicht::semibold), Kleur::fg1());
        auto* houder = new QWidget(&bord);
        houder->setGeometry(int(marge), int(y + 28), int(venster), int(vensterHoogte));
        (new VensterBreedte(houder))->breedte = venster;
        auto* rij = new KolomRij(s, AppFeiten{}, houder);
        rij->zetRechterPaneel(new RechterPaneel(s));
        rij->setGeometry(houder->rect());
        y += sceneHoogte;
    }
    bord.show();
    // The empty-feed hint fades in 0.6 s to 1.0 s after it shows.
    rust(1150);
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int kolommenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kolommen"), blad, uit);
}
