/*
 * Builds small widget trees from lines of text and checks the order in which Leesvolgorde::stops
 * returns the widgets Tab can reach. Each row of orde_data pairs the build lines with the expected
 * names, and orde creates the widgets in the order listed, so creation order and screen order
 * differ. The window is not shown: the positions come from setGeometry alone.
 */
#include "controls/view/Leesvolgorde.h"

#include <QHash>
#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_leesvolgorde {

// Widgets laid out by hand, made in an order that is not the screen's: Tab's
// stops come out as a reader reads them. A line per widget:
// "name parent x y w h", with a * before the name for a stop; the window is "-".
class TstLeesvolgorde : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orde_data()
    {
        QTest::addColumn<QStringList>("opbouw");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("three columns, made right to left")
            << QStringList{"c - 400 0 200 400", "*c1 c 10 10 50 20", "*c2 c 10 300 50 20",
                           "b - 200 0 200 400", "*b2 b 10 300 50 20", "*b1 b 10 10 50 20",
                           "a - 0 0 200 400",   "*a1 a 10 10 50 20", "*a2 a 10 50 50 20"}
            << QStringList{"a1", "a2", "b1", "b2", "c1", "c2"};
        // On the lower two rows the button starts 2 below its field (32 against 30) and is 4
        // shorter, yet the two must read as one row, field first.
        QTest::newRow("rows, made bottom up: each left to right")
            << QStringList{"*veld3 - 0 60 150 20", "*knop3 - 160 62 30 16", "*veld2 - 0 30 150 20",
                           "*knop2 - 160 32 30 16", "*knop1 - 160 0 30 20", "*veld1 - 2 0 150 20"}
            << QStringList{"veld1", "knop1", "veld2", "knop2", "veld3", "knop3"};
        QTest::newRow("a page's tabs, made after its rows")
            << QStringList{"rijen - 0 50 400 300", "*r1 rijen 0 0 400 30", "*r2 rijen 0 30 400 30",
                           "tabs - 100 10 200 30", "*patch tabs 70 0 60 30", "*lijst tabs 0 0 60 30",
                           "*apparaten tabs 140 0 60 30"}
            << QStringList{"lijst", "patch", "apparaten", "r1", "r2"};
        QTest::newRow("a header over two columns")
            << QStringList{"inhoud - 150 50 250 350", "*veld inhoud 10 10 200 20", "menu - 0 50 150 350",
                           "*item menu 10 10 100 20", "kop - 0 0 400 50", "*sluit kop 360 10 30 30"}
            << QStringList{"sluit", "item", "veld"};
        // links covers x 190 to 210, so it overlaps both l and m by 10 and must come between their
        // stops. iconen is a child of the window, not of r, but lies over r's head at y 10 to 40,
        // so its buttons come before r1 at y 60.
        QTest::newRow("strips between columns, buttons over the right one's head")
            << QStringList{"rij - 0 0 600 400",        "l rij 0 0 200 400",         "*l1 l 10 60 50 20",
                           "m rij 200 0 200 400",      "*m1 m 10 10 50 20",         "*m2 m 10 370 50 20",
                           "r rij 400 0 200 400",      "*r1 r 10 60 50 20",         "*links - 190 50 20 350",
                           "*rechts - 390 50 20 350",  "iconen - 450 10 140 30",    "*i2 iconen 40 0 30 30",
                           "*i1 iconen 0 0 30 30"}
            << QStringList{"l1", "links", "m1", "m2", "rechts", "i1", "i2", "r1"};
        QTest::newRow("a stop before what it holds")
            << QStringList{"*lijst - 0 0 200 200", "*rij2 lijst 0 40 200 30", "*rij1 lijst 0 0 200 30"}
            << QStringList{"lijst", "rij1", "rij2"};
    }
    void orde()
    {
        QFETCH(QStringList, opbouw);
        QFETCH(QStringList, verwacht);
        auto venster = std::make_unique<QWidget>();
        venster->resize(600, 400);
        QHash<QString, QWidget*> op{{"-", venster.get()}};
        for (const QString& regel : opbouw) {
            const QStringList d = regel.split(u' ');
            // A line can only name a parent built by an earlier line. The size is tested first, so
            // d.at(1) is not read from a line that is too short.
            QVERIFY2(d.size() == 6 && op.contains(d.at(1)), qPrintable(regel));
            const bool stop = d.at(0).startsWith(u'*');
            auto* w = new QWidget(op.value(d.at(1)));
            // The star is dropped from the name, so later lines refer to "*lijst" as plain
            // "lijst".
            w->setObjectName(d.at(0).mid(stop ? 1 : 0));
            w->setGeometry(d.at(2).toInt(), d.at(3).toInt(), d.at(4).toInt(), d.at(5).toInt());
            // StrongFocus includes TabFocus, the flag that the filter passed to stops looks for.
            w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus);
            op.insert(w->objectName(), w);
        }
        QStringList uit;
        for (QWidget* w : Leesvolgorde::stops(venster.get(), [](QWidget* w) { return bool(w->focusPolicy() & Qt::TabFocus); }))
            uit << w->objectName();
        QCOMPARE(uit, verwacht);
    }
};

QN_TEST_MAIN(TstLeesvolgorde)
} // namespace tst_leesvolgorde
#include "tst_leesvolgorde.moc"
