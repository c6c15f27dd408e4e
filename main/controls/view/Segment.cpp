/*
 * Shows a row of options in a capsule-shaped track, with one of them filled as chosen. Segment
 * turns its content into one SegmentKnop per option, and each button fades its fill and text
 * colour by its own KeuzeFase. A click changes nothing here: it passes the option's id to the
 * callback, and the choice moves when the owner calls zet with new content. Segment::zet rebuilds
 * the row each time but keeps the buttons whose id returns.
 */
#include "controls/view/Rand.h"
#include "controls/view/Segment.h"
#include "look/TekstStijl.h"

#include "controls/view/Gedimd.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/Rijen.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "platform/Platform.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

KeuzeFase::KeuzeFase(QWidget* widget)
    : m_widget(widget)
    , m_overgang([this](double w) {
        m_waarde = w;
        m_widget->update();
    })
{
}

KeuzeFase::~KeuzeFase() = default;

void KeuzeFase::zet(bool aan)
{
    if (m_aan == aan)
        return;
    // m_aan is empty until the first call, which tells a first value from a change.
    const bool eerste = !m_aan.has_value();
    m_aan = aan;
    const qreal doel = aan ? 1 : 0;
    // The first value and one out of sight are there at once; with reduced motion the clock puts it there.
    if (eerste || !m_widget->isVisible()) {
        m_overgang.meteen(doel);
        return;
    }
    // Starts from the value shown now, not from the far end, so a choice reversed halfway turns
    // back without a jump.
    m_overgang.van(m_waarde, doel, SegmentKnop::duurMs, zachtVerloop(), 0);
}

void tekenSegmentBaan(QPainter& p, const QRectF& vak, double verzadiging)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Half the shorter side makes the ends full half circles: a track of 150 × 28 gets a radius of
    // 14.
    const qreal straal = std::min(vak.width(), vak.height()) / 2;
    Rand{straal, 1}.teken(p, vak, Kleur::verzadigd(Kleur::verzonken(), verzadiging),
                          Kleur::verzadigd(Kleur::rand(), verzadiging));
    p.restore();
}

// The ring's function keeps a reference to fase and reads it whenever it is asked for the ring, so
// its colour follows the fade. The phase must therefore live as long as the button can show a
// ring; SegmentKnop passes its own member.
void SegmentKnop::maakOptie(QAbstractButton* knop, const KeuzeFase& fase)
{
    knop->setAttribute(Qt::WA_TranslucentBackground);
    new ToetsStop(
        knop,
        [knop, &fase] {
            return ToetsStop::Ring{QRectF(knop->rect()), std::min(knop->width(), knop->height()) / 2.0,
                                   KitTekenen::ringKleur(fase.waarde())};
        },
        ToetsStop::Spatie::knop);
    // It starts out of reach; the group hands the stop to its chosen option.
    knop->setFocusPolicy(Qt::NoFocus);
    knop->setCheckable(true);
}

SegmentKnop::SegmentKnop(QWidget* ouder)
    : QAbstractButton(ouder)
{
    maakOptie(this, m_fase);
    setFixedHeight(hoogte);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Toegang::knop(this, QAccessible::RadioButton);
    zweefVolger(this, m_zweeft);
    volgThema(this);
    volgTaal(this, [this] {
        m_lijn.reset();
        Toegang::label(this, m_tekst);
        update();
    });
}

void SegmentKnop::zet(const QString& tekst, bool aan, qreal grootte, bool uit)
{
    // The typeset line depends on text and size, so a change of choice alone keeps it; its colour
    // is set at paint time.
    if (tekst != m_tekst || grootte != m_grootte) {
        m_tekst = tekst;
        m_grootte = grootte;
        m_lijn.reset();
        Toegang::label(this, tekst);
    }
    if (uit != m_uit) {
        m_uit = uit;
        setEnabled(!uit);
    }
    m_aan = aan;
    setChecked(aan);
    m_fase.zet(aan);
    update();
}

QColor SegmentKnop::tekstKleur(bool aan, bool zweeft, bool uit)
{
    // Chosen beats hovered, and hovered beats off.
    if (aan)
        return QColor(Qt::white);
    if (zweeft)
        return Kleur::fg1();
    return uit ? Kleur::fg3() : Kleur::fg2();
}

QSize SegmentKnop::sizeHint() const
{
    return {0, hoogte};
}

QSize SegmentKnop::minimumSizeHint() const
{
    return {0, hoogte};
}

// Typesets on first use and keeps the result. Whatever changes the text, its size or the language
// must reset m_lijn, or the old line stays on screen.
const TekstLijn& SegmentKnop::lijn()
{
    if (!m_lijn) {
        Regel::Inhoud in;
        in.tekst = m_tekst;
        in.zetStijl(Stijlen::keuze.metGrootte(m_grootte));
        in.midden = true;
        m_lijn = Regel::lijnVoor(in);
    }
    return *m_lijn;
}

void SegmentKnop::paintEvent(QPaintEvent*)
{
    const double s = m_uit ? Segment::uitVerzadiging : 1.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_fase.waarde() > 0) {
        QColor vul = Kleur::verzadigd(Kleur::accentSterk(), s);
        // Scales the colour's own opacity by the phase, so halfway through the fade the fill has
        // half its strength.
        vul.setAlphaF(vul.alphaF() * m_fase.waarde());
        p.setPen(Qt::NoPen);
        p.setBrush(vul);
        const qreal straal = std::min(width(), height()) / 2.0;
        p.drawRoundedRect(QRectF(rect()), straal, straal);
    }
    const QColor uit = tekstKleur(false, m_zweeft, m_uit);
    const QColor aan = tekstKleur(true, m_zweeft, m_uit);
    // A copy, so that the colour of this moment does not end up in the kept line.
    TekstLijn l = lijn();
    l.kleur = Kleur::verzadigd(Kleur::meng(aan, uit, m_fase.waarde()), s);
    const qreal breedte = l.breedte();
    p.translate(0, (height() - l.hoogte) / 2);
    l.tekenDun(p, width(), (width() - breedte) / 2);
}

bool SegmentKnop::hitButton(const QPoint& punt) const
{
    QPainterPath capsule;
    const qreal straal = std::min(width(), height()) / 2.0;
    capsule.addRoundedRect(QRectF(rect()), straal, straal);
    // Tests the middle of the pixel against the capsule, so the corners outside the curve take no
    // click. In a button of 100 × 24, the point (0, 0) lies about 16 from the centre of the curve,
    // whose radius is 12, and misses.
    return capsule.contains(QPointF(punt) + QPointF(0.5, 0.5));
}

Segment::Segment(Inhoud inhoud, Kies kies, QWidget* ouder)
    : QWidget(ouder)
    , m_kies(std::move(kies))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The layout and the arrow group must exist before zet below, which fills both.
    m_rij = new RijLayout(FlexRij{}, this);
    m_groep = new PijlGroep(this);
    Toegang::zet(this, {.rol = QAccessible::Grouping});
    volgThema(this);
    zet(std::move(inhoud));
}

QList<qreal> Segment::minima(const Inhoud& inhoud, qreal opvulling)
{
    QList<qreal> uit;
    uit.reserve(inhoud.keuzes.size());
    // A negative opvulling stands for the content's own padding, or 12 when it names none. A text
    // 40 wide then needs 40 + 2 × 12 = 64.
    const qreal p = opvulling >= 0 ? opvulling : inhoud.opvulling.value_or(12);
    for (const Keuze& k : inhoud.keuzes) {
        if (inhoud.compact) {
            // Compact options set no minimum, but still add an entry so that the list matches the
            // buttons one for one.
            uit.append(0);
            continue;
        }
        TekstLijn l;
        l.tekst = k.tekst;
        l.letter = Stijlen::keuze.metGrootte(inhoud.grootte).letter();
        uit.append(l.breedte() + 2 * p);
    }
    return uit;
}

void Segment::zet(Inhoud inhoud)
{
    m_inhoud = std::move(inhoud);

    // Reuse each option's button by id, so hover and animation survive.
    QHash<QString, QList<SegmentKnop*>> oud;
    // A list per id, so options that share an id each get a button back, in their old order.
    for (const auto& [id, knop] : m_knoppen)
        oud[id].append(knop);
    // Deletes the layout items, not the buttons, which stay children of this widget and can be
    // added again.
    while (QLayoutItem* item = m_rij->takeAt(0))
        delete item;
    m_knoppen.clear();
    for (const Keuze& k : m_inhoud.keuzes) {
        QList<SegmentKnop*>& vrij = oud[k.id];
        SegmentKnop* knop = vrij.isEmpty() ? nullptr : vrij.takeFirst();
        if (!knop) {
            knop = new SegmentKnop(this);
            // Copied into the click handler, which outlives this content. A button is reused under
            // the same id alone, so the handler stays right without connecting again.
            const QString id = k.id;
            connect(knop, &QAbstractButton::clicked, this, [this, id] {
                if (!m_inhoud.uit && m_kies)
                    m_kies(id);
            });
        }
        // With no choice in gekozen, every option is off.
        knop->zet(k.tekst, m_inhoud.gekozen && *m_inhoud.gekozen == k.id, m_inhoud.grootte, m_inhoud.uit);
        m_rij->addWidget(knop);
        m_knoppen.append({k.id, knop});
    }
    // A button may be the one being clicked: it goes after the event.
    for (const QList<SegmentKnop*>& rest : std::as_const(oud))
        for (SegmentKnop* knop : rest) {
            // Hidden at once, since the deletion waits for the event loop and the button would
            // otherwise stay visible over the new row.
            knop->hide();
            knop->deleteLater();
        }

    QList<QAbstractButton*> leden;
    for (const auto& [id, knop] : std::as_const(m_knoppen))
        leden.append(knop);
    m_groep->zet(leden);

    // The 1 leaves room for the track's border: a binnen of 2 gives an inset of 3 on all sides.
    const int inzet = int(std::lround(m_inhoud.binnen + 1));
    m_rij->setContentsMargins(inzet, inzet, inzet, inzet);
    // Short of room (a longer language), the options give up their padding
    // before a text is cut.
    m_rij->zetRegel(FlexRij{m_inhoud.tussen, minima(m_inhoud), minima(m_inhoud, kernOpvulling)});
    gedimd(this, m_inhoud.uit, uitDekking);
    updateGeometry();
    update();
}

SegmentKnop* Segment::knop(const QString& id) const
{
    // Gives the first match when ids repeat, and null for an unknown id. A later zet may delete
    // the button, so the pointer should not be kept across it.
    for (const auto& [i, knop] : m_knoppen)
        if (i == id)
            return knop;
    return nullptr;
}

void Segment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenSegmentBaan(p, QRectF(rect()), m_inhoud.uit ? uitVerzadiging : 1.0);
}
