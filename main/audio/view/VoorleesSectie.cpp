/*
 * Shows the read-aloud switch, the state of the voice download and one card per chat sender, and
 * passes the user's choices to the audio model and the voice store. The constructor builds every
 * widget once; werkBij then reads the observed state and decides what is visible and what it says.
 * A click goes through wissel, which switches directly, asks for the voices first through
 * vraagStemmen, or cancels. The cards follow the sender list by key, so zetKaarten gets an empty
 * list while reading aloud is off.
 */
#include "audio/view/VoorleesSectie.h"

#include "audio/model/AudioModel.h"
#include "audio/view/TtsKaart.h"
#include "controls/view/DTitel.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/HintLabel.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Streep.h"
#include "core/Instelling.h"
#include "look/Icoon.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "models/model/Stemmen.h"
#include "peers/model/LanStaat.h"
#include "observation/Waarneming.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The colour is passed in as a plain value, so werkBij sets these texts again with a freshly read
// colour on each run.
TekstOpmaak statusOpmaak(const QColor& kleur)
{
    TekstOpmaak o;
    o.zetStijl(Stijlen::toelichting);
    o.kleur = kleur;
    return o;
}

// A status line: 2 above its text.
TekstBlok* statusRegel(QColor kleur)
{
    auto* t = new TekstBlok({}, statusOpmaak(kleur));
    t->setContentsMargins(0, 2, 0, 0);
    return t;
}

void zetTekst(TekstBlok* blok, const QString& tekst, const QColor& kleur)
{
    blok->zet({TekstDeel{tekst}}, statusOpmaak(kleur));
}

} // namespace

DunneBalk::DunneBalk(QWidget* ouder)
    : QWidget(ouder)
{
    setFixedHeight(hoogte);
    setMaximumWidth(maxBreedte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    volgThema(this);
}

void DunneBalk::zetDeel(double deel)
{
    // NaN never equals itself, so without the second test a repeated NaN would ask for a repaint
    // every time.
    if (deel == m_deel || (std::isnan(deel) && std::isnan(m_deel)))
        return;
    m_deel = deel;
    update();
}

// NaN counts as 0 and must be caught before the clamp, which would let it through. In a bar 240
// wide, 0.5 fills 120; 0.01 would fill 2.4 and is raised to 4, the height, so that the two rounded
// ends still form a whole circle.
qreal DunneBalk::vulling(double deel, qreal breedte)
{
    const double d = std::isnan(deel) ? 0.0 : std::clamp(deel, 0.0, 1.0);
    return std::max<qreal>(hoogte, breedte * d);
}

void DunneBalk::paintEvent(QPaintEvent*)
{
    // The colours are fetched on each paint, so a repaint is enough to show changed ones.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = hoogte / 2.0;
    QPainterPath baan;
    baan.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(baan, Kleur::rand());
    QPainterPath vol;
    vol.addRoundedRect(QRectF(0, 0, vulling(m_deel, width()), hoogte), r, r);
    p.fillPath(vol, Kleur::accent());
}

VoorleesSectie::VoorleesSectie(AudioModel& m, Stemmen& stemmen, LanStaat& lan, AudioOmgeving& omgeving, QWidget* ouder)
    : QWidget(ouder)
    , m_m(m)
    , m_stemmen(stemmen)
    , m_lan(lan)
    , m_omgeving(omgeving)
{
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    // The row: header, notice, download status; a rule under it while reading aloud is on.
    auto* rij = new QVBoxLayout;
    rij->setContentsMargins(0, 12, 0, 12);
    rij->setSpacing(0);
    auto* kop = new QHBoxLayout;
    kop->setSpacing(12);
    const QString titel = Teksten::tekst("audioConfig.ttsTitel");
    kop->addWidget(new HintLabel(titel, titel, Teksten::tekst("audioConfig.ttsHint")), 1);
    m_opnieuw = new Knop(Teksten::tekst("EngineBanner.opnieuwProberen"), Knoppen::secundair(), {},
                         [this] { vraagStemmen(); });
    kop->addWidget(m_opnieuw);
    // The switch does not decide its own state: a click runs wissel, and werkBij sets the position
    // from the model and the voice store.
    m_schakelaar = new Schakelaar(false, false, [this] { wissel(); });
    m_schakelaar->setAccessibleName(titel);
    kop->addWidget(m_schakelaar);
    rij->addLayout(kop);
    m_schakelFout = new FoutRegel;
    m_schakelFout->setContentsMargins(0, 2, 0, 0);
    rij->addWidget(m_schakelFout);
    m_melding = statusRegel(Kleur::fg3());
    rij->addWidget(m_melding);

    m_statusTekst = statusRegel(Kleur::fg2());
    rij->addWidget(m_statusTekst);
    // The bar sits in a widget of its own, so that hiding it also takes away its 6 of space above.
    m_voortgang = new QWidget;
    auto* voortgang = new QHBoxLayout(m_voortgang);
    voortgang->setContentsMargins(0, 6, 0, 0);
    m_balk = new DunneBalk;
    voortgang->addWidget(m_balk);
    voortgang->addStretch(1);
    rij->addWidget(m_voortgang);

    // Icon and text share one container, so werkBij shows or hides the failure line with one call.
    m_fout = new QWidget;
    auto* fout = new QHBoxLayout(m_fout);
    fout->setContentsMargins(0, 2, 0, 0);
    fout->setSpacing(6);
    auto* waarschuwing = new Icoon(QStringLiteral("waarschuwing"), 12, Kleur::live);
    waarschuwing->setContentsMargins(0, 2, 0, 0);
    fout->addWidget(waarschuwing, 0, Qt::AlignTop);
    m_foutTekst = new TekstBlok({}, statusOpmaak(Kleur::live()));
    fout->addWidget(m_foutTekst, 1);
    rij->addWidget(m_fout);
    stapel->addLayout(rij);
    m_rijStreep = new Streep;
    stapel->addWidget(m_rijStreep);

    // Per sender, while reading aloud is on.
    m_afzenders = new QWidget;
    auto* afzenders = new QVBoxLayout(m_afzenders);
    afzenders->setContentsMargins(0, 0, 0, 0);
    afzenders->setSpacing(0);
    auto* kopKolom = new QVBoxLayout;
    kopKolom->setContentsMargins(0, 18, 0, 6);
    kopKolom->setSpacing(0);
    const QString perAfzender = Teksten::tekst("audioConfig.ttsChatPerAfzenderKop");
    DTitel::Inhoud kopInhoud{perAfzender};
    kopInhoud.letter = Letter::systeem(12, Gewicht::semibold);
    kopInhoud.kleur = Kleur::fg2;
    auto* kopLabel = new HintLabel(kopInhoud, perAfzender, Teksten::tekst("audioConfig.ttsChatPerAfzenderUitleg"));
    kopLabel->setContentsMargins(0, 0, 0, 2);
    kopKolom->addWidget(kopLabel);
    m_afzenderFout = new FoutRegel;
    m_afzenderFout->setContentsMargins(0, 0, 0, 4);
    kopKolom->addWidget(m_afzenderFout);
    kopKolom->addWidget(new Streep);
    afzenders->addLayout(kopKolom);
    m_kaartLijst = new QVBoxLayout;
    m_kaartLijst->setContentsMargins(0, 0, 0, 0);
    m_kaartLijst->setSpacing(0);
    // The keyed rows work on this layout, so it has to exist before they are made.
    m_kaarten = SleutelRijen<QString, TtsKaart>(m_kaartLijst);
    afzenders->addLayout(m_kaartLijst);
    stapel->addWidget(m_afzenders);

    // werkBij touches nearly all the widgets above, so the follower is set up only after they
    // exist.
    new Waarneming::Volger(this, [this] { werkBij(); });
    volgThema(this);
}

void VoorleesSectie::vraagStemmen()
{
    // The callback does not capture this section, which may be gone by then. The model is held by
    // a QPointer that turns null when it is deleted; the environment is a plain pointer and must
    // outlive the request.
    AudioOmgeving* omgeving = &m_omgeving;
    QPointer<AudioModel> model(&m_m);
    // The voices may come after the page that asked has gone: the operator's
    // choice still reaches the engine, and the next page reads it from the configuration.
    m_stemmen.controleer([model, omgeving] {
        if (model)
            model->uitvoer().zetVoorlezen(true);
        else
            AudioUitvoer::schrijfVoorlezen(*omgeving, true);
    });
}

// Acts on what the switch shows, which is on both while reading aloud is on and while the voices
// are still awaited. A click from off switches on at once if the voices are ready and otherwise
// asks for them first; a click from either on state means off.
void VoorleesSectie::wissel()
{
    const bool aan = m_m.uitvoer().ttsAan.ongevolgd();
    if (!aan && !m_stemmen.gevraagd.ongevolgd()) {
        if (m_stemmen.stand.ongevolgd().soort == Stemmen::Stand::Soort::klaar)
            m_m.uitvoer().zetVoorlezen(true);
        else
            vraagStemmen();
        return;
    }
    // Reached when reading aloud is on or a request is pending. The request is dropped in both
    // cases, so it cannot switch reading aloud on later; the model is told only if it was on, as a
    // pending request has not changed it yet.
    m_stemmen.annuleer();
    if (aan)
        m_m.uitvoer().zetVoorlezen(false);
}

void VoorleesSectie::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Started on showing and not in the constructor, so a section that is built but never shown
    // does not start the voice store.
    m_stemmen.start();
    // A fetch asked for by an earlier page switches this page's model on when it ends.
    if (m_stemmen.gevraagd.ongevolgd() && m_stemmen.stand.ongevolgd().soort == Stemmen::Stand::Soort::bezig)
        vraagStemmen();
}

// Walks the layout, so the cards come in the order on screen. Items without a widget give null,
// which the cast passes on and the test skips.
QList<TtsKaart*> VoorleesSectie::kaarten() const
{
    QList<TtsKaart*> uit;
    for (int i = 0; i < m_kaartLijst->count(); ++i)
        if (auto* k = dynamic_cast<TtsKaart*>(m_kaartLijst->itemAt(i)->widget()))
            uit << k;
    return uit;
}

void VoorleesSectie::zetKaarten(const QList<UitvoerKeuzes::Afzender>& lijst, const QString& jij)
{
    // With "You" as jij, this machine reads "You (Studio)" when its name is Studio and plain "You"
    // when the name is empty. Other machines show the name as afzenders made it.
    const auto label = [&jij](const UitvoerKeuzes::Afzender& a) {
        return a.sleutel == UitvoerKeuzes::eigenSleutel
                   ? (a.naam.isEmpty() ? jij : jij + QStringLiteral(" (") + a.naam + QLatin1Char(')'))
                   : a.naam;
    };
    // Keys and labels are both complete before the rows are updated, because the factory below
    // looks up a new card's label.
    QStringList sleutels;
    QHash<QString, QString> labels;
    for (const UitvoerKeuzes::Afzender& a : lijst) {
        sleutels << a.sleutel;
        labels.insert(a.sleutel, label(a));
    }
    // A card may be under the pointer: one that goes, goes after this turn.
    m_kaarten.volg(sleutels,
                   [&](const QString& s) { return new TtsKaart(m_m.apparaten(), m_m.uitvoer(), s, labels.value(s)); });
    // The factory gives a label only to the cards it makes; this loop also renames the ones that
    // stayed.
    for (const QString& s : m_kaarten.volgorde())
        m_kaarten.rij(s)->zetLabel(labels.value(s));
    m_kaarten.plaats();
}

// Works in two halves: first it reads all state and texts into locals, then it writes them to the
// widgets with following switched off. A new value that should trigger an update belongs in the
// first half.
void VoorleesSectie::werkBij()
{
    const bool aan = m_m.uitvoer().ttsAan();
    const bool gevraagd = m_stemmen.gevraagd();
    const Stemmen::Stand stand = m_stemmen.stand();
    // While reading aloud is off the network lists are not read at all, and the empty list makes
    // zetKaarten drop the cards.
    const QList<UitvoerKeuzes::Afzender> lijst =
        aan ? UitvoerKeuzes::afzenders(m_lan.lanIk(), m_lan.lanPeers(), m_lan.lanHosts())
            : QList<UitvoerKeuzes::Afzender>{};
    const UitvoerKeuzes::StemStatus status = UitvoerKeuzes::stemStatus(stand, gevraagd, aan);
    const QString melding = Teksten::tekst("audioConfig.ttsAiMelding");
    QString statusTekst;
    using S = UitvoerKeuzes::StemStatus;
    // With status niets the text stays empty; its line is hidden below.
    if (status == S::voortgang)
        statusTekst = Stemmen::bezigTekst(stand.gedaan, stand.totaal);
    else if (status == S::uitleg)
        statusTekst = Stemmen::aanTekst();
    else if (status == S::fout)
        statusTekst = Stemmen::foutTekst(stand.fout);
    const QString jij = Teksten::tekst("audioConfig.ttsJijDeze");
    const QString opnieuw = Teksten::tekst("EngineBanner.opnieuwProberen");
    const QString afzenderFout = nietToegepast(m_m.nietGenomen(AudioUitvoer::chatTtsInstelling()));
    const QString schakelFout = nietToegepast(m_m.uitvoer().voorlezenFout());

    // From here on, whatever the widget calls read does not become a reason to run werkBij again.
    Waarneming::ZonderVolgen stil;
    m_opnieuw->zetTekst(opnieuw);
    m_status = status;
    // Shown as on from the moment the voices are asked for, before the model is on. wissel relies
    // on this when it treats a click during the wait as off.
    m_schakelaar->zet(aan || gevraagd, false);
    // The same condition under which stemStatus reports a failure, so retry button and failure
    // line appear together.
    m_opnieuw->setVisible(gevraagd && stand.soort == Stemmen::Stand::Soort::fout);
    zetTekst(m_melding, melding, Kleur::fg3());
    // Progress and explanation share this one text line and differ only in colour, set below.
    m_statusTekst->setVisible(status == S::voortgang || status == S::uitleg);
    m_voortgang->setVisible(status == S::voortgang);
    m_fout->setVisible(status == S::fout);
    if (status == S::voortgang) {
        zetTekst(m_statusTekst, statusTekst, Kleur::fg2());
        m_balk->zetDeel(UitvoerKeuzes::balkDeel(stand));
    } else if (status == S::uitleg) {
        zetTekst(m_statusTekst, statusTekst, Kleur::fg3());
    } else if (status == S::fout) {
        m_foutTekst->zet({TekstDeel{statusTekst}}, statusOpmaak(Kleur::live()));
    }
    m_rijStreep->setVisible(aan);
    m_afzenders->setVisible(aan);
    m_afzenderFout->zetTekst(afzenderFout);
    m_schakelFout->zetTekst(schakelFout);
    zetKaarten(lijst, jij);
}
