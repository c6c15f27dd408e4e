#pragma once

#include "controls/model/VraagPlek.h"

// A question place of its own, for views tried without the screen's panels.
class LosseVraagPlek : public VraagPlek {
public:
    const Waarneming::AltijdVeld<std::optional<DialoogVraag>>& vraag() const override { return m_vraag; }
    void stelVraag(DialoogVraag vraag) override { m_vraag = std::move(vraag); }
    void sluitVraag() override { m_vraag = std::nullopt; }

private:
    Waarneming::AltijdVeld<std::optional<DialoogVraag>> m_vraag;
};
