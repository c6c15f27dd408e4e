/*
 * Checks which frames TourDoel collects from a widget tree: who wins when several widgets carry
 * one id, which widgets do not count, and in whose coordinates the frames come back. Each test
 * builds its tree with doel(), shows the window and waits until it is exposed, and only then
 * collects, because visibility is part of what is tested.
 */
#include "controls/view/TourDoel.h"

#include <QTest>
#include <QWidget>

namespace tst_tourdoel {

namespace {

// The parent owns the new widget. Without an id nothing is registered, which serves for plain
// parents, for the layer and for callers that register in their own way.
QWidget* doel(QWidget* ouder, const QRect& vak, const QString& id = {})
{
    auto* w = new QWidget(ouder);
    w->setGeometry(vak);
    if (!id.isEmpty())
        TourDoel::zet(w, id);
    return w;
}

} // namespace

class TstTourDoel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which of two registrations of one id arrives, and which registrations count at all.
    void dubbeleEnLegeDoelen_data()
    {
        QTest::addColumn<QString>("geval");
        // No value means that the id must be missing from the map, not that its frame is empty.
        QTest::addColumn<std::optional<QRect>>("feed");
        QTest::newRow("no registrations: empty map") << "leeg" << std::optional<QRect>();
        // The inner one sits at (15, 15) in the window and measures 20 by 20, so the expected
        // frame can only be the outer one.
        QTest::newRow("outer beats inner") << "genest" << std::optional<QRect>(QRect(10, 10, 200, 200));
        QTest::newRow("later sibling beats earlier") << "broers" << std::optional<QRect>(QRect(220, 10, 50, 50));
        QTest::newRow("raised sibling counts as later") << "opgetild" << std::optional<QRect>(QRect(10, 10, 50, 50));
        QTest::newRow("hidden widget registers nothing") << "verborgen" << std::optional<QRect>(QRect(10, 10, 50, 50));
        QTest::newRow("hidden parent hides its subtree") << "verborgenOuder" << std::optional<QRect>();
        QTest::newRow("empty frame registers nothing") << "leegVak" << std::optional<QRect>(QRect(10, 10, 50, 50));
        QTest::newRow("registration taken away") << "weg" << std::optional<QRect>();
        // Margins of 3 left and right: x becomes 10 + 3 = 13 and the width 50 - 6 = 44, while y
        // and height stay.
        QTest::newRow("frame less the room given up") << "binnen" << std::optional<QRect>(QRect(13, 10, 44, 50));
    }
    void dubbeleEnLegeDoelen()
    {
        QFETCH(QString, geval);
        QFETCH(std::optional<QRect>, feed);
        QWidget venster;
        venster.resize(400, 300);
        const QString id = QStringLiteral("feed");
        if (geval == QLatin1String("genest")) {
            QWidget* buiten = doel(&venster, QRect(10, 10, 200, 200), id);
            doel(buiten, QRect(5, 5, 20, 20), id);
        } else if (geval == QLatin1String("broers")) {
            doel(&venster, QRect(10, 10, 50, 50), id);
            doel(&venster, QRect(220, 10, 50, 50), id);
        } else if (geval == QLatin1String("opgetild")) {
            QWidget* eerste = doel(&venster, QRect(10, 10, 50, 50), id);
            doel(&venster, QRect(220, 10, 50, 50), id);
            // Raising puts the first widget above its sibling, so the one made first now wins, the
            // reverse of "broers".
            eerste->raise();
        } else if (geval == QLatin1String("verborgen")) {
            doel(&venster, QRect(10, 10, 50, 50), id);
            // The hidden one is the later sibling, which would win if it counted. An explicit hide
            // also survives the show() of the window below.
            doel(&venster, QRect(220, 10, 50, 50), id)->hide();
        } else if (geval == QLatin1String("verborgenOuder")) {
            QWidget* ouder = doel(&venster, QRect(0, 0, 300, 300));
            doel(ouder, QRect(10, 10, 50, 50), id);
            // The registered child is never hidden itself; it drops out through its parent.
            ouder->hide();
        } else if (geval == QLatin1String("leegVak")) {
            doel(&venster, QRect(10, 10, 50, 50), id);
            // Zero width on the later sibling, so the earlier one has to come through in its
            // place.
            doel(&venster, QRect(220, 10, 0, 50), id);
        } else if (geval == QLatin1String("binnen")) {
            TourDoel::zet(doel(&venster, QRect(10, 10, 50, 50)), id, QMargins(3, 0, 3, 0));
        } else if (geval == QLatin1String("weg")) {
            // Registers first and then withdraws with nullopt, on the same widget.
            TourDoel::zet(doel(&venster, QRect(10, 10, 50, 50), id), std::nullopt);
        }
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        const QMap<QString, QRect> doelen = TourDoel::verzamel(&venster, &venster);
        QCOMPARE(doelen.contains(id), feed.has_value());
        if (feed)
            QCOMPARE(doelen.value(id), *feed);
        // Stricter than the missing id: no other entry may turn up either.
        if (!feed)
            QVERIFY(doelen.isEmpty());
    }

    // Frames arrive in the coordinates of the layer that covers the screen,
    // wherever in the tree the target sits.
    void inDeRuimteVanDeLaag()
    {
        QWidget venster;
        venster.resize(500, 400);
        // A sibling of the column and no ancestor of the target, so the frame cannot be found by
        // adding up offsets from the target to the layer.
        auto* laag = doel(&venster, QRect(0, 0, 500, 400));
        laag->lower();
        QWidget* kolom = doel(&venster, QRect(100, 50, 300, 300));
        doel(kolom, QRect(20, 30, 40, 10), QStringLiteral("ch"));
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        // Column plus target: 100 + 20 = 120 and 50 + 30 = 80, with the layer still at the
        // window's origin.
        QCOMPARE(TourDoel::verzamel(&venster, laag).value(QStringLiteral("ch")), QRect(120, 80, 40, 10));
        laag->move(10, 10);
        // Only the layer moved, by 10 each way, so the same target now lies at 120 - 10 = 110 and
        // 80 - 10 = 70 within it. The size does not change.
        QCOMPARE(TourDoel::verzamel(&venster, laag).value(QStringLiteral("ch")), QRect(110, 70, 40, 10));
    }
};

QN_TEST_MAIN(TstTourDoel)
} // namespace tst_tourdoel
#include "tst_tourdoel.moc"
