#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Stand-in programs in a folder of their own, on PATH for as long as this
// lives: each writes down the arguments it was started with and ends, so a
// test sees what would have been started without starting anything real.
class NepProgrammas {
public:
    NepProgrammas()
        : m_oudPad(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_map.path()));
    }
    ~NepProgrammas() { qputenv("PATH", m_oudPad); }
    NepProgrammas(const NepProgrammas&) = delete;
    NepProgrammas& operator=(const NepProgrammas&) = delete;

    QString map() const { return m_map.path(); }

    // Shell built-ins only: PATH holds nothing else. The closing word tells a
    // whole record from one still being written.
    bool maak(const QString& naam)
    {
        QFile f(QDir(map()).filePath(naam));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" klaar > \"$0.gestart\"\n");
        f.close();
        return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments the program was started with, once it has written them all.
    std::optional<QStringList> gestart(const QString& naam) const
    {
        QFile f(QDir(map()).filePath(naam + QStringLiteral(".gestart")));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList regels = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (regels.size() < 2 || regels.takeLast() != QString() || regels.takeLast() != QLatin1String("klaar"))
            return std::nullopt;
        return regels;
    }

private:
    QByteArray m_oudPad;
    QTemporaryDir m_map;
};
