#pragma once

#include "look/TekstZetsel.h"
#include "transcript/model/Trefwoord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Keyword tests and the marking of a text for drawing. Pure functions.
namespace Trefwoorden {

// Whether the text holds one of the keywords as a whole word or phrase: compared per
// user-perceived character on lower-cased, canonically composed text, with no letter
// or digit right before or after. Keywords are trimmed of spaces and tabs.
bool zoek(const QString& tekst, const QStringList& woorden);

// The keywords of the groups with their flash, respectively sound, flag on, in order.
QStringList flitsWoorden(const QList<TrefwoordGroep>& groepen);
QStringList geluidWoorden(const QList<TrefwoordGroep>& groepen);

// What a final text hits, in one pass over the groups.
struct Beoordeling {
    qsizetype groep = -1; // the first group whose keywords hit
    QString trefwoord;    // that group's first keyword hitting on its own, as typed
    bool flits = false;   // a keyword of a group with its flash flag hits
    bool geluid = false;  // a keyword of a group with its sound flag hits
};
Beoordeling beoordeel(const QString& tekst, const QList<TrefwoordGroep>& groepen);

} // namespace Trefwoorden

// One stretch of a marked text, as offsets into the original text. The stretches
// of one marking follow each other and together cover the text exactly.
struct MarkDeel {
    enum class Soort {
        geen,      // plain text
        trefwoord, // a keyword: `kleur` on that colour at 0.24, or the active-hit look
        zoek,      // a search match: the row colour on the focus fill, or the active-hit look
    };
    qsizetype begin = 0;
    qsizetype lengte = 0;
    Soort soort = Soort::geen;
    QString kleur; // the keyword's display colour; empty otherwise
    bool actief = false;

    QString van(const QString& tekst) const { return tekst.mid(begin, lengte); }
    bool operator==(const MarkDeel&) const = default;
};

namespace Markeren {

// The search text as it is marked and counted: spaces and tabs around it dropped.
QString zoekKern(const QString& zoek);

struct Reeks {
    QString tekst;
    std::optional<QString> kleur;
    bool operator==(const Reeks&) const = default;
};

// The colour of one word: the first group holding it as a keyword (untrimmed), "#D8972B" when that group has none.
std::optional<QString> trefwoordKleur(const QString& woord, const QList<TrefwoordGroep>& groepen);
// The text as alternating plain stretches and single coloured words.
QList<Reeks> kleurReeksen(const QString& tekst, const QList<TrefwoordGroep>& groepen, bool licht);
// Keyword marks only.
QList<MarkDeel> trefwoordDelen(const QString& tekst, const QList<TrefwoordGroep>& groepen, bool actief);
// Keyword marks with every match of the search text on top.
QList<MarkDeel> delen(const QString& tekst, const QList<TrefwoordGroep>& groepen, const QString& zoek, bool actief);

// The marks as the typesetter's parts in the theme in force; `kleur` and `gewicht` are the
// row's text colour and weight, used for search matches. Call while laying out, never keep.
QList<TekstDeel> alsTekstDelen(const QString& tekst, const QList<MarkDeel>& marks, const QColor& kleur, Gewicht gewicht);
QList<TekstDeel> delen(const QString& tekst, const QList<TrefwoordGroep>& groepen, const QString& zoek, bool actief,
                       const QColor& kleur, Gewicht gewicht);

} // namespace Markeren
