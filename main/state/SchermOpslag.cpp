/*
 * Keeps the store as a map in memory and mirrors it to one JSON file. laad() fills the map from
 * disk on first use; zet() edits a copy, puts it back in memory and rewrites the file. The map is
 * shared without a lock, so calls belong on one thread.
 */
#include "state/SchermOpslag.h"

#include "shell/Meld.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace SchermOpslag {

namespace {

std::optional<QMap<QString, QString>>& kopie()
{
    // Empty means not read yet; a map without keys counts as read and is not loaded again.
    static std::optional<QMap<QString, QString>> k;
    return k;
}

// A missing file, broken JSON or a single non-text value all give an empty map: {"a":"1","b":2}
// yields nothing, not even a.
QMap<QString, QString> leesBestand()
{
    QMap<QString, QString> uit;
    QFile f(pad());
    if (!f.open(QIODevice::ReadOnly))
        return uit;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject())
        return uit;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // A store with a non-text value is not ours to half-read.
        if (!it.value().isString())
            return {};
        uit.insert(it.key(), it.value().toString());
    }
    return uit;
}

void schrijf(const QMap<QString, QString>& map)
{
    QJsonObject o;
    for (auto it = map.begin(); it != map.end(); ++it)
        o.insert(it.key(), it.value());
    // QSaveFile does not create the folder, so it must exist first.
    QDir().mkpath(Meld::appMap());
    QSaveFile f(pad());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // The new content replaces the old file only here; without the commit the old file stays.
    f.commit();
}

} // namespace

QString pad()
{
    return Meld::appMap() + QStringLiteral("/scherm-opslag.json");
}

QMap<QString, QString> laad()
{
    auto& k = kopie();
    if (!k)
        k = leesBestand();
    return *k;
}

void zet(const QString& sleutel, const std::optional<QString>& waarde)
{
    QMap<QString, QString> map = laad();
    if (waarde)
        map.insert(sleutel, *waarde);
    else
        map.remove(sleutel);
    // Memory is updated before the file, so laad() returns the new value even when the write
    // fails.
    kopie() = map;
    schrijf(map);
}

void bewaarNu()
{
    // Writes are synchronous in this form: nothing is pending.
}

void vergeetVoorTest()
{
    kopie().reset();
}

} // namespace SchermOpslag
