#pragma once

// Experimental features on or off: one flag for the whole program, kept in the
// preferences. The system page and the information page both show it and
// follow a change made on the other at once.
namespace Experimenteel {

inline constexpr const char* sleutel = "QNExperimenteleFuncties";

// Off while the key is missing or holds anything but 1 or true. Read under
// observation: the reader is run again after a change through zet().
bool aan();
// Stores the flag; false when the preferences could not be written (readers
// are told all the same, and read what the file holds).
bool zet(bool aan);

} // namespace Experimenteel
