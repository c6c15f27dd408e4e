// The icon reader: an SVG text as the icon table hands it over, read into
// shapes and drawn once, as a view draws it.

#include "FuzzStart.h"

#include "look/SVGIcoon.h"

#include <QColor>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::start(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString svg = QString::fromUtf8(Fuzz::bytes(data, size));
    const std::optional<SVGIcoon> icoon = SVGIcoon::lees(svg);
    if (!icoon)
        return 0;
    QImage beeld(24, 24, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    icoon->teken(p, QColor(Qt::black), QRectF(0, 0, 24, 24));
    return 0;
}
