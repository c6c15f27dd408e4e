#include "platform/Voorkeuren.h"

#include "platform/Leesplek.h"
#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using Soort = Schrijfplek::Fout::Soort;

QString voorkeurenPad()
{
    return Plekken::appOndersteuning() + QStringLiteral("/voorkeuren.ini");
}

using Waarden = QMap<QString, QVariant>;

Waarden alles(const QSettings& s)
{
    Waarden uit;
    for (const QString& k : s.allKeys())
        uit.insert(k, s.value(k));
    return uit;
}

// A folder of our own where QSettings parses bytes the bounded reader took:
// it never opens the file another program may have placed.
class Klad {
public:
    bool geldig() const { return m_map.isValid(); }
    QString reden() const { return m_map.errorString(); }
    QString pad() const { return m_map.filePath(QStringLiteral("voorkeuren.ini")); }

    bool vul(const QByteArray& bytes)
    {
        QFile f(pad());
        return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(bytes) == bytes.size();
    }

    Waarden waarden() const
    {
        return alles(QSettings(pad(), QSettings::IniFormat)); // lees-vrij: our own copy of bounded bytes
    }

private:
    QTemporaryDir m_map;
};

// The file as the bounded reader gives it; none, with the reason, when it is
// there but cannot be taken. A pipe or a device in its place holds nothing.
std::optional<QByteArray> leesBytes(const QString& pad, Schrijfplek::Fout& reden)
{
    using U = Leesplek::Bestand::Uitslag;
    const Leesplek::Bestand bestand = Leesplek::leesBestand(pad, Voorkeuren::maxBytes);
    switch (bestand.uitslag) {
    case U::gelezen:
        return bestand.inhoud;
    case U::geenBestand:
        return QByteArray();
    case U::teGroot:
        reden = {.soort = Soort::teGroot, .pad = pad, .grens = Voorkeuren::maxBytes};
        return std::nullopt;
    case U::onleesbaar:
        break;
    }
    if (const QFileInfo info(pad); !info.exists() && !info.isSymLink())
        return QByteArray();
    reden = {.soort = Soort::onleesbaar, .pad = pad};
    return std::nullopt;
}

// The file's bytes with the value set, made by QSettings on a copy in a folder
// of its own and read back whole; none, with the reason, when that failed.
std::optional<QByteArray> metWaarde(const QString& pad, const QString& sleutel, const QByteArray& waarde,
                                    Schrijfplek::Fout& reden)
{
    Klad klad;
    if (!klad.geldig()) {
        reden = {.tekst = klad.reden()};
        return std::nullopt;
    }
    QByteArray oud;
    // What a link points at is not ours to take over; the save moves the link aside.
    if (!QFileInfo(pad).isSymLink()) {
        const std::optional<QByteArray> gelezen = leesBytes(pad, reden);
        if (!gelezen)
            return std::nullopt;
        oud = *gelezen;
    }
    if (!klad.vul(oud)) {
        reden = {.soort = Soort::nietGeschreven, .pad = pad};
        return std::nullopt;
    }
    Waarden verwacht = klad.waarden();
    verwacht.insert(sleutel, waarde);
    {
        QSettings s(klad.pad(), QSettings::IniFormat); // lees-vrij: our own copy of bounded bytes
        s.setValue(sleutel, waarde);
        s.sync();
    }
    // QSettings' own save may cut a file on a full disk without a word: only a
    // copy that reads back as everything it should hold replaces the file.
    if (klad.waarden() != verwacht) {
        reden = {.soort = Soort::nietHeel, .pad = pad};
        return std::nullopt;
    }
    const Leesplek::Bestand terug = Leesplek::leesBestand(klad.pad(), Voorkeuren::maxBytes);
    if (terug.uitslag == Leesplek::Bestand::Uitslag::teGroot) {
        reden = {.soort = Soort::zouTeGroot, .pad = pad, .grens = Voorkeuren::maxBytes};
        return std::nullopt;
    }
    if (terug.uitslag != Leesplek::Bestand::Uitslag::gelezen) {
        reden = {.soort = Soort::nietHeel, .pad = pad};
        return std::nullopt;
    }
    return terug.inhoud;
}

} // namespace

namespace Voorkeuren {

std::optional<QByteArray> dataIn(const QString& pad, const QString& sleutel)
{
    Schrijfplek::Fout reden;
    const std::optional<QByteArray> bytes = leesBytes(pad, reden);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    Klad klad;
    if (!klad.geldig() || !klad.vul(*bytes))
        return std::nullopt;
    const QVariant v = klad.waarden().value(sleutel);
    if (!v.isValid())
        return std::nullopt;
    return v.toByteArray();
}

bool zetDataIn(const QString& pad, const QString& sleutel, const QByteArray& waarde)
{
    auto opnieuw = [pad, sleutel, waarde] { zetDataIn(pad, sleutel, waarde); };
    Schrijfplek::Fout reden;
    const std::optional<QByteArray> bytes = metWaarde(pad, sleutel, waarde, reden);
    if (!bytes) {
        Schrijfplek::meldEigenFout(pad, reden, std::move(opnieuw));
        return false;
    }
    return Schrijfplek::schrijfEigen(pad, *bytes, std::move(opnieuw));
}

QString pad()
{
    return voorkeurenPad();
}

std::optional<QByteArray> data(const QString& sleutel)
{
    return dataIn(voorkeurenPad(), sleutel);
}

bool zetData(const QString& sleutel, const QByteArray& waarde)
{
    return zetDataIn(voorkeurenPad(), sleutel, waarde);
}

} // namespace Voorkeuren
