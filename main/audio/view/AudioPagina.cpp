/*
 * Builds the audio set-up page and keeps it in step with its model. The constructor lays out the
 * widgets and then makes watchers that run again when a value they read changes: werkBij for texts
 * and the save bar, werkTabBij for the chosen tab, spiegel for what the drawer is told. Each reads
 * its values first and works under ZonderVolgen after that, so the updates add no dependencies.
 * Showing the page starts the model and registers it with the drawer; hiding or destroying the
 * page undoes both, with m_getoond guarding against doing either twice.
 */
#include "audio/view/AudioPagina.h"

#include "audio/view/ApparatenTab.h"
#include "audio/view/AudioBulkBalk.h"
#include "audio/view/AudioKnoppen.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "audio/view/MatrixTab.h"
#include "audio/view/MeldUitvoerSectie.h"
#include "audio/view/VoorleesSectie.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Knop.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/Segment.h"
#include "controls/view/Streep.h"
#include "controls/view/Toegang.h"
#include "core/Instelling.h"
#include "core/MotorStaat.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "models/model/Stemmen.h"
#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "texts/Teksten.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr TekstStijl kolomKop = Stijlen::toelichting.metGrootte(10.5);

TekstOpmaak paginaOpmaak(const TekstStijl& stijl, const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

// A head may be cut short, because the name, input and gate columns keep their width whatever the
// language.
Regel::Inhoud kopInhoud(const QString& tekst)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(kolomKop);
    in.kleur = Kleur::fg3();
    in.afkappen = true;
    return in;
}

Regel::Inhoud opslaanInhoud(const QString& tekst, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::opslaanHint);
    in.kleur = kleur;
    return in;
}

// The tab ids the page can show; werkTabBij turns any other into the list.
QSet<QString> bekendeTabs()
{
    return {QStringLiteral("lijst"), QStringLiteral("matrix"), QStringLiteral("apparaten")};
}

// The list tab's section. A press reaches it only where nothing inside takes
// it: the heads, the rule, the gaps. The bulk bar, the rows and every control
// keep their presses, and so does everything outside the section.
class LijstSectie : public QWidget {
public:
    explicit LijstSectie(std::function<void()> opAchtergrond)
        : m_opAchtergrond(std::move(opAchtergrond))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && m_opAchtergrond)
            m_opAchtergrond();
        // Accepted for every button, so that a press on the section's ground does not travel on to
        // the widgets around it.
        e->accept();
    }

private:
    std::function<void()> m_opAchtergrond;
};

} // namespace

AudioPagina::AudioPagina(const Modellen& modellen, QWidget* ouder)
    : QWidget(ouder)
    , m_bron(modellen)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(24, 22, 24, 24);
    stapel->setSpacing(0);

    // The tab row.
    auto* tabRij = new QHBoxLayout;
    tabRij->setContentsMargins(0, 0, 0, 14);
    tabRij->setSpacing(6);
    // Starts without choices, which werkTabBij fills in. A click only records the tab in the
    // selection; the watcher that reads it makes the switch.
    m_tabs = new Segment({}, [this](const QString& id) { m_m.selectie().kiesTab(id); });
    tabRij->addWidget(m_tabs);
    m_vernieuw = new VernieuwKnop(Teksten::tekst("audioConfig.vernieuwKnop"), true, [this] { m_m.vernieuw(); });
    m_vernieuw->setToolTip(Teksten::tekst("audioConfig.vernieuwTitle"));
    tabRij->addWidget(m_vernieuw);
    tabRij->addStretch(1);
    stapel->addLayout(tabRij);

    // The chosen tab goes here; the list's section is kept, the other two are built when chosen.
    m_tabVak = new QWidget;
    auto* tabStapel = new QVBoxLayout(m_tabVak);
    tabStapel->setContentsMargins(0, 0, 0, 0);
    tabStapel->setSpacing(0);
    m_lijstSectie = maakLijstSectie();
    tabStapel->addWidget(m_lijstSectie);
    stapel->addWidget(m_tabVak);

    // The add button, 8 further left than the list, so its plus lines up with the rows' marks.
    m_toevoeg = new Knop(Teksten::tekst("audioConfig.sprekerToevoegen"), Knoppen::toevoeg(), {},
                         [this] { m_m.voegSprekerToe(); });
    auto* toevoegRij = new QHBoxLayout;
    toevoegRij->setContentsMargins(-8, 4, 0, 0);
    toevoegRij->addWidget(m_toevoeg);
    toevoegRij->addStretch(1);
    stapel->addLayout(toevoegRij);

    // What the list and the patch tab share below them.
    m_onderdelen = new QWidget;
    auto* onder = new QVBoxLayout(m_onderdelen);
    onder->setContentsMargins(0, 0, 0, 0);
    onder->setSpacing(0);
    m_waarschuwing = new QWidget;
    auto* waarschuwing = new QHBoxLayout(m_waarschuwing);
    waarschuwing->setContentsMargins(0, 8, 0, 0);
    waarschuwing->setSpacing(6);
    auto* stekker = new Icoon(QStringLiteral("plug-off"), 12, Kleur::let_op);
    stekker->setContentsMargins(0, 2, 0, 0);
    waarschuwing->addWidget(stekker, 0, Qt::AlignTop);
    m_waarschuwingTekst = new TekstBlok({}, paginaOpmaak(Stijlen::toelichting, Kleur::let_op()));
    waarschuwing->addWidget(m_waarschuwingTekst, 1);
    onder->addWidget(m_waarschuwing);
    onder->addWidget(maakOpslaanBalk());
    onder->addWidget(new MeldUitvoerSectie(modellen.lade, m_m.apparaten(), m_m.uitvoer()));
    auto* voorlees = new QVBoxLayout;
    voorlees->setContentsMargins(0, 12, 0, 0);
    voorlees->setSpacing(0);
    voorlees->addWidget(new VoorleesSectie(m_m, modellen.stemmen, modellen.lan, modellen.omgeving));
    onder->addLayout(voorlees);
    stapel->addWidget(m_onderdelen);
    stapel->addStretch(1);

    // The bar can move, resize or hide without the page doing so, and each of these can change
    // whether it is in view.
    m_opslaanBalk->installEventFilter(this);
    new Waarneming::Volger(this, [this] { werkBij(); });
    new Waarneming::Volger(this, [this] { werkTabBij(); });
    new Waarneming::Volger(this, [this] { spiegel(); });
    // A new engine configuration: the devices' settings, and speakers loaded elsewhere.
    new Waarneming::Volger(this, [this, eerste = true]() mutable {
        // Read only to be told of the next change; the value is not used. The first run comes from
        // making the watcher and not from a new configuration, so it is skipped.
        m_bron.motor.rawConfig();
        if (std::exchange(eerste, false))
            return;
        // Without this, whatever configOntvangen reads would become a dependency too, and a change
        // in the model could run this as if the engine had sent something.
        Waarneming::ZonderVolgen stil;
        if (m_getoond)
            m_m.configOntvangen();
    });
    // These texts are set once at construction, so a change of language has to set them again.
    // werkBij and werkTabBij look up their texts untracked and are therefore called here as well.
    // werkTabBij sets the tab labels before its early return, so they change even when the tab
    // does not.
    volgTaal(this, [this] {
        Toegang::label(m_vernieuw, Teksten::tekst("audioConfig.vernieuwKnop"));
        m_vernieuw->setAccessibleName(m_vernieuw->text());
        m_vernieuw->setToolTip(Teksten::tekst("audioConfig.vernieuwTitle"));
        m_toevoeg->zetTekst(Teksten::tekst("audioConfig.sprekerToevoegen"));
        werkBij();
        werkTabBij();
    });
    volgThema(this);
}

AudioPagina::~AudioPagina()
{
    // Needed here because a hide during the base destructor no longer reaches this class, and m_m
    // is gone by then. If the page was hidden before, this does nothing.
    verdwijn();
    KanaalRij::sluitVerwijderVraag(m_bron.panelen, m_m);
    // The views hold the model: they go before it does.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* AudioPagina::maakLijstSectie()
{
    // A press on the section's own ground lets go of the selection, unless a dropdown is open.
    auto* sectie = new LijstSectie([this] {
        const AudioSelectie& selectie = m_m.selectie();
        if (!selectie.geselecteerd.ongevolgd().isEmpty() && !selectie.menuOpen.ongevolgd() && !m_menuNetDicht)
            m_m.selectie().wisSelectie();
    });
    auto* stapel = new QVBoxLayout(sectie);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    m_bulk = new AudioBulkBalk(m_m);
    stapel->addWidget(m_bulk);
    stapel->addWidget(maakKoppen());
    auto* lijn = new Streep;
    stapel->addWidget(lijn);
    auto* ruimte = new QWidget;
    ruimte->setFixedHeight(2);
    stapel->addWidget(ruimte);
    m_lijst = new KanaalLijst(m_m, m_bron.panelen);
    stapel->addWidget(m_lijst);
    // The dropdown's own watcher closes it on that same press before the section hears
    // of it: until the next turn, a dropdown that just closed still counts as open.
    new Waarneming::Volger(
        this,
        [this, open = false]() mutable {
            // This watcher runs directly and not at a later moment: the flag has to stand before
            // the same press arrives at the section, or closing a dropdown would also clear the
            // selection.
            const bool nu = m_m.selectie().menuOpen().has_value();
            if (open && !nu) {
                m_menuNetDicht = true;
                QMetaObject::invokeMethod(this, [this] { m_menuNetDicht = false; }, Qt::QueuedConnection);
            }
            // Remembers the state for the next run, so that only the step from open to closed
            // raises the flag, not every run that finds no dropdown.
            open = nu;
        },
        Waarneming::Volger::Moment::direct);
    return sectie;
}

FoutRegel* AudioPagina::gateFout() const
{
    return m_lijst->gateFout();
}

QWidget* AudioPagina::maakKoppen()
{
    auto* koppen = new QWidget;
    auto* rij = new QHBoxLayout(koppen);
    rij->setContentsMargins(10, 0, 10, 4);
    rij->setSpacing(8);
    // The layout's bottom margin of 4 comes out of this height, which leaves the heads the full
    // kopHoogte: 27 - 4 = 23.
    koppen->setFixedHeight(kopHoogte + 4);
    // Spacer items take no spacing next to them: the rows' dot and its gap in one.
    rij->addSpacing(14 + 8);
    // Each head in a frame of its own: the text sizes itself, the frame holds the column.
    const auto kop = [&](int breedte) {
        auto* vak = new QWidget;
        auto* in = new QHBoxLayout(vak);
        in->setContentsMargins(0, 0, 0, 0);
        auto* r = new Regel(kopInhoud({}));
        in->addWidget(r, 1);
        // A width of 0 stands for the column that stretches. Ignored keeps its text from claiming
        // room, and the stretch factor of 1 gives it what the fixed columns, 82 + 46 + 70 = 198,
        // and the gaps leave over.
        if (breedte > 0)
            vak->setFixedWidth(breedte);
        else
            vak->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rij->addWidget(vak, breedte > 0 ? 0 : 1);
        // The heads are kept in the order of the calls below, and werkBij hands out the texts by
        // index, so a column added or moved here must change there too.
        m_koppen << r;
    };
    kop(naamBreedte);
    kop(0);
    kop(ingangBreedte);
    kop(gateBreedte);
    rij->addSpacing(8 + 12);
    return koppen;
}

QWidget* AudioPagina::maakOpslaanBalk()
{
    m_opslaanBalk = new QWidget;
    auto* rij = new QHBoxLayout(m_opslaanBalk);
    rij->setContentsMargins(0, 14, 0, 0);
    rij->setSpacing(12);
    // The button passes an empty klaar: the bar learns the outcome through the model's fout and
    // bewaard, which werkBij reads.
    m_opslaanKnop = new OpslaanStartenKnop(Teksten::tekst("audioConfig.opslaanStarten"), standaardGrootte,
                                           [this] { opslaan({}); });
    rij->addWidget(m_opslaanKnop);
    m_hint = new Regel(opslaanInhoud({}, Kleur::let_op()));
    rij->addWidget(m_hint);
    m_fout = new TekstBlok({}, paginaOpmaak(Stijlen::opslaanHint, Kleur::live()));
    rij->addWidget(m_fout, 1);
    m_bewaard = new QWidget;
    auto* bewaard = new QHBoxLayout(m_bewaard);
    bewaard->setContentsMargins(0, 0, 0, 0);
    bewaard->setSpacing(5);
    bewaard->addWidget(new Icoon(QStringLiteral("check"), 13, Kleur::signaal));
    m_bewaardTekst = new Regel(opslaanInhoud({}, Kleur::signaal()));
    bewaard->addWidget(m_bewaardTekst);
    rij->addWidget(m_bewaard);
    rij->addStretch(1);
    return m_opslaanBalk;
}

void AudioPagina::opslaan(std::function<void(bool)> klaar)
{
    m_m.opslaanEnStarten(std::move(klaar));
}

void AudioPagina::werkBij()
{
    // What decides when this runs again must be read above ZonderVolgen. A model value read only
    // below it would change without the page following.
    const AudioModel::Fout fout = m_m.fout();
    const QString zonderAudio = m_m.zonderAudioMelding();
    const bool inhoud = m_m.heeftInhoud();
    const bool bezig = m_m.bezig();
    const bool bewaard = m_m.bewaard();
    const bool vernieuwt = m_m.vernieuwt();
    const bool verbonden = m_bron.motor.verbinding() == MotorStaat::Verbinding::verbonden;
    (void)ThemaStaat::gedeeld().tokens(); // the colours below follow the look
    Waarneming::ZonderVolgen stil;

    const QStringList koppen{Teksten::tekst("audioConfig.naamTrack"), Teksten::tekst("audioConfig.apparaat"),
                             Teksten::tekst("kanaalRij.ingang"), Teksten::tekst("audioConfig.gate")};
    for (int i = 0; i < m_koppen.size() && i < koppen.size(); ++i)
        m_koppen.at(i)->zet(kopInhoud(koppen.at(i)));

    m_vernieuw->zetBezig(vernieuwt);
    const bool geenFout = fout == AudioModel::Fout::geen;
    m_waarschuwing->setVisible(!zonderAudio.isEmpty());
    if (!zonderAudio.isEmpty())
        m_waarschuwingTekst->zet({TekstDeel{zonderAudio}}, paginaOpmaak(Stijlen::toelichting, Kleur::let_op()));

    m_opslaanKnop->zet(Teksten::tekst(bezig ? "audioConfig.opslaan" : "audioConfig.opslaanStarten"), inhoud, bezig);
    m_hint->zet(opslaanInhoud(Teksten::tekst("audioConfig.voegSprekerToeHint"), Kleur::let_op()));
    // At most one of the hint, the error and the check mark shows. An error hides the other two;
    // without one, the hint needs a page with no content and nothing saved, and the check mark
    // needs content that was saved. No content together with bewaard shows none of them.
    m_hint->setVisible(!inhoud && geenFout && !bewaard);
    if (!geenFout) {
        const QString foutTekst = Teksten::tekst(AudioModel::foutSleutel(fout, verbonden));
        m_fout->zet({TekstDeel{foutTekst}}, paginaOpmaak(Stijlen::opslaanHint, Kleur::live()));
        m_fout->setAccessibleName(foutTekst);
    }
    m_fout->setVisible(!geenFout);
    m_bewaardTekst->zet(opslaanInhoud(Teksten::tekst("audioConfig.opgeslagen"), Kleur::signaal()));
    m_bewaard->setVisible(geenFout && inhoud && bewaard);
}

void AudioPagina::werkTabBij()
{
    QString tab = m_m.selectie().tab();
    // Also covers the building of a tab below: what its constructor reads here does not tie this
    // watcher to it.
    Waarneming::ZonderVolgen stil;
    // An unknown id shows the list but is not written back to the selection.
    if (!bekendeTabs().contains(tab))
        tab = QStringLiteral("lijst");
    m_tabs->zet({.keuzes = {{QStringLiteral("lijst"), Teksten::tekst("audioConfig.tabLijst")},
                            {QStringLiteral("matrix"), Teksten::tekst("audioConfig.tabMatrix")},
                            {QStringLiteral("apparaten"), Teksten::tekst("audioConfig.tabApparaten")}},
                 .gekozen = tab});
    // From here on only a real switch counts; going on would do needless work for a change of
    // language. m_tab starts empty and tab is one of the three ids, so the first run always gets
    // past this.
    if (tab == m_tab)
        return;
    m_tab = tab;
    auto* tabStapel = static_cast<QVBoxLayout*>(m_tabVak->layout());
    // A tab left behind loses its view state, as it would leaving the page.
    if (m_apparaten && tab != QLatin1String("apparaten")) {
        // deleteLater removes the widget only once control is back in the event loop. Hiding it
        // now takes it out of the layout at once, and clearing the pointer keeps apparatenTab from
        // handing out a widget about to go.
        m_apparaten->hide();
        m_apparaten->deleteLater();
        m_apparaten = nullptr;
    }
    if (m_matrix && tab != QLatin1String("matrix")) {
        m_matrix->hide();
        m_matrix->deleteLater();
        m_matrix = nullptr;
    }
    const bool lijst = tab == QLatin1String("lijst");
    m_lijstSectie->setVisible(lijst);
    m_toevoeg->setVisible(lijst);
    if (tab == QLatin1String("apparaten") && !m_apparaten) {
        m_apparaten = new ApparatenTab(m_m);
        tabStapel->addWidget(m_apparaten);
    }
    if (tab == QLatin1String("matrix") && !m_matrix) {
        m_matrix = new MatrixTab(m_m);
        tabStapel->addWidget(m_matrix);
    }
    m_onderdelen->setVisible(tab != QLatin1String("apparaten"));
    // The save bar sits inside m_onderdelen, so the switch may just have hidden or shown it.
    peilZichtbaar();
}

void AudioPagina::spiegel()
{
    // Read before the return below, even while the page is hidden: the watcher's first run comes
    // during construction, and without these reads it would have nothing to follow and would not
    // run again.
    const bool wijzigingen = m_m.heeftWijzigingen();
    const bool zichtbaar = m_opslaanZichtbaar();
    const bool inhoud = m_m.heeftInhoud();
    const bool bezig = m_m.bezig();
    const QString fout = AudioModel::foutSleutel(m_m.fout(), m_bron.motor.verbinding() == MotorStaat::Verbinding::verbonden);
    Waarneming::ZonderVolgen stil;
    // m_getoond is a plain field that no watcher follows, which is why verschijn calls spiegel
    // itself.
    if (!m_getoond)
        return;
    m_bron.lade.meldAudioPagina(wijzigingen, zichtbaar, inhoud, bezig);
    m_bron.lade.meldAudioFout(fout);
}

void AudioPagina::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    verschijn();
}

void AudioPagina::hideEvent(QHideEvent* e)
{
    verdwijn();
    QWidget::hideEvent(e);
}

void AudioPagina::verschijn()
{
    if (m_getoond)
        return;
    // Set before the calls below, because spiegel reports nothing while this is false.
    m_getoond = true;
    // Levels and the preview start again on every appearance; the configuration is read once.
    m_m.start(&m_bron.omgeving, false);
    m_bron.lade.toonPaginaModel(LadePagina::audio, m_m);
    // Looked for on appearing, since at construction the page need not have been placed in a
    // scroll area yet.
    zoekScroll();
    // Measured before mirroring, so that the drawer first hears where the bar is now and not where
    // it was when the page was last hidden.
    peilZichtbaar();
    spiegel();
}

void AudioPagina::verdwijn()
{
    // Both hideEvent and the destructor come here, and only the first of them does the work.
    // Clearing the flag up front also keeps spiegel quiet, so that changes made by stop and
    // wisSelectie are not reported for a page that is leaving.
    if (!std::exchange(m_getoond, false))
        return;
    // Ends the level feed and the engine's preview of the speakers.
    m_m.stop();
    m_m.selectie().wisSelectie();
    LadeStaat& lade = m_bron.lade;
    lade.verbergPaginaModel(LadePagina::audio, m_m);
    lade.audioPaginaWeg();
}

void AudioPagina::zoekScroll()
{
    volgScrollRond(m_scroll, this, this, [this] { peilZichtbaar(); });
}

void AudioPagina::peilZichtbaar()
{
    // With no scroll area around the page, a bar that is not hidden counts as in view.
    bool zichtbaar = true;
    // Asked relative to the page, so only hiding within it counts, such as m_onderdelen on the
    // devices tab, and not the page itself being hidden.
    if (!m_opslaanBalk->isVisibleTo(this)) {
        // No save bar on this tab: the drawer offers its own while something is unsaved.
        zichtbaar = false;
    } else if (m_scroll) {
        QWidget* zicht = m_scroll->viewport();
        // The bar in the viewport's coordinates. In a viewport 400 high, a bar whose top is at 390
        // still counts as visible and one at 400 does not.
        const QRect vak(m_opslaanBalk->mapTo(zicht, QPoint(0, 0)), m_opslaanBalk->size());
        zichtbaar = vak.intersects(zicht->rect());
    }
    // A watched field: spiegel reads it tracked, so a change here goes on to the drawer by itself.
    m_opslaanZichtbaar = zichtbaar;
}

bool AudioPagina::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The event is only a sign to measure again; it still goes on to the base class below.
        if (o == m_opslaanBalk || (m_scroll && o == m_scroll->viewport()))
            peilZichtbaar();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}
