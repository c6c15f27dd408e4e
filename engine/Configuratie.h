#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Writes a file so that readers only ever see the old or the new whole file:
// temporary file in the same folder, fsync, rename, fsync of the folder.
bool schrijfAtomisch(const QString& pad, const QByteArray& inhoud, QString& fout);

// The engine's settings file quillarn_config.json. Not thread-safe; the owner locks.
class Configuratie {
public:
    static constexpr const char* bestandsnaam = "quillarn_config.json";

    // $XDG_DATA_HOME/Quillarn Chat when that is absolute, else ~/.local/share/Quillarn Chat:
    // the folder the front end reads the file from.
    static QString standaardMap();
    static QJsonObject standaardwaarden();

    Configuratie(QString map, bool demo);

    QString map() const { return m_map; }
    QString bestand() const;

    // Reads the file over the defaults. A file that is not a JSON object is
    // moved aside and the defaults stay; nothing is written here.
    void laad(QStringList& meldingen);
    // Starts without speakers, as a fresh install does; the file keeps its own until the next save.
    void zetSprekersOpzij();

    // Top-level keys of `wijziging` replace ours; the whole file is rewritten.
    bool voegSamen(const QJsonObject& wijziging, QString& fout);

    // The settings as the front end sees them (demo speakers filled in).
    QJsonObject waarden() const;
    QJsonArray kanalen() const;
    QJsonArray vocab() const;
    // {"type":"config", "channels", "rawConfig", "vocab"}
    QJsonObject gebeurtenis() const;

private:
    QString m_map;
    bool m_demo = false;
    QJsonObject m_waarden;
};

// A channel for one speaker entry; empty when the entry has no usable name.
QJsonObject kanaalVoor(const QJsonValue& spreker, int index);
QString initialen(const QString& naam);
