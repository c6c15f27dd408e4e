#pragma once

#include <QString>

// What a support person asks about the computer.
namespace Machine {

// The model name ("MacBookPro18,3" on a computer; the firmware's product name
// elsewhere); empty when the system does not say.
QString model();

// The system version: major.minor, with .patch when it is 1 or more, on a computer;
// the distribution's name and version elsewhere.
QString systeemVersie();

} // namespace Machine
