/*
 * Draws small editing controls with QPainter and passes what the user does to callbacks the owner
 * sets. The text control wraps a real line edit and paints only the placeholder and underline
 * around it; the buttons paint from the hover and off state of their base class. The swatch grid
 * uses one geometry function for painting, hit testing and accessibility, so the three agree. For
 * assistive technology, a factory wraps a widget in a list whose entries ask the widget through a
 * bundle of functions, so they read its current content instead of a copy.
 */
#include "sidebar/Groepdelen.h"

#include "controls/InvoerVeld.h"
#include "controls/LijstToegang.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Palet.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <utility>

namespace Groepdelen {

namespace {

// Multiplies the alpha the colour already has: 0.14 on a colour at 0.5 gives 0.07, not 0.14.
QColor metDekking(QColor c, double dekking)
{
    c.setAlphaF(float(c.alphaF() * dekking));
    return c;
}

// Leaves the painter without a pen and with this brush, so a caller that wants an outline next
// must set its pen again.
void rondVak(QPainter& p, const QRectF& vak, qreal straal, const QColor& kleur)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawRoundedRect(vak, straal, straal);
}

} // namespace

void tekenIcoon(QPainter& p, const QWidget* widget, const QRectF& vak, const QString& naam, qreal grootte,
                const QColor& kleur)
{
    const SVGIcoon* icoon = SVGIcoon::vind(naam);
    if (!icoon)
        return;
    const QWidget* venster = widget->window();
    // The corner is worked out in window coordinates, as a whole point inside the widget need not
    // be one in the window. What comes back is an offset within vak, so vak's corner is added
    // again for drawing. A name without an icon has already returned and draws nothing.
    const QPointF oorsprong = (venster == widget ? QPointF() : QPointF(widget->mapTo(venster, QPoint()))) + vak.topLeft();
    const QPointF hoek = Icoon::hoekpunt(oorsprong, vak.size(), grootte, {}) + vak.topLeft();
    icoon->teken(p, Icoon::tekenKleur(kleur), QRectF(hoek, QSizeF(grootte, grootte)));
}

// --- InlineInvoer ---

InlineInvoer::InlineInvoer(QWidget* ouder)
    : QWidget(ouder)
{
    InvoerVeld::Opties opties;
    opties.letter = Letter::systeem(13, Gewicht::semibold);
    opties.inspringing = 0;
    m_veld = new InvoerVeld(opties, this);
    // The outer callback is looked up at each call, so the owner may set or replace it after
    // construction, and an empty one is skipped.
    m_veld->bijTekst = [this](const QString& t) {
        if (bijTekst)
            bijTekst(t);
    };
    // Shift is not asked for: Return with Shift saves the same.
    m_veld->bijEnter = [this](bool) {
        if (bijEnter)
            bijEnter();
    };
    m_veld->bijEsc = [this] {
        if (bijEsc)
            bijEsc();
    };
    m_veld->bijFocus = [this](bool focus) {
        if (focus == m_focus)
            return;
        m_focus = focus;
        update();
    };
    // The placeholder behind the field comes and goes with the text.
    connect(m_veld, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty() || !m_plaatshouder.isEmpty())
            update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(hoogte);
    volgThema(this);
}

void InlineInvoer::zetTekst(const QString& tekst)
{
    m_veld->zetTekst(tekst);
}

void InlineInvoer::zetPlaatshouder(const QString& tekst)
{
    if (tekst == m_plaatshouder)
        return;
    m_plaatshouder = tekst;
    m_veld->setAccessibleName(tekst);
    update();
}

void InlineInvoer::resizeEvent(QResizeEvent*)
{
    // 1 pt below the field for the underline.
    m_veld->setGeometry(0, 0, width(), hoogte - 1);
}

void InlineInvoer::showEvent(QShowEvent*)
{
    // The number goes up on each show, so a field hidden and shown again hands over a new request
    // instead of repeating the last.
    m_veld->zetFocusVraag(++m_vraag);
}

void InlineInvoer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_veld->text().isEmpty() && !m_plaatshouder.isEmpty()) {
        Regel::Inhoud r;
        r.tekst = m_plaatshouder;
        r.letter = Letter::systeem(13);
        r.kleur = Kleur::fg3();
        r.afkappen = true;
        r.vertaal = false; // handed in already in the interface language
        const TekstLijn lijn = Regel::lijnVoor(r);
        // On the baseline the line edit puts its own text on, where the caret stands.
        const QFontMetrics fm(m_veld->font());
        // The 2 and 1 are the margins QLineEdit keeps around its text. With a 23 pt contents rect
        // from 0, a font height of 16 and an ascent of 12, the inside starts at 1 and is 21 high,
        // so the baseline is 1 + (21 - 16 + 1) / 2 + 12 = 16.
        const QRect binnen = m_veld->contentsRect().adjusted(2, 1, -2, -1);
        const int basis = binnen.y() + (binnen.height() - fm.height() + 1) / 2 + fm.ascent();
        p.save();
        p.translate(binnen.x(), basis - lijn.basislijn);
        lijn.tekenDun(p, binnen.width(), 0);
        p.restore();
    }
    p.fillRect(QRectF(0, hoogte - 1, width(), 1), m_focus ? Kleur::accent() : Kleur::rand());
}

// --- InlineActie ---

InlineActie::InlineActie(bool bevestig, std::function<void()> actie, QWidget* ouder)
    : KnopBasis(std::move(actie), ouder)
    , m_bevestig(bevestig)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(int(maat), int(maat));
}

void InlineActie::zetHulp(const QString& hulp)
{
    if (hulp == m_hulp)
        return;
    m_hulp = hulp;
    setToolTip(hulp);
    setAccessibleName(hulp);
}

void InlineActie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The opacity holds for everything painted after it, the icon included, so it has to be set
    // first.
    if (uit())
        p.setOpacity(0.4);
    const QRectF vak(0, 0, maat, maat);
    if (zweeft() && !uit())
        rondVak(p, vak, 5, m_bevestig ? metDekking(Kleur::groen(), 0.14) : Kleur::zweefSterk());
    const QColor kleur = m_bevestig ? Kleur::groen() : zweeft() ? Kleur::fg1() : Kleur::fg3();
    tekenIcoon(p, this, vak, m_bevestig ? QStringLiteral("check") : QStringLiteral("x"), 12, kleur);
}

// --- KleurKnop ---

KleurKnop::KleurKnop(std::function<void()> actie, QWidget* ouder)
    : KnopBasis(std::move(actie), ouder)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // 15 + 2 * 4 = 23 pt. The halo reaches 7.5 + 3 = 10.5 from the centre, grown 11.34, which
    // stays within the 11.5 there is; a larger halo or growth needs a larger rand.
    setFixedSize(int(zijde + 2 * rand), int(zijde + 2 * rand));
    m_groei = new QVariantAnimation(this);
    m_groei->setDuration(120);
    m_groei->setEasingCurve(zachteCurve());
    connect(m_groei, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_schaal = v.toReal();
        update();
    });
}

void KleurKnop::zetKleur(const QColor& kleur)
{
    if (kleur == m_kleur)
        return;
    m_kleur = kleur;
    update();
}

void KleurKnop::zetHulp(const QString& hulp)
{
    setToolTip(hulp);
    setAccessibleName(hulp);
}

QRectF KleurKnop::kader() const
{
    return QRectF(rand, rand, zijde, zijde);
}

void KleurKnop::zweefGewijzigd()
{
    // From wherever it stands, so a quick pass in and out does not jump.
    m_groei->stop();
    m_groei->setStartValue(m_schaal);
    m_groei->setEndValue(zweeft() ? 1.08 : 1.0);
    m_groei->start();
    update();
}

void KleurKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF k = kader();
    // The origin moves to the swatch's centre before scaling, so it grows evenly to all sides. The
    // shapes are then laid around zero and painted back to front: halo, ring, colour.
    p.translate(k.center());
    p.scale(m_schaal, m_schaal);
    const QRectF vak = k.translated(-k.center());
    if (zweeft())
        rondVak(p, vak.adjusted(-3, -3, 3, 3), 8, metDekking(Kleur::fg1(), 0.09));
    rondVak(p, vak.adjusted(-1, -1, 1, 1), 6, zweeft() ? Kleur::fg3() : Kleur::rand());
    rondVak(p, vak, 5, m_kleur);
}

// --- PaletVak ---

PaletVak::PaletVak(bool compact, QWidget* ouder)
    : QWidget(ouder)
    , m_compact(compact)
{
    MetVakken::toonVakken();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    volgThema(this);
}

void PaletVak::zetPalet(const QStringList& palet)
{
    if (palet == m_palet)
        return;
    m_palet = palet;
    // A press held while the palette changes is forgotten, as its position may now stand for
    // another colour.
    m_gedrukt = -1;
    setFixedSize(sizeHint());
    update();
}

// Functions cannot be compared, so this repaints even for the same one. When only the function's
// answer changes, nothing here notices: the widget then needs an update() of its own.
void PaletVak::zetActief(std::function<bool(const QString&)> actief)
{
    m_actief = std::move(actief);
    update();
}

QColor PaletVak::getoond(const QString& tekst)
{
    // A text that cannot be normalised is tried as it stands. The result depends on the light and
    // colour-vision settings, so it is worked out at each paint and not stored.
    return Kleur::hex(Palet::normaliseerHex(tekst, Palet::isLicht(), Palet::isCvd()).value_or(tekst));
}

QSize PaletVak::sizeHint() const
{
    // Rounds up to whole rows: 7 colours give (7 + 4) / 5 = 2. At 18 pt with gaps of 7 that is 5 *
    // 18 + 4 * 7 + 22 = 140 wide and 2 * 18 + 7 + 22 = 65 high. The width is for five even when
    // there are fewer; an empty palette leaves just the padding, 22 by 22.
    const qsizetype rijen = (m_palet.size() + 4) / 5;
    const qreal d = diameter();
    const qreal s = tussenruimte();
    const qreal b = rijen > 0 ? 5 * d + 4 * s : 0;
    const qreal h = rijen > 0 ? rijen * d + (rijen - 1) * s : 0;
    return {int(std::ceil(b + 2 * opvulling)), int(std::ceil(h + 2 * opvulling))};
}

QRectF PaletVak::vak(int positie) const
{
    const qreal d = diameter();
    const qreal s = tussenruimte();
    // Position 7 is column 2, row 1: at 18 pt it starts at 11 + 2 * 25 = 61 and 11 + 25 = 36.
    return QRectF(opvulling + (positie % 5) * (d + s), opvulling + (positie / 5) * (d + s), d, d);
}

int PaletVak::positieOp(QPointF plek) const
{
    for (int i = 0; i < m_palet.size(); ++i) {
        const QRectF v = vak(i);
        const QPointF d = plek - v.center();
        // Compares squares to spare the root: for an 18 pt swatch the limit is 324 / 4 = 81, a
        // radius of 9. The gaps and the active ring outside the circle give -1.
        if (d.x() * d.x() + d.y() * d.y() <= v.width() * v.width() / 4)
            return i;
    }
    return -1;
}

void PaletVak::mousePressEvent(QMouseEvent* e)
{
    m_gedrukt = e->button() == Qt::LeftButton ? positieOp(e->position()) : -1;
    e->accept();
}

void PaletVak::mouseReleaseEvent(QMouseEvent* e)
{
    // The press is cleared before kies runs and on the release of whichever button. A choice needs
    // press and release on the same swatch, so sliding off cancels it.
    const int was = std::exchange(m_gedrukt, -1);
    e->accept();
    if (e->button() != Qt::LeftButton || was < 0 || positieOp(e->position()) != was || was >= m_palet.size())
        return;
    if (kies)
        kies(m_palet.at(was));
}

void PaletVak::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    rondVak(p, r, 7, Kleur::verhoogd());
    p.setPen(QPen(Kleur::rand(), 1));
    p.setBrush(Qt::NoBrush);
    // Half a point inward keeps the 1 pt line wholly inside the widget; the radius shrinks along
    // from 7 to 6.5.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_palet.size(); ++i) {
        const QString& t = m_palet.at(i);
        const QColor c = getoond(t);
        const QRectF v = vak(i);
        // The active swatch: a ring in its own colour with a gap of the card's colour.
        if (actief(t)) {
            // Two discs under the swatch make the ring: 3.5 out in colour, then 2 out in the
            // card's colour, leaving a 1.5 pt ring and a 2 pt gap. It fits the 6 pt between
            // compact swatches.
            p.setBrush(c);
            p.drawEllipse(v.adjusted(-3.5, -3.5, 3.5, 3.5));
            p.setBrush(Kleur::verhoogd());
            p.drawEllipse(v.adjusted(-2, -2, 2, 2));
        }
        p.setBrush(c);
        p.drawEllipse(v);
    }
}

VakToegang::Bron PaletVak::vakkenBron()
{
    // The functions hold this widget by plain pointer, so they may be called only while it lives;
    // VakToegang checks that first.
    VakToegang::Bron b;
    b.aantal = [this] { return int(m_palet.size()); };
    b.vak = [this](int i) { return vak(i); };
    b.naam = [this](int i) {
        // The colour's own name where it has one, else its text.
        const QString t = m_palet.value(i);
        const QString canoniek = Palet::canoniekeHex(t).value_or(t);
        for (const Palet::BenoemdeKleur& k : Palet::benoemdeKleuren())
            if (k.donker.compare(canoniek, Qt::CaseInsensitive) == 0)
                return k.naam;
        return t;
    };
    b.aan = [this](int i) -> std::optional<bool> { return actief(m_palet.value(i)); };
    b.druk = [this](int i) {
        if (kies && i < m_palet.size())
            kies(m_palet.at(i));
    };
    return b;
}

// --- Accessibility of painted parts ---

VakToegang::VakToegang(QWidget* widget, int positie, QAccessible::Role rol, Bron bron)
    : m_widget(widget)
    , m_positie(positie)
    , m_rol(rol)
    , m_bron(std::move(bron))
{
}

bool VakToegang::isValid() const
{
    // The order matters: the count is asked of the widget itself, so it must be known to exist. A
    // position past the end of a shortened list becomes invalid too.
    return m_widget && m_positie < m_bron.aantal();
}

QWindow* VakToegang::window() const
{
    return m_widget ? m_widget->window()->windowHandle() : nullptr;
}

QAccessibleInterface* VakToegang::parent() const
{
    return m_widget ? QAccessible::queryAccessibleInterface(m_widget) : nullptr;
}

QString VakToegang::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return m_bron.naam(m_positie);
}

QRect VakToegang::rect() const
{
    if (!isValid())
        return {};
    const QRect r = m_bron.vak(m_positie).toAlignedRect();
    return QRect(m_widget->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State VakToegang::state() const
{
    QAccessible::State s;
    s.invalid = !isValid();
    if (!isValid())
        return s;
    if (const std::optional<bool> aan = m_bron.aan(m_positie)) {
        // A button with a value reports checked without being checkable, which is how the active
        // swatch shows; only a check box is both.
        s.checkable = m_rol == QAccessible::CheckBox;
        s.checked = *aan;
    }
    return s;
}

void* VakToegang::interface_cast(QAccessible::InterfaceType t)
{
    // The cast is needed before the pointer becomes void*: the action interface is the second base
    // and has an address of its own within the object.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList VakToegang::actionNames() const
{
    return {m_rol == QAccessible::CheckBox ? toggleAction() : pressAction()};
}

void VakToegang::doAction(const QString& actie)
{
    if (isValid() && actionNames().contains(actie))
        m_bron.druk(m_positie);
}

namespace {

QAccessibleInterface* vakkenToegang(const QString&, QObject* o)
{
    auto* widget = qobject_cast<QWidget*>(o);
    // MetVakken is no QObject, so only dynamic_cast finds it. Null for other objects leaves them
    // to Qt's other factories.
    auto* met = dynamic_cast<MetVakken*>(widget);
    if (!met)
        return nullptr;
    const VakToegang::Bron bron = met->vakkenBron();
    const QAccessible::Role rol = met->vakRol();
    return new LijstToegang(widget, bron.aantal, [widget, rol, bron](int i) { return new VakToegang(widget, i, rol, bron); });
}

} // namespace

void MetVakken::toonVakken()
{
    // A static's initialiser runs once, so the factory is installed by the first such widget and
    // later ones add nothing.
    static const bool klaar = [] {
        QAccessible::installFactory(vakkenToegang);
        return true;
    }();
    (void)klaar;
}

} // namespace Groepdelen
