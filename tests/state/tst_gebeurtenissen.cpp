/*
 * Sends events to the screen state as the JSON text the engine would use and checks what they
 * leave behind in its parts: engine, sidebar, network, transcript, chat and start-up. Most checks
 * concern input that is missing or of the wrong kind, since each field has its own rule for
 * keeping, clearing or converting. Every test makes a fresh state, but the interface language and
 * the fake engine server are shared by the whole run. Time-dependent tests replace the state's
 * clock or use a hand-driven planner, so that they do not have to wait.
 */
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "kit/TijdelijkThuis.h"
#include "peers/model/PeerHost.h"
#include "platform/Netwerk.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

namespace tst_gebeurtenissen {

using namespace std::chrono_literals;

namespace {

// Text that does not parse becomes an empty object, and an event without a type changes nothing. A
// typing error in an event below thus shows up as an event that had no effect.
QJsonObject json(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

// A state that restores nothing; `boot` keeps the boot screen up (and lets a
// config event run the start-up session choice).
std::unique_ptr<SchermStaat> nieuweStaat(bool boot = false, SchermDiensten* diensten = nullptr)
{
    return std::make_unique<SchermStaat>(SchermStaat::Opties{boot, QMap<QString, QString>{}, diensten});
}

// Records the peer hosts the state connects to.
struct NepDiensten : SchermDiensten {
    // Holds the ids in the order of the calls, so a second connection to the same host would show
    // as a second entry.
    QStringList verbonden;
    void verbindHost(const QString& id, const QString&, const QString&) override { verbonden << id; }
};

// A fixed moment, so that times stored by the state can be compared for equality.
const QDateTime vast = QDateTime::fromMSecsSinceEpoch(1700000000000);

// An empty list gives an empty text, which is what the row with the empty channel list expects.
QString ids(const QList<SchermStaat::Kanaal>& kanalen)
{
    QStringList uit;
    for (const auto& k : kanalen)
        uit << k.id;
    return uit.join(',');
}

// QJsonObject keeps its keys sorted, so expected texts must list them alphabetically: engine,
// lang, startup_mode, whatever order the event had.
QString compact(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The lines as "id:ch:text", "~" marking a line still open.
QString regels(const SchermStaat& s)
{
    QStringList uit;
    for (const TxRegel& r : s.transcript().tx.ongevolgd())
        uit << QString::number(r.id) + ":" + r.ch + ":" + r.text + (r.interim ? "~" : "");
    return uit.join(' ');
}

// Hands the event over in a direct call, without a connection in between, so its immediate effects
// can be checked on the next line.
void stuur(SchermStaat& s, const QByteArray& tekst)
{
    s.verwerkGebeurtenis(json(tekst));
}

// The boot starts at `begin` and the state's clock is the planner's.
const QDateTime begin = vast;

// The clock is set before bootOpnieuw, so that the new boot counts from `begin` and not from the
// real time. The clock refers to the planner, which must outlive the state; callers declare the
// planner first.
std::unique_ptr<SchermStaat> bootStaat(const HandPlanner& planner)
{
    auto s = nieuweStaat(true);
    s->nu = [&planner] { return begin.addMSecs(planner.nu().count()); };
    s->opstart().bootOpnieuw();
    return s;
}

// Replies are children of the network manager that made them and still count after they finish,
// until they are deleted. Compare with an earlier count, not with zero.
qsizetype openAntwoorden()
{
    return Netwerk::sessie().findChildren<QNetworkReply*>().size();
}

} // namespace

class TstGebeurtenissen : public QObject {
    Q_OBJECT

    NepServer m_motor;

private Q_SLOTS:
    // Runs once, before the other tests. If the server cannot listen, Qt Test skips the tests that
    // follow. The base address set here holds for the whole run.
    void initTestCase()
    {
        // The finished model download and the session choice ask the engine: this one.
        QVERIFY(m_motor.luister());
        zetMotorBasisURL(m_motor.basis());
    }

    // Runs before each test and each data row. The language is shared by all states and a config
    // event can change it, as the row with lang "en" does, so without this reset a later row would
    // start in English.
    void init() { TaalStaat::gedeeld().zetUi("nl"); }

    void misvormdVeranderNiets_data()
    {
        QTest::addColumn<QByteArray>("gebeurtenis");
        // Valid fields of several events at once: channels for config, status for mic, list for
        // vocab and state for engine. If a malformed type still reached one of those handlers,
        // something would visibly change.
        const QByteArray rest = R"("channels":[{"id":"a"}],"status":"on","list":["x"],"state":"ready")";
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("no type") << "{" + rest + "}";
        QTest::newRow("numeric type") << R"({"type":5,)" + rest + "}";
        QTest::newRow("type as list") << R"({"type":["config"],)" + rest + "}";
        // The type is matched with its exact case, so "Config" is as unknown as any other word.
        QTest::newRow("unknown type") << R"({"type":"Config",)" + rest + "}";
        QTest::newRow("empty type") << R"({"type":"",)" + rest + "}";
    }

    void misvormdVeranderNiets()
    {
        QFETCH(QByteArray, gebeurtenis);
        auto s = nieuweStaat();
        int meldingen = 0;
        // The follower runs once on creation and again on each change of a value it has read. A
        // count of 1 after the event therefore means that none of these values changed.
        Waarneming::Volger v(
            this,
            [&] {
                // The values are read just to make the follower depend on them. A value left out
                // of this list could change without the test noticing.
                s->zijbalk().kanalen(), s->motor().configOntvangen(), s->motor().micStatus(), s->motor().vocab(), s->motor().engineStaat(), s->transcript().tx();
                ++meldingen;
            },
            Waarneming::Volger::Moment::direct);
        stuur(*s, gebeurtenis);
        QCOMPARE(meldingen, 1);
        // The epoch is not among the followed values, so it is checked by itself.
        QCOMPARE(s->transcript().boek().epoch, 0);
    }

    // The rows start from what config() sets up: channel a, the engine settings below, a pending
    // restart and one open line. An expected value equal to that start means that the event left
    // it alone.
    void config_data()
    {
        QTest::addColumn<QByteArray>("velden");
        QTest::addColumn<QString>("kanalen");
        QTest::addColumn<QString>("rawConfig");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<bool>("herstart");
        QTest::addColumn<bool>("nieuwEpoch");
        const QString raw = R"({"engine":"whisper","lang":"nl"})";
        // A bare config event already starts a new epoch; the other values stay as they were.
        QTest::newRow("nothing but the type") << QByteArray() << "a" << raw << "nl" << true << true;
        QTest::newRow("channels replaced")
            << QByteArray(R"(,"channels":[{"id":"b"},{"id":"c"}])") << "b,c" << raw << "nl" << true << true;
        // The channel list is taken whole or not at all. The 3 makes the list invalid, so b is not
        // taken either and a stays.
        QTest::newRow("one channel not an object keeps them")
            << QByteArray(R"(,"channels":[{"id":"b"},3])") << "a" << raw << "nl" << true << true;
        // An empty list is a valid list, so this does remove the channels.
        QTest::newRow("empty channel list") << QByteArray(R"(,"channels":[])") << "" << raw << "nl" << true << true;
        // rawConfig is merged key by key: lang is replaced and engine, which the event does not
        // name, stays.
        QTest::newRow("rawConfig with only lang replaces that key")
            << QByteArray(R"(,"rawConfig":{"lang":"en"})") << "a" << R"({"engine":"whisper","lang":"en"})" << "en"
            << true << true;
        // The raw settings store the 1 as it came, but the language in use needs a text and
        // remains "nl".
        QTest::newRow("rawConfig adds keys, lang of another kind ignored")
            << QByteArray(R"(,"rawConfig":{"lang":1,"startup_mode":"none"})") << "a"
            << R"({"engine":"whisper","lang":1,"startup_mode":"none"})" << "nl" << true << true;
        QTest::newRow("rawConfig not an object") << QByteArray(R"(,"rawConfig":"en")") << "a" << raw << "nl" << true
                                                << true;
        QTest::newRow("restart false") << QByteArray(R"(,"restart_required":false)") << "a" << raw << "nl" << false
                                       << true;
        // 0 reads as false here, while the text in the next row is no flag at all and keeps the
        // pending restart.
        QTest::newRow("restart as 0") << QByteArray(R"(,"restart_required":0)") << "a" << raw << "nl" << false << true;
        QTest::newRow("restart as text keeps") << QByteArray(R"(,"restart_required":"no")") << "a" << raw << "nl"
                                               << true << true;
        QTest::newRow("epoch_reset false keeps lines open")
            << QByteArray(R"(,"epoch_reset":false)") << "a" << raw << "nl" << true << false;
        QTest::newRow("epoch_reset 0 is false too") << QByteArray(R"(,"epoch_reset":0)") << "a" << raw << "nl" << true
                                                    << false;
        QTest::newRow("epoch_reset true") << QByteArray(R"(,"epoch_reset":true)") << "a" << raw << "nl" << true << true;
        // The default is to reset, so a value that is neither a flag nor a number does not hold
        // the reset back. That differs from restart_required, where such a value keeps the old
        // setting.
        QTest::newRow("epoch_reset not a flag resets")
            << QByteArray(R"(,"epoch_reset":"false")") << "a" << raw << "nl" << true << true;
    }

    void config()
    {
        QFETCH(QByteArray, velden);
        QFETCH(QString, kanalen);
        QFETCH(QString, rawConfig);
        QFETCH(QString, taal);
        QFETCH(bool, herstart);
        QFETCH(bool, nieuwEpoch);
        auto s = nieuweStaat();
        s->zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "A", "", "", true}});
        s->motor().neemConfig(json(R"({"engine":"whisper","lang":"nl"})"));
        s->motor().zetHerstartNodig(true);
        // Leaves a line open, so that the checks below can see whether the new epoch closed it.
        stuur(*s, R"({"type":"interim","ch":"a","text":"open"})");

        // The fields bring their own leading comma. With empty fields the event is just
        // {"type":"config"}.
        stuur(*s, R"({"type":"config")" + velden + "}");
        QCOMPARE(ids(s->zijbalk().kanalen.ongevolgd()), kanalen);
        QCOMPARE(compact(s->motor().rawConfig.ongevolgd()), rawConfig);
        QCOMPARE(s->motor().taal(), taal);
        // The config event also passes the language on to the shared interface language, not just
        // to the state.
        QCOMPARE(TaalStaat::gedeeld().ui(), taal);
        QCOMPARE(s->motor().herstartNodig.ongevolgd(), herstart);
        QCOMPARE(s->transcript().boek().epoch, nieuwEpoch ? 1 : 0);
        QCOMPARE(s->transcript().tx.ongevolgd().first().interim, !nieuwEpoch);
        QVERIFY(s->motor().configOntvangen.ongevolgd());
    }

    void configLanEnVolgorde()
    {
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"config","lan":{"me":{"id":"m1"},"peers":[{"id":"p1"}]},"vocab":["FOH"]})");
        QCOMPARE(s->lan().eigenMacId(), QStringLiteral("m1"));
        QCOMPARE(s->lan().lanPeers.ongevolgd().size(), 1);
        QCOMPARE(s->motor().vocab.ongevolgd(), QStringList{"FOH"});
        // A lan value that is not an object is skipped, and the identity from the previous event
        // remains.
        stuur(*s, R"({"type":"config","lan":[1]})");
        QCOMPARE(s->lan().eigenMacId(), QStringLiteral("m1"));
    }

    // A config or vocab event must not wipe the vocabulary for want of a list.
    void woordenlijst_data()
    {
        QTest::addColumn<QByteArray>("waarde"); // empty: the key is left out
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("absent keeps") << QByteArray() << QStringList{"FOH"};
        QTest::newRow("null keeps") << QByteArray("null") << QStringList{"FOH"};
        QTest::newRow("not a list keeps") << QByteArray(R"("Regie")") << QStringList{"FOH"};
        QTest::newRow("list replaces") << QByteArray(R"(["Regie","Follow"])") << QStringList{"Regie", "Follow"};
        // Wrong elements are dropped one by one and the rest is used, unlike the channel list of a
        // config event, where one wrong element rejects the whole list.
        QTest::newRow("other elements dropped") << QByteArray(R"(["Regie",3,null,{},"Follow"])")
                                                << QStringList{"Regie", "Follow"};
        QTest::newRow("empty list empties") << QByteArray("[]") << QStringList{};
    }

    void woordenlijst()
    {
        QFETCH(QByteArray, waarde);
        QFETCH(QStringList, verwacht);
        // The same list travels under a different key in each event: "vocab" inside config and
        // "list" inside vocab. Both must keep to the same rules.
        const QList<QPair<QByteArray, QByteArray>> soorten{{"config", "vocab"}, {"vocab", "list"}};
        for (const auto& soort : soorten) {
            auto s = nieuweStaat();
            s->motor().zetVocab(QStringList{"FOH"});
            QByteArray e = "{\"type\":\"" + soort.first + "\"";
            // A null is sent as the text null, which is not empty here, so "absent" and "null"
            // remain two separate cases.
            if (!waarde.isEmpty())
                e += ",\"" + soort.second + "\":" + waarde;
            stuur(*s, e + "}");
            // The message names the event type, because a failure inside the loop would otherwise
            // not tell which of the two went wrong.
            QVERIFY2(s->motor().vocab.ongevolgd() == verwacht, soort.first.constData());
        }
    }

    void typen_data()
    {
        QTest::addColumn<QByteArray>("velden");
        QTest::addColumn<QStringList>("typers");
        QTest::newRow("another Mac starts") << QByteArray(R"("from_id":"b","active":true)") << QStringList{"a", "b"};
        // The number 1 counts as true for typing. The text "yes" in the last row does not, and so
        // it means stopped.
        QTest::newRow("active as 1") << QByteArray(R"("from_id":"b","active":1)") << QStringList{"a", "b"};
        QTest::newRow("this Mac itself") << QByteArray(R"("from_id":"me","active":true)") << QStringList{"a"};
        // Without a usable sender id there is nobody to list, so an empty or numeric id changes
        // nothing.
        QTest::newRow("empty sender") << QByteArray(R"("from_id":"","active":true)") << QStringList{"a"};
        QTest::newRow("numeric sender") << QByteArray(R"("from_id":7,"active":true)") << QStringList{"a"};
        QTest::newRow("stops") << QByteArray(R"("from_id":"a","active":false)") << QStringList{};
        // A missing active means stopped, so the sender is removed.
        QTest::newRow("without active stops") << QByteArray(R"("from_id":"a")") << QStringList{};
        QTest::newRow("active as text stops") << QByteArray(R"("from_id":"a","active":"yes")") << QStringList{};
    }

    void typen()
    {
        QFETCH(QByteArray, velden);
        QFETCH(QStringList, typers);
        auto s = nieuweStaat();
        // Mac a starts typing one second earlier than the event under test. That way the time
        // stored for b can be told apart and must come from the clock at the event itself.
        s->nu = [] { return vast.addSecs(-1); };
        // The state has to know its own id first, or it could not recognise the row in which this
        // Mac hears itself.
        LanInvoer::meld(s->lan(), {.ik = json(R"({"id":"me"})")});
        s->lan().verwerkChatTyping(json(R"({"from_id":"a","active":true})"));
        s->nu = [] { return vast; };
        stuur(*s, R"({"type":"chat_typing",)" + velden + "}");
        QCOMPARE(s->lan().chatTypers.ongevolgd().keys(), typers);
        if (typers.contains("b"))
            QCOMPARE(s->lan().chatTypers.ongevolgd().value("b"), vast);
    }

    void transcriptie_data()
    {
        QTest::addColumn<bool>("aanVoor");
        QTest::addColumn<QByteArray>("velden");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<bool>("gepauzeerd");
        // A transcribe event that does not say on or off means on. A text value counts as absent
        // and so ends up the same.
        QTest::newRow("without on switches on") << false << QByteArray() << true << false;
        QTest::newRow("on as text counts as absent") << true << QByteArray(R"(,"on":"no")") << true << false;
        QTest::newRow("off while on pauses the open line") << true << QByteArray(R"(,"on":false)") << false << true;
        QTest::newRow("off as 0") << true << QByteArray(R"(,"on":0)") << false << true;
        // A pause needs a change from on to off. Here nothing changes, so the open line stays open
        // and is not remembered as paused.
        QTest::newRow("off while off touches no line") << false << QByteArray(R"(,"on":false)") << false << false;
    }

    void transcriptie()
    {
        QFETCH(bool, aanVoor);
        QFETCH(QByteArray, velden);
        QFETCH(bool, aan);
        QFETCH(bool, gepauzeerd);
        auto s = nieuweStaat();
        s->motor().transcriptieGemeld(aanVoor);
        stuur(*s, R"({"type":"interim","ch":"a","text":"standby"})");
        stuur(*s, R"({"type":"transcribe")" + velden + "}");
        QCOMPARE(s->motor().transcriptieAan.ongevolgd(), aan);
        // A paused line is closed and also remembered under its channel. Both are checked, because
        // the engine test below shows closing without remembering.
        QCOMPARE(s->transcript().boek().gepauzeerdeRegel.contains("a"), gepauzeerd);
        QCOMPARE(s->transcript().tx.ongevolgd().first().interim, !gepauzeerd);
    }

    void engine()
    {
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"interim","ch":"a","text":"een"})");
        // The change to loading closes the open line, so its "~" disappears from the text below.
        stuur(*s, R"({"type":"engine","state":"loading","reason":"model","detail":"x","free_gb":1.5})");
        QCOMPARE(s->motor().engineStaat.ongevolgd(), QStringLiteral("loading"));
        QCOMPARE(s->motor().engineReden.ongevolgd(), QStringLiteral("model"));
        QCOMPARE(s->motor().engineVrijGB.ongevolgd(), 1.5);
        QCOMPARE(regels(*s), QStringLiteral("1:a:een"));
        QVERIFY(s->transcript().boek().gepauzeerdeRegel.isEmpty()); // closed, not remembered

        // Still loading: the new open line stays open.
        stuur(*s, R"({"type":"interim","ch":"a","text":"twee"})");
        stuur(*s, R"({"type":"engine","state":"loading"})");
        QCOMPARE(regels(*s), QStringLiteral("1:a:een 2:a:twee~"));

        // Without a state the state stays and the details go.
        stuur(*s, R"({"type":"engine","reason":"disk","free_gb":"2"})");
        QCOMPARE(s->motor().engineStaat.ongevolgd(), QStringLiteral("loading"));
        QCOMPARE(s->motor().engineReden.ongevolgd(), QStringLiteral("disk"));
        QCOMPARE(s->motor().engineVrijGB.ongevolgd(), std::nullopt);
        // A number is no state, so "loading" stays. The event does carry the details, though, and
        // since it names none, reason and detail are cleared.
        stuur(*s, R"({"type":"engine","state":5})");
        QCOMPARE(s->motor().engineStaat.ongevolgd(), QStringLiteral("loading"));
        QCOMPARE(s->motor().engineReden.ongevolgd(), std::nullopt);
        QCOMPARE(s->motor().engineDetail.ongevolgd(), std::nullopt);
        // For free_gb a flag reads as a number, so true becomes 1.0, while the text "2" above gave
        // no value.
        stuur(*s, R"({"type":"engine","state":"ready","free_gb":true})");
        QCOMPARE(s->motor().engineStaat.ongevolgd(), QStringLiteral("ready"));
        QCOMPARE(s->motor().engineVrijGB.ongevolgd(), 1.0);
    }

    void perfStaat_data()
    {
        QTest::addColumn<QByteArray>("staat");
        QTest::addColumn<std::optional<QString>>("perfStaat");
        QTest::addColumn<bool>("melding");
        using T = std::optional<QString>;
        QTest::newRow("gpu_backlog") << QByteArray(R"("gpu_backlog")") << T("gpu_backlog") << true;
        QTest::newRow("warn") << QByteArray(R"("warn")") << T("warn") << true;
        QTest::newRow("overload") << QByteArray(R"("overload")") << T("overload") << true;
        QTest::newRow("ok") << QByteArray(R"("ok")") << T("ok") << false;
        // The state is stored as sent, but the warning looks for the exact lower-case names, so
        // "WARN" shows none.
        QTest::newRow("other case") << QByteArray(R"("WARN")") << T("WARN") << false;
        // An empty text and a value of another kind are both stored as no state at all, which also
        // takes the warning away.
        QTest::newRow("empty is none") << QByteArray(R"("")") << T() << false;
        QTest::newRow("number is none") << QByteArray("1") << T() << false;
    }

    void perfStaat()
    {
        QFETCH(QByteArray, staat);
        QFETCH(std::optional<QString>, perfStaat);
        QFETCH(bool, melding);
        auto s = nieuweStaat();
        // The warning is already visible before the row's own event. The rows that expect false
        // thus prove that it is hidden, not merely that it never appeared.
        stuur(*s, R"({"type":"perf","state":"gpu_backlog"})");
        stuur(*s, R"({"type":"perf","state":)" + staat + "}");
        QCOMPARE(s->motor().perfStaat.ongevolgd(), perfStaat);
        QCOMPARE(s->motor().gpuMelding.ongevolgd(), melding);
    }

    void gpuMeldingDuur()
    {
        // Time passes for the planned tasks when verstrijk is called, so the limits can be tested
        // to the millisecond.
        HandPlanner planner;
        auto s = nieuweStaat();
        s->tijden.gpuMelding = 60ms;

        // A second warning state 40 ms in restarts the time from there.
        stuur(*s, R"({"type":"perf","state":"warn"})");
        QVERIFY(s->motor().gpuMelding.ongevolgd());
        planner.verstrijk(40ms);
        stuur(*s, R"({"type":"perf","state":"overload"})");
        // This is 99 ms after the first warning and 59 ms after the second. Without the restart
        // the warning would have gone at 60 ms; now it goes at 40 + 60 = 100 ms.
        planner.verstrijk(59ms);
        QVERIFY(s->motor().gpuMelding.ongevolgd());
        planner.verstrijk(1ms);
        QVERIFY(!s->motor().gpuMelding.ongevolgd());

        // The same state again restarts nothing.
        stuur(*s, R"({"type":"perf","state":"warn"})");
        // The task itself is compared. Had the repeated state planned the hiding anew, there would
        // be another task here.
        const auto taak = s->motor().gpuMeldingTaak();
        stuur(*s, R"({"type":"perf","state":"warn"})");
        QCOMPARE(s->motor().gpuMeldingTaak(), taak);

        // A state outside the list hides it at once, and for good.
        stuur(*s, R"({"type":"perf","state":"ok"})");
        QVERIFY(!s->motor().gpuMelding.ongevolgd());
        // The old task must no longer be planned, or it could still fire later and cut short a
        // newer warning.
        QVERIFY(!taak->isGepland());
    }

    void offVoorDeRegel_data()
    {
        QTest::addColumn<QByteArray>("gebeurtenis");
        QTest::addColumn<std::optional<double>>("laatsteOff");
        QTest::newRow("result") << QByteArray(R"({"type":"result","ch":"a","text":"go","off":12.5})")
                                << std::optional(12.5);
        // No line has this mid, yet the offset is still taken over. It is read from the event
        // apart from whether the upgrade finds a line.
        QTest::newRow("upgrade") << QByteArray(R"({"type":"upgrade","mid":1,"text":"go","off":3})")
                                 << std::optional(3.0);
        QTest::newRow("result with off as text")
            << QByteArray(R"({"type":"result","ch":"a","text":"go","off":"12"})") << std::optional(1.0);
        QTest::newRow("off as a flag reads as a number")
            << QByteArray(R"({"type":"result","ch":"a","text":"go","off":true})") << std::optional(1.0);
        // An interim keeps its offset to its own line and does not move the last known one, so the
        // start value 1.0 remains.
        QTest::newRow("interim leaves it")
            << QByteArray(R"({"type":"interim","ch":"a","text":"go","off":9})") << std::optional(1.0);
    }

    void offVoorDeRegel()
    {
        QFETCH(QByteArray, gebeurtenis);
        QFETCH(std::optional<double>, laatsteOff);
        auto s = nieuweStaat();
        // A known start value, so that "left alone" can be told from "cleared".
        s->transcript().zetLaatsteOff(1.0);
        stuur(*s, gebeurtenis);
        QCOMPARE(s->transcript().boek().laatsteOff, laatsteOff);
        // An upgrade changes an existing line and adds none, so there is nothing to count for that
        // row.
        if (!gebeurtenis.contains("upgrade"))
            QCOMPARE(s->transcript().tx.ongevolgd().size(), 1); // the handler got it all the same
    }

    void modelVoortgang()
    {
        auto s = nieuweStaat();
        // The key is engine and variant joined by "|". With both missing it is a bare "|", and
        // below the 7, not being text, counts as empty and gives "|small".
        stuur(*s, R"({"type":"model_progress","pct":10})");
        stuur(*s, R"({"type":"model_progress","engine":"whisper","variant":"large","pct":20})");
        stuur(*s, R"({"type":"model_progress","engine":"whisper","variant":"large","pct":30})");
        stuur(*s, R"({"type":"model_progress","engine":7,"variant":"small","pct":40})");
        const auto& voortgang = s->motor().modelVoortgang.ongevolgd();
        // The keys come out sorted, not in order of arrival: the letter w comes before the "|"
        // character. The two events for whisper|large share one entry, which holds the later 30.
        QCOMPARE(voortgang.keys(), (QStringList{"whisper|large", "|", "|small"}));
        QCOMPARE(voortgang.value("whisper|large").value("pct"), QJsonValue(30));
        QCOMPARE(s->motor().laatsteModelVoortgang()->value("pct"), QJsonValue(40));
        // The counter goes up with each event, also when an entry is merely replaced: four events
        // for three keys.
        QCOMPARE(s->motor().modelVoortgangTeller.ongevolgd(), 4);
    }

    void klaarMetDownloadenHaaltModelStatus()
    {
        // The answer is set before the event, because the question goes out while the event is
        // being handled.
        m_motor.zetAntwoord({200, R"({"engines":[{"id":"whisper","ready":true}]})"});
        auto s = nieuweStaat();
        // The server is shared with the other tests, so its requests are counted from here.
        const qsizetype voor = m_motor.verzoeken().size();
        const qsizetype open = openAntwoorden();
        stuur(*s, R"({"type":"model_progress","engine":"whisper","done":false})");
        // The text "yes" does not count as done. Of these three events just the one with a real
        // true sends a request.
        stuur(*s, R"({"type":"model_progress","engine":"whisper","done":"yes"})");
        stuur(*s, R"({"type":"model_progress","engine":"whisper","done":true})");
        QCOMPARE(openAntwoorden(), open + 1); // one question, asked at once
        // The answer needs the event loop, which this check keeps running until the status arrives
        // or its time is up.
        QTRY_VERIFY(s->motor().modelStatus.ongevolgd().has_value());
        QCOMPARE(s->motor().modelStatus.ongevolgd()->value("engines").toArray().size(), 1);
        QCOMPARE(m_motor.verzoeken().size(), voor + 1);
        // The space at the end closes off the path, so a longer path or an added query would fail.
        QVERIFY(m_motor.verzoeken().last().regel.startsWith("GET /models/status "));
        QVERIFY(!s->motor().mlxInfo.ongevolgd().has_value());
    }

    void micEnStatistiek()
    {
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"mic","status":"denied"})");
        // Neither a missing status nor a number replaces "denied". The empty text further down is
        // a text and does.
        stuur(*s, R"({"type":"mic"})");
        stuur(*s, R"({"type":"mic","status":1})");
        QCOMPARE(s->motor().micStatus.ongevolgd(), QStringLiteral("denied"));
        stuur(*s, R"({"type":"mic","status":""})");
        QCOMPARE(s->motor().micStatus.ongevolgd(), QString());

        // Numbers are taken over and true becomes 1, but the text "300" and the null leave their
        // fields unset. That is why ram_mb and gpu_mb do not appear in the expected record.
        stuur(*s, R"({"type":"stats","cpu_app":12.5,"cpu_sys":40,"ram_mb":"300","gpu_mb":null,"bat_pct":true,
                      "bat_mins":95,"ram_total_mb":16384,"mem_used_mb":9000})");
        SchermStaat::Statistiek verwacht;
        verwacht.cpuApp = 12.5;
        verwacht.cpuSys = 40;
        verwacht.accuPct = 1;
        verwacht.accuMin = 95;
        verwacht.ramTotaalMB = 16384;
        verwacht.geheugenGebruiktMB = 9000;
        QVERIFY(s->motor().statistiek.ongevolgd() == verwacht);
        // Each stats event replaces the whole record. Without fields it returns to the defaults
        // and does not keep older figures.
        stuur(*s, R"({"type":"stats"})");
        QVERIFY(s->motor().statistiek.ongevolgd() == SchermStaat::Statistiek{});
    }

    void lanGebeurtenissenGaanDoor()
    {
        // Declared before the state, which holds a pointer to it, so that it is destroyed after
        // the state.
        NepDiensten diensten;
        auto s = nieuweStaat(false, &diensten);
        stuur(*s, R"({"type":"lan_state","me":{"id":"m1"}})");
        QVERIFY(s->lan().lanOntvangen.ongevolgd());
        QCOMPARE(s->lan().eigenMacId(), QStringLiteral("m1"));
        stuur(*s, R"({"type":"lan_perm","denied":true})");
        QVERIFY(s->lan().lanPermHint.ongevolgd());
        stuur(*s, R"({"type":"lan_invite","from_id":"h2","from_name":"FOH","nonce":"n","code":"1234"})");
        QVERIFY(s->lan().lanUitnodiging.ongevolgd().has_value());
        // Joining does two things: it asks the services to connect to the host, once, and it
        // removes the invitation that was open.
        stuur(*s, R"({"type":"lan_joined","host_id":"h2","addr":"10.0.0.2:8765"})");
        QCOMPARE(diensten.verbonden, QStringList{"h2"});
        QVERIFY(!s->lan().lanUitnodiging.ongevolgd().has_value());
    }

    void uitnodiging_data()
    {
        QTest::addColumn<QByteArray>("velden");
        QTest::addColumn<bool>("alOpen");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("new Mac") << QByteArray(R"("from_id":"x","from_name":"FOH","nonce":"n1","code":"42")") << false
                                 << "code=42 from_id=x from_name=FOH nonce=n1";
        // A code that is a number is not converted to "42" but reads as an empty text, just like
        // the keys that are missing.
        QTest::newRow("missing keys are empty texts") << QByteArray(R"("from_id":"x","code":42)") << false
                                                      << "code= from_id=x from_name= nonce=";
        QTest::newRow("empty id is still shown") << QByteArray(R"("from_id":"")") << false
                                                 << "code= from_id= from_name= nonce=";
        // An id of the wrong kind becomes empty and the invitation is still shown. An empty id
        // matches no known host or peer, so nothing holds it back.
        QTest::newRow("numeric id reads as empty") << QByteArray(R"("from_id":5)") << false
                                                   << "code= from_id= from_name= nonce=";
        QTest::newRow("a host this Mac receives from") << QByteArray(R"("from_id":"h1")") << false << "<none>";
        // Being on the host list does not block an invitation; the connection does. h1 is
        // connected and its invitation is dropped, h2 has status "lost" and may invite again.
        QTest::newRow("a listed host that dropped out") << QByteArray(R"("from_id":"h2")") << false
                                                        << "code= from_id=h2 from_name= nonce=";
        QTest::newRow("a connected peer") << QByteArray(R"("from_id":"p1")") << false << "<none>";
        QTest::newRow("a peer not connected") << QByteArray(R"("from_id":"p2")") << false
                                              << "code= from_id=p2 from_name= nonce=";
        // The first invitation stays until it is dealt with. A second one, though from another
        // Mac, does not replace it.
        QTest::newRow("one already pending") << QByteArray(R"("from_id":"x")") << true << "code=1 from_id=eerder from_name=Eerder nonce=n0";
    }

    void uitnodiging()
    {
        QFETCH(QByteArray, velden);
        QFETCH(bool, alOpen);
        QFETCH(QString, verwacht);
        auto s = nieuweStaat();
        // Both hosts and both peers are known to the state, and in each pair one is connected. The
        // rows thus differ in connection and not in being known.
        LanInvoer::meld(s->lan(), {.hosts = QList<QJsonObject>{json(R"({"id":"h1"})"), json(R"({"id":"h2"})")}});
        LanInvoer::meld(s->lan(), {.peers = QList<QJsonObject>{json(R"({"id":"p1","connected":true})"),
                                               json(R"({"id":"p2","connected":false})")}});
        for (const char* id : {"h1", "h2"}) {
            const auto h = s->lan().neemPeerHostOp(id, "a:1", "t", id);
            // id is a plain character pointer, so one side is made a QByteArray to compare the
            // text and not the address.
            h->status = id == QByteArray("h1") ? "connected" : "lost";
        }
        if (alOpen)
            LanInvoer::nodigUit(s->lan(), {{"from_id", "eerder"}, {"from_name", "Eerder"}, {"nonce", "n0"}, {"code", "1"}});
        s->lan().verwerkUitnodiging(json("{" + velden + "}"));
        // Stands for no invitation at all, which must differ from an invitation whose four fields
        // are all empty.
        QString uit = "<none>";
        if (const auto& u = s->lan().lanUitnodiging.ongevolgd()) {
            QStringList delen;
            // The fields come in key order, so the expected texts list code, from_id, from_name
            // and nonce in that order.
            for (auto it = u->begin(); it != u->end(); ++it)
                delen << it.key() + "=" + it.value();
            uit = delen.join(' ');
        }
        QCOMPARE(uit, verwacht);
    }

    void regelVanInterimTotResultaat()
    {
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"interim","ch":"a","text":"stand","ts":"20:01:02","committed":"st","off":1})");
        // The arrival time of the first interim. The final line must still carry it, although two
        // more events have passed over the line by then.
        const double rx = s->transcript().tx.ongevolgd().first().rx;
        // The second interim leaves out both committed and off, and they behave differently:
        // committed belongs to the text of the moment and is cleared, while off keeps its 1.0.
        stuur(*s, R"({"type":"interim","ch":"a","text":"standby","ts":"20:01:03"})");
        QCOMPARE(s->transcript().interim.ongevolgd()->text, QStringLiteral("standby"));
        TxRegel r = s->transcript().tx.ongevolgd().first();
        QVERIFY(r.interim && r.isNew);
        QCOMPARE(r.committed, std::nullopt);
        QCOMPARE(r.off, 1.0);
        QCOMPARE(r.t, QStringLiteral("20:01:03"));

        // The result turns the open line into the final one: still one line, still id 1, with its
        // own mid and offset.
        stuur(*s, R"({"type":"result","ch":"a","text":"Standby cue 12","ts":"20:01:04","mid":7,"off":2.5})");
        QCOMPARE(s->transcript().tx.ongevolgd().size(), 1);
        r = s->transcript().tx.ongevolgd().first();
        QCOMPARE(r.id, 1);
        QCOMPARE(r.text, QStringLiteral("Standby cue 12"));
        QVERIFY(!r.interim && r.isNew && !r.note);
        QCOMPARE(r.mid, 7);
        QCOMPARE(r.off, 2.5);
        QCOMPARE(r.rx, rx);
        // With the channel no longer listed as live, its next interim will open a new line instead
        // of overwriting this result.
        QVERIFY(s->transcript().boek().liveRegel.isEmpty());
        QVERIFY(!s->transcript().interim.ongevolgd().has_value());

        // A result without an interim is a new final line; a note channel makes a note.
        stuur(*s, R"({"type":"result","ch":"📝 Notitie","text":"pauze"})");
        QCOMPARE(regels(*s), QStringLiteral("1:a:Standby cue 12 2:📝 Notitie:pauze"));
        QVERIFY(s->transcript().tx.ongevolgd().last().note);
    }

    void tweeKanalenTegelijk()
    {
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"interim","ch":"a","text":"go"})");
        stuur(*s, R"({"type":"interim","ch":"b","text":"hold"})");
        stuur(*s, R"({"type":"result","ch":"b","text":"hold please"})");
        stuur(*s, R"({"type":"interim","ch":"a","text":"go go"})");
        QCOMPARE(regels(*s), QStringLiteral("1:a:go go~ 2:b:hold please"));
    }

    void berichtId_data()
    {
        QTest::addColumn<QByteArray>("mid");
        QTest::addColumn<std::optional<qint64>>("verwacht");
        using M = std::optional<qint64>;
        QTest::newRow("whole number") << QByteArray("7") << M(7);
        // A JSON number read as a double is exact for whole numbers up to 2^53. This is that
        // limit, and it is still accepted.
        QTest::newRow("2^53") << QByteArray("9007199254740992") << M(9007199254740992);
        QTest::newRow("fraction") << QByteArray("7.5") << M();
        QTest::newRow("huge") << QByteArray("1e300") << M();
        QTest::newRow("text") << QByteArray(R"("7")") << M();
        // A flag is no id, although for an offset true does read as 1.
        QTest::newRow("flag") << QByteArray("true") << M();
    }

    void berichtId()
    {
        QFETCH(QByteArray, mid);
        QFETCH(std::optional<qint64>, verwacht);
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"result","ch":"a","text":"go","mid":)" + mid + "}");
        QCOMPARE(s->transcript().tx.ongevolgd().first().mid, verwacht);
        // An upgrade needs an id it can match.
        stuur(*s, R"({"type":"upgrade","text":"Go!","mid":)" + mid + "}");
        // With an unusable mid the line has no id and neither has the upgrade. Two missing ids
        // must not count as a match, so the text stays "go".
        QCOMPARE(s->transcript().tx.ongevolgd().first().text, verwacht ? QStringLiteral("Go!") : QStringLiteral("go"));
    }

    void upgrade()
    {
        auto s = nieuweStaat();
        stuur(*s, R"({"type":"result","ch":"a","text":"lights go","mid":1})");
        // The \t is a JSON escape, so this text is a space and a tab: a line with nothing but
        // white space.
        stuur(*s, R"({"type":"result","ch":"a","text":" \t","mid":2})");
        // The translation replaces the text, and what was said first moves to orig.
        stuur(*s, R"({"type":"upgrade","mid":1,"text":"licht go","translated":true,"off":4})");
        stuur(*s, R"({"type":"upgrade","mid":2,"text":"iets","translated":true})");
        const auto& tx = s->transcript().tx.ongevolgd();
        QCOMPARE(tx[0].text, QStringLiteral("licht go"));
        QCOMPARE(tx[0].orig, QStringLiteral("lights go"));
        QVERIFY(tx[0].translated);
        QCOMPARE(tx[0].off, 4.0);
        QCOMPARE(tx[1].text, QStringLiteral("iets"));
        QCOMPARE(tx[1].orig, std::nullopt); // nothing was said to keep
        // The event did say translated, but without an original to go with it the line is not
        // marked as such.
        QVERIFY(!tx[1].translated);

        // After a new epoch the same mid is another message.
        s->transcript().nieuwEpoch();
        // The line with mid 1 still exists but belongs to the previous epoch, so the upgrade
        // passes it by.
        stuur(*s, R"({"type":"upgrade","mid":1,"text":"anders"})");
        QCOMPARE(s->transcript().tx.ongevolgd()[0].text, QStringLiteral("licht go"));
    }

    void spreken()
    {
        auto s = nieuweStaat();
        s->nu = [] { return vast; };
        stuur(*s, R"({"type":"speaking","ch":"a","active":true})");
        stuur(*s, R"({"type":"speaking","ch":"b","active":true})");
        QCOMPARE(s->transcript().spreekt.ongevolgd().value("a"), vast);
        stuur(*s, R"({"type":"interim","ch":"b","text":"go"})");
        // Here the number 1 does not count as active, other than with the typing event, so this
        // takes a off the map. It also clears the current interim, even though that came from b.
        stuur(*s, R"({"type":"speaking","ch":"a","active":1})");
        QCOMPARE(s->transcript().spreekt.ongevolgd().keys(), QStringList{"b"});
        QVERIFY(!s->transcript().interim.ongevolgd().has_value());
        QVERIFY(s->transcript().tx.ongevolgd().first().interim); // the open line waits for its result
    }

    void wisInterim()
    {
        auto s = nieuweStaat();
        QDateTime klok = QDateTime::currentDateTime();
        // The clock is captured by reference, so moving klok forward moves the state's time with
        // it.
        s->nu = [&klok] { return klok; };
        stuur(*s, R"({"type":"result","ch":"a","text":"klaar"})");
        klok = klok.addMSecs(1300); // past the quiet moment after a closed line
        stuur(*s, R"({"type":"interim","ch":"a","text":"half"})");
        stuur(*s, R"({"type":"interim","ch":"b","text":"ander"})");
        stuur(*s, R"({"type":"clear_interim","ch":"a"})");
        QCOMPARE(regels(*s), QStringLiteral("1:a:klaar 3:b:ander~"));
        QCOMPARE(s->transcript().boek().liveRegel.keys(), QStringList{"b"});
        // The channel starts afresh.
        stuur(*s, R"({"type":"interim","ch":"a","text":"nieuw"})");
        // The new line gets id 4; the id of the removed line is not used again.
        QCOMPARE(regels(*s), QStringLiteral("1:a:klaar 3:b:ander~ 4:a:nieuw~"));
    }

    void nieuwEpochSluitAlles()
    {
        auto s = nieuweStaat();
        QDateTime klok = QDateTime::currentDateTime();
        s->nu = [&klok] { return klok; };
        // The word "klaar" with sound makes the result below a reported keyword. That fills
        // gemeldeMids, which the new epoch must then empty.
        s->trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{"words", QJsonArray{"klaar"}}, {"sound", true}}});
        stuur(*s, R"({"type":"result","ch":"a","text":"klaar","mid":3})");
        QVERIFY(s->transcript().boek().gemeldeMids.contains(3));
        klok = klok.addMSecs(1300);
        stuur(*s, R"({"type":"interim","ch":"a","text":"half"})");
        stuur(*s, R"({"type":"speaking","ch":"a","active":true})");
        s->transcript().nieuwEpoch();
        QCOMPARE(s->transcript().boek().epoch, 1);
        // The half-finished line is closed with the text it had, not thrown away.
        QCOMPARE(regels(*s), QStringLiteral("1:a:klaar 2:a:half"));
        QVERIFY(s->transcript().boek().liveRegel.isEmpty() && s->transcript().boek().gemeldeMids.isEmpty() && s->transcript().spreekt.ongevolgd().isEmpty());
        QVERIFY(!s->transcript().interim.ongevolgd().has_value());
        // Ids go on.
        stuur(*s, R"({"type":"interim","ch":"a","text":"weer"})");
        QCOMPARE(s->transcript().tx.ongevolgd().last().id, 3);
        // Line ids run on across epochs, unlike mids, which can stand for another message in a new
        // epoch.
        QCOMPARE(s->transcript().tx.ongevolgd().last().epoch, 1);
    }

    void regelsBegrensd()
    {
        auto s = nieuweStaat();
        // One more than the limit of 2000. The oldest line goes, so the list then starts at id 2.
        for (int i = 0; i < 2001; ++i)
            stuur(*s, R"({"type":"result","ch":"a","text":"x"})");
        QCOMPARE(s->transcript().tx.ongevolgd().size(), 2000);
        QCOMPARE(s->transcript().tx.ongevolgd().first().id, 2);
    }

    void chat()
    {
        auto s = nieuweStaat();
        // Chat messages carry no offset of their own here; they take the last one known from the
        // transcript.
        s->transcript().zetLaatsteOff(8.5);
        stuur(*s, R"({"type":"chat","from":"FOH","from_id":"m2","text":"  ready? ","ts":1700000000123})");
        stuur(*s, R"({"type":"chat","from":3,"text":"go","ts":"nu"})");
        const auto& lijst = s->chat().chatBerichten.ongevolgd();
        QCOMPARE(lijst.size(), 2);
        QCOMPARE(lijst[0].id, QStringLiteral("c0"));
        QCOMPARE(lijst[0].van, QStringLiteral("FOH"));
        QCOMPARE(lijst[0].vanId, QStringLiteral("m2"));
        // The text is kept as sent, with the spaces around it.
        QCOMPARE(lijst[0].tekst, QStringLiteral("  ready? "));
        QCOMPARE(lijst[0].ts, 1700000000123.0);
        QCOMPARE(lijst[0].off, 8.5);
        QCOMPARE(lijst[1].id, QStringLiteral("c1"));
        QCOMPARE(lijst[1].van, QString());
        // The ts was a text, so the message falls back on its own time of arrival.
        QCOMPARE(lijst[1].ts, lijst[1].rx);
        // Equality is allowed, because both messages can arrive in the same millisecond.
        QVERIFY(lijst[1].rx >= lijst[0].rx);
    }

    void chatBegrensd()
    {
        auto s = nieuweStaat();
        for (int i = 0; i < 501; ++i)
            s->chat().ontvangChatBericht(json(R"({"text":"x"})"));
        QCOMPARE(s->chat().chatBerichten.ongevolgd().size(), 500);
        // Ids are numbered by arrival and not by place in the list. After 501 messages c0 has
        // gone, and the 500 that remain run from c1 to c500.
        QCOMPARE(s->chat().chatBerichten.ongevolgd().first().id, QStringLiteral("c1"));
        QCOMPARE(s->chat().chatBerichten.ongevolgd().last().id, QStringLiteral("c500"));
    }

    // The last two columns are separate outcomes: whether the event lets the boot end, and whether
    // an emergency task exists after it. "loading" gives the second without the first.
    void bootAfronden_data()
    {
        QTest::addColumn<SchermStaat::Verbinding>("verbinding");
        QTest::addColumn<bool>("metKanalen");
        QTest::addColumn<QByteArray>("gebeurtenis");
        QTest::addColumn<bool>("eindigt");
        QTest::addColumn<bool>("waakhond");
        using V = SchermStaat::Verbinding;
        const auto engine = [](const char* staat) -> QByteArray {
            return QByteArray(R"({"type":"engine","state":")") + staat + "\"}";
        };
        QTest::newRow("ready") << V::verbonden << true << engine("ready") << true << true;
        QTest::newRow("ok") << V::verbonden << true << engine("ok") << true << true;
        // An error ends the boot screen as well, just like "ready" and "ok".
        QTest::newRow("error") << V::verbonden << true << engine("error") << true << true;
        QTest::newRow("other case") << V::verbonden << true << engine("Ready") << false << true;
        QTest::newRow("loading") << V::verbonden << true << engine("loading") << false << true;
        QTest::newRow("config without channels") << V::verbonden << false << QByteArray(R"({"type":"config"})")
                                                 << true << true;
        // The channels inside the event itself count too. None were known beforehand, yet the boot
        // goes on, unlike in the row above.
        QTest::newRow("config with channels")
            << V::verbonden << false << QByteArray(R"({"type":"config","channels":[{"id":"a"}]})") << false << true;
        // Without a connection even "ready" does not end the boot, and no emergency task is
        // planned.
        QTest::newRow("not connected yet") << V::verbinden << true << engine("ready") << false << false;
        QTest::newRow("connection lost") << V::verbroken << false << QByteArray(R"({"type":"config"})") << false
                                         << false;
    }

    void bootAfronden()
    {
        QFETCH(SchermStaat::Verbinding, verbinding);
        QFETCH(bool, metKanalen);
        QFETCH(QByteArray, gebeurtenis);
        QFETCH(bool, eindigt);
        QFETCH(bool, waakhond);
        HandPlanner planner;
        auto s = bootStaat(planner);
        s->tijden.bootMinimum = 30ms;
        // Far longer than the 29 + 1 + 1900 = 1930 ms that pass in this test, so a boot that ends
        // here was ended by the event and not by this time limit.
        s->tijden.bootWaakhond = 10s;
        s->motor().zetVerbinding(verbinding);
        if (metKanalen)
            s->zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "A", "", "", true}});
        stuur(*s, gebeurtenis);
        QCOMPARE(s->opstart().opstartNoodTaak() != nullptr, waakhond);
        // One millisecond before the minimum. The event may already have allowed the end, but the
        // closing phase must not have begun.
        planner.verstrijk(29ms);
        QVERIFY(!s->opstart().opstartAfronding.ongevolgd());
        planner.verstrijk(1ms);
        // Closing is stamped with the planner's time, begin + 30 ms, and stays without a value in
        // the rows where the boot goes on.
        QCOMPARE(s->opstart().opstartAfronding.ongevolgd(), eindigt ? std::optional(begin.addMSecs(30)) : std::nullopt);
        QVERIFY(!s->opstart().opgestart.ongevolgd());
        // Ending takes two steps: the closing phase has begun but the state is not yet started up.
        // After another 1900 ms it is, provided the event allowed it.
        planner.verstrijk(1900ms);
        QCOMPARE(s->opstart().opgestart.ongevolgd(), eindigt);
    }
};

QN_TEST_MAIN(TstGebeurtenissen)
} // namespace tst_gebeurtenissen
#include "tst_gebeurtenissen.moc"
