#pragma once

#include "controls/model/DialoogVraag.h"
#include "controls/view/VraagLaag.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Knop;
class Regel;
class TekstBlok;

// The in-window question card: title, text, an optional extra view and up to
// three buttons (cancel and an alternative on the left, the confirming one on
// the right), centred on a scrim that covers its parent. It appears with a
// fade and a short slide; it leaves at once when its owner removes it.
//
// Cancel, a click on the scrim and Escape run sluit; the other buttons run
// only their own action. A notice with one answer (no cancel, no alternative)
// puts the keyboard on its button as it comes up, so Return reads it away; a
// question with more answers has no default button. Every action runs after
// the event that caused it (queued), so an action that removes this dialog
// never deletes the widget whose event is being handled.
class BevestigDialoog : public VraagLaag {
public:
    using Knop = DialoogVraag::Knop;

    struct Inhoud {
        QString titel;
        QString tekst;
        std::optional<QString> annuleren; // label of cancel; none: no cancel button
        std::optional<Knop> alt;
        Knop ok;
    };

    // Covers ouder (and follows its size); extra, when given, becomes the card's.
    BevestigDialoog(Inhoud inhoud, std::function<void()> sluit, QWidget* extra = nullptr, QWidget* ouder = nullptr);

    // New content in place: the card stays where it is and does not appear again.
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

protected:
    void stapTerug() override;
    bool event(QEvent* e) override;

private:
    bool eenAntwoord() const { return !m_inhoud.annuleren && !m_inhoud.alt; }
    void okOpToetsenbord();
    void voerUit(std::function<void()> werk);
    void zetKnoppen();
    void vulKleuren();

    Inhoud m_inhoud;
    std::function<void()> m_sluit;
    Regel* m_titel;
    TekstBlok* m_tekst;
    ::Knop* m_annuleerKnop;
    ::Knop* m_altKnop;
    ::Knop* m_okKnop;
    bool m_wachtend = false;
};
