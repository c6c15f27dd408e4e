/*
 * Draws one routing direction: a header with arrow, title, failure mark, status dot and
 * switch-all, then two optional notes and a grid of chips. RouteGroep::zet is the way in: it hands
 * each part its content and keeps one chip for each key. The parts hold no routing logic. A click
 * leaves through the function given at construction, and the look changes when the next zet brings
 * other content. Colours are looked up while painting or setting a label, so a theme change needs
 * only a repaint and new labels.
 */
#include "peers/view/RouteGroep.h"

#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "platform/Blanco.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Leesbaarheid.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "peers/view/LanIndeling.h"

#include <QBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

// Far more than half of any button's height, for use as the radius of a Rand that should come out
// as a pill.
constexpr qreal capsule = 999;

// The radius is half the shorter side: a 60 by 24 button gets 12. Painting and hitButton share
// this shape, so the clickable area is the painted one.
QPainterPath capsuleVorm(const QRectF& r)
{
    QPainterPath pad;
    const qreal straal = std::min(r.height(), r.width()) / 2;
    pad.addRoundedRect(r, straal, straal);
    return pad;
}

// Halves away from zero, so a mark on x.5 lands where the design put it.
qreal heel(qreal x)
{
    // The small push catches a half that arithmetic left just short: 10.4995 becomes 10.5005 and
    // rounds to 11 instead of 10.
    return std::round(x + 0.001);
}

} // namespace

// ---- arrow

RichtingPijl::RichtingPijl(QWidget* ouder)
    : QWidget(ouder)
{
    setFixedSize(int(maat), int(maat));
    setAttribute(Qt::WA_TranslucentBackground);
    volgThema(this);
}

void RichtingPijl::zetInkomend(bool inkomend)
{
    if (inkomend == m_inkomend)
        return;
    m_inkomend = inkomend;
    update();
}

// The points lie on a 16-unit square, scaled by e. At a width of 32, e is 2 and the outgoing tip
// at (13, 8) lands on (26, 16). The two arrows mirror each other around x = 8, so a change to one
// needs its counterpart in the other.
QPainterPath RichtingPijl::pad(bool inkomend, qreal breedte)
{
    const qreal e = breedte / 16;
    QPainterPath pad;
    if (inkomend) {
        pad.moveTo(13 * e, 8 * e);
        pad.lineTo(3 * e, 8 * e);
        pad.moveTo(7 * e, 4 * e);
        pad.lineTo(3 * e, 8 * e);
        pad.lineTo(7 * e, 12 * e);
    } else {
        pad.moveTo(3 * e, 8 * e);
        pad.lineTo(13 * e, 8 * e);
        pad.moveTo(9 * e, 4 * e);
        pad.lineTo(13 * e, 8 * e);
        pad.lineTo(9 * e, 12 * e);
    }
    return pad;
}

void RichtingPijl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The line is 1.5 units on that same 16-unit square, so it grows along with the arrow.
    p.setPen(QPen(Kleur::fg3(), 1.5 * width() / 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pad(m_inkomend, width()));
}

// ---- all toggle

AllesKnop::AllesKnop(std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_label(new Regel({}, this))
{
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, and Tab skips the button.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label covers the middle of the button and would otherwise be first to get the mouse;
    // this way presses reach the button itself.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(8, 3, 8, 3);
    rij->setSpacing(0);
    rij->addWidget(m_label);
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    zweefVolger(this, m_zweeft, [this] { zetLabel(); });
    // The tokens are read for the sake of following the theme, not for their value. The label
    // needs its own call because its colour is stored in its content, while the pill takes its
    // colours at each paint.
    new Waarneming::Volger(this, [this] {
        (void)ThemaStaat::gedeeld().tokens();
        zetLabel();
        update();
    });
}

void AllesKnop::zet(const QString& tekst, bool aan)
{
    if (tekst == text() && aan == m_aan)
        return;
    // Comes before zetLabel, which takes the words from text().
    Toegang::label(this, tekst);
    setAccessibleName(tekst);
    m_aan = aan;
    // Has to precede setChecked, which Qt ignores on a button that is not checkable.
    setCheckable(true);
    setChecked(aan);
    zetLabel();
    update();
}

QString AllesKnop::getoond() const
{
    // Gives the words as the style shows them: the stored text keeps its own case, and capitals
    // are applied here when the style asks for them.
    return m_label->inhoud().hoofdletters ? m_label->inhoud().tekst.toUpper() : m_label->inhoud().tekst;
}

void AllesKnop::zetLabel()
{
    // Hover goes first, so an off button under the mouse looks brighter than one that is on.
    const QColor kleur = m_zweeft ? Kleur::fg1() : m_aan ? Kleur::fg2() : Kleur::fg3();
    m_label->zet(regelInhoud(text(), Stijlen::routeAlles, kleur));
}

bool AllesKnop::hitButton(const QPoint& punt) const
{
    // Presses in the corners outside the pill do not count: on a 40 by 20 button the point (0, 0)
    // is a miss.
    return capsuleVorm(QRectF(rect())).contains(QPointF(punt));
}

void AllesKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    // Hover and on share the fill and the stronger edge; only the label's colour tells them apart.
    const bool vol = m_aan || m_zweeft;
    if (vol)
        p.fillPath(capsuleVorm(r), Kleur::zweef());
    p.fillPath(Rand{capsule, 1}.pad(r), vol ? Kleur::randSterk() : Kleur::rand());
}

// ---- chip

RouteChip::RouteChip(std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_label(new Regel({}, this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    // The grid gives the width; a long name is cut off, never widens its column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label must give up its preferred width too, so that its text is cut off instead of
    // pushing against the chip.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* rij = new QHBoxLayout(this);
    // The left margin of 8 is also the x at which doosVak places the painted box. Change both
    // together, or the label no longer lines up with it.
    rij->setContentsMargins(8, 5, 11, 5);
    rij->setSpacing(0);
    // The box is painted; a fixed gap takes no spacing of its own, so it holds the box and the gap after it.
    rij->addSpacing(int(doos) + 6);
    rij->addWidget(m_label, 1);
    connect(this, &QAbstractButton::clicked, this, [actie = std::move(actie)] {
        if (actie)
            actie();
    });
    zweefVolger(this, m_zweeft, [this] { zetLabel(); });
    new Waarneming::Volger(this, [this] {
        (void)ThemaStaat::gedeeld().tokens();
        zetLabel();
        update();
    });
}

void RouteChip::zet(const Inhoud& inhoud)
{
    // The test on the label lets the first call through even when the content equals a default
    // Inhoud; without it such a chip would stay blank.
    if (inhoud == m_inhoud && !m_label->inhoud().tekst.isEmpty())
        return;
    m_inhoud = inhoud;
    Toegang::label(this, inhoud.tekst);
    // setChecked does not emit clicked, so filling a chip from the state never sets off its
    // action.
    setChecked(inhoud.aan);
    // The tooltip joins name and state in one line, while the accessible name and description keep
    // them apart so that a screen reader does not say the name twice.
    const QString tip = inhoud.tekst + QStringLiteral(" \u00B7 ") + (inhoud.aan ? inhoud.tipAan : inhoud.tipUit);
    setToolTip(tip);
    setAccessibleName(inhoud.tekst);
    setAccessibleDescription(inhoud.aan ? inhoud.tipAan : inhoud.tipUit);
    zetLabel();
    update();
}

QColor RouteChip::chipKleur() const
{
    return m_inhoud.kleur ? Kleur::hex(*m_inhoud.kleur) : Kleur::info();
}

QColor RouteChip::labelKleur() const
{
    if (!m_inhoud.aan)
        return m_zweeft ? Kleur::fg2() : Kleur::fg3();
    // The channel's hue, moved just far enough to read on its own tint over
    // any of the surfaces a card stands on.
    const QColor kleur = chipKleur();
    // Uses the same strengths as the fill in paintEvent. If they differ, the label is matched to a
    // background that is not the one drawn.
    const QColor vul = Kleur::metDekking(kleur, m_zweeft ? zweefTint : tint);
    QColor label = kleur;
    // Each round starts from the result of the one before, so adjustments add up over the four
    // surfaces, and a hue that already reads well can stay as it is.
    for (const QColor& vlak : {Kleur::bg(), Kleur::zij(), Kleur::verhoogd(), Kleur::verzonken()})
        label = Kleur::leesbaarOp(label, Kleur::over(vul, vlak));
    return label;
}

void RouteChip::zetLabel()
{
    const QColor kleur = labelKleur();
    Regel::Inhoud r = regelInhoud(m_inhoud.tekst, Stijlen::routeChip, kleur);
    r.afkappen = true;
    m_label->zet(r);
}

// Picks a dark or white tick from the box colour's luminance. Only six hex digits are accepted,
// with or without the leading #: a short form such as #fff has three, so ok stays false and the
// tick is white.
QColor RouteChip::vinkjeKleur(const QString& kleur)
{
    QString t = Blanco::zonderRand(kleur);
    if (t.startsWith(u'#'))
        t.remove(0, 1);
    bool ok = false;
    const uint waarde = t.size() == 6 ? t.toUInt(&ok, 16) : 0;
    if (!ok)
        return Qt::white;
    // Undoes the sRGB curve for one channel, since luminance has to be summed over linear light.
    const auto lineair = [](uint byte) {
        const double c = byte / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Green weighs most: pure green gives 0.7152 and gets the dark tick, pure red gives 0.2126 and
    // gets the white one.
    const double l = 0.2126 * lineair((waarde >> 16) & 0xff) + 0.7152 * lineair((waarde >> 8) & 0xff)
                     + 0.0722 * lineair(waarde & 0xff);
    return l > 0.3 ? Kleur::rgb(0x111214) : QColor(Qt::white);
}

// hoek is where the mark is drawn in the chip, oorsprong the same corner in the window. Only the
// distance from oorsprong to a whole pixel is used: at x = 20.5 heel gives 21, so the whole tick
// moves 0.5 to the right and keeps its shape.
QPainterPath RouteChip::vinkje(QPointF hoek, qreal maat, QPointF oorsprong)
{
    const qreal e = maat / 16;
    const QPointF schuif(heel(oorsprong.x()) - oorsprong.x(), heel(oorsprong.y()) - oorsprong.y());
    const QPointF o = hoek + schuif;
    QPainterPath pad;
    pad.moveTo(o + QPointF(3.5 * e, 8.5 * e));
    pad.lineTo(o + QPointF(6.5 * e, 11.5 * e));
    pad.lineTo(o + QPointF(12.5 * e, 5.0 * e));
    return pad;
}

QRectF RouteChip::doosVak() const
{
    return QRectF(8, (height() - doos) / 2, doos, doos);
}

bool RouteChip::hitButton(const QPoint& punt) const
{
    return capsuleVorm(QRectF(rect())).contains(QPointF(punt));
}

void RouteChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const QColor kleur = chipKleur();
    // Scales the alpha the colour already has: 0.5 at strength 0.62 becomes 0.31. The colour comes
    // in by value, so the caller's stays as it was.
    const auto metDekking = [](QColor c, qreal a) {
        c.setAlphaF(c.alphaF() * a);
        return c;
    };
    // The layers go from back to front: fill, edge, halo, box, tick. The state comes from m_inhoud
    // and not from isChecked(), which Qt flips by itself on a click.
    if (m_inhoud.aan)
        p.fillPath(capsuleVorm(r), metDekking(kleur, m_zweeft ? zweefTint : tint));
    else if (m_zweeft)
        p.fillPath(capsuleVorm(r), Kleur::zweef());
    p.fillPath(Rand{capsule, 1}.pad(r),
               m_inhoud.aan ? metDekking(kleur, 0.62) : m_zweeft ? Kleur::randSterk() : Kleur::rand());

    const QRectF doosR = doosVak();
    if (m_inhoud.aan) {
        QPainterPath halo;
        // The halo reaches 2 beyond the box on each side, and its radius of 6 is the box's 4 plus
        // that 2, so the curves run parallel.
        halo.addRoundedRect(doosR.adjusted(-2, -2, 2, 2), 6, 6);
        p.fillPath(halo, metDekking(kleur, 0.22));
        QPainterPath vul;
        vul.addRoundedRect(doosR, 4, 4);
        p.fillPath(vul, kleur);
    }
    // Drawn in both states, so a chip that is off still shows its colour as an empty box.
    p.fillPath(Rand{4, 1.5}.pad(doosR), kleur);
    if (m_inhoud.aan) {
        // The mark's 9 × 9 canvas sits in the middle of the box.
        const QRectF vak(doosR.center() - QPointF(4.5, 4.5), QSizeF(9, 9));
        // Measured in the window, because a chip's own coordinates say nothing about where in the
        // window a half pixel falls.
        const QPointF oorsprong = QPointF(mapTo(window(), QPoint(0, 0))) + vak.topLeft();
        // vinkjeKleur works on the hex text, so a chip without a colour needs standaardKleur here.
        const QColor vink = vinkjeKleur(m_inhoud.kleur.value_or(QString::fromLatin1(standaardKleur)));
        p.setPen(QPen(vink, 2.6 * 9 / 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(vinkje(vak.topLeft(), 9, oorsprong));
    }
}

// ---- status dot

RoutePunt::RoutePunt(QWidget* ouder)
    : QWidget(ouder)
{
    setFixedSize(5, 5);
    setAttribute(Qt::WA_TranslucentBackground);
    volgThema(this);
}

void RoutePunt::zet(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    update();
}

QColor RoutePunt::kleur() const
{
    // uit leaves the switch for the faint colour at the end, which also covers any value not
    // listed.
    switch (m_status) {
    case Status::aan: return Kleur::signaal();
    case Status::bezig: return Kleur::fg3();
    case Status::uit: break;
    }
    return Kleur::randSterk();
}

void RoutePunt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kleur());
    p.drawEllipse(QRectF(rect()));
}

// ---- section

RouteGroep::RouteGroep(std::function<void()> allesActie, std::function<void(const QString&)> chipActie,
                       QWidget* ouder)
    : QWidget(ouder)
    , m_chipActie(std::move(chipActie))
    , m_pijl(new RichtingPijl(this))
    , m_titel(new Regel({}, this))
    , m_mislukt(new Regel({}, this))
    , m_punt(new RoutePunt(this))
    , m_alles(new AllesKnop(std::move(allesActie), this))
    , m_offline(new TekstBlok({}, {}, this))
    , m_geenKanalen(new TekstBlok({}, {}, this))
{
    volgThema(this);
    auto* kolom = new QVBoxLayout(this);
    // The divider's row: 12 above it, 1 for the line itself.
    kolom->setContentsMargins(0, 12 + 1, 0, 0);
    kolom->setSpacing(0);
    auto* kop = new QHBoxLayout;
    kop->setContentsMargins(0, 10, 0, 8);
    kop->setSpacing(5);
    // The title asks for no width and gets what is left through its stretch of 1, so a long one
    // cannot push the mark, dot or switch-all out of the row.
    m_titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    kop->addWidget(m_pijl, 0, Qt::AlignVCenter);
    kop->addWidget(m_titel, 1, Qt::AlignVCenter);
    kop->addWidget(m_mislukt, 0, Qt::AlignVCenter);
    kop->addWidget(m_punt, 0, Qt::AlignVCenter);
    kop->addWidget(m_alles, 0, Qt::AlignVCenter);
    kolom->addLayout(kop);
    // Each note in a frame of its own, so a hidden note leaves no padding behind.
    const auto noot = [this, kolom](TekstBlok* blok, int onder) {
        // Adding the block to this layout makes vak its parent. The code below and zet rely on
        // that: they hide parentWidget(), frame and padding together.
        auto* vak = new QWidget(this);
        auto* rand = new QVBoxLayout(vak);
        rand->setContentsMargins(0, 2, 0, onder);
        rand->addWidget(blok);
        kolom->addWidget(vak);
    };
    noot(m_offline, 10);
    noot(m_geenKanalen, 4);
    m_raster = new RasterKolommen(128, 6);
    auto* chips = new QVBoxLayout;
    chips->setContentsMargins(0, 0, 2, 0);
    chips->addLayout(m_raster);
    m_chips = SleutelRijen<QString, RouteChip>(m_raster);
    kolom->addLayout(chips);
    // The optional parts start hidden, so a group that has not been filled yet shows no empty
    // notes or mark.
    m_offline->parentWidget()->hide();
    m_geenKanalen->parentWidget()->hide();
    m_mislukt->hide();
}

// Replaces everything shown, so a caller passes the full content and all chips each time, not just
// what changed.
void RouteGroep::zet(const Inhoud& inhoud, const QList<Chip>& chips)
{
    m_pijl->zetInkomend(inhoud.inkomend);
    Regel::Inhoud titel = regelInhoud(inhoud.titel, Stijlen::routeTitel, Kleur::fg3());
    // Cut off rather than measured: the title takes the width the header leaves.
    titel.afkappen = true;
    m_titel->zet(titel);
    m_punt->zet(inhoud.status);
    m_alles->setVisible(inhoud.allesKnop);
    m_alles->zet(inhoud.allesTekst, inhoud.alles);
    if (m_alles->toolTip() != inhoud.allesTip) {
        m_alles->setToolTip(inhoud.allesTip);
        m_alles->setAccessibleDescription(inhoud.allesTip);
    }
    // The texts are touched only when there is a mark. Old ones may stay behind in the label,
    // which is hidden just below.
    if (inhoud.mislukt) {
        m_mislukt->zet(regelInhoud(inhoud.mislukt->first, Stijlen::macKaartStand, Kleur::live()));
        m_mislukt->setToolTip(inhoud.mislukt->second);
        m_mislukt->setAccessibleName(inhoud.mislukt->first);
        m_mislukt->setAccessibleDescription(inhoud.mislukt->second);
    }
    m_mislukt->setVisible(inhoud.mislukt.has_value());
    TekstOpmaak opmaak;
    opmaak.zetStijl(Stijlen::routeNoot);
    opmaak.kleur = Kleur::fg3();
    // Both notes share one format. The pair couples each block to its text, and a missing text
    // hides the frame instead of leaving an empty line.
    for (auto [blok, tekst] : {std::pair{m_offline, inhoud.offline}, std::pair{m_geenKanalen, inhoud.geenKanalen}}) {
        if (tekst)
            blok->zet({TekstDeel{.tekst = *tekst}}, opmaak);
        blok->parentWidget()->setVisible(tekst.has_value());
    }

    QStringList sleutels;
    for (const Chip& c : chips)
        sleutels << c.sleutel;
    // The function makes the chip for a key that has none yet. It captures the key by value, since
    // the list lives only during this call, and goes through m_chipActie at the click.
    m_chips.volg(sleutels, [this](const QString& sleutel) {
        return new RouteChip([this, sleutel] { m_chipActie(sleutel); }, this);
    });
    // Runs after volg, so that each key has its chip. Chips are found by key alone, so the keys in
    // one group must differ.
    for (const Chip& c : chips)
        m_chips.rij(c.sleutel)->zet(c.inhoud);
    m_chips.plaats(true);
}

void RouteGroep::paintEvent(QPaintEvent*)
{
    // The line sits at y = 12, in the last pixel of the 13 that the layout keeps free at the top,
    // so no child covers it.
    QPainter p(this);
    p.fillRect(QRectF(0, 12, width(), 1), Kleur::rand());
}
