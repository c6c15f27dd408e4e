#pragma once

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>

#include <algorithm>

// List orders in which equal keys keep the order they came in (a merge sort).
namespace StabieleVolgorde {

// The platform's localized comparison of names in a locale: case and accents
// count, after the letters themselves.
QCollator vergelijker(const QLocale& locale = QLocale());

// Largest key first.
template<typename T, typename Sleutel>
void grootsteEerst(QList<T>& lijst, Sleutel sleutel)
{
    std::stable_sort(lijst.begin(), lijst.end(),
                     [&sleutel](const T& a, const T& b) { return sleutel(a) > sleutel(b); });
}

// Ascending by name, as the collator compares them.
template<typename T, typename Naam>
void opNaam(QList<T>& lijst, Naam naam, const QCollator& vergelijk)
{
    std::stable_sort(lijst.begin(), lijst.end(),
                     [&](const T& a, const T& b) { return vergelijk.compare(naam(a), naam(b)) < 0; });
}

} // namespace StabieleVolgorde
