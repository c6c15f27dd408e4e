/*
 * Builds the main window's content from one shared SchermStaat and keeps everything lying over the
 * columns stacked in a set order. The HoofdschermDelen functions turn that state into factories
 * and model bundles, which the constructor feeds to the column row and the right panel before it
 * makes the holders of dialogs, windows and popovers. Child events then drive the stacking: event
 * and eventFilter see a child arrive, show or change place, planStapel queues one pass, and stapel
 * compares the order lagen wants with the real one. lagen reads the holders without null checks,
 * so stapel may run only once the constructor has made them all.
 */
#include "screen/view/Hoofdscherm.h"

#include "audio/view/AudioPagina.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/HintBallon.h"
#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"
#include "controls/view/TourDoel.h"
#include "controls/view/Zweeflaag.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "onboarding/view/BootOpname.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/RondleidingLaag.h"
#include "onboarding/view/RondleidingWelkom.h"
#include "onboarding/view/SessieKeuze.h"
#include "peers/view/AndereMacsLijst.h"
#include "peers/view/NetwerkPagina.h"
#include "peers/view/UitnodigingDialoog.h"
#include "screen/view/AutoscrollKnop.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/OnverzondenLijst.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/MeerMenu.h"
#include "screen/view/MerkKnop.h"
#include "screen/view/MerkPopover.h"
#include "screen/view/ModelDownloadScherm.h"
#include "screen/view/OntbrekendeApparatenDialoog.h"
#include "screen/view/Randknoppen.h"
#include "screen/view/RechterPaneel.h"
#include "screen/view/SchermFlits.h"
#include "screen/view/StatusBalken.h"
#include "screen/view/VensterBreedte.h"
#include "settings/view/InfoPagina.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/SysteemPagina.h"
#include "settings/view/WeergavePagina.h"
#include "settings/view/WoordenschatPagina.h"
#include "showfiles/view/ShowfileVenster.h"
#include "sidebar/view/GroepFormulier.h"
#include "sidebar/view/GroepSlepen.h"
#include "sidebar/view/Zijbalk.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/view/ChatVlak.h"
#include "transcript/view/ExportVenster.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/TranscriptVlak.h"
#include "transcript/view/TrefferSectie.h"
#include "transcript/view/Zoekvak.h"

#include <QChildEvent>
#include <QEvent>
#include <QTimer>

#include <algorithm>

// Nothing is built here: each entry is a factory that makes its widget when called, under the
// parent it is then given. The factories keep a bare pointer to the state, so the state must
// outlive the returned KolomDelen and whoever holds it.
KolomDelen HoofdschermDelen::kolommen(SchermStaat& staat, AppFeiten feiten)
{
    SchermStaat* s = &staat;
    KolomDelen d;
    d.zijbalk = [s](QWidget* inhoud, QWidget* kolom) {
        auto* zijbalk = new Zijbalk({s->zijbalk(), s->panelen(), s->lan(), s->transcript(), s->lade(), s->opdrachten(),
                                     s->audioOmgeving(), s->niveaus, s->rondleiding().voorbeeldGroep},
                                    inhoud);
        // The form is told only whether an id was given (`!id` is true without one), not the id
        // itself. The group model is captured by address, as the callback runs long after this
        // factory has returned.
        zijbalk->zetGroepFormulier([z = &s->zijbalk()](const std::optional<QString>& id, QWidget* o) -> QWidget* {
            return new GroepFormulier(*z, !id, o);
        });
        // Made after the list, so it goes after the sidebar that holds on to it.
        zijbalk->zetSlepen(*new GroepSlepen(s->zijbalk(), kolom));
        return zijbalk;
    };
    d.merk = [s](QWidget* ouder) { return new MerkKnop(s->opdrachten(), ouder); };
    d.bovenbalk = [s](QWidget* ouder) { return new Bovenbalk(bovenbalk(*s), 900, ouder); };
    // feiten moves into the closure, so this factory owns the facts; each call hands Balken that
    // stored value, and a second call gets the same facts as the first.
    d.balken = [s, feiten = std::move(feiten)](QWidget* ouder) { return new Balken(balken(*s), feiten, ouder); };
    d.berichtveld = [s](QWidget* ouder) { return new Berichtveld(s->chat(), s->nu, ouder); };
    d.onverzonden = [s](QWidget* ouder) { return new OnverzondenLijst(s->chat(), ouder); };
    d.zoekvak = [s](QWidget* ouder) { return new Zoekvak(s->panelen(), s->afgeleid(), s->toetsen(), ouder); };
    d.chatVlak = [s](QWidget* ouder) {
        return new ChatVlak(s->transcriptGebied(), s->lade(), s->panelen(), s->lan(), ouder);
    };
    d.transcriptVlak = [s](RegelToestanden& toestanden, QWidget* ouder) {
        return new TranscriptVlak({s->transcriptGebied(), s->afgeleid(), s->motor(), s->lade(), s->panelen(),
                                   s->zijbalk(), s->lan(), s->rondleiding().omhoog},
                                  toestanden, ouder);
    };
    return d;
}

namespace {

// On a layer: when it last came on screen, by the screen's count of showings.
constexpr const char* opgekomenNaam = "qnOpgekomen";

// The settings drawer's page for a page id, given the models it reads.
QWidget* ladePagina(SchermStaat& s, const QString& id)
{
    // Ids are matched exactly and case-sensitively, and each page is made without a parent, so
    // whoever asks for the page has to place it.
    if (id == QLatin1String("systeem"))
        return new SysteemPagina(s.motor(), s.downloadKnoppen(), s.instelZijde(), s.reaper());
    if (id == QLatin1String("woordenschat"))
        return new WoordenschatPagina(s.woordenschat(), s.motor());
    if (id == QLatin1String("netwerk"))
        return new NetwerkPagina({s.lan(), s.zijbalk(), s.panelen(), s.nu});
    if (id == QLatin1String("audio"))
        return new AudioPagina({s.lade(), s.motor(), s.panelen(), s.stemmen(), s.lan(), s.audioOmgeving()});
    if (id == QLatin1String("weergave"))
        return new WeergavePagina(s.lade(), s.zijbalk(), s.trefwoorden());
    if (id == QLatin1String("opslag"))
        return new OpslagPagina({s.motor(), s.lade(), s.panelen(), s.stemmen(), s.instelZijde()});
    if (id == QLatin1String("info"))
        return new InfoPagina(s.lade(), s.motor());
    // An id that matches none of the above is not an error here: it goes on to the general lookup
    // by section.
    return paginaVoorSectie(id);
}

} // namespace

Bovenbalk::Modellen HoofdschermDelen::bovenbalk(SchermStaat& s)
{
    // Filled by position, so the order here must follow the field order of Bovenbalk::Modellen.
    return {s.panelen(), s.motor(), s.zijbalk(), s.lan(), s.feed(), s.afgeleid(), s.showfiles(), s.opdrachten(),
            s.bediening()};
}

Balken::Modellen HoofdschermDelen::balken(SchermStaat& s)
{
    return {s.motor(), s.lan(), s.nu};
}

RechterPaneel::Modellen HoofdschermDelen::rechterPaneel(SchermStaat& s)
{
    return {s.panelen(), s.lade(), s.lan(), s.motor(), s.afgeleid(), s.transcript(), s.opdrachten(),
            s.rondleiding()};
}

// The order of the steps matters: the row comes first because the panel, the hook on the middle
// column and the edge strips all need it, and the first stacking comes last. Children made along
// the way already trigger planStapel, which is harmless because it only queues the pass. The state
// is kept by reference and captured by address in many callbacks, so it must outlive the screen.
Hoofdscherm::Hoofdscherm(SchermStaat& staat, AppFeiten feiten, std::function<void()> feedback, QWidget* ouder)
    : QWidget(ouder)
    , m_staat(staat)
{
    Zweeflaag::markeer(this);
    m_breedte = new VensterBreedte(this);
    m_breedte->volgBreedte();

    // The facts are moved on here; feiten is empty-handed from this line and must not be read
    // further down.
    m_rij = new KolomRij(staat.panelen(), staat.transcript(), HoofdschermDelen::kolommen(staat, std::move(feiten)), this);
    TaalHertypen::volgTaal(m_rij->links(), 0.02);
    auto* rechts = new RechterPaneel(HoofdschermDelen::rechterPaneel(staat));
    rechts->zetTrefferSectie(new TrefferSectie(staat.trefwoorden(), staat.zijbalk(), staat.feed()));
    rechts->zetNotitieSectie(new NotitieSectie(staat.notities()));
    rechts->zetAndereMacsLijst(new AndereMacsLijst(
        staat.lan(), staat.nu, [s = &staat] { s->opdrachten().openInstellingen(LadePagina::netwerk); }));
    TourDoel::zet(rechts, QStringLiteral("right-panel"));
    TaalHertypen::volgTaal(rechts, 0.16);
    m_rij->zetRechterPaneel(rechts);

    // The floating autoscroll button rides on whichever pane the feed shows.
    MiddenKolom* midden = m_rij->midden();
    TaalHertypen::volgTaal(midden->bovenbalk(), 0.06);
    TaalHertypen::volgTaal(midden->hoofd(), 0.1);
    SchermStaat* s = &staat;
    // Runs for each new pane of the middle column: the pane gets its own button, told whether it
    // is the chat pane, and Tab's order is set again because the widgets in the middle have
    // changed.
    midden->bijNieuwVlak = [this, s, midden](QWidget* vlak) {
        new AutoscrollZwevend(s->lade(), midden->chatVlak() != nullptr, vlak);
        ordenTab();
    };
    // The row may already have made a pane before the hook was set, so the hook is called by hand
    // for that one; without this the first pane would have no button.
    if (QWidget* vlak = midden->vlak())
        midden->bijNieuwVlak(vlak);

    m_iconen = new IconenRechtsboven(staat.panelen(), staat.opdrachten(), this);
    m_randen = new Randknoppen(
        this, [s] { s->panelen().wisselLinks(); }, [s] { s->panelen().wisselRechts(); });
    // The strips ride the column edges through every frame of a fold.
    m_rij->bijBreedtes = [this](qreal links, qreal rechts) {
        m_randen->zet(links, rechts, m_staat.panelen().linksIngeklapt.ongevolgd(),
                      m_staat.panelen().rechtsIngeklapt.ongevolgd());
    };
    // The width hook was set after the row was built, so the starting widths are passed on once by
    // hand.
    m_randen->zet(m_rij->linksBreedte(), m_rij->rechtsBreedte(), staat.panelen().linksIngeklapt.ongevolgd(),
                  staat.panelen().rechtsIngeklapt.ongevolgd());
    // Calls made from the pane hook before this point did nothing, as the icons and strips did not
    // both exist yet; this is the first one that takes effect.
    ordenTab();

    bouwDialogen();
    m_showfiles = new ShowfileVensterHouder(staat.showfiles(), this);
    m_export = new ExportHouder(staat.panelen(), staat.zijbalk(), staat.opdrachten(), this);
    m_lade = new LadeHouder(staat.lade(), staat.motor(), [s](const QString& id) { return ladePagina(*s, id); }, this);
    m_dialoog = new DialoogHouder(this, staat.panelen());
    m_ontbrekend = new OntbrekendeApparatenHouder(staat.panelen(), this);
    m_keuze = new SessieKeuze(staat.opstartVragen, staat.opstart(), staat.showfiles(), this);
    zetLaag(Laag::instelscherm,
            Instelscherm::leg(this, staat.opstartVragen,
                              {staat.opstart(), staat.motor(), staat.panelen(), staat.audioOmgeving()},
                              [](std::function<bool()> open, QWidget* ouder) { return new MicBalk(std::move(open), ouder); }));
    zetLaag(Laag::rondleidingWelkom, RondleidingWelkom::leg(this, staat.rondleiding()));
    zetLaag(Laag::rondleiding, RondleidingLaag::leg(this, {staat.rondleiding(), staat.panelen(), staat.zijbalk(), staat.lade()}));
    // Not registered through zetLaag: lagen finds the boot screen by its type among the children
    // instead.
    BootOpname::leg(this, staat.opstart(), staat.motor(), staat.nu, std::move(feedback));
    zetLaag(Laag::modelDownload, ModelDownloadScherm::leg(this, staat.modelDownload(), staat.motor(), staat.bediening()));
    m_uitnodiging = new UitnodigingHouder(staat.lan(), this);
    m_merk = new MerkPopoverHouder(staat.panelen(), staat.opdrachten(), this);
    m_flits = new SchermFlits(staat.trefwoorden(), staat.lade(), this);
    m_hint = new HintHouder(this);
    // Every holder exists now, so the first order can be set directly. A pass queued during
    // construction still runs later and leaves things alone if the order is right.
    stapel();
}

Hoofdscherm::~Hoofdscherm()
{
    // Nothing restacks while the children go.
    m_stapelt = true;
}

// Both questions work alike: the first function is asked for the question and gives nullopt while
// its flag is down, the second withdraws the command when the dialog is dismissed. The texts are
// looked up inside the function, so each asking reads them afresh.
void Hoofdscherm::bouwDialogen()
{
    PanelenStaat& p = m_staat.panelen();
    SchermStaat* s = &m_staat;
    m_wisChat = new DialoogHouder(
        this,
        [&p, s]() -> std::optional<DialoogVraag> {
            if (!p.bevestigWissen())
                return std::nullopt;
            DialoogVraag v;
            v.titel = Teksten::tekst("app.clearChat");
            v.tekst = Teksten::tekst("app.confirmClearChatBody");
            v.ok = {Teksten::tekst("app.clear"), Kleur::live(), [s] {
                        s->wisSessie();
                        s->opdrachten().sluit(Opdracht::wisChat);
                    }};
            return v;
        },
        [s] { s->opdrachten().sluit(Opdracht::wisChat); });
    m_nieuweSessie = new DialoogHouder(
        this,
        [&p, s]() -> std::optional<DialoogVraag> {
            if (!p.bevestigNieuweSessie())
                return std::nullopt;
            DialoogVraag v;
            v.titel = Teksten::tekst("app.confirmNewSessionTitle");
            v.tekst = Teksten::tekst("app.confirmNewSessionBody");
            // Here the question is withdrawn before the new session starts; in the clear-chat
            // dialog the session is wiped first and the question withdrawn after.
            v.alt = DialoogVraag::Knop{Teksten::tekst("app.dontSave"), Kleur::let_op(), [s] {
                                           s->opdrachten().sluit(Opdracht::nieuweSessie);
                                           s->nieuweSessie(true);
                                       }};
            v.ok = {Teksten::tekst("app.save"), Kleur::signaal(), [s] { s->bewaarEnNieuweSessie(); }};
            return v;
        },
        [s] { s->opdrachten().sluit(Opdracht::nieuweSessie); });
}

void Hoofdscherm::ordenTab()
{
    // Left to right as the screen reads, each strip between the columns it lies on.
    if (m_randen && m_iconen)
        ToetsStop::zetVolgorde({m_rij->links(), m_randen->linker(), m_rij->midden(), m_randen->rechter(), m_iconen,
                                m_rij->rechts()});
}

InstellingenLade* Hoofdscherm::lade() const
{
    return m_lade->lade();
}

QWidget* Hoofdscherm::showfileVenster() const
{
    return m_showfiles->venster();
}

// The function is called anew on each pass through lagen, so it should be cheap and must stay
// callable as long as the screen lives. Registering a number a second time replaces the earlier
// function, since the map holds one per number.
void Hoofdscherm::zetLaag(Laag nummer, std::function<QWidget*()> widget)
{
    m_andere.insert(nummer, std::move(widget));
    planStapel();
}

QList<std::pair<Hoofdscherm::Laag, QWidget*>> Hoofdscherm::lagen() const
{
    QList<std::pair<Laag, QWidget*>> lijst;
    const auto voeg = [&lijst, this](Laag nummer, QWidget* w) {
        // Only direct children can be stacked against each other, so a widget living elsewhere is
        // left out. isHidden looks at the widget's own state: a layer already shown inside a
        // window that is not yet on screen still counts.
        if (w && w->parentWidget() == this && !w->isHidden())
            lijst.append({nummer, w});
    };
    voeg(Laag::iconen, m_iconen);
    voeg(Laag::randen, m_randen->linker());
    voeg(Laag::randen, m_randen->rechter());
    if (MeerMenu* menu = m_iconen->menuHouder() ? m_iconen->menuHouder()->menu() : nullptr)
        voeg(Laag::randen, menu); // the more button's menu: over the strips, so its rows keep their clicks
    voeg(Laag::wisChat, m_wisChat->dialoog());
    voeg(Laag::showfiles, m_showfiles->venster());
    voeg(Laag::export_, m_export->venster());
    voeg(Laag::lade, m_lade->lade());
    voeg(Laag::dialoog, m_dialoog->dialoog());
    voeg(Laag::nieuweSessie, m_nieuweSessie->dialoog());
    voeg(Laag::ontbrekend, m_ontbrekend->dialoog());
    voeg(Laag::sessieKeuze, m_keuze);
    // There is no holder to ask for the boot screen, so the children are searched; once it is
    // gone, nothing is added.
    for (QObject* kind : children())
        if (auto* b = dynamic_cast<BootOpname*>(kind))
            voeg(Laag::boot, b);
    voeg(Laag::uitnodiging, m_uitnodiging->dialoog());
    // Both parts share number 18, so the order of these two lines decides: the closing layer goes
    // in first and the card ends up over it.
    voeg(Laag::merk, m_merk->sluitLaag());
    voeg(Laag::merk, m_merk->kaart());
    voeg(Laag::flits, m_flits);
    voeg(Laag::hint, m_hint->ballon());
    for (auto it = m_andere.begin(); it != m_andere.end(); ++it)
        voeg(it.key(), it.value()());
    // A window opened from the keys while the drawer is open lies over it, not
    // under its backdrop, where a click on it would close the drawer instead.
    const auto kwam = [](const QWidget* w) { return w->property(opgekomenNaam).toULongLong(); };
    // The drawer normally stands at 7. A showfile window (5) that came later pulls it down to 4.5,
    // just under that window but still over the clear-chat question at 4; with only a later export
    // window (6) it becomes 5.5. The minimum puts it under both when both came later.
    qreal ladePlek = qreal(Laag::lade);
    for (const auto& [nummer, lade] : std::as_const(lijst)) {
        if (nummer != Laag::lade)
            continue;
        // A widget that was never stamped reads as 0, and equal stamps do not count as later, so
        // in doubt the drawer keeps its own place.
        for (const auto& [ander, w] : std::as_const(lijst))
            if ((ander == Laag::showfiles || ander == Laag::export_) && kwam(w) > kwam(lade))
                ladePlek = std::min(ladePlek, qreal(ander) - 0.5);
    }
    const auto plek = [ladePlek](Laag n) { return n == Laag::lade ? ladePlek : qreal(n); };
    // Stable: within one number the order of the list above holds.
    std::stable_sort(lijst.begin(), lijst.end(), [&plek](const auto& a, const auto& b) { return plek(a.first) < plek(b.first); });
    return lijst;
}

// The wanted order is the column row, then the floating parts, then the layers from lagen. Qt
// keeps a parent's children in stacking order, back to front, so comparing with children() shows
// whether anything has to move.
void Hoofdscherm::stapel()
{
    // Cleared before the early return, so that a later planStapel can queue a new pass even if
    // this one does nothing.
    m_gepland = false;
    if (m_stapelt)
        return;
    // Raising and lowering send ZOrderChange to the children, which eventFilter sees at once.
    // While this flag is up planStapel ignores them; otherwise each restack would ask for another.
    m_stapelt = true;
    QList<QWidget*> lagenNu;
    for (const auto& [nummer, w] : lagen())
        lagenNu.append(w);
    // A floating part of a view in the columns (a row's palette) lies just over
    // the columns, under every layer.
    QList<QWidget*> gewild{m_rij};
    // Hidden children are skipped, and the floating parts keep the order they already have among
    // themselves.
    for (QObject* kind : children())
        if (auto* w = qobject_cast<QWidget*>(kind); w && w != m_rij && !w->isHidden() && !lagenNu.contains(w))
            gewild.append(w);
    gewild += lagenNu;
    // Only when the order differs: a raise repaints what it covers, and restacks are asked for often.
    QList<QWidget*> nu;
    // Filtered to the wanted widgets, so a hidden child lying somewhere in between does not force
    // a restack.
    for (QObject* kind : children())
        if (auto* w = qobject_cast<QWidget*>(kind); w && gewild.contains(w))
            nu.append(w);
    if (nu != gewild) {
        // With the row at the bottom, each raise puts its widget on top of all before it. For a
        // wanted order of row, palette, icons, dialog, the raises go palette, icons, dialog, and
        // the dialog ends on top.
        m_rij->lower();
        for (QWidget* w : std::as_const(gewild))
            if (w != m_rij)
                w->raise();
        // A layer that came up under one over it (a question under the boot
        // screen) took the keyboard as it showed: it belongs to the one on top.
        Toegang::naarBoven(window());
    }
    m_stapelt = false;
}

// However many changes one event brings, at most one pass waits: the first request sets m_gepland
// and the rest return until stapel clears it.
void Hoofdscherm::planStapel()
{
    if (m_gepland || m_stapelt)
        return;
    m_gepland = true;
    // Queued: a layer is often shown from inside its own constructor, before
    // its holder knows it. Posted events run before the paint.
    QMetaObject::invokeMethod(this, [this] { stapel(); }, Qt::QueuedConnection);
}

bool Hoofdscherm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
        // The child is often still being constructed at this moment, so it can be relied on as a
        // QWidget but not yet as its own class. Filtering it from here lets eventFilter catch its
        // first Show.
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            w->installEventFilter(this);
        planStapel();
        break;
    // Polishing comes after construction, so this asks again once the child is complete and its
    // holder can name it.
    case QEvent::ChildPolished:
        planStapel();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool Hoofdscherm::eventFilter(QObject* object, QEvent* e)
{
    // The filter stays on a child that moves to another parent, so the parent is checked each
    // time; such a widget no longer takes part in the stacking.
    if (e->type() == QEvent::ZOrderChange || e->type() == QEvent::Show)
        if (object->parent() == this) {
            // Stamped before the pass is planned, so lagen can compare the drawer with the windows
            // by their latest showing. The count goes up first: the first stamp is 1, leaving 0
            // for widgets never shown.
            if (e->type() == QEvent::Show)
                object->setProperty(opgekomenNaam, ++m_opgekomen);
            planStapel();
        }
    // The filter only watches; the child still gets its event.
    return false;
}

void Hoofdscherm::resizeEvent(QResizeEvent*)
{
    // Only the column row is sized here. The corner icons place themselves, through their own
    // event filter on this widget's Resize.
    m_rij->setGeometry(rect());
}
