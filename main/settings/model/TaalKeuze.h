#pragma once

#include <QString>

// Switching the interface language: stored, told to the engine and announced.
// The screen does it; the system page only asks.
class TaalKeuze {
public:
    virtual ~TaalKeuze() = default;

    virtual void zetTaal(const QString& code) = 0;
};
