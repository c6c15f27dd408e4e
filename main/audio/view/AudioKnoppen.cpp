/*
 * Drives and paints two buttons of the audio page: one whose icon spins while a scan runs, and a
 * text button that dims when it cannot be used. Both get their state from outside, through
 * zetBezig and zet, which store it, switch the base button on or off and ask for a repaint. The
 * spin is a chain of single turns, where the end of each calls draai and draai starts the next
 * only while m_bezig holds.
 */
#include "audio/view/AudioKnoppen.h"

#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal vernieuwStraal = 7;
constexpr qreal kaalStraal = 6;
constexpr qreal opslaanStraal = 7;
constexpr qreal opslaanZij = 8;

} // namespace

VernieuwKnop::VernieuwKnop(QString tekst, bool kaal, std::function<void()> actie, QWidget* ouder)
    : Knop(std::move(actie), ouder)
    , m_kaal(kaal)
    , m_draai([this](double h) {
        m_hoek = h;
        update();
    })
{
    m_draai.klaar = [this] { draai(); };
    setFixedSize(sizeHint());
    noem(tekst);
}

QSize VernieuwKnop::sizeHint() const
{
    return {30, m_kaal ? 24 : 28};
}

void VernieuwKnop::zetBezig(bool bezig)
{
    // A repeated true must not reach draai, which would throw the icon back to 0 in mid-turn.
    if (bezig == m_bezig)
        return;
    m_bezig = bezig;
    zetUit(bezig);
    if (bezig) {
        draai();
    } else {
        // m_bezig is false by now, so a draai that still arrives starts no new turn.
        m_draai.meteen(0);
    }
    update();
}

void VernieuwKnop::draai()
{
    if (m_bezig)
        m_draai.van(0, 360, omwentelingMs);
}

void VernieuwKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    if (m_bezig)
        p.setOpacity(m_kaal ? 0.45 : 0.6);
    p.setPen(Qt::NoPen);
    if (!m_kaal) {
        p.setBrush(Kleur::bediening());
        p.drawRoundedRect(r, vernieuwStraal, vernieuwStraal);
        p.setPen(QPen(Kleur::randBediening(), 1));
        p.setBrush(Qt::NoBrush);
        // Half a pixel inward keeps the 1 px line sharp: on a width of 30 its centre runs from 0.5
        // to 29.5.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), vernieuwStraal - 0.5, vernieuwStraal - 0.5);
    } else if (zweeft() && !m_bezig) {
        p.setBrush(Kleur::metDekking(Kleur::accent(), 0.14));
        p.drawRoundedRect(r, kaalStraal, kaalStraal);
    }
    const SVGIcoon* icoon = SVGIcoon::vind(QStringLiteral("vernieuw"));
    if (!icoon)
        return;
    // The origin moves to the centre first, so that the rotation turns the icon about its own
    // middle.
    p.translate(r.center());
    if (m_bezig)
        p.rotate(m_hoek);
    icoon->teken(p, Icoon::tekenKleur(m_kaal ? Kleur::accent() : Kleur::fg1()), QRectF(-6.5, -6.5, 13, 13));
}

namespace {

// The kit's green button's hover fill and label, painted here at the owner's size.
KnopStijl opslaanStijl()
{
    KnopStijl s = Knoppen::primair();
    s.vormKlikt = false;
    return s;
}

} // namespace

OpslaanStartenKnop::OpslaanStartenKnop(QString tekst, qreal grootte, std::function<void()> actie, QWidget* ouder)
    : Knop(opslaanStijl(), std::move(actie), ouder)
    , m_tekst(std::move(tekst))
    , m_grootte(grootte)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    noem(m_tekst);
}

void OpslaanStartenKnop::zet(const QString& tekst, bool kan, bool bezig)
{
    // Compared before m_tekst is overwritten; only another text changes the width and needs a new
    // layout.
    const bool andereTekst = tekst != m_tekst;
    m_tekst = tekst;
    m_kan = kan;
    m_bezig = bezig;
    zetUit(!kan || bezig);
    if (andereTekst) {
        noem(m_tekst);
        updateGeometry();
    }
    update();
}

qreal OpslaanStartenKnop::dekking() const
{
    // Not being allowed wins over being busy: with both, the result is 0.45.
    return !m_kan ? 0.45 : m_bezig ? 0.7 : 1.0;
}

QSize OpslaanStartenKnop::sizeHint() const
{
    const qreal w = Letter::breedte(Stijlen::knop.metGrootte(m_grootte).letter(), m_tekst);
    // Rounded up so that no fraction of the text is lost: 80.2 wide gives 96.2, so 97.
    return {int(std::ceil(w + 2 * opslaanZij)), 28};
}

void OpslaanStartenKnop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(dekking());
    const QRectF r(rect());
    if (zweefDeel() > 0 && m_kan && !m_bezig) {
        p.setPen(Qt::NoPen);
        p.setBrush(vlakKleur());
        p.drawRoundedRect(r, opslaanStraal, opslaanStraal);
    }
    Regel::Inhoud in;
    in.tekst = m_tekst;
    in.zetStijl(Stijlen::knop.metGrootte(m_grootte));
    in.kleur = icoonKleur();
    in.afkappen = true;
    const TekstLijn lijn = Regel::lijnVoor(in);
    p.translate(opslaanZij, std::round((r.height() - lijn.hoogte) / 2));
    lijn.tekenDun(p, r.width() - 2 * opslaanZij, 0);
}
