// What a transcript row's text costs: laying it out, drawing it, and laying
// out a full window of rows again at a new width.
#include "look/Letter.h"
#include "look/TekstZetsel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using Klok = std::chrono::steady_clock;

namespace {

// Average cost of one of n steps, in microseconds: 5000 rows in 100 ms give 20. The clock is read
// here, before printf runs, so printing stays out of the figure; n must not be zero.
double usPer(Klok::time_point begin, long n)
{
    return std::chrono::duration<double, std::micro>(Klok::now() - begin).count() / double(n);
}

// Twelve words with two keyword marks, numbered so no two rows are alike.
QList<TekstDeel> rij(int i)
{
    TekstDeel::Markering m{Qt::white, QColor(214, 64, 69)};
    return {
        {QStringLiteral("Standby licht %1 en geluid, volgspot twee pakt de ").arg(i)},
        {QStringLiteral("zanger"), m},
        {QStringLiteral(" op links bij ")},
        {QStringLiteral("cue %1").arg(i % 90), m},
        {QStringLiteral(" nu")},
    };
}

} // namespace

int main(int argc, char** argv)
{
    // A platform named in the environment wins; otherwise no display is needed. This has to come
    // before QApplication, which picks its platform while it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    TekstOpmaak opmaak;
    opmaak.letter = Letter::systeem(13);
    opmaak.regelhoogte = 20;
    opmaak.kleur = QColor(230, 232, 236);

    // The texts are built before any clock starts, so string building is not measured. The last
    // two printed lines spell out 350, so a change here must be made there too.
    constexpr int rijen = 350;
    std::vector<QList<TekstDeel>> inhoud;
    for (int i = 0; i < rijen; ++i)
        inhoud.push_back(rij(i));
    // Warm the font caches once, as a running feed has.
    TekstZetsel(inhoud[0], opmaak, 600);

    {
        constexpr int n = 5000;
        const auto begin = Klok::now();
        // Each pass includes destroying the row. The index wraps, so 5000 passes go through the
        // 350 rows 14 times and then take the first 100 again.
        for (int i = 0; i < n; ++i)
            TekstZetsel z(inhoud[i % rijen], opmaak, 600);
        std::printf("layout of one row (12 words, 2 marks) at 600 px: %.1f us/row\n", usPer(begin, n));
    }

    std::vector<std::unique_ptr<TekstZetsel>> venster;
    for (int i = 0; i < rijen; ++i)
        venster.push_back(std::make_unique<TekstZetsel>(inhoud[i], opmaak, 600));

    for (qreal dpr : {1.0, 2.0}) {
        // The image is sized in device pixels, 1240 by 120 at 2x, while the ratio set on it before
        // the painter opens keeps the drawing coordinates logical.
        QImage beeld(QSize(620, 60) * dpr, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(dpr);
        beeld.fill(Qt::black);
        QPainter p(&beeld);
        constexpr int n = 5000;
        const auto begin = Klok::now();
        for (int i = 0; i < n; ++i)
            venster[i % rijen]->teken(p, QPointF(10, 10));
        std::printf("paint of one laid-out row at %gx: %.1f us/row\n", dpr, usPer(begin, n));
    }

    {
        constexpr int rondes = 20;
        const auto begin = Klok::now();
        for (int r = 0; r < rondes; ++r) {
            // Even rounds use 760 and odd rounds 420, so no call gets the width its row already
            // has, starting from 600.
            const qreal breedte = r % 2 ? 420 : 760;
            for (auto& z : venster)
                z->zet(breedte);
        }
        std::printf("350 rows re-broken at a new width: %.2f ms per window\n", usPer(begin, rondes) / 1000.0);
    }
    {
        constexpr int rondes = 10;
        const auto begin = Klok::now();
        // The same two widths as above, so both figures compare; here the time also covers freeing
        // the row being replaced.
        for (int r = 0; r < rondes; ++r) {
            for (int i = 0; i < rijen; ++i)
                venster[i] = std::make_unique<TekstZetsel>(inhoud[i], opmaak, r % 2 ? 420 : 760);
        }
        std::printf("350 rows laid out from scratch: %.2f ms per window\n", usPer(begin, rondes) / 1000.0);
    }
    return 0;
}
