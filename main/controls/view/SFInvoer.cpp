/*
 * Puts a drawn face around an InvoerVeld: fill, border and placeholder on the widget itself, glow
 * and ring on a Halo that is its sibling. Options, focus, hover and whether the text is empty go
 * into uiterlijkVoor, and the painting and size hints read the result. The line edit's callbacks
 * first update this state through toonToestand and then call the owner's. Since the Halo lives in
 * the parent, volgHalo has to keep its place, stacking and visibility in step with the field.
 */
#include "controls/view/SFInvoer.h"

#include "controls/view/InvoerVeld.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QColor kleurUit(const Icoon::KleurBron& bron, QColor (*standaard)())
{
    // The source is asked at each use, so a colour that changes with the theme is picked up by the
    // next paint.
    return bron ? bron() : standaard();
}

QPainterPath afgerond(const QRectF& r, qreal straal)
{
    QPainterPath pad;
    pad.addRoundedRect(r, straal, straal);
    return pad;
}

} // namespace

// Glow and ring, drawn behind the field and beyond its edge.
class SFInvoer::Halo : public QWidget {
public:
    Halo(SFInvoer* veld, QWidget* ouder)
        : QWidget(ouder)
        , m_veld(veld)
    {
        // The halo reaches over the surroundings of the field, and presses there belong to what
        // lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        volgThema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Uiterlijk u = m_veld->uiterlijk();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Takes off the glow's margin that volgHalo put around the field (there rounded up to
        // whole pixels), so that ring and glow grow from the field's own edge.
        const QRectF veld = QRectF(rect()).adjusted(gloedRand, gloedRand, -gloedRand, -gloedRand);
        if (u.ring > 0) {
            p.setBrush(Kleur::metDekking(Kleur::live(), ringDekking * u.ring));
            p.drawPath(afgerond(veld.adjusted(-ringRand, -ringRand, ringRand, ringRand), ringStraal));
        }
        if (u.gloed > 0) {
            p.setBrush(Kleur::metDekking(Kleur::focus(), gloedDekking * u.gloed));
            p.drawPath(afgerond(veld.adjusted(-gloedRand, -gloedRand, gloedRand, gloedRand), gloedStraal));
        }
    }

private:
    SFInvoer* m_veld;
};

SFInvoer::SFInvoer(Opties opties, QWidget* ouder)
    : QWidget(ouder)
    , m_opties(std::move(opties))
{
    // A default-constructed QFont counts as no choice; zetOpties applies the same rule.
    if (m_opties.letter == QFont())
        m_opties.letter = Letter::systeem(13);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_veld = new InvoerVeld({.letter = m_opties.letter, .inspringing = m_opties.inspringing,
                             .focusVraag = m_opties.focusVraag},
                            this);
    setFocusProxy(m_veld);
    // The owner's bijTekst is looked up at the moment of the call, so it may be set or replaced
    // after construction. The same holds for the other callbacks below.
    m_veld->bijTekst = [this](const QString& t) {
        toonToestand();
        if (bijTekst)
            bijTekst(t);
    };
    m_veld->bijEnter = [this](bool shift) {
        if (bijEnter)
            bijEnter(shift);
    };
    // Escape stays with the field only if the owner handles it; otherwise the line edit is told to
    // let it go.
    m_veld->bijEsc = [this] {
        if (bijEsc)
            bijEsc();
        else
            m_veld->laatEscGaan();
    };
    m_veld->bijFocus = [this](bool aan) {
        m_focus = aan;
        toonToestand();
        if (bijFocus)
            bijFocus(aan);
    };
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           if (z == m_zweeft)
                               return;
                           m_zweeft = z;
                           toonToestand();
                       }});
    // The line edit speaks for itself (role, text, caret).
    noem();
    volgThema(this);
}

SFInvoer::~SFInvoer()
{
    // The line edit loses the focus only once this part of the field is gone.
    m_veld->bijFocus = nullptr;
    // The halo is a child of the parent widget, so Qt does not delete it along with this field. If
    // the parent went first and took it along, the QPointer is null and nothing happens.
    delete m_halo.data();
}

// The placeholder serves as the name when there is no other. With placeholder "Search" alone the
// name is "Search" and the description empty; with naam "Filter" the name is "Filter" and "Search"
// the description.
void SFInvoer::noem()
{
    const bool eigen = !m_opties.naam.isEmpty();
    m_veld->setAccessibleName(eigen ? m_opties.naam : m_opties.plaatshouder);
    m_veld->setAccessibleDescription(eigen ? m_opties.plaatshouder : QString());
}

void SFInvoer::zetOpties(Opties opties)
{
    const int vraag = opties.focusVraag;
    m_opties = std::move(opties);
    if (m_opties.letter == QFont())
        m_opties.letter = Letter::systeem(13);
    m_veld->zetLetter(m_opties.letter);
    m_veld->zetInspringing(m_opties.inspringing);
    noem();
    m_veld->zetFocusVraag(vraag);
    updateGeometry();
    toonToestand();
}

void SFInvoer::zetTekst(const QString& tekst)
{
    m_veld->zetTekst(tekst);
    toonToestand();
}

QString SFInvoer::tekst() const
{
    return m_veld->text();
}

void SFInvoer::zetOngeldig(bool ongeldig)
{
    if (ongeldig == m_opties.ongeldig)
        return;
    // Kept in m_opties, so a later zetOpties replaces it with the value in its own options.
    m_opties.ongeldig = ongeldig;
    toonToestand();
}

void SFInvoer::zetFocusVraag(int vraag)
{
    m_opties.focusVraag = vraag;
    m_veld->zetFocusVraag(vraag);
}

// Uses nothing but its arguments. For the border colour invalid goes before focus, focus before
// hover, and hover counts only if randZweven is given.
SFInvoer::Uiterlijk SFInvoer::uiterlijkVoor(const Opties& o, bool focus, bool zweeft, bool leeg)
{
    Uiterlijk u;
    u.straal = o.compact ? 6 : 7;
    u.hoogte = o.compact ? compacteHoogte : o.hoogte;
    if (o.ongeldig)
        u.rand = Kleur::live();
    else if (focus)
        u.rand = kleurUit(o.focusRand, Kleur::focus);
    else if (zweeft && o.randZweven)
        u.rand = o.randZweven();
    else
        u.rand = kleurUit(o.randKleur, Kleur::randBediening);
    // A compact field at rest shows neither fill nor border; hover adds the fill, focus the fill
    // and, with randBijFocus, the border, and an invalid one has both. Other fields keep the
    // opacities Uiterlijk starts with.
    if (o.compact) {
        if (o.ongeldig) {
            u.vlakDekking = u.randDekking = 1;
        } else if (focus) {
            u.vlakDekking = 1;
            u.randDekking = o.randBijFocus ? 1 : 0;
        } else {
            u.vlakDekking = zweeft ? 1 : 0;
            u.randDekking = 0;
        }
    }
    // Glow needs a valid field and ring an invalid one, so the halo never draws both.
    u.gloed = focus && !o.ongeldig && o.gloed ? 1 : 0;
    u.ring = o.ongeldig && o.ongeldigRing ? 1 : 0;
    u.plaatshouder = leeg;
    return u;
}

SFInvoer::Uiterlijk SFInvoer::uiterlijk() const
{
    return uiterlijkVoor(m_opties, m_focus, m_zweeft, m_veld->text().isEmpty());
}

QSize SFInvoer::sizeHint() const
{
    return {120, int(std::ceil(uiterlijk().hoogte))};
}

QSize SFInvoer::minimumSizeHint() const
{
    return {0, int(std::ceil(uiterlijk().hoogte))};
}

void SFInvoer::toonToestand()
{
    // Made at the first need, as the field may have been built without a parent to hold the halo.
    if (QWidget* ouder = parentWidget(); ouder && !m_halo) {
        m_halo = new Halo(this, ouder);
        volgHalo();
    }
    const Uiterlijk u = uiterlijk();
    // This runs at each change of text, so the layout is bothered only when the height differs: a
    // wanted 27.5 counts as 28.
    if (height() != int(std::ceil(u.hoogte)))
        updateGeometry();
    update();
    if (m_halo) {
        // At rest nothing is drawn beyond the field.
        m_halo->setVisible(isVisible() && (u.gloed > 0 || u.ring > 0));
        m_halo->update();
    }
}

void SFInvoer::volgHalo()
{
    if (!m_halo)
        return;
    // stackUnder works only among siblings, so after a move to another parent the halo is made
    // again there; a field without a parent has none.
    if (m_halo->parentWidget() != parentWidget()) {
        delete m_halo.data();
        if (!parentWidget())
            return;
        m_halo = new Halo(this, parentWidget());
    }
    const int rand = int(std::ceil(gloedRand));
    m_halo->setGeometry(geometry().adjusted(-rand, -rand, rand, rand));
    m_halo->stackUnder(this);
    const Uiterlijk u = uiterlijk();
    // Hiding the field does not hide its sibling, so the field's visibility is carried over by
    // hand.
    m_halo->setVisible(isVisible() && (u.gloed > 0 || u.ring > 0));
}

bool SFInvoer::event(QEvent* e)
{
    // The base class goes first, so that the halo follows a state that is already up to date.
    const bool uit = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        if (!m_halo && parentWidget())
            toonToestand();
        else
            volgHalo();
        break;
    default:
        break;
    }
    return uit;
}

void SFInvoer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_veld->setGeometry(rect());
}

void SFInvoer::paintEvent(QPaintEvent*)
{
    const Uiterlijk u = uiterlijk();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF vak(rect());
    const QPainterPath vorm = afgerond(vak, u.straal);
    if (u.vlakDekking > 0)
        p.fillPath(vorm, Kleur::metDekking(kleurUit(m_opties.vlak, Kleur::bediening), u.vlakDekking));
    if (u.randDekking > 0) {
        // Inside the outline: a ring one point wide.
        QPainterPath ring = vorm;
        // The inner curve is one less than the outer, 6 inside 7, which keeps the ring equally
        // wide in the corners.
        ring.addPath(afgerond(vak.adjusted(1, 1, -1, -1), std::max<qreal>(0, u.straal - 1)));
        ring.setFillRule(Qt::OddEvenFill);
        p.fillPath(ring, Kleur::metDekking(u.rand, u.randDekking));
    }
    if (u.plaatshouder && !m_opties.plaatshouder.isEmpty()) {
        // On the typed text's baseline, so both start at one place.
        const Letter::Maten m = Letter::maten(m_opties.letter);
        // In a height of 28 with a rounded ascender of 13 and descender of 3, the text starts at
        // floor(12 * 0.5) = 6 and the baseline lies at 19.
        const qreal basis = std::floor((height() - (std::round(m.ascender) + std::round(m.descender))) * 0.5)
                            + std::round(m.ascender);
        TekstLijn lijn{m_opties.plaatshouder, m_opties.letter,
                       kleurUit(m_opties.plaatshouderKleur, Kleur::fg2)};
        lijn.basislijn = basis;
        // Two indents together wider than the field would give a negative width; the clip then
        // leaves nothing to draw.
        const qreal breedte = std::max<qreal>(0, width() - 2 * m_opties.inspringing);
        p.save();
        p.setClipRect(QRectF(m_opties.inspringing, 0, breedte, height()));
        lijn.tekenDun(p, breedte, m_opties.inspringing);
        p.restore();
    }
}
