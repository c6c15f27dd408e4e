/*
 * Checks how the stored settings of the web screen are found and read from WebKit's local storage.
 * The tests build real SQLite files in folders below WebOpslag::webkitMap() and compare what
 * lees() and leesKopie() return, which must agree on every database they are both given. Helpers
 * go from single rows to a database to a whole origin folder with its origin file and modification
 * time. Before each test init() clears the folder tree and the bundle root, so each test has to
 * build what it reads. The parsing of a stored text is tested apart from files.
 */
#include "core/WebOpslag.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"

#include <QTest>

#include <sqlite3.h>

namespace tst_webopslag {

namespace {

using Kaart = QMap<QString, QString>;

// The origin file of the web screen (localhost, port 8765) and of another port.
const QByteArray kEigen = QByteArrayLiteral("http\x00localhost\x01\x3D\x22");
// The last two bytes are the port, low byte first: 0x3D and 0x22 give 34 * 256 + 61 = 8765, and
// 0x3E here gives 8766. The literal macro takes the length from the array, so the zero byte after
// "http" does not cut the text short.
const QByteArray kAnderePoort = QByteArrayLiteral("http\x00localhost\x01\x3E\x22");

// Writes each UTF-16 unit low byte first and adds no byte order mark: "a" becomes 61 00 and the
// dash U+2013 becomes 13 20. A character outside the basic plane, such as the microphone in
// leestRijen, is two units and so four bytes.
QByteArray utf16le(const QString& tekst)
{
    QByteArray uit;
    for (QChar c : tekst) {
        uit.append(char(c.unicode() & 0xFF));
        uit.append(char(c.unicode() >> 8));
    }
    return uit;
}

// Null and empty are different things here: std::nullopt is stored as SQL NULL, QByteArray("") as
// a value of length zero. leestRijen uses both.
struct Rij {
    std::optional<QByteArray> sleutel; // UTF-8; none for null
    std::optional<QByteArray> waarde;  // raw blob; none for null
};

bool voerUit(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reuses one prepared statement for all rows, and returns true only if each of them was inserted.
// The rows go in by list order, which matters where a key occurs twice.
bool voegToe(sqlite3* db, const QList<Rij>& rijen)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO ItemTable (key, value) VALUES (?, ?)", -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool goed = true;
    for (const Rij& r : rijen) {
        if (r.sleutel)
            sqlite3_bind_text(st, 1, r.sleutel->constData(), int(r.sleutel->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 1);
        if (r.waarde)
            sqlite3_bind_blob(st, 2, r.waarde->constData(), int(r.waarde->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 2);
        // After a failure the && skips sqlite3_step for the remaining rows, so nothing more is
        // inserted, but the loop still ends normally and the statement is finalized.
        goed = goed && sqlite3_step(st) == SQLITE_DONE;
        // A statement must be reset before it can be bound again. Reset does not clear the
        // bindings, which is why a missing key or value is bound to null explicitly above;
        // otherwise the row would repeat that of the previous one.
        sqlite3_reset(st);
    }
    // An unfinalized statement would keep sqlite3_close from closing the database.
    sqlite3_finalize(st);
    return goed;
}

// Opens (creating) a database with WebKit's table; the caller closes it.
sqlite3* openDatabank(const QString& pad)
{
    // SQLite creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pad).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // A failed open usually still hands out a handle that has to be released; closing a null
        // one does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // No constraints, so the fixtures can hold what WebKit's own table would refuse.
    voerUit(db, "CREATE TABLE IF NOT EXISTS ItemTable (key TEXT, value BLOB)");
    return db;
}

// Closes the database before returning, so the file is complete and its modification time can be
// set afterwards. It returns void because QVERIFY leaves a function with a plain return; a failure
// therefore ends this helper, not the calling test.
void maakDatabank(const QString& pad, const QList<Rij>& rijen)
{
    sqlite3* db = openDatabank(pad);
    QVERIFY(db);
    QVERIFY(voegToe(db, rijen));
    sqlite3_close(db);
}

Rij rij(const QString& sleutel, const QString& waarde)
{
    // Keys go in as UTF-8 and values as UTF-16, as the reader expects them. Rows that break this
    // pattern are written out as a Rij by hand.
    return {sleutel.toUtf8(), utf16le(waarde)};
}

QString websiteData(const QString& id)
{
    return WebOpslag::webkitMap() + QLatin1Char('/') + id + QStringLiteral("/WebsiteData/Default");
}

void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    // WriteOnly empties an existing file. The file is closed when f goes out of scope, so the
    // content is on disk for the next reader.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// One origin folder below the website data, with a database that names the folder.
void maakOorsprong(const QString& basis, const QString& map, const std::optional<QByteArray>& oorsprong,
                   const QDateTime& gewijzigd)
{
    const QString databank = basis + QLatin1Char('/') + map + QStringLiteral("/LocalStorage/localstorage.sqlite3");
    maakDatabank(databank, {rij(QStringLiteral("qn_bron"), map)});
    if (oorsprong)
        schrijfBestand(basis + QLatin1Char('/') + map + QStringLiteral("/origin"), *oorsprong);
    // The time is set last, since writing the database would renew it. Setting it needs an open
    // file, and ReadWrite opens it without emptying it.
    QFile f(databank);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(gewijzigd, QFileDevice::FileModificationTime));
}

// No inhoud means that the folder gets no origin file at all, which differs from one with other
// content. A higher leeftijd is an older database.
struct Oorsprong {
    QString map;
    std::optional<QByteArray> inhoud;
    int leeftijd; // seconds before now
};

} // namespace


class TstWebOpslag : public QObject {
    Q_OBJECT

    const QString m_id = QStringLiteral("nl.test.web");

private Q_SLOTS:
    void init()
    {
        // Removes the parent of the WebKit folder, which also clears the database that leestNiets
        // puts beside it under "../weg".
        QDir(QFileInfo(WebOpslag::webkitMap()).absolutePath()).removeRecursively();
        // Drops the root that bundelIdVanHetProgramma sets, as its temporary folder no longer
        // exists by then.
        Bundel::zetWortel(QString());
    }

    void kiestDatabank_data()
    {
        QTest::addColumn<QList<Oorsprong>>("oorsprongen");
        QTest::addColumn<QString>("verwacht");
        const QList<Oorsprong> eigenOud{{"a", kEigen, 100}, {"b", std::nullopt, 10}};
        // Folder a is 100 seconds old and b only 10, yet a wins because its origin file is the
        // expected one.
        QTest::newRow("own origin beats a newer one") << eigenOud << "a";
        // The match is both the oldest and the last by name, so a search that settles for the
        // newest or the first folder fails here.
        QTest::newRow("own origin found after the others")
            << QList<Oorsprong>{{"a", kAnderePoort, 10}, {"b", QByteArray("x"), 5}, {"c", kEigen, 500}} << "c";
        // An origin file that holds just the host name is no match, so the age decides: 10 seconds
        // beats 100.
        QTest::newRow("newest without own origin")
            << QList<Oorsprong>{{"a", QByteArray("localhost"), 100}, {"b", std::nullopt, 10}} << "b";
        QTest::newRow("another port is not ours")
            << QList<Oorsprong>{{"a", kAnderePoort, 100}, {"b", std::nullopt, 10}} << "b";
        // b is created first and a is expected, so a tie is settled by name and not by creation.
        QTest::newRow("equal dates: first in order")
            << QList<Oorsprong>{{"b", std::nullopt, 50}, {"a", std::nullopt, 50}} << "a";
        QTest::newRow("WebKit's two levels of origin folders")
            << QList<Oorsprong>{{"top/frame", kEigen, 100}, {"top/ander", std::nullopt, 10}} << "top/frame";
        // Two dots at the start or end do not make a name the parent folder; only a name that is
        // exactly ".." does.
        QTest::newRow("names with dots are plain names")
            << QList<Oorsprong>{{"..a", kEigen, 100}, {"a..", std::nullopt, 10}} << "..a";
        QTest::newRow("only one database") << QList<Oorsprong>{{"..b..", std::nullopt, 10}} << "..b..";
    }

    void kiestDatabank()
    {
        QFETCH(QList<Oorsprong>, oorsprongen);
        QFETCH(QString, verwacht);
        const QString basis = websiteData(m_id);
        // Taken once for all folders, so that equal ages give exactly equal times.
        const QDateTime nu = QDateTime::currentDateTime();
        for (const Oorsprong& o : oorsprongen)
            maakOorsprong(basis, o.map, o.inhoud, nu.addSecs(-o.leeftijd));
        // Each database holds its own folder's name in its one row, so the map shows which one was
        // read.
        QCOMPARE(WebOpslag::lees(m_id), (Kaart{{"qn_bron", verwacht}}));
        QCOMPARE(WebOpslag::leesKopie(m_id), (Kaart{{"qn_bron", verwacht}}));
        const auto gekozen = WebOpslag::zoekDatabank(m_id);
        QVERIFY(gekozen);
        QCOMPARE(*gekozen, basis + "/" + verwacht + "/LocalStorage/localstorage.sqlite3");
    }

    void leestNiets_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("databank"); // relative to the WebKit folder; empty: none
        QTest::addColumn<QByteArray>("inhoud");  // empty: a real database
        // Starts with a slash so that it can follow an identifier. The rows for "." and the empty
        // identifier drop that slash, which puts the database directly below the WebKit folder,
        // just where joining such an identifier to the path would lead.
        const QString lokaal = QStringLiteral("/WebsiteData/Default/o/LocalStorage/localstorage.sqlite3");
        QTest::newRow("no website data") << "nl.test.web" << QString() << QByteArray();
        QTest::newRow("database in the wrong folder")
            << "nl.test.web" << "nl.test.web/WebsiteData/Default/o/Opslag/localstorage.sqlite3" << QByteArray();
        // A readable database really stands at that place, so an empty result comes from refusing
        // the identifier and not from a missing file. The next three rows work the same way.
        QTest::newRow("identifier leading up") << "../weg" << "../weg" + lokaal << QByteArray();
        QTest::newRow("identifier with a slash") << "a/b" << "a/b" + lokaal << QByteArray();
        QTest::newRow("identifier '.'") << "." << QString(lokaal).mid(1) << QByteArray();
        QTest::newRow("empty identifier") << "" << QString(lokaal).mid(1) << QByteArray();
        QTest::newRow("not a database") << "nl.test.web" << "nl.test.web" + lokaal << QByteArray("geen sqlite");
        // "leeg" is a mark for leestNiets() and not file content: it asks for a valid database
        // that has only another table.
        QTest::newRow("no ItemTable") << "nl.test.web" << "nl.test.web" + lokaal << QByteArray("leeg");
    }

    void leestNiets()
    {
        QFETCH(QString, id);
        QFETCH(QString, databank);
        QFETCH(QByteArray, inhoud);
        // The WebKit folder itself exists in each row, so the first row tests an identifier
        // without data and not a missing folder.
        QDir().mkpath(WebOpslag::webkitMap());
        if (!databank.isEmpty()) {
            const QString pad = WebOpslag::webkitMap() + QLatin1Char('/') + databank;
            if (inhoud.isEmpty()) {
                maakDatabank(pad, {rij("qn_x", "1")});
            } else if (inhoud == "leeg") {
                QDir().mkpath(QFileInfo(pad).absolutePath());
                sqlite3* db = nullptr;
                QCOMPARE(sqlite3_open(QFile::encodeName(pad).constData(), &db), SQLITE_OK);
                QVERIFY(voerUit(db, "CREATE TABLE Anders (key TEXT, value BLOB)"));
                sqlite3_close(db);
            } else {
                schrijfBestand(pad, inhoud);
            }
        }
        QCOMPARE(WebOpslag::lees(id), Kaart());
        QCOMPARE(WebOpslag::leesKopie(id), Kaart());
    }

    void volgtGeenKoppelingen()
    {
        // A link below the website data, to a folder or to a database, could lead
        // anywhere; neither is followed.
        const QString buiten = WebOpslag::webkitMap() + QStringLiteral("/buiten");
        // The outside database has the expected origin and is brand new, so it would be chosen if
        // either link were followed.
        maakOorsprong(buiten, QStringLiteral("o"), kEigen, QDateTime::currentDateTime());
        const QString basis = websiteData(m_id);
        // This folder is real and only the database in it is a link, while koppeling is a link as
        // a whole. Both kinds have to be skipped.
        QDir().mkpath(basis + QStringLiteral("/p/LocalStorage"));
        QVERIFY(QFile::link(buiten + QStringLiteral("/o"), basis + QStringLiteral("/koppeling")));
        QVERIFY(QFile::link(buiten + QStringLiteral("/o/LocalStorage/localstorage.sqlite3"),
                            basis + QStringLiteral("/p/LocalStorage/localstorage.sqlite3")));
        QVERIFY(!WebOpslag::zoekDatabank(m_id));
        QCOMPARE(WebOpslag::lees(m_id), Kaart());
    }

    void leestRijen()
    {
        const QString pad = websiteData(m_id) + QStringLiteral("/o/LocalStorage/localstorage.sqlite3");
        // The lengths 3 and 4 are given because a plain literal would end at its zero byte. The
        // literal for qn_bom is split so that the "a" is not read as part of the hex escape before
        // it.
        maakDatabank(pad, {
            rij("qn_uiLang", "nl"),
            rij("qn_chNames", R"({"1":"Zaal – één 🎙"})"),
            rij("vreemd", "ook mee"),
            {std::nullopt, utf16le("geen sleutel")},
            {QByteArray("qn_null"), std::nullopt},
            {QByteArray("qn_leeg"), QByteArray("")},
            {QByteArray("qn_oneven"), QByteArray("a\0b", 3)},
            {QByteArray("qn_bom"), QByteArray("\xFF\xFE" "a\0", 4)},
            rij("qn_dubbel", "eerst"),
            rij("qn_dubbel", "later"),
        });
        // The row without a key is gone and an unfamiliar key stays. A null value, an empty one
        // and one of three bytes, which cannot be whole UTF-16 units, all read as empty text. The
        // byte order mark is kept as a character, and of two rows with one key the later wins.
        const Kaart verwacht{
            {"qn_uiLang", "nl"},
            {"qn_chNames", R"({"1":"Zaal – één 🎙"})"},
            {"vreemd", "ook mee"},
            {"qn_null", ""},
            {"qn_leeg", ""},
            {"qn_oneven", ""},
            {"qn_bom", QString(QChar(0xFEFF)) + "a"},
            {"qn_dubbel", "later"},
        };
        QCOMPARE(WebOpslag::lees(m_id), verwacht);
        QCOMPARE(WebOpslag::leesKopie(m_id), verwacht);
    }

    // A database of many rows is read no further than one row past what the
    // store takes: enough to see it is too much, at the cost of a few rows.
    void rijenBegrensd()
    {
        const QString pad = websiteData(m_id) + QStringLiteral("/o/LocalStorage/localstorage.sqlite3");
        QList<Rij> rijen;
        // The keys all differ, so the size of the map equals the number of rows read. Of the 50
        // extra rows one is read and 49 are left.
        for (qsizetype i = 0; i < WebOpslag::maxRijen + 50; ++i)
            rijen << rij(QStringLiteral("qn_%1").arg(i), QStringLiteral("1"));
        maakDatabank(pad, rijen);
        QCOMPARE(WebOpslag::leesDatabank(pad).size(), WebOpslag::maxRijen + 1);
    }

    void kopieNeemtHetLogwerkMee()
    {
        // As while WebKit runs: the rows are still only in the write-ahead log.
        const QString pad = websiteData(m_id) + QStringLiteral("/o/LocalStorage/localstorage.sqlite3");
        // Stays open until both reads are done, because closing the last connection would move the
        // log into the main file and delete it. The table was made before the switch to WAL, so
        // the main file has the table without the rows, and a copy of that file alone would read
        // as empty.
        sqlite3* schrijver = openDatabank(pad);
        QVERIFY(schrijver);
        QVERIFY(voerUit(schrijver, "PRAGMA journal_mode=WAL"));
        // Turns off the automatic checkpoint, so the rows remain in the log.
        QVERIFY(voerUit(schrijver, "PRAGMA wal_autocheckpoint=0"));
        QVERIFY(voegToe(schrijver, {rij("qn_uiLang", "en"), rij("qn_autosave", "0")}));
        // Proves the scene: with an empty log the reads below would say nothing about it.
        QVERIFY(QFileInfo(pad + "-wal").size() > 0);

        const Kaart verwacht{{"qn_uiLang", "en"}, {"qn_autosave", "0"}};
        QCOMPARE(WebOpslag::leesKopie(m_id), verwacht);
        QCOMPARE(WebOpslag::lees(m_id), verwacht);
        sqlite3_close(schrijver);

        // The copy is gone afterwards.
        QCOMPARE(QDir(QDir::tempPath()).entryList({"qn-opslag-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    void bundelIdVanHetProgramma_data()
    {
        QTest::addColumn<QByteArray>("info"); // null: no Info.json
        QTest::addColumn<QString>("gelezen");
        QTest::newRow("from Info.json") << QByteArray(R"({"CFBundleIdentifier":"nl.test.eigen"})") << "nl.test.eigen";
        QTest::newRow("no identifier") << QByteArray(R"({"CFBundleName":"x"})") << "nl.quillarn.chat.native";
        QTest::newRow("identifier not a text") << QByteArray(R"({"CFBundleIdentifier":5})") << "nl.quillarn.chat.native";
        // A default QByteArray is null and not just empty, which is how the test knows to write no
        // file.
        QTest::newRow("no Info.json") << QByteArray() << "nl.quillarn.chat.native";
    }

    void bundelIdVanHetProgramma()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, gelezen);
        QTemporaryDir wortel;
        if (!info.isNull())
            schrijfBestand(wortel.path() + "/share/quillarn-chat/Info.json", info);
        Bundel::zetWortel(wortel.path());
        // Each database holds its own identifier as its value, so the result names the one that
        // was read. The third identifier is not expected in any row; it is there to show up if it
        // were chosen.
        for (const QString& id : {QStringLiteral("nl.test.eigen"), QStringLiteral("nl.quillarn.chat.native"),
                                  QStringLiteral("nl.quillarn.chat")})
            maakDatabank(websiteData(id) + "/o/LocalStorage/localstorage.sqlite3", {rij("qn_id", id)});
        QCOMPARE(WebOpslag::lees(), (Kaart{{"qn_id", gelezen}}));
        QCOMPARE(WebOpslag::leesKopie(), (Kaart{{"qn_id", gelezen}}));
    }

    void ontleed_data()
    {
        QTest::addColumn<std::optional<QString>>("tekst");
        QTest::addColumn<std::optional<QJsonValue>>("verwacht");
        // The absent result. It is not the same as an optional that holds a JSON null, so the row
        // "null" checks that this text gives no value at all.
        const std::optional<QJsonValue> geen;
        QTest::newRow("no text") << std::optional<QString>() << geen;
        QTest::newRow("empty text") << std::optional<QString>("") << geen;
        // Only an array or an object counts as a result. A bare number or text is refused, though
        // it is valid JSON by itself.
        QTest::newRow("bare number") << std::optional<QString>("5") << geen;
        QTest::newRow("bare text") << std::optional<QString>(R"("a")") << geen;
        QTest::newRow("null") << std::optional<QString>("null") << geen;
        QTest::newRow("not JSON") << std::optional<QString>("{a:1}") << geen;
        QTest::newRow("trailing rest") << std::optional<QString>("[1] x") << geen;
        QTest::newRow("empty array") << std::optional<QString>("[]") << std::optional<QJsonValue>(QJsonArray());
        // Spaces around the JSON are accepted, while the row "trailing rest" shows that other text
        // after it is not.
        QTest::newRow("object")
            << std::optional<QString>(R"( {"ü":[1,"x"]} )")
            << std::optional<QJsonValue>(QJsonObject{{"ü", QJsonArray{1, "x"}}});
    }

    void ontleed()
    {
        QFETCH(std::optional<QString>, tekst);
        QFETCH(std::optional<QJsonValue>, verwacht);
        QCOMPARE(WebOpslag::ontleed(tekst), verwacht);
    }
};

QN_TEST_MAIN(TstWebOpslag)
} // namespace tst_webopslag
#include "tst_webopslag.moc"
