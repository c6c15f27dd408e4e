/*
 * Works out on plain values which screen a tour step needs, how long that takes to settle, and
 * which step follows or precedes. toepassen changes a copy of the screen and lets the longest wait
 * among the changes count, since they run side by side. Nothing is remembered here: the caller
 * must pass panelenWasDicht back in on the next step.
 */
#include "onboarding/model/TourStand.h"

#include <algorithm>

namespace TourStand {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds panelenOpen{250};
constexpr milliseconds voorbeeld{120};
constexpr milliseconds feedOmhoog{600};
constexpr milliseconds ladeOpen{420};
constexpr milliseconds ladeBlad{180};
constexpr milliseconds ladeDicht{260};
// Every step waits at least this, so the layout of the turn has been done.
constexpr milliseconds rust{60};

} // namespace

Toepassing toepassen(const Scherm& nu, const TourToestand& t)
{
    Scherm s = nu;
    milliseconds w{0};
    // The menus close without adding to the wait.
    s.exportOpen = false;
    s.meerOpen = false;
    s.merkOpen = false;
    // Once per tour: a later step must not take the tour's own unfolding for the operator's.
    if (!s.panelenWasDicht)
        s.panelenWasDicht = Panelen{s.linksIngeklapt, s.rechtsIngeklapt};
    if (s.linksIngeklapt || s.rechtsIngeklapt) {
        s.linksIngeklapt = false;
        s.rechtsIngeklapt = false;
        w = panelenOpen;
    }
    if (s.voorbeeldGroep != t.groep) {
        s.voorbeeldGroep = t.groep;
        w = std::max(w, voorbeeld);
    }
    if (s.voorbeeldMomenten != t.momenten) {
        s.voorbeeldMomenten = t.momenten;
        w = std::max(w, voorbeeld);
    }
    if (s.omhoog != t.omhoog) {
        s.omhoog = t.omhoog;
        // Assigned without max: the waits so far reach 250 ms at most, and the later ones cannot
        // lower it.
        w = feedOmhoog;
    }
    if (t.lade) {
        if (!s.instellingenOpen) {
            s.instellingenOpen = true;
            w = std::max(w, ladeOpen);
        }
        if (s.instellingenPagina != *t.lade) {
            s.instellingenPagina = *t.lade;
            w = std::max(w, ladeBlad);
        }
        if (*t.lade == QLatin1String("weergave") && s.weergaveTab != t.tab) {
            s.weergaveTab = t.tab;
            w = std::max(w, ladeBlad);
        }
    } else if (s.instellingenOpen) {
        s.instellingenOpen = false;
        w = std::max(w, ladeDicht);
    }
    // Folded panels plus a closed drawer on another page give max(250, 420, 180) + 60 = 480 ms; no
    // change gives 60.
    return {s, w + rust};
}

Stap volgende(int gevraagd, int aantal)
{
    // Of 5 steps, index 3 leads to 4 and index 4 ends the tour; an empty list ends it at once.
    if (gevraagd + 1 >= aantal)
        return {true, gevraagd};
    return {false, gevraagd + 1};
}

std::optional<int> vorige(int gevraagd)
{
    if (gevraagd >= 1)
        return gevraagd - 1;
    return std::nullopt;
}

} // namespace TourStand
