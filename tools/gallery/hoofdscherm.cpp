// The whole native main screen at one window size: at work with both sides
// open, with the right panel folded and the more-menu open, and with the
// new-session question over it.

#include "Gallerij.h"
#include "Rust.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"
#include "screen/Bovenbalk.h"
#include "screen/Hoofdscherm.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

constexpr qreal venster = 1180;
constexpr qreal vensterHoogte = 640;
constexpr qreal bladBreedte = venster + 2 * marge;
constexpr qreal sceneHoogte = vensterHoogte + 56;

void vul(SchermStaat& s)
{
    s.motor().taal = QStringLiteral("en");
    s.motor().verbinding = MotorStaat::Verbinding::verbonden;
    s.motor().engineStaat = QStringLiteral("ready");
    s.motor().transcriptieAan = true;
    s.opstart().opgestart = true;
    s.zijbalk().kanalen = QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "REG", "#4F8EF7", true},
                                                     {"2", "Geluid", "GEL", "#3FB68B", true},
                                                     {"3", "Licht", "LCH", "#E1A33F", true},
                                                     {"4", "Toneel", "TON", "#D64045", true}};
    s.zijbalk().groepen = QList<ZijbalkStaat::Groep>{{"17", "Techniek", {"2", "3"}, "#B4DB72"}};
    QList<TxRegel> tx;
    for (qint64 id = 1; id <= 30; ++id) {
        TxRegel r;
        r.id = id;
        r.ch = QString::number(1 + id % 4);
        r.text = showZinnen().at(id % showZinnen().size());
        r.rx = double(id);
        tx.append(r);
    }
    s.transcript().tx = tx;
    TrefwoordTreffer t;
    t.id = 1;
    t.tijd = QStringLiteral("20:13:52");
    t.ch = QStringLiteral("1");
    t.trefwoord = QStringLiteral("go");
    t.fragment = QStringLiteral("Lights 14 go");
    t.regelId = 28;
    s.transcript().trefwoordTreffers = QList<TrefwoordTreffer>{t};
    s.transcript().snelNotities = QList<QJsonObject>{{{"id", 1}, {"text", "Pyro checked"}, {"time", "20:02"}}};
}

struct Scene {
    QString titel;
    std::function<void(SchermStaat&)> zet;
};

const QList<Scene>& scenes()
{
    static const QList<Scene> lijst{
        {QStringLiteral("At work: both sides open"), [](SchermStaat&) {}},
        {QStringLiteral("Right panel folded, the more-menu open"),
         [](SchermStaat& s) {
             s.panelen().rechtsIngeklapt = true;
             s.panelen().meerOpen = true;
         }},
        {QStringLiteral("Sidebar folded, the new-session question"),
         [](SchermStaat& s) {
             s.panelen().linksIngeklapt = true;
             s.panelen().bevestigNieuweSessie = true;
         }},
    };
    return lijst;
}

QImage blad(const Look& look, qreal dpr)
{
    const QString weergave = QStringLiteral(R"({"showKeywordHits":true,"showQuickNotes":true})");
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (int i = 0; i < scenes().size(); ++i) {
        staten.push_back(std::make_unique<SchermStaat>(
            SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_settings"), weergave}}}));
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
    tekst(p, {marge, 40}, QStringLiteral("Main screen: ") + look.naam, Letter::systeem(20, Gewicht::bold), Kleur::fg1());
    tekst(p, {marge, 60},
          QStringLiteral("Window %1 × %2; device pixel ratio %3").arg(venster).arg(vensterHoogte).arg(dpr),
          Letter::systeem(12.5), Kleur::fg2());

    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.resize(int(bladBreedte), int(hoogte));
    qreal y = 90;
    auto volgende = staten.begin();
    for (const Scene& sc : scenes()) {
        SchermStaat& s = **volgende++;
        sc.zet(s);
        tekst(p, {marge, y + 16}, sc.titel, Letter::systeem(13, Gewicht::semibold), Kleur::fg1());
        auto* scherm = new Hoofdscherm(s, AppFeiten{}, [] {}, &bord);
        scherm->setGeometry(int(marge), int(y + 28), int(venster), int(vensterHoogte));
        y += sceneHoogte;
    }
    bord.show();
    // Fades (menu, dialog, hint) are over after this.
    rust(1150);
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int hoofdschermBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("hoofdscherm"), blad, uit);
}
