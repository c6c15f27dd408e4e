// A new session empties the session and resets the engine; the keyword push
// stores the groups and sends their words; saving before a new session.
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "kit/Regelinvoer.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_nieuwesessie {

namespace {

// What the state asks of the peer services.
struct NepDiensten : SchermDiensten {
    QList<QString> verbroken;
    void verbreekHost(const QString& hostId) override { verbroken << hostId; }
};

// A whole screen state with its writes to the store caught in a map. diensten must stay above s,
// which gets its address at construction.
struct Staat {
    NepDiensten diensten;
    SchermStaat s{SchermStaat::Opties{true, QMap<QString, QString>{}, &diensten}};
    QMap<QString, std::optional<QString>> geschreven; // last write per store key

    Staat()
    {
        // A write without a value is kept as an entry too, so a removed key can be told from one
        // that was never written.
        s.zetOpslaan([this](const QString& k, const std::optional<QString>& w) { geschreven.insert(k, w); });
    }
};

// The lines differ only in their id, which is all these tests need to tell them apart.
TxRegel regel(qint64 id)
{
    TxRegel r;
    r.id = id;
    r.ch = QStringLiteral("1");
    r.text = QStringLiteral("Stand by");
    return r;
}

} // namespace

class TstNieuweSessie : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    // The requests the engine got since the last clear: path and JSON body.
    QList<QPair<QString, QJsonObject>> verzoeken() const
    {
        // The log holds a body as text, so it is parsed here. Text that is not a JSON object comes
        // out as an empty object.
        QList<QPair<QString, QJsonObject>> uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject o = v.toObject();
            uit.append({o.value("path").toString(),
                        QJsonDocument::fromJson(o.value("body").toString().toUtf8()).object()});
        }
        return uit;
    }
    QStringList paden() const
    {
        QStringList uit;
        for (const auto& [pad, body] : verzoeken())
            uit << pad;
        return uit;
    }
    // The engine's log line of the first request to pad.
    QJsonObject logregel(const QString& pad) const
    {
        // Reads the raw log, because verzoeken() keeps only path and body and drops other fields
        // such as keywords_key.
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == pad)
                return v.toObject();
        return {};
    }
    // Gives the body of the first request to this path, or an empty object if there was none.
    // bewaarEerst() relies on that: when nothing was saved, the name reads as empty text.
    QJsonObject body(const QString& pad) const
    {
        for (const auto& [p, b] : verzoeken())
            if (p == pad)
                return b;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void init() { QVERIFY(m_motor->wisVerzoeken()); }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    void leegtDeSessie_data()
    {
        QTest::addColumn<bool>("vergeetMacs");
        QTest::newRow("forget the other Macs") << true;
        QTest::newRow("keep the other Macs") << false;
    }

    void leegtDeSessie()
    {
        QFETCH(bool, vergeetMacs);
        Staat st;
        SchermStaat& s = st.s;
        // Each part that must end up empty is filled first; otherwise the checks after
        // nieuweSessie() would pass on a state that had never held anything.
        ontvangRegels(s.transcript(), s.ontvangst, {regel(1), regel(2)});
        s.notities().herstelSnelNotities(QList<QJsonObject>{QJsonObject{{"text", "cue"}}});
        // Ninety ticks are given by hand, so the elapsed time is above zero without waiting for a
        // clock.
        for (int seconde = 0; seconde < 90; ++seconde)
            s.transcript().telSeconde();
        s.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"1", "Stage"}});
        s.zijbalk().wisselGroepIngeklapt("g");
        s.panelen().kiesFilter(QStringLiteral("1"));
        s.panelen().zetZoekterm(QStringLiteral("cue"));
        s.panelen().vraagNieuweSessie();
        // Loaded whole, an empty showfile is the active one.
        s.showfiles().pasShowfileToe(Showfile(QJsonObject{{"name", "Show"}}), {});
        s.showfiles().vraagNieuweSessieNaOpslaan();
        // The old group has another name and a word, so the single group found afterwards cannot
        // be this one left in place.
        const QList<QJsonObject> oud{QJsonObject{{"name", "Old"}, {"words", QJsonArray{"fire"}}}};
        s.trefwoorden().trefwoordGroepenUitRuw(oud);

        s.nieuweSessie(vergeetMacs);

        QVERIFY(s.transcript().tx.ongevolgd().isEmpty());
        QVERIFY(s.notities().snelNotities.ongevolgd().isEmpty());
        QCOMPARE(s.transcript().verstreken.ongevolgd(), 0);
        QVERIFY(s.zijbalk().kanaalNamen.ongevolgd().isEmpty());
        QVERIFY(s.zijbalk().ingeklapteGroepen.ongevolgd().isEmpty());
        QCOMPARE(s.panelen().filter.ongevolgd(), QStringLiteral("all"));
        QVERIFY(s.panelen().zoekterm.ongevolgd().isEmpty());
        QVERIFY(!s.panelen().bevestigNieuweSessie.ongevolgd());
        QVERIFY(!s.showfiles().actieveShowfile.ongevolgd());
        QVERIFY(!s.showfiles().nieuweSessieNaOpslaan());
        for (const char* sleutel : {"qn_groups", "qn_meChs", "qn_chNames", "qn_chColors", "qn_sidebarCollapsed"}) {
            // The contains() check is needed: value() gives an empty optional for a key that was
            // never written as well, and the next line alone would accept that.
            QVERIFY2(st.geschreven.contains(sleutel), sleutel);
            QVERIFY2(!st.geschreven.value(sleutel), sleutel);
        }

        // One empty group, here, in the store and in the engine.
        const auto groepen = s.trefwoorden().trefwoordGroepenRuw.ongevolgd();
        // The size is checked first, since the lines below index element 0.
        QCOMPARE(groepen.size(), 1);
        QCOMPARE(groepen[0].value("name").toString(), QStringLiteral("Groep 1"));
        QCOMPARE(groepen[0].value("words").toArray(), QJsonArray{});
        // toBool() gives false for an absent key, so sound and flash must both be there and be
        // true.
        QVERIFY(groepen[0].value("sound").toBool() && groepen[0].value("flash").toBool());
        // Here the default is true, so a missing fullscreen fails as well: the key must be present
        // and false.
        QVERIFY(!groepen[0].value("fullscreen").toBool(true));
        QVERIFY(st.geschreven.value("qn_hlGroups").value_or("").contains("Groep 1"));

        // The state and the store were changed during the call itself; the requests to the engine
        // need the event loop.
        QVERIFY(wachtTotStil());
        const QStringList p = paden();
        QVERIFY2(p.contains("/session/new") && p.contains("/configure") && p.contains("/keywords"),
                 qPrintable(p.join(' ')));
        QCOMPARE(body("/keywords"), (QJsonObject{{"keywords", QJsonArray{}}}));
        const QJsonObject config = body("/configure");
        QCOMPARE(config.value("speakers").toArray(), QJsonArray{});
        // Compared as a JSON value, so an absent key fails: the engine must be told false in so
        // many words.
        QCOMPARE(config.value("tts_enabled"), QJsonValue(false));
        QCOMPARE(config.value("chat_tts_channels").toObject(), QJsonObject{});
        // Checked in both directions: forgetting the other Macs must send these two requests, and
        // keeping them must send neither.
        QCOMPARE(p.contains("/lan/forget_all"), vergeetMacs);
        QCOMPARE(p.contains("/lan/settings"), vergeetMacs);
        if (vergeetMacs)
            QCOMPARE(body("/lan/settings"), (QJsonObject{{"share", false}}));
    }

    void trefwoordPush_data()
    {
        QTest::addColumn<QJsonArray>("groepen");
        QTest::addColumn<QJsonArray>("woorden");
        // The first group gives a and b, the one without words nothing, the last b again: a, b, b.
        QTest::newRow("in order, duplicates kept")
            << QJsonArray{QJsonObject{{"words", QJsonArray{"a", "b"}}}, QJsonObject{{"name", "none"}},
                          QJsonObject{{"words", QJsonArray{"b"}}}}
            << QJsonArray{"a", "b", "b"};
        QTest::newRow("no groups") << QJsonArray{} << QJsonArray{};
        // The number voids the words of its own group, so "a" is not sent, while the other group
        // still counts. Its word keeps the spaces around it.
        QTest::newRow("a number among the words")
            << QJsonArray{QJsonObject{{"words", QJsonArray{"a", 3}}}, QJsonObject{{"words", QJsonArray{" c "}}}}
            << QJsonArray{" c "};
    }

    void trefwoordPush()
    {
        QFETCH(QJsonArray, groepen);
        QFETCH(QJsonArray, woorden);
        Staat st;
        QList<QJsonObject> lijst;
        for (const QJsonValue& g : groepen)
            lijst << g.toObject();
        st.s.stuurTrefwoorden(lijst);
        // Every group is stored as it came, the one without words too.
        QCOMPARE(QJsonDocument::fromJson(st.geschreven.value("qn_hlGroups").value_or("").toUtf8()).array(), groepen);
        QVERIFY(wachtTotStil());
        // The whole body is compared, so the list must be the only thing sent.
        QCOMPARE(body("/keywords"), (QJsonObject{{"keywords", woorden}}));
        // The engine took the list under the key it reads.
        QCOMPARE(logregel("/keywords").value("keywords_key"), QJsonValue("keywords"));
    }

    void bewaarEerst_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("map");
        // config says whether the engine's configuration is known before saving, venster whether
        // the showfile window must open, and nieuw whether a new session must follow.
        QTest::addColumn<bool>("config");
        QTest::addColumn<bool>("venster");
        QTest::addColumn<bool>("nieuw");
        QTest::newRow("saved, then new") << "Show" << "Tour" << true << false << true;
        // A failed save must not cost the session: the lines stay and no window opens.
        QTest::newRow("save failed: no engine configuration yet") << "Show" << "Tour" << false << false << false;
        QTest::newRow("no name: the window opens") << "" << "Tour" << true << true << false;
        // Saving into the autosave slot would hand the session to a file the next save deletes.
        QTest::newRow("the autosave slot counts as none") << "Autosave" << "" << true << true << false;
    }

    void bewaarEerst()
    {
        QFETCH(QString, naam);
        QFETCH(QString, map);
        QFETCH(bool, config);
        QFETCH(bool, venster);
        QFETCH(bool, nieuw);
        Staat st;
        SchermStaat& s = st.s;
        // Left out for the row whose save has to fail.
        if (config)
            s.motor().neemConfig(QJsonObject{{"speakers", QJsonArray{}}});
        ontvangRegel(s.transcript(), s.ontvangst, regel(1));
        // Folder Tour and name Show give "Tour/Show.qnshow"; without a folder there is no slash,
        // as in "Autosave.qnshow".
        const QString id = (map.isEmpty() ? QString() : map + QLatin1Char('/')) + naam + QStringLiteral(".qnshow");
        QJsonObject actief{{"name", naam}, {"path", id}};
        // Without a folder the key is left out altogether, not stored as empty text.
        if (!map.isEmpty())
            actief.insert("folder", map);
        // Loaded whole, an empty showfile is the active one.
        s.showfiles().pasShowfileToe(Showfile(actief), {});
        s.panelen().vraagNieuweSessie();

        s.bewaarEnNieuweSessie();

        // The question is closed in each case, also when saving fails or the window opens.
        QVERIFY(!s.panelen().bevestigNieuweSessie.ongevolgd());
        QCOMPARE(s.showfiles().showfilesOpen.ongevolgd(), venster);
        // The wish for a new session stays pending exactly when the window opens, because only
        // then is there still a save to come.
        QCOMPARE(s.showfiles().nieuweSessieNaOpslaan(), venster);
        // The new session starts only after the save has been answered, so its effect is awaited
        // first. The other rows have no such sign to wait for; for them the check after
        // wachtTotStil() shows that the lines are still there.
        if (nieuw)
            QTRY_VERIFY_WITH_TIMEOUT(s.transcript().tx.ongevolgd().isEmpty(), ruimeWacht);
        QVERIFY(wachtTotStil());
        QCOMPARE(s.transcript().tx.ongevolgd().isEmpty(), nieuw);
        const QJsonObject bewaard = body("/showfile");
        // A save is sent only with a configuration and without the window, so just the first row
        // expects "Show" and "Tour".
        QCOMPARE(bewaard.value("name").toString(), config && !venster ? naam : QString());
        QCOMPARE(bewaard.value("folder").toString(), config && !venster ? map : QString());
        // The request to forget the other Macs marks a new session on the engine's side. It may
        // not go out when the save failed or is still to come.
        QCOMPARE(paden().contains("/lan/forget_all"), nieuw);
    }
};

QN_TEST_MAIN(TstNieuweSessie)
} // namespace tst_nieuwesessie
#include "tst_nieuwesessie.moc"
