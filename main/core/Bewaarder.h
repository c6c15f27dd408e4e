#pragma once

#include <QString>

#include <optional>

// Stores one screen choice the moment it changes: the models of the screen
// call it, the screen state writes the store, mirrors it and marks it changed.
class Bewaarder {
public:
    virtual ~Bewaarder() = default;
    // Without a value the key is removed.
    virtual void bewaar(const QString& sleutel, const std::optional<QString>& waarde) = 0;
};
