#pragma once

#include <QString>
#include <QStringList>

// The bounds a vocabulary word keeps on its way in, whatever brings it: a word
// file, a showfile. The list goes to the engine whole and each word is drawn
// as a chip, so one huge word would cost both.
namespace Woordenlijst {

// The list holds at most this many words, however they come; each at most
// this many UTF-16 units.
inline constexpr int maxWoorden = 2000;
inline constexpr int maxLengte = 100;

// Not too long and free of control characters (a tab aside); the word as trimmed.
bool neemtAan(const QString& woord);

struct Begrensd {
    QStringList woorden;
    int overgeslagen = 0; // too long, control characters, or over the cap
};
// The words trimmed, the empty ones dropped, those it does not take counted,
// and at most `hoogstens` kept.
Begrensd begrens(const QStringList& woorden, int hoogstens = maxWoorden);

} // namespace Woordenlijst
