#pragma once

#include "observation/Waarneming.h"
#include "state/DialoogVraag.h"

#include <QObject>
#include <QPointer>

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

    // The dialog on screen, if any.
    BevestigDialoog* dialoog() const { return m_dialoog; }

private:
    void toon();

    QWidget* m_ouder;
    Vraag& m_vraag;
    QPointer<BevestigDialoog> m_dialoog;
};
