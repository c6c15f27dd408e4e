/*
 * Drives the chat state through a complete screen state, from incoming messages to alerts and
 * outgoing messages. Messages from this computer's engine enter as events and those of another
 * computer through a separate call; both end in one list, but only the first kind can raise an
 * alert. Outgoing messages go over HTTP to a fake engine or a port that gives no connection, and
 * the tests follow what arrived, what was kept and what is sent again. The beep player and the
 * engine's base URL are shared by the whole process, so each test that sets one puts it back on
 * leaving.
 */
#include "core/MotorKlant.h"
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/NepServer.h"
#include "state/SchermStaat.h"
#include "transcript/model/Piep.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace tst_chat {

namespace {

// A state whose timers never run on their own, with the alert sound counted.
struct Opzet {
    // Declared before the state, so the planner is there when the state is built and is destroyed
    // after it.
    HandPlanner planner;
    std::unique_ptr<SchermStaat> s =
        std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}});
    int piepen = 0;

    Opzet()
    {
        // The player is reached through a reference shared by the process and captures this
        // object. Use one Opzet at a time and do not copy or move it: the count would go to the
        // wrong object.
        Piep::speler() = [this](const Weergave::Waarden&, const QJsonObject&) { ++piepen; };
    }
    // Takes the player away before the members are destroyed; otherwise it would keep pointing at
    // a counter that is gone.
    ~Opzet() { Piep::speler() = nullptr; }

    ChatStaat& c() { return s->chat(); }
    const QList<ChatBericht>& lijst() { return c().chatBerichten.ongevolgd(); }
    // Takes the route of an engine event. The default sender m2 differs from the own ids the tests
    // set, so such a message counts as someone else's.
    void chat(const QString& tekst, const QString& vanId = QStringLiteral("m2"))
    {
        s->verwerkGebeurtenis({{"type", "chat"}, {"text", tekst}, {"from", "FOH"}, {"from_id", vanId}});
    }
    // Goes straight to the chat state with the name of the computer it came from, which ends up in
    // the message's hostId.
    void peer(const QString& tekst, const QString& host = QStringLiteral("mac1"))
    {
        c().ontvangPeerChatBericht({{"text", tekst}, {"from_id", "p"}}, host);
    }
};

// The test slot of the same name hides this function inside the class, hence the tst_chat:: in
// front of the calls.
QStringList ids(const QList<ChatBericht>& lijst)
{
    QStringList uit;
    for (const ChatBericht& b : lijst)
        uit.append(b.id);
    return uit;
}

} // namespace

class TstChat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One counter for this computer's engine and the peer streams; clearing never resets it.
    void ids()
    {
        // The same words three times must give three messages: nothing is merged on text.
        Opzet o;
        o.chat("hoi");
        o.chat("hoi");
        o.peer("hoi");
        QCOMPARE(tst_chat::ids(o.lijst()), (QStringList{"c0", "c1", "c2"}));
        QCOMPARE(o.lijst().at(2).hostId, QStringLiteral("mac1"));
        QVERIFY(!o.lijst().at(0).hostId);
        // The list is emptied but the numbering goes on at c3, so an id from before the clearing
        // is not given out again.
        o.s->wisSessie();
        QVERIFY(o.lijst().isEmpty());
        o.peer("weer");
        o.chat("weer");
        QCOMPARE(tst_chat::ids(o.lijst()), (QStringList{"c3", "c4"}));
    }

    // At the cap each new message drops the oldest, whichever stream it came from,
    // and the list says so as an append and a removal at the front.
    void begrensd()
    {
        // The 499 engine messages become c0 to c498 and the peer's c499, which fills the list to
        // 500. Two more, c500 and c501, push out c0 and c1, so c2 comes first.
        Opzet o;
        for (int i = 0; i < 499; ++i)
            o.chat("x");
        o.peer("p");
        QCOMPARE(o.lijst().size(), 500);
        // Taken with the list full, so that the changes read below are those of the last two
        // messages alone.
        const qint64 versie = o.c().chatBerichten.versie();
        o.chat("nieuw");
        o.peer("nog een");
        QCOMPARE(o.lijst().size(), 500);
        QCOMPARE(o.lijst().first().id, QStringLiteral("c2"));
        QCOMPARE(o.lijst().last().id, QStringLiteral("c501"));
        QStringList soorten;
        QVERIFY(o.c().chatBerichten.wijzigingenSinds(versie, [&](const Waarneming::LijstWijziging& w) {
            soorten.append(w.soort == Waarneming::LijstWijziging::Soort::toegevoegd  ? "toegevoegd"
                           : w.soort == Waarneming::LijstWijziging::Soort::vooraanWeg ? "vooraanWeg"
                                                                                     : "anders");
        }));
        // Each message reports its append before the removal it causes; the two messages are not
        // combined into one change.
        QCOMPARE(soorten, (QStringList{"toegevoegd", "vooraanWeg", "toegevoegd", "vooraanWeg"}));
    }

    void tekstBegrensd_data()
    {
        // One short of the bound of 4000, so exactly one more character fits and the cases below
        // show what counts as one.
        const QString x3999(3999, u'x');
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("4000 kept") << QString(4000, u'x') << QString(4000, u'x');
        QTest::newRow("4001 cut") << QString(4001, u'x') << QString(4000, u'x');
        QTest::newRow("huge cut") << QString(1'000'000, u'y') << QString(4000, u'y');
        const QString emoji = QStringLiteral("😀");
        const QString accent = QStringLiteral("e\u0301");
        // The emoji takes two units, so the kept text is 4001 units long but 4000 characters; a
        // cut on units would split the pair. The accent case works the same way.
        QTest::newRow("a surrogate pair is one character") << x3999 + emoji + "z" << x3999 + emoji;
        QTest::newRow("an accent stays on its letter") << x3999 + accent + "z" << x3999 + accent;
        QTest::newRow("spaces kept as sent") << QStringLiteral("  hoi ") << QStringLiteral("  hoi ");
    }
    void tekstBegrensd()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, verwacht);
        Opzet o;
        // The same text enters by both routes, since the bound must hold for each of them.
        o.chat(tekst);
        o.peer(tekst);
        QCOMPARE(o.lijst().at(0).tekst, verwacht);
        QCOMPARE(o.lijst().at(1).tekst, verwacht);
    }

    // The rows name words from the four keyword groups that alarm() sets up. An empty flits means
    // no flash.
    void alarm_data()
    {
        QTest::addColumn<QJsonValue>("ik");
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QJsonValue>("alertFlash");
        QTest::addColumn<QString>("flits");
        QTest::addColumn<int>("piepen");
        // Undefined stands for a setting that is not touched, as opposed to one explicitly
        // switched off.
        const QJsonValue geen(QJsonValue::Undefined);
        QTest::newRow("flash group") << QJsonValue("m1") << "m2" << "fire now" << geen << "#445566" << 0;
        // The word "stage" hits two groups: kleur, which has no flash, and vuur, which has. The
        // flash comes from the second, its colour from the first, so #112233 and not #445566.
        QTest::newRow("colour of the first hitting group") << QJsonValue("m1") << "m2" << "stage" << geen << "#112233"
                                                           << 0;
        QTest::newRow("no colour: the first pick") << QJsonValue("m1") << "m2" << "mic check" << geen << "#E1A33F" << 1;
        QTest::newRow("sound only") << QJsonValue("m1") << "m2" << "bell" << geen << "" << 1;
        QTest::newRow("no keyword") << QJsonValue("m1") << "m2" << "hello" << geen << "" << 0;
        QTest::newRow("own message") << QJsonValue("m1") << "m1" << "fire mic" << geen << "" << 0;
        // While the own id is unknown, a message cannot be told from one's own, so no alert is
        // given even though two groups match.
        QTest::newRow("own id unknown") << QJsonValue("") << "m2" << "fire mic" << geen << "" << 0;
        // A numeric own id is compared as text: 1 differs from "m2" here, but equals the sender
        // "1" in the next case.
        QTest::newRow("own id a number: another sender") << QJsonValue(1) << "m2" << "fire now" << geen << "#445566"
                                                         << 0;
        QTest::newRow("own id a number: own message") << QJsonValue(1) << "1" << "fire mic" << geen << "" << 0;
        QTest::newRow("sender unknown is tested") << QJsonValue("m1") << "" << "fire" << geen << "#445566" << 0;
        QTest::newRow("alertFlash off: sound still plays") << QJsonValue("m1") << "m2" << "mic" << QJsonValue(false)
                                                           << "" << 1;
    }
    void alarm()
    {
        QFETCH(QJsonValue, ik);
        QFETCH(QString, van);
        QFETCH(QString, tekst);
        QFETCH(QJsonValue, alertFlash);
        QFETCH(QString, flits);
        QFETCH(int, piepen);
        Opzet o;
        LanInvoer::meld(o.s->lan(), {.ik = QJsonObject{{"id", ik}}});
        if (!alertFlash.isUndefined())
            o.s->lade().weergave.vervang(QJsonObject{{"alertFlash", alertFlash}});
        // The order matters: kleur must precede vuur for the case in which the first hitting group
        // gives the colour.
        o.s->trefwoorden().trefwoordGroepenUitRuw({
            QJsonObject{{"name", "kleur"}, {"color", "#112233"}, {"words", QJsonArray{"stage"}}},
            QJsonObject{
                {"name", "vuur"}, {"color", "#445566"}, {"words", QJsonArray{"stage", "fire"}}, {"flash", true}},
            QJsonObject{{"name", "mic"}, {"words", QJsonArray{"mic"}}, {"flash", true}, {"sound", true}},
            QJsonObject{{"name", "bel"}, {"words", QJsonArray{"bell"}}, {"sound", true}},
        });
        o.chat(tekst, van);
        QCOMPARE(o.s->trefwoorden().schermFlits.ongevolgd().value_or(QString()), flits);
        QCOMPARE(o.piepen, piepen);
        // A message never records a hit and never becomes a line.
        QVERIFY(o.s->trefwoorden().trefwoordTreffers.ongevolgd().isEmpty());
        QVERIFY(o.s->transcript().tx.ongevolgd().isEmpty());
    }

    // Six messages sent while the engine stalls, answered one by one as the
    // engine gets them: G taken, W refused, L no answer but its echo comes
    // later (taken after all), N no answer and no echo. Every message is sent
    // or kept, in order; sent again, each reaches the engine exactly once.
    void stilstaandeMotor_data()
    {
        QTest::addColumn<QString>("antwoorden"); // per request the engine sees, in order
        QTest::addColumn<QStringList>("bijMotor");
        QTest::addColumn<QStringList>("bewaard");
        const QStringList zes{"m1", "m2", "m3", "m4", "m5", "m6"};
        QTest::newRow("all taken late, in order") << "GGGGGG" << zes << QStringList{};
        // Requests m1 to m3 are taken and m4 gets no answer. The sending stops there, so m4 is
        // kept although the engine saw it, and m5 and m6 are kept without having gone out.
        QTest::newRow("three taken, then no answer: the rest never went")
            << "GGGN" << QStringList{"m1", "m2", "m3", "m4"} << QStringList{"m4", "m5", "m6"};
        QTest::newRow("a refusal keeps that one, the others go on")
            << "GWGWGG" << zes << QStringList{"m2", "m4"};
        // The echo of m2 takes it off the kept list, but does not set the sending of m3 to m6
        // going again.
        QTest::newRow("an echo after no answer counts as sent")
            << "GL" << QStringList{"m1", "m2"} << QStringList{"m3", "m4", "m5", "m6"};
        QTest::newRow("no answer at all: all six kept") << "N" << QStringList{"m1"} << zes;
    }

    void stilstaandeMotor()
    {
        QFETCH(QString, antwoorden);
        QFETCH(QStringList, bijMotor);
        QFETCH(QStringList, bewaard);
        // Declared first and so destroyed last: the state goes while the server and the base URL
        // still stand, then the URL is cleared, then the server stops.
        NepServer motor;
        QVERIFY(motor.luister());
        zetMotorBasisURL(motor.basis());
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        Opzet o;
        LanInvoer::meld(o.s->lan(), {.ik = QJsonObject{{"id", "ik"}}});
        const auto antwoord = [&](qsizetype k) {
            NepServer::Antwoord a;
            // Requests beyond the end of the string are answered as G, so a row need only spell
            // out the answers up to the last one that matters.
            switch (antwoorden.size() > k ? antwoorden.at(k).toLatin1() : 'G') {
            case 'W': a.status = 500; break;
            case 'L':
            case 'N': a.sluit = true; break;
            default: a.body = "{}";
            }
            motor.zetAntwoord("/lan/chat", a);
        };
        // Reads the texts back from the request bodies, in order of arrival; this is the engine's
        // side of the story, apart from what the state believes.
        const auto teksten = [&motor] {
            QStringList uit;
            for (const NepServer::Verzoek& v : motor.verzoeken())
                if (v.regel.startsWith("POST /lan/chat "))
                    uit << QJsonDocument::fromJson(v.lichaam).object().value("text").toString();
            return uit;
        };

        // The stall: everything is sent before any answer comes.
        motor.houdVast(true);
        // The first answer must be ready before the first message goes out.
        antwoord(0);
        const QStringList zes{"m1", "m2", "m3", "m4", "m5", "m6"};
        for (const QString& m : zes)
            o.c().verstuur(m);
        QMap<QString, int> genomen;
        for (qsizetype k = 0;; ++k) {
            // Waits for either a new request or the end of the sending. If no request was added,
            // the sending has ended and the loop is done.
            QTRY_VERIFY(teksten().size() > k || !o.c().verstuurt());
            if (teksten().size() == k)
                break;
            // One at a time: the engine never holds two of them unanswered.
            QCOMPARE(teksten().size(), k + 1);
            const char soort = antwoorden.size() > k ? antwoorden.at(k).toLatin1() : 'G';
            if (soort == 'L' || soort == 'N') {
                QTRY_VERIFY(!o.c().verstuurt());
                // Another computer's message of the same words proves nothing.
                o.chat(teksten().at(k), QStringLiteral("ander"));
                // The echo carries the own id set above, which is what tells it from the other
                // computer's message of the same words.
                if (soort == 'L') {
                    o.chat(teksten().at(k), QStringLiteral("ik"));
                    ++genomen[teksten().at(k)];
                }
                continue;
            }
            if (soort == 'G')
                ++genomen[teksten().at(k)];
            // The next answer is laid ready before this request is released, because the next
            // message can arrive as soon as this one is answered.
            antwoord(k + 1);
            motor.antwoordNu();
        }
        QCOMPARE(teksten(), bijMotor);
        QStringList over;
        // Whatever remains must be marked as not sent; nothing may be left waiting or under way.
        for (const ChatStaat::Uitgaand& u : o.c().uitgaand.ongevolgd()) {
            QCOMPARE(u.stand, ChatStaat::Uitgaand::Stand::nietVerstuurd);
            over << u.tekst;
        }
        QCOMPARE(over, bewaard);

        // Sent again, each once, pressed twice: the engine is back and takes all.
        motor.houdVast(false);
        motor.zetAntwoord("/lan/chat", NepServer::Antwoord{.body = "{}"});
        const qsizetype eerder = teksten().size();
        // Walks a copy, because sending again changes the list itself. The second press must
        // return false, or the message could reach the engine twice.
        for (const ChatStaat::Uitgaand& u : QList(o.c().uitgaand.ongevolgd())) {
            QVERIFY(o.c().opnieuw(u.nummer));
            QVERIFY(!o.c().opnieuw(u.nummer));
        }
        QTRY_VERIFY(o.c().uitgaand.ongevolgd().isEmpty());
        // Only the requests after the resend count here, and they must come in the order in which
        // the messages were kept.
        QCOMPARE(teksten().mid(eerder), bewaard);
        for (const QString& m : teksten().mid(eerder))
            ++genomen[m];
        // Adds up both rounds. A message taken in the first round and sent again would show 2, a
        // lost one 0.
        for (const QString& m : zes)
            QVERIFY2(genomen.value(m) == 1, qPrintable(m + QStringLiteral(" taken %1 times").arg(genomen.value(m))));
    }

    // A long stall keeps a bounded number, drops the oldest not sent first and says how many.
    void onverzondenBegrensd()
    {
        // No connection can be made to this port, so each message fails with geenVerbinding and
        // stays in the list.
        DichtePoort dicht;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        Opzet o;
        const qsizetype max = ChatStaat::maxOnverzonden;
        // Seven more than fit, each waited for until its sending has failed. Thus m0 to m6 drop
        // out, m7 comes first and the last is number max + 6.
        for (qsizetype i = 0; i < max + 7; ++i) {
            o.c().verstuur(QStringLiteral("m%1").arg(i));
            QTRY_VERIFY(!o.c().verstuurt());
        }
        const QList<ChatStaat::Uitgaand>& over = o.c().uitgaand.ongevolgd();
        QCOMPARE(over.size(), max);
        QCOMPARE(over.first().tekst, QStringLiteral("m7"));
        QCOMPARE(over.last().tekst, QStringLiteral("m%1").arg(max + 6));
        QCOMPARE(o.c().weggevallen.ongevolgd(), 7);
        QCOMPARE(over.last().reden, MotorUitslag::geenVerbinding);
        // Given up one by one, the count goes once none is left.
        for (const ChatStaat::Uitgaand& u : QList(over))
            QVERIFY(o.c().laatVallen(u.nummer));
        QCOMPARE(o.c().weggevallen.ongevolgd(), 0);
    }

    // Messages from another computer's stream raise no alert here.
    void peerZonderAlarm()
    {
        // The own id is known and the group has both flash and sound, so the silence can only come
        // from the route the message took.
        Opzet o;
        LanInvoer::meld(o.s->lan(), {.ik = QJsonObject{{"id", "m1"}}});
        o.s->trefwoorden().trefwoordGroepenUitRuw(
            {QJsonObject{{"words", QJsonArray{"fire"}}, {"flash", true}, {"sound", true}, {"color", "#445566"}}});
        o.peer("fire");
        QVERIFY(!o.s->trefwoorden().schermFlits.ongevolgd());
        QCOMPARE(o.piepen, 0);
    }
};

QN_TEST_MAIN(TstChat)
} // namespace tst_chat
#include "tst_chat.moc"
