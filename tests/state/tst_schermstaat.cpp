/*
 * Checks the screen state object and its parts: start values, who is told of a change, timed and
 * startup behaviour, and the derived lists of lines, chat messages and search hits. Most tests
 * build a fresh SchermStaat, feed it through the same receiving helpers or setters, then read
 * fields with ongevolgd() or ask afgeleid() for results. The filter rules are also called directly
 * on Feed, which gives a second answer to hold the kept results against. Time is moved by hand
 * where a delay matters, while the silent engine test also waits on a real local socket. The theme
 * object and the engine's base URL are shared beyond one SchermStaat, so changes to them outlive
 * it unless undone.
 */
#include "core/MotorKlant.h"
#include "kit/BootAfronden.h"
#include "kit/Chatontvangst.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace tst_schermstaat {

using Waarneming::Volger;

namespace {

// An rx of 0 means "use the id", so regel(3, "a", "x") gets time 3.0 and lines made in id order
// are also in time order. A line at time 0 therefore cannot be made with this helper.
TxRegel regel(qint64 id, const QString& ch, const QString& text, double rx = 0)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = text;
    r.rx = rx ? rx : double(id);
    return r;
}

// Without a host the message counts as local chat, which the filters match by "__chat__"; with one
// it is matched by "chat:" plus that host.
ChatBericht bericht(const QString& id, const QString& tekst, double rx, std::optional<QString> host = std::nullopt)
{
    ChatBericht b;
    b.id = id;
    b.tekst = tekst;
    b.rx = rx;
    b.hostId = std::move(host);
    return b;
}

// Counts how often observers of one thing were told.
template <class F>
struct Teller {
    // Starts at -1 because the observer already runs once while it is being built; that first run
    // brings the count to 0, so keer holds only the notifications that came afterwards.
    int keer = -1;
    // Must stay declared above volger, which receives its address during construction and is
    // destroyed before it.
    QObject eigenaar;
    Volger volger;
    // lees has to read the field by calling it, as in zoekOpen(), because that read is what ties
    // the observer to the field. With Moment::direct the count is up to date on the next line of a
    // test, with no event loop in between. The lambda holds this, so a Teller has to stay where it
    // was built.
    explicit Teller(F lees)
        : volger(&eigenaar, [this, lees] { lees(); ++keer; }, Volger::Moment::direct)
    {
    }
};

// The feed's choice for a filter over the sidebar's groups.
Feed::Keuze keuze(const QString& filter, const QList<ZijbalkStaat::Groep>& groepen, const QSet<QString>& verborgen = {})
{
    // Only the id and channels of a group reach the feed; its name and colour play no part in
    // filtering.
    Feed::Keuze k;
    k.filter = filter;
    for (const ZijbalkStaat::Groep& g : groepen)
        k.groepen.append({g.id, g.kanalen});
    k.verborgen = verborgen;
    return k;
}

QStringList ids(const QList<TxRegel>& regels)
{
    QStringList uit;
    for (const TxRegel& r : regels)
        uit << QString::number(r.id);
    return uit;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without that ending runs once for each row, fetching
// columns by the names given there.
class TstSchermStaat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beginwaarden()
    {
        // The first option decides whether the boot phase is still to come: with true, opgestart
        // starts out false, and with false, as in the last check, it is true at once. The empty
        // map keeps stored settings out of the start values.
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        QVERIFY(s.motor().transcriptieAan.ongevolgd());
        QVERIFY(s.lade().autoOpslaanAan.ongevolgd());
        QVERIFY(s.motor().modelDownloadKlaar.ongevolgd());
        QCOMPARE(s.panelen().filter.ongevolgd(), QStringLiteral("all"));
        QCOMPARE(s.lade().instellingenPagina.ongevolgd(), QStringLiteral("systeem"));
        QCOMPARE(s.lade().weergaveTab.ongevolgd(), QStringLiteral("chat"));
        QCOMPARE(s.zijbalk().groepKleur.ongevolgd(), QStringLiteral("#FCB2A5"));
        QCOMPARE(s.motor().taal(), QStringLiteral("nl"));
        QCOMPARE(s.transcript().boek().volgendId, 1);
        QCOMPARE(s.trefwoorden().volgendeTrefferId(), 1);
        QCOMPARE(s.notities().volgendeNotitieId(), 1);
        QCOMPARE(s.motor().verbinding.ongevolgd(), SchermStaat::Verbinding::verbinden);
        QVERIFY(!s.opstart().opgestart.ongevolgd());
        QVERIFY(SchermStaat(SchermStaat::Opties{false, QMap<QString, QString>{}}).opstart().opgestart.ongevolgd());
    }

    // Different fields have different rules for telling observers: some stay silent when the new
    // value equals the old one, others tell on every write. Each block pins down one such rule, so
    // changing a field's kind shows up here.
    void meldingenVolgensVeldsoort()
    {
        SchermStaat s;
        Teller zoek([&] { s.panelen().zoekOpen(); });
        // Search is already closed, so this writes an equal value and nobody may be told.
        s.panelen().sluitZoeken();
        QCOMPARE(zoek.keer, 0);

        Teller weergave([&] { s.lade().weergave(); });
        // Puts back what is already there. This field tells its observers on every replacement,
        // even one with the same content.
        s.lade().weergave.vervang(s.lade().weergave.ongevolgd().opgeslagen());
        QCOMPARE(weergave.keer, 1);

        const QDateTime t = QDateTime::currentDateTime();
        // Freezes the clock, so that the second typing event is the same as the first in its time
        // as well as its content.
        s.nu = [t] { return t; };
        const QJsonObject typt{{"from_id", "mac"}, {"active", true}};
        // Sent once before the counter exists, so that the counted event below repeats a known
        // typer instead of adding one.
        s.lan().verwerkChatTyping(typt);
        Teller typers([&] { s.lan().chatTypers(); });
        s.lan().verwerkChatTyping(typt);
        QCOMPARE(typers.keer, 1);

        Teller stats([&] { s.motor().statistiek(); });
        // An object with no figures in it is not an update, while a single figure is one, even
        // when its value is 0.0.
        s.motor().verwerkStats(QJsonObject{});
        QCOMPARE(stats.keer, 0);
        s.motor().verwerkStats(QJsonObject{{"gpu_mb", 0.0}});
        QCOMPARE(stats.keer, 1);

        s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "A", "A", "#fff", true}});
        Teller kanalen([&] { s.zijbalk().kanalen(); });
        // Same channel with only the last member flipped; one differing member is enough to make
        // the list count as changed.
        s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "A", "A", "#fff", false}});
        QCOMPARE(kanalen.keer, 1);
    }

    // Opening mounts the settings at once, but closing keeps them mounted until uitTreeVertraging
    // has passed. The test stops 1 ms short of that limit to prove the delay, and then crosses it.
    void laadIsOpenEnDichtMetUitstel()
    {
        using namespace std::chrono_literals;
        // Made before the state, so it is there for every delay the state plans and is destroyed
        // after it. Planned work runs only when verstrijk moves the time on.
        HandPlanner planner;
        SchermStaat s;
        Teller gemonteerd([&] { s.lade().instellingenGemonteerd(); });
        s.lade().openInstellingen();
        QVERIFY(s.lade().instellingenGemonteerd.ongevolgd());
        s.lade().openInstellingen(); // equal: nobody told, reaction finds nothing to do
        QCOMPARE(gemonteerd.keer, 1);

        s.lade().sluitZonderVragen();
        QVERIFY(s.lade().instellingenGemonteerd.ongevolgd());
        planner.verstrijk(uitTreeVertraging - 1ms);
        s.lade().openInstellingen(); // reopened in time: the removal is called off
        // An hour is far beyond the delay, so a removal that was still planned would have run by
        // now.
        planner.verstrijk(1h);
        QVERIFY(s.lade().instellingenGemonteerd.ongevolgd());

        s.lade().sluitZonderVragen();
        planner.verstrijk(uitTreeVertraging - 1ms);
        QVERIFY(s.lade().instellingenGemonteerd.ongevolgd());
        // Together with the step above this makes exactly uitTreeVertraging, the first moment at
        // which the removal is due.
        planner.verstrijk(1ms);
        QVERIFY(!s.lade().instellingenGemonteerd.ongevolgd());
    }

    // An engine that takes the event stream's connection and sends nothing: the
    // boot screen says so after its wait, and its retry asks again at once.
    void stilleMotorBijDeStart()
    {
        // Listening without a port number lets the system pick a free one, which is read back
        // below for the base URL.
        QTcpServer zwijgt;
        QVERIFY(zwijgt.listen(QHostAddress::LocalHost));
        int verzoeken = 0;
        connect(&zwijgt, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* k = zwijgt.nextPendingConnection();
            connect(k, &QTcpSocket::readyRead, k, [k, &verzoeken] {
                // Only requests for the event stream are counted, so other calls the state makes
                // during startup do not disturb the numbers expected below.
                if (k->readAll().startsWith("GET /events"))
                    ++verzoeken;
            });
        });
        // Has to be set before start(), which is what makes the first connection.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(zwijgt.serverPort())));
        // Puts the base URL back even when a check fails and returns early. Being declared before
        // s, the guard runs after s has been destroyed.
        const auto terug = qScopeGuard([] { zetMotorBasisURL({}); });
        HandPlanner planner;
        SchermStaat::Opties opties;
        opties.opslag = QMap<QString, QString>{};
        SchermStaat s(opties);
        s.start();
        QTRY_COMPARE(verzoeken, 1);
        // Two clocks are at work here: the planner's time stands still between calls to verstrijk,
        // while QTRY_COMPARE spins the event loop in real time until the socket has delivered the
        // request.
        planner.verstrijk(s.tijden.stroomWacht - std::chrono::milliseconds(1));
        QVERIFY(!s.opstart().opstartMelding.ongevolgd());
        // Meanwhile the first attempt was given up and a second one made.
        QTRY_COMPARE(verzoeken, 2);
        planner.verstrijk(std::chrono::milliseconds(1));
        QCOMPARE(s.opstart().opstartMelding.ongevolgd(), Teksten::tekst("opstart.motorZwijgt"));
        QVERIFY(s.opstart().opstartKnoppen.ongevolgd());

        // The retry must clear the message and ask again without waiting for planned time, hence
        // no verstrijk before the third request. A request alone does not finish the boot, so
        // opgestart stays false.
        s.opstart().probeerOpnieuw();
        QTRY_COMPARE(verzoeken, 3);
        QVERIFY(!s.opstart().opstartMelding.ongevolgd());
        QVERIFY(!s.opstart().opgestart.ongevolgd());
        s.stop();
    }

    void reacties()
    {
        SchermStaat s;
        // Sets the term first, because a new term resets the chosen hit to 0. Writing the same
        // term again is no change and leaves index 4 alone.
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        s.panelen().kiesTreffer(4);
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        QCOMPARE(s.panelen().zoekIndex.ongevolgd(), 4);
        s.panelen().zetZoekterm(QStringLiteral("go"));
        QCOMPARE(s.panelen().zoekIndex.ongevolgd(), 0);

        // Brings the tour to mode "kort" at step 3, so that the empty mode and step 0 checked
        // below can only come from begin().
        s.rondleiding().kiesModus(QStringLiteral("kort"));
        s.rondleiding().gaNaarStap(3);
        s.rondleiding().begin(); // a tour on its way starts over
        QVERIFY(s.rondleiding().toon.ongevolgd());
        QCOMPARE(s.rondleiding().modus.ongevolgd(), std::nullopt);
        QCOMPARE(s.rondleiding().stap.ongevolgd(), 0);

        // This object is shared, so its values may come from elsewhere; the boot image is
        // therefore switched on explicitly before checking that finishing the boot switches it
        // off.
        ThemaStaat& thema = ThemaStaat::gedeeld();
        thema.zetOpstartBeeld(true);
        s.opstart().bootOpnieuw();
        QVERIFY(rondBootAf(s));
        QVERIFY(!thema.opstartBeeld.ongevolgd());
        s.lade().weergave.vervang(QJsonObject{{"theme", "light"}, {"highContrast", true}});
        QVERIFY(thema.licht.ongevolgd());
        QVERIFY(thema.hc.ongevolgd());
        // Unknown or wrongly typed values fall back to off: "sepia" is not "light", and the text
        // "yes" is not a Boolean. Both fields were true just before, so the checks prove a real
        // change.
        s.lade().weergave.vervang(QJsonObject{{"theme", "sepia"}, {"highContrast", "yes"}});
        QVERIFY(!thema.licht.ongevolgd());
        QVERIFY(!thema.hc.ongevolgd());
    }

    // The lines are 1 and 3 on channel a, and 2 and 4 on channel b. Hiding works on top of the
    // filter: an unknown group lets all four through, after which hiding b leaves 1 and 3.
    void zichtbareRegels_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("verborgen");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("all") << "all" << QStringList{} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("one channel") << "b" << QStringList{} << QStringList{"2", "4"};
        QTest::newRow("unknown group shows all") << "g:nope" << QStringList{} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("group with the chat entry") << "g:g1" << QStringList{} << QStringList{"1", "3"};
        QTest::newRow("chat shows no lines") << "chat" << QStringList{} << QStringList{};
        QTest::newRow("hidden even under all") << "all" << QStringList{"a"} << QStringList{"2", "4"};
        QTest::newRow("hidden in an unknown group") << "g:x" << QStringList{"b"} << QStringList{"1", "3"};
    }

    void zichtbareRegels()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, verborgen);
        QFETCH(QStringList, verwacht);
        SchermStaat s;
        ontvangRegels(s.transcript(), s.ontvangst, {regel(1, "a", "x"), regel(2, "b", "x"), regel(3, "a", "x"), regel(4, "b", "x")});
        s.zijbalk().groepenUitRuw({QJsonObject{{"id", "g1"}, {"name", "G"}, {"chIds", QJsonArray{"__chat__", "a"}}, {"color", ""}}});
        s.panelen().kiesFilter(filter);
        // The call toggles, so a channel named twice would become visible again; going through a
        // set makes each name count once.
        for (const QString& k : QSet<QString>(verborgen.begin(), verborgen.end()))
            s.zijbalk().wisselKanaalVerborgen(k);
        QCOMPARE(ids(s.afgeleid().zichtbareRegels()), verwacht);
    }

    void afgeleideVolgenHunInvoer()
    {
        SchermStaat s;
        ontvangRegel(s.transcript(), s.ontvangst, regel(1, "a", "x"));
        // Reading the visible lines inside the counter ties it to whatever they are derived from,
        // and to nothing else.
        Teller zicht([&] { s.afgeleid().zichtbareRegels(); });
        s.panelen().openZoeken();       // not read by the visible lines
        s.zijbalk().herstel({{"qn_chatName", "Regie"}});    // nor this
        QCOMPARE(zicht.keer, 0);
        ontvangRegel(s.transcript(), s.ontvangst, regel(2, "b", "y"));
        QCOMPARE(zicht.keer, 1);
        QCOMPARE(s.afgeleid().aantalZichtbareRegels(), 2);
    }

    // Group g1 lists "__chat__" and "chat:h2", which lets through the local c0 and h2's c2 but not
    // h1's c1. The "peer:" form selects the same messages as "chat:" for that host.
    void berichtenVoorFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("all") << "all" << QStringList{"c0", "c1", "c2"};
        QTest::newRow("group with local chat and one host") << "g:g1" << QStringList{"c0", "c2"};
        QTest::newRow("group without chat entries") << "g:g2" << QStringList{};
        QTest::newRow("unknown group") << "g:zz" << QStringList{"c0", "c1", "c2"};
        QTest::newRow("one host's chat") << "chat:h1" << QStringList{"c1"};
        QTest::newRow("peer form") << "peer:h2" << QStringList{"c2"};
        QTest::newRow("a channel") << "a" << QStringList{};
    }

    void berichtenVoorFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, verwacht);
        const QList<ChatBericht> berichten{bericht("c0", "x", 1), bericht("c1", "x", 2, "h1"),
                                           bericht("c2", "x", 3, "h2")};
        const QList<ZijbalkStaat::Groep> groepen{{"g1", "G", {"__chat__", "chat:h2", "a"}, ""}, {"g2", "H", {"a"}, ""}};
        QStringList gekregen;
        for (const ChatBericht& b : Feed::berichtenVoorFilter(berichten, keuze(filter, groepen)))
            gekregen << b.id;
        QCOMPARE(gekregen, verwacht);
    }

    void zoeken_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("line before message on a tie") << "cue" << QStringList{"r1", "c0", "r2"};
        QTest::newRow("accented capital matches either case") << "É" << QStringList{"r3"};
        QTest::newRow("accent must match") << "ecran" << QStringList{};
        QTest::newRow("combining form equals precomposed") << QString("e\u0301cran") << QStringList{"r3"};
        QTest::newRow("two spaces are not one") << "go  now" << QStringList{};
        QTest::newRow("spaces are searched as typed") << "go now" << QStringList{"r2"};
        // Counted as the rows mark it: spaces around the term are dropped.
        QTest::newRow("spaces around the term are dropped") << " cue  " << QStringList{"r1", "c0", "r2"};
        QTest::newRow("tab before the term is dropped") << "\tgo now" << QStringList{"r2"};
        QTest::newRow("only spaces find nothing") << "   " << QStringList{};
        QTest::newRow("hidden channel is no hit") << "stand" << QStringList{};
    }

    void zoeken()
    {
        QFETCH(QString, term);
        QFETCH(QStringList, verwacht);
        SchermStaat s;
        ontvangRegels(s.transcript(), s.ontvangst,
                      {regel(1, "a", "Cue 12", 100), regel(2, "a", "Go now, cue 13", 200), regel(3, "a", "Écran down", 300),
                       regel(4, "b", "standby", 400)});
        ontvangChat(s.chat(), s.ontvangst, bericht("c0", "cue light?", 100));
        s.zijbalk().wisselKanaalVerborgen("b");
        s.panelen().zetZoekterm(term);
        QCOMPARE(s.afgeleid().zoekTreffers(), verwacht);
    }

    // The kept results (visible lines, chat for the filter, search hits) follow only what
    // changed; after every kind of change they must equal the rules applied from scratch.
    void bijgehoudenGelijkAanVanafNul()
    {
        SchermStaat s(SchermStaat::Opties{false, QMap<QString, QString>{}});
        // This group holds the local chat but no host's chat, so the group filter later on has to
        // drop the messages from h1 as well as the lines of channel b.
        s.zijbalk().groepenUitRuw({QJsonObject{{"id", "g1"}, {"name", "G"}, {"chIds", QJsonArray{"a", "__chat__"}}, {"color", ""}}});
        TranscriptStaat& transcript = s.transcript();
        const auto& tx = transcript.tx;
        const auto& chat = s.chat().chatBerichten;
        // Readers that only look now and then must catch up however far behind they are.
        s.afgeleid().zichtbareRegels();
        s.afgeleid().zoekTreffers();
        // Works out the expected lists from the raw fields with the plain Feed rules and holds the
        // kept ones against them. The hits are searched in the already filtered lists, so a wrong
        // filter shows up first. stap names the failing step in the output.
        const auto vergelijk = [&](const char* stap) {
            const auto& f = s.panelen().filter.ongevolgd();
            const QList<TxRegel> regels = Feed::zichtbareRegels(
                tx.ongevolgd(), keuze(f, s.zijbalk().groepen.ongevolgd(), s.zijbalk().kanaalVerborgen.ongevolgd()));
            const QList<ChatBericht> berichten =
                Feed::berichtenVoorFilter(chat.ongevolgd(), keuze(f, s.zijbalk().groepen.ongevolgd()));
            QVERIFY2(s.afgeleid().zichtbareRegels() == regels, stap);
            QVERIFY2(s.afgeleid().chatBerichtenVoorFilter() == berichten, stap);
            const QString term = s.panelen().zoekterm.ongevolgd();
            const QStringList verwacht = term.isEmpty() ? QStringList{} : Feed::treffers(regels, berichten, term);
            QVERIFY2(s.afgeleid().zoekTreffers() == verwacht, stap);
        };
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        qint64 id = 0;
        // Results carry their id as mid, so an upgrade can change any of them; one line on
        // channel c stays open, so clearing its interim takes it out of the middle.
        const auto ontvang = [&](const QString& ch, const QString& text, double rx, bool open = false) {
            TxRegel r = regel(++id, ch, text, rx);
            r.interim = open;
            if (!open)
                r.mid = id;
            ontvangRegel(transcript, s.ontvangst, r);
        };
        const QStringList kanalen{"a", "b"};
        for (int i = 0; i < 40; ++i)
            ontvang(i == 20 ? QStringLiteral("c") : kanalen.at(i % 2), i % 4 ? QString("cue " + QString::number(i)) : QString("standby"),
                    10.0 * i, i == 20);
        // The times fall between those of the lines: message 1 gets 45, between the lines at 40
        // and 50, so merging the hits has to interleave both lists. Messages 0, 3, 6 and 9 come
        // from h1, the others are local.
        for (int i = 0; i < 10; ++i)
            ontvangChat(s.chat(), s.ontvangst,
                        bericht("c" + QString::number(i), i % 2 ? "cue chat" : "hallo", 10.0 * (4 * i) + 5,
                                i % 3 ? std::nullopt : std::optional<QString>("h1")));
        vergelijk("appended");
        // Covers both directions: index 5 held "cue 5" and stops being a hit, while index 0 held
        // "standby" and becomes one, in capitals to include case folding.
        ontvangUpgrade(transcript, tx.ongevolgd().at(5).id, "no hit now");
        ontvangUpgrade(transcript, tx.ongevolgd().at(0).id, "CUE again");
        vergelijk("changed in place");
        // The oldest seven go as the transcript passes its cap.
        const qint64 eerste = tx.ongevolgd().constFirst().id;
        while (tx.ongevolgd().constFirst().id < eerste + 7)
            ontvang(kanalen.at(id % 2), "regel " + QString::number(id), 1e4 + double(id));
        // The chat drops its oldest two as two more pass its cap.
        for (qsizetype i = chat.ongevolgd().size(); i < ChatStaat::maxBerichten + 2; ++i)
            ontvangChat(s.chat(), s.ontvangst, bericht("c" + QString::number(i), "hallo", 1e5 + double(i)));
        vergelijk("removed at the front");
        s.panelen().kiesFilter(QStringLiteral("g:g1"));
        vergelijk("group filter");
        s.zijbalk().wisselKanaalVerborgen("a");
        vergelijk("hidden channel");
        // The filter moves to b and the second toggle makes a visible again, two changes with no
        // comparison in between, so the kept results have to absorb both at once.
        s.panelen().kiesFilter(QStringLiteral("b"));
        s.zijbalk().wisselKanaalVerborgen("a");
        // The field keeps only a limited number of past changes, so a reader further behind than
        // that cannot replay them and must rebuild. The five extra leave room for the open line,
        // which has no mid and is passed over.
        for (int i = 0; i < int(Waarneming::LijstVeld<TxRegel>::bewaardeWijzigingen) + 5; ++i) {
            const TxRegel& r = tx.ongevolgd().at(i % tx.ongevolgd().size());
            if (r.mid)
                ontvangUpgrade(transcript, *r.mid, r.text + " cue");
        }
        vergelijk("more changes than are kept");
        // The open line on c is not at either end of the transcript, so every line behind it moves
        // up one place and positions kept from before no longer fit.
        transcript.verwerk(QJsonObject{{"type", "clear_interim"}, {"ch", "c"}});
        vergelijk("removed in the middle");
        // Nothing matches the new term yet; the line appended next is on channel b, the current
        // filter, and must turn up as a hit although the search was already worked out without it.
        s.panelen().zetZoekterm(QStringLiteral("écran"));
        ontvang("b", "Écran down", 1e6);
        vergelijk("new term, then an append");
        transcript.wisRegels();
        vergelijk("emptied");
    }

    // With three hits the valid indexes are 0 to 2. Index 4 is read as 2, giving r3, so next wraps
    // to 0 and previous goes to 1; index -2 is read as 0, giving r1, so previous wraps to 2.
    void stappen_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("treffers");
        QTest::addColumn<QString>("huidig");
        QTest::addColumn<int>("volgende");
        QTest::addColumn<int>("vorige");
        QTest::newRow("wraps at the end") << 2 << 3 << "r3" << 0 << 1;
        QTest::newRow("wraps at the start") << 0 << 3 << "r1" << 1 << 2;
        // After the list shrank, stepping starts from the hit shown, not from the old index.
        QTest::newRow("index past the end steps from the last hit") << 4 << 3 << "r3" << 0 << 1;
        QTest::newRow("negative index steps from the first hit") << -2 << 3 << "r1" << 1 << 2;
        QTest::newRow("one hit stays") << 3 << 1 << "r1" << 0 << 0;
        QTest::newRow("no hits") << 2 << 0 << "" << 0 << 0;
    }

    void stappen()
    {
        QFETCH(int, index);
        QFETCH(int, treffers);
        QFETCH(QString, huidig);
        QFETCH(int, volgende);
        QFETCH(int, vorige);
        SchermStaat s;
        QList<TxRegel> tx;
        for (int i = 1; i <= treffers; ++i)
            tx << regel(i, "a", "cue");
        // One line that does not match, so the number of hits differs from the number of lines and
        // wrapping must go by the hits.
        tx << regel(treffers + 1, "a", "other");
        ontvangRegels(s.transcript(), s.ontvangst, tx);
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        s.panelen().kiesTreffer(index);
        QCOMPARE(s.afgeleid().huidigeTreffer().value_or(QString()), huidig);
        s.afgeleid().volgendeTreffer();
        QCOMPARE(s.panelen().zoekIndex.ongevolgd(), volgende);
        // Stepping forward has overwritten the index, so it is set again to let the backward step
        // start from the same place.
        s.panelen().kiesTreffer(index);
        s.afgeleid().vorigeTreffer();
        QCOMPARE(s.panelen().zoekIndex.ongevolgd(), vorige);
    }

    void sluitZoekenZetIndexTerug()
    {
        SchermStaat s;
        s.panelen().openZoeken();
        // Term before index, since setting a new term would put the index back to 0 and leave
        // nothing for closing to reset.
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        s.panelen().kiesTreffer(2);
        s.panelen().sluitZoeken();
        QCOMPARE(s.panelen().zoekterm.ongevolgd(), QString());
        QCOMPARE(s.panelen().zoekIndex.ongevolgd(), 0);
        QVERIFY(!s.panelen().zoekOpen.ongevolgd());
    }

    void tellingen()
    {
        SchermStaat s;
        ontvangRegels(s.transcript(), s.ontvangst,
                      {regel(1, "a", "go  now"), regel(2, "b", ""), regel(3, "a", "standby lights")});
        // This filter shows one line, yet the counts below cover all three: they describe the
        // whole transcript, not the visible part.
        s.panelen().kiesFilter(QStringLiteral("b"));
        QCOMPARE(s.afgeleid().aantalRegels(), 3);
        // Words are runs of non-space characters: extra spaces and empty lines add none.
        QCOMPARE(s.afgeleid().aantalWoorden(), 2 + 0 + 2);
    }

    // Flashing is on by default and only a real Boolean false turns it off. The number 0, null and
    // the text "false" are other types and leave it on.
    void alertFlash_data()
    {
        QTest::addColumn<QJsonValue>("waarde");
        QTest::addColumn<bool>("flitst");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("number 0 is no Boolean: on") << QJsonValue(0) << true;
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("text") << QJsonValue("false") << true;
        QTest::newRow("number 2") << QJsonValue(2) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true;
    }

    void alertFlash()
    {
        QFETCH(QJsonValue, waarde);
        QFETCH(bool, flitst);
        SchermStaat s;
        QJsonObject w;
        // For the "missing" row the key is left out altogether, which is the case of settings that
        // never held it.
        if (!waarde.isUndefined())
            w.insert("alertFlash", waarde);
        s.lade().weergave.vervang(w);
        QCOMPARE(s.trefwoorden().flitst(), flitst);
    }
};

QN_TEST_MAIN(TstSchermStaat)
} // namespace tst_schermstaat
#include "tst_schermstaat.moc"
