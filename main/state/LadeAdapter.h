#pragma once

#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"

// The drawer's questions go up as the screen's one modal question.
class LadeAdapter : public LadeOmgeving {
public:
    explicit LadeAdapter(PanelenStaat& panelen)
        : m_panelen(panelen)
    {
    }

    void zetLadeVraag(std::optional<DialoogVraag> vraag) override { m_panelen.dialoog = std::move(vraag); }

private:
    PanelenStaat& m_panelen;
};
