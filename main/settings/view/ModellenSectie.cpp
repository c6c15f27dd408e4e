/*
 * Puts the state of GeinstalleerdeModellen on screen as rows with remove buttons, a total and a
 * notice. bouw makes the widgets and werkBij fills them; a click goes to the model, and the change
 * it makes there brings werkBij round again through the Volger. A change of language discards the
 * widgets and runs both again, so bouw has to renew each pointer werkBij uses, the map of rows
 * included.
 */
#include "settings/view/ModellenSectie.h"

#include "controls/view/DSectie.h"
#include "controls/view/Focushouder.h"
#include "controls/view/Knop.h"
#include "controls/view/ScrollRond.h"
#include "controls/view/Streep.h"
#include "controls/view/Toegang.h"
#include "core/Instelling.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/Voorlezen.h"
#include "models/model/GeinstalleerdeModellen.h"
#include "models/model/Stemmen.h"
#include "observation/Waarneming.h"
#include "texts/TaalStaat.h"
#include "texts/Maten.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

QWidget* doorzichtig(QWidget* w)
{
    w->setAttribute(Qt::WA_TranslucentBackground);
    // Handed back so that a widget can be made and marked in one expression.
    return w;
}

TekstOpmaak meldingOpmaak(const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::opslagMelding);
    o.kleur = kleur;
    return o;
}

// The trailing 96 of a row, its content against the trailing edge.
QWidget* achterVak(QWidget* inhoud, int naInhoud = 0)
{
    auto* vak = doorzichtig(new QWidget);
    // At least 96; a longer label (German) widens it rather than being cut.
    vak->setMinimumWidth(ModellenSectie::knopVak);
    auto* rij = new QHBoxLayout(vak);
    rij->setContentsMargins(0, 0, naInhoud, 0);
    rij->setSpacing(0);
    rij->addStretch(1);
    // The total's row passes null: its empty box still takes the 96, which keeps its size in line
    // with the sizes above it.
    if (inhoud)
        rij->addWidget(inhoud, 0, Qt::AlignVCenter);
    return vak;
}

// A row: the name, then after the room left the size, then the trailing 96.
QHBoxLayout* rijIndeling(QWidget* rij, Regel* naam, Regel* grootte, QWidget* achter)
{
    // A least height, not a fixed one, so a row can still grow with taller content.
    rij->setMinimumHeight(ModellenSectie::rijHoogte);
    auto* indeling = new QHBoxLayout(rij);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(10);
    indeling->addWidget(naam, 0, Qt::AlignVCenter);
    indeling->addStretch(1);
    indeling->addWidget(grootte, 0, Qt::AlignVCenter);
    indeling->addWidget(achter, 0, Qt::AlignVCenter);
    return indeling;
}

} // namespace

// One installed model: its remove button, or "in use" when the engine uses it.
class ModellenSectie::Rij : public QWidget {
public:
    explicit Rij(std::function<void()> verwijder)
    {
        doorzichtig(this);
        m_naam = new Regel(regelInhoud({}, Stijlen::modelNaam, Kleur::fg1()));
        m_grootte = new Regel(regelInhoud({}, Stijlen::modelGrootte, Kleur::fg3()));
        m_knop = new Knop(QString(), Knoppen::secundairRood(), Knop::Opties{}, std::move(verwijder));
        m_inGebruik = new Regel(regelInhoud({}, Stijlen::modelKlein, Kleur::fg3()));
        auto* achter = doorzichtig(new QWidget);
        achter->setMinimumWidth(knopVak);
        auto* stapel = new QHBoxLayout(achter);
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        // Two boxes stand side by side here, and zet shows one of them at a time.
        stapel->addWidget(achterVak(m_knop));
        stapel->addWidget(achterVak(m_inGebruik, 6));
        rijIndeling(this, m_naam, m_grootte, achter);
        // Read as the model's item: the keyboard rests here when the row before it went.
        Toegang::zet(this, {.rol = QAccessible::ListItem});
    }

    void zet(const GeinstalleerdeModellen::Spraakmodel& m, const QString& bezig)
    {
        m_naam->zet(regelInhoud(m.label, Stijlen::modelNaam, Kleur::fg1()));
        setAccessibleName(m.label);
        m_grootte->zet(regelInhoud(grootteTekst(m.mb, TaalStaat::gedeeld().ui()), Stijlen::modelGrootte, Kleur::fg3()));
        // The parents are the two achterVak boxes. Hiding the whole box, not just its content,
        // gives its 96 back; otherwise the row would reserve 192.
        m_knop->parentWidget()->setVisible(!m.inGebruik);
        m_inGebruik->parentWidget()->setVisible(m.inGebruik);
        // The row whose name equals bezig gets the busy text. The test for empty keeps a model
        // without a name from matching while nothing is being removed.
        m_knop->zetTekst(Teksten::tekst(bezig == m.naam && !bezig.isEmpty() ? "modals.modelVerwijderenBusy"
                                                                             : "modals.modelVerwijderen"));
        // A removal under way disables the button in each row, not just in the row it concerns.
        m_knop->zetUit(!bezig.isEmpty());
        // Read in the list of models: the button says which one it removes.
        m_knop->setAccessibleName(Teksten::tekst("modals.modelVerwijderenNaam").replace(QStringLiteral("{1}"), m.label));
        m_knop->setAccessibleDescription(m.label);
        m_inGebruik->zet(regelInhoud(Teksten::tekst("modals.modelInGebruik"), Stijlen::modelKlein, Kleur::fg3()));
    }

    Knop* knop() const { return m_knop; }

private:
    Regel* m_naam;
    Regel* m_grootte;
    Knop* m_knop;
    Regel* m_inGebruik;
};

QString ModellenSectie::grootteTekst(double mb, const QString& taal)
{
    return Maten::grootte(mb, taal);
}

ModellenSectie::ModellenSectie(MotorBediening motor, Stemmen& stemmen, QWidget* ouder)
    : QWidget(ouder)
    , m_stemmen(stemmen)
    , m_model(new GeinstalleerdeModellen(motor, stemmen, this))
{
    doorzichtig(this);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    // Has to come before the Volger below, because werkBij uses the widgets made here without
    // testing them for null.
    bouw();
    volgThema(this);
    volgTaal(this, [this] {
        // deleteLater leaves the old widgets alive until control is back in the event loop;
        // without hiding them they could show together with the new ones.
        m_inhoud->hide();
        m_inhoud->deleteLater();
        bouw();
        Waarneming::ZonderVolgen stil;
        werkBij();
    });
    // At once: a removal's busy look must show before its answer can come in.
    m_volger = new Waarneming::Volger(this, [this] { werkBij(); }, Waarneming::Volger::Moment::direct);
    m_volger->voerUit();
}

// Runs from the constructor and again at each change of language, since the fixed texts, such as
// the headings and the voices' name, are set only here. Sizes and the notice start empty and wait
// for werkBij.
void ModellenSectie::bouw()
{
    m_inhoud = doorzichtig(new QWidget);
    auto* stapel = new QVBoxLayout(m_inhoud);
    stapel->setContentsMargins(0, 0, 0, 12);
    stapel->setSpacing(0);
    stapel->addWidget(new Streep);
    stapel->addSpacing(14);

    auto* kolom = new QVBoxLayout;
    kolom->setSpacing(8);
    stapel->addLayout(kolom);
    m_kop = new DSectieKop(Teksten::tekst("modals.modellenTitel"));
    kolom->addWidget(m_kop);
    m_leeg = new Regel(regelInhoud(Teksten::tekst("modals.geenModellen"), Stijlen::modelKlein, Kleur::fg3()));
    kolom->addWidget(m_leeg);

    m_lijst = doorzichtig(new QWidget);
    auto* lijst = new QVBoxLayout(m_lijst);
    lijst->setContentsMargins(0, 0, 0, 0);
    lijst->setSpacing(8);
    m_rijen = new QVBoxLayout;
    m_rijen->setSpacing(8);
    lijst->addLayout(m_rijen);
    // Starts an empty map on the new layout: after a change of language the old one still refers
    // to rows that are deleted with the old content.
    m_rijPerNaam = SleutelRijen<QString, Rij>(m_rijen);

    m_stemmenRij = doorzichtig(new QWidget);
    m_stemmenGrootte = new Regel(regelInhoud({}, Stijlen::modelGrootte, Kleur::fg3()));
    m_stemmenKnop = new Knop(Teksten::tekst("modals.modelVerwijderen"), Knoppen::secundairRood(),
                             Knop::Opties{}, [this] { m_model->verwijderStemmen(); });
    rijIndeling(m_stemmenRij, new Regel(regelInhoud(Teksten::tekst("modals.voorleesstemmen"), Stijlen::modelNaam, Kleur::fg1())),
                m_stemmenGrootte, achterVak(m_stemmenKnop));
    lijst->addWidget(m_stemmenRij);
    // An item of the models' list, read as one: when it goes, the row now in its place has the keyboard.
    m_stemmenRij->setAccessibleName(Teksten::tekst("modals.voorleesstemmen"));
    Toegang::zet(m_stemmenRij, {.rol = QAccessible::ListItem});

    auto* voet = doorzichtig(new QWidget);
    auto* voetStapel = new QVBoxLayout(voet);
    voetStapel->setContentsMargins(0, 0, 0, 0);
    voetStapel->setSpacing(0);
    voetStapel->addWidget(new Streep);
    voetStapel->addSpacing(6);
    auto* totaalRij = doorzichtig(new QWidget);
    m_totaalGrootte = new Regel(regelInhoud({}, Stijlen::modelGrootte, Kleur::fg2()));
    rijIndeling(totaalRij, new Regel(regelInhoud(Teksten::tekst("modals.modellenTotaal"), Stijlen::modelKlein, Kleur::fg2())),
                m_totaalGrootte, achterVak(nullptr));
    voetStapel->addWidget(totaalRij);
    lijst->addWidget(voet);
    kolom->addWidget(m_lijst);

    // The notice wraps within the page: the voices' removal with its
    // read-aloud note runs longer than the drawer is wide.
    m_melding = new TekstBlok({}, meldingOpmaak(Kleur::signaal()));
    m_melding->zetVoorlezen(Voorlezen::Soort::melding);
    kolom->addWidget(m_melding);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_inhoud);
}

void ModellenSectie::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; that does not load the list again.
    if (e->spontaneous())
        return;
    m_model->laad();
    m_stemmen.start();
}

Knop* ModellenSectie::verwijderKnop(const QString& naam) const
{
    // A key is the name, a newline and a count, so the part before the newline is compared. When
    // several models share the name, the one alle() lists first is taken; null means no row has
    // it.
    for (auto it = m_rijPerNaam.alle().cbegin(); it != m_rijPerNaam.alle().cend(); ++it)
        if (it.key().section(QLatin1Char('\n'), 0, 0) == naam)
            return it.value()->knop();
    return nullptr;
}

// Carries the model's whole state over to the widgets and may run any number of times, as long as
// bouw ran first.
void ModellenSectie::werkBij()
{
    const std::optional<QList<GeinstalleerdeModellen::Spraakmodel>>& modellen = m_model->modellen();
    const QString& bezig = m_model->bezig();
    const std::optional<int> stemmen = m_model->stemmenMB();
    const double totaal = m_model->totaalMetStemmen();
    const GeinstalleerdeModellen::Melding& melding = m_model->melding();
    const QString taal = TaalStaat::gedeeld().ui();
    // The model is read above this guard and the widgets are written below it. Keep it that way: a
    // model value first read below would not be followed by the Volger.
    Waarneming::ZonderVolgen stil;

    // Nothing at all, not even the heading, before the engine's first list.
    m_inhoud->setVisible(modellen.has_value());
    const QList<GeinstalleerdeModellen::Spraakmodel> lijst = modellen.value_or(QList<GeinstalleerdeModellen::Spraakmodel>{});
    // Voices alone are enough to show the list. The test is for presence, not size, so voices of 0
    // MB count as well.
    const bool leeg = lijst.isEmpty() && !stemmen;
    m_leeg->setVisible(leeg);
    m_lijst->setVisible(!leeg);

    // Rows are kept by name, so a row under the pointer stays the same widget;
    // a row gone from the list goes after this turn: it may be the one just clicked.
    QStringList sleutels;
    // Counts the earlier models with the same name, which keeps the keys unique: two models named
    // "klein" get "klein" and a newline followed by 0 and by 1.
    QHash<QString, int> gezien;
    for (const GeinstalleerdeModellen::Spraakmodel& m : lijst)
        // tekst-vrij: a row key, not shown
        sleutels << m.naam + QLatin1Char('\n') + QString::number(gezien[m.naam]++);
    m_rijPerNaam.volg(sleutels, [&](const QString& sleutel) {
        // The key's place in sleutels is also the model's place in lijst, because the loop above
        // adds one key per model in the same order.
        const GeinstalleerdeModellen::Spraakmodel& m = lijst.at(sleutels.indexOf(sleutel));
        // Name and label are copied for the click, which comes long after this pass and its local
        // list are gone.
        const QString naam = m.naam;
        const QString label = m.label;
        // Becomes null when the model is destroyed, so a click on a row that is still there then
        // does nothing.
        QPointer<GeinstalleerdeModellen> model(m_model);
        return new Rij([model, naam, label] {
            if (model)
                model->verwijder(naam, label);
        });
    });
    // Rows that were kept are filled again too: label, size, use and the busy state can change
    // while the key stays the same.
    for (qsizetype i = 0; i < lijst.size(); ++i)
        m_rijPerNaam.rij(sleutels.at(i))->zet(lijst.at(i), bezig);
    m_rijPerNaam.plaats(true);

    // Comes before setVisible, while the row can still have the keyboard; Qt moves the focus away
    // from a widget that is hidden.
    Focushouder::rij(m_stemmenRij, &m_rijPerNaam, lijst.size());
    m_stemmenRij->setVisible(stemmen.has_value());
    if (stemmen)
        m_stemmenGrootte->zet(regelInhoud(grootteTekst(*stemmen, taal), Stijlen::modelGrootte, Kleur::fg3()));
    // The voices share the lock with the models: while bezig is set, their button is disabled as
    // well.
    m_stemmenKnop->zetUit(!bezig.isEmpty());
    m_totaalGrootte->zet(regelInhoud(grootteTekst(totaal, taal), Stijlen::modelGrootte, Kleur::fg2()));

    using Soort = GeinstalleerdeModellen::Melding::Soort;
    // Stays empty when there is nothing to report, and an empty text hides the notice below.
    QString tekst;
    switch (melding.soort) {
    case Soort::geen:
        break;
    case Soort::verwijderd:
        tekst = Teksten::tekst("modals.modelVerwijderd").replace(QStringLiteral("{1}"), melding.label);
        break;
    case Soort::inGebruik:
        tekst = Teksten::tekst("modals.modelInGebruikFout");
        break;
    case Soort::mislukt:
        tekst = Teksten::tekst("modals.modelVerwijderenMislukt");
        break;
    case Soort::stemmenWeg:
        tekst = Teksten::tekst("modals.stemmenNaarPrullenmand");
        // The voices' removal can carry a second message, about reading aloud, which is joined to
        // the first in the same notice.
        if (melding.voorlezen)
            tekst += QStringLiteral(" · ") + nietToegepast(melding.voorlezen);
        break;
    }
    // Compared with the words still on screen, so this has to come before zet replaces them. A
    // later pass with the same notice then does not scroll the page again.
    const bool nieuw = !tekst.isEmpty() && tekst != m_melding->woorden();
    m_melding->setVisible(!tekst.isEmpty());
    m_melding->zet({TekstDeel{tekst}}, meldingOpmaak(melding.fout ? Kleur::live() : Kleur::signaal()));
    m_melding->setAccessibleName(tekst);
    // Below the list, at the page's foot: scrolled into sight as it comes.
    if (nieuw)
        brengInBeeld(m_melding);
}
