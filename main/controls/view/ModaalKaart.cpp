/*
 * Paints a modal card and, for its overlay, the scrim and shadows beneath it, and keeps mouse
 * presses and releases from travelling on to the parent.
 */
#include "controls/view/ModaalKaart.h"

#include "controls/view/Rand.h"
#include "look/Kleur.h"
#include "look/Schaduw.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const Schaduw kaartSchaduwDichtbij{0, 2, 6, 0.35, ModaalKaart::straal};
const Schaduw kaartSchaduwVer{0, 24, 60, 0.45, ModaalKaart::straal};

} // namespace

void ModaalKaart::tekenOnder(QPainter& p, const QRect& vlak, const QRectF& kaart, qreal deel)
{
    p.save();
    // Multiplies with the scrim's and shadows' own alpha, so all three fade together; restore
    // keeps it from the caller's later painting.
    p.setOpacity(deel);
    p.fillRect(vlak, Kleur::scrim());
    kaartSchaduwVer.teken(p, kaart);
    kaartSchaduwDichtbij.teken(p, kaart);
    p.restore();
}

void ModaalKaart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{straal, 1}.teken(p, QRectF(rect()), Kleur::verhoogd(), Kleur::randSterk());
}

void ModaalKaart::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void ModaalKaart::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}
