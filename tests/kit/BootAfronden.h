#pragma once

#include "kit/HandPlanner.h"
#include "state/SchermStaat.h"

#include <QJsonObject>
#include <QTest>

#include <chrono>

// Ends the boot screen as the program does: the event stream comes up, the
// engine says it is ready, the exit begins and ends. The boot's minimum and
// its exit take no time here, so this waits only for the events (on a planner
// moved by hand it runs what falls due now); the state's durations are as they
// were after. False when the boot did not end.
[[nodiscard]] inline bool rondBootAf(SchermStaat& s)
{
    const SchermTijden tijden = s.tijden;
    s.tijden.bootMinimum = s.tijden.bootUitgang = std::chrono::milliseconds(0);
    s.motor().zetVerbinding(SchermStaat::Verbinding::verbonden);
    s.verwerkGebeurtenis(QJsonObject{{"type", "engine"}, {"state", "ready"}});
    const auto klaar = [&s] { return s.opstart().opgestart.ongevolgd(); };
    if (auto* hand = dynamic_cast<HandPlanner*>(&Planner::huidige())) {
        hand->verstrijk(std::chrono::milliseconds(0));
        // An exit that began before (the engine said it was ready on its own) ends in its own time.
        if (!klaar())
            hand->verstrijk(tijden.bootUitgang);
    }
    const bool opgestart = klaar() || QTest::qWaitFor(klaar);
    s.tijden = tijden;
    return opgestart;
}
