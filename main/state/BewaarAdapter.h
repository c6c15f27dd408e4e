#pragma once

#include "core/Bewaarder.h"
#include "observation/Waarneming.h"

#include <QString>

#include <functional>
#include <optional>

// Stores a screen choice for every model: writes the screen store, mirrors the
// key through the owner's hook and marks the store changed.
class BewaarAdapter : public Bewaarder {
public:
    using Hook = std::function<void(const QString& sleutel, const std::optional<QString>& waarde)>;

    BewaarAdapter(const Waarneming::AltijdVeld<Hook>& hook, Waarneming::Veld<bool>& gewijzigd)
        : m_hook(hook)
        , m_gewijzigd(gewijzigd)
    {
    }

    void bewaar(const QString& sleutel, const std::optional<QString>& waarde) override;

private:
    const Waarneming::AltijdVeld<Hook>& m_hook;
    Waarneming::Veld<bool>& m_gewijzigd;
};
