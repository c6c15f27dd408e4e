// Autosave, the quick save, the new session, loading, housekeeping, import and
// export of showfiles, against the stand-in engine.
#include "core/Kanaal.h"
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/Pijp.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Netwerk.h"
#include "showfiles/model/ShowfileStaat.h"
#include "texts/Teksten.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace tst_showfilesessie {

using namespace std::chrono_literals;

namespace {

// The session as the test sets it, and what the model changed elsewhere.
struct Omgeving : ShowfileOmgeving {
    // Tests change this between calls. The model gets a copy through `showfileSessie()` at each
    // call, so a change counts from the next call on.
    Sessie sessie;
    InstelSchrijver eenSchrijver;
    // The session clock in milliseconds. It stands still until a test moves it, so two saves in a
    // row differ only in what the test itself changed; `nu += 60'000` is one minute later.
    qint64 nu = 1741187220123;
    // In-memory store of the settings the model keeps, as text under keys such as `qn_groups` and
    // `qn_vocab`. Each test has its own, so nothing carries over.
    QMap<QString, QString> opslag;
    QStringList gedaan; // the hooks called, in order
    // Each pair is a device name and the names of the speakers that want it, for example
    // `{"Stagebox", {"Host", ""}}`. A later call replaces the whole list.
    QList<QPair<QString, QStringList>> ontbrekend;
    // `nullopt` here and in `weergave` means the hook was not called, which differs from being
    // called with an empty value. The tests on loading part of a showfile rest on that difference.
    std::optional<QList<QJsonObject>> notities;
    std::optional<QJsonObject> weergave;

    Sessie showfileSessie() const override { return sessie; }
    // One key is enough to count as configured: `{"speakers": []}` gives true although it holds no
    // speakers. Most tests that save set exactly that.
    bool heeftMotorConfig() const override { return !sessie.rawConfig.isEmpty(); }
    qint64 nuInMs() const override { return nu; }
    QMap<QString, QString> opslagInhoud() const override { return opslag; }
    InstelSchrijver* schrijver() override { return &eenSchrijver; }
    // No value removes the key, while an empty string is stored as a value of its own.
    void bewaar(const QString& k, const std::optional<QString>& w) override
    {
        if (w)
            opslag.insert(k, *w);
        else
            opslag.remove(k);
    }
    void wisSessieInhoud() override { gedaan << "wis"; }
    // Hands the groups back unchanged, so what the model does with the answer is what it passed
    // in.
    QList<QJsonObject> zetTrefwoordGroepen(const QList<QJsonObject>& g) override
    {
        gedaan << "trefwoorden";
        return g;
    }
    void wisSessieStand() override { gedaan << "stand"; }
    void verbreekPeerHosts() override { gedaan << "verbreek"; }
    void sluitNieuweSessieVraag() override { gedaan << "sluit"; }
    void zetOntbrekendeApparaten(const QList<QPair<QString, QStringList>>& a) override { ontbrekend = a; }
    void zetWeergave(const QJsonObject& w) override { weergave = w; }
    void herstelSnelNotities(const QList<QJsonObject>& n) override { notities = n; }
};

// The engine requests sent and not yet answered, in the order they were sent.
QStringList onderweg()
{
    // Looks without running the event loop, so no request can finish during the call. That makes
    // it usable right after a model call, or inside its callback, to see what was sent in one go.
    QStringList uit;
    // Replies are children of the network session and stay there after finishing until they are
    // deleted, hence the `isFinished()` test. Only the path is kept: no method and no query.
    for (const QNetworkReply* r : Netwerk::sessie().findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
        if (!r->isFinished())
            uit << r->url().path();
    return uit;
}

// An empty showfile loaded whole: the one Ctrl+S saves over.
void laadLeeg(ShowfileStaat& s, const QString& pad, const QString& naam, const QString& map = {})
{
    QJsonObject o{{"name", naam}, {"path", pad}};
    // Without a folder the key is left out, not set to an empty string, so the showfile has no
    // folder at all.
    if (!map.isEmpty())
        o.insert("folder", map);
    // The showfile holds no categories, so an empty set still covers everything in it and the load
    // counts as whole. With `vocab` in the file the same empty set would leave the active showfile
    // as it was.
    s.pasShowfileToe(Showfile(o), {});
}

} // namespace

// One engine process serves the whole class, while each test makes its own `Omgeving` and
// `ShowfileStaat`. `Omgeving` is declared before the state that points to it, so it is destroyed
// after it. What the tests share is the engine, its showfile folder and its request log; `init()`
// brings these back to a known start before every data row. A test that changes another engine
// setting has to put it back itself.
class TstShowfileSessie : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    // Absolute path of the showfile folder, as the engine reports it. Tests write files here
    // directly, behind the model's back, so a model sees them only after it lists or asks the
    // engine.
    QString m_map;
    // Optional so that `init()` can build it and `cleanup()` destroy it around each row, whereas a
    // plain member would live as long as the class.
    std::optional<TijdelijkeTaal> m_taal;

    QString bestand(const QString& relatief) const { return m_map + QLatin1Char('/') + relatief; }
    void schrijf(const QString& relatief, const QJsonObject& inhoud)
    {
        // Creates the folders in between, so `Tour/Day 2/Late.qnshow` needs no preparation. The
        // file is closed when `f` goes out of scope, so its content is complete before the engine
        // can be asked for it. A failed check returns from this helper only; the calling test goes
        // on, marked as failed.
        QDir().mkpath(QFileInfo(bestand(relatief)).path());
        QFile f(bestand(relatief));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(inhoud).toJson());
    }

    // Logged requests whose path starts with `voorvoegsel`, as path and body.
    QList<QPair<QString, QJsonObject>> verzoeken(const QString& voorvoegsel = QStringLiteral("/")) const
    {
        // The log as a list in order of arrival. The first part of each pair is the method and
        // path together, such as `POST /showfile`; the query is not in it, so a test that needs
        // the query reads the engine's log itself.
        QList<QPair<QString, QJsonObject>> uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject o = v.toObject();
            const QString pad = o.value("path").toString();
            // The prefix is held against the path alone, without the method. Requests under
            // `/_sim` are the test's own instructions to the engine and would spoil every count.
            if (pad.startsWith(voorvoegsel) && !pad.startsWith("/_sim"))
                uit.append({o.value("method").toString() + ' ' + pad,
                            QJsonDocument::fromJson(o.value("body").toString().toUtf8()).object()});
        }
        return uit;
    }
    // The body of the first request "METHOD /path".
    QJsonObject body(const QString& verzoek) const
    {
        for (const auto& [p, b] : verzoeken())
            if (p == verzoek)
                return b;
        // No such request gives an empty object, the same as a request without a body. To tell
        // whether a request was made at all, use `paden()`.
        return {};
    }
    QStringList paden(const QString& voorvoegsel = QStringLiteral("/")) const
    {
        // Gives `METHOD /path` entries, not bare paths. The prefix `/showfile` also matches
        // `/showfiles`, which is why tests that use it check with `contains` and not on the exact
        // list.
        QStringList uit;
        for (const auto& [p, b] : verzoeken(voorvoegsel))
            uit << p;
        return uit;
    }

    void laad(ShowfileStaat& s)
    {
        bool klaar = false;
        // The callback writes to a local by reference, so it has to have run before this helper
        // returns. The wait below runs the event loop, without which no answer would be handled.
        s.laadShowfiles([&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
    }
    void autosave(ShowfileStaat& s)
    {
        bool klaar = false;
        // The callback is expected even when there is nothing to write. Without that, the passes
        // that save nothing would run into the timeout.
        s.autosave([&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The order matters: the port is known once the engine has started, the base URL needs the
        // port, and the folder comes from the engine's own answer. When a check here fails, Qt
        // Test runs none of the tests.
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        m_map = m_motor->get("/showfiles").json().value("dir").toString();
        // `init()` empties this folder recursively. The check keeps that inside the engine's own
        // home: any other folder stops the run before something is deleted.
        QVERIFY(m_map.startsWith(m_motor->thuis()));
    }

    void init()
    {
        // The model's texts in English, as the operator's language sets them.
        m_taal.emplace(QStringLiteral("en"));
        // Requests of the previous row have to settle first. One that arrived later could write a
        // file into the emptied folder or turn up in this row's log.
        QVERIFY(wachtTotStil());
        QDir(m_map).removeRecursively();
        QDir().mkpath(m_map);
        // Some tests make the engine refuse existing files or fail the device list, and do not
        // undo it. Setting both back here means that a test which stops halfway does not affect
        // the next one.
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"no_id", false}, {"on_exists", "overwrite"}}).status,
                 200);
        QCOMPARE(m_motor->post("/_sim/audio", QJsonObject{{"devices_status", 200}}).status, 200);
        // Comes last, so that the log starts empty for the test, without the requests made above.
        QVERIFY(m_motor->wisVerzoeken());
    }

    void cleanup() { m_taal.reset(); }

    void cleanupTestCase()
    {
        // The address is cleared before the engine goes, so it no longer points to a port where
        // nothing listens.
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // A file from elsewhere with thousands of groups: only the first are taken and
    // stored, so no later start lays them all out again.
    void duizendenGroepenWordenBegrensd()
    {
        // Every group is valid and has its own id, so the number is the only reason to leave one
        // out.
        QJsonArray groepen;
        for (int i = 0; i < 5000; ++i)
            groepen.append(QJsonObject{{"id", QString::number(i)}, {"name", QStringLiteral("G%1").arg(i)},
                                       {"chIds", QJsonArray{"a"}}});
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        const Showfile f(QJsonObject{{"name", "Groot"}, {"path", "Groot.qnshow"},
                                     {"uiterlijk", QJsonObject{{"groups", groepen}}}});
        bool klaar = false;
        s.pasShowfileToe(f, {"uiterlijk"}, [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        // The store holds the groups as JSON text. The size, the first and the last entry are
        // checked: with the last one equal to `groepen.at(maxGroepen - 1)`, the cut is at the end
        // of the list and not somewhere in the middle.
        const QJsonArray bewaard = QJsonDocument::fromJson(o.opslag.value("qn_groups").toUtf8()).array();
        QCOMPARE(bewaard.size(), maxGroepen);
        QCOMPARE(bewaard.first(), groepen.first());
        QCOMPARE(bewaard.last(), groepen.at(maxGroepen - 1));
        QVERIFY(wachtTotStil());
    }

    void autosaveSchrijftAlleenWatVeranderde()
    {
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // From here `heeftMotorConfig()` is true. The first autosave therefore writes nothing
        // because the session is empty, not because the configuration is missing.
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};

        autosave(s); // nothing to keep yet
        QCOMPARE(paden().size(), 0);

        o.sessie.vocab = QStringList{"cue"};
        autosave(s);
        QCOMPARE(paden(), QStringList{"POST /showfile"});
        QCOMPARE(verzoeken().value(0).second.value("name").toString(), QStringLiteral("Autosave"));
        // An absent folder and an empty one both read as an empty string here; either way the
        // autosave goes to the top of the showfile folder, which the file check below confirms.
        QCOMPARE(verzoeken().value(0).second.value("folder").toString(), QString());
        QVERIFY(QFile::exists(bestand("Autosave.qnshow")));

        autosave(s); // unchanged
        // Autosave runs twice with the same content, once with the same clock and once a minute
        // later. The count stays at 1, so the save time is not part of what is compared.
        o.nu += 60'000;
        autosave(s); // only the clock moved
        QCOMPARE(paden().size(), 1);

        // A change in another category than the first one. The count goes from 1 to 2, so it is
        // not only the words that are watched.
        o.sessie.weergave = QJsonObject{{"fontSize", 30}};
        autosave(s);
        QCOMPARE(paden().size(), 2);
        // Autosave is never the showfile Ctrl+S saves over.
        QVERIFY(!s.actieveShowfile.ongevolgd());
    }

    void autosaveLooptNooitTweeKeer()
    {
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        o.sessie.vocab = QStringList{"cue"};
        int klaar = 0;
        s.autosave([&] { ++klaar; });
        // Both calls have to report back although only one of them sends something. A second call
        // that dropped its callback would leave `klaar` at 1 and its caller waiting.
        s.autosave([&] { ++klaar; }); // comes while the first waits for the engine
        QTRY_COMPARE_WITH_TIMEOUT(klaar, 2, ruimeWacht);
        // Both callbacks having run does not prove that nothing is still on its way. Waiting for
        // quiet first lets a second request, if there were one, reach the log.
        QVERIFY(wachtTotStil());
        QCOMPARE(paden(), QStringList{"POST /showfile"});
    }

    void autosaveBannerBijDeDerdeFout()
    {
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        // The refusal works on files that exist, so the autosave file has to be there before the
        // first pass.
        schrijf("Autosave.qnshow", QJsonObject{{"name", "Autosave"}});
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"on_exists", "refuse"}}).status, 200);

        for (int pas = 1; pas <= 4; ++pas) {
            o.sessie.vocab = QStringList{QString::number(pas)}; // a change each pass, so each one writes
            autosave(s);
            QCOMPARE(s.autosaveFouten(), pas);
            // Passes 1 and 2 raise the count to 1 and 2 without a message. Pass 3 brings the
            // message and pass 4 keeps it, so a single hiccup does not disturb the operator.
            QCOMPARE(s.autosaveFout.ongevolgd().has_value(), pas >= 3);
        }
        QCOMPARE(paden().size(), 4);

        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"on_exists", "overwrite"}}).status, 200);
        autosave(s); // the failed passes left the last stored text as it was: this one writes
        // The words are still those of pass 4. One save that takes brings the count from 4
        // straight to 0 and removes the message; it does not count down.
        QCOMPARE(s.autosaveFouten(), 0);
        QVERIFY(!s.autosaveFout.ongevolgd());
    }

    // Back to exactly what the last save that took wrote, nothing is lost: the
    // warning goes without a write, whether that save was an autosave or the operator's.
    void autosaveTerugBijHetBewaarde_data()
    {
        QTest::addColumn<bool>("handmatig");
        QTest::newRow("the last autosave") << false;
        QTest::newRow("the operator's save") << true;
    }

    void autosaveTerugBijHetBewaarde()
    {
        QFETCH(bool, handmatig);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        o.sessie.vocab = QStringList{"cue"};
        if (handmatig) {
            std::optional<bool> gelukt;
            // No folder and no further option, so this is a plain save under a name. It goes
            // through another method than the autosave, and both have to record what was last
            // written.
            s.bewaarShowfile(QStringLiteral("Avond"), std::nullopt, std::nullopt, [&gelukt](bool g) { gelukt = g; });
            QTRY_VERIFY_WITH_TIMEOUT(gelukt.has_value(), ruimeWacht);
            QVERIFY(*gelukt);
            o.nu += 60'000; // a later save time alone is no change
        } else {
            autosave(s);
        }
        // From here the engine refuses every autosave, each pass with a change.
        schrijf("Autosave.qnshow", QJsonObject{{"name", "Autosave"}});
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"on_exists", "refuse"}}).status, 200);
        // Three passes are just enough for the warning, which starts at the third failure in a
        // row. Each has other words, since an unchanged session would not be sent.
        for (int pas = 1; pas <= 3; ++pas) {
            o.sessie.vocab = QStringList{QString::number(pas)};
            autosave(s);
        }
        QVERIFY(s.autosaveFout.ongevolgd());
        // Counted after the failures, so the comparison at the end is about the last autosave
        // alone. The refused requests are in the log as well.
        const qsizetype geschreven = paden().size();

        // The same words as in the save that took. The file name and kind of save differ between
        // the two rows, but the content is equal, and that settles it.
        o.sessie.vocab = QStringList{"cue"};
        autosave(s);
        QVERIFY(!s.autosaveFout.ongevolgd());
        QCOMPARE(s.autosaveFouten(), 0);
        QCOMPARE(paden().size(), geschreven);
    }

    void snelOpslaan_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("bewaart");
        // The columns are the name of the active showfile, its folder, and whether Ctrl+S saves at
        // once. An empty name means that the test loads nothing.
        QTest::newRow("over the active showfile in its folder") << "Show" << "Tour" << true;
        QTest::newRow("no active showfile: the window asks for a name") << "" << "" << false;
        QTest::newRow("the autosave slot is no showfile to save over") << "Autosave" << "" << false;
    }

    void snelOpslaan()
    {
        QFETCH(QString, naam);
        QFETCH(QString, map);
        QFETCH(bool, bewaart);
        // Lets the test move timers by hand with `verstrijk()`. It is made before the state, so
        // that it is in place when the state starts a timer.
        HandPlanner planner;
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        if (!naam.isEmpty()) {
            // Gives `Tour/Show.qnshow` in the first row and `Autosave.qnshow` in the last; without
            // a folder there is no leading slash.
            schrijf((map.isEmpty() ? QString() : map + '/') + naam + ".qnshow", QJsonObject{{"name", naam}});
            laad(s);
            QCOMPARE(s.showfiles.ongevolgd().size(), 1);
            // The showfile goes from the listing into `laadLeeg()`, so its id and folder have the
            // form the model itself uses and not one the test made up.
            const Showfile f = s.showfiles.ongevolgd().front();
            laadLeeg(s, f.id(), f.naam(), f.map().value_or(QString()));
        }
        // A mark left from the new-session question: only the window's own save consumes it.
        s.vraagNieuweSessieNaOpslaan();
        QVERIFY(m_motor->wisVerzoeken());

        std::optional<bool> uitslag;
        s.snelOpslaan([&](bool ok) { uitslag = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QCOMPARE(*uitslag, bewaart);
        QCOMPARE(s.showfilesOpen.ongevolgd(), !bewaart);
        // A counter, not a flag: each request for focus raises it by one. Without a save the
        // window opens and the name field is asked for once.
        QCOMPARE(s.naamVeldFocus.ongevolgd(), bewaart ? 0 : 1);
        QVERIFY(wachtTotStil());
        QCOMPARE(paden("/showfile").contains("POST /showfile"), bewaart);
        QVERIFY(!o.gedaan.contains("wis"));
        if (!bewaart)
            return;
        QCOMPARE(body("POST /showfile").value("folder").toString(), map);
        // The mark set above outlives the quick save, and no `wis` was recorded. A quick save that
        // used it up would clear the session while the operator only pressed Ctrl+S.
        QVERIFY(s.nieuweSessieNaOpslaan());
        QVERIFY(s.bewaarMelding.ongevolgd());
        // The message stands for 2400 ms. It is still there at 2399 and gone one millisecond
        // later, which pins the moment from both sides.
        planner.verstrijk(2399ms);
        QVERIFY(s.bewaarMelding.ongevolgd());
        planner.verstrijk(1ms);
        QVERIFY(!s.bewaarMelding.ongevolgd());
    }

    void vensterBewaarStartNieuweSessie_data()
    {
        QTest::addColumn<bool>("gevraagd");
        QTest::addColumn<bool>("sluitEerst");
        QTest::addColumn<bool>("nieuw");
        // The columns are whether the question was asked, whether the window closes and opens
        // again in between, and whether a new session follows.
        QTest::newRow("asked before the save") << true << false << true;
        QTest::newRow("not asked") << false << false << false;
        QTest::newRow("window closed since: the question is gone") << true << true << false;
    }

    void vensterBewaarStartNieuweSessie()
    {
        QFETCH(bool, gevraagd);
        QFETCH(bool, sluitEerst);
        QFETCH(bool, nieuw);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        s.openVenster();
        if (gevraagd)
            s.vraagNieuweSessieNaOpslaan();
        if (sluitEerst) {
            // Closing drops the mark and opening does not bring it back. Otherwise a later save,
            // meant as a plain save, would wipe the session.
            s.sluitVenster();
            s.openVenster();
        }
        std::optional<bool> uitslag;
        s.bewaarUitVenster("Show", std::nullopt, std::nullopt, [&](bool ok) { uitslag = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QVERIFY(*uitslag);
        QCOMPARE(o.gedaan.contains("wis"), nieuw);
        // True in all three rows, by different routes: used by the save, never set, or dropped on
        // closing. No mark is left for the save after this one.
        QVERIFY(!s.nieuweSessieNaOpslaan());
        // The new session closes the window. After a plain save it stays open.
        QCOMPARE(s.showfilesOpen.ongevolgd(), !nieuw);
    }

    void nieuweSessieVolgorde_data()
    {
        QTest::addColumn<bool>("vergeetMacs");
        QTest::addColumn<QStringList>("verzonden");
        QTest::addColumn<QStringList>("gedaan");
        // `verzonden` has bare paths, as `onderweg()` gives them. `gedaan` has the hooks on the
        // session side; `verbreek` comes between `stand` and `sluit`, and only when the other Macs
        // are forgotten.
        QTest::newRow("forget the other Macs")
            << true << QStringList{"/keywords", "/session/new", "/configure", "/lan/forget_all", "/lan/settings"}
            << QStringList{"wis", "trefwoorden", "stand", "verbreek", "sluit"};
        QTest::newRow("keep them: no LAN request")
            << false << QStringList{"/keywords", "/session/new", "/configure"}
            << QStringList{"wis", "trefwoorden", "stand", "sluit"};
    }

    void nieuweSessieVolgorde()
    {
        QFETCH(bool, vergeetMacs);
        QFETCH(QStringList, verzonden);
        QFETCH(QStringList, gedaan);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // There has to be an active showfile first, or the check that none is left would pass
        // without the new session doing anything.
        laadLeeg(s, "Show.qnshow", "Show");
        s.nieuweSessie(vergeetMacs);
        // Sent in this order before the call returns; their arrival is not awaited.
        QCOMPARE(onderweg(), verzonden);
        QCOMPARE(o.gedaan, gedaan);
        QVERIFY(!s.actieveShowfile.ongevolgd());
        QVERIFY(wachtTotStil());
        // Only the number is checked here, 5 or 3. Requests sent together may arrive in another
        // order than they were sent, and a surplus one sent later would still show in the count.
        QCOMPARE(paden().size(), verzonden.size());
    }

    void ladenInVolgorde()
    {
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // A peer and a host share the name FOH under different ids. The showfile has one routing
        // entry for that name, and it leads to two `/lan/routing` requests, one for each.
        o.sessie.lanPeers = {QJsonObject{{"id", "p1"}, {"name", "FOH"}}};
        o.sessie.lanHosts = {QJsonObject{{"id", "h1"}, {"name", "FOH"}}};
        const QJsonArray apparaten = m_motor->get("/devices").json().value("inputs").toArray();
        QVERIFY(!apparaten.isEmpty());
        // A device the engine really lists, so the speaker that uses it must stay out of the
        // missing ones. The log is cleared after this lookup, which would otherwise count as a
        // request of the load.
        const QString aanwezig = apparaten.first().toObject().value("name").toString();
        QVERIFY(m_motor->wisVerzoeken());
        const Showfile f(QJsonObject{
            {"name", "Show"},
            {"path", "Show.qnshow"},
            {"audio", QJsonObject{{"speakers",
                                   QJsonArray{QJsonObject{{"name", "Host"}, {"device_name", "Stagebox"}},
                                              QJsonObject{{"name", "Mic"}, {"device_name", aanwezig}},
                                              QJsonObject{{"name", ""}, {"device_name", "Stagebox"}}}},
                                  {"vad_aggressiveness", 2}}},
            {"vocab", QJsonArray{"cue"}},
            {"markeringen", QJsonArray{QJsonObject{{"words", QJsonArray{"go"}}}}},
            {"routing", QJsonArray{QJsonObject{{"name", "FOH"}, {"send", true}, {"recv", false}}}},
            {"mac_name", " Desk "},
        });
        QStringList burst;
        bool klaar = false;
        s.pasShowfileToe(f, {"audio", "vocab", "markeringen", "routing", "macnaam"}, [&] {
            // Taken inside the callback, when the requests have been sent but not answered. After
            // the wait below, some could already be finished and missing from the list.
            burst = onderweg();
            klaar = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        // `/configure` and `/devices` are absent: both were answered before this burst began. The
        // rest goes out together, in this order.
        QCOMPARE(burst, (QStringList{"/vocab", "/keywords", "/lan/routing", "/lan/routing", "/lan/settings"}));
        QVERIFY(wachtTotStil());
        const auto log = verzoeken();
        QCOMPARE(log.value(0).first, QStringLiteral("POST /configure"));
        // The audio part goes to the engine as the file has it, with the keys next to `speakers`
        // included.
        QCOMPARE(log.value(0).second, (QJsonObject{{"speakers", f.ruw().value("audio")["speakers"]},
                                                   {"vad_aggressiveness", 2}}));
        QCOMPARE(log.value(1).first, QStringLiteral("GET /devices"));
        // Two speakers want Stagebox, which the engine does not list, and they end up in one entry
        // in the order of the file. A speaker without a name stays in it as an empty string, and
        // Mic is absent because its device exists.
        QCOMPARE(o.ontbrekend, (QList<QPair<QString, QStringList>>{{"Stagebox", {"Host", ""}}}));
        QCOMPARE(s.actieveShowfile.ongevolgd()->id, QStringLiteral("Show.qnshow"));
        for (const auto& [pad, body] : log)
            if (pad == "POST /lan/settings")
                QCOMPARE(body, (QJsonObject{{"name", "Desk"}}));
    }

    // Audio settings the engine does not take: the session's audio is not the
    // showfile's, so it is not the active one a quick save would write over, and
    // the notice says the engine did not take everything, or did not answer. No
    // device is looked up; the rest of the showfile still goes.
    void audioNietGenomen_data()
    {
        // A `QJsonValue`, because the engine takes either a status number or the word `close` for
        // a failing path.
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QString>("melding");
        QTest::newRow("500") << QJsonValue(500) << "showfiles.motorNietGevolgd";
        QTest::newRow("200 saying ok false") << QJsonValue(200) << "showfiles.motorNietGevolgd";
        QTest::newRow("no answer") << QJsonValue("close") << "showfiles.motorGeenAntwoord";
    }
    void audioNietGenomen()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QString, melding);
        // `init()` does not reset the failing paths. The guard runs on every way out, also when a
        // check returns early, so `/configure` does not keep failing in the tests that follow. It
        // is made before the failure is set.
        const auto herstel = qScopeGuard(
            [this] { QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200); });
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/configure", antwoord}}}}).status, 200);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // Gives the session an active showfile, so that the check below shows it being cleared.
        // Keeping it would let Ctrl+S write the mixed session over `Vorige`.
        laadLeeg(s, "Vorige.qnshow", "Vorige");
        QVERIFY(m_motor->wisVerzoeken());
        const Showfile f(QJsonObject{
            {"name", "Show"},
            {"path", "Show.qnshow"},
            {"audio", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Host"}, {"device_name", "Stagebox"}}}}}},
            {"vocab", QJsonArray{"cue"}},
        });
        bool klaar = false;
        // Asks for everything the file holds, which would normally make it the active one. The
        // audio answer is then the only reason that it does not become so.
        s.pasShowfileToe(f, ShowfileStaat::aanwezigeCategorieen(f), [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QVERIFY(!s.actieveShowfile.ongevolgd());
        QCOMPARE(s.bewaarFout.ongevolgd(), std::optional<QString>(Teksten::tekst(melding)));
        QCOMPARE(int(s.bewaarFoutBij.ongevolgd()), int(ShowfileStaat::FoutBij::eigen));
        QVERIFY(wachtTotStil());
        QVERIFY(o.ontbrekend.isEmpty());
        // The whole list, in order: no `GET /devices` and no second try of `/configure`, yet the
        // words are still sent.
        QCOMPARE(paden(), (QStringList{"POST /configure", "POST /vocab"}));
    }

    void apparatenTellenAlleenBijEen200()
    {
        // `/configure` still works here; only the device list fails. An error answer says nothing
        // about which devices exist, so no speaker may be reported as missing on the strength of
        // it.
        QCOMPARE(m_motor->post("/_sim/audio", QJsonObject{{"devices_status", 500}}).status, 200);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        const Showfile f(QJsonObject{
            {"name", "Show"},
            {"audio", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Host"}, {"device_name", "X"}}}}}}});
        bool klaar = false;
        s.pasShowfileToe(f, {"audio"}, [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QVERIFY(o.ontbrekend.isEmpty());
    }

    void deelsLadenLaatActiefEnNotities_data()
    {
        QTest::addColumn<QStringList>("categorieen");
        QTest::addColumn<bool>("metNotities");
        QTest::addColumn<bool>("actief");
        QTest::addColumn<bool>("notitiesVervangen");
        // A load makes the showfile active only if the chosen categories cover everything the file
        // holds, here `vocab` and `weergave`. The notes are replaced only when that is so and the
        // file has notes; without them the session keeps its own.
        QTest::newRow("everything it holds") << QStringList{"vocab", "weergave"} << true << true << true;
        QTest::newRow("display only") << QStringList{"weergave"} << true << false << false;
        QTest::newRow("no categories") << QStringList{} << true << false << false;
        QTest::newRow("whole, but the file has no notes") << QStringList{"vocab", "weergave"} << false << true << false;
    }

    void deelsLadenLaatActiefEnNotities()
    {
        QFETCH(QStringList, categorieen);
        QFETCH(bool, metNotities);
        QFETCH(bool, actief);
        QFETCH(bool, notitiesVervangen);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        QJsonObject ruw{{"name", "Show"}, {"path", "Tour/Show.qnshow"}, {"folder", "Tour"},
                        {"vocab", QJsonArray{"cue"}}, {"weergave", QJsonObject{{"fontSize", 30}}}};
        if (metNotities)
            ruw.insert("notes", QJsonArray{QJsonObject{{"text", "from the file"}}});
        bool klaar = false;
        s.pasShowfileToe(Showfile(ruw), QSet<QString>(categorieen.begin(), categorieen.end()), [&] { klaar = true; });
        // Checked without a wait: without audio there is no answer to wait for, so the callback
        // runs before `pasShowfileToe()` returns. With `audio` in the set the caller does have to
        // wait.
        QVERIFY(klaar); // nothing awaited without audio
        QCOMPARE(s.actieveShowfile.ongevolgd().has_value(), actief);
        if (actief)
            QCOMPARE(*s.actieveShowfile.ongevolgd(),
                     (ShowfileStaat::ActieveShowfile{"Tour/Show.qnshow", "Show", QStringLiteral("Tour")}));
        QCOMPARE(o.notities.has_value(), notitiesVervangen);
        // The display settings follow their category alone, whether or not the load is whole.
        QCOMPARE(o.weergave.has_value(), categorieen.contains("weergave"));
    }

    void verplaatsEnMapWeg()
    {
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        schrijf("Show.qnshow", QJsonObject{{"name", "Show"}});
        schrijf("Tour/Show.qnshow", QJsonObject{{"name", "Show"}});
        schrijf("Tour/Day 2/Late.qnshow", QJsonObject{{"name", "Late"}});
        // Makes the engine refuse a move onto a file that exists. Both folders have a
        // `Show.qnshow`, so the first move below runs into that.
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"on_exists", "refuse"}}).status, 200);
        laad(s);
        laadLeeg(s, "Tour/Day 2/Late.qnshow", "Late", "Tour/Day 2");

        // Two layers: the outer one says whether the callback ran, the inner one holds the error
        // text, or nothing on success. With one layer, success would look the same as no answer
        // yet.
        std::optional<std::optional<QString>> uitslag;
        // Two spaces trim to an empty folder, which means the top. The request carries `""`, so a
        // blank entry does not become a folder named with spaces.
        s.verplaatsShowfile("Tour/Show.qnshow", QStringLiteral("  "), [&](std::optional<QString> t) { uitslag = t; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QCOMPARE(*uitslag, std::optional<QString>("A showfile with this name already exists in that folder."));
        QCOMPARE(body("POST /showfile/move"),
                 (QJsonObject{{"path", "Tour/Show.qnshow"}, {"folder", ""}}));

        uitslag.reset();
        // The folder is trimmed here too, so ` Tour ` is the existing Tour and not a second folder
        // beside it.
        s.verplaatsShowfile("Tour/Day 2/Late.qnshow", QStringLiteral(" Tour "),
                            [&](std::optional<QString> t) { uitslag = t; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QCOMPARE(*uitslag, std::nullopt);
        // The session follows its file, so Ctrl+S never brings back the old copy.
        QCOMPARE(*s.actieveShowfile.ongevolgd(),
                 (ShowfileStaat::ActieveShowfile{"Tour/Late.qnshow", "Late", QStringLiteral("Tour")}));

        uitslag.reset();
        // Tour now holds Show and Late, and there is a Show at the top already. The name clash
        // does not stop the removal: three showfiles remain, two of them called Show.
        s.verwijderMap(QStringLiteral("Tour"), [&](std::optional<QString> t) { uitslag = t; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QCOMPARE(*uitslag, std::nullopt);
        // Its showfiles were moved to the top, none lost.
        QStringList namen;
        for (const Showfile& f : s.showfiles.ongevolgd()) {
            QVERIFY(!f.map());
            namen << f.naam();
        }
        namen.sort();
        QCOMPARE(namen, (QStringList{"Late", "Show", "Show"}));
        // The active showfile was in the removed folder and its old path no longer holds, so
        // Ctrl+S has to ask for a name again.
        QVERIFY(!s.actieveShowfile.ongevolgd());
    }

    // The session was last saved as Tour/Show: deleting that file leaves nothing
    // for Ctrl+S to save over, or it would quietly bring the file back.
    void verwijder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("gevraagd");
        QTest::addColumn<QString>("fout");
        QTest::addColumn<bool>("actiefBlijft");
        // `id` goes into the model and `gevraagd` is the path the engine should receive. The
        // active showfile is `Tour/Show.qnshow` in each row, so only the first row deletes it.
        QTest::newRow("the active one, by its listed path") << "Tour/Show.qnshow" << "Tour/Show.qnshow" << "" << false;
        QTest::newRow("another folder's file of that name") << "Show.qnshow" << "Show.qnshow" << "" << true;
        // U+2068 and U+2069 are invisible marks that isolate the engine's text, so that its
        // writing direction does not affect the sentence around it. They are part of the expected
        // string.
        QTest::newRow("unknown id: sent as it is") << "Weg.qnshow" << "Weg.qnshow" << QString::fromUtf16(u"That didn't work: \"\u2068not found\u2069\" (the engine's message)")
                                                   << true;
    }

    void verwijder()
    {
        QFETCH(QString, id);
        QFETCH(QString, gevraagd);
        QFETCH(QString, fout);
        QFETCH(bool, actiefBlijft);
        Omgeving o;
        o.sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        ShowfileStaat s;
        s.zetOmgeving(&o);
        schrijf("Show.qnshow", QJsonObject{{"name", "Show"}});
        schrijf("Tour/Show.qnshow", QJsonObject{{"name", "Show"}});
        laad(s);
        laadLeeg(s, "Tour/Show.qnshow", "Show", "Tour");
        QVERIFY(m_motor->wisVerzoeken());
        std::optional<std::optional<QString>> uitslag;
        s.verwijderShowfile(id, [&](std::optional<QString> t) { uitslag = t; });
        QTRY_VERIFY_WITH_TIMEOUT(uitslag.has_value(), ruimeWacht);
        QCOMPARE(uitslag->value_or(QString()), fout);
        QStringList query;
        // The path to delete travels in the query, which `verzoeken()` leaves out, so the engine's
        // log is read directly.
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("method") == "DELETE")
                query << v.toObject().value("query").toObject().value("path").toString();
        QCOMPARE(query, QStringList{gevraagd});
        // Only the file asked for went, never the other folder's of the same name.
        QCOMPARE(QFile::exists(bestand("Show.qnshow")), gevraagd != "Show.qnshow");
        // Starts at two files. A deletion that worked leaves one in the list, while the refused
        // one leaves both.
        QCOMPARE(s.showfiles.ongevolgd().size(), fout.isEmpty() ? 1 : 2);
        QCOMPARE(s.actieveShowfile.ongevolgd().has_value(), actiefBlijft);

        std::optional<bool> bewaard;
        // The real proof is the next Ctrl+S. In the first row it opens the window and the file
        // stays away; in the others it saves over `Tour/Show.qnshow`, which was still there.
        s.snelOpslaan([&](bool ok) { bewaard = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(bewaard.has_value(), ruimeWacht);
        QVERIFY(wachtTotStil());
        QCOMPARE(*bewaard, actiefBlijft);
        QCOMPARE(s.showfilesOpen.ongevolgd(), !actiefBlijft);
        QCOMPARE(QFile::exists(bestand("Tour/Show.qnshow")), actiefBlijft);
    }

    void mapPadBuitenDeMapGaatNooitWeg_data()
    {
        QTest::addColumn<QString>("pad");
        // Whether a request may reach the engine: false in each row. `fout` separates a blank
        // path, which ends quietly, from one that is refused with a message.
        QTest::addColumn<bool>("gevraagd");
        QTest::addColumn<bool>("fout");
        QTest::newRow("only spaces: nothing at all") << "   " << false << false;
        QTest::newRow("the parent folder") << ".." << false << true;
        QTest::newRow("absolute") << "/tmp" << false << true;
    }

    void mapPadBuitenDeMapGaatNooitWeg()
    {
        QFETCH(QString, pad);
        QFETCH(bool, gevraagd);
        QFETCH(bool, fout);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        std::optional<std::optional<QString>> uitslag;
        s.verwijderMap(pad, [&](std::optional<QString> t) { uitslag = t; });
        // There is no wait before this check, so the answer is given before `verwijderMap()`
        // returns. The path is judged on this side, without asking the engine.
        QVERIFY(uitslag.has_value());
        QCOMPARE(uitslag->has_value(), fout);
        QVERIFY(wachtTotStil());
        QCOMPARE(!paden().isEmpty(), gevraagd);
    }

    void importNaam_data()
    {
        QTest::addColumn<QJsonObject>("inhoud");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("naam");
        QTest::newRow("free") << QJsonObject{{"name", "Gig"}} << "Tour" << "Gig";
        // Tour holds ` show ` and `Show (Imported)`. Compared without case or outer spaces, `Show`
        // is taken and so is `Show (imported)`, which makes `Show (imported 2)` the first free
        // name.
        QTest::newRow("taken in any case and spacing") << QJsonObject{{"name", "Show"}} << "Tour" << "Show (imported 2)";
        QTest::newRow("other folders do not count") << QJsonObject{{"name", "Late"}} << "Tour" << "Late";
        // A file that cannot be parsed has no name inside, so its file name counts: `kapot.qnshow`
        // keeps `kapot` taken.
        QTest::newRow("an unreadable file does") << QJsonObject{{"name", "kapot"}} << "Tour" << "kapot (imported)";
        // The name is a number and not text, so the fixed word `Imported` takes its place.
        QTest::newRow("no usable name") << QJsonObject{{"name", 1}} << "" << "Imported";
        QTest::newRow("the autosave slot is taken") << QJsonObject{{"name", "autosave"}} << ""
                                                     << "autosave (imported)";
    }

    void importNaam()
    {
        QFETCH(QJsonObject, inhoud);
        QFETCH(QString, map);
        QFETCH(QString, naam);
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        schrijf("Tour/a.qnshow", QJsonObject{{"name", " show "}});
        schrijf("Tour/b.qnshow", QJsonObject{{"name", "Show (Imported)"}});
        schrijf("Late.qnshow", QJsonObject{{"name", "Late"}});
        QDir().mkpath(bestand("Tour"));
        // Written by hand because `schrijf()` can only produce valid JSON, and this file has to be
        // broken.
        QFile kapot(bestand("Tour/kapot.qnshow"));
        QVERIFY(kapot.open(QIODevice::WriteOnly));
        kapot.write("{niet json");
        kapot.close();
        laad(s);
        QCOMPARE(s.uniekeImportNaam(inhoud, map.isEmpty() ? std::nullopt : std::optional<QString>(map)), naam);
    }

    void importeerInhoudStuurtGeenPlek()
    {
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        laad(s);
        // Written after the last listing: the import still sees it.
        schrijf("Tour/Show.qnshow", QJsonObject{{"name", "Show"}});
        std::optional<QString> naam;
        // The content brings its own `folder`, `path` and `id`. None of them may decide where the
        // file lands, as `../elders` would point outside the showfile folder; only the folder
        // given as argument counts.
        s.importeerInhoud(QJsonObject{{"name", "Show"}, {"folder", "../elders"}, {"path", "x"}, {"id", "x"},
                                      {"vocab", QJsonArray{"cue"}}},
                          QStringLiteral("Tour"), [&](QString n, std::optional<QString> fout) {
                              // A failed check leaves only this callback. `naam` then stays empty
                              // and the wait below ends the test.
                              QVERIFY(!fout);
                              naam = n;
                          });
        QTRY_VERIFY_WITH_TIMEOUT(naam.has_value(), ruimeWacht);
        QCOMPARE(*naam, QStringLiteral("Show (imported)"));
        // The new name is both beside the content and inside it, so the file and its name agree.
        // Of the content only `vocab` is left besides that.
        QCOMPARE(body("POST /showfile"),
                 (QJsonObject{{"name", "Show (imported)"},
                              {"folder", "Tour"},
                              {"content", QJsonObject{{"name", "Show (imported)"}, {"vocab", QJsonArray{"cue"}}}}}));
    }

    // A showfile's words keep a word file's bounds, loaded or imported: a word
    // too long or with a control character is left out and the rest trimmed, so
    // one huge word reaches neither the store nor the engine.
    void woordenBegrensd_data()
    {
        QTest::addColumn<bool>("importeren");
        QTest::newRow("loaded") << false;
        QTest::newRow("imported") << true;
    }

    void woordenBegrensd()
    {
        QFETCH(bool, importeren);
        // The bound lies at 100 characters: 100 times `w` stays, 101 goes. ` Anna ` is trimmed to
        // `Anna`, the word with control character 1 is dropped whole and not cleaned up, and so is
        // the word of 4 MiB.
        const QJsonArray woorden{"cue",           " Anna ",   QString(100, 'w'), QString(101, 'w'),
                                 "bad\x01word", QString(4 * 1024 * 1024, 'x')};
        const QJsonArray verwacht{"cue", "Anna", QString(100, 'w')};
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        bool klaar = false;
        if (importeren) {
            laad(s);
            s.importeerInhoud(QJsonObject{{"name", "Lang"}, {"vocab", woorden}}, std::nullopt,
                              [&](QString, std::optional<QString> fout) {
                                  QVERIFY(!fout);
                                  klaar = true;
                              });
            QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
            // An import writes a file, so the bound has to hold in what is sent for storage. The
            // other row never gets here: it loads into the session and checks the engine and the
            // store instead.
            QCOMPARE(body("POST /showfile").value("content").toObject().value("vocab"), QJsonValue(verwacht));
            return;
        }
        s.pasShowfileToe(Showfile(QJsonObject{{"name", "Lang"}, {"path", "Lang.qnshow"}, {"vocab", woorden}}),
                         {"vocab"}, [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QVERIFY(wachtTotStil());
        QCOMPARE(body("POST /vocab").value("vocab"), QJsonValue(verwacht));
        // The store holds the same three words as the engine got, as compact JSON. Otherwise the
        // dropped words would return from the store later.
        QCOMPARE(o.opslag.value("qn_vocab"), QString::fromUtf8(QJsonDocument(verwacht).toJson(QJsonDocument::Compact)));
    }

    void geopendBestand_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::addColumn<bool>("kopie");
        QTest::newRow("inside the folder") << "binnen" << false;
        // The same file by another path. It has to be recognised as inside the folder, or opening
        // it would make a copy.
        QTest::newRow("through a link to the folder") << "link" << false;
        QTest::newRow("outside: imported, then loaded") << "buiten" << true;
    }

    void geopendBestand()
    {
        QFETCH(QString, hoe);
        QFETCH(bool, kopie);
        QTemporaryDir elders;
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        // Includes a `mac_name`, so there is a computer name that could be applied and the check
        // that it is not means something.
        const QJsonObject inhoud{{"name", "Gig"}, {"vocab", QJsonArray{"cue"}}, {"mac_name", "Desk"}};
        schrijf("Tour/Gig.qnshow", inhoud);
        QString pad = bestand("Tour/Gig.qnshow");
        if (hoe == "link") {
            QVERIFY(QFile::link(m_map, elders.filePath("link")));
            pad = elders.filePath("link/Tour/Gig.qnshow");
        } else if (hoe == "buiten") {
            pad = elders.filePath("Gig.qnshow");
            QVERIFY(QFile::copy(bestand("Tour/Gig.qnshow"), pad));
        }
        bool klaar = false;
        s.importeerShowfile(pad, [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QVERIFY(wachtTotStil());
        QCOMPARE(paden("/showfile").contains("POST /showfile"), kopie);
        // From outside, the file is imported at the top, so the id has no folder. `Gig` stays free
        // there, as the one in Tour is in another folder. The two files that were inside already
        // keep their own id.
        QCOMPARE(s.actieveShowfile.ongevolgd()->id, kopie ? QStringLiteral("Gig.qnshow") : "Tour/Gig.qnshow");
        // A file opened from outside never renames this computer.
        QVERIFY(!paden().contains("POST /lan/settings"));
        QVERIFY(paden().contains("POST /vocab"));
    }

    // A file opened from outside (at launch or handed over by a second launch)
    // that is no showfile: refused with what failed, nothing sent. A pipe is
    // never opened, or the window would wait on it for good.
    void onbruikbaarBestand_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("an empty name") << "leeg" << "Opening failed: Cannot read file (invalid JSON).";
        QTest::newRow("a named pipe") << "pijp" << "Opening failed: Not a regular file.";
        QTest::newRow("larger than any showfile") << "groot" << "Opening failed: File too large for a showfile.";
    }
    void onbruikbaarBestand()
    {
        QFETCH(QString, soort);
        QFETCH(QString, melding);
        HandPlanner planner;
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        QTemporaryDir elders;
        const QString pad = elders.filePath("x.qnshow");
        std::optional<Pijp> pijp;
        if (soort == "pijp") {
            pijp.emplace(pad);
            QVERIFY(pijp->gemaakt());
        } else {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Valid JSON, but with an empty name, which is not accepted for a showfile. The
            // `groot` row has the same start and is refused on its size.
            f.write(R"({"name": ""})");
            // Sparse: a gigabyte costs nothing on disk.
            if (soort == "groot")
                QVERIFY(f.resize(qint64(1) << 30));
        }
        bool klaar = false;
        s.importeerShowfile(pad, [&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QVERIFY(s.bewaarFout.ongevolgd().has_value());
        // The state keeps the bare message and the place it belongs to separately; `foutRegel()`
        // joins them into the line the operator reads, here with `Opening failed:` in front.
        QCOMPARE(ShowfileStaat::foutRegel(s.bewaarFoutBij.ongevolgd(), *s.bewaarFout.ongevolgd()), melding);
        if (pijp)
            QVERIFY(!pijp->geopend());
        QVERIFY(wachtTotStil());
        QVERIFY(paden().isEmpty());
    }

    void exportNaam_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("bestand");
        // Lower case, each space a hyphen, and characters that are not allowed are dropped. The
        // long dash goes but the spaces around it each leave a hyphen, which gives the double one
        // in `main-show--night-2`; hyphens are not merged.
        QTest::newRow("dash and mark removed") << QString::fromUtf8("Main Show – Night 2!") << "main-show--night-2.json";
        QTest::newRow("no-break space is white") << QString::fromUtf8("A\u00a0B") << "a-b.json";
        // Nothing is left of this name, and a file called just `.json` would be hidden on macOS,
        // so `showfile` is used.
        QTest::newRow("nothing allowed left") << QString::fromUtf8("–!?") << "showfile.json";
    }

    void exportNaam()
    {
        QFETCH(QString, naam);
        QFETCH(QString, bestand);
        QCOMPARE(ShowfileStaat::exportNaam(Showfile(QJsonObject{{"name", naam}})), bestand);
    }

    void exporteer()
    {
        HandPlanner planner;
        Omgeving o;
        ShowfileStaat s;
        s.zetOmgeving(&o);
        QTemporaryDir elders;
        const Showfile f(QJsonObject{{"name", "Show"}, {"path", "Tour/Show.qnshow"}, {"folder", "Tour"}});
        const QString doel = elders.filePath("show.json");
        QVERIFY(s.exporteerNaar(f, doel));
        QFile uit(doel);
        QVERIFY(uit.open(QIODevice::ReadOnly));
        const QByteArray tekst = uit.readAll();
        QVERIFY(tekst.contains("\"path\": \"Tour/Show.qnshow\"")); // indented, "/" as it is
        // The export holds the raw showfile unchanged, with `path` and `folder` included. An
        // import leaves those out again.
        QCOMPARE(QJsonDocument::fromJson(tekst).object(), f.ruw());
        QVERIFY(!s.bewaarFout.ongevolgd());

        // A place that cannot be written is said, not passed over.
        QVERIFY(!s.exporteerNaar(f, doel + "/onder/een/bestand.json"));
        QVERIFY(s.bewaarFout.ongevolgd().has_value());
    }
};

QN_TEST_MAIN(TstShowfileSessie)
} // namespace tst_showfilesessie
#include "tst_showfilesessie.moc"
