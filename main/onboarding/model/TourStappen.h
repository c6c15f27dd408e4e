#pragma once

#include "core/Weergave.h"
#include "onboarding/model/TourStap.h"

#include <QList>
#include <QString>

// The two tours as step lists, built anew for every draw so the texts follow the
// language and the variant sentences the groups and display settings.
namespace TourStappen {

// What the lists read of the screen.
struct Bron {
    QString taal {}; // interface language of the texts
    bool geenGroepen = true;
    Weergave::Waarden weergave {}; // the display settings
};

// "full" gives the full tour; any other mode the quick one.
QList<TourStap> stappen(const QString& modus, const Bron& bron);

} // namespace TourStappen
