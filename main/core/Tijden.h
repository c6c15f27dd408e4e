#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

// The durations of the screen state's stream, tasks, lines and flashes; tests shorten them.
struct SchermTijden {
    std::chrono::milliseconds terugvalBegin{1'000};
    std::chrono::milliseconds terugvalMax{5'000};
    std::chrono::milliseconds naStroomEinde{1'000};
    std::chrono::milliseconds stilteLimiet{3'600'000};
    // How long an attempt at the event stream waits for the engine's answer to begin.
    std::chrono::milliseconds antwoordLimiet{10'000};
    // How long the boot screen waits for the event stream before it says the engine does not answer.
    std::chrono::milliseconds stroomWacht{20'000};
    std::chrono::milliseconds klokTik{1'000};
    std::chrono::milliseconds veeg{500};
    std::chrono::milliseconds autosave{30'000};
    std::chrono::milliseconds typVerval{3'500};
    std::chrono::milliseconds spreekVerval{1'500};
    std::chrono::milliseconds gpuMelding{6'000};
    std::chrono::milliseconds themaNaVerandering{100};
    std::chrono::milliseconds bootMinimum{1'700};
    std::chrono::milliseconds bootWaakhond{12'000};
    std::chrono::milliseconds bootUitgang{1'900};
    // From telling the engine its engine to the end of the model download screen.
    std::chrono::milliseconds modelDownloadEinde{600};
    // Transcript lines, flashes and jumps.
    std::chrono::milliseconds waakhond{11'000};
    std::chrono::milliseconds spreekStop{10'000};
    std::chrono::milliseconds onderdrukNaSluiten{1'200};
    std::chrono::milliseconds pauzeVervolg{3'000};
    std::chrono::milliseconds regelFlits{1'700};
    std::chrono::milliseconds sprongStap{50};
    // Other computers: silence after which a connected host is lost; idle time before an unconnected one is retried.
    std::chrono::milliseconds peerStilte{15'000};
    std::chrono::milliseconds peerOpnieuw{2'000};
    // A lost host is announced this long after it was first seen lost; a host that is
    // neither connected nor lost counts as lost once it has been away longer than wegDrempel.
    std::chrono::milliseconds verlorenMelding{1'000};
    std::chrono::milliseconds wegDrempel{2'500};
    // The durations worked out from a text or a setting (reveal, screen flash) run this many times faster.
    double tempo = 1.0;
};

// How long the settings drawer and the showfile manager stay in the view tree after they close.
inline constexpr std::chrono::milliseconds uitTreeVertraging{180};

// Where every "now" of the screen state comes from; tests set their own.
using SchermNu = std::function<QDateTime()>;
// Where the receive time of lines and chat messages comes from, in ms since 1970; finer than
// SchermNu's milliseconds, so it is a clock of its own. Tests set their own.
using SchermOntvangst = std::function<double()>;
