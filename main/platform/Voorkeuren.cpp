#include "platform/Voorkeuren.h"

#include "platform/Leesplek.h"
#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString voorkeurenPad()
{
    return Plekken::appOndersteuning() + QStringLiteral("/voorkeuren.ini");
}

QMap<QString, QVariant> alles(const QSettings& s)
{
    QMap<QString, QVariant> uit;
    for (const QString& k : s.allKeys())
        uit.insert(k, s.value(k));
    return uit;
}

// The file's bytes with the value set, made by QSettings on a copy in a folder
// of its own and read back whole; none, with the reason, when that failed.
std::optional<QByteArray> metWaarde(const QString& pad, const QString& sleutel, const QByteArray& waarde,
                                    QString& reden)
{
    QTemporaryDir klad;
    if (!klad.isValid()) {
        reden = klad.errorString();
        return std::nullopt;
    }
    const QString kopie = klad.filePath(QStringLiteral("voorkeuren.ini"));
    QMap<QString, QVariant> verwacht;
    // What a link points at is not ours to take over; the save moves the link aside.
    if (const QFileInfo info(pad); info.isFile() && !info.isSymLink()) {
        verwacht = alles(QSettings(pad, QSettings::IniFormat));
        QFile bron(pad);
        if (!bron.copy(kopie)) {
            reden = bron.errorString();
            return std::nullopt;
        }
    }
    verwacht.insert(sleutel, waarde);
    {
        QSettings s(kopie, QSettings::IniFormat);
        s.setValue(sleutel, waarde);
        s.sync();
    }
    // QSettings' own save may cut a file on a full disk without a word: only a
    // copy that reads back as everything it should hold replaces the file.
    if (alles(QSettings(kopie, QSettings::IniFormat)) != verwacht) {
        // tekst-vrij: a file error's detail, in the system's words as errorString() beside it
        reden = QStringLiteral("%1 could not be written whole").arg(kopie);
        return std::nullopt;
    }
    const Leesplek::Bestand terug = Leesplek::leesBestand(kopie, Voorkeuren::maxBytes);
    if (terug.uitslag == Leesplek::Bestand::Uitslag::teGroot) {
        // tekst-vrij: a file error's detail, in the system's words as errorString() beside it
        reden = QStringLiteral("%1 would grow past %2 bytes").arg(pad).arg(Voorkeuren::maxBytes);
        return std::nullopt;
    }
    if (terug.uitslag != Leesplek::Bestand::Uitslag::gelezen) {
        // tekst-vrij: a file error's detail, in the system's words as errorString() beside it
        reden = QStringLiteral("%1 could not be read back").arg(kopie);
        return std::nullopt;
    }
    return terug.inhoud;
}

} // namespace

namespace Voorkeuren {

std::optional<QByteArray> data(const QString& sleutel)
{
    const QSettings s(voorkeurenPad(), QSettings::IniFormat);
    const QVariant v = s.value(sleutel);
    if (!v.isValid())
        return std::nullopt;
    return v.toByteArray();
}

bool zetData(const QString& sleutel, const QByteArray& waarde)
{
    const QString pad = voorkeurenPad();
    auto opnieuw = [sleutel, waarde] { zetData(sleutel, waarde); };
    QString reden;
    const std::optional<QByteArray> bytes = metWaarde(pad, sleutel, waarde, reden);
    if (!bytes) {
        Schrijfplek::meldEigenFout(pad, {reden}, std::move(opnieuw));
        return false;
    }
    return Schrijfplek::schrijfEigen(pad, *bytes, std::move(opnieuw));
}

} // namespace Voorkeuren
