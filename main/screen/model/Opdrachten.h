#pragma once

#include "settings/model/LadePagina.h"

#include <functional>

class LadeStaat;
class PanelenStaat;
class ShowfileStaat;

// The commands of the main screen by name. The key handler, the menu bar, the
// more-menu and the top-right icons all run them here, so each does the same
// from every place it is offered.
enum class Opdracht {
    zoek,         // the search box, with the keyboard focus in it
    zoekVolgende, // the next and previous search hit
    zoekVorige,
    exporteer,    // the export sheet
    showfiles,    // the showfile window
    nieuweSessie, // the question before a new session
    wisChat,      // the question before the chat is cleared
    instellingen, // the settings drawer, on the page it was on
    meer,         // the more-menu
    merk,         // the about card under the brand
    bewaar,       // the quick save
    zijpanelen,   // both side columns folded or unfolded together
    // The search field's own: the next and previous hit of what it holds, and closing it.
    zoekveldVolgende,
    zoekveldVorige,
    zoekveldSluiten,
    groep, // the group the filter shows, folded or unfolded
};

// Runs the screen's commands and keeps what they open apart: the more-menu
// closes for any command chosen with the pointer, and the export sheet for the
// more-menu and for the questions that stand over the screen.
class Opdrachten {
public:
    // Where a command was asked for. A key, or the menu bar that stands for one,
    // leaves the more-menu open: only a choice with the pointer hands over from it.
    enum class Via { klik, toets };

    // What the commands do outside the three models they open and close.
    struct Werk {
        std::function<void()> volgendeTreffer {};
        std::function<void()> vorigeTreffer {};
        std::function<void()> bewaarSnel {};
        std::function<void(const QString& groep)> wisselGroep {};
    };

    Opdrachten(PanelenStaat& panelen, LadeStaat& lade, ShowfileStaat& showfiles, Werk werk);

    // Whether the command can run now: what a menu item shows as enabled.
    bool kan(Opdracht opdracht) const;
    // Runs it: what it opens opens (again, where it was open already).
    void uitvoeren(Opdracht opdracht, Via via = Via::klik);
    // What a command opens is open now; a command that opens nothing never is.
    bool isOpen(Opdracht opdracht) const;
    // The buttons that open and close: closed when it was open, else run.
    void wissel(Opdracht opdracht);
    // Closes what the command opened; the drawer asks first about unsaved changes.
    void sluit(Opdracht opdracht);

    // The settings drawer opened on a page.
    void openInstellingen(LadePagina pagina);

private:
    void maakRuimVoor(Opdracht opdracht, Via via);

    PanelenStaat& m_panelen;
    LadeStaat& m_lade;
    ShowfileStaat& m_showfiles;
    Werk m_werk;
};
