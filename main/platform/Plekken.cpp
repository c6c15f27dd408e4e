#include "platform/Plekken.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace Plekken {

namespace {

QString bestaandOfThuis(QStandardPaths::StandardLocation plek)
{
    const QString pad = QStandardPaths::writableLocation(plek);
    if (!pad.isEmpty() && QFileInfo(pad).isDir())
        return pad;
    return thuis();
}

} // namespace

QString thuis()
{
    return QDir::homePath();
}

QString appOndersteuning()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quillarn Chat");
}

QString logMap()
{
#ifdef Q_OS_MACOS
    // tekst-vrij: a folder of the program's own, not shown
    return thuis() + QStringLiteral("/Library/Logs/Quillarn Native");
#else
    // Qt 6.4 has no state location; follow the XDG rule by hand.
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis))
        basis = thuis() + QStringLiteral("/.local/state");
    // tekst-vrij: a folder of the program's own, not shown
    return basis + QStringLiteral("/Quillarn Native");
#endif
}

std::optional<QString> nietSchrijfbaar(const QString& map)
{
    if (!QDir().mkpath(map))
        return QStringLiteral("de map kan niet worden aangemaakt");
    // A fresh name opened exclusively: never a link's target, never a file of ours.
    // tekst-vrij: a probe file, removed at once
    QTemporaryFile proef(map + QStringLiteral("/.schrijfproef-XXXXXX"));
    if (!proef.open())
        return proef.errorString();
    return std::nullopt;
}

QString webKitMap()
{
#ifdef Q_OS_MACOS
    return thuis() + QStringLiteral("/Library/WebKit");
#else
    return appOndersteuning() + QStringLiteral("/WebKit");
#endif
}

QString bureaublad()
{
    return bestaandOfThuis(QStandardPaths::DesktopLocation);
}

QString documenten()
{
    return bestaandOfThuis(QStandardPaths::DocumentsLocation);
}

} // namespace Plekken
