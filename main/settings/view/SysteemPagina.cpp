/*
 * Lays out the system settings page and keeps its controls in step with the engine's state. The
 * bouw methods create the rows with fixed texts and mostly empty controls; ververs then fills in
 * what can change, and a follower runs it again. A control's callback does not update the page: it
 * passes the choice on, through m_bediening, m_taal or m_reaperKoppeling, and ververs shows what
 * came of it. ververs uses the controls without checking them, so bouw must have run first. A
 * change of language replaces all the content and fills it anew.
 */
#include "settings/view/SysteemPagina.h"

#include "controls/view/DKolom.h"
#include "controls/view/DRij.h"
#include "controls/view/DSectie.h"
#include "controls/view/EngSegment.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/SegHint.h"
#include "controls/view/Segment.h"
#include "controls/view/ToetsStop.h"
#include "core/MotorStaat.h"
#include "look/TekstLijn.h"
#include "look/Voorlezen.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/model/Experimenteel.h"
#include "settings/model/MotorRegels.h"
#include "settings/model/ReaperKoppeling.h"
#include "settings/model/SpraakTalen.h"
#include "settings/model/SysteemWaarden.h"
#include "settings/model/TaalKeuze.h"
#include "settings/view/ExperimentKop.h"
#include "settings/view/HerstartKnop.h"
#include "settings/view/MotorKaart.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QVBoxLayout>

#include <typeinfo>

using namespace MotorRegels;

namespace {

// The id is the value written and compared; label and tip are text keys, looked up when used, so
// the tables below serve every language.
struct Optie {
    const char* id;
    const char* label;
    const char* tip;
};

// The order here is the order on screen. An id is written as it stands under Instel::gpuPerf and
// matched against the value read back, so a renamed id would no longer match a stored choice.
const Optie gpuOpties[] = {
    {"low", "settings.gpuTierLow", "settings.gpuTierLowTip"},
    {"medium", "settings.gpuTierMedium", "settings.gpuTierMediumTip"},
    {"high", "settings.gpuTierHigh", "settings.gpuTierHighTip"},
    {"extra", "settings.gpuTierExtra", "settings.gpuTierExtraTip"},
};
// These ids are numbers written as text. ververs turns the stored number into a string to find its
// option: 6 becomes "6" and matches the third entry.
const Optie eersteWoordOpties[] = {
    {"2", "settings.onsetDirect", "settings.onsetDirectTip"},
    {"3", "settings.onsetSnel", "settings.onsetSnelTip"},
    {"6", "settings.onsetNormaal", "settings.onsetNormaalTip"},
    {"8", "settings.onsetZeker", "settings.onsetZekerTip"},
};
// ververs names "words" as the recommended id; renaming it here means renaming it there.
const Optie leesModusOpties[] = {
    {"live", "settings.readModeDirect", "settings.readModeDirectTip"},
    {"words", "settings.readModeVloeiend", "settings.readModeVloeiendTip"},
    {"sentence", "settings.readModeZin", "settings.readModeZinTip"},
    {"para3", "settings.readModeAlinea", "settings.readModeAlineaTip"},
};

// The array comes in by reference so that its length is known at compile time: an option added to
// a table appears without any other change here.
template <size_t N>
QList<Segment::Keuze> keuzesVan(const Optie (&opties)[N])
{
    QList<Segment::Keuze> uit;
    for (const Optie& o : opties)
        uit << Segment::Keuze{QLatin1String(o.id), Teksten::tekst(o.label)};
    return uit;
}

// The chosen option's tip, and the recommended one named when another is chosen.
template <size_t N>
SegHint::Inhoud hintVan(const Optie (&opties)[N], const QString& gekozen, const char* aanbevolen, const char* aanbevolenLabel)
{
    // An id that is not in the table leaves the tip text as the struct starts out.
    SegHint::Inhoud h;
    for (const Optie& o : opties)
        if (gekozen == QLatin1String(o.id)) {
            h.tekst = Teksten::tekst(o.tip);
            break;
        }
    // With "low" chosen and "extra" recommended, the tip is that of "low", this is false, and the
    // name below is the label of "extra". The name is filled in either way.
    h.aanbevolen = gekozen == QLatin1String(aanbevolen);
    h.aanbevolenNaam = Teksten::tekst(aanbevolenLabel);
    h.alternatief = true;
    return h;
}

DRij::Hint hint(const char* titel, const char* tip)
{
    return {Teksten::tekst(titel), Teksten::tekst(tip)};
}

QString reaperRegel(ReaperKoppeling::Regel r)
{
    // No default case, so a compiler can point out a value added later. The hint case leaves the
    // switch for the general text at the bottom, which also catches a value outside the list.
    switch (r) {
    case ReaperKoppeling::Regel::hint:
        break;
    case ReaperKoppeling::Regel::nietGevonden:
        return Teksten::tekst("settings.reaperNietGevonden") + QStringLiteral(" · ") + Teksten::tekst("systeem.reaperVanzelf");
    case ReaperKoppeling::Regel::mislukt:
        return Teksten::tekst("settings.reaperMislukt");
    case ReaperKoppeling::Regel::geinstalleerd:
        return Teksten::tekst("settings.reaperGeinstalleerd");
    }
    return Teksten::tekst("settings.reaperLiveHint");
}

QString vertaalOnder(bool whisperEngine)
{
    return Teksten::tekst(whisperEngine ? "settings.naarEngels" : "settings.alleenMetWhisperEngine");
}

} // namespace

SysteemPagina::SysteemPagina(MotorBediening motor, DownloadKnoppen& knoppen, TaalKeuze& taal, ReaperKoppeling& reaper,
                             QWidget* ouder)
    : PaginaKader(ouder)
    , m_motor(motor.staat())
    , m_bediening(motor)
    , m_knoppen(knoppen)
    , m_taal(taal)
    , m_reaperKoppeling(reaper)
{
    // The rows must exist before the follower is made, since ververs writes straight to them.
    bouw();
    new Waarneming::Volger(this, [this] { ververs(); });
    volgTaal(this, [this] {
        // The keyboard stays on the control it was on (the language list the
        // choice was made in): its counterpart in the rows built anew takes it.
        const QList<QWidget*> oud = m_inhoud->findChildren<QWidget*>();
        QWidget* focus = window()->focusWidget();
        // The position is -1 when the focus lies outside this content or nowhere at all;
        // everything about the focus is then skipped.
        const qsizetype plek = oud.indexOf(focus);
        bool ring = false;
        if (plek >= 0)
            for (QObject* o : focus->children())
                if (auto* stop = dynamic_cast<ToetsStop*>(o))
                    ring = stop->toont();
        // The language list that caused this may still be handling its click inside the old
        // content, so deletion waits for the event loop. That also keeps the old focus widget
        // alive for the type comparison below.
        m_inhoud->hide();
        m_inhoud->deleteLater();
        bouw();
        // The values ververs reads here must not tie this language callback to them; the follower
        // made above already has that task.
        Waarneming::ZonderVolgen stil;
        ververs();
        const QList<QWidget*> nieuw = m_inhoud->findChildren<QWidget*>();
        QWidget* plaats = plek >= 0 && plek < nieuw.size() ? nieuw.at(plek) : nullptr;
        // bouw makes the widgets in the same order each time, so the same position normally holds
        // the counterpart. The range check and the exact type guard against a list that came out
        // differently; the focus is then not placed. The reason passed along carries over whether
        // the old control showed its ring.
        if (plaats && typeid(*plaats) == typeid(*focus))
            plaats->setFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
    });
}

void SysteemPagina::showEvent(QShowEvent*)
{
    // With the experimental group off its row is hidden and the link's state is not needed.
    // ververs handles the group being switched on while the page is already showing.
    if (Experimenteel::aan())
        m_reaperKoppeling.vraagStaat();
}

void SysteemPagina::bouw()
{
    // All rows live inside this one widget, so a language change can clear the page by hiding and
    // deleting it.
    m_inhoud = new QWidget;
    m_inhoud->setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(m_inhoud);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    voegToe(m_inhoud);

    // This one goes first: it starts the list of fault rows afresh, and the other two append to
    // it.
    bouwSpraak(stapel);
    bouwGeavanceerd(stapel);
    bouwExperimenteel(stapel);
    stapel->addStretch(1);
}

// The engine, its model and language, and the interface language.
void SysteemPagina::bouwSpraak(QVBoxLayout* stapel)
{
    m_kaart = new MotorKaart(m_bediening, m_knoppen);
    // Assigned, not appended: after a language change this drops the pointers to the rows of the
    // old content, which are about to be deleted. Each entry ties a setting to the row that shows
    // its fault.
    m_foutRijen = {{&Instel::engine, new DRij({Teksten::tekst("settings.transcriptieEngine"),
                                                         hint("settings.transcriptieEngine", "settings.transcriptieEngineTip")},
                                                        new DKolom({m_kaart}))}};
    stapel->addWidget(m_foutRijen.last().second);

    m_whisper = new EngSegment({}, std::nullopt, [this](const QString& id) {
        // The model and the loading state are read at the click, not when the row was built, so
        // the comparison is with the present choice. Only whisperModel is used from this reading,
        // hence the empty arguments.
        const SysteemWaarden w = SysteemWaarden::lees(m_motor.rawConfig.ongevolgd(), {}, {});
        SysteemSchrijven::kiesWhisperModel(m_bediening, w.whisperModel, id,
                                           m_motor.engineStaat.ongevolgd() == QLatin1String("loading"));
    });
    m_whisperHint = new SegHint({});
    m_whisperRij = new DRij({Teksten::tekst("settings.whisperModel"), hint("settings.whisperModel", "settings.whisperModelTip")},
                            new DKolom({m_whisper, m_whisperHint}));
    stapel->addWidget(m_whisperRij);
    m_foutRijen.append({&Instel::whisperModel, m_whisperRij});

    m_spraakTaal = new Keuzelijst({}, [this](const QString& id) { SysteemSchrijven::kiesSpraakTaal(m_bediening, id); });
    m_foutRijen.append({&Instel::taal,
                        new DRij({Teksten::tekst("settings.spraaktaal"), hint("settings.spraaktaal", "settings.spraaktaalTip")},
                                 new DKolom({m_spraakTaal}))});
    stapel->addWidget(m_foutRijen.last().second);

    // Writes the opposite of what the switch shows at the click. The position shown comes from
    // ververs, out of the configuration.
    m_livePreview = new Schakelaar(true, false, [this] {
        m_bediening.schrijf(Instel::livePreview, !m_livePreview->aan());
    });
    m_foutRijen.append({&Instel::livePreview,
                        new DRij({Teksten::tekst("settings.livePreview"), hint("settings.livePreview", "settings.livePreviewTip")},
                                 m_livePreview)});
    stapel->addWidget(m_foutRijen.last().second);

    m_vertalen = new Schakelaar(false, true, [this] {
        const SysteemWaarden w = SysteemWaarden::lees(m_motor.rawConfig.ongevolgd(), {}, {});
        // The engine is checked again at the click, as translating is offered with this one only.
        // What goes along is the stored value, not the switch's position, which reads off under
        // another engine.
        if (w.engine == whisper)
            SysteemSchrijven::wisselVertalen(m_bediening, w.vertalen);
    });
    // Built with the line for another engine; ververs puts in the right one as soon as it runs.
    m_vertaalRij = new DRij({Teksten::tekst("settings.vertalen"), hint("settings.vertalen", "settings.vertaalTip"),
                             vertaalOnder(false)},
                            m_vertalen);
    stapel->addWidget(m_vertaalRij);
    m_foutRijen.append({&Instel::vertalen, m_vertaalRij});

    // The languages are listed once per build. ververs takes them back from the control and
    // replaces only the chosen one.
    KeuzeOpties talen;
    for (const auto& [code, naam] : TaalStaat::talen())
        talen << KeuzeOptie{code, naam};
    m_uiTaal = new Keuzelijst({.opties = talen, .gekozen = TaalStaat::gedeeld().ui()},
                              [this](const QString& code) { m_taal.zetTaal(code); });
    // The interface stays in the chosen language; the row says when the engine did not follow.
    m_foutRijen.append({&Instel::lang, new DRij({Teksten::tekst("settings.interfaceTaal")}, new DKolom({m_uiTaal}))});
    stapel->addWidget(m_foutRijen.last().second);
}

void SysteemPagina::bouwGeavanceerd(QVBoxLayout* stapel)
{
    stapel->addWidget(new DSectie(Teksten::tekst("settings.geavanceerd")));

    // The choices are set without a chosen one; ververs supplies it, as it does for the two
    // segments further down.
    m_gpu = new Segment({.keuzes = keuzesVan(gpuOpties)},
                        [this](const QString& id) { m_bediening.schrijf(Instel::gpuPerf, id); });
    m_gpuHint = new SegHint({});
    m_herstart = new HerstartKnop(Teksten::tekst("settings.herstartNuToepassen"), [this] { SysteemSchrijven::vraagHerstart(m_bediening); });
    // The button and its error line share a box so that they come and go together, along with the
    // gap of 8 above them. ververs finds the box as the button's parent, so the button has to stay
    // directly inside it.
    auto* herstartVak = new QWidget;
    herstartVak->setAttribute(Qt::WA_TranslucentBackground);
    auto* herstartStapel = new QVBoxLayout(herstartVak);
    herstartStapel->setContentsMargins(0, 8, 0, 0);
    herstartStapel->addWidget(m_herstart, 0, Qt::AlignLeft);
    // Under the button: a restart the engine did not take, said when it shows.
    m_herstartFout = new FoutRegel(herstartVak);
    m_herstartFout->zetVoorlezen(Voorlezen::Soort::melding);
    herstartStapel->addWidget(m_herstartFout);
    m_foutRijen.append({&Instel::gpuPerf,
                        new DRij({Teksten::tekst("settings.gpuPrestaties"),
                                  hint("settings.gpuPrestaties", "settings.gpuPrestatiesTip"),
                                  Teksten::tekst("settings.gpuWijzigenHerstart")},
                                 new DKolom({m_gpu, m_gpuHint, herstartVak}))});
    stapel->addWidget(m_foutRijen.last().second);

    m_eersteWoord = new Segment({.keuzes = keuzesVan(eersteWoordOpties)}, [this](const QString& id) {
        SysteemSchrijven::kiesEersteWoordSnelheid(m_bediening, id);
    });
    m_eersteWoordHint = new SegHint({});
    m_foutRijen.append({&Instel::eersteWoord,
                        new DRij({Teksten::tekst("settings.eersteWoordSnelheid"),
                                  hint("settings.eersteWoordSnelheid", "settings.eersteWoordSnelheidTip")},
                                 new DKolom({m_eersteWoord, m_eersteWoordHint}))});
    stapel->addWidget(m_foutRijen.last().second);

    m_leesModus = new Segment({.keuzes = keuzesVan(leesModusOpties), .compact = true}, [this](const QString& id) {
        m_bediening.schrijf(Instel::leesModus, id);
    });
    m_leesModusHint = new SegHint({});
    m_foutRijen.append({&Instel::leesModus,
                        new DRij({Teksten::tekst("settings.leesModus"), hint("settings.leesModus", "settings.leesModusTip")},
                                 new DKolom({m_leesModus, m_leesModusHint}))});
    stapel->addWidget(m_foutRijen.last().second);

    m_gpuWarm = new Schakelaar(true, false, [this] {
        m_bediening.schrijf(Instel::gpuWarm, !m_gpuWarm->aan());
    });
    m_foutRijen.append({&Instel::gpuWarm,
                        new DRij({Teksten::tekst("settings.gpuWarmHouden"),
                                  hint("settings.gpuWarmHouden", "settings.gpuWarmHoudenTip")},
                                 m_gpuWarm)});
    stapel->addWidget(m_foutRijen.last().second);
}

// What may still change: the advanced gate and the live link to the recorder.
void SysteemPagina::bouwExperimenteel(QVBoxLayout* stapel)
{
    // A container of its own lets ververs hide the whole group at once. Its rows are built and
    // filled even while it is hidden, so switching it on needs no rebuilding.
    m_experimenteel = new QWidget;
    m_experimenteel->setAttribute(Qt::WA_TranslucentBackground);
    auto* groep = new QVBoxLayout(m_experimenteel);
    groep->setContentsMargins(0, 0, 0, 0);
    groep->setSpacing(0);
    m_experimentKop = new ExperimentKop(Teksten::tekst("systeem.experimenteel"), Teksten::tekst("systeem.kanVeranderen"));
    groep->addWidget(m_experimentKop);
    // Here the present position goes along as it is, not its opposite as with the live preview
    // switch.
    m_poort = new Schakelaar(false, false, [this] {
        SysteemSchrijven::stuurWissel(m_bediening, Instel::geavanceerdePoort, m_poort->aan());
    });
    m_foutRijen.append({&Instel::geavanceerdePoort,
                        new DRij({Teksten::tekst("audioConfig.advancedGate"),
                                  hint("audioConfig.advancedGate", "audioConfig.advancedGateTip")},
                                 m_poort)});
    groep->addWidget(m_foutRijen.last().second);
    // The link is not one of the engine's settings: its switch goes to m_reaperKoppeling, and its
    // row stays out of the fault list, so ververs sets its fault separately.
    m_reaper = new Schakelaar(false, false, [this] { m_reaperKoppeling.wissel(); });
    m_reaperRij = new DRij({.titel = Teksten::tekst("settings.reaperLive"), .onder = reaperRegel(ReaperKoppeling::Regel::hint),
                            .streep = false},
                           m_reaper);
    groep->addWidget(m_reaperRij);
    stapel->addWidget(m_experimenteel);
}

// Sets every changing value anew on each run instead of working out what differs. Values are read
// here in the followed form, where the callbacks use ongevolgd, so a change in one of them brings
// a new run.
void SysteemPagina::ververs()
{
    const MotorStaat& motor = m_motor;
    const SysteemWaarden w = SysteemWaarden::lees(motor.rawConfig(), motor.mlxInfo(), motor.taal());
    const bool laden = motor.engineStaat() == QLatin1String("loading");

    // The row shows for two engines, not only for the one it is named after; with any other it is
    // hidden.
    m_whisperRij->setVisible(w.engine == parakeet || w.engine == whisper);
    const bool nietKlaar = !modelKlaar(motor.modelStatus(), w.engine);
    QList<EngSegment::Keuze> modellen;
    for (const auto& [id, label, sub] : {std::tuple{"vol", "settings.whisperVol", "settings.whisperVolSub"},
                                         std::tuple{"turbo", "settings.whisperTurbo", "settings.whisperTurboSub"}}) {
        // Only the chosen model can read as not downloaded. With "turbo" chosen and not ready, its
        // line says so while "vol" keeps its usual one; while the engine loads, both are passed as
        // loading.
        const bool gekozen = w.whisperModel == QLatin1String(id);
        modellen << EngSegment::Keuze{QLatin1String(id), Teksten::tekst(label),
                                      Teksten::tekst(gekozen && nietKlaar ? "settings.nietGedownload" : sub), false, true, laden};
    }
    m_whisper->zet(modellen, w.whisperModel);
    SegHint::Inhoud modelHint;
    // A missing download comes before the description. Any model id other than "vol" reads as
    // turbo here.
    modelHint.tekst = Teksten::tekst(nietKlaar                                 ? "settings.nietGedownload"
                                     : w.whisperModel == QLatin1String("vol") ? "settings.whisperVolSub"
                                                                               : "settings.whisperTurboSub");
    m_whisperHint->zet(modelHint);

    KeuzeOpties talen;
    // Automatic detection heads the list, except with this engine, where it is left out.
    if (w.engine != apple)
        talen << KeuzeOptie{QStringLiteral("auto"), Teksten::tekst("settings.langAuto")};
    for (const auto& [code, naam] : SpraakTalen::spraakTaalOpties(TaalStaat::gedeeld().ui()))
        talen << KeuzeOptie{code, naam};
    m_spraakTaal->zet({.opties = talen, .gekozen = w.taal});

    m_livePreview->zet(w.livePreview, false);
    const bool whisperEngine = w.engine == whisper;
    // Under another engine the switch reads off and cannot be used, but the stored value is left
    // alone: if it was on, it shows again once the engine is back.
    m_vertalen->zet(whisperEngine && w.vertalen, !whisperEngine);
    m_vertalen->setToolTip(whisperEngine ? QString() : Teksten::tekst("settings.vertaalAlleenWhisperGpu"));
    m_vertaalRij->zetOnder(vertaalOnder(whisperEngine));
    m_uiTaal->zet({.opties = m_uiTaal->inhoud().opties, .gekozen = TaalStaat::gedeeld().ui()});

    m_gpu->zet({.keuzes = keuzesVan(gpuOpties), .gekozen = w.gpuPerf});
    m_gpuHint->zet(hintVan(gpuOpties, w.gpuPerf, "extra", "settings.gpuTierExtra"));
    // Hides the box around the button, not just the button, so that no empty gap remains in the
    // column.
    m_herstart->parentWidget()->setVisible(motor.herstartNodig());
    // A refusal is held back while a new restart is under way, and the line is emptied when there
    // is nothing to report.
    m_herstartFout->zetTekst(motor.herstartGeweigerd()() && !motor.herstartBezig()()
                                 ? Teksten::tekst("EngineBanner.herstartGeweigerd")
                                 : QString());

    // tekst-vrij: the segment's id, not shown
    const QString eerste = QString::number(w.eersteWoord);
    // The first-word speed and the reading mode both depend on the live preview: with that off,
    // both segments are switched off but still show the stored choice.
    m_eersteWoord->zet({.keuzes = keuzesVan(eersteWoordOpties), .gekozen = eerste, .uit = !w.livePreview});
    // The recommended id must match an entry of the table letter for letter, or the hint would
    // never recognise it as chosen.
    m_eersteWoordHint->zet(hintVan(eersteWoordOpties, eerste, "6", "settings.onsetNormaal"));
    // The content is replaced as a whole, so compact has to be given again here, just as when the
    // segment was built.
    m_leesModus->zet({.keuzes = keuzesVan(leesModusOpties), .gekozen = w.leesModus, .uit = !w.livePreview, .compact = true});
    m_leesModusHint->zet(hintVan(leesModusOpties, w.leesModus, "words", "settings.readModeVloeiend"));
    m_gpuWarm->zet(w.gpuWarm, false);

    const bool experimenteel = Experimenteel::aan();
    m_experimenteel->setVisible(experimenteel);
    // Switched on elsewhere while this page shows: the link's state is asked
    // as it would have been had the page come on screen with the group.
    if (experimenteel && !m_experimenteelGetoond && isVisible())
        QMetaObject::invokeMethod(&m_reaperKoppeling, &ReaperKoppeling::vraagStaat, Qt::QueuedConnection);
    // Stored after the test, so the question goes out once per change from off to on and not on
    // every run. It also outlives a rebuild for another language, which therefore asks nothing
    // new. Before the page is on screen the question is left to showEvent.
    m_experimenteelGetoond = experimenteel;
    m_poort->zet(w.geavanceerdePoort, false);
    m_reaper->zet(m_reaperKoppeling.aan(), false);
    m_reaperRij->zetOnder(reaperRegel(m_reaperKoppeling.regel()));
    m_reaperRij->zetFout(nietToegepast(m_reaperKoppeling.fout()));

    // Goes over all the listed rows on each run, so a row follows its setting when a fault comes
    // and when it clears. The list holds pointers to the settings, hence the dereference.
    for (const auto& [instelling, rij] : m_foutRijen)
        rij->zetFout(nietToegepast(m_motor.fout(*instelling)));
}
