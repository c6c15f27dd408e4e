#pragma once

#include "controls/model/DialoogVraag.h"
#include "observation/Waarneming.h"

#include <optional>

// The place where a screen keeps its one modal question. A view reads and
// follows it, asks there and takes the question away; the field itself is the
// owner's. Every store tells the followers, also of the same question again.
class VraagPlek {
public:
    virtual ~VraagPlek() = default;

    virtual const Waarneming::AltijdVeld<std::optional<DialoogVraag>>& vraag() const = 0;
    virtual void stelVraag(DialoogVraag vraag) = 0;
    virtual void sluitVraag() = 0;
};
