// The whole sidebar over a scripted screen state: groups (one collapsed, one
// holding a computer's chat), channels in no group (one selected, one without its
// device), two connected computers with a channel of the same name, each under its
// name, their chats, and the local chat; in the three densities, then a name
// being edited with its palette open and a hovered row.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "kit/LanInvoer.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "Rust.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;

constexpr qreal hoogte = 1660;

// The local chat under the operator's own name: unnamed it would take the first computer's.
QMap<QString, QString> opslag()
{
    return {{QStringLiteral("qn_chatName"), QStringLiteral("Chat")}};
}

void vul(SchermStaat& s, const QString& dichtheid, const QString& stijl)
{
    s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{
        {"1", "Regie", "RG", "#3288E0", true},     {"2", "Geluid FOH", "GL", "#B4DB72", true},
        {"3", "Licht", "LI", "#FCB2A5", false},    {"4", "Video en projectie achter", "VI", "#E676C9", true},
        {"5", "Toneelmeester", "TM", "#A0902A", true}, {"6", "Inspiciënt", "IN", "#C3CFF9", false},
    });
    s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"5", "Toneel"}});
    QList<QJsonObject> groepen;
    for (const QJsonValue& v : QJsonDocument::fromJson(R"([
        {"id":1001,"name":"Techniek","chIds":["2","3","chat:h1"],"color":"#3288E0"},
        {"id":1002,"name":"Cast","chIds":["5"],"color":"#E676C9"}])")
                                   .array())
        groepen << v.toObject();
    s.zijbalk().groepenUitRuw(groepen);
    s.zijbalk().wisselGroepIngeklapt("1002");
    // Two computers with a channel of the same name; the first has one without its device.
    LanInvoer::Peers peers(s.lan(), s.peerVerbindingen());
    peers.host("h1", "FOH-Mac",
               {QJsonObject{{"id", 1}, {"name", "Zaalregie"}, {"short", "ZR"}, {"color", "#DEADFD"}},
                QJsonObject{{"id", 2}, {"name", "Podium"}, {"short", "PO"}, {"color", "#B4DB72"}, {"device_ok", false}}});
    peers.host("h2", "Toren", {QJsonObject{{"id", 1}, {"name", "Zaalregie"}, {"short", "ZR"}, {"color", "#FCB2A5"}}});
    s.panelen().kiesFilter(QStringLiteral("1"));
    s.lade().weergave.vervang(QJsonObject{{"channelDensity", dichtheid}, {"signalStyle", stijl}});
    s.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", "2"}, {"active", true}});
    s.niveaus.neemRegel(
        R"(data: {"levels":[{"name":"1","rms":0.1,"gate_open":true},{"name":"4","rms":0.02,"gate_open":false}]})");
    QList<TxRegel> regels;
    for (qint64 id = 1; id <= 7; ++id) {
        TxRegel r;
        r.id = id;
        r.ch = id == 7 ? QStringLiteral("4") : QStringLiteral("1");
        r.text = showZinnen().at(id - 1);
        regels.append(r);
    }
    geefRegels(s, regels);
}

// The sidebar on the column's own colour.
void teken(QPainter& p, Zijbalk& z, QPointF o, const QString& onder)
{
    tekst(p, o + QPointF(8, -8), onder, Letter::systeem(11), Kleur::fg3());
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::zij());
    p.drawRoundedRect(QRectF(o, QSizeF(z.width(), z.height())), 8, 8);
    p.restore();
    z.render(&p, o.toPoint(), QRegion(), QWidget::DrawChildren);
}

void zweef(QWidget* w)
{
    const QPointF plek(30, w->height() / 2.0);
    QEnterEvent e(plek, plek, w->mapToGlobal(plek));
    QCoreApplication::sendEvent(w, &e);
}

QImage blad(const Look& look, qreal dpr)
{
    // A screen state applies its own theme settings: the look goes on after them.
    struct Kolom {
        QString dichtheid;
        QString stijl;
        std::unique_ptr<SchermStaat> staat;
        std::unique_ptr<Zijbalk> zijbalk;
    };
    QList<std::pair<QString, QString>> soorten{{"minimal", "dot"}, {"normal", "dot"}, {"max", "meter"}};
    std::vector<Kolom> kolommen;
    zetTaal(QStringLiteral("nl"));
    for (const auto& [d, st] : soorten) {
        Kolom k{d, st, std::make_unique<SchermStaat>(SchermStaat::Opties{true, opslag()}), nullptr};
        vul(*k.staat, d, st);
        kolommen.push_back(std::move(k));
    }
    auto bewerk = std::make_unique<SchermStaat>(SchermStaat::Opties{true, opslag()});
    vul(*bewerk, "normal", "meter");
    auto engels = std::make_unique<SchermStaat>(SchermStaat::Opties{true, opslag()});
    vul(*engels, "normal", "dot");
    engels->panelen().kiesFilter(QStringLiteral("__chat__"));
    zetLook(look);
    for (Kolom& k : kolommen)
        k.zijbalk = std::make_unique<Zijbalk>(Zijbalk::Modellen{k.staat->zijbalk(), k.staat->panelen(), k.staat->lan(), k.staat->transcript(), k.staat->lade(), k.staat->opdrachten(), k.staat->audioOmgeving(), k.staat->niveaus, k.staat->rondleiding().voorbeeldGroep});
    Zijbalk bewerkZij(Zijbalk::Modellen{bewerk->zijbalk(), bewerk->panelen(), bewerk->lan(), bewerk->transcript(), bewerk->lade(), bewerk->opdrachten(), bewerk->audioOmgeving(), bewerk->niveaus, bewerk->rondleiding().voorbeeldGroep});
    Zijbalk engelsZij(Zijbalk::Modellen{engels->zijbalk(), engels->panelen(), engels->lan(), engels->transcript(), engels->lade(), engels->opdrachten(), engels->audioOmgeving(), engels->niveaus, engels->rondleiding().voorbeeldGroep});
    rust();
    bewerk->zijbalk().beginKanaalBewerken(QStringLiteral("root|4"), QStringLiteral("Video en projectie achter"));
    bewerk->zijbalk().zetBewerkNaam(QStringLiteral("Video"));
    bewerk->zijbalk().kiesBewerkKleur(QStringLiteral("#DEADFD"));
    rust();
    zweef(engelsZij.rij(QStringLiteral("groep:1001")));
    // The gear fades in 0.45 s after the pointer came, over 0.18 s.
    rust(750);

    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Sidebar: ") + look.naam,
                        QStringLiteral("Minimal, normal and max density; device pixel ratio %1").arg(dpr));
    y = kop(p, y, QStringLiteral("Densities: dot, dot, meter; channel 1 selected, 3 and 6 without device"));
    qreal x = marge;
    qreal laagste = 0;
    for (Kolom& k : kolommen) {
        teken(p, *k.zijbalk, {x, y + 24}, k.dichtheid);
        laagste = std::max(laagste, qreal(k.zijbalk->height()));
        x += ZijbalkMaat::breedte + 30;
    }
    y += 24 + laagste;
    y = kop(p, y, QStringLiteral("Editing a name with the palette open; English, chat selected, group header hovered"));
    teken(p, bewerkZij, {marge, y + 24}, QStringLiteral("edit row"));
    // The language is the whole program's: the English one is drawn after the switch.
    zetTaal(QStringLiteral("en"));
    rust();
    teken(p, engelsZij, {marge + ZijbalkMaat::breedte + 30, y + 24}, QStringLiteral("en, hover"));
    return beeld;
}

} // namespace

int zijbalkBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("zijbalk"), blad, uit);
}
