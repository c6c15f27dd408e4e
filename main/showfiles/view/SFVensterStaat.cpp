/*
 * Keeps the state of the showfile window and turns what the user does there into calls on
 * m_showfiles. The folder rail and the lists are computed on demand from the readable files, the
 * unreadable files and extraMappen, filtered by gekozenMap. A save starts in opslaan, which either
 * finds a clash itself or asks the engine; a clash sets overschrijfId and waits for vervang, and
 * both roads end in bewaarNu. bewaarDoel carries the checked folder along that road, with an empty
 * string for the root and no value when nothing is pending. Results come back in callbacks, so
 * controleBezig, bewaarBezig and bezig hold off a second start until then.
 */
#include "showfiles/view/SFVensterStaat.h"

#include "showfiles/model/ShowfilePad.h"
#include "showfiles/view/SFVolgorde.h"
#include "texts/Teksten.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A showfile file larger than this is no showfile.
constexpr qint64 maxImportBytes = 32 * 1024 * 1024;

// The tolerant truth test of engine values: empty lists and objects pass.
bool waar(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // NaN differs from itself, so it counts as false, just like 0.
        return d == d && d != 0;
    }
    case QJsonValue::String: return !v.toString().isEmpty();
    case QJsonValue::Array:
    case QJsonValue::Object: return true;
    default: return false;
    }
}

// Folds the two spellings of "no folder", no value and an empty string, into no value.
std::optional<QString> alsMap(const std::optional<QString>& map)
{
    if (map && !map->isEmpty())
        return map;
    return std::nullopt;
}

} // namespace

SFVensterStaat::SFVensterStaat(ShowfileStaat& showfiles, QObject* ouder)
    : EigenModel(ouder)
    , m_showfiles(showfiles)
{
    // Replace goes where the prompt was asked: another folder asks again.
    gekozenMap.bijOpslag([this](const QString& oud) {
        // Runs after the new value is stored, so oud is the folder before it. Choosing the same
        // folder again keeps an open prompt.
        if (oud != gekozenMap.ongevolgd())
            vraagWeg();
    });
}

// Folders have no list of their own: they follow from the files in them, readable or not, plus
// extraMappen for folders that hold none yet. Each path comes out once, in order of first sight.
QStringList SFVensterStaat::alleMappen() const
{
    QStringList uit;
    const auto voeg = [&uit](const std::optional<QString>& map) {
        if (map && !uit.contains(*map))
            uit.append(*map);
    };
    for (const Showfile& s : m_showfiles.showfiles())
        voeg(s.map());
    for (const Showfile& s : m_showfiles.onleesbareShowfiles())
        voeg(s.map());
    for (const QString& m : extraMappen())
        voeg(m);
    return uit;
}

// "All" and "no folder" are both rail keys and not paths, so a save or import made under either
// goes to the root.
std::optional<QString> SFVensterStaat::doelMap() const
{
    const QString m = gekozenMap();
    if (m == alle() || m == geen())
        return std::nullopt;
    return m;
}

QString SFVensterStaat::hoofdmapStuk() const
{
    // Skipping empty parts makes a trailing slash harmless: "/shows/live/" gives "live".
    const QStringList stukken = m_showfiles.showfilesMap().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return stukken.isEmpty() ? QString() : stukken.last();
}

QList<Showfile> SFVensterStaat::zonderMap() const
{
    QList<Showfile> uit;
    for (const Showfile& s : m_showfiles.showfiles())
        if (!s.map())
            uit.append(s);
    return uit;
}

namespace {

QList<Showfile> inMap(const QList<Showfile>& lijst, const QString& gekozen)
{
    if (gekozen == SFVensterStaat::alle())
        return lijst;
    QList<Showfile> uit;
    // A file without a folder never equals a chosen path, as an empty optional differs from every
    // string.
    for (const Showfile& s : lijst)
        if (gekozen == SFVensterStaat::geen() ? !s.map() : s.map() == gekozen)
            uit.append(s);
    return uit;
}

} // namespace

QList<Showfile> SFVensterStaat::zichtbaar() const
{
    return SFVolgorde::leesbaar(inMap(m_showfiles.showfiles(), gekozenMap()));
}

QList<Showfile> SFVensterStaat::zichtbaarOnleesbaar() const
{
    return SFVolgorde::onleesbaar(inMap(m_showfiles.onleesbareShowfiles(), gekozenMap()));
}

QList<Showfile::MapKnoop> SFVensterStaat::mapRijen() const
{
    const QSet<QString> dicht = ingeklapt();
    QList<Showfile::MapKnoop> uit;
    for (const Showfile::MapKnoop& k : Showfile::mapBoom(alleMappen())) {
        bool verborgen = false;
        // One collapsed ancestor at any level hides the row, also when the folders between are
        // open.
        for (const QString& v : Showfile::voorouders(k.pad))
            verborgen = verborgen || dicht.contains(v);
        if (!verborgen)
            uit.append(k);
    }
    return uit;
}

// Counts readable files directly in the folder: a file in "Tour/Dag 1" adds nothing to "Tour".
int SFVensterStaat::aantalIn(const QString& pad) const
{
    int n = 0;
    for (const Showfile& s : m_showfiles.showfiles())
        n += s.map() == pad ? 1 : 0;
    return n;
}

// Unlike zonderMap this looks at unreadable files too, so a root holding nothing but those still
// answers true.
bool SFVensterStaat::heeftGeenMapItem() const
{
    for (const QList<Showfile>* lijst : {&m_showfiles.showfiles(), &m_showfiles.onleesbareShowfiles()})
        for (const Showfile& s : *lijst)
            if (!s.map())
                return true;
    return false;
}

// Looks the id up afresh in the readable files, so a selection whose file has gone, or is
// unreadable, gives no value.
std::optional<Showfile> SFVensterStaat::gekozenShowfile() const
{
    const auto id = geselecteerd();
    if (!id)
        return std::nullopt;
    for (const Showfile& s : m_showfiles.showfiles())
        if (s.id() == *id)
            return s;
    return std::nullopt;
}

// True when each category the showfile holds is ticked. The category macnaam is passed over, as
// selecteer never ticks it, and a showfile with nothing to tick gives false.
bool SFVensterStaat::allesGekozen() const
{
    const auto s = gekozenShowfile();
    if (!s)
        return false;
    bool iets = false;
    for (const Showfile::Categorie c : Showfile::categorieen()) {
        if (c == Showfile::Categorie::macnaam || !s->heeft(c))
            continue;
        iets = true;
        if (!cats().contains(Showfile::categorieId(c)))
            return false;
    }
    return iets;
}

// The selected file may not be in the new folder, so the selection and the open move choice end
// with the switch.
void SFVensterStaat::kiesMap(const QString& map)
{
    gekozenMap = map;
    geselecteerd = std::nullopt;
    verplaatsId = std::nullopt;
}

// Starts with everything the file holds ticked, and puts its name in the save field. An open
// overwrite prompt was about the earlier name, so it goes.
void SFVensterStaat::selecteer(const Showfile& showfile)
{
    QSet<QString> aan;
    for (const Showfile::Categorie c : Showfile::categorieen())
        if (c != Showfile::Categorie::macnaam && showfile.heeft(c))
            aan.insert(Showfile::categorieId(c));
    cats = aan;
    verplaatsId = std::nullopt;
    geselecteerd = showfile.id();
    naam = showfile.naam();
    vraagWeg();
}

void SFVensterStaat::typNaam(const QString& tekst)
{
    naam = tekst;
    vraagWeg();
}

void SFVensterStaat::annuleerVervang()
{
    vraagWeg();
}

// Drops the prompt, but keeps bewaarDoel while a check or save runs, since that folder is still in
// use. Callers that end a check must clear controleBezig first, or the folder stays behind.
void SFVensterStaat::vraagWeg()
{
    overschrijfId = std::nullopt;
    if (!controleBezig.ongevolgd() && !bewaarBezig.ongevolgd())
        bewaarDoel = std::nullopt;
}

// Checks in order of cost: an empty name or a running save, the reserved autosave name, the lists
// at hand, then the engine. Names compare without case or outer blanks, so " show " clashes with
// "Show" in the same folder.
void SFVensterStaat::opslaan()
{
    const QString n = zonderRandWit(naam.ongevolgd());
    if (n.isEmpty() || bewaarBezig.ongevolgd() || controleBezig.ongevolgd())
        return;
    const std::optional<QString> doel = doelMap();
    // The autosave slot's name is kept whether or not the slot holds a file
    // now: no overwrite prompt for it.
    if (doel.value_or(QString()).isEmpty() && n.compare(ShowfileStaat::autosaveNaam(), Qt::CaseInsensitive) == 0) {
        m_showfiles.toonBewaarFout(Teksten::tekst("showfiles.naamAutosave"));
        return;
    }
    // Unreadable files count too: saving over one would destroy what the engine could not read.
    for (const QList<Showfile>* lijst :
         {&m_showfiles.showfiles.ongevolgd(), &m_showfiles.onleesbareShowfiles.ongevolgd()})
        for (const Showfile& s : *lijst)
            if (s.map() == doel && zonderRandWit(s.naam()).compare(n, Qt::CaseInsensitive) == 0) {
                // The root is stored as an empty string, not as no value, so vervang can tell
                // "checked in the root" from "nothing checked".
                bewaarDoel = doel.value_or(QString());
                overschrijfId = s.id();
                return;
            }
    // The list may be stale: ask the engine's own listing before a save that
    // could overwrite. The save goes where the check looked, also when another
    // folder is chosen while the engine answers.
    controleBezig = true;
    bewaarDoel = doel.value_or(QString());
    // Numbers the question, so that an answer carrying an older number is dropped.
    const int vraag = ++m_bewaarVraag;
    // The answer can come after this object is destroyed; QPointer is null by then and the
    // callback stops.
    QPointer<SFVensterStaat> zelf(this);
    m_showfiles.zoekBotsing(n, doel.value_or(QString()), [zelf, n, doel, vraag](ShowfileStaat::BotsingUitslag uit) {
        if (!zelf || vraag != zelf->m_bewaarVraag)
            return;
        // Cleared before the cases below, because vraagWeg forgets bewaarDoel only when no check
        // is running.
        zelf->controleBezig = false;
        switch (uit.soort) {
        case ShowfileStaat::Botsing::showfile:
            // A name typed meanwhile is another save: the prompt would ask about the wrong one.
            if (zonderRandWit(zelf->naam.ongevolgd()) == n)
                zelf->overschrijfId = uit.id;
            else
                zelf->vraagWeg();
            return;
        case ShowfileStaat::Botsing::gereserveerd:
            zelf->vraagWeg();
            zelf->m_showfiles.toonBewaarFout(Teksten::tekst("showfiles.naamAutosave"));
            return;
        case ShowfileStaat::Botsing::geenLijst:
            zelf->vraagWeg();
            zelf->m_showfiles.toonBewaarFout(Teksten::tekst("showfiles.geenVerbinding"));
            return;
        case ShowfileStaat::Botsing::ongeldig: // the save reports it
        case ShowfileStaat::Botsing::geen: zelf->bewaarNu(n, std::nullopt, n, doel); return;
        }
    });
}

// Does the save for both roads. n is the name written and getypt the text in the field; they
// differ when vervang keeps the old spelling. vervang is the id of the file to replace, or no
// value for a new one.
void SFVensterStaat::bewaarNu(const QString& n, const std::optional<QString>& vervang, const QString& getypt,
                              const std::optional<QString>& doel)
{
    bewaarBezig = true;
    bewaarDoel = doel.value_or(QString());
    QPointer<SFVensterStaat> zelf(this);
    m_showfiles.bewaarUitVenster(n, vervang, alsMap(doel), [zelf, getypt](bool gelukt) {
        if (!zelf)
            return;
        zelf->bewaarBezig = false;
        // A prompt that is open at this point still needs its folder, so it is kept for vervang.
        if (!zelf->overschrijfId.ongevolgd())
            zelf->bewaarDoel = std::nullopt;
        // A failed save leaves the name to try again; a name typed meanwhile stays too.
        if (gelukt && zonderRandWit(zelf->naam.ongevolgd()) == getypt)
            zelf->naam = QString();
    });
}

void SFVensterStaat::sluit()
{
    m_showfiles.sluitVenster();
}

// Makes the folder in the window only: the path goes into extraMappen and no call goes to the
// engine. A path that exists already is not added twice, just chosen.
void SFVensterStaat::maakMap(const QString& getypt)
{
    QString schoon = getypt;
    // Typed text makes one level at most: "a/b" becomes "a b". Depth comes from the chosen folder,
    // so "Dag 1" typed under "Tour" gives "Tour/Dag 1".
    schoon.replace(QLatin1Char('/'), QLatin1Char(' '));
    schoon = zonderRandWit(schoon);
    if (schoon.isEmpty())
        return;
    // ".." or "~x" would name a place outside the showfiles folder.
    if (!ShowfilePad::isGeldigStuk(schoon)) {
        nieuweNaamOngeldig = true;
        meldOngeldigeMapnaam();
        return;
    }
    const auto doel = doelMap();
    const QString pad = doel ? *doel + QLatin1Char('/') + schoon : schoon;
    if (!alleMappen().contains(pad))
        extraMappen.wijzig([&pad](QStringList& l) { l.append(pad); });
    // Unfolds the folders above, since mapRijen would otherwise leave the new, chosen row out.
    ingeklapt.wijzig([&pad](QSet<QString>& s) {
        for (const QString& v : Showfile::voorouders(pad))
            s.remove(v);
    });
    gekozenMap = pad;
    nieuwOpen = false;
    nieuweNaam = QString();
    nieuweNaamOngeldig = false;
}

void SFVensterStaat::meldOngeldigeMapnaam()
{
    toonMelding({QStringLiteral("showfiles.mapnaamOngeldig"), {}, true});
}

void SFVensterStaat::sluitNieuweMap()
{
    nieuwOpen = false;
    nieuweNaam = QString();
    nieuweNaamOngeldig = false;
}

// The field closes only when it was left untouched and holds nothing but blanks; typed text
// survives.
void SFVensterStaat::verlaatNieuweMap(bool bewerkt)
{
    if (!bewerkt && zonderRandWit(nieuweNaam.ongevolgd()).isEmpty())
        nieuwOpen = false;
}

void SFVensterStaat::wisselIngeklapt(const QString& pad)
{
    // remove tells whether the path was there: if so it is now unfolded, if not it gets folded.
    ingeklapt.wijzig([&pad](QSet<QString>& s) {
        if (!s.remove(pad))
            s.insert(pad);
    });
}

void SFVensterStaat::vraagMapWeg(const QString& pad)
{
    verplaatsId = std::nullopt;
    bevestigMapWeg = pad;
}

// Ends the drag first, whatever follows, so a refused drop leaves no drag state behind. The id is
// copied before it is cleared.
void SFVensterStaat::zetNeerOp(const QString& sleutel, const std::optional<QString>& meegegevenId)
{
    const auto id = sleepId.ongevolgd();
    sleepId = std::nullopt;
    dropDoel = std::nullopt;
    // Text from elsewhere, or a drag that already ended, moves nothing.
    if (!id || meegegevenId != id)
        return;
    verplaats(*id, sleutel == geen() ? std::nullopt : std::optional<QString>(sleutel));
}

// Asks the engine to move the file and adds the target to the rail at once, without waiting for
// the answer. A failure shows a message but leaves the added folder in place.
void SFVensterStaat::verplaats(const QString& id, const std::optional<QString>& map)
{
    const auto doel = alsMap(map);
    QPointer<SFVensterStaat> zelf(this);
    m_showfiles.verplaatsShowfile(
        id, doel,
        [zelf](std::optional<QString> fout) {
            if (zelf && fout)
                zelf->toonMelding({{}, *fout, true});
        },
        // A file's id is its path: the detail follows the file it showed.
        [zelf, id](const QString& nieuw) {
            // Only when the moved file is still the selected one; a selection made meanwhile
            // stays.
            if (zelf && zelf->geselecteerd.ongevolgd() == id)
                zelf->geselecteerd = nieuw;
        });
    // The folder the engine is asked for, as the move cleans it; one the move
    // refuses (such as "../x") never reaches the rail.
    const QString schoon = zonderRandWit(doel.value_or(QString()));
    if (!schoon.isEmpty() && ShowfilePad::isGeldigeMap(schoon) && !alleMappen().contains(schoon))
        extraMappen.wijzig([&schoon](QStringList& l) { l.append(schoon); });
}

void SFVensterStaat::verplaatsGekozen(const QString& id, const std::optional<QString>& map)
{
    verplaats(id, map);
    verplaatsId = std::nullopt;
}

// The rail is updated right away; a failure of the engine comes later as a message.
void SFVensterStaat::verwijderMapBevestigd(const QString& pad)
{
    QPointer<SFVensterStaat> zelf(this);
    m_showfiles.verwijderMap(pad, [zelf](std::optional<QString> fout) {
        if (zelf && fout)
            zelf->toonMelding({{}, *fout, true});
    });
    // The slash keeps namesakes apart: removing "Tour" takes "Tour/Dag 1" along but not "Tournee".
    const auto eronder = [&pad](const QString& m) { return m == pad || m.startsWith(pad + QLatin1Char('/')); };
    if (std::any_of(extraMappen.ongevolgd().begin(), extraMappen.ongevolgd().end(), eronder))
        extraMappen.wijzig([&eronder](QStringList& l) { l.removeIf(eronder); });
    // The chosen folder may be the one removed or lie under it, and the view would then stay on a
    // path that is gone.
    if (eronder(gekozenMap.ongevolgd()))
        gekozenMap = alle();
    bevestigMapWeg = std::nullopt;
}

// The answer "replace" to the prompt. It does nothing without an open prompt, with an empty name
// or while a save runs.
void SFVensterStaat::vervang()
{
    const QString getypt = zonderRandWit(naam.ongevolgd());
    QString n = getypt;
    const auto id = overschrijfId.ongevolgd();
    if (n.isEmpty() || !id || bewaarBezig.ongevolgd())
        return;
    // The replaced showfile keeps its spelling: "show" over "Show" would leave
    // two files on a volume that tells case apart, and none on one that does not.
    for (const QList<Showfile>* lijst :
         {&m_showfiles.showfiles.ongevolgd(), &m_showfiles.onleesbareShowfiles.ongevolgd()})
        for (const Showfile& s : *lijst)
            if (s.id() == *id && zonderRandWit(s.naam()).compare(n, Qt::CaseInsensitive) == 0)
                n = zonderRandWit(s.naam());
    // Over the file the prompt named, in the folder that was checked.
    const std::optional<QString> doel = bewaarDoel.ongevolgd() ? alsMap(bewaarDoel.ongevolgd()) : doelMap();
    // Cleared before the save, because bewaarNu's callback keeps bewaarDoel as long as a prompt is
    // open.
    overschrijfId = std::nullopt;
    bewaarNu(n, id, getypt, doel);
}

// Shows one message at a time and plans its removal after m_meldingDuur. A message holds either a
// text key or a ready text from the engine, and its last field is true for failures.
void SFVensterStaat::toonMelding(Melding melding)
{
    importMelding = std::move(melding);
    // A newer message keeps its own full time.
    if (m_meldingTaak)
        m_meldingTaak->annuleer();
    QPointer<SFVensterStaat> zelf(this);
    m_meldingTaak = Werkitem::plan(this, m_meldingDuur, [zelf] {
        // Emptied in place: GCC takes a moved-from empty message for one read unset.
        if (zelf && zelf->importMelding.ongevolgd())
            zelf->importMelding.wijzig([](std::optional<Melding>& m) { m.reset(); });
    });
}

void SFVensterStaat::wisselCategorie(const QString& id)
{
    cats.wijzig([&id](QSet<QString>& s) {
        if (!s.remove(id))
            s.insert(id);
    });
}

// Asking again for the same file closes the move choice; another file takes it over.
void SFVensterStaat::wisselVerplaats(const QString& id)
{
    verplaatsId = verplaatsId.ongevolgd() == id ? std::nullopt : std::optional<QString>(id);
}

// Applies the ticked categories of the selected file, and needs at least one. The selection, the
// ticks and the window stay as they are until the callback, which resets them and closes.
void SFVensterStaat::laad()
{
    const auto s = gekozenShowfile();
    if (!s || cats.ongevolgd().isEmpty() || bezig.ongevolgd())
        return;
    bezig = true;
    QPointer<SFVensterStaat> zelf(this);
    m_showfiles.pasShowfileToe(*s, cats.ongevolgd(), [zelf] {
        if (!zelf)
            return;
        zelf->bezig = false;
        zelf->geselecteerd = std::nullopt;
        zelf->cats = QSet<QString>();
        zelf->sluit();
    });
}

// The selection and the question end at once, before the engine has answered.
void SFVensterStaat::verwijderBevestigd(const QString& id)
{
    QPointer<SFVensterStaat> zelf(this);
    m_showfiles.verwijderShowfile(id, [zelf](std::optional<QString> fout) {
        if (zelf && fout)
            zelf->toonMelding({{}, *fout, true});
    });
    geselecteerd = std::nullopt;
    bevestigVerwijder = std::nullopt;
}

// Tests in order: valid JSON, an object with a name, then at least one known section.
// {"name":"A","audio":{}} passes because an empty object counts; with "audio":null it gives
// ImportFout::inhoud. object is written only on success and may be null.
SFVensterStaat::ImportFout SFVensterStaat::toetsImport(const QByteArray& bytes, QJsonObject* object)
{
    QJsonParseError fout;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &fout);
    if (fout.error != QJsonParseError::NoError)
        return ImportFout::json;
    if (!doc.isObject() || !waar(doc.object().value(QLatin1String("name"))))
        return ImportFout::naam;
    const QJsonObject o = doc.object();
    bool inhoud = false;
    for (const char* sleutel : {"audio", "vocab", "markeringen", "uiterlijk", "weergave", "config"})
        if (waar(o.value(QLatin1String(sleutel)))) {
            inhoud = true;
            break;
        }
    if (!inhoud)
        return ImportFout::inhoud;
    if (object)
        *object = o;
    return ImportFout::geen;
}

// The file is read elsewhere and handed to importeerGelezen, with maxImportBytes, 33554432 bytes,
// as the limit.
void SFVensterStaat::importeerBestand(const QString& pad)
{
    QPointer<SFVensterStaat> zelf(this);
    Leesplek::leesBestandLos(pad, maxImportBytes, this, [zelf](Leesplek::Bestand bestand) {
        if (zelf)
            zelf->importeerGelezen(bestand);
    });
}

void SFVensterStaat::importeerGelezen(const Leesplek::Bestand& bestand)
{
    using U = Leesplek::Bestand::Uitslag;
    switch (bestand.uitslag) {
    case U::teGroot: return toonMelding({QStringLiteral("showfiles.teGroot"), {}, true});
    case U::geenBestand: return toonMelding({QStringLiteral("showfiles.geenBestand"), {}, true});
    case U::onleesbaar: return toonMelding({QStringLiteral("modals.kanBestandNietLezen"), {}, true});
    case U::gelezen: break;
    }
    QJsonObject inhoud;
    switch (toetsImport(bestand.inhoud, &inhoud)) {
    case ImportFout::json: return toonMelding({QStringLiteral("modals.kanBestandNietLezen"), {}, true});
    case ImportFout::naam: return toonMelding({QStringLiteral("modals.ongeldigBestand"), {}, true});
    case ImportFout::inhoud: return toonMelding({QStringLiteral("modals.geenPresetInhoud"), {}, true});
    case ImportFout::geen: break;
    }
    QPointer<SFVensterStaat> zelf(this);
    // doelMap is read here, after the file was read, so the import goes to the folder chosen at
    // this moment.
    m_showfiles.importeerInhoud(inhoud, doelMap(), [zelf](QString naam, std::optional<QString> fout) {
        if (!zelf)
            return;
        if (fout)
            zelf->toonMelding({{}, *fout, true});
        else
            zelf->toonMelding({QStringLiteral("showfiles.vensterGeimporteerd"), naam, false});
    });
}

void SFVensterStaat::sleepBegint(const QString& id)
{
    sleepId = id;
}

// Also fits after a drop: zetNeerOp has cleared both values by then, and clearing them again
// changes nothing.
void SFVensterStaat::sleepEindigt()
{
    sleepId = std::nullopt;
    dropDoel = std::nullopt;
}

void SFVensterStaat::zetDropDoel(const QString& sleutel, bool erboven)
{
    if (erboven)
        dropDoel = sleutel;
    else if (dropDoel.ongevolgd() == sleutel)
        dropDoel = std::nullopt;
}
