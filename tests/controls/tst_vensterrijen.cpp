#include "controls/view/VensterRijen.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace tst_vensterrijen {

using Buiten = VensterRijen<int, QLabel>::Buiten;

// Rows of 8 with a gap of 2: row i stands at y = 10 i.
inline constexpr int stap = 10;
inline constexpr int hoogte = 8;

inline QRect vakOp(int plek)
{
    return {0, plek * stap, 100, hoogte};
}

// A list of keys, and the keys from index van up to tot in sight.
struct Lijst {
    QList<int> sleutels;
    int van = 0;
    int tot = 0;

    QList<int> zicht() const { return sleutels.mid(van, tot - van); }
    std::optional<QRect> vak(int k) const
    {
        const qsizetype i = sleutels.indexOf(k);
        return i < 0 ? std::nullopt : std::optional<QRect>(vakOp(int(i)));
    }
};

inline QList<int> reeks(int van, int tot)
{
    QList<int> uit;
    for (int i = van; i < tot; ++i)
        uit << i;
    return uit;
}

} // namespace tst_vensterrijen

Q_DECLARE_METATYPE(tst_vensterrijen::Buiten)
Q_DECLARE_METATYPE(tst_vensterrijen::Lijst)

namespace tst_vensterrijen {

namespace {

void ruimOp()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstVensterRijen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // From one pass to the next as the window moves or the list changes: every
    // key in sight has its row at its own place, shown; a row kept out of sight
    // is hidden or at its own place, never where the earlier list had it; a row
    // whose key left goes in every mode; a key that stays keeps its widget.
    void volgtHetVenster_data()
    {
        QTest::addColumn<Buiten>("buiten");
        QTest::addColumn<Lijst>("voor");
        QTest::addColumn<Lijst>("na");
        const QList<int> tien = reeks(0, 10);
        QList<int> om = tien;
        std::reverse(om.begin(), om.end());
        const QList<std::tuple<const char*, Lijst, Lijst>> gevallen{
            {"omlaag gescrold", {tien, 0, 4}, {tien, 2, 6}},
            {"ver weg gescrold", {tien, 0, 4}, {tien, 6, 10}},
            {"omhoog gescrold", {tien, 6, 10}, {tien, 3, 7}},
            {"omgedraaid", {tien, 0, 4}, {om, 0, 4}},
            {"een weg uit het venster", {tien, 0, 4}, {QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 4}},
            {"de lijst korter dan het venster", {tien, 0, 4}, {QList<int>{7, 1}, 0, 2}},
            {"leeg", {tien, 2, 6}, {{}, 0, 0}},
            {"uit niets", {{}, 0, 0}, {tien, 0, 3}},
        };
        for (Buiten b : {Buiten::laatGaan, Buiten::verberg, Buiten::opPlek})
            for (const auto& [naam, voor, na] : gevallen)
                QTest::addRow("%s %s",
                              b == Buiten::laatGaan ? "laat gaan" : (b == Buiten::verberg ? "verberg" : "op plek"),
                              naam)
                    << b << voor << na;
    }
    void volgtHetVenster()
    {
        QFETCH(Buiten, buiten);
        QFETCH(Lijst, voor);
        QFETCH(Lijst, na);

        QWidget ouder;
        ouder.resize(100, 200);
        VensterRijen<int, QLabel> rijen(buiten);
        int gemaakt = 0;
        const auto maak = [&](int k) {
            ++gemaakt;
            return new QLabel(QString::number(k), &ouder);
        };
        rijen.volg(voor.zicht(), [&](int k) { return voor.vak(k); }, maak);
        ouder.show();
        QHash<int, QPointer<QLabel>> eerder;
        for (auto it = rijen.alle().cbegin(); it != rijen.alle().cend(); ++it)
            eerder.insert(it.key(), it.value());

        gemaakt = 0;
        rijen.volg(na.zicht(), [&](int k) { return na.vak(k); }, maak);

        int nieuw = 0;
        for (int k : na.zicht()) {
            QLabel* r = rijen.rij(k);
            QVERIFY(r);
            QCOMPARE(r->text(), QString::number(k));
            QVERIFY(r->isVisible());
            QCOMPARE(r->geometry(), *na.vak(k));
            if (eerder.value(k))
                QCOMPARE(r, eerder.value(k).data());
            else
                ++nieuw;
        }
        QCOMPARE(gemaakt, nieuw);
        for (auto it = eerder.cbegin(); it != eerder.cend(); ++it) {
            if (na.zicht().contains(it.key()))
                continue;
            QLabel* r = it.value();
            QVERIFY(r);
            const bool blijft = na.vak(it.key()) && buiten != Buiten::laatGaan;
            QCOMPARE(rijen.rij(it.key()), blijft ? r : nullptr);
            if (buiten == Buiten::opPlek && blijft) {
                QVERIFY(r->isVisible());
                QCOMPARE(r->geometry(), *na.vak(it.key()));
            } else {
                QVERIFY(r->isHidden());
            }
        }
        ruimOp();
        for (auto it = eerder.cbegin(); it != eerder.cend(); ++it)
            QCOMPARE(bool(it.value()), bool(rijen.rij(it.key())));
    }

    // A row the mouse holds stays built, at its own place, while the window
    // moves far from it; the pass after the release lets it go. So does a key
    // that left the list, held or not. A pass built by hand hides and keeps it.
    void houdtDeMuisTotLoslaten_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::addColumn<bool>("metHand");
        for (bool hand : {false, true}) {
            const char* pas = hand ? "met de hand" : "venster";
            QTest::addRow("druk op de rij, %s", pas) << QStringLiteral("rij") << hand;
            QTest::addRow("knop in de rij, %s", pas) << QStringLiteral("knop") << hand;
            QTest::addRow("grijpt de muis, %s", pas) << QStringLiteral("grijp") << hand;
        }
    }
    void houdtDeMuisTotLoslaten()
    {
        QFETCH(QString, hoe);
        QFETCH(bool, metHand);

        QWidget ouder;
        ouder.resize(100, 200);
        VensterRijen<int, QWidget> rijen;
        const auto maak = [&](int k) {
            auto* w = new QWidget(&ouder);
            w->setObjectName(QString::number(k));
            (new QPushButton(w))->setGeometry(60, 0, 20, hoogte);
            return w;
        };
        Lijst lijst{reeks(0, 100), 0, 4};
        const auto pas = [&] {
            if (!metHand) {
                rijen.volg(lijst.zicht(), [&](int k) { return lijst.vak(k); }, maak);
                return;
            }
            rijen.begin();
            for (int k : lijst.zicht())
                rijen.rij(k, maak)->setGeometry(*lijst.vak(k));
            rijen.ruim();
        };
        pas();
        ouder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ouder));

        QPointer<QWidget> rij = rijen.rij(1);
        QVERIFY(rij);
        if (hoe == QLatin1String("grijp"))
            rij->grabMouse();
        else
            QTest::mousePress(ouder.windowHandle(), Qt::LeftButton, {},
                              rij->geometry().topLeft() + QPoint(hoe == QLatin1String("knop") ? 65 : 5, 4));
        QVERIFY(houdtMuis(rij));
        QVERIFY(!houdtMuis(rijen.rij(2)));

        lijst.van = 50;
        lijst.tot = 54;
        pas();
        ruimOp();
        QVERIFY(rij);
        QCOMPARE(rijen.rij(1), rij.data());
        if (metHand) {
            QVERIFY(rij->isHidden());
        } else {
            QVERIFY(rij->isVisible());
            QCOMPARE(rij->geometry(), vakOp(1));
        }
        QVERIFY(!rijen.rij(2));
        QCOMPARE(rijen.size(), 5);

        if (hoe == QLatin1String("grijp"))
            rij->releaseMouse();
        else
            QTest::mouseRelease(ouder.windowHandle(), Qt::LeftButton, {}, QPoint(5, 190));
        QVERIFY(!houdtMuis(rij));
        pas();
        QVERIFY(!rijen.rij(1));
        ruimOp();
        QVERIFY(!rij);

        // Held, but its key left the list: the window lets it go, a pass by
        // hand cannot tell and keeps it hidden until the release.
        lijst.van = 0;
        lijst.tot = 4;
        pas();
        rij = rijen.rij(1);
        rij->grabMouse();
        lijst.sleutels.removeOne(1);
        pas();
        ruimOp();
        QCOMPARE(bool(rij), metHand);
        if (rij) {
            QVERIFY(rij->isHidden());
            rij->releaseMouse();
            pas();
            ruimOp();
            QVERIFY(!rij);
        }
    }

    // Rows a pass by hand leaves out wait hidden up to the reserve while still
    // listed, those waiting already before those that just left; the rest go.
    // A key that comes back finds its row waiting.
    void reserveTotDeGrens_data()
    {
        QTest::addColumn<QList<QList<int>>>("passen"); // the keys each pass asks for
        QTest::addColumn<int>("reserve");
        QTest::addColumn<QList<int>>("weg"); // keys no longer listed
        QTest::addColumn<QList<int>>("wachters"); // the rows that may wait after the last pass
        QTest::addColumn<int>("wachten"); // how many of them do
        QTest::addColumn<int>("gemaakt");
        const QList<QList<int>> tweePassen{{0, 1, 2, 3}, {4, 5}};
        QTest::newRow("zonder reserve") << tweePassen << 0 << QList<int>{} << QList<int>{} << 0 << 6;
        QTest::newRow("binnen de grens") << tweePassen << 8 << QList<int>{} << QList<int>{0, 1, 2, 3} << 4 << 6;
        QTest::newRow("tot de grens") << tweePassen << 2 << QList<int>{} << QList<int>{0, 1, 2, 3} << 2 << 6;
        QTest::newRow("niet meer in de lijst") << tweePassen << 8 << QList<int>{1, 3} << QList<int>{0, 2} << 2 << 6;
        QTest::newRow("wachtende eerst")
            << QList<QList<int>>{{0, 1}, {2, 3}, {4, 5}} << 2 << QList<int>{} << QList<int>{0, 1} << 2 << 6;
        QTest::newRow("komt terug")
            << QList<QList<int>>{{0, 1, 2, 3}, {4, 5}, {0, 1}} << 8 << QList<int>{} << QList<int>{2, 3, 4, 5} << 4 << 6;
        QTest::newRow("komt terug zonder reserve")
            << QList<QList<int>>{{0, 1, 2, 3}, {4, 5}, {0, 1}} << 0 << QList<int>{} << QList<int>{} << 0 << 8;
    }
    void reserveTotDeGrens()
    {
        QFETCH(QList<QList<int>>, passen);
        QFETCH(int, reserve);
        QFETCH(QList<int>, weg);
        QFETCH(QList<int>, wachters);
        QFETCH(int, wachten);
        QFETCH(int, gemaakt);

        QWidget ouder;
        VensterRijen<int, QLabel> rijen;
        QList<QPointer<QLabel>> alle;
        const auto maak = [&](int k) {
            alle.append(new QLabel(QString::number(k), &ouder));
            return alle.last().data();
        };
        for (const QList<int>& pas : passen) {
            rijen.begin();
            for (int k : pas)
                rijen.rij(k, maak)->show();
            rijen.ruim(reserve, [&weg](int k) { return !weg.contains(k); });
        }
        QCOMPARE(alle.size(), gemaakt);
        for (int k : passen.last()) {
            QVERIFY(rijen.rij(k));
            QVERIFY(!rijen.rij(k)->isHidden());
        }
        int wachtend = 0;
        for (auto it = rijen.alle().cbegin(); it != rijen.alle().cend(); ++it) {
            if (passen.last().contains(it.key()))
                continue;
            QVERIFY2(wachters.contains(it.key()), qPrintable(QString::number(it.key())));
            QVERIFY(it.value()->isHidden());
            ++wachtend;
        }
        QCOMPARE(wachtend, wachten);
        ruimOp();
        QCOMPARE(std::count_if(alle.cbegin(), alle.cend(), [](const QPointer<QLabel>& w) { return !w.isNull(); }),
                 rijen.size());
    }

    // Only a pass notes the keys it asks for, and forgets them as it ends: rows
    // asked outside one, as a list kept by the window does, note nothing.
    void notitieBlijftBegrensd()
    {
        QWidget ouder;
        VensterRijen<int, QLabel> rijen(Buiten::verberg);
        const auto maak = [&](int k) { return new QLabel(QString::number(k), &ouder); };
        for (int k = 0; k < 1000; ++k)
            rijen.rij(k, maak);
        QCOMPARE(rijen.gevraagd(), 0);
        rijen.volg(reeks(0, 4), [](int k) { return std::optional<QRect>(vakOp(k)); }, maak);
        for (int k = 1000; k < 2000; ++k)
            rijen.rij(k, maak);
        QCOMPARE(rijen.gevraagd(), 0);

        rijen.begin();
        for (int k : reeks(0, 3))
            rijen.rij(k, maak);
        QCOMPARE(rijen.gevraagd(), 3);
        rijen.ruim();
        QCOMPARE(rijen.gevraagd(), 0);
        QCOMPARE(rijen.size(), 3);
        rijen.rij(7, maak);
        QCOMPARE(rijen.gevraagd(), 0);
    }

    // A point maps to the row whose rectangle holds it, and only there: not in
    // the gap between two rows, not under the last row, not on a hidden row.
    void rijOpPunt_data()
    {
        QTest::addColumn<QPoint>("punt");
        QTest::addColumn<int>("rij"); // -1 for none
        QTest::newRow("bovenaan de eerste") << QPoint(0, 0) << 0;
        QTest::newRow("onderaan de eerste") << QPoint(99, hoogte - 1) << 0;
        QTest::newRow("in de tussenruimte") << QPoint(10, hoogte) << -1;
        QTest::newRow("midden in de derde") << QPoint(50, 2 * stap + 4) << 2;
        QTest::newRow("onderaan de laatste") << QPoint(10, 3 * stap + hoogte - 1) << 3;
        QTest::newRow("net onder de laatste") << QPoint(10, 3 * stap + hoogte) << -1;
        QTest::newRow("ver onder de laatste") << QPoint(10, 150) << -1;
        QTest::newRow("rechts naast een rij") << QPoint(100, 4) << -1;
        QTest::newRow("op een verborgen rij") << QPoint(10, 5 * stap + 4) << -1;
    }
    void rijOpPunt()
    {
        QFETCH(QPoint, punt);
        QFETCH(int, rij);

        QWidget ouder;
        ouder.resize(100, 200);
        VensterRijen<int, QLabel> rijen(Buiten::verberg);
        const auto maak = [&](int k) { return new QLabel(QString::number(k), &ouder); };
        // Rows 4 and 5 were in sight once and are hidden now: 3 is the last shown.
        Lijst lijst{reeks(0, 6), 2, 6};
        rijen.volg(lijst.zicht(), [&](int k) { return lijst.vak(k); }, maak);
        lijst.van = 0;
        lijst.tot = 4;
        rijen.volg(lijst.zicht(), [&](int k) { return lijst.vak(k); }, maak);
        ouder.show();
        QCOMPARE(rijen.op(punt), rij < 0 ? std::nullopt : std::optional<int>(rij));
    }

    // A screen reader reads a parent's rows in their stacking order: after
    // every pass it meets the rows shown from top to bottom, however the
    // window moved or the list changed. A list that only grows at its end,
    // with the window following the end or scrolled down, restacks nothing.
    // Each step: the first key in sight; a bare "+" appends a screen of keys
    // and follows the end, "om" turns the list round.
    void busLeestVanBovenNaarOnder_data()
    {
        QTest::addColumn<bool>("hand");
        QTest::addColumn<Buiten>("buiten");
        QTest::addColumn<QStringList>("stappen");
        QTest::addColumn<bool>("stil");
        // Half a screen at a time.
        const QStringList omlaag{"0", "5", "10", "15", "20", "25", "30", "35", "40"};
        const QStringList omhoog{"40", "35", "30", "25", "20", "15", "10", "5", "0"};
        QTest::newRow("scrolled down") << false << Buiten::laatGaan << omlaag << true;
        QTest::newRow("scrolled up") << false << Buiten::laatGaan << omhoog << false;
        QTest::newRow("scrolled up, rows kept hidden") << false << Buiten::verberg << omhoog << false;
        QTest::newRow("scrolled up, rows kept in place") << false << Buiten::opPlek << omhoog << false;
        QTest::newRow("a jump to the end and back, kept hidden")
            << false << Buiten::verberg << QStringList{"0", "40", "0", "5", "35"} << false;
        QTest::newRow("the list turned round") << false << Buiten::laatGaan << QStringList{"20", "om", "18"} << false;
        QTest::newRow("growing at its end") << false << Buiten::verberg << QStringList{"0", "+", "+", "+", "+"} << true;
        QTest::newRow("a pass by hand, scrolled down") << true << Buiten::laatGaan << omlaag << true;
        QTest::newRow("a pass by hand, scrolled up") << true << Buiten::laatGaan << omhoog << false;
    }
    void busLeestVanBovenNaarOnder()
    {
        QFETCH(bool, hand);
        QFETCH(Buiten, buiten);
        QFETCH(QStringList, stappen);
        QFETCH(bool, stil);
        // A screen holds ten rows; the list starts five screens long.
        constexpr int scherm = 10;
        QWidget ouder;
        ouder.resize(100, 60 * stap);
        VensterRijen<int, QLabel> rijen(buiten);
        Lijst lijst{reeks(0, 5 * scherm), 0, 0};
        const auto maak = [&](int k) { return new QLabel(QString::number(k), &ouder); };
        ouder.show();

        // Counts the restacks of the rows.
        struct Stapels : QObject {
            int keer = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::ZOrderChange && qobject_cast<QLabel*>(o))
                    ++keer;
                return false;
            }
        } stapels;
        qApp->installEventFilter(&stapels);

        for (const QString& stap : stappen) {
            if (stap == "+") {
                lijst.sleutels << reeks(int(lijst.sleutels.size()), int(lijst.sleutels.size()) + scherm);
                lijst.van = int(lijst.sleutels.size()) - scherm;
            } else if (stap == "om") {
                std::reverse(lijst.sleutels.begin(), lijst.sleutels.end());
            } else {
                lijst.van = stap.toInt();
            }
            lijst.tot = lijst.van + scherm;
            const auto vak = [&lijst](int k) { return lijst.vak(k); };
            if (hand) {
                rijen.begin();
                for (int k : lijst.zicht()) {
                    QLabel* r = rijen.rij(k, maak);
                    r->setGeometry(*vak(k));
                    r->show();
                }
                rijen.ruim();
            } else {
                rijen.volg(lijst.zicht(), vak, maak);
            }
            ruimOp();

            // Rows kept at their own place out of sight are read too, in the list's order.
            QList<int> verwacht;
            for (int k : std::as_const(lijst.sleutels))
                if (const QLabel* r = rijen.rij(k); r && !r->isHidden())
                    verwacht << k;
            QCOMPARE(buiten == Buiten::opPlek ? verwacht : lijst.zicht(), verwacht);
            QList<int> gelezen;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&ouder);
            QVERIFY(i);
            for (int k = 0; k < i->childCount(); ++k)
                if (QAccessibleInterface* kind = i->child(k); kind && !kind->state().invisible)
                    gelezen << kind->text(QAccessible::Name).toInt();
            QCOMPARE(gelezen, verwacht);
        }
        qApp->removeEventFilter(&stapels);
        if (stil)
            QCOMPARE(stapels.keer, 0);
    }
};

QN_TEST_MAIN(TstVensterRijen)
} // namespace tst_vensterrijen
#include "tst_vensterrijen.moc"
