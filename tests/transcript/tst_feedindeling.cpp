#include "FeedProef.h"
#include "kit/HandFeed.h"
#include "kit/TijdelijkThuis.h"
#include "transcript/view/FeedIndeling.h"
#include "transcript/view/FeedRijen.h"

#include <QAbstractScrollArea>
#include <QTest>

namespace tst_feedindeling {

using FeedProef::regel;

// Rows over a transcript, laid out in a plain scroll area.
struct Opstelling {
    HandFeed model;
    FeedProef::EenLook look;
    RegelToestanden toestanden;
    QAbstractScrollArea gebied;
    FeedRijen rijen{model.feed, look, toestanden, gebied.viewport()};
    FeedIndeling indeling{gebied, rijen, toestanden};

    explicit Opstelling(qint64 aantal)
    {
        rijen.zetMeldingen({[this](qsizetype vanaf) { indeling.markeer(vanaf); }, {}, {}});
        FeedProef::zetGebied(gebied);
        model.tx = FeedProef::regels(aantal);
        lees();
        indeling.werkBij();
    }

    void lees() { rijen.lees(rijen.venster().versie(), false); }

    // A point of the viewport `dy` below the top of row i's band.
    QPointF op(qsizetype i, qreal dy) const
    {
        return {60, FeedIndeling::bovenRand + indeling.rijTop(i) + dy - indeling.positie()};
    }
};

enum class Waar { binnen, laatstePixel, onderrand, tussenruimte, linksErbuiten };

class TstFeedIndeling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A point belongs to a row only within the row's own band: the gap under a
    // row and the empty feed under the last are no row's, nor is a point beside the view.
    void puntOpRij_data()
    {
        QTest::addColumn<qsizetype>("rij");
        QTest::addColumn<Waar>("waar");
        QTest::addColumn<qsizetype>("verwacht");
        QTest::newRow("binnen de eerste") << qsizetype(0) << Waar::binnen << qsizetype(0);
        QTest::newRow("binnen de middelste") << qsizetype(1) << Waar::binnen << qsizetype(1);
        QTest::newRow("laatste pixel van een rij") << qsizetype(1) << Waar::laatstePixel << qsizetype(1);
        QTest::newRow("onderrand van een rij") << qsizetype(1) << Waar::onderrand << qsizetype(-1);
        QTest::newRow("tussen twee rijen") << qsizetype(0) << Waar::tussenruimte << qsizetype(-1);
        QTest::newRow("onder de laatste rij") << qsizetype(2) << Waar::tussenruimte << qsizetype(-1);
        QTest::newRow("ver onder de laatste rij") << qsizetype(2) << Waar::onderrand << qsizetype(-1);
        QTest::newRow("naast het beeld") << qsizetype(1) << Waar::linksErbuiten << qsizetype(-1);
    }
    void puntOpRij()
    {
        QFETCH(qsizetype, rij);
        QFETCH(Waar, waar);
        QFETCH(qsizetype, verwacht);
        Opstelling o(3);
        QCOMPARE(o.rijen.aantal(), 3);
        const qreal hoogte = o.rijen.rij(rij).hoogte;
        const qreal tussen = o.rijen.rij(rij).regel.opmaak.tussenruimte;
        QVERIFY(tussen >= 2);
        // The empty feed under the last row lies in the view.
        QVERIFY(o.op(2, o.rijen.rij(2).hoogte + 40).y() < o.gebied.viewport()->height());
        QPointF punt;
        switch (waar) {
        case Waar::binnen:
            punt = o.op(rij, hoogte / 2);
            break;
        case Waar::laatstePixel:
            punt = o.op(rij, hoogte - 0.5);
            break;
        case Waar::onderrand:
            punt = o.op(rij, rij == 2 ? hoogte + 40 : hoogte);
            break;
        case Waar::tussenruimte:
            punt = o.op(rij, hoogte + tussen / 2);
            break;
        case Waar::linksErbuiten:
            punt = o.op(rij, hoogte / 2) - QPointF(61, 0);
            break;
        }
        QCOMPARE(o.indeling.rijOp(punt), verwacht);
    }

    // Only the rows that changed are measured again; another width measures them all.
    void meetWatVeranderde_data()
    {
        QTest::addColumn<QString>("stap");
        QTest::addColumn<qint64>("gemeten");
        QTest::newRow("niets") << "niets" << qint64(0);
        QTest::newRow("een regel") << "regel" << qint64(1);
        QTest::newRow("een nieuwe regel") << "nieuw" << qint64(1);
        QTest::newRow("andere breedte") << "breedte" << qint64(20);
    }
    void meetWatVeranderde()
    {
        QFETCH(QString, stap);
        QFETCH(qint64, gemeten);
        Opstelling o(20);
        const qint64 voor = o.indeling.aantalGemeten();
        const qreal hoogte = o.indeling.inhoudHoogte();
        const qreal top = o.indeling.rijTop(10);
        if (stap == QLatin1String("regel"))
            o.model.tx.wijzigOp(4, [](TxRegel& r) { r.text += QString(QStringLiteral(" langer")).repeated(40); });
        else if (stap == QLatin1String("nieuw"))
            o.model.tx.voegToe(regel(21));
        else if (stap == QLatin1String("breedte"))
            o.gebied.resize(300, 400);
        o.lees();
        o.indeling.werkBij();
        QCOMPARE(o.indeling.aantalGemeten() - voor, gemeten);
        // The rows under a grown row move down with it.
        if (stap == QLatin1String("regel") || stap == QLatin1String("breedte"))
            QVERIFY(o.indeling.rijTop(10) > top);
        else
            QCOMPARE(o.indeling.rijTop(10), top);
        QCOMPARE(o.indeling.inhoudHoogte() > hoogte, stap != QLatin1String("niets"));
    }
};

QN_TEST_MAIN(TstFeedIndeling)
} // namespace tst_feedindeling
#include "tst_feedindeling.moc"
