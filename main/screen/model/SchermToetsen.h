#pragma once

#include "screen/model/Opdrachten.h"

#include <QKeyCombination>

#include <functional>

class PanelenStaat;

// The screen's own keys: each runs the command table's row it belongs to,
// where the row lets it act, and Escape with nothing over the screen clears
// the channel filter. What stands over the screen (a question, a card, the
// drawer, the tour) is a layer of the window's stack, which has its keys and
// its Escape first and says which of the screen's keys reach this.
class SchermToetsen {
public:
    struct Omgeving {
        // Whether Option is held now; the application's state when not given.
        std::function<bool()> optieIngedrukt;
    };

    SchermToetsen(Opdrachten& opdrachten, PanelenStaat& panelen, Omgeving omgeving);

    // A key that reached the screen: its key and modifiers, and whether a text
    // field is being edited. True when it used the key.
    bool verwerk(QKeyCombination toets, bool inTekst);
    // A key the search field does not take itself. True when it used the key.
    bool inZoekveld(QKeyCombination toets);

private:
    bool verwerkEsc(QKeyCombination toets, bool inTekst);

    Opdrachten& m_opdrachten;
    PanelenStaat& m_panelen;
    Omgeving m_omgeving;
};
