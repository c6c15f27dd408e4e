/*
 * Chooses one status message, sizes it and paints it. werkBij is the centre: it asks soort for the
 * most urgent kind, has inhoud turn that into text, icon and tooltip, and stores both in m_soort
 * and m_inhoud. Sizing, painting and the mouse handlers read only those two members plus the
 * window width and the room left, so they agree with each other until the next werkBij. A click
 * goes out to the models.
 */
#include "screen/view/BalkMelding.h"

#include "controls/view/Knop28.h"
#include "core/MotorStaat.h"
#include "look/Beweging.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "peers/model/LanStaat.h"
#include "screen/model/SchermBediening.h"
#include "screen/view/VensterBreedte.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// Seconds from 1970 to the platform's reference date, 2001-01-01.
constexpr double referentie = 978307200.0;

// Used for measuring as well as painting, so the reserved width and the drawn text follow the same
// limit. The limit can go negative in a very narrow window (200 wide gives 100 - 131 = -31) and is
// then taken as 0.
Regel::Inhoud tekstInhoud(const BalkMelding::Inhoud& in, std::optional<BalkMelding::Soort> soort, qreal grens)
{
    Regel::Inhoud r;
    r.tekst = in.tekst;
    r.zetStijl(Stijlen::balkMelding);
    r.kleur = soort == BalkMelding::Soort::opgeslagen ? Kleur::signaal() : Kleur::let_op();
    if (in.beperkt) {
        r.afkappen = true;
        r.maxBreedte = std::max<qreal>(0, grens);
    }
    return r;
}

} // namespace

BalkMelding::BalkMelding(Modellen modellen, QWidget* ouder)
    : QWidget(ouder)
    , m_modellen(modellen)
    , m_invloei(
          [this](double v) {
              m_dekking = v;
              update();
          },
          1)
    , m_draai([this] { update(icoonVak().toAlignedRect()); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

// The order of the tests is the order of urgency: the first that holds wins. A failed save while
// the engine is loading therefore shows the failed save.
std::optional<BalkMelding::Soort> BalkMelding::soort(const ShowfileStaat& show, const MotorStaat& motor, const LanStaat& lan)
{
    if (show.bewaarMelding())
        return Soort::opgeslagen;
    if (show.bewaarFout())
        return Soort::bewaarFout;
    if (motor.fout(Instel::transcriptie))
        return Soort::nietToegepast;
    if (motor.engineStaat() == QLatin1String("loading"))
        return Soort::laden;
    if (show.autosaveFout())
        return Soort::autosaveFout;
    const bool aan = motor.transcriptieAan();
    const bool gpu = motor.gpuMelding();
    // The network hint gives way only to a GPU that lags while transcription is on. With
    // transcription off it comes before the paused message, even if gpu is set.
    if (lan.lanPermHint() && !(aan && gpu))
        return Soort::lan;
    if (aan && gpu)
        return Soort::gpu;
    // The one way to show nothing: transcription is on and none of the tests above held.
    if (aan)
        return std::nullopt;
    return Soort::pauze;
}

QString BalkMelding::foutTekst(const std::optional<QString>& fout)
{
    // Error texts come from the engine and the file system: one line, and short
    // enough that a runaway text costs nothing to lay out or to show as a tooltip.
    QString t = fout.value_or(QString()).left(maxFoutTekst);
    // Replaced one for one after the cut, so the length stays within maxFoutTekst; a "\r\n"
    // becomes two spaces.
    for (QChar& c : t)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return t;
}

BalkMelding::Inhoud BalkMelding::inhoud(Soort soort, bool compact,
                                        const std::optional<QString>& bewaarFout,
                                        const std::optional<QString>& autosaveFout, ShowfileStaat::FoutBij bij,
                                        std::optional<MotorUitslag> nietGenomen)
{
    const QString waarschuwing = QStringLiteral("waarschuwing");
    Inhoud in;
    switch (soort) {
    case Soort::opgeslagen:
        in.tekst = Teksten::tekst("topbalk.opgeslagen");
        break;
    case Soort::bewaarFout:
        in.icoon = waarschuwing;
        in.tekst = ShowfileStaat::foutRegel(bij, foutTekst(bewaarFout));
        in.beperkt = true;
        // The drawn line may be cut to the limit, so the tooltip carries it whole.
        in.tip = in.tekst;
        break;
    case Soort::autosaveFout:
        in.icoon = waarschuwing;
        in.tekst = Teksten::tekst("topbalk.autosaveMislukt");
        {
            // A reason that is a sentence of its own ("… already exists.") loses
            // its full stop where the text puts one after it.
            QString reden = foutTekst(autosaveFout);
            // With the text "Failed: {1}." and the reason "File exists.", plek is 8 and the
            // character at 11 is a full stop, so the reason loses its own and the result ends in
            // one. Replacing by position leaves a "{1}" inside the reason untouched. A text
            // without the mark stays as it is.
            const qsizetype plek = in.tekst.indexOf(QLatin1String("{1}"));
            if (plek >= 0 && in.tekst.mid(plek + 3, 1) == QLatin1String(".") && reden.endsWith(u'.'))
                reden.chop(1);
            if (plek >= 0)
                in.tekst.replace(plek, 3, reden);
        }
        in.beperkt = true;
        in.tip = in.tekst;
        break;
    case Soort::nietToegepast:
        in.icoon = waarschuwing;
        // Without a known outcome the message says the engine refused.
        in.tekst = nietToegepast(nietGenomen.value_or(MotorUitslag::geweigerd));
        in.beperkt = true;
        in.tip = in.tekst;
        break;
    case Soort::gpu:
        in.icoon = waarschuwing;
        in.tekst = Teksten::tekst(compact ? "topbalk.gpuKort" : "topbalk.gpu");
        in.tip = Teksten::tekst("topbalk.gpuTip");
        break;
    case Soort::pauze:
        in.icoon = QStringLiteral("pauze");
        in.tekst = Teksten::tekst(compact ? "topbalk.gepauzeerdKort" : "topbalk.gepauzeerd");
        in.tip = Teksten::tekst("topbalk.hervatTip");
        in.klikbaar = true;
        break;
    case Soort::laden:
        in.icoon = QStringLiteral("laden");
        in.tekst = Teksten::tekst(compact ? "topbalk.ladenKort" : "topbalk.laden");
        break;
    case Soort::lan:
        in.icoon = waarschuwing;
        in.tekst = Teksten::tekst(compact ? "topbalk.lanKort" : "topbalk.lan");
        in.beperkt = true;
        in.tip = Teksten::tekst("topbalk.lanTip");
        in.klikbaar = true;
        break;
    }
    return in;
}

qreal BalkMelding::draaiing(double seconden)
{
    // One turn takes 0.9 seconds: 1.125 seconds leaves 0.225, a quarter turn, so 90 degrees.
    return std::fmod(seconden, 0.9) / 0.9 * 360.0;
}

void BalkMelding::werkBij()
{
    const std::optional<Soort> nieuw = soort(m_modellen.showfiles, m_modellen.motor, m_modellen.lan);
    // Set before inhoud is called, because compact picks the short or long text from it.
    m_venster = VensterBreedte::voor(this);
    // Read for the redraw: a theme switch recolours the text.
    (void)Kleur::let_op();
    const ShowfileStaat& show = m_modellen.showfiles;
    const std::optional<MotorUitslag> nietGenomen
        = m_modellen.motor.fout(Instel::transcriptie);
    Inhoud in = nieuw ? inhoud(*nieuw, compact(m_venster), show.bewaarFout(), show.autosaveFout(), show.bewaarFoutBij(),
                               nietGenomen)
                      : Inhoud{};

    // Only another kind restarts the fade. New words for the same kind, after a language or width
    // change for instance, replace the old ones at once.
    const bool anders = nieuw != m_soort;
    m_soort = nieuw;
    m_inhoud = std::move(in);
    if (anders) {
        // A new message fades in; a message that goes, goes at once.
        if (m_soort)
            m_invloei.van(0, 1, invloeiMs, aankomstVerloop());
        else
            m_invloei.meteen(1);
    }
    setToolTip(m_inhoud.tip.isEmpty() ? QString() : m_inhoud.tip);
    setAccessibleName(m_soort ? m_inhoud.tekst : QString());
    setCursor(m_inhoud.klikbaar ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // From here on the order counts: the spinner and sizeHint read the kind and content just
    // stored, and bijWijziging comes last so that the placing view finds the new size.
    zetDraaien();
    updateGeometry();
    adjustSize();
    update();
    if (bijWijziging)
        bijWijziging();
}

void BalkMelding::zetDraaien()
{
    // The spinner turns on every frame of the clock, repainting only itself.
    m_draai.zet(m_soort == Soort::laden && isVisible());
}

void BalkMelding::zetRuimte(std::optional<qreal> ruimte)
{
    if (ruimte == m_ruimte)
        return;
    // Changes the limit and the size hint only; adjustSize and bijWijziging are left to werkBij.
    m_ruimte = ruimte;
    updateGeometry();
    update();
}

qreal BalkMelding::tekstGrens() const
{
    const qreal grens = maxBreedte(m_venster);
    if (!m_ruimte)
        return grens;
    const qreal icoon = m_inhoud.icoon.isEmpty() ? 0 : icoonMaat + tussenruimte;
    // The room covers icon and text together, so an icon takes 13 + 6 = 19 off it. A window of
    // 1180 allows 459; with a room of 300 and an icon the text gets min(459, 281) = 281.
    return std::min(grens, *m_ruimte - icoon);
}

qreal BalkMelding::tekstBreedte() const
{
    if (!m_soort)
        return 0;
    return Regel::kader(tekstInhoud(m_inhoud, m_soort, tekstGrens())).breedte;
}

QSize BalkMelding::sizeHint() const
{
    if (!m_soort)
        return {0, 0};
    const qreal tekst = tekstBreedte();
    const qreal w = (m_inhoud.icoon.isEmpty() ? 0 : icoonMaat + tussenruimte) + tekst;
    const qreal h = std::max(icoonMaat, Regel::lijnVoor(tekstInhoud(m_inhoud, m_soort, tekstGrens())).hoogte);
    // Rounded up, so a fractional text width doesn't lose its last pixel.
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void BalkMelding::paintEvent(QPaintEvent*)
{
    if (!m_soort)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_dekking);
    const Regel::Inhoud tekst = tekstInhoud(m_inhoud, m_soort, tekstGrens());
    const TekstLijn lijn = Regel::lijnVoor(tekst);
    qreal x = 0;
    if (!m_inhoud.icoon.isEmpty()) {
        const QRectF vak = icoonVak();
        if (m_soort == Soort::laden) {
            // The angle follows from the clock's time rather than from a count of frames, so
            // missed frames don't slow the turning.
            const double t = Animatieklok::huidige().nu() / 1000.0 - referentie;
            p.save();
            p.translate(vak.center());
            p.rotate(draaiing(t));
            p.translate(-vak.center());
            Knop28::tekenIcoon(p, this, m_inhoud.icoon, icoonMaat, Kleur::let_op(), vak, QPointF(0.0001, 0));
            p.restore();
        } else {
            Knop28::tekenIcoon(p, this, m_inhoud.icoon, icoonMaat, Kleur::let_op(), vak);
        }
        x = icoonMaat + tussenruimte;
    }
    p.save();
    p.translate(0, (height() - lijn.hoogte) * 0.5);
    lijn.tekenDun(p, width() - x, x);
    p.restore();
}

void BalkMelding::mousePressEvent(QMouseEvent* e)
{
    // Accepting the press makes Qt send the release here too; an ignored press would go on to the
    // parent, and the release with it.
    if (e->button() == Qt::LeftButton && m_inhoud.klikbaar)
        e->accept();
    else
        QWidget::mousePressEvent(e);
}

void BalkMelding::mouseReleaseEvent(QMouseEvent* e)
{
    // Letting go outside the message cancels the click.
    if (e->button() != Qt::LeftButton || !m_inhoud.klikbaar || !rect().contains(e->position().toPoint()))
        return QWidget::mouseReleaseEvent(e);
    // Read now, not from what was drawn: the state may have moved on.
    if (m_soort == Soort::pauze)
        m_modellen.bediening.zetTranscriptie();
    else if (m_soort == Soort::lan)
        m_modellen.lan.openLokaalNetwerk();
}

void BalkMelding::showEvent(QShowEvent*)
{
    zetDraaien();
}

void BalkMelding::hideEvent(QHideEvent*)
{
    zetDraaien();
}

bool BalkMelding::event(QEvent* e)
{
    // Moved under another window: the published width may differ there.
    if (e->type() == QEvent::ParentChange)
        werkBij();
    return QWidget::event(e);
}
