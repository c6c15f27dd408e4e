#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <type_traits>

class QColor;
class QPainter;
class QRect;
class QString;

// What a widget draws behind its children, kept as device pixels: drawn again
// only when its size, scale or inputs change, and otherwise copied for the part
// a paint needs. For a card over a list that keeps moving, whose shadow and
// border would otherwise be drawn again for every frame of the list, and for a
// button or an indicator that lies over it.
class Verfbuffer {
public:
    // Draws what teken draws on a transparent area of maat points in p;
    // sleutel names everything teken reads besides the size.
    void teken(QPainter& p, QSize maat, const QByteArray& sleutel, const std::function<void(QPainter&)>& teken);

    // Names what the drawing reads besides the size, for sleutel. Made at each
    // paint: plain bytes, each part of a fixed width or led by its length.
    template <typename... T>
    static QByteArray sleutelVan(const T&... delen)
    {
        QByteArray uit;
        (voegToe(uit, delen), ...);
        return uit;
    }

    // Times teken drew (the rest were copies).
    int aantalGetekend() const { return m_getekend; }

private:
    template <typename T>
        requires std::is_arithmetic_v<T>
    static void voegToe(QByteArray& uit, T waarde)
    {
        uit.append(reinterpret_cast<const char*>(&waarde), sizeof waarde);
    }
    static void voegToe(QByteArray& uit, const QColor& kleur);
    static void voegToe(QByteArray& uit, const QRect& vak);
    static void voegToe(QByteArray& uit, const QByteArray& bytes);
    static void voegToe(QByteArray& uit, const QString& tekst);

    QImage m_beeld;
    QByteArray m_sleutel;
    int m_wijze = 0; // the text path's way of drawing glyphs it was drawn in
    int m_getekend = 0;
};
