/*
 * Draws round colour swatches that work as buttons, and a strip of them with one marked as
 * current. A swatch under a marked canvas paints nothing itself: the canvas paints it through
 * tekenIn, so that its shadow, ring and lift can reach outside its own rectangle. A change of
 * choice or hover goes through beweeg to the animations, whose callbacks call herteken to repaint
 * the right part of the canvas. A click only reports a colour; the mark moves once
 * Kleurstalen::zet is given the new value.
 */
#include "settings/view/Kleurstaal.h"

#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace {

// The dynamic property that zetDoek sets and doek looks for.
const char* const doekVlag = "qnStaalDoek";

Verloop staalVerloop()
{
    return Verloop::kubisch(0.16, 1, 0.3, 1);
}

// The form of a stored colour the current theme shows.
QColor getoond(const QString& waarde)
{
    // A value normaliseerHex has no answer for is read as it stands.
    return Kleur::hex(Palet::normaliseerHex(waarde, Palet::isLicht(), Palet::isCvd()).value_or(waarde));
}

} // namespace

// The drawn values start at their end state, so a swatch made as chosen does not animate in.
// Members are initialised in the order of their declaration, so m_keuzeDeel and m_schaal must be
// declared before the animations that take them as starting values.
Kleurstaal::Kleurstaal(QColor kleur, bool gekozen, qreal maat, std::function<void()> kies, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_kleur(kleur)
    , m_gekozen(gekozen)
    , m_maat(maat)
    , m_kies(std::move(kies))
    , m_schaal(gekozen ? gekozenSchaal : 1)
    , m_keuzeDeel(gekozen ? 1 : 0)
    , m_keuze([this](double w) { m_keuzeDeel = w; herteken(); }, m_keuzeDeel)
    , m_zweef([this](double w) { m_zweefDeel = w; herteken(); })
    , m_schaalAnimatie([this](double w) { m_schaal = w; herteken(); }, m_schaal)
    , m_liftAnimatie([this](double w) { m_lift = w; herteken(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
    setChecked(gekozen);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_kies)
            m_kies();
    });
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; }, [this](bool z) { zetZweeft(z); }});
    // Where it stands in its canvas changes when anything between them moves.
    meetOorsprong(this, [this](QPointF) { herteken(); });
    volgThema(this);
}

QSize Kleurstaal::sizeHint() const
{
    const int zijde = int(std::ceil(m_maat));
    return {zijde, zijde};
}

// A new colour shows at once, while a change of choice is animated. The colour is stored first, so
// frames drawn on the way already use it.
void Kleurstaal::zet(QColor kleur, bool gekozen)
{
    const bool anders = kleur != m_kleur;
    m_kleur = kleur;
    if (gekozen != m_gekozen) {
        m_gekozen = gekozen;
        setChecked(gekozen);
        beweeg();
    }
    if (anders)
        herteken();
}

void Kleurstaal::zetZweeft(bool zweeft)
{
    if (zweeft == m_zweeft)
        return;
    m_zweeft = zweeft;
    beweeg();
}

void Kleurstaal::beweeg()
{
    // A chosen swatch neither lifts nor grows past its own scale under the pointer.
    const bool h = m_zweeft && !m_gekozen;
    const double keuze = m_gekozen ? 1 : 0;
    const double zweef = h ? 1 : 0;
    // Being chosen wins over hover: a chosen swatch under the pointer gets gekozenSchaal, with
    // hover and lift at 0.
    const double schaal = m_gekozen ? gekozenSchaal : h ? zweefSchaal : 1;
    // Off screen there is nothing to see moving, so the values jump to their end and the swatch
    // appears finished.
    if (!isVisible()) {
        m_keuze.meteen(keuze);
        m_zweef.meteen(zweef);
        m_schaalAnimatie.meteen(schaal);
        m_liftAnimatie.meteen(zweef);
        return;
    }
    m_keuze.naar(keuze, keuzeDuur, staalVerloop(), 0);
    m_zweef.naar(zweef, keuzeDuur, staalVerloop(), 0);
    m_schaalAnimatie.naar(schaal, bewegingDuur, staalVerloop(), 0);
    m_liftAnimatie.naar(zweef, bewegingDuur, staalVerloop(), 0);
}

// Finds the nearest marked ancestor. The search starts at the parent, so a swatch is not its own
// canvas; null means it paints itself.
QWidget* Kleurstaal::doek() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->property(doekVlag).toBool())
            return w;
    return nullptr;
}

// Repaints the swatch wherever it is drawn. On a canvas this must cover the old place as well as
// the new one, or the old picture would stay behind.
void Kleurstaal::herteken()
{
    QWidget* d = doek();
    if (!d) {
        update();
        return;
    }
    // uitloop has to cover the furthest reach of shadow, ring, scale and lift, as what falls
    // outside it is not repainted.
    const QRect nu = QRect(mapTo(d, QPoint()), size()).adjusted(-uitloop, -uitloop, uitloop, uitloop);
    // Moved from x 10 to x 40, a swatch 20 wide repaints from 10 to 60, plus uitloop on both
    // sides. An empty m_getekend adds nothing to the union.
    d->update(m_getekend.united(nu));
    m_getekend = isVisibleTo(d) ? nu : QRect();
}

bool Kleurstaal::event(QEvent* e)
{
    const bool uit = QAbstractButton::event(e);
    // Qt's own repaint on these events stops at the widget's rectangle, while the canvas also
    // holds the part drawn around it.
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::Move)
        herteken();
    return uit;
}

// Only the circle takes clicks, not the corners of the square. For a diameter of 20, the point (1,
// 1) lies (-9, -9) from the centre: 162 is more than 100, so it misses.
bool Kleurstaal::hitButton(const QPoint& punt) const
{
    const QPointF d = QPointF(punt) - QRectF(rect()).center();
    const qreal r = m_maat / 2;
    return d.x() * d.x() + d.y() * d.y() <= r * r;
}

void Kleurstaal::paintEvent(QPaintEvent*)
{
    if (doek())
        return;
    QPainter p(this);
    p.translate(QRectF(rect()).center());
    teken(p);
}

// Draws around the painter's origin, so the caller first moves that to the swatch's centre. k and
// z run from 0 to 1 and blend the resting, hovered and chosen looks.
void Kleurstaal::teken(QPainter& p) const
{
    const double k = m_keuzeDeel;
    const double z = m_zweefDeel;
    const qreal r = m_maat / 2;
    const QRectF c(-r, -r, m_maat, m_maat);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Moved before scaling, so the lift stays in plain points whatever the scale.
    p.translate(0, -m_lift);
    p.scale(m_schaal, m_schaal);

    // The shadows cross-fade: with k 0 and z 0.25 the resting one has 0.75 of its strength (0.24)
    // and the hover one a quarter (0.1125).
    if (const double rust = (1 - k) * (1 - z); rust > 0)
        Schaduw{0, 1, 2, 0.32 * rust, r}.teken(p, c);
    if (z > 0)
        Schaduw{0, 4, 11, 0.45 * z, r}.teken(p, c);
    if (k > 0)
        Schaduw{0, 2, 9, 0.38 * k, r, m_kleur, true}.teken(p, c);

    // The circles go from large to small, each covering the middle of the last: for a diameter of
    // 20 they measure 28, 24 and 20 before scaling. Another order would hide the ring.
    p.setPen(Qt::NoPen);
    if (k > 0) {
        // A ring 2 points wide, 2 points outside the circle, the sunken colour between.
        p.setBrush(Kleur::metDekking(m_kleur, k));
        p.drawEllipse(c.adjusted(-4, -4, 4, 4));
        p.setBrush(Kleur::metDekking(Kleur::verzonken(), k));
        p.drawEllipse(c.adjusted(-2, -2, 2, 2));
    }
    p.setBrush(m_kleur);
    p.drawEllipse(c);
    // The light grows from 0.22 to 0.30 under the pointer and fades out as the swatch becomes
    // chosen.
    if (k < 1) {
        // A one-point light along the top edge: the circle less itself moved down.
        QPainterPath cirkel;
        cirkel.addEllipse(c);
        QPainterPath lager;
        lager.addEllipse(c.translated(0, 1));
        p.fillPath(cirkel.subtracted(lager), Kleur::metDekking(QColor(Qt::white), (0.22 + 0.08 * z) * (1 - k)));
    }
    p.restore();
}

// The mark stops the swatches below from painting themselves, so the canvas must call tekenIn in
// its own paintEvent.
void Kleurstaal::zetDoek(QWidget* doek)
{
    doek->setProperty(doekVlag, true);
}

void Kleurstaal::tekenIn(QPainter& p, QWidget* doek)
{
    // Empty when the painter has no clip set; every visible swatch is then drawn.
    const QRect klem = p.clipBoundingRect().toAlignedRect();
    // The search goes through all levels, so it also finds other buttons and swatches of a nested
    // canvas; the checks below skip those.
    for (QAbstractButton* knop : doek->findChildren<QAbstractButton*>()) {
        const auto* staal = dynamic_cast<const Kleurstaal*>(knop);
        if (!staal || staal->doek() != doek || !staal->isVisibleTo(doek))
            continue;
        const QRect vak(staal->mapTo(doek, QPoint()), staal->size());
        if (!klem.isEmpty() && !klem.intersects(vak.adjusted(-uitloop, -uitloop, uitloop, uitloop)))
            continue;
        p.save();
        p.translate(QRectF(vak).center());
        staal->teken(p);
        p.restore();
    }
}

Kleurstalen::Kleurstalen(QString huidig, Kies kies, QWidget* ouder)
    : QWidget(ouder)
    , m_huidig(std::move(huidig))
    , m_kies(std::move(kies))
{
    setAttribute(Qt::WA_TranslucentBackground);
    Kleurstaal::zetDoek(this);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(inspringing, ruimte, ruimte, ruimte);
    rij->setSpacing(tussen);
    // Stands first in the row, for a current colour outside the palette. It reads m_extraWaarde at
    // the click, as its colour can change, while each palette swatch keeps its own value.
    m_extra = new Kleurstaal({}, true, maat, [this] {
        if (m_kies)
            m_kies(m_extraWaarde);
    });
    rij->addWidget(m_extra, 0, Qt::AlignVCenter);
    for (const QString& p : Palet::keuzeKleuren()) {
        auto* staal = new Kleurstaal({}, false, maat, [this, p] {
            if (m_kies)
                m_kies(p);
        });
        rij->addWidget(staal, 0, Qt::AlignVCenter);
        m_palet << staal;
    }
    // The swatches were made without a colour, so the Volger is run right away to fill them in.
    rij->addStretch(1);
    // The theme decides the form each colour shows in.
    (new Waarneming::Volger(this, [this] { werkBij(); }, Waarneming::Volger::Moment::direct))->voerUit();
}

void Kleurstalen::zet(const QString& huidig)
{
    if (huidig == m_huidig)
        return;
    m_huidig = huidig;
    // The caller may itself be inside a Volger, as KanaalGroepTab::ververs is; what werkBij reads
    // should not count for that one. The strip's own Volger follows the theme.
    Waarneming::ZonderVolgen stil;
    werkBij();
}

void Kleurstalen::werkBij()
{
    // Comparing happens in the canonical form and drawing in the theme's form, so a choice stays
    // marked when the theme changes. A value without a canonical form is compared as it is.
    const QString canon = Palet::canoniekeHex(m_huidig).value_or(m_huidig);
    const QStringList& palet = Palet::keuzeKleuren();
    const bool extra = !palet.contains(canon);
    m_extraWaarde = canon;
    m_extra->setVisible(extra);
    // The extra swatch takes a place of its own in the row.
    if (std::exchange(m_metExtra, extra) != extra)
        updateGeometry();
    // Read by name in the interface language; the code only as the extra's description.
    m_extra->setAccessibleName(Palet::naam(canon));
    m_extra->setAccessibleDescription(canon);
    for (qsizetype i = 0; i < m_palet.size(); ++i)
        m_palet[i]->setAccessibleName(Palet::naam(palet.value(i)));
    if (extra)
        m_extra->zet(getoond(canon), true);
    // Swatches and palette are paired by index, in the order the constructor added them. While the
    // extra swatch shows, none of these matches.
    for (qsizetype i = 0; i < m_palet.size(); ++i)
        m_palet[i]->zet(getoond(palet.value(i)), palet.value(i) == canon);
}

QSize Kleurstalen::sizeHint() const
{
    // With three palette colours and the extra one, n is 4: four sides and three gaps. m_metExtra
    // must be set before updateGeometry has this asked again.
    const int n = int(m_palet.size()) + (m_metExtra ? 1 : 0);
    const int zijde = int(std::ceil(maat));
    return {inspringing + n * zijde + (n - 1) * tussen + ruimte, zijde + 2 * ruimte};
}

// isVisibleTo asks about the strip only, so the answer also holds while the strip itself is off
// screen.
QList<Kleurstaal*> Kleurstalen::stalen() const
{
    QList<Kleurstaal*> uit;
    if (m_extra->isVisibleTo(this))
        uit << m_extra;
    return uit + m_palet;
}

// Keeps the order of stalen, so the same index gives a swatch and its value.
QStringList Kleurstalen::waarden() const
{
    QStringList uit;
    if (m_extra->isVisibleTo(this))
        uit << m_extraWaarde;
    return uit + Palet::keuzeKleuren();
}

void Kleurstalen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Kleurstaal::tekenIn(p, this);
}
