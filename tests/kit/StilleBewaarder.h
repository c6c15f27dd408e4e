#pragma once

#include "core/Bewaarder.h"

// A store that keeps nothing, for a model whose writes the test does not read.
struct StilleBewaarder : Bewaarder {
    void bewaar(const QString&, const std::optional<QString>&) override {}
};
