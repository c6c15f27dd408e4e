#include "settings/model/Alertinstellingen.h"

#include <algorithm>
#include <cmath>

namespace Alertinstellingen {

namespace {

// An option id as a whole number, only when it is one exactly and fits.
std::optional<int> geheel(const QString& id)
{
    bool ok = false;
    const int n = id.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

const QList<double>& intensiteiten()
{
    static const QList<double> stappen{0.25, 0.4, 0.55, 0.75, 1.0};
    return stappen;
}

int intensiteitStap(const Weergave::Waarden& weergave)
{
    const double waarde = weergave.flitsSterkte();
    int beste = 0;
    for (int i = 1; i < intensiteiten().size(); ++i)
        if (std::abs(intensiteiten()[i] - waarde) < std::abs(intensiteiten()[beste] - waarde))
            beste = i;
    return beste;
}

std::optional<int> aantalKeuze(const Weergave::Waarden& weergave)
{
    const double waarde = weergave.flitsAantalGetal();
    for (int n = 1; n <= maxAantalKeuze; ++n)
        if (waarde == n)
            return n;
    return std::nullopt;
}

double intensiteitVoor(const QString& id)
{
    const int i = geheel(id).value_or(0);
    return intensiteiten().value(i >= 0 && i < intensiteiten().size() ? i : 0);
}

int aantalVoor(const QString& id)
{
    // The flash lasts about 0.4 s per pulse: a stray id must not hold the screen.
    return std::clamp(geheel(id).value_or(1), 1, 10);
}

} // namespace Alertinstellingen
