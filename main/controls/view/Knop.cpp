#include "controls/view/Knop.h"

#include "controls/view/Gedimd.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/Knop28.h"
#include "controls/view/Muisknoppen.h"
#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// How far a label goes towards the main text colour per unit of the hover
// fill's opacity: a stronger fill takes more contrast.
constexpr qreal labelNaarTekst = 3.0;

} // namespace

Knop::Knop(QString tekst, const KnopStijl& stijl, Opties opties, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_tekst(std::move(tekst))
    , m_stijl(stijl)
    , m_opties(std::move(opties))
    , m_actie(std::move(actie))
    , m_zweefAnimatie([this](double w) {
        m_deel = w;
        update();
    })
{
    setSizePolicy(m_opties.volleBreedte ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    bouw();
}

Knop::Knop(std::function<void()> actie, QWidget* ouder)
    : Knop(Knoppen::eigen(), std::move(actie), ouder)
{
}

Knop::Knop(const KnopStijl& stijl, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_stijl(stijl)
    , m_actie(std::move(actie))
    , m_eigen(true)
    , m_zweefAnimatie([this](double w) {
        m_deel = w;
        update();
    })
{
    bouw();
}

void Knop::bouw()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Space stays the button's own: down while held, a click on release. A
    // button that paints itself and draws no ring gets one over what it drew.
    m_stop = new ToetsStop(
        this,
        [this]() -> std::optional<ToetsStop::Ring> {
            if (m_ringGetekend)
                return std::nullopt;
            return ToetsStop::Ring{QRectF(rect()), hoekStraal()};
        },
        ToetsStop::Spatie::knop);
    volgStijl();
    zweefVolger(this, {[this]() -> const bool& { return m_zweeft; },
                       [this](bool z) {
                           if (z == m_zweeft)
                               return;
                           m_zweeft = z;
                           zweefGewijzigd();
                       }});
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_uit && m_actie)
            m_actie();
    });
    volgThema(this);
    Toegang::knop(this, QAccessible::Button);
    zetUit(m_opties.uit);
    // A button that paints itself names itself.
    if (m_eigen)
        return;
    labelGewijzigd(m_tekst);
    zetTooltip();
    volgTaal(this, [this] {
        labelGewijzigd(m_tekst);
        zetTooltip();
    });
}

void Knop::noem(const QString& naam)
{
    Toegang::label(this, naam);
    setAccessibleName(naam);
}

void Knop::zetTekst(const QString& tekst)
{
    if (tekst == m_tekst)
        return;
    m_tekst = tekst;
    labelGewijzigd(m_tekst);
}

void Knop::zetStijl(const KnopStijl& nieuw)
{
    m_stijl = nieuw;
    volgStijl();
    if (m_uit)
        gedimd(this, stijl().uitPlat, stijl().uitDekking);
    updateGeometry();
    update();
}

void Knop::volgStijl()
{
    // Every button is reachable by Tab; the ring shows once the keys brought the focus.
    setFocusPolicy(Qt::TabFocus);
}

void Knop::zetKleur(Icoon::KleurBron kleur)
{
    m_opties.kleur = std::move(kleur);
    update();
}

void Knop::zetUit(bool uit)
{
    if (uit == m_uit)
        return;
    m_uit = uit;
    // Off is disabled for Qt, except while the keyboard stands here: Qt would
    // hand it on to the next stop (a layer's Close), where the next Space acts.
    // Pressed while busy, it keeps the keyboard, a press does nothing and the
    // retry is one press away; it turns disabled once the keyboard leaves.
    if (!uit || window()->focusWidget() != this)
        setEnabled(!uit);
    else if (stijl().uitPlat)
        gedimd(this, true, stijl().uitDekking);
    update();
}

void Knop::focusOutEvent(QFocusEvent* e)
{
    QAbstractButton::focusOutEvent(e);
    if (!m_uit || !isEnabled())
        return;
    // Once Qt has settled where the keyboard went; a window that only lost
    // the activation keeps its focus widget, and with it this button's.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_uit && window()->focusWidget() != this)
                setEnabled(false);
        },
        Qt::QueuedConnection);
}

void Knop::zetActief(bool actief)
{
    if (actief == m_actief)
        return;
    m_actief = actief;
    m_zweefAnimatie.meteen(m_zweeft || m_actief ? 1.0 : 0.0);
    m_deel = m_zweefAnimatie.doel();
    update();
}

void Knop::zweefGewijzigd()
{
    // Active, it shows the hover look already: the pointer changes nothing.
    if (m_actief)
        return;
    const qreal doel = m_zweeft ? 1.0 : 0.0;
    if (m_stijl.zweefDuur > 0 && isVisible()) {
        // From wherever the look is now, so a quick pass does not jump; with motion
        // reduced it switches at once.
        m_zweefAnimatie.naar(doel, m_stijl.zweefDuur, zachtVerloop(), 0);
        return;
    }
    m_zweefAnimatie.meteen(doel);
}

const KnopStijl& Knop::stijl() const
{
    return compact() ? *m_stijl.compact : m_stijl;
}

bool Knop::compact() const
{
    return m_stijl.compact && Omgeving::compacteKnoppen(this);
}

QString Knop::icoon() const
{
    return m_opties.icoon.isEmpty() ? stijl().icoon : m_opties.icoon;
}

qreal Knop::icoonMaat() const
{
    return m_opties.icoonMaat.value_or(stijl().icoonMaat);
}

QColor Knop::icoonKleur() const
{
    const KnopStijl& s = stijl();
    const qreal deel = m_uit ? 0 : m_deel;
    if (!m_opties.kleur && s.kleurZweef) {
        const QColor rust = s.kleur ? s.kleur() : Kleur::fg1();
        if (deel <= 0)
            return rust;
        return deel >= 1 ? s.kleurZweef() : Kleur::meng(s.kleurZweef(), rust, deel);
    }
    const QColor rust = m_opties.kleur ? m_opties.kleur() : s.kleur ? s.kleur() : Kleur::fg1();
    if (!s.zweefVlak || deel <= 0)
        return rust;
    // A hover fill takes contrast from the label: without a hover colour of its
    // own the label moves towards the main text colour as the fill comes in.
    const qreal naarTekst = std::min(1.0, labelNaarTekst * s.zweefVlak().alphaF());
    return Kleur::meng(Kleur::fg1(), rust, naarTekst * deel);
}

QColor Knop::vlakKleur() const
{
    const KnopStijl& s = stijl();
    if (!s.zweefVlak)
        return QColor(0, 0, 0, 0);
    return Kleur::metDekking(s.zweefVlak(), m_uit ? 0 : m_deel);
}

namespace {

KitTekenen::Label knopLabel(const Knop& k, const QString& tekst, const KnopStijl& s, QColor kleur)
{
    Regel::Inhoud r;
    r.tekst = tekst;
    r.zetStijl(s.tekst);
    r.kleur = std::move(kleur);
    return {k.icoon(), k.icoonMaat(), s.tussenruimte, r, s.icoonRuimte, s.icoonBoven};
}

qreal knopOpvulling(const KnopStijl& s, bool volleBreedte)
{
    return volleBreedte && !s.opvullingVol ? 0 : s.opvulling;
}

} // namespace

qreal Knop::natuurlijkeBreedte() const
{
    const KnopStijl& s = stijl();
    if (s.breedte)
        return *s.breedte;
    return std::max(s.minBreedte, knopLabel(*this, m_tekst, s, QColor()).breedte()
                                      + 2 * knopOpvulling(s, m_opties.volleBreedte));
}

qreal Knop::hoogte() const
{
    const KnopStijl& s = stijl();
    if (s.hoogte > 0)
        return s.hoogte;
    return Regel::kader(knopLabel(*this, m_tekst, s, QColor()).tekst).hoogte + 2 * s.opvullingBoven;
}

qreal Knop::hoekStraal() const
{
    const KnopStijl& s = stijl();
    return s.vormKlikt ? s.straal : 0;
}

void Knop::labelGewijzigd(const QString& tekst)
{
    Toegang::label(this, tekst);
    updateGeometry();
    update();
}

void Knop::zetTooltip(const std::optional<QString>& tooltip)
{
    m_opties.tooltip = tooltip;
    zetTooltip();
}

void Knop::zetTooltip()
{
    // A button given no tooltip leaves it to its owner.
    if (m_opties.tooltip)
        setToolTip(m_opties.tooltip->isEmpty() ? QString() : *m_opties.tooltip);
}

QSize Knop::sizeHint() const
{
    return {int(std::ceil(natuurlijkeBreedte())), int(std::ceil(hoogte()))};
}

QSize Knop::minimumSizeHint() const
{
    return sizeHint();
}

bool Knop::event(QEvent* e)
{
    // A move into or out of a compact view changes the look, and so the size.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Polish)
        updateGeometry();
    if (e->type() == QEvent::Paint)
        m_ringGetekend = false;
    // A press on an off button ends here instead of reaching what lies behind.
    if (Muisknoppen::houdtVast(e)) {
        QAbstractButton::event(e);
        e->accept();
        return true;
    }
    return QAbstractButton::event(e);
}

bool Knop::hitButton(const QPoint& plek) const
{
    QPainterPath vorm;
    vorm.addRoundedRect(QRectF(rect()), hoekStraal(), hoekStraal());
    return vorm.contains(QPointF(plek) + QPointF(0.5, 0.5));
}

void Knop::changeEvent(QEvent* e)
{
    // Off is disabled for Qt; a flat look fades as one layer.
    if (e->type() == QEvent::EnabledChange && stijl().uitPlat)
        gedimd(this, m_uit, stijl().uitDekking);
    QAbstractButton::changeEvent(e);
}

void Knop::paintEvent(QPaintEvent*)
{
    const KnopStijl& s = stijl();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_uit && !s.uitPlat)
        p.setOpacity(s.uitDekking);
    p.setPen(Qt::NoPen);
    const QRectF r(rect());
    const auto vul = [&](const QColor& kleur) {
        p.setBrush(kleur);
        p.drawRoundedRect(r, s.straal, s.straal);
    };
    if (m_uit && s.eigenUitVlak && m_opties.uitVlak)
        vul(m_opties.uitVlak());
    else if (s.vlak)
        vul(s.vlak());
    if (!m_uit && m_deel > 0 && s.zweefVlak)
        vul(vlakKleur());
    if (!m_uit && isDown() && s.drukVlak)
        vul(s.drukVlak());
    if (s.rand) {
        p.setBrush(s.rand());
        p.drawPath(Rand{s.straal, 1}.pad(r));
    }

    const QColor kleur = icoonKleur();
    if (m_tekst.isEmpty()) {
        // An icon alone sits in the middle of the face.
        if (!icoon().isEmpty())
            Knop28::tekenIcoon(p, this, icoon(), icoonMaat(), kleur, r, s.icoonVerschuiving);
    } else {
        const KitTekenen::Label l = knopLabel(*this, m_tekst, s, kleur);
        const qreal opvulling = knopOpvulling(s, m_opties.volleBreedte);
        const qreal x = s.midden ? KitTekenen::opPixel(p, std::max(opvulling, (width() - l.breedte()) / 2)) : opvulling;
        l.teken(p, this, x, height());
    }
    tekenFocus(p, r, s.straal);
}

bool Knop::toontFocus() const
{
    return m_stop->toont();
}

void Knop::tekenFocus(QPainter& p, const QRectF& vak, qreal straal) const
{
    if (!toontFocus())
        return;
    m_ringGetekend = true;
    KitTekenen::focusRing(p, vak, straal);
}
