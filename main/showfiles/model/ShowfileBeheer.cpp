// Deleting, moving and revealing showfiles, removing folders, and showfiles as
// plain files: import, opening from outside and export.
#include "showfiles/model/ShowfileStaat.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "core/Woordenlijst.h"
#include "platform/Leesplek.h"
#include "platform/Schrijfplek.h"
#include "showfiles/model/ShowfilePad.h"
#include "texts/Teksten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

namespace {

using Uitslag = std::function<void(std::optional<QString>)>;

// A file larger than this is no showfile; reading it whole would only cost memory.
constexpr qint64 maxShowfileBytes = 32 * 1024 * 1024;

// No text means success. The check matters because calling an empty std::function throws.
void geef(const Uitslag& klaar, std::optional<QString> tekst)
{
    if (klaar)
        klaar(std::move(tekst));
}

// The form in which names are compared for being taken: " Gig " and "gig" count as the same name.
QString genormaliseerd(const QString& naam)
{
    return zonderRandWit(naam).toLower();
}

} // namespace

void ShowfileStaat::verwijderShowfile(const QString& id, Uitslag klaar)
{
    // An id that is not in the list is itself sent as the path.
    const auto gevonden = showfileMetIdOfPad(id);
    const QString pad = gevonden ? gevonden->pad() : id;
    QPointer<ShowfileStaat> zelf(this);
    schrijver().handel(QStringLiteral("DELETE"), QStringLiteral("showfile"), {{QStringLiteral("path"), pad}}, std::nullopt,
                       this, [zelf, id, pad, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
                       // The answer comes later, when this object may be gone; then nothing is
                       // touched and klaar is not called either.
                       if (!zelf)
                           return;
                       // Gone from the folder: Ctrl+S must not bring it back under the old name.
                       const auto actief = zelf->actieveShowfile.ongevolgd();
                       // The active showfile may be known by its id or by its path, so both are
                       // compared. After an error it stays active.
                       if (!zelf->motorFout(g) && actief && (actief->id == id || actief->id == pad))
                           zelf->actieveShowfile = std::nullopt;
                       // The list is loaded again after a failure as well, and klaar waits for
                       // that, so the caller does not act on the old list.
                       zelf->laadShowfiles([zelf, g, klaar] {
                           if (!zelf)
                               return;
                           const auto fout = zelf->motorFout(g);
                           geef(klaar, fout ? std::optional<QString>(zelf->mislukt(fout->tekst)) : std::nullopt);
                       });
                   });
}

void ShowfileStaat::verplaatsShowfile(const QString& id, const std::optional<QString>& naarMap, Uitslag klaar,
                                      std::function<void(const QString&)> verplaatst)
{
    const auto gevonden = showfileMetIdOfPad(id);
    const QString pad = gevonden ? gevonden->pad() : id;
    // No folder becomes the empty text, which stands for the top level. It goes through the same
    // check as a named folder.
    const QString map = zonderRandWit(naarMap.value_or(QString()));
    // Refused before any request is made; klaar then runs at once, inside this call.
    if (!ShowfilePad::isGeldigeMap(map))
        return geef(klaar, mislukt(tekst(QStringLiteral("showfiles.ongeldig"))));
    QPointer<ShowfileStaat> zelf(this);
    schrijver().handel(
        QStringLiteral("POST"), QStringLiteral("showfile/move"), {},
        QJsonObject{{QStringLiteral("path"), pad}, {QStringLiteral("folder"), map}}, this,
        [zelf, id, pad, map, klaar = std::move(klaar), verplaatst = std::move(verplaatst)](const InstelSchrijver::Gedaan& g) {
            if (!zelf)
                return;
            const auto fout = zelf->motorFout(g);
            std::optional<QString> nieuw;
            if (!fout) {
                // The session saved over the moved file follows it, or Ctrl+S would bring back the old copy.
                const auto actief = zelf->actieveShowfile.ongevolgd();
                // The new path is taken from the engine's answer and not put together here. It
                // becomes the id of the active showfile, while the name stays as it was.
                nieuw = Strikt::tekst(g.object(), QLatin1String("path"));
                if (actief && nieuw && (actief->id == id || actief->id == pad))
                    zelf->actieveShowfile = ActieveShowfile{
                        *nieuw, actief->naam, map.isEmpty() ? std::nullopt : std::optional<QString>(map)};
            }
            // fout and nieuw are worked out before the reload and carried along, so the active
            // showfile is already right while the list is being replaced.
            zelf->laadShowfiles([zelf, fout, nieuw, klaar, verplaatst] {
                if (!zelf)
                    return;
                if (!fout) {
                    // verplaatst runs before klaar and after the reload, so the new path can be
                    // looked up in the fresh list by then.
                    if (nieuw && verplaatst)
                        verplaatst(*nieuw);
                    return geef(klaar, std::nullopt);
                }
                // A name already taken in the target folder gets its own text; other errors show
                // the engine's text through mislukt().
                if (fout->code == QLatin1String("exists"))
                    return geef(klaar, zelf->tekst(QStringLiteral("showfiles.bestaatAl")));
                geef(klaar, zelf->mislukt(fout->tekst));
            });
        });
}

void ShowfileStaat::verwijderMap(const QString& pad, Uitslag klaar)
{
    const QString schoon = zonderRandWit(pad);
    // Nothing to remove counts as done: klaar hears success and no request goes out.
    if (schoon.isEmpty())
        return geef(klaar, std::nullopt);
    // Never a request for a folder that could lie outside the showfiles folder.
    if (!ShowfilePad::isGeldigeMap(schoon))
        return geef(klaar, mislukt(tekst(QStringLiteral("showfiles.ongeldig"))));
    QPointer<ShowfileStaat> zelf(this);
    schrijver().handel(QStringLiteral("DELETE"), QStringLiteral("folder"), {{QStringLiteral("path"), schoon}}, std::nullopt,
                       this, [zelf, schoon, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
                       if (!zelf)
                           return;
                       const auto fout = zelf->motorFout(g);
                       // Its showfiles moved to the top, perhaps renamed: the active one is no longer known.
                       const auto actief = zelf->actieveShowfile.ongevolgd();
                       const QString actiefMap = actief ? actief->map.value_or(QString()) : QString();
                       // The added "/" keeps whole folder names apart: removing "tour" touches
                       // "tour" and "tour/north", but not "tour2". Without an active showfile
                       // actiefMap is empty and cannot match, since schoon is not empty here.
                       if (!fout && (actiefMap == schoon || actiefMap.startsWith(schoon + QLatin1Char('/'))))
                           zelf->actieveShowfile = std::nullopt;
                       zelf->laadShowfiles([zelf, fout, klaar] {
                           if (!zelf)
                               return;
                           geef(klaar, fout ? std::optional<QString>(zelf->mislukt(fout->tekst)) : std::nullopt);
                       });
                   });
}

void ShowfileStaat::toonShowfileInMap(const Showfile& showfile)
{
    motorPost(QStringLiteral("showfile/reveal"), QJsonObject{{QStringLiteral("path"), showfile.pad()}});
}

// Gives the file's own name when it is free in the target folder, else that name with a word in
// brackets, else with a number too. It judges by the lists in memory, so they must have been
// loaded just before, as importeerInhoud does.
QString ShowfileStaat::uniekeImportNaam(const QJsonObject& inhoud, const std::optional<QString>& map) const
{
    const auto eigen = Strikt::tekst(inhoud, QLatin1String("name"));
    // A missing or empty name, or one that is no text, is replaced by a general one.
    const QString basis = eigen && !eigen->isEmpty() ? *eigen : tekst(QStringLiteral("app.geimporteerd"));
    const QString doel = map.value_or(QString());
    QSet<QString> bezet;
    // Unreadable showfiles count too: they also occupy a name, and saving over one would replace
    // it.
    for (const QList<Showfile>* lijst : {&showfiles.ongevolgd(), &onleesbareShowfiles.ongevolgd()})
        for (const Showfile& s : *lijst)
            if (Strikt::tekst(s.ruw(), QLatin1String("folder")).value_or(QString()) == doel)
                bezet.insert(genormaliseerd(Strikt::tekst(s.ruw(), QLatin1String("name")).value_or(QString())));
    // The autosave slot is never an imported showfile's: the next pass would overwrite it.
    if (doel.isEmpty())
        bezet.insert(genormaliseerd(autosaveNaam()));
    const QString woord = tekst(QStringLiteral("showfiles.geimporteerdWoord"));
    // The test uses the normalised form, but the name is returned as written, capitals and edge
    // blanks included.
    if (!bezet.contains(genormaliseerd(basis)))
        return basis;
    const QString eerste = basis + QStringLiteral(" (") + woord + QLatin1Char(')');
    if (!bezet.contains(genormaliseerd(eerste)))
        return eerste;
    // Numbering starts at 2 because the form without a number is the first. With "Gig" and "Gig
    // (w)" taken, where w is the word, the next tries are "Gig (w 2)" and "Gig (w 3)".
    for (int n = 2;; ++n) {
        const QString kandidaat = basis + QStringLiteral(" (") + woord + QLatin1Char(' ') + Teksten::aantal(n)
            + QLatin1Char(')');
        if (!bezet.contains(genormaliseerd(kandidaat)))
            return kandidaat;
    }
}

// Loads the list, picks a free name, saves, and loads the list again. klaar gets the name that was
// chosen, which may differ from the one in the file, and the error text if saving failed.
void ShowfileStaat::importeerInhoud(const QJsonObject& inhoud, const std::optional<QString>& map,
                                    std::function<void(QString, std::optional<QString>)> klaar)
{
    // An empty folder is treated as none, so both mean the top level.
    const std::optional<QString> doel = map && !map->isEmpty() ? map : std::nullopt;
    const QString voorvoegsel = tekst(QStringLiteral("showfiles.importMislukt"));
    QPointer<ShowfileStaat> zelf(this);
    // The name is made unique against the folder as it is now: the engine overwrites
    // on a save, so a stale list would let the import replace a showfile.
    laadShowfiles([zelf, inhoud, doel, voorvoegsel, klaar = std::move(klaar)]() mutable {
        if (!zelf)
            return;
        // Must stay inside this callback: only here are the lists the name is checked against
        // fresh.
        const QString naam = zelf->uniekeImportNaam(inhoud, doel);
        QJsonObject content = inhoud;
        // Where a file lay and what it was called there is the engine's to say, never the file's.
        for (const char* sleutel : {"folder", "path", "id"})
            content.remove(QLatin1String(sleutel));
        // The chosen name replaces the file's own inside the content as well, so the record and
        // the request carry the same one.
        content.insert(QStringLiteral("name"), naam);
        // Kept within the bounds a load would apply anyway.
        if (const auto woorden = Strikt::teksten(content.value(QLatin1String("vocab"))))
            content.insert(QStringLiteral("vocab"), QJsonArray::fromStringList(Woordenlijst::begrens(*woorden).woorden));
        const QJsonObject body{{QStringLiteral("name"), naam},
                               {QStringLiteral("folder"), doel.value_or(QString())},
                               {QStringLiteral("content"), content}};
        zelf->schrijver().handel(QStringLiteral("POST"), QStringLiteral("showfile"), {}, body, zelf,
                       [zelf, naam, voorvoegsel, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
                           if (!zelf)
                               return;
                           // This second load puts the new showfile in the list before klaar runs;
                           // importeerGelezen looks it up there by name.
                           zelf->laadShowfiles([zelf, g, naam, voorvoegsel, klaar] {
                               if (!zelf)
                                   return;
                               const auto fout = zelf->motorFout(g);
                               if (klaar)
                                   klaar(naam, fout ? std::optional<QString>(voorvoegsel + QLatin1Char(' ')
                                                                             + fout->tekst)
                                                    : std::nullopt);
                           });
                       });
    });
}

// Only starts the read and returns; importeerGelezen carries on once the result is in. If this
// object is gone by then, klaar is not called.
void ShowfileStaat::importeerShowfile(const QString& pad, std::function<void()> klaar)
{
    QPointer<ShowfileStaat> zelf(this);
    // Read off the main thread and only a regular file: a pipe or a hung volume
    // named like a showfile must not freeze the window, now or at the next launch.
    Leesplek::leesBestandLos(pad, maxShowfileBytes, this,
                             [zelf, pad, klaar = std::move(klaar)](Leesplek::Bestand bestand) mutable {
                                 if (zelf)
                                     zelf->importeerGelezen(pad, bestand, std::move(klaar));
                             });
}

// Ends in one of three ways: a message because the file cannot be used, the loading of a showfile
// that is already in the list, or an import followed by loading the new one. klaar is passed along
// each of these paths and called at its end.
void ShowfileStaat::importeerGelezen(const QString& pad, const Leesplek::Bestand& bestand, std::function<void()> klaar)
{
    // Holds klaar by reference, so it may only be used before klaar is moved into the callback of
    // laadShowfiles below.
    const auto einde = [&klaar] {
        if (klaar)
            klaar();
    };
    using U = Leesplek::Bestand::Uitslag;
    if (bestand.uitslag == U::teGroot || bestand.uitslag == U::geenBestand) {
        toonBewaarFout(tekst(bestand.uitslag == U::teGroot ? QStringLiteral("showfiles.teGroot")
                                                            : QStringLiteral("showfiles.geenBestand")),
                       FoutBij::openen);
        return einde();
    }
    // Broken JSON and a top level that is no object both give an empty object here, which the test
    // for a name then turns away.
    const QJsonObject inhoud = QJsonDocument::fromJson(bestand.inhoud).object();
    if (bestand.uitslag != U::gelezen || !JS::alsBool(inhoud.value(QLatin1String("name")))) {
        toonBewaarFout(tekst(QStringLiteral("modals.kanBestandNietLezen")), FoutBij::openen);
        return einde();
    }

    QPointer<ShowfileStaat> zelf(this);
    laadShowfiles([zelf, pad, inhoud, klaar = std::move(klaar)]() mutable {
        if (!zelf)
            return;
        // Loads with everything the showfile holds, without asking which parts to take.
        const auto laad = [zelf](const Showfile& s, std::function<void()> klaar) {
            zelf->pasShowfileToe(s, aanwezigeCategorieen(s), std::move(klaar));
        };
        // Links resolved on both sides: a file reached through one still lies in the folder.
        const QString bestand = QFileInfo(pad).canonicalFilePath();
        const QString map = zelf->showfilesMap.ongevolgd().isEmpty()
            ? QString()
            : QFileInfo(zelf->showfilesMap.ongevolgd()).canonicalFilePath();
        // canonicalFilePath() gives an empty text for a path that does not exist, so both are
        // tested first: with an empty map, any path starting with "/" would seem to lie in the
        // folder. The added "/" keeps a neighbour such as "shows2" out of "shows".
        if (!map.isEmpty() && !bestand.isEmpty() && bestand.startsWith(map + QLatin1Char('/'))) {
            // The + 1 skips the slash: "/m/shows/a/b.json" in "/m/shows" gives "a/b.json".
            const QString relatief = bestand.mid(map.size() + 1);
            // A file that is already a listed showfile is loaded as it is; importing it would make
            // a second copy.
            for (const Showfile& s : zelf->showfiles.ongevolgd())
                if (s.pad() == relatief || s.pad() == bestand || s.id() == relatief)
                    return laad(s, std::move(klaar));
        }
        // Reached for a file outside the folder, and also for one inside it that the list does not
        // have. The import goes to the top level.
        zelf->importeerInhoud(inhoud, std::nullopt,
                              [zelf, laad, klaar = std::move(klaar)](QString naam, std::optional<QString> fout) mutable {
                                  if (!zelf)
                                      return;
                                  if (fout) {
                                      // It carries its own "Import failed:".
                                      zelf->toonBewaarFout(*fout, FoutBij::eigen);
                                  } else {
                                      // Searches by the name that came back, and only at the top
                                      // level, where the import was put; a showfile of the same
                                      // name in a folder is passed over.
                                      for (const Showfile& s : zelf->showfiles.ongevolgd())
                                          if (Strikt::tekst(s.ruw(), QLatin1String("name")) == naam
                                              && Strikt::tekst(s.ruw(), QLatin1String("folder")).value_or(QString())
                                                     .isEmpty())
                                              return laad(s, std::move(klaar));
                                  }
                                  // Reached after an error, or when the new showfile is not in the
                                  // list. A successful load has already returned with klaar moved
                                  // along, so klaar is not called twice.
                                  if (klaar)
                                      klaar();
                              });
    });
}

QString ShowfileStaat::exportNaam(const Showfile& showfile)
{
    static const QRegularExpression wit(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression anders(QStringLiteral("[^a-zA-Z0-9\\-_]"));
    QString naam = Strikt::tekst(showfile.ruw(), QLatin1String("name")).value_or(QString());
    // Blanks become dashes before the other characters are removed, or words would run together.
    // "Mijn  Show!" becomes "Mijn-Show!", then "Mijn-Show", then "mijn-show.json".
    naam.replace(wit, QStringLiteral("-"));
    naam.remove(anders);
    naam = naam.toLower();
    // A name made up entirely of removed characters, such as one in Chinese script, leaves nothing
    // and falls back to "showfile.json".
    return (naam.isEmpty() ? QStringLiteral("showfile") : naam) + QStringLiteral(".json");
}

// Writes the raw record as it stands, including keys this program does not read. A path or folder
// in it does no harm on the way back, since importeerInhoud removes them.
bool ShowfileStaat::exporteerNaar(const Showfile& showfile, const QString& pad)
{
    // Indented, keys sorted (QJsonObject keeps them so) and "/" left as it is.
    const QByteArray tekst = QJsonDocument(showfile.ruw()).toJson(QJsonDocument::Indented);
    if (Schrijfplek::schrijfHeel(pad, tekst))
        return true;
    // The local tekst hides the method of that name, hence this->.
    toonBewaarFout(this->tekst(QStringLiteral("showfiles.exportMislukt")), FoutBij::eigen);
    return false;
}
