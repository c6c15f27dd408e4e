/*
 * Starts a fresh StandIn for each test run, sends it HTTP requests and compares the replies with
 * three other views of the same state: the configuration file on disk, the event stream and the
 * request log. Configuration files, web files, scenario and environment variables are put in place
 * before start(), so that start-up meets them. The _data functions supply rows to the function of
 * the same name, which QTest then runs once per row. A stream is opened before a change is posted,
 * so that the event caused by the change can be awaited.
 */
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"

#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QTest>

#include <sys/stat.h>

namespace tst_motorverzoeken {

// The stand-in's requests: settings and their file, bad requests, the
// request log and the web folder.
class TstMotorverzoeken : public QObject {
    Q_OBJECT

private:
    // A file that is absent or cannot be opened gives the same empty bytes as an empty file, so
    // tests that must tell these apart also ask QFile::exists.
    static QByteArray lees(const QString& pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Makes the parent folders first, because opening a QFile for writing does not create them. A
    // short write counts as failure, while empty content succeeds, as 0 bytes written equals size
    // 0; the empty-file row relies on that.
    static bool schrijf(const QString& pad, const QByteArray& inhoud)
    {
        QDir().mkpath(QFileInfo(pad).path());
        QFile f(pad);
        return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
    }

    // Tells a replaced file from one rewritten in place: renaming a new file over the old gives
    // another inode, writing into it keeps the number. 0 stands for a failed stat.
    static ino_t inode(const QString& pad)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? st.st_ino : 0;
    }

private Q_SLOTS:
    void configureerVoegtSamenEnSchrijftAtomisch()
    {
        StandIn motor;
        QVERIFY(QDir().mkpath(motor.configMap()));
        QVERIFY(motor.start());
        QVERIFY(!QFile::exists(motor.configBestand())); // nothing is written at start-up

        // Whenever the folder changes, the file is either absent or whole.
        QFileSystemWatcher wachter({motor.configMap()});
        QStringList halveBestanden;
        int wijzigingen = 0;
        // Runs only while the test thread handles events, so folder changes that follow each other
        // closely may be seen as one; hence the later check asks for more than zero, not for a
        // count.
        connect(&wachter, &QFileSystemWatcher::directoryChanged, this, [&] {
            ++wijzigingen;
            const QByteArray inhoud = lees(motor.configBestand());
            // An absent file also reads as empty bytes, so existence is asked as well before the
            // content counts as half written.
            if (QFile::exists(motor.configBestand()) && !QJsonDocument::fromJson(inhoud).isObject())
                halveBestanden << QString::fromUtf8(inhoud);
        });
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        // Takes in the opening events before anything changes. The first of them already carries a
        // rawConfig, so the waits below pass 5 and 6 to get the config events of the two changes.
        QVERIFY(stroom.wachtOpAantal(5));

        // Five entries of which three become channels: the blank name and the one without a name
        // key drop out, and the spaces around follow spot are trimmed. The file still keeps all
        // five as sent.
        const QJsonArray sprekers{QJsonObject{{"name", "Regie"}}, QJsonObject{{"name", "   "}},
                                  QJsonObject{{"name", " follow spot "}}, QJsonObject{{"naam", "Zonder"}},
                                  QJsonObject{{"name", "geluid-links"}}};
        StandIn::Antwoord a = motor.post("/configure", QJsonObject{{"lang", "en"}, {"speakers", sprekers}});
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json(), QJsonObject({{"ok", true}}));
        // Handles events until the watcher has reported; without it the half-file check at the end
        // could pass because the handler never ran.
        QTRY_VERIFY(wijzigingen > 0);
        const ino_t eerste = inode(motor.configBestand());

        QJsonObject bestand = QJsonDocument::fromJson(lees(motor.configBestand())).object();
        QCOMPARE(bestand.value("lang"), QJsonValue("en"));
        QCOMPARE(bestand.value("speakers"), QJsonValue(sprekers));
        // Not in the request: the default engine is merged into what is written.
        QCOMPARE(bestand.value("engine"), QJsonValue("parakeet_turbo"));

        const auto config = stroom.wachtOpType("config", 5);
        QVERIFY(config);
        QCOMPARE(config->value("rawConfig").toObject(), bestand);
        QCOMPARE(config->value("vocab"), QJsonValue(QJsonArray()));
        const QJsonArray kanalen = config->value("channels").toArray();
        QCOMPARE(kanalen.size(), 3);
        // Expected name and short form. One word gives its first two letters, Regie to RE; a space
        // or hyphen splits the name and the initials are taken, geluid-links to GL.
        const QList<QStringList> verwacht{{"Regie", "RE"}, {"follow spot", "FS"}, {"geluid-links", "GL"}};
        QStringList kleuren;
        for (int i = 0; i < 3; ++i) {
            const QJsonObject k = kanalen[i].toObject();
            QCOMPARE(k.value("id").toString(), verwacht[i][0]);
            QCOMPARE(k.value("name").toString(), verwacht[i][0]);
            QCOMPARE(k.value("short").toString(), verwacht[i][1]);
            QCOMPARE(k.value("device_ok"), QJsonValue(true));
            QVERIFY(QRegularExpression("^#[0-9a-f]{6}$").match(k.value("color").toString()).hasMatch());
            kleuren << k.value("color").toString();
        }
        kleuren.removeDuplicates();
        QCOMPARE(kleuren.size(), 3);

        // A second change keeps the first and replaces the file rather than writing into it.
        a = motor.post("/configure", QJsonObject{{"engine", "whisper"}, {"vocab", QJsonArray{"Quillarn"}}});
        QCOMPARE(a.status, 200);
        bestand = QJsonDocument::fromJson(lees(motor.configBestand())).object();
        QCOMPARE(bestand.value("lang"), QJsonValue("en"));
        QCOMPARE(bestand.value("engine"), QJsonValue("whisper"));
        QVERIFY(inode(motor.configBestand()) != eerste);
        const auto tweede = stroom.wachtOpType("config", 6);
        QVERIFY(tweede);
        QCOMPARE(tweede->value("vocab"), QJsonValue(QJsonArray{"Quillarn"}));
        QCOMPARE(tweede->value("channels").toArray().size(), 3);

        // Hidden files are listed too, so a temporary file left behind under a dot name would fail
        // the comparison.
        QCOMPARE(QDir(motor.configMap()).entryList(QDir::Files | QDir::Hidden), QStringList{"quillarn_config.json"});
        QVERIFY2(halveBestanden.isEmpty(), qPrintable(halveBestanden.join('\n')));
    }

    // apart tells whether the file must be set aside under another name; taal is the language in
    // force after start-up, nl being the default when the file is not used.
    void beschadigdeConfiguratie_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<QString>("taal");
        QTest::newRow("not JSON") << QByteArray("{\"lang\": \"en\",") << true << "nl";
        QTest::newRow("an array") << QByteArray("[1, 2]") << true << "nl";
        QTest::newRow("empty") << QByteArray() << true << "nl";
        QTest::newRow("an object") << QByteArray("{\"lang\": \"en\", \"eigen\": 1}") << false << "en";
    }

    void beschadigdeConfiguratie()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(bool, apart);
        QFETCH(QString, taal);
        StandIn motor;
        QVERIFY(schrijf(motor.configBestand(), inhoud));
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpAantal(5));
        const QJsonObject ruw = stroom.gebeurtenissen()[0].value("rawConfig").toObject();
        QCOMPARE(ruw.value("lang").toString(), taal);
        QCOMPARE(ruw.value("engine"), QJsonValue("parakeet_turbo"));

        const QStringList weggezet = QDir(motor.configMap()).entryList({"quillarn_config.corrupt-*.json"});
        if (apart) {
            QCOMPARE(weggezet.size(), 1);
            QCOMPARE(lees(motor.configMap() + '/' + weggezet[0]), inhoud);
            QVERIFY(!QFile::exists(motor.configBestand()));
        } else {
            QVERIFY(weggezet.isEmpty());
            QCOMPARE(ruw.value("eigen"), QJsonValue(1));
            // The default engine seen in the stream is not written back: the file stays byte for
            // byte as it was.
            QCOMPARE(lees(motor.configBestand()), inhoud);
        }
    }

    // Each row is one request that must get status 400. The bodies range from broken JSON to
    // well-formed objects with a missing key, a wrong type or a value out of range.
    void foutVerzoeken_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("configure, broken JSON") << "/configure" << QByteArray("{\"lang\":");
        QTest::newRow("configure, an array") << "/configure" << QByteArray("[{\"lang\":\"en\"}]");
        QTest::newRow("configure, empty") << "/configure" << QByteArray();
        QTest::newRow("transcribe, not a flag") << "/transcribe" << QByteArray("{\"on\":\"yes\"}");
        QTest::newRow("transcribe, nothing") << "/transcribe" << QByteArray("{}");
        QTest::newRow("keywords, neither key") << "/keywords" << QByteArray("{\"woorden\":[\"go\"]}");
        QTest::newRow("keywords, not a list") << "/keywords" << QByteArray("{\"keywords\":\"go\"}");
        QTest::newRow("keywords, a number") << "/keywords" << QByteArray("{\"keywords\":[\"go\",3]}");
        QTest::newRow("emit, no type") << "/_sim/emit" << QByteArray("{\"text\":\"x\"}");
        QTest::newRow("emit, type not a text") << "/_sim/emit" << QByteArray("{\"type\":3}");
        QTest::newRow("say, no channel") << "/_sim/say" << QByteArray("{\"text\":\"Go\"}");
        QTest::newRow("say, no text") << "/_sim/say" << QByteArray("{\"ch\":\"Regie\",\"text\":\"\"}");
        QTest::newRow("set, wrong kind") << "/_sim/set" << QByteArray("{\"talk\":\"yes\"}");
        // A key that is not known is refused rather than ignored, so a misspelt setting in a test
        // shows up at once.
        QTest::newRow("set, unknown key") << "/_sim/set" << QByteArray("{\"health_ap\":\"x\"}");
        QTest::newRow("set, start-up only") << "/_sim/set" << QByteArray("{\"load_ms\":5}");
        QTest::newRow("set, level script not texts") << "/_sim/set" << QByteArray("{\"levels_script\":[\"a\",1]}");
        QTest::newRow("set, level script one text") << "/_sim/set" << QByteArray("{\"levels_script\":\"a\"}");
        QTest::newRow("set, level status no status") << "/_sim/set" << QByteArray("{\"levels_status\":700}");
        QTest::newRow("exit, bad code") << "/_sim/exit" << QByteArray("{\"code\":-1}");
    }

    // A refused request must leave no trace: same file bytes, process still running and /health
    // answering as before.
    void foutVerzoeken()
    {
        QFETCH(QString, pad);
        QFETCH(QByteArray, body);
        StandIn motor;
        // Has no engine key, so even a rewrite that only merged in the defaults would change the
        // bytes and fail the comparison.
        const QByteArray bestaand = "{\"lang\": \"en\"}";
        QVERIFY(schrijf(motor.configBestand(), bestaand));
        QVERIFY(motor.start());

        const StandIn::Antwoord a = motor.post(pad, body);
        QCOMPARE(a.status, 400);
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(a.json().value("ok"), QJsonValue(false));
        QVERIFY(!a.json().value("error").toString().isEmpty());
        QCOMPARE(lees(motor.configBestand()), bestaand);
        QVERIFY(motor.draait());
        QCOMPARE(motor.get("/health").json().value("app"), QJsonValue("quillarn-chat"));
    }

    // Both bodies in use are taken and stored; the log says which key came.
    void trefwoorden_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::newRow("keywords") << "keywords";
        QTest::newRow("words") << "words";
    }

    // The stand-in plays an engine on this platform: the Apple speech engine is
    // listed only where a scenario asks for it, so that path stays tested.
    void motorenVanDitPlatform_data()
    {
        QTest::addColumn<QJsonObject>("modellen");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("default") << QJsonObject() << QStringList{"parakeet_turbo", "whisper_gpu"};
        // Being ready and available is not enough: without apple set to true the engine stays out
        // of the list.
        QTest::newRow("scripted, apple not asked for")
            << QJsonObject{{"ready", QJsonArray{"apple"}}, {"apple_available", true}}
            << QStringList{"parakeet_turbo", "whisper_gpu"};
        QTest::newRow("apple asked for") << QJsonObject{{"apple", true}}
                                         << QStringList{"parakeet_turbo", "whisper_gpu", "apple"};
    }

    void motorenVanDitPlatform()
    {
        QFETCH(QJsonObject, modellen);
        QFETCH(QStringList, verwacht);
        StandIn motor;
        if (!modellen.isEmpty())
            motor.scenario().insert("models", modellen);
        QVERIFY(motor.start());
        const StandIn::Antwoord a = motor.get("/models/status");
        QCOMPARE(a.status, 200);
        QStringList ids;
        for (const QJsonValue& e : a.json().value("engines").toArray())
            ids << e.toObject().value("id").toString();
        QCOMPARE(ids, verwacht);
    }

    // Whichever key is sent, the list is stored under keywords, with its order and the repeated
    // cue intact. Only the log keeps the key that was used. It is cleared first, so that the post
    // is its single entry.
    void trefwoorden()
    {
        QFETCH(QString, sleutel);
        StandIn motor;
        QVERIFY(motor.start());
        QVERIFY(motor.wisVerzoeken());
        const QJsonArray woorden{"cue", "go", "cue"};
        const StandIn::Antwoord a = motor.post("/keywords", QJsonObject{{sleutel, woorden}});
        QCOMPARE(a.status, 200);
        QCOMPARE(QJsonDocument::fromJson(lees(motor.configBestand())).object().value("keywords"), QJsonValue(woorden));
        const QJsonArray v = motor.verzoeken();
        QCOMPARE(v.size(), 1);
        QCOMPARE(v[0].toObject().value("keywords_key"), QJsonValue(sleutel));
    }

    // Four requests go out and three are logged: the /_sim/ one is left out, as are the calls that
    // clear and read the log, while a request answered with 404 is kept.
    void verzoekenWordenBijgehouden()
    {
        StandIn motor;
        QVERIFY(motor.start());
        QVERIFY(motor.wisVerzoeken());
        QCOMPARE(motor.verzoeken(), QJsonArray());

        QCOMPARE(motor.get("/health?x=1&y=twee%20drie&x=2").status, 200);
        QCOMPARE(motor.post("/configure", QByteArray("{\"lang\":\"nl\"}")).status, 200);
        QCOMPARE(motor.verwijder("/showfile?path=a.qnshow").status, 404);
        QCOMPARE(motor.post("/_sim/emit", QJsonObject{{"type", "x"}}).status, 200);

        const QJsonArray v = motor.verzoeken();
        QCOMPARE(v.size(), 3);
        const QJsonObject een = v[0].toObject();
        QCOMPARE(een.value("method"), QJsonValue("GET"));
        QCOMPARE(een.value("path"), QJsonValue("/health"));
        // The repeated x becomes a list in order of arrival, the single y stays a plain text, and
        // %20 is decoded to a space.
        QCOMPARE(een.value("query").toObject(), QJsonObject({{"x", QJsonArray{"1", "2"}}, {"y", "twee drie"}}));
        QCOMPARE(een.value("body"), QJsonValue(""));
        QCOMPARE(een.value("content_type"), QJsonValue(QJsonValue::Null));
        const QJsonObject twee = v[1].toObject();
        QCOMPARE(twee.value("method"), QJsonValue("POST"));
        QCOMPARE(twee.value("path"), QJsonValue("/configure"));
        QCOMPARE(twee.value("query").toObject(), QJsonObject());
        QCOMPARE(twee.value("body"), QJsonValue("{\"lang\":\"nl\"}"));
        QCOMPARE(twee.value("content_type"), QJsonValue("application/json"));
        const QJsonObject drie = v[2].toObject();
        QCOMPARE(drie.value("method"), QJsonValue("DELETE"));
        QCOMPARE(drie.value("path"), QJsonValue("/showfile"));
        QCOMPARE(drie.value("query").toObject(), QJsonObject({{"path", "a.qnshow"}}));
        // Equality is allowed because requests can fall within the same millisecond.
        QVERIFY(een.value("time_ms").toInteger() <= drie.value("time_ms").toInteger());

        QVERIFY(motor.wisVerzoeken());
        QCOMPARE(motor.verzoeken(), QJsonArray());
    }

    // inhoud is compared only for status 200; rows that expect 404 leave it empty and are checked
    // for a JSON error reply instead.
    void webmap_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QByteArray>("doel");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("index") << QByteArray("GET") << QByteArray("/") << 200 << QByteArray("<p>web</p>\n")
                               << QByteArray("text/html");
        QTest::newRow("index with boot query") << QByteArray("GET") << QByteArray("/?boot=1718.1234&t=5") << 200
                                               << QByteArray("<p>web</p>\n") << QByteArray("text/html");
        QTest::newRow("script in a subfolder") << QByteArray("GET") << QByteArray("/js/app.js") << 200
                                               << QByteArray("let a;\n") << QByteArray("text/javascript");
        QTest::newRow("missing file") << QByteArray("GET") << QByteArray("/weg.js") << 404 << QByteArray()
                                      << QByteArray("application/json");
        QTest::newRow("unknown request") << QByteArray("POST") << QByteArray("/bestaat/niet") << 404 << QByteArray()
                                         << QByteArray("application/json");
        // geheim.txt does exist one level above the web folder, so this 404 and the ones below
        // cannot come from a missing file.
        QTest::newRow("dot-dot") << QByteArray("GET") << QByteArray("/../geheim.txt") << 404 << QByteArray()
                                 << QByteArray("application/json");
        QTest::newRow("encoded dot-dot") << QByteArray("GET") << QByteArray("/%2e%2e/geheim.txt") << 404
                                         << QByteArray() << QByteArray("application/json");
        // With %2f read as a slash this climbs from js past the web folder: /js/../../geheim.txt.
        QTest::newRow("encoded slashes") << QByteArray("GET") << QByteArray("/js/..%2f..%2fgeheim.txt") << 404
                                         << QByteArray() << QByteArray("application/json");
        QTest::newRow("link to outside") << QByteArray("GET") << QByteArray("/link.txt") << 404 << QByteArray()
                                         << QByteArray("application/json");
    }

    void webmap()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QByteArray, doel);
        QFETCH(int, status);
        QFETCH(QByteArray, inhoud);
        QFETCH(QByteArray, type);
        StandIn motor;
        const QString web = motor.map() + "/web";
        QVERIFY(schrijf(web + "/index.html", "<p>web</p>\n"));
        QVERIFY(schrijf(web + "/js/app.js", "let a;\n"));
        QVERIFY(schrijf(motor.map() + "/geheim.txt", "geheim\n"));
        QVERIFY(QFile::link(motor.map() + "/geheim.txt", web + "/link.txt"));
        motor.zetVariabele("QN_WEB_MAP", web);
        QVERIFY(motor.start());

        const StandIn::Antwoord a = motor.ruw(methode, doel);
        QCOMPARE(a.status, status);
        QVERIFY2(a.header("Content-Type").startsWith(type), a.header("Content-Type").constData());
        // Checked for every row, so that an error reply may not carry the file's content either.
        QVERIFY(!a.body.contains("geheim"));
        if (status == 200)
            QCOMPARE(a.body, inhoud);
        else
            QCOMPARE(a.json().value("ok"), QJsonValue(false));
    }

    void zonderWebmapEenPlaatshouder()
    {
        StandIn motor;
        motor.zetVariabele("QN_WEB_MAP", motor.map() + "/bestaat-niet");
        QVERIFY(motor.start());
        const StandIn::Antwoord a = motor.get("/");
        QCOMPARE(a.status, 200);
        QVERIFY(a.header("Content-Type").startsWith("text/html"));
        QVERIFY(a.body.contains("<html"));
        QCOMPARE(motor.get("/index.html").status, 404);
    }
};

QN_TEST_MAIN(TstMotorverzoeken)
} // namespace tst_motorverzoeken
#include "tst_motorverzoeken.moc"
