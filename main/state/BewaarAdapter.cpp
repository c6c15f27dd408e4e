/*
 * Writes the key to the store first, then calls the hook, then marks the change.
 */
#include "state/BewaarAdapter.h"

#include "core/SchermOpslag.h"

void BewaarAdapter::bewaar(const QString& sleutel, const std::optional<QString>& waarde)
{
    SchermOpslag::zet(sleutel, waarde);
    // The hook may be empty, and calling an empty std::function would throw.
    if (const Hook& hook = m_hook.ongevolgd())
        hook(sleutel, waarde);
    m_gewijzigd = true;
}
