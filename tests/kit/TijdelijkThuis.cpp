/*
 * Builds the temporary folder tree and points the environment of the whole process at it; if the
 * folder could not be made, the environment stays as it was.
 */
#include "kit/TijdelijkThuis.h"

#include <QDir>
#include <QFile>

TijdelijkThuis::TijdelijkThuis()
    : m_map(QDir::tempPath() + QStringLiteral("/qn-test-XXXXXX"))
{
    if (!m_map.isValid())
        return;
    const QString basis = m_map.path();
    const QString thuis = basis + QStringLiteral("/home");
    const QString tmp = basis + QStringLiteral("/tmp");
    QDir().mkpath(thuis);
    QDir().mkpath(tmp);
    // Owner-only (0700), as XDG asks of a runtime folder: tmp becomes XDG_RUNTIME_DIR below.
    QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", thuis.toUtf8());
    qputenv("TMPDIR", tmp.toUtf8());
    // Defaults below HOME, as on a fresh account.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_STATE_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CACHE_HOME");
    qputenv("XDG_RUNTIME_DIR", tmp.toUtf8());
}
