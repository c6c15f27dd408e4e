/*
 * Builds the shared pieces of the banners: the rounded fill with its border, the entry effect, the
 * button, the red box, the strip and the looks they wear. A look from BalkStijl is plain data:
 * StrookBalk::zet keeps a copy, hands tint and text to its icon and text block, and paintEvent
 * later reads fill and border from that copy. The entry effect is installed by start, redraws the
 * widget on every step of its animation and is removed through the event loop.
 */
#include "screen/view/BalkChroom.h"

#include "controls/view/Gedimd.h"
#include "controls/view/KitTekenen.h"
#include "controls/view/Rand.h"
#include "look/Beweging.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstStijl.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

QColor mengVlak(const QColor& a, const QColor& b)
{
    if (!a.isValid() || !b.isValid())
        return b;
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    if (!x.isValid() || !y.isValid())
        return b;
    // The weights 0.05 and 0.5 are divided by their sum, so a channel stays between p and q. With
    // p = 1 and q = 0.2 it gives (0.05 + 0.1) / 0.55, about 0.27.
    auto kanaal = [](float p, float q) { return (p * 0.05f + q * 0.5f) / 0.55f; };
    return QColor::fromRgbF(kanaal(x.redF(), y.redF()), kanaal(x.greenF(), y.greenF()), kanaal(x.blueF(), y.blueF()),
                            0.55f);
}

namespace {

void tekenVlak(QPainter& p, const QRectF& r, qreal straal, const std::optional<QColor>& vlak,
               const std::optional<QColor>& rand)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (vlak) {
        p.setBrush(*vlak);
        p.drawRoundedRect(r, straal, straal);
    }
    // The border is a filled path from Rand, not a stroke, so it works with the pen switched off
    // above and lies over the fill.
    if (rand) {
        p.setBrush(*rand);
        p.drawPath(Rand{straal, 1}.pad(r));
    }
}

} // namespace

// ---- entry transition

BalkOvergang::BalkOvergang(QWidget* widget)
    : QGraphicsEffect(widget)
    , m_widget(widget)
    , m_animatie([this](double v) {
        m_voortgang = v;
        update();
    })
{
}

BalkOvergang* BalkOvergang::start(QWidget* widget)
{
    auto* effect = new BalkOvergang(widget);
    widget->setGraphicsEffect(effect);
    QPointer<QWidget> w(widget);
    // Painting through an effect costs a layer per frame; done, the banner draws plainly.
    // Taken off after the frame that ended it, not inside it.
    effect->m_animatie.klaar = [w, effect] {
        // The effect is the context object, so the queued call is dropped if the effect is deleted
        // first. The comparison inside leaves a newer effect on the widget alone, and taking this
        // one off also deletes it.
        QMetaObject::invokeMethod(
            effect,
            [w, effect] {
                if (w && w->graphicsEffect() == effect)
                    w->setGraphicsEffect(nullptr);
            },
            Qt::QueuedConnection);
    };
    effect->m_animatie.van(0, 1, duurMs, aankomstVerloop());
    return effect;
}

void BalkOvergang::rondAf()
{
    // Removal is still queued here: when rondAf returns, the effect sits on the widget at full
    // progress until the event loop runs.
    m_animatie.meteen(1);
    if (const auto k = m_animatie.klaar)
        k();
}

void BalkOvergang::draw(QPainter* p)
{
    // Flattened as a dimmed button inside it is: one effect drawing inside
    // another through Qt's source drawing finds the painter taken.
    const QRectF vak = sourceBoundingRect(Qt::LogicalCoordinates);
    const QImage laag = alsLaag(m_widget, vak, *p);
    if (laag.isNull())
        return;
    p->save();
    // Multiplied with the painter's own opacity, which stays in force. At a progress of 0.25 the
    // layer is drawn at a quarter of that opacity and 12 * 0.75 = 9 pt low.
    p->setOpacity(p->opacity() * m_voortgang);
    p->translate(0, afstand * (1 - m_voortgang));
    p->drawImage(vak.topLeft(), laag);
    p->restore();
}

// ---- button

BalkKnop::BalkKnop(const KnopStijl& stijl, std::function<void()> actie, QWidget* ouder)
    : Knop(QString(), stijl, {},
           [this, actie = std::move(actie)] {
               // Both flags are read at the click, not when the button is made, so zetBezig takes
               // effect without replacing the action. An empty action does nothing.
               if (!(m_bezig && m_blokkeer) && actie)
                   actie();
           },
           ouder)
{
}

void BalkKnop::zet(const QString& tekst, const QString& hulp)
{
    zetTekst(tekst);
    zetTooltip(hulp);
}

void BalkKnop::zetBezig(bool bezig, bool blokkeer)
{
    // Stored before the early return, so blocking can change while the busy state stays the same.
    m_blokkeer = blokkeer;
    if (bezig == m_bezig)
        return;
    m_bezig = bezig;
    gedimd(this, bezig, bezigDekking);
}

// ---- red box

RodeBalk::RodeBalk(std::function<void()> actie, QWidget* ouder)
    : QWidget(ouder)
{
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(15, 13, 15, 13);
    rij->setSpacing(14);
    m_teksten = new QVBoxLayout;
    m_teksten->setContentsMargins(0, 0, 0, 0);
    m_teksten->setSpacing(0);
    rij->addLayout(m_teksten, 1);
    m_knop = new BalkKnop(BalkStijl::rood(), std::move(actie), this);
    rij->addWidget(m_knop, 0, Qt::AlignTop);
}

void RodeBalk::zetKnop(const QString& tekst, bool bezig)
{
    m_knop->zetTekst(tekst);
    // In the red box a busy button always blocks, so its action can't be started twice.
    m_knop->zetBezig(bezig, true);
}

void RodeBalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenVlak(p, QRectF(rect()), 7, Kleur::hex(QString::fromLatin1(rood), 0.1), Kleur::hex(QString::fromLatin1(rood), 0.4));
}

// ---- strip

StrookBalk::StrookBalk(QWidget* ouder)
    : QWidget(ouder)
{
    m_rij = new QHBoxLayout(this);
    // These margins and the spacing of 0 match a default Uiterlijk (an opvulling of 0 plus 1). zet
    // relies on that: it skips the layout when the sizes equal those in m_u.
    m_rij->setContentsMargins(15, 1, 15, 1);
    m_rij->setSpacing(0);
    m_icoon = new Icoon(QStringLiteral("waarschuwingBalk"), 14, [] { return QColor(); }, std::nullopt, {}, this);
    m_rij->addWidget(m_icoon, 0, Qt::AlignVCenter);
    m_tekst = new TekstBlok({}, {}, this);
    m_tekst->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_rij->addWidget(m_tekst, 1, Qt::AlignVCenter);
}

void StrookBalk::zet(const Uiterlijk& u)
{
    // Compared before m_u is overwritten. An opvulling of 11 gives margins of 12 above and below.
    const bool andereMaat = u.opvulling != m_u.opvulling || u.tussen != m_u.tussen;
    m_u = u;
    if (andereMaat) {
        const int opv = int(std::lround(u.opvulling + 1));
        m_rij->setContentsMargins(15, opv, 15, opv);
        m_rij->setSpacing(int(std::lround(u.tussen)));
    }
    const QColor tint = u.tint;
    // The icon gets a fixed colour, copied into the function. Fill, border and text are fixed too,
    // so after a theme switch the strip needs a new zet with a freshly made look.
    m_icoon->zetKleur([tint] { return tint; });
    TekstOpmaak o;
    o.zetStijl(u.stijl);
    o.kleur = u.tekstKleur;
    m_tekst->zet({TekstDeel{u.tekst}}, o);
    setAccessibleName(u.tekst);
    update();
}

void StrookBalk::voegKnopToe(QWidget* knop)
{
    knop->setParent(this);
    m_rij->addWidget(knop, 0, Qt::AlignVCenter);
}

void StrookBalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    tekenVlak(p, QRectF(rect()), 7, m_u.vlak, m_u.rand);
}

// ---- shared looks

namespace BalkStijl {

const KnopStijl& verberg()
{
    // Built at the first call and shared from then on; the colour is a function, so the shared
    // style doesn't freeze it.
    static const KnopStijl s {
        .tekst = Stijlen::balkVerberg,
        .kleur = Kleur::fg3,
        .hoogte = 0,
        .opvullingBoven = 2,
        .opvulling = 6,
        .straal = 0,
    };
    return s;
}

KnopStijl actie(qreal minBreedte)
{
    // Returned by value, unlike its neighbours, because the minimum width differs per caller.
    return {
        .tekst = Stijlen::balkKnop,
        .kleur = Kleur::fg1,
        .hoogte = 0,
        .opvullingBoven = 8,
        .minBreedte = minBreedte,
        .opvulling = 14,
        .vlak = [] { return Kleur::metDekking(Kleur::accent(), 0.22); },
        .rand = [] { return Kleur::metDekking(Kleur::accent(), 0.5); },
    };
}

const KnopStijl& rood()
{
    static const KnopStijl s {
        .tekst = Stijlen::balkKnop,
        .kleur = [] { return QColor(Qt::white); },
        .hoogte = 0,
        .opvullingBoven = 9,
        .opvulling = 13,
        .vlak = [] { return Kleur::hex(QString::fromLatin1(RodeBalk::rood)); },
        .rand = [] { return QColor::fromRgbF(1, 1, 1, 0.14f); },
    };
    return s;
}

StrookBalk::Uiterlijk getint(const QString& tekst, const QColor& tint)
{
    // The colours are worked out now, for the theme in force at the call.
    StrookBalk::Uiterlijk u;
    u.tekst = tekst;
    u.stijl = Stijlen::strookGetint;
    u.tint = tint;
    u.tekstKleur = Kleur::fg1();
    u.vlak = Kleur::meng(tint, Kleur::verhoogd(), 0.12);
    u.rand = Kleur::metDekking(tint, 0.4);
    u.opvulling = 11;
    u.tussen = 11;
    return u;
}

StrookBalk::Uiterlijk rood(const QString& tekst, const TekstStijl& stijl)
{
    StrookBalk::Uiterlijk u;
    u.tekst = tekst;
    u.stijl = stijl;
    u.tint = Kleur::live();
    u.tekstKleur = Kleur::live();
    u.vlak = mengVlak(Kleur::live(), Kleur::verhoogd());
    u.rand = Kleur::metDekking(Kleur::live(), 0.35);
    u.opvulling = 9;
    u.tussen = 10;
    return u;
}

} // namespace BalkStijl

void voegRuimteToe(QVBoxLayout* kolom, qreal punten)
{
    // A layout gap is a whole number, so 7.5 becomes 8.
    kolom->addSpacing(int(std::lround(punten)));
}
