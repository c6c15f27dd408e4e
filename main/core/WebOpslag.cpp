#include "core/WebOpslag.h"
#include "platform/Schrijfplek.h"

#include "platform/Bundel.h"
#include "platform/Leesplek.h"
#include "platform/Meld.h"
#include "platform/Plekken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUuid>

#include <sqlite3.h>

#include <limits>

namespace WebOpslag {

namespace {

const QString kDatabank = QStringLiteral("localstorage.sqlite3");
const QString kLocalStorage = QStringLiteral("LocalStorage");

// Names from Info.json or from the disk go into paths only as one plain
// component, so none of them can lead outside the website data.
bool enkelDeel(const QString& naam)
{
    return !naam.isEmpty() && naam != QLatin1String(".") && naam != QLatin1String("..")
        && !naam.contains(QLatin1Char('/')) && !naam.contains(QChar(u'\0'));
}

QString bundelIdVoor(const std::optional<QString>& gegeven)
{
    if (gegeven)
        return *gegeven;
    const QJsonValue lopend = Bundel::info(QStringLiteral("CFBundleIdentifier"));
    if (lopend.isString() && !lopend.toString().isEmpty())
        return lopend.toString();
    return Bundel::origineleBundelId() + QStringLiteral(".native");
}

// A regular file of our own choosing: no link, no device, no pipe that would block a read.
bool gewoonBestand(const QFileInfo& info)
{
    return info.isFile() && !info.isSymLink();
}

// A part of the database SQLite may open: a regular file within the bound.
bool binnenGrens(const QFileInfo& info)
{
    return gewoonBestand(info) && info.size() <= maxDatabank;
}

// The web screen is served from localhost on 8765; WebKit writes the origin as
// the host followed by 01 and the port in little-endian order.
bool oorsprongKlopt(const QString& databank)
{
    static const QByteArray patroon = QByteArrayLiteral("localhost\x01\x3D\x22");
    const QString oorsprong = QFileInfo(QFileInfo(databank).absolutePath()).absolutePath()
        + QStringLiteral("/origin");
    if (!gewoonBestand(QFileInfo(oorsprong)))
        return false;
    // Origin files hold a few dozen bytes; anything far larger is not WebKit's.
    const Leesplek::Bestand f = Leesplek::leesBestand(oorsprong, 1 << 20);
    return f.uitslag == Leesplek::Bestand::Uitslag::gelezen && f.inhoud.contains(patroon);
}

struct Zoektocht {
    std::optional<QString> gekozen;
    qint64 datum = std::numeric_limits<qint64>::min();
    std::optional<QString> eigen;
};

// Depth first, names in order, so equal dates always pick the same database.
void doorloop(const QString& map, Zoektocht& z)
{
    const QFileInfoList items = QDir(map).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& item : items) {
        const QString naam = item.fileName();
        // Links are neither followed nor read: they could point anywhere.
        if (!enkelDeel(naam) || item.isSymLink())
            continue;
        const QString pad = map + QLatin1Char('/') + naam;
        if (item.isDir()) {
            doorloop(pad, z);
        } else if (naam == kDatabank && QFileInfo(map).fileName() == kLocalStorage && item.isFile()) {
            if (oorsprongKlopt(pad)) {
                z.eigen = pad;
            } else {
                const QDateTime gewijzigd = item.lastModified();
                const qint64 datum = gewijzigd.isValid() ? gewijzigd.toMSecsSinceEpoch()
                                                         : std::numeric_limits<qint64>::min();
                if (!z.gekozen || datum > z.datum) {
                    z.gekozen = pad;
                    z.datum = datum;
                }
            }
        }
        if (z.eigen)
            return;
    }
}

void verwijder(const QString& plek)
{
    const QFileInfo info(plek);
    if (info.isDir() && !info.isSymLink())
        QDir(plek).removeRecursively();
    else
        QFile::remove(plek);
}

QString decodeerUtf16Le(const char* data, int lengte)
{
    QStringDecoder decoder(QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString tekst = decoder.decode(QByteArrayView(data, lengte));
    // Half a code unit at the end, for one, cannot be decoded.
    if (decoder.hasError() || lengte % 2 != 0)
        return QString();
    return tekst;
}

} // namespace

QString webkitMap()
{
    return Plekken::webKitMap();
}

std::optional<QString> zoekDatabank(const std::optional<QString>& bundelId)
{
    const QString id = bundelIdVoor(bundelId);
    if (!enkelDeel(id))
        return std::nullopt;
    const QString map = webkitMap() + QLatin1Char('/') + id + QStringLiteral("/WebsiteData/Default");
    if (!QFileInfo(map).isDir())
        return std::nullopt;
    Zoektocht z;
    doorloop(map, z);
    return z.eigen ? z.eigen : z.gekozen;
}

QMap<QString, QString> leesDatabank(const QString& pad)
{
    QMap<QString, QString> uit;
    // SQLite opens the database and its log as they are: a pipe there would
    // hold the start for good, a device or a huge file would be read on and on.
    for (const QString& achtervoegsel : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo info(pad + achtervoegsel);
        const bool er = info.exists() || info.isSymLink();
        if (achtervoegsel.isEmpty() ? !binnenGrens(info) : er && !binnenGrens(info)) {
            Meld::schrijf(QStringLiteral("[opslag] opslag van het webscherm niet gelezen: geen bestand of te groot"));
            return uit;
        }
    }
    sqlite3* db = nullptr;
    const int vlaggen = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;
    // A regular file within maxDatabank, checked above; its rows are bounded below.
    if (sqlite3_open_v2(QFile::encodeName(pad).constData(), &db, vlaggen, nullptr) != SQLITE_OK) { // lees-vrij: checked above
        sqlite3_close(db);
        return uit;
    }
    sqlite3_stmt* vraag = nullptr;
    // One row past what the store takes is enough to see that it is too much.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM ItemTable LIMIT ?", -1, &vraag, nullptr) != SQLITE_OK
        || sqlite3_bind_int64(vraag, 1, maxRijen + 1) != SQLITE_OK) {
        sqlite3_finalize(vraag);
        sqlite3_close(db);
        return uit;
    }
    // A step that fails part way keeps the rows read before it.
    while (sqlite3_step(vraag) == SQLITE_ROW) {
        const auto* sleutel = reinterpret_cast<const char*>(sqlite3_column_text(vraag, 0));
        if (!sleutel)
            continue;
        const QString naam = QString::fromUtf8(sleutel, sqlite3_column_bytes(vraag, 0));
        const auto* waarde = static_cast<const char*>(sqlite3_column_blob(vraag, 1));
        const int lengte = sqlite3_column_bytes(vraag, 1);
        uit.insert(naam, waarde && lengte > 0 ? decodeerUtf16Le(waarde, lengte) : QString());
    }
    sqlite3_finalize(vraag);
    sqlite3_close(db);
    return uit;
}

QMap<QString, QString> lees(const std::optional<QString>& bundelId)
{
    const auto databank = zoekDatabank(bundelId);
    return databank ? leesDatabank(*databank) : QMap<QString, QString>();
}

QMap<QString, QString> leesKopie(const std::optional<QString>& bundelId)
{
    const auto databank = zoekDatabank(bundelId);
    if (!databank)
        return {};
    const QString tijdelijk = QDir::tempPath() + QStringLiteral("/qn-opslag-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!QDir().mkpath(tijdelijk)) {
        verwijder(tijdelijk);
        return {};
    }
    const QString naam = QFileInfo(*databank).fileName();
    // The shared-memory file belongs to the running WebKit; SQLite rebuilds its own from the log.
    for (const QString& achtervoegsel : {QString(), QStringLiteral("-wal")}) {
        const QFileInfo bron(*databank + achtervoegsel);
        if (!gewoonBestand(bron))
            continue;
        const Leesplek::Bestand gelezen = Leesplek::leesBestand(bron.filePath(), maxDatabank);
        QFile kopie(tijdelijk + QLatin1Char('/') + naam + achtervoegsel);
        if (gelezen.uitslag != Leesplek::Bestand::Uitslag::gelezen || !kopie.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || kopie.write(gelezen.inhoud) != gelezen.inhoud.size()) {
            verwijder(tijdelijk);
            return {};
        }
    }
    const QMap<QString, QString> uit = leesDatabank(tijdelijk + QLatin1Char('/') + naam);
    verwijder(tijdelijk);
    return uit;
}

QString spiegelPad()
{
    return Plekken::appOndersteuning() + QStringLiteral("/web-opslag.json");
}

QMap<QString, QString> leesSpiegel()
{
    // Far above what a page's local storage may hold; anything larger is not ours.
    constexpr qint64 kHoogstens = 64 << 20;
    const QFileInfo info(spiegelPad());
    if (!gewoonBestand(info))
        return {};
    const Leesplek::Bestand bestand = Leesplek::leesBestand(info.filePath(), kHoogstens);
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(bestand.inhoud);
    if (!doc.isObject())
        return {};
    // Only what the web screen reports: qn_ keys with texts. Anything else means
    // the file is not the mirror we wrote, and none of it is taken.
    QMap<QString, QString> uit;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("qn_")) || !it.value().isString())
            return {};
        uit.insert(it.key(), it.value().toString());
    }
    return uit;
}

void schrijfSpiegel(const QMap<QString, QString>& sleutels)
{
    QJsonObject o;
    for (auto it = sleutels.begin(); it != sleutels.end(); ++it)
        o.insert(it.key(), it.value());
    // Whole or not at all: a crash or a full disk leaves the previous copy.
    Schrijfplek::schrijfEigen(spiegelPad(), QJsonDocument(o).toJson(QJsonDocument::Compact),
                              [sleutels] { schrijfSpiegel(sleutels); });
}

std::optional<QJsonValue> ontleed(const std::optional<QString>& tekst)
{
    if (!tekst)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(tekst->toUtf8());
    if (doc.isObject())
        return QJsonValue(doc.object());
    if (doc.isArray())
        return QJsonValue(doc.array());
    return std::nullopt;
}

std::optional<QJsonValue> ontleed(const QMap<QString, QString>& opslag, const QString& sleutel)
{
    const auto it = opslag.constFind(sleutel);
    return ontleed(it == opslag.constEnd() ? std::nullopt : std::optional<QString>(*it));
}

} // namespace WebOpslag
