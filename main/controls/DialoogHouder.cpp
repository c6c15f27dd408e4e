#include "controls/DialoogHouder.h"

#include "controls/BevestigDialoog.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QWidget>

DialoogHouder::DialoogHouder(QWidget* ouder, Vraag& vraag)
    : QObject(ouder)
    , m_ouder(ouder)
    , m_vraag(vraag)
{
    // Once per turn of the event loop, so a dialog never goes inside the call
    // that cleared the field.
    new Waarneming::Volger(this, [this] {
        (void)m_vraag();
        Waarneming::ZonderVolgen stil;
        toon();
    });
    connect(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd, this, [this] {
        Waarneming::ZonderVolgen stil;
        toon();
    });
}

void DialoogHouder::toon()
{
    const std::optional<DialoogVraag>& vraag = m_vraag.ongevolgd();
    if (!vraag) {
        if (m_dialoog) {
            // Gone at once, without an exit animation.
            m_dialoog->hide();
            m_dialoog->deleteLater();
            m_dialoog = nullptr;
        }
        return;
    }
    BevestigDialoog::Inhoud inhoud{vraag->titel, vraag->tekst,
                                   Teksten::tekst(QStringLiteral("modals.annuleren"), TaalStaat::gedeeld().ui()),
                                   vraag->alt, vraag->ok};
    if (m_dialoog) {
        m_dialoog->zet(std::move(inhoud));
        return;
    }
    Vraag* veld = &m_vraag;
    m_dialoog = new BevestigDialoog(std::move(inhoud), [veld] { *veld = std::nullopt; }, nullptr, m_ouder);
    m_dialoog->show();
}
