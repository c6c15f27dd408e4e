#include "platform/Instellingen.h"

#include "platform/Leesplek.h"
#include "platform/Plekken.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonDocument>
#include <QJsonParseError>

namespace Instellingen {

QString map()
{
    return Plekken::appOndersteuning();
}

QString configPad()
{
    return map() + QStringLiteral("/quillarn_config.json");
}

QJsonObject leesConfig()
{
    // The engine writes it, but anything may lie in its place: a pipe would hold
    // the start for good, and a link to a device would read without end.
    const Leesplek::Bestand bestand = Leesplek::leesBestand(configPad(), maxConfig);
    const QByteArray& inhoud = bestand.inhoud;
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen || inhoud.isEmpty())
        return {};
    QJsonParseError fout;
    const QJsonDocument document = QJsonDocument::fromJson(inhoud, &fout);
    if (fout.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

QString configTaal()
{
    const QJsonValue taal = leesConfig().value(QStringLiteral("lang"));
    if (taal.isString() && taal.toString() == QLatin1String("en"))
        return QStringLiteral("en");
    return QStringLiteral("nl");
}

TaalBewaker::TaalBewaker(const QString& map, std::function<void(const QString&)> terug)
    : m_bewaker(new QFileSystemWatcher(this))
    , m_laatste(configTaal()) // the engine's value, not the interface language
    , m_terug(std::move(terug))
{
    // Folder events only: the engine replaces the file by renaming a new one over it.
    m_bewaker->addPath(map);
    connect(m_bewaker, &QFileSystemWatcher::directoryChanged, this, &TaalBewaker::controleer);
}

void TaalBewaker::controleer()
{
    // Only a language the engine knows is news: another one, or none, would
    // otherwise read as "nl" and take the interface to Dutch.
    const QString taal = leesConfig().value(QStringLiteral("lang")).toString();
    if ((taal != QLatin1String("nl") && taal != QLatin1String("en")) || taal == m_laatste)
        return;
    // Stored first, so a callback that ends up here again sees the new value.
    m_laatste = taal;
    m_terug(taal);
}

std::unique_ptr<TaalBewaker> volgConfigTaal(std::function<void(const QString&)> terug)
{
    const QString folder = map();
    if (!QFileInfo(folder).isDir())
        return nullptr;
    return std::make_unique<TaalBewaker>(folder, std::move(terug));
}

} // namespace Instellingen
