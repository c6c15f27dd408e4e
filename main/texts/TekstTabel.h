#pragma once

#include <array>
#include <span>

// The rows of the data files beside this header, compiled in by the build
// (generator/tekstgenerator.cpp). Read them through Teksten and Vertaler; the
// rows themselves are for those two and for the tests.

// teksten.tsv: key, Dutch text, English text.
std::span<const std::array<const char*, 3>> tekstRijen();

// taalnamen.tsv: language code, then its name in German, French, Spanish,
// Italian and Portuguese.
std::span<const std::array<const char*, 6>> taalNaamRijen();
