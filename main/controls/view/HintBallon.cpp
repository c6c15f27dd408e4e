/*
 * Lays out, places and paints the hint balloon, and ties its lifetime to the hint layer.
 * HintHouder follows the layer's current hint; each change removes the old balloon and, if there
 * is a hint, makes a new one with the label's rectangle moved into the area's coordinates. The
 * balloon's bouw measures heading and paragraphs, derives the card size, asks plek for a position
 * and sets the widget's frame, and paintEvent then draws from those stored results. Text, window
 * size or theme changes therefore have to go through bouw, while the fade only changes m_dekking
 * and repaints.
 */
#include "controls/view/HintBallon.h"
#include "controls/view/Rand.h"
#include "look/TekstStijl.h"

#include "controls/view/KitTekenen.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/Schaduw.h"
#include "observation/Waarneming.h"
#include "platform/Blanco.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal straal = 7;
constexpr qreal randBoven = 11; // content inset, top and bottom
constexpr qreal randZij = 12;   // content inset, left and right
constexpr qreal lijn = 1;       // the border's inset around all of it
constexpr qreal afstand = 10;   // between label and balloon
constexpr qreal zijmarge = 16;
constexpr qreal bovenGrens = 128;

const Schaduw schaduw{0, 16, 42, 0.42, straal};

// Room around the card for the shadow, blur and offset included.
int schaduwRuimte()
{
    return SchaduwBeeld::marge(schaduw.blur) + int(std::ceil(std::abs(schaduw.y)));
}

TekstOpmaak alineaOpmaak(bool eerste)
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::hintTekst);
    o.kleur = eerste ? Kleur::fg2() : Kleur::fg3();
    return o;
}

} // namespace

// Leaves 16 free on both sides where it can: a window of 300 gives 268, one of 392 or more gives
// 360, and one of 240 would give 208 but gets the minimum of 220.
qreal HintBallon::breedteGrens(qreal vensterBreedte)
{
    const qreal w = vensterBreedte - 32;
    return w >= 360 ? 360 : std::max<qreal>(w, 220);
}

QStringList HintBallon::alineas(const QString& tekst)
{
    QStringList uit;
    for (const QString& stuk : tekst.split(QStringLiteral("\n\n"))) {
        // Only spaces and tabs count as empty; a line feed is content.
        if (std::all_of(stuk.begin(), stuk.end(), Blanco::breed))
            continue;
        uit << stuk;
    }
    return uit;
}

QPointF HintBallon::plek(const QRectF& anker, QSizeF venster, QSizeF kaart)
{
    const qreal b = breedteGrens(venster.width());
    // Uses the widest allowed balloon, not this card's own width, so the left edge does not depend
    // on the length of the text. In a window 600 wide a label at 500 gives 600 - 16 - 360 = 224.
    qreal x = std::max(zijmarge, std::min(anker.left(), venster.width() - zijmarge - b));
    // In a window too narrow for the margins, the card still stays inside.
    if (x + kaart.width() > venster.width())
        x = std::max<qreal>(0, venster.width() - kaart.width());

    const qreal boven = anker.top() - afstand - kaart.height();
    const qreal onder = anker.bottom() + afstand;
    const auto past = [&](qreal y) { return y >= 0 && y + kaart.height() <= venster.height(); };
    const bool liefstBoven = anker.top() > bovenGrens;
    const qreal eerste = liefstBoven ? boven : onder;
    const qreal tweede = liefstBoven ? onder : boven;
    qreal y = eerste;
    // With a window 300 high, a card of 200 and a label from 140 to 160, above would start at -70
    // and below would end at 370. Neither fits, so the preferred -70 is clamped to 0.
    if (!past(eerste))
        y = past(tweede) ? tweede : std::clamp(eerste, 0.0, std::max<qreal>(0, venster.height() - kaart.height()));
    return {x, y};
}

HintBallon::HintBallon(HintInfo info, QSizeF venster, QWidget* ouder)
    : QWidget(ouder)
    , m_info(std::move(info))
    , m_venster(venster)
    , m_verschijning([this](double w) {
        m_dekking = w;
        update();
    })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(m_info.titel);
    setAccessibleDescription(m_info.tekst);


    // The colours are kept in the typeset text: build again when the theme changes.
    new Waarneming::Volger(this, [this] {
        (void)Kleur::fg1();
        (void)Kleur::fg2();
        (void)Kleur::fg3();
        Waarneming::ZonderVolgen stil;
        bouw();
    });
    volgThema(this);
    volgTaal(this, [this] { bouw(); });
    // Each step of the animation writes m_dekking, which starts at 0, and asks for a repaint; the
    // layout is left alone.
    m_verschijning.van(0, 1, verschijnDuur, aankomstVerloop());
}

void HintBallon::zetVenster(QSizeF venster)
{
    if (venster == m_venster)
        return;
    m_venster = venster;
    // A full rebuild, because a new width can change the wrapping and with it the height and the
    // side the card takes.
    bouw();
}

void HintBallon::bouw()
{
    const qreal grens = breedteGrens(m_venster.width());
    const qreal maxInhoud = grens - 2 * lijn - 2 * randZij;

    // Cleared first: with an empty title m_kop stays without a value, and both the height below
    // and paintEvent then leave out the heading and its gap.
    m_kop.reset();
    m_kopHoogte = 0;
    qreal natuurlijk = 0;
    if (!m_info.titel.isEmpty()) {
        Regel::Inhoud kop;
        kop.tekst = m_info.titel;
        kop.zetStijl(Stijlen::hintKop);
        kop.kleur = Kleur::fg1();
        const Regel::Kader k = Regel::kader(kop);
        m_kop = Regel::lijnVoor(kop);
        m_kopHoogte = k.hoogte;
        natuurlijk = k.breedte;
    }

    m_alineas.clear();
    const QStringList stukken = alineas(m_info.tekst);
    for (int i = 0; i < stukken.size(); ++i) {
        // Set at a width far beyond any card first, so the lines show how wide the text wants to
        // be. The real width is only known once the heading and all paragraphs are measured; the
        // second loop then wraps them to it.
        TekstZetsel z({TekstDeel{stukken.at(i)}}, alineaOpmaak(i == 0), 100000);
        for (const TekstZetsel::Lijn& l : z.lijnen())
            natuurlijk = std::max(natuurlijk, l.x + l.zichtbaar);
        m_alineas.push_back(std::move(z));
    }
    // A short hint gets a narrow card: a widest line of 180.4 becomes 181, and the card 181 + 2 +
    // 24 = 207. Longer text wraps at maxInhoud, which is 334 for a balloon of 360.
    const qreal inhoud = std::min(std::ceil(natuurlijk), maxInhoud);
    qreal hoogte = 2 * lijn + 2 * randBoven;
    if (m_kop)
        hoogte += m_kopHoogte + 5;
    for (size_t i = 0; i < m_alineas.size(); ++i) {
        m_alineas[i].zet(inhoud);
        hoogte += m_alineas[i].hoogte() + (i > 0 ? 7 : 0);
    }
    const QSizeF maat(inhoud + 2 * lijn + 2 * randZij, std::ceil(hoogte));
    m_kaart = QRectF(plek(m_info.anker, m_venster, maat), maat);
    plaats();
    update();
}

void HintBallon::plaats()
{
    const int r = schaduwRuimte();
    const QRect kaart = m_kaart.toAlignedRect();
    // The frame is in whole pixels and wider than the card by the shadow's room; m_kaart itself
    // keeps its exact position.
    setGeometry(kaart.adjusted(-r, -r, r, r));
}

void HintBallon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_dekking);
    // Back from the parent's coordinates to the widget's own, which keeps any fraction lost in the
    // frame's rounding.
    const QRectF kaart = m_kaart.translated(-QPointF(geometry().topLeft()));
    schaduw.teken(p, kaart);
    Rand{straal, 1}.teken(p, kaart, Kleur::verhoogd(), Kleur::randSterk());

    // The insets and the gaps of 5 and 7 must match those summed in bouw, or the text runs out of
    // the card.
    const qreal x = kaart.left() + lijn + randZij;
    qreal y = kaart.top() + lijn + randBoven;
    if (m_kop) {
        p.save();
        p.translate(x, y);
        m_kop->tekenDun(p, kaart.width(), 0);
        p.restore();
        y += m_kopHoogte + 5;
    }
    for (size_t i = 0; i < m_alineas.size(); ++i) {
        if (i > 0)
            y += 7;
        m_alineas[i].teken(p, QPointF(x, y));
        y += m_alineas[i].hoogte();
    }
}

HintHouder::HintHouder(QWidget* gebied)
    : QObject(gebied)
    , m_gebied(gebied)
{
    gebied->installEventFilter(this);
    // At once: the balloon goes the moment the pointer leaves its label.
    new Waarneming::Volger(
        this,
        [this] {
            (void)HintLaag::gedeeld().huidig();
            Waarneming::ZonderVolgen stil;
            toon();
        },
        Waarneming::Volger::Moment::direct);
}

void HintHouder::toon()
{
    if (m_ballon) {
        // Hidden at once, because deleteLater only takes effect when control is back in the event
        // loop.
        m_ballon->hide();
        m_ballon->deleteLater();
        m_ballon = nullptr;
    }
    const std::optional<HintInfo>& hint = HintLaag::gedeeld().huidig.ongevolgd();
    if (!hint)
        return;
    // The label measured itself in the window; this area may sit elsewhere in it.
    HintInfo hier = *hint;
    const QWidget* venster = m_gebied->window();
    if (venster != m_gebied)
        hier.anker.translate(-QPointF(m_gebied->mapTo(venster, QPoint())));
    m_ballon = new HintBallon(std::move(hier), QSizeF(m_gebied->size()), m_gebied);
    m_ballon->raise();
    m_ballon->show();
}

bool HintHouder::eventFilter(QObject* o, QEvent* e)
{
    // The existing balloon is laid out again instead of replaced, so its fade carries on.
    if (o == m_gebied && e->type() == QEvent::Resize && m_ballon)
        m_ballon->zetVenster(QSizeF(m_gebied->size()));
    // Never consumes the event, so the area still handles its own resize.
    return false;
}
