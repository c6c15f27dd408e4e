/*
 * Checks how transcript lines and chat messages become one feed: which lines a filter selects, how
 * they merge by receive time, how many a window shows, and what stands below them. The plain rules
 * in Feed are tested on short texts such as "1@10/a", which the helpers turn into lines and
 * messages and back into ids. The live feed is then held against those same rules: lists and
 * screen settings change step by step, and after each step its lines, messages, hits and window
 * rows must equal the rules applied anew. Receive times decide the order, so the ties and backward
 * steps in the data are deliberate.
 */
#include "kit/Chatontvangst.h"
#include "kit/HandFeed.h"
#include "kit/LanInvoer.h"
#include "kit/Regelinvoer.h"
#include "kit/StilleOmgevingen.h"
#include "kit/TijdelijkThuis.h"
#include "state/SchermStaat.h"
#include "transcript/model/AfgeleideWeergaven.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedVenster.h"
#include "transcript/model/TranscriptGebied.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

namespace tst_feed {

namespace {

// "id@rx" or "id@rx/ch", space-separated, as lines.
QList<TxRegel> regels(const QString& beschrijving)
{
    QList<TxRegel> uit;
    for (const QString& deel : beschrijving.split(u' ', Qt::SkipEmptyParts)) {
        TxRegel r;
        const QStringList idRest = deel.split(u'@');
        // The part after the "@" is time and channel: "4@50/mac2:x" gives id 4, time 50 and
        // channel "mac2:x".
        const QStringList rxCh = idRest.at(1).split(u'/');
        r.id = idRest.at(0).toLongLong();
        r.rx = rxCh.at(0).toDouble();
        // Without a "/ch" part the line falls on channel "a", which keeps the descriptions short
        // where channels do not matter.
        r.ch = rxCh.value(1, QStringLiteral("a"));
        // Not blank, so the line gets a row. The same word lets a search for "tekst" hit and one
        // for "xyz" miss.
        r.text = QStringLiteral("tekst");
        uit.append(r);
    }
    return uit;
}

// "id@rx" messages.
QList<ChatBericht> berichten(const QString& beschrijving)
{
    QList<ChatBericht> uit;
    for (const QString& deel : beschrijving.split(u' ', Qt::SkipEmptyParts)) {
        ChatBericht b;
        // Message ids stay text, unlike line ids, so "c1" can be told from a line in the results.
        b.id = deel.section(u'@', 0, 0);
        b.rx = deel.section(u'@', 1, 1).toDouble();
        uit.append(b);
    }
    return uit;
}

QString ids(const QList<TxRegel>& lijst)
{
    QStringList uit;
    for (const TxRegel& r : lijst)
        uit.append(QString::number(r.id));
    return uit.join(u' ');
}

// An item's id has an "r" before a line's number and is the bare id for a message, so "r1 c0"
// shows a line followed by a message.
QString ids(const QList<FeedItem>& lijst)
{
    QStringList uit;
    for (const FeedItem& i : lijst)
        uit.append(i.id());
    return uit.join(u' ');
}

// Lines 1..n, one per millisecond; the ids in `leeg` hold only spaces.
QList<TxRegel> reeks(int n, const QList<qint64>& leeg = {})
{
    QList<TxRegel> uit;
    for (int i = 1; i <= n; ++i) {
        TxRegel r;
        r.id = i;
        r.rx = 1000 + i;
        r.ch = QStringLiteral("a");
        r.text = leeg.contains(i) ? QStringLiteral("  ") : QStringLiteral("woord");
        uit.append(r);
    }
    return uit;
}

QStringList ids(const QList<ChatBericht>& lijst)
{
    QStringList uit;
    for (const ChatBericht& b : lijst)
        uit.append(b.id);
    return uit;
}

TxRegel lijn(qint64 id, const QString& ch, const QString& tekst, double rx)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = tekst;
    r.rx = rx;
    return r;
}

ChatBericht chat(const QString& id, const QString& tekst, double rx, std::optional<QString> host = std::nullopt)
{
    ChatBericht b;
    b.id = id;
    b.tekst = tekst;
    b.rx = rx;
    b.hostId = std::move(host);
    return b;
}

// The rules applied from scratch to what the hand feed holds now.
Feed::Keuze keuzeVan(const HandFeedOmgeving& o)
{
    Feed::Keuze k;
    k.filter = o.filter.ongevolgd();
    k.groepen = o.groepen.ongevolgd();
    k.verborgen = o.verborgen.ongevolgd();
    // Only the keys matter: a host counts as known once it has an entry, so the cases give it an
    // empty object as value.
    for (auto it = o.ontvangst.ongevolgd().cbegin(); it != o.ontvangst.ongevolgd().cend(); ++it)
        k.peerHosts.insert(it.key());
    return k;
}

// The rule for a window's rows: blank lines go before anything is counted or cut.
QList<TxRegel> metTekst(const QList<TxRegel>& regels)
{
    QList<TxRegel> uit;
    for (const TxRegel& r : regels)
        if (!Feed::isLeeg(r))
            uit.append(r);
    return uit;
}

// The ids of the rows a window shows, "r" and the line id or the message id.
QStringList rijIds(const FeedStaat& feed, const std::vector<FeedPunt>& rijen)
{
    // A FeedPunt is a reference that the feed resolves, so the feed passed in must be the one the
    // rows came from.
    QStringList uit;
    for (const FeedPunt& p : rijen)
        uit.append(p.bron == FeedPunt::Bron::chat ? feed.bericht(p)->id : QStringLiteral("r%1").arg(feed.regel(p)->id));
    return uit;
}

const QString eigen = QStringLiteral("1@10/a 2@30/b 3@40/__chat__ 4@50/mac2:x");
const QString peer = QStringLiteral("11@20/mac1:a 12@30/mac10:a 13@60/mac1:b");

} // namespace

class TstFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What stands under the feed's items, from the transcript area alone.
    void feedStaart_data()
    {
        QTest::addColumn<QString>("regels");
        QTest::addColumn<QString>("berichten");
        QTest::addColumn<bool>("transcriptie");
        QTest::addColumn<bool>("onderweg"); // a line of this computer's on its way
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<int>("staart");
        using S = TranscriptGebied::FeedStaart;
        QTest::newRow("empty, listening: the hint") << "" << "" << true << false << "" << int(S::leegHint);
        QTest::newRow("empty, transcription off") << "" << "" << false << false << "" << int(S::geenTranscript);
        // Without a line on its way this would be the listening hint, as in the first row. Speech
        // that has begun takes the hint away even though nothing is shown yet.
        QTest::newRow("empty, a line on its way") << "" << "" << true << true << "" << int(S::geenTranscript);
        QTest::newRow("chat alone") << "" << "c1@1" << false << false << "" << int(S::niets);
        // The message does not hold "xyz", yet no "no hits" text follows: that one needs lines
        // that were searched in vain.
        QTest::newRow("chat alone, searched") << "" << "c1@1" << true << false << "xyz" << int(S::niets);
        QTest::newRow("lines a search finds nothing in") << "1@1 2@2" << "" << true << false << "xyz"
                                                         << int(S::geenTreffers);
        QTest::newRow("lines a search finds") << "1@1 2@2" << "" << true << false << "tekst" << int(S::niets);
    }
    void feedStaart()
    {
        QFETCH(QString, regels);
        QFETCH(QString, berichten);
        QFETCH(bool, transcriptie);
        QFETCH(bool, onderweg);
        QFETCH(QString, zoek);
        QFETCH(int, staart);
        const SchermTijden tijden;
        StilleTrefwoorden trefwoorden;
        // Declared before the area that is built on it, so that it is destroyed after it.
        HandFeedOmgeving omgeving;
        omgeving.zoek = zoek;
        const SchermNu nu = [] { return QDateTime::currentDateTimeUtc(); };
        SchermOntvangst ontvangst = ontvangstTijd;
        TranscriptGebied gebied(trefwoorden, omgeving, tijden, nu, ontvangst);
        // The fetched text has the same name as the helper and hides it here, so the helper is
        // called by its full name.
        ontvangRegels(gebied.regels(), ontvangst, ::tst_feed::regels(regels));
        for (const ChatBericht& b : ::tst_feed::berichten(berichten))
            ontvangChat(gebied.chat(), ontvangst, b);
        if (onderweg) {
            // Its line is on a channel the feed does not show.
            omgeving.filter = QStringLiteral("b");
            // An interim result has no finished line yet, which leaves the feed empty while
            // something is under way.
            gebied.regels().verwerk(QJsonObject{{"type", "interim"}, {"ch", "a"}, {"text", "stand"}});
        }
        QCOMPARE(int(gebied.feedStaart(transcriptie)), staart);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("all merges both, own line first on a tie") << "all" << "1 11 2 12 3 4 13";
        QTest::newRow("chat of a host: no lines") << "chat:mac1" << "";
        // The match is on "mac1:" with its colon, which gives 11 and 13 and leaves out 12 on
        // "mac10:a".
        QTest::newRow("peer takes host and colon, not mac10") << "peer:mac1" << "11 13";
        // "mac1" is among the known hosts, so the part before the colon is read as a host and the
        // peer lines are searched.
        QTest::newRow("channel of a known host") << "mac1:a" << "11";
        QTest::newRow("unknown host: own lines of that channel") << "mac2:x" << "4";
        QTest::newRow("own channel") << "a" << "1";
        QTest::newRow("own channel never shows peers") << "b" << "2";
        QTest::newRow("group: own and peer channels, never its chat") << "g:g1" << "1 11";
        QTest::newRow("group with a chat entry only matches its lines") << "g:g2" << "2";
        // A filter may name a group that has been removed. It then acts as "all", so the feed does
        // not go empty.
        QTest::newRow("group that is gone shows all") << "g:weg" << "1 11 2 12 3 4 13";
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, verwacht);
        Feed::Keuze k;
        k.filter = filter;
        k.groepen = {{"g1", {"a", "__chat__", "mac1:a"}}, {"g2", {"b", "chat:mac1"}}};
        // "mac2" is left out on purpose, as the row for an unknown host rests on it.
        k.peerHosts = {"mac1", "mac10"};
        QCOMPARE(ids(Feed::regelsVoorFilter(regels(eigen), regels(peer), k)), verwacht);
    }

    // The screen state feeds the feed its own lines, the routed peer lines and the hosts heard from.
    void feedRegelsUitDeStaat()
    {
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        LanInvoer::Peers peers(s.lan());
        const auto mac1 = peers.host(QStringLiteral("mac1"), QStringLiteral("FOH"));
        // Own line, the other computer's, own line: each read off the receive clock as it arrives.
        const auto eigen = [&s](qint64 id, const QString& ch) {
            TxRegel r;
            r.id = id;
            r.ch = ch;
            r.text = QStringLiteral("tekst");
            // Own and peer lines take their time from one clock, so the merged order below is the
            // order in which they were made.
            r.rx = ontvangstTijd();
            ontvangRegel(s.transcript(), s.ontvangst, r);
        };
        eigen(1, QStringLiteral("a"));
        peers.regel(mac1, QStringLiteral("a"), QStringLiteral("tekst"));
        // An own line on a channel named like the other computer's. With mac1 known, the filters
        // "mac1:a" and "peer:mac1" must still give the peer line alone, while the group, which
        // lists that channel, takes both.
        eigen(2, QStringLiteral("mac1:a"));
        QCOMPARE(s.lan().peerRegels().size(), 1);
        // The id is given out on arrival, so it is read back here rather than assumed.
        const QString peer = QString::number(s.lan().peerRegels().constFirst().id);
        s.zijbalk().groepenUitRuw({QJsonObject{{"id", "g1"}, {"name", "G"}, {"chIds", QJsonArray{"a", "mac1:a"}}, {"color", "#112233"}}});
        const QList<std::pair<QString, QString>> gevallen{{"all", "1 " + peer + " 2"},
                                                          {"mac1:a", peer},
                                                          {"g:g1", "1 " + peer + " 2"},
                                                          {"__chat__", ""},
                                                          {"peer:mac1", peer}};
        for (const auto& [filter, verwacht] : gevallen) {
            s.panelen().kiesFilter(filter);
            QVERIFY2(ids(s.feed().regelLijst()) == verwacht, qPrintable(filter));
        }
        // The window counts the lines under the filter only.
        // A new set of lines: ids go on from the last.
        s.transcript().wisRegels();
        // Ids continue after wisRegels(), so the new series is shifted to begin at the next free
        // one.
        const qint64 eerste = s.transcript().boek().volgendId;
        QList<TxRegel> veel = reeks(400, {400});
        veel.append(regels(QStringLiteral("401@2000/b")));
        for (TxRegel& r : veel)
            r.id += eerste - 1;
        ontvangRegels(s.transcript(), s.ontvangst, veel);
        s.panelen().kiesFilter(QStringLiteral("a"));
        const FeedVenster v(s.feed());
        // Under "a" 399 lines with text remain. The last 350 are numbers 50 to 399, which become
        // eerste + 49 to eerste + 398 after the shift, with 49 held back.
        QCOMPARE(qsizetype(v.rijen().size()), 350);
        QCOMPARE(s.feed().regel(v.rijen().front())->id, eerste + 49);
        QCOMPARE(s.feed().regel(v.rijen().back())->id, eerste + 398);
        QCOMPARE(v.verborgen(), 49);
    }

    // The feed keeps its lines, messages and hits from the lists' changes; after
    // every kind of change they equal the rules applied from scratch, and a window
    // that follows the feed's changes holds what a fresh one makes.
    void feedVolgtDeLijsten()
    {
        HandFeed h;
        // This window is read at every step and also asked for its changes. The second one below
        // is compared with it row by row.
        FeedVenster venster(h.feed);
        FeedVenster vers(h.feed);
        std::vector<FeedPunt> gevolgd; // the window's rows, rebuilt from its changes alone
        // The window version up to which the changes have been replayed into gevolgd.
        qint64 versie = 0;
        h.omgeving.zoek = QStringLiteral("cue");
        h.omgeving.ontvangst = QMap<QString, QJsonObject>{{"mac1", QJsonObject{}}};
        h.omgeving.groepen = QList<Feed::Groep>{{"g1", {"a", "mac1:a", "__chat__"}}};
        // Readers that look only now and then catch up however far behind they are.
        (void)h.feed.zoekTreffers();
        (void)venster.versie();
        // Run after every step. It works out lines, messages, hits and rows with the plain rules
        // and compares the live feed with them, then replays the window's changes. The step's name
        // shows in a failure.
        const auto vergelijk = [&](const char* stap) {
            const Feed::Keuze k = keuzeVan(h.omgeving);
            // What the rows take: own and peer lines under the filter, without blank ones. The
            // list after it is the other view, for count and search, and takes own lines only.
            const QList<TxRegel> regels = metTekst(Feed::regelsVoorFilter(h.tx.ongevolgd(), h.omgeving.peer.ongevolgd(), k));
            const QList<TxRegel> zichtbaar = Feed::zichtbareRegels(h.tx.ongevolgd(), k);
            const QList<ChatBericht> berichten = Feed::berichtenVoorFilter(h.chat.ongevolgd(), k);
            QVERIFY2(ids(h.feed.regelLijst()) == ids(regels), stap);
            QVERIFY2(ids(h.feed.zichtbareRegels()) == ids(zichtbaar), stap);
            QVERIFY2(ids(h.feed.berichtLijst()) == ids(berichten), stap);
            QVERIFY2(h.feed.zoekTreffers() == Feed::treffers(zichtbaar, berichten, h.omgeving.zoek.ongevolgd()), stap);

            // The window rule gets the same widening and search as the live window, so a
            // difference can only lie in how the live one was kept up to date.
            const Feed::Venster v = Feed::venster(regels, venster.extra(), h.omgeving.zoek.ongevolgd());
            QStringList verwacht;
            for (const FeedItem& item : Feed::items(v.getoond, berichten))
                verwacht.append(item.id());
            QVERIFY2(rijIds(h.feed, venster.rijen()) == verwacht, stap);
            QCOMPARE(venster.verborgen(), v.verborgen);
            const qint64 nu = venster.versie();
            // The changes are replayed in the order given. Each row number counts in the list as
            // the earlier changes left it, so skipping or swapping one would shift all later rows.
            const bool bij = venster.wijzigingenSinds(versie, [&](const FeedVenster::Wijziging& w) {
                using S = FeedVenster::Wijziging::Soort;
                if (w.soort == S::alles)
                    gevolgd = venster.rijen();
                else if (w.soort == S::ingevoegd)
                    gevolgd.insert(gevolgd.begin() + w.rij, w.punt);
                else if (w.soort == S::weg)
                    gevolgd.erase(gevolgd.begin() + w.rij);
                else
                    QVERIFY(gevolgd.at(std::size_t(w.rij)) == w.punt);
            });
            // False means the changes since that version cannot be given one by one, and a
            // follower then has to take the whole list again.
            if (!bij)
                gevolgd = venster.rijen();
            versie = nu;
            QVERIFY2(gevolgd == venster.rijen(), stap);
            // Widening is set per window, so the second one gets the same value before the two are
            // compared.
            vers.zetExtra(venster.extra());
            QVERIFY2(vers.rijen() == venster.rijen(), stap);
        };
        qint64 id = 0;
        const QStringList kanalen{"a", "b", "c"};
        // Channels rotate through a, b and c, and every fourth line is "standby", so filter,
        // hiding and search each select a different part. Times go up by 10.
        for (int i = 0; i < 40; ++i)
            h.tx.voegToe(lijn(++id, kanalen.at(i % 3), i % 4 ? QStringLiteral("cue %1").arg(i) : QStringLiteral("standby"),
                              10.0 * i));
        // Message i arrives at 40 * i + 5, just after line number 4 * i, so messages fall between
        // lines and not at the end. Every third one comes from mac1.
        for (int i = 0; i < 10; ++i)
            h.chat.voegToe(chat(QStringLiteral("c%1").arg(i), i % 2 ? QStringLiteral("cue chat") : QStringLiteral("hallo"),
                                10.0 * (4 * i) + 5, i % 3 ? std::nullopt : std::optional<QString>("mac1")));
        // Times 15 and 25 put the peer lines between own lines already in the list, so they have
        // to be inserted in the middle.
        h.omgeving.peer = QList<TxRegel>{lijn(900, "mac1:a", "cue peer", 15), lijn(901, "mac1:b", "cue b", 25)};
        vergelijk("appended");
        // The first argument is a place in the list, not an id: place 5 holds id 6, whose "cue 5"
        // loses its hit here.
        h.tx.wijzigOp(5, [](TxRegel& r) { r.text = QStringLiteral("no hit now"); });
        h.tx.wijzigOp(0, [](TxRegel& r) { r.text = QStringLiteral("CUE again"); });
        // A line that turns blank loses its row and its hit but stays in the list, so the places
        // after it do not move.
        h.tx.wijzigOp(9, [](TxRegel& r) { r.text = QStringLiteral(" \t"); });
        vergelijk("changed in place, one line blank");
        // The row has to come back where it was, between its neighbours, and not at the end.
        h.tx.wijzigOp(9, [](TxRegel& r) { r.text = QStringLiteral("cue back"); });
        vergelijk("a blank line got text");
        // Among the seven are two of the lines changed above. Every remaining line moves seven
        // places forward, which anything remembered by place must follow.
        h.tx.verwijderVooraan(7);
        h.chat.verwijderVooraan(2);
        vergelijk("removed at the front");
        // Hiding touches the own lines on "b" that are already in the feed, so rows go without any
        // change in the list itself.
        h.omgeving.verborgen = QSet<QString>{"b"};
        vergelijk("a channel hidden");
        h.omgeving.filter = QStringLiteral("g:g1");
        vergelijk("group filter");
        h.omgeving.filter = QStringLiteral("all");
        venster.zetExtra(0);
        for (int i = 0; i < 400; ++i)
            h.tx.voegToe(lijn(++id, kanalen.at(i % 3), QStringLiteral("regel %1").arg(i), 1000.0 + i));
        vergelijk("past the window");
        // Two changes without a look in between: the feed has to catch up with an added and a
        // removed line in one go.
        h.tx.voegToe(lijn(++id, "a", "nog een", 5000));
        h.tx.verwijderVooraan(1);
        vergelijk("a full store drops its oldest as a line comes");
        venster.zetExtra(350);
        vergelijk("widened");
        h.omgeving.zoek = QString();
        vergelijk("no search");
        h.omgeving.zoek = QStringLiteral("regel 3");
        vergelijk("a search shows every line");
        // Removes lines all through the list, such as ids 10, 15 and 20, where the earlier
        // removals only took from the front.
        h.tx.verwijderAls([](const TxRegel& r) { return r.id % 5 == 0; });
        vergelijk("removed in between");
    }

    // The rows show every line the filter selects, another computer's too, but none
    // of a channel the operator hid; the top bar's count and the search take this
    // computer's lines alone, hidden channels left out. A blank line has no row and
    // no hit, but counts.
    void rijenTellingEnZoeken_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<bool>("peer");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("verborgen");
        QTest::addColumn<bool>("rij");
        QTest::addColumn<bool>("geteld");
        QTest::addColumn<bool>("gevonden");
        const QString cue = QStringLiteral("cue twaalf");
        QTest::newRow("own line under all") << "a" << false << cue << "all" << QStringList{} << true << true << true;
        QTest::newRow("own line under its group") << "a" << false << cue << "g:g1" << QStringList{} << true << true
                                                  << true;
        // Shown but neither counted nor found: count and search work on this computer's lines
        // alone.
        QTest::newRow("another Mac's line under all") << "mac1:a" << true << cue << "all" << QStringList{} << true
                                                      << false << false;
        QTest::newRow("another Mac's line under its channel") << "mac1:a" << true << cue << "mac1:a" << QStringList{}
                                                              << true << false << false;
        QTest::newRow("another Mac's line under its host") << "mac1:a" << true << cue << "peer:mac1" << QStringList{}
                                                           << true << false << false;
        QTest::newRow("another Mac's line under its group") << "mac1:a" << true << cue << "g:g1" << QStringList{}
                                                            << true << false << false;
        QTest::newRow("hidden channel under all") << "a" << false << cue << "all" << QStringList{"a"} << false << false
                                                  << false;
        QTest::newRow("hidden channel under its own filter") << "a" << false << cue << "a" << QStringList{"a"} << false
                                                             << false << false;
        QTest::newRow("hidden channel under its group") << "a" << false << cue << "g:g1" << QStringList{"a"} << false
                                                        << false << false;
        // Hiding acts on own lines: with "mac1:a" in the hidden set, the peer line keeps its row.
        QTest::newRow("another Mac's hidden channel") << "mac1:a" << true << cue << "all" << QStringList{"mac1:a"}
                                                      << true << false << false;
        QTest::newRow("own line under another channel") << "a" << false << cue << "b" << QStringList{} << false
                                                        << false << false;
        // The one case where the count is higher than the rows: the blank line counts and has
        // nothing to show or find.
        QTest::newRow("spaces and tabs: counted, no row") << "a" << false << " \t " << "all" << QStringList{} << false
                                                          << true << false;
    }
    void rijenTellingEnZoeken()
    {
        QFETCH(QString, ch);
        QFETCH(bool, peer);
        QFETCH(QString, tekst);
        QFETCH(QString, filter);
        QFETCH(QStringList, verborgen);
        QFETCH(bool, rij);
        QFETCH(bool, geteld);
        QFETCH(bool, gevonden);
        HandFeed h;
        Waarneming::Veld<qint64> zoekIndex{0};
        AfgeleideWeergaven afgeleid(h.feed, zoekIndex, [&zoekIndex](qint64 i) { zoekIndex = i; }, h.tx);
        FeedVenster venster(h.feed);
        h.omgeving.ontvangst = QMap<QString, QJsonObject>{{"mac1", QJsonObject{}}};
        h.omgeving.groepen = QList<Feed::Groep>{{"g1", {"a", "mac1:a"}}};
        // A line that every filter but "all" leaves out, so the count tells the line under test.
        h.tx = QList<TxRegel>{lijn(1, "c", "standby licht", 10)};
        // The line under test always has id 2, so the checks below look for "2" and "r2" whichever
        // list it goes into.
        const TxRegel r = lijn(2, ch, tekst, 20);
        if (peer)
            h.omgeving.peer = QList<TxRegel>{r};
        else
            h.tx.voegToe(r);
        h.omgeving.filter = filter;
        h.omgeving.verborgen = QSet<QString>(verborgen.cbegin(), verborgen.cend());
        h.omgeving.zoek = QStringLiteral("cue");

        // The extra line on "c" counts under "all" and under no other filter used here, so the
        // expected count is 1 more there.
        const qsizetype anderen = filter == QLatin1String("all") ? 1 : 0;
        QCOMPARE(rijIds(h.feed, venster.rijen()).contains(QStringLiteral("r2")), rij);
        QCOMPARE(afgeleid.aantalZichtbareRegels(), anderen + (geteld ? 1 : 0));
        // Split into separate ids first, so that "2" is matched as a whole id and not as a digit
        // within another.
        QCOMPARE(ids(afgeleid.zichtbareRegels()).split(u' ').contains(QStringLiteral("2")), geteld);
        QCOMPARE(afgeleid.zoekTreffers(), gevonden ? QStringList{"r2"} : QStringList{});
    }

    void samenvoegen_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("by receive time") << "1@10 2@30" << "11@20 12@40" << "1 11 2 12";
        QTest::newRow("tie: first list first") << "1@10 2@20" << "11@10 12@20" << "1 11 2 12";
        // The order within a list is the order of arrival: at equal times id 2 stays before id 1,
        // so ids play no part in sorting.
        QTest::newRow("tie within a list keeps its order") << "2@10 1@10" << "11@5" << "11 2 1";
        // The first list is out of order itself. Sorted by time it gives 2 at 10, 12 at 20, then 1
        // and 3 at 30 in their own order, and last 11 from the second list.
        QTest::newRow("a clock that stepped back still sorts, stably") << "1@30 2@10 3@30" << "11@30 12@20"
                                                                       << "2 12 1 3 11";
        // With one side empty there is nothing to merge, but the other side still has to be
        // sorted: 11 at 1 comes before 12 at 5.
        QTest::newRow("one side empty") << "" << "12@5 11@1" << "11 12";
    }
    void samenvoegen()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, verwacht);
        QCOMPARE(ids(Feed::regelsSamenvoegen(regels(a), regels(b))), verwacht);
    }

    void leeg_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("notitie");
        QTest::addColumn<bool>("leeg");
        QTest::newRow("spaces and tabs") << " \t " << false << true;
        QTest::newRow("no-break space") << QString(QChar(0x00A0)) << false << true;
        QTest::newRow("empty") << "" << false << true;
        QTest::newRow("a note stays even empty") << "" << true << false;
        // Trimming the text would remove a line break as well, so a plain test on trimmed text
        // would call this line blank and fail here.
        QTest::newRow("a line break is text") << "\n" << false << false;
        QTest::newRow("text between spaces") << " x " << false << false;
    }
    void leeg()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, notitie);
        QFETCH(bool, leeg);
        TxRegel r;
        r.text = tekst;
        r.note = notitie;
        QCOMPARE(Feed::isLeeg(r), leeg);
    }

    void venster_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QList<qint64>>("leeg");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("zoekterm");
        QTest::addColumn<qint64>("eerste");
        QTest::addColumn<int>("getoond");
        QTest::addColumn<int>("verborgen");
        // 500 - 350 leaves 150 held back, so the first line shown is 151.
        QTest::newRow("500 lines: the last 350") << 500 << QList<qint64>{} << 0 << "" << qint64(151) << 350 << 150;
        QTest::newRow("searching shows all") << 500 << QList<qint64>{} << 0 << "x" << qint64(1) << 500 << 0;
        // The widening adds to the base of 350: 700 of the 800 are shown, 100 are held back, and
        // the first shown is 101.
        QTest::newRow("widened by a step") << 800 << QList<qint64>{} << 350 << "" << qint64(101) << 700 << 100;
        QTest::newRow("exactly 350") << 350 << QList<qint64>{} << 0 << "" << qint64(1) << 350 << 0;
        QTest::newRow("blank lines are not counted") << 352 << QList<qint64>{2} << 0 << "" << qint64(3) << 350 << 1;
        QTest::newRow("blank last line leaves the window whole") << 351 << QList<qint64>{351} << 0 << "" << qint64(1)
                                                                 << 350 << 0;
    }
    void venster()
    {
        QFETCH(int, aantal);
        QFETCH(QList<qint64>, leeg);
        QFETCH(int, extra);
        QFETCH(QString, zoekterm);
        QFETCH(qint64, eerste);
        QFETCH(int, getoond);
        QFETCH(int, verborgen);
        const Feed::Venster v = Feed::venster(reeks(aantal, leeg), extra, zoekterm);
        QCOMPARE(v.getoond.size(), getoond);
        QCOMPARE(v.getoond.first().id, eerste);
        QCOMPARE(v.verborgen, verborgen);
    }

    void chatPlaats_data()
    {
        QTest::addColumn<QString>("lijnen");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("no chat: the lines") << "1@10 2@20" << "" << "r1 r2";
        QTest::newRow("by receive time") << "1@10 2@30" << "c0@20 c1@40" << "r1 c0 r2 c1";
        // The message at 10 comes after the line at 10, and the same holds at 20, so a line is
        // never pushed below a message of the same moment.
        QTest::newRow("tie: the line first") << "1@10 2@20" << "c0@10 c1@20" << "r1 c0 r2 c1";
        QTest::newRow("messages on a tie keep their order") << "1@20" << "c3@20 c1@20" << "r1 c3 c1";
        QTest::newRow("older chat above the oldest line") << "5@50 6@60" << "c0@1 c1@2" << "c0 c1 r5 r6";
        // Neither list is in order. By time it is c1 at 5, r1 at 10, and at 30 the line r2 before
        // the message c0.
        QTest::newRow("out of order still sorts stably") << "2@30 1@10" << "c0@30 c1@5" << "c1 r1 r2 c0";
    }
    void chatPlaats()
    {
        QFETCH(QString, lijnen);
        QFETCH(QString, chat);
        QFETCH(QString, verwacht);
        QCOMPARE(ids(Feed::items(regels(lijnen), berichten(chat))), verwacht);
    }

    // The window holds lines back, never chat: a message older than every shown
    // line, even one sent while hidden lines came in, stands above the first shown.
    void chatBovenVenster()
    {
        // Of the 400 lines the window keeps 51 to 400, and the first shown arrived at 1051.
        const Feed::Venster v = Feed::venster(reeks(400), 0, QString());
        const QList<FeedItem> feed = Feed::items(v.getoond, berichten(QStringLiteral("c0@1010 c1@1050 c2@1100")));
        // 350 lines and all three messages: c0 and c1 date from before 1051 and still count.
        QCOMPARE(feed.size(), 353);
        QCOMPARE(ids(feed.mid(0, 5)), QStringLiteral("c0 c1 r51 r52 r53"));
        QCOMPARE(ids(feed.mid(51, 3)), QStringLiteral("r100 c2 r101"));
    }

    // The linear merge of ordered lists must give what the stable sort gives, ties included.
    void mengGelijkAanSorteren()
    {
        // A fixed seed gives the same lists on every run, so a failure can be repeated.
        QRandomGenerator rnd(7);
        for (int ronde = 0; ronde < 200; ++ronde) {
            QList<TxRegel> l;
            QList<ChatBericht> c;
            double t = 0;
            for (int i = 0; i < 40; ++i) {
                // A step of 0, 1 or 2 never goes back, which keeps both lists in order as the
                // linear merge needs. The zeros make the ties.
                t += rnd.bounded(3);
                if (rnd.bounded(2)) {
                    TxRegel r;
                    r.id = i;
                    r.rx = t;
                    l.append(r);
                } else {
                    ChatBericht b;
                    b.id = QStringLiteral("c%1").arg(i);
                    b.rx = t;
                    c.append(b);
                }
            }
            QList<FeedItem> verwacht;
            // All lines go in before the messages. A stable sort keeps that order at equal times,
            // which is how the expected list puts the line first on a tie.
            for (const TxRegel& r : l)
                verwacht.append(FeedItem(r));
            for (const ChatBericht& b : c)
                verwacht.append(FeedItem(b));
            FeedItem::sorteer(verwacht);
            QCOMPARE(ids(Feed::items(l, c)), ids(verwacht));
        }
    }
};

QN_TEST_MAIN(TstFeed)
} // namespace tst_feed
#include "tst_feed.moc"
