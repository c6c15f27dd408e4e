/*
 * Shows the storage choices held by OpslagKeuzes and hands the operator's actions to it, or to
 * LadeStaat for autosave. bouw() makes the widgets without their current values and werkBij()
 * fills them, so the two belong together in that order, both at the start and after a change of
 * language. From then on m_volger reruns werkBij() when a value it read changes. Showing and
 * hiding the page registers and withdraws its model with the drawer, and m_getoond keeps those two
 * calls paired.
 */
#include "settings/view/OpslagPagina.h"

#include "controls/model/DialoogVraag.h"
#include "controls/view/Bestandspaneel.h"
#include "controls/view/DKolom.h"
#include "controls/view/DRij.h"
#include "controls/view/HintLabel.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Streep.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "settings/model/OpslagKeuzes.h"
#include "settings/view/ModellenSectie.h"
#include "settings/view/PadVeld.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// id goes into the list as the option's value and comes back in kiesOpstart(); tekst is a key for
// Teksten.
struct OpstartOptie {
    const char* id;
    const char* tekst;
};

const OpstartOptie opstartOpties[] = {
    {"ask", "modals.opstartVragen"},
    {"auto", "modals.opstartLaatste"},
    {"none", "modals.opstartNiets"},
};

QWidget* leegVlak()
{
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// An error wraps within its place: a long one (German, French) keeps its end.
TekstOpmaak foutOpmaak()
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::opslagMelding);
    o.kleur = Kleur::live();
    return o;
}

TekstBlok* foutLijn()
{
    return new TekstBlok({}, foutOpmaak());
}

// An empty text hides the whole line, which then takes no room in the layout. The format is made
// anew on each call, so the colour is looked up again too.
void zetFout(TekstBlok* r, const QString& tekst)
{
    r->setVisible(!tekst.isEmpty());
    r->zet({TekstDeel{tekst}}, foutOpmaak());
    r->setAccessibleName(tekst);
}

// The switch has no default, so a compiler can warn when Fout gains a value that has no text here.
// The return after it covers a value outside the enumerators.
QString opstartFout(OpslagKeuzes::Fout f)
{
    switch (f) {
    case OpslagKeuzes::Fout::geen:
        return {};
    case OpslagKeuzes::Fout::geenVerbinding:
        return Teksten::tekst("modals.geenVerbindingOpslaan");
    case OpslagKeuzes::Fout::geenAntwoord:
        return Teksten::tekst("settings.nietToegepastGeenAntwoord");
    case OpslagKeuzes::Fout::mislukt:
        return Teksten::tekst("modals.konNietOpslaan");
    }
    return {};
}

// Kept apart from opstartFout() because a lost connection and a failure read differently for the
// folder; an unanswered request shares its text with the start-up choice.
QString mapFout(OpslagKeuzes::Fout f)
{
    switch (f) {
    case OpslagKeuzes::Fout::geen:
        return {};
    case OpslagKeuzes::Fout::geenVerbinding:
        return Teksten::tekst("modals.geenVerbindingOpslag");
    case OpslagKeuzes::Fout::geenAntwoord:
        return Teksten::tekst("settings.nietToegepastGeenAntwoord");
    case OpslagKeuzes::Fout::mislukt:
        return Teksten::tekst("modals.konLocatieNietInstellen");
    }
    return {};
}

} // namespace

// The caller owns the widget until a layout or parent takes it. The stretch at the end keeps the
// mark and the text together on the left when the place is wider.
QWidget* opslagVinkje(const QString& tekst)
{
    auto* vak = leegVlak();
    auto* rij = new QHBoxLayout(vak);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(5);
    rij->addWidget(new Icoon(QStringLiteral("check"), 13, [] { return Kleur::signaal(); }), 0, Qt::AlignVCenter);
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::modelKlein);
    in.kleur = Kleur::signaal();
    rij->addWidget(new Regel(in), 0, Qt::AlignVCenter);
    rij->addStretch(1);
    return vak;
}

// Returns a reference to one function shared by the whole program, so assigning to it replaces the
// chooser for each later kiesMap(), on other pages too, until it is set back.
OpslagPagina::MapVraag& OpslagPagina::mapVraag()
{
    static MapVraag vraag = [](QWidget* ouder, const QString& start) -> std::optional<QString> {
        const QString map = Bestandspaneel::map(ouder, QString(), start);
        // An empty path from the panel is what stands for a cancel; callers see only the optional.
        if (map.isEmpty())
            return std::nullopt;
        return map;
    };
    return vraag;
}

// m_m is a copy of the struct, but its lade, panelen, stemmen and omgeving are still references,
// so those objects must outlive the page.
OpslagPagina::OpslagPagina(const Modellen& m, QWidget* ouder)
    : KopPagina(QStringLiteral("opslag"), ouder)
    , m_m(m)
{
    setObjectName(QStringLiteral("opslag"));
    // Made before bouw(), and not made again with the widgets, so a pending choice, a running save
    // or an error survives a change of language.
    m_keuzes = new OpslagKeuzes(m.motor, m.omgeving, this);
    bouw();
    volgTaal(this, [this] {
        // Hidden at once, because deleteLater() leaves the old widgets alive until the event loop
        // gets to them and they would otherwise show next to the new ones.
        m_inhoud->hide();
        m_inhoud->deleteLater();
        bouw();
        // The new widgets are still unfilled and no observed value has changed, so werkBij() is
        // called by hand, with its reads kept untracked.
        Waarneming::ZonderVolgen stil;
        werkBij();
    });
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); }, Waarneming::Volger::Moment::direct);
    // Runs the first fill here, so the page has its values before it is first shown.
    m_volger->voerUit();
}

OpslagPagina::~OpslagPagina()
{
    // Gone while still shown (the drawer unmounted): nothing is left unsaved here.
    if (m_getoond) {
        // Does what hideEvent() would have done. Once the base destructor runs, that override is
        // no longer reached, so the drawer would keep a pointer to a model that is gone. m_keuzes
        // is a child of the page and still exists at this point.
        m_m.lade.verbergPaginaModel(LadePagina::opslag, *m_keuzes);
        m_m.lade.meldOpslagVuil(false);
    }
}

// Replaces every widget pointer of the page, so a pointer obtained from an accessor goes stale
// when the language changes. The callbacks go through m_keuzes and m_m, which stay the same.
void OpslagPagina::bouw()
{
    m_inhoud = leegVlak();
    auto* stapel = new QVBoxLayout(m_inhoud);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    voegToe(m_inhoud);

    // The showfiles folder.
    auto* mapBlok = leegVlak();
    auto* mapRij = new QHBoxLayout(mapBlok);
    mapRij->setContentsMargins(0, 12, 0, 12);
    mapRij->setSpacing(12);
    const QString titel = Teksten::tekst("modals.showfilesLocatieTitel");
    mapRij->addWidget(new HintLabel(titel, titel, Teksten::tekst("modals.showfilesLocatieDesc")), 1, Qt::AlignTop);
    m_pad = new PadVeld([this] { kiesMap(); });
    m_standaard = new Knop(Teksten::tekst("modals.standaardShowfiles"), Knoppen::secundair(),
                           Knop::Opties{.tooltip = Teksten::tekst("modals.resetNaarStandaardShowfiles")},
                           [this] { vraagMapReset(); });
    auto* padRij = leegVlak();
    auto* padIndeling = new QHBoxLayout(padRij);
    padIndeling->setContentsMargins(0, 0, 0, 0);
    padIndeling->setSpacing(8);
    padIndeling->addWidget(m_pad, 1, Qt::AlignVCenter);
    padIndeling->addWidget(m_standaard, 0, Qt::AlignVCenter);
    m_mapVink = opslagVinkje(Teksten::tekst("modals.locatieIngesteld"));
    m_mapFout = foutLijn();
    mapRij->addWidget(new DKolom({padRij, m_mapVink, m_mapFout}), 0, Qt::AlignTop);
    stapel->addWidget(mapBlok);
    stapel->addWidget(new Streep);

    // The start-up choice and the autosave switch, 4 apart from what is above.
    KeuzeOpties opties;
    for (const OpstartOptie& o : opstartOpties)
        opties << KeuzeOptie{QLatin1String(o.id), Teksten::tekst(o.tekst)};
    // Starts with nothing chosen; werkBij() sets the choice in effect.
    m_opstart = new Keuzelijst({.opties = opties, .gekozen = QString()}, [this](const QString& id) { m_keuzes->kiesOpstart(id); });
    // A longer language's options need more than the usual column: it widens
    // so the chosen one reads whole, and the title beside it wraps.
    auto* opstartKolom = new DKolom({m_opstart});
    opstartKolom->setFixedWidth(std::max(DKolom::breedte, m_opstart->heelBreedte()));
    stapel->addSpacing(4);
    stapel->addWidget(new DRij({Teksten::tekst("modals.opstartgedragTitel"),
                                DRij::Hint{Teksten::tekst("modals.opstartgedragTitel"), Teksten::tekst("modals.opstartgedragDesc")}},
                               opstartKolom));
    // Flips the value in LadeStaat rather than the switch itself; the switch then follows through
    // werkBij(). Both reads are untracked because they happen while building or on a click.
    m_autosave = new Schakelaar(m_m.lade.autoOpslaanAan.ongevolgd(), false, [this] {
        LadeStaat& lade = m_m.lade;
        lade.zetAutoOpslaan(!lade.autoOpslaanAan.ongevolgd());
    });
    stapel->addSpacing(4);
    stapel->addWidget(new DRij({.titel = Teksten::tekst("modals.autoSaveLabel"),
                                .hint = DRij::Hint{Teksten::tekst("modals.autoSaveLabel"), Teksten::tekst("modals.autoSaveHint")},
                                .streep = false},
                               m_autosave));

    // The save of the start-up choice.
    stapel->addWidget(new Streep);
    stapel->addSpacing(14);
    auto* opslaanRij = new QHBoxLayout;
    opslaanRij->setSpacing(12);
    m_opslaan = new Knop(Teksten::tekst("modals.opslaanKlein"), Knoppen::primair(), Knop::Opties{},
                         [this] { m_keuzes->bewaarOpstart(); });
    opslaanRij->addWidget(m_opslaan, 0, Qt::AlignVCenter);
    m_vink = opslagVinkje(Teksten::tekst("modals.opgeslagenKlein"));
    opslaanRij->addWidget(m_vink, 0, Qt::AlignVCenter);
    m_fout = foutLijn();
    // While an error shows it gets 100 of the 101 parts of spare width, so it has room before it
    // wraps. Hidden, it drops out of the layout and the stretch of 1 alone keeps the button and
    // the mark at the left.
    opslaanRij->addWidget(m_fout, 100, Qt::AlignVCenter);
    opslaanRij->addStretch(1);
    stapel->addLayout(opslaanRij);

    stapel->addSpacing(16);
    m_modellen = new ModellenSectie(m_m.motor, m_m.stemmen);
    stapel->addWidget(m_modellen);
    stapel->addStretch(1);
}

// Reads every observed value into a local first and only then stops tracking, so m_volger follows
// exactly those values and nothing the widgets read while being set. A new value has to be read
// above the guard, and unconditionally, or a change to it would not bring the page up to date.
void OpslagPagina::werkBij()
{
    OpslagKeuzes& k = *m_keuzes;
    const QString getoond = k.getoondeMap();
    const QString onbewerkt = k.mapOnbewerkt();
    const bool mapBezig = k.mapBezig();
    const bool mapIngesteld = k.mapIngesteld();
    const OpslagKeuzes::Fout mapFoutNu = k.mapFout();
    const QString effectief = k.effectief();
    const bool onbewaard = k.onbewaard();
    const bool bezig = k.bezig();
    const bool bewaard = k.bewaard();
    const OpslagKeuzes::Fout foutNu = k.fout();
    const bool autosave = m_m.lade.autoOpslaanAan();
    Waarneming::ZonderVolgen stil;

    // The tooltip gives the path as mapOnbewerkt() returns it, while the field shows
    // getoondeMap(); without a path it invites the operator to choose a folder.
    const QString tip = onbewerkt.isEmpty() ? Teksten::tekst("modals.kiesMapVoorShowfiles") : onbewerkt;
    m_pad->zet(getoond, Teksten::tekst("modals.absoluutPad"), tip);
    m_standaard->zetUit(mapBezig);
    m_mapVink->setVisible(mapIngesteld);
    zetFout(m_mapFout, mapFout(mapFoutNu));

    // zet() takes the whole contents, so the list's own options are passed back along with the new
    // choice.
    m_opstart->zet({.opties = m_opstart->inhoud().opties, .gekozen = effectief});
    m_autosave->zet(autosave, false);

    m_opslaan->zetTekst(Teksten::tekst(bezig ? "modals.opslaanBusy" : "modals.opslaanKlein"));
    m_opslaan->zetUit(bezig);
    // An earlier success may still stand when the next save starts; the mark gives way while that
    // one runs.
    m_vink->setVisible(bewaard && !bezig);
    zetFout(m_fout, opstartFout(foutNu));

    // A hidden page stays quiet: hideEvent() has already reported nothing unsaved, and a later
    // change must not undo that. onbewaard was read above in any case, so it remains tracked.
    if (m_getoond)
        m_m.lade.meldOpslagVuil(onbewaard);
}

void OpslagPagina::showEvent(QShowEvent* e)
{
    KopPagina::showEvent(e);
    // A window that is restored sends a show event too, while the page was never counted as
    // hidden. Without this check the model would be registered a second time.
    if (m_getoond)
        return;
    m_getoond = true;
    LadeStaat& lade = m_m.lade;
    lade.toonPaginaModel(LadePagina::opslag, *m_keuzes);
    Waarneming::ZonderVolgen stil;
    lade.meldOpslagVuil(m_keuzes->onbewaard());
}

void OpslagPagina::hideEvent(QHideEvent* e)
{
    KopPagina::hideEvent(e);
    // A spontaneous hide comes from the window system, such as minimising the window. The page is
    // still the one open in the drawer then, so its unsaved choice keeps counting.
    if (e->spontaneous() || !m_getoond)
        return;
    m_getoond = false;
    m_m.lade.verbergPaginaModel(LadePagina::opslag, *m_keuzes);
    m_m.lade.meldOpslagVuil(false);
}

void OpslagPagina::kiesMap()
{
    // One folder change at a time: while the last one is still running, a click does nothing.
    if (m_keuzes->mapBezig.ongevolgd())
        return;
    // Watches the model instead of the page. It is the page's child, so when it is gone the page
    // is too, and after the dialog nothing but this pointer and the picked folder is used.
    QPointer<OpslagKeuzes> keuzes(m_keuzes);
    // Starts at the folder in use, not where the program was started.
    const std::optional<QString> map = mapVraag()(window(), m_m.omgeving.showfilesMap());
    // The dialog ran its own loop: the page may be gone by now.
    if (!map || !keuzes)
        return;
    keuzes->kiesMap(*map);
}

// Only puts the question; the reset itself happens in the ok action, and any other answer leaves
// the folder as it is.
void OpslagPagina::vraagMapReset()
{
    if (m_keuzes->mapBezig.ongevolgd())
        return;
    DialoogVraag vraag;
    // Says that the title, text and button below are keys for Teksten, not finished texts.
    vraag.sleutels = true;
    vraag.titel = QStringLiteral("modals.showfilesLocatieResetten");
    vraag.tekst = QStringLiteral("modals.showfilesLocatieResettenBody");
    QPointer<OpslagKeuzes> keuzes(m_keuzes);
    PanelenStaat* panelen = &m_m.panelen;
    // Captures no page: the question belongs to PanelenStaat and can outlast the page. If the
    // model is gone by the time of the answer, the question just closes.
    vraag.ok = DialoogVraag::Knop{QStringLiteral("modals.terugzetten"), Kleur::live(), [keuzes, panelen] {
                                      // The action lives in the question it clears: work on copies.
                                      const QPointer<OpslagKeuzes> k = keuzes;
                                      panelen->sluitVraag();
                                      if (k)
                                          k->zetStandaardMap();
                                  }};
    m_m.panelen.stelVraag(vraag);
}
