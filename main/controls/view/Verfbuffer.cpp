/*
 * Replays a drawing from a kept image where the painter's state allows it, and draws straight into
 * the painter otherwise. The image is replaced when its size, scale, key or glyph mode no longer
 * match, so an input left out of the key would leave an old picture standing.
 */
#include "controls/view/Verfbuffer.h"

#include "look/TekstLijn.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cmath>

void Verfbuffer::teken(QPainter& p, QSize maat, const QByteArray& sleutel, const std::function<void(QPainter&)>& teken)
{
    // Only where a copy lands on whole device pixels at the scale it was drawn at
    // does it look as drawn directly; elsewhere (a rotated or faded painter) it is drawn.
    const QTransform apparaat = p.deviceTransform();
    const qreal schaal = apparaat.m11();
    const auto heel = [](qreal v) { return v == std::round(v); };
    if (apparaat.type() > QTransform::TxScale || apparaat.m22() != schaal || !(schaal >= 1) || !heel(schaal)
        || !heel(apparaat.dx()) || !heel(apparaat.dy()) || p.opacity() != 1 || maat.isEmpty()) {
        // The kept image and its key stay as they were, so a later paint that qualifies can still
        // copy them.
        ++m_getekend;
        teken(p);
        return;
    }
    const QSize pixels = maat * int(schaal);
    if (m_beeld.size() != pixels || m_beeld.devicePixelRatio() != schaal || m_sleutel != sleutel
        || m_wijze != Getekend::wijzeStand()) {
        m_beeld = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_beeld.setDevicePixelRatio(schaal);
        m_beeld.fill(Qt::transparent);
        m_sleutel = sleutel;
        m_wijze = Getekend::wijzeStand();
        // With the ratio set first, q works in points: at scale 2, 100 by 40 points fill 200 by 80
        // pixels.
        QPainter q(&m_beeld);
        ++m_getekend;
        teken(q);
    }
    p.drawImage(QPointF(0, 0), m_beeld);
}

void Verfbuffer::voegToe(QByteArray& uit, const QColor& kleur)
{
    // An invalid QColor carries the components of opaque black, so validity is written too.
    voegToe(uit, kleur.isValid());
    voegToe(uit, quint64(kleur.rgba64()));
}

void Verfbuffer::voegToe(QByteArray& uit, const QRect& vak)
{
    for (const int v : {vak.x(), vak.y(), vak.width(), vak.height()})
        voegToe(uit, v);
}

void Verfbuffer::voegToe(QByteArray& uit, const QByteArray& bytes)
{
    voegToe(uit, bytes.size());
    uit.append(bytes);
}

void Verfbuffer::voegToe(QByteArray& uit, const QString& tekst)
{
    // The size counts UTF-16 units, the append bytes: three units add six bytes.
    voegToe(uit, tekst.size());
    uit.append(reinterpret_cast<const char*>(tekst.constData()), tekst.size() * qsizetype(sizeof(QChar)));
}
