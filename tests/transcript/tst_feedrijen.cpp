#include "FeedProef.h"
#include "kit/HandFeed.h"
#include "kit/TijdelijkThuis.h"
#include "transcript/model/Feed.h"
#include "transcript/view/FeedRijen.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace tst_feedrijen {

using FeedProef::regel;

QList<TxRegel> regels(qint64 van, qint64 tot)
{
    QList<TxRegel> uit;
    for (qint64 id = van; id <= tot; ++id)
        uit.append(regel(id));
    return uit;
}

QList<qint64> reeks(qint64 van, qint64 tot)
{
    QList<qint64> uit;
    for (qint64 id = van; id <= tot; ++id)
        uit.append(id);
    return uit;
}

// The rows over a transcript without the screen state; what they drop is written down.
struct Opstelling {
    HandFeed model;
    FeedProef::EenLook look;
    RegelToestanden toestanden;
    QWidget houder;
    FeedRijen rijen{model.feed, look, toestanden, &houder};
    QList<qint64> vergeten;

    explicit Opstelling(const QList<TxRegel>& begin)
    {
        rijen.zetMeldingen({{}, {}, [this](qint64 id) { vergeten.append(id); }});
        model.tx = begin;
        lees();
    }

    bool lees() { return rijen.lees(rijen.venster().versie(), std::exchange(look.nieuweLook, false)); }

    QList<qint64> ids() const
    {
        QList<qint64> uit;
        for (const TranscriptRegelWeergave& w : rijen.regels())
            uit.append(w.regel.id);
        return uit;
    }

    // Each line's row by its id: a row kept is the same row.
    QHash<qint64, const FeedRijen::Rij*> rijenPerId() const
    {
        QHash<qint64, const FeedRijen::Rij*> uit;
        for (qsizetype i = 0; i < rijen.aantal(); ++i)
            uit.insert(rijen.rij(i).regel.regel.id, &rijen.rij(i));
        return uit;
    }
};

enum class Stap { nieuweRegel, oudsteWeg, verbreed, tekst, nieuweLook, nieuweLijst };

class TstFeedRijen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window shows the newest lines; as it moves the rows that stay are kept,
    // those that leave are dropped and told, and only new or changed items make a row.
    void volgtHetVenster_data()
    {
        QTest::addColumn<Stap>("stap");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QList<qint64>>("weg");
        QTest::addColumn<qint64>("gemaakt");
        QTest::addColumn<bool>("alles");
        const qint64 n = Feed::vensterRegels + 2;
        QTest::newRow("nieuwe regel schuift het venster") << Stap::nieuweRegel << reeks(4, n + 1) << QList<qint64>{3}
                                                          << qint64(1) << false;
        QTest::newRow("oudste regel boven het venster weg") << Stap::oudsteWeg << reeks(3, n) << QList<qint64>{}
                                                            << qint64(0) << false;
        QTest::newRow("venster verbreed") << Stap::verbreed << reeks(1, n) << QList<qint64>{} << qint64(2) << false;
        QTest::newRow("tekst van een regel") << Stap::tekst << reeks(3, n) << QList<qint64>{} << qint64(1) << false;
        QTest::newRow("nieuwe look") << Stap::nieuweLook << reeks(3, n) << QList<qint64>{}
                                     << qint64(Feed::vensterRegels) << true;
        QTest::newRow("nieuwe lijst") << Stap::nieuweLijst << reeks(102, n + 99) << reeks(3, 101)
                                      << qint64(Feed::vensterRegels) << true;
    }
    void volgtHetVenster()
    {
        QFETCH(Stap, stap);
        QFETCH(QList<qint64>, ids);
        QFETCH(QList<qint64>, weg);
        QFETCH(qint64, gemaakt);
        QFETCH(bool, alles);
        const qint64 n = Feed::vensterRegels + 2;
        Opstelling o(regels(1, n));
        QCOMPARE(o.ids(), reeks(3, n));
        const auto voor = o.rijenPerId();
        const qint64 gemaaktVoor = o.rijen.aantalGemaakt();

        switch (stap) {
        case Stap::nieuweRegel:
            o.model.tx.voegToe(regel(n + 1));
            break;
        case Stap::oudsteWeg:
            o.model.tx.verwijderVooraan(1);
            break;
        case Stap::verbreed:
            o.rijen.venster().zetExtra(2);
            break;
        case Stap::tekst:
            o.model.tx.wijzigOp(20, [](TxRegel& r) { r.text += QStringLiteral(" nog"); });
            break;
        case Stap::nieuweLook:
            o.look.nieuweLook = true;
            break;
        case Stap::nieuweLijst:
            o.model.tx = regels(100, n + 99);
            break;
        }
        QCOMPARE(o.lees(), alles);

        QCOMPARE(o.ids(), ids);
        // A list made anew drops its rows in no particular order.
        std::sort(o.vergeten.begin(), o.vergeten.end());
        QCOMPARE(o.vergeten, weg);
        QCOMPARE(o.rijen.aantalGemaakt() - gemaaktVoor, gemaakt);
        const auto na = o.rijenPerId();
        for (auto it = na.cbegin(); it != na.cend(); ++it)
            if (voor.contains(it.key()))
                QVERIFY2(voor.value(it.key()) == *it, qPrintable(QString::number(it.key())));
        for (qsizetype i = 0; i < o.rijen.aantal(); ++i)
            QCOMPARE(o.rijen.rijVanRegel(o.rijen.rij(i).regel.regel.id), i);
        for (const qint64 id : std::as_const(weg))
            QCOMPARE(o.rijen.rijVanRegel(id), -1);
    }

    // A message row is a widget on the holder: placed where its band meets the
    // view, hidden where it does not, and gone with its message.
    void berichtRijen_data()
    {
        QTest::addColumn<qreal>("y0");
        QTest::addColumn<QList<bool>>("zichtbaar");
        // Message rows of 100 at 0, 100 and 200 in a view 150 high; a row whose
        // edge only touches the view's is outside it.
        QTest::newRow("bovenaan") << qreal(0) << QList<bool>{true, true, false};
        QTest::newRow("deels") << qreal(120) << QList<bool>{false, true, true};
        QTest::newRow("bodem raakt de bovenkant") << qreal(200) << QList<bool>{false, false, true};
        QTest::newRow("top raakt de onderkant") << qreal(-50) << QList<bool>{true, false, false};
        QTest::newRow("voorbij het einde") << qreal(300) << QList<bool>{false, false, false};
    }
    void berichtRijen()
    {
        QFETCH(qreal, y0);
        QFETCH(QList<bool>, zichtbaar);
        Opstelling o(regels(1, 3));
        o.model.chat = QList<ChatBericht>{FeedProef::bericht(QStringLiteral("c0"), 1.5),
                                          FeedProef::bericht(QStringLiteral("c1"), 2.5),
                                          FeedProef::bericht(QStringLiteral("c2"), 3.5)};
        o.lees();
        QCOMPARE(o.rijen.aantal(), 6);
        const QList<QString> berichten{QStringLiteral("c0"), QStringLiteral("c1"), QStringLiteral("c2")};
        // Lines take no room here: each message row is 100 high, one after another.
        const QList<qreal> toppen{0, 0, 100, 100, 200, 200, 300};
        o.rijen.plaats(toppen, y0, 24, 500, 150);
        for (qsizetype k = 0; k < berichten.size(); ++k) {
            ChatRij* rij = o.rijen.chatRij(berichten[k]);
            QVERIFY(rij && rij->parentWidget() == &o.houder);
            QCOMPARE(rij->isVisibleTo(&o.houder), zichtbaar[k]);
            if (zichtbaar[k])
                QCOMPARE(rij->geometry(), QRect(24, int(std::lround(100 * k - y0)), 500, 100));
        }

        QPointer<ChatRij> eerste = o.rijen.chatRij(berichten[0]);
        o.model.chat = QList<ChatBericht>{FeedProef::bericht(QStringLiteral("c1"), 2.5),
                                          FeedProef::bericht(QStringLiteral("c2"), 3.5)};
        o.lees();
        // Hidden at once, deleted after the event that may be its own.
        QVERIFY(eerste && eerste->isHidden());
        QVERIFY(!o.rijen.chatRij(berichten[0]));
        QTRY_VERIFY(!eerste);
        QCOMPARE(o.rijen.aantal(), 5);
        QCOMPARE(o.rijen.rijVanBericht(berichten[0]), -1);
        QCOMPARE(o.rijen.berichtRij(o.rijen.rijVanBericht(berichten[1])), o.rijen.chatRij(berichten[1]));
        QVERIFY(o.vergeten.isEmpty());
    }

    // A message row the mouse holds stays where it is, shown, when the list
    // moves it out of sight, until a pass after the release.
    void berichtRijDieDeMuisHoudt()
    {
        Opstelling o(regels(1, 2));
        o.houder.setGeometry(200, 200, 600, 150);
        o.houder.show();
        o.model.chat = QList<ChatBericht>{FeedProef::bericht(QStringLiteral("c0"), 1.5),
                                          FeedProef::bericht(QStringLiteral("c1"), 2.5)};
        o.lees();
        const QList<qreal> toppen{0, 0, 100, 100, 200};
        o.rijen.plaats(toppen, 0, 24, 500, 150);
        ChatRij* vast = o.rijen.chatRij(QStringLiteral("c0"));
        ChatRij* los = o.rijen.chatRij(QStringLiteral("c1"));
        QVERIFY(vast->isVisible() && los->isVisible());

        vast->grabMouse();
        o.rijen.plaats(toppen, 400, 24, 500, 150);
        QVERIFY(vast->isVisible());
        QCOMPARE(vast->geometry(), QRect(24, -400, 500, 100));
        QVERIFY(!los->isVisible());

        vast->releaseMouse();
        o.rijen.plaats(toppen, 400, 24, 500, 150);
        QVERIFY(!vast->isVisible());
        QCOMPARE(o.rijen.chatRij(QStringLiteral("c0")), vast);
    }
};

QN_TEST_MAIN(TstFeedRijen)
} // namespace tst_feedrijen
#include "tst_feedrijen.moc"
