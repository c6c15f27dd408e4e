// The icon page: every icon of the tables at 14 and 24 points, the check-box
// and radio images, and cards standing on their shadows, in every look.

#include "Gallerij.h"
#include "look/IcoonTabel.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Schaduw.h"
#include "look/SVGIcoon.h"
#include "look/ThemaStaat.h"
#include "look/Vinkjes.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace Gallerij;

// Draws the icon sheet for one look: the icon tables, the check-box and radio images, and sample
// cards with their shadows. The sections share a running y: each takes the height where it starts,
// paints straight onto the sheet and returns where the next may begin. The look has to be set
// before painting, because the Kleur functions are called while the sections draw. iconenBladen
// hands the whole drawing to perLook as a callback taking a look and a pixel ratio.
constexpr qreal hoogte = 1330;



QStringList alleSleutels()
{
    // QHash gives its keys in no fixed order, so they are sorted to keep the sheet the same from
    // run to run. Sorting goes table by table, which keeps the data, extra and web icons in three
    // separate runs.
    QStringList uit;
    for (const QHash<QString, QString>* t : {&IcoonTabel::data(), &IcoonTabel::extra(), &IcoonTabel::web()}) {
        QStringList k = t->keys();
        k.sort();
        uit += k;
    }
    return uit;
}

qreal iconen(QPainter& p, qreal y)
{
    y = kop(p, y, QStringLiteral("Icons at 14 and 24 points (data, extra, web)"));
    const QStringList sleutels = alleSleutels();
    constexpr int kolommen = 6;
    const qreal kolom = (breedte - 2 * marge) / kolommen;
    constexpr qreal rij = 50;
    for (int i = 0; i < sleutels.size(); ++i) {
        // The remainder picks the column and the whole division the row: index 7 lands in column 1
        // of row 1.
        const QPointF o(marge + (i % kolommen) * kolom, y + (i / kolommen) * rij);
        const SVGIcoon* icoon = SVGIcoon::vind(sleutels[i]);
        if (icoon) {
            icoon->teken(p, Kleur::fg1(), QRectF(o + QPointF(0, 5), QSizeF(14, 14)));
            icoon->teken(p, Kleur::fg1(), QRectF(o + QPointF(22, 0), QSizeF(24, 24)));
            icoon->teken(p, Kleur::accent(), QRectF(o + QPointF(54, 5), QSizeF(14, 14)));
        }
        // A key for which no icon is found still gets its caption, in the live colour, so a gap in
        // the tables stands out.
        tekst(p, o + QPointF(0, 38), sleutels[i], Letter::systeem(10.5), icoon ? Kleur::fg3() : Kleur::live());
    }
    // Rounds up to whole rows: 13 keys in 6 columns give (13 + 5) / 6 = 3 rows, so 150 points.
    return y + ((sleutels.size() + kolommen - 1) / kolommen) * rij;
}

qreal vinkjes(QPainter& p, qreal y)
{
    y = kop(p, y, QStringLiteral("Check-box and radio images (fixed, not themed)"));
    const qreal schaal = p.device()->devicePixelRatioF();
    const QList<std::pair<QString, Vinkjes::Soort>> soorten{
        {QStringLiteral("bulk"), Vinkjes::Soort::bulk},
        {QStringLiteral("radio"), Vinkjes::Soort::radio},
        {QStringLiteral("vinkvak"), Vinkjes::Soort::vinkvak},
    };
    // Eight columns fit beside the 60 points kept for the kind's name; a ninth image would start
    // at the right margin.
    const qreal kolom = (breedte - 2 * marge - 60) / 8;
    for (const auto& [naam, soort] : soorten) {
        tekst(p, {marge, y + 13}, naam, Letter::systeem(11.5, Gewicht::medium), Kleur::fg2());
        const QStringList sleutels = Vinkjes::sleutels(soort);
        for (int i = 0; i < sleutels.size(); ++i) {
            const QPointF o(marge + 60 + i * kolom, y);
            p.drawImage(o, Vinkjes::beeld(soort, sleutels[i], schaal));
            tekst(p, o + QPointF(0, 30), sleutels[i], Letter::systeem(9.5), Kleur::fg3());
        }
        y += 44;
    }
    return y;
}

void kaart(QPainter& p, const QRectF& vak, qreal hoek, const QList<Schaduw>& schaduwen, const QString& titel)
{
    // The shadows go first, because the card's own fill has to cover their middle.
    for (const Schaduw& s : schaduwen)
        s.teken(p, vak);
    p.setPen(QPen(Kleur::rand(), 1));
    p.setBrush(Kleur::verhoogd());
    // The half-point inset keeps the one-point border inside vak instead of straddling its edge.
    p.drawRoundedRect(vak.adjusted(0.5, 0.5, -0.5, -0.5), hoek, hoek);
    tekst(p, vak.topLeft() + QPointF(16, 26), titel, Letter::systeem(13, Gewicht::semibold), Kleur::fg1());
    if (const SVGIcoon* i = SVGIcoon::vind(QStringLiteral("kruis")))
        i->teken(p, Kleur::fg2(), QRectF(vak.right() - 30, vak.top() + 14, 14, 14));
}

qreal schaduwen(QPainter& p, qreal y)
{
    y = kop(p, y, QStringLiteral("Cards on their shadows"));
    y += 20;
    // The last number of each shadow repeats the corner radius given to the card, 12 here and 7
    // below; change them together or the shadow's corners no longer match.
    kaart(p, QRectF(marge + 20, y, 360, 170), 12, {{0, 2, 6, 0.35, 12}, {0, 24, 60, 0.45, 12}},
          QStringLiteral("Dialog (2/6/0.35 + 24/60/0.45)"));
    kaart(p, QRectF(marge + 440, y, 300, 90), 7, {{0, 1, 3, 0.3, 7}, {0, 4, 16, 0.35, 7}},
          QStringLiteral("Popover (1/3/0.3 + 4/16/0.35)"));
    kaart(p, QRectF(marge + 440, y + 120, 300, 60), 7, {{0, 16, 42, 0.42, 7}},
          QStringLiteral("Hint balloon (16/42/0.42)"));
    // A tinted dot: one white bitmap for every colour.
    for (int i = 0; i < 4; ++i) {
        const QColor c = QList<QColor>{Kleur::accent(), Kleur::signaal(), Kleur::live(), Kleur::info()}.at(i);
        const QRectF dot(marge + 440 + i * 40, y + 220, 9, 9);
        // The radius 4.5 is half the dot's 9 points, which makes the shadow's shape a circle like
        // the dot.
        Schaduw{0, 0, 14, 0.45, 4.5, c, true}.teken(p, dot);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(dot);
    }
    return y + 260;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    qreal y = bladTitel(p, QStringLiteral("Icons: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));
    y = iconen(p, y);
    y = vinkjes(p, y);
    // The last section, so the height it returns is not needed.
    schaduwen(p, y);
    return beeld;
}

} // namespace

int iconenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("iconen"), blad, uit);
}
