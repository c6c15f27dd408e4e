/*
 * Paints the sunken card in one of its two border forms, asking for the colours at each paint
 * instead of storing them.
 */
#include "controls/view/VerzonkenKaart.h"

#include "controls/view/Rand.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QPainter>

VerzonkenKaart::VerzonkenKaart(qreal straal, QWidget* ouder, Icoon::KleurBron rand, Randvorm vorm)
    : QWidget(ouder)
    , m_straal(straal)
    , m_rand(std::move(rand))
    , m_vorm(vorm)
{
    volgThema(this);
}

void VerzonkenKaart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rand = m_rand ? m_rand() : Kleur::rand();
    if (m_vorm == Randvorm::ring) {
        Rand{m_straal, 1}.teken(p, QRectF(rect()), Kleur::verzonken(), rand);
        return;
    }
    // The border's pixel centred on the frame's outer pixel row.
    p.setPen(QPen(rand, 1));
    p.setBrush(Kleur::verzonken());
    // Half a pixel inward on each side, with the radius reduced to match: for 12 the line's centre
    // curves at 11.5, its outer edge at 12.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_straal - 0.5, m_straal - 0.5);
}
