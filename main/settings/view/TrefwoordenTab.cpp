/*
 * Builds the keyword tab once and then keeps it in step with the screen state. The constructor
 * stacks the setting rows, the cards, the add button and the presets, then starts a watcher on
 * werkBij, which reads the display settings and the groups and pushes them into the controls. The
 * switches and segments write their choice to the display settings, and the new value comes back
 * to them through werkBij. A new language replaces the setting rows through bouwRijen, after which
 * werkBij has to run again because the new controls know nothing of the current settings.
 */
#include "settings/view/TrefwoordenTab.h"

#include "controls/view/DKolom.h"
#include "controls/view/DRij.h"
#include "controls/view/Gedimd.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "core/JS.h"
#include "look/Palet.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "settings/model/Alertinstellingen.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/PresetsBlok.h"
#include "settings/view/TrefwoordKaart.h"
#include "texts/Teksten.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

DRij::Hint tabHint(const char* titel, const char* tip)
{
    return {Teksten::tekst(titel), Teksten::tekst(tip)};
}

// The id is the step's index counted from 0, the same number werkBij makes from intensiteitStap:
// step 2 selects the segment labelled settings.flitsHelder.
QList<Segment::Keuze> intensiteitKeuzes()
{
    static const char* const labels[] = {"settings.flitsZacht", "settings.flitsNormaal", "settings.flitsHelder",
                                         "settings.flitsFel", "settings.flitsSterk"};
    QList<Segment::Keuze> uit;
    for (int i = 0; i < int(std::size(labels)); ++i)
        // tekst-vrij: the segment's id, not shown
        uit << Segment::Keuze{QString::number(i), Teksten::tekst(labels[i])};
    return uit;
}

// Five steps in the 280 of the column: with the usual side room they would not fit.
constexpr qreal intensiteitOpvulling = 6;

// Here the id is the count itself and starts at 1, so werkBij can turn a stored count of 3 into
// the id "3" without an offset.
QList<Segment::Keuze> aantalKeuzes()
{
    QList<Segment::Keuze> uit;
    for (int n = 1; n <= Alertinstellingen::maxAantalKeuze; ++n)
        // tekst-vrij: the first is the option's id, not shown
        uit << Segment::Keuze{QString::number(n), Teksten::aantal(n)};
    return uit;
}

// A block of the tab with the page's side margins.
QWidget* tabBlok(QWidget* inhoud, int links, int boven = 0)
{
    // The wrapper becomes the content's parent, and werkBij relies on that to hide the cards
    // together with their margins. The right margin is fixed; the left one varies because the add
    // button sits further out.
    auto* blok = new QWidget;
    blok->setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(blok);
    stapel->setContentsMargins(links, boven, TrefwoordenTab::opzij, 0);
    stapel->setSpacing(0);
    stapel->addWidget(inhoud);
    return blok;
}

} // namespace

TrefwoordenTab::TrefwoordenTab(TrefwoordStaat& trefwoorden, LadeStaat& lade, QWidget* ouder)
    : QWidget(ouder)
    , m_trefwoorden(trefwoorden)
    , m_lade(lade)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_stapel = new QVBoxLayout(this);
    m_stapel->setContentsMargins(0, boven, 0, onder);
    m_stapel->setSpacing(0);
    // The rows come first in the stack because bouwRijen inserts them at index 0, both now and
    // after a change of language.
    bouwRijen();
    m_stapel->addSpacing(12);

    m_kaartenVlak = new QWidget;
    m_kaartenVlak->setAttribute(Qt::WA_TranslucentBackground);
    m_kaartenStapel = new QVBoxLayout(m_kaartenVlak);
    m_kaartenStapel->setContentsMargins(0, 0, 0, 0);
    m_kaartenStapel->setSpacing(12);
    m_kaarten = SleutelRijen<QString, TrefwoordKaart>(m_kaartenStapel);
    m_stapel->addWidget(tabBlok(m_kaartenVlak, opzij));
    // The section's spacing and the button's own 4 above it.
    m_naKaarten = new QWidget;
    // A widget instead of a layout spacing, so werkBij can hide this gap along with the cards when
    // there are no groups.
    m_naKaarten->setFixedHeight(12 + 4);
    m_stapel->addWidget(m_naKaarten);

    auto* knopRij = new QWidget;
    auto* knopIndeling = new QHBoxLayout(knopRij);
    knopIndeling->setContentsMargins(0, 0, 0, 0);
    m_toevoeg = new Knop(Teksten::tekst("settings.groepToevoegen"), Knoppen::toevoeg(), Knop::Opties{},
                         [this] { m_trefwoorden.nieuweTrefwoordGroep(); });
    knopIndeling->addWidget(m_toevoeg);
    knopIndeling->addStretch(1);
    // Shifted 8 to the leading side, so its plus lines up with the cards' edge.
    m_stapel->addWidget(tabBlok(knopRij, opzij - 8));

    m_presets = new PresetsBlok(trefwoorden);
    m_presetsVlak = tabBlok(m_presets, opzij, 12 + 4);
    m_stapel->addWidget(m_presetsVlak);
    m_stapel->addSpacing(12);
    m_stapel->addStretch(1);

    // The replaced rows hold fixed starting values, so werkBij must follow bouwRijen at once;
    // otherwise the tab would show settings that are not the stored ones.
    volgTaal(this, [this] {
        bouwRijen();
        Waarneming::ZonderVolgen stil;
        werkBij();
    });
    // Comes after everything is built, since werkBij uses every control made above without
    // checking for null. The first run fills them in.
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); });
    m_volger->voerUit();
}

void TrefwoordenTab::bouwRijen()
{
    // A row keeps its title from when it was made: a new language makes new rows.
    if (m_rijen) {
        // deleteLater waits for the event loop, so the old rows are hidden first: a hidden widget
        // takes no room in the layout and does not show beside its replacement.
        m_rijen->hide();
        m_rijen->deleteLater();
    }
    auto* rijen = new QWidget;
    rijen->setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(rijen);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    // Called at the moment of a click, so a switch inverts the setting as it is then and not as it
    // was when the row was built.
    const auto weergave = [this] { return m_lade.weergave.ongevolgd(); };
    // A switch writes the opposite of what it showed.
    m_geluid = new Schakelaar(true, false, [this, weergave] {
        m_lade.weergave.zet(QStringLiteral("alertSound"), !weergave().alarmGeluid());
    });
    stapel->addWidget(new DRij({Teksten::tekst("settings.geluidsmelding"),
                                tabHint("settings.geluidsmelding", "settings.geluidsmeldingTip")},
                               m_geluid));
    m_flits = new Schakelaar(true, false, [this, weergave] {
        m_lade.weergave.zet(QStringLiteral("alertFlash"), !weergave().alarmFlits());
    });
    stapel->addWidget(new DRij({Teksten::tekst("settings.flits"), tabHint("settings.flits", "settings.flitsTip")},
                               m_flits));

    // The segment reports its id, which intensiteitVoor turns into the value that is stored;
    // werkBij goes the other way through intensiteitStap.
    m_intensiteit = new Segment({.keuzes = intensiteitKeuzes(), .opvulling = intensiteitOpvulling}, [this](const QString& id) {
        m_lade.weergave.zet(QStringLiteral("flashIntensity"), Alertinstellingen::intensiteitVoor(id));
    });
    m_intensiteitRij = new DRij({Teksten::tekst("settings.flitsIntensiteit"),
                                 tabHint("settings.flitsIntensiteit", "settings.flitsIntensiteitTip")},
                                new DKolom({m_intensiteit}));
    stapel->addWidget(m_intensiteitRij);

    auto* aantalVak = new QWidget;
    aantalVak->setAttribute(Qt::WA_TranslucentBackground);
    auto* aantalRij = new QHBoxLayout(aantalVak);
    aantalRij->setContentsMargins(0, 0, 0, 0);
    aantalRij->setSpacing(8);
    m_aantal = new Segment({.keuzes = aantalKeuzes()}, [this](const QString& id) {
        m_lade.weergave.zet(QStringLiteral("flashCount"), Alertinstellingen::aantalVoor(id));
    });
    aantalRij->addWidget(m_aantal, 0, Qt::AlignVCenter);
    m_test = new Knop(Teksten::tekst("settings.test"), Knoppen::secundair(),
                      Knop::Opties{.icoon = QStringLiteral("zap"), .icoonMaat = 12,
                                   .tooltip = Teksten::tekst("settings.testFlitsTip")},
                      [this, weergave] {
                          // The row takes no clicks while the flash is off; the keys must not fire it either.
                          if (weergave().alarmFlits())
                              m_trefwoorden.flitsScherm(Palet::keuzeLijst().first());
                      });
    aantalRij->addWidget(m_test, 0, Qt::AlignVCenter);
    aantalRij->addStretch(1);
    m_aantalRij = new DRij({Teksten::tekst("settings.aantalFlitsen"),
                            tabHint("settings.aantalFlitsen", "settings.aantalFlitsenTip")},
                           new DKolom({aantalVak}));
    stapel->addWidget(m_aantalRij);

    m_rijen = tabBlok(rijen, opzij);
    // Index 0 lies above the spacing and the cards whatever the stack already holds. On a rebuild
    // the old, hidden rows move to index 1 until they are deleted.
    m_stapel->insertWidget(0, m_rijen);
}

QList<TrefwoordKaart*> TrefwoordenTab::kaarten() const
{
    return m_kaarten.opVolgorde();
}

TrefwoordKaart* TrefwoordenTab::kaart(const QString& id) const
{
    return m_kaarten.rij(id);
}

void TrefwoordenTab::werkBij()
{
    // This read is the followed one, unlike the ongevolgd reading in the click handlers, so a
    // changed setting brings the watcher back here.
    const Weergave::Waarden weergave = m_lade.weergave();
    const bool geluid = weergave.alarmGeluid();
    const bool flits = weergave.alarmFlits();
    // Without a value, none of the count segments is marked as chosen.
    const std::optional<int> aantal = Alertinstellingen::aantalKeuze(weergave);

    m_geluid->zet(geluid, false);
    m_flits->zet(flits, false);
    m_intensiteit->zet({.keuzes = intensiteitKeuzes(),
                        // tekst-vrij: the segment's id, not shown
                        .gekozen = QString::number(Alertinstellingen::intensiteitStap(weergave)),
                        .uit = !flits,
                        .opvulling = intensiteitOpvulling});
    m_aantal->zet({.keuzes = aantalKeuzes(),
                   // tekst-vrij: the segment's id, not shown
                   .gekozen = aantal ? std::optional<QString>(QString::number(*aantal)) : std::nullopt,
                   .uit = !flits});
    // The mouse attribute on a row also covers the controls inside it, so one call per row is
    // enough. It does not stop the keyboard, which is why the test button loses its tab focus
    // separately below.
    for (DRij* rij : {m_intensiteitRij, m_aantalRij}) {
        gedimd(rij, !flits, uitDekking);
        rij->setAttribute(Qt::WA_TransparentForMouseEvents, !flits);
    }
    m_test->setFocusPolicy(flits ? Qt::TabFocus : Qt::NoFocus);
    // The add button is not part of the rows that bouwRijen replaces, so its text is renewed here
    // when the language changes.
    m_toevoeg->zetTekst(Teksten::tekst("settings.groepToevoegen"));

    // Cards are kept by their group's id: typing in one never rebuilds it.
    const QList<QJsonObject>& groepen = m_trefwoorden.trefwoordGroepenRuw();
    // A card deleted from its own button goes after the click.
    QHash<QString, const QJsonObject*> records;
    QList<QString> volgorde;
    for (const QJsonObject& g : groepen) {
        const QString id = JS::idTekst(g.value(QLatin1String("id")));
        // When two records share an id, the first one fills the card: for the ids a, b, a the map
        // points at records 0 and 1. The pointers lead into the model's own list and hold only as
        // long as that list is left alone during this run.
        if (!records.contains(id))
            records.insert(id, &g);
        volgorde << id;
    }
    // The maker runs for an id that has no card yet; a card that already exists is kept, with the
    // word being typed in it.
    m_kaarten.volg(volgorde, [this](const QString& id) { return new TrefwoordKaart(m_trefwoorden, id, m_kaartenVlak); });
    m_kaarten.plaats(true);
    volgorde = m_kaarten.volgorde();
    // The order is read back from m_kaarten, and every id in it has to come from this run's list,
    // since its record is dereferenced directly.
    for (const QString& id : volgorde)
        m_kaarten.rij(id)->zet(*records.value(id), geluid, flits);
    // The parent is the block made by tabBlok, so the side margins disappear with the cards.
    m_kaartenVlak->parentWidget()->setVisible(!volgorde.isEmpty());
    m_naKaarten->setVisible(!volgorde.isEmpty());

    m_presetsVlak->setVisible(!m_trefwoorden.trefwoordPresets().isEmpty());
}
