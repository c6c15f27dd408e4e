// Read-aloud and alert output: the picker choices and what they store, the
// sender list, the read-aloud section's five states on a voice store of the
// test's own, and the alert output section's rows.
#include "audio/model/AudioModel.h"
#include "audio/view/MeldUitvoerSectie.h"
#include "audio/view/TtsKaart.h"
#include "audio/view/UitvoerKeuzes.h"
#include "audio/view/VoorleesSectie.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/AudioInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/Ingekort.h"
#include "kit/NepServer.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/TekstZetsel.h"
#include "platform/Bundel.h"
#include "texts/Teksten.h"
#include "models/model/Stemmen.h"
#include "NepOmgeving.h"
#include "state/SchermStaat.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>

#include <cerrno>

namespace tst_voorleessectie {

using namespace std::chrono_literals;
using namespace UitvoerKeuzes;
using Stand = Stemmen::Stand;

namespace {

// The ids in list order with one space between them. An option with an empty id still takes its
// place, so a list that opens with one gives a leading space: \"\", \"1\", \"2\" becomes \" 1 2\".
QString ids(const KeuzeOpties& opties)
{
    QStringList uit;
    for (const KeuzeOptie& o : opties)
        uit << o.id;
    return uit.join(u' ');
}

// The id is a JSON value, not a string, so that a test can also pass a number. Without a name the
// key is left out altogether, which differs from an empty name.
QJsonObject peer(const QJsonValue& id, const QJsonValue& naam = QJsonValue::Undefined)
{
    QJsonObject o{{"id", id}};
    if (!naam.isUndefined())
        o.insert("name", naam);
    return o;
}

// The fetch's report that the disk was full.
const HaalFout schijfVol{HaalFout::Aard::bestand, 0, ENOSPC, nullptr, QStringLiteral("No space left on device")};

// Voices of `bytes` in all in the voice folder, for the store's look at the disk.
bool schrijfStemmen(qint64 bytes)
{
    const QString map = Stemmen::stemmenMap();
    for (const QString& f : Stemmen::vereisteBestanden()) {
        QFile bestand(map + u'/' + f);
        // Opening a file for writing does not create its folder, so the path is made first, for
        // each file anew as they need not share one.
        if (!QDir().mkpath(QFileInfo(bestand).path()) || !bestand.open(QIODevice::WriteOnly))
            return false;
        // The last required file carries the whole size and the others stay empty, so the sum is
        // exactly `bytes`: schrijfStemmen(10) makes the store report Stand::klaar(10).
        bestand.write(QByteArray(f == Stemmen::vereisteBestanden().constLast() ? bytes : 0, 'v'));
    }
    return true;
}

} // namespace

// Checks the read-aloud and alert output views against models that are filled by hand. init builds
// a fresh screen state, audio model and voice store for each test, with the store's folder inside
// a temporary one. A test puts devices, settings or fetch reports into the models through the
// kit's helpers, then builds the card or section on them and reads its widgets. Views may catch up
// with a model later, so the first look at one is usually a QTRY that waits, and the checks after
// it compare at once.
class TstVoorleesSectie : public QObject {
    Q_OBJECT

    HandPlanner m_planner;
    // cleanup takes these down by hand in a fixed order, because the voice store may still have
    // work running on the thread pool.
    std::unique_ptr<SchermStaat> m_staat;
    std::unique_ptr<AudioModel> m_m;
    std::unique_ptr<Stemmen> m_stemmen;
    // Takes a fetch's first request and never answers it: only the reports a test gives reach the voices.
    NepServer m_hub;
    std::unique_ptr<QTemporaryDir> m_map;

    // The channel counts are the point: 2 gives single channels without a pair, 1 gives nothing to
    // choose, 4 gives singles and pairs. Tests name these devices by index and use 7 or 9 for one
    // that does not exist.
    static QList<AudioModel::Apparaat> uitgangen()
    {
        return {{.index = 0, .naam = "Built-in Output", .kanalen = 2},
                {.index = 1, .naam = "Mono Out", .kanalen = 1},
                {.index = 2, .naam = "Quad Out", .kanalen = 4}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Nothing listens here: whatever a started model asks goes nowhere.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9")));
        // The hub has to listen before init passes its address to the voice store.
        QVERIFY(m_hub.luister());
        NepServer::Antwoord stil;
        stil.zwijg = true;
        m_hub.zetAntwoord(stil);
    }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    void init()
    {
        m_staat = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        m_m = std::make_unique<AudioModel>();
        m_map = std::make_unique<QTemporaryDir>();
        // Set before the store is made. The subfolder is only named here, not created, so a test
        // starts without voices until schrijfStemmen writes them.
        qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(m_map->filePath(QStringLiteral("stemmen"))));
        m_stemmen = std::make_unique<Stemmen>(m_hub.basis());
    }
    void cleanup()
    {
        m_stemmen.reset();
        // Work already handed to the pool can outlive the store that started it. Waiting here
        // keeps it from running on after the variable is unset and the folder is deleted.
        QThreadPool::globalInstance()->waitForDone();
        qunsetenv("SUPERTONIC_CACHE_DIR");
        m_map.reset();
        m_m.reset();
        m_staat.reset();
    }

    void kanaalOpties_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("1 channel") << 1 << "1";
        // A pair 1,2 would be the same as all channels on a two-channel device, so pairs begin at
        // three.
        QTest::newRow("2 channels: no pair") << 2 << "1 2";
        QTest::newRow("3 channels: one pair") << 3 << "1 2 3 1,2";
        QTest::newRow("4 channels") << 4 << "1 2 3 4 1,2 3,4";
        // A pair starts at an odd channel and needs both its channels: 1,2 and 3,4 fit in five,
        // while channel 5 is offered alone.
        QTest::newRow("5 channels: no pair 5,6") << 5 << "1 2 3 4 5 1,2 3,4";
        QTest::newRow("6 channels") << 6 << "1 2 3 4 5 6 1,2 3,4 5,6";
    }
    void kanaalOpties()
    {
        QFETCH(int, aantal);
        QFETCH(QString, verwacht);
        QCOMPARE(ids(UitvoerKeuzes::kanaalOpties(aantal)), verwacht);
    }

    void kanaalTeksten()
    {
        TijdelijkeTaal en("en");
        const KeuzeOpties o = UitvoerKeuzes::kanaalOpties(4);
        QCOMPARE(o.at(0).tekst, QStringLiteral("Channel 1"));
        // Four single channels take places 0 to 3, so place 4 is the first pair. Its id has a
        // comma, its text an en dash.
        QCOMPARE(o.at(4).tekst, QStringLiteral("Channel 1–2"));
    }

    // What each picker of a sender card sends, and the entry the model keeps.
    void kaartKeuzes_data()
    {
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QJsonObject>("entry");
        const QJsonValue null = QJsonValue::Null;
        // The whole entry expected afterwards. Each test begins with voice v1, device 2 and
        // channels 1 and 2, so a value that differs from those was changed by the choice.
        const auto entry = [&](QJsonValue stem, QJsonValue apparaat, QJsonValue kanalen) {
            return QJsonObject{{"enabled", true}, {"voice", stem}, {"output_device", apparaat}, {"output_channels", kanalen}};
        };
        QTest::newRow("voice") << "stem" << "v2" << QJsonObject{{"voice", "v2"}} << entry("v2", 2, QJsonArray{1, 2});
        // The key is sent with null, not left out: null clears the stored value, while a key
        // absent from the body leaves the stored one alone.
        QTest::newRow("default voice sends null") << "stem" << "" << QJsonObject{{"voice", null}} << entry(null, 2, QJsonArray{1, 2});
        // The body names only the device. The model itself drops the channels, since they were
        // chosen for the device before.
        QTest::newRow("another device clears the channels")
            << "apparaat" << "0" << QJsonObject{{"output_device", 0}} << entry("v1", 0, null);
        QTest::newRow("system default sends null") << "apparaat" << "" << QJsonObject{{"output_device", null}}
                                                   << entry("v1", null, null);
        QTest::newRow("a device id that does not parse sends null")
            << "apparaat" << "x1" << QJsonObject{{"output_device", null}} << entry("v1", null, null);
        // Device 2 was already the chosen one, yet its channels are cleared: any body with a
        // device does so, not only one that changes it.
        QTest::newRow("a signed device id parses") << "apparaat" << "+2" << QJsonObject{{"output_device", 2}}
                                                   << entry("v1", 2, null);
        QTest::newRow("channel pair") << "kanalen" << "3,4" << QJsonObject{{"output_channels", QJsonArray{3, 4}}}
                                      << entry("v1", 2, QJsonArray{3, 4});
        QTest::newRow("all channels sends null") << "kanalen" << "" << QJsonObject{{"output_channels", null}}
                                                 << entry("v1", 2, null);
        // Split at the commas this gives \"1\", \"\", \"z\" and \"3\". The two middle pieces are
        // no numbers, and 1 and 3 remain.
        QTest::newRow("pieces that do not parse are left out")
            << "kanalen" << "1,,z,3" << QJsonObject{{"output_channels", QJsonArray{1, 3}}} << entry("v1", 2, QJsonArray{1, 3});
    }
    void kaartKeuzes()
    {
        QFETCH(QString, lijst);
        QFETCH(QString, id);
        QFETCH(QJsonObject, body);
        QFETCH(QJsonObject, entry);
        const QJsonObject gekozen = lijst == "stem" ? stemKeuze(id) : lijst == "apparaat" ? apparaatKeuze(id) : kanaalKeuze(id);
        QCOMPARE(gekozen, body);
        AudioInvoer::zetChatTts(m_m->uitvoer(), QMap<QString, QJsonObject>{
            {"__self__", {{"enabled", true}, {"voice", "v1"}, {"output_device", 2}, {"output_channels", QJsonArray{1, 2}}}}});
        // Merges the body into the stored entry, so the comparison below covers both the changed
        // key and the ones that must survive.
        m_m->uitvoer().zetChatTts("__self__", gekozen);
        QCOMPARE(m_m->uitvoer().chatTts.ongevolgd().value("__self__"), entry);
    }

    void kaartToont_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("tweede");
        QTest::addColumn<bool>("kanaalLijst");
        QTest::addColumn<QString>("kanaalGekozen");
        QTest::newRow("no entry: off, no pickers") << QJsonObject{} << false << false << "";
        QTest::newRow("1-channel device: no channel picker")
            << QJsonObject{{"enabled", true}, {"output_device", 1}} << true << false << "";
        // The stored order does not matter to the picker: 2,1 is sorted to 1,2, so that it matches
        // the id of an offered pair.
        QTest::newRow("channels 2,1 show as the pair 1,2")
            << QJsonObject{{"enabled", true}, {"output_device", 2}, {"output_channels", QJsonArray{2, 1}}} << true << true
            << "1,2";
        // The picker is hidden, as the channel count of device 9 is not known, but the stored
        // channel 1 remains its chosen value.
        QTest::newRow("unknown device: no channel picker")
            << QJsonObject{{"enabled", true}, {"output_device", 9}, {"output_channels", QJsonArray{1}}} << true << false << "1";
        // The entry exists, so an \"enabled\" that is no boolean counts as on, unlike the first
        // row where no entry means off. The device as text \"2\" is not taken for device 2, hence
        // no channel picker.
        QTest::newRow("values of the wrong kind count as none")
            << QJsonObject{{"enabled", "ja"}, {"output_device", "2"}, {"output_channels", "1"}} << true << false << "";
    }
    void kaartToont()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, tweede);
        QFETCH(bool, kanaalLijst);
        QFETCH(QString, kanaalGekozen);
        AudioInvoer::zetUitvoer(m_m->apparaten(), uitgangen());
        // An empty entry is not stored at all, so that the first row tests a sender the model
        // knows nothing about.
        if (!entry.isEmpty())
            AudioInvoer::zetChatTts(m_m->uitvoer(), QMap<QString, QJsonObject>{{"peer", entry}});
        TtsKaart kaart(m_m->apparaten(), m_m->uitvoer(), "peer", "Regie");
        // The card is never shown here, so isVisible would be false throughout. isVisibleTo asks
        // whether the row would show if the card did.
        QTRY_COMPARE(kaart.tweedeRij()->isVisibleTo(&kaart), tweede);
        QCOMPARE(kaart.schakelaar()->aan(), tweede);
        QCOMPARE(kaart.kanaalLijst()->isVisibleTo(&kaart), kanaalLijst);
        QCOMPARE(kaart.kanaalLijst()->inhoud().gekozen, kanaalGekozen);
    }

    // The channel picker's "All channels" shows whole on a sender's card in
    // every language, at either scale: the picker holds our own short texts, not names.
    void kanaalKeuzeHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qreal>("schaal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const qreal schaal : {1.0, 2.0})
                QTest::addRow("%s, %gx", taal, schaal) << QString::fromLatin1(taal) << schaal;
    }
    void kanaalKeuzeHeel()
    {
        QFETCH(QString, taal);
        QFETCH(qreal, schaal);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // Declared before the language, so on leaving, the language is undone first and the bundle
        // root after it.
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        const TijdelijkeTaal t(taal);
        AudioInvoer::zetUitvoer(m_m->apparaten(), uitgangen());
        // Device 2 has four channels, which is what brings the channel picker out.
        AudioInvoer::zetChatTts(m_m->uitvoer(), QMap<QString, QJsonObject>{{"peer", {{"enabled", true}, {"output_device", 2}}}});
        TtsKaart kaart(m_m->apparaten(), m_m->uitvoer(), "peer", "Regie");
        kaart.resize(Standplaats::smalsteLadeBlok(), kaart.sizeHint().height());
        kaart.show();
        QTRY_VERIFY(kaart.kanaalLijst()->isVisibleTo(&kaart));
        // Lets pending layout work finish, so the texts are measured at the picker's final width.
        QCoreApplication::processEvents();
        const QStringList ingekort = ingekorteTeksten(kaart.kanaalLijst(), {Teksten::tekst("audioConfig.alleKanalen")}, schaal);
        QVERIFY2(ingekort.isEmpty(), qPrintable(ingekort.join(QStringLiteral(" | "))));
    }

    void kaartSchakelaarEnTest()
    {
        TijdelijkeTaal en("en");
        AudioInvoer::zetUitvoer(m_m->apparaten(), uitgangen());
        TtsKaart eigen(m_m->apparaten(), m_m->uitvoer(), "__self__", "You");
        TtsKaart ander(m_m->apparaten(), m_m->uitvoer(), "peer", "Regie");
        // This sender has no entry yet, so the click also has to create one.
        eigen.schakelaar()->click();
        QCOMPARE(m_m->uitvoer().chatTts.ongevolgd().value("__self__").value("enabled"), QJsonValue(true));
        m_m->uitvoer().zetChatTts("peer", {{"enabled", true}});
        QTRY_VERIFY(eigen.testKnop()->isVisibleTo(&eigen) && ander.testKnop()->isVisibleTo(&ander));
        QCOMPARE(eigen.testKnop()->tekst(), QStringLiteral("Test"));
        // Both use the default voice and output: one test shows on both cards, for 1.9 s.
        eigen.testKnop()->click();
        // Neither card sets a voice or an output, so both sides of the separator are empty. The
        // equal key is why the other card shows the test too.
        QCOMPARE(m_m->uitvoer().testSleutel.ongevolgd(), std::optional<QString>("|"));
        QTRY_COMPARE(ander.testKnop()->tekst(), QStringLiteral("● playing…"));
        QCOMPARE(eigen.testKnop()->tekst(), QStringLiteral("● playing…"));
        m_planner.verstrijk(AudioUitvoer::testDuur);
        QTRY_COMPARE(eigen.testKnop()->tekst(), QStringLiteral("Test"));
    }

    void afzenders_data()
    {
        QTest::addColumn<QJsonObject>("ik");
        QTest::addColumn<QList<QJsonObject>>("peers");
        QTest::addColumn<QList<QJsonObject>>("hosts");
        QTest::addColumn<QString>("verwacht");
        const QJsonObject ik{{"id", "me"}, {"name", "FOH"}};
        QTest::newRow("alone: own card with its name") << ik << QList<QJsonObject>{} << QList<QJsonObject>{} << "__self__=FOH";
        // A missing own name stays empty. The id \"me\" does not stand in for it, as it would for
        // a peer.
        QTest::newRow("own name missing") << QJsonObject{{"id", "me"}} << QList<QJsonObject>{} << QList<QJsonObject>{}
                                          << "__self__=";
        // Sender a is in both lists and keeps the peer's name \"Regie\" over the host's \"Other\".
        // Sender c has no name and shows its id.
        QTest::newRow("in peers and hosts: once, at the peer's place, with its name")
            << ik << QList<QJsonObject>{peer("a", "Regie"), peer("b", "Zaal")} << QList<QJsonObject>{peer("a", "Other"), peer("c")}
            << "__self__=FOH a=Regie b=Zaal c=c";
        // Only d is left of the five: its empty name counts as missing, so the id is shown.
        QTest::newRow("own id, empty and non-text ids left out")
            << ik << QList<QJsonObject>{peer("me", "Echo"), peer(""), peer(7, "Seven"), QJsonObject{}, peer("d", "")}
            << QList<QJsonObject>{} << "__self__=FOH d=d";
        QTest::newRow("no own id: nothing equals it") << QJsonObject{} << QList<QJsonObject>{peer("me")}
                                                      << QList<QJsonObject>{} << "__self__= me=me";
    }
    void afzenders()
    {
        QFETCH(QJsonObject, ik);
        QFETCH(QList<QJsonObject>, peers);
        QFETCH(QList<QJsonObject>, hosts);
        QFETCH(QString, verwacht);
        QStringList uit;
        for (const Afzender& a : UitvoerKeuzes::afzenders(ik, peers, hosts))
            uit << a.sleutel + "=" + a.naam;
        QCOMPARE(uit.join(u' '), verwacht);
    }

    // The five states of the read-aloud row on a voice store the test sets.
    void vijfStanden_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("gevraagd");
        QTest::addColumn<bool>("ttsAan");
        QTest::addColumn<bool>("schakelaar");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("opnieuw");
        QTest::addColumn<int>("kaarten");
        using S = Stand::Soort;
        using T = StemStatus;
        QTest::newRow("off, voices on disk") << int(S::klaar) << false << false << false << int(T::niets) << false << 0;
        QTest::newRow("off, not known yet") << int(S::onbekend) << false << false << false << int(T::niets) << false << 0;
        // The size notice needs both: voices known to be absent and reading aloud off. With the
        // state still unknown, the row above, there is no notice.
        QTest::newRow("off, no voices: size notice") << int(S::afwezig) << false << false << false << int(T::uitleg) << false
                                                     << 0;
        // The switch already shows on while the download runs, although reading aloud itself is
        // still off. The cards wait for the latter.
        QTest::newRow("asked, downloading") << int(S::bezig) << true << false << true << int(T::voortgang) << false << 0;
        QTest::newRow("asked, failed: retry") << int(S::fout) << true << false << true << int(T::fout) << true << 0;
        QTest::newRow("on: own card and a peer") << int(S::klaar) << false << true << true << int(T::niets) << false << 2;
        QTest::newRow("on without voices: no size notice") << int(S::afwezig) << false << true << true << int(T::niets)
                                                           << false << 2;
        // The same failure as two rows up in the asked case, but without a request there is
        // neither an error nor a retry button.
        QTest::newRow("failure nobody asked for shows nothing") << int(S::fout) << false << false << false << int(T::niets)
                                                               << false << 0;
    }
    void vijfStanden()
    {
        QFETCH(int, soort);
        QFETCH(bool, gevraagd);
        QFETCH(bool, ttsAan);
        QFETCH(bool, schakelaar);
        QFETCH(int, status);
        QFETCH(bool, opnieuw);
        QFETCH(int, kaarten);
        // The voices as the disk and the fetch report them.
        switch (Stand::Soort(soort)) {
        case Stand::Soort::onbekend:
            // The store is not started, so it has not looked at the disk yet.
            break;
        case Stand::Soort::afwezig:
            m_stemmen->start();
            QTRY_COMPARE(m_stemmen->stand.ongevolgd(), Stand::afwezig());
            break;
        case Stand::Soort::klaar:
            // The files must be there before start, which is when the store looks at the disk.
            QVERIFY(schrijfStemmen(10));
            m_stemmen->start();
            QTRY_COMPARE(m_stemmen->stand.ongevolgd(), Stand::klaar(10));
            break;
        case Stand::Soort::bezig:
            // Makes the request that sets gevraagd. The hub keeps silent, so the progress given
            // next is the only report.
            m_stemmen->controleer({});
            m_stemmen->meldVoortgang(qint64(100) << 20, qint64(385) << 20);
            break;
        case Stand::Soort::fout:
            // Unasked, the report comes without a request of ours.
            if (gevraagd)
                m_stemmen->controleer({});
            m_stemmen->meldEinde(schijfVol, 0);
            break;
        }
        // Checks the setup itself before any widget exists, so a store in the wrong state is not
        // mistaken for a fault in the section.
        QCOMPARE(int(m_stemmen->stand.ongevolgd().soort), soort);
        QCOMPARE(m_stemmen->gevraagd.ongevolgd(), gevraagd);
        AudioInvoer::zetVoorlezen(m_m->uitvoer(), ttsAan);
        // Two separate reports, own identity and then peers; the second must not wipe out the
        // first, or the own card would lose its name.
        LanInvoer::meld(m_staat->lan(), {.ik = QJsonObject{{"id", "me"}, {"name", "FOH"}}});
        LanInvoer::meld(m_staat->lan(), {.peers = QList<QJsonObject>{peer("a", "Regie")}});
        VoorleesSectie sectie(*m_m, *m_stemmen, m_staat->lan(), m_staat->audioOmgeving());
        QTRY_COMPARE(int(sectie.status()), status);
        QCOMPARE(sectie.schakelaar()->aan(), schakelaar);
        QCOMPARE(sectie.opnieuw()->isVisibleTo(&sectie), opnieuw);
        QCOMPARE(sectie.kaarten().size(), kaarten);
        if (kaarten)
            QCOMPARE(sectie.kaarten().constFirst()->sleutel(), QStringLiteral("__self__"));
        // 100 MiB of 385 MiB: the shared factor of 1 << 20 drops out, leaving about 0.26.
        if (status == int(StemStatus::voortgang))
            QCOMPARE(sectie.balk()->deel(), 100.0 / 385.0);
    }

    void balk_data()
    {
        QTest::addColumn<double>("deel");
        QTest::addColumn<double>("vulling");
        QTest::newRow("nothing yet: 4 wide") << 0.0 << 4.0;
        QTest::newRow("below 0: 4 wide") << -1.0 << 4.0;
        // Not-a-number fails every ordered comparison, so an ordinary lower and upper limit need
        // not catch it.
        QTest::newRow("not a number: 4 wide") << qQNaN() << 4.0;
        QTest::newRow("half") << 0.5 << 120.0;
        QTest::newRow("past the end: full") << 3.0 << 240.0;
    }
    void balk()
    {
        QFETCH(double, deel);
        QFETCH(double, vulling);
        QCOMPARE(DunneBalk::vulling(deel, 240), vulling);
        // With the total unknown no share can be computed. It counts as 0, which the bar then
        // draws at its least width of 4.
        QCOMPARE(balkDeel(Stand::bezig(5, std::nullopt)), 0.0);
    }

    void schakelaarActies()
    {
        NepOmgeving omgeving;
        // Starting gives the model its environment. After the stop, the switch still writes the
        // configuration there.
        m_m->start(&omgeving, false);
        m_m->stop();
        // Made before the voices are reported, so the switch has to act on the store's state at
        // the click, not at construction.
        VoorleesSectie sectie(*m_m, *m_stemmen, m_staat->lan(), m_staat->audioOmgeving());
        // Voices complete: on at once, and the configuration follows.
        QVERIFY(schrijfStemmen(10));
        m_stemmen->start();
        QTRY_COMPARE(m_stemmen->stand.ongevolgd(), Stand::klaar(10));
        sectie.schakelaar()->click();
        QVERIFY(m_m->uitvoer().ttsAan.ongevolgd());
        QVERIFY(!m_stemmen->gevraagd.ongevolgd());
        QCOMPARE(omgeving.config.value("tts_enabled"), QJsonValue(true));
        sectie.schakelaar()->click();
        QVERIFY(!m_m->uitvoer().ttsAan.ongevolgd());
        QCOMPARE(omgeving.config.value("tts_enabled"), QJsonValue(false));
        // One write for each click, so neither click wrote the setting twice.
        QCOMPARE(omgeving.schrijven.size(), 2);
        // A request withdrawn mid-download leaves reading aloud off.
        QVERIFY(QDir(Stemmen::stemmenMap()).removeRecursively());
        m_stemmen->controleer({});
        m_stemmen->meldVoortgang(5, 100);
        // The open request makes the switch show on, so this click turns it off: it withdraws the
        // request instead of turning reading aloud on.
        sectie.schakelaar()->click();
        QVERIFY(!m_stemmen->gevraagd.ongevolgd());
        QVERIFY(!m_m->uitvoer().ttsAan.ongevolgd());
    }

    void meldUitvoer_data()
    {
        QTest::addColumn<bool>("geluid");
        QTest::addColumn<QString>("apparaat");
        QTest::addColumn<QString>("kanalen");
        QTest::addColumn<bool>("disclaimer");
        QTest::addColumn<QString>("kanaalIds"); // "-" when the row is hidden
        QTest::addColumn<QString>("kanaalGekozen");
        QTest::newRow("system default: no channel row") << true << "" << "" << false << "-" << "";
        QTest::newRow("alerts off: disclaimer") << false << "" << "" << true << "-" << "";
        QTest::newRow("1 channel: no channel row") << true << "1" << "" << false << "-" << "";
        // The leading space stands for the option with the empty id, all channels.
        QTest::newRow("2 channels: all, 1 and 2") << true << "0" << "" << false << " 1 2" << "";
        QTest::newRow("4 channels add the pairs; 2,1 shows as 1,2") << true << "2" << "2,1" << false << " 1 2 3 4 1,2 3,4"
                                                                   << "1,2";
        QTest::newRow("unknown device: no channel row") << true << "7" << "" << false << "-" << "";
    }
    void meldUitvoer()
    {
        QFETCH(bool, geluid);
        QFETCH(QString, apparaat);
        QFETCH(QString, kanalen);
        QFETCH(bool, disclaimer);
        QFETCH(QString, kanaalIds);
        QFETCH(QString, kanaalGekozen);
        AudioInvoer::zetUitvoer(m_m->apparaten(), uitgangen());
        m_staat->lade().weergave.vervang(QJsonObject{{"alertSound", geluid}});
        // Stays without a value when the row gives no device, which is the system default. Device
        // 0 is a real choice and must not be confused with it.
        std::optional<int> gekozen;
        if (!apparaat.isEmpty())
            gekozen = apparaat.toInt();
        std::optional<QList<int>> kanaalKeuze;
        if (!kanalen.isEmpty()) {
            QList<int> l;
            for (const QString& k : kanalen.split(','))
                l << k.toInt();
            kanaalKeuze = l;
        }
        AudioInvoer::zetMeldUitvoer(m_m->uitvoer(), gekozen, kanaalKeuze);
        MeldUitvoerSectie sectie(m_staat->lade(), m_m->apparaten(), m_m->uitvoer());
        // Device 7 is not among the options checked next, yet it stays the chosen value: an
        // unplugged choice is not replaced by the default.
        QTRY_COMPARE(sectie.apparaatLijst()->inhoud().gekozen, apparaat);
        QCOMPARE(ids(sectie.apparaatLijst()->inhoud().opties), QStringLiteral(" 0 1 2"));
        QCOMPARE(sectie.disclaimer()->isVisibleTo(&sectie), disclaimer);
        QCOMPARE(sectie.kanaalRij()->isVisibleTo(&sectie), kanaalIds != "-");
        if (kanaalIds != "-")
            QCOMPARE(ids(sectie.kanaalLijst()->inhoud().opties), kanaalIds);
        // Compared even when the row is hidden, where nothing may be left chosen.
        QCOMPARE(sectie.kanaalLijst()->inhoud().gekozen, kanaalGekozen);
    }

    void meldUitvoerZonderUitgangenWeg()
    {
        // The new audio model has no outputs yet. The same section must come forward once they are
        // reported, without being built again.
        MeldUitvoerSectie sectie(m_staat->lade(), m_m->apparaten(), m_m->uitvoer());
        QTRY_VERIFY(sectie.isHidden());
        AudioInvoer::zetUitvoer(m_m->apparaten(), uitgangen());
        QTRY_VERIFY(!sectie.isHidden());
    }
};

QN_TEST_MAIN(TstVoorleesSectie)
} // namespace tst_voorleessectie
#include "tst_voorleessectie.moc"
