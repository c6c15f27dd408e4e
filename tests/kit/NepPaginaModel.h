#pragma once

#include "core/PaginaModel.h"

#include <QObject>

#include <functional>

// A page's model that saves and takes Escape as the test says: without a
// `bewaar` the save never answers, without an `escape` Escape passes by.
struct NepPaginaModel : QObject, PaginaModel {
    std::function<void(std::function<void(bool)>)> bewaar;
    std::function<bool()> escape;

    void bewaarWijzigingen(std::function<void(bool)> klaar) override
    {
        if (bewaar)
            bewaar(std::move(klaar));
    }
    bool neemEscape() override { return escape && escape(); }
};
