/*
 * Exercises a list field that logs its changes by version, and a filtered list built on top of it.
 * Each case edits the field and then compares the logged steps, the version or the visible content
 * with a worked-out result. The log is read through one helper that turns it into plain tuples, so
 * a caller that is too far behind shows up as a single marker entry.
 */
#include "kit/TijdelijkThuis.h"
#include "observation/GefilterdeLijst.h"
#include "observation/LijstVeld.h"

#include <QTest>

namespace tst_lijstveld {

using namespace Waarneming;

namespace {

using Soort = LijstWijziging::Soort;

QList<std::tuple<Soort, qint64, qint64>> sinds(const LijstVeld<int>& l, qint64 versie)
{
    QList<std::tuple<Soort, qint64, qint64>> uit;
    // A false return means the log no longer reaches back to versie. The marker uses -1, which no
    // real position or count has, so it can't be mistaken for a logged step.
    if (!l.wijzigingenSinds(versie, [&](const LijstWijziging& w) { uit.append({w.soort, w.van, w.aantal}); }))
        uit.append({Soort::alles, -1, -1});
    return uit;
}

} // namespace

class TstLijstVeld : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void meldtWatEnWaar()
    {
        LijstVeld<int> l;
        l = QList<int>{1, 2, 3};
        const qint64 v = l.versie();
        l.voegToe(4);
        l.wijzigOp(1, [](int& x) { x = 20; });
        l.verwijderVooraan(2);
        // Positions never shift: after two went at the front, the first element is position 2.
        QCOMPARE(l.basis(), 2);
        QCOMPARE(l.ongevolgd(), (QList<int>{3, 4}));
        const QList<std::tuple<Soort, qint64, qint64>> verwacht{
            {Soort::toegevoegd, 3, 1}, {Soort::gewijzigd, 1, 1}, {Soort::vooraanWeg, 2, 0}};
        // Appending 4 to three elements logs position 3 with count 1. The front removal logs
        // position 2 with count 0, so its extent has to come from the position.
        QCOMPARE(sinds(l, v), verwacht);

        // An equal list tells nobody and changes nothing.
        const qint64 nu = l.versie();
        int gezien = 0;
        QObject eigenaar;
        Volger volger(&eigenaar, [&] { l(); ++gezien; }, Volger::Moment::direct);
        l = QList<int>{3, 4};
        QCOMPARE(l.versie(), nu);
        QCOMPARE(gezien, 1);
        l.voegToe(5);
        QCOMPARE(gezien, 2);
    }

    void achterblijverBegintOpnieuw()
    {
        LijstVeld<int> l;
        // One append more than the log keeps: version 0 has just dropped out, while version 1
        // still gets every step.
        for (std::size_t i = 0; i < LijstVeld<int>::bewaardeWijzigingen + 1; ++i)
            l.voegToe(int(i));
        QCOMPARE(sinds(l, 0).first(), std::make_tuple(Soort::alles, qint64(-1), qint64(-1)));
        QCOMPARE(sinds(l, 1).size(), qsizetype(LijstVeld<int>::bewaardeWijzigingen));
    }

    void gefilterdVolgtAlleenDeWijziging()
    {
        LijstVeld<int> l;
        Veld<int> deler{2};
        GefilterdeLijst<int, int> even(l, [&] { return deler(); }, [](const int& x, const int& d) { return x % d == 0; });
        l = QList<int>{1, 2, 3, 4};
        QCOMPARE(even(), (QList<int>{2, 4}));
        const int vanafNul = even.herberekeningen();
        l.voegToe(6);
        l.wijzigOp(0, [](int& x) { x = 8; });  // now passes: goes in at its place
        l.wijzigOp(1, [](int& x) { x = 5; });  // no longer passes
        l.verwijderVooraan(1);
        // The source went from 1,2,3,4 to 8,5,3,4,6 and then lost its front, leaving 5,3,4,6.
        QCOMPARE(even(), (QList<int>{4, 6}));
        QCOMPARE(even.herberekeningen(), vanafNul);
        // A new key tests everything again.
        deler = 3;
        QCOMPARE(even(), (QList<int>{3, 6}));
        QCOMPARE(even.herberekeningen(), vanafNul + 1);
    }
};

QN_TEST_MAIN(TstLijstVeld)
} // namespace tst_lijstveld
#include "tst_lijstveld.moc"
