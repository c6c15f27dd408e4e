#include "core/SchermOpslag.h"
#include "core/WebOpslag.h"
#include "kit/Pijp.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Wacht.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "platform/Schrijfplek.h"
#include "texts/Teksten.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <sqlite3.h>

#include <thread>

#include <sys/stat.h>

namespace tst_schermopslag {

using Kaart = QMap<QString, QString>;

QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// A WebKit local-storage database of the identifier, holding the map.
void maakWebOpslag(const QString& id, const Kaart& map)
{
    const QString pad = WebOpslag::webkitMap() + "/" + id
        + "/WebsiteData/Default/o/LocalStorage/localstorage.sqlite3";
    QDir().mkpath(QFileInfo(pad).absolutePath());
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(pad).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE ItemTable (key TEXT, value BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (auto it = map.begin(); it != map.end(); ++it) {
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO ItemTable VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
        const QByteArray k = it.key().toUtf8();
        sqlite3_bind_text(st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 2, it.value().utf16(), int(it.value().size() * 2), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// A store of n keys.
QByteArray sleutels(int n)
{
    QJsonObject o;
    for (int i = 1; i <= n; ++i)
        o.insert(QStringLiteral("qn_k%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("1"));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QStringList corrupteKopieen()
{
    return QDir(Instellingen::map()).entryList({"scherm-opslag.corrupt-*"}, QDir::Files | QDir::Dirs, QDir::Name);
}

// Holds the writer, as a slow disk would, until released. A store that waits for
// its writer hangs the test here, and the test's time limit fails it; a hold that
// gave up after a while failed a slow but sound run instead.
struct Rem {
    QSemaphore los;
    QSemaphore bezig;
    Rem()
    {
        SchermOpslag::opWachtrijVoorTest([this] {
            bezig.release();
            los.acquire();
        });
        bezig.acquire();
    }
    ~Rem() { los.release(); }
};

class TstSchermOpslag : public QObject {
    Q_OBJECT

    QTemporaryDir m_wortel;

    void zetBundelId(const std::optional<QString>& id)
    {
        const QString info = m_wortel.path() + "/share/quillarn-chat/Info.json";
        QFile::remove(info);
        if (id)
            schrijfBestand(info, QJsonDocument(QJsonObject{{"CFBundleIdentifier", *id}}).toJson());
        Bundel::zetWortel(m_wortel.path());
    }

private Q_SLOTS:
    void init()
    {
        SchermOpslag::zetModusVoorTest(true);
        SchermOpslag::vergeetVoorTest();
        SchermOpslag::wisWachtend();
        QDir(Instellingen::map()).removeRecursively();
        const QFileInfo spiegel(WebOpslag::spiegelPad());
        if (spiegel.isDir() && !spiegel.isSymLink())
            QDir(spiegel.filePath()).removeRecursively();
        else
            QFile::remove(spiegel.filePath());
        zetBundelId(QStringLiteral("nl.quillarn.chat.native"));
    }

    void eersteStartZonderWebOpslag()
    {
        QCOMPARE(SchermOpslag::laad(), Kaart());
        SchermOpslag::bewaarNu();
        QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray("{}"));
        QCOMPARE(corrupteKopieen(), QStringList());
    }

    void rondgang()
    {
        SchermOpslag::zet("qn_b", "2");
        SchermOpslag::zet("qn_uiLang", "nl");
        SchermOpslag::zet("qn_chNames", "{\"1\":\"één 🎙\"}");
        SchermOpslag::zet("qn_chatName", "a\\b");
        SchermOpslag::zet("qn_a", "");
        SchermOpslag::zet("qn_b", std::nullopt);
        const Kaart verwacht{
            {"qn_a", ""}, {"qn_chatName", "a\\b"}, {"qn_chNames", "{\"1\":\"één 🎙\"}"}, {"qn_uiLang", "nl"}};
        QCOMPARE(SchermOpslag::laad(), verwacht);
        SchermOpslag::bewaarNu();
        // Compact, sorted, UTF-8.
        QCOMPARE(QString::fromUtf8(leesBestand(SchermOpslag::pad())),
                 QString("{\"qn_a\":\"\",\"qn_chNames\":\"{\\\"1\\\":\\\"één 🎙\\\"}\",\"qn_chatName\":\"a\\\\b\","
                         "\"qn_uiLang\":\"nl\"}"));
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad(), verwacht);
    }

    void onbruikbaarBestand_data()
    {
        QTest::addColumn<QByteArray>("inhoud"); // null: a folder in its place
        QTest::newRow("not JSON") << QByteArray(R"({"qn_uiLang":"nl")");
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("an array") << QByteArray(R"(["qn_uiLang","nl"])");
        QTest::newRow("a bare text") << QByteArray(R"("qn_uiLang")");
        QTest::newRow("a number value") << QByteArray(R"({"qn_uiLang":"nl","qn_autosave":1})");
        QTest::newRow("a null value") << QByteArray(R"({"qn_uiLang":null})");
        QTest::newRow("an object value") << QByteArray(R"({"qn_settings":{"a":1}})");
        QTest::newRow("not UTF-8") << QByteArray("{\"qn_uiLang\":\"\xff\"}");
        QTest::newRow("a folder") << QByteArray();
    }

    void onbruikbaarBestand()
    {
        QFETCH(QByteArray, inhoud);
        if (inhoud.isNull())
            QVERIFY(QDir().mkpath(SchermOpslag::pad()));
        else
            schrijfBestand(SchermOpslag::pad(), inhoud);
        const Kaart web{{"qn_uiLang", "en"}, {"onbekend", "blijft"}};
        maakWebOpslag("nl.quillarn.chat.native", web);
        const QDateTime voor = QDateTime::currentDateTime().addSecs(-1);

        QCOMPARE(SchermOpslag::laad(), web);
        SchermOpslag::bewaarNu();

        // Moved aside whole, under the time it happened.
        const QStringList kopie = corrupteKopieen();
        QCOMPARE(kopie.size(), 1);
        const QRegularExpression naam(R"(^scherm-opslag\.corrupt-(\d{8}-\d{6})\.json$)");
        const auto m = naam.match(kopie.first());
        QVERIFY2(m.hasMatch(), qPrintable(kopie.first()));
        const QDateTime stempel = QDateTime::fromString(m.captured(1), "yyyyMMdd-HHmmss");
        QVERIFY(stempel >= voor.addMSecs(-voor.time().msec()) && stempel <= QDateTime::currentDateTime());
        const QString kopiePad = Instellingen::map() + "/" + kopie.first();
        if (inhoud.isNull())
            QVERIFY(QFileInfo(kopiePad).isDir());
        else
            QCOMPARE(leesBestand(kopiePad), inhoud);

        // The store is rebuilt from the web screen's storage and keeps keys it does not know.
        QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray(R"({"onbekend":"blijft","qn_uiLang":"en"})"));
        SchermOpslag::zet("qn_autosave", "1");
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad(), (Kaart{{"qn_uiLang", "en"}, {"onbekend", "blijft"}, {"qn_autosave", "1"}}));
    }

    // A value longer than any of ours is left out as the store is read; the
    // rest of the store stands.
    void begrensdGelezen()
    {
        const QString lang(SchermOpslag::maxWaarde + 1, QLatin1Char('x'));
        const QString grens(SchermOpslag::maxWaarde, QLatin1Char('y'));
        schrijfBestand(SchermOpslag::pad(), QJsonDocument(QJsonObject{{"qn_chatName", lang}, {"qn_uiLang", "en"},
                                                                      {"qn_vocab", grens}})
                                                .toJson(QJsonDocument::Compact));
        QCOMPARE(SchermOpslag::laad(), (Kaart{{"qn_uiLang", "en"}, {"qn_vocab", grens}}));
        QCOMPARE(corrupteKopieen(), QStringList());
    }

    // A pipe in the store's place would hold the start for good once opened: it
    // is set aside unopened as an unusable store is, still a pipe, and the log
    // says so. Without the web screen's storage the screen starts from defaults.
    void pijpInPlaatsVanOpslag()
    {
        QVERIFY(QDir().mkpath(Instellingen::map()));
        QVERIFY(QDir().mkpath(Meld::logMap()));
        const auto logWeg = qScopeGuard([] { QFile::remove(Meld::logPad()); });
        schrijfBestand(Meld::logPad(), QByteArray());
        Pijp pijp(SchermOpslag::pad());
        QVERIFY(pijp.gemaakt());

        QCOMPARE(SchermOpslag::laad(), Kaart());
        SchermOpslag::bewaarNu();

        QVERIFY(!pijp.geopend());
        // QDir counts a pipe among the system files.
        const QStringList kopie = QDir(Instellingen::map()).entryList({"scherm-opslag.corrupt-*"}, QDir::System);
        QCOMPARE(kopie.size(), 1);
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(Instellingen::map() + "/" + kopie.first()).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray("{}"));
        const QByteArray regel = "[opslag] onbruikbare opslag opzij gezet als " + kopie.first().toUtf8();
        QVERIFY(leesBestand(Meld::logPad()).contains(regel));
    }

    // One start that ends before its first frame is more likely a forced quit
    // or a power cut than the store: only after two in a row with it is the
    // store set aside, kept whole, and the start says where. The screen then
    // starts from its defaults, not from the web screen's copy of the same
    // keys, and the count starts again with the new store.
    void mislukteStarts_data()
    {
        // The starts before: x ended before its first frame, v got there; w ended
        // while the window was being set up, after the store was read and before
        // the screen used it; o is the mark an earlier build left, with no count:
        // it stands for one start.
        QTest::addColumn<QString>("eerder");
        QTest::addColumn<bool>("opzij");     // this start says the store was set aside
        QTest::addColumn<int>("kopieen");    // copies set aside by all of them
        QTest::addColumn<bool>("gehouden");  // this start says the store was kept
        QTest::newRow("the last start got to its first frame") << "v" << false << 0 << false;
        QTest::newRow("one start killed") << "x" << false << 0 << false;
        QTest::newRow("killed, one that got there, killed") << "xvx" << false << 0 << false;
        QTest::newRow("two in a row killed") << "xx" << true << 1 << false;
        QTest::newRow("two in a row after one that got there") << "vxx" << true << 1 << false;
        // The third set the store aside and was killed before it could say so.
        QTest::newRow("three killed: the reset still shows") << "xxx" << true << 1 << false;
        QTest::newRow("two killed with the new store") << "xxxx" << true << 2 << false;
        QTest::newRow("killed opening the window after the reset") << "xxw" << true << 1 << false;
        QTest::newRow("an earlier build's mark") << "o" << false << 0 << false;
        QTest::newRow("an earlier build's mark, then one killed") << "ox" << true << 1 << false;
        QTest::newRow("two hung opening the window") << "ww" << false << 0 << true;
        QTest::newRow("pair after pair hung opening the window") << "wwwwwww" << false << 0 << true;
        QTest::newRow("one of two hung opening the window") << "xw" << false << 0 << true;
        QTest::newRow("the other of two hung opening the window") << "wx" << false << 0 << true;
        QTest::newRow("two the store can have ended, one between") << "xwx" << true << 1 << false;
    }

    void mislukteStarts()
    {
        QFETCH(QString, eerder);
        QFETCH(bool, opzij);
        QFETCH(int, kopieen);
        QFETCH(bool, gehouden);
        const QByteArray inhoud = R"({"qn_chatName":"FOH","qn_uiLang":"de"})";
        const Kaart bewaard{{"qn_chatName", "FOH"}, {"qn_uiLang", "de"}};
        schrijfBestand(SchermOpslag::pad(), inhoud);
        WebOpslag::schrijfSpiegel({{"qn_chatName", "FOH"}, {"qn_uiLang", "it"}});
        const auto start = [] {
            SchermOpslag::vergeetVoorTest();
            SchermOpslag::markeerStart();
            return SchermOpslag::laad();
        };
        for (const QChar s : eerder) {
            if (s == 'o') {
                schrijfBestand(SchermOpslag::startMerkPad(), QByteArray());
                continue;
            }
            start();
            if (s == 'v')
                SchermOpslag::eersteBeeld();
            if (s == 'w')
                SchermOpslag::zetFase(SchermOpslag::Fase::venster);
        }

        const Kaart nu = start();
        SchermOpslag::bewaarNu();
        QCOMPARE(nu, kopieen > 0 ? Kaart() : bewaard);
        QCOMPARE(SchermOpslag::laad(), nu);
        const QStringList kopie = corrupteKopieen();
        QCOMPARE(kopie.size(), kopieen);
        QByteArrayList inhouden;
        for (const QString& n : kopie)
            inhouden << leesBestand(Instellingen::map() + "/" + n);
        if (kopieen > 0)
            QVERIFY(inhouden.contains(inhoud));
        const auto gezet = SchermOpslag::opzijGezet();
        QCOMPARE(gezet.has_value(), opzij);
        if (opzij) {
            QCOMPARE(gezet->reden, SchermOpslag::Opzij::Reden::startsMislukt);
            QVERIFY2(kopie.contains(QFileInfo(gezet->kopie).fileName()), qPrintable(gezet->kopie));
            QCOMPARE(QFileInfo(gezet->kopie).absolutePath(), QFileInfo(SchermOpslag::pad()).absolutePath());
        }
        QCOMPARE(SchermOpslag::bewaardNaStarts(), gehouden);

        // This one gets through with its notices shown: the start after it
        // keeps what it has and says nothing more.
        SchermOpslag::eersteBeeld();
        QVERIFY(!QFileInfo::exists(SchermOpslag::startMerkPad()));
        QVERIFY(!QFileInfo::exists(SchermOpslag::opzijMeldingPad()));
        QCOMPARE(start(), nu);
        QVERIFY(!SchermOpslag::opzijGezet());
        QVERIFY(!SchermOpslag::bewaardNaStarts());
        SchermOpslag::eersteBeeld();
    }

    // The notice of a store set aside waits on disk for a start that shows it:
    // one that ends before its first frame, or quits before the screen, leaves it.
    void opzijMeldingWachtTotGetoond()
    {
        schrijfBestand(SchermOpslag::pad(), R"({"qn_chatName":"FOH"})");
        const auto start = [] {
            SchermOpslag::vergeetVoorTest();
            SchermOpslag::markeerStart();
            return SchermOpslag::laad();
        };
        for (int i = 0; i <= SchermOpslag::maxMislukteStarts; ++i)
            start();
        const auto gezet = SchermOpslag::opzijGezet();
        QVERIFY(gezet);
        // That start was killed; the next quits before its screen; then one shows it.
        QCOMPARE(start(), Kaart());
        QCOMPARE(SchermOpslag::opzijGezet(), gezet);
        SchermOpslag::startGelukt();
        QCOMPARE(start(), Kaart());
        QCOMPARE(SchermOpslag::opzijGezet(), gezet);
        SchermOpslag::eersteBeeld();
        start();
        QVERIFY(!SchermOpslag::opzijGezet());
        SchermOpslag::eersteBeeld();
    }

    // The store as a whole is bounded in size and keys: past either it is set
    // aside as an unusable store, kept whole, and the start says so.
    void grensVanDeOpslag_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<bool>("genomen");
        const QByteArray klein = R"({"qn_uiLang":"en"})";
        // Padding is valid JSON, so only the size keeps the larger one out.
        QTest::newRow("as large as a store may be")
            << klein + QByteArray(SchermOpslag::maxBestand - klein.size(), ' ') << true;
        QTest::newRow("a byte larger") << klein + QByteArray(SchermOpslag::maxBestand - klein.size() + 1, ' ') << false;
        QTest::newRow("as many keys as a store may hold") << sleutels(SchermOpslag::maxSleutels) << true;
        QTest::newRow("a key more") << sleutels(SchermOpslag::maxSleutels + 1) << false;
    }

    void grensVanDeOpslag()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(bool, genomen);
        schrijfBestand(SchermOpslag::pad(), inhoud);
        const Kaart gelezen = SchermOpslag::laad();
        SchermOpslag::bewaarNu();
        if (genomen) {
            QCOMPARE(gelezen, SchermOpslag::leesInhoud(inhoud).value_or(Kaart{{"", "onleesbaar"}}));
            QVERIFY(!SchermOpslag::opzijGezet());
            QCOMPARE(leesBestand(SchermOpslag::pad()), inhoud);
            return;
        }
        QCOMPARE(gelezen, Kaart());
        const QStringList kopie = corrupteKopieen();
        QCOMPARE(kopie.size(), 1);
        const QString kopiePad = Instellingen::map() + "/" + kopie.first();
        QCOMPARE(leesBestand(kopiePad), inhoud);
        QCOMPARE(SchermOpslag::opzijGezet(), (SchermOpslag::Opzij{SchermOpslag::Opzij::Reden::onbruikbaar, kopiePad}));
    }

    // A change that would take the store past its bound is not kept, and the
    // main screen says so: written, it would cost the next start every choice.
    void wijzigingVoorbijDeGrens_data()
    {
        QTest::addColumn<int>("aantal"); // keys in the store before
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<qsizetype>("lengte"); // of the new value
        QTest::addColumn<bool>("bewaard");
        QTest::newRow("a key more than a store may hold") << int(SchermOpslag::maxSleutels) << "qn_nieuw"
                                                          << qsizetype(1) << false;
        QTest::newRow("a new value for a key it holds") << int(SchermOpslag::maxSleutels) << "qn_k00001"
                                                        << qsizetype(1) << true;
        QTest::newRow("a value that takes the file past its size") << 1 << "qn_groot"
                                                                   << qsizetype(SchermOpslag::maxBestand) << false;
        // The next start would leave it out: it is not kept now either.
        QTest::newRow("a value longer than a store keeps") << 1 << "qn_groot"
                                                           << qsizetype(SchermOpslag::maxWaarde + 1) << false;
    }

    void wijzigingVoorbijDeGrens()
    {
        QFETCH(int, aantal);
        QFETCH(QString, sleutel);
        QFETCH(qsizetype, lengte);
        QFETCH(bool, bewaard);
        const auto opruimen = qScopeGuard([] { Schrijfplek::vergeetEigen(SchermOpslag::pad()); });
        const QByteArray voor = sleutels(aantal);
        schrijfBestand(SchermOpslag::pad(), voor);
        const Kaart eerst = SchermOpslag::laad();
        const QString waarde(lengte, QLatin1Char('w'));

        SchermOpslag::zet(sleutel, waarde);
        SchermOpslag::bewaarNu();
        Kaart verwacht = eerst;
        if (bewaard)
            verwacht.insert(sleutel, waarde);
        QCOMPARE(SchermOpslag::laad(), verwacht);
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad(), verwacht);
        QCOMPARE(corrupteKopieen(), QStringList());
        if (bewaard) {
            QTRY_VERIFY(Schrijfplek::eigenFouten().ongevolgd().isEmpty());
        } else {
            QCOMPARE(leesBestand(SchermOpslag::pad()), voor);
            QTRY_COMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), QStringList{SchermOpslag::pad()});
            QCOMPARE(Schrijfplek::eigenFouten().ongevolgd().first().tekst, Teksten::tekst("app.opslagTeGroot"));
        }
    }

    void eerdereCorrupteKopieBlijft()
    {
        // Copies for this second and the next few, as if moved aside a moment ago.
        const QDateTime nu = QDateTime::currentDateTime();
        QStringList eerder;
        for (int s = 0; s < 5; ++s) {
            eerder << "scherm-opslag.corrupt-" + QLocale::c().toString(nu.addSecs(s), u"yyyyMMdd-HHmmss") + ".json";
            schrijfBestand(Instellingen::map() + "/" + eerder.last(), "eerder");
        }
        schrijfBestand(SchermOpslag::pad(), "[]");
        QCOMPARE(SchermOpslag::laad(), Kaart());
        SchermOpslag::bewaarNu();

        for (const QString& n : eerder)
            QCOMPARE(leesBestand(Instellingen::map() + "/" + n), QByteArray("eerder"));
        QStringList nieuw = corrupteKopieen();
        nieuw.removeIf([&](const QString& n) { return eerder.contains(n); });
        QCOMPARE(nieuw.size(), 1);
        QVERIFY2(nieuw.first().endsWith("-2.json"), qPrintable(nieuw.first()));
        QCOMPARE(leesBestand(Instellingen::map() + "/" + nieuw.first()), QByteArray("[]"));
    }

    void bruikbaarBestandBlijftOnaangeroerd()
    {
        const QByteArray inhoud = R"( { "qn_uiLang" : "de" } )";
        schrijfBestand(SchermOpslag::pad(), inhoud);
        maakWebOpslag("nl.quillarn.chat.native", {{"qn_uiLang", "en"}});
        QCOMPARE(SchermOpslag::laad(), (Kaart{{"qn_uiLang", "de"}}));
        SchermOpslag::bewaarNu();
        QCOMPARE(leesBestand(SchermOpslag::pad()), inhoud);
    }

    void importBron_data()
    {
        QTest::addColumn<std::optional<QString>>("bundelId");
        QTest::addColumn<bool>("lopendeOpslag"); // storage under nl.quillarn.chat.native
        QTest::addColumn<bool>("eerdereOpslag"); // storage under nl.quillarn.chat
        QTest::addColumn<QString>("bron");
        const std::optional<QString> geen;
        const std::optional<QString> lopend("nl.quillarn.chat.native");
        const std::optional<QString> eerder("nl.quillarn.chat");
        QTest::newRow("the running application's own") << lopend << true << true << "nl.quillarn.chat.native";
        QTest::newRow("left behind by the earlier identifier") << lopend << false << true << "nl.quillarn.chat";
        QTest::newRow("another identifier with nothing") << std::optional<QString>("nl.ander") << true << true
                                                         << "nl.quillarn.chat";
        QTest::newRow("no identifier: the built-in one") << geen << true << true << "nl.quillarn.chat.native";
        QTest::newRow("no identifier, nothing: the earlier one") << geen << false << true << "nl.quillarn.chat";
        QTest::newRow("running as the earlier identifier, nothing there") << eerder << true << false << "";
        QTest::newRow("nothing anywhere") << lopend << false << false << "";
    }

    void importBron()
    {
        QFETCH(std::optional<QString>, bundelId);
        QFETCH(bool, lopendeOpslag);
        QFETCH(bool, eerdereOpslag);
        QFETCH(QString, bron);
        zetBundelId(bundelId);
        for (const QString id : {"nl.quillarn.chat.native", "nl.quillarn.chat"}) {
            if (id == "nl.quillarn.chat" ? eerdereOpslag : lopendeOpslag)
                maakWebOpslag(id, {{"qn_bron", id}});
        }
        const Kaart verwacht = bron.isEmpty() ? Kaart() : Kaart{{"qn_bron", bron}};
        QCOMPARE(SchermOpslag::laad(), verwacht);
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad(), verwacht);
    }

    void importUitSpiegel_data()
    {
        QTest::addColumn<QByteArray>("spiegel"); // null: a folder in its place
        QTest::addColumn<bool>("genomen");       // else WebKit's storage is
        QTest::newRow("the mirror before WebKit's storage")
            << QByteArray("{\"qn_uiLang\":\"nl\",\"qn_chNames\":\"{\\\"1\\\":\\\"Regie\\\"}\",\"qn_groups\":\"[]\"}")
            << true;
        QTest::newRow("an empty mirror") << QByteArray("{}") << false;
        QTest::newRow("not JSON") << QByteArray(R"({"qn_uiLang":"nl")") << false;
        QTest::newRow("an array") << QByteArray(R"(["qn_uiLang","nl"])") << false;
        QTest::newRow("a number value") << QByteArray(R"({"qn_uiLang":"nl","qn_autosave":1})") << false;
        QTest::newRow("a key that is not the page's") << QByteArray(R"({"qn_uiLang":"nl","ander":"x"})") << false;
        QTest::newRow("a folder") << QByteArray() << false;
        QTest::newRow("more keys than the store takes") << sleutels(SchermOpslag::maxSleutels + 1) << false;
        // Padding is valid JSON, so only the bound keeps this out.
        QTest::newRow("larger than any page's storage")
            << QByteArray(R"({"qn_uiLang":"nl"})") + QByteArray(64 << 20, ' ') << false;
    }

    void importUitSpiegel()
    {
        QFETCH(QByteArray, spiegel);
        QFETCH(bool, genomen);
        if (spiegel.isNull())
            QVERIFY(QDir().mkpath(WebOpslag::spiegelPad()));
        else
            schrijfBestand(WebOpslag::spiegelPad(), spiegel);
        const Kaart webkit{{"qn_uiLang", "en"}};
        maakWebOpslag("nl.quillarn.chat.native", webkit);

        Kaart verwacht = webkit;
        if (genomen)
            verwacht = Kaart{{"qn_uiLang", "nl"}, {"qn_chNames", "{\"1\":\"Regie\"}"}, {"qn_groups", "[]"}};
        QCOMPARE(SchermOpslag::laad(), verwacht);
        // Written out at once, and read from the file from then on.
        SchermOpslag::bewaarNu();
        QJsonObject bestand;
        for (auto it = verwacht.begin(); it != verwacht.end(); ++it)
            bestand.insert(it.key(), it.value());
        QCOMPARE(leesBestand(SchermOpslag::pad()), QJsonDocument(bestand).toJson(QJsonDocument::Compact));
        if (!spiegel.isNull())
            schrijfBestand(WebOpslag::spiegelPad(), R"({"qn_uiLang":"de"})");
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad(), verwacht);
    }

    // An import is taken by the rule the store is read by at start, and only
    // when the program can still add its own keys after it: what the first
    // start takes, the next one reads the same, and a change that adds a key fits.
    void importNaarDeRegel_data()
    {
        QTest::addColumn<QByteArray>("spiegel");
        QTest::addColumn<Kaart>("genomen");
        const QString lang(SchermOpslag::maxWaarde + 1, QLatin1Char('w'));
        const auto json = [](const Kaart& k) {
            QJsonObject o;
            for (auto it = k.begin(); it != k.end(); ++it)
                o.insert(it.key(), it.value());
            return QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
        Kaart half;
        for (int i = 1; i <= SchermOpslag::maxSleutels / 2; ++i)
            half.insert(QStringLiteral("qn_k%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("1"));
        QTest::newRow("half the keys a store holds") << sleutels(SchermOpslag::maxSleutels / 2) << half;
        QTest::newRow("as many keys as a store holds") << sleutels(SchermOpslag::maxSleutels) << Kaart();
        QTest::newRow("a value longer than a store keeps")
            << json({{"qn_uiLang", "nl"}, {"qn_groot", lang}}) << Kaart{{"qn_uiLang", "nl"}};
        // Under 8 MiB with a 3 MiB value: without it, still more than leaves room to work.
        QTest::newRow("a long value in a store-sized import")
            << json({{"qn_uiLang", "nl"}, {"qn_groot", QString(3 << 20, QLatin1Char('w'))},
                     {"qn_vul1", QString(1200 * 1024, QLatin1Char('v'))}, {"qn_vul2", QString(1200 * 1024, QLatin1Char('v'))},
                     {"qn_vul3", QString(1200 * 1024, QLatin1Char('v'))}, {"qn_vul4", QString(1200 * 1024, QLatin1Char('v'))}})
            << Kaart();
    }

    void importNaarDeRegel()
    {
        QFETCH(QByteArray, spiegel);
        QFETCH(Kaart, genomen);
        const auto opruimen = qScopeGuard([] { Schrijfplek::vergeetEigen(SchermOpslag::pad()); });
        schrijfBestand(WebOpslag::spiegelPad(), spiegel);
        QCOMPARE(SchermOpslag::laad(), genomen);
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad(), genomen);
        QVERIFY(!SchermOpslag::opzijGezet());
        SchermOpslag::zet(QStringLiteral("qn_nieuw"), QStringLiteral("1"));
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad().value(QStringLiteral("qn_nieuw")), QStringLiteral("1"));
        QVERIFY(Schrijfplek::eigenFouten().ongevolgd().isEmpty());
    }

    void spiegelViaLinkNietGelezen()
    {
        QTemporaryDir elders;
        const QString doel = elders.filePath("web-opslag.json");
        schrijfBestand(doel, R"({"qn_uiLang":"nl"})");
        QDir().mkpath(QFileInfo(WebOpslag::spiegelPad()).absolutePath());
        QVERIFY(QFile::link(doel, WebOpslag::spiegelPad()));
        QCOMPARE(SchermOpslag::laad(), Kaart());
        SchermOpslag::zetModusVoorTest(false);
        QCOMPARE(SchermOpslag::laad(), Kaart());
    }

    void schrijftInVolgorde()
    {
        SchermOpslag::zet("qn_a", "0");
        QByteArray tussenstand;
        {
            Rem rem;
            SchermOpslag::zet("qn_a", "1");
            SchermOpslag::opWachtrijVoorTest([&] { tussenstand = leesBestand(SchermOpslag::pad()); });
            SchermOpslag::zet("qn_a", "2");
            QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray(R"({"qn_a":"0"})"));
        }
        SchermOpslag::bewaarNu();
        QCOMPARE(tussenstand, QByteArray(R"({"qn_a":"1"})"));
        QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray(R"({"qn_a":"2"})"));
    }

    void bewaarNuWachtOpElkeSchrijfbeurt()
    {
        SchermOpslag::zet("qn_a", "1");
        auto rem = std::make_unique<Rem>();
        SchermOpslag::zet("qn_a", "2");
        QCOMPARE(SchermOpslag::openBeurtenVoorTest(), 2); // the held turn, the write behind it
        // The writer goes on once bewaarNu() has taken its own turn behind the write.
        std::thread loslater([&rem] {
            const QDeadlineTimer grens(ruimeWacht);
            while (SchermOpslag::openBeurtenVoorTest() < 3 && !grens.hasExpired())
                std::this_thread::yield();
            rem->los.release();
        });
        const auto samen = qScopeGuard([&loslater] { loslater.join(); });
        SchermOpslag::bewaarNu();
        QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray(R"({"qn_a":"2"})"));
    }

    void verwijderenVanOntbrekendeSleutelSchrijftOok()
    {
        SchermOpslag::zet("qn_a", "1");
        SchermOpslag::bewaarNu();
        QFile::remove(SchermOpslag::pad());
        SchermOpslag::zet("qn_weg", std::nullopt);
        SchermOpslag::bewaarNu();
        QCOMPARE(leesBestand(SchermOpslag::pad()), QByteArray(R"({"qn_a":"1"})"));
    }

    // On a full disk the store keeps its last good file and says so until a
    // save goes through: the next change, or a try again of the store as it is.
    void volleSchijfHoudtVorigeEnZegtHet()
    {
        SchermOpslag::zet("qn_chatName", "FOH");
        SchermOpslag::bewaarNu();
        const QByteArray goed = leesBestand(SchermOpslag::pad());
        const auto storing = qScopeGuard([] { Schrijfplek::zetStoringVoorTest({}); });
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::schrijven ? ENOSPC : 0; });
        SchermOpslag::zet("qn_chatName", "Regie");
        SchermOpslag::zet("qn_tutorialDone", "1");
        SchermOpslag::bewaarNu();
        QCOMPARE(leesBestand(SchermOpslag::pad()), goed);
        QTRY_COMPARE(Schrijfplek::eigenFouten().ongevolgd().keys(), QStringList{SchermOpslag::pad()});
        QVERIFY(Schrijfplek::eigenFouten().ongevolgd().first().schijfVol);

        // Room again: a try again writes what the store holds now.
        Schrijfplek::zetStoringVoorTest({});
        Schrijfplek::probeerEigenOpnieuw();
        SchermOpslag::bewaarNu();
        QTRY_VERIFY(Schrijfplek::eigenFouten().ongevolgd().isEmpty());
        const QJsonObject o = QJsonDocument::fromJson(leesBestand(SchermOpslag::pad())).object();
        QCOMPARE(o, (QJsonObject{{"qn_chatName", "Regie"}, {"qn_tutorialDone", "1"}}));

        // Full again, then a change that goes through: the notice goes with it.
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::hernoemen ? EIO : 0; });
        SchermOpslag::zet("qn_uiLang", "en");
        SchermOpslag::bewaarNu();
        QTRY_COMPARE(Schrijfplek::eigenFouten().ongevolgd().size(), 1);
        Schrijfplek::zetStoringVoorTest({});
        SchermOpslag::zet("qn_uiLang", "nl");
        SchermOpslag::bewaarNu();
        QTRY_VERIFY(Schrijfplek::eigenFouten().ongevolgd().isEmpty());
        QCOMPARE(QJsonDocument::fromJson(leesBestand(SchermOpslag::pad())).object().value("qn_uiLang"), QJsonValue("nl"));
    }

    void grootBestandHoudtHoofdthreadNietOp()
    {
        // About 5 MB of values behind a writer that does not get to the disk.
        const QString blok(50 * 1000, QLatin1Char('x'));
        for (int i = 0; i < 100; ++i)
            SchermOpslag::zet(QStringLiteral("qn_groot%1").arg(i, 3, 10, QLatin1Char('0')), blok);
        SchermOpslag::bewaarNu();
        const QByteArray vorige = leesBestand(SchermOpslag::pad());
        QVERIFY(vorige.size() > 5'000'000);
        {
            Rem rem;
            SchermOpslag::zet("qn_uiLang", "en");
            SchermOpslag::zet("qn_groot000", std::nullopt);
            // Back on the main thread while the writer is still held.
            QCOMPARE(leesBestand(SchermOpslag::pad()), vorige);
        }
        SchermOpslag::bewaarNu();
        const QJsonObject o = QJsonDocument::fromJson(leesBestand(SchermOpslag::pad())).object();
        QCOMPARE(o.size(), 100);
        QCOMPARE(o.value("qn_uiLang"), QJsonValue("en"));
        QVERIFY(!o.contains("qn_groot000"));
    }

    void webModus()
    {
        const QByteArray inhoud = R"({"qn_uiLang":"de"})";
        schrijfBestand(SchermOpslag::pad(), inhoud);
        maakWebOpslag("nl.quillarn.chat.native", {{"qn_uiLang", "en"}});
        SchermOpslag::zetModusVoorTest(false);

        // Neither the file nor WebKit's storage: the web screen's mirror, none here.
        QCOMPARE(SchermOpslag::laad(), Kaart());
        WebOpslag::schrijfSpiegel({{"qn_uiLang", "it"}});
        QCOMPARE(SchermOpslag::laad(), (Kaart{{"qn_uiLang", "it"}}));
        QFile::remove(WebOpslag::spiegelPad());
        SchermOpslag::zet("qn_uiLang", "nl");
        SchermOpslag::zet("qn_chatName", std::nullopt);
        SchermOpslag::zet("qn_uiLang", "fr");
        SchermOpslag::bewaarNu();
        QCOMPARE(leesBestand(SchermOpslag::pad()), inhoud);
        QCOMPARE(corrupteKopieen(), QStringList());
        const QMap<QString, std::optional<QString>> wachtend{{"qn_uiLang", QStringLiteral("fr")},
                                                             {"qn_chatName", std::nullopt}};
        QVERIFY(SchermOpslag::wachtend() == wachtend);
        SchermOpslag::wisWachtend();
        QVERIFY(SchermOpslag::wachtend().isEmpty());

        // With no file at all, none is made.
        QFile::remove(SchermOpslag::pad());
        SchermOpslag::zet("qn_uiLang", "nl");
        SchermOpslag::bewaarNu();
        QVERIFY(!QFileInfo::exists(SchermOpslag::pad()));

        // Native changes are not held back for the web screen.
        SchermOpslag::zetModusVoorTest(true);
        SchermOpslag::wisWachtend();
        SchermOpslag::zet("qn_uiLang", "nl");
        QVERIFY(SchermOpslag::wachtend().isEmpty());
    }
};

QN_TEST_MAIN(TstSchermOpslag)
} // namespace tst_schermopslag
#include "tst_schermopslag.moc"
