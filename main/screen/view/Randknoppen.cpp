/*
 * Draws and places the two strips that fold the side columns, and ties them to the panel state. A
 * click runs the strip's action, which under volgStaat() flips the fold in PanelenStaat; the
 * follower there then passes the new widths and folds to zet(), which updates both strips and
 * moves them if a width changed. A strip does not flip its own fold on a click. Painting rests on
 * the hover share m_deel, which the animation drives, and on the fold, which decides chevron,
 * label and resting opacity.
 */
#include "screen/view/Randknoppen.h"

#include "controls/view/Knop28.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "screen/model/PanelenStaat.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

RandKnop::RandKnop(bool dicht, bool links, std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_dicht(dicht)
    , m_links(links)
    , m_actie(std::move(actie))
    , m_animatie([this](double w) {
        m_deel = w;
        update();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    // The strip runs the column's height: the ring goes round the chevron, kept inside the strip.
    new ToetsStop(this, [this] {
        // The chevron box is off-centre, so the ring round it would stick out of the strip. At
        // width 24 the left ring would start at -4 and the right one at 6; being 22 wide, they are
        // moved to 0 and 2.
        const QRectF c = chevronVak().adjusted(-3, -3, 3, 3);
        const qreal x = std::clamp(c.left(), 0.0, std::max(0.0, width() - c.width()));
        return ToetsStop::Ring{QRectF(x, c.top(), c.width(), c.height()), 6};
    });
    zweefMetMenging(this, m_zweeft, m_animatie, zweefDuur, zachtVerloop());
    // The accessibility default action of a button is a click, so it runs the same action.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // An empty action makes the click do nothing; calling an empty std::function would throw.
        if (m_actie)
            m_actie();
    });
    volgTaal(this, [this] { zetLabel(); });
    volgThema(this);
    zetLabel();
    // A column that folds hands its focus on as Tab would: only that the control it
    // comes from is gone tells the two apart. The window's activation hands it too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* oud, QWidget* nieuw) {
        if (nieuw == this && (!toetsFocus(m_focusReden) || (oud && !oud->isVisible())))
            clearFocus();
    });
}

void RandKnop::focusInEvent(QFocusEvent* e)
{
    // Kept because focusChanged carries no reason. Qt delivers this event before it emits that
    // signal, so the handler in the constructor finds the reason of the current focus change.
    m_focusReden = e->reason();
    QAbstractButton::focusInEvent(e);
}

void RandKnop::zetDicht(bool dicht)
{
    if (dicht == m_dicht)
        return;
    m_dicht = dicht;
    zetLabel();
    update();
}

QString RandKnop::label(bool links, bool dicht)
{
    const QString sleutel = links ? (dicht ? QStringLiteral("app.expandLeftPanel") : QStringLiteral("app.collapseLeftPanel"))
                                  : (dicht ? QStringLiteral("app.expandRightPanel")
                                           : QStringLiteral("app.collapseRightPanel"));
    return Teksten::tekst(sleutel);
}

QString RandKnop::chevron(bool links, bool dicht)
{
    // The chevron points the way the column's edge will move: an open left column gives
    // chevronLinks, a folded one chevronRechts, and the right column the reverse.
    return links == dicht ? QStringLiteral("chevronRechts") : QStringLiteral("chevronLinks");
}

qreal RandKnop::chevronDekking(bool zweeft, bool dicht)
{
    if (zweeft)
        return 0.9;
    return dicht ? 0.65 : 0.18;
}

QColor RandKnop::chevronKleur(bool zweeft, bool dicht)
{
    return zweeft || dicht ? Kleur::fg2() : Kleur::fg3();
}

void RandKnop::zetLabel()
{
    setAccessibleName(label(m_links, m_dicht));
}

QRectF RandKnop::chevronVak() const
{
    // Centred, then shifted away from the middle of the screen. In a strip 24 wide the box starts
    // at 4, so at -1 on the left and at 9 on the right.
    return QRectF((width() - icoonVak) / 2 + (m_links ? -uitwaarts : uitwaarts), (height() - icoonVak) / 2, icoonVak,
                  icoonVak);
}

void RandKnop::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = height();
    const qreal w = width();

    if (m_deel > 0) {
        QColor accent = Kleur::accent();
        accent.setAlphaF(float(accent.alphaF() * 0.7));
        QColor leeg = accent;
        leeg.setAlphaF(0);
        QLinearGradient verloop(0, 0, 0, h);
        verloop.setColorAt(0, leeg);
        verloop.setColorAt(0.22, accent);
        verloop.setColorAt(0.78, accent);
        verloop.setColorAt(1, leeg);
        // Along the column's edge: the strip's trailing side on the left, its leading side on the right.
        const qreal x = m_links ? w - lijnBreedte : 0;
        p.setOpacity(m_deel);
        p.fillRect(QRectF(x, 0, lijnBreedte, h), verloop);
    }

    // The strip lies over the column's edge: what repaints there beside the chevron leaves it alone.
    const QRectF vak = chevronVak();
    if (!e->rect().intersects(vak.toAlignedRect()))
        return;
    const qreal rust = chevronDekking(false, m_dicht);
    // Replaces the opacity set for the accent line, which would otherwise hide the chevron at
    // rest. Halfway through the fade an open column gives 0.18 + 0.72 * 0.5 = 0.54, a folded one
    // 0.65 + 0.25 * 0.5 = 0.775.
    p.setOpacity(rust + (chevronDekking(true, m_dicht) - rust) * m_deel);
    const QColor kleur = Kleur::meng(chevronKleur(true, m_dicht), chevronKleur(false, m_dicht), m_deel);
    Knop28::tekenIcoon(p, this, chevron(m_links, m_dicht), icoonMaat, kleur, vak);
}

Randknoppen::Randknoppen(QWidget* vlak, std::function<void()> wisselLinks, std::function<void()> wisselRechts)
    : QObject(vlak)
    , m_vlak(vlak)
    , m_links(new RandKnop(false, true, std::move(wisselLinks), vlak))
    , m_rechts(new RandKnop(false, false, std::move(wisselRechts), vlak))
{
    m_links->setObjectName(QStringLiteral("rand-links"));
    TourDoel::zet(m_links, QStringLiteral("rand-links"));
    m_rechts->setObjectName(QStringLiteral("rand-rechts"));
    vlak->installEventFilter(this);
    // Uses the default widths of 208 until the first zet().
    plaats();
    m_links->show();
    m_rechts->show();
}

void Randknoppen::zet(qreal links, qreal rechts, bool linksDicht, bool rechtsDicht)
{
    m_links->zetDicht(linksDicht);
    m_rechts->zetDicht(rechtsDicht);
    // The folds are passed on before this test, because a fold may change while both widths stay
    // the same.
    if (links == m_linksX && rechts == m_rechtsB)
        return;
    m_linksX = links;
    m_rechtsB = rechts;
    plaats();
}

Randknoppen::Plekken Randknoppen::plekken(QSizeF beschikbaar, qreal links, qreal rechts)
{
    // An area lower than the top bar gives strips of height 0, not a negative one. In an area of
    // 1000 by 700 with both columns 208 wide, the strips start at x 196 and 780, at y 52, and are
    // 648 high.
    const qreal h = std::max<qreal>(0, beschikbaar.height() - balkHoogte);
    const qreal b = RandKnop::breedte;
    return {QRectF(links - b / 2, balkHoogte, b, h), QRectF(beschikbaar.width() - rechts - b / 2, balkHoogte, b, h)};
}

Randknoppen* Randknoppen::volgStaat(PanelenStaat& panelen, QWidget* vlak)
{
    // The click actions and the follower keep this pointer, so the panel state must outlive the
    // strips, which live as long as vlak.
    PanelenStaat* p = &panelen;
    auto* r = new Randknoppen(
        vlak, [p] { p->wisselLinks(); }, [p] { p->wisselRechts(); });
    new Waarneming::Volger(r, [r, p] {
        const bool l = p->linksIngeklapt();
        const bool re = p->rechtsIngeklapt();
        // Both folds are read before this point so that they wake the follower; what zet() reads
        // while updating the widgets should not.
        Waarneming::ZonderVolgen stil;
        r->zet(kolomBreedte(l), kolomBreedte(re), l, re);
    });
    return r;
}

bool Randknoppen::eventFilter(QObject* object, QEvent* e)
{
    if (object == m_vlak && e->type() == QEvent::Resize)
        plaats();
    // Passes the event on, so the area still handles its own resize.
    return false;
}

void Randknoppen::plaats()
{
    if (!m_vlak)
        return;
    const Plekken p = plekken(QSizeF(m_vlak->size()), m_linksX, m_rechtsB);
    m_links->setGeometry(p.links.toAlignedRect());
    // Moved only: their place in the stack is the screen's, under every layer.
    m_rechts->setGeometry(p.rechts.toAlignedRect());
}
