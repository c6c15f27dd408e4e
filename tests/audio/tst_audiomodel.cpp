// The audio model's reading of the configuration, its queries and its rules, without an engine.
#include "audio/model/AudioModel.h"
#include "core/MotorKlant.h"
#include "kit/AudioInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "platform/Bundel.h"
#include "texts/Vertaler.h"
#include "NepOmgeving.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_audiomodel {

using namespace std::chrono_literals;
using Rij = AudioModel::Rij;

namespace {

// An array stays an array here, so a test can hand the reader a root that is not an object.
// Anything else goes through object(), which gives an empty object for text that does not parse; a
// typing mistake in a test's JSON therefore reads as an empty configuration instead of stopping
// the test.
QJsonValue json(const char* tekst)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(tekst));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Five rows 1…5 on a 4-input device (index 1), a 2-input one (2) and one that reports no inputs (3):
// 1, 2, 3 on Desk at input 0, 4 on Mic at input 0, 5 without a device.
void vulBewerking(AudioModel& m, int aantal = 5)
{
    // Desk and Zero leave sr out and so keep the default of the device type, while Mic states
    // 44100. The tests use that difference to see whether a row took over the rate together with
    // the device.
    AudioInvoer::zetInvoer(m.apparaten(), QList<AudioModel::Apparaat>{{.index = 1, .naam = "Desk", .kanalen = 4},
                                           {.index = 2, .naam = "Mic", .kanalen = 2, .sr = 44100},
                                           {.index = 3, .naam = "Zero", .kanalen = 0}});
    QList<Rij> rijen;
    // With aantal 0 the list stays empty, which the selection tests use for a page without rows.
    // The ids start at 1 and follow the list order, so a row's id is its position plus one until a
    // test removes, adds or swaps rows.
    for (int id = 1; id <= aantal; ++id) {
        Rij r{.id = id, .naam = QStringLiteral("S%1").arg(id)};
        // The replacement row is built in full before it is assigned, so r.naam can still be read
        // on the right-hand side. The inputs are left out and stay at their default of 0.
        if (id <= 3)
            r = Rij{.id = id, .naam = r.naam, .devIdx = 1, .devNaam = "Desk"};
        else if (id == 4)
            r = Rij{.id = id, .naam = r.naam, .devIdx = 2, .devNaam = "Mic", .sr = 44100};
        rijen << r;
    }
    // Filling the model this way leaves no undo step. The tests that count m.ongedaan rely on it,
    // since they count from zero straight after this call.
    AudioInvoer::zetRijen(m, rijen);
}

QSet<int> ids(const QList<int>& l)
{
    return QSet<int>(l.begin(), l.end());
}

// Ids as one text in rising order, for example "1,3,4"; an empty set gives an empty text.
QString lijstTekst(const QSet<int>& s)
{
    QList<int> l = s.values();
    // QSet has no fixed order, so without the sort the same selection could compare as different
    // texts from one run to the next.
    std::sort(l.begin(), l.end());
    QStringList uit;
    for (int n : l)
        uit << QString::number(n);
    return uit.join(u',');
}

// A dash for no value keeps "no row" or "no device" apart from the number 0 in the compared texts.
QString ofStreep(std::optional<int> n)
{
    return n ? QString::number(*n) : QStringLiteral("-");
}

// One entry of the "speakers" list as the configuration holds it. Index and rate are the same for
// each entry, so tests tell entries apart by name, device name and input.
QJsonObject spreker(const QString& naam, const QString& apparaat, int ch, std::optional<double> drempel = {})
{
    QJsonObject o{{"name", naam}, {"device_index", 1}, {"device_name", apparaat}, {"device_sr", 48000},
                  {"input_channel", ch}};
    // The key is left out when no threshold is given, so the reader meets an absent member and not
    // a null. A threshold of 0.0 does count as given, because the test is on presence and not on
    // the value.
    if (drempel)
        o.insert("gate_threshold_db", *drempel);
    return o;
}

} // namespace

// Qt Test calls a slot once for each row that its _data partner adds, and each call builds its own
// model and surroundings. The planner is the exception: it is a member that lives through all the
// slots, and delayed work such as the end of a local threshold runs when a test moves time on with
// verstrijk, so no test has to wait in real time.
class TstAudioModel : public QObject {
    Q_OBJECT

    HandPlanner m_planner;

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the address is in place before a model is
    // started.
    void initTestCase()
    {
        // Nothing listens here: whatever a started model asks goes nowhere.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }
    // Runs after the last test and puts an empty address back, so that the loopback address does
    // not outlast this class.
    void cleanupTestCase() { zetMotorBasisURL({}); }

    // The expected text has the form device:hidden/inputs/names. A star means that there is no
    // list of inputs, so all of them show; nothing between the slashes means a list that is empty,
    // so none shows. Mixing up the two would turn "show all" into "hide all".
    void apparatenLezen_data()
    {
        QTest::addColumn<QString>("apparaten");
        QTest::addColumn<QString>("verwacht"); // device: hidden / inputs / names

        QTest::newRow("not an object gives nothing") << R"([{"verborgen":true}])" << "";
        QTest::newRow("a member that is text is skipped") << R"({"A":"x","B":{}})" << "B:0/*/";
        QTest::newRow("empty inputs hide every input") << R"({"A":{"ingangen":[]}})" << "A:0//";
        // One member of the wrong kind drops the whole list: [1,"2"] gives a star and not "1".
        // Names are treated differently further down, where a wrong member is left out and the
        // others stay.
        QTest::newRow("a text among the inputs shows all") << R"({"A":{"ingangen":[1,"2"]}})" << "A:0/*/";
        QTest::newRow("inputs kept in order") << R"({"A":{"ingangen":[3,1]}})" << "A:0/3,1/";
        QTest::newRow("hidden as any text is true") << R"({"A":{"verborgen":"x"}})" << "A:1/*/";
        QTest::newRow("hidden as 0 is false") << R"({"A":{"verborgen":0}})" << "A:0/*/";
        QTest::newRow("hidden as null is false") << R"({"A":{"verborgen":null}})" << "A:0/*/";
        QTest::newRow("names keep only texts") << R"({"A":{"namen":{"1":"Kick","2":5}}})" << "A:0/*/1=Kick";
    }
    void apparatenLezen()
    {
        QFETCH(QString, apparaten);
        QFETCH(QString, verwacht);
        // The result is a QMap, so the devices come out in order of name and the joined text is
        // the same on each run.
        const QMap<QString, ApInfo> ap = ApInfo::uitConfig(json(apparaten.toUtf8().constData()));
        QStringList uit;
        for (auto it = ap.begin(); it != ap.end(); ++it) {
            QStringList ingangen;
            if (it->ingangen)
                for (int n : *it->ingangen)
                    ingangen << QString::number(n);
            QStringList namen;
            for (auto j = it->namen.begin(); j != it->namen.end(); ++j)
                namen << j.key() + u'=' + j.value();
            uit << QStringLiteral("%1:%2/%3/%4")
                       .arg(it.key())
                       .arg(int(it->verborgen))
                       .arg(it->ingangen ? ingangen.join(u',') : QStringLiteral("*"))
                       .arg(namen.join(u','));
        }
        // The text comparison covers the reading; the comparison after it writes the map out,
        // reads it again and expects an equal map, so a field that the writer forgets shows up
        // there.
        QCOMPARE(uit.join(u' '), verwacht);
        // What goes back to the engine reads the same.
        QCOMPARE(ApInfo::uitConfig(ApInfo::naarConfig(ap)), ap);
    }

    // A device may report any count: past what any interface has it reads as the
    // bound, and so do its input names, so no list or loop over them runs wild.
    void apparaatKanalenBegrensd_data()
    {
        // The reported count is a double because JSON numbers are read as doubles. The number of
        // names is set apart from the count, so that the bound on the names is tested by itself.
        QTest::addColumn<double>("gemeld");
        QTest::addColumn<int>("namen");
        QTest::addColumn<int>("kanalen");
        QTest::addColumn<int>("verwachteNamen");
        QTest::newRow("an ordinary interface") << 64.0 << 64 << 64 << 64;
        QTest::newRow("the most a device may have") << double(AudioApparaat::maxKanalen) << 0
                                                    << AudioApparaat::maxKanalen << 0;
        // The count is the largest 32-bit signed value and comes with 5000 names. Both are
        // expected back as maxKanalen, so the list of names is cut as well as the number.
        QTest::newRow("the largest whole number") << 2147483647.0 << 5000 << AudioApparaat::maxKanalen
                                                  << AudioApparaat::maxKanalen;
        // A count below zero reads as 0, so code that loops up to it or compares with it does not
        // meet a negative value.
        QTest::newRow("a negative count") << -8.0 << 0 << 0 << 0;
    }
    void apparaatKanalenBegrensd()
    {
        QFETCH(double, gemeld);
        QFETCH(int, namen);
        QFETCH(int, kanalen);
        QFETCH(int, verwachteNamen);
        QJsonArray lijst;
        for (int i = 0; i < namen; ++i)
            lijst.append(QStringLiteral("In %1").arg(i + 1));
        const auto a = AudioJson::apparatenUit(QJsonArray{
            QJsonObject{{"index", 1}, {"name", "Groot"}, {"channels", gemeld}, {"channel_names", lijst}}});
        // QVERIFY leaves the test when it fails, so the lines after it can take the first device
        // without another check for a missing or empty result.
        QVERIFY(a && a->size() == 1);
        QCOMPARE(a->first().kanalen, kanalen);
        QCOMPARE(a->first().kanaalNamen.size(), verwachteNamen);
    }

    // The label takes the user's own name first, then the name the device reports, then a numbered
    // "Input" text. A name of spaces alone counts as no name at both steps. The channel argument
    // counts from 0 while the label counts from 1, so channel 1 shows as 2.
    void ingangLabel_data()
    {
        QTest::addColumn<QString>("eigenNaam");
        QTest::addColumn<QStringList>("kanaalNamen");
        QTest::addColumn<int>("kanaal");
        QTest::addColumn<QString>("verwacht");

        QTest::newRow("own name trimmed") << " Kick\t" << QStringList{"Mic 1"} << 0 << "1 \u00B7 Kick";
        QTest::newRow("device name when no own name") << "" << QStringList{"Mic 1", " Mic 2 "} << 1 << "2 \u00B7 Mic 2";
        QTest::newRow("blank device name") << "" << QStringList{"Mic 1", "  "} << 1 << "Input 2";
        // Channel 2 asks for a third name where the device has given one. The label falls back to
        // "Input 3" and does not read past the end of the list.
        QTest::newRow("past the device's names") << "" << QStringList{"Mic 1"} << 2 << "Input 3";
        QTest::newRow("own name of spaces only") << "  " << QStringList{} << 0 << "Input 1";
    }
    void ingangLabel()
    {
        QFETCH(QString, eigenNaam);
        QFETCH(QStringList, kanaalNamen);
        QFETCH(int, kanaal);
        QFETCH(QString, verwacht);
        // The fallback text comes from the translations, so the language is set before the label
        // is asked for; otherwise "Input" would depend on the machine's language.
        const TijdelijkeTaal taal(QStringLiteral("en"));
        AudioModel m;
        ApInfo info;
        // The key is the channel plus one, as the configuration counts inputs from 1. The name
        // goes in even when it is empty, so those rows test an entry that exists but holds nothing
        // usable.
        info.namen.insert(QString::number(kanaal + 1), eigenNaam);
        m.apparaten().toonAp(QMap<QString, ApInfo>{{"Desk", info}});
        AudioModel::Apparaat a{.index = 1, .naam = "Desk", .kanalen = 8, .kanaalNamen = kanaalNamen};
        QCOMPARE(m.apparaten().ingangLabel(a, kanaal), verwacht);
    }

    // The configured list [2] names the second input, which is channel 1 for the query; channel 0
    // is therefore hidden. A device that the settings do not mention shows its inputs, even one
    // with a high number.
    void zichtbaarheid()
    {
        AudioModel m;
        m.apparaten().toonAp(ApInfo::uitConfig(json(R"({"A":{"ingangen":[2]},"B":{"verborgen":true}})")));
        QVERIFY(m.apparaten().ingangZichtbaar("A", 1));
        QVERIFY(!m.apparaten().ingangZichtbaar("A", 0));
        QVERIFY(m.apparaten().ingangZichtbaar("Unknown", 5));
        QVERIFY(m.apparaten().isVerborgen("B"));
        QVERIFY(!m.apparaten().isVerborgen("A"));
    }

    // The meter and the engine each have their own order of sources.
    void drempels_data()
    {
        // Each row gives a set of sources and the two answers expected from it. The meter prefers
        // the local value, then the live report, then the configuration, and ends at -60. The
        // engine's known value puts the last one sent before the live report and may have no
        // answer at all, which an invalid QVariant stands for.
        QTest::addColumn<QVariantMap>("bronnen"); // lokaal, niveau, laatste, config
        QTest::addColumn<double>("meter");
        QTest::addColumn<QVariant>("bekend");

        QTest::newRow("nothing known") << QVariantMap{} << -60.0 << QVariant();
        QTest::newRow("local wins everywhere")
            << QVariantMap{{"lokaal", -10.0}, {"niveau", -20.0}, {"laatste", -30.0}, {"config", -40.0}} << -10.0
            << QVariant(-10.0);
        QTest::newRow("meter takes the live report, the engine the last sent")
            << QVariantMap{{"niveau", -20.0}, {"laatste", -30.0}, {"config", -40.0}} << -20.0 << QVariant(-30.0);
        QTest::newRow("live report over config") << QVariantMap{{"niveau", -20.0}, {"config", -40.0}} << -20.0
                                                 << QVariant(-20.0);
        QTest::newRow("config alone") << QVariantMap{{"config", -40.0}} << -40.0 << QVariant(-40.0);
    }
    // The sources go in from weak to strong and in the order a real session would give them. The
    // second "Jan" has a threshold of 0.0, so if the later entry won, the configuration row would
    // show 0 and not -40.
    void drempels()
    {
        QFETCH(QVariantMap, bronnen);
        QFETCH(double, meter);
        QFETCH(QVariant, bekend);
        NepOmgeving omgeving;
        AudioModel m;
        // Two entries of one name: the first one counts, its name trimmed.
        if (bronnen.contains("config"))
            omgeving.config = {{"speakers", QJsonArray{spreker(" Jan\t", "Desk", 0, bronnen["config"].toDouble()),
                                                       spreker("Jan", "Desk", 1, 0.0)}}};
        // The configuration has to be filled in before this call, which reads it. What was read
        // stays in the model after stop.
        m.start(&omgeving, false);
        m.stop();
        // The engine reports its threshold; one sent since is the last it took,
        // once the meter follows the report again; a drag shows its own.
        if (bronnen.contains("niveau"))
            m.drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"Jan", bronnen["niveau"].toDouble()}}));
        if (bronnen.contains("laatste")) {
            // With true the value is recorded as sent and is also held as the local one for a
            // while. Time is moved on until that hold ends, or the meter would still show -30
            // where the test expects the live -20.
            m.drempels().zetDrempel("Jan", true, bronnen["laatste"].toDouble());
            m_planner.verstrijk(AudioDrempels::lokaalNaGate);
        }
        // This comes last and no time passes after it, so the dragged value is still held when the
        // two queries are made.
        if (bronnen.contains("lokaal"))
            m.drempels().zetDrempel("Jan", false, bronnen["lokaal"].toDouble());
        QCOMPARE(m.drempels().drempel("Jan"), meter);
        const std::optional<double> b = m.drempels().bekendeDrempel("Jan");
        // Presence is compared before the value is read, so an unexpected empty answer fails here
        // and the optional is not read without a value.
        QCOMPARE(b.has_value(), bekend.isValid());
        if (b)
            QCOMPARE(*b, bekend.toDouble());
    }

    // Reading aloud switched on and off: the switch, the configuration and the
    // engine's answer. "aan"/"uit" switches; "ja"/"nee"/"stil" answers the oldest
    // write waiting (taken, refused, no answer).
    void voorlezen_data()
    {
        // The configuration column expects the new value as soon as the switch is used, while the
        // write still waits: "aan" alone gives true with one write open. A refusal or a missing
        // answer puts both the switch and the configuration back.
        QTest::addColumn<bool>("gestart");
        QTest::addColumn<QString>("stappen");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<QJsonValue>("config");
        QTest::addColumn<qsizetype>("wachtend");
        QTest::newRow("on, taken") << true << "aan ja" << true << QJsonValue(true) << qsizetype(0);
        QTest::newRow("on, not answered yet") << true << "aan" << true << QJsonValue(true) << qsizetype(1);
        QTest::newRow("on, refused: back off") << true << "aan nee" << false << QJsonValue(false) << qsizetype(0);
        QTest::newRow("on, no answer: back off") << true << "aan stil" << false << QJsonValue(false) << qsizetype(0);
        QTest::newRow("off, refused: back on") << true << "aan ja uit nee" << true << QJsonValue(true) << qsizetype(0);
        // Two writes are sent and the first is refused. The second is still open and holds the
        // newer wish, so the switch stays on; undoing on the old refusal would throw away what the
        // user chose last.
        QTest::newRow("a refusal behind a newer write changes nothing")
            << true << "aan aan nee" << true << QJsonValue(true) << qsizetype(1);
        QTest::newRow("not started: the switch only") << false << "aan" << true << QJsonValue(false) << qsizetype(0);
    }
    void voorlezen()
    {
        QFETCH(bool, gestart);
        QFETCH(QString, stappen);
        QFETCH(bool, aan);
        QFETCH(QJsonValue, config);
        QFETCH(qsizetype, wachtend);
        NepOmgeving omgeving;
        omgeving.config = {{"tts_enabled", false}};
        AudioModel m;
        if (gestart) {
            m.start(&omgeving, false);
            m.stop();
        }
        // Reading aloud is off at the start in both cases, started or not, so that the first "aan"
        // is a real change.
        QVERIFY(!m.uitvoer().ttsAan.ongevolgd());
        // The steps run in order and the answers reach the writes oldest first. A word other than
        // "aan", "uit", "ja" or "nee" is treated as no answer, so a new kind of step needs a
        // branch of its own.
        for (const QString& stap : stappen.split(u' ')) {
            if (stap == "aan" || stap == "uit")
                m.uitvoer().zetVoorlezen(stap == "aan");
            else
                omgeving.antwoord(stap == "ja" ? MotorUitslag::genomen
                                  : stap == "nee" ? MotorUitslag::geweigerd : MotorUitslag::geenAntwoord);
        }
        QCOMPARE(m.uitvoer().ttsAan.ongevolgd(), aan);
        QCOMPARE(omgeving.config.value("tts_enabled"), config);
        QCOMPARE(omgeving.schrijven.size(), wachtend);
        // A waiting write may carry this one setting and nothing else; sending more would let it
        // overwrite settings that were changed elsewhere in the meantime.
        for (const NepOmgeving::Schrijven& s : omgeving.schrijven)
            QCOMPARE(s.delen.keys(), QStringList{"tts_enabled"});
    }

    // The channel name is the row's name with white space taken off both ends. If nothing is left,
    // it becomes "_p" with the row id, so row 12 gives "_p12" and unnamed rows stay apart. White
    // space inside the name, such as a line break, is kept.
    void kanaalNaam_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("trimmed") << " \tAnna " << "Anna";
        QTest::newRow("spaces only") << "   " << "_p12";
        QTest::newRow("line break kept") << "An\nna" << "An\nna";
    }
    void kanaalNaam()
    {
        QFETCH(QString, naam);
        QFETCH(QString, verwacht);
        QCOMPARE((Rij{.id = 12, .naam = naam}).kanaalNaam(), verwacht);
    }

    void wijzigingen()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", "Desk", 2)}}};
        AudioModel m;
        // Before start there is no saved state to compare with, and the model then reports changes
        // even though it has no rows.
        QVERIFY(m.heeftWijzigingen()); // no basis yet
        QVERIFY(!m.heeftInhoud());
        m.start(&omgeving, false);
        m.stop();
        QVERIFY(!m.heeftWijzigingen());
        QVERIFY(m.heeftInhoud());

        // This is a copy, so the edits below reach the model when zetRijen hands the list back and
        // not before.
        auto rijen = m.rijen.ongevolgd();
        rijen << Rij{.id = 100};
        rijen.prepend(Rij{.id = 101, .naam = " \n"});
        // The prepended row has moved the loaded one from index 0 to 1. The index and the rate are
        // altered on "Jan", because they follow from the device and may differ between sessions
        // without the user having edited anything.
        rijen[1].devIdx = 7;
        rijen[1].sr = 44100;
        AudioInvoer::zetRijen(m, rijen);
        QVERIFY(!m.heeftWijzigingen()); // empty rows, an index and a rate are no edit
        rijen.removeFirst();
        // After the first row is removed "Jan" is at index 0 again. The added space alone counts
        // as an edit, so the comparison uses the name as typed and not the trimmed one.
        rijen[0].naam = "Jan ";
        AudioInvoer::zetRijen(m, rijen);
        QVERIFY(m.heeftWijzigingen());
        // The name goes back first, so the input moving from 2 to 3 is the difference that the
        // last check sees.
        rijen[0].naam = "Jan";
        rijen[0].ch = 3;
        AudioInvoer::zetRijen(m, rijen);
        QVERIFY(m.heeftWijzigingen());
    }

    void uniekeNamen_data()
    {
        // In the first list "jan" clashes with "Jan" and becomes "jan (2)", keeping its own
        // capitals, and the third becomes "Jan (3)". In the second list "Jan (2)" is already in
        // use as a typed name, so the counter moves on to 3 for the last one.
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("case does not make names differ")
            << QStringList{"Jan", "jan", "Jan"} << QStringList{"Jan", "jan (2)", "Jan (3)"};
        QTest::newRow("a taken candidate is skipped")
            << QStringList{"Jan (2)", "Jan", "Jan"} << QStringList{"Jan (2)", "Jan", "Jan (3)"};
        QTest::newRow("trimmed before comparing") << QStringList{" Eva", "Eva\t"} << QStringList{"Eva", "Eva (2)"};
    }
    void uniekeNamen()
    {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, verwacht);
        // The map carries the names handed out so far from one call to the next. It must be the
        // same map for a whole list and a new one for the next list, or numbers would repeat or
        // carry over.
        QMap<QString, int> teller;
        QStringList uit;
        for (const QString& n : namen)
            uit << AudioModel::uniekeNaam(Rij{.naam = n}, teller);
        QCOMPARE(uit, verwacht);
    }

    void beginMetConfig()
    {
        NepOmgeving omgeving;
        QJsonArray sprekers;
        for (int i = 0; i < 120; ++i)
            sprekers.append(spreker(QStringLiteral("S%1").arg(i), "Desk", i % 8));
        // This entry has a number for a name, a text for an index, a fraction for an input and no
        // rate. It tests that one odd entry still gives a row and does not stop the rest from
        // loading: 2.7 becomes input 2 and the rate becomes 48000.
        sprekers.append(QJsonObject{{"name", 5}, {"device_index", "1"}, {"input_channel", 2.7}});
        omgeving.config = {{"speakers", sprekers}};
        AudioModel m;
        // The second argument asks for an empty row to begin with, but it is not added when the
        // configuration has speakers: 120 entries and the odd one give exactly 121 rows.
        m.start(&omgeving, true);
        m.stop();
        const auto& rijen = m.rijen.ongevolgd();
        QCOMPARE(rijen.size(), 121);
        QCOMPARE(rijen.first().id, 1);
        QCOMPARE(rijen.last().id, 121);
        // Kinds that do not fit fall back to the empty row's values.
        QCOMPARE(rijen.last().naam, QString());
        QVERIFY(!rijen.last().devIdx);
        QCOMPARE(rijen.last().ch, 2);
        // New rows normally count from 100, which here would fall among the loaded ids 1 to 121.
        // The next id therefore has to move on to 122, as the selection, the menus and the naming
        // all find a row by its id.
        QCOMPARE(rijen.last().sr, 48000.0);
        // A row added later never takes the id of a loaded one.
        QCOMPARE(m.volgendId, 122);
    }

    void legeRijAlleenBijVragen_data()
    {
        // The seeded row is there for a screen that needs a line to type in. It must not count as
        // an edit, or a user who has typed nothing would be told of unsaved changes.
        QTest::addColumn<bool>("metLegeRij");
        QTest::addColumn<int>("aantal");
        QTest::newRow("first-run screen seeds one") << true << 1;
        QTest::newRow("audio page starts with none") << false << 0;
    }
    void legeRijAlleenBijVragen()
    {
        QFETCH(bool, metLegeRij);
        QFETCH(int, aantal);
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, metLegeRij);
        m.stop();
        QCOMPARE(m.rijen.ongevolgd().size(), aantal);
        QVERIFY(!m.heeftWijzigingen()); // the seeded row is no edit
    }

    // The first start takes the rows from the configuration. A later start on the same model
    // leaves them alone, so an edit survives even when the configuration has changed in between.
    void tweedeStartLeestNiets()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", "Desk", 0)}}};
        AudioModel m;
        m.start(&omgeving, false);
        auto rijen = m.rijen.ongevolgd();
        rijen[0].naam = "Piet";
        AudioInvoer::zetRijen(m, rijen);
        m.stop();
        // The new configuration has another name, so a second reading would show "Kees" where the
        // edited "Piet" is expected.
        omgeving.config = {{"speakers", QJsonArray{spreker("Kees", "Desk", 0)}}};
        m.start(&omgeving, false);
        m.stop();
        QCOMPARE(m.rijen.ongevolgd().first().naam, QStringLiteral("Piet"));
    }

    void vreemdeSoorten_data()
    {
        // The five fields are reading aloud, the chat senders, the advanced switch, the alert
        // device and the alert channels. A dash means no value, and an empty last field means a
        // list that is there but holds nothing.
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("verwacht"); // tts / chat senders / advanced / alert device / alert channels

        QTest::newRow("all absent") << "{}" << "0//0/-/-";
        QTest::newRow("tolerant booleans") << R"({"tts_enabled":"x","advanced_gate":0})" << "1//0/-/-";
        // The first sender is valid by itself, yet one sender of the wrong kind empties the whole
        // set, so no half-read set is left in use.
        QTest::newRow("a sender that is no object empties all")
            << R"({"chat_tts_channels":{"__self__":{"enabled":true},"peer":"x"}})" << "0//0/-/-";
        QTest::newRow("senders kept") << R"({"chat_tts_channels":{"__self__":{},"p1":{}}})" << "0/__self__,p1/0/-/-";
        QTest::newRow("alert channels with a text are none")
            << R"({"alert_output_device":3,"alert_output_channels":[1,"2"]})" << "0//0/3/-";
        QTest::newRow("alert channels empty stay empty") << R"({"alert_output_channels":[]})" << "0//0/-/";
        // The device and its channels are judged apart: the text "3" gives no device while the
        // channels 1 and 2 stay. The row with the mixed channel list shows the reverse, where
        // device 3 stays and the channels are dropped.
        QTest::newRow("alert device as text is none") << R"({"alert_output_device":"3","alert_output_channels":[1,2]})"
                                                      << "0//0/-/1,2";
    }
    void vreemdeSoorten()
    {
        QFETCH(QString, config);
        QFETCH(QString, verwacht);
        NepOmgeving omgeving;
        omgeving.config = json(config.toUtf8().constData()).toObject();
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        QStringList kanalen;
        // A missing list is replaced by an empty one for the loop; the text built below looks at
        // the optional again to tell the two cases apart.
        for (int n : m.uitvoer().meldKanalen.ongevolgd().value_or(QList<int>{}))
            kanalen << QString::number(n);
        const QString uit = QStringLiteral("%1/%2/%3/%4/%5")
                                .arg(int(m.uitvoer().ttsAan.ongevolgd()))
                                .arg(m.uitvoer().chatTts.ongevolgd().keys().join(u','))
                                .arg(int(m.geavanceerd.ongevolgd()))
                                .arg(m.uitvoer().meldApparaat.ongevolgd() ? QString::number(*m.uitvoer().meldApparaat.ongevolgd())
                                                                : QStringLiteral("-"))
                                .arg(m.uitvoer().meldKanalen.ongevolgd() ? kanalen.join(u',') : QStringLiteral("-"));
        QCOMPARE(uit, verwacht);
    }

    // The model's own edit comes back within 1.5 s holding an older state: it must not win.
    void echoRegel_data()
    {
        // The two times lie on either side of the 1.5 s limit, at 1.4 s and 1.6 s after the
        // model's own edit.
        QTest::addColumn<int>("naMs");
        QTest::addColumn<bool>("genomen");
        QTest::newRow("echo at 1.4 s ignored") << 1400 << false;
        QTest::newRow("value at 1.6 s taken") << 1600 << true;
    }
    void echoRegel()
    {
        QFETCH(int, naMs);
        QFETCH(bool, genomen);
        // The model's clock holds a reference to this variable. It is declared before the model
        // and so is destroyed after it, which keeps the reference valid for as long as the model
        // can ask the time.
        std::chrono::milliseconds nu{50'000};
        NepOmgeving omgeving;
        AudioModel m;
        m.apparaten().klok = [&nu] { return nu; };
        m.start(&omgeving, false);
        m.stop();
        const auto eigen = ApInfo::uitConfig(json(R"({"Desk":{"verborgen":true}})"));
        m.apparaten().toonAp(eigen);
        // toonAp shows settings without marking them as an own edit, so the time of the edit is
        // set by hand. With the stamp at 50,000 ms, an event at 51,400 is ignored and one at
        // 51,600 is taken.
        m.apparaten().apPostOp = nu;
        nu += std::chrono::milliseconds(naMs);
        // Through the root's path: a config event with the old value.
        omgeving.config = {{"apparaten", json(R"({"Desk":{"verborgen":false}})")}};
        m.configOntvangen();
        // The event brings the opposite of the own setting, so a difference from the own value
        // means that the event was taken over.
        QCOMPARE(m.apparaten().ap.ongevolgd() != eigen, genomen);
    }

    // An ignored value is dropped and not kept for later. The edit is stamped at 10,000 ms and the
    // offer at 10,200 is refused; at 12,200 the old settings still stand, and they give way when
    // the value is offered a second time.
    void echoNietLaterGenomen()
    {
        std::chrono::milliseconds nu{10'000};
        AudioModel m;
        m.apparaten().klok = [&nu] { return nu; };
        QVERIFY(!m.apparaten().apPostOp);
        const auto oud = ApInfo::uitConfig(json(R"({"A":{}})"));
        m.apparaten().neemApOver(oud); // no own POST yet: taken
        QCOMPARE(m.apparaten().ap.ongevolgd(), oud);
        m.apparaten().apPostOp = nu;
        nu += 200ms;
        m.apparaten().neemApOver({});
        nu += 2000ms;
        QCOMPARE(m.apparaten().ap.ongevolgd(), oud); // the ignored value is not taken up later
        m.apparaten().neemApOver({});
        QVERIFY(m.apparaten().ap.ongevolgd().isEmpty());
    }

    // Speakers changed in the engine (a showfile loaded) while nothing is edited here.
    void sprekersElders_data()
    {
        // Rows may be replaced from outside as long as the user has not touched them. Once there
        // is an edit, the user's rows win over the newer configuration.
        QTest::addColumn<bool>("bewerkt");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("unedited rows follow") << false << "Kees";
        QTest::newRow("edits are kept") << true << "Piet";
    }
    void sprekersElders()
    {
        QFETCH(bool, bewerkt);
        QFETCH(QString, verwacht);
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", "Desk", 0)}}};
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        if (bewerkt) {
            auto rijen = m.rijen.ongevolgd();
            rijen[0].naam = "Piet";
            AudioInvoer::zetRijen(m, rijen);
        }
        omgeving.config = {{"speakers", QJsonArray{spreker("Kees", "Desk", 1)}}};
        m.configOntvangen();
        QCOMPARE(m.rijen.ongevolgd().first().naam, verwacht);
        // When the rows follow, the saved state they are compared with follows too, so nothing
        // counts as changed. When the edit is kept, it still differs from that state and goes on
        // being reported.
        QCOMPARE(m.heeftWijzigingen(), bewerkt);
        if (!bewerkt)
            QVERIFY(m.rijen.ongevolgd().first().id >= 100); // new rows, new ids
    }

    void naamControle_data()
    {
        // A row with a device, even one remembered by name alone, needs a name, and its id is
        // marked. Rows without a device and with a blank name count as empty and are not marked;
        // if no other rows are left, the fault is that there is no speaker.
        QTest::addColumn<QList<Rij>>("rijen");
        QTest::addColumn<QList<int>>("ongeldig");
        QTest::addColumn<int>("fout");

        QTest::newRow("a device without a name blocks")
            << QList<Rij>{{.id = 1, .naam = "Jan", .devIdx = 1}, {.id = 2, .naam = " \t", .devNaam = "Desk"}}
            << QList<int>{2} << int(AudioModel::Fout::namenOntbreken);
        QTest::newRow("nothing but empty rows")
            << QList<Rij>{{.id = 1}, {.id = 2, .naam = "  "}} << QList<int>{} << int(AudioModel::Fout::geenSpreker);
    }
    void naamControle()
    {
        QFETCH(QList<Rij>, rijen);
        QFETCH(QList<int>, ongeldig);
        QFETCH(int, fout);
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        AudioInvoer::zetRijen(m, rijen);
        // The optional tells a callback that was not called apart from one that was called with
        // false. The comparison comes straight after the save, so a refusal has to be reported
        // before opslaanEnStarten returns.
        std::optional<bool> uitkomst;
        m.opslaanEnStarten([&](bool ok) { uitkomst = ok; });
        QCOMPARE(uitkomst, std::optional<bool>(false));
        QList<int> ids = m.ongeldig.ongevolgd().values();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, ongeldig);
        QCOMPARE(int(m.fout.ongevolgd()), fout);
        // A refused save must not leave the model marked as busy, since no answer will come to
        // clear it.
        QVERIFY(!m.bezig.ongevolgd());
    }

    void rijKleur()
    {
        NepOmgeving omgeving;
        // Each entry holds an optional own colour and a second colour to fall back on. "Jan" has
        // no own colour and gets #123456; "Eva" has one, and it goes before the second.
        omgeving.kleuren.insert("Jan", {std::nullopt, "#123456"});
        omgeving.kleuren.insert("Eva", {QString("#abcdef"), "#123456"});
        AudioModel m;
        // The colours come from the surroundings, which the model gets at start. Asked earlier, it
        // answers with the default text colour, the same as for a name that nobody has set.
        QCOMPARE(m.rijKleur(Rij{.naam = "Jan"}), Kleur::fg3()); // no surroundings yet
        m.start(&omgeving, false);
        m.stop();
        QCOMPARE(m.rijKleur(Rij{.naam = " Jan\t"}), QColor("#123456"));
        QCOMPARE(m.rijKleur(Rij{.naam = "Eva"}), QColor("#ABCDEF"));
        QCOMPARE(m.rijKleur(Rij{.naam = "Nobody"}), Kleur::fg3());
    }

    // The own channels are an object with a true member for each channel that is switched on.
    // Switching one off removes its key and does not store false, so the object goes back to
    // exactly what it was. Both switches are saved, the last as JSON text equal to the object in
    // use.
    void eigenKanaalWisselen()
    {
        NepOmgeving omgeving;
        omgeving.ik = {{"2", true}};
        AudioModel::wisselMeChs(omgeving, "1");
        QCOMPARE(omgeving.ik, (QJsonObject{{"1", true}, {"2", true}}));
        AudioModel::wisselMeChs(omgeving, "1");
        QCOMPARE(omgeving.ik, (QJsonObject{{"2", true}}));
        QCOMPARE(omgeving.bewaard.size(), 2);
        QCOMPARE(omgeving.bewaard.last().first, QStringLiteral("qn_meChs"));
        QCOMPARE(QJsonDocument::fromJson(omgeving.bewaard.last().second->toUtf8()).object(), omgeving.ik);
    }

    // Which edits leave an undo step: the matrix always, a menu choice or a
    // gate drag only over two or more rows; a rename, an add, a remove and
    // the bulk actions never.
    void ongedaanStappen_data()
    {
        // The text holds an action, a row id and, for a swap, a second id. What counts is the
        // number of undo steps afterwards, and actions that change nothing leave none: an unknown
        // row, a row without a device to take off, a row swapped with itself.
        QTest::addColumn<QString>("wat");
        QTest::addColumn<QList<int>>("selectie");
        QTest::addColumn<int>("stappen");

        QTest::newRow("matrix place") << "plaats 5" << QList<int>{} << 1;
        QTest::newRow("matrix place on an unknown row") << "plaats 9" << QList<int>{} << 0;
        QTest::newRow("unpatch a row without a device") << "ontkoppel 5" << QList<int>{} << 0;
        QTest::newRow("unpatch a row with a device") << "ontkoppel 1" << QList<int>{} << 1;
        QTest::newRow("swap a row with itself") << "wissel 1 1" << QList<int>{} << 0;
        QTest::newRow("swap two rows") << "wissel 1 4" << QList<int>{} << 1;
        QTest::newRow("device for one row") << "apparaat 1" << QList<int>{} << 0;
        // The selection has two rows but the action falls on row 5 outside it, so it concerns one
        // row and leaves no step.
        QTest::newRow("device for a row outside the selection") << "apparaat 5" << QList<int>{1, 2} << 0;
        QTest::newRow("device for a selection, one step") << "apparaat 1" << QList<int>{1, 2, 3} << 1;
        QTest::newRow("input for a selection, one step") << "kanaal 2" << QList<int>{1, 2} << 1;
        QTest::newRow("rename, add and remove") << "overig 1" << QList<int>{1, 2} << 0;
        QTest::newRow("bulk device and gate") << "bulk 1" << QList<int>{1, 2} << 0;
        QTest::newRow("gate drag of one row") << "gate 1" << QList<int>{} << 0;
        QTest::newRow("gate drag of a selection, once at its start") << "gate 1" << QList<int>{1, 2} << 1;
    }
    void ongedaanStappen()
    {
        QFETCH(QString, wat);
        QFETCH(QList<int>, selectie);
        QFETCH(int, stappen);
        AudioModel m;
        vulBewerking(m);
        // The selection is set before the action, because the menu choices and the gate drag look
        // at it to decide how many rows they concern.
        AudioInvoer::selecteer(m.selectie(), ids(selectie));
        const QStringList d = wat.split(u' ');
        const int id = d.at(1).toInt();
        const AudioModel::Apparaat desk = m.apparaten().invoer.ongevolgd().first();
        if (d.first() == "plaats")
            m.plaats(id, desk, 2);
        else if (d.first() == "ontkoppel")
            m.ontkoppel(id);
        else if (d.first() == "wissel")
            m.wissel(id, d.at(2).toInt());
        else if (d.first() == "apparaat")
            m.kiesApparaat(id, "2");
        else if (d.first() == "kanaal")
            m.kiesKanaal(id, 1);
        else if (d.first() == "overig") {
            // Three actions in a row on a model with a selection of two, so that a step left by
            // one of them would show in the count.
            m.hernoem(id, "Nieuw");
            m.voegSprekerToe();
            m.verwijderRij(2);
        } else if (d.first() == "bulk") {
            m.zetApparaatVoorSelectie("2");
            m.zetGateVoorSelectie(-45);
        } else if (d.first() == "gate") {
            // Two moves and the end of one drag. With a selection the step is taken at the first
            // move, so the count stays at one however many moves follow.
            m.sleepGate("S1", true, false, -50);
            m.sleepGate("S1", true, false, -40);
            m.sleepGate("S1", true, true, -30);
        }
        QCOMPARE(m.ongedaan.size(), stappen);
    }

    // The 51st step drops the first: 50 undos bring back the state after the
    // first edit, the next one has nothing left.
    void ongedaanGrens()
    {
        AudioModel m;
        vulBewerking(m);
        const AudioModel::Apparaat desk = m.apparaten().invoer.ongevolgd().first();
        QList<QList<Rij>> na;
        // Each round leaves one step, from plaats; the renaming leaves none but makes each state
        // recognisable. Step 1 holds the list as it was after round 0, and since step 0 is pushed
        // out by the 51st, fifty undos end at na.first().
        for (int i = 0; i < 51; ++i) {
            m.plaats(5, desk, i % 4);
            m.hernoem(5, QStringLiteral("Stap %1").arg(i));
            na << m.rijen.ongevolgd();
        }
        QCOMPARE(m.ongedaan.size(), AudioModel::maxOngedaan);
        for (int i = 0; i < 50; ++i)
            QVERIFY(m.ongedaanMaken());
        QCOMPARE(m.rijen.ongevolgd(), na.first());
        // With no steps left the undo reports false, and the comparison after it shows that the
        // rows are not touched.
        QVERIFY(!m.ongedaanMaken());
        QCOMPARE(m.rijen.ongevolgd(), na.first());
    }

    // A row step brings back the whole list: renames, added and removed rows
    // after it go too; the selection and the edited row stay.
    void ongedaanRijen()
    {
        AudioModel m;
        vulBewerking(m);
        // The list is taken before the swap, which is the state that the step holds and the undo
        // has to bring back.
        const QList<Rij> voor = m.rijen.ongevolgd();
        m.wissel(1, 4);
        const QList<Rij> naWissel = m.rijen.ongevolgd();
        m.hernoem(1, "Later");
        m.verwijderRij(3);
        // The new row gets id 100 and becomes the row being named. After the undo that row is no
        // longer in the list, yet the naming still points to 100, because an undo of rows leaves
        // the page state alone.
        m.voegSprekerToe();
        AudioInvoer::selecteer(m.selectie(), QSet<int>{2, 4});
        QVERIFY(m.ongedaanMaken());
        QCOMPARE(m.rijen.ongevolgd(), voor);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), (QSet<int>{2, 4}));
        QCOMPARE(m.selectie().bewerkt.ongevolgd(), std::optional<int>(100));
        // This makes sure that the swap did change the rows; otherwise getting the old list back
        // would prove little.
        QVERIFY(naWissel != voor);
    }

    // Undoing a gate drag puts every channel back on its value at the drag's start.
    void ongedaanGates()
    {
        AudioModel m;
        vulBewerking(m);
        // The reported levels give the drag its start values. Without them there would be no -50
        // and -40 to go back to.
        m.drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"S1", -50}, {"S2", -40}}));
        AudioInvoer::selecteer(m.selectie(), QSet<int>{1, 2});
        m.sleepGate("S1", false, false, -20);
        m.sleepGate("S1", false, true, -10);
        // Without Shift both selected channels take the dragged value, so their distance is lost
        // and can come back from the stored start values alone. The undo has to send those again
        // as well as show them, which is why the last sent values and the local ones are both
        // compared.
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd(), (QMap<QString, double>{{"S1", -10}, {"S2", -10}}));
        QVERIFY(m.ongedaanMaken());
        QCOMPARE(m.drempels().laatsteDrempel.ongevolgd(), (QMap<QString, double>{{"S1", -50}, {"S2", -40}}));
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd(), (QMap<QString, double>{{"S1", -50}, {"S2", -40}}));
    }

    // A change on the devices tab is stamped for the echo rule and sent with
    // the settings before it as its undo step; a drag shows its rows as it goes
    // and leaves one step, the settings before the drag, when it ends.
    void apWijzigen()
    {
        // The clock starts at 20,000 ms and moves to 25,000 before the drag, so the two stamps can
        // be told apart.
        std::chrono::milliseconds nu{20'000};
        AudioModel m;
        m.apparaten().klok = [&nu] { return nu; };
        const auto oud = ApInfo::uitConfig(json(R"({"Desk":{"ingangen":[1,2]}})"));
        const auto verborgen = ApInfo::uitConfig(json(R"({"Desk":{"verborgen":true}})"));
        const auto een = ApInfo::uitConfig(json(R"({"Desk":{"ingangen":[1]}})"));
        m.apparaten().toonAp(oud);
        m.zetAp(verborgen);
        QCOMPARE(m.apparaten().ap.ongevolgd(), verborgen);
        QCOMPARE(m.apparaten().apPostOp, std::optional<std::chrono::milliseconds>(nu));
        nu += 5s;
        // This is the drag while it goes on: the rows change at once but the stamp stays at
        // 20,000, because nothing has been sent yet.
        m.apparaten().toonAp(een);
        QCOMPARE(m.apparaten().apPostOp, std::optional<std::chrono::milliseconds>(20'000ms));
        // The argument is the state from before the drag, not the new one. The new settings are
        // already showing; the call stamps them and keeps the old ones as the step. The undos then
        // go back to the hidden device, then to the first settings, and the third finds nothing.
        m.legApVast(verborgen);
        QCOMPARE(m.apparaten().ap.ongevolgd(), een);
        QCOMPARE(m.apparaten().apPostOp, std::optional<std::chrono::milliseconds>(nu));
        QVERIFY(m.ongedaanMaken());
        QCOMPARE(m.apparaten().ap.ongevolgd(), verborgen);
        QVERIFY(m.ongedaanMaken());
        QCOMPARE(m.apparaten().ap.ongevolgd(), oud);
        QVERIFY(!m.ongedaanMaken());
    }

    // A step of the devices tab comes back whole, and the engine's echo of
    // the undo within the echo window does not undo it again.
    void ongedaanAp()
    {
        std::chrono::milliseconds nu{20'000};
        AudioModel m;
        m.apparaten().klok = [&nu] { return nu; };
        const auto oud = ApInfo::uitConfig(json(R"({"Desk":{"ingangen":[1,2]}})"));
        m.apparaten().toonAp(oud);
        m.bewaarOngedaan(AudioModel::Ongedaan::vanAp(oud));
        m.apparaten().toonAp(ApInfo::uitConfig(json(R"({"Desk":{"verborgen":true}})")));
        QVERIFY(m.ongedaanMaken());
        QCOMPARE(m.apparaten().ap.ongevolgd(), oud);
        // The undo counts as an own edit and gets a stamp. That is what makes the model ignore the
        // event 500 ms later, which still holds the settings from before the undo.
        QCOMPARE(m.apparaten().apPostOp, std::optional<std::chrono::milliseconds>(nu));
        nu += 500ms;
        m.apparaten().neemApOver(ApInfo::uitConfig(json(R"({"Desk":{"verborgen":true}})")));
        QCOMPARE(m.apparaten().ap.ongevolgd(), oud);
    }

    // Steps on rows 1…5: k click, c Ctrl-click, s Shift-click, S Shift+Ctrl-click
    // (each with the row id), x remove a row, d/u arrows, D/U with Shift, a Ctrl+A,
    // A Shift+Ctrl+A, o Alt+A, e the list's Escape, m a row menu's button, E the
    // screen's Escape, b the bulk bar's box, w its clear cross, t drag from one
    // row to another over the selection, n start and N stop naming a row. Keys
    // the list lets through, Escapes that closed a menu and the row being named
    // are noted.
    void selectie_data()
    {
        // The expected text is selection|anchor|cursor|notes. The anchor is where a range starts
        // and the cursor is where the arrows move from; they can be different rows, and clearing
        // the selection leaves both in place.
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("stappen");
        QTest::addColumn<QString>("verwacht"); // selection | anchor | cursor | notes

        QTest::newRow("plain click on the only selected row lets go") << 5 << "k2 k2" << "|2|2|";
        QTest::newRow("plain click in a larger selection selects that row alone") << 5 << "k1 S3 k2" << "2|2|2|";
        // Ctrl-click on row 1 takes it out of {1,3}, but anchor and cursor still move there. A
        // range made next would start at a row that is not selected itself.
        QTest::newRow("ctrl-click toggles") << 5 << "k1 c3 c1" << "3|1|1|";
        QTest::newRow("shift without an anchor is a plain click") << 5 << "s3" << "3|3|3|";
        // After the two clicks {1,5} is selected with the anchor on 5. Shift-click on 3 selects 3
        // to 5 and drops row 1; with Ctrl as well, as in the next case, row 1 stays.
        QTest::newRow("shift range starts empty without ctrl") << 5 << "k1 c5 s3" << "3,4,5|5|3|";
        QTest::newRow("shift+ctrl range adds to the selection") << 5 << "k1 c5 S3" << "1,3,4,5|5|3|";
        QTest::newRow("shift keeps the anchor") << 5 << "k2 s4 s1" << "1,2|2|1|";
        // Removing row 2 leaves the anchor pointing at it. A range without a starting row is
        // empty, so Shift alone clears the selection and Shift with Ctrl keeps what was there; the
        // cursor moves to row 4 in both.
        QTest::newRow("shift after the anchor row went empties") << 5 << "k1 c2 x2 s4" << "|2|4|";
        QTest::newRow("shift+ctrl after the anchor row went keeps") << 5 << "k1 c2 x2 S4" << "1|2|4|";
        QTest::newRow("arrow down with no cursor takes the first row") << 5 << "d" << "1|1|1|";
        QTest::newRow("arrow up with no cursor takes the first row") << 5 << "u" << "1|1|1|";
        QTest::newRow("arrow up on the first row stays") << 5 << "d u" << "1|1|1|";
        QTest::newRow("arrow down on the last row stays") << 5 << "k5 d" << "5|5|5|";
        QTest::newRow("arrows move from the cursor, not the anchor") << 5 << "k2 s4 d" << "5|5|5|";
        QTest::newRow("shift+arrow ranges from the anchor") << 5 << "k2 D D" << "2,3,4|2|4|";
        QTest::newRow("cursor on a removed row starts at the first") << 5 << "k3 x3 d" << "1|1|1|";
        QTest::newRow("ctrl+a: anchor first, cursor last") << 5 << "a" << "1,2,3,4,5|1|5|";
        QTest::newRow("shift+ctrl+a and alt+a are not the list's") << 5 << "k2 A o" << "2|2|2|A o";
        QTest::newRow("ctrl+a with no rows clears anchor and cursor") << 0 << "a" << "|-|-|";
        QTest::newRow("arrows with no rows are used up and change nothing") << 0 << "d U" << "|-|-|";
        QTest::newRow("the list's escape clears the selection") << 5 << "k1 S3 e" << "|1|3|";
        QTest::newRow("the list lets an escape through once nothing is selected") << 5 << "k1 S3 e e" << "|1|3|e";
        // The plus means that Escape closed a menu, and the selection is then left as it is. The
        // minus in the next cases means that no menu was open, and the same key then clears the
        // selection.
        QTest::newRow("escape closes an open menu first, the selection next")
            << 5 << "k1 S2 m E" << "1,2|1|2|E+";
        QTest::newRow("a second escape clears the selection") << 5 << "k1 S2 m E E" << "|1|2|E+ E-";
        QTest::newRow("the menu button a second time closes its menu") << 5 << "k1 m m E" << "|1|1|E-";
        QTest::newRow("the box selects every row") << 5 << "k2 b" << "1,2,3,4,5|2|2|";
        QTest::newRow("the box on a full selection lets go") << 5 << "a b" << "|1|5|";
        QTest::newRow("the box on part of the rows selects them all") << 5 << "k1 S3 b" << "1,2,3,4,5|1|3|";
        QTest::newRow("the box with no rows selects nothing") << 0 << "b" << "|-|-|";
        QTest::newRow("the cross clears the selection") << 5 << "k1 S3 w" << "|1|3|";
        QTest::newRow("a drag selects from its start to the row under it") << 5 << "t4-2" << "2,3,4|4|2|";
        QTest::newRow("a drag adds to the selection it began over") << 5 << "k5 t1-2" << "1,2,5|1|2|";
        QTest::newRow("naming moves from row to row") << 5 << "n2 n4" << "|-|-|n4";
        QTest::newRow("naming stops only for its own row") << 5 << "n2 N3" << "|-|-|n2";
        QTest::newRow("stopping the named row ends the naming") << 5 << "n2 N2" << "|-|-|";
        // The selection shows on the list tab only: elsewhere its keys are not the list's.
        QTest::newRow("on another tab escape leaves the selection be")
            << 5 << "k1 S3 Tapparaten E Tlijst" << "1,2,3|1|3|E-";
        QTest::newRow("on another tab the list's keys pass")
            << 5 << "k1 Tapparaten e a d Tlijst" << "1|1|1|e a d";
        QTest::newRow("Ctrl+A closes a row's open dropdown before it selects every row")
            << 5 << "k1 m a M" << "1,2,3,4,5|1|5|no menu";
    }
    void selectie()
    {
        QFETCH(int, aantal);
        QFETCH(QString, stappen);
        QFETCH(QString, verwacht);
        AudioModel m;
        vulBewerking(m, aantal);
        QStringList noten;
        // lijstToets tells whether the list used the key. Keys that it lets through are noted by
        // the name of their step, so a case can show that a shortcut still reaches the rest of the
        // screen.
        const auto toets = [&](const QString& naam, int t, Qt::KeyboardModifiers mods) {
            if (!m.selectie().lijstToets(t, mods))
                noten << naam;
        };
        for (const QString& stap : stappen.split(u' ')) {
            const QChar c = stap.at(0);
            // Steps without a row id give 0 here and do not use it. The drag step reads its two
            // rows itself, one digit each, so "t4-2" gives 4 and 2 and ids above 9 do not fit that
            // step.
            const int id = stap.mid(1).toInt();
            // The second argument of klik is Ctrl and the third is Shift, so a capital S sets both
            // and k sets neither.
            if (c == u'k' || c == u'c' || c == u's' || c == u'S')
                m.selectie().klik(id, c == u'c' || c == u'S', c == u's' || c == u'S');
            else if (c == u'x')
                m.verwijderRij(id);
            else if (c == u'd' || c == u'u')
                toets(stap, c == u'd' ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            else if (c == u'D' || c == u'U')
                toets(stap, c == u'D' ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
            else if (c == u'a')
                toets(stap, Qt::Key_A, Qt::ControlModifier);
            else if (c == u'A')
                toets(stap, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
            else if (c == u'o')
                toets(stap, Qt::Key_A, Qt::AltModifier);
            else if (c == u'e')
                toets(stap, Qt::Key_Escape, Qt::NoModifier);
            else if (c == u'm')
                m.selectie().wisselMenu(QStringLiteral("1:dev"));
            else if (c == u'E')
                noten << (m.selectie().escape(false) ? "E+" : "E-");
            else if (c == u'T')
                m.selectie().kiesTab(stap.mid(1));
            else if (c == u'M')
                noten << (m.selectie().menuOpen.ongevolgd() ? "menu" : "no menu");
            else if (c == u'b')
                m.selectie().wisselAlles();
            else if (c == u'w')
                m.selectie().wisSelectie();
            else if (c == u't')
                m.selectie().sleepSelectie(stap.mid(1, 1).toInt(), stap.mid(3, 1).toInt(), m.selectie().geselecteerd.ongevolgd());
            else if (c == u'n')
                m.selectie().bewerkNaam(id);
            else if (c == u'N')
                m.selectie().stopBewerken(id);
        }
        // The row being named is noted after the notes of the steps, so a case without naming has
        // nothing extra at the end.
        if (const std::optional<int> naam = m.selectie().bewerkt.ongevolgd())
            noten << QStringLiteral("n%1").arg(*naam);
        QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                     .arg(lijstTekst(m.selectie().geselecteerd.ongevolgd()), ofStreep(m.selectie().anker), ofStreep(m.selectie().cursor),
                          noten.join(u' ')),
                 verwacht);
    }

    // Picking an input on a row of a selection puts the rows, acted-on row
    // first and the others in list order, on consecutive inputs, each capped
    // at the last input of its own device.
    void kiesKanaal_data()
    {
        // Inputs count from 0, so the last one on the 4-input Desk is 3 and on the 2-input Mic is
        // 1. The five numbers are the inputs of rows 1 to 5 afterwards, and rows that took no part
        // show 0.
        QTest::addColumn<QList<int>>("selectie");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("kanaal");
        QTest::addColumn<QString>("verwacht"); // inputs of rows 1…5

        QTest::newRow("input 1 on three rows of a 4-input device") << QList<int>{1, 2, 3} << 1 << 1 << "1 2 3 0 0";
        QTest::newRow("input 3: the others capped at the last input") << QList<int>{1, 2, 3} << 1 << 3 << "3 3 3 0 0";
        // Row 2 is the one acted on and gets input 0; rows 1 and 3 follow in list order with 1 and
        // 2, which reads as "1 0 2" down the list.
        QTest::newRow("the acted-on row first, the rest in list order")
            << QList<int>{1, 2, 3} << 2 << 0 << "1 0 2 0 0";
        QTest::newRow("each capped at its own device") << QList<int>{1, 4} << 1 << 0 << "0 0 0 1 0";
        // Row 1 takes input 2 and row 4 would get 3, but its Mic ends at 1. The cap belongs to the
        // device of the row, not to the one that was acted on.
        QTest::newRow("capped per device, not by the first") << QList<int>{1, 4} << 1 << 2 << "2 0 0 1 0";
        QTest::newRow("a row without a device goes to input 0") << QList<int>{1, 5} << 1 << 2 << "2 0 0 0 0";
        QTest::newRow("a row outside the selection acts alone") << QList<int>{1, 2} << 3 << 2 << "0 0 2 0 0";
        QTest::newRow("one row is capped at its device too") << QList<int>{} << 1 << 7 << "3 0 0 0 0";
    }
    void kiesKanaal()
    {
        QFETCH(QList<int>, selectie);
        QFETCH(int, id);
        QFETCH(int, kanaal);
        QFETCH(QString, verwacht);
        AudioModel m;
        vulBewerking(m);
        AudioInvoer::selecteer(m.selectie(), ids(selectie));
        m.kiesKanaal(id, kanaal);
        QStringList uit;
        for (const Rij& r : m.rijen.ongevolgd())
            uit << QString::number(r.ch);
        QCOMPARE(uit.join(u' '), verwacht);
    }

    // A device key: the index in decimal; empty or unavailable clears the device.
    void zetApparaat_data()
    {
        // The expected text is index/name/rate/input. Clearing gives no index, no name, 48000 and
        // input 0. A key that is not a number is treated differently from an empty one: it changes
        // nothing.
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("verwacht"); // index / name / rate / input

        QTest::newRow("empty key clears") << "" << "-//48000/0";
        QTest::newRow("unavailable clears") << "__unavailable__" << "-//48000/0";
        QTest::newRow("input past a 2-input device goes to its last") << "2" << "2/Mic/44100/1";
        // With no reported inputs the last input would come out as -1. Counting the device as
        // having one keeps the row on input 0.
        QTest::newRow("a device with no inputs counts as one") << "3" << "3/Zero/48000/0";
        QTest::newRow("input kept where the device reaches") << "+1" << "1/Desk/48000/3";
        QTest::newRow("not a number changes nothing") << "1x" << "1/Desk/48000/3";
        // A menu left open across a refresh must not keep an index the row cannot show.
        QTest::newRow("a device no longer listed clears") << "7" << "-//48000/0";
    }
    void zetApparaat()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, verwacht);
        AudioModel m;
        vulBewerking(m);
        // Row 1 starts on Desk at input 3, the last one there, so a smaller device has to bring
        // the input down and a device of the same size can keep it.
        m.zetKanaal(1, 3);
        m.zetApparaat(1, sleutel);
        const Rij r = m.rijen.ongevolgd().first();
        QCOMPARE(QStringLiteral("%1/%2/%3/%4").arg(ofStreep(r.devIdx), r.devNaam).arg(r.sr).arg(r.ch), verwacht);
        // Setting the input or the device directly leaves no undo step; the menu choices, which
        // can act on a selection, leave their own.
        QVERIFY(m.ongedaan.isEmpty());
    }

    // The bulk device: only for a listed device, on every selected row.
    void apparaatVoorSelectie()
    {
        AudioModel m;
        vulBewerking(m);
        AudioInvoer::selecteer(m.selectie(), QSet<int>{2, 5});
        const QList<Rij> voor = m.rijen.ongevolgd();
        // An unlisted index, an empty key and a text leave the rows as they are. For a single row
        // the first two clear the device, but here that would unpatch the whole selection at once.
        m.zetApparaatVoorSelectie("7");
        m.zetApparaatVoorSelectie("");
        m.zetApparaatVoorSelectie("x");
        QCOMPARE(m.rijen.ongevolgd(), voor);
        m.zetApparaatVoorSelectie("2");
        QStringList uit;
        for (const Rij& r : m.rijen.ongevolgd())
            uit << r.devNaam;
        QCOMPARE(uit, (QStringList{"Desk", "Mic", "Desk", "Mic", "Mic"}));
    }

    // A gate drag over rows 1, 2, 3 at -50, -40 and -30 dB: with Shift each
    // keeps its distance to the dragged one, counted from the drag's start and
    // kept within -60…0 dB; without Shift all take the dragged value.
    void shiftGate_data()
    {
        // A shifted value is the row's start value plus the movement of the dragged one. Moving S1
        // from -50 to -15 is +35, so S2 goes from -40 to -5 and S3 would reach 5 but stops at 0.
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QList<double>>("stappen");
        QTest::addColumn<QList<double>>("verwacht");

        QTest::newRow("moved to -45") << "S1" << true << QList<double>{-45} << QList<double>{-45, -35, -25};
        QTest::newRow("moved to -55") << "S1" << true << QList<double>{-55} << QList<double>{-55, -45, -35};
        QTest::newRow("a value above 0 stops at 0") << "S1" << true << QList<double>{-15} << QList<double>{-15, -5, 0};
        QTest::newRow("a value below -60 stops at -60")
            << "S3" << true << QList<double>{-50} << QList<double>{-60, -60, -50};
        // After the first move S3 is held at 0. The second is counted from the start again, +5
        // from -50, so S3 comes to -25; counted from the previous move it would have ended at -30
        // and lost its distance.
        QTest::newRow("a stop during the drag keeps the distance")
            << "S1" << true << QList<double>{-15, -45} << QList<double>{-45, -35, -25};
        QTest::newRow("dragging the middle one") << "S2" << true << QList<double>{-35} << QList<double>{-45, -35, -25};
        QTest::newRow("without shift all take the value") << "S1" << false << QList<double>{-45}
                                                          << QList<double>{-45, -45, -45};
    }
    void shiftGate()
    {
        QFETCH(QString, naam);
        QFETCH(bool, shift);
        QFETCH(QList<double>, stappen);
        QFETCH(QList<double>, verwacht);
        AudioModel m;
        vulBewerking(m);
        m.drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"S1", -50}, {"S2", -40}, {"S3", -30}}));
        AudioInvoer::selecteer(m.selectie(), QSet<int>{1, 2, 3});
        for (double w : stappen)
            m.sleepGate(naam, shift, false, w);
        // During the drag the model keeps the name of the channel being dragged; the call that
        // ends the drag clears it.
        QCOMPARE(m.drempels().sleept.ongevolgd(), std::optional<QString>(naam));
        const auto& lokaal = m.drempels().lokaleDrempel.ongevolgd();
        QCOMPARE((QList<double>{lokaal.value("S1"), lokaal.value("S2"), lokaal.value("S3")}), verwacht);
        m.sleepGate(naam, shift, true, stappen.last());
        QVERIFY(!m.drempels().sleept.ongevolgd());
        QCOMPARE(m.ongedaan.size(), 1);
        // The step holds the values from before the first move, not those from between the moves,
        // so one undo covers the whole drag.
        QCOMPARE(m.ongedaan.first().gates, (QMap<QString, double>{{"S1", -50}, {"S2", -40}, {"S3", -30}}));
    }

    // A drag on another channel starts anew: its own start values.
    void gateNieuweSleep()
    {
        AudioModel m;
        vulBewerking(m);
        m.drempels().leesNiveauRegel(AudioInvoer::niveauRegel(QMap<QString, double>{{"S1", -50}, {"S4", -20}}));
        // This drag is left without an ending call. The next one, on S4, must not use its start
        // values, so sleepStart holds S4 at -20 and nothing of S1.
        m.sleepGate("S1", true, false, -40);
        m.sleepGate("S4", true, false, -25);
        QCOMPARE(m.sleepStart, (QMap<QString, double>{{"S4", -20}}));
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd().value("S4"), -25.0);
    }

    void verwijderRij()
    {
        AudioModel m;
        vulBewerking(m);
        // Id 12 begins with the same digit as id 1, so a menu key compared by its first characters
        // alone would go wrong when row 1 is removed.
        AudioInvoer::zetRijen(m, m.rijen.ongevolgd() + QList<Rij>{Rij{.id = 12, .naam = "Twaalf"}});
        m.voegSprekerToe();
        QCOMPARE(m.selectie().bewerkt.ongevolgd(), std::optional<int>(100));
        m.voegSprekerToe();
        QCOMPARE(m.rijen.ongevolgd().last().id, 101);
        m.selectie().wisselMenu("12:dev");
        AudioInvoer::selecteer(m.selectie(), QSet<int>{1, 12});
        m.verwijderRij(1);
        QCOMPARE(m.selectie().menuOpen.ongevolgd(), std::optional<QString>("12:dev")); // "12:" is not row 1's
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{12});
        // Row 12 is the one the open dropdown belongs to, so it closes now. The naming belongs to
        // row 101 and goes on.
        m.verwijderRij(12);
        QVERIFY(!m.selectie().menuOpen.ongevolgd());
        QCOMPARE(m.selectie().bewerkt.ongevolgd(), std::optional<int>(101));
        m.verwijderRij(100);
        QCOMPARE(m.selectie().bewerkt.ongevolgd(), std::optional<int>(101));
        m.verwijderRij(101); // removing the row being named ends the naming
        QVERIFY(!m.selectie().bewerkt.ongevolgd());
    }

    // The tab chosen last is where the next page opens; a tab switch closes a dropdown.
    void tabOnthouden()
    {
        // The last tab is shared by all selections and outlives a model, so it is kept here and
        // put back at the end; otherwise models made after this test would open on the matrix.
        const QString was = AudioSelectie::laatsteTab;
        {
            AudioModel m;
            m.selectie().wisselMenu("1:in");
            m.selectie().kiesTab("matrix");
            QVERIFY(!m.selectie().menuOpen.ongevolgd());
        }
        // The first model is gone at this point, so the tab can have come from the shared value
        // alone.
        AudioModel later;
        QCOMPARE(later.selectie().tab.ongevolgd(), QStringLiteral("matrix"));
        AudioSelectie::laatsteTab = was;
    }

    // The bulk gate sets the value for every selected row at once and lets the
    // meters follow the engine again 0.4 s later.
    void bulkGate()
    {
        AudioModel m;
        vulBewerking(m);
        // Without a selection the bulk value reaches no channel, so nothing is held locally.
        m.zetGateVoorSelectie(-45);
        QVERIFY(m.drempels().lokaleDrempel.ongevolgd().isEmpty());
        AudioInvoer::selecteer(m.selectie(), QSet<int>{1, 3});
        m.zetGateVoorSelectie(-45);
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd(), (QMap<QString, double>{{"S1", -45}, {"S3", -45}}));
        QCOMPARE(m.drempels().laatsteDrempel.ongevolgd(), (QMap<QString, double>{{"S1", -45}, {"S3", -45}}));
        // One millisecond before the time is up both local values still stand, and the last
        // millisecond removes them. The last sent values stay, since the engine did take them.
        m_planner.verstrijk(AudioModel::lokaalNaBulkGate - 1ms);
        QCOMPARE(m.drempels().lokaleDrempel.ongevolgd().size(), 2);
        m_planner.verstrijk(1ms);
        QVERIFY(m.drempels().lokaleDrempel.ongevolgd().isEmpty());
        QCOMPARE(m.drempels().laatsteDrempel.ongevolgd().size(), 2);
    }

    // The rows the set-up warns about: named, with neither a device nor a
    // remembered device name; the warning names them, once with the singular,
    // and gives way to a fault under the rows.
    void zonderAudio_data()
    {
        QTest::addColumn<QList<Rij>>("rijen");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<bool>("fout");
        QTest::addColumn<QString>("melding");
        QTest::newRow("blank row") << QList<Rij>{{.id = 1, .naam = "  "}} << QStringList{} << false << "";
        QTest::newRow("named, no device, trimmed, singular")
            << QList<Rij>{{.id = 1, .naam = " Drums\t"}} << QStringList{"Drums"} << false
            << "Drums receives no audio yet. Choose a device.";
        // A has an index and B a remembered name; either is enough to count as having audio, even
        // if that device is not there now. That leaves C and D, and two names ask for the plural.
        QTest::newRow("device index or remembered name counts as audio; plural")
            << QList<Rij>{{.id = 1, .naam = "A", .devIdx = 1}, {.id = 2, .naam = "B", .devNaam = "Weg"},
                          {.id = 3, .naam = "C"}, {.id = 4, .naam = "D"}}
            << QStringList{"C", "D"} << false << "C and D receive no audio yet. Choose a device.";
        // The list of names still has C in it; the sentence alone gives way to the fault.
        QTest::newRow("a fault stands there instead")
            << QList<Rij>{{.id = 1, .naam = "C"}} << QStringList{"C"} << true << "";
    }
    void zonderAudio()
    {
        QFETCH(QList<Rij>, rijen);
        QFETCH(QStringList, namen);
        QFETCH(bool, fout);
        QFETCH(QString, melding);
        TijdelijkeTaal en("en");
        QCOMPARE(AudioModel::zonderAudio(rijen), namen);
        AudioModel m;
        // The message is asked of a model that was not started, so it depends on the rows and the
        // fault alone.
        AudioInvoer::zetRijen(m, rijen);
        if (fout) {
            // A row with a device and no name: the save stops on it, and that fault stands there.
            AudioInvoer::zetRijen(m, rijen + QList<Rij>{Rij{.id = 99, .devIdx = 1, .devNaam = "Desk"}});
            m.opslaanEnStarten();
            QCOMPARE(m.fout.ongevolgd(), AudioModel::Fout::namenOntbreken);
        }
        QCOMPARE(m.zonderAudioMelding(), melding);
    }

    // The warning is one sentence per language with the names in its place,
    // its verb agreeing with how many are named.
    void zonderAudioTalen_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("een");
        QTest::addColumn<QString>("twee");
        // The sentences hold accents and a curved apostrophe and are read as UTF-8; the language
        // code is plain ASCII, so Latin-1 reads it the same.
        const auto rij = [](const char* taal, const char* een, const char* twee) {
            QTest::newRow(taal) << QString::fromLatin1(taal) << QString::fromUtf8(een) << QString::fromUtf8(twee);
        };
        rij("nl", "Anna ontvangt nog geen audio. Kies een apparaat.", "Anna en Bo ontvangen nog geen audio. Kies een apparaat.");
        rij("en", "Anna receives no audio yet. Choose a device.", "Anna and Bo receive no audio yet. Choose a device.");
        rij("de", "Anna empfängt noch kein Audio. Wähle ein Gerät.", "Anna und Bo empfangen noch kein Audio. Wähle ein Gerät.");
        rij("fr", "Anna ne reçoit pas encore d’audio. Choisissez un appareil.",
            "Anna et Bo ne reçoivent pas encore d’audio. Choisissez un appareil.");
        rij("es", "Anna todavía no recibe audio. Elige un dispositivo.",
            "Anna y Bo todavía no reciben audio. Elige un dispositivo.");
        rij("it", "Anna non riceve ancora audio. Scegli un dispositivo.",
            "Anna e Bo non ricevono ancora audio. Scegli un dispositivo.");
        rij("pt", "Anna ainda não recebe áudio. Escolha um dispositivo.",
            "Anna e Bo ainda não recebem áudio. Escolha um dispositivo.");
    }
    void zonderAudioTalen()
    {
        QFETCH(QString, taal);
        QFETCH(QString, een);
        QFETCH(QString, twee);
        // The place the texts are read from is set first, then the translations are reset, and the
        // language is chosen after that. A language loaded before the change could leave texts
        // from elsewhere in use.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        const TijdelijkeTaal ui(taal);
        QCOMPARE(AudioModel::zonderAudioTekst({QStringLiteral("Anna")}), een);
        QCOMPARE(AudioModel::zonderAudioTekst({QStringLiteral("Anna"), QStringLiteral("Bo")}), twee);
        // A name that reads like a placeholder is shown as typed.
        QVERIFY(AudioModel::zonderAudioTekst({QStringLiteral("{1}")}).startsWith(QLatin1String("{1} ")));
    }

    // The page state alone, over a bare list of rows: a row's open dropdown
    // ("12:dev", "12:in") closes once its row is gone; one that names no row stays.
    void menuVanWeggeRij_data()
    {
        // The part before the colon has to be a whole row id. With rows 2 and 12, "1:dev" points
        // to a missing row 1 and closes, though 12 begins with the same digit. Keys without a
        // number do not belong to a row and stay open.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("blijft");
        QTest::newRow("device menu of a row still there") << "12:dev" << true;
        QTest::newRow("input menu of a row that went") << "7:in" << false;
        QTest::newRow("a shorter id is another row") << "1:dev" << false;
        QTest::newRow("the matrix's picker names no row") << "matrix" << true;
        QTest::newRow("no number before the colon") << "kop:in" << true;
    }
    void menuVanWeggeRij()
    {
        QFETCH(QString, menu);
        QFETCH(bool, blijft);
        // The rows are declared before the page state that is built on them, so they are still
        // there when the page state is destroyed.
        const Waarneming::Veld<QList<Rij>> rijen{QList<Rij>{{.id = 2}, {.id = 12}}};
        AudioSelectie pagina(rijen);
        pagina.wisselMenu(menu);
        pagina.sluitMenuVanWeggeRij();
        QCOMPARE(pagina.menuOpen.ongevolgd().has_value(), blijft);
    }

    // The devices alone: a row finds its device by name, and of two interfaces
    // of one name keeps its own while that still answers to the name; a row
    // whose device went keeps the name without an index; a row naming no device
    // is left as it is.
    void herbind()
    {
        AudioApparaten apparaten;
        AudioInvoer::zetInvoer(apparaten, QList<AudioApparaat>{{.index = 1, .naam = "Duo", .sr = 48000},
                                                               {.index = 2, .naam = "Duo", .sr = 44100},
                                                               {.index = 3, .naam = "Solo", .sr = 96000}});
        // Rows 1 and 2 keep their own Duo. Row 3 has an index that is gone and takes the first
        // Duo. Row 4 loses its index, since device 3 is called Solo and not "Weg". Row 5 names no
        // device and keeps index 3 with its old rate. Row 6 finds Solo by name and takes its index
        // and rate.
        QList<Rij> lijst{{.id = 1, .devIdx = 2, .devNaam = "Duo"},  {.id = 2, .devIdx = 1, .devNaam = "Duo"},
                         {.id = 3, .devIdx = 9, .devNaam = "Duo"},  {.id = 4, .devIdx = 3, .devNaam = "Weg"},
                         {.id = 5, .devIdx = 3},                    {.id = 6, .devNaam = "Solo"}};
        apparaten.herbind(lijst);
        QStringList uit;
        for (const Rij& r : lijst)
            uit << QStringLiteral("%1:%2@%3").arg(r.devNaam, ofStreep(r.devIdx)).arg(r.sr);
        // The rate shows which rows were bound again: row 1 went from the default 48000 to the
        // 44100 of its device, while rows 4 and 5 kept 48000.
        QCOMPARE(uit.join(u' '), QStringLiteral("Duo:2@44100 Duo:1@48000 Duo:1@48000 Weg:-@48000 :3@48000 Solo:3@96000"));
    }
};

QN_TEST_MAIN(TstAudioModel)
} // namespace tst_audiomodel
#include "tst_audiomodel.moc"
