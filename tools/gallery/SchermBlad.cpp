#include "SchermBlad.h"

#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"
#include "Rust.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/Vind.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/SysteemPagina.h"
#include "screen/view/Bovenbalk.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QDateTime>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace Gallerij {

void vulScherm(SchermStaat& s, int regels)
{
    s.motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
    s.motor().verwerkEngine(QJsonObject{{"state", QStringLiteral("ready")}});
    s.motor().transcriptieGemeld(true);
    s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "REG", "#4F8EF7", true},
                                                     {"2", "Geluid", "GEL", "#3FB68B", true},
                                                     {"3", "Licht", "LCH", "#E1A33F", true},
                                                     {"4", "Toneel", "TON", "#D64045", true}});
    s.zijbalk().groepenUitRuw({QJsonObject{{"id", "17"}, {"name", "Techniek"}, {"chIds", QJsonArray{"2", "3"}}, {"color", "#B4DB72"}}});
    QList<TxRegel> tx;
    for (qint64 id = 1; id <= regels; ++id) {
        TxRegel r;
        r.id = id;
        r.ch = QString::number(1 + id % 4);
        r.text = showZinnen().at(id % showZinnen().size());
        r.rx = double(id);
        tx.append(r);
    }
    geefRegels(s, tx);
}

void geefRegels(SchermStaat& s, const QList<TxRegel>& regels)
{
    // The pages run on the real planner; these reveals run on one of their own, at once.
    HandPlanner planner;
    ontvangRegels(s.transcript(), s.ontvangst, regels);
    planner.verstrijk(std::chrono::hours(1));
}

void naBoot()
{
    ThemaStaat::gedeeld().zetOpstartBeeld(false);
}

int ladePaginaBreedte()
{
    static QHash<QString, int> breedten;
    const QString taal = TaalStaat::gedeeld().ui();
    if (const auto it = breedten.constFind(taal); it != breedten.constEnd())
        return *it;
    // A state puts on the look its store holds: the page's look comes back after.
    ThemaStaat& thema = ThemaStaat::gedeeld();
    const bool licht = thema.licht.ongevolgd(), hc = thema.hc.ongevolgd(), cvd = thema.cvd.ongevolgd(),
               opstart = thema.opstartBeeld.ongevolgd();
    int breedte = 0;
    {
        SchermStaat s(SchermStaat::Opties{.overstapAan = false,
                                          .opslag = QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}});
        vulScherm(s, 0);
        s.lade().kiesInstellingenPagina(QStringLiteral("systeem"));
        s.lade().openInstellingen();
        QWidget venster;
        venster.setAttribute(Qt::WA_DontShowOnScreen);
        venster.resize(820, 560);
        (new Hoofdscherm(s, AppFeiten{}, [] {}, &venster))->setGeometry(venster.rect());
        venster.show();
        rust();
        rondAf();
        rust();
        if (const SysteemPagina* pagina = getoond<SysteemPagina>(&venster))
            breedte = pagina->width();
    }
    thema.zetLicht(licht);
    thema.zetHc(hc);
    thema.zetCvd(cvd);
    thema.zetOpstartBeeld(opstart);
    // Without a drawer to measure, the widest it can give.
    if (breedte <= 0)
        breedte = InstellingenLade::maxBreedte - InstellingenLade::menuBreedte;
    breedten.insert(taal, breedte);
    return breedte;
}

namespace {

QImage eenBlad(const SchermBlad& blad, const QList<SchermScene>& scenes, const Look& look, qreal dpr)
{
    // A state applies its own theme settings when made: make them all first.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        // The tour is done: a page that shows it asks for it itself.
        QMap<QString, QString> opslag{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}};
        if (!blad.weergave.isEmpty())
            opslag.insert(QStringLiteral("qn_settings"), blad.weergave);
        staten.push_back(std::make_unique<SchermStaat>(
            SchermStaat::Opties{.overstapAan = false, .opslag = opslag, .stemmenHub = blad.stemmenHub}));
    }
    zetLook(look);
    zetTaal(QStringLiteral("en"));
    Klok::nu() = [] { return QDateTime(QDate(2026, 3, 14), QTime(20, 14, 7)); };

    const qreal sceneHoogte = blad.venster.height() + 56;
    const qreal bladBreedte = blad.venster.width() + 2 * marge;
    const qreal hoogte = 90 + scenes.size() * sceneHoogte;
    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.resize(int(bladBreedte), int(hoogte));
    QList<QWidget*> vensters;
    qreal y = 90;
    auto volgende = staten.begin();
    for (const SchermScene& sc : scenes) {
        SchermStaat& s = **volgende++;
        sc.zet(s);
        auto* venster = new QWidget(&bord);
        venster->setGeometry(int(marge), int(y + 28), blad.venster.width(), blad.venster.height());
        blad.maak(s, venster);
        vensters << venster;
        y += sceneHoogte;
    }
    bord.show();
    rust(blad.rustMs);
    // With many large windows one turn of the loop can outlast the rest, and a
    // wrapped text's new height climbs its layouts one turn a level: a few
    // more turns let every page settle before it is drawn.
    for (int keer = 0; keer < 10; ++keer) {
        QCoreApplication::sendPostedEvents();
        rust();
    }

    if (pas()) {
        // Nothing is kept: each window is drawn on its own, so a page of many
        // large windows costs one window's image.
        QImage beeld(blad.venster * dpr, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        for (QWidget* venster : std::as_const(vensters)) {
            beeld.fill(ThemaStaat::gedeeld().tokens().pagina);
            venster->render(&beeld, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        return QImage();
    }

    QImage beeld(QSize(int(bladBreedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(ThemaStaat::gedeeld().tokens().pagina);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    tekst(p, {marge, 40}, blad.titel + QStringLiteral(": ") + look.naam, Letter::systeem(20, Gewicht::bold),
          Kleur::fg1());
    tekst(p, {marge, 60},
          QStringLiteral("Window %1 × %2; %3device pixel ratio %4")
              .arg(blad.venster.width())
              .arg(blad.venster.height())
              .arg(blad.onder.isEmpty() ? QString() : blad.onder + QStringLiteral("; "))
              .arg(dpr),
          Letter::systeem(12.5), Kleur::fg2());
    y = 90;
    for (const SchermScene& sc : scenes) {
        tekst(p, {marge, y + 16}, sc.titel, Letter::systeem(13, Gewicht::semibold), Kleur::fg1());
        y += sceneHoogte;
    }
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

QImage schermBlad(const SchermBlad& blad, const QList<SchermScene>& scenes, const Look& look, qreal dpr)
{
    // The fit check sees every scene at the narrowest window too.
    constexpr int smalsteVenster = 820;
    if (pas() && blad.ookSmal && blad.venster.width() > smalsteVenster) {
        SchermBlad smal = blad;
        smal.venster.setWidth(smalsteVenster);
        (void)eenBlad(smal, scenes, look, dpr);
    }
    return eenBlad(blad, scenes, look, dpr);
}

} // namespace Gallerij
