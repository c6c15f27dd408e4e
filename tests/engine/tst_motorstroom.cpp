#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"

#include <QTest>

#include <cmath>

namespace tst_motorstroom {

// The event stream: framing, the snapshot every connection starts with,
// broadcasts, the talk simulator and what happens to slow readers; and the
// level stream with its scripted faults.
class TstMotorstroom : public QObject {
    Q_OBJECT

private:
    // The body cut at its blank lines; an unfinished tail is left out.
    static QList<QByteArray> blokken(const QByteArray& ruw)
    {
        // For "a\n\nb\n\nc" the blank lines are found at 1 and 4, which gives the blocks a and b.
        // The c is dropped, as the rest of it may still be on its way.
        QList<QByteArray> b;
        qsizetype begin = 0;
        for (qsizetype eind = ruw.indexOf("\n\n"); eind >= 0; eind = ruw.indexOf("\n\n", begin)) {
            b << ruw.mid(begin, eind - begin);
            begin = eind + 2;
        }
        return b;
    }

    // Every block is one `data:` line holding one compact JSON object with a
    // text type, or a keep-alive comment. Returns the first block that is not.
    static QByteArray verkeerdBlok(const QByteArray& ruw)
    {
        for (const QByteArray& blok : blokken(ruw)) {
            if (blok == ": keepalive")
                continue;
            // Skips the six characters of "data: ". For a shorter block nothing is left, which
            // does not parse as an object, so the block is reported.
            const QByteArray json = blok.mid(6);
            const QJsonDocument doc = QJsonDocument::fromJson(json);
            // Writing the parsed object again must give the same bytes, which catches spare spaces
            // and keys out of Qt's sorted order. The test on line breaks refuses an event spread
            // over several lines.
            if (!blok.startsWith("data: {") || blok.contains('\n') || blok.contains('\r') || !doc.isObject()
                || !doc.object().value("type").isString() || doc.toJson(QJsonDocument::Compact) != json)
                return blok;
        }
        // An empty result means all is well, and raw data without a finished block gives it too.
        // Callers therefore wait for events first.
        return {};
    }

    static QStringList typen(const QList<QJsonObject>& gebeurtenissen)
    {
        QStringList t;
        for (const QJsonObject& g : gebeurtenissen)
            t << g.value("type").toString();
        return t;
    }

private Q_SLOTS:
    void momentopnameBijVerbinden()
    {
        StandIn motor;
        // A minute of loading outlasts this test, so the greeting is certain to say "loading".
        motor.zetScenario({{"load_ms", 60000}});
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        QCOMPARE(stroom.status(), 200);
        QCOMPARE(stroom.header("Content-Type"), QByteArray("text/event-stream"));
        QCOMPARE(stroom.header("Transfer-Encoding"), QByteArray("chunked"));
        QVERIFY(stroom.wachtOpAantal(5));

        // Nothing, not even a comment, may come before the first event.
        QVERIFY(stroom.ruw().startsWith("data: {"));
        QVERIFY2(verkeerdBlok(stroom.ruw()).isEmpty(), verkeerdBlok(stroom.ruw()).constData());
        const QList<QJsonObject> g = stroom.gebeurtenissen();
        // Other tests build on this order: they read the engine state at index 1 and search for
        // new events from index 5.
        QCOMPARE(typen(g), QStringList({"config", "engine", "transcribe", "mic", "perf"}));
        QCOMPARE(g[0].value("channels"), QJsonValue(QJsonArray()));
        QCOMPARE(g[0].value("vocab"), QJsonValue(QJsonArray()));
        QCOMPARE(g[0].value("rawConfig").toObject().value("lang"), QJsonValue("nl"));
        // Compares the whole object, so an extra field fails as well.
        QCOMPARE(g[1], QJsonObject({{"type", "engine"}, {"state", "loading"}}));
        QCOMPARE(g[2], QJsonObject({{"type", "transcribe"}, {"on", true}}));
        QCOMPARE(g[3], QJsonObject({{"type", "mic"}, {"status", "granted"}}));
        QCOMPARE(g[4], QJsonObject({{"type", "perf"}, {"state", "ok"}}));
    }

    void keepaliveCommentaar()
    {
        StandIn motor;
        motor.zetScenario({{"keepalive_ms", 30}});
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        // Counted in the raw text, because a comment is not an event: the number of events must
        // stay at five below.
        QVERIFY(stroom.wachtOp([&] { return stroom.ruw().count(": keepalive\n\n") >= 2; }));
        QCOMPARE(stroom.gebeurtenissen().size(), 5);
        QVERIFY2(verkeerdBlok(stroom.ruw()).isEmpty(), verkeerdBlok(stroom.ruw()).constData());
    }

    void motorLaadtEnWordtKlaar()
    {
        StandIn motor;
        // Loading ends when the test says so, not after a time a loaded machine may overrun.
        motor.zetScenario({{"load_ms", 600000}});
        QVERIFY(motor.start());
        RuweStroom vroeg(motor.poort());
        QVERIFY(vroeg.open());
        QVERIFY(vroeg.wachtOpAantal(5));
        QCOMPARE(vroeg.gebeurtenissen()[1].value("state"), QJsonValue("loading"));
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"engine", QJsonObject{{"state", "ready"}}}}).status, 200);
        // Searching from 5 skips the greeting, which has an engine event of its own at index 1
        // that says "loading".
        const auto klaar = vroeg.wachtOpType("engine", 5);
        QVERIFY(klaar);
        QCOMPARE(*klaar, QJsonObject({{"type", "engine"}, {"state", "ready"}}));

        // A stream opened later must find the new state in its greeting: the change is kept as
        // well as sent round.
        RuweStroom laat(motor.poort());
        QVERIFY(laat.open());
        QVERIFY(laat.wachtOpAantal(5));
        QCOMPARE(laat.gebeurtenissen()[1].value("state"), QJsonValue("ready"));
    }

    void zonderLaadtijdGroetDeEersteStroomKlaar()
    {
        // Ready before it listens: a stream must never see the engine turn
        // ready after its greeting, as an event the test did not cause.
        StandIn motor;
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpAantal(5));
        QCOMPARE(stroom.gebeurtenissen()[1], QJsonObject({{"type", "engine"}, {"state", "ready"}}));
    }

    void elkeStroomEigenMomentopnameEnAllesVoorIedereen()
    {
        StandIn motor;
        QVERIFY(motor.start());
        RuweStroom een(motor.poort());
        RuweStroom twee(motor.poort());
        QVERIFY(een.open());
        QVERIFY(een.wachtOpAantal(5));
        // Opened after the first stream has had its greeting. If this second snapshot also went to
        // the first stream, that one would count more than the six events expected below.
        QVERIFY(twee.open());
        QVERIFY(twee.wachtOpAantal(5));

        // U+2028 and U+2029 end a line for some readers, so they travel escaped.
        const QString tekst = QString::fromUtf8("een\u2028twee\u2029drie");
        // The time is far beyond a 32-bit integer but below 2^53, so a double carries it exactly
        // and the comparison further down can be strict.
        const QJsonObject chat{{"type", "chat"}, {"text", tekst}, {"from", "Regie"}, {"ts", 1700000000000.0}};
        QCOMPARE(motor.post("/_sim/emit", chat).status, 200);
        for (RuweStroom* s : {&een, &twee}) {
            const auto ontvangen = s->wachtOpType("chat", 5);
            QVERIFY(ontvangen);
            QCOMPARE(*ontvangen, chat);
            // Five greeting events and one chat: it arrives once on each stream.
            QCOMPARE(s->gebeurtenissen().size(), 6);
            QVERIFY(s->ruw().contains("een\\u2028twee\\u2029drie"));
            // These are the UTF-8 bytes of U+2028, and on the next line those of U+2029. The raw
            // stream may hold the backslash form only, while the parsed text still equals the
            // original.
            QVERIFY(!s->ruw().contains("\xE2\x80\xA8"));
            QVERIFY(!s->ruw().contains("\xE2\x80\xA9"));
        }
    }

    void stromenSluitenOpVerzoek()
    {
        StandIn motor;
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpAantal(5));
        QCOMPARE(motor.post("/_sim/close_streams", QByteArray()).status, 200);
        QVERIFY(stroom.wachtOpEinde());
        // The last chunk marks a proper end of the body, and the blank line below shows that no
        // event was cut in two. A reader that is too slow loses its stream without that chunk.
        QVERIFY(stroom.laatsteChunkGezien());
        QVERIFY(stroom.ruw().endsWith("\n\n"));

        // Closing the streams must not stop the engine from taking new ones.
        RuweStroom opnieuw(motor.poort());
        QVERIFY(opnieuw.open());
        QVERIFY(opnieuw.wachtOpAantal(5));
        QCOMPARE(opnieuw.gebeurtenissen()[0].value("type"), QJsonValue("config"));
    }

    void niveausVoorElkeLezer()
    {
        // Every reader gets its own stream of full snapshots of the named speakers.
        StandIn motor;
        motor.scenario().insert("levels_every_ms", 10);
        QVERIFY(motor.start());
        // Three cases in one list: a name with spaces around it that has to come back trimmed, a
        // speaker without a threshold who gets -60, and an empty name that must not appear.
        const QJsonArray sprekers{QJsonObject{{"name", " Regie "}, {"gate_threshold_db", -40}},
                                  QJsonObject{{"name", "Licht"}}, QJsonObject{{"name", ""}}};
        QCOMPARE(motor.post("/configure", QJsonObject{{"speakers", sprekers}}).status, 200);
        RuweStroom een(motor.poort(), "/levels");
        RuweStroom twee(motor.poort(), "/levels");
        for (RuweStroom* s : {&een, &twee}) {
            QVERIFY(s->open());
            QCOMPARE(s->status(), 200);
            QCOMPARE(s->header("Content-Type"), QByteArray("text/event-stream"));
        }
        for (RuweStroom* s : {&een, &twee}) {
            QVERIFY(s->wachtOpAantal(3));
            // Checks all snapshots received so far and not just the last, since each has to name
            // both speakers in full.
            for (const QJsonObject& g : s->gebeurtenissen()) {
                QCOMPARE(g.keys(), QStringList{"levels"});
                const QJsonArray niveaus = g.value("levels").toArray();
                QStringList namen;
                for (const QJsonValue& v : niveaus) {
                    const QJsonObject n = v.toObject();
                    namen << n.value("name").toString();
                    const double rms = n.value("rms").toDouble();
                    QVERIFY(rms > 0 && rms <= 1);
                    const double drempel = n.value("thresh_db").toDouble();
                    // namen.last() is the speaker added a few lines up, in this same round of the
                    // loop.
                    QCOMPARE(drempel, namen.last() == "Regie" ? -40.0 : -60.0);
                    // An rms of 0.01 is 20 * log10(0.01) = -40 dB. That is not above Regie's
                    // threshold of -40, so the gate is closed, but it is above -60 and so opens
                    // Licht's. The check that rms is above 0 keeps the logarithm finite.
                    QCOMPARE(n.value("gate_open"), QJsonValue(20 * std::log10(rms) > drempel));
                }
                // The order is that of the configuration, with the nameless speaker left out.
                QCOMPARE(namen, (QStringList{"Regie", "Licht"}));
            }
        }
        QCOMPARE(motor.post("/_sim/close_streams", QByteArray()).status, 200);
        for (RuweStroom* s : {&een, &twee}) {
            QVERIFY(s->wachtOpEinde());
            QVERIFY(s->laatsteChunkGezien());
        }
    }

    void niveausVolgenSpraak()
    {
        // Nobody speaking is room noise under the usual gate, so lamps stay dark
        // at rest; speech swings across the gate.
        StandIn motor;
        motor.scenario().insert("levels_every_ms", 10);
        QVERIFY(motor.start());
        QCOMPARE(motor.post("/configure", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Regie"}}}}}).status, 200);
        RuweStroom stroom(motor.poort(), "/levels");
        QVERIFY(stroom.open());
        // Gives the highest level in dB among the snapshots from index vanaf on, or -200 when
        // there are none yet. An rms of 0.1 counts as -20.
        const auto luidste = [&](qsizetype vanaf) {
            double db = -200;
            const QList<QJsonObject> g = stroom.gebeurtenissen();
            for (qsizetype i = vanaf; i < g.size(); ++i)
                for (const QJsonValue& n : g[i].value("levels").toArray())
                    db = std::max(db, 20 * std::log10(n.toObject().value("rms").toDouble()));
            return db;
        };
        // Twenty snapshots at one per 10 ms cover about a fifth of a second of rest.
        QVERIFY(stroom.wachtOpAantal(20));
        QVERIFY(luidste(0) < -60);
        bool gehoord = false;
        // The level swings while someone speaks, so five snapshots may happen to fall in a quiet
        // stretch. The loop therefore sends a new result up to 20 times and stops as soon as one
        // window rises above the gate.
        for (int poging = 0; poging < 20 && !gehoord; ++poging) {
            // Noted before the result is sent, so that this try does not look at snapshots from
            // before it.
            const qsizetype vanaf = stroom.gebeurtenissen().size();
            QCOMPARE(motor.post("/_sim/emit", QJsonObject{{"type", "result"}, {"ch", 1}, {"text", "Go"}}).status, 200);
            QVERIFY(stroom.wachtOpAantal(int(vanaf) + 5));
            gehoord = luidste(vanaf) > -60;
        }
        QVERIFY(gehoord);
    }

    void niveauScript_data()
    {
        // The scripted writes go out as they are, however they are cut, up to the end asked for.
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<QByteArray>("ruw");
        // The pieces mix line endings, a field name in capitals, a comment, a letter of two bytes
        // and an end without a blank line. An engine that parsed or tidied them would change the
        // bytes.
        const QJsonArray script{"data: {\"levels\":[]}\r\n", "DATA: x\n: y\n\n",
                                "data: {\"levels\":[{\"name\":\"é\"}]}\n"};
        // levels_close_after counts writes: with 2, the third piece of the script never goes out.
        QTest::newRow("ends after two writes") << QJsonObject{{"levels_script", script}, {"levels_close_after", 2}}
                                               << QByteArray("data: {\"levels\":[]}\r\nDATA: x\n: y\n\n");
        // The cuts may fall inside a character. Counted from the start of the third write, the é
        // takes bytes 26 and 27, so pieces of three part it between 24 to 26 and 27 to 29.
        QTest::newRow("in pieces of three bytes")
            << QJsonObject{{"levels_script", script}, {"levels_close_after", 3}, {"levels_split_bytes", 3}}
            << QByteArray("data: {\"levels\":[]}\r\nDATA: x\n: y\n\ndata: {\"levels\":[{\"name\":\"\xC3\xA9\"}]}\n");
        // With 0 the stream ends before its first write, yet it still has to end properly, with
        // the last chunk.
        QTest::newRow("ends at once") << QJsonObject{{"levels_close_after", 0}} << QByteArray();
    }

    void niveauScript()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(QByteArray, ruw);
        StandIn motor;
        // Added for all rows, so that the scripted writes follow each other quickly.
        scenario.insert("levels_every_ms", 1);
        motor.zetScenario(scenario);
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort(), "/levels");
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpEinde());
        QVERIFY(stroom.laatsteChunkGezien());
        // Compares the body as a whole, since these scripted bytes need not form valid events.
        QCOMPARE(stroom.ruw(), ruw);
    }

    void niveauStatus()
    {
        StandIn motor;
        motor.scenario().insert("levels_status", 500);
        QVERIFY(motor.start());
        const StandIn::Antwoord a = motor.get("/levels");
        QCOMPARE(a.status, 500);
        QCOMPARE(a.json().value("ok"), QJsonValue(false));
        // Closing after one write is what lets the next request finish: get() on a level stream
        // without an end would not get a complete answer.
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"levels_status", 200}, {"levels_close_after", 1}}).status, 200);
        QCOMPARE(motor.get("/levels").status, 200);
    }

    void zegSpeeltEenRegel()
    {
        StandIn motor;
        motor.zetScenario({{"talk", false}, {"talk_every_ms", 100}, {"load_ms", 0}});
        QVERIFY(motor.start());
        // A test line plays whatever the timer and the transcription switch say.
        QCOMPARE(motor.post("/transcribe", QJsonObject{{"on", false}}).status, 200);
        // Opened after the switch was turned off, so that its event is not on this stream and the
        // line starts at index 5.
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpAantal(5));

        const QString zin = "Standby lights cue 42";
        const StandIn::Antwoord a =
            motor.post("/_sim/say", QJsonObject{{"ch", "Regie"}, {"text", zin}, {"note", true}});
        QCOMPARE(a.status, 200);
        // A line starts with speaking on and ends with speaking off, so two such events mean it is
        // complete.
        QVERIFY(stroom.wachtOp([&] { return typen(stroom.gebeurtenissen()).count("speaking") == 2; }));

        const QList<QJsonObject> regel = stroom.gebeurtenissen().mid(5);
        const QStringList t = typen(regel);
        // Speaking on, one or two interims, the result and speaking off make four or five events.
        QVERIFY2(t.size() >= 4 && t.size() <= 5, qPrintable(t.join(',')));
        QCOMPARE(regel.first(), QJsonObject({{"type", "speaking"}, {"ch", "Regie"}, {"active", true}}));
        QCOMPARE(regel.last(), QJsonObject({{"type", "speaking"}, {"ch", "Regie"}, {"active", false}}));
        QString vorige;
        // Takes what lies between speaking on and the result. With five events that is two items
        // from index 1; the result and speaking off stay out.
        for (const QJsonObject& i : regel.mid(1, regel.size() - 3)) {
            QCOMPARE(i.value("type"), QJsonValue("interim"));
            QCOMPARE(i.value("ch"), QJsonValue("Regie"));
            const QString tekst = i.value("text").toString();
            // The text grows from the start of the sentence, and committed repeats the text of the
            // interim before it. After an interim "Standby", for example, the next must be longer
            // and carry "Standby" as committed; the first one carries an empty text.
            QVERIFY(zin.startsWith(tekst) && tekst.size() > vorige.size());
            QCOMPARE(i.value("committed").toString(), vorige);
            QVERIFY(i.value("off").isDouble());
            vorige = tekst;
        }
        const QJsonObject resultaat = regel[regel.size() - 2];
        QCOMPARE(resultaat.value("type"), QJsonValue("result"));
        QCOMPARE(resultaat.value("text"), QJsonValue(zin));
        QCOMPARE(resultaat.value("note"), QJsonValue(true));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(resultaat.value("ts").toString()).hasMatch());
        QVERIFY(resultaat.value("off").isDouble() && resultaat.value("off").toDouble() >= 0);
        const QJsonValue mid = resultaat.value("mid");
        // toInteger() gives its default of 0 for a number with a fraction, so the equality holds
        // for whole numbers only.
        QVERIFY(mid.isDouble() && mid.toDouble() == double(mid.toInteger()));
        // The answer to the request carries the same number, which lets a caller find its own line
        // on the stream.
        QCOMPARE(mid, a.json().value("mid"));

        const StandIn::Antwoord tweede = motor.post("/_sim/say", QJsonObject{{"ch", "Licht"}, {"text", "Go"}});
        QCOMPARE(tweede.json().value("mid").toInteger(), mid.toInteger() + 1);
        // Starts past the greeting and the whole first line, so that the first result is not found
        // again.
        const auto laatste = stroom.wachtOpType("result", 5 + int(regel.size()));
        QVERIFY(laatste);
        // Without a note in the request the key is absent, and not present as false.
        QVERIFY(!laatste->contains("note"));
    }

    void praatsimulatorSpeeltRegelsNaElkaar()
    {
        StandIn motor;
        motor.zetScenario({{"demo", true}, {"talk", true}, {"talk_every_ms", 40}, {"load_ms", 0}, {"seed", 7}});
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        // Waits for four results because the first and the last line may be incomplete on this
        // stream; two whole ones are then left to check.
        QVERIFY(stroom.wachtOp([&] { return stroom.vanType("result").size() >= 4; }, 5000));

        const QList<QJsonObject> alle = stroom.gebeurtenissen();
        QStringList kanalen;
        for (const QJsonValue& k : alle[0].value("channels").toArray())
            kanalen << k.toObject().value("id").toString();
        QCOMPARE(kanalen.size(), 3);

        // Lines never overlap: speaking on, 3 to 6 interims, the result, speaking off.
        // The engine may have been talking before the stream connected: start at the
        // first line that begins on it.
        qsizetype begin = 0;
        // Skips the greeting and whatever remains of a line that was already going, up to the
        // first speaking event with active true.
        while (begin < alle.size()
               && !(alle[begin].value("type") == QJsonValue("speaking") && alle[begin].value("active").toBool()))
            ++begin;
        QList<QJsonObject> regel;
        // Empty until a first line has been checked, since there is no number to compare that one
        // with.
        std::optional<qint64> vorigeMid;
        int regels = 0;
        // Gathers events until a speaking off closes the line, then checks the line as a whole and
        // starts an empty one. Events of an unfinished last line stay in regel unchecked.
        for (const QJsonObject& g : alle.mid(begin)) {
            regel << g;
            if (g.value("type") != QJsonValue("speaking") || g.value("active").toBool())
                continue;
            if (regel.size() == 1)
                QFAIL("speaking off without a line");
            const QStringList t = typen(regel);
            QCOMPARE(t.first(), "speaking");
            QVERIFY2(t.count("interim") >= 3 && t.count("interim") <= 6, qPrintable(t.join(',')));
            QCOMPARE(t.count("result"), 1);
            // The three others are speaking on, the result and speaking off: four interims make a
            // line of seven events. Any foreign event in between breaks the sum.
            QCOMPARE(t.size(), t.count("interim") + 3);
            const QJsonObject resultaat = regel[regel.size() - 2];
            const QString ch = resultaat.value("ch").toString();
            QVERIFY(kanalen.contains(ch));
            // One channel for the whole line: two lines running through each other would show up
            // here.
            for (const QJsonObject& r : regel)
                QCOMPARE(r.value("ch").toString(), ch);
            if (vorigeMid)
                QCOMPARE(resultaat.value("mid").toInteger(), *vorigeMid + 1);
            vorigeMid = resultaat.value("mid").toInteger();
            ++regels;
            regel.clear();
        }
        // Of the four results, the first may belong to a line that began before the stream opened,
        // and the last may still lack its speaking off. That leaves two complete lines at least.
        QVERIFY(regels >= 2);

        // With transcription off no new line starts. A beat of the timer taken
        // now plays nothing; a marker sent after it closes what the stream may
        // hold of those seconds (a line already going may end in them).
        QCOMPARE(motor.post("/transcribe", QJsonObject{{"on", false}}).status, 200);
        // The greeting holds the first transcribe event, so the second is the one this switch
        // caused.
        QVERIFY(stroom.wachtOp([&] { return stroom.vanType("transcribe").size() == 2; }));
        // Index of the first event after the switch; the checks below look from there on.
        const qsizetype uit = typen(stroom.gebeurtenissen()).lastIndexOf("transcribe") + 1;
        const StandIn::Antwoord tik = motor.post("/_sim/tick", QJsonObject{});
        QCOMPARE(tik.status, 200);
        QCOMPARE(tik.json().value("played"), QJsonValue(false));
        QCOMPARE(motor.post("/_sim/emit", QJsonObject{{"type", "merk"}}).status, 200);
        QVERIFY(stroom.wachtOpType("merk", int(uit)));
        // A speaking off may still come from the line that was going; a speaking on would be a new
        // line.
        for (const QJsonObject& g : stroom.gebeurtenissen().mid(uit))
            QVERIFY(g.value("type") != QJsonValue("speaking") || !g.value("active").toBool());

        // And the same beat plays a line once it hears again.
        QCOMPARE(motor.post("/transcribe", QJsonObject{{"on", true}}).status, 200);
        const StandIn::Antwoord weer = motor.post("/_sim/tick", QJsonObject{});
        QCOMPARE(weer.json().value("played"), QJsonValue(true));
        // Looks for the number the tick returned and not for just any result, as the timer may
        // play lines of its own now that transcription is on.
        const auto gespeeld = stroom.wachtOp([&] {
            for (const QJsonObject& r : stroom.vanType("result"))
                if (r.value("mid") == weer.json().value("mid"))
                    return true;
            return false;
        });
        QVERIFY(gespeeld);
    }

    void motorStaatVanBuitenaf()
    {
        StandIn motor;
        QVERIFY(motor.start());
        RuweStroom stroom(motor.poort());
        QVERIFY(stroom.open());
        QVERIFY(stroom.wachtOpAantal(5));
        // The reason and the free space are extra fields that have to reach the stream unchanged,
        // next to the state.
        const QJsonObject fout{{"state", "error"}, {"reason", "model_missing"}, {"free_gb", 1.5}};
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"engine", fout}}).status, 200);
        const auto ontvangen = stroom.wachtOpType("engine", 5);
        QVERIFY(ontvangen);
        QJsonObject verwacht = fout;
        verwacht.insert("type", "engine");
        QCOMPARE(*ontvangen, verwacht);

        RuweStroom later(motor.poort());
        QVERIFY(later.open());
        QVERIFY(later.wachtOpAantal(5));
        // The greeting of a later stream must carry the same extra fields, and not just the state.
        QCOMPARE(later.gebeurtenissen()[1], verwacht);
    }

    void trageLezerVerliestZijnStroomNietZijnGebeurtenissen()
    {
        StandIn motor;
        motor.zetScenario({{"talk", false}});
        QVERIFY(motor.start());
        RuweStroom traag(motor.poort());
        RuweStroom vlot(motor.poort());
        QVERIFY(traag.open());
        QVERIFY(traag.wachtOpAantal(5));
        QVERIFY(vlot.open());
        QVERIFY(vlot.wachtOpAantal(5));
        // From here the slow reader takes nothing in, so its data piles up on the way and then in
        // the engine. Both greetings are in already, so the counts below start level.
        traag.pauzeer(true);

        // More than the socket buffers and the engine's own queue can hold for one reader.
        const QString vulling(1024 * 1024, 'x');
        // Twenty-four events of 1 MiB of text each, so over 24 MiB for one reader.
        const int aantal = 24;
        for (int i = 1; i <= aantal; ++i) {
            const StandIn::Antwoord a =
                motor.post("/_sim/emit", QJsonObject{{"type", "vulling"}, {"n", i}, {"text", vulling}});
            // Each request must succeed while one reader stands still: a blocked stream may not
            // hold up the engine.
            QCOMPARE(a.status, 200);
        }
        QCOMPARE(motor.post("/_sim/emit", QJsonObject{{"type", "klaar"}}).status, 200);
        // The fast reader has the greeting at 0 to 4 and the filling at 5 to 28, so "klaar" is
        // expected from index 29.
        QVERIFY(vlot.wachtOpType("klaar", 5 + aantal));
        QCOMPARE(vlot.vanType("vulling").size(), aantal);

        // The slow one ends without the last chunk, and what it got has no gaps.
        traag.pauzeer(false);
        QVERIFY(traag.wachtOpEinde());
        QVERIFY(!traag.laatsteChunkGezien());
        const QList<QJsonObject> gekregen = traag.vanType("vulling");
        QVERIFY(gekregen.size() < aantal);
        // The events carry the numbers 1 to 24 in the order sent, so event i must have n = i + 1.
        // A skipped one would shift all that follow.
        for (qsizetype i = 0; i < gekregen.size(); ++i)
            QCOMPARE(gekregen[i].value("n").toInt(), int(i) + 1);
        // If the engine had dropped some events and gone on with the stream, this last one could
        // still have arrived.
        QVERIFY(traag.vanType("klaar").isEmpty());
    }
};

QN_TEST_MAIN(TstMotorstroom)
} // namespace tst_motorstroom
#include "tst_motorstroom.moc"
