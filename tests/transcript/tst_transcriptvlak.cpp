#include "kit/Chatontvangst.h"
#include "kit/LanInvoer.h"
#include "kit/FeedModellen.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TourVoorbeeld.h"
#include "look/Kleur.h"
#include "platform/Bundel.h"
#include "state/SchermStaat.h"
#include "texts/Vertaler.h"
#include "transcript/view/PraatIndicator.h"
#include "transcript/view/TranscriptVlak.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace tst_transcriptvlak {

TxRegel regel(qint64 id, const QString& ch = QStringLiteral("1"))
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = QStringLiteral("regel %1 standby licht").arg(id);
    r.t = QStringLiteral("20:14:03");
    r.rx = double(id);
    r.mid = id;
    return r;
}

ChatBericht bericht(const QString& id, double rx, const QString& vanId = QStringLiteral("mac1"))
{
    ChatBericht b;
    b.id = id;
    b.van = QStringLiteral("Regie");
    b.vanId = vanId;
    b.tekst = QStringLiteral("bericht ") + id;
    b.ts = rx;
    b.rx = rx;
    return b;
}

ZijbalkStaat::Kanaal kanaal(const QString& id, const QString& naam, const QString& kort, const QString& kleur)
{
    return {id, naam, kort, kleur, true};
}

struct Opstelling {
    HandPlanner planner;
    HandKlok klok{1.8e12, HandKlok::Beelden::vanzelf};
    RegelToestanden toestanden;
    SchermStaat staat;
    TranscriptVlak vlak{feedModellen(staat), toestanden};

    explicit Opstelling(qint64 aantal = 0)
    {
        staat.zijbalk().neemKanalen({kanaal(QStringLiteral("1"), QStringLiteral("Regie"), QStringLiteral("RG"),
                                          QStringLiteral("#4F8EF7"))});
        QList<TxRegel> lijst;
        for (qint64 id = 1; id <= aantal; ++id)
            lijst.append(regel(id));
        ontvangRegels(staat.transcript(), staat.ontvangst, lijst);
        // Revealed, as lines long said are.
        planner.verstrijk(std::chrono::minutes(1));
        // Away from the pointer: a hovered row fades on a clock that stands still here.
        vlak.setGeometry(200, 200, 600, 400);
        vlak.show();
    }
    TranscriptFeed& feed() const { return *vlak.feed(); }
    int einde() const { return feed().verticalScrollBar()->maximum(); }
    bool opEinde() const { return einde() > 0 && int(feed().indeling().positie()) == einde(); }
    // Moves the clock, and the planner with it, and waits for the frame that follows.
    void verstrijk(double ms)
    {
        klok.zetNu(klok.nu() + ms);
        QSignalSpy frame(&feed(), &TranscriptFeed::bijgewerkt);
        planner.verstrijk(std::chrono::milliseconds(qint64(std::ceil(ms))));
        QVERIFY(frame.wait(5000));
    }
    bool wachtTotStil()
    {
        return QTest::qWaitFor([&] { return !feed().indeling().scrollt() && !feed().framePlanned(); });
    }
    int gecentreerd(qint64 id) const
    {
        qsizetype i = 0;
        while (feed().rijen().regels().at(i).regel.id != id)
            ++i;
        const qreal midden =
            TranscriptFeed::bovenRand + (feed().indeling().rijTop(i) + feed().indeling().rijTop(i + 1)) / 2;
        return std::clamp(int(std::lround(midden - feed().viewport()->height() / 2.0)), 0, einde());
    }
};

class TstTranscriptVlak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
    }

    void label_data()
    {
        QTest::addColumn<QString>("stijl");
        QTest::addColumn<bool>("gevonden");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QString>("verwacht");
        QTest::addColumn<QString>("voorgelezen"); // what a screen reader says
        QTest::addColumn<QString>("taal");
        QTest::newRow("init, kanaal") << "init" << true << false << "RG" << "Regieleider" << "nl";
        QTest::newRow("init, onbekend") << "init" << false << false << "GAS" << "gast:12" << "nl";
        QTest::newRow("vreemde stijl leest als init") << "groot" << true << false << "RG" << "Regieleider" << "nl";
        QTest::newRow("kort, kanaal") << "kort" << true << false << "REGIEL" << "Regieleider" << "nl";
        QTest::newRow("kort, onbekend") << "kort" << false << false << "GAST:1" << "gast:12" << "nl";
        QTest::newRow("naam, kanaal") << "naam" << true << false << "Regieleider" << "Regieleider" << "nl";
        QTest::newRow("naam, onbekend") << "naam" << false << false << "gast:12" << "gast:12" << "nl";
        QTest::newRow("notitie") << "naam" << true << true << "Notitie" << "Notitie" << "nl";
        QTest::newRow("notitie, en") << "init" << true << true << "Note" << "Note" << "en";
        QTest::newRow("notitie, de") << "kort" << false << true << "Notiz" << "Notiz" << "de";
    }
    void label()
    {
        QFETCH(QString, stijl);
        QFETCH(bool, gevonden);
        QFETCH(bool, note);
        QFETCH(QString, verwacht);
        QFETCH(QString, voorgelezen);
        QFETCH(QString, taal);
        TijdelijkeTaal inTaal(taal);
        const std::optional<QString> naam = gevonden ? std::optional(QStringLiteral("Regieleider")) : std::nullopt;
        QCOMPARE(TranscriptVlak::label(QStringLiteral("gast:12"), naam, QStringLiteral("RG"), note, stijl), verwacht);
        QCOMPARE(TranscriptVlak::voorleesLabel(QStringLiteral("gast:12"), naam, QStringLiteral("RG"), note, stijl),
                 voorgelezen);
    }

    void flitsKleur_data()
    {
        QTest::addColumn<QList<TrefwoordGroep>>("groepen");
        QTest::addColumn<QString>("verwacht");
        TrefwoordGroep rood{QStringLiteral("a"), QStringLiteral("#FF0000"), {}};
        TrefwoordGroep kaal{QStringLiteral("b"), std::nullopt, {}};
        TrefwoordGroep blauwFlits{QStringLiteral("c"), QStringLiteral("#0000FF"), {}};
        blauwFlits.flits = true;
        TrefwoordGroep kaalFlits = kaal;
        kaalFlits.flits = true;
        QTest::newRow("geen groepen") << QList<TrefwoordGroep>{} << "#e1a33f";
        QTest::newRow("eerste flitsende") << QList{rood, blauwFlits} << "#0000ff";
        QTest::newRow("geen flitsende: eerste") << QList{rood, kaal} << "#ff0000";
        QTest::newRow("flitsende zonder kleur: eerste") << QList{rood, kaalFlits} << "#ff0000";
        QTest::newRow("eerste zonder kleur") << QList{kaal, rood} << "#e1a33f";
    }
    void flitsKleur()
    {
        QFETCH(QList<TrefwoordGroep>, groepen);
        QFETCH(QString, verwacht);
        QCOMPARE(TranscriptVlak::flitsKleur(groepen).name(), verwacht);
    }

    // Each line gets its channel's name and colour; the operator's choices win.
    void rijenUitDeStaat()
    {
        Opstelling o;
        o.staat.zijbalk().neemKanaalNamen(QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("Toneel")}});
        o.staat.zijbalk().ikKanalenUitRuw(QJsonObject{{QStringLiteral("1"), true}});
        QJsonObject weergave;
        weergave.insert(QStringLiteral("tagStyle"), QStringLiteral("naam"));
        o.staat.lade().weergave.vervang(weergave);
        TxRegel note = regel(3, QStringLiteral("📝 Notitie"));
        ontvangRegels(o.staat.transcript(), o.staat.ontvangst, {regel(1), regel(2, QStringLiteral("gast")), note});
        QTRY_COMPARE(o.feed().rijen().regels().size(), 3);
        const QList<TranscriptRegelWeergave> rijen = o.feed().rijen().regels();
        QCOMPARE(rijen.at(0).naam, QStringLiteral("Toneel"));
        QVERIFY(rijen.at(0).ik);
        QCOMPARE(rijen.at(0).puntKleur.name(), QStringLiteral("#4f8ef7"));
        QCOMPARE(rijen.at(1).naam, QStringLiteral("gast"));
        QCOMPARE(rijen.at(1).puntKleur.name(), QStringLiteral("#9a9aa2"));
        QVERIFY(!rijen.at(1).ik);
        QCOMPARE(rijen.at(2).naam, QStringLiteral("Notitie"));
        QCOMPARE(rijen.at(2).naamKleur, Kleur::fg2());
    }

    // Chat stands among the lines by receive time, each message a row of its own.
    void chatTussenDeRegels()
    {
        Opstelling o(4);
        LanInvoer::meld(o.staat.lan(), {.ik = QJsonObject{{QStringLiteral("id"), QStringLiteral("mac1")}}});
        for (const ChatBericht& b : {bericht(QStringLiteral("c0"), 2.5), bericht(QStringLiteral("c1"), 9, QStringLiteral("mac2"))})
            ontvangChat(o.staat.chat(), o.staat.ontvangst, b);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().aantal(), 6);
        QList<bool> chat;
        for (qsizetype i = 0; i < o.feed().rijen().aantal(); ++i)
            chat.append(!o.feed().rijen().regelRij(i));
        QCOMPARE(chat, (QList<bool>{false, false, true, false, false, true}));
        // Own messages on the right unless the setting says left.
        QVERIFY(o.feed().rijen().chatRij(QStringLiteral("c0"))->weergave().rechts);
        QVERIFY(!o.feed().rijen().chatRij(QStringLiteral("c1"))->weergave().rechts);
        ChatRij* rij = o.feed().rijen().chatRij(QStringLiteral("c0"));
        QVERIFY(rij);
        QTRY_VERIFY(rij->isVisible());
        QCOMPARE(rij->y(), int(std::lround(o.feed().indeling().rijTop(2) + TranscriptFeed::bovenRand
                                           - o.feed().indeling().positie())));
        // Messages that leave the chat take their rows along.
        o.staat.chat().wis();
        ontvangChat(o.staat.chat(), o.staat.ontvangst, bericht(QStringLiteral("c2"), 9));
        QTRY_COMPARE(o.feed().rijen().aantal(), 5);
        QVERIFY(!o.feed().rijen().chatRij(QStringLiteral("c0")));
        QVERIFY(o.feed().rijen().chatRij(QStringLiteral("c2")));
    }

    void staart_data()
    {
        QTest::addColumn<int>("regels");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("transcriptie");
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("staart");
        QTest::addColumn<QString>("tekst");
        using S = TranscriptFeed::Kader::Staart;
        QTest::newRow("leeg, luistert") << 0 << false << true << "" << "nl" << int(S::leegHint) << "";
        QTest::newRow("leeg, uit") << 0 << false << false << "" << "nl" << int(S::geenTranscript)
                                   << "Nog geen transcript.";
        QTest::newRow("leeg, uit, en") << 0 << false << false << "" << "en" << int(S::geenTranscript)
                                       << "No transcript yet.";
        QTest::newRow("leeg, uit, de, not dutch") << 0 << false << false << "" << "de" << int(S::geenTranscript)
                                                  << "Noch kein Transkript.";
        QTest::newRow("alleen chat") << 0 << true << true << "" << "nl" << int(S::niets) << "";
        QTest::newRow("geen treffer") << 5 << false << true << "xyz" << "nl" << int(S::geenTreffers)
                                      << "Geen treffers voor \"xyz\".";
        QTest::newRow("geen treffer, en") << 5 << false << true << "xyz" << "en" << int(S::geenTreffers)
                                          << "No matches for \"xyz\".";
        QTest::newRow("geen treffer, de, not dutch") << 5 << false << true << "xyz" << "de" << int(S::geenTreffers)
                                                     << "Keine Treffer für „xyz“.";
        QTest::newRow("treffer") << 5 << false << true << "regel 3" << "nl" << int(S::niets) << "";
    }
    void staart()
    {
        QFETCH(int, regels);
        QFETCH(bool, chat);
        QFETCH(bool, transcriptie);
        QFETCH(QString, zoek);
        QFETCH(QString, taal);
        QFETCH(int, staart);
        QFETCH(QString, tekst);
        Opstelling o(regels);
        o.staat.motor().transcriptieGemeld(transcriptie);
        const TijdelijkeTaal ui(taal);
        o.staat.panelen().zetZoekterm(zoek);
        if (chat)
            ontvangChat(o.staat.chat(), o.staat.ontvangst, bericht(QStringLiteral("c0"), 1));
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(int(o.feed().staart()), staart);
        const QWidget* blok = o.feed().staartTekst();
        QCOMPARE(blok != nullptr, !tekst.isEmpty());
        if (blok)
            QTRY_COMPARE(blok->accessibleName(), tekst);
    }

    // Two further languages the engine hears alike: the switch between them still sets the text anew.
    void staartVolgtTaalwissel()
    {
        Opstelling o(0);
        o.staat.motor().transcriptieGemeld(false);
        std::optional<TijdelijkeTaal> ui(std::in_place, QStringLiteral("de"));
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.feed().staartTekst());
        QTRY_COMPARE(o.feed().staartTekst()->accessibleName(), QStringLiteral("Noch kein Transkript."));
        ui.reset();
        ui.emplace(QStringLiteral("fr"));
        QTRY_COMPARE(o.feed().staartTekst()->accessibleName(), QStringLiteral("Pas encore de transcription."));
    }

    // The empty-feed hint is the host's widget, shown only in its state.
    void leegHintWisselt()
    {
        Opstelling o;
        o.staat.panelen().kiesFilter(QStringLiteral("1"));
        auto* hint = new QWidget;
        o.vlak.zetLeegHint(hint);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(hint->isVisible());
        // Someone speaks on a channel the feed does not show: an interim is pending, no line shows.
        o.staat.transcript().verwerk(QJsonObject{{"type", "interim"}, {"ch", "2"}, {"text", ""}});
        QTRY_VERIFY(!hint->isVisible());
        QTRY_COMPARE(o.feed().staart(), TranscriptFeed::Kader::Staart::geenTranscript);
    }

    // A jump from the hits: the window widens to show the line first, then it glides to the centre.
    void sprongUitDeStaat()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.opEinde());
        o.staat.feed().springNaarRegel(10);
        QTRY_COMPARE(o.feed().rijen().regels().size(), 991);
        QCOMPARE(o.feed().rijen().venster().extra(), 641);
        QCOMPARE(o.feed().rijen().regels().constFirst().regel.id, 10);
        o.planner.verstrijk(std::chrono::milliseconds(60));
        QTRY_VERIFY(o.feed().indeling().scrollt());
        o.verstrijk(TranscriptFeed::centreerDuurMs);
        QVERIFY(o.wachtTotStil());
        QCOMPARE(int(o.feed().indeling().positie()), o.gecentreerd(10));

        // The same line asked again (a new count) jumps again, at once now it shows.
        o.feed().zetPositie(o.einde());
        o.staat.feed().springNaarRegel(10);
        QTRY_VERIFY((o.planner.verstrijk(std::chrono::milliseconds(0)), o.feed().indeling().scrollt()));
        o.verstrijk(TranscriptFeed::centreerDuurMs);
        QVERIFY(o.wachtTotStil());
        QCOMPARE(int(o.feed().indeling().positie()), o.gecentreerd(10));
    }

    // Leaving the chat view builds the pane anew. It starts at the end: the jump
    // asked for before it was built is no request to it. A hit clicked in the chat
    // view brings one jump, to its own line.
    void sprongNaChatEenKeer()
    {
        HandPlanner planner;
        HandKlok klok{1.8e12, HandKlok::Beelden::vanzelf};
        RegelToestanden toestanden;
        SchermStaat staat;
        QList<TxRegel> lijst;
        for (qint64 id = 1; id <= 1000; ++id)
            lijst.append(regel(id));
        ontvangRegels(staat.transcript(), staat.ontvangst, lijst);
        planner.verstrijk(std::chrono::minutes(1));
        staat.feed().springNaarRegel(10);
        staat.panelen().kiesFilter(QStringLiteral("__chat__"));
        const auto bouw = [&] {
            auto vlak = std::make_unique<TranscriptVlak>(feedModellen(staat), toestanden);
            vlak->setGeometry(200, 200, 600, 400);
            vlak->show();
            return vlak;
        };
        const auto opEinde = [](const TranscriptVlak& v) {
            const int einde = v.feed()->verticalScrollBar()->maximum();
            return einde > 0 && int(v.feed()->indeling().positie()) == einde && !v.feed()->indeling().scrollt();
        };

        staat.panelen().kiesFilter(QStringLiteral("all"));
        auto vlak = bouw();
        QVERIFY(QTest::qWaitForWindowExposed(vlak.get()));
        QTRY_VERIFY(opEinde(*vlak));
        planner.verstrijk(std::chrono::milliseconds(100));
        QCoreApplication::processEvents();
        QCOMPARE(vlak->feed()->rijen().venster().extra(), 0);
        QCOMPARE(vlak->feed()->rijen().regels().size(), 350);
        QVERIFY(opEinde(*vlak));

        vlak.reset();
        staat.panelen().kiesFilter(QStringLiteral("__chat__"));
        staat.feed().springNaarRegel(900);
        vlak = bouw();
        QVERIFY(QTest::qWaitForWindowExposed(vlak.get()));
        QTRY_VERIFY(opEinde(*vlak));
        planner.verstrijk(std::chrono::milliseconds(50));
        QTRY_VERIFY((planner.verstrijk(std::chrono::milliseconds(0)), vlak->feed()->indeling().scrollt()));
        QCOMPARE(vlak->feed()->rijen().venster().extra(), 0);
        klok.zetNu(klok.nu() + TranscriptFeed::centreerDuurMs);
        QTRY_VERIFY(!vlak->feed()->indeling().scrollt());
        qsizetype i = 0;
        while (vlak->feed()->rijen().regels().at(i).regel.id != 900)
            ++i;
        const FeedIndeling& indeling = vlak->feed()->indeling();
        const qreal midden = TranscriptFeed::bovenRand + (indeling.rijTop(i) + indeling.rijTop(i + 1)) / 2;
        const int einde = vlak->feed()->verticalScrollBar()->maximum();
        QCOMPARE(int(vlak->feed()->indeling().positie()),
                 std::clamp(int(std::lround(midden - vlak->feed()->viewport()->height() / 2.0)), 0, einde));
    }

    void zoekTrefferScrollt()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.opEinde());
        o.staat.panelen().zetZoekterm(QStringLiteral("regel 12 "));
        // A search shows every line, so the hit has a row.
        QTRY_COMPARE(o.feed().rijen().regels().size(), 1000);
        QTRY_VERIFY(o.feed().indeling().scrollt());
        o.verstrijk(TranscriptFeed::centreerDuurMs);
        QVERIFY(o.wachtTotStil());
        QCOMPARE(int(o.feed().indeling().positie()), o.gecentreerd(12));
        QVERIFY(o.feed().rijen().regels().at(11).zoekActief);
    }

    // Switching autoscroll on from up the list brings it back to the end; off does nothing at once.
    void autoscrollAan()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.opEinde());
        o.staat.lade().weergave.vervang(QJsonObject{{QStringLiteral("autoscroll"), false}});
        QCoreApplication::processEvents(); // the pane sees it off before it comes back on
        o.feed().zetPositie(0);
        QTRY_VERIFY(!o.feed().onderaan());
        o.staat.lade().weergave.vervang(QJsonObject{{QStringLiteral("autoscroll"), true}});
        QTRY_VERIFY(o.feed().indeling().scrollt());
        o.verstrijk(TranscriptFeed::springDuurMs);
        QVERIFY(o.wachtTotStil());
        QVERIFY(o.opEinde());
        QVERIFY(o.feed().onderaan());
    }

    // The tour lifts the list to its first line and shows the jump button; its end brings it back.
    void tour()
    {
        Opstelling o(100);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.opEinde());
        toonTourVoorbeeld(o.staat.rondleiding(), {.omhoog = true});
        QTRY_VERIFY(o.feed().indeling().scrollt());
        QTRY_VERIFY(o.feed().springKnop()->isVisible());
        o.verstrijk(500);
        QVERIFY(o.wachtTotStil());
        QCOMPARE(int(o.feed().indeling().positie()), int(TranscriptFeed::bovenRand + o.feed().indeling().rijTop(0)));
        o.staat.rondleiding().opruimen();
        // The feed takes the end of the tour in with its next frame; the clock moves after that.
        QTRY_VERIFY(o.feed().indeling().scrollt() && !o.feed().framePlanned());
        o.verstrijk(400);
        QVERIFY(o.wachtTotStil());
        QVERIFY(o.opEinde());
        QTRY_VERIFY(!o.feed().springKnop()->isVisible());
    }

    // The full store drops its oldest line for each new one: the count stands, the
    // jump button still lights. A line that changes its text is no new item.
    void nieuwBijVolleOpslag()
    {
        Opstelling o(2000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.opEinde());
        o.feed().zetPositie(o.einde() - 100);
        QVERIFY(!o.feed().onderaan());
        ontvangUpgrade(o.staat.transcript(), 2000, regel(2000).text + QStringLiteral(" go"));
        QTRY_VERIFY(o.feed().rijen().regels().constLast().regel.text.endsWith(QStringLiteral(" go")));
        QVERIFY(!o.feed().nieuwSindsOnder());
        ontvangRegel(o.staat.transcript(), o.staat.ontvangst, regel(2001));
        QTRY_COMPARE(o.feed().rijen().regels().constLast().regel.id, 2001);
        QCOMPARE(o.staat.feed().aantalRegels(), 2000);
        QVERIFY(o.feed().nieuwSindsOnder());
    }

    // A line of only spaces or tabs gets no row, but it is a new line all the
    // same: away from the end it lights the jump button.
    void nieuwBijLegeRegel()
    {
        Opstelling o(60);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_VERIFY(o.opEinde());
        o.feed().zetPositie(o.einde() - 100);
        QVERIFY(!o.feed().onderaan());
        TxRegel leeg = regel(61);
        leeg.text = QStringLiteral(" \t ");
        ontvangRegel(o.staat.transcript(), o.staat.ontvangst, leeg);
        QTRY_VERIFY(o.feed().nieuwSindsOnder());
        QCOMPARE(o.feed().rijen().regels().size(), 60);
    }

    // Another computer's line stands among the rows but is no search hit: a word only
    // it said finds nothing, and the pane says so under the rows.
    void andereMacIsGeenTreffer()
    {
        Opstelling o(2);
        LanInvoer::Peers peers(o.staat.lan());
        peers.regel(peers.host(QStringLiteral("mac1"), QStringLiteral("FOH")), QStringLiteral("a"),
                    QStringLiteral("cue from the other side"));
        QCOMPARE(o.staat.lan().peerRegels().size(), 1);
        const TxRegel peer = o.staat.lan().peerRegels().constFirst();
        // This computer's next line arrives after it, so the other's stands between the own lines.
        TxRegel later = regel(3);
        later.rx = peer.rx + 1;
        ontvangRegel(o.staat.transcript(), o.staat.ontvangst, later);
        o.staat.panelen().zetZoekterm(QStringLiteral("cue"));
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().regels().size(), 4);
        QCOMPARE(o.feed().rijen().regels().at(2).regel.id, peer.id);
        QTRY_COMPARE(int(o.feed().staart()), int(TranscriptFeed::Kader::Staart::geenTreffers));
        QVERIFY(o.staat.afgeleid().zoekTreffers().isEmpty());
        QVERIFY(!o.staat.afgeleid().huidigeTreffer());
    }

    // Hiding a channel takes its lines out of the feed at once, its open line
    // too, and out of the count; the speaking indicator gives it no chip either.
    // Shown again, every line is back where it stood: nothing was deleted.
    void verborgenKanaalVerlaatDeFeed()
    {
        Opstelling o(2);
        // Later than the results, so their channel takes interim text again.
        const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(60);
        o.staat.nu = [later] { return later; };
        TxRegel open = regel(3);
        open.interim = true;
        open.mid.reset();
        open.text = QStringLiteral("standby voor");
        ontvangRegel(o.staat.transcript(), o.staat.ontvangst, open);
        ontvangRegel(o.staat.transcript(), o.staat.ontvangst, regel(4, QStringLiteral("2")));
        o.staat.motor().transcriptieGemeld(true);
        // A channel without a line speaks too, so the chips have something to settle on.
        for (const QString& ch : {QStringLiteral("x"), QStringLiteral("1")})
            o.staat.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", ch}, {"active", true}});
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        const auto ids = [&o] {
            QList<qint64> uit;
            for (const auto& rij : o.feed().rijen().regels())
                uit << rij.regel.id;
            return uit;
        };
        QTRY_COMPARE(ids(), (QList<qint64>{1, 2, 3, 4}));
        for (bool verborgen : {true, false}) {
            o.staat.zijbalk().wisselKanaalVerborgen(QStringLiteral("1"));
            QTRY_COMPARE(ids(), (verborgen ? QList<qint64>{4} : QList<qint64>{1, 2, 3, 4}));
            QCOMPARE(o.staat.afgeleid().aantalZichtbareRegels(), verborgen ? 1 : 4);
            QTRY_COMPARE(o.vlak.indicator()->chips().size(), 1);
            QCOMPARE(o.vlak.indicator()->chips().at(0).naam, QStringLiteral("x"));
        }
        QCOMPARE(o.staat.transcript().tx.ongevolgd().size(), 4);
    }

    // While someone speaks only the indicator's dots move: they repaint their
    // own band at their own rate, the feed runs no frame for them and nothing
    // else is painted. Its fade paints what it draws, not the list's width; a
    // turn of speaking too short to show paints nothing.
    void indicatorVerftAlleenZijnPuntjes()
    {
        Opstelling o(3);
        o.staat.motor().transcriptieGemeld(true);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().aantal(), 3);
        QVERIFY(o.wachtTotStil());
        PraatIndicator* indicator = o.vlak.indicator();
        const auto spreekt = [&](bool aan) {
            o.staat.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", "1"}, {"active", aan}});
            QCoreApplication::processEvents();
        };
        // Each frame delivered on its own, with the paints it asked for.
        const auto frames = [&](int n, double ms) {
            for (int i = 0; i < n; ++i) {
                o.klok.verstrijk(ms);
                QCoreApplication::processEvents();
            }
        };
        spreekt(true);
        frames(30, HandKlok::frameMs); // faded in
        QTRY_VERIFY(indicator->isVisible());
        QCOMPARE(indicator->zichtbaarheid(), 1.0);

        struct Verven : QObject {
            QList<std::pair<QObject*, QRegion>> lijst;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    lijst.append({o, static_cast<QPaintEvent*>(e)->region()});
                return false;
            }
        } verven;
        qApp->installEventFilter(&verven);
        QSignalSpy feedFrames(&o.feed(), &TranscriptFeed::bijgewerkt);
        frames(60, HandKlok::frameMs);
        const QRect band = PraatIndicator::puntjesVak();
        const QRect bandInLijst = band.translated(indicator->mapTo(o.feed().viewport(), QPoint()));
        int puntjes = 0;
        for (const auto& [w, regio] : std::as_const(verven.lijst)) {
            if (w == indicator) {
                ++puntjes;
                QVERIFY2(band.contains(regio.boundingRect()), qPrintable(QDebug::toString(regio)));
            } else {
                // Under the dots the list shows through; nothing else paints.
                QCOMPARE(w, o.feed().viewport());
                QVERIFY2(bandInLijst.contains(regio.boundingRect()), qPrintable(QDebug::toString(regio)));
            }
        }
        // A second of bouncing at the dots' own rate, less the stretch where all three rest.
        QVERIFY2(puntjes > 10 && puntjes <= int(PraatIndicator::puntjesPerSeconde) + 1, qPrintable(QString::number(puntjes)));
        QCOMPARE(feedFrames.size(), 0);

        // A fade paints what the indicator draws, not the width of the list.
        verven.lijst.clear();
        const QRect inhoud = indicator->inhoudVak();
        QVERIFY(inhoud.width() < o.feed().viewport()->width() / 2);
        spreekt(false);
        frames(30, HandKlok::frameMs); // faded out
        QTRY_VERIFY(!indicator->isVisible());
        QVERIFY(!verven.lijst.isEmpty());
        for (const auto& [w, regio] : std::as_const(verven.lijst)) {
            const QRect vak = w == indicator ? inhoud : inhoud.translated(indicator->mapTo(o.feed().viewport(), QPoint()));
            QVERIFY2(w == indicator || w == o.feed().viewport(), w->metaObject()->className());
            QVERIFY2(vak.contains(regio.boundingRect()), qPrintable(QDebug::toString(regio)));
        }
        verven.lijst.clear();
        // Speaking that a line takes over within a few milliseconds, over and over.
        for (int i = 0; i < 20; ++i) {
            spreekt(true);
            frames(1, 10);
            spreekt(false);
            frames(3, HandKlok::frameMs);
        }
        QVERIFY(!indicator->isVisible());
        QCOMPARE(verven.lijst.size(), 0);
        qApp->removeEventFilter(&verven);
    }

    // The copy button of a hovered row puts the line's text on the clipboard.
    void kopieerKlik()
    {
        Opstelling o(3);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().aantal(), 3);
        QVERIFY(o.wachtTotStil());
        const TranscriptRegelWeergave& w = o.feed().rijen().regels().at(1);
        RegelZetsels zetsels;
        const qreal breedte = o.feed().viewport()->width() - 2 * TranscriptFeed::zijRand;
        const auto indeling = w.indeling(breedte, w.zetsel(breedte, o.toestanden.van(w.regel.id), zetsels));
        const QPoint punt = (indeling.kopieer.center()
                             + QPointF(TranscriptFeed::zijRand, o.feed().indeling().rijTop(1) + TranscriptFeed::bovenRand
                                                                    - o.feed().indeling().positie()))
                                .toPoint();
        QTest::mouseMove(o.feed().viewport(), punt);
        QTRY_VERIFY(o.toestanden.van(w.regel.id).zweeft);
        QTest::mouseClick(o.feed().viewport(), Qt::LeftButton, {}, punt);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.regel.text);
        QVERIFY(o.toestanden.van(w.regel.id).gekopieerd);
    }

    // Assistive technology sees the painted rows as list items, and copy as their action.
    void toegang()
    {
        Opstelling o(3);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().aantal(), 3);
        QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(o.feed().viewport());
        QVERIFY(lijst);
        QCOMPARE(lijst->role(), QAccessible::List);
        QCOMPARE(lijst->childCount(), 3);
        QAccessibleInterface* rij = lijst->child(1);
        QCOMPARE(rij->role(), QAccessible::ListItem);
        QCOMPARE(rij->text(QAccessible::Name), QStringLiteral("Regie: regel 2 standby licht"));
        QVERIFY(!rij->state().offscreen);
        QCOMPARE(lijst->childAt(rij->rect().center().x(), rij->rect().center().y()), rij);
        rij->actionInterface()->doAction(QStringLiteral("copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("regel 2 standby licht"));
    }

    // The short style paints a cut label in capitals; a screen reader gets the
    // name whole, as written, also after a rename the painted label hides.
    void toegangKortLabel()
    {
        Opstelling o(1);
        o.staat.zijbalk().neemKanalen({kanaal(QStringLiteral("1"), QStringLiteral("Follow spot"), QStringLiteral("FS"),
                                            QStringLiteral("#4F8EF7"))});
        o.staat.lade().weergave.vervang(QJsonObject{{QStringLiteral("tagStyle"), QStringLiteral("kort")}});
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().aantal(), 1);
        QTRY_COMPARE(o.feed().rijen().regels().at(0).naam, QStringLiteral("FOLLOW"));
        QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(o.feed().viewport());
        QCOMPARE(lijst->child(0)->text(QAccessible::Name), QStringLiteral("Follow spot: regel 1 standby licht"));

        o.staat.zijbalk().neemKanaalNamen(QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("Follow spotlight")}});
        QTRY_COMPARE(lijst->child(0)->text(QAccessible::Name), QStringLiteral("Follow spotlight: regel 1 standby licht"));
        QCOMPARE(o.feed().rijen().regels().at(0).naam, QStringLiteral("FOLLOW"));
    }

    // A message is read where it stands among the lines, by who sent it as
    // written and what it says; lines and messages read the time they show.
    void toegangBerichten()
    {
        Opstelling o(2);
        o.staat.lade().weergave.vervang(QJsonObject{{QStringLiteral("timestamps"), true}});
        // Through another computer, whose label is its initials in capitals.
        LanInvoer::Peers peers(o.staat.lan());
        peers.host(QStringLiteral("mac9"), QStringLiteral("Foh Desk"));
        ChatBericht b = bericht(QStringLiteral("c0"), 1.5);
        b.hostId = QStringLiteral("mac9");
        b.ts = QDateTime(QDate(2026, 12, 16), QTime(20, 15, 30)).toMSecsSinceEpoch();
        ontvangChat(o.staat.chat(), o.staat.ontvangst, b);
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QTRY_COMPARE(o.feed().rijen().aantal(), 3);
        QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(o.feed().viewport());
        QCOMPARE(lijst->childCount(), 3);
        QStringList namen;
        for (int i = 0; i < lijst->childCount(); ++i) {
            QAccessibleInterface* rij = lijst->child(i);
            QCOMPARE(rij->role(), QAccessible::ListItem);
            QCOMPARE(lijst->indexOfChild(rij), i);
            QCOMPARE(rij->parent(), lijst);
            namen << rij->text(QAccessible::Name);
        }
        QCOMPARE(ChatRij::label(QStringLiteral("Foh Desk"), QStringLiteral("init")), QStringLiteral("FD"));
        // The channel's name as written, though the row paints it in capitals.
        const QString label = QStringLiteral("Regie");
        QCOMPARE(namen, (QStringList{label + QStringLiteral(": regel 1 standby licht"),
                                     QStringLiteral("Foh Desk: bericht c0"),
                                     label + QStringLiteral(": regel 2 standby licht")}));
        QCOMPARE(lijst->child(0)->text(QAccessible::Description), QStringLiteral("20:14:03"));
        QCOMPARE(lijst->child(1)->text(QAccessible::Description), QStringLiteral("20:15:30"));
    }
};

QN_TEST_MAIN(TstTranscriptVlak)
} // namespace tst_transcriptvlak
#include "tst_transcriptvlak.moc"
