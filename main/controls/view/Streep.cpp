/*
 * Fills its one-pixel height with the border colour, asked for at each paint, so a repaint picks
 * up a new one.
 */
#include "controls/view/Streep.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QPainter>

Streep::Streep(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    volgThema(this);
}

void Streep::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Kleur::rand());
}
