/*
 * Serves showfiles over HTTP from one folder on disk: listing, saving, deleting and moving them,
 * and removing a folder while keeping its showfiles. A path from a request first passes
 * ShowfilePad's checks; loopNaarMap then walks its folder piece by piece below the canonical root
 * and refuses links. m_mutex lets one handler at a time work on the files and the switches. zetSim
 * sets those switches and the holds, which delay one request each and are cleared as they are
 * taken.
 */
#include "ShowfileRoutes.h"

#include "Toestand.h"

#include "platform/ShowfileMap.h"
#include "showfiles/model/ShowfilePad.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Includes the dot, so chopping its size from a file name leaves the bare name.
const QString extensie = QStringLiteral(".qnshow");
// A listed file larger than this is unreadable rather than read.
constexpr qint64 maxBestand = 32 * 1024 * 1024;

void sfAntwoord(httplib::Response& res, int status, const QJsonObject& o)
{
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    res.status = status;
    res.set_content(json.constData(), size_t(json.size()), "application/json");
}

void sfFout(httplib::Response& res, int status, const QString& tekst, const QString& code = {})
{
    QJsonObject o{{QStringLiteral("ok"), false}, {QStringLiteral("error"), tekst}};
    if (!code.isEmpty())
        o.insert(QStringLiteral("code"), code);
    sfAntwoord(res, status, o);
}

void sfOngeldig(httplib::Response& res)
{
    sfFout(res, 400, QStringLiteral("invalid name or folder"), QStringLiteral("invalid"));
}

std::optional<QJsonObject> sfObject(const httplib::Request& req)
{
    QJsonParseError p;
    // fromRawData does not copy: the bytes stay in req.body, which must outlive the parsing. The
    // returned object no longer depends on them.
    const QJsonDocument doc
        = QJsonDocument::fromJson(QByteArray::fromRawData(req.body.data(), qsizetype(req.body.size())), &p);
    if (p.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::optional<QString> sfTekst(const QJsonObject& o, const char* sleutel)
{
    // A missing key and a value of another type both give nullopt, so callers can tell them from
    // an empty text.
    const QJsonValue v = o.value(QLatin1String(sleutel));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> sfQuery(const httplib::Request& req, const char* naam)
{
    // A parameter given twice counts as missing, so there is never a choice between two paths.
    if (req.get_param_value_count(naam) != 1)
        return std::nullopt;
    return QString::fromStdString(req.get_param_value(naam));
}

// Whether `pad` lies inside `wortel` (both canonical).
bool binnen(const QString& wortel, const QString& pad)
{
    // The added slash keeps /a/shows2 from passing as inside /a/shows. It also means the root does
    // not lie inside itself.
    return pad.startsWith(wortel + QLatin1Char('/'));
}

QString mapVan(const QString& relatief)
{
    // "a/b/x.qnshow" gives "a/b", and "x.qnshow" gives an empty text, which stands for the top
    // folder.
    const qsizetype slash = relatief.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relatief.left(slash);
}

} // namespace

ShowfileRoutes::ShowfileRoutes(Toestand& toestand)
    : m_toestand(toestand)
{
}

QString ShowfileRoutes::wortel() const
{
    // Looked up on each request, so a changed folder counts from the next one on. A relative path
    // is passed over for the default.
    const QString gekozen = m_toestand.configuratie().value(QLatin1String("showfiles_dir")).toString();
    if (!gekozen.isEmpty() && QDir::isAbsolutePath(gekozen))
        return QDir::cleanPath(gekozen);
    return Plekken::standaardShowfiles();
}

void ShowfileRoutes::zet(httplib::Server& server, const Bewaker& bewaakt, bool sim)
{
    // Wraps a handler so that it runs with m_mutex held from start to end; such a handler must not
    // lock it again. The lambdas keep this, so the object must outlive the server's use of them.
    const auto m = [this](void (ShowfileRoutes::*f)(const httplib::Request&, httplib::Response&)) {
        return [this, f](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            (this->*f)(req, res);
        };
    };
    // The listing takes the lock itself: a held answer must not hold up the others.
    server.Get("/showfiles", bewaakt([this](const httplib::Request& req, httplib::Response& res) { lijst(req, res); }));
    // A save held before it writes must not hold the listing up: it waits outside the lock.
    server.Post("/showfile", bewaakt([this](const httplib::Request& req, httplib::Response& res) {
        // exchange clears the hold as it reads it, so one save waits and the next runs at once.
        const int ophouden = m_bewaarOphouden.exchange(0);
        const bool naSchrijven = m_bewaarOphoudenNaSchrijven.exchange(false);
        const auto wacht = [ophouden] {
            if (ophouden > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ophouden, 10'000)));
        };
        if (!naSchrijven)
            wacht();
        {
            // Only the save itself is locked. With naSchrijven the file is already on disk, and
            // visible to a listing, while its answer still waits.
            std::lock_guard lock(m_mutex);
            bewaar(req, res);
        }
        if (naSchrijven)
            wacht();
    }));
    server.Delete("/showfile", bewaakt(m(&ShowfileRoutes::verwijder)));
    server.Post("/showfile/move", bewaakt(m(&ShowfileRoutes::verplaats)));
    server.Delete("/folder", bewaakt(m(&ShowfileRoutes::verwijderMap)));
    server.Post("/showfile/reveal", bewaakt(m(&ShowfileRoutes::toon)));
    if (sim)
        server.Post("/_sim/showfiles", bewaakt(m(&ShowfileRoutes::zetSim)));
}

namespace {

// The folder's canonical path, made when missing; empty when that fails.
QString maakWortel(const QString& wortel)
{
    // mkpath also succeeds when the folder is already there. The canonical form matters, because
    // binnen compares paths as text.
    if (!QDir().mkpath(wortel))
        return {};
    return QFileInfo(wortel).canonicalFilePath();
}

// Walks to a folder below the root, making missing pieces when asked; never
// through a link. Empty when it cannot.
QString loopNaarMap(const QString& wortel, const QString& map, bool maak)
{
    QString hier = wortel;
    // The top folder has to return here, since the check at the end would refuse the root as not
    // inside itself.
    if (map.isEmpty())
        return hier;
    for (const QString& stuk : map.split(QLatin1Char('/'))) {
        // Checked again here: nothing is made before we know it lies inside.
        if (!ShowfilePad::isGeldigStuk(stuk))
            return {};
        const QString volgende = hier + QLatin1Char('/') + stuk;
        const QFileInfo info(volgende);
        // Asked before exists(), which follows links: a link to nothing would otherwise pass for a
        // missing folder.
        if (info.isSymLink())
            return {};
        if (!info.exists()) {
            // Made one piece at a time, so each parent has been checked before anything is made in
            // it. Pieces already made stay when a later one fails.
            if (!maak || !QDir(hier).mkdir(stuk))
                return {};
        } else if (!info.isDir() || !binnen(wortel, info.canonicalFilePath())) {
            return {};
        }
        hier = volgende;
    }
    const QString echt = QFileInfo(hier).canonicalFilePath();
    return binnen(wortel, echt) ? echt : QString();
}

// The entry of `naam` in `map`: itself, or with the other volume any spelling in another case.
QString zoekNaam(const QString& map, const QString& naam, bool hoofdletterOngevoelig)
{
    if (!hoofdletterOngevoelig)
        return naam;
    // Hidden and system entries count too, as they also occupy a name. With "Show.qnshow" on disk,
    // a request for "show.qnshow" gets the spelling on disk; without a match the asked name comes
    // back.
    for (const QString& e : QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e.compare(naam, Qt::CaseInsensitive) == 0)
            return e;
    return naam;
}

// A listed file's path below the root, its folder and its file; nullopt when the request's path is no showfile here.
struct Doel {
    QString map;     // canonical folder
    // Need not exist: vindBestand only makes sure of the folder, so callers check the file
    // themselves.
    QString bestand; // full path of the file
};

std::optional<Doel> vindBestand(const QString& wortel, const QString& relatief, bool hoofdletterOngevoelig)
{
    // The extension must match in exact case, also when hoofdletterOngevoelig is set.
    if (!ShowfilePad::isGeldigPad(relatief) || !relatief.endsWith(extensie))
        return std::nullopt;
    // Looks without making folders, so asking for a showfile in a missing folder leaves nothing
    // behind.
    const QString map = loopNaarMap(wortel, mapVan(relatief), false);
    if (map.isEmpty())
        return std::nullopt;
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and takes the whole text.
    const QString naam = relatief.mid(relatief.lastIndexOf(QLatin1Char('/')) + 1);
    return Doel{map, map + QLatin1Char('/') + zoekNaam(map, naam, hoofdletterOngevoelig)};
}

QString uniekeNaam(const QString& map, const QString& naam)
{
    const QString stam = naam.chopped(extensie.size());
    QString kandidaat = naam;
    // With "a.qnshow" and "a 2.qnshow" taken, the loop ends at "a 3.qnshow". The link test is
    // separate because exists() is false for a link to nothing, which still occupies the name.
    for (int n = 2; QFileInfo::exists(map + QLatin1Char('/') + kandidaat) || QFileInfo(map + QLatin1Char('/') + kandidaat).isSymLink(); ++n)
        kandidaat = stam + QLatin1Char(' ') + QString::number(n) + extensie;
    return kandidaat;
}

} // namespace

void ShowfileRoutes::lijst(const httplib::Request& req, httplib::Response& res)
{
    const int ophouden = m_lijstOphouden.exchange(0);
    {
        std::lock_guard lock(m_mutex);
        leesLijst(req, res);
    }
    // Counted before the hold, so zetSim can already report this listing while its answer waits.
    ++m_lijsten;
    if (ophouden > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ophouden));
}

void ShowfileRoutes::leesLijst(const httplib::Request&, httplib::Response& res)
{
    // A missing folder is made, so a first listing gives empty lists instead of an error.
    const QString w = maakWortel(wortel());
    if (w.isEmpty())
        return sfFout(res, 500, QStringLiteral("cannot make the showfiles folder"));
    QStringList paden;
    // Without FollowSymlinks the iterator does not enter linked folders; linked files are skipped
    // in the loop.
    QDirIterator it(w, {QStringLiteral("*") + extensie}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        if (it.fileInfo().isSymLink())
            continue;
        paden.append(QDir(w).relativeFilePath(pad));
    }
    // The iterator promises no order; sorting gives the same files the same order in each answer.
    paden.sort();
    QJsonArray presets;
    QJsonArray onleesbaar;
    for (const QString& relatief : paden) {
        const QString map = mapVan(relatief);
        QFile f(w + QLatin1Char('/') + relatief);
        QJsonObject inhoud;
        bool leesbaar = false;
        // The size is checked before opening, so a huge file is never loaded. One of exactly
        // maxBestand bytes is still read.
        if (f.size() <= maxBestand && f.open(QIODevice::ReadOnly)) {
            const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
            // Broken JSON gives a null document, so an empty or damaged file, or one holding an
            // array, lands in the unreadable list.
            leesbaar = doc.isObject();
            inhoud = doc.object();
        }
        if (!leesbaar) {
            const QString bestand = relatief.mid(relatief.lastIndexOf(QLatin1Char('/')) + 1);
            onleesbaar.append(QJsonObject{{QStringLiteral("path"), relatief},
                                          {QStringLiteral("folder"), map},
                                          {QStringLiteral("name"), bestand.chopped(extensie.size())}});
            continue;
        }
        // The place says where a showfile is, never its content.
        inhoud.remove(QStringLiteral("id"));
        // insert replaces a path or folder stored in the file itself, so a file copied elsewhere
        // by hand is listed where it is now.
        inhoud.insert(QStringLiteral("path"), relatief);
        inhoud.insert(QStringLiteral("folder"), map);
        // The file's own id is already gone, so with m_zonderId the entry has none at all.
        if (!m_zonderId)
            inhoud.insert(QStringLiteral("id"), relatief);
        presets.append(inhoud);
    }
    sfAntwoord(res, 200, {{QStringLiteral("presets"), presets},
                          {QStringLiteral("unreadable"), onleesbaar},
                          {QStringLiteral("dir"), w}});
}

void ShowfileRoutes::bewaar(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = sfObject(req);
    if (!o)
        return sfFout(res, 400, QStringLiteral("expected a JSON object"));
    const std::optional<QString> naam = sfTekst(*o, "name");
    // A missing folder, or one that is no text, means the top folder.
    const QString map = sfTekst(*o, "folder").value_or(QString());
    const QJsonValue inhoud = o->value(QLatin1String("content"));
    // Name, folder and content are all checked before maakWortel, so a refused request makes no
    // folders.
    if (!naam || !ShowfilePad::isGeldigeNaam(*naam) || !ShowfilePad::isGeldigeMap(map))
        return sfOngeldig(res);
    if (!inhoud.isObject())
        return sfFout(res, 400, QStringLiteral("content must be an object"));
    const QString w = maakWortel(wortel());
    // Makes missing folders on the way. An unusable root gives an empty path here and so the same
    // answer as a bad folder.
    const QString doelMap = w.isEmpty() ? QString() : loopNaarMap(w, map, true);
    if (doelMap.isEmpty())
        return sfOngeldig(res);
    // When case is ignored, saving "show" over "Show.qnshow" writes to that existing entry instead
    // of adding a second one.
    const QString bestand = zoekNaam(doelMap, *naam + extensie, m_hoofdletterOngevoelig);
    const QString doel = doelMap + QLatin1Char('/') + bestand;
    const QFileInfo info(doel);
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return sfOngeldig(res);
    // Without this switch an existing showfile is overwritten.
    if (info.exists() && m_weigerBestaand)
        return sfFout(res, 409, QStringLiteral("a showfile of that name exists"), QStringLiteral("exists"));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the old showfile whole. Returning without commit discards the new data.
    QSaveFile f(doel);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(inhoud.toObject()).toJson(QJsonDocument::Indented)) < 0
        || !f.commit())
        return sfFout(res, 500, QStringLiteral("cannot write the showfile"));
    // The path as asked for: a volume that ignores case keeps the old spelling on disk.
    const QString relatief = (map.isEmpty() ? QString() : map + QLatin1Char('/')) + *naam + extensie;
    sfAntwoord(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("path"), relatief}});
}

void ShowfileRoutes::verwijder(const httplib::Request& req, httplib::Response& res)
{
    // Runs with m_mutex held, as zet wraps this method, so a listing or save that needs the lock
    // waits along, at most ten seconds.
    const int ophouden = m_wegOphouden.exchange(0);
    if (ophouden > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ophouden, 10'000)));
    const std::optional<QString> pad = sfQuery(req, "path");
    const QString w = maakWortel(wortel());
    // A path that is malformed or whose folder cannot be reached gives 400; a good path without a
    // regular file gives 404 below.
    const std::optional<Doel> doel = pad && !w.isEmpty() ? vindBestand(w, *pad, m_hoofdletterOngevoelig) : std::nullopt;
    if (!doel)
        return sfOngeldig(res);
    const QFileInfo info(doel->bestand);
    if (info.isSymLink() || !info.isFile())
        return sfFout(res, 404, QStringLiteral("not found"));
    if (!QFile::remove(doel->bestand))
        return sfFout(res, 500, QStringLiteral("cannot delete the showfile"));
    sfAntwoord(res, 200, {{QStringLiteral("ok"), true}});
}

void ShowfileRoutes::verplaats(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = sfObject(req);
    if (!o)
        return sfFout(res, 400, QStringLiteral("expected a JSON object"));
    const std::optional<QString> pad = sfTekst(*o, "path");
    const QString map = sfTekst(*o, "folder").value_or(QString());
    const QString w = maakWortel(wortel());
    const std::optional<Doel> bron = pad && !w.isEmpty() ? vindBestand(w, *pad, m_hoofdletterOngevoelig) : std::nullopt;
    if (!bron || !ShowfilePad::isGeldigeMap(map))
        return sfOngeldig(res);
    const QFileInfo info(bron->bestand);
    if (info.isSymLink() || !info.isFile())
        return sfFout(res, 404, QStringLiteral("not found"));
    // Made only once the source is known to exist, so a request for a missing showfile creates no
    // folder.
    const QString doelMap = loopNaarMap(w, map, true);
    if (doelMap.isEmpty())
        return sfOngeldig(res);
    // The spelling on disk, which can differ in case from the one asked for; the move keeps it.
    const QString naam = info.fileName();
    const QString doel = doelMap + QLatin1Char('/') + naam;
    // Moving to the folder it is already in succeeds without touching the disk. This must come
    // before the check for a taken name, where the file would clash with itself. Both folders are
    // canonical, so comparing text is enough.
    if (doel == bron->bestand) {
        const QString relatief = (map.isEmpty() ? QString() : map + QLatin1Char('/')) + naam;
        return sfAntwoord(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("path"), relatief}});
    }
    // The zoekNaam test adds the names that differ only in case: "Show.qnshow" in the target
    // blocks "show.qnshow" when case is ignored. Otherwise it returns naam itself and blocks
    // nothing.
    if (QFileInfo::exists(doel) || QFileInfo(doel).isSymLink()
        || zoekNaam(doelMap, naam, m_hoofdletterOngevoelig) != naam)
        return sfFout(res, 409, QStringLiteral("a showfile of that name is already in that folder"),
                      QStringLiteral("exists"));
    if (!QFile::rename(bron->bestand, doel))
        return sfFout(res, 500, QStringLiteral("cannot move the showfile"));
    const QString relatief = (map.isEmpty() ? QString() : map + QLatin1Char('/')) + naam;
    sfAntwoord(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("path"), relatief}});
}

void ShowfileRoutes::verwijderMap(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QString> map = sfQuery(req, "path");
    const QString w = maakWortel(wortel());
    // An empty path would mean the root, which must not be removed.
    if (!map || map->isEmpty() || !ShowfilePad::isGeldigeMap(*map) || w.isEmpty())
        return sfOngeldig(res);
    const QString doel = loopNaarMap(w, *map, false);
    if (doel.isEmpty())
        return sfFout(res, 404, QStringLiteral("not found"));
    // The showfiles in it go to the top rather than away.
    int verplaatst = 0;
    // Collected in full before the first move, so the iterator does not walk folders that change
    // under it.
    QStringList bestanden;
    QDirIterator it(doel, {QStringLiteral("*") + extensie}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        if (!it.fileInfo().isSymLink())
            bestanden.append(pad);
    }
    for (const QString& pad : bestanden) {
        // Chosen per file, after the earlier moves: two files named "a.qnshow" from different
        // subfolders become "a.qnshow" and "a 2.qnshow" at the top.
        const QString naam = uniekeNaam(w, QFileInfo(pad).fileName());
        // A file that cannot be moved stays and is not counted. It keeps its folder from being
        // removed, which leads to the 409 below.
        if (QFile::rename(pad, w + QLatin1Char('/') + naam))
            ++verplaatst;
    }
    // Folders left empty go; anything else stays, and so does its folder.
    QStringList mappen{doel};
    QDirIterator mi(doel, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (mi.hasNext()) {
        const QString pad = mi.next();
        if (!mi.fileInfo().isSymLink())
            mappen.append(pad);
    }
    // A subfolder's path is longer than its parent's, so the longest go first: /s/a/b before /s/a.
    // The other way round rmdir would fail on the parent, as it only removes empty folders.
    std::sort(mappen.begin(), mappen.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& pad : mappen)
        QDir().rmdir(pad);
    // The rmdir results are not looked at; whether the folder is still there decides. Showfiles
    // moved before a 409 stay at the top.
    if (QFileInfo::exists(doel))
        return sfFout(res, 409, QStringLiteral("the folder holds other files"), QStringLiteral("not_empty"));
    sfAntwoord(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("moved"), verplaatst}});
}

void ShowfileRoutes::toon(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = sfObject(req);
    // A body that is no object, or one without a path, is accepted as well; only a non-empty
    // malformed path is refused.
    const std::optional<QString> pad = o ? sfTekst(*o, "path") : std::nullopt;
    // Nothing to show here; the log keeps that it was asked.
    if (pad && !pad->isEmpty() && !ShowfilePad::isGeldigPad(*pad))
        return sfOngeldig(res);
    sfAntwoord(res, 200, {{QStringLiteral("ok"), true}});
}

void ShowfileRoutes::zetSim(const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> o = sfObject(req);
    if (!o)
        return sfFout(res, 400, QStringLiteral("expected a JSON object"));
    // Only the keys present change something, so {} leaves all as it was and just reads the count
    // of listings. Another type than a boolean counts as false.
    if (o->contains(QLatin1String("no_id")))
        m_zonderId = o->value(QLatin1String("no_id")).toBool();
    // Any value but "refuse" goes back to overwriting.
    if (o->contains(QLatin1String("on_exists")))
        m_weigerBestaand = o->value(QLatin1String("on_exists")).toString() == QLatin1String("refuse");
    if (o->contains(QLatin1String("case_insensitive")))
        m_hoofdletterOngevoelig = o->value(QLatin1String("case_insensitive")).toBool();
    // Stays set until the next listing takes it. A value that is no integer gives 0, which means
    // no hold.
    if (o->contains(QLatin1String("hold_next_list_ms")))
        m_lijstOphouden = o->value(QLatin1String("hold_next_list_ms")).toInt();
    if (o->contains(QLatin1String("hold_next_delete_ms")))
        m_wegOphouden = o->value(QLatin1String("hold_next_delete_ms")).toInt();
    // hold_after_write only counts together with this key; left out, the save waits before it
    // writes.
    if (o->contains(QLatin1String("hold_next_save_ms"))) {
        m_bewaarOphouden = o->value(QLatin1String("hold_next_save_ms")).toInt();
        m_bewaarOphoudenNaSchrijven = o->value(QLatin1String("hold_after_write")).toBool();
    }
    sfAntwoord(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("lists"), m_lijsten.load()}});
}
