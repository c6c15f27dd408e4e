/*
 * Reads the computer's model and system version, through sysctl and Qt on macOS, and through the
 * firmware's sysfs entry and Qt elsewhere.
 */
#include "platform/Machine.h"

#include "platform/Leesplek.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

#ifdef Q_OS_MACOS
#include <sys/sysctl.h>
#include <vector>
#endif

namespace Machine {

QString model()
{
#ifdef Q_OS_MACOS
    size_t lengte = 0;
    // The first call, without a buffer, only asks for the size, which includes the closing zero
    // that fromUtf8 later stops at.
    if (sysctlbyname("hw.model", nullptr, &lengte, nullptr, 0) != 0 || lengte == 0)
        return QString();
    std::vector<char> buffer(lengte, '\0');
    if (sysctlbyname("hw.model", buffer.data(), &lengte, nullptr, 0) != 0)
        return QString();
    return QString::fromUtf8(buffer.data());
#else
    const Leesplek::Bestand f
        = Leesplek::leesStuk(QStringLiteral("/sys/class/dmi/id/product_name"), 256, Leesplek::Kant::begin);
    // A refused or failed read leaves inhoud empty, so the result is empty too; trimmed() drops
    // the line end.
    return QString::fromUtf8(f.inhoud).trimmed();
#endif
}

QString systeemVersie()
{
#ifdef Q_OS_MACOS
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    QString tekst = QStringLiteral("%1.%2").arg(v.majorVersion()).arg(v.minorVersion());
    if (v.microVersion() >= 1)
        tekst += QLatin1Char('.') + QString::number(v.microVersion());
    return tekst;
#else
    return QSysInfo::prettyProductName();
#endif
}

} // namespace Machine
