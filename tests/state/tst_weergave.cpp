// The display settings: the defaults and how the stored settings lie over
// them, what each getter reads for a missing value, one of the wrong type and
// each proper one, and the model's store key, writes and readers.
// Readings covered where their reader is tested (the feed rows' in
// tst_feedrij, the sidebar's indicator in tst_zijbalkwaarden, the tour's
// sentences in tst_tourstappen, alertFlash through the keyword alarms in
// tst_schermstaat, the drawer's rows in tst_weergavepagina) are not repeated here.
#include "core/Weergave.h"
#include "kit/TijdelijkThuis.h"
#include "observation/Waarneming.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>

namespace tst_weergave {

namespace {

using W = Weergave::Waarden;

// Text that is invalid or not an object gives an empty object, so a typing error in a test's JSON
// would read as nothing stored.
QJsonObject json(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

QString aanUit(bool b)
{
    return b ? QStringLiteral("on") : QStringLiteral("off");
}

QString tekst(Weergave::Dichtheid d)
{
    // Without a default case the compiler can warn when a density is added. A value outside the
    // three gives an empty text, which matches no expected line.
    switch (d) {
    case Weergave::Dichtheid::minimal: return QStringLiteral("minimal");
    case Weergave::Dichtheid::normal: return QStringLiteral("normal");
    case Weergave::Dichtheid::max: return QStringLiteral("max");
    }
    return {};
}

// Each getter, its value as text.
const QMap<QString, std::function<QString(const W&)>>& getters()
{
    // Built once, on first use. The key is the name with which an expected line in lezingen_data()
    // starts, so a getter has to be listed here before a row can name it. Numbers go through
    // QString::number, which writes 0.45 as "0.45" and not-a-number as "nan".
    static const QMap<QString, std::function<QString(const W&)>> g{
        {"eigenRechts", [](const W& w) { return aanUit(w.eigenRechts()); }},
        {"autoscroll", [](const W& w) { return aanUit(w.autoscroll()); }},
        {"alarmGeluid", [](const W& w) { return aanUit(w.alarmGeluid()); }},
        {"alarmFlits", [](const W& w) { return aanUit(w.alarmFlits()); }},
        {"flitsSterkte", [](const W& w) { return QString::number(w.flitsSterkte()); }},
        {"flitsProcent", [](const W& w) { return QString::number(w.flitsProcent()); }},
        {"flitsAantalGetal", [](const W& w) { return QString::number(w.flitsAantalGetal()); }},
        {"flitsAantal", [](const W& w) { return QString::number(w.flitsAantal()); }},
        {"kanaalDichtheid", [](const W& w) { return tekst(w.kanaalDichtheid()); }},
        {"groepDichtheid", [](const W& w) { return tekst(w.groepDichtheid()); }},
        {"thema", [](const W& w) { return w.thema(); }},
        {"hoogContrast", [](const W& w) { return aanUit(w.hoogContrast()); }},
        {"kleurenblind", [](const W& w) { return aanUit(w.kleurenblind()); }},
        {"sessieStats", [](const W& w) { return aanUit(w.sessieStats()); }},
        {"sessieDuur", [](const W& w) { return aanUit(w.sessieDuur()); }},
        {"sessieRegels", [](const W& w) { return aanUit(w.sessieRegels()); }},
        {"sessieWoorden", [](const W& w) { return aanUit(w.sessieWoorden()); }},
        {"systeemStats", [](const W& w) { return aanUit(w.systeemStats()); }},
        // The drawer's switches, by their generic rows.
        {"systeemSchakelaar", [](const W& w) { return aanUit(w.aan(QStringLiteral("showSystemStats"))); }},
        {"totaalSchakelaar", [](const W& w) { return aanUit(w.aan(QStringLiteral("showSystemStatsTotal"))); }},
        {"systeemTotaal", [](const W& w) { return aanUit(w.systeemTotaal()); }},
        {"trefferMomentenStrikt", [](const W& w) { return aanUit(w.trefferMomentenStrikt()); }},
        {"snelNotitiesStrikt", [](const W& w) { return aanUit(w.snelNotitiesStrikt()); }},
    };
    return g;
}

} // namespace

class TstWeergave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standaardEnSamenvoegen_data()
    {
        QTest::addColumn<QJsonObject>("opgeslagen");
        QTest::addColumn<QJsonObject>("verschil"); // keys that differ from the defaults
        // The second column lists what the merged result must have on top of the defaults; with
        // nothing stored that is nothing.
        QTest::newRow("niets opgeslagen") << QJsonObject{} << QJsonObject{};
        QTest::newRow("thema licht") << json("{\"theme\":\"light\"}") << json("{\"theme\":\"light\"}");
        QTest::newRow("onbekende sleutel gaat mee") << json("{\"lineSpacing\":\"compact\"}")
                                                    << json("{\"lineSpacing\":\"compact\"}");
        // Merging does not look at types: the null replaces "rose" instead of removing the key or
        // keeping the default, and the text "nee" replaces true. Dealing with a wrong type is left
        // to the getters.
        QTest::newRow("opgeslagen wint, ook null en een ander soort")
            << json("{\"flashCount\":3,\"accent\":null,\"timestamps\":\"nee\"}")
            << json("{\"flashCount\":3,\"accent\":null,\"timestamps\":\"nee\"}");
    }

    void standaardEnSamenvoegen()
    {
        QFETCH(QJsonObject, opgeslagen);
        QFETCH(QJsonObject, verschil);
        // Written out in full and not taken from the code under test, so a changed default shows
        // up here and has to be changed in both places.
        const QJsonObject standaard{
            {"textSize", "M"}, {"timestamps", true}, {"relTime", false}, {"autoscroll", true}, {"accent", "rose"},
            {"alertSound", true}, {"alertFlash", true}, {"theme", "dark"}, {"showLevelMeters", true},
            {"compactChannels", false}, {"showSystemStats", false}, {"showSystemStatsTotal", false},
            {"showSessionStats", true}, {"showDuration", true}, {"showLines", true}, {"showWords", true},
            {"showKeywordHits", false}, {"showQuickNotes", false}, {"hideIdleIndicator", false},
            {"flashIntensity", 0.45}, {"flashCount", 1}, {"tagStyle", "kort"}, {"showSpeakerDot", false}};
        // A key listed twice above would silently collapse into one, and a key left out would be
        // missed as well; the count catches both slips in the list itself.
        QCOMPARE(standaard.size(), 23);
        QCOMPARE(Weergave::standaard(), standaard);
        QVERIFY(Weergave::standaard().value("flashIntensity").isDouble());
        QJsonObject verwacht = standaard;
        // insert() overwrites a known key and adds an unknown one, so the row with lineSpacing
        // expects 24 keys.
        for (auto it = verschil.begin(); it != verschil.end(); ++it)
            verwacht.insert(it.key(), it.value());
        QCOMPARE(Weergave::metStandaard(opgeslagen), verwacht);
        // The values keep what was stored, and read it over the defaults.
        const W w(opgeslagen);
        // The defaults are not mixed into the stored object. Only the getters apply them, so a
        // later save does not write out defaults that nobody set.
        QCOMPARE(w.opgeslagen(), opgeslagen);
        QCOMPARE(W(), W(QJsonObject{}));
        // Both sides read as a dark theme, but one has it stored and the other has it by default.
        // Equality therefore compares the stored objects and not what the getters return.
        QVERIFY(!(W() == W(QJsonObject{{"theme", "dark"}})));
    }

    // What each getter reads for the stored settings, as "getter value".
    void lezingen_data()
    {
        // JSON text has no way to write these two, so the rows that use them build their object
        // directly.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<QJsonObject>("opgeslagen");
        // A row checks only the getters it names; the others may read anything.
        QTest::addColumn<QStringList>("verwacht");

        // chatOwnSide: own messages right unless the text "left".
        QTest::newRow("own side: nothing stored") << QJsonObject{} << QStringList{"eigenRechts on"};
        QTest::newRow("own side: left") << QJsonObject{{"chatOwnSide", "left"}} << QStringList{"eigenRechts off"};
        QTest::newRow("own side: right") << QJsonObject{{"chatOwnSide", "right"}} << QStringList{"eigenRechts on"};
        // The comparison is exact: "Left" with a capital is not "left", so own messages stay on
        // the right.
        QTest::newRow("own side: another text") << QJsonObject{{"chatOwnSide", "Left"}} << QStringList{"eigenRechts on"};
        QTest::newRow("own side: not a text") << QJsonObject{{"chatOwnSide", false}} << QStringList{"eigenRechts on"};

        // autoscroll, alertSound, alertFlash: a Boolean, else on.
        QTest::newRow("switches on: nothing stored")
            << QJsonObject{} << QStringList{"autoscroll on", "alarmGeluid on", "alarmFlits on"};
        // The 0 for alertFlash is a number and not a Boolean, so that switch stays on while the
        // two with a real false go off.
        QTest::newRow("switches only off by a Boolean false")
            << QJsonObject{{"autoscroll", false}, {"alertSound", false}, {"alertFlash", 0}}
            << QStringList{"autoscroll off", "alarmGeluid off", "alarmFlits on"};
        QTest::newRow("switches of the wrong type are on")
            << QJsonObject{{"autoscroll", 0}, {"alertSound", QJsonValue::Null}, {"alertFlash", "false"}}
            << QStringList{"autoscroll on", "alarmGeluid on", "alarmFlits on"};
        QTest::newRow("switches true") << QJsonObject{{"autoscroll", true}, {"alertSound", true}}
                                       << QStringList{"autoscroll on", "alarmGeluid on"};

        // flashCount and flashIntensity: the screen flash's pulses and strength.
        const QStringList standaardFlits{"flitsAantal 1", "flitsAantalGetal 1", "flitsProcent 45", "flitsSterkte 0.45"};
        // The defaults 1 and 0.45 show through in all four getters: the strength as stored, and as
        // a percentage 0.45 * 100 = 45.
        QTest::newRow("niets: 1 puls, 45 %") << QJsonObject{} << standaardFlits;
        QTest::newRow("null telt als geen getal")
            << QJsonObject{{"flashCount", QJsonValue::Null}, {"flashIntensity", QJsonValue::Null}} << standaardFlits;
        // 0.456 is 45.6 percent and rounds to 46, while flitsSterkte keeps the unrounded number.
        QTest::newRow("3 pulsen, 0.456 wordt 46 %")
            << QJsonObject{{"flashCount", 3}, {"flashIntensity", 0.456}}
            << QStringList{"flitsAantal 3", "flitsAantalGetal 3", "flitsProcent 46", "flitsSterkte 0.456"};
        // The two pairs part ways here. flitsAantalGetal and flitsSterkte pass on 0 and -0.2 as
        // stored, while flitsAantal has a lower limit of 1 and flitsProcent one of 0.
        QTest::newRow("0 en negatief tellen als 1")
            << QJsonObject{{"flashCount", 0}, {"flashIntensity", -0.2}}
            << QStringList{"flitsAantal 1", "flitsAantalGetal 0", "flitsProcent 0", "flitsSterkte -0.2"};
        QTest::newRow("-7") << QJsonObject{{"flashCount", -7}, {"flashIntensity", 0}}
                            << QStringList{"flitsAantal 1", "flitsProcent 0"};
        // A half rounds up, so 1.5 gives two pulses. A strength of 1 is the top of the range and
        // gives 100 percent.
        QTest::newRow("1.5 wordt 2") << QJsonObject{{"flashCount", 1.5}, {"flashIntensity", 1}}
                                     << QStringList{"flitsAantal 2", "flitsAantalGetal 1.5", "flitsProcent 100"};
        // 1e300 does not fit in an int, and converting it would be undefined, so the limit of 10
        // has to be applied while the count is still a double. The strength 7.5 is limited only as
        // a percentage.
        QTest::newRow("enorm wordt 10, sterkte boven 1 wordt 100 %")
            << QJsonObject{{"flashCount", 1e300}, {"flashIntensity", 7.5}}
            << QStringList{"flitsAantal 10", "flitsProcent 100", "flitsSterkte 7.5"};
        // 10.4 ends at 10, and 0.999 is 99.9 percent, which rounds to 100.
        QTest::newRow("net boven 10") << QJsonObject{{"flashCount", 10.4}, {"flashIntensity", 0.999}}
                                      << QStringList{"flitsAantal 10", "flitsProcent 100"};
        // Not-a-number fails every comparison, so limits alone would not catch it. The pulses fall
        // back to 1 and the strength to 0.45, but flitsAantalGetal still returns the stored value.
        QTest::newRow("NaN is afwezig")
            << QJsonObject{{"flashCount", nan}, {"flashIntensity", nan}}
            << QStringList{"flitsAantal 1", "flitsAantalGetal nan", "flitsProcent 45", "flitsSterkte 0.45"};
        // Infinity counts as missing and not as very large or very small: the pulses become 1 and
        // not 10, and minus infinity gives 45 percent and not 0.
        QTest::newRow("oneindig is afwezig") << QJsonObject{{"flashCount", inf}, {"flashIntensity", -inf}}
                                             << QStringList{"flitsAantal 1", "flitsProcent 45", "flitsSterkte 0.45"};
        // No conversion takes place: the text "3" is not read as three, nor true as one.
        QTest::newRow("tekst en vlag zijn geen getal") << QJsonObject{{"flashCount", "3"}, {"flashIntensity", true}}
                                                       << standaardFlits;

        // The sidebar's densities.
        const auto dichtheden = [](const char* naam, const QByteArray& opgeslagen, const char* kanaal, const char* groep) {
            // Adds one row that expects both densities, the channel's first and the group's
            // second, since a group without a density of its own follows the channels.
            QTest::newRow(naam) << json(opgeslagen)
                                << QStringList{QStringLiteral("kanaalDichtheid ") + QLatin1String(kanaal),
                                               QStringLiteral("groepDichtheid ") + QLatin1String(groep)};
        };
        dichtheden("densities: nothing stored", "{}", "normal", "normal");
        // The older compact switch counts only while no density text is stored, and then it stands
        // for minimal.
        dichtheden("compact channels", R"({"compactChannels":true})", "minimal", "minimal");
        dichtheden("compact off", R"({"compactChannels":false})", "normal", "normal");
        dichtheden("compact as text", R"({"compactChannels":"true"})", "normal", "normal");
        dichtheden("compact as number", R"({"compactChannels":1})", "normal", "normal");
        dichtheden("density wins over compact", R"({"channelDensity":"max","compactChannels":true})", "max", "max");
        // "dense" is unknown but it is a text, so it shuts out the compact switch and reads as
        // normal instead of minimal. The empty text below does the same.
        dichtheden("unknown density, compact on", R"({"channelDensity":"dense","compactChannels":true})", "normal",
                   "normal");
        dichtheden("density is matched exactly", R"({"channelDensity":"Minimal"})", "normal", "normal");
        dichtheden("empty density text", R"({"channelDensity":"","compactChannels":true})", "normal", "normal");
        // A number is no density text, so this reads as if the key were missing and the compact
        // switch decides again.
        dichtheden("density of the wrong type", R"({"channelDensity":2,"compactChannels":true})", "minimal",
                   "minimal");
        dichtheden("groups their own", R"({"channelDensity":"max","groupDensity":"minimal"})", "max", "minimal");
        // A group density that is not a text counts as missing, so the groups take over the
        // channels' max.
        dichtheden("group density of the wrong type", R"({"channelDensity":"max","groupDensity":true})", "max",
                   "max");
        // An unknown text does count as the groups' own choice and reads as normal; it does not
        // fall back to the channels' max.
        dichtheden("unknown group density", R"({"channelDensity":"max","groupDensity":"huge"})", "max", "normal");

        // The look: theme a text, else dark; the two switches only by the Boolean true.
        QTest::newRow("nothing set is dark, switches off")
            << QJsonObject{} << QStringList{"thema dark", "hoogContrast off", "kleurenblind off"};
        QTest::newRow("light") << QJsonObject{{"theme", "light"}} << QStringList{"thema light"};
        // The getter does not check the name, so whoever uses the theme must expect texts other
        // than light and dark.
        QTest::newRow("another text as it stands") << QJsonObject{{"theme", "auto"}} << QStringList{"thema auto"};
        QTest::newRow("a number is dark") << QJsonObject{{"theme", 1}} << QStringList{"thema dark"};
        QTest::newRow("both switches") << QJsonObject{{"theme", "light"}, {"highContrast", true}, {"colorblind", true}}
                                       << QStringList{"thema light", "hoogContrast on", "kleurenblind on"};
        // Off is the default here, so only a real true turns these on; 1 and "yes" are not taken
        // as such.
        QTest::newRow("switches that are not booleans are off")
            << QJsonObject{{"highContrast", "yes"}, {"colorblind", 1}}
            << QStringList{"hoogContrast off", "kleurenblind off"};

        // The session panel: a Boolean, else the key's default.
        QTest::newRow("session panel: nothing stored")
            << QJsonObject{}
            << QStringList{"sessieStats on", "sessieDuur on", "sessieRegels on", "sessieWoorden on",
                           "systeemStats off", "systeemTotaal off", "trefferMomentenStrikt off",
                           "snelNotitiesStrikt off"};
        // A value of the wrong type gives the default of its own key and is not weighed as true or
        // false. So 0 leaves showSessionStats on, and 1 leaves showSystemStats off.
        QTest::newRow("session panel: only a Boolean counts")
            << QJsonObject{{"showSessionStats", 0},
                           {"showDuration", "false"},
                           {"showLines", ""},
                           {"showWords", QJsonValue::Null},
                           {"showSystemStats", 1},
                           {"showSystemStatsTotal", "true"},
                           {"showKeywordHits", "true"},
                           {"showQuickNotes", QJsonValue::Null}}
            << QStringList{"sessieStats on", "sessieDuur on", "sessieRegels on", "sessieWoorden on",
                           "systeemStats off", "systeemTotaal off", "trefferMomentenStrikt off",
                           "snelNotitiesStrikt off"};
        // Each of the eight has the opposite of its default, so a getter that ignored the stored
        // value would fail.
        QTest::newRow("session panel: set")
            << QJsonObject{{"showSessionStats", false},
                           {"showDuration", false},
                           {"showLines", false},
                           {"showWords", false},
                           {"showSystemStats", true},
                           {"showSystemStatsTotal", true},
                           {"showKeywordHits", true},
                           {"showQuickNotes", true}}
            << QStringList{"sessieStats off", "sessieDuur off", "sessieRegels off", "sessieWoorden off",
                           "systeemStats on", "systeemTotaal on", "trefferMomentenStrikt on",
                           "snelNotitiesStrikt on"};

        // The system figures: the switch, the engine and the panel read one rule, so a
        // stored value never asks the engine for figures the panel does not show.
        const auto systeem = [](const char* naam, const QJsonValue& waarde, const char* uitkomst) {
            const QString u = QLatin1String(uitkomst);
            // Stores one value under both keys and expects the same outcome from four readings:
            // the two named getters and the generic aan() for each key. If one of them judged a
            // type differently, its line would differ.
            QTest::addRow("system figures: %s", naam)
                << QJsonObject{{"showSystemStats", waarde}, {"showSystemStatsTotal", waarde}}
                << QStringList{"systeemStats " + u, "systeemSchakelaar " + u, "systeemTotaal " + u,
                               "totaalSchakelaar " + u};
        };
        systeem("true", true, "on");
        systeem("false", false, "off");
        systeem("the number 1", 1, "off");
        systeem("the text yes", "yes", "off");
        // A text that is not empty is often taken as true, whatever it says; here "false" is off
        // for the plain reason that it is no Boolean.
        systeem("the text false", "false", "off");
        systeem("the empty text", "", "off");
        systeem("null", QJsonValue::Null, "off");
        // With neither key stored, aan() has to find the default by itself.
        QTest::newRow("system figures: nothing stored")
            << QJsonObject{} << QStringList{"systeemStats off", "systeemSchakelaar off", "totaalSchakelaar off"};
    }

    void lezingen()
    {
        QFETCH(QJsonObject, opgeslagen);
        QFETCH(QStringList, verwacht);
        const W w(opgeslagen);
        for (const QString& regel : verwacht) {
            // The getter's name is all that comes before the first space.
            const QString getter = regel.section(u' ', 0, 0);
            // An unknown name would yield an empty function below, and calling that throws. This
            // check stops first and prints the name.
            QVERIFY2(getters().contains(getter), qPrintable(getter));
            // Puts the line together again with the value read, so a failure shows the getter's
            // name along with both values.
            QCOMPARE(getter + u' ' + getters().value(getter)(w), regel);
        }
    }

    // The model restores its key, writes one key and stores the whole object,
    // and tells its readers and its signal on every change.
    void model()
    {
        // Records each write in order and drops none, so the size of the list tells whether an
        // action stored something.
        struct Bewaard : Bewaarder {
            QList<std::pair<QString, std::optional<QString>>> lijst;
            void bewaar(const QString& sleutel, const std::optional<QString>& waarde) override
            {
                lijst.append({sleutel, waarde});
            }
        } bewaard;
        // The store is declared before the model and is therefore destroyed after it.
        Weergave weergave(bewaard);
        QSignalSpy gewijzigd(&weergave, &Weergave::gewijzigd);
        int gelezen = 0;
        // Declared after the model and the counter, so it goes first at the end of the test, and
        // the follower attached to it cannot run once they are gone.
        QObject context;
        // Calling weergave() within the follower is what ties it to the model; the checks below
        // use ongevolgd(), which reads without following. With Moment::direct the follower runs
        // again during the change itself, so the counter can be compared right after a call
        // without running the event loop.
        new Waarneming::Volger(&context, [&] {
            (void)weergave().autoscroll();
            ++gelezen;
        }, Waarneming::Volger::Moment::direct);
        // The follower reads once on creation, and each change below adds one to this.
        QCOMPARE(gelezen, 1);

        weergave.herstel({{QStringLiteral("qn_settings"), QStringLiteral(R"({"autoscroll":false,"theme":"light"})")}});
        QCOMPARE(weergave.ongevolgd().opgeslagen(), json(R"({"autoscroll":false,"theme":"light"})"));
        QVERIFY(!weergave.ongevolgd().autoscroll());
        // Restoring counts as one change for readers and signal. It stores nothing: the list has
        // just one entry after the write that follows.
        QCOMPARE(gelezen, 2);
        QCOMPARE(gewijzigd.size(), 1);

        weergave.zetAutoscroll(true);
        // The key is replaced within the stored object and the theme next to it stays. No defaults
        // have come in.
        QCOMPARE(weergave.ongevolgd().opgeslagen(), json(R"({"autoscroll":true,"theme":"light"})"));
        QCOMPARE(bewaard.lijst.size(), 1);
        QCOMPARE(bewaard.lijst.constLast().first, QStringLiteral("qn_settings"));
        // Compared as parsed objects, so the order of the keys and the spacing of the stored text
        // do not matter.
        QCOMPARE(json(bewaard.lijst.constLast().second->toUtf8()), json(R"({"autoscroll":true,"theme":"light"})"));
        QCOMPARE(gelezen, 3);
        QCOMPARE(gewijzigd.size(), 2);

        // The same value again still tells, as the field always did.
        weergave.zet(QStringLiteral("theme"), QStringLiteral("light"));
        // The theme was light already, yet there is one more reading, one more signal and a second
        // write. Nothing filters out equal values, so a reader that writes on every change would
        // set itself off again.
        QCOMPARE(gelezen, 4);
        QCOMPARE(gewijzigd.size(), 3);
        QCOMPARE(bewaard.lijst.size(), 2);

        // Settings that arrive whole are not stored here.
        weergave.vervang(json(R"({"textSize":"L"})"));
        // The new object replaces the old one as a whole: autoscroll and theme are gone and read
        // as their defaults again.
        QCOMPARE(weergave.ongevolgd().opgeslagen(), json(R"({"textSize":"L"})"));
        QCOMPARE(bewaard.lijst.size(), 2);
        QCOMPARE(gewijzigd.size(), 4);

        // A stored value that is not an object, or none, restores nothing.
        weergave.herstel({{QStringLiteral("qn_settings"), QStringLiteral("[1]")}});
        // The object from the previous step is gone too, so an unusable stored value clears the
        // settings and does not leave the old ones standing.
        QCOMPARE(weergave.ongevolgd().opgeslagen(), QJsonObject());
        // Fills the model again, because the next check expects an empty object and would prove
        // nothing if it started from one.
        weergave.vervang(json(R"({"textSize":"L"})"));
        weergave.herstel({});
        QCOMPARE(weergave.ongevolgd().opgeslagen(), QJsonObject());
    }
};

QN_TEST_MAIN(TstWeergave)
} // namespace tst_weergave
#include "tst_weergave.moc"
