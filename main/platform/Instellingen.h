#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;

// The engine's configuration file, which only the engine writes.
namespace Instellingen {

// "<application support>/Quillarn Chat" and the quillarn_config.json in it.
QString map();
QString configPad();

// Far above any engine's configuration (its vocabulary and keywords included).
inline constexpr qint64 maxConfig = 16 * 1024 * 1024;

// The configuration as an object; empty when missing, unreadable, not a regular
// file, larger than maxConfig or not an object.
QJsonObject leesConfig();

// "en" only for a text lang of exactly "en"; "nl" in every other case.
QString configTaal();

// Watches the configuration folder for entries created, removed or renamed;
// calls back (on the main thread) only when the configuration names "nl" or
// "en" and that differs from the last language it had.
class TaalBewaker : public QObject {
    Q_OBJECT
public:
    TaalBewaker(const QString& map, std::function<void(const QString&)> terug);

private:
    void controleer();

    QFileSystemWatcher* m_bewaker;
    QString m_laatste;
    std::function<void(const QString&)> m_terug;
};

// Starts the watcher; none when the folder does not exist. The caller keeps it.
std::unique_ptr<TaalBewaker> volgConfigTaal(std::function<void(const QString&)> terug);

} // namespace Instellingen
