/*
 * Draws the autoscroll button that floats over a pane and ties it to the drawer's display
 * settings. A click does not change the button itself: its action flips the stored setting, and
 * the Volger in AutoscrollZwevend reads that setting and passes it back through zet.
 * AutoscrollZwevend also places the button in the pane's corner and reports hovering over the
 * pane, which together with hovering over the button sets how strongly it is drawn.
 */
#include "screen/view/AutoscrollKnop.h"

#include "controls/view/Knop28.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr qreal icoonMaat = 16;

// The hover and plate fades share one length and ease.
const Verloop& vervaging()
{
    static const Verloop v{QEasingCurve(QEasingCurve::OutQuad)};
    return v;
}

} // namespace

// Both animations only store their mix, from 0 to 1, and ask for a repaint; the painting derives
// the colours and the opacity from it.
AutoscrollKnop::AutoscrollKnop(std::function<void()> actie, QWidget* ouder)
    : QAbstractButton(ouder)
    , m_actie(std::move(actie))
    , m_zweefAnimatie([this](double v) {
        m_zweefMix = v;
        update();
    })
    , m_vlakAnimatie([this](double v) {
        m_vlakMix = v;
        update();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events the button does not accept would otherwise go on to the pane beneath it.
    setAttribute(Qt::WA_NoMousePropagation);
    setFixedSize(maat, maat);
    new ToetsStop(this, [] { return ToetsStop::Ring{QRectF(0, 0, maat, maat), Knop28::hoek}; });
    zweefMetMenging(this, m_zweeft, m_zweefAnimatie, fadeMs, vervaging());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_actie)
            m_actie();
    });
    volgThema(this);
    zetTooltip();
}

void AutoscrollKnop::zet(bool aan, const QString& taal, bool chat)
{
    // The language is compared although it is not used for the lookup: the tooltip holds finished
    // text, so a change of language must get past this test to renew it.
    if (aan == m_aan && taal == m_taal && chat == m_chat && !toolTip().isEmpty())
        return;
    m_aan = aan;
    m_taal = taal;
    m_chat = chat;
    zetTooltip();
    update();
}

void AutoscrollKnop::zetVlakZweeft(bool zweeft)
{
    if (zweeft == m_vlakZweeft)
        return;
    // The animation starts only on a real change, so repeated reports of the same hover do not
    // restart the fade.
    m_vlakZweeft = zweeft;
    m_vlakAnimatie.naar(zweeft ? 1.0 : 0.0, fadeMs, vervaging());
}

QString AutoscrollKnop::hulpSleutel(bool aan, bool chat)
{
    if (aan)
        return chat ? QStringLiteral("feed.autoscrollAanChat") : QStringLiteral("feed.autoscrollAanFeed");
    return chat ? QStringLiteral("feed.autoscrollUitChat") : QStringLiteral("feed.autoscrollUitFeed");
}

void AutoscrollKnop::zetTooltip()
{
    const QString tip = Teksten::tekst(hulpSleutel(m_aan, m_chat));
    setToolTip(tip);
    setAccessibleName(Teksten::tekst("feed.autoScroll"));
    setAccessibleDescription(tip);
}

AutoscrollKnop::Gezicht AutoscrollKnop::getoondGezicht() const
{
    // While on, hovering leaves the colours alone and shows only in the opacity.
    if (m_aan)
        return {Kleur::accent(), Kleur::zweefSterk()};
    // Off, the hover fades the plate in and the icon from fg2 to fg1.
    return {Kleur::meng(Kleur::fg1(), Kleur::fg2(), m_zweefMix), Kleur::metDekking(Kleur::zweefSterk(), m_zweefMix)};
}

qreal AutoscrollKnop::getoondeDekking() const
{
    // The opacity at rest is 0.35, rising to 0.6 with the pointer over the pane. Hovering over the
    // button covers what remains up to 1: over the pane and halfway through the button's own fade
    // gives 0.6 + 0.4 * 0.5 = 0.8.
    const qreal rust = 0.35 + (0.6 - 0.35) * m_vlakMix;
    return rust + (1.0 - rust) * m_zweefMix;
}

void AutoscrollKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal dekking = getoondeDekking();
    const QColor onder = Kleur::metDekking(Kleur::bg(), 0.8);
    // The key must name each value the drawing depends on. Anything new that is drawn below has to
    // be added to it, or an outdated picture may be copied.
    const Gezicht g = getoondGezicht();
    // It floats over the feed, which repaints under it with every new line: copied while it stays the same.
    m_buffer.teken(p, size(), Verfbuffer::sleutelVan(dekking, onder, g.vlak, g.kleur), [&](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        q.setOpacity(dekking);
        // The background goes first, since the plate above it is fully transparent when the button
        // is off and not hovered, and the feed's lines would run through the icon.
        Knop28::tekenVlak(q, onder);
        Knop28::tekenVlak(q, g.vlak);
        Knop28::tekenIcoon(q, this, QStringLiteral("autoscroll"), icoonMaat, g.kleur, QRectF(0, 0, maat, maat));
    });
}

// The pane is the parent of both this object and the button, so they are deleted with it. The
// drawer's state is held by reference and has to outlive them.
AutoscrollZwevend::AutoscrollZwevend(LadeStaat& lade, bool chat, QWidget* vlak)
    : QObject(vlak)
    , m_lade(lade)
    , m_chat(chat)
    , m_vlak(vlak)
{
    m_knop = new AutoscrollKnop(
        [this] {
            m_lade.weergave.zetAutoscroll(!m_lade.weergave.ongevolgd().autoscroll());
        },
        vlak);
    m_knop->setObjectName(QStringLiteral("feed-autoscroll"));
    TourDoel::zet(m_knop, QStringLiteral("feed-autoscroll"));
    zweefVolger(vlak, {[this]() -> const bool& { return m_vlakZweeft; },
                       [this](bool z) {
                           m_vlakZweeft = z;
                           m_knop->zetVlakZweeft(z);
                       }});
    vlak->installEventFilter(this);
    // The button was added before the filter was installed, so the first placing is done by hand.
    plaats();
    // Follows both the setting and the interface language, so the button is also right when the
    // setting is changed elsewhere.
    new Waarneming::Volger(this, [this] {
        m_knop->zet(m_lade.weergave().autoscroll(), TaalStaat::gedeeld().ui(), m_chat);
    });
}

bool AutoscrollZwevend::eventFilter(QObject* object, QEvent* e)
{
    // A child added later would lie above the button, so that event places it again, as a resize
    // does. The event is never consumed, and the pane still handles it.
    if (object == m_vlak && (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded))
        plaats();
    return false;
}

void AutoscrollZwevend::plaats()
{
    if (!m_vlak)
        return;
    // Measured from the right and bottom edges, with marge left free on both sides; move takes the
    // top left corner, hence the subtraction of the button's own size.
    m_knop->move(m_vlak->width() - marge - AutoscrollKnop::maat, m_vlak->height() - marge - AutoscrollKnop::maat);
    // Over whatever the pane added since.
    m_knop->raise();
}

namespace Stippellijn {

// A horizontal line at half the height, from edge to edge: a box of 10 by 4 at the origin gives a
// line from (0, 2) to (10, 2).
QPainterPath pad(const QRectF& vak)
{
    QPainterPath pad;
    pad.moveTo(vak.left(), vak.center().y());
    pad.lineTo(vak.right(), vak.center().y());
    return pad;
}

} // namespace Stippellijn
