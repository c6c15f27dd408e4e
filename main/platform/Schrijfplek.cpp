#include "platform/Schrijfplek.h"

#include "platform/Meld.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace Schrijfplek {

bool maakVrij(const QString& pad)
{
    namespace fs = std::filesystem;
    const fs::path plek(QFile::encodeName(pad).toStdString());
    std::error_code fout;
    // symlink_status looks at the link itself, also when it dangles.
    if (!fs::is_symlink(fs::symlink_status(plek, fout)))
        return true;
    const QString opzij = pad + QStringLiteral(".link-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    fs::rename(plek, fs::path(QFile::encodeName(opzij).toStdString()), fout);
    if (fout) {
        Meld::schrijf(QStringLiteral("[app] %1 is a link and could not be moved aside; not written").arg(pad));
        return false;
    }
    Meld::schrijf(QStringLiteral("[app] %1 was a link; moved aside to %2").arg(pad, opzij));
    return true;
}

bool schrijfHeel(const QString& pad, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    if (!maakVrij(pad))
        return false;
    QSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace Schrijfplek
