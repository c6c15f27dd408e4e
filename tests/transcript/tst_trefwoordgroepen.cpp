// The keyword groups as the operator edits them: new groups and their colours and
// names, edits and deletes by id, words, presets, and ids that must stay unique.
#include "kit/StilleOmgevingen.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "platform/Bundel.h"
#include "core/JS.h"
#include "look/Palet.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace tst_trefwoordgroepen {

namespace {

// Records what the state asks of its surroundings and carries nothing out, so a test can count
// pushes and merges and compare them exactly.
struct NepOmgeving : StilleTrefwoorden {
    QList<QList<QJsonObject>> gestuurd;       // every keyword push
    QList<QStringList> woordenschat;          // every vocabulary merge
    // Keeps the last write per key, because insert replaces an earlier one. Reading with value()
    // gives an empty optional both for a key never written and for one written as empty.
    QMap<QString, std::optional<QString>> opgeslagen;
    QList<std::function<void(MotorUitslag)>> antwoorden; // what hears each push's outcome
    // Both lists grow by one per call, so gestuurd[i] and antwoorden[i] belong to the same push.
    // The callback is stored uncalled: until a test invokes it, the state sees a push that has had
    // no answer yet.
    void stuurTrefwoorden(const QList<QJsonObject>& g, std::optional<InstelSchrijver::Terug>,
                          std::function<void(MotorUitslag)> klaar) override
    {
        gestuurd << g;
        antwoorden << klaar;
    }
    void bewaar(const QString& k, const std::optional<QString>& w) override { opgeslagen.insert(k, w); }
    void voegToeAanWoordenschat(const QStringList& w) override { woordenschat << w; }
};

// Member order matters: staat is built from omgeving, tijden and nu, so these must be declared
// before it and are destroyed after it.
struct Opstelling {
    NepOmgeving omgeving;
    SchermTijden tijden;
    // The clock stands still unless a test raises it. Expected ids are derived from this value, so
    // a real clock would make them unpredictable.
    qint64 nuMs = 1'700'000'000'000;
    // Captures this, not the value, so that a later ++nuMs is seen at the next call.
    SchermNu nu = [this] { return QDateTime::fromMSecsSinceEpoch(nuMs); };
    TrefwoordStaat staat{omgeving, tijden, nu};

    // Reads the raw JSON list rather than the typed one, so tests can also compare fields that the
    // typed groups may not carry.
    QList<QJsonObject> groepen() const { return staat.trefwoordGroepenRuw.ongevolgd(); }
    // With an empty list the index is -1 and value() returns an empty object, so a comparison
    // fails instead of the test crashing.
    QJsonObject laatste() const { return groepen().value(groepen().size() - 1); }
    // Ids may be numbers or strings in the JSON; as text they can be compared and handed back to
    // the edit and delete calls. The number 5 becomes "5" and "x" stays "x".
    QString id(qsizetype i) const { return JS::idTekst(groepen().value(i).value("id")); }
};

// An entry that is not an object becomes an empty object, so the positions and the length of the
// array are kept.
QList<QJsonObject> objecten(const QJsonArray& a)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : a)
        uit << v.toObject();
    return uit;
}

// Leaves out sound, flash and fullscreen, since the tests that use it look at colour, name and
// count.
QJsonObject groepMetKleur(const QString& kleur, qint64 id)
{
    return QJsonObject{{"id", id}, {"name", "G"}, {"color", kleur}, {"words", QJsonArray{}}};
}

} // namespace

class TstTrefwoordGroepen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eersteGroep()
    {
        Opstelling o;
        o.staat.nieuweTrefwoordGroep();
        const QJsonObject g = o.laatste();
        // Compares the whole object, so an extra or missing field fails too. The outer parentheses
        // are needed because the macro would otherwise split its arguments at the commas inside
        // the braces.
        QCOMPARE(g, (QJsonObject{{"id", o.nuMs},
                                 {"name", "Groep 1"},
                                 {"color", "#E1A33F"},
                                 {"words", QJsonArray{}},
                                 {"sound", true},
                                 {"flash", true},
                                 {"fullscreen", false},
                                 {"flashMode", "line"}}));
        // Published whole: the typed list for the feed and the push to store and engine.
        QCOMPARE(o.staat.trefwoordGroepen.ongevolgd().size(), 1);
        // One push that holds the whole list, not just the new group; here the two are the same
        // because the list was empty.
        QCOMPARE(o.omgeving.gestuurd, (QList<QList<QJsonObject>>{{g}}));
        // A blank group has no words, so no vocabulary merge may be requested.
        QVERIFY(o.omgeving.woordenschat.isEmpty());
    }

    // The colour is the first in the palette that no group uses, or the one at count mod 10 once
    // all are taken. The number in the name is the count of existing groups plus one.
    void kleurEnNaam_data()
    {
        QTest::addColumn<QStringList>("kleuren");
        QTest::addColumn<QString>("verwacht");
        QTest::addColumn<QString>("naam");
        const QStringList palet = Palet::keuzeLijst();
        // The first palette colour and a later one are taken, so the choice falls on the second.
        // Two groups exist, hence "Groep 3".
        QTest::newRow("first free colour") << QStringList{"#E1A33F", "#B07C54"} << "#EE6A6F" << "Groep 3";
        // Colours are compared as exact text, so "#e1a33f" leaves "#E1A33F" free.
        QTest::newRow("lower case does not count as used") << QStringList{"#e1a33f"} << "#E1A33F" << "Groep 2";
        QTest::newRow("all ten used: position 10 mod 10") << palet << "#E1A33F" << "Groep 11";
        // The extra group repeats the first colour, so the palette is still fully used: 11 mod 10
        // is 1, the second colour.
        QTest::newRow("eleven groups: the second colour") << (palet + QStringList{"#E1A33F"}) << "#EE6A6F"
                                                           << "Groep 12";
    }

    void kleurEnNaam()
    {
        QFETCH(QStringList, kleuren);
        QFETCH(QString, verwacht);
        QFETCH(QString, naam);
        Opstelling o;
        QList<QJsonObject> lijst;
        // Numbers the groups from 1 upward so that none share an id.
        for (const QString& k : kleuren)
            lijst << groepMetKleur(k, lijst.size() + 1);
        o.staat.trefwoordGroepenUitRuw(lijst);
        o.staat.nieuweTrefwoordGroep();
        QCOMPARE(o.laatste().value("color").toString(), verwacht);
        QCOMPARE(o.laatste().value("name").toString(), naam);
    }

    // A new group is named in the interface language of the moment (Dutch and
    // English alike "Groep"); once made, the name is the operator's data and a
    // switch leaves it.
    void naamInDeTaal_data()
    {
        // The test loads one group beforehand, so each row expects the number 2 and differs in the
        // word alone.
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("naam");
        QTest::newRow("nl") << "nl" << "Groep 2";
        QTest::newRow("en") << "en" << "Groep 2";
        QTest::newRow("de") << "de" << "Gruppe 2";
        QTest::newRow("fr") << "fr" << "Groupe 2";
        QTest::newRow("es") << "es" << "Grupo 2";
        QTest::newRow("it") << "it" << "Gruppo 2";
        QTest::newRow("pt") << "pt" << "Grupo 2";
    }

    void naamInDeTaal()
    {
        QFETCH(QString, taal);
        QFETCH(QString, naam);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // A failing QCOMPARE returns from the function at once; the guard still puts the root back
        // then, so later tests do not inherit the staged one.
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        Opstelling o;
        o.staat.trefwoordGroepenUitRuw({groepMetKleur("#E1A33F", 1)});
        {
            // The inner scope ends the temporary language before the checks, so the name is
            // compared after the language has switched back.
            const TijdelijkeTaal t(taal);
            o.staat.nieuweTrefwoordGroep();
        }
        QCOMPARE(o.laatste().value("name").toString(), naam);
        // The typed list must carry the same name; index 1 is the new group, behind the one loaded
        // first.
        QCOMPARE(o.staat.trefwoordGroepen.ongevolgd().value(1).naam, naam);
    }

    // Names are counted, not made unique: with one group left the count gives 1 + 1, so a second
    // "Groep 2" appears. Names therefore cannot serve to tell groups apart; ids do that.
    void naamNaVerwijderen()
    {
        Opstelling o;
        o.staat.nieuweTrefwoordGroep();
        // Puts the next group in its own millisecond, so this test does not lean on how equal
        // clock values are handled.
        ++o.nuMs;
        o.staat.nieuweTrefwoordGroep();
        o.staat.verwijderTrefwoordGroep(o.id(0));
        ++o.nuMs;
        o.staat.nieuweTrefwoordGroep();
        // Beside the remaining "Groep 2", named by the count again.
        QCOMPARE(o.groepen().size(), 2);
        QCOMPARE(o.groepen()[0].value("name").toString(), QStringLiteral("Groep 2"));
        QCOMPARE(o.groepen()[1].value("name").toString(), QStringLiteral("Groep 2"));
    }

    // Each row lists the preset, the fields that matter for it, and the words expected in the
    // vocabulary. An empty last column means that no merge is requested at all.
    void uitPreset_data()
    {
        QTest::addColumn<QJsonObject>("preset");
        QTest::addColumn<QJsonObject>("verwacht"); // fields of the new group
        QTest::addColumn<QStringList>("woordenschat");
        QTest::newRow("empty name: default name")
            << QJsonObject{{"name", ""}, {"words", QJsonArray{"Go"}}, {"color", "#FF6B6B"}}
            << QJsonObject{{"name", "Groep 1"}, {"color", "#FF6B6B"}, {"words", QJsonArray{"Go"}}, {"sound", true}}
            << QStringList{"Go"};
        // "blink" is not a known mode, so the mode follows from fullscreen: true gives "screen".
        // The missing colour is filled in as for a blank group.
        QTest::newRow("unknown mode, fullscreen: screen")
            << QJsonObject{{"name", "Band"}, {"words", QJsonArray{}}, {"flashMode", "blink"}, {"fullscreen", true},
                           {"sound", false}}
            << QJsonObject{{"name", "Band"}, {"flashMode", "screen"}, {"fullscreen", true}, {"sound", false},
                           {"color", "#E1A33F"}}
            << QStringList{};
        // A string under "words" is not a list, and then the whole preset is ignored: even its
        // name "Band" gives way to "Groep 1".
        QTest::newRow("no word list: blank group, no merge")
            << QJsonObject{{"name", "Band"}, {"words", "go"}}
            << QJsonObject{{"name", "Groep 1"}, {"words", QJsonArray{}}, {"flashMode", "line"}} << QStringList{};
        // Unlike a word typed into a group, preset words are not trimmed, lower-cased or stripped
        // of duplicates, neither in the group nor in the vocabulary.
        QTest::newRow("words kept as they are")
            << QJsonObject{{"name", "Cues"}, {"words", QJsonArray{" Stand By", "go", "go"}}}
            << QJsonObject{{"words", QJsonArray{" Stand By", "go", "go"}}} << QStringList{" Stand By", "go", "go"};
    }

    void uitPreset()
    {
        QFETCH(QJsonObject, preset);
        QFETCH(QJsonObject, verwacht);
        QFETCH(QStringList, woordenschat);
        Opstelling o;
        o.staat.nieuweTrefwoordGroep(preset);
        const QJsonObject g = o.laatste();
        // Checks just the keys the row names, and reports the key on failure so it is clear which
        // field differed.
        for (auto it = verwacht.begin(); it != verwacht.end(); ++it)
            QVERIFY2(g.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(g.value("id").toInteger(), o.nuMs);
        // No stored answer is called here, so the merge must come at once, without waiting for the
        // engine as a typed word does.
        QCOMPARE(o.omgeving.woordenschat,
                 woordenschat.isEmpty() ? QList<QStringList>{} : QList<QStringList>{woordenschat});
    }

    void velden_data()
    {
        QTest::addColumn<QJsonObject>("velden");
        // Both fields are stored as given: fullscreen does not turn "both" into "screen" when a
        // group is edited.
        QTest::newRow("flash mode both") << QJsonObject{{"flashMode", "both"}, {"fullscreen", true}};
        // The spaces stay in the group; trimming happens when a group is saved as a preset.
        QTest::newRow("name untrimmed") << QJsonObject{{"name", " Band "}};
    }

    void velden()
    {
        QFETCH(QJsonObject, velden);
        Opstelling o;
        // The numeric id 7 must be found by the text "7", and the unknown field "extra" must
        // survive the edit.
        const QJsonObject vreemd{{"id", 7}, {"name", "A"}, {"extra", "kept"}};
        o.staat.trefwoordGroepenUitRuw({vreemd, QJsonObject{{"id", 8}, {"name", "B"}}});
        o.staat.werkTrefwoordGroepBij("7", velden);
        QJsonObject verwacht = vreemd;
        for (auto it = velden.begin(); it != velden.end(); ++it)
            verwacht.insert(it.key(), it.value());
        // The neighbour with id 8 must come through untouched, without default fields being added
        // to it.
        QCOMPARE(o.groepen(), (QList<QJsonObject>{verwacht, QJsonObject{{"id", 8}, {"name", "B"}}}));
        // A call that matches nothing still publishes the list unchanged.
        o.staat.werkTrefwoordGroepBij("9", velden);
        // One push for the edit and one for the call that matched nothing. Loading the list made
        // none, or the count would be 3.
        QCOMPARE(o.omgeving.gestuurd.size(), 2);
        QCOMPARE(o.omgeving.gestuurd.last(), o.groepen());
    }

    // The group stores the trimmed, lower-case form, while the vocabulary gets the trimmed word in
    // the case it was typed.
    void woorden_data()
    {
        QTest::addColumn<QStringList>("woorden");
        QTest::addColumn<QString>("invoer");
        QTest::addColumn<bool>("geleegd");
        QTest::addColumn<QStringList>("daarna");
        QTest::addColumn<QStringList>("woordenschat");
        QTest::newRow("trimmed, lower-cased; typed case to the vocabulary")
            << QStringList{} << "  Stage Left \n" << true << QStringList{"stage left"} << QStringList{"Stage Left"};
        // The return value is true for a duplicate too; it does not mean that the group changed.
        QTest::newRow("already there: group unchanged, merge still runs")
            << QStringList{"go"} << "GO" << true << QStringList{"go"} << QStringList{"GO"};
        // The same letter as one code point and as e plus a combining accent. They count as equal,
        // so the group keeps its stored form and the vocabulary receives the typed one.
        QTest::newRow("composed and decomposed forms are one word")
            << QStringList{QString::fromUtf8("caf\u00e9")} << QString::fromUtf8("cafe\u0301") << true
            << QStringList{QString::fromUtf8("caf\u00e9")} << QStringList{QString::fromUtf8("cafe\u0301")};
        QTest::newRow("blank: nothing at all") << QStringList{"go"} << "   " << false << QStringList{"go"}
                                               << QStringList{};
    }

    void woorden()
    {
        QFETCH(QStringList, woorden);
        QFETCH(QString, invoer);
        QFETCH(bool, geleegd);
        QFETCH(QStringList, daarna);
        QFETCH(QStringList, woordenschat);
        Opstelling o;
        o.staat.trefwoordGroepenUitRuw({QJsonObject{{"id", 1}, {"words", QJsonArray::fromStringList(woorden)}}});
        QCOMPARE(o.staat.voegWoordToe("1", invoer), geleegd);
        QCOMPARE(o.groepen()[0].value("words").toArray(), QJsonArray::fromStringList(daarna));
        // A push is expected just when the word list changed, so the duplicate and the blank row
        // expect none.
        QCOMPARE(o.omgeving.gestuurd.size(), daarna == woorden ? 0 : 1);
        // A push means the merge is still waiting, and calling the stored answer with genomen
        // releases it. The duplicate row makes no push, so its merge must already have happened
        // and is caught by the last check.
        if (!o.omgeving.antwoorden.isEmpty()) {
            // A word new to its group reaches the vocabulary once the engine took the group's words.
            QVERIFY(o.omgeving.woordenschat.isEmpty());
            o.omgeving.antwoorden.first()(MotorUitslag::genomen);
        }
        QCOMPARE(o.omgeving.woordenschat,
                 woordenschat.isEmpty() ? QList<QStringList>{} : QList<QStringList>{woordenschat});
    }

    void woordVerwijderen()
    {
        Opstelling o;
        o.staat.trefwoordGroepenUitRuw({QJsonObject{{"id", 1}, {"words", QJsonArray{"go", "hold", "go"}}}});
        // Removal goes by position, not by text: index 2 takes the second "go" and leaves the
        // first.
        o.staat.verwijderWoord("1", 2);
        QCOMPARE(o.groepen()[0].value("words").toArray(), (QJsonArray{"go", "hold"}));
        // Taking a word out of a group asks for no vocabulary merge.
        QVERIFY(o.omgeving.woordenschat.isEmpty());
    }

    // Records that share an id would be renamed and deleted together.
    void uniekeIds_data()
    {
        QTest::addColumn<QJsonArray>("ruw");
        QTest::addColumn<QStringList>("ids");
        // Must equal the start value of Opstelling::nuMs, since the expected ids are computed from
        // it.
        const qint64 nu = 1'700'000'000'000;
        QTest::newRow("no ids: fresh, increasing")
            << QJsonArray{QJsonObject{{"name", "A"}}, QJsonObject{{"name", "B"}}}
            << QStringList{QString::number(nu), QString::number(nu + 1)};
        // The first holder keeps 5 and the second gets the clock value. The string id "x" is valid
        // and stays.
        QTest::newRow("the second of a duplicate")
            << QJsonArray{QJsonObject{{"id", 5}}, QJsonObject{{"id", 5}}, QJsonObject{{"id", "x"}}}
            << QStringList{"5", QString::number(nu), "x"};
        // A null id counts as missing. The clock alone would give an id below the highest one
        // present, so the new id is that highest plus one: nu + 50 gives nu + 51.
        QTest::newRow("above an id from the future")
            << QJsonArray{QJsonObject{{"id", double(nu + 50)}}, QJsonObject{{"id", QJsonValue::Null}}}
            << QStringList{QString::number(nu + 50), QString::number(nu + 51)};
    }

    void uniekeIds()
    {
        QFETCH(QJsonArray, ruw);
        QFETCH(QStringList, ids);
        Opstelling o;
        o.staat.publiceerGroepen(objecten(ruw));
        QStringList gekregen;
        for (qsizetype i = 0; i < o.groepen().size(); ++i)
            gekregen << o.id(i);
        QCOMPARE(gekregen, ids);
        // The engine and the store get the same ids the screen holds.
        QCOMPARE(o.omgeving.gestuurd.last(), o.groepen());

        // Editing one of two former twins leaves the other alone.
        o.staat.werkTrefwoordGroepBij(ids[1], {{"name", "Edited"}});
        // Some rows have groups without a name; their undefined value also differs from "Edited",
        // so the check holds for them as well.
        QCOMPARE(o.groepen()[0].value("name") == QJsonValue("Edited"), false);
    }

    // The clock does not move between the two calls, so the second group cannot simply take the
    // clock value as its id. With equal ids the delete would remove both and leave 0 instead of 1.
    void tweeGroepenInEenMilliseconde()
    {
        Opstelling o;
        o.staat.nieuweTrefwoordGroep();
        o.staat.nieuweTrefwoordGroep();
        QVERIFY(o.id(0) != o.id(1));
        o.staat.verwijderTrefwoordGroep(o.id(0));
        QCOMPARE(o.groepen().size(), 1);
    }

    void preset_data()
    {
        QTest::addColumn<QJsonObject>("groep");
        QTest::addColumn<QJsonObject>("verwacht"); // without id
        // The name is trimmed but the words stay as they are, "Go" beside "go". With fullscreen
        // absent it becomes false, and the mode becomes "line".
        QTest::newRow("trimmed name, flags default true")
            << QJsonObject{{"id", 3}, {"name", " Band "}, {"words", QJsonArray{"Go", "go"}}, {"color", "#E4572E"}}
            << QJsonObject{{"name", "Band"}, {"words", QJsonArray{"Go", "go"}}, {"sound", true}, {"flash", true},
                           {"fullscreen", false}, {"flashMode", "line"}, {"color", "#E4572E"}};
        // A name that is blank after trimming becomes "Preset", and fullscreen without a mode
        // gives "screen". A missing colour stays missing: no colour key is written.
        QTest::newRow("blank name, fullscreen without mode, no colour")
            << QJsonObject{{"name", "  "}, {"fullscreen", true}, {"sound", false}}
            << QJsonObject{{"name", "Preset"}, {"words", QJsonArray{}}, {"sound", false}, {"flash", true},
                           {"fullscreen", true}, {"flashMode", "screen"}};
    }

    void preset()
    {
        QFETCH(QJsonObject, groep);
        QFETCH(QJsonObject, verwacht);
        Opstelling o;
        o.staat.bewaarAlsPreset(groep);
        QJsonObject p = o.staat.trefwoordPresets.ongevolgd().value(0);
        // take() removes the id while checking it, so the rest can be compared as a whole with the
        // row.
        QCOMPARE(p.take("id").toInteger(), o.nuMs);
        QCOMPARE(p, verwacht);
        // Saving a preset does not change the groups, so nothing may be pushed.
        QVERIFY(o.omgeving.gestuurd.isEmpty());
    }

    // "BAND" replaces "Band" because names match regardless of case. The old preset goes and the
    // new one is added at the end, giving Other, BAND.
    void presetVervangtOpNaam()
    {
        Opstelling o;
        o.staat.bewaarAlsPreset({{"name", "Band"}});
        o.staat.bewaarAlsPreset({{"name", "Other"}});
        // The clock now reads the value that "Other" already has as its id, because it was saved
        // in the same millisecond as "Band" and moved up by one. "BAND" thus needs yet another id,
        // or the delete below would take both.
        ++o.nuMs;
        o.staat.bewaarAlsPreset({{"name", "BAND"}});
        const auto presets = o.staat.trefwoordPresets.ongevolgd();
        QCOMPARE(presets.size(), 2);
        QCOMPARE(presets[1].value("name").toString(), QStringLiteral("BAND"));
        const auto opgeslagen = QJsonDocument::fromJson(o.omgeving.opgeslagen.value("qn_hlPresets")->toUtf8()).array();
        // What was stored must read back as the same list, in the same order, as the one in
        // memory.
        QCOMPARE(objecten(opgeslagen), presets);

        // Loading twice: two groups, different ids; deleting the preset leaves them.
        o.staat.nieuweTrefwoordGroep(presets[1]);
        o.staat.nieuweTrefwoordGroep(presets[1]);
        QVERIFY(o.id(0) != o.id(1));
        o.staat.verwijderPreset(JS::idTekst(presets[1].value("id")));
        QCOMPARE(o.staat.trefwoordPresets.ongevolgd().size(), 1);
        QCOMPARE(o.groepen().size(), 2);
        // An exact text comparison works because QJsonObject keeps its keys sorted. The id ends in
        // 1 since "Other" was the second preset saved in the first millisecond.
        QCOMPARE(o.omgeving.opgeslagen.value("qn_hlPresets"), std::optional<QString>(R"([{"flash":true,"flashMode":"line","fullscreen":false,"id":1700000000001,"name":"Other","sound":true,"words":[]}])"));
    }
};

QN_TEST_MAIN(TstTrefwoordGroepen)
} // namespace tst_trefwoordgroepen
#include "tst_trefwoordgroepen.moc"
