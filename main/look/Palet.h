#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The operator's colours are stored as #RRGGBB texts; these tables turn a stored
// text into the text to show in the current theme. Texts in, texts out; turn the
// result into a colour with Kleur::hex just before drawing.
namespace Palet {

struct BenoemdeKleur {
    QString naam;
    QString donker; // the stored, canonical form
    QString licht;  // its twin for the light theme
};

// The ten named colours offered for channels, groups, the chat and other computers.
const QList<BenoemdeKleur>& benoemdeKleuren();
// Their dark colours in order.
const QStringList& keuzeKleuren();
const QString& standaardHex();
// The ten keyword-group colours; a new group takes the first one still free.
const QStringList& keuzeLijst();

// The theme switches, read so that the caller redraws when they change.
bool isLicht();
bool isCvd();

// A colour of another set (alias, light twin, colour-blind variant) as the named
// colour it stands for; other texts come back unchanged, in their own case.
std::optional<QString> canoniekeHex(const std::optional<QString>& tekst);
// The name of a colour the palettes offer (a named colour in any of its forms,
// a status colour) in the interface language, as a screen reader reads the
// swatch; any other colour is the operator's own.
QString naam(const QString& tekst);
// A named colour as shown in the given theme.
std::optional<QString> normaliseerHex(const std::optional<QString>& tekst, bool licht, bool cvd);
// A keyword or status colour as shown in the given theme.
QString toonHex(const QString& tekst, bool licht = isLicht(), bool cvd = isCvd());
// In the light theme, darkened until it reads on white (lower-case result).
QString aangepasteKleur(const QString& tekst, bool licht = isLicht());

} // namespace Palet
