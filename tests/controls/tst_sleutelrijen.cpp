#include "controls/view/SleutelRijen.h"
#include "controls/view/StroomIndeling.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <tuple>

namespace tst_sleutelrijen {

namespace {

// A row that knows its key, so a test can tell which widget stands where.
class Rij : public QLabel {
public:
    Rij(const QString& sleutel, QWidget* ouder)
        : QLabel(sleutel, ouder)
    {
    }
};

// The keys of the widgets in the layout from index vanaf on, as far as they are rows.
QStringList inLijst(const QLayout* lijst, int vanaf)
{
    QStringList uit;
    for (int i = vanaf; i < lijst->count(); ++i)
        if (auto* r = dynamic_cast<Rij*>(lijst->itemAt(i)->widget()))
            uit << r->text();
    return uit;
}

QStringList zonderDubbel(const QStringList& l)
{
    QStringList uit;
    for (const QString& s : l)
        if (!uit.contains(s))
            uit << s;
    return uit;
}

void ruimOp()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstSleutelRijen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // From one list to the next, in a column with a fixed widget above the rows
    // and one below: a key that stays keeps its widget, a new one gets one made,
    // one that left loses its widget (hidden at once, out of the column, deleted
    // after the event), and the rows stand between the two fixed widgets in the
    // new order. The same over a layout that takes no index.
    void volgt_data()
    {
        QTest::addColumn<bool>("doos");
        QTest::addColumn<QStringList>("voor");
        QTest::addColumn<QStringList>("na");
        const QList<std::tuple<const char*, QStringList, QStringList>> gevallen{
            {"uit niets", {}, {"a", "b", "c"}},
            {"een weg uit het midden", {"a", "b", "c"}, {"a", "c"}},
            {"omgedraaid", {"a", "b", "c"}, {"c", "b", "a"}},
            {"een nieuwe vooraan, een weg achteraan", {"a", "b", "c"}, {"d", "a", "b"}},
            {"alles weg", {"a", "b"}, {}},
            {"alles anders", {"a", "b"}, {"c", "d"}},
            {"een sleutel twee keer", {"a"}, {"b", "a", "b"}},
        };
        for (bool doos : {true, false})
            for (const auto& [naam, voor, na] : gevallen)
                QTest::addRow("%s %s", doos ? "kolom" : "stroom", naam) << doos << voor << na;
    }
    void volgt()
    {
        QFETCH(bool, doos);
        QFETCH(QStringList, voor);
        QFETCH(QStringList, na);

        QWidget ouder;
        QLayout* lijst = nullptr;
        int vanaf = 0;
        auto* boven = new QLabel(QStringLiteral("boven"), &ouder);
        auto* onder = new QLabel(QStringLiteral("onder"), &ouder);
        if (doos) {
            auto* kolom = new QVBoxLayout(&ouder);
            kolom->addWidget(boven);
            kolom->addWidget(onder);
            lijst = kolom;
            vanaf = 1;
        } else {
            lijst = new StroomIndeling(4, 4, &ouder);
        }
        SleutelRijen<QString, Rij> rijen(lijst, vanaf);
        int gemaakt = 0;
        const auto maak = [&](const QString& k) {
            ++gemaakt;
            return new Rij(k, &ouder);
        };
        rijen.volg(voor, maak);
        rijen.plaats();
        ouder.show();
        QCOMPARE(inLijst(lijst, 0), zonderDubbel(voor));

        QHash<QString, QPointer<Rij>> eerder;
        for (const QString& k : voor)
            eerder.insert(k, rijen.rij(k));
        gemaakt = 0;
        rijen.volg(na, maak);
        rijen.plaats();

        const QStringList verwacht = zonderDubbel(na);
        QCOMPARE(rijen.volgorde(), verwacht);
        QCOMPARE(inLijst(lijst, 0), verwacht);
        if (doos) {
            QCOMPARE(lijst->itemAt(0)->widget(), boven);
            QCOMPARE(lijst->itemAt(lijst->count() - 1)->widget(), onder);
        }
        int nieuw = 0;
        for (const QString& k : verwacht) {
            QVERIFY(rijen.rij(k));
            QCOMPARE(rijen.rij(k)->text(), k);
            if (eerder.contains(k))
                QCOMPARE(rijen.rij(k), eerder.value(k).data());
            else
                ++nieuw;
        }
        QCOMPARE(gemaakt, nieuw);
        QList<QPointer<Rij>> weg;
        for (auto it = eerder.cbegin(); it != eerder.cend(); ++it)
            if (!verwacht.contains(it.key())) {
                QVERIFY(it.value());
                QVERIFY(it.value()->isHidden());
                QVERIFY(!rijen.rij(it.key()));
                weg << it.value();
            }
        QCOMPARE(rijen.size(), verwacht.size());
        ruimOp();
        for (const QPointer<Rij>& w : weg)
            QVERIFY(!w);
    }

    // Asked to show, the rows show once their order changed; a row its owner
    // hid while the order stays stays hidden.
    void toontBijNieuweVolgorde()
    {
        QWidget ouder;
        auto* kolom = new QVBoxLayout(&ouder);
        SleutelRijen<QString, Rij> rijen(kolom);
        const auto maak = [&](const QString& k) { return new Rij(k, &ouder); };
        ouder.show();
        rijen.volg({"a", "b"}, maak);
        QVERIFY(rijen.plaats(true));
        QVERIFY(rijen.rij("a")->isVisible());
        rijen.rij("a")->hide();
        rijen.volg({"a", "b"}, maak);
        QVERIFY(!rijen.plaats(true));
        QVERIFY(rijen.rij("a")->isHidden());
        rijen.volg({"b", "a"}, maak);
        QVERIFY(rijen.plaats(true));
        QVERIFY(rijen.rij("a")->isVisible());
    }

    // A list that keeps only the rows in sight lets rows go by its own rule;
    // a row deleted elsewhere is dropped without a fault, and the next lookup makes it anew.
    void laatGaanBijRegel()
    {
        QWidget ouder;
        QHash<int, QPointer<Rij>> rijen;
        for (int i = 0; i < 6; ++i)
            rijen.insert(i, new Rij(QString::number(i), &ouder));
        delete rijen.value(2).data();
        QPointer<Rij> oneven = rijen.value(1);
        laatRijenGaan(rijen, [](int i) { return i % 2 == 1 || i == 2; });
        QCOMPARE(rijen.size(), 2);
        for (int i : {0, 4})
            QVERIFY(rijen.contains(i));
        QVERIFY(oneven && oneven->isHidden());
        ruimOp();
        QVERIFY(!oneven);

        SleutelRijen<int, Rij> sleutels;
        int gemaakt = 0;
        const auto maak = [&](int i) {
            ++gemaakt;
            return new Rij(QString::number(i), &ouder);
        };
        Rij* r = sleutels.rij(7, maak);
        QCOMPARE(sleutels.rij(7, maak), r);
        delete r;
        QVERIFY(sleutels.rij(7, maak));
        QCOMPARE(gemaakt, 2);
    }
};

QN_TEST_MAIN(TstSleutelRijen)
} // namespace tst_sleutelrijen
#include "tst_sleutelrijen.moc"
