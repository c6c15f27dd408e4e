#pragma once

#include "controls/model/DialoogVraag.h"
#include "controls/model/VraagPlek.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BevestigDialoog;
class QWidget;

// Shows the pending question of a screen's question place over a parent
// widget, with the interface language's "Cancel". Closing (cancel, the scrim,
// Escape) takes the question away; a question taken away from elsewhere closes
// the dialog; a new question replaces the one showing, in the same card.
class DialoogHouder : public QObject {
public:
    // The place must outlive ouder.
    DialoogHouder(QWidget* ouder, VraagPlek& plek);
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
