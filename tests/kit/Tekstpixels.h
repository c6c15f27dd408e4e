#pragma once

#include "kit/Contrast.h"
#include "look/TekstLijn.h"

#include <QImage>
#include <QList>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <typeinfo>

// How a widget's own text stands out from what lies right under it, read from
// the text's pixels alone. The window is painted as it is, with the glyphs left
// out (what lies under them), and with them in opaque white and in black: the
// difference of those two is how much of a pixel the glyphs cover, so the
// text's colour as it lands (its pen, opacity and any veil) comes back whole
// from a smoothed edge pixel too. An icon or a border beside the text plays no part.
namespace Tekstpixels {

struct Meting {
    const QWidget* widget = nullptr;
    QString tekst;
    double verhouding = 0; // the lowest the text reaches on what lies under it
    QColor voor;
    QColor achter;
    int pixels = 0; // the text's pixels that show in the window

    QString beschrijving() const
    {
        return QStringLiteral("%1 '%2': %3 on %4, %5:1")
            .arg(QString::fromLatin1(typeid(*widget).name()), tekst.left(40), voor.name(), achter.name())
            .arg(verhouding, 0, 'f', 2);
    }
};

namespace detail {

// w painted at 1x the way set, into an image of its size (or the part vak of it).
inline QImage beeld(QWidget* w, Getekend::Wijze wijze, QWidget::RenderFlags vlaggen, const QRect& vak,
                    Qt::GlobalColor grond = Qt::transparent, QStringList* teksten = nullptr)
{
    Getekend::zetWijze(wijze);
    if (teksten)
        Getekend::zetLuisteraar([teksten](const QString& t) { teksten->append(t); });
    QImage uit(vak.size(), QImage::Format_ARGB32_Premultiplied);
    uit.fill(grond);
    w->render(&uit, {}, QRegion(vak), vlaggen);
    Getekend::zetLuisteraar({});
    Getekend::zetWijze(Getekend::Wijze::gewoon);
    return uit;
}

// The paints of w in each way, again while a text changed between them (a
// clock turned a second).
inline std::array<QImage, 4> beelden(QWidget* w, QWidget::RenderFlags vlaggen, const QRect& vak, Qt::GlobalColor grond)
{
    using W = Getekend::Wijze;
    std::array<QImage, 4> uit;
    for (int poging = 0; poging < 5; ++poging) {
        std::array<QStringList, 4> teksten;
        int i = 0;
        for (const W wijze : {W::gewoon, W::zonder, W::wit, W::zwart}) {
            uit[i] = beeld(w, wijze, vlaggen, vak, grond, &teksten[i]);
            ++i;
        }
        if (teksten[0] == teksten[1] && teksten[0] == teksten[2] && teksten[0] == teksten[3])
            break;
    }
    return uit;
}

} // namespace detail

// The paints of a window with and without its texts, at 1x.
struct Venster {
    QWidget* venster = nullptr;
    QRect vak; // the part painted, in the window
    QImage zo;
    QImage zonder;
    QImage wit;
    QImage zwart;

    explicit Venster(QWidget* v, QRect deel = {})
        : venster(v)
        , vak(deel.isEmpty() ? v->rect() : deel)
    {
        // On black, as the screen shows a window.
        auto [a, b, c, d] = detail::beelden(v, QWidget::DrawWindowBackground | QWidget::DrawChildren, vak, Qt::black);
        zo = std::move(a);
        zonder = std::move(b);
        wit = std::move(c);
        zwart = std::move(d);
    }

    // w's own text (its children's left out) as it shows in the window; no
    // pixels when none of it shows.
    Meting meet(QWidget* w, const QString& tekst) const
    {
        Meting m;
        m.widget = w;
        m.tekst = tekst;
        const QRect eigen = w->rect();
        const QImage wit_w = detail::beeld(w, Getekend::Wijze::wit, QWidget::RenderFlags(), eigen);
        const QImage zwart_w = detail::beeld(w, Getekend::Wijze::zwart, QWidget::RenderFlags(), eigen);
        const QPoint hoek = w->mapTo(venster, QPoint()) - vak.topLeft();
        // Where the glyphs cover a pixel all but whole, its colour holds the text's
        // as it lands, whatever way it was blended; a short text that covers no
        // pixel so fully is read from its best covered pixels.
        QList<std::pair<double, std::pair<QRgb, QRgb>>> gezien;
        QList<std::pair<double, std::pair<QRgb, QRgb>>> deels;
        for (int y = 0; y < eigen.height(); ++y)
            for (int x = 0; x < eigen.width(); ++x) {
                if (wit_w.pixel(x, y) == zwart_w.pixel(x, y))
                    continue;
                const QPoint p = hoek + QPoint(x, y);
                if (!zo.rect().contains(p))
                    continue;
                // How much of the pixel the glyphs cover as the window shows it: none
                // where a child or another layer lies over it.
                const QRgb w1 = wit.pixel(p);
                const QRgb z1 = zwart.pixel(p);
                const double dekking = std::max({qRed(w1) - qRed(z1), qGreen(w1) - qGreen(z1), qBlue(w1) - qBlue(z1)}) / 255.0;
                if (dekking < 0.6)
                    continue;
                const QRgb a = zo.pixel(p);
                const QRgb b = zonder.pixel(p);
                const auto kanaal = [dekking](int voor, int onder) {
                    return std::clamp(int(std::lround(onder + (voor - onder) / dekking)), 0, 255);
                };
                const QRgb inkt = qRgb(kanaal(qRed(a), qRed(b)), kanaal(qGreen(a), qGreen(b)), kanaal(qBlue(a), qBlue(b)));
                (dekking >= 0.95 ? gezien : deels).append({contrast(QColor(inkt), QColor(b)), {inkt, b}});
            }
        if (gezien.isEmpty())
            gezien = deels;
        m.pixels = int(gezien.size());
        if (gezien.isEmpty())
            return m;
        // The lowest the text reaches, a stray pixel at an edge of what lies
        // under it (the rounding of a pill) left out.
        std::sort(gezien.begin(), gezien.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        const auto& laagste = gezien.at(gezien.size() / 50);
        m.verhouding = laagste.first;
        m.voor = QColor(laagste.second.first);
        m.achter = QColor(laagste.second.second);
        return m;
    }
};

} // namespace Tekstpixels
