#include "kit/TijdelijkThuis.h"
#include "observation/Waarneming.h"

#include <QtTest>

using namespace Waarneming;

class TstWaarneming : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opslagRegels_data()
    {
        QTest::addColumn<int>("soort");   // 0: equality field, 1: always-notify field
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("nieuw");
        QTest::addColumn<int>("meldingen");
        QTest::newRow("equal store, equality field") << 0 << 1 << 1 << 0;
        QTest::newRow("changed store, equality field") << 0 << 1 << 2 << 1;
        QTest::newRow("equal store, always field") << 1 << 1 << 1 << 1;
        QTest::newRow("changed store, always field") << 1 << 1 << 2 << 1;
    }

    void opslagRegels()
    {
        QFETCH(int, soort);
        QFETCH(int, begin);
        QFETCH(int, nieuw);
        QFETCH(int, meldingen);
        Veld<int> gewoon{begin};
        AltijdVeld<int> altijd{begin};
        int gezien = -1;
        Volger v([&] { soort == 0 ? gewoon() : altijd(); ++gezien; }, Volger::Moment::direct);
        QCOMPARE(gezien, 0);
        if (soort == 0)
            gewoon = nieuw;
        else
            altijd = nieuw;
        QCOMPARE(gezien, meldingen);
    }

    void wijzigingOpDePlaatsMeldtAltijd()
    {
        Veld<QMap<QString, int>> typers;
        typers.wijzig([](auto& m) { m.insert("mac", 5); });
        int gezien = 0;
        Volger v([&] { typers(); ++gezien; }, Volger::Moment::direct);
        // The same key to the same value: still a change to those who read it.
        typers.wijzig([](auto& m) { m.insert("mac", 5); });
        QCOMPARE(gezien, 2);
    }

    void reactieNaElkeOpslagMetOudeWaarde()
    {
        Veld<QString> term{QStringLiteral("a")};
        QStringList oud;
        term.bijOpslag([&](const QString& o) { oud << o + ">" + term.ongevolgd(); });
        term = QStringLiteral("b");
        term = QStringLiteral("b");
        term.wijzig([](QString& t) { t += "c"; });
        QCOMPARE(oud, (QStringList{"a>b", "b>b", "b>bc"}));
    }

    void alleenGelezenVeldenTellen()
    {
        Veld<int> a{1}, b{1};
        bool kies = true;
        int gezien = 0;
        Volger v([&] { (kies ? a() : b()); ++gezien; }, Volger::Moment::direct);
        b = 2;
        QCOMPARE(gezien, 1);
        kies = false;
        a = 2; // re-run reads b now
        QCOMPARE(gezien, 2);
        a = 3;
        QCOMPARE(gezien, 2);
        b = 3;
        QCOMPARE(gezien, 3);
        QCOMPARE(a.aantalWaarnemers(), 0);
    }

    void afgeleidRekentAlleenNaEenWijziging()
    {
        Veld<QList<int>> lijst{QList<int>{1, 2, 3}};
        Veld<int> drempel{1};
        Veld<int> anders{0};
        Afgeleid<int> groot([&] {
            int n = 0;
            for (int x : lijst())
                n += x > drempel();
            return n;
        });
        QCOMPARE(groot(), 2);
        QCOMPARE(groot(), 2);
        QCOMPARE(groot.berekeningen(), 1);
        anders = 5;
        QCOMPARE(groot(), 2);
        QCOMPARE(groot.berekeningen(), 1);
        lijst.wijzig([](auto& l) { l.append(9); });
        drempel = 2;
        QCOMPARE(groot(), 2);
        QCOMPARE(groot.berekeningen(), 2);
    }

    void uitgesteldeVolgerDraaitEenKeerPerRonde()
    {
        Veld<int> a{0}, b{0};
        Afgeleid<int> som([&] { return a() + b(); });
        int gezien = 0;
        int laatste = -1;
        Volger v([&] {
            laatste = som();
            ++gezien;
        });
        for (int i = 1; i <= 50; ++i) {
            a = i;
            b = i;
        }
        QCOMPARE(gezien, 1);
        QTRY_COMPARE(gezien, 2);
        QCOMPARE(laatste, 100);
        QCOMPARE(som.berekeningen(), 2);
        QTest::qWait(20);
        QCOMPARE(gezien, 2);
    }

    void wegNemenTijdensMelden()
    {
        // One observer of a field ends another while both are being told: nothing dangles.
        Veld<int> a{0};
        auto tweede = std::make_unique<Volger>([&] { a(); }, Volger::Moment::direct);
        Volger eerste([&] {
            if (a() == 1)
                tweede.reset();
        }, Volger::Moment::direct);
        a = 1;
        QVERIFY(!tweede);
        QCOMPARE(a.aantalWaarnemers(), 1);
    }

    void volgerOverleeftVeldNiet()
    {
        auto v = std::make_unique<Volger>([] {}, Volger::Moment::direct);
        {
            auto kort = std::make_unique<Veld<int>>(1);
            Volger leest([&] { (*kort)(); }, Volger::Moment::direct);
            kort.reset();
        }
        QVERIFY(v);
    }

    void bindingVolgtDeRegelsVanHetVeld()
    {
        Veld<bool> open{false};
        Binding<bool> b = open.binding();
        int gezien = 0;
        Volger v([&] { b.lees(); ++gezien; }, Volger::Moment::direct);
        b.schrijf(false);
        QCOMPARE(gezien, 1);
        b.schrijf(true);
        QCOMPARE(gezien, 2);
        QVERIFY(open.ongevolgd());
    }

    void zonderVolgenTeltNiet()
    {
        Veld<int> a{0};
        int gezien = 0;
        Volger v([&] {
            ZonderVolgen stil;
            a();
            ++gezien;
        }, Volger::Moment::direct);
        a = 1;
        QCOMPARE(gezien, 1);
    }
};

QN_TEST_MAIN(TstWaarneming)
#include "tst_waarneming.moc"
