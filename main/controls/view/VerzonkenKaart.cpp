#include "controls/view/VerzonkenKaart.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QPainter>

VerzonkenKaart::VerzonkenKaart(qreal straal, QWidget* ouder, Icoon::KleurBron rand)
    : QWidget(ouder)
    , m_straal(straal)
    , m_rand(std::move(rand))
{
    volgThema(this);
}

void VerzonkenKaart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The border's pixel centred on the frame's outer pixel row.
    p.setPen(QPen(m_rand ? m_rand() : Kleur::rand(), 1));
    p.setBrush(Kleur::verzonken());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_straal - 0.5, m_straal - 0.5);
}
