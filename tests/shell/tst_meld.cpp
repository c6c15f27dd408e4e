#include "Kind.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Meld.h"

#include <QTest>

namespace tst_meld {

namespace {

const QString kStempel = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QStringList regelsVan(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString tekst = QString::fromUtf8(f.readAll());
    if (!tekst.endsWith(QLatin1Char('\n')))
        return {tekst, QStringLiteral("<no final line feed>")};
    return tekst.chopped(1).split(QLatin1Char('\n'));
}

// The stamp of "yyyy-MM-dd HH:mm:ss <bericht>", or an invalid time when the line has another shape.
QDateTime stempelVan(const QString& regel, const QString& bericht)
{
    static const QRegularExpression vorm(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) (.*)$"));
    const auto m = vorm.match(regel);
    if (!m.hasMatch() || m.captured(2) != bericht)
        return {};
    return QDateTime::fromString(m.captured(1), kStempel);
}

} // namespace

class TstMeld : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QDir(Meld::logMap()).removeRecursively();
    }

    void paden()
    {
        const QString h = qEnvironmentVariable("HOME");
        QCOMPARE(Meld::logMap(), h + "/.local/state/Quillarn Native");
        QCOMPARE(Meld::logPad(), h + "/.local/state/Quillarn Native/quillarn.log");
        QCOMPARE(Meld::appMap(), h + "/.local/share/Quillarn Chat");
    }

    // Before start() there is no descriptor: lines go through a file handle, only into an existing log.
    void zonderDescriptor_data()
    {
        QTest::addColumn<bool>("mapBestaat");
        QTest::addColumn<bool>("logBestaat");
        QTest::newRow("log exists: lines appended") << true << true;
        QTest::newRow("folder without log: lines dropped") << true << false;
        QTest::newRow("no folder: lines dropped") << false << false;
    }

    void zonderDescriptor()
    {
        QFETCH(bool, mapBestaat);
        QFETCH(bool, logBestaat);
        if (mapBestaat)
            QVERIFY(QDir().mkpath(Meld::logMap()));
        if (logBestaat) {
            QFile log(Meld::logPad());
            QVERIFY(log.open(QIODevice::WriteOnly));
            log.write("oud\n");
        }

        Meld::schrijf(QStringLiteral("[app] één"));
        Meld::schrijf(QStringLiteral("[app] twee"));

        if (!logBestaat) {
            QVERIFY(!QFileInfo::exists(Meld::logPad()));
            QCOMPARE(QFileInfo::exists(Meld::logMap()), mapBestaat);
            return;
        }
        const QStringList regels = regelsVan(Meld::logPad());
        QCOMPARE(regels.size(), 3);
        QCOMPARE(regels.at(0), QStringLiteral("oud"));
        const QDateTime nu = QDateTime::currentDateTime();
        const QDateTime een = stempelVan(regels.at(1), QStringLiteral("[app] één"));
        QVERIFY2(een.isValid(), qPrintable(regels.at(1)));
        QVERIFY(qAbs(een.secsTo(nu)) <= 60);
        QVERIFY2(stempelVan(regels.at(2), QStringLiteral("[app] twee")).isValid(), qPrintable(regels.at(2)));
    }

    // After start() lines go to the descriptor, which start() created the log for; the stamp is
    // local time, so a child in a zone far from UTC shows whether the user's zone is used.
    void viaDescriptor()
    {
        QProcessEnvironment zone;
        zone.insert(QStringLiteral("TZ"), QStringLiteral("<+0545>-5:45"));
        const Kind kind = draaiKind({"start", "schrijf", "[app] via descriptor", "stop"}, zone);
        QVERIFY(kind.klaar);
        QCOMPARE(kind.status, QProcess::NormalExit);
        QCOMPARE(kind.code, 0);
        // The engine and other children must not inherit the log.
        QCOMPARE(kind.waarde("cloexec"), QStringLiteral("1"));

        const QStringList regels = regelsVan(Meld::logPad());
        QCOMPARE(regels.size(), 1);
        QDateTime stempel = stempelVan(regels.at(0), QStringLiteral("[app] via descriptor"));
        QVERIFY2(stempel.isValid(), qPrintable(regels.at(0)));
        stempel = QDateTime(stempel.date(), stempel.time(), Qt::UTC);
        const QDateTime daar = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 45 * 60);
        QVERIFY2(qAbs(stempel.secsTo(daar)) <= 60, qPrintable(regels.at(0)));
    }
};

QN_TEST_MAIN(TstMeld)
} // namespace tst_meld
#include "tst_meld.moc"
