/*
 * Shows one download as a stack of three widgets, one per phase: a pill with an optional error
 * text, a progress block, and a failure line with a retry pill. Both pills only call vraagDownload
 * on the state; the follower set up at the end of the constructor runs ververs when that state
 * changes, which picks the widget, moves the keyboard focus and fills in the texts. DownloadBalk
 * is the progress bar: it glides to each new value and reports it to assistive technology.
 */
#include "settings/view/DownloadKnop.h"

#include "controls/view/KitTekenen.h"
#include "controls/view/Knop.h"
#include "controls/view/PijlGroep.h"
#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "models/model/ModelDownload.h"
#include "observation/Waarneming.h"
#include "settings/model/MotorRegels.h"
#include "settings/view/LadePaginas.h"
#include "settings/view/MotorDownloadRij.h"
#include "texts/Maten.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

using Fase = DownloadKnopStaat::Fase;
using Fout = DownloadKnopStaat::Fout;

// Built once and shared. The colours are stored as functions and not as values, so the static does
// not freeze those of the first call.
const KnopStijl& downloadPilStijl()
{
    static const KnopStijl s = [] {
        KnopStijl k;
        k.tekst = Stijlen::downloadPil;
        k.kleur = Kleur::info;
        k.icoon = QStringLiteral("download");
        k.icoonMaat = 13;
        // Top-aligned with the label's 15.2 line: the icon sits 2.2 down, on its foot.
        k.icoonBoven = 2.2;
        k.tussenruimte = 5;
        k.hoogte = 0;
        k.opvullingBoven = 7;
        k.opvulling = 15;
        k.straal = 999;
        k.vlak = [] { return Kleur::metDekking(Kleur::info(), 0.18); };
        k.rand = [] { return Kleur::metDekking(Kleur::info(), 0.38); };
        return k;
    }();
    return s;
}

const KnopStijl& opnieuwPilStijl()
{
    static const KnopStijl s = [] {
        KnopStijl k;
        k.tekst = Stijlen::downloadOpnieuw;
        k.kleur = Kleur::fg2;
        k.hoogte = 0;
        k.opvullingBoven = 5;
        k.opvulling = 12;
        k.straal = 999;
        k.rand = Kleur::rand;
        return k;
    }();
    return s;
}

// An empty answer means there is no error, and ververs hides the line on it. Only motorTekst
// carries words of its own; the other kinds map to fixed texts.
QString foutTekst(const Fout& f)
{
    switch (f.soort) {
    case Fout::Soort::geen:
        return {};
    case Fout::Soort::geenVerbinding:
        return Teksten::tekst("setup.geenVerbinding");
    case Fout::Soort::geenAntwoord:
        return Teksten::tekst("setup.geenAntwoordMotor");
    case Fout::Soort::geweigerd:
        return Teksten::tekst("setup.konDownloadNietStarten");
    case Fout::Soort::motorTekst:
        return Teksten::motorWoorden(f.tekst);
    }
    // The switch has no default, so a compiler can warn when a new kind is not handled; this
    // return serves a value outside the enum.
    return {};
}

QString pilTekst(double mb)
{
    return Teksten::tekst("setup.downloadKnop").arg(MotorRegels::grootteTekst(mb));
}

} // namespace

// Only the address of staat is kept, so the state must outlive this widget.
DownloadKnop::DownloadKnop(DownloadKnopStaat& staat, QString naam, double mb, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(&staat)
    , m_naam(std::move(naam))
    , m_mb(mb)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    m_rust = new QWidget;
    auto* rust = new QVBoxLayout(m_rust);
    rust->setContentsMargins(0, 0, 0, 0);
    rust->setSpacing(6);
    m_downloadPil = new Knop(pilTekst(m_mb), downloadPilStijl(), {}, [this] { m_staat->vraagDownload(); });
    m_foutTekst = new TekstBlok({}, {});
    m_foutTekst->zetVoorlezen(Voorlezen::Soort::melding);
    // Ignored makes the layout disregard the text's own width, so a long error wraps instead of
    // widening the column; the height then has to follow from the width.
    QSizePolicy foutBeleid(QSizePolicy::Ignored, QSizePolicy::Preferred);
    foutBeleid.setHeightForWidth(true);
    m_foutTekst->setSizePolicy(foutBeleid);
    rust->addWidget(m_downloadPil, 0, Qt::AlignRight);
    rust->addWidget(m_foutTekst);

    m_bezig = new QWidget;
    m_bezig->setMinimumWidth(MotorDownloadRij::bezigBreedte);
    auto* bezig = new QVBoxLayout(m_bezig);
    bezig->setContentsMargins(0, 0, 0, 0);
    // The bar's room for its ring makes up the rest of the gaps round its track.
    bezig->setSpacing(5 - DownloadBalk::ringRand);
    auto* kop = new QHBoxLayout;
    kop->setContentsMargins(0, 0, 0, 2);
    kop->setSpacing(0);
    m_naamRegel = new Regel({});
    m_procent = new Regel({});
    kop->addWidget(m_naamRegel);
    kop->addStretch(1);
    kop->addWidget(m_procent);
    bezig->addLayout(kop);
    m_balk = new DownloadBalk;
    bezig->addWidget(m_balk);
    m_model = new Regel({});
    bezig->addWidget(m_model);

    m_fout = new QWidget;
    auto* fout = new QHBoxLayout(m_fout);
    fout->setContentsMargins(0, 0, 0, 0);
    fout->setSpacing(8);
    m_mislukt = new Regel({});
    m_mislukt->zetVoorlezen(Voorlezen::Soort::melding);
    m_opnieuwPil = new Knop(Teksten::tekst("setup.opnieuw"), opnieuwPilStijl(), {}, [this] { m_staat->vraagDownload(); });
    fout->addWidget(m_mislukt, 0, Qt::AlignVCenter);
    fout->addWidget(m_opnieuwPil, 0, Qt::AlignVCenter);

    // All three stay in the stack for good. A hidden widget takes no room in a box layout, so the
    // size follows the phase on show.
    for (QWidget* w : {m_rust, m_bezig, m_fout}) {
        w->setAttribute(Qt::WA_TranslucentBackground);
        stapel->addWidget(w);
    }
    // Comes last, because ververs touches the children made above.
    new Waarneming::Volger(this, [this] { ververs(); });
}

void DownloadKnop::zet(QString naam, double mb)
{
    // Repeating the same values costs nothing, so a caller need not check for a change first.
    if (naam == m_naam && mb == m_mb)
        return;
    m_naam = std::move(naam);
    m_mb = mb;
    ververs();
}

// While downloading this answers the download pill although it is hidden; kern therefore tests for
// that phase itself.
Knop* DownloadKnop::pil() const
{
    return m_staat->fase.ongevolgd() == Fase::error ? m_opnieuwPil : m_downloadPil;
}

// The rectangle of the phase's main part in this widget's coordinates: the whole progress block,
// or the pill alone without the error text under it or the failure line beside it. It is right
// only once the layouts have run.
QRect DownloadKnop::kern() const
{
    const Fase fase = m_staat->fase.ongevolgd();
    const QWidget* w = fase == Fase::downloading ? m_bezig : static_cast<const QWidget*>(pil());
    return QRect(w->mapTo(this, QPoint(0, 0)), w->size());
}

void DownloadKnop::ververs()
{
    // Read so that the follower sees it, where pil and kern take the unfollowed value.
    const Fase fase = m_staat->fase();
    // The keyboard stays with this download through its phases: on the bar
    // while it fetches (where a Space starts nothing), on the pill that can be
    // pressed again after. Left to Qt it would go to the next engine's pill.
    const bool hield = isAncestorOf(QApplication::focusWidget());
    QWidget* nu = fase == Fase::idle ? m_rust : fase == Fase::downloading ? m_bezig : m_fout;
    nu->show();
    // Handed over before the old phase hides, so it is never lost on the way.
    QWidget* doel = fase == Fase::idle ? static_cast<QWidget*>(m_downloadPil)
                    : fase == Fase::downloading ? static_cast<QWidget*>(m_balk)
                                                : m_opnieuwPil;
    // Only the keys bring it here (a click leaves a pill's keyboard where it
    // was), so the control in its place shows the ring.
    if (hield && isVisible() && !nu->isAncestorOf(QApplication::focusWidget()))
        doel->setFocus(Qt::TabFocusReason);
    for (QWidget* w : {m_rust, m_bezig, m_fout})
        if (w != nu)
            w->hide();
    // Only the phase on show is filled in. The hidden widgets may hold old texts, which is
    // harmless as long as each change of phase comes through here.
    switch (fase) {
    case Fase::idle: {
        m_downloadPil->zetTekst(pilTekst(m_mb));
        // An idle state can carry an error as well; it stands under the pill, which can still be
        // pressed.
        const QString f = foutTekst(m_staat->fout());
        TekstOpmaak opmaak;
        opmaak.zetStijl(Stijlen::downloadFout);
        opmaak.kleur = Kleur::live();
        opmaak.rechts = true;
        m_foutTekst->zet({TekstDeel{f}}, opmaak);
        m_foutTekst->setAccessibleName(f);
        m_foutTekst->setVisible(!f.isEmpty());
        break;
    }
    case Fase::downloading: {
        const double pct = m_staat->pct();
        m_naamRegel->zet(regelInhoud(m_naam, Stijlen::downloadVoortgang, Kleur::fg3()));
        m_procent->zet(regelInhoud(Maten::procentAfgerond(ModelDownload::bruikbaarPct(pct)), Stijlen::downloadVoortgang, Kleur::fg3()));
        m_balk->zet(pct);
        // The bar draws no text, so this name is what tells a screen reader which download the
        // value belongs to.
        m_balk->setAccessibleName(m_naam);
        const QString model = ModelDownload::regelTekst(m_staat->modelNaam());
        m_model->zet(regelInhoud(model, Stijlen::downloadModel, Kleur::fg3()));
        // Hidden when empty, so the layout keeps no blank line under the bar.
        m_model->setVisible(!model.isEmpty());
        break;
    }
    case Fase::error:
        m_mislukt->zet(regelInhoud(Teksten::tekst("setup.mislukt"), Stijlen::downloadMislukt, Kleur::live()));
        // Set again although the constructor did so, so that a refresh also replaces a text in an
        // earlier language.
        m_opnieuwPil->zetTekst(Teksten::tekst("setup.opnieuw"));
        break;
    }
}

DownloadBalk::DownloadBalk(QWidget* ouder)
    : QWidget(ouder)
    , m_vul([this](double) { update(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The extra ringRand above and below is the room the focus ring needs outside the track;
    // paintEvent insets the track by the same amount.
    setFixedHeight(hoogte + 2 * ringRand);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The value is given as a function, so whoever asks gets the percentage of that moment.
    Toegang::zet(this, {.rol = QAccessible::ProgressBar, .waarde = [this] { return procent(); }});
}

// Based on the last value set and not on the moving fill, so assistive technology hears how far
// the download is, not how far the animation has got. Before the first zet it counts as 0.
double DownloadBalk::procent() const
{
    return 100 * MotorRegels::balkDeel(m_pct.value_or(0));
}

void DownloadBalk::zet(double pct)
{
    const double deel = MotorRegels::balkDeel(pct);
    // The first value is put there at once, so a bar that appears halfway through a download does
    // not sweep up from the start.
    if (!m_pct) {
        m_vul.meteen(deel);
    } else if (deel != m_vul.doel()) {
        // Reached only for a new target; starting again for the same one would disturb a movement
        // under way.
        m_vul.naar(deel, duurMs);
    }
    // Compared before m_pct is overwritten, and reported after, since procent reads m_pct.
    const bool nieuw = !m_pct || *m_pct != pct;
    m_pct = pct;
    if (nieuw)
        Toegang::meldWaarde(this, procent());
    update();
}

double DownloadBalk::deel() const
{
    return m_vul.waarde();
}

double DownloadBalk::doel() const
{
    return m_vul.doel();
}

void DownloadBalk::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF baan = QRectF(rect()).adjusted(ringRand, ringRand, -ringRand, -ringRand);
    const qreal straal = baan.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Kleur::verhoogd());
    p.drawRoundedRect(baan, straal, straal);
    // Clamped so the fill stays within the track whatever value the animation passes through.
    const qreal breedte = baan.width() * std::clamp(m_vul.waarde(), 0.0, 1.0);
    if (breedte > 0) {
        // The gradient spans the filled part and not the whole track, so its paler end is at the
        // tip: a track of 200 at 0.25 has it run over 50.
        QLinearGradient verloop(baan.topLeft(), QPointF(baan.left() + breedte, baan.top()));
        verloop.setColorAt(0, Kleur::info());
        verloop.setColorAt(1, Kleur::metDekking(Kleur::info(), 0.7));
        p.setBrush(verloop);
        p.drawRoundedRect(QRectF(baan.left(), baan.top(), breedte, baan.height()), straal, straal);
    }
    // The edge goes over the fill, so it stays whole along the filled part too.
    p.setBrush(Kleur::rand());
    p.drawPath(Rand{999, 1}.pad(baan));
    if (m_ring && hasFocus())
        KitTekenen::focusRing(p, QRectF(rect()), height() / 2.0);
}

void DownloadBalk::focusInEvent(QFocusEvent* e)
{
    // ververs hands the focus over with TabFocusReason, which makes the ring show here after a
    // keyboard press on the pill.
    m_ring = toetsFocus(e->reason());
    update();
    QWidget::focusInEvent(e);
}

void DownloadBalk::focusOutEvent(QFocusEvent* e)
{
    // Cleared so that the next arrival of the focus is judged by its own reason.
    m_ring = false;
    update();
    QWidget::focusOutEvent(e);
}
