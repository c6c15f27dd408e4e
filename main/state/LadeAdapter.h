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

    void zetLadeVraag(std::optional<DialoogVraag> vraag) override
    {
        if (vraag)
            m_panelen.stelVraag(std::move(*vraag));
        else
            m_panelen.sluitVraag();
    }

private:
    PanelenStaat& m_panelen;
};
