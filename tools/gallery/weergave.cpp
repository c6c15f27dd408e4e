// The display page's tabs: General with its statistics block (fresh, and with
// system figures on and session figures off), Chat with choices made, Channel
// & group with the dot and with the meter at the other densities (a channel
// hidden, a colour chosen), and the keyword tab's place. The lamps stand at
// one moment of their breath. In English in every look; in Dutch and German in
// the dark and the light look.

#include "Gallerij.h"
#include "Rust.h"
#include "SchermBlad.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/ThemaStaat.h"
#include "settings/view/WeergavePagina.h"
#include "state/SchermStaat.h"

#include <QDir>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

struct WeergaveScene {
    const char* titel;
    const char* tab;
    QJsonObject weergave;
    bool kanalen = false;
};

void vulKanalen(SchermStaat& s)
{
    // Palette colours as the engine gives them, one from elsewhere (an older
    // showfile's) with its extra swatch, and the palette's last one chosen.
    s.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "REG", "#3288E0", true},
                                                     {"2", "Geluid", "GEL", "#B4DB72", true},
                                                     {"3", "Licht", "LCH", "#E1A33F", true},
                                                     {"4", "Toneelmeester", "TON", "#E676C9", true}});
    s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"2", "Geluid FOH"}});
    s.zijbalk().neemKanaalKleuren(QMap<QString, QString>{{"4", "#AB72A6"}});
    s.zijbalk().wisselKanaalVerborgen("3");
}

QImage weergaveBlad(const Look& look, qreal dpr, const QString& taal)
{
    const QList<WeergaveScene> scenes{
        {"General, nothing stored", "chat", {}},
        {"General: system figures with the load, no session figures, hits and notes",
         "chat",
         {{"showSystemStats", true}, {"showSystemStatsTotal", true}, {"showSessionStats", false},
          {"showKeywordHits", true}, {"showQuickNotes", true}}},
        {"Chat: large, relaxed, full names, dot, own chat left, relative time",
         "transcript",
         {{"textSize", "L"}, {"lineSpacing", "relaxed"}, {"tagStyle", "naam"}, {"showSpeakerDot", true},
          {"chatOwnSide", "left"}, {"relTime", true}}},
        {"Channel & group: the dot, detailed groups, a renamed and a hidden channel",
         "kanaalgroep",
         {{"groupDensity", "max"}},
         true},
        {"Channel & group: the meter, minimal channels, idle indicators hidden",
         "kanaalgroep",
         {{"signalStyle", "meter"}, {"channelDensity", "minimal"}, {"hideIdleIndicator", true}},
         true},
        {"Channel & group without channels: detailed channels, no indicator",
         "kanaalgroep",
         {{"signalStyle", "off"}, {"channelDensity", "max"}}},
        {"Keywords: the tab's place", "trefwoorden", {}},
    };
    zetTaal(taal);
    const int vensterBreedte = ladePaginaBreedte();
    // A state applies its own theme settings when made: make them all first, then put the look on.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (const WeergaveScene& sc : scenes) {
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
        SchermStaat& s = *staten.back();
        if (sc.kanalen)
            vulKanalen(s);
        s.lade().weergave.vervang(sc.weergave);
        s.lade().kiesWeergaveTab(QString::fromLatin1(sc.tab));
    }
    zetLook(look);
    zetTaal(taal);
    // One moment of the lamps' breath, a little past its rest.
    klok().zetNu(1'000'000'000.0 + 400);

    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    std::vector<QWidget*> vensters;
    std::vector<int> hoogtes;
    for (auto& s : staten) {
        auto* venster = new QWidget(&bord);
        auto* pagina = new WeergavePagina(s->lade(), s->zijbalk(), s->trefwoorden(), venster);
        const int h = pagina->heightForWidth(vensterBreedte) > 0 ? pagina->heightForWidth(vensterBreedte)
                                                                  : pagina->sizeHint().height();
        pagina->setGeometry(0, 0, vensterBreedte, h);
        venster->resize(vensterBreedte, h);
        vensters.push_back(venster);
        hoogtes.push_back(h);
    }
    qreal hoogte = 90;
    for (int h : hoogtes)
        hoogte += h + 56;
    const qreal bladBreedte = vensterBreedte + 2 * marge;
    bord.resize(int(bladBreedte), int(hoogte));

    QImage beeld(QSize(int(bladBreedte * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    beeld.fill(ThemaStaat::gedeeld().tokens().pagina);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    tekst(p, {marge, 40}, QStringLiteral("Display page (%1): %2").arg(taal, look.naam), Letter::systeem(20, Gewicht::bold),
          Kleur::fg1());
    tekst(p, {marge, 60}, QStringLiteral("Page %1 wide; device pixel ratio %2").arg(vensterBreedte).arg(dpr),
          Letter::systeem(12.5), Kleur::fg2());
    qreal y = 90;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        tekst(p, {marge, y + 16}, QString::fromLatin1(scenes[i].titel), Letter::systeem(13, Gewicht::semibold),
              Kleur::fg1());
        // The drawer's panel behind the page.
        p.fillRect(QRectF(marge, y + 28, vensterBreedte, hoogtes[size_t(i)]), Kleur::bg());
        vensters[size_t(i)]->move(int(marge), int(y + 28));
        y += hoogtes[size_t(i)] + 56;
    }
    bord.show();
    rust(0);
    klok().zetNu(1'000'000'000.0 + 400);
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int weergaveBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("weergave"),
                          [](const Look& l, qreal dpr) { return weergaveBlad(l, dpr, "en"); }, uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(weergaveBlad(look, dpr, taal),
                            QDir(map).filePath(QStringLiteral("weergave-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)),
                            uit))
                    return 1;
        }
    return 0;
}
