/*
 * Builds the right column once, with a box for each section, and from then on only fills and shows
 * or hides those boxes. The constructor makes the fixed views, while plaats() puts views built
 * elsewhere into their boxes. All visibility is decided in werkBij(), which runs from the
 * follower, on a language change and after a view is placed; it combines the fold, the display
 * settings, the tour and the LAN and motor state. Background and divider are painted on the panel
 * itself, outside m_inhoud, so they remain when the content is hidden.
 */
#include "screen/view/RechterPaneel.h"

#include "controls/view/Toegang.h"
#include "controls/view/TourDoel.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "observation/Waarneming.h"
#include "onboarding/model/RondleidingStaat.h"
#include "peers/model/AndereMacs.h"
#include "peers/model/LanStaat.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "screen/view/StatRaster.h"
#include "screen/view/Systeemstatus.h"
#include "screen/view/VerbondenChip.h"
#include "screen/view/VervagendeLijn.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

// One line of the panel's own text; its colour is read while painting.
class PaneelTekst : public QWidget {
public:
    using Kleurbron = QColor (*)();

    // The colour comes as a function and is called each time the line is built, so a repaint after
    // a theme change picks up the new colour. The style must carry a line height, as it is
    // dereferenced here and in sizeHint().
    PaneelTekst(const TekstStijl& stijl, Kleurbron kleur, QWidget* ouder)
        : QWidget(ouder)
        , m_stijl(stijl)
        , m_kleur(kleur)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Toegang::zet(this, {.rol = QAccessible::StaticText});
        setFixedHeight(int(std::ceil(*m_stijl.regelhoogte)));
        volgThema(this);
    }

    void zet(const QString& t)
    {
        if (t == m_tekst)
            return;
        m_tekst = t;
        setAccessibleName(Regel::lijnVoor(inhoud()).tekst);
        // The width hint follows the text, so the layout has to ask for it again.
        updateGeometry();
        update();
    }
    const QString& tekst() const { return m_tekst; }

    QSize sizeHint() const override
    {
        return {int(std::ceil(Regel::lijnVoor(inhoud()).breedte())), int(std::ceil(*m_stijl.regelhoogte))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Regel::lijnVoor(inhoud()).tekenDun(p, width(), 0);
    }

private:
    // Built anew for measuring, naming and painting alike, so these agree on text and style and no
    // stored line can go stale.
    Regel::Inhoud inhoud() const
    {
        Regel::Inhoud in;
        in.tekst = m_tekst;
        in.zetStijl(m_stijl);
        in.kleur = m_kleur();
        return in;
    }

    QString m_tekst;
    TekstStijl m_stijl;
    Kleurbron m_kleur;
};

namespace {

// A box that holds one view with room above (and below) it, and the panel's
// trailing padding unless the view may run into it.
QWidget* vak(QWidget* ouder, int erboven, int eronder = 0, int rechts = RechterPaneel::rand)
{
    auto* w = new QWidget(ouder);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, erboven, rechts, eronder);
    l->setSpacing(0);
    // Starts hidden, so an empty box takes no room in the column before werkBij() has decided
    // about it.
    w->hide();
    return w;
}

} // namespace

RechterPaneel::RechterPaneel(Modellen modellen, QWidget* ouder)
    : QWidget(ouder)
    , m_modellen(modellen)
{
    setObjectName(QStringLiteral("right-panel"));
    volgThema(this);
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);

    m_inhoud = new QWidget(this);
    kolom->addWidget(m_inhoud);
    auto* paneel = new QVBoxLayout(m_inhoud);
    // The trailing padding belongs to each section, so the counters can run into it.
    paneel->setContentsMargins(rand, boven, 0, rand);
    paneel->setSpacing(0);

    auto* sessie = new QWidget(m_inhoud);
    sessie->setObjectName(QStringLiteral("paneel-sessie"));
    TourDoel::zet(sessie, QStringLiteral("paneel-sessie"));
    auto* bovenblok = new QVBoxLayout(sessie);
    bovenblok->setContentsMargins(0, 0, 0, 0);
    bovenblok->setSpacing(0);
    paneel->addWidget(sessie);

    auto* kop = new QHBoxLayout;
    // The chip's ring room lies in the margin: what it draws ends where the others do.
    kop->setContentsMargins(0, 0, rand - int(VerbondenChip::ringRuimte), 0);
    kop->setSpacing(0);
    m_kop = new PaneelTekst(Stijlen::sectieKop, &Kleur::fg2, sessie);
    kop->addWidget(m_kop, 0, Qt::AlignVCenter);
    kop->addStretch(1);
    m_chip = new VerbondenChip(sessie);
    m_chip->hide();
    kop->addWidget(m_chip, 0, Qt::AlignVCenter);
    connect(m_chip, &QAbstractButton::clicked, this, [this] { m_modellen.opdrachten.openInstellingen(LadePagina::netwerk); });
    bovenblok->addLayout(kop);

    // No trailing padding here, unlike the boxes below that keep the default: the counters may run
    // into it.
    m_statsVak = vak(sessie, 8, 0, 0);
    m_stats = new StatRaster(modellen.lade, modellen.afgeleid, modellen.transcript, m_statsVak);
    m_statsVak->layout()->addWidget(m_stats);
    m_statsVak->layout()->setAlignment(m_stats, Qt::AlignLeft);
    bovenblok->addWidget(m_statsVak);

    m_macsVak = vak(sessie, 12);
    bovenblok->addWidget(m_macsVak);

    m_geenMacsVak = vak(sessie, 2 + 6, 2);
    m_geenMacs = new PaneelTekst(Stijlen::toelichting, &Kleur::fg3, m_geenMacsVak);
    m_geenMacsVak->layout()->addWidget(m_geenMacs);
    bovenblok->addWidget(m_geenMacsVak);

    m_systeemVak = vak(sessie, 10);
    m_systeem = new Systeemstatus(m_systeemVak);
    m_systeemVak->layout()->addWidget(m_systeem);
    bovenblok->addWidget(m_systeemVak);

    m_momenten = new QWidget(m_inhoud);
    m_momenten->setObjectName(QStringLiteral("momenten"));
    TourDoel::zet(m_momenten, QStringLiteral("momenten"));
    auto* onder = new QVBoxLayout(m_momenten);
    onder->setContentsMargins(0, 0, rand, 0);
    onder->setSpacing(0);
    m_treffersVak = vak(m_momenten, 24, 0, 0);
    m_notitiesVak = vak(m_momenten, 24, 0, 0);
    // Each section grows to the height the panel leaves; two share it.
    onder->addWidget(m_treffersVak, 1);
    onder->addWidget(m_notitiesVak, 1);
    m_momenten->hide();
    // In a short window the sections give way, their lists scrolling in less
    // room, before the counters and the system card above are squeezed.
    m_momenten->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    paneel->addWidget(m_momenten, 1);
    // Without sections the upper block stays at the top.
    m_leegte = new QWidget(m_inhoud);
    m_leegte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    paneel->addWidget(m_leegte, 1);

    new Waarneming::Volger(this, [this] { werkBij(); });
    volgTaal(this, [this] { werkBij(); });
}

// Swaps the view in a box; a null nieuw just empties it. The holder is a QPointer, so a view
// already deleted elsewhere reads as null and is not touched again. The box's own visibility is
// left alone, which is why each caller runs werkBij() afterwards.
void RechterPaneel::plaats(QWidget* vak, QPointer<QWidget>& houder, QWidget* nieuw)
{
    if (houder == nieuw)
        return;
    // The earlier view goes after the event that replaced it has been delivered.
    if (houder) {
        vak->layout()->removeWidget(houder);
        houder->hide();
        houder->deleteLater();
    }
    houder = nieuw;
    if (nieuw) {
        nieuw->setParent(vak);
        vak->layout()->addWidget(nieuw);
        // setParent() hides a widget, so it must be shown explicitly. Inside a hidden box it still
        // stays out of sight until the box is shown.
        nieuw->show();
    }
}

void RechterPaneel::zetAndereMacsLijst(QWidget* lijst)
{
    plaats(m_macsVak, m_macs, lijst);
    // The holder is a plain pointer and not followed state, so placing a view wakes no follower by
    // itself.
    werkBij();
}

void RechterPaneel::zetTrefferSectie(QWidget* sectie)
{
    plaats(m_treffersVak, m_treffers, sectie);
    werkBij();
}

void RechterPaneel::zetNotitieSectie(QWidget* sectie)
{
    plaats(m_notitiesVak, m_notities, sectie);
    werkBij();
}

void RechterPaneel::werkBij()
{
    // Read before anything else, so that while folded this is the one value the follower waits on.
    // Unfolding runs the method again, which then reads the rest and refreshes whatever changed in
    // the meantime.
    const bool ingeklapt = m_modellen.panelen.rechtsIngeklapt();
    m_inhoud->setVisible(!ingeklapt);
    // Folded, the panel's content reads nothing, so its changes wake nobody.
    if (ingeklapt)
        return;

    const QString taal = TaalStaat::gedeeld().ui();
    const PaneelKeuzes keuzes =
        PaneelKeuzes::uit(m_modellen.lade.weergave()).metTour(m_modellen.rondleiding.voorbeeldMomenten());
    const LanStaat& lan = m_modellen.lan;
    const bool ontvangt = lan.lanOntvangen();

    m_kop->zet(Teksten::tekst("common.sessie"));

    // With receiving off the names count as empty, so names the model may still hold do not bring
    // up the chip.
    const QStringList namen = ontvangt ? lan.verbondenMacNamen() : QStringList{};
    const bool chip = ontvangt && !namen.isEmpty();
    if (chip)
        m_chip->zet(namen, taal);
    else if (m_chip->isVisibleTo(this))
        m_chip->zetZweefStand(0); // a chip shown again starts at rest
    m_chip->setVisible(chip);

    m_statsVak->setVisible(keuzes.sessie);

    // The other computers: the list, or a line that says why there is none.
    const bool andereMacs = ontvangt && !AndereMacs::lijst(lan).isEmpty();
    m_macsVak->setVisible(andereMacs && m_macs);
    const bool geenMacs = !andereMacs && ontvangt && namen.isEmpty();
    // The text is set only when the line will show; otherwise the hidden line keeps its last text,
    // which geenMacsTekst() still returns.
    if (geenMacs)
        m_geenMacs->zet(lan.macVerbindtOfWeg() ? Teksten::tekst("network.verbindenStatus")
                                               : Teksten::tekst("common.geenAndereMacs"));
    m_geenMacsVak->setVisible(geenMacs);

    bool systeem = false;
    if (keuzes.systeem) {
        // The statistics are read only when the card is switched on, so with it off their changes
        // do not run this method. If neither figure tested below is there, the card stays hidden
        // rather than showing empty values.
        const MotorStaat::Statistiek stat = m_modellen.motor.statistiek();
        systeem = stat.cpuApp || stat.ramMB;
        if (systeem)
            m_systeem->zet(stat, keuzes.systeemTotaal, taal);
    }
    m_systeemVak->setVisible(systeem);

    m_treffersVak->setVisible(keuzes.treffers && m_treffers);
    m_notitiesVak->setVisible(keuzes.notities && m_notities);
    // Goes by the settings alone, not by whether a section was placed. A section that is switched
    // on but has no view therefore leaves the lower block visible and empty, and the spacer
    // hidden.
    const bool momenten = keuzes.treffers || keuzes.notities;
    m_momenten->setVisible(momenten);
    m_leegte->setVisible(!momenten);
}

void RechterPaneel::paintEvent(QPaintEvent*)
{
    // The panel fills its whole rectangle first; the divider goes over that fill, one pixel wide.
    QPainter p(this);
    p.fillRect(rect(), Kleur::zij());
    // The fading divider along the leading edge.
    VervagendeLijn::teken(p, QRectF(0, 0, 1, height()), false, lijnTot);
}

QString RechterPaneel::geenMacsTekst() const
{
    return m_geenMacs->tekst();
}

// isVisibleTo(this) tells whether a view would show if the panel itself were shown, so these
// answers also hold before the window is on screen. A folded panel gives false for each of them,
// whatever the boxes were last set to.
bool RechterPaneel::toontStats() const { return m_inhoud->isVisibleTo(this) && m_statsVak->isVisibleTo(this); }
bool RechterPaneel::toontSysteem() const { return m_inhoud->isVisibleTo(this) && m_systeemVak->isVisibleTo(this); }
bool RechterPaneel::toontChip() const { return m_inhoud->isVisibleTo(this) && m_chip->isVisibleTo(this); }
bool RechterPaneel::toontGeenMacs() const { return m_inhoud->isVisibleTo(this) && m_geenMacsVak->isVisibleTo(this); }
bool RechterPaneel::toontAndereMacs() const { return m_inhoud->isVisibleTo(this) && m_macsVak->isVisibleTo(this); }
bool RechterPaneel::toontTreffers() const { return m_inhoud->isVisibleTo(this) && m_treffersVak->isVisibleTo(this); }
bool RechterPaneel::toontNotities() const { return m_inhoud->isVisibleTo(this) && m_notitiesVak->isVisibleTo(this); }
bool RechterPaneel::toontMomenten() const { return m_inhoud->isVisibleTo(this) && m_momenten->isVisibleTo(this); }
