#pragma once

#include "onboarding/model/TourStap.h"

#include <QString>

#include <chrono>
#include <optional>

// What a tour step changes on the screen before its card shows, as plain
// values: the root reads them from its models, lets toepassen work them out and
// writes back what changed, then waits the time the screen needs to settle.
namespace TourStand {

struct Panelen {
    bool links = false;
    bool rechts = false;
    bool operator==(const Panelen&) const = default;
};

struct Scherm {
    bool exportOpen = false;
    bool meerOpen = false;
    bool merkOpen = false;
    bool linksIngeklapt = false;
    bool rechtsIngeklapt = false;
    std::optional<Panelen> panelenWasDicht; // the folds before the tour opened them
    bool voorbeeldGroep = false;
    bool voorbeeldMomenten = false;
    bool omhoog = false;
    bool instellingenOpen = false;
    QString instellingenPagina;
    QString weergaveTab;

    bool operator==(const Scherm&) const = default;
};

struct Toepassing {
    Scherm na;
    // How long the drawer, the panels and the examples take to come to rest.
    std::chrono::milliseconds wacht{0};
};

// The screen for step state t, and the wait before its target may be measured.
Toepassing toepassen(const Scherm& nu, const TourToestand& t);

// What navigation from the requested index does.
struct Stap {
    bool einde = false; // the tour ends
    int naar = 0;       // else the index to ask for
};
Stap volgende(int gevraagd, int aantal);
// None on the first step.
std::optional<int> vorige(int gevraagd);

} // namespace TourStand
