/*
 * Checks that painting settled rows from kept images gives the same picture as drawing them, and
 * that just the rows that need it get a new image. A plain scroll area hands its paint event to
 * the painter, while the rows report changed positions to the layout and dropped ids to the
 * painter. Each case paints once to fill the images, makes one change, paints again and counts the
 * new images. A fresh painter over the same rows then gives the picture to compare with.
 */
#include "FeedProef.h"
#include "kit/HandFeed.h"
#include "kit/TijdelijkThuis.h"
#include "transcript/view/FeedIndeling.h"
#include "transcript/view/FeedRijen.h"
#include "transcript/view/FeedSchilder.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_feedschilder {

using FeedProef::regel;

// A scroll area whose viewport the test's painter paints.
struct Gebied : QAbstractScrollArea {
    std::function<void(QPaintEvent*)> verf;

protected:
    void paintEvent(QPaintEvent* e) override { verf(e); }
};

// Settled rows over a transcript, laid out and painted in a plain scroll area.
struct Opstelling {
    HandFeed model;
    FeedProef::EenLook look;
    RegelToestanden toestanden;
    Gebied gebied;
    FeedRijen rijen{model.feed, look, toestanden, gebied.viewport()};
    FeedIndeling indeling{gebied, rijen, toestanden};
    // Declared last because it takes the area, rows and layout built above it. Held by pointer so
    // a test can swap in a painter without images; the callbacks go through this member and so
    // reach the new one.
    std::unique_ptr<FeedSchilder> schilder = std::make_unique<FeedSchilder>(gebied, rijen, indeling, toestanden);

    explicit Opstelling(qint64 aantal)
    {
        rijen.zetMeldingen({[this](qsizetype vanaf) { indeling.markeer(vanaf); }, {},
                            [this](qint64 id) { schilder->vergeet(id); }});
        // An empty std::function throws when called, so this is set before anything is painted.
        gebied.verf = [this](QPaintEvent* e) { schilder->verf(e, {}); };
        FeedProef::zetGebied(gebied);
        model.tx = FeedProef::regels(aantal);
        lees();
    }

    void lees() { rijen.lees(rijen.venster().versie(), false); }

    QImage beeld()
    {
        QImage uit(gebied.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        gebied.viewport()->render(&uit);
        return uit;
    }
};

enum class Stap { niets, tekst, vergeten, breedte };

class TstFeedSchilder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A settled row is drawn once and then copied from its image; a row that
    // changed, or whose image was let go, is drawn again, and the paint shows
    // what a painter without kept images shows.
    void beeldVolgtDeRij_data()
    {
        QTest::addColumn<Stap>("stap");
        QTest::addColumn<int>("getekend");
        QTest::newRow("niets veranderd") << Stap::niets << 0;
        QTest::newRow("tekst van een rij") << Stap::tekst << 1;
        QTest::newRow("rij vergeten") << Stap::vergeten << 1;
        QTest::newRow("andere breedte") << Stap::breedte << -1;
    }
    void beeldVolgtDeRij()
    {
        QFETCH(Stap, stap);
        QFETCH(int, getekend);
        Opstelling o(4);
        (void)o.beeld();
        const QList<qint64> zichtbaar = o.schilder->laatstGetekend();
        QCOMPARE(zichtbaar, (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(o.schilder->aantalRijBeelden(), 4);

        switch (stap) {
        case Stap::niets:
            break;
        case Stap::tekst:
            o.model.tx.wijzigOp(1, [](TxRegel& r) { r.text = QStringLiteral("iets heel anders"); });
            o.lees();
            break;
        case Stap::vergeten:
            o.schilder->vergeet(3);
            break;
        case Stap::breedte:
            o.gebied.resize(500, 400);
            break;
        }
        const QImage na = o.beeld();
        // The counter runs over images made, not images held: after vergeet(3) it goes from 4 to
        // 5, which gives 1. The -1 of the width case stands for every row seen in the first paint,
        // so 4.
        const qint64 nieuw = o.schilder->aantalRijBeelden() - 4;
        QCOMPARE(nieuw, getekend < 0 ? qint64(zichtbaar.size()) : qint64(getekend));

        o.schilder = std::make_unique<FeedSchilder>(o.gebied, o.rijen, o.indeling, o.toestanden);
        QCOMPARE(na, o.beeld());
    }
};

QN_TEST_MAIN(TstFeedSchilder)
} // namespace tst_feedschilder
#include "tst_feedschilder.moc"
