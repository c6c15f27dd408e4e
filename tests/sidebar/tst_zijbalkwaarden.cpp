/*
 * Checks the values the sidebar draws from: the source of the signal indicator, which is absent
 * when the style is off, and the list of channel items. The table test feeds stored display
 * settings as JSON straight into the static functions. The tests after it go through a real screen
 * state, filled with settings, events and channels, and through a follower that reruns when the
 * state changes. Each test builds its own state, so they share nothing but the JSON helper.
 */
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "sidebar/view/ZijbalkWaarden.h"
#include "state/SchermStaat.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_zijbalkwaarden {

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object. A typing
// error in a row therefore looks like "nothing stored".
QJsonObject json(const QByteArray& tekst)
{
    return QJsonDocument::fromJson(tekst).object();
}

} // namespace

class TstZijbalkWaarden : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stijlEnBron_data()
    {
        QTest::addColumn<QString>("weergave");
        QTest::addColumn<QString>("stijl");
        QTest::addColumn<bool>("bron");
        QTest::addColumn<bool>("verberg");
        QTest::newRow("nothing stored") << "{}" << "dot" << true << false;
        QTest::newRow("meters off") << R"({"showLevelMeters":false})" << "off" << false << false;
        QTest::newRow("meters on") << R"({"showLevelMeters":true})" << "dot" << true << false;
        // A real JSON false is needed to switch the meters off. The text "false" and the number 0
        // both fall back to the dot.
        QTest::newRow("meters off as text") << R"({"showLevelMeters":"false"})" << "dot" << true << false;
        QTest::newRow("meters off as zero") << R"({"showLevelMeters":0})" << "dot" << true << false;
        QTest::newRow("style wins") << R"({"signalStyle":"meter","showLevelMeters":false})" << "meter" << true
                                    << false;
        QTest::newRow("style off") << R"({"signalStyle":"off"})" << "off" << false << false;
        QTest::newRow("unknown style still makes sources") << R"({"signalStyle":"glow"})" << "glow" << true << false;
        QTest::newRow("off is matched exactly") << R"({"signalStyle":"Off"})" << "Off" << true << false;
        // A signalStyle that is not text counts as absent, so showLevelMeters decides after all
        // and its false gives "off".
        QTest::newRow("style of the wrong type") << R"({"signalStyle":1,"showLevelMeters":false})" << "off" << false
                                                 << false;
        QTest::newRow("hide idle") << R"({"hideIdleIndicator":true})" << "dot" << true << true;
        QTest::newRow("hide idle as text") << R"({"hideIdleIndicator":"true"})" << "dot" << true << false;
    }

    void stijlEnBron()
    {
        QFETCH(QString, weergave);
        QFETCH(QString, stijl);
        QFETCH(bool, bron);
        QFETCH(bool, verberg);
        // The style as the display settings read it (the densities are tst_weergave's).
        const Weergave::Waarden w(json(weergave.toUtf8()));
        QCOMPARE(w.signaalStijl(), stijl);
        // The empty entry has to come through in its place: the comparison below expects the same
        // list in the source.
        const QList<std::optional<QString>> namen{QStringLiteral("1"), std::nullopt};
        const auto b = ZijbalkWaarden::signaalBron(w, QStringLiteral("en"), namen, QColor(Qt::red), true);
        QCOMPARE(b.has_value(), bron);
        if (b)
            QCOMPARE(*b, (SignaalBron{namen, QColor(Qt::red), true, stijl, verberg, QStringLiteral("en")}));
    }

    // The screen state's settings, language and speaking map reach the source.
    void bronUitStaat()
    {
        const TijdelijkeTaal engels(QStringLiteral("en"));
        SchermStaat staat;
        staat.lade().weergave.vervang(json(R"({"signalStyle":"meter","hideIdleIndicator":true})"));
        staat.transcript().verwerk(QJsonObject{{"type", "speaking"}, {"ch", "2"}, {"active", true}});
        const ZijbalkWaarden z(staat.zijbalk(), staat.lade());
        const QMap<QString, QDateTime> spreekt = staat.transcript().spreekt();
        // One speaking name in the list is enough. Channel 2 speaks, so {1, 2} gives true, while
        // {1, 3} and the empty list give false.
        QVERIFY(ZijbalkWaarden::reserve({QStringLiteral("1"), QStringLiteral("2")}, spreekt));
        QVERIFY(!ZijbalkWaarden::reserve({QStringLiteral("1"), QStringLiteral("3")}, spreekt));
        QVERIFY(!ZijbalkWaarden::reserve({}, spreekt));
        const auto b = z.signaalBron({QStringLiteral("2")}, QColor(Qt::blue), ZijbalkWaarden::reserve({QStringLiteral("2")}, spreekt));
        QVERIFY(b);
        QCOMPARE(b->stijl, QStringLiteral("meter"));
        QVERIFY(b->verberg);
        QVERIFY(b->reserve);
        QCOMPARE(b->taal, QStringLiteral("en"));

        // The settings are replaced as a whole, so "meter" is gone too; had it stayed, it would
        // have won over the switched-off meters. z is not rebuilt, which shows that it reads the
        // settings at the moment of the call.
        staat.lade().weergave.vervang(json(R"({"showLevelMeters":false})"));
        QVERIFY(!z.signaalBron({QStringLiteral("2")}, QColor(Qt::blue), false));
    }

    void kanaalItems()
    {
        const Palet::BenoemdeKleur& benoemd = Palet::benoemdeKleuren().at(1);
        const QList<ZijbalkStaat::Kanaal> kanalen{{"a", "Regie", "REG", benoemd.donker, true},
                                                  {"b", "Geluid", "GEL", "#123456", false},
                                                  {"c", "Licht", "LCH", "#ABCDEF", true}};
        // Overrides go by channel id. b takes the name FOH, c takes a named colour in place of
        // #ABCDEF, and x belongs to no channel and adds no item.
        const QMap<QString, QString> namen{{"b", "FOH"}, {"x", "Weg"}};
        const QMap<QString, QString> kleuren{{"c", benoemd.donker}};

        using Item = ZijbalkWaarden::KanaalItem;
        const auto donker = ZijbalkWaarden::kanaalItems(kanalen, namen, kleuren, false, false);
        QCOMPARE(donker, (QList<Item>{{"a", "Regie", *Palet::normaliseerHex(benoemd.donker, false, false), true},
                                      {"b", "FOH", "#123456", false},
                                      {"c", "Licht", *Palet::normaliseerHex(benoemd.donker, false, false), true}}));
        // A named colour takes its light twin; a colour of no table shows as stored.
        const auto licht = ZijbalkWaarden::kanaalItems(kanalen, namen, kleuren, true, false);
        // Compared in capitals, because the case of the hex digits does not matter here.
        QCOMPARE(licht.at(0).kleur.toUpper(), benoemd.licht.toUpper());
        QCOMPARE(licht.at(1).kleur, QStringLiteral("#123456"));
        QCOMPARE(licht.at(2).kleur.toUpper(), benoemd.licht.toUpper());
    }

    // A view that reads the items follows the names it depends on.
    void itemsWordenGevolgd()
    {
        SchermStaat staat;
        staat.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"a", "Regie", "REG", "#123456", true}});
        QObject context;
        QStringList gezien;
        // The follower runs once when it is made, which records "Regie". With the direct moment it
        // runs again inside neemKanaalNamen, so no event loop is needed before the comparison.
        new Waarneming::Volger(&context, [&] { gezien << ZijbalkWaarden(staat.zijbalk(), staat.lade()).kanaalItems().at(0).naam; },
                               Waarneming::Volger::Moment::direct);
        staat.zijbalk().neemKanaalNamen(QMap<QString, QString>{{"a", "Tribune"}});
        QCOMPARE(gezien, (QStringList{"Regie", "Tribune"}));
    }
};

QN_TEST_MAIN(TstZijbalkWaarden)
} // namespace tst_zijbalkwaarden
#include "tst_zijbalkwaarden.moc"
