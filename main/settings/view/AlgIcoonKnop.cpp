/*
 * Draws a panel header's icon button from one hover fraction: zweefDeel, inherited through
 * LadeKnop, blends the icon colour and sets the opacity of the face, and paintEvent lays face,
 * icon and focus mark over each other in that order.
 */
#include "settings/view/AlgIcoonKnop.h"

#include "controls/view/Knop28.h"
#include "look/Kleur.h"

#include <QPainter>

AlgIcoonKnop::AlgIcoonKnop(QString icoon, qreal grootte, std::function<void()> actie, QWidget* ouder)
    : LadeKnop(std::move(actie), zweefDuur, ouder)
    , m_icoon(std::move(icoon))
    , m_grootte(grootte)
{
    setFixedSize(int(Knop28::maat), int(Knop28::maat));
}

QColor AlgIcoonKnop::icoonKleur() const
{
    return Kleur::meng(Kleur::fg1(), Kleur::fg2(), zweefDeel());
}

QColor AlgIcoonKnop::vlakKleur() const
{
    return Kleur::metDekking(Kleur::zweefSterk(), zweefDeel());
}

void AlgIcoonKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Knop28::tekenVlak(p, vlakKleur());
    Knop28::tekenIcoon(p, this, m_icoon, m_grootte, icoonKleur(), QRectF(rect()));
    tekenFocus(p, QRectF(rect()), Knop28::hoek);
}
