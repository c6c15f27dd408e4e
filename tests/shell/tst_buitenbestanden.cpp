/*
 * Plants a strange file at each listed path and checks that the matching reader takes nothing from
 * it, then repeats most paths with a usable file to show that the reader does work. plek() turns a
 * row name into a record of path, size bound, usable bytes and a closure that runs the reader. The
 * data functions hand out names from kPlekken, and the test bodies look the record up again by
 * name. Both tests run the same closure and expect opposite answers. Rows share paths and static
 * state, so init() and cleanup() reset these around every row.
 */
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "core/SchermOpslag.h"
#include "core/WebOpslag.h"
#include "onboarding/model/Akkoord.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"
#include "platform/Voorkeuren.h"
#include "settings/model/Experimenteel.h"
#include "settings/model/WoordenschatStaat.h"
#include "shell/app/Leesvenster.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "transcript/model/Export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <functional>

namespace tst_buitenbestanden {

namespace {

// A file of the preferences' form, as QSettings writes it, holding the one value.
QByteArray ini(const QString& sleutel, const QByteArray& waarde)
{
    // The directory goes away with this object, so the bytes outlive the call only as the return
    // value.
    QTemporaryDir map;
    const QString pad = map.filePath("x.ini");
    {
        // QSettings writes its values when it is destroyed. The inner scope forces that before the
        // file is read back; without it the read could find no file.
        QSettings s(pad, QSettings::IniFormat);
        s.setValue(sleutel, waarde);
    }
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a WebKit local-storage database holding one key; with its
// log kept apart (WAL), SQLite opens the log beside it to read it.
QByteArray databank(const QString& pad, bool logApart = false)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    // With an old database left in place, CREATE TABLE would fail on the existing table and the
    // INSERT after it would not run, as sqlite3_exec stops at the first error.
    QFile::remove(pad);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(pad).constData(), &db) != SQLITE_OK)
        return {};
    // WAL mode is recorded in the database file itself, so a later reader that opens the database
    // also looks for the log beside it.
    if (logApart)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE ItemTable (key TEXT, value BLOB);"
                     "INSERT INTO ItemTable VALUES ('qn_uiLang', CAST(X'65006E00' AS BLOB));",
                 nullptr, nullptr, nullptr);
    // Closing the last connection folds the log back into the database and removes it. The bytes
    // read below are then complete, and the path ending in -wal is free for a strange file.
    sqlite3_close(db);
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString standenPad()
{
    return Plekken::appOndersteuning() + QStringLiteral("/vensters.ini");
}

// One place the program reads a file another program can put there.
struct Plek {
    QString pad;
    // Size bound in bytes that the strange file is built against. It has to equal the bound the
    // reader applies, or the oversized row tests the wrong size.
    qint64 grens = 0;
    // What a usable file there holds: the oversized one starts with it, so only the bound keeps it out.
    QByteArray inhoud;
    // Reads it as the program does; true when nothing of it was taken.
    std::function<bool()> leest;
    // Run before the strange file is made, with the file's path.
    std::function<void(const QString&)> vooraf = {};
};

QString webMap()
{
    return QDir::tempPath() + QStringLiteral("/web");
}

// An unknown name falls through to an empty record, which nietsGenomen() catches by its empty
// path. Closures that need the database path capture it by value, because they run after this
// function has returned.
Plek plek(const QString& naam)
{
    // The closures answer "nothing taken", so a getter that reports success is negated here and in
    // the rows below.
    if (naam == QLatin1String("the preferences, as the System page reads them"))
        return {Voorkeuren::pad(), Voorkeuren::maxBytes, ini(Experimenteel::sleutel, "1"), [] { return !Experimenteel::aan(); }};
    // The stored choice has to differ from a default ExportKeuzes. With equal values the
    // comparison in the closure could not tell a file that was read from one that was ignored.
    if (naam == QLatin1String("the preferences, as the export sheet reads them")) {
        ExportKeuzes k;
        k.format = QStringLiteral("csv");
        return {Voorkeuren::pad(), Voorkeuren::maxBytes,
                ini(ExportKeuzes::sleutel, QJsonDocument(k.alsJson()).toJson(QJsonDocument::Compact)),
                [] { return ExportKeuzes::laad() == ExportKeuzes(); }};
    }
    if (naam == QLatin1String("the window frames"))
        return {standenPad(), Voorkeuren::maxBytes, ini(QStringLiteral("Hoofdvenster"), "vorm"),
                [] { return Leesvenster::vensterStand(QStringLiteral("Hoofdvenster")).isEmpty(); }};
    // The stored frame is a real one of 900 by 620. A window that took it would not open at 1180
    // by 800, the size the closure compares with.
    if (naam == QLatin1String("the window frames, as the window opens and closes")) {
        QWidget klein;
        klein.resize(900, 620);
        return {standenPad(), Voorkeuren::maxBytes, ini(QStringLiteral("Hoofdvenster"), klein.saveGeometry()), [] {
                    Venster v(true, nullptr);
                    v.show();
                    // False counts as "taken", so a window that never appears fails the row
                    // instead of passing it unseen.
                    if (!QTest::qWaitForWindowExposed(&v))
                        return false;
                    // Measured while the window is still open. Closing it afterwards inside the
                    // closure puts the closing path before the same strange file.
                    const bool eigen = v.size() == QSize(1180, 800);
                    v.close();
                    return eigen;
                }};
    }
    if (naam == QLatin1String("the screen store"))
        return {SchermOpslag::pad(), SchermOpslag::maxBestand, R"({"qn_uiLang":"en"})", [] {
                    SchermOpslag::vergeetVoorTest();
                    const bool niets = !SchermOpslag::laad().contains(QStringLiteral("qn_uiLang"));
                    // The answer is fixed before the save, so saving cannot change it, yet the
                    // save still falls under the pipe check that follows the closure.
                    SchermOpslag::bewaarNu();
                    return niets;
                }};
    // The bound is a plain number here, as it is for the mirror (64 << 20, or 64 MiB) and the
    // terms (1 MiB). These do not follow by themselves when the reader's bound changes.
    if (naam == QLatin1String("the start mark"))
        return {SchermOpslag::startMerkPad(), 64, "1 0 venster", [] {
                    SchermOpslag::vergeetVoorTest();
                    SchermOpslag::markeerStart();
                    SchermOpslag::startGelukt();
                    return !SchermOpslag::bewaardNaStarts();
                }};
    if (naam == QLatin1String("the web screen's mirror"))
        return {WebOpslag::spiegelPad(), 64 << 20, R"({"qn_uiLang":"en"})", [] { return WebOpslag::leesSpiegel().isEmpty(); }};
    const QString db = webMap() + QStringLiteral("/localstorage.sqlite3");
    if (naam == QLatin1String("the web screen's old database"))
        return {db, WebOpslag::maxDatabank, databank(db), [db] { return WebOpslag::leesDatabank(db).isEmpty(); }};
    // The strange file is the log, but the reader is given the database. So vooraf first makes a
    // sound database in WAL mode, and the row expects that database to yield nothing while its log
    // is strange.
    if (naam == QLatin1String("the web screen's old database's log"))
        return {db + QStringLiteral("-wal"), WebOpslag::maxDatabank, {},
                [db] { return WebOpslag::leesDatabank(db).isEmpty(); },
                [db](const QString&) { databank(db, true); }};
    if (naam == QLatin1String("the engine's configuration"))
        return {Instellingen::configPad(), Instellingen::maxConfig, R"({"lang":"en"})",
                [] { return Instellingen::leesConfig().isEmpty(); }};
    if (naam == QLatin1String("the terms agreed to"))
        return {Akkoord::pad(), 1024 * 1024, R"({"akkoorden":[{"versie":"1.0"}]})", [] { return Akkoord::lees().isEmpty(); }};
    if (naam == QLatin1String("a document"))
        return {webMap() + QStringLiteral("/DOC.md"), Leesvenster::maxDocument, "# Kop\n",
                [] { return !Leesvenster::toon(QStringLiteral("Document"), webMap() + QStringLiteral("/DOC.md")); }};
    if (naam == QLatin1String("the bundle's information"))
        return {webMap() + QStringLiteral("/share/quillarn-chat/Info.json"), Bundel::maxInfo, R"({"QNOverstap": "ja"})", [] {
                    // The root is process-wide state. It is set back before returning, after the
                    // answer has been taken, so later rows do not look under webMap().
                    Bundel::zetWortel(webMap());
                    const bool niets = Bundel::info(QStringLiteral("QNOverstap")).isUndefined();
                    Bundel::zetWortel({});
                    return niets;
                }};
    if (naam == QLatin1String("a vocabulary list to import"))
        return {webMap() + QStringLiteral("/woorden.txt"), WoordenschatStaat::maxImportBytes, "Regie\n", [] {
                    // Any outcome but toegevoegd counts as nothing taken, so the row does not
                    // depend on which refusal the import reports.
                    SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
                    return staat.woordenschat().importeer(webMap() + QStringLiteral("/woorden.txt")).uitslag
                        != WoordenschatStaat::Import::Uitslag::toegevoegd;
                }};
    return {};
}

// Each name must match a comparison in plek() to the letter; a branch there whose name is missing
// here is not run. The 14 names and four kinds of file give 56 rows.
const QStringList kPlekken{
    QStringLiteral("the preferences, as the System page reads them"),
    QStringLiteral("the preferences, as the export sheet reads them"),
    QStringLiteral("the window frames"),
    QStringLiteral("the window frames, as the window opens and closes"),
    QStringLiteral("the screen store"),
    QStringLiteral("the start mark"),
    QStringLiteral("the web screen's mirror"),
    QStringLiteral("the web screen's old database"),
    QStringLiteral("the web screen's old database's log"),
    QStringLiteral("the engine's configuration"),
    QStringLiteral("the terms agreed to"),
    QStringLiteral("a document"),
    QStringLiteral("the bundle's information"),
    QStringLiteral("a vocabulary list to import"),
};

} // namespace

// Every place the program reads a file that another program can put there:
// whatever lies there, the read returns at once and takes nothing, and a pipe
// is never opened (opening one waits for a writer; the test's pipe has one, so
// a reader that opens it is seen here instead of hanging the start).
class TstBuitenbestanden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row. A file left by the previous row would otherwise lie on a path
    // that the next row shares.
    void init()
    {
        SchermOpslag::zetModusVoorTest(true);
        SchermOpslag::vergeetVoorTest();
        for (const QString& map : {Instellingen::map(), Plekken::appOndersteuning(), webMap()})
            QDir(map).removeRecursively();
        QFile::remove(WebOpslag::spiegelPad());
    }

    void cleanup()
    {
        SchermOpslag::startGelukt();
        SchermOpslag::vergeetVoorTest();
        Schrijfplek::vergeetEigen(Voorkeuren::pad());
        Schrijfplek::vergeetEigen(standenPad());
    }

    void nietsGenomen_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<VreemdBestand::Soort>("soort");
        using S = VreemdBestand::Soort;
        const std::pair<S, const char*> soorten[] = {
            {S::pijp, "a pipe"},
            {S::apparaat, "a link to a device"},
            {S::teGroot, "a byte past the bound"},
            {S::groeit, "a file that grows as it is read"},
        };
        for (const QString& naam : kPlekken)
            for (const auto& [soort, wat] : soorten)
                QTest::addRow("%s: %s", qPrintable(naam), wat) << naam << soort;
    }

    void nietsGenomen()
    {
        QFETCH(QString, naam);
        QFETCH(VreemdBestand::Soort, soort);
        const Plek p = plek(naam);
        QVERIFY(!p.pad.isEmpty());
        if (p.vooraf)
            p.vooraf(p.pad);
        // Has to stay alive until the last check, as the reader and the pipe check both depend on
        // it.
        VreemdBestand vreemd(p.pad, soort, p.grens, p.inhoud);
        // A missing file also gives "nothing taken", so the row proves something only if the
        // strange file was really made.
        QVERIFY(vreemd.gemaakt());
        QVERIFY(p.leest());
        // Separate from the reader's answer: a reader that opened the pipe and got nothing useful
        // would still pass the line above.
        QVERIFY(!vreemd.pijpGeopend());
    }

    // The same places with a usable file: the program takes it, so the rows
    // above fail for the file, not for a reader that takes nothing at all.
    void bruikbaarGenomen_data()
    {
        QTest::addColumn<QString>("naam");
        // Rows are skipped by words in their name, so a new name containing "log" or "mark" drops
        // out here unnoticed. Three of the 14 are skipped now, which leaves 11.
        for (const QString& naam : kPlekken) {
            // These read no content of their own.
            if (naam.contains(QLatin1String("log")) || naam.contains(QLatin1String("mark"))
                || naam.contains(QLatin1String("opens and closes")))
                continue;
            QTest::newRow(qPrintable(naam)) << naam;
        }
    }

    void bruikbaarGenomen()
    {
        QFETCH(QString, naam);
        const Plek p = plek(naam);
        // init() has removed these folders, so the parent must be made again before the file can
        // be opened.
        QDir().mkpath(QFileInfo(p.pad).absolutePath());
        QFile f(p.pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(p.inhoud), p.inhoud.size());
        // Closing flushes the buffered bytes; the reader opens the path by itself and must find
        // them on disk.
        f.close();
        QVERIFY(!p.leest());
        // The document row succeeds by showing a window. It is closed here so that it does not
        // stay open into the next row.
        if (QWidget* document = Leesvenster::venster(p.pad))
            document->close();
    }
};

QN_TEST_MAIN(TstBuitenbestanden)
} // namespace tst_buitenbestanden
#include "tst_buitenbestanden.moc"
