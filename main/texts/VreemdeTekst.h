#pragma once

#include <QString>
#include <QStringView>

// Words the program did not write itself (an engine's or another computer's
// reason for a failure) made fit to stand in one of its own sentences. Such a
// text may hold direction controls that would reorder the sentence around it,
// control characters that break a label or draw as boxes, nothing visible at
// all, or megabytes: every place that shows one takes it through here first.
namespace VreemdeTekst {

// At most this many characters as the reader counts them (grapheme clusters),
// and this many UTF-16 units, are kept; a longer text ends in "…".
inline constexpr qsizetype maxTekens = 200;
inline constexpr qsizetype maxEenheden = 400;

// The text with its own direction controls, control and invisible format
// characters, lone surrogates and noncharacters dropped, every run of white
// space (line breaks too) one space, trimmed, bounded without cutting a
// character, and isolated as to direction (FSI … PDI), so it never reorders
// the words around it. Empty when nothing visible is left: the caller then
// gives its own reason. Taking a cleaned text again gives it unchanged.
QString schoon(QStringView ruw);

} // namespace VreemdeTekst
