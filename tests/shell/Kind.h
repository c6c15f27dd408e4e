/*
 * Starts the helper with a chosen list of steps, either leaving it running or waiting for its end,
 * and gathers its exit status and standard output so that name=value pairs can be picked out of
 * the text.
 */
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

// Runs qn-shellkind (built beside the tests) with this test's temporary home.
struct Kind {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray uit;
    bool klaar = false;

    // A "naam=waarde" the child printed after start().
    QString waarde(const QString& naam) const { return waarden(naam).value(0); }
    // Every one of that name, in the order printed.
    QStringList waarden(const QString& naam) const
    {
        QStringList uitkomst;
        // The word boundary keeps a longer name from matching, and a value ends at the first
        // whitespace: from "vorig=0 pid=12 cloexec=1", pid gives "12".
        for (auto it = QRegularExpression(QStringLiteral("\\b%1=(\\S*)").arg(naam)).globalMatch(QString::fromUtf8(uit));
             it.hasNext();)
            uitkomst << it.next().captured(1);
        return uitkomst;
    }
};

// Starts the child without waiting for it.
inline void startKind(QProcess& proces, const QStringList& stappen, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    for (const char* naam : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
        if (qEnvironmentVariableIsSet(naam))
            omgeving.insert(QString::fromLatin1(naam), qEnvironmentVariable(naam));
        else
            omgeving.remove(QString::fromLatin1(naam));
    }
    // Inserted last, so the caller's values win over the inherited ones.
    omgeving.insert(extra);

    proces.setProcessEnvironment(omgeving);
    // The child's stderr goes to the test's own, so only stdout is left to parse.
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qn-shellkind"), stappen);
}

inline Kind draaiKind(const QStringList& stappen, const QProcessEnvironment& extra = {})
{
    QProcess proces;
    startKind(proces, stappen, extra);
    Kind kind;
    kind.klaar = proces.waitForFinished(15000);
    // False after 15 seconds or when the child never started; klaar stays false even though the
    // kill then ends it.
    if (!kind.klaar) {
        proces.kill();
        proces.waitForFinished();
    }
    kind.status = proces.exitStatus();
    kind.code = proces.exitCode();
    kind.uit = proces.readAllStandardOutput();
    return kind;
}
