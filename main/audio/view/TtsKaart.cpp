/*
 * Shows and edits the speech settings stored under one key of chatTts: a switch on the first row,
 * and voice, device, channels and a test button on a second row that appears only when the switch
 * is on. The handlers work on the model under that key and leave the widgets alone; werkBij, run
 * by a follower, turns the stored settings into what the card shows. The label stands apart, since
 * it comes from outside through zetLabel. The hover light of the first row is noted by an event
 * filter and painted by the card.
 */
#include "audio/view/TtsKaart.h"

#include "audio/model/AudioApparaten.h"
#include "audio/model/AudioUitvoer.h"
#include "audio/view/UitvoerKeuzes.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "observation/Waarneming.h"
#include "platform/EigenWidget.h"
#include "texts/Teksten.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int eersteRijMin = 32;
constexpr qreal zweefStraal = 8;

Regel::Inhoud labelInhoud(const QString& label)
{
    Regel::Inhoud in;
    in.tekst = label;
    in.letter = Letter::systeem(13, Gewicht::semibold);
    in.kleur = Kleur::fg1();
    in.afkappen = true;
    return in;
}

Keuzelijst* kaartLijst(int min, int max, KeuzePopup::Kies kies)
{
    Keuzelijst::Inhoud in;
    auto* l = new Keuzelijst(in, std::move(kies));
    l->setMinimumWidth(min);
    l->setMaximumWidth(max);
    return l;
}

} // namespace

TtsKaart::TtsKaart(const AudioApparaten& apparaten, AudioUitvoer& uitvoer, QString sleutel, QString label,
                   QWidget* ouder)
    : QWidget(ouder)
    , m_uitgangen(apparaten)
    , m_uitvoer(uitvoer)
    , m_sleutel(std::move(sleutel))
{
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    m_eerste = new QWidget;
    m_eerste->setMinimumHeight(eersteRijMin);
    // Makes Qt send HoverEnter and HoverLeave to this widget; without it the event filter would
    // see neither.
    m_eerste->setAttribute(Qt::WA_Hover);
    m_eerste->installEventFilter(this);
    auto* eerste = new QHBoxLayout(m_eerste);
    eerste->setContentsMargins(10, 0, 10, 0);
    eerste->setSpacing(8);
    m_label = new Regel(labelInhoud(label));
    eerste->addWidget(m_label, 1);
    AudioUitvoer* deel = &uitvoer;
    // A copy of the key, so the handlers need neither the card nor its member.
    const QString s = m_sleutel;
    m_schakelaar = new Schakelaar(false, false, [deel, s] {
        // Reads the stored state at the moment of the click and writes its opposite: stored as on,
        // it sends enabled false. The switch's own position is set from the model in werkBij.
        const bool aan = UitvoerKeuzes::TtsInstelling::uit(deel->chatTts.ongevolgd().value(s)).aan;
        deel->zetChatTts(s, {{QStringLiteral("enabled"), !aan}});
    });
    m_schakelaar->setAccessibleName(label);
    eerste->addWidget(m_schakelaar);
    stapel->addWidget(m_eerste);

    m_tweede = new QWidget;
    auto* tweede = new QHBoxLayout(m_tweede);
    tweede->setContentsMargins(4, 0, 10, 6);
    tweede->setSpacing(4);
    // The width bounds of these lists are repeated in werkBij, so a change has to be made in both
    // places.
    m_stemmen = kaartLijst(60, 150, [deel, s](const QString& id) { deel->zetChatTts(s, UitvoerKeuzes::stemKeuze(id)); });
    m_apparaten =
        kaartLijst(60, 180, [deel, s](const QString& id) { deel->zetChatTts(s, UitvoerKeuzes::apparaatKeuze(id)); });
    m_kanalen = kaartLijst(50, 110, [deel, s](const QString& id) { deel->zetChatTts(s, UitvoerKeuzes::kanaalKeuze(id)); });
    m_kanalen->setAccessibleName(Teksten::tekst("audioConfig.ttsUitvoerkanalenAria"));
    m_test = new Knop(Teksten::tekst("audioConfig.ttsTest"), Knoppen::secundair(),
                      {.tooltip = Teksten::tekst("audioConfig.ttsTestTitle")}, [deel, s] {
                          // Read at the click, so the test uses the choice as stored then, not as
                          // it was when the button was made.
                          const auto t = UitvoerKeuzes::TtsInstelling::uit(deel->chatTts.ongevolgd().value(s));
                          deel->testStem(t.stem, t.apparaat, t.kanalen);
                      });
    tweede->addWidget(m_stemmen);
    tweede->addWidget(m_apparaten);
    tweede->addWidget(m_kanalen);
    tweede->addWidget(m_test);
    tweede->addStretch(1);
    stapel->addWidget(m_tweede);

    new Waarneming::Volger(this, [this] { werkBij(); });
    volgThema(this);
}

void TtsKaart::zetLabel(const QString& label)
{
    m_label->zet(labelInhoud(label));
    m_schakelaar->setAccessibleName(label);
}

void TtsKaart::werkBij()
{
    const auto t = UitvoerKeuzes::TtsInstelling::uit(m_uitvoer.chatTts().value(m_sleutel));
    const QList<AudioStem> stemmen = m_uitvoer.stemmen();
    const QList<AudioApparaat> uitvoer = m_uitgangen.uitvoer();
    // Compares settings, not cards: two cards whose settings give the same test key both show as
    // playing.
    const bool test = m_uitvoer.testSleutel() == t.testSleutel();

    KeuzeOpties stemKeuzes{{QString(), Teksten::tekst("audioConfig.ttsStandaardstem")}};
    for (const AudioStem& st : stemmen)
        stemKeuzes.append({st.id, st.naam});
    KeuzeOpties apparaatKeuzes{{QString(), Teksten::tekst("audioConfig.systeemDefault")}};
    int aantal = 0;
    for (const AudioApparaat& a : uitvoer) {
        // tekst-vrij: the option's id, not shown
        apparaatKeuzes.append({QString::number(a.index), a.naam});
        // There is no break because the loop also gathers the options; the test for 0 keeps the
        // first match instead. A match counts as at least 1, so a device reporting 0 channels
        // gives 1 and hides the picker, while one with 6 gives 6 and shows it.
        if (t.apparaat && a.index == *t.apparaat && aantal == 0)
            aantal = std::max(1, a.kanalen);
    }
    // Has to stay the first option, as the picker's upper width is worked out from first(). A
    // needed width of 132 lifts the limit from 110 to 132; one of 90 leaves it at 110.
    KeuzeOpties kanaalKeuzes{{QString(), Teksten::tekst("audioConfig.alleKanalen")}};
    kanaalKeuzes.append(UitvoerKeuzes::kanaalOpties(aantal));
    const QString testTekst = Teksten::tekst(test ? "audioConfig.ttsSpeelt" : "audioConfig.ttsTest");
    const QString testUitleg = Teksten::tekst("audioConfig.ttsTestTitle");
    const QString kanaalNaam = Teksten::tekst("audioConfig.ttsUitvoerkanalenAria");

    // Texts and settings are read above this line, where the follower records them.
    Waarneming::ZonderVolgen stil;
    m_schakelaar->zet(t.aan, false);
    m_tweede->setVisible(t.aan);
    // Replaces the options and the choice and keeps the rest of the list's content.
    auto zet = [](Keuzelijst* l, KeuzeOpties opties, QString gekozen) {
        Keuzelijst::Inhoud in = l->inhoud();
        in.opties = std::move(opties);
        in.gekozen = std::move(gekozen);
        l->zet(in);
    };
    zet(m_stemmen, stemKeuzes, t.stem.value_or(QString()));
    // tekst-vrij: the option's id, not shown
    zet(m_apparaten, apparaatKeuzes, t.apparaat ? QString::number(*t.apparaat) : QString());
    zet(m_kanalen, kanaalKeuzes, UitvoerKeuzes::kanaalId(t.kanalen));
    // Comes after the lists have their new options, so the widths are fitted to what they hold
    // now.
    UitvoerKeuzes::pasBreedteAan(m_stemmen, 60, 150);
    UitvoerKeuzes::pasBreedteAan(m_apparaten, 60, 180);
    // The channel picker holds our own short texts: "All channels" shows whole in every language.
    UitvoerKeuzes::pasBreedteAan(m_kanalen, 50,
                                 std::max(110, UitvoerKeuzes::nodigeBreedte(m_kanalen, kanaalKeuzes.first().tekst)));
    m_kanalen->setVisible(aantal >= 2);
    m_test->zetTekst(testTekst);
    m_test->zetTooltip(testUitleg);
    m_kanalen->setAccessibleName(kanaalNaam);
    m_test->zetKleur(test ? Icoon::KleurBron(Kleur::accent) : Icoon::KleurBron());
}

// Only watches: the event goes on to the base class in every case. The row is a child of the card,
// so its geometry is already in the card's coordinates and just that area is redrawn.
bool TtsKaart::eventFilter(QObject* o, QEvent* e)
{
    const bool zweef = e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave;
    if (o == m_eerste && zweef && !wordtAfgebroken(o)) {
        m_zweeft = e->type() == QEvent::HoverEnter;
        update(m_eerste->geometry());
    }
    return QWidget::eventFilter(o, e);
}

void TtsKaart::paintEvent(QPaintEvent*)
{
    if (!m_zweeft)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pad;
    // The same rectangle that eventFilter asks to redraw. The card paints before its children, so
    // the light lies beneath the label and the switch.
    pad.addRoundedRect(QRectF(m_eerste->geometry()), zweefStraal, zweefStraal);
    p.fillPath(pad, Kleur::zweefSterk());
}
