/*
 * Draws a row's level with a mark for its gate threshold, and lets the mark be dragged. The meter
 * holds only the row's id and looks up the channel name in the model whenever it needs it. One
 * watcher refreshes the tooltip, the accessible value, the tag and the picture when the rows,
 * levels, threshold or drag change. The mouse handlers send positions to the model through stap,
 * and a drag ends with one closing step, from the release or from breekAf when it is cut off.
 * Level, mark and pointer all use a scale of 60 dB over the width.
 */
#include "audio/view/GateMeter.h"

#include "audio/model/AudioModel.h"
#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "core/JS.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "texts/Maten.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qreal meterStraal = 3;
constexpr qreal niveauStraal = 2;
constexpr qreal openRechts = 6;
// The tag: 2 above and below, 5 at the sides, its right edge 8 left of the meter.
constexpr qreal tagBoven = 2;
constexpr qreal tagZij = 5;
constexpr qreal tagAfstand = 8;
constexpr qreal tagStraal = 4;
constexpr double zonderNiveauDekking = 0.55;
constexpr quint32 dichtGrijs = 0x6B6B72;

std::optional<double> rmsUit(const QJsonObject& niveau)
{
    const QJsonValue v = niveau.value(QLatin1String("rms"));
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

QString dbTekst(double db)
{
    return Maten::decibel(db);
}

} // namespace

// The threshold while dragging, hanging left of the meter over its neighbours.
class GateMeterTag : public QWidget {
public:
    explicit GateMeterTag(QWidget* ouder)
        : QWidget(ouder)
    {
        // The tag lies over the meter's neighbours, which must go on getting their own mouse
        // events.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        volgThema(this);
    }

    void zet(const QString& tekst)
    {
        Regel::Inhoud in;
        in.tekst = tekst;
        in.zetStijl(Stijlen::gateTag);
        in.kleur = Kleur::fg1();
        m_lijn = Regel::lijnVoor(in);
        resize(int(std::ceil(m_lijn.breedte() + 2 * tagZij)), int(std::ceil(m_lijn.hoogte + 2 * tagBoven)));
        update();
    }
    const QString& tekst() const { return m_lijn.tekst; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Rand{tagStraal, 1}.teken(p, QRectF(rect()), Kleur::meng(Kleur::verhoogd(), Qt::white, 0.93),
                                 Kleur::randSterk());
        // The colour is taken anew on a copy, because m_lijn still has the one that held when zet
        // laid it out.
        TekstLijn lijn = m_lijn;
        lijn.kleur = Kleur::fg1();
        p.translate(tagZij, tagBoven);
        lijn.tekenDun(p, lijn.breedte() + 1, 0);
    }

private:
    TekstLijn m_lijn;
};

GateMeter::GateMeter(AudioModel& m, int rijId, qreal breedte, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
    , m_id(rijId)
    , m_breedte(breedte)
{
    setFixedSize(int(std::lround(breedte)), int(hoogte));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    volgThema(this);
    // On the bus a meter of the threshold it holds, in dB over the meter's scale.
    const auto drempelNu = [this] {
        // The value may be asked for while some watcher is running, which must not come to depend
        // on the threshold through it.
        Waarneming::ZonderVolgen stil;
        return m_m.drempels().drempel(kanaalNaam());
    };
    Toegang::zet(this, {.rol = QAccessible::ProgressBar,
                        .naam = [] { return Teksten::tekst("audioConfig.gate"); },
                        .beschrijving = [drempelNu] { return dbTekst(drempelNu()); },
                        .waarde = drempelNu,
                        .minimum = AudioModel::gateMin,
                        .maximum = AudioModel::gateMax});
    new Waarneming::Volger(this, [this] {
        // The tracked reads come first: the rows through kanaalNaam, then the levels, the
        // threshold and the drag. The drag's value is not used here, but werkTagBij and paintEvent
        // read it untracked and rely on this watcher to run them.
        const QString naam = kanaalNaam();
        const bool heeftNiveau = m_m.drempels().niveaus().contains(naam);
        const double drempel = m_m.drempels().drempel(naam);
        (void)m_m.drempels().sleept();
        Waarneming::ZonderVolgen stil;
        if (!heeftNiveau) {
            // Stays true when the row is no longer there, so the tip then asks for a device as
            // well.
            bool zonderApparaat = true;
            for (const AudioModel::Rij& r : m_m.rijen.ongevolgd())
                if (r.id == m_id)
                    zonderApparaat = !r.devIdx;
            setToolTip(Teksten::tekst(zonderApparaat ? "audioConfig.kiesEerstApparaat" : "audioConfig.wachtOpSignaal"));
        } else {
            setToolTip(drempelTip(drempel));
        }
        // Told when the threshold moves, not on every level that comes in.
        if (std::exchange(m_gemeld, drempel) != drempel)
            Toegang::meldWaarde(this, drempel);
        werkTagBij();
        update();
    });
}

QString GateMeter::drempelTip(double db, const QString& taal)
{
    return Teksten::tekst(QStringLiteral("kanaalRij.gateTip"), taal)
        .replace(QLatin1String("{1}"), Maten::getalMetTeken(db, 1, taal));
}

QString GateMeter::drempelTip(double db)
{
    return drempelTip(db, TaalStaat::gedeeld().ui());
}

GateMeter::~GateMeter()
{
    breekAf();
    // The tag is a child of the meter's parent, so it would outlive the meter if not deleted here.
    delete m_tag.data();
}

// Empty when no row has this id any more; callers take that as having no channel.
QString GateMeter::kanaalNaam() const
{
    for (const AudioModel::Rij& r : m_m.rijen())
        if (r.id == m_id)
            return r.kanaalNaam();
    return {};
}

qreal GateMeter::niveauDeel(std::optional<double> rms)
{
    // Written as a negation so that NaN gives 0 too, just like zero and negative levels, which
    // have no usable logarithm.
    if (!rms || !(*rms > 0))
        return 0;
    // An rms of 0.1 is -20 dB, so l is 40 and the level fills two thirds of the meter.
    const double l = 20 * std::log10(*rms) + 60;
    return std::clamp(l / 60, 0.0, 1.0);
}

qreal GateMeter::drempelDeel(double db)
{
    return std::clamp((db + 60) / 60, 0.0, 1.0);
}

double GateMeter::waardeBij(qreal x, qreal w)
{
    const double p = w > 0 ? x / w * 100 : 0;
    // Halfway along, p is 50 and v is -30. Left of the meter p is negative and counts as 0, which
    // gives -60; from the right edge on v is 0. The model's own limits are applied last.
    const double v = p < 100 ? -60 + std::max(p, 0.0) / 100 * 60 : 0;
    return std::clamp(v, AudioModel::gateMin, AudioModel::gateMax);
}

QWidget* GateMeter::tag() const
{
    return m_tag && m_tag->isVisible() ? m_tag.data() : nullptr;
}

void GateMeter::werkTagBij()
{
    const QString naam = kanaalNaam();
    const bool toon = !naam.isEmpty() && m_m.drempels().sleept.ongevolgd() == naam && isVisible() && parentWidget();
    if (!toon) {
        if (m_tag)
            m_tag->hide();
        return;
    }
    if (!m_tag || m_tag->parentWidget() != parentWidget())
        m_tag = new GateMeterTag(parentWidget());
    m_tag->zet(dbTekst(m_m.drempels().drempel(naam)));
    // x() and y() count from the parent, which is why the tag must share it. With the meter at 200
    // and a tag 50 wide, the tag goes to 142 and ends at 192.
    m_tag->move(int(x() - tagAfstand - m_tag->width()), y() + (height() - m_tag->height()) / 2);
    m_tag->raise();
    m_tag->show();
}

void GateMeter::paintEvent(QPaintEvent*)
{
    const QString naam = kanaalNaam();
    const auto& niveaus = m_m.drempels().niveaus.ongevolgd();
    const auto it = niveaus.constFind(naam);
    const bool heeftNiveau = it != niveaus.constEnd();
    const bool open = heeftNiveau && !it->isEmpty() && JS::alsBool(it->value(QLatin1String("gate_open")));
    const double drempel = m_m.drempels().drempel(naam);
    const bool sleeptHier = !naam.isEmpty() && m_m.drempels().sleept.ongevolgd() == naam;
    const qreal w = m_breedte;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{meterStraal, 1}.teken(p, QRectF(0, 0, w, hoogte), Kleur::verhoogd(), Kleur::rand());
    // The level and the threshold mark below are filled shapes without an outline.
    p.setPen(Qt::NoPen);

    const qreal niveau = heeftNiveau ? niveauDeel(rmsUit(*it)) : 0;
    if (niveau > 0) {
        p.setBrush(open ? Kleur::signaal() : Kleur::rgb(dichtGrijs));
        p.drawRoundedRect(QRectF(1, 1, niveau * (w - 2), hoogte - 2), niveauStraal, niveauStraal);
    }

    p.setOpacity(heeftNiveau ? 1.0 : zonderNiveauDekking);
    p.setBrush(sleeptHier ? Kleur::info() : Kleur::let_op());
    // On a width of 70, a threshold of -30 dB puts the mark at 0.5 * 68 + 1 = 35.
    p.drawRoundedRect(QRectF(drempelDeel(drempel) * (w - 2) + 1, 0, 2, hoogte), 1, 1);
    p.setOpacity(1);

    if (open) {
        Regel::Inhoud in;
        in.tekst = Teksten::tekst("audioConfig.gateOpen");
        in.zetStijl(Stijlen::gateOpen);
        in.kleur = Kleur::signaal();
        const TekstLijn lijn = Regel::lijnVoor(in);
        p.translate(w - openRechts - lijn.breedte(), (hoogte - lijn.hoogte) / 2);
        lijn.tekenDun(p, lijn.breedte() + 1, 0);
    }
}

void GateMeter::stap(qreal x, bool einde)
{
    // Kept for breekAf, which has no pointer position of its own.
    m_laatsteX = x;
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    m_m.sleepGate(m_naam, shift, einde, waardeBij(x, m_breedte));
}

void GateMeter::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The name is fixed for the whole drag, so that every step up to the last goes to the same
    // channel even if the row gets another one meanwhile.
    m_naam = kanaalNaam();
    if (m_naam.isEmpty())
        return;
    m_sleept = true;
    stap(e->position().x(), false);
}

void GateMeter::mouseMoveEvent(QMouseEvent* e)
{
    if (m_sleept)
        stap(e->position().x(), false);
}

void GateMeter::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_sleept || e->button() != Qt::LeftButton)
        return;
    // Cleared before the closing step, so that a breekAf after it finds no drag and does not send
    // a second one.
    m_sleept = false;
    stap(e->position().x(), true);
}

void GateMeter::breekAf()
{
    if (!m_sleept)
        return;
    m_sleept = false;
    stap(m_laatsteX, true);
}

bool GateMeter::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::UngrabMouse:
        breekAf();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        // ActivationChange comes when the window gains activity as well as when it loses it, and
        // only the loss may end a drag.
        if (e->type() == QEvent::WindowDeactivate || !isActiveWindow())
            breekAf();
        break;
    case QEvent::Move:
        // The tag is not inside the meter and does not move along with it, so it has to be placed
        // again.
        if (m_tag && m_tag->isVisible())
            werkTagBij();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void GateMeter::hideEvent(QHideEvent* e)
{
    breekAf();
    // Hiding the meter does not hide the tag, which hangs from the parent.
    if (m_tag)
        m_tag->hide();
    QWidget::hideEvent(e);
}
