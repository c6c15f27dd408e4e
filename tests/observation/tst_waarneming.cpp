/*
 * Checks how fields, derived values and followers work together: a follower runs once when it is
 * made, subscribes to what it read during that run, and runs again after a write to one of those.
 * The cases vary when the rerun happens (at once, on a later turn of the event loop, or on
 * request), and what ends a subscription, such as a deleted follower, field or context. Most
 * compare a run counter that includes the first run, so one change gives 2. Misuse such as cycles,
 * endless reruns and access from another thread is measured as a difference in a running failure
 * count.
 */
#include "kit/TijdelijkThuis.h"
#include "observation/Controle.h"
#include "observation/Model.h"
#include "observation/Waarneming.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace tst_waarneming {

using namespace Waarneming;

// What a holder of a model may do with its fields: read them, never write them.
template <class V>
concept Schrijfbaar = requires(V& v) { v.zet(1); } || requires(V& v) { v = 1; }
    || requires(V& v) { v.wijzig([](int&) {}); } || requires(V& v) { v.binding(); };
// One usable write is enough to satisfy this, so the negated assertion below demands that all four
// are out of reach.
template <class V>
concept LijstSchrijfbaar = requires(V& v) { v.voegToe(1); } || requires(V& v) { v.zet(QList<int>{}); }
    || requires(V& v) { v.verwijderVooraan(1); } || requires(V& v) { v.wijzigOp(0, [](int&) {}); };

// Writes its own fields from inside, while code outside can read them but not assign, as the
// assertions below pin down.
class Teller : public EigenModel<Teller> {
public:
    Veld<int> waarde{0};
    LijstVeld<int> lijst;
    void tel()
    {
        // The untracked read keeps a follower that calls this from subscribing to the field being
        // written. The two stores are separate, so a direct follower of both fields runs twice for
        // one call.
        waarde = waarde.ongevolgd() + 1;
        lijst.voegToe(waarde.ongevolgd());
    }
};

// The positive assertions give the negative ones meaning: a concept that failed for every type
// would satisfy the negated lines on its own.
static_assert(Schrijfbaar<Veld<int>>);
static_assert(!Schrijfbaar<decltype(Teller::waarde)>);
static_assert(LijstSchrijfbaar<LijstVeld<int>>);
static_assert(!LijstSchrijfbaar<decltype(Teller::lijst)>);

class TstWaarneming : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opslagRegels_data()
    {
        // Column names have to match the QFETCH names in opslagRegels, which runs once for each
        // row added here.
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
        // gezien starts at -1, so the run made on construction brings it to 0 and what follows
        // counts notifications alone. The follower reads just the field under test, so the other
        // one can't add to the count.
        Volger v(this, [&] { soort == 0 ? gewoon() : altijd(); ++gezien; }, Volger::Moment::direct);
        QCOMPARE(gezien, 0);
        if (soort == 0)
            gewoon = nieuw;
        else
            altijd = nieuw;
        QCOMPARE(gezien, meldingen);
    }

    // The owner's writes reach readers that hold the field as a plain const field.
    void eigenVeldMeldtZijnLezers()
    {
        Teller t;
        const Veld<int>& gelezen = t.waarde;
        const LijstVeld<int>& lijst = t.lijst;
        int gezien = 0;
        Volger v(this, [&] { gelezen(); lijst(); ++gezien; }, Volger::Moment::direct);
        t.tel();
        // One run on construction, one for waarde and one for the list.
        QCOMPARE(gezien, 3);
        QCOMPARE(t.waarde(), 1);
        QCOMPARE(lijst.ongevolgd(), QList<int>{1});
        QCOMPARE(t.lijst.versie(), 1);
    }

    void wijzigingOpDePlaatsMeldtAltijd()
    {
        Veld<QMap<QString, int>> typers;
        // Stored before the follower exists, so this insert isn't part of the count below.
        typers.wijzig([](auto& m) { m.insert("mac", 5); });
        int gezien = 0;
        Volger v(this, [&] { typers(); ++gezien; }, Volger::Moment::direct);
        // The same key to the same value: still a change to those who read it.
        typers.wijzig([](auto& m) { m.insert("mac", 5); });
        QCOMPARE(gezien, 2);
    }

    void reactieNaElkeOpslagMetOudeWaarde()
    {
        Veld<QString> term{QStringLiteral("a")};
        QStringList oud;
        // The callback gets the old value when the new one is already in place, so both can be
        // joined here. It also fires for the equal store, hence the "b>b" entry, although a plain
        // field doesn't tell its followers about such a store.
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
        // Subscriptions are rebuilt on each run from the branch actually taken, so at first b has
        // no observer and writing it does nothing.
        Volger v(this, [&] { (kies ? a() : b()); ++gezien; }, Volger::Moment::direct);
        b = 2;
        QCOMPARE(gezien, 1);
        // A plain bool tells nobody. The follower stays subscribed to a until the next write there
        // makes it run, choose b and drop a.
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
        // The inner threshold read is tracked too, so a change to either field makes the result
        // stale. At threshold 1 the elements 2 and 3 count, giving 2.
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
        // Two writes before the next read cost one computation, because the work waits for that
        // read. With 1,2,3,9 and threshold 2, the elements 3 and 9 count, so the answer is 2 again
        // and only berekeningen shows that it was recomputed.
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
        // Without a Moment argument the first run is still immediate, but later runs wait for the
        // event loop.
        Volger v(this, [&] {
            laatste = som();
            ++gezien;
        });
        for (int i = 1; i <= 50; ++i) {
            a = i;
            b = i;
        }
        // A hundred writes have been made and nothing has rerun, since control hasn't returned to
        // the event loop. The one run that follows sees 50 + 50 = 100.
        QCOMPARE(gezien, 1);
        QTRY_COMPARE(gezien, 2);
        QCOMPARE(laatste, 100);
        QCOMPARE(som.berekeningen(), 2);
        // Whatever that round queued has run by the time a turn queued after it runs.
        bool beurt = false;
        QMetaObject::invokeMethod(this, [&beurt] { beurt = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(beurt);
        QCOMPARE(gezien, 2);
    }

    // An owner takes a waiting change in at once; the turn it was queued for then does not run it again.
    void haalInDraaitWachtendWerkEenKeer()
    {
        Veld<int> a{0};
        int gezien = 0;
        int laatste = -1;
        Volger v(this, [&] {
            laatste = a();
            ++gezien;
        });
        v.haalIn();
        QCOMPARE(gezien, 1); // nothing waited
        a = 7;
        // The write only marks the follower as waiting; haalIn then runs it synchronously and
        // clears that state.
        QVERIFY(v.gepland());
        v.haalIn();
        QCOMPARE(gezien, 2);
        QCOMPARE(laatste, 7);
        QVERIFY(!v.gepland());
        bool beurt = false;
        QMetaObject::invokeMethod(this, [&beurt] { beurt = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(beurt);
        QCOMPARE(gezien, 2);
        // A change after it is followed as ever.
        a = 8;
        QTRY_COMPARE(laatste, 8);
        QCOMPARE(gezien, 3);
    }

    // An owner that takes changes in only when it wants is told once of a flood, and
    // nothing runs the work behind its back, not even a turn of the event loop.
    void opVerzoekWachtOpHetInhalen()
    {
        Veld<int> a{0};
        int gezien = 0;
        int gemeld = 0;
        int laatste = -1;
        Volger v(this, [&] {
            laatste = a();
            ++gezien;
        }, Volger::Moment::opVerzoek);
        // Set after construction, so the first run isn't reported. It fires when work starts
        // waiting and stays silent until haalIn has taken that work in, which is why 50 writes
        // give 1.
        v.bijWijziging = [&] { ++gemeld; };
        QCOMPARE(gezien, 1);
        for (int i = 1; i <= 50; ++i)
            a = i;
        QCOMPARE(gemeld, 1);
        bool beurt = false;
        QMetaObject::invokeMethod(this, [&beurt] { beurt = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(beurt);
        QCOMPARE(gezien, 1);
        v.haalIn();
        QCOMPARE(gezien, 2);
        QCOMPARE(laatste, 50);
        // Taken in, the next change is told again.
        a = 51;
        QCOMPARE(gemeld, 2);
        QCOMPARE(gezien, 2);
    }

    void wegNemenTijdensMelden()
    {
        // One observer of a field ends another while both are being told: nothing dangles.
        Veld<int> a{0};
        QObject eigenaar;
        QPointer<Volger> tweede = new Volger(&eigenaar, [&] { a(); }, Volger::Moment::direct);
        // Declared after eigenaar and so destroyed before it. The order matters because a context
        // deletes the followers still attached to it, and this one lives on the stack. The field
        // comes before both, so it outlives its followers.
        Volger eerste(&eigenaar, [&] {
            if (a() == 1)
                delete tweede;
        }, Volger::Moment::direct);
        a = 1;
        QVERIFY(!tweede);
        QCOMPARE(a.aantalWaarnemers(), 1);
    }

    // Many observers of one field, some ending, some reading it anew, some losing
    // a field of their own: each one left is told once, and only those.
    void veleWaarnemersLatenLos()
    {
        // A multiple of 3, so each of the three kinds below has exactly 20 members and the
        // divisions in the checks are exact.
        constexpr int n = 60;
        Veld<int> gedeeld{0};
        std::vector<std::unique_ptr<Veld<int>>> eigen;
        std::vector<int> gezien(n, 0);
        QObject eigenaar;
        std::vector<QPointer<Volger>> volgers;
        // Filled completely before any follower is made, since each follower runs during
        // construction and indexes this vector straight away.
        for (int i = 0; i < n; ++i)
            eigen.push_back(std::make_unique<Veld<int>>(0));
        // The index is captured by value because the follower outlives the loop variable; the
        // vectors are captured by reference and must outlive the followers.
        for (int i = 0; i < n; ++i)
            volgers.push_back(new Volger(&eigenaar, [&, i] {
                // Skips a field that has been reset, so a later run triggered by gedeeld doesn't
                // dereference a null pointer.
                if (eigen[i])
                    (*eigen[i])();
                gedeeld();
                ++gezien[i];
            }, Volger::Moment::direct));
        const auto soort = [](int i) { return i % 3; }; // 0 ends, 1 reads anew, 2 loses its own field
        for (int i = 0; i < n; ++i) {
            if (soort(i) == 0)
                delete volgers[i];
            else if (soort(i) == 1)
                eigen[i]->zet(1);
            else
                eigen[i].reset();
        }
        QCOMPARE(gedeeld.aantalWaarnemers(), 2 * n / 3);
        // Clears the runs from construction and rereading, so the next check counts the write to
        // gedeeld alone.
        std::fill(gezien.begin(), gezien.end(), 0);
        gedeeld = 1;
        for (int i = 0; i < n; ++i)
            QVERIFY2(gezien[i] == (soort(i) == 0 ? 0 : 1), qPrintable(QString::number(i)));

        // Those that lost a field of their own go: the others are still told.
        for (int i = 0; i < n; ++i)
            if (soort(i) == 2)
                delete volgers[i];
        QCOMPARE(gedeeld.aantalWaarnemers(), n / 3);
        gedeeld = 2;
        for (int i = 0; i < n; ++i) {
            // The counters carry on from the previous write: kind 1 heard both writes and has 2,
            // kind 2 heard the first before it was deleted and has 1, and kind 0 stays at 0.
            QVERIFY2(gezien[i] == (soort(i) == 1 ? 2 : soort(i) == 2 ? 1 : 0), qPrintable(QString::number(i)));
            if (soort(i) == 1)
                QCOMPARE(eigen[i]->aantalWaarnemers(), 1);
        }
    }

    // A field read again after a derived value read it in the same run counts once.
    void nogmaalsGelezenTeltEenKeer()
    {
        Veld<int> a{1};
        Afgeleid<int> dubbel([&] { return 2 * a(); });
        int som = 0;
        Volger v(this, [&] { som = a() + dubbel() + a(); }, Volger::Moment::direct);
        // The two observers are the follower and the derived value. The follower's second read of
        // a, made after dubbel has done its own tracking, must not add a third.
        QCOMPARE(a.aantalWaarnemers(), 2);
        a = 2;
        // 2 + 2 * 2 + 2 = 8, so the derived value was refreshed before the follower used it.
        QCOMPARE(som, 8);
        QCOMPARE(a.aantalWaarnemers(), 2);
    }

    void volgerOverleeftVeldNiet()
    {
        QObject eigenaar;
        QPointer<Volger> v = new Volger(&eigenaar, [] {}, Volger::Moment::direct);
        {
            auto kort = std::make_unique<Veld<int>>(1);
            Volger leest(&eigenaar, [&] { (*kort)(); }, Volger::Moment::direct);
            // The field goes while its follower still lives. That must not trigger a run, as the
            // lambda would dereference the emptied pointer, and the follower's own end a line
            // later must cope with the field being gone. The outer follower read nothing and has
            // to survive this.
            kort.reset();
        }
        QVERIFY(v);
    }

    void bindingVolgtDeRegelsVanHetVeld()
    {
        Veld<bool> open{false};
        Binding<bool> b = open.binding();
        int gezien = 0;
        // Reading through the binding subscribes to the field behind it. Writing through it keeps
        // the equality rule: false over false is silent, true over false gives one run.
        Volger v(this, [&] { b.lees(); ++gezien; }, Volger::Moment::direct);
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
        Volger v(this, [&] {
            // Works for its scope, so the read below it leaves no subscription and the later write
            // finds nobody to tell.
            ZonderVolgen stil;
            a();
            ++gezien;
        }, Volger::Moment::direct);
        a = 1;
        QCOMPARE(gezien, 1);
    }

    void controleVoertActieUit_data()
    {
        QTest::addColumn<bool>("klopt");
        QTest::newRow("holds") << true;
        QTest::newRow("fails") << false;
    }

    void controleVoertActieUit()
    {
        QFETCH(bool, klopt);
        // The expectation is set up before the check fails. Qt Test also fails the case if the
        // warning doesn't appear, so this verifies the expression text, file name and line number
        // in the message.
        if (!klopt)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"("klopt" in .*tst_waarneming\.cpp:\d+)"));
        const int voor = Controle::aantalMislukt();
        const auto stap = [&]() -> int {
            // The second argument is executed in the enclosing function when the condition is
            // false, so a failure leaves the lambda with -1.
            QN_CHECK(klopt, return -1);
            return 1;
        };
        QCOMPARE(stap(), klopt ? 1 : -1);
        QCOMPARE(Controle::aantalMislukt() - voor, klopt ? 0 : 1);
    }

    void volgerDieZichzelfOngeldigMaaktStopt_data()
    {
        QTest::addColumn<bool>("viaAfgeleid");
        QTest::newRow("writes the field it reads") << false;
        QTest::newRow("writes what its derived value reads") << true;
    }

    void volgerDieZichzelfOngeldigMaaktStopt()
    {
        QFETCH(bool, viaAfgeleid);
        Veld<bool> aan{false};
        Veld<int> teller{0};
        Afgeleid<int> gelezen([&] { return teller(); });
        // While aan is false teller isn't read, so construction is one plain run. Once it is true,
        // each run stores a value one higher than it read, so equality never ends the loop and the
        // repeat limit has to.
        Volger v(this, [&] {
            if (aan())
                teller = (viaAfgeleid ? gelezen() : teller()) + 1;
        }, Volger::Moment::direct);
        const int voor = Controle::aantalMislukt();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("maxHerhalingen"));
        aan = true;
        // One run on construction, one for the write to aan, then maxHerhalingen repeats. Reaching
        // the limit counts as one failure, not one for each repeat.
        QCOMPARE(v.keerUitgevoerd(), 2 + Volger::maxHerhalingen);
        QCOMPARE(Controle::aantalMislukt() - voor, 1);
        // Still listening: an outside change runs it once, as usual.
        aan = false;
        QCOMPARE(v.keerUitgevoerd(), 3 + Volger::maxHerhalingen);
        QCOMPARE(Controle::aantalMislukt() - voor, 1);
    }

    void afgeleideKringloop_data()
    {
        QTest::addColumn<bool>("viaTweede");
        QTest::newRow("reads itself") << false;
        QTest::newRow("through a second value") << true;
    }

    void afgeleideKringloop()
    {
        QFETCH(bool, viaTweede);
        Veld<int> basis{1};
        // Filled in after both derived values exist, because the first lambda needs an address
        // that isn't known yet. This relies on neither being computed before its first read, as
        // the pointer would still be null.
        const Afgeleid<int>* kring = nullptr;
        Afgeleid<int> a([&] { return basis() + (*kring)(); });
        Afgeleid<int> b([&] { return a() * 10; });
        kring = viaTweede ? &b : &a;
        const int voor = Controle::aantalMislukt();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("m_berekent"));
        // The inner read of a gets 0 instead of going round again.
        QCOMPARE(a(), 1);
        // Both rows give 1: directly it is 1 + 0, and through b it is 1 + 0 * 10. The second read
        // must not report the cycle again, so the failure count below stays at 1.
        QCOMPARE(a(), 1);
        QCOMPARE(Controle::aantalMislukt() - voor, 1);
    }

    void afgeleideWaardeOverleeftSchrijven()
    {
        Veld<QStringList> namen{QStringList{"a", "b"}};
        Afgeleid<QStringList> groot([&] {
            QStringList l = namen();
            for (QString& n : l)
                n = n.toUpper();
            return l;
        });
        // Held across a write and a new computation on purpose: a result already obtained keeps A,
        // B while the next read gives C.
        const QStringList& gelezen = groot();
        namen = QStringList{"c"};
        QCOMPARE(groot(), QStringList{"C"});
        QCOMPARE(gelezen, (QStringList{"A", "B"}));
    }

    void andereThreadWordtGeweigerd()
    {
        Veld<int> a{0}, b{0};
        int gezien = 0;
        const int voor = Controle::aantalMislukt();
        // One expectation is for the read of b during construction, the other for the store to a
        // from a thread. Each call covers a single message, so the later rerun needs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("opHoofdThread"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("opHoofdThread"));
        // A read from another thread while this observer runs is not taken as its own.
        Volger v(this, [&] {
            a();
            ++gezien;
            // Joined at once, so the captured references stay valid and the refusal is counted
            // before the run ends.
            std::thread([&] { b(); }).join();
        }, Volger::Moment::direct);
        QCOMPARE(b.aantalWaarnemers(), 0);
        // A store there keeps its value but tells nobody.
        std::thread([&] { a = 1; }).join();
        QCOMPARE(a.ongevolgd(), 1);
        QCOMPARE(gezien, 1);
        QCOMPARE(Controle::aantalMislukt() - voor, 2);
        // Here it still tells (and the run's read over there is refused again).
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("opHoofdThread"));
        // The value is already 1 from the refused thread's store, so 2 is a real change and the
        // follower runs.
        a = 2;
        QCOMPARE(gezien, 2);
    }

    void volgerEindigtMetZijnContext_data()
    {
        QTest::addColumn<bool>("uitgesteld");
        QTest::newRow("direct") << false;
        QTest::newRow("deferred, with a run pending") << true;
    }

    void volgerEindigtMetZijnContext()
    {
        QFETCH(bool, uitgesteld);
        Veld<int> a{0};
        int gezien = 0;
        auto* context = new QObject;
        QPointer<Volger> v = new Volger(context, [&] { a(); ++gezien; },
                                        uitgesteld ? Volger::Moment::uitgesteld : Volger::Moment::direct);
        // Leaves a deferred run waiting, so deleting the context has to cancel it as well as the
        // subscription.
        if (uitgesteld)
            a = 1;
        delete context;
        QVERIFY(!v);
        QCOMPARE(a.aantalWaarnemers(), 0);
        a = 2;
        // Gives a run that was still queued the chance to happen; the count staying at 1 shows
        // that neither it nor the write after the deletion reached the follower.
        QCoreApplication::processEvents();
        QCOMPARE(gezien, 1);
    }
};

QN_TEST_MAIN(TstWaarneming)
} // namespace tst_waarneming
#include "tst_waarneming.moc"
