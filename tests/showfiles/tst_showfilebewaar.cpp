// The showfile list, saves and the old-preset migration against the stand-in
// engine, and the engine's own refusals of paths outside its folder.
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkeTaal.h"
#include "observation/Waarneming.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

namespace tst_showfilebewaar {

using namespace std::chrono_literals;

// Keeps the stored settings in memory, so that a test can put old presets or the migration marker
// in place beforehand and look afterwards at what the state stored.
struct Omgeving : ShowfileOmgeving {
    InstelSchrijver eenSchrijver;
    InstelSchrijver* schrijver() override { return &eenSchrijver; }
    // Set to false, it makes a save stop with "no connection to Quillarn" before any request goes
    // out.
    bool config = true;
    // Stands for the persistent storage. Most tests here that load the list put
    // qn_showfiles_migrated in it first, so that loading does not start a migration and add
    // requests of its own.
    QMap<QString, QString> opslag;
    int nieuweSessies = 0;
    Sessie showfileSessie() const override
    {
        Sessie s;
        s.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        return s;
    }
    bool heeftMotorConfig() const override { return config; }
    // The clock stands still, so each save in a test carries the same savedAt. A listing can then
    // be matched with the save that caused it.
    qint64 nuInMs() const override { return 1741187220123; }
    QMap<QString, QString> opslagInhoud() const override { return opslag; }
    // No value means the key must go, which is not the same as storing an empty text: the
    // migration looks at whether the key exists.
    void bewaar(const QString& k, const std::optional<QString>& w) override
    {
        if (w)
            opslag.insert(k, *w);
        else
            opslag.remove(k);
    }
    void wisSessieInhoud() override { ++nieuweSessies; }
};

class TstShowfileBewaar : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    // The showfiles folder as the engine itself reports it, not a path worked out here. It is set
    // once in initTestCase, and each init empties it.
    QString m_map;
    // Optional because the test object lives through all the tests while the language should hold
    // for one: init fills it and cleanup ends it.
    std::optional<TijdelijkeTaal> m_taal;

    QString bestand(const QString& relatief) const { return m_map + QLatin1Char('/') + relatief; }

    // Puts a file straight into the engine's folder, behind the back of the state. The file closes
    // when the helper returns, so the content is complete before the next request. A failed check
    // leaves this helper only; the calling test goes on, marked as failed.
    void schrijf(const QString& relatief, const QByteArray& inhoud)
    {
        QDir().mkpath(QFileInfo(bestand(relatief)).path());
        QFile f(bestand(relatief));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }

    // The logged requests as "METHOD /path?path=…", in order.
    QStringList verzoeken(const QString& voorvoegsel = QStringLiteral("/showfile"))
    {
        // The default prefix also lets /showfiles and /showfile/move through but keeps the /_sim
        // control calls out. Passing "/showfiles" narrows the result to listings.
        QStringList uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
            const QString pad = r.value("path").toString();
            if (!pad.startsWith(voorvoegsel))
                continue;
            QString regel = r.value("method").toString() + QLatin1Char(' ') + pad;
            // Only requests with a path in their query get the addition, so a save reads as "POST
            // /showfile" and a deletion as "DELETE /showfile?path=Tour/Oud.qnshow".
            const QJsonValue q = r.value("query").toObject().value("path");
            if (q.isString())
                regel += QStringLiteral("?path=") + q.toString();
            uit << regel;
        }
        return uit;
    }

    // Turns the callback of a save into a plain answer. The optional keeps "not called yet" apart
    // from "called with false"; running out of time also gives false. The vervang argument is the
    // path of the showfile being replaced.
    bool bewaar(ShowfileStaat& s, const QString& naam, const std::optional<QString>& vervang,
                const std::optional<QString>& map = std::nullopt)
    {
        std::optional<bool> uitslag;
        s.bewaarShowfile(naam, vervang, map, [&](bool ok) { uitslag = ok; });
        if (!QTest::qWaitFor([&] { return uitslag.has_value(); }, ruimeWacht))
            return false;
        return *uitslag;
    }

    // Returns once the state calls back, which is after a migration too if one was due. The tests
    // can therefore read the lists directly after it.
    void laad(ShowfileStaat& s)
    {
        bool klaar = false;
        s.laadShowfiles([&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        // The port is known only once the engine runs, hence this order. The address is a global
        // setting that every request of the code under test uses.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        const StandIn::Antwoord a = m_motor->get("/showfiles");
        QCOMPARE(a.status, 200);
        m_map = a.json().value("dir").toString();
        QVERIFY(m_map.startsWith(m_motor->thuis()));
    }

    void init()
    {
        // The model's texts in English, as the operator's language sets them.
        m_taal.emplace(QStringLiteral("en"));
        // Emptied before the test and not after it, so a test that stopped halfway leaves nothing
        // behind for the next one.
        QDir(m_map).removeRecursively();
        QDir().mkpath(m_map);
        // The engine outlives the tests and remembers its switches, so the ones that single tests
        // change are put back here, whether or not those tests ran to the end.
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"no_id", false}, {"on_exists", "overwrite"},
                                                              {"case_insensitive", false}})
                     .status,
                 200);
        // Comes last, so that each test starts with an empty request log.
        QVERIFY(m_motor->wisVerzoeken());
    }

    void cleanup() { m_taal.reset(); }

    void cleanupTestCase()
    {
        // The address is global, so it is put back to empty before the engine it points to is
        // stopped.
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // With the switch on, the engine leaves the id out of its listing. Both rows expect the same
    // ids, because a record without an id uses its path.
    void lijst_data()
    {
        QTest::addColumn<bool>("zonderId");
        QTest::newRow("met id") << false;
        QTest::newRow("zonder id valt terug op het pad") << true;
    }

    void lijst()
    {
        QFETCH(bool, zonderId);
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"no_id", zonderId}}).status, 200);
        // The same name in two folders, one with an id of its own that must not count.
        schrijf("Show.qnshow", R"({"name":"Show","savedAt":5,"id":"Show"})");
        schrijf("Tour/Show.qnshow", R"({"name":"Show","savedAt":6,"path":"../elders"})");
        schrijf("Tour/kapot.qnshow", "{niet json");
        schrijf("Tour/notitie.txt", "geen showfile");
        Omgeving o;
        // Marks the migration as done, so loading stays a plain listing.
        o.opslag.insert("qn_showfiles_migrated", "1");
        ShowfileStaat s;
        s.zetOmgeving(&o);
        laad(s);
        QStringList ids, paden;
        for (const Showfile& sf : s.showfiles.ongevolgd()) {
            ids << sf.id();
            paden << sf.pad();
        }
        QCOMPARE(ids, (QStringList{"Show.qnshow", "Tour/Show.qnshow"}));
        QCOMPARE(paden, ids);
        // The broken file lands in a list of its own instead of vanishing, and the .txt file is in
        // neither list.
        QCOMPARE(s.onleesbareShowfiles.ongevolgd().size(), 1);
        const Showfile kapot = s.onleesbareShowfiles.ongevolgd().first();
        QCOMPARE(kapot.id(), QStringLiteral("Tour/kapot.qnshow"));
        // Nothing inside this file can be read, so its name comes from the file name without the
        // extension and its folder from where it lies.
        QCOMPARE(kapot.naam(), QStringLiteral("kapot"));
        QCOMPARE(kapot.map(), std::optional<QString>(QStringLiteral("Tour")));
        QCOMPARE(s.showfilesMap.ongevolgd(), m_map);
    }

    // A listing answered after a later one must not bring back the older list.
    void laatAntwoordTeltNiet()
    {
        Omgeving o;
        o.opslag.insert("qn_showfiles_migrated", "1");
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // The answer to the next listing is held for 1.5 seconds. The count of listings so far
        // comes back in the same reply, which lets the test see when the engine has handled the
        // next one.
        const int gelezen = m_motor->post("/_sim/showfiles", QJsonObject{{"hold_next_list_ms", 1500}})
                                .json().value("lists").toInt();
        bool eerste = false;
        bool tweede = false;
        s.laadShowfiles([&] { eerste = true; });
        // The first listing has read the empty folder before anything is written.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_motor->post("/_sim/showfiles", QJsonObject{}).json().value("lists").toInt() > gelezen, ruimeWacht);
        // Written only now, so the held answer describes an empty folder and the second listing,
        // asked for next, is the first that can contain this file.
        schrijf("Nieuw.qnshow", R"({"name":"Nieuw"})");
        s.laadShowfiles([&] { tweede = true; });
        // Both callbacks must have run, also the one whose answer is discarded. Checking any
        // earlier would miss the moment at which the late, empty list could overwrite the newer
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(eerste && tweede, ruimeWacht);
        QCOMPARE(s.showfiles.ongevolgd().size(), 1);
        QCOMPARE(s.showfiles.ongevolgd().first().naam(), QStringLiteral("Nieuw"));
    }

    // Saves: what is written, what is deleted after, and what counts as the active showfile.
    void bewaren_data()
    {
        QTest::addColumn<QString>("bestaand");   // a file in place before the save ("" none)
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("vervang");    // "" none
        QTest::addColumn<bool>("ongevoelig");    // the volume ignores letter case
        QTest::addColumn<QStringList>("verwacht"); // the showfile requests after the POST
        QTest::addColumn<QStringList>("opSchijf");

        // No folder is given with this save, and the new file still lands in Tour: it follows the
        // showfile it replaces. The old file is deleted only after the POST, so a failed save
        // would not lose it.
        QTest::newRow("nieuwe naam verwijdert de vervangen showfile")
            << "Tour/Oud.qnshow" << "Nieuw" << "Tour/Oud.qnshow" << false
            << QStringList{"DELETE /showfile?path=Tour/Oud.qnshow", "DELETE /showfile?path=Autosave.qnshow"}
            << QStringList{"Tour/Nieuw.qnshow"};
        // The replaced path and the new path are the same here. Deleting the replaced one would
        // remove what was just written.
        QTest::newRow("zelfde pad verwijdert alleen de autosave")
            << "Tour/Show.qnshow" << "Show" << "Tour/Show.qnshow" << false
            << QStringList{"DELETE /showfile?path=Autosave.qnshow"} << QStringList{"Tour/Show.qnshow"};
        // This save is the autosave itself, so the usual clearing of Autosave.qnshow afterwards
        // must not happen.
        QTest::newRow("als Autosave verwijdert niets")
            << "" << "Autosave" << "" << false << QStringList{} << QStringList{"Autosave.qnshow"};
        // On such a volume show.qnshow and Show.qnshow are one file. The paths differ as text, yet
        // deleting the old one would delete the new save; the file also keeps its old spelling on
        // disk.
        QTest::newRow("alleen hoofdletters anders verwijdert het nieuwe bestand niet")
            << "Show.qnshow" << "show" << "Show.qnshow" << true
            << QStringList{"DELETE /showfile?path=Autosave.qnshow"} << QStringList{"Show.qnshow"};
        // A bare plus in a query is often read as a space. Unescaped, this deletion would then hit
        // "Show Tell.qnshow", the file just saved, and leave the old one in place.
        QTest::newRow("plus in de naam blijft een plus")
            << "Show+Tell.qnshow" << "Show Tell" << "Show+Tell.qnshow" << false
            << QStringList{"DELETE /showfile?path=Show+Tell.qnshow", "DELETE /showfile?path=Autosave.qnshow"}
            << QStringList{"Show Tell.qnshow"};
    }

    void bewaren()
    {
        QFETCH(QString, bestaand);
        QFETCH(QString, naam);
        QFETCH(QString, vervang);
        QFETCH(bool, ongevoelig);
        QFETCH(QStringList, verwacht);
        QFETCH(QStringList, opSchijf);
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"case_insensitive", ongevoelig}}).status, 200);
        // The autosave file is there unless the save is the autosave.
        if (naam != QLatin1String("Autosave"))
            schrijf("Autosave.qnshow", R"({"name":"Autosave"})");
        if (!bestaand.isEmpty())
            schrijf(bestaand, R"({"name":"oud"})");
        Omgeving o;
        o.opslag.insert("qn_showfiles_migrated", "1");
        ShowfileStaat s;
        s.zetOmgeving(&o);
        laad(s);
        // Clears away the listing that laad asked for, so that the log begins with the save.
        QVERIFY(m_motor->wisVerzoeken());

        QVERIFY(bewaar(s, naam, vervang.isEmpty() ? std::nullopt : std::optional<QString>(vervang)));
        QStringList na = verzoeken();
        // Taken off first because each row has it. What remains is the clean-up, which the rows
        // describe, and the closing listing.
        QCOMPARE(na.takeFirst(), QStringLiteral("POST /showfile"));
        // The list is fetched again last.
        QCOMPARE(na, verwacht << QStringLiteral("GET /showfiles"));

        QStringList gevonden;
        QDirIterator it(m_map, {"*.qnshow"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            gevonden << QDir(m_map).relativeFilePath(it.next());
        // QDirIterator promises no order, so the names are sorted before they are compared.
        // Autosave.qnshow is found too if it was wrongly left behind.
        gevonden.sort();
        QCOMPARE(gevonden, opSchijf);
        // What was written is this session, not the file that was there.
        const QString bewaard = bestaand.isEmpty() || !ongevoelig ? opSchijf.last() : bestaand;
        QFile f(bestand(bewaard));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file that stood here before says "oud" inside, so the new name proves that the
        // content was replaced and not merely that a file exists.
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object().value("name").toString(), naam);
        QVERIFY(s.actieveShowfile.ongevolgd());
        QCOMPARE(s.actieveShowfile.ongevolgd()->naam, naam);
    }

    // Each of these is refused by the state itself. The fout column holds the English text the
    // operator gets to see.
    void bewaarFouten_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("config");
        QTest::addColumn<QString>("fout");
        QTest::newRow("geen configuratie") << "Show" << "" << false << "no connection to Quillarn";
        QTest::newRow("naam omhoog") << ".." << "" << true << "Invalid name or folder";
        QTest::newRow("naam met schuine streep") << "../x" << "" << true << "Invalid name or folder";
        QTest::newRow("map buiten de showfiles") << "Show" << "Tour/../../x" << true << "Invalid name or folder";
        QTest::newRow("absolute map") << "Show" << "/tmp" << true << "Invalid name or folder";
        // Exactly "Autosave" is accepted, as the bewaren table shows. Another spelling is refused,
        // because on a volume that ignores letter case it would be the same file.
        QTest::newRow("autosave in andere hoofdletters") << "autosave" << "" << true << "That name is reserved for autosave";
    }

    void bewaarFouten()
    {
        QFETCH(QString, naam);
        QFETCH(QString, map);
        QFETCH(bool, config);
        QFETCH(QString, fout);
        // Replaces the passing of time with steps made by the test, so the five seconds below need
        // no real waiting.
        HandPlanner planner;
        Omgeving o;
        o.config = config;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        QVERIFY(!bewaar(s, naam, std::nullopt, map.isEmpty() ? std::nullopt : std::optional<QString>(map)));
        QCOMPARE(s.bewaarFout.ongevolgd(), std::optional<QString>(fout));
        // The refusal comes before anything is sent; not even a listing goes out.
        QVERIFY(verzoeken().isEmpty());
        QVERIFY(!s.actieveShowfile.ongevolgd());
        // Together with the next step this pins the duration at exactly 5 seconds: still there
        // after 4999 ms, gone one millisecond later.
        planner.verstrijk(4999ms);
        QVERIFY(s.bewaarFout.ongevolgd());
        planner.verstrijk(1ms);
        QVERIFY(!s.bewaarFout.ongevolgd());
    }

    // The second error appears at 2 s. At 6 s it must still be there, though the first one's five
    // seconds ended at 5 s, and at 7 s it goes. A timer left over from the first would wipe the
    // second too early.
    void tweedeFoutBegintOpnieuw()
    {
        HandPlanner planner;
        ShowfileStaat s;
        s.toonBewaarFout(QStringLiteral("een"));
        planner.verstrijk(2s);
        s.toonBewaarFout(QStringLiteral("twee"));
        planner.verstrijk(4s);
        QCOMPARE(s.bewaarFout.ongevolgd(), std::optional<QString>(QStringLiteral("twee")));
        planner.verstrijk(1s);
        QVERIFY(!s.bewaarFout.ongevolgd());
    }

    // With on_exists set to refuse, the engine turns down a name that is taken. The operator reads
    // our own wording for that kind of refusal.
    void motorWeigert()
    {
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"on_exists", "refuse"}}).status, 200);
        schrijf("Show.qnshow", R"({"name":"Show"})");
        HandPlanner planner;
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        QVERIFY(!bewaar(s, QStringLiteral("Show"), std::nullopt));
        QCOMPARE(s.bewaarFout.ongevolgd(), std::optional<QString>(QStringLiteral("A showfile with this name already exists in that folder.")));
        // Nothing follows a refused save: no deletion of the autosave or of a replaced file, and
        // no new listing.
        QCOMPARE(verzoeken(), QStringList{"POST /showfile"});
    }

    // A save the engine left unanswered that lands all the same: a listing that
    // shows it (its name, folder and savedAt) makes it a save after all.
    void onbeantwoordMaarGeland_data()
    {
        // The two rows place the write on either side of the client's time-out. In both cases the
        // client cannot know at that moment whether the file exists.
        QTest::addColumn<bool>("naSchrijven");
        QTest::newRow("written, then the answer held past the time-out") << true;
        QTest::newRow("written only after the time-out") << false;
    }

    void onbeantwoordMaarGeland()
    {
        QFETCH(bool, naSchrijven);
        schrijf("Autosave.qnshow", R"({"name":"Autosave"})");
        HandPlanner planner;
        Omgeving o;
        o.opslag.insert("qn_showfiles_migrated", "1");
        ShowfileStaat s;
        s.zetOmgeving(&o);
        laad(s);
        // The engine holds its answer for 1500 ms while the client, set below to 300 ms, gives up
        // long before that.
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"hold_next_save_ms", 1500}, {"hold_after_write", naSchrijven}})
                     .status,
                 200);
        QVERIFY(m_motor->wisVerzoeken());
        // Set only after the first listing, which thus runs under the usual limit. It is a global
        // setting, so the guard below puts it back even when a check ends the test early.
        zetMotorTijdslimietMs(300);
        const auto terug = qScopeGuard([] { zetMotorTijdslimietMs(0); });

        // The saved notice may come and go before the test looks.
        bool opgeslagenGemeld = false;
        QObject kijker;
        // Runs again at each change and, through the or-assignment, remembers that the notice was
        // once there. The kijker object is declared after the state and is therefore destroyed
        // before it.
        new Waarneming::Volger(&kijker, [&] { opgeslagenGemeld |= s.bewaarMelding(); }, Waarneming::Volger::Moment::direct);

        // The save first has to count as failed, with an error and no active showfile. Only the
        // listing further on may turn that round.
        QVERIFY(!bewaar(s, QStringLiteral("Show"), std::nullopt, QStringLiteral("Tour")));
        QCOMPARE(s.bewaarFout.ongevolgd(), std::optional<QString>(QStringLiteral("no answer from Quillarn")));
        QVERIFY(!s.actieveShowfile.ongevolgd());
        // The engine has written it by now, whenever it answers.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bestand("Tour/Show.qnshow")), ruimeWacht);
        // A listing now or the next round's shows it.
        QTRY_VERIFY_WITH_TIMEOUT(verzoeken("/showfiles").size() >= 1, ruimeWacht);
        // Moves the hand-driven clock far enough for the next periodic listing, in case the one
        // already seen was too early to contain the file.
        planner.verstrijk(20s);
        QTRY_VERIFY_WITH_TIMEOUT(s.actieveShowfile.ongevolgd(), ruimeWacht);
        QCOMPARE(s.actieveShowfile.ongevolgd()->naam, QStringLiteral("Show"));
        // The folder is part of the match, and the active showfile must carry it just as after a
        // save that was answered normally.
        QCOMPARE(s.actieveShowfile.ongevolgd()->map, std::optional<QString>(QStringLiteral("Tour")));
        QVERIFY(!s.bewaarFout.ongevolgd());
        QVERIFY(opgeslagenGemeld);
        // What a taken save does after: the autosave goes.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(bestand("Autosave.qnshow")), ruimeWacht);
    }

    // The soort column holds the enum as an int, so the table needs no metatype for it. An id is
    // expected only where an existing file is in the way.
    void botsing_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("id");
        using B = ShowfileStaat::Botsing;
        // Spaces around the name and differences in letter case are ignored in the comparison, so
        // " show " meets Tour/Show.qnshow.
        QTest::newRow("zelfde naam andere hoofdletters") << " show " << "Tour" << int(B::showfile) << "Tour/Show.qnshow";
        QTest::newRow("andere map botst niet") << "Show" << "" << int(B::geen) << "";
        // A file that cannot be read still occupies its name on disk, so saving over it has to be
        // noticed as well.
        QTest::newRow("onleesbaar bestand telt mee") << "Kapot" << "Tour" << int(B::showfile) << "Tour/kapot.qnshow";
        QTest::newRow("Autosave bovenaan is bezet") << "AUTOSAVE" << "" << int(B::gereserveerd) << "";
        // Only the Autosave at the top of the showfiles folder is reserved; inside a folder it is
        // a name like any other.
        QTest::newRow("Autosave in een map mag") << "Autosave" << "Tour" << int(B::geen) << "";
        QTest::newRow("ongeldig") << ".." << "" << int(B::ongeldig) << "";
    }

    void botsing()
    {
        QFETCH(QString, naam);
        QFETCH(QString, map);
        QFETCH(int, soort);
        QFETCH(QString, id);
        Omgeving o;
        o.opslag.insert("qn_showfiles_migrated", "1");
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // Loads the list while the folder is still empty. An answer given from this list would
        // find no collision at all.
        laad(s);
        // Written after the list was fetched: only a fresh listing sees them.
        schrijf("Tour/Show.qnshow", R"({"name":"Show"})");
        schrijf("Tour/kapot.qnshow", "{");
        std::optional<ShowfileStaat::BotsingUitslag> uitslag;
        s.zoekBotsing(naam, map, [&](ShowfileStaat::BotsingUitslag u) { uitslag = u; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QCOMPARE(int(uitslag->soort), soort);
        QCOMPARE(uitslag->id, id);
    }

    void migratie_data()
    {
        QTest::addColumn<QString>("presets");   // qn_presets ("" absent)
        QTest::addColumn<bool>("gemarkeerd");   // marker stored before
        QTest::addColumn<bool>("motorHeeft");   // the engine lists a showfile already
        QTest::addColumn<QStringList>("posts"); // name@folder per POST
        QTest::addColumn<bool>("markeerNa");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<bool>("okOnwaar"); // the engine answers every save 200 saying ok false

        // Two old presets: one complete with a folder, and one without a usable name, which is
        // saved under the name "Showfile".
        const QString twee = R"([{"name":"Een","folder":"Tour","vocab":["a"]},{"name":"","x":1}])";
        QTest::newRow("twee presets, lege motor")
            << twee << false << false << QStringList{"Een@Tour", "Showfile@"} << true << "2 showfiles migrated" << false;
        // An engine that already has showfiles gets nothing added, but the marker is still stored,
        // so the question is settled.
        QTest::newRow("motor heeft al showfiles") << twee << false << true << QStringList{} << true << "" << false;
        QTest::newRow("merk voorkomt migratie") << twee << true << false << QStringList{} << true << "" << false;
        QTest::newRow("geen presets") << "" << false << false << QStringList{} << true << "" << false;
        // Presets that cannot be parsed count as nothing to migrate: the marker is set and no
        // message appears.
        QTest::newRow("kapotte JSON") << "[{" << false << false << QStringList{} << true << "" << false;
        // The second name is sent as it stands and refused by the engine. The message counts only
        // what was saved, and a single failure is enough to withhold the marker.
        QTest::newRow("een mislukt: geen merk, wel melding")
            << R"([{"name":"Goed"},{"name":"../Slecht"}])" << false << false
            << QStringList{"Goed@", "../Slecht@"} << false << "1 showfile migrated" << false;
        // Unlike a bad name, a folder that leads outside does not cost the preset: the folder is
        // dropped and the showfile lands at the top.
        QTest::newRow("map buiten de showfiles landt bovenaan")
            << R"([{"name":"Een","folder":"../../x"}])" << false << false << QStringList{"Een@"} << true
            << "1 showfile migrated" << false;
        // The status alone would pass for success. Marking the migration done on that basis would
        // drop presets that were never saved, so ok in the body has to count as well.
        QTest::newRow("200 met ok false is niet bewaard: geen merk, geen melding")
            << twee << false << false << QStringList{"Een@Tour", "Showfile@"} << false << "" << true;
    }

    void migratie()
    {
        QFETCH(QString, presets);
        QFETCH(bool, gemarkeerd);
        QFETCH(bool, motorHeeft);
        QFETCH(QStringList, posts);
        QFETCH(bool, markeerNa);
        QFETCH(QString, melding);
        QFETCH(bool, okOnwaar);
        // The init slot does not reset fail_paths. The guard does, even when a check ends the test
        // early, as otherwise later tests would get refusals on their saves.
        const auto herstel = qScopeGuard(
            [this] { QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200); });
        if (okOnwaar)
            QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/showfile", 200}}}}).status, 200);
        if (motorHeeft)
            schrijf("Er.qnshow", R"({"name":"Er"})");
        HandPlanner planner;
        Omgeving o;
        if (!presets.isEmpty())
            o.opslag.insert("qn_presets", presets);
        // Another value than the "1" used elsewhere: it is the presence of the marker that counts,
        // not what it says.
        if (gemarkeerd)
            o.opslag.insert("qn_showfiles_migrated", "ja");
        ShowfileStaat s;
        s.zetOmgeving(&o);
        laad(s);
        // True in each row, also where nothing was migrated or something failed. It says that the
        // attempt is over for this run, not that it succeeded.
        QVERIFY(s.showfilesGemigreerd());

        QStringList gepost;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
            if (r.value("path") != QJsonValue("/showfile"))
                continue;
            // The log keeps the body as text, so it is parsed again to see which name and folder
            // were really sent.
            const QJsonObject b = QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
            gepost << b.value("name").toString() + QLatin1Char('@') + b.value("folder").toString();
            QCOMPARE(b.value("content").toObject().value("name"), b.value("name"));
            // The folder travels beside the content and not in it. A folder written inside the
            // file would no longer be right once the file is moved.
            QVERIFY(!b.value("content").toObject().contains("folder"));
        }
        QCOMPARE(gepost, posts);
        QCOMPARE(o.opslag.contains("qn_showfiles_migrated"), markeerNa);
        QCOMPARE(s.migratieMelding.ongevolgd(), melding);
        if (!melding.isEmpty()) {
            // The second listing shows what was migrated.
            QCOMPARE(s.showfiles.ongevolgd().size(), melding.startsWith('2') ? 2 : 1);
            // Pins the message at exactly 4 seconds, in the same way as the error of a failed
            // save, which stays for 5.
            planner.verstrijk(3999ms);
            QCOMPARE(s.migratieMelding.ongevolgd(), melding);
            planner.verstrijk(1ms);
            QVERIFY(s.migratieMelding.ongevolgd().isEmpty());
        }
        // Once per run.
        QVERIFY(m_motor->wisVerzoeken());
        // Also holds for the rows without a marker: the state itself remembers that it has tried,
        // so a second load only lists.
        laad(s);
        QCOMPARE(verzoeken(), QStringList{"GET /showfiles"});
    }

    // Every way a request could name a place outside the showfiles folder, refused by the engine itself.
    void motorWeigertPaden_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QJsonObject>("body");
        // Climbing, absolute, home and empty paths, a backslash, a line break, and dots hidden
        // between spaces. They go straight to the engine, because it may not count on the client
        // having checked them.
        const QStringList slecht{"..", "../x", "Tour/../../x", ".", "", "/tmp/x", "~/x", "a\\b", "a\nb", " .. "};
        // Writes the bad text as JSON in the row name, so that an empty text, spaces and a line
        // break stay visible and each row has a name of its own.
        const auto rij = [](const char* soort, const QString& m) -> QTestData& {
            return QTest::newRow(QByteArray(QByteArray(soort) + ' ' + QJsonDocument(QJsonArray{m}).toJson(QJsonDocument::Compact))
                                     .constData());
        };
        for (const QString& m : slecht) {
            // As a folder piece in front of a name, and as a name or folder of its own.
            const QString inMap = m + QStringLiteral("/Show.qnshow");
            rij("bewaar naam", m) << QByteArray("POST") << "/showfile"
                                  << QJsonObject{{"name", m}, {"folder", ""}, {"content", QJsonObject{}}};
            // An empty folder is left out here, and again at the move below, because it is valid
            // there: it means the top of the showfiles.
            if (!m.isEmpty())
                rij("bewaar map", m) << QByteArray("POST") << "/showfile"
                                     << QJsonObject{{"name", "x"}, {"folder", m}, {"content", QJsonObject{}}};
            // Encoded so that slashes, backslashes and line breaks reach the engine as part of the
            // value instead of being read as part of the address.
            rij("verwijder", m) << QByteArray("DELETE") << QStringLiteral("/showfile?path=") + QString::fromLatin1(QUrl::toPercentEncoding(inMap))
                                << QJsonObject{};
            if (!m.isEmpty() && m != QLatin1String("."))
                rij("verwijder kaal", m) << QByteArray("DELETE") << QStringLiteral("/showfile?path=") + QString::fromLatin1(QUrl::toPercentEncoding(m))
                                         << QJsonObject{};
            // The empty path is kept in for this one: it would name the showfiles folder itself,
            // which must never be removed as if it were a folder inside it.
            rij("verwijder map", m) << QByteArray("DELETE") << QStringLiteral("/folder?path=") + QString::fromLatin1(QUrl::toPercentEncoding(m))
                                    << QJsonObject{};
            rij("verplaats van", m) << QByteArray("POST") << "/showfile/move"
                                    << QJsonObject{{"path", inMap}, {"folder", ""}};
            if (!m.isEmpty())
                rij("verplaats naar", m) << QByteArray("POST") << "/showfile/move"
                                         << QJsonObject{{"path", "Show.qnshow"}, {"folder", m}};
            rij("toon", m) << QByteArray("POST") << "/showfile/reveal" << QJsonObject{{"path", inMap}};
        }
        // This path stays neatly inside the folder and is refused for another reason: the file is
        // not a showfile.
        QTest::newRow("verwijder geen showfile") << QByteArray("DELETE") << "/showfile?path=Tour%2Fnotitie.txt"
                                                 << QJsonObject{};
    }

    void motorWeigertPaden()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QString, pad);
        QFETCH(QJsonObject, body);
        // Bait right outside the folder, and a showfile inside that must stay put.
        schrijf("Show.qnshow", R"({"name":"Show"})");
        schrijf("Tour/notitie.txt", "x");
        // Lies exactly where "../x" and "Tour/../../x" lead once the extension is added, so an
        // engine that followed them would overwrite or remove it.
        QFile buiten(QFileInfo(m_map).path() + "/x.qnshow");
        QVERIFY(buiten.open(QIODevice::WriteOnly));
        buiten.close();
        const StandIn::Antwoord a = m_motor->vraag(
            methode, pad, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact),
            body.isEmpty() ? QByteArray() : QByteArrayLiteral("application/json"));
        // The refusal must be about the path itself. A 404 would mean that the engine had gone
        // looking outside its folder first.
        QCOMPARE(a.status, 400);
        QCOMPARE(a.json().value("code").toString(), QStringLiteral("invalid"));
        QVERIFY(QFile::exists(buiten.fileName()));
        QVERIFY(QFile::exists(bestand("Show.qnshow")));
        QVERIFY(QFile::exists(bestand("Tour/notitie.txt")));
        // The trace that saving or moving into the folder "../x" would leave: a new directory next
        // to the showfiles folder.
        QVERIFY(!QFile::exists(QFileInfo(m_map).path() + "/x"));
        // The bait lies outside the folder that init empties, so the test removes it itself.
        QFile::remove(buiten.fileName());
    }

    // Deleting a folder moves its showfiles to the top instead of deleting them, including those
    // from folders further down.
    void mapVerwijderenHoudtShowfiles()
    {
        schrijf("Show.qnshow", R"({"name":"Show"})");
        schrijf("Tour/Show.qnshow", R"({"name":"Show"})");
        schrijf("Tour/Live/Dag.qnshow", R"({"name":"Dag"})");
        StandIn::Antwoord a = m_motor->verwijder("/folder?path=Tour");
        QCOMPARE(a.status, 200);
        // Two moves: Tour/Show and Tour/Live/Dag. The first meets a Show.qnshow at the top and
        // becomes "Show 2.qnshow", so neither of the two is overwritten.
        QCOMPARE(a.json().value("moved").toInt(), 2);
        QVERIFY(!QFileInfo::exists(bestand("Tour")));
        QVERIFY(QFile::exists(bestand("Show.qnshow")));
        QVERIFY(QFile::exists(bestand("Show 2.qnshow")));
        QVERIFY(QFile::exists(bestand("Dag.qnshow")));

        schrijf("Mix/Een.qnshow", R"({"name":"Een"})");
        schrijf("Mix/foto.jpg", "x");
        a = m_motor->verwijder("/folder?path=Mix");
        // The photo is not a showfile, so the engine neither moves nor deletes it and the folder
        // has to stay. The showfile has been brought to the top by then, even though the answer is
        // a refusal.
        QCOMPARE(a.status, 409);
        QVERIFY(QFile::exists(bestand("Een.qnshow")));
        QVERIFY(QFile::exists(bestand("Mix/foto.jpg")));
    }

    void verplaatsen()
    {
        schrijf("Show.qnshow", R"({"name":"Show"})");
        schrijf("Tour/Show.qnshow", R"({"name":"Show"})");
        // The target name is taken in Tour, so the move is refused with the same code as a save
        // onto an existing name. The file stays where it was, as the next move needs it there.
        StandIn::Antwoord a = m_motor->post("/showfile/move", QJsonObject{{"path", "Show.qnshow"}, {"folder", "Tour"}});
        QCOMPARE(a.status, 409);
        QCOMPARE(a.json().value("code").toString(), QStringLiteral("exists"));
        // Neither Live nor "Dag 2" exists yet; the move creates both, and the answer gives the new
        // path relative to the showfiles folder.
        a = m_motor->post("/showfile/move", QJsonObject{{"path", "Show.qnshow"}, {"folder", "Live/Dag 2"}});
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json().value("path").toString(), QStringLiteral("Live/Dag 2/Show.qnshow"));
        QVERIFY(QFile::exists(bestand("Live/Dag 2/Show.qnshow")));
        // The path is valid but there is nothing there, which gives 404 and not the 400 of a path
        // that breaks the rules.
        QCOMPARE(m_motor->post("/showfile/move", QJsonObject{{"path", "Weg.qnshow"}, {"folder", ""}}).status, 404);
        QCOMPARE(m_motor->verwijder("/showfile?path=Weg.qnshow").status, 404);
    }

    void nooitDoorEenKoppeling()
    {
        const QString buiten = QFileInfo(m_map).path() + "/buiten";
        QDir().mkpath(buiten);
        // The name "Link" passes every rule about text. Only looking at the disk shows that it
        // leads outside the showfiles folder.
        QVERIFY(QFile::link(buiten, bestand("Link")));
        StandIn::Antwoord a = m_motor->post(
            "/showfile", QJsonObject{{"name", "x"}, {"folder", "Link"}, {"content", QJsonObject{}}});
        QCOMPARE(a.status, 400);
        QVERIFY(!QFile::exists(buiten + "/x.qnshow"));
        // This link points to a file that does not exist yet. Simply opening it for writing would
        // create that file outside the folder, and a check on whether the target exists would see
        // nothing.
        QVERIFY(QFile::link(buiten + "/doel.qnshow", bestand("Koppel.qnshow")));
        a = m_motor->post("/showfile", QJsonObject{{"name", "Koppel"}, {"folder", ""}, {"content", QJsonObject{}}});
        QCOMPARE(a.status, 400);
        QVERIFY(!QFile::exists(buiten + "/doel.qnshow"));
        // The folder lies next to the showfiles folder, where init does not clean up.
        QDir(buiten).removeRecursively();
    }
};

QN_TEST_MAIN(TstShowfileBewaar)
} // namespace tst_showfilebewaar
#include "tst_showfilebewaar.moc"
