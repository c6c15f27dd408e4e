#pragma once

#include "screen/model/Opdrachten.h"

#include <QKeyCombination>
#include <QString>

#include <functional>

class LadeStaat;
class Opdrachten;
class PanelenStaat;
class ShowfileStaat;

// The screen's keys: each runs the command table's row it belongs to, where
// the row lets it act, and Esc closes one thing that stands over the screen per
// press. Reads the models it closes; runs every command through the runner.
class SchermToetsen {
public:
    struct Omgeving {
        // Whether Option is held now; the application's state when not given.
        std::function<bool()> optieIngedrukt;
        // The guided tour shows: Esc left alone is its.
        std::function<bool()> rondleidingActief;
        // A card that answers its own Escape asks over the screen (the session
        // choice at start, another computer's invitation).
        std::function<bool()> kaartOpen;
    };

    SchermToetsen(Opdrachten& opdrachten, PanelenStaat& panelen, LadeStaat& lade, ShowfileStaat& showfiles,
                  Omgeving omgeving);

    // A key the window hands over: its characters (Shift kept, other modifiers
    // ignored), Command or Control, Shift, and whether a text field is being
    // edited. True when it used the key, or when a layer over the screen kept a
    // Command key from what lies behind it.
    bool verwerk(const QString& tekens, bool cmd, bool shift, bool inTekst);
    // A key the search field does not take itself. True when it used the key.
    bool inZoekveld(QKeyCombination toets);
    // A layer over the screen keeps the command from it, by key or by menu: a
    // question or a card keeps every one, the tour those that open under it.
    bool houdtVast(Opdracht opdracht) const;

private:
    bool verwerkEsc(bool cmd, bool inTekst);
    // A question stands over the screen, waiting for its answer.
    bool vraagOpen() const;

    Opdrachten& m_opdrachten;
    PanelenStaat& m_panelen;
    LadeStaat& m_lade;
    ShowfileStaat& m_showfiles;
    Omgeving m_omgeving;
};
