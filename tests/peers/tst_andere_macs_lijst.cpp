/*
 * Tests the list of other computers on the network in two layers. The merge, AndereMacs::lijst(),
 * and the status text, AndereMacsLijst::statusTekst(), are checked from tables without a window.
 * The widget is checked in a shown window, where reports go in through LanInvoer and the rows are
 * read back. Ages are counted from a fixed moment or a clock moved by hand, so they come out
 * exact, and the QTRY macros give the rows time to catch up through the event loop.
 */
#include "kit/LanInvoer.h"
#include "kit/HandPlanner.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "peers/view/AndereMacsLijst.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace tst_andere_macs_lijst {

using namespace std::chrono_literals;
using Stand = AndereMac::Stand;

namespace {

// Stands for now in the tables: an age of s seconds is written as begin.addSecs(-s), so a larger
// number is an earlier moment.
const QDateTime begin = QDateTime::fromMSecsSinceEpoch(1700000000000);

// The state with one computer, the list on screen; time runs by hand.
struct Opstelling {
    // The planner comes first, so it exists before the state and the widgets are built. venster
    // comes after s and is therefore destroyed before it, taking its child lijst along while the
    // state that the list shows still exists.
    HandPlanner planner;
    QDateTime klok = begin;
    SchermStaat s{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    QWidget venster;
    AndereMacsLijst* lijst = nullptr;

    Opstelling()
    {
        // The clock has to be replaced before the list is built, as s.nu is handed to its
        // constructor. The lambda holds this, so an Opstelling must stay where it was made.
        s.nu = [this] { return klok; };
        venster.resize(Standplaats::rechterSectie(), 200);
        lijst = new AndereMacsLijst(s.lan(), s.nu, [this] { s.opdrachten().openInstellingen(LadePagina::netwerk); }, &venster);
        lijst->setGeometry(0, 0, venster.width(), 120);
    }
    void peer(bool verbonden)
    {
        // Reports a peer list of one, then has the lost-since dates brought up to date. In
        // langeNaam() a report goes in without that second call, and the row reads "lost" with no
        // age.
        LanInvoer::meld(s.lan(), {.peers = QList<QJsonObject>{{{"id", "b"}, {"name", "Studio B"}, {"connected", verbonden}}}});
        s.lan().werkWegSindsBij();
    }
    void verstrijk(std::chrono::milliseconds d)
    {
        // The clock moves before the planner, so a tick that runs inside planner.verstrijk() finds
        // the new time. The other way round, the row would show the age from before the step.
        klok = klok.addMSecs(d.count());
        planner.verstrijk(d);
    }
    QString tekst() const
    {
        AndereMacRij* r = lijst->rij("b");
        return r ? r->statusTekst() : QString();
    }
};

QList<QJsonObject> objecten(const QByteArray& json)
{
    // Text that is not a JSON array gives an empty list, and an element that is not an object
    // becomes an empty object. A typing mistake in a row therefore shows up as a missing computer,
    // not as a parse error.
    QList<QJsonObject> uit;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        uit << v.toObject();
    return uit;
}

// One computer of the list as "id naam stand", then "@s" for a wegSinds s seconds
// before begin, and "H" when it is a host.
QString regel(const AndereMac& m)
{
    // Indexed by the number of the enum value, so the words have to stay in the order of Stand. A
    // host lost 20 seconds before begin is written as "h Hal weg @20 H".
    static const QStringList standen{"verbonden", "gepauzeerd", "verbinden", "weg"};
    QString uit = m.id + u' ' + m.naam + u' ' + standen.at(int(m.stand));
    if (m.wegSinds)
        uit += QStringLiteral(" @%1").arg(m.wegSinds->secsTo(begin));
    if (m.isHost)
        uit += QStringLiteral(" H");
    return uit;
}

} // namespace

class TstAndereMacsLijst : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusTekst_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("stand");
        QTest::addColumn<int>("wegSeconden"); // -1: no date
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("en connected") << "en" << int(Stand::verbonden) << -1 << "connected";
        QTest::newRow("en paused") << "en" << int(Stand::gepauzeerd) << -1 << "paused";
        QTest::newRow("en connecting") << "en" << int(Stand::verbinden) << -1 << QStringLiteral("connecting…");
        QTest::newRow("en lost without a date") << "en" << int(Stand::weg) << -1 << "lost";
        // From a minute on the seconds are dropped: 125 is 2 min 5 s and reads 2m. From an hour on
        // the minutes have two digits: 3613 is 1 h 0 min 13 s and reads 1u 00m, 3725 is 1 h 2 min
        // 5 s and reads 1h 02m.
        QTest::newRow("en lost 2 min") << "en" << int(Stand::weg) << 125 << QStringLiteral("lost · 2m");
        QTest::newRow("nl lost past the hour") << "nl" << int(Stand::weg) << 3613 << QStringLiteral("weg · 1u 00m");
        QTest::newRow("en lost past the hour") << "en" << int(Stand::weg) << 3725 << QStringLiteral("lost · 1h 02m");
        QTest::newRow("nl paused") << "nl" << int(Stand::gepauzeerd) << -1 << "gepauzeerd";
    }

    void statusTekst()
    {
        QFETCH(QString, taal);
        QFETCH(int, stand);
        QFETCH(int, wegSeconden);
        QFETCH(QString, verwacht);
        TijdelijkeTaal t(taal);
        AndereMac m;
        m.id = "b";
        m.naam = "Studio B";
        m.stand = Stand(stand);
        if (wegSeconden >= 0)
            m.wegSinds = begin.addSecs(-wegSeconden);
        QCOMPARE(AndereMacsLijst::statusTekst(m, begin), verwacht);
    }

    // The merge of the peer list, the host list and the hosts' own summaries.
    // A host's downSince is when its stream was refused, in seconds before begin;
    // a connecting one with a date is trying again since. wegSinds too is in seconds.
    void lijst_data()
    {
        QTest::addColumn<QByteArray>("peers");
        QTest::addColumn<QByteArray>("hosts");
        QTest::addColumn<QByteArray>("ontvangst"); // {"id": {"status":…, "downSince": s}}
        QTest::addColumn<QStringList>("gepauzeerd");
        QTest::addColumn<QByteArray>("wegSinds"); // {"id": s}
        QTest::addColumn<QStringList>("verwacht");
        const QByteArray geen = "[]";
        const QByteArray leeg = "{}";
        // The peer b is listed twice: it keeps its first place but takes the later name, B2. The
        // host c is a peer already, so it gains the H there instead of a second entry, and keeps
        // the name C as its host entry has none.
        QTest::newRow("peers first, then hosts that are not peers, each once")
            << QByteArray(R"([{"id":"b","name":"B"},{"id":"c","name":"C"},{"id":"b","name":"B2"}])")
            << QByteArray(R"([{"id":"h","name":"Hal"},{"id":"c"}])") << leeg << QStringList{} << leeg
            << QStringList{"b B2 weg", "c C weg H", "h Hal weg H"};
        QTest::newRow("a host list's name wins; an empty one does not")
            << QByteArray(R"([{"id":"b","name":"Studio"},{"id":"c","name":"Zaal"}])")
            << QByteArray(R"([{"id":"b","name":"Studio B"},{"id":"c","name":""}])") << leeg << QStringList{} << leeg
            << QStringList{"b Studio B weg H", "c Zaal weg H"};
        QTest::newRow("no name anywhere: the id; an id missing, empty or a number: nothing")
            << QByteArray(R"([{"id":"b"},{"name":"X"},{"id":""},{"id":7,"name":"Zeven"}])") << geen << leeg
            << QStringList{} << leeg << QStringList{"b b weg"};
        QTest::newRow("paused over connected:true, with no date")
            << QByteArray(R"([{"id":"b","name":"B","connected":true}])") << geen << leeg << QStringList{"b"}
            << QByteArray(R"({"b":30})") << QStringList{"b B gepauzeerd"};
        QTest::newRow("a peer connected:true is connected whatever its host says")
            << QByteArray(R"([{"id":"b","name":"B","connected":true}])") << QByteArray(R"([{"id":"b"}])")
            << QByteArray(R"({"b":{"status":"lost","downSince":40}})") << QStringList{} << leeg
            << QStringList{"b B verbonden H"};
        QTest::newRow("connected as text is not connected")
            << QByteArray(R"([{"id":"b","name":"B","connected":"true"}])") << geen << leeg << QStringList{} << leeg
            << QStringList{"b B weg"};
        QTest::newRow("a host whose stream is up is connected")
            << geen << QByteArray(R"([{"id":"h","name":"Hal"}])") << QByteArray(R"({"h":{"status":"connected"}})")
            << QStringList{} << leeg << QStringList{"h Hal verbonden H"};
        QTest::newRow("a connecting host without a date is connecting")
            << geen << QByteArray(R"([{"id":"h","name":"Hal"}])") << QByteArray(R"({"h":{"status":"connecting"}})")
            << QStringList{} << leeg << QStringList{"h Hal verbinden H"};
        QTest::newRow("a connecting host with a date is gone since then")
            << geen << QByteArray(R"([{"id":"h","name":"Hal"}])")
            << QByteArray(R"({"h":{"status":"connecting","downSince":20}})") << QStringList{} << leeg
            << QStringList{"h Hal weg @20 H"};
        // Earlier means more seconds ago: of 20 and 50 the list takes 50, the peers' date. The
        // next row turns it round, with 90 from the summary against 50, so neither source wins by
        // itself.
        QTest::newRow("two dates: the earlier one")
            << QByteArray(R"([{"id":"b","name":"B"}])") << QByteArray(R"([{"id":"b"}])")
            << QByteArray(R"({"b":{"status":"lost","downSince":20}})") << QStringList{} << QByteArray(R"({"b":50})")
            << QStringList{"b B weg @50 H"};
        QTest::newRow("two dates, the summary's earlier")
            << QByteArray(R"([{"id":"b","name":"B"}])") << QByteArray(R"([{"id":"b"}])")
            << QByteArray(R"({"b":{"status":"lost","downSince":90}})") << QStringList{} << QByteArray(R"({"b":50})")
            << QStringList{"b B weg @90 H"};
        // The peers' date of 50 is offered for h as well; if it counted, the earlier-date rule
        // would give @50 and not @10.
        QTest::newRow("a host that is no peer never takes the peers' date")
            << geen << QByteArray(R"([{"id":"h","name":"Hal"}])")
            << QByteArray(R"({"h":{"status":"lost","downSince":10}})") << QStringList{} << QByteArray(R"({"h":50})")
            << QStringList{"h Hal weg @10 H"};
    }

    void lijst()
    {
        QFETCH(QByteArray, peers);
        QFETCH(QByteArray, hosts);
        QFETCH(QByteArray, ontvangst);
        QFETCH(QStringList, gepauzeerd);
        QFETCH(QByteArray, wegSinds);
        QFETCH(QStringList, verwacht);
        SchermStaat s{SchermStaat::Opties{false, QMap<QString, QString>{}}};
        LanStaat& lan = s.lan();
        LanInvoer::meld(lan, {.ik = QJsonObject{{"id", "ik"}}});
        LanInvoer::meld(lan, {.peers = objecten(peers)});
        LanInvoer::meld(lan, {.hosts = objecten(hosts)});
        QMap<QString, QDateTime> data;
        const QJsonObject w = QJsonDocument::fromJson(wegSinds).object();
        for (auto it = w.begin(); it != w.end(); ++it)
            data.insert(it.key(), begin.addSecs(-it->toInt()));
        // A computer that is no peer now loses its date as it leaves the list.
        LanInvoer::valWeg(lan, s.nu, data);
        using Stroom = LanInvoer::Peers::Stand;
        LanInvoer::Peers stromen(lan);
        const SchermNu klok = s.nu;
        const QJsonObject o = QJsonDocument::fromJson(ontvangst).object();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QJsonObject e = it->toObject();
            const QString status = e.value("status").toString();
            // The date is made by playing the event: the clock is put back to that moment, the
            // stream is reported gone, and the clock is restored. A connecting host with downSince
            // 20 is thus first lost and then trying again, in that order. A status of lost needs
            // no second report.
            if (e.contains("downSince")) {
                const QDateTime t = begin.addSecs(-e.value("downSince").toInt());
                s.nu = [t] { return t; };
                stromen.host(it.key(), it.key(), {}, Stroom::weg);
                s.nu = klok;
            }
            if (status != QLatin1String("lost"))
                stromen.host(it.key(), it.key(), {},
                             status == QLatin1String("connected") ? Stroom::verbonden : Stroom::verbindt);
        }
        // Pausing comes last, over the states reported above, so the paused row covers a peer that
        // already has connected:true and was given a date of 30.
        LanInvoer::pauzeer(lan, QSet<QString>(gepauzeerd.cbegin(), gepauzeerd.cend()));
        QStringList uit;
        for (const AndereMac& m : AndereMacs::lijst(lan))
            uit << regel(m);
        QCOMPARE(uit, verwacht);
    }

    // A peer that drops while the list is shown counts on once a second, and stops
    // ticking once it is back.
    void teltPerSeconde()
    {
        TijdelijkeTaal t("en");
        Opstelling o;
        o.venster.show();
        o.peer(true);
        QTRY_COMPARE(o.tekst(), QStringLiteral("connected"));
        // No tick may be planned while the peer is connected; the same count at the end shows that
        // the ticking stops when it returns.
        QCOMPARE(o.planner.aantalGepland(), 0);
        o.peer(false);
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost · 0s"));
        o.verstrijk(1s);
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost · 1s"));
        o.verstrijk(1s);
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost · 2s"));
        o.peer(true);
        QTRY_COMPARE(o.tekst(), QStringLiteral("connected"));
        QTRY_COMPARE(o.planner.aantalGepland(), 0);
    }

    // Rows keep their widget across changes, follow the list's order, and a click
    // anywhere on one opens the network page.
    void rijenEnKlik()
    {
        Opstelling o;
        o.venster.show();
        o.peer(true);
        QTRY_VERIFY(o.lijst->rij("b"));
        AndereMacRij* rij = o.lijst->rij("b");
        // The host z is no peer, so it comes after b. The row of b must still be the widget kept
        // in rij, so a list that rebuilt its rows would fail here.
        LanInvoer::meld(o.s.lan(), {.hosts = QList<QJsonObject>{{{"id", "z"}, {"name", "Zaal"}}}});
        QTRY_COMPARE(o.lijst->ids(), (QStringList{"b", "z"}));
        QCOMPARE(o.lijst->rij("b"), rij);
        QCOMPARE(o.s.lade().instellingenOpen.ongevolgd(), false);
        // Between the name and the status text.
        QTest::mouseClick(rij, Qt::LeftButton, {}, QPoint(rij->width() / 2, rij->height() / 2));
        QTRY_VERIFY(o.s.lade().instellingenOpen.ongevolgd());
        QCOMPARE(o.s.lade().instellingenPagina.ongevolgd(), QStringLiteral("netwerk"));
    }

    // A very long name is cut; the status text keeps its full width.
    void langeNaam()
    {
        TijdelijkeTaal t("en");
        Opstelling o;
        o.venster.show();
        LanInvoer::meld(o.s.lan(), {.peers = QList<QJsonObject>{{{"id", "b"}, {"name", QString(200, u'M')}}}});
        QTRY_COMPARE(o.tekst(), QStringLiteral("lost"));
        AndereMacRij* rij = o.lijst->rij("b");
        QTRY_VERIFY(rij->width() <= o.lijst->width());
        // Direct children are expected with the name first and the status text second. The count
        // is checked before at(1) is used, so another child widget in the row breaks this test.
        const QList<QWidget*> teksten = rij->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(teksten.size(), 2);
        QWidget* status = teksten.at(1);
        QVERIFY(status->geometry().right() <= rij->width());
        // A width equal to the size hint means that the long name took no room from the status
        // text.
        QCOMPARE(status->width(), status->sizeHint().width());
    }
};

QN_TEST_MAIN(TstAndereMacsLijst)

} // namespace tst_andere_macs_lijst

#include "tst_andere_macs_lijst.moc"
