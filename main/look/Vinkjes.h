#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The small fixed images of the tri-state check box, the radio button and the
// showfile check box. They do not follow the theme. Painted here at the
// display's scale on first use and kept; main thread only.
namespace Vinkjes {

enum class Soort {
    bulk,    // tri-state check box, 17 points
    radio,   // 16 points
    vinkvak, // check box, 17 points
};

// The eight keys of a table, such as "actief.aan" or "inactief.uitUit".
QStringList sleutels(Soort soort);

// "actief." or "inactief.", the state ("aan", "uit", "half"), then "Uit"
// when the control is disabled.
QString sleutel(bool actief, const QString& stand, bool uit);

// Side of the image in points.
int punten(Soort soort);

// The image of a key at scale pixels per point (its device pixel ratio set);
// a null image for a key the table does not hold. "uit" and "uitUit" are one
// image for both window states.
QImage beeld(Soort soort, const QString& sleutel, qreal schaal = 2);

} // namespace Vinkjes
