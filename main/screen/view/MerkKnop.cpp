/*
 * Draws the brand as a button and turns a click into a toggle of the About command. Pointer events
 * give the animation a goal, its ticks come back through zetDekking, and each changed value asks
 * for a repaint. The texts are built anew for each measurement and each paint, so they take the
 * colours of that moment. The hint and the accessible name share one translated text, set in
 * werkBij.
 */
#include "screen/view/MerkKnop.h"

#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "platform/Bundel.h"
#include "screen/model/Opdrachten.h"
#include "texts/Teksten.h"

#include <QPainter>

#include <cmath>

namespace {

// The product's own name and mark read the same in every language.
Regel::Inhoud merkInhoud()
{
    Regel::Inhoud in;
    in.tekst = QStringLiteral("QN");
    in.zetStijl(Stijlen::merkMonogram);
    in.kleur = Kleur::accent();
    return in;
}

Regel::Inhoud naamInhoud()
{
    Regel::Inhoud in;
    in.tekst = QStringLiteral("Quillarn Chat");
    in.zetStijl(Stijlen::merkNaam);
    in.kleur = Kleur::fg2();
    return in;
}

} // namespace

MerkKnop::MerkKnop(Opdrachten& opdrachten, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_opdrachten(opdrachten)
    , m_animatie([this](double v) { zetDekking(v); }, 1)
{
    setObjectName(QStringLiteral("merk"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new ToetsStop(this);
    connect(this, &QAbstractButton::clicked, this, [this] { m_opdrachten.wissel(Opdracht::merk); });
    volgThema(this);
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

void MerkKnop::werkBij()
{
    const QString tip = Teksten::tekst("common.overQuillarnChat");
    setToolTip(tip);
    setAccessibleName(tip);
}

void MerkKnop::zetDekking(qreal dekking)
{
    if (dekking == m_dekking)
        return;
    m_dekking = dekking;
    update();
}

QSize MerkKnop::sizeHint() const
{
    const TekstLijn naam = Regel::lijnVoor(naamInhoud());
    // The mark hangs 1.5 lower than the name, so its drop counts in the height. Rounding up keeps
    // fractions from being cut off: a name 80.2 wide gives 25.46 + 80.2 = 105.66, so 106.
    const qreal h = std::max(merkBoven + grootte, naam.hoogte);
    return {int(std::ceil(merkVak + naam.breedte())), int(std::ceil(h))};
}

void MerkKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Mark and name fade as one layer: neither overlaps the other.
    p.setOpacity(m_dekking);
    p.save();
    p.translate(0, merkBoven);
    Regel::lijnVoor(merkInhoud()).tekenDun(p, merkVak, 0);
    p.restore();
    const TekstLijn naam = Regel::lijnVoor(naamInhoud());
    naam.tekenDun(p, width() - merkVak + 1, merkVak);
}

void MerkKnop::enterEvent(QEnterEvent* e)
{
    dekkingNaar(dekkingZwevend);
    QAbstractButton::enterEvent(e);
}

void MerkKnop::leaveEvent(QEvent* e)
{
    dekkingNaar(1);
    QAbstractButton::leaveEvent(e);
}

void MerkKnop::dekkingNaar(qreal doel)
{
    // Starts from the opacity drawn now, so a pointer that leaves halfway, at 0.9, fades from 0.9
    // back to 1 without a jump.
    m_animatie.van(m_dekking, doel, 200, zachtVerloop());
}
