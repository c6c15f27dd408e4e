#pragma once

#include "onboarding/model/TourStap.h"

#include <functional>
#include <memory>

class QObject;
class Werkitem;

// What the guided tour's views ask of the screen as a whole.
class Rondleiding {
public:
    virtual ~Rondleiding() = default;
    // The tour shows, unless the session choice, the showfile window or the set-up holds it back.
    virtual bool actief() const = 0;
    // Puts the screen in the state a step needs and runs klaar once it has come to rest;
    // cancelling the item drops klaar.
    virtual std::shared_ptr<Werkitem> toepassen(const TourToestand& t, QObject* context,
                                                std::function<void()> klaar) = 0;
    // The one way the tour ends; ending twice does no harm.
    virtual void afsluiten() = 0;
    // What the tour's overlay leaves behind when it goes: the examples, the unfolded panels.
    virtual void opruimen() = 0;
};

// What the start-up cards ask of the screen as a whole.
class Opstartkeuzes {
public:
    virtual ~Opstartkeuzes() = default;
    // The first-run set-up lies over the screen.
    virtual bool toonInstelscherm() const = 0;
    // The session choice's two answers.
    virtual void kiesShowfileLaden() = 0;
    virtual void kiesLegeSessie() = 0;
};
