// The screen state's showfile entries reach the showfile model's real work:
// Ctrl+S, the start-up choice "auto" and a file opened from outside.
#include "core/MotorKlant.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "state/SchermStaat.h"
#include "texts/Vertaler.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace tst_showfilewerk {

namespace {

// Makes a state with showfileWerk on and a configuration already in place. None of these tests
// calls start() on the state, so the repeating tasks stay off and the requests seen come from what
// the test itself sets going. The default configuration has no speakers and the start-up mode
// "auto", which opstartAutoLaadtDeNieuwste() depends on.
std::unique_ptr<SchermStaat> werkendeStaat(const QJsonObject& config = {{"speakers", QJsonArray{}},
                                                                         {"startup_mode", "auto"}})
{
    SchermStaat::Opties opties{true, QMap<QString, QString>{}};
    // Has to be set before the options are moved into the state on the next line.
    opties.showfileWerk = true;
    auto s = std::make_unique<SchermStaat>(std::move(opties));
    s->motor().neemConfig(config);
    return s;
}

// An empty showfile loaded whole: the one Ctrl+S saves over.
void laadLeeg(ShowfileStaat& s, const QString& pad, const QString& naam, const QString& map = {})
{
    // The object holds a name and a path but no categories, so applying it changes which showfile
    // is active and brings no content along.
    QJsonObject o{{"name", naam}, {"path", pad}};
    // A showfile in the top folder carries no "folder" key at all; bewaard() reads a missing key
    // as empty text and would list it as "|Show".
    if (!map.isEmpty())
        o.insert("folder", map);
    s.pasShowfileToe(Showfile(o), {});
}

} // namespace

class TstShowfileWerk : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    QString m_map;

    void schrijf(const QString& relatief, const QJsonObject& inhoud)
    {
        const QString pad = m_map + '/' + relatief;
        // Makes the subfolder first, since QFile does not create directories: "Tour/Gig.qnshow"
        // needs "Tour" to exist.
        QDir().mkpath(QFileInfo(pad).path());
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope, so the engine finds it complete
        // once this helper has returned.
        f.write(QJsonDocument(inhoud).toJson());
    }
    // Lists the saves the engine really received, in order of arrival, as "folder|name". It reads
    // the engine's log rather than the state, so a save that the state only claims to have made
    // does not count.
    QStringList bewaard()
    {
        QStringList uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject o = v.toObject();
            if (o.value("method") == "POST" && o.value("path") == "/showfile") {
                // The log holds the body as text, so it is parsed a second time: a body with
                // folder "Tour" and name "Show" becomes "Tour|Show".
                const QJsonObject b = QJsonDocument::fromJson(o.value("body").toString().toUtf8()).object();
                uit << b.value("folder").toString() + '|' + b.value("name").toString();
            }
        }
        return uit;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        // The port is asked for after start(), and the base URL must be set before a state sends
        // its first request.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        m_map = m_motor->get("/showfiles").json().value("dir").toString();
        QVERIFY(!m_map.isEmpty());
    }
    void init()
    {
        // Waiting comes first: a request still under way from the previous test could otherwise
        // write into the new folder or show up in the cleared log.
        QVERIFY(wachtTotStil());
        QDir(m_map).removeRecursively();
        QDir().mkpath(m_map);
        QVERIFY(m_motor->wisVerzoeken());
    }
    // The base URL belongs to the process and not to this object, so it is put back by hand.
    void cleanupTestCase() { zetMotorBasisURL({}); }

    void ctrlS_data()
    {
        QTest::addColumn<bool>("actief");
        QTest::newRow("over the active showfile") << true;
        QTest::newRow("none: the window opens for a name") << false;
    }

    // The key counts as handled in both rows. With an active showfile exactly one save goes out
    // and the window stays shut; without one nothing is saved, the window opens and the name field
    // is asked to take focus.
    void ctrlS()
    {
        QFETCH(bool, actief);
        auto s = werkendeStaat();
        if (actief)
            laadLeeg(s->showfiles(), "Tour/Show.qnshow", "Show", "Tour");
        QVERIFY(s->verwerkToets(Qt::ControlModifier | Qt::Key_S, false));
        // The save finishes later, on the event loop, so its message is awaited before the
        // requests are counted. The other row has no such message, and there the wait for silence
        // below shows that no save follows.
        if (actief)
            QTRY_VERIFY_WITH_TIMEOUT(s->showfiles().bewaarMelding.ongevolgd(), ruimeWacht);
        QVERIFY(wachtTotStil());
        QCOMPARE(bewaard(), actief ? QStringList{"Tour|Show"} : QStringList{});
        QCOMPARE(s->showfiles().showfilesOpen.ongevolgd(), !actief);
        // A counter of focus requests, not a flag: 0 after a direct save, 1 after the window
        // opened once.
        QCOMPARE(s->showfiles().naamVeldFocus.ongevolgd(), actief ? 0 : 1);
    }

    // The engine keeps its showfiles in another folder now, one shared with
    // another machine: the file there of the session's name is that machine's,
    // and Ctrl+S asks for a name instead of writing over it.
    void andereMapLaatCtrlSVragen()
    {
        QTemporaryDir gedeeld;
        const QJsonObject hunne{{"name", "Show"}, {"vocab", QJsonArray{"theirs"}}};
        QFile f(gedeeld.filePath("Show.qnshow"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(hunne).toJson());
        // Closing flushes the content for the engine and lets the same QFile be opened for reading
        // at the end.
        f.close();
        // The same file name with other words in the engine's own folder, so the two files can be
        // told apart by their content.
        schrijf("Show.qnshow", QJsonObject{{"name", "Show"}, {"vocab", QJsonArray{"mine"}}});
        auto s = werkendeStaat();
        ShowfileStaat& sf = s->showfiles();
        bool klaar = false;
        // Lists the engine's own folder before a showfile is active, so that the second listing
        // below comes as a change of folder.
        sf.laadShowfiles([&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        laadLeeg(sf, "Show.qnshow", "Show");

        // Runs on an early return from a failed check too, so later tests get the engine's own
        // folder back. Being declared last, it is destroyed first, while the temporary folder
        // still exists.
        const auto terug = qScopeGuard([this] { m_motor->post("/configure", QJsonObject{{"showfiles_dir", ""}}); });
        QCOMPARE(m_motor->post("/configure", QJsonObject{{"showfiles_dir", gedeeld.path()}}).status, 200);
        klaar = false;
        sf.laadShowfiles([&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        // Compared in canonical form because a temporary folder can be reached through a symbolic
        // link, and the two sides may spell it differently.
        QCOMPARE(QFileInfo(sf.showfilesMap.ongevolgd()).canonicalFilePath(), QFileInfo(gedeeld.path()).canonicalFilePath());
        // Once the folder differs, the session no longer counts as the file of that name, and that
        // is what makes Ctrl+S ask.
        QVERIFY(!sf.actieveShowfile.ongevolgd());

        QVERIFY(m_motor->wisVerzoeken());
        QVERIFY(s->verwerkToets(Qt::ControlModifier | Qt::Key_S, false));
        QVERIFY(wachtTotStil());
        QVERIFY(sf.showfilesOpen.ongevolgd());
        QCOMPARE(bewaard(), QStringList{});
        // Reads the other machine's file back from disk, which would also reveal a write that did
        // not pass through the logged request.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object(), hunne);
    }
    // The newest is looked for across subfolders: savedAt 9 in "Tour" wins over savedAt 5 in the
    // top folder. Its audio part must not be sent on, so no request to /configure may appear.
    void opstartAutoLaadtDeNieuwste()
    {
        schrijf("Oud.qnshow", QJsonObject{{"name", "Oud"}, {"savedAt", 5}, {"vocab", QJsonArray{"oud"}}});
        schrijf("Tour/Nieuw.qnshow", QJsonObject{{"name", "Nieuw"}, {"savedAt", 9}, {"vocab", QJsonArray{"nieuw"}},
                                                 {"audio", QJsonObject{{"speakers", QJsonArray{}}}}});
        auto s = werkendeStaat();
        s->startModus().pasToe();
        QTRY_COMPARE_WITH_TIMEOUT(s->motor().vocab.ongevolgd(), QStringList{"nieuw"}, ruimeWacht);
        // Only some categories: the audio stays, and Ctrl+S never saves this session over that file.
        QVERIFY(!s->showfiles().actieveShowfile.ongevolgd());
        QVERIFY(wachtTotStil());
        for (const QJsonValue& v : m_motor->verzoeken())
            QVERIFY(v.toObject().value("path") != "/configure");
    }

    // A file that already lies in the engine's folder is opened by its absolute path. It becomes
    // the active showfile in place, and no copy is saved.
    void vanBuitenGeopend()
    {
        schrijf("Tour/Gig.qnshow", QJsonObject{{"name", "Gig"}, {"vocab", QJsonArray{"cue"}}});
        auto s = werkendeStaat();
        bool klaar = false;
        s->importeerShowfile(m_map + "/Tour/Gig.qnshow", [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QCOMPARE(s->motor().vocab.ongevolgd(), QStringList{"cue"});
        // The id is the path relative to the showfile folder, the same form laadLeeg() passes as
        // the path.
        QCOMPARE(s->showfiles().actieveShowfile.ongevolgd()->id, QStringLiteral("Tour/Gig.qnshow"));
        QVERIFY(wachtTotStil());
        QCOMPARE(bewaard(), QStringList{});
    }

    // The showfiles' own messages reach the operator in the interface language,
    // the further languages too; each failure says what failed.
    void meldingenInDeTaal_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("opslaan"); // Ctrl+S before the engine's configuration came
        QTest::addColumn<QString>("mislukt");
        QTest::addColumn<QString>("openen"); // a file opened from outside that is no showfile
        QTest::newRow("nl") << "nl" << "Opslaan mislukt: geen verbinding met Quillarn" << "Dat lukte niet: x"
                            << "Openen mislukt: Kan bestand niet lezen (ongeldige JSON).";
        QTest::newRow("en") << "en" << "Save failed: no connection to Quillarn" << "That didn't work: x"
                            << "Opening failed: Cannot read file (invalid JSON).";
        QTest::newRow("de") << "de" << "Speichern fehlgeschlagen: keine Verbindung zu Quillarn"
                            << "Das hat nicht geklappt: x"
                            << "Öffnen fehlgeschlagen: Datei kann nicht gelesen werden (ungültiges JSON).";
        QTest::newRow("fr") << "fr" << "Échec de l’enregistrement : pas de connexion à Quillarn"
                            << "Échec : x"
                            << "Échec de l’ouverture : Impossible de lire le fichier (JSON non valide).";
    }
    void meldingenInDeTaal()
    {
        QFETCH(QString, taal);
        QFETCH(QString, opslaan);
        QFETCH(QString, mislukt);
        QFETCH(QString, openen);
        // A named object, so that the language holds until the test returns; an unnamed temporary
        // would end on this line.
        const TijdelijkeTaal ui(taal);
        auto s = werkendeStaat(QJsonObject{});
        ShowfileStaat& sf = s->showfiles();
        // Joins what failed with why it failed, as one line, and gives empty text while there is
        // no error. Both checks below read through it.
        const auto getoond = [&sf] {
            return sf.bewaarFout.ongevolgd() ? ShowfileStaat::foutRegel(sf.bewaarFoutBij.ongevolgd(), *sf.bewaarFout.ongevolgd())
                                             : QString();
        };
        // Without an active showfile Ctrl+S would open the window and never reach the failing
        // save.
        laadLeeg(sf, "Show.qnshow", "Show");
        QVERIFY(s->verwerkToets(Qt::ControlModifier | Qt::Key_S, false));
        QTRY_COMPARE(getoond(), opslaan);
        QCOMPARE(sf.mislukt("x"), mislukt);

        QTemporaryDir elders;
        QFile f(elders.filePath("x.qnshow"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An array is valid JSON but not the object a showfile has to be, and it is refused with
        // the same message as unreadable text.
        f.write("[]");
        f.close();
        bool klaar = false;
        sf.importeerShowfile(f.fileName(), [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        // The opening error takes the place of the save error from above, as both are shown
        // through the same fields.
        QCOMPARE(getoond(), openen);
    }

};

QN_TEST_MAIN(TstShowfileWerk)
} // namespace tst_showfilewerk
#include "tst_showfilewerk.moc"
