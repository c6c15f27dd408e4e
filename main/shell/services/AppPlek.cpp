/*
 * Judges whether the running program sits on a mounted disk image. vanSchijfkopie() reads the
 * mount table, takes the program's location from eigenPad() and the loop devices from
 * leesLussen(), and hands all three to isSchijfkopie(). That parses the table, finds the mount
 * holding the path and judges first its file-system type, then its source. Parsing and judging
 * work on text and maps passed in, so they need no real mounts. What cannot be read or found
 * counts as no image.
 */
#include "shell/services/AppPlek.h"

#include "platform/Leesplek.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace AppPlek {

namespace {

// The table writes space, tab, newline and backslash as \ooo; the rest is the name's own bytes.
QString ontsnap(const QString& veld)
{
    const QByteArray ruw = veld.toUtf8();
    QByteArray uit;
    uit.reserve(ruw.size());
    for (qsizetype i = 0; i < ruw.size(); ++i) {
        const auto octaal = [&](qsizetype j) { return j < ruw.size() && ruw[j] >= '0' && ruw[j] <= '7'; };
        if (ruw[i] == '\\' && octaal(i + 1) && octaal(i + 2) && octaal(i + 3)) {
            // Three octal digits make one byte: "\040" gives 0, 4 and 0, so 4 << 3 = 32, a space.
            uit.append(char(((ruw[i + 1] - '0') << 6) | ((ruw[i + 2] - '0') << 3) | (ruw[i + 3] - '0')));
            // Together with the loop's own step this passes the whole escape, so a decoded
            // backslash is not read as the start of another one.
            i += 3;
        } else {
            uit.append(ruw[i]);
        }
    }
    return QString::fromUtf8(uit);
}

bool ligtOnder(const QString& pad, const QString& punt)
{
    if (punt == QLatin1String("/"))
        return pad.startsWith(QLatin1Char('/'));
    // The slash after the prefix keeps "/mnt/ab" out of "/mnt/a". A path that starts with the
    // point and differs from it is longer, so at() stays in range.
    return pad == punt || (pad.startsWith(punt) && pad.at(punt.size()) == QLatin1Char('/'));
}

} // namespace

QList<Koppeling> leesKoppelingen(const QString& mountinfo)
{
    QList<Koppeling> lijst;
    for (const QString& regel : mountinfo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList velden = regel.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // id, parent, device, root, mount point, options, optional fields..., "-", type, source, options
        const qsizetype streep = velden.indexOf(QStringLiteral("-"), 6);
        // The search starts at index 6, where the dash stands when a line has no optional fields;
        // type and source must both follow it.
        if (streep < 0 || streep + 2 >= velden.size())
            continue;
        const QString punt = ontsnap(velden[4]);
        if (!punt.startsWith(QLatin1Char('/')))
            continue;
        lijst.append({punt, ontsnap(velden[streep + 1]), ontsnap(velden[streep + 2])});
    }
    return lijst;
}

std::optional<Koppeling> koppelingVan(const QString& pad, const QList<Koppeling>& koppelingen)
{
    std::optional<Koppeling> beste;
    for (const Koppeling& k : koppelingen)
        if (ligtOnder(pad, k.punt) && (!beste || k.punt.size() >= beste->punt.size()))
            beste = k;
    return beste;
}

Lussen leesLussen(const QString& sysBlock)
{
    Lussen lussen;
    const QDir map(sysBlock);
    for (const QString& naam : map.entryList({QStringLiteral("loop*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Leesplek::Bestand bestand
            = Leesplek::leesBestand(map.filePath(naam + QStringLiteral("/loop/backing_file")), maxAchterBestand);
        if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
            continue;
        const QString achter = QString::fromUtf8(bestand.inhoud).trimmed();
        if (!achter.isEmpty())
            lussen.insert(naam, achter);
    }
    return lussen;
}

bool isSchijfkopie(const QString& pad, const QString& mountinfo, const Lussen& lussen)
{
    // The mount points are compared as text, so "..", "." and double slashes must be gone first.
    const std::optional<Koppeling> k = koppelingVan(QDir::cleanPath(pad), leesKoppelingen(mountinfo));
    if (!k)
        return false;
    if (k->soort == QLatin1String("iso9660") || k->soort == QLatin1String("udf"))
        return true;
    // "/dev/loop3", or "/dev/loop3p1" for a partition of the image.
    static const QRegularExpression lus(QStringLiteral("^/dev/(loop\\d+)(p\\d+)?$"));
    const QRegularExpressionMatch treffer = lus.match(k->bron);
    if (!treffer.hasMatch())
        return false;
    // "/dev/loop3p1" is looked up as "loop3"; an unknown device gives an empty name, which has no
    // suffix and ends as false.
    QString achter = lussen.value(treffer.captured(1));
    // The kernel marks a file removed since the mount.
    if (achter.endsWith(QLatin1String(" (deleted)")))
        achter.chop(10);
    const QString soort = QFileInfo(achter).suffix().toLower();
    return soort == QLatin1String("iso") || soort == QLatin1String("img") || soort == QLatin1String("dmg");
}

QString eigenPad()
{
    const QString programma = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // An AppImage's variables pass on to what it starts: only ours when we run inside its mount.
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    // Links are resolved on both sides, or the prefix test in ligtOnder() could miss.
    const QString appDir = QFileInfo(qEnvironmentVariable("APPDIR")).canonicalFilePath();
    if (!appImage.isEmpty() && !appDir.isEmpty() && ligtOnder(programma, appDir)) {
        const QString bestand = QFileInfo(appImage).canonicalFilePath();
        if (!bestand.isEmpty())
            return bestand;
    }
    return programma;
}

bool vanSchijfkopie()
{
    // The static keeps the first answer, so the first call must come after the QCoreApplication
    // exists: eigenPad() asks it for the program's folder.
    static const bool antwoord = [] {
        // Some 150 bytes a mount: room for tens of thousands, as on a host full of containers.
        constexpr qint64 maxKoppelingen = 8 * 1024 * 1024;
        const Leesplek::Bestand tabel = Leesplek::leesBestand(QStringLiteral("/proc/self/mountinfo"), maxKoppelingen);
        if (tabel.uitslag != Leesplek::Bestand::Uitslag::gelezen)
            return false;
        return isSchijfkopie(eigenPad(), QString::fromUtf8(tabel.inhoud), leesLussen());
    }();
    return antwoord;
}

} // namespace AppPlek
