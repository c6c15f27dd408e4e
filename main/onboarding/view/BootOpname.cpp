/*
 * Runs the boot screen along two paths. volg reacts to the start-up and engine state, picks what
 * stands below the picture, refills the texts and lays out the widgets; frame takes the time for
 * each animation frame, which paintEvent and the cover then draw with. beeldVak derives the
 * picture's box from m_onder for both layout and painting, so m_onder must be set before either.
 * leg puts a helper on the host screen that creates and removes the boot screen. The start-up
 * state is held by reference and may go first: flags set on its destroyed signal make volg, frame
 * and that helper return early.
 */
#include "onboarding/view/BootOpname.h"

#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "onboarding/view/OpnameBeeld.h"
#include "core/MotorStaat.h"
#include "onboarding/model/OpstartStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QPointer>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal beeldMax = 560;
constexpr qreal tekstMax = 360;
constexpr qreal tussen = 14;
constexpr qreal stipMaat = 6;
constexpr qreal stipRuimte = 8;

// Seconds on the animation clock.
double seconden()
{
    return Animatieklok::huidige().nu() / 1000;
}

// Built anew on each call instead of kept, so that refilling the texts also picks up the colour
// now in force.
TekstOpmaak kleineOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::bootKlein);
    o.kleur = Kleur::fg3();
    o.midden = true;
    return o;
}

Regel::Inhoud verbrokenInhoud(const QString& tekst)
{
    Regel::Inhoud i;
    i.tekst = tekst;
    i.zetStijl(Stijlen::bootVerbroken);
    i.kleur = Kleur::let_op();
    return i;
}

} // namespace

// Vignette and fade-in cover: over the picture and the texts, letting every click through.
class BootOpname::Dek : public QWidget {
public:
    explicit Dek(BootOpname* scherm)
        : QWidget(scherm)
        , m_scherm(scherm)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Opname::tekenVignet(p, size());
        // Progress of the fade: 0 until 0.3 * 1.35 = 0.405 s after the screen appeared, 1 from
        // 1.35 s on. At 0.8775 s it is (0.65 - 0.3) / 0.7 = 0.5.
        const double v = std::clamp((m_scherm->m_tijd / 1.35 - 0.3) / 0.7, 0.0, 1.0);
        const double dekking = 1 - Opname::E(v);
        if (dekking > 0) {
            QColor bg = Kleur::bg();
            // Scales the colour's own alpha instead of replacing it, so a background that is
            // itself translucent never gets more opaque than it was.
            bg.setAlphaF(float(bg.alphaF() * dekking));
            p.fillRect(rect(), bg);
        }
    }

private:
    BootOpname* m_scherm;
};

BootOpname::BootOpname(OpstartStaat& opstart, const MotorStaat& motor, const SchermNu& nu,
                       std::function<void()> feedback, QWidget* ouder)
    : QWidget(ouder)
    , m_opstart(opstart)
    , m_motor(motor)
    , m_nu(nu)
    , m_feedback(std::move(feedback))
    , m_frames([this] { frame(); })
{
    // A starting point for frames drawn before the screen is first shown; showEvent sets it again.
    m_begin = seconden();
    // The layer holds the keyboard while it has nothing to press.
    setFocusPolicy(Qt::ClickFocus);

    m_melding = new TekstBlok({}, kleineOpmaak(), this);
    m_opnieuw = new Knop(QString(), Knoppen::secundair(), {}, [this] {
        m_opstart.probeerOpnieuw();
    }, this);
    m_stuur = new Knop(QString(), Knoppen::secundair(), {}, [this] {
        // The callback may be empty, and calling an empty std::function throws.
        if (m_feedback)
            m_feedback();
    }, this);
    m_verbroken = new Regel(verbrokenInhoud(QString()), this);
    m_hint = new TekstBlok({}, kleineOpmaak(), this);
    m_dek = new Dek(this);
    m_melding->setObjectName(QStringLiteral("melding"));
    m_opnieuw->setObjectName(QStringLiteral("opnieuw"));
    m_stuur->setObjectName(QStringLiteral("feedback"));
    m_verbroken->setObjectName(QStringLiteral("verbroken"));
    m_hint->setObjectName(QStringLiteral("hint"));
    // Hidden explicitly, or they would appear together with the parent; from here on volg decides
    // which of them show.
    for (QWidget* w : std::initializer_list<QWidget*>{m_melding, m_opnieuw, m_stuur, m_verbroken, m_hint})
        w->hide();

    // Another language changes the size of the texts, so the layout has to follow the refill.
    volgTaal(this, [this] {
        vulTeksten();
        legUit();
    });
    volgThema(this);
    auto* volger = new Waarneming::Volger(this, [this] { volg(); });
    volger->voerUit();
    // The window drops the state before the views: from then on there is nothing to show.
    connect(&opstart, &QObject::destroyed, this, [this] {
        // The flag goes up first, because m_opstart now refers to a destroyed object and hiding
        // can set off more events. Deletion waits for the event loop, as this runs inside a signal
        // delivered to this very widget.
        m_weg = true;
        m_frames.zet(false);
        hide();
        deleteLater();
    });
}

BootOpname::~BootOpname() = default;

void BootOpname::zetStilstaand(bool stil)
{
    m_stil = stil;
    // Frames are never started for a hidden screen; showEvent starts them later if m_stil allows
    // it.
    m_frames.zet(!stil && isVisible());
}

qreal BootOpname::breedte() const
{
    // 86% of the width with a ceiling: a 500 wide screen gives 430, and from about 652 wide it
    // stays at 560.
    return std::min(0.86 * width(), beeldMax);
}

void BootOpname::frame()
{
    if (m_weg)
        return;
    const double nu = seconden();
    const OpstartStaat& o = m_opstart;
    m_tijd = nu - m_begin;
    // Read with ongevolgd, like the closing time below: frame polls these values each time,
    // whereas volg is the one that reacts to their changes.
    m_gepauzeerd = m_motor.verbinding.ongevolgd() == MotorStaat::Verbinding::verbroken;
    const std::optional<QDateTime>& afronding = o.opstartAfronding.ongevolgd();
    m_klok.stap(nu, afronding.has_value(), m_gepauzeerd);
    // Seconds since the closing time, measured on the m_nu clock because that time is a QDateTime
    // and not a value of the animation clock. 1500 ms after it gives 1.5; without a closing time
    // it stays empty.
    m_ta = afronding ? std::optional(double(afronding->msecsTo(m_nu())) / 1000.0) : std::nullopt;
    update();
    // The cover is a widget of its own that reads m_tijd while painting, so it is asked to repaint
    // as well.
    m_dek->update();
}

void BootOpname::volg()
{
    if (m_weg)
        return;
    const OpstartStaat& o = m_opstart;
    const std::optional<QString>& melding = o.opstartMelding();
    const bool knoppen = o.opstartKnoppen();
    const bool verbroken = m_motor.verbinding() == MotorStaat::Verbinding::verbroken;
    // A message wins over a broken connection, and the buttons appear only together with a
    // message: opstartKnoppen without one has no effect.
    Onder onder = Onder::niets;
    if (melding)
        onder = knoppen ? Onder::meldingKnoppen : Onder::melding;
    else if (verbroken)
        onder = Onder::verbroken;
    // Compared with the previous m_onder, so it must come before the assignment below. It is true
    // only on the change to the buttons, which keeps later runs from pulling the focus back to
    // Retry.
    const bool knoppenNieuw = onder == Onder::meldingKnoppen && m_onder != onder;
    m_onder = onder;
    // Texts and colours again here, so a theme switch reaches them too.
    vulTeksten();
    m_melding->zet({TekstDeel{melding.value_or(QString())}}, kleineOpmaak());
    m_melding->setVisible(onder == Onder::melding || onder == Onder::meldingKnoppen);
    m_opnieuw->setVisible(onder == Onder::meldingKnoppen);
    m_stuur->setVisible(onder == Onder::meldingKnoppen);
    m_verbroken->setVisible(onder == Onder::verbroken);
    m_hint->setVisible(onder == Onder::verbroken);
    // Comes after the texts and m_onder are set, because the layout measures the one and branches
    // on the other.
    legUit();
    update();
    // A failed start: the keyboard comes to Retry, unless it is on the buttons already.
    if (knoppenNieuw && isVisible())
        if (QWidget* f = window()->focusWidget(); !f || f == this || !isAncestorOf(f))
            m_opnieuw->setFocus(Qt::OtherFocusReason);
}

void BootOpname::vulTeksten()
{
    m_opnieuw->zetTekst(Teksten::tekst("opstart.opnieuwProberen"));
    m_stuur->zetTekst(Teksten::tekst("opstart.feedbackSturen"));
    m_verbroken->zet(verbrokenInhoud(Teksten::tekst("opstart.verbroken")));
    m_hint->zet({TekstDeel{Teksten::tekst("opstart.verbrokenHint")}}, kleineOpmaak());
    // With nothing to press the screen holds the keyboard itself: the bus names it by what it says.
    const std::optional<QString>& melding = m_opstart.opstartMelding.ongevolgd();
    // Relies on m_onder being current, which is why volg assigns it before calling this. A message
    // of nothing but white space falls through to the loading text, so the name is not left blank.
    if (m_onder == Onder::verbroken)
        setAccessibleName(Teksten::tekst("opstart.verbrokenHint"));
    else if (m_onder != Onder::niets && melding && !melding->trimmed().isEmpty())
        setAccessibleName(*melding);
    else
        setAccessibleName(Teksten::tekst("topbalk.laden"));
}

// Centres the picture and whatever stands below it as one block, on whole pixels. At 1000 wide the
// box is 560 wide and starts at 220; a message 40 high adds 14 + 40 = 54 below, which moves the
// picture up by 27. The heights counted here must match the steps legUit takes downwards, or the
// block is no longer centred.
QRectF BootOpname::beeldVak() const
{
    const int tekstBreedte = int(std::min<qreal>(tekstMax, width()));
    qreal onder = 0;
    switch (m_onder) {
    case Onder::niets:
        break;
    case Onder::melding:
        onder = tussen + m_melding->heightForWidth(tekstBreedte);
        break;
    case Onder::meldingKnoppen:
        onder = tussen + m_melding->heightForWidth(tekstBreedte) + tussen
            + std::max(m_opnieuw->sizeHint().height(), m_stuur->sizeHint().height());
        break;
    case Onder::verbroken:
        // No gap between the picture and this row, just as legUit starts it right at the picture's
        // bottom. The row is at least as high as the dot.
        onder = std::max<qreal>(m_verbroken->sizeHint().height(), stipMaat) + tussen + m_hint->heightForWidth(tekstBreedte);
        break;
    }
    const qreal b = breedte();
    return QRectF(std::round((width() - b) / 2), std::round((height() - Opname::hoogte - onder) / 2), b, Opname::hoogte);
}

void BootOpname::legUit()
{
    m_dek->setGeometry(rect());
    // Keeps the cover above its sibling widgets, so that the fade-in hides the texts and buttons
    // too.
    m_dek->raise();
    const QRectF beeld = beeldVak();
    const int tekstBreedte = int(std::min<qreal>(tekstMax, width()));
    const int tekstX = (width() - tekstBreedte) / 2;
    int y = int(beeld.bottom());
    // Both message cases share this branch: without buttons these still get a place, but volg
    // keeps them hidden.
    if (m_onder == Onder::melding || m_onder == Onder::meldingKnoppen) {
        y += int(tussen);
        const int h = m_melding->heightForWidth(tekstBreedte);
        m_melding->setGeometry(tekstX, y, tekstBreedte, h);
        y += h + int(tussen);
        const QSize a = m_opnieuw->sizeHint();
        const QSize b = m_stuur->sizeHint();
        const int rijH = std::max(a.height(), b.height());
        // Centres the pair with 10 between them: at 800 wide, buttons of 120 and 150 take 280, so
        // they start at 260 and 390.
        int x = (width() - (a.width() + 10 + b.width())) / 2;
        m_opnieuw->setGeometry(x, y + (rijH - a.height()) / 2, a.width(), a.height());
        x += a.width() + 10;
        m_stuur->setGeometry(x, y + (rijH - b.height()) / 2, b.width(), b.height());
    } else if (m_onder == Onder::verbroken) {
        const QSize r = m_verbroken->sizeHint();
        const int rijH = std::max(r.height(), int(stipMaat));
        // Room for the dot, its gap and the text. At 800 wide, a text of 186 makes a row of 200
        // from x = 300, with the text at 314; paintEvent counts back from the text to put the dot
        // at 300.
        const int rijB = int(stipMaat + stipRuimte) + r.width();
        const int x = (width() - rijB) / 2;
        m_verbroken->setGeometry(x + int(stipMaat + stipRuimte), y + (rijH - r.height()) / 2, r.width(), r.height());
        y += rijH + int(tussen);
        m_hint->setGeometry(tekstX, y, tekstBreedte, m_hint->heightForWidth(tekstBreedte));
    }
}

void BootOpname::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Restarts the time on every show, so the fade-in plays again. The direct call to frame then
    // brings m_tijd up to date before the first paint, which would otherwise use the time of the
    // previous showing.
    m_begin = seconden();
    legUit();
    frame();
    m_frames.zet(!m_stil);
}

void BootOpname::hideEvent(QHideEvent* e)
{
    m_frames.zet(false);
    QWidget::hideEvent(e);
}

void BootOpname::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    legUit();
}

void BootOpname::paintEvent(QPaintEvent*)
{
    if (m_weg)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Kleur::bg());
    const QRectF beeld = beeldVak();
    if (m_onder == Onder::verbroken) {
        const QRect r = m_verbroken->geometry();
        // QRect::center gives a whole pixel, and the half moves to that pixel's middle: a label at
        // top 100, 21 high, has its centre at 110.5, so the dot starts at 107.5.
        const QRectF stip(r.left() - stipRuimte - stipMaat, r.center().y() + 0.5 - stipMaat / 2, stipMaat, stipMaat);
        p.setPen(Qt::NoPen);
        p.setBrush(Kleur::live());
        p.drawEllipse(stip);
    }
    // Only after the dot, which is placed in the widget's own coordinates; the picture draws from
    // its own top left corner.
    p.translate(beeld.topLeft());
    // The first time runs 0.33 s behind the screen's, and is negative until then; the undelayed
    // time goes along separately.
    Opname::tekenBeeldInkomend(p, m_tijd - 0.33, m_klok.rec(), m_gepauzeerd, m_ta, m_tijd, beeld.width());
}

void BootOpname::leg(QWidget* scherm, OpstartStaat& opstart, const MotorStaat& motor, const SchermNu& nu,
                     std::function<void()> feedback)
{
    // Keeps the boot screen over the whole of scherm and follows opgestart.
    class Houder : public QObject {
    public:
        Houder(QWidget* scherm, OpstartStaat& opstart, const MotorStaat& motor, const SchermNu& nu,
               std::function<void()> feedback)
            : QObject(scherm)
            , m_scherm(scherm)
            , m_opstart(opstart)
            , m_motor(motor)
            , m_nu(nu)
            , m_feedback(std::move(feedback))
        {
            scherm->installEventFilter(this);
            // After this m_opstart may no longer be read. The boot screen removes itself through
            // its own connection to the same signal.
            connect(&opstart, &QObject::destroyed, this, [this] { m_staatWeg = true; });
            auto* volger = new Waarneming::Volger(this, [this] {
                if (m_staatWeg)
                    return;
                if (!m_opstart.opgestart()) {
                    if (!m_boot) {
                        // The callback is copied and not moved, since a later boot needs it again
                        // for a new screen.
                        m_boot = new BootOpname(m_opstart, m_motor, m_nu, m_feedback, m_scherm);
                        // Over everything of the screen under it, for the keys and the bus too.
                        Laagstapel::leg(m_boot, {});
                        m_boot->setGeometry(m_scherm->rect());
                        m_boot->show();
                    }
                    m_boot->raise();
                } else if (m_boot) {
                    m_boot->hide();
                    m_boot->deleteLater();
                    // Cleared by hand because the QPointer only empties at the actual deletion; a
                    // boot starting before that would find the old hidden screen and make no new
                    // one.
                    m_boot = nullptr;
                }
            });
            volger->voerUit();
        }

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == m_scherm && e->type() == QEvent::Resize && m_boot)
                m_boot->setGeometry(m_scherm->rect());
            // Only watches: the host screen still handles its own resize.
            return false;
        }

    private:
        QWidget* m_scherm;
        OpstartStaat& m_opstart;
        const MotorStaat& m_motor;
        const SchermNu& m_nu;
        std::function<void()> m_feedback;
        // Empties itself when the boot screen is deleted from elsewhere, such as by its own
        // deleteLater once the state is gone.
        QPointer<BootOpname> m_boot;
        bool m_staatWeg = false;
    };
    // Owned by scherm through the QObject parent, so it lives exactly as long as that screen
    // unless deleted earlier.
    new Houder(scherm, opstart, motor, nu, std::move(feedback));
}
