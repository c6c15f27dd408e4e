/*
 * Draws the previews of sidebar rows and their marks: a still meter, a dot with a halo and a whole
 * row. The row's zet stores the content, fills two Regel children, makes an indicator when one is
 * first needed and then calls plaats, which positions the children by hand since there is no
 * layout. The row's own paintEvent adds only the hover wash and the marker. The same height rules
 * serve the size hints and the placement, so a change to them moves both.
 */
#include "settings/view/Voorbeelden.h"

#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "sidebar/view/SignaalPunt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal zijInzet = 8;
constexpr qreal voorbeeldTussen = 8;
constexpr qreal merkMaat = 9;
constexpr qreal subAfstand = 2;
constexpr qreal subRegelhoogte = 15.4;

bool minimaal(const QString& dichtheid)
{
    // Only this exact text gives the smaller measures; any other density falls back to the larger
    // ones.
    return dichtheid == QLatin1String("minimal");
}

qreal naamRegelhoogte(const QString& dichtheid)
{
    return minimaal(dichtheid) ? 17.5 : 18.2;
}

} // namespace

VoorbeeldMeter::VoorbeeldMeter(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(breedte, hoogte);
    volgThema(this);
}

void VoorbeeldMeter::teken(QPainter& p, const QRectF& vak, const QColor& kleur)
{
    static constexpr qreal hoogtes[] = {0.72, 0.38, 0.88, 0.56};
    // Three gaps of 2 take 6 and four bars share the rest: at width 24 a bar is 4.5 wide, with
    // left edges at 0, 6.5, 13 and 19.5.
    const qreal w = (vak.width() - 6) / 4;
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    for (int i = 0; i < 4; ++i) {
        // Bars stand on the bottom edge: in a box 16 high the first is 11.52 tall and starts at
        // 4.48.
        const qreal h = vak.height() * hoogtes[i];
        p.drawRoundedRect(QRectF(vak.left() + i * (w + 2), vak.bottom() - h, w, h), 1, 1);
    }
}

void VoorbeeldMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    teken(p, QRectF(rect()), Kleur::accent());
}

VoorbeeldPunt::VoorbeeldPunt(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(maat, maat);
    volgThema(this);
}

void VoorbeeldPunt::zet(const QString& kleur, bool chat)
{
    if (kleur == m_kleur && chat == m_chat)
        return;
    m_kleur = kleur;
    m_chat = chat;
    update();
}

void VoorbeeldPunt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF groot(0, 0, maat, maat);
    // (16 - 10) / 2 = 3, so the core runs from 3 to 13 on both axes.
    const qreal rand = (maat - kern) / 2.0;
    const QRectF klein = groot.adjusted(rand, rand, -rand, -rand);
    // The halo goes first, so that the core painted later covers its middle.
    p.setBrush(Kleur::hex(m_kleur, 0.18));
    if (m_chat)
        p.drawRoundedRect(groot, 6, 6);
    else
        p.drawEllipse(groot);
    p.setBrush(Kleur::hex(m_kleur));
    if (m_chat)
        p.drawRoundedRect(klein, 3, 3);
    else
        p.drawEllipse(klein);
}

VoorbeeldRij::VoorbeeldRij(QWidget* ouder)
    : QWidget(ouder)
    , m_zweefFase([this](double) { update(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    m_naam = new Regel({}, this);
    m_sub = new Regel({}, this);
    m_sub->hide();
    volgThema(this);
}

qreal VoorbeeldRij::verticaal(const QString& dichtheid)
{
    // Padding on one side, counted twice in the height: 4 for minimal, 8 for max, 6 for anything
    // else.
    if (minimaal(dichtheid))
        return 4;
    return dichtheid == QLatin1String("max") ? 8 : 6;
}

qreal VoorbeeldRij::naamGrootte(const QString& dichtheid)
{
    return minimaal(dichtheid) ? 12.5 : 13;
}

qreal VoorbeeldRij::hoogteVoor(const Inhoud& inhoud)
{
    // A normal row with a second line: 18.2 + 2 + 15.4 = 35.6, plus twice 6 makes 47.6, which
    // sizeHint rounds up to 48.
    qreal tekst = naamRegelhoogte(inhoud.dichtheid);
    if (inhoud.sub)
        tekst += subAfstand + subRegelhoogte;
    return 2 * verticaal(inhoud.dichtheid) + std::max(tekst, merkMaat);
}

void VoorbeeldRij::zet(const Inhoud& inhoud)
{
    // Compared before m_inhoud is replaced; afterwards the old height is gone and the layout would
    // not hear of a change.
    const bool andereHoogte = hoogteVoor(inhoud) != hoogteVoor(m_inhoud);
    m_inhoud = inhoud;
    Regel::Inhoud naam;
    naam.tekst = inhoud.naam;
    naam.letter = Letter::systeem(naamGrootte(inhoud.dichtheid), inhoud.groep ? Gewicht::semibold : Gewicht::medium);
    naam.regelhoogte = naamRegelhoogte(inhoud.dichtheid);
    naam.kleur = Kleur::fg1();
    naam.afkappen = true;
    m_naam->zet(naam);
    if (inhoud.sub) {
        Regel::Inhoud sub;
        sub.tekst = *inhoud.sub;
        sub.letter = Letter::systeem(11);
        sub.regelhoogte = subRegelhoogte;
        sub.kleur = Kleur::fg3();
        sub.afkappen = true;
        m_sub->zet(sub);
    }
    m_sub->setVisible(bool(inhoud.sub));

    const bool punt = inhoud.signaal == QLatin1String("dot");
    const bool meter = inhoud.signaal == QLatin1String("meter");
    // The lamp is made once, at the first "dot", and from then on only shown or hidden; the meter
    // below works the same way. A signal matches one of them at most, so they never show together.
    if (punt && !m_lamp) {
        m_lamp = new SignaalPuntLive(this);
        m_lamp->show();
    }
    if (m_lamp) {
        m_lamp->setVisible(punt);
        if (punt)
            m_lamp->zet(true, Kleur::hex(inhoud.kleur));
    }
    if (meter && !m_meter) {
        m_meter = new VoorbeeldMeter(this);
        m_meter->show();
    }
    if (m_meter)
        m_meter->setVisible(meter);
    if (andereHoogte)
        updateGeometry();
    // Needed even at an unchanged height: an indicator that comes or goes changes the width left
    // for the texts without any resize event.
    plaats();
    update();
}

QSize VoorbeeldRij::sizeHint() const
{
    return QSize(200, int(std::ceil(hoogteVoor(m_inhoud))));
}

QSize VoorbeeldRij::minimumSizeHint() const
{
    // Width 0 lets a layout squeeze the row; plaats then keeps the text width from going negative.
    return QSize(0, sizeHint().height());
}

void VoorbeeldRij::plaats()
{
    const qreal v = verticaal(m_inhoud.dichtheid);
    const qreal midden = height() / 2.0;
    // The right edge still free for the texts. The indicators are tested with isVisibleTo, because
    // isVisible stays false until the window itself is shown.
    qreal rechts = width() - zijInzet;
    // The lamp's picture reaches past its 9-pt place; only that place counts in the row.
    if (m_lamp && m_lamp->isVisibleTo(this)) {
        const QRectF k = m_lamp->kader();
        const qreal x = rechts - merkMaat;
        m_lamp->move(int(std::round(x - k.left())), int(std::round(midden - merkMaat / 2 - k.top())));
        rechts = x - voorbeeldTussen;
    } else if (m_meter && m_meter->isVisibleTo(this)) {
        const qreal x = rechts - VoorbeeldMeter::breedte;
        m_meter->move(int(std::round(x)), int(std::round(midden - VoorbeeldMeter::hoogte / 2.0)));
        rechts = x - voorbeeldTussen;
    }
    const qreal links = zijInzet + merkMaat + voorbeeldTussen;
    // In a row 200 wide with a meter, the meter starts at 168, the texts end at 160 and start at
    // 25, which leaves 135.
    const qreal breedte = std::max<qreal>(0, rechts - links);
    const qreal naamHoogte = naamRegelhoogte(m_inhoud.dichtheid);
    const qreal tekstHoogte = naamHoogte + (m_inhoud.sub ? subAfstand + subRegelhoogte : 0);
    // Centred, but never higher than the padding: at height 48 with two lines, 24 - 17.8 gives
    // 6.2, just past the normal 6.
    const qreal boven = std::max(v, midden - tekstHoogte / 2);
    m_naam->setGeometry(int(std::round(links)), int(std::round(boven)), int(breedte), int(std::ceil(naamHoogte)));
    if (m_inhoud.sub)
        m_sub->setGeometry(int(std::round(links)), int(std::round(boven + naamHoogte + subAfstand)), int(breedte),
                           int(std::ceil(subRegelhoogte)));
}

void VoorbeeldRij::resizeEvent(QResizeEvent*)
{
    plaats();
}

void VoorbeeldRij::enterEvent(QEnterEvent*)
{
    // The flag flips at once, while the wash fades in as the phase runs to 1 and repaints through
    // the callback from the constructor.
    m_zweeft = true;
    m_zweefFase.naar(1, 120, Verloop::kubisch(0.22, 0.61, 0.36, 1));
}

void VoorbeeldRij::leaveEvent(QEvent*)
{
    m_zweeft = false;
    m_zweefFase.naar(0, 120, Verloop::kubisch(0.22, 0.61, 0.36, 1));
}

void VoorbeeldRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (const double zweef = m_zweefFase.waarde(); zweef > 0) {
        QColor c = Kleur::zweef();
        // Scales the colour's own alpha, so a half-way phase gives half the wash and not half
        // opacity.
        c.setAlphaF(c.alphaF() * zweef);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    const qreal straal = m_inhoud.groep ? 2 : 3;
    p.setBrush(Kleur::hex(m_inhoud.kleur));
    p.drawRoundedRect(QRectF(zijInzet, height() / 2.0 - merkMaat / 2, merkMaat, merkMaat), straal, straal);
}
