// The sidebar's signal indicators: meters at sample levels in their three modes,
// the dot unlit, lit and breathing, and indicators fed from a level map; each
// at its own size and four times enlarged, drawn from the real widgets.

#include "Gallerij.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "sidebar/model/Niveaus.h"
#include "sidebar/view/SignaalIndicator.h"
#include "sidebar/view/SignaalMeter.h"
#include "sidebar/view/SignaalPunt.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

using namespace Gallerij;

// Paints the signal widgets in fixed states, with short-lived widgets set up one by one and handed
// to teken, which renders each at its own size and again enlarged. One HandKlok lives through the
// whole of blad and fixes the moment that moving widgets show; a section that shifts it sets it
// back to nu. The first sections set levels directly on a meter or dot, while the last feeds a
// Niveaus map and lets the indicators read from it. x runs along a row and y moves down per
// section.
constexpr qreal hoogte = 800;
constexpr qreal groot = 4;
constexpr qreal vak = 116;
// 0.3 s into a breath, so the simulated bars stand at different heights.
constexpr double nu = (978307200.0 + 1450 * 1.45 + 0.3) * 1000;

// The index must exist in keuzeKleuren(); the highest used here is 8, for the last indicator (i =
// 4, plus 4). The result depends on the current look, so zetLook has to come first. A colour that
// can't be normalised is used as it is.
QColor kanaalKleur(int i)
{
    const QString hex = Palet::keuzeKleuren().at(i);
    return Kleur::hex(Palet::normaliseerHex(hex, Palet::isLicht(), Palet::isCvd()).value_or(hex));
}

// One item: the widget at its size, enlarged beside it, and a caption below.
void teken(QPainter& p, QWidget& w, QPointF o, const QString& onder)
{
    w.render(&p, o.toPoint(), QRegion(), QWidget::DrawChildren);
    p.save();
    p.translate(o + QPointF(w.width() + 10, 0));
    // The painter is scaled and the widget painted again, so the enlargement shows real detail
    // instead of stretched pixels.
    p.scale(groot, groot);
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    // Restored before the outline is drawn, or its pen would be four times as thick.
    p.restore();
    // The enlarged frame's outline shows where the widget ends.
    p.setPen(QPen(Kleur::rand(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A widget 21 wide gets a frame 84 wide, starting 31 from the item's left edge. The half pixel
    // outwards keeps the line off the widget's own edge.
    p.drawRect(QRectF(o + QPointF(w.width() + 10, 0), QSizeF(w.size()) * groot).adjusted(-0.5, -0.5, 0.5, 0.5));
    tekst(p, o + QPointF(0, w.height() * groot + 16), onder, Letter::systeem(11), Kleur::fg3());
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Signal indicators: ") + look.naam,
                        QStringLiteral("Each at its size and enlarged %1 times; device pixel ratio %2").arg(groot).arg(dpr));
    // Made before the first widget, so they all find the fixed time.
    HandKlok klok(nu);

    y = kop(p, y, QStringLiteral("Meter, live, gate open: level 0, 0.25, 0.5, 0.667 (-20 and -40 dBFS), 1"));
    struct Live {
        bool open;
        double niveau;
        QString onder;
    };
    const QList<Live> live{{true, 0, "open, silent"},   {true, 0.25, "open, 0.25"},   {true, 0.5, "open, 0.5"},
                           {true, 2.0 / 3, "open, 0.667"}, {true, 1, "open, full"}};
    qreal x = marge;
    for (int i = 0; i < live.size(); ++i) {
        SignaalMeter m;
        m.zet(live[i].open, live[i].niveau, false, live[i].open ? Kleur::accent() : kanaalKleur(i));
        teken(p, m, {x, y + 8}, live[i].onder);
        x += vak + 10;
    }
    // 16 * 4 + 44 = 108: 8 above the item, 64 for the enlarged meter, 16 down to the caption and
    // 20 to spare.
    y += 16 * groot + 44;

    y = kop(p, y, QStringLiteral("Meter: gate closed, simulated (one channel speaking, no data), placeholder, hidden"));
    x = marge;
    {
        SignaalMeter dicht;
        dicht.zet(false, 2.0 / 3, false, kanaalKleur(5));
        teken(p, dicht, {x, y + 8}, QStringLiteral("closed, 0.667"));
        x += vak + 10;
        SignaalMeter m;
        m.zet(true, 0, true, Kleur::accent());
        teken(p, m, {x, y + 8}, QStringLiteral("simulated, 0.3 s"));
        x += vak + 10;
        // The clock moves before m2 is made and goes back once it is painted. The two simulated
        // meters thus differ by half a second, and the placeholder is painted at nu again.
        klok.zetNu(nu + 500);
        SignaalMeter m2;
        m2.zet(true, 0, true, Kleur::accent());
        teken(p, m2, {x, y + 8}, QStringLiteral("simulated, 0.8 s"));
        klok.zetNu(nu);
        x += vak + 10;
        SignaalMeter m3;
        m3.zet(false, 0, true, kanaalKleur(2));
        teken(p, m3, {x, y + 8}, QStringLiteral("placeholder"));
        x += vak + 10;
        SignaalMeter m4;
        m4.zet(false, 0, false, kanaalKleur(3));
        // At zero cover the frame from teken still marks where the meter is.
        m4.zetDekking(0);
        teken(p, m4, {x, y + 8}, QStringLiteral("hidden"));
    }
    y += 16 * groot + 44;

    y = kop(p, y, QStringLiteral("Dot: unlit, lit still (reduced motion), lit breathing at rest and at the top"));
    x = marge;
    {
        // 21 * 5 + 30 = 135: the dot at its size and enlarged, the 10 between them and 20 to the
        // next.
        const qreal breed = 21 * (groot + 1) + 30;
        SignaalPuntLive uit;
        uit.zet(false, kanaalKleur(0));
        teken(p, uit, {x, y + 8}, QStringLiteral("unlit"));
        x += breed;
        // The first value is milliseconds into a breath; 725 is half of the 1450 that a breath
        // lasts. The -1 is no time but asks for reduced motion, and std::max turns it into 0 for
        // the clock.
        const QList<std::pair<double, QString>> fasen{{-1, "lit, still"}, {0, "breath at rest"}, {725, "breath at top"}};
        for (int i = 0; i < fasen.size(); ++i) {
            klok.zetNu((978307200.0 + 1450 * 1.45) * 1000 + std::max(fasen[i].first, 0.0));
            SignaalPuntLive aan;
            aan.zetMinderBeweging(fasen[i].first < 0);
            aan.zet(true, kanaalKleur(i));
            teken(p, aan, {x, y + 8}, fasen[i].second);
            x += breed;
        }
        klok.zetNu(nu);
    }
    y += 21 * groot + 44;

    y = kop(p, y, QStringLiteral("Indicators over a level map: channels at -20 and -40 dBFS, a silent one, a group"));
    Niveaus niveaus;
    // rms is linear: 0.1 is 20 * log10(0.1) = -20 dBFS and 0.01 is -40. The 0.0005 of channel 3
    // comes to about -66, shown as the silent one.
    niveaus.neemRegel(R"(data: {"levels":[{"name":"1","rms":0.1,"gate_open":true},)"
                      R"({"name":"2","rms":0.01,"gate_open":false},{"name":"3","rms":0.0005,"gate_open":false}]})");
    struct Ind {
        QList<std::optional<QString>> namen;
        QString stijl;
        QString onder;
    };
    const QList<Ind> ind{{{"1"}, "meter", "ch 1, meter"},        {{"3"}, "meter", "ch 3, meter"},
                         {{"1", "2"}, "meter", "group 1+2, meter"}, {{"1"}, "dot", "ch 1, dot"},
                         {{"3"}, "dot", "ch 3, dot"}};
    x = marge;
    for (int i = 0; i < ind.size(); ++i) {
        SignaalIndicator w(niveaus, {ind[i].namen, kanaalKleur(i + 4), false, ind[i].stijl, false, "en"});
        // punt() can be null, as an indicator need not have a dot. Where there is one, it is held
        // still so that the breath doesn't affect the picture.
        if (w.punt())
            w.punt()->zetMinderBeweging(true);
        teken(p, w, {x, y + 8}, ind[i].onder);
        // The width depends on the style, so the step is taken from the widget itself and not from
        // a constant.
        x += w.width() * (groot + 1) + 30;
    }
    return beeld;
}

} // namespace

int metersBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("meters"), blad, uit);
}
