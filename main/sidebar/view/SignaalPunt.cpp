/*
 * Draws the signal dot in its unlit and lit forms and crossfades between them. SignaalPuntLive
 * holds two animated values, the lamp's share and the whole dot's opacity, plus a frame beat for
 * the breath; setters and fades go through houdBij(), which runs the beat only while a lit lamp
 * shows. Each paint records the fade and breath steps it drew, and fade() and adem() ask for a new
 * paint only when the current step differs. Lamp faces come from a cache per step where the
 * painter's transform allows a plain copy.
 */
#include "sidebar/view/SignaalPunt.h"

#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "platform/Platform.h"
#include "look/Bezier.h"

#include <QCache>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QThread>

#include <cmath>
#include <utility>

namespace {

// Takes diameters, not radii. With the odd-even rule the inner circle becomes a hole, so
// translucent colours don't add up over what lies inside.
void ring(QPainter& p, QPointF m, qreal buiten, qreal binnen, const QColor& kleur)
{
    QPainterPath pad;
    pad.setFillRule(Qt::OddEvenFill);
    pad.addEllipse(m, buiten / 2, buiten / 2);
    pad.addEllipse(m, binnen / 2, binnen / 2);
    p.fillPath(pad, kleur);
}

void schijf(QPainter& p, QPointF m, qreal d, const QColor& kleur)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawEllipse(m, d / 2, d / 2);
}

// What one lamp face looks like: colour, breath step, outer ring, palette and device scale.
struct LampSleutel {
    quint64 kleur = 0;
    int stap = 0;
    bool geanimeerd = false;
    bool cvd = false;
    qreal schaal = 1;

    bool operator==(const LampSleutel&) const = default;
};

// Must cover no field that operator== leaves out, or equal keys could land in different places; a
// new field that changes the picture belongs in the struct.
size_t qHash(const LampSleutel& k, size_t seed = 0)
{
    return qHashMulti(seed, k.kleur, k.stap, k.geanimeerd, k.cvd, k.schaal);
}

// The face reaches this far from its centre, glow and breath included.
constexpr qreal lampStraal = 4.5 + SignaalLamp::uitloop;

// Lamp faces drawn once and copied on every frame after: their rings and glow
// cost far more to fill than the copy. Bounded by their pixels; kept with the
// application, for the main thread.
class LampGeheugen : public QObject {
public:
    // The limit is in bytes, as tekenBewaard() passes the image size as cost. At scale 2 a face is
    // 42 x 42 pixels of 4 bytes, 7056 bytes, so some 594 faces fit.
    QCache<LampSleutel, QImage> beelden{4 * 1024 * 1024};

    static LampGeheugen* voorDezeDraad()
    {
        // The cache is a child of the application and dies with it; the QPointer then turns null,
        // so a later application gets a new one.
        static QPointer<LampGeheugen> geheugen;
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application, or on another thread, there is no cache and the caller draws
        // directly.
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        if (!geheugen)
            geheugen = new LampGeheugen(app);
        return geheugen;
    }

private:
    explicit LampGeheugen(QObject* ouder)
        : QObject(ouder)
    {
    }
};

} // namespace

int SignaalLamp::stap(double fase)
{
    // Rounds to the nearest step, so the results run from 0 to 8 inclusive: a phase of 0.3 gives
    // 2.4 and so step 2.
    return int(std::lround(std::clamp(fase, 0.0, 1.0) * stappen));
}

double SignaalLamp::fase(double s)
{
    // One breath lasts 1.45 s: the first half rises along the curve, the second falls as 1 minus
    // the same curve. At s = 0.725, p is 0.5, u is 0 and the breath is at its top. fmod keeps the
    // sign, so a time before the epoch is shifted up: -0.1 becomes 0.9.
    double p = std::fmod(s, 1.45) / 1.45;
    if (p < 0)
        p += 1;
    const double u = p < 0.5 ? p : p - 0.5;
    const double e = Bezier::waarde(2 * u, 0.22, 0.61, 0.36, 1.0);
    return p < 0.5 ? e : 1 - e;
}

void SignaalLamp::teken(QPainter& p, QPointF m, const QColor& kleur, double fase, bool geanimeerd, bool cvd)
{
    const QColor c = Kleur::verzadigd(kleur, 1 + 0.18 * fase);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The glow fades out within the room the widget has around the dot.
    QRadialGradient gloed(m, 4.5 + uitloop);
    // The first stop lies at 4.5 / 10.5, the edge of the 9 pt disc, so the glow starts to fade
    // only where the disc ends.
    gloed.setColorAt(4.5 / (4.5 + uitloop), Kleur::metDekking(c, cvd ? 0.5 : 0.45));
    gloed.setColorAt(1, Kleur::metDekking(c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloed);
    p.drawEllipse(m, 4.5 + uitloop, 4.5 + uitloop);

    // The glow is already drawn and doesn't grow with the breath. The widest ring reaches 9.5 *
    // 1.08 = 10.26 at the top, still inside the 10.5 that the cached face has room for.
    const qreal schaal = 1 + 0.08 * fase;
    p.translate(m);
    p.scale(schaal, schaal);
    const QPointF o(0, 0);
    if (cvd)
        ring(p, o, 19, 15, Kleur::metDekking(c, 0.10));
    ring(p, o, 15, 9, Kleur::metDekking(c, cvd ? 0.22 : 0.15));
    schijf(p, o, 9, c);
    ring(p, o, 7, 5, QColor::fromRgbF(1, 1, 1, cvd ? 0.22f : 0.18f));
    schijf(p, o, 3, QColor::fromRgbF(1, 1, 1, 0.2992f));
    if (geanimeerd)
        ring(p, o, 17, 15, Kleur::metDekking(c, 0.1625));
    p.restore();
}

void SignaalLamp::tekenBewaard(QPainter& p, QPointF m, const QColor& kleur, double fase, bool geanimeerd, bool cvd)
{
    LampGeheugen* geheugen = LampGeheugen::voorDezeDraad();
    // Only on whole device pixels, unrotated, is a copy the same as drawing in place.
    const QTransform apparaat = p.deviceTransform();
    const qreal schaal = apparaat.m11();
    const QPointF hoek = m - QPointF(lampStraal, lampStraal);
    const QPointF op = apparaat.map(hoek);
    // Both axes need the same positive scale, because the cached image carries a single device
    // pixel ratio and isn't mirrored.
    const bool heel = apparaat.type() <= QTransform::TxScale && apparaat.m22() == schaal && schaal > 0
        && op == QPointF(std::round(op.x()), std::round(op.y()));
    if (!geheugen || !heel) {
        teken(p, m, kleur, fase, geanimeerd, cvd);
        return;
    }
    const int stap = SignaalLamp::stap(fase);
    LampSleutel sleutel{kleur.rgba64(), stap, geanimeerd, cvd, schaal};
    const QImage* beeld = geheugen->beelden.object(sleutel);
    if (!beeld) {
        const int zijde = int(std::ceil(2 * lampStraal * schaal));
        auto* nieuw = new QImage(zijde, zijde, QImage::Format_ARGB32_Premultiplied);
        nieuw->setDevicePixelRatio(schaal);
        nieuw->fill(Qt::transparent);
        QPainter q(nieuw);
        // Drawn at the step's own phase rather than the one asked for, so all phases sharing the
        // key share the picture: 0.3 is step 2 and is drawn at 0.25.
        teken(q, QPointF(lampStraal, lampStraal), kleur, double(stap) / stappen, geanimeerd, cvd);
        q.end();
        beeld = nieuw;
        geheugen->beelden.insert(sleutel, nieuw, int(nieuw->sizeInBytes()));
    }
    p.drawImage(hoek, *beeld);
}

Signaalpunt::Signaalpunt(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

void Signaalpunt::zetZichtbaar(bool zichtbaar)
{
    if (zichtbaar == m_zichtbaar)
        return;
    m_zichtbaar = zichtbaar;
    update();
}

void Signaalpunt::teken(QPainter& p, const QRectF& kader, double dekking)
{
    if (dekking <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Multiplied into the opacity already set, so the fade of the whole dot still counts.
    p.setOpacity(p.opacity() * dekking);
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::metDekking(Kleur::fg3(), 0.34));
    p.drawEllipse(kader);
    // The ring lies inside the disc's edge.
    p.setPen(QPen(Kleur::metDekking(Kleur::fg3(), 0.36), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kader.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void Signaalpunt::paintEvent(QPaintEvent*)
{
    if (!m_zichtbaar)
        return;
    QPainter p(this);
    teken(p, QRectF(0, 0, maat, maat), 1);
}

SignaalPuntLive::SignaalPuntLive(QWidget* ouder)
    : QWidget(ouder)
    , m_minderBeweging(Platform::minderBeweging())
    , m_lamp([this](double) { fade(); })
    , m_zicht([this](double) { fade(); }, 1)
    , m_adem([this] { adem(); })
{
    setFixedSize(sizeHint());
    // The desktop may ask for less motion, or full motion again, while the lamp shows.
    new Waarneming::Volger(this, [this] {
        // Read before the guard, so this value is followed while anything the setter reads is not.
        const bool minder = Platform::minderBeweging();
        Waarneming::ZonderVolgen stil;
        zetMinderBeweging(minder);
    });
}

QSize SignaalPuntLive::sizeHint() const
{
    const int zijde = int(Signaalpunt::maat + 2 * SignaalLamp::uitloop);
    return QSize(zijde, zijde);
}

QRectF SignaalPuntLive::kader() const
{
    return QRectF(SignaalLamp::uitloop, SignaalLamp::uitloop, Signaalpunt::maat, Signaalpunt::maat);
}

void SignaalPuntLive::zet(bool aan, const QColor& kleur)
{
    // The first call always goes through, even when it brings the default values, because it has
    // to place the lamp without a fade.
    if (!m_eerste && aan == m_aan && kleur == m_kleur)
        return;
    if (m_eerste || !isVisible())
        m_lamp.meteen(aan ? 1 : 0);
    else if (aan != m_aan)
        m_lamp.naar(aan ? 1 : 0, aan ? 120 : 520, aan ? aankomstVerloop() : zachtVerloop());
    m_eerste = false;
    m_aan = aan;
    m_kleur = kleur;
    houdBij();
    update();
}

void SignaalPuntLive::zetVerborgen(bool verborgen)
{
    if (verborgen == m_verborgen && !m_eersteZicht)
        return;
    m_verborgen = verborgen;
    // A new dot starts where it belongs; reappearing is quick, fading out takes its time.
    if (std::exchange(m_eersteZicht, false) || !isVisible())
        m_zicht.meteen(verborgen ? 0 : 1);
    else
        m_zicht.naar(verborgen ? 0 : 1, verborgen ? 340 : 150, verborgen ? zachtVerloop() : aankomstVerloop());
    houdBij();
    update();
}

void SignaalPuntLive::zetMinderBeweging(bool minder)
{
    if (minder == m_minderBeweging)
        return;
    m_minderBeweging = minder;
    houdBij();
    update();
}

bool SignaalPuntLive::beweegt() const
{
    return m_adem.aan() || m_lamp.loopt() || m_zicht.loopt();
}

void SignaalPuntLive::houdBij()
{
    // A lit lamp that shows breathes; the fades ask for their own frames.
    const bool ademt = !m_minderBeweging && m_lamp.waarde() > 0 && m_zicht.waarde() > 0;
    // Goes by the current values, not the targets: a lamp fading out keeps breathing until it
    // reaches 0.
    m_adem.zet(ademt && isVisible());
}

void SignaalPuntLive::fade()
{
    // Needed on every frame of a fade, as the breath has to start when the lamp leaves 0 and stop
    // when it gets back there.
    houdBij();
    // Only a new step of a fade is a new picture.
    if (std::pair(opStap(m_lamp.waarde()), opStap(m_zicht.waarde())) != m_getekendeFade)
        update();
}

void SignaalPuntLive::adem()
{
    // Only a new step of the breath is a new picture.
    if (SignaalLamp::stap(SignaalLamp::fase(signaalSeconden(Animatieklok::huidige().nu()))) != m_getekendeStap)
        update();
}

void SignaalPuntLive::showEvent(QShowEvent*)
{
    houdBij();
}

void SignaalPuntLive::hideEvent(QHideEvent*)
{
    // Running fades end at their targets, so a dot shown again starts in its final state.
    m_adem.zet(false);
    m_lamp.meteen(m_lamp.doel());
    m_zicht.meteen(m_zicht.doel());
}

void SignaalPuntLive::paintEvent(QPaintEvent*)
{
    const double geheel = opStap(m_zicht.waarde());
    const double lamp = opStap(m_lamp.waarde());
    // Stored before the early return, so a dot faded out to 0 counts as drawn and fade() stops
    // asking for paints.
    m_getekendeFade = {lamp, geheel};
    if (geheel <= 0)
        return;
    QPainter p(this);
    p.setOpacity(geheel);
    const QRectF k = kader();
    // The two pictures share the opacity: at lamp = 0.25 the unlit dot gets 0.75 and the lamp
    // 0.25, both times the whole's.
    Signaalpunt::teken(p, k, 1 - lamp);
    if (lamp > 0) {
        p.setOpacity(geheel * lamp);
        const double fase = m_minderBeweging ? 0 : SignaalLamp::fase(signaalSeconden(Animatieklok::huidige().nu()));
        m_getekendeStap = SignaalLamp::stap(fase);
        // cvd is read unfollowed here; SignaalIndicator watches it and asks for the repaint when
        // it changes.
        SignaalLamp::tekenBewaard(p, k.center(), m_kleur, fase, !m_minderBeweging, ThemaStaat::gedeeld().cvd.ongevolgd());
    }
}
