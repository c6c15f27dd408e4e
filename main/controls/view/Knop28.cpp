#include "controls/view/Knop28.h"

#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"

#include <QPainter>
#include <QPainterPath>

Knop28::Knop28(QString icoon, qreal grootte, Icoon::KleurBron kleur, Icoon::KleurBron vlak, QSizeF verschuiving,
               QWidget* ouder)
    : QWidget(ouder)
    , m_icoon(std::move(icoon))
    , m_grootte(grootte)
    , m_kleur(std::move(kleur))
    , m_vlak(std::move(vlak))
    , m_verschuiving(verschuiving)
{
    setFixedSize(int(maat), int(maat));
    setAttribute(Qt::WA_TranslucentBackground);
    volgThema(this);
}

void Knop28::zetIcoon(const QString& icoon)
{
    if (icoon == m_icoon)
        return;
    m_icoon = icoon;
    update();
}

void Knop28::zetKleuren(Icoon::KleurBron kleur, Icoon::KleurBron vlak)
{
    m_kleur = std::move(kleur);
    m_vlak = std::move(vlak);
    update();
}

void Knop28::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_vlak)
        tekenVlak(p, m_vlak());
    if (m_kleur)
        tekenIcoon(p, this, m_icoon, m_grootte, m_kleur(), QRectF(0, 0, maat, maat),
                   QPointF(m_verschuiving.width(), m_verschuiving.height()));
}

void Knop28::tekenVlak(QPainter& p, const QColor& kleur)
{
    QPainterPath vlak;
    vlak.addRoundedRect(QRectF(0, 0, maat, maat), hoek, hoek);
    p.fillPath(vlak, kleur);
}

void Knop28::tekenIcoon(QPainter& p, const QWidget* w, const QString& naam, qreal grootte, const QColor& kleur,
                        const QRectF& vak, QPointF verschuiving)
{
    const SVGIcoon* icoon = SVGIcoon::vind(naam);
    if (!icoon)
        return;
    const QWidget* venster = w->window();
    const QPointF oorsprong = (venster == w ? QPointF() : QPointF(w->mapTo(venster, QPoint()))) + vak.topLeft();
    const QPointF hoek = Icoon::hoekpunt(oorsprong, vak.size(), grootte, verschuiving) + vak.topLeft();
    icoon->teken(p, Icoon::tekenKleur(kleur), QRectF(hoek, QSizeF(grootte, grootte)));
}
