/*
 * Keeps at most one dialog in step with an optional question. An observer on the question and the
 * language signal both end in toon, which makes the dialog, refills it or takes it down. Closing
 * runs m_sluit, which changes the source of the question, and that change comes back through toon
 * to remove the dialog.
 */
#include "controls/view/DialoogHouder.h"

#include "controls/view/BevestigDialoog.h"
#include "observation/Waarneming.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QWidget>

DialoogHouder::DialoogHouder(QWidget* ouder, VraagPlek& plek)
    : DialoogHouder(
          ouder, [&plek] { return plek.vraag()(); }, [&plek] { plek.sluitVraag(); })
{
}

DialoogHouder::DialoogHouder(QWidget* ouder, std::function<std::optional<DialoogVraag>()> vraag,
                             std::function<void()> sluit)
    : QObject(ouder)
    , m_ouder(ouder)
    , m_vraag(std::move(vraag))
    , m_sluit(std::move(sluit))
{
    // Once per turn of the event loop, so a dialog never goes inside the call
    // that cleared the field.
    new Waarneming::Volger(this, [this] { toon(m_vraag()); });
    connect(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd, this, [this] {
        Waarneming::ZonderVolgen stil;
        toon(m_vraag());
    });
}

void DialoogHouder::toon(const std::optional<DialoogVraag>& vraag)
{
    // The caller has read the question by now, so that stays observed; the texts read below do
    // not, which is why a language change needs its own signal.
    Waarneming::ZonderVolgen stil;
    if (!vraag) {
        if (m_dialoog) {
            // Gone at once, without an exit animation.
            m_dialoog->hide();
            m_dialoog->deleteLater();
            // Cleared now because deleteLater leaves the object alive for a while: a question
            // arriving before then gets a new dialog, not the hidden one.
            m_dialoog = nullptr;
        }
        return;
    }
    // A notice (melding) passes no cancel text.
    BevestigDialoog::Inhoud inhoud{vraag->titel, vraag->tekst,
                                   vraag->melding ? std::nullopt : std::optional(Teksten::tekst("modals.annuleren")),
                                   vraag->alt, vraag->ok};
    // With sleutels set the fields hold text keys, looked up again at each call and so in the
    // current language.
    if (vraag->sleutels) {
        inhoud.titel = Teksten::tekst(inhoud.titel);
        inhoud.tekst = Teksten::tekst(inhoud.tekst);
        if (inhoud.alt)
            inhoud.alt->tekst = Teksten::tekst(inhoud.alt->tekst);
        inhoud.ok.tekst = Teksten::tekst(inhoud.ok.tekst);
    }
    if (m_dialoog) {
        m_dialoog->zet(std::move(inhoud));
        return;
    }
    m_dialoog = new BevestigDialoog(std::move(inhoud), m_sluit, nullptr, m_ouder);
    m_dialoog->show();
}
