/*
 * Lays out a row of option buttons on a shared track and reports choices and hovering through
 * callbacks. zet matches new options to existing buttons by id, makes or drops the rest, then
 * hands the row to the arrow-key group and measures the texts for the layout. A click only calls
 * m_kies; the checked state changes when the owner calls zet with the new choice. Each button
 * keeps its typeset line until its text or the language changes.
 */
#include "controls/view/EngSegment.h"

#include "controls/view/PijlGroep.h"
#include "controls/view/Rijen.h"
#include "controls/view/Toegang.h"
#include "controls/view/Segment.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "platform/Platform.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

class EngSegmentKnop : public QAbstractButton {
public:
    // zweeft points at the segment's own callback, which may be empty and is tested before each
    // call.
    EngSegmentKnop(EngSegment::Zweeft* zweeft, QWidget* ouder)
        : QAbstractButton(ouder)
        , m_meld(zweeft)
    {
        SegmentKnop::maakOptie(this, m_fase);
        setFixedHeight(SegmentKnop::hoogte);
        // The layout alone decides the width; the size hints give 0 for it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // A disabled option stays in reach, so it can be heard, but says it is off.
        Toegang::zet(this, {.rol = QAccessible::RadioButton, .staat = [this] {
                                QAccessible::State s;
                                s.disabled = m_keuze.uit;
                                return s;
                            }});
        zweefVolger(this, {[this]() -> const bool& { return m_zweeftNu; },
                           [this](bool z) {
                               // Only a real change is reported: the id on entering, nullopt on
                               // leaving.
                               if (z == m_zweeftNu)
                                   return;
                               m_zweeftNu = z;
                               update();
                               if (*m_meld)
                                   (*m_meld)(z ? std::optional<QString>(m_keuze.id) : std::nullopt);
                           }});
        volgThema(this);
        volgTaal(this, [this] {
            m_lijn.reset();
            Toegang::label(this, m_keuze.tekst);
            update();
        });
    }

    void zet(const EngSegment::Keuze& keuze, bool aan)
    {
        // m_eerste lets the first call set the label even when the text is empty and so equals the
        // default.
        if (keuze.tekst != m_keuze.tekst || m_eerste) {
            m_lijn.reset();
            Toegang::label(this, keuze.tekst);
        }
        m_keuze = keuze;
        setToolTip(keuze.sub);
        setChecked(aan);
        m_fase.zet(aan);
        m_eerste = false;
        update();
    }

    const EngSegment::Keuze& keuze() const { return m_keuze; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(EngSegment::dekking(m_keuze.klaar, m_keuze.uit));
        if (m_fase.waarde() > 0) {
            QColor vul = Kleur::accentSterk();
            // The fill fades with the choice phase, on top of the opacity set for the whole
            // button.
            vul.setAlphaF(vul.alphaF() * m_fase.waarde());
            p.setPen(Qt::NoPen);
            p.setBrush(vul);
            const qreal straal = std::min(width(), height()) / 2.0;
            p.drawRoundedRect(QRectF(rect()), straal, straal);
        }
        if (!m_lijn) {
            Regel::Inhoud in;
            in.tekst = m_keuze.tekst;
            in.zetStijl(Stijlen::engineKeuze);
            in.midden = true;
            m_lijn = Regel::lijnVoor(in);
        }
        // The cached line stays without a colour of its own; the colour goes on this copy, so
        // hovering or a fade needs no new typesetting.
        TekstLijn l = *m_lijn;
        l.kleur = Kleur::meng(QColor(Qt::white), m_zweeftNu ? Kleur::fg1() : Kleur::fg2(), m_fase.waarde());
        p.translate(0, (height() - l.hoogte) / 2);
        l.tekenDun(p, width(), (width() - l.breedte()) / 2);
    }

    bool hitButton(const QPoint& punt) const override
    {
        QPainterPath capsule;
        const qreal straal = std::min(width(), height()) / 2.0;
        capsule.addRoundedRect(QRectF(rect()), straal, straal);
        // Tests the centre of the pixel, so the corners outside the capsule take no click. With a
        // height of 28 the radius is 14, and pixel (0,0) lies about 19 from the arc's centre, so
        // it misses.
        return capsule.contains(QPointF(punt) + QPointF(0.5, 0.5));
    }

    // Checked tells assistive technology which option is chosen; a click never changes it.
    void nextCheckState() override {}

    QSize sizeHint() const override { return {0, SegmentKnop::hoogte}; }
    QSize minimumSizeHint() const override { return {0, SegmentKnop::hoogte}; }

private:
    EngSegment::Zweeft* m_meld;
    EngSegment::Keuze m_keuze;
    bool m_eerste = true;
    bool m_zweeftNu = false;
    KeuzeFase m_fase{this};
    std::optional<TekstLijn> m_lijn;
};

} // namespace

EngSegment::EngSegment(QList<Keuze> keuzes, std::optional<QString> gekozen, Kies kies, Zweeft zweeft, QWidget* ouder)
    : QWidget(ouder)
    , m_kies(std::move(kies))
    , m_zweeft(std::move(zweeft))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rij = new RijLayout(GroeiRij{}, this);
    m_rij->setContentsMargins(4, 4, 4, 4);
    m_groep = new PijlGroep(this);
    Toegang::zet(this, {.rol = QAccessible::Grouping});
    volgThema(this);
    volgTaal(this, [this] { meet(); });
    // Comes last because zet needs both the layout and the group.
    zet(std::move(keuzes), std::move(gekozen));
}

QList<qreal> EngSegment::basis(const QList<Keuze>& keuzes)
{
    QList<qreal> uit;
    uit.reserve(keuzes.size());
    for (const Keuze& k : keuzes) {
        TekstLijn l;
        l.tekst = k.tekst;
        l.letter = Stijlen::engineKeuze.letter();
        // One width per option, in the order of the options; a text that rounds to 50 gives 58.
        uit.append(omhoog64(l.breedte()) + 8);
    }
    return uit;
}

double EngSegment::dekking(bool klaar, bool uit)
{
    // Not ready goes before disabled: an option that is both gets 0.5, not 0.55.
    if (!klaar)
        return 0.5;
    return uit ? 0.55 : 1.0;
}

void EngSegment::zet(QList<Keuze> keuzes, std::optional<QString> gekozen)
{
    m_keuzes = std::move(keuzes);
    m_gekozen = std::move(gekozen);

    // A list per id, so options sharing an id each keep a button: with one old button for two such
    // options, the first takes it and the second gets a new one.
    QHash<QString, QList<QAbstractButton*>> oud;
    for (const auto& [id, knop] : m_knoppen)
        oud[id].append(knop);
    // Deleting a layout item leaves its widget alive; the buttons are added again below in the new
    // order.
    while (QLayoutItem* item = m_rij->takeAt(0))
        delete item;
    m_knoppen.clear();
    bool gemaakt = false;
    for (const Keuze& k : m_keuzes) {
        QList<QAbstractButton*>& vrij = oud[k.id];
        // The cast holds because m_knoppen is filled only with buttons made here.
        auto* knop = static_cast<EngSegmentKnop*>(vrij.isEmpty() ? nullptr : vrij.takeFirst());
        if (!knop) {
            gemaakt = true;
            knop = new EngSegmentKnop(&m_zweeft, this);
            // Connected once, at creation; the handler reads the button's current option, so a
            // reused button reports its latest id.
            connect(knop, &QAbstractButton::clicked, this, [this, knop] {
                // A disabled option takes no choice; one that is not ready does.
                if (!knop->keuze().uit && m_kies)
                    m_kies(knop->keuze().id);
            });
        }
        // Without a choice no button is checked.
        knop->zet(k, m_gekozen && *m_gekozen == k.id);
        m_rij->addWidget(knop);
        m_knoppen.append({k.id, knop});
    }
    for (const QList<QAbstractButton*>& rest : std::as_const(oud))
        for (QAbstractButton* knop : rest) {
            // What is left in oud matched no option. Deletion waits because zet may run from
            // m_kies, inside the click of the very button that goes.
            knop->hide();
            knop->deleteLater();
        }
    QList<QAbstractButton*> leden;
    for (const auto& [id, knop] : std::as_const(m_knoppen))
        leden.append(knop);
    // Has to come before the group's zet, since it makes every button a Tab stop and the group
    // then picks one.
    if (gemaakt)
        naarPlekInTab(leden);
    m_groep->zet(leden);
    meet();
}

void EngSegment::naarPlekInTab(const QList<QAbstractButton*>& leden)
{
    // A button made after the segment joined its window stands last in Tab's
    // order: they all go after the last stop before the segment. The group
    // sets which one is the stop after this.
    QWidget* voor = previousInFocusChain();
    // Walks back past the segment's own buttons and anything Tab does not reach. Reaching the
    // window means no stop comes before the segment, and the order is left alone.
    while (voor && voor != window() && (isAncestorOf(voor) || !(voor->focusPolicy() & Qt::TabFocus)))
        voor = voor->previousInFocusChain();
    if (!voor || voor == window() || voor == this)
        return;
    for (QAbstractButton* knop : leden) {
        knop->setFocusPolicy(Qt::TabFocus);
        if (voor->nextInFocusChain() != knop)
            QWidget::setTabOrder(voor, knop);
        // Each button becomes the anchor for the next, giving voor, A, B, C in the order of the
        // row.
        voor = knop;
    }
}

void EngSegment::meet()
{
    // The basis widths go by position, so they must be measured from the same m_keuzes the buttons
    // were laid out from.
    m_rij->zetRegel(GroeiRij{2, basis(m_keuzes)});
    updateGeometry();
    update();
}

// The first button with this id, or null when there is none.
QAbstractButton* EngSegment::knop(const QString& id) const
{
    for (const auto& [i, knop] : m_knoppen)
        if (i == id)
            return knop;
    return nullptr;
}

void EngSegment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Only the track is painted here; the buttons are child widgets and draw themselves over it.
    tekenSegmentBaan(p, QRectF(rect()), 1.0);
}
