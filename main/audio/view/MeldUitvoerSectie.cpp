/*
 * Lets the user pick the output device and channels for alerts, and keeps that choice in step with
 * the model. A pick in a list calls zetMeldApparaat or zetMeldKanalen on AudioUitvoer and touches
 * no widget. The way back is werkBij, run by a follower, which reads the models and then writes
 * the widgets. Two title labels share one place in the row, one for each state of the alert
 * switch, and werkBij shows the one that fits.
 */
#include "audio/view/MeldUitvoerSectie.h"

#include "audio/model/AudioApparaten.h"
#include "audio/model/AudioUitvoer.h"
#include "audio/view/UitvoerKeuzes.h"
#include "controls/view/DTitel.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/HintLabel.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Streep.h"
#include "core/Instelling.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "settings/model/LadeStaat.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int lijstMin = 140;
constexpr int lijstMax = 280;

// Built anew on each call, so the colour is the one Kleur::fg2() gives at that moment.
TekstOpmaak disclaimerOpmaak()
{
    TekstOpmaak o;
    o.letter = Letter::systeem(11);
    o.regelhoogte = 15.4;
    o.kleur = Kleur::fg2();
    return o;
}

Keuzelijst* maakLijst(std::optional<QFont> compactLetter, KeuzePopup::Kies kies)
{
    Keuzelijst::Inhoud in;
    in.compactLetter = std::move(compactLetter);
    auto* l = new Keuzelijst(in, std::move(kies));
    l->setMinimumWidth(lijstMin);
    l->setMaximumWidth(lijstMax);
    return l;
}

} // namespace

MeldUitvoerSectie::MeldUitvoerSectie(LadeStaat& lade, const AudioApparaten& apparaten, AudioUitvoer& uitvoer,
                                     QWidget* ouder)
    : QWidget(ouder)
    , m_lade(lade)
    , m_uitgangen(apparaten)
    , m_uitvoer(uitvoer)
{
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 12, 0, 0);
    stapel->setSpacing(0);
    auto* binnen = new QVBoxLayout;
    binnen->setContentsMargins(0, 12, 0, 12);
    binnen->setSpacing(6);
    stapel->addLayout(binnen);
    stapel->addWidget(new Streep);

    auto* apparaatRij = new QHBoxLayout;
    apparaatRij->setSpacing(14);
    m_titelRij = apparaatRij;
    maakTitels();
    // The list handlers capture this pointer and not the section, so the AudioUitvoer has to
    // outlive the lists.
    AudioUitvoer* deel = &uitvoer;
    m_apparaten = maakLijst(Letter::systeem(12.5, Gewicht::medium), [deel](const QString& id) {
        deel->zetMeldApparaat(id);
    });
    apparaatRij->addWidget(m_apparaten);
    binnen->addLayout(apparaatRij);

    m_disclaimer = new TekstBlok({}, disclaimerOpmaak());
    binnen->addWidget(m_disclaimer);

    // A widget of its own, so that title and list come and go together.
    m_kanaalRij = new QWidget;
    auto* kanaalRij = new QHBoxLayout(m_kanaalRij);
    kanaalRij->setContentsMargins(0, 6, 0, 0);
    kanaalRij->setSpacing(14);
    m_kanaalTitel = new DTitel({Teksten::tekst("audioConfig.uitvoerkanalen")});
    kanaalRij->addWidget(m_kanaalTitel, 1);
    m_kanalen = maakLijst(std::nullopt, [deel](const QString& id) { deel->zetMeldKanalen(id); });
    noemLijsten();
    kanaalRij->addWidget(m_kanalen);
    binnen->addWidget(m_kanaalRij);
    m_fout = new FoutRegel;
    binnen->addWidget(m_fout);

    // Stands after the last widget is made, since werkBij uses them without null checks.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgThema(this);
    // The balloon's texts are set when a label is made.
    volgTaal(this, [this] {
        // The titles come first: maakTitels does not choose between the new labels, werkBij does.
        maakTitels();
        werkBij();
    });
}

// Inserts at positions 0 and 1 because on a later call the device list is already in the row and
// has to stay behind the titles. On the first call the old pointers are null.
void MeldUitvoerSectie::maakTitels()
{
    // Out of the row and the focus chain now; deleted after the event.
    for (HintLabel* oud : {m_titelAan, m_titelUit})
        if (oud) {
            m_titelRij->removeWidget(oud);
            oud->hide();
            oud->deleteLater();
        }
    const QString titel = Teksten::tekst("audioConfig.alertUitvoer");
    m_titelAan = new HintLabel(titel, titel, Teksten::tekst("audioConfig.alertUitvoerHintAan"));
    m_titelUit = new HintLabel(titel, titel, Teksten::tekst("audioConfig.alertUitvoerHintUit"));
    m_titelRij->insertWidget(0, m_titelAan, 1);
    m_titelRij->insertWidget(1, m_titelUit, 1);
    noemLijsten();
}

// The constructor gets here through maakTitels before either list exists, hence the null checks,
// and calls it again once both do.
void MeldUitvoerSectie::noemLijsten()
{
    if (m_apparaten)
        m_apparaten->setAccessibleName(Teksten::tekst("audioConfig.alertUitvoer"));
    if (m_kanalen)
        m_kanalen->setAccessibleName(Teksten::tekst("audioConfig.uitvoerkanalenAria"));
}

// Asks isVisibleTo(this) and not isVisible(), so the answer also holds while the section itself is
// hidden.
HintLabel* MeldUitvoerSectie::titel() const
{
    return m_titelUit->isVisibleTo(this) ? m_titelUit : m_titelAan;
}

void MeldUitvoerSectie::werkBij()
{
    const QList<AudioApparaat> uitvoer = m_uitgangen.uitvoer();
    const std::optional<int> gekozen = m_uitvoer.meldApparaat();
    const std::optional<QList<int>> kanalen = m_uitvoer.meldKanalen();
    const bool meldingenAan = m_lade.weergave().alarmGeluid();
    // Stays 0 under the system default and when the chosen index is not among the outputs; the
    // channel row is then hidden. A device with 2 channels shows the row, one with 1 does not.
    int aantal = 0;
    if (gekozen)
        for (const AudioApparaat& a : uitvoer)
            if (a.index == *gekozen) {
                aantal = a.kanalen;
                break;
            }
    KeuzeOpties apparaten{{QString(), Teksten::tekst("audioConfig.systeemDefault")}};
    for (const AudioApparaat& a : uitvoer)
        // tekst-vrij: the option's id, not shown
        apparaten.append({QString::number(a.index), a.naam});
    KeuzeOpties kanaalKeuzes{{QString(), Teksten::tekst("audioConfig.alleKanalen")}};
    kanaalKeuzes.append(UitvoerKeuzes::kanaalOpties(aantal));
    const QString disclaimer = Teksten::tekst("audioConfig.alertUitvoerDisclaimerUit");
    const QString kanaalTitel = Teksten::tekst("audioConfig.uitvoerkanalen");
    const QString fout = nietToegepast(m_uitvoer.nietGenomen(AudioUitvoer::meldInstelling()));

    // The model and text reads stand above this line so that the follower records them; the widget
    // work below is kept out of it.
    Waarneming::ZonderVolgen stil;
    setVisible(!uitvoer.isEmpty());
    m_titelAan->setVisible(meldingenAan);
    m_titelUit->setVisible(!meldingenAan);
    // Starts from the list's present content, so what is not set here, such as the compact letter
    // from maakLijst, is kept.
    Keuzelijst::Inhoud a = m_apparaten->inhoud();
    a.opties = apparaten;
    // tekst-vrij: the option's id, not shown
    a.gekozen = gekozen ? QString::number(*gekozen) : QString();
    m_apparaten->zet(a);
    UitvoerKeuzes::pasBreedteAan(m_apparaten, lijstMin, lijstMax);
    m_disclaimer->zet({TekstDeel{disclaimer}}, disclaimerOpmaak());
    m_disclaimer->setVisible(!meldingenAan);
    m_kanaalTitel->zet({kanaalTitel});
    m_kanaalRij->setVisible(gekozen && aantal >= 2);
    Keuzelijst::Inhoud k = m_kanalen->inhoud();
    k.opties = kanaalKeuzes;
    k.gekozen = UitvoerKeuzes::kanaalId(kanalen);
    m_kanalen->zet(k);
    UitvoerKeuzes::pasBreedteAan(m_kanalen, lijstMin, lijstMax);
    m_fout->zetTekst(fout);
}
