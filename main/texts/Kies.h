#pragma once

#include <QString>

// Picks a native message text for the interface language: Dutch for "nl",
// otherwise the English text through the translator.
QString kies(const QString& nl, const QString& en);
