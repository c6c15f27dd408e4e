#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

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

    // Names what the drawing reads besides the size, for sleutel.
    template <typename... T>
    static QByteArray sleutelVan(const T&... delen)
    {
        QByteArray uit;
        QDataStream s(&uit, QIODevice::WriteOnly);
        (s << ... << delen);
        return uit;
    }

    // Times teken drew (the rest were copies).
    int aantalGetekend() const { return m_getekend; }

private:
    QImage m_beeld;
    QByteArray m_sleutel;
    int m_getekend = 0;
};
