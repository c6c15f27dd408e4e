#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <variant>

class QColor;
class QPainter;

// A line icon read from the small subset of SVG our icon texts use, drawn in
// one colour at any size. Our own reader: QtSvg fills even-odd, keeps the
// written colours and reads far more than the texts should mean.
class SVGIcoon {
public:
    struct Cirkel {
        QPointF midden;
        qreal straal = 0;
    };
    // A path, a circle or a rectangle; geometry only, the stroke belongs to the icon.
    using Vorm = std::variant<QPainterPath, Cirkel, QRectF>;

    QRectF viewBox{0, 0, 24, 24};
    qreal lijndikte = 1;
    bool lijn = false;
    bool vul = true;
    bool rond = false;
    bool rondeHoeken = false;
    QList<Vorm> vormen;

    // Nothing only when the text has no ">" at all.
    static std::optional<SVGIcoon> lees(QStringView svg);

    // The viewBox stretched over vak (each axis on its own) in the one colour;
    // the painter is left as it was.
    void teken(QPainter& p, const QColor& kleur, const QRectF& vak) const;

    // The icon of a table key, read once and kept for the run; null for an
    // unknown key or a text that does not read.
    static const SVGIcoon* vind(const QString& sleutel);
    // How many keys have been read into the store so far.
    static int aantalGeparseerd();

    // The steps of the reader.
    // name="value" after a space (or right after "<"), double quotes only.
    static std::optional<QString> attribuut(QStringView naam, QStringView tekst);
    // As strtod in the C locale, whole text, no leading space; never inf or nan.
    static std::optional<double> getal(QStringView tekst);
    static QStringList tokens(QStringView padData);
    // Everything completed before the first missing or unreadable number.
    static QPainterPath maakPad(QStringView padData);
    // Signed angle from a to b in radians.
    static double hoekTussen(QPointF a, QPointF b);
};
