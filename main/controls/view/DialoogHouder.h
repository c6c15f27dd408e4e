#pragma once

#include "controls/model/DialoogVraag.h"
#include "observation/Waarneming.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BevestigDialoog;
class QWidget;

// Shows the pending question of a screen state's dialog field over a parent
// widget, with the interface language's "Cancel". Closing (cancel, the scrim,
// Escape) clears the field; a field cleared from elsewhere closes the dialog;
// a new question replaces the one showing, in the same card.
class DialoogHouder : public QObject {
public:
    using Vraag = Waarneming::AltijdVeld<std::optional<DialoogVraag>>;

    // The field must outlive ouder.
    DialoogHouder(QWidget* ouder, Vraag& vraag);
    // A question worked out from other state: vraag is read under observation
    // (and again when the interface language changes); closing runs sluit.
    DialoogHouder(QWidget* ouder, std::function<std::optional<DialoogVraag>()> vraag, std::function<void()> sluit);

    // The dialog on screen, if any.
    BevestigDialoog* dialoog() const { return m_dialoog; }

private:
    void toon(const std::optional<DialoogVraag>& vraag);

    QWidget* m_ouder;
    std::function<std::optional<DialoogVraag>()> m_vraag;
    std::function<void()> m_sluit;
    QPointer<BevestigDialoog> m_dialoog;
};
