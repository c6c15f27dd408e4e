// The system page's rules over the engine's configuration and model status:
// the engine in effect, an engine's entry, missing models and their size, the
// readings with their fallbacks, and the spoken-language list.
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "kit/TijdelijkThuis.h"
#include "settings/model/MotorRegels.h"
#include "settings/model/SpraakTalen.h"
#include "settings/model/SysteemWaarden.h"

#include <QCollator>
#include <QJsonArray>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <limits>

namespace tst_systeemregels {

using namespace MotorRegels;

namespace {

// Wraps the list under "engines", the key under which the rules expect it. Taking a plain array
// lets a row put in elements that are no objects, such as the bare 5 below.
QJsonObject status(const QJsonArray& motoren)
{
    return {{"engines", motoren}};
}

// Both flags are JSON values rather than bool so that a row can pass 0 or "false" and pin down how
// each type is read. Undefined as the default stands for "key absent".
QJsonObject motor(const char* id, const QJsonValue& klaar, const QJsonValue& beschikbaar = QJsonValue::Undefined)
{
    QJsonObject e{{"id", id}, {"ready", klaar}};
    // An absent key must stay distinct from false: a model that is not ready is offered when
    // "available" is missing and withheld when it is false.
    if (!beschikbaar.isUndefined())
        e.insert("available", beschikbaar);
    return e;
}

constexpr double inf = std::numeric_limits<double>::infinity();
// Ordered comparisons with NaN are false, so a clamp built from < and > alone can let it through;
// hence its own rows in the size and bar tests.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Qt Test finds the private slots through moc and runs each _data slot before the test of the same
// name, which then runs once per row. A QFETCH must repeat the column's name and exact type. As
// Q_OBJECT stands in a .cpp, the moc output has to be included at the end.
class TstSysteemRegels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void engineInEffect_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("engine");
        QTest::newRow("empty config") << QJsonObject{} << "parakeet_turbo";
        QTest::newRow("whisper") << QJsonObject{{"engine", "whisper_gpu"}} << "whisper_gpu";
        QTest::newRow("apple") << QJsonObject{{"engine", "apple"}} << "apple";
        // Ids must match in full: "whisper" is not taken as short for "whisper_gpu" but falls back
        // to the default, as a value of the wrong type does in the next row.
        QTest::newRow("unknown id") << QJsonObject{{"engine", "whisper"}} << "parakeet_turbo";
        QTest::newRow("a number") << QJsonObject{{"engine", 2}} << "parakeet_turbo";
    }
    void engineInEffect()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, engine);
        QCOMPARE(huidigeEngine(config), engine);
    }

    // What the status says of Whisper: its entry, whether its model is ready,
    // and whether it is offered for download.
    void statusOfOneEngine_data()
    {
        // The optional tells "no status" from a status with odd contents. Rows must wrap their
        // object in std::optional, because Qt Test checks a streamed value against the exact
        // column type and does not convert it.
        QTest::addColumn<std::optional<QJsonObject>>("status");
        QTest::addColumn<bool>("heeftEntry");
        QTest::addColumn<bool>("klaar");
        QTest::addColumn<QStringList>("ontbrekend");
        const std::optional<QJsonObject> geen;
        QTest::newRow("no status: ready, nothing missing") << geen << false << true << QStringList{};
        QTest::newRow("no list") << std::optional(QJsonObject{{"engines", "x"}}) << false << true << QStringList{};
        // The Whisper entry itself is valid and says not ready, yet the 5 beside it makes the
        // whole list unreadable. The result is then that of no status: no entry, ready, nothing
        // missing.
        QTest::newRow("one stray element voids the list")
            << std::optional(status({motor("whisper_gpu", false), 5})) << false << true << QStringList{};
        // An object with a bad id is milder than a stray element: it alone is passed over, and the
        // Whisper entry after it still counts.
        QTest::newRow("entry without a text id is skipped")
            << std::optional(status({QJsonObject{{"id", 7}, {"ready", false}}, motor("whisper_gpu", true)})) << true << true
            << QStringList{};
        QTest::newRow("not ready, available absent: offered")
            << std::optional(status({motor("whisper_gpu", false)})) << true << false << QStringList{"whisper_gpu"};
        QTest::newRow("not ready but unavailable: not offered")
            << std::optional(status({motor("whisper_gpu", false, false)})) << true << false << QStringList{};
        QTest::newRow("available as text counts as not false")
            << std::optional(status({motor("whisper_gpu", false, "no")})) << true << false << QStringList{"whisper_gpu"};
        // Read as the engine choice reads it, so the card never offers what a click refuses.
        QTest::newRow("ready 0 is false: offered")
            << std::optional(status({motor("whisper_gpu", 0)})) << true << false << QStringList{"whisper_gpu"};
        // Text is not interpreted, so "false" does not mean false. A flag that is no Boolean
        // leaves the model counted as ready, unlike the number 0 above.
        QTest::newRow("ready as text is no Boolean: ready")
            << std::optional(status({motor("whisper_gpu", "false")})) << true << true << QStringList{};
        QTest::newRow("available 0 is false: not offered")
            << std::optional(status({motor("whisper_gpu", false, 0)})) << true << false << QStringList{};
        // The input order is apple, whisper, parakeet, so the expected list shows that the result
        // follows a fixed order of its own. Apple is left out although its entry says not ready
        // and available.
        QTest::newRow("apple is never offered, parakeet first")
            << std::optional(status({motor("apple", false, true), motor("whisper_gpu", false), motor("parakeet_turbo", false)}))
            << true << false << QStringList{"parakeet_turbo", "whisper_gpu"};
    }
    void statusOfOneEngine()
    {
        QFETCH(std::optional<QJsonObject>, status);
        QFETCH(bool, heeftEntry);
        QFETCH(bool, klaar);
        QFETCH(QStringList, ontbrekend);
        // The first two calls ask about Whisper, the third goes over the engines together. That is
        // why a row can expect klaar false and still list two ids.
        QCOMPARE(engineInfo(status, whisper).has_value(), heeftEntry);
        QCOMPARE(modelKlaar(status, whisper), klaar);
        QCOMPARE(ontbrekendeModellen(status), ontbrekend);
    }

    void downloadSize_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("entry");
        QTest::addColumn<double>("mb");
        // A filled "models" list takes precedence: 1500 + 600.5 = 2100.5, and the entry's own 10
        // is not added.
        QTest::newRow("models summed")
            << std::optional(QJsonObject{{"models", QJsonArray{QJsonObject{{"size_mb", 1500}}, QJsonObject{{"size_mb", 600.5}}}},
                                         {"size_mb", 10}})
            << 2100.5;
        QTest::newRow("empty models: own size") << std::optional(QJsonObject{{"models", QJsonArray{}}, {"size_mb", 900}}) << 900.0;
        // What decides is whether the list has elements, not whether the sum is above zero: one
        // model without a size gives 0 and does not fall back to 900.
        QTest::newRow("models without sizes: 0, not the own size")
            << std::optional(QJsonObject{{"models", QJsonArray{QJsonObject{{"name", "a"}}}}, {"size_mb", 900}}) << 0.0;
        QTest::newRow("a Boolean size counts as 1")
            << std::optional(QJsonObject{{"models", QJsonArray{QJsonObject{{"size_mb", true}}, QJsonObject{{"size_mb", 2}}}}})
            << 3.0;
        QTest::newRow("models of another type: own size") << std::optional(QJsonObject{{"models", "x"}, {"size_mb", 12}}) << 12.0;
        QTest::newRow("no entry") << std::optional<QJsonObject>() << 0.0;
    }
    void downloadSize()
    {
        QFETCH(std::optional<QJsonObject>, entry);
        QFETCH(double, mb);
        // QCOMPARE allows doubles a small relative difference, so a row that expects 0.0 is met by
        // zero alone.
        QCOMPARE(downloadMB(entry), mb);
    }

    void sizeText_data()
    {
        QTest::addColumn<double>("mb");
        QTest::addColumn<QString>("tekst");
        // 1536 / 1024 = 1.5, written with a decimal comma.
        QTest::newRow("GB with one decimal, as Dutch writes it") << 1536.0 << "1,5 GB";
        QTest::newRow("exactly 1 GB") << 1024.0 << "1,0 GB";
        // The unit is chosen before rounding: 1023.6 is below 1024 and stays in MB, then rounds to
        // 1024 MB instead of turning into "1,0 GB".
        QTest::newRow("just under 1 GB rounds up in MB") << 1023.6 << "1024 MB";
        QTest::newRow("rounds down") << 600.4 << "600 MB";
        // Rounding half to even would give 600 here, so this row tells the two ways apart.
        QTest::newRow("half away from zero") << 600.5 << "601 MB";
        QTest::newRow("zero") << 0.0 << "0 MB";
        QTest::newRow("not finite") << nan << "0 MB";
        // Converting a double outside the integer's range is undefined in C++, and -1e20 lies
        // beyond a 64-bit integer (about -9.2e18). The value has to be brought to zero before any
        // cast.
        QTest::newRow("below zero, beyond 64 bits") << -1e20 << "0 MB";
    }
    void sizeText()
    {
        QFETCH(double, mb);
        QFETCH(QString, tekst);
        QCOMPARE(grootteTekst(mb), tekst);
    }

    // The bar stays inside its track whatever the engine reports.
    void barFill_data()
    {
        QTest::addColumn<double>("pct");
        QTest::addColumn<double>("deel");
        QTest::newRow("inside") << 37.5 << 0.375;
        QTest::newRow("over 100") << 250.0 << 1.0;
        QTest::newRow("negative") << -5.0 << 0.0;
        // Infinity is not clamped to a full bar like 250 but treated as no usable reading, the
        // same as NaN.
        QTest::newRow("infinite") << inf << 0.0;
        QTest::newRow("NaN") << nan << 0.0;
    }
    void barFill()
    {
        QFETCH(double, pct);
        QFETCH(double, deel);
        QCOMPARE(balkDeel(pct), deel);
    }

    // Each row's value, with the fallback for an absent or mistyped key.
    void readings_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<std::optional<QJsonObject>>("mlx");
        QTest::addColumn<QString>("ui");
        // Names the one field a row looks at, as a key of the map in readings(). A text that is no
        // such key selects the joined line of ten fields instead.
        QTest::addColumn<QString>("gelezen");
        QTest::addColumn<QString>("verwacht");
        const std::optional<QJsonObject> geen;
        const std::optional<QJsonObject> mlx3 = QJsonObject{{"min_speech", 3.7}};
        // The expected line is given twice on purpose: as gelezen it matches no key, so the whole
        // line is compared. It pins the defaults, among them "nl" for an absent language although
        // the interface is "en".
        QTest::newRow("empty config") << QJsonObject{} << geen << "en" << "parakeet_turbo vol nl 1 0 extra 6 words 1 0"
                                      << "parakeet_turbo vol nl 1 0 extra 6 words 1 0";
        // Null is not the same as absent: a language key holding null reads as "auto", whereas a
        // missing key gives "nl".
        QTest::newRow("language null shows auto") << QJsonObject{{"language", QJsonValue::Null}} << geen << "en" << "taal"
                                                  << "auto";
        QTest::newRow("apple shows the interface language for auto")
            << QJsonObject{{"language", QJsonValue::Null}, {"engine", "apple"}} << geen << "en" << "taal" << "en";
        QTest::newRow("apple, Dutch interface") << QJsonObject{{"language", "auto"}, {"engine", "apple"}} << geen << "nl"
                                                << "taal" << "nl";
        QTest::newRow("unknown whisper model") << QJsonObject{{"whisper_model", "large"}} << geen << "nl" << "whisper" << "vol";
        QTest::newRow("fraction dropped") << QJsonObject{{"min_speech_frames", 3.9}} << geen << "nl" << "eerste" << "3";
        // The text "8" is not parsed as a number. The reading then comes from min_speech in mlx,
        // where 3.7 loses its fraction and gives 3; with neither usable it is 6.
        QTest::newRow("text frames: from mlx") << QJsonObject{{"min_speech_frames", "8"}} << mlx3 << "nl" << "eerste" << "3";
        // A number too large for an int is dropped in favour of the default 6, not clamped to the
        // largest int.
        QTest::newRow("huge frames: not cast") << QJsonObject{{"min_speech_frames", 1e20}} << geen << "nl" << "eerste" << "6";
        QTest::newRow("huge mlx: not cast") << QJsonObject{} << std::optional(QJsonObject{{"min_speech", -1e20}}) << "nl"
                                            << "eerste" << "6";
        QTest::newRow("translate_to_english stands in") << QJsonObject{{"translate_to_english", true}} << geen << "nl"
                                                        << "vertalen" << "1";
        // Presence decides, not truth: an explicit false in translate_enabled is kept and the
        // other key is not consulted.
        QTest::newRow("translate_enabled wins")
            << QJsonObject{{"translate_enabled", false}, {"translate_to_english", true}} << geen << "nl" << "vertalen" << "0";
        QTest::newRow("keepwarm text is no Boolean") << QJsonObject{{"gpu_keepwarm", "false"}} << geen << "nl" << "warm" << "1";
        // The number 2 is not taken as true; like the text above, it leaves the default, which is
        // on. The 0 in the next row does count, as off.
        QTest::newRow("keepwarm 2 is no Boolean") << QJsonObject{{"gpu_keepwarm", 2}} << geen << "nl" << "warm" << "1";
        QTest::newRow("keepwarm 0 is off") << QJsonObject{{"gpu_keepwarm", 0}} << geen << "nl" << "warm" << "0";
        // This flag follows another rule than gpu_keepwarm: its value is weighed as true or false
        // instead of being replaced by a default. Text such as "no" is on, and null is off.
        QTest::newRow("gate text no is on") << QJsonObject{{"advanced_gate", "no"}} << geen << "nl" << "poort" << "1";
        QTest::newRow("gate null is off") << QJsonObject{{"advanced_gate", QJsonValue::Null}} << geen << "nl" << "poort" << "0";
        // Unlike the Whisper model, this level is not checked against known names; an unfamiliar
        // one passes through unchanged.
        QTest::newRow("gpu level as found") << QJsonObject{{"gpu_perf", "turbo"}} << geen << "nl" << "gpu" << "turbo";
    }
    void readings()
    {
        QFETCH(QJsonObject, config);
        QFETCH(std::optional<QJsonObject>, mlx);
        QFETCH(QString, ui);
        QFETCH(QString, gelezen);
        QFETCH(QString, verwacht);
        const SysteemWaarden w = SysteemWaarden::lees(config, mlx, ui);
        const QMap<QString, QString> velden{
            {"taal", w.taal},
            {"whisper", w.whisperModel},
            {"eerste", QString::number(w.eersteWoord)},
            {"vertalen", QString::number(w.vertalen)},
            {"warm", QString::number(w.gpuWarm)},
            {"poort", QString::number(w.geavanceerdePoort)},
            {"gpu", w.gpuPerf},
        };
        // The order of the fields here must match the text in the "empty config" row; adding or
        // moving a field means changing both.
        const QString alles = QStringList{w.engine, w.whisperModel, w.taal, QString::number(w.livePreview),
                                          QString::number(w.vertalen), w.gpuPerf, QString::number(w.eersteWoord),
                                          w.leesModus, QString::number(w.gpuWarm), QString::number(w.geavanceerdePoort)}
                                  .join(' ');
        // The second argument is what QMap returns for an unknown key, which is how the "empty
        // config" row gets the full line.
        QCOMPARE(velden.value(gelezen, alles), verwacht);
    }

    // Whether the engine card's choice goes out: not while loading, not for a
    // missing or unavailable model, and not for the engine already named.
    void engineChoiceGuards_data()
    {
        QTest::addColumn<std::optional<QJsonObject>>("status");
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<bool>("laden");
        QTest::addColumn<bool>("gestuurd");
        const std::optional<QJsonObject> geen;
        const QJsonObject parakeetNu{{"engine", "parakeet_turbo"}};
        QTest::newRow("no status yet: sent") << geen << parakeetNu << false << true;
        QTest::newRow("loading: nothing") << geen << parakeetNu << true << false;
        QTest::newRow("model missing: nothing") << std::optional(status({motor("whisper_gpu", false, true)})) << parakeetNu
                                                << false << false;
        QTest::newRow("ready 0 counts as missing") << std::optional(status({motor("whisper_gpu", 0)})) << parakeetNu << false
                                                   << false;
        // Ready alone is not enough: an engine marked unavailable is refused even when its model
        // is there.
        QTest::newRow("unavailable: nothing") << std::optional(status({motor("whisper_gpu", true, false)})) << parakeetNu
                                              << false << false;
        // Missing flags do not block the choice; an entry with just an id counts as ready and
        // available.
        QTest::newRow("entry without flags: sent") << std::optional(status({QJsonObject{{"id", "whisper_gpu"}}})) << parakeetNu
                                                   << false << true;
        QTest::newRow("already the engine: nothing") << geen << QJsonObject{{"engine", "whisper_gpu"}} << false << false;
        QTest::newRow("config names an unknown engine: sent") << geen << QJsonObject{{"engine", "vosk"}} << false << true;
    }
    void engineChoiceGuards()
    {
        QFETCH(std::optional<QJsonObject>, status);
        QFETCH(QJsonObject, config);
        QFETCH(bool, laden);
        QFETCH(bool, gestuurd);
        // Nothing listens here: what is sent goes nowhere.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1")));
        // A failing QCOMPARE returns from the slot at once, so the base URL is reset by a guard
        // rather than by a last statement. Declared before m, the guard runs after m is destroyed.
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        // Must be declared before m, which is built on it: locals are destroyed in reverse order,
        // so it outlives m.
        SchermTijden tijden;
        MotorStaat m(tijden);
        m.zetModelStatus(status);
        m.neemConfig(config);
        // Each row asks for Whisper; the returned Boolean says whether the choice went out.
        QCOMPARE(SysteemSchrijven::kiesEngine(m, whisper, laden), gestuurd);
    }

    void spokenLanguages()
    {
        QCOMPARE(SpraakTalen::codes().size(), 100);
        // Gives the position of a name in the list, or -1 when it is missing. The cast keeps both
        // return types equal, as the lambda's deduced type requires.
        const auto plek = [](const QList<QPair<QString, QString>>& opties, const QString& naam) {
            for (qsizetype i = 0; i < opties.size(); ++i)
                if (opties.at(i).second == naam)
                    return i;
            return qsizetype(-1);
        };
        // The braces hold plain C strings; building a QString makes the comparison with "nl" below
        // compare text instead of pointers.
        for (const QString taal : {"nl", "en"}) {
            const QList<QPair<QString, QString>> opties = SpraakTalen::spraakTaalOpties(taal);
            QCOMPARE(opties.size(), 100);
            // Dutch and English lead the list in both interface languages, outside the
            // alphabetical order.
            QCOMPARE(opties.at(0).first, "nl");
            QCOMPARE(opties.at(1).first, "en");
            QCOMPARE(opties.at(0).second, taal == "nl" ? "Nederlands" : "Dutch");
        }
        // By letters, not code points: "Māori" stands between "Maltese" and "Marathi".
        const QList<QPair<QString, QString>> engels = SpraakTalen::spraakTaalOpties("en");
        // A missing name gives -1, which would pass as "before" any other. Checking the first name
        // is enough: a later one that is missing would be -1 and fail its own comparison.
        QVERIFY(plek(engels, "Maltese") >= 0);
        QVERIFY(plek(engels, "Maltese") < plek(engels, "Māori"));
        QVERIFY(plek(engels, "Māori") < plek(engels, "Marathi"));
        const QList<QPair<QString, QString>> nederlands = SpraakTalen::spraakTaalOpties("nl");
        const auto naam = [&](const QString& code) {
            for (const auto& [c, n] : nederlands)
                if (c == code)
                    return n;
            return QString();
        };
        QCOMPARE(naam("jw"), "Javaans");
        QCOMPARE(naam("de"), "Duits");
        QCOMPARE(SpraakTalen::taalNaam("de", "en"), "German");
        // Named and sorted in the interface language, whichever language the engine hears.
        const QList<QPair<QString, QString>> frans = SpraakTalen::spraakTaalOpties("fr");
        QCOMPARE(frans.at(0).second, "Néerlandais");
        QVERIFY(plek(frans, "Allemand") >= 0 && plek(frans, "Allemand") < plek(frans, "Espagnol"));
        // A code without a known name comes back unchanged, so the caller has text to show.
        QCOMPARE(SpraakTalen::taalNaam("qq", "nl"), "qq");
    }

    // Every interface language names the spoken languages in itself, the five
    // further ones from the program's own table, and the list stays in Dutch order.
    void spokenLanguageNames_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QStringList>("namen"); // of nl, en, de and jw
        QTest::newRow("nl") << "nl" << QStringList{"Nederlands", "Engels", "Duits", "Javaans"};
        QTest::newRow("en") << "en" << QStringList{"Dutch", "English", "German", "Javanese"};
        QTest::newRow("de") << "de" << QStringList{"Niederländisch", "Englisch", "Deutsch", "Javanisch"};
        QTest::newRow("fr") << "fr" << QStringList{"Néerlandais", "Anglais", "Allemand", "Javanais"};
        QTest::newRow("es") << "es" << QStringList{"Neerlandés", "Inglés", "Alemán", "Javanés"};
        QTest::newRow("it") << "it" << QStringList{"Olandese", "Inglese", "Tedesco", "Giavanese"};
        QTest::newRow("pt") << "pt" << QStringList{"Holandês", "Inglês", "Alemão", "Javanês"};
    }

    void spokenLanguageNames()
    {
        QFETCH(QString, taal);
        QFETCH(QStringList, namen);
        const QList<QPair<QString, QString>> opties = SpraakTalen::spraakTaalOpties(taal);
        QCOMPARE(opties.size(), 100);
        QMap<QString, QString> naam;
        for (const auto& [c, n] : opties)
            naam.insert(c, n);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. A code missing from the list yields an empty string here and so fails the
        // comparison.
        QCOMPARE((QStringList{naam["nl"], naam["en"], naam["de"], naam["jw"]}), namen);
        QCOMPARE(opties.at(0).second, namen.at(0));
        QCOMPARE(opties.at(1).second, namen.at(1));
        const QCollator nederlands{QLocale(QLocale::Dutch)};
        // Starts at 3 so that the first pair compared is 2 and 3: positions 0 and 1 are fixed for
        // Dutch and English and need not sort. Names that compare equal may stand side by side.
        for (qsizetype i = 3; i < opties.size(); ++i)
            QVERIFY2(nederlands.compare(opties.at(i - 1).second, opties.at(i).second) <= 0,
                     qPrintable(opties.at(i - 1).second + " > " + opties.at(i).second));
    }
};

QN_TEST_MAIN(TstSysteemRegels)

} // namespace tst_systeemregels

#include "tst_systeemregels.moc"
