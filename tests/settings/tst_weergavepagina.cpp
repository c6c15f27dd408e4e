// The display page: which tab each id shows, how every row reads its key
// (stored values of the wrong type included) and what a click writes, the
// theme following at once, the system-figures switch reaching the engine,
// hidden channels leaving the feed, the engine's channels in their colours, and the preview lamp
// breathing with the clock.
#include "controls/view/DRij.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/HandKlok.h"
#include "kit/Regelinvoer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "look/Kleur.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "settings/view/KanaalGroepTab.h"
#include "settings/view/Kleurstaal.h"
#include "settings/view/TrefwoordenTab.h"
#include "settings/view/Voorbeelden.h"
#include "settings/view/WeergavePagina.h"
#include "sidebar/view/SignaalPunt.h"
#include "state/SchermStaat.h"
#include "state/ShowfileAdapter.h"
#include "texts/Teksten.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace tst_weergavepagina {

namespace {

using Tab = std::function<WeergaveRijen*(SchermStaat&)>;

// The three helpers below return a factory instead of a tab, because the data rows are filled in
// before the test body has made its SchermStaat. The factory hands back a bare new pointer without
// a parent, so the caller owns the tab; the tests put it in a unique_ptr that is declared after
// the state and so goes before it.
Tab chatTab()
{
    return [](SchermStaat& s) { return new ChatTab(s.lade()); };
}
Tab algemeenTab()
{
    return [](SchermStaat& s) { return new AlgemeenTab(s.lade()); };
}
Tab kanaalTab()
{
    return [](SchermStaat& s) { return new KanaalGroepTab(s.lade(), s.zijbalk()); };
}

// The store is an explicit empty map, so a row marked "empty store" shows the default of its key
// and not a value left by another run. A test that needs values at the start replaces opslag
// before it constructs the state.
SchermStaat::Opties zonderOpslag()
{
    SchermStaat::Opties opties;
    opties.overstapAan = false;
    opties.opslag = QMap<QString, QString>{};
    return opties;
}

// What a row shows: the marked option of a segment ("" for none), or on/off.
QString getoond(WeergaveRijen& tab, const QString& sleutel)
{
    // The segment is tried first and the switch second. A key that has neither ends in "no row",
    // so a misspelled key fails its comparison instead of passing as "off" or as an empty mark.
    if (Segment* s = tab.segment(sleutel)) {
        QStringList aan;
        for (const Segment::Keuze& k : s->inhoud().keuzes)
            if (s->knop(k.id)->isChecked())
                aan << k.id;
        // The marked options are joined, not cut to the first: two marked at once would read as
        // "S,M" and fail against "M", and none marked gives the empty text the data rows expect
        // for a value that fits no option.
        return aan.join(',');
    }
    if (Schakelaar* s = tab.schakelaar(sleutel))
        return s->aan() ? QStringLiteral("on") : QStringLiteral("off");
    return QStringLiteral("no row");
}

QList<QJsonObject> bodies(StandIn& motor, const QString& pad)
{
    QList<QJsonObject> uit;
    for (const QJsonValue& v : motor.verzoeken()) {
        const QJsonObject r = v.toObject();
        if (r.value("method") == QJsonValue("POST") && r.value("path") == QJsonValue(pad))
            uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
    }
    return uit;
}

// The id also serves as the receive value and as part of the text, so lines made with rising ids
// rise in rx too, and a line can be recognised by its text.
TxRegel regel(qint64 id, const QString& ch)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = QStringLiteral("line %1").arg(id);
    r.rx = double(id);
    return r;
}

QImage beeld(QWidget& w)
{
    return w.grab().toImage();
}

} // namespace

class TstWeergavePagina : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ThemaStaat::gedeeld().pasWeergaveToe(QStringLiteral("dark"), false, false);
        zetMotorBasisURL({});
    }

    // The ids do not follow the labels: "chat" is General, "transcript" is Chat.
    void everyTabIdShowsItsTab_data()
    {
        // The id is what is asked of the state; klasse is a plain label that the test turns into a
        // dynamic_cast. The null id of the first row stands for no choice at all, which differs
        // from choosing "chat".
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("klasse");
        QTest::newRow("a fresh state opens General") << QString() << "AlgemeenTab";
        QTest::newRow("chat is the General tab") << "chat" << "AlgemeenTab";
        QTest::newRow("transcript is the Chat tab") << "transcript" << "ChatTab";
        QTest::newRow("channel and group") << "kanaalgroep" << "KanaalGroepTab";
        QTest::newRow("keywords") << "trefwoorden" << "trefwoorden";
        QTest::newRow("an unknown id shows General") << "audio" << "AlgemeenTab";
    }
    void everyTabIdShowsItsTab()
    {
        QFETCH(QString, id);
        QFETCH(QString, klasse);
        SchermStaat s(zonderOpslag());
        WeergavePagina pagina(s.lade(), s.zijbalk(), s.trefwoorden());
        // Checked before any choice is made: the page opens on "chat" by itself, so the rows that
        // expect General must also hold after the choice has been handled.
        QCOMPARE(pagina.tabId(), QStringLiteral("chat"));
        if (!id.isNull())
            s.lade().kiesWeergaveTab(id);
        // The expected id goes through tabVoor, so an unknown id such as "audio" is compared with
        // what the page maps it to. The class check further down does not lean on that mapping,
        // and it is what proves that General is shown.
        QTRY_COMPARE(pagina.tabId(), WeergavePagina::tabVoor(id.isNull() ? QStringLiteral("chat") : id));
        QWidget* tab = pagina.tab();
        QVERIFY(tab);
        QVERIFY(!tab->isHidden());
        if (klasse == QLatin1String("trefwoorden"))
            QVERIFY(dynamic_cast<TrefwoordenTab*>(tab));
        else if (klasse == QLatin1String("ChatTab"))
            QVERIFY(dynamic_cast<ChatTab*>(tab));
        else if (klasse == QLatin1String("KanaalGroepTab"))
            QVERIFY(dynamic_cast<KanaalGroepTab*>(tab));
        else
            QVERIFY(dynamic_cast<AlgemeenTab*>(tab));
        // Only the chosen tab shows.
        for (QWidget* ander : pagina.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(!ander->isHidden(), ander == tab);
    }

    // What each row marks for a stored value, by the rule of its key.
    void rowsReadTheirKey_data()
    {
        // Each row is a whole stored dictionary, the key whose row is read, and the text getoond
        // should give for it: an option id, "on", "off", or empty when no option is marked.
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QJsonObject>("opgeslagen");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("verwacht");
        const QJsonObject leeg;
        QTest::newRow("empty store: text size M") << chatTab() << leeg << "textSize" << "M";
        QTest::newRow("empty store: line spacing normal") << chatTab() << leeg << "lineSpacing" << "normal";
        QTest::newRow("empty store: channel label 6 letters") << chatTab() << leeg << "tagStyle" << "kort";
        QTest::newRow("empty store: speaker dot off") << chatTab() << leeg << "showSpeakerDot" << "off";
        QTest::newRow("empty store: own chat right") << chatTab() << leeg << "chatOwnSide" << "right";
        QTest::newRow("empty store: clock time on") << chatTab() << leeg << "timestamps" << "on";
        QTest::newRow("empty store: relative time off") << chatTab() << leeg << "relTime" << "off";
        QTest::newRow("empty store: autoscroll on") << chatTab() << leeg << "autoscroll" << "on";
        QTest::newRow("text size as a number marks nothing") << chatTab() << QJsonObject{{"textSize", 1}} << "textSize" << "";
        QTest::newRow("line spacing not a text falls back") << chatTab() << QJsonObject{{"lineSpacing", true}} << "lineSpacing"
                                                           << "normal";
        // For tagStyle a missing key, a false or empty value, and any other wrong value are three
        // different cases: missing marks "kort", false and the empty text mark "init", and true
        // marks no option.
        QTest::newRow("channel label false marks initials") << chatTab() << QJsonObject{{"tagStyle", false}} << "tagStyle"
                                                           << "init";
        QTest::newRow("channel label empty text marks initials") << chatTab() << QJsonObject{{"tagStyle", ""}} << "tagStyle"
                                                                << "init";
        QTest::newRow("channel label true marks nothing") << chatTab() << QJsonObject{{"tagStyle", true}} << "tagStyle" << "";
        QTest::newRow("own chat of another text marks nothing") << chatTab() << QJsonObject{{"chatOwnSide", "up"}}
                                                               << "chatOwnSide" << "";
        // Flags stored as a text follow two rules, and the empty text tells them apart:
        // showSpeakerDot shows on for "x" and for "", while timestamps shows on for "x" but off
        // for "".
        QTest::newRow("strict flag: a text shows on") << chatTab() << QJsonObject{{"showSpeakerDot", "x"}} << "showSpeakerDot"
                                                     << "on";
        QTest::newRow("strict flag: the empty text shows on") << chatTab() << QJsonObject{{"showSpeakerDot", ""}}
                                                             << "showSpeakerDot" << "on";
        QTest::newRow("tolerant flag: a text shows on") << chatTab() << QJsonObject{{"timestamps", "x"}} << "timestamps" << "on";
        QTest::newRow("tolerant flag: the empty text shows off") << chatTab() << QJsonObject{{"timestamps", ""}} << "timestamps"
                                                                << "off";
        QTest::newRow("empty store: dark theme") << algemeenTab() << leeg << "theme" << "dark";
        QTest::newRow("theme as a number marks nothing") << algemeenTab() << QJsonObject{{"theme", 2}} << "theme" << "";
        QTest::newRow("empty store: high contrast off") << algemeenTab() << leeg << "highContrast" << "off";
        QTest::newRow("high contrast as a text shows on") << algemeenTab() << QJsonObject{{"highContrast", "yes"}}
                                                         << "highContrast" << "on";
        QTest::newRow("empty store: session stats on") << algemeenTab() << leeg << "showSessionStats" << "on";
        QTest::newRow("session stats as a text shows on") << algemeenTab() << QJsonObject{{"showSessionStats", ""}}
                                                         << "showSessionStats" << "on";
        QTest::newRow("system stats as 0 shows off") << algemeenTab() << QJsonObject{{"showSystemStats", 0}}
                                                    << "showSystemStats" << "off";
        QTest::newRow("empty store: keyword hits off") << algemeenTab() << leeg << "showKeywordHits" << "off";
        QTest::newRow("empty store: the dot indicator") << kanaalTab() << leeg << "signalStyle" << "dot";
        // With signalStyle absent, a false showLevelMeters decides the row and marks "off". Once
        // signalStyle is stored it wins, as the click test shows by writing "meter" beside the
        // same false.
        QTest::newRow("meters off and no style marks Off") << kanaalTab() << QJsonObject{{"showLevelMeters", false}}
                                                          << "signalStyle" << "off";
        QTest::newRow("a style of another text marks nothing") << kanaalTab() << QJsonObject{{"signalStyle", "bars"}}
                                                              << "signalStyle" << "";
        // compactChannels stands in for a missing channelDensity and reaches the channel rows
        // alone. The next row adds a stored "max" for the channels as well, and the group rows
        // still read "normal", since neither key is theirs.
        QTest::newRow("compact channels: channel rows minimal") << kanaalTab() << QJsonObject{{"compactChannels", true}}
                                                               << "channelDensity" << "minimal";
        QTest::newRow("compact channels: group rows still normal")
            << kanaalTab() << QJsonObject{{"compactChannels", true}, {"channelDensity", "max"}} << "groupDensity" << "normal";
        // This key names the hiding, so "off" is the state in which the indicator is shown.
        QTest::newRow("empty store: idle indicator shown") << kanaalTab() << leeg << "hideIdleIndicator" << "off";
    }
    void rowsReadTheirKey()
    {
        QFETCH(Tab, tab);
        QFETCH(QJsonObject, opgeslagen);
        QFETCH(QString, sleutel);
        QFETCH(QString, verwacht);
        SchermStaat s(zonderOpslag());
        // The stored values go in before the tab is built, and the comparison below does not wait.
        // The row must therefore be right as soon as it is constructed, without a turn of the
        // event loop.
        s.lade().weergave.vervang(opgeslagen);
        std::unique_ptr<WeergaveRijen> t(tab(s));
        QCOMPARE(getoond(*t, sleutel), verwacht);
    }

    // A click writes one proper value; a switch negates what it reads at the click.
    void clicksWriteOneProperValue_data()
    {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QJsonObject>("opgeslagen");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("optie"); // empty: the switch, clicked `kliks` times
        QTest::addColumn<int>("kliks");
        // The expected value is a QJsonValue so that its type counts too: a stored "" or 0 does
        // not pass for false. The test also uses the type to decide whether to expect on/off or an
        // option id from the row.
        QTest::addColumn<QJsonValue>("verwacht");
        QTest::newRow("a text size over a number") << chatTab() << QJsonObject{{"textSize", 1}} << "textSize" << "L" << 1
                                                  << QJsonValue("L");
        QTest::newRow("a strict text switch stores false") << chatTab() << QJsonObject{{"showSpeakerDot", "x"}}
                                                          << "showSpeakerDot" << "" << 1 << QJsonValue(false);
        QTest::newRow("a tolerant text switch stores false") << chatTab() << QJsonObject{{"timestamps", "x"}} << "timestamps"
                                                            << "" << 1 << QJsonValue(false);
        QTest::newRow("a tolerant empty text stores true") << chatTab() << QJsonObject{{"timestamps", ""}} << "timestamps"
                                                          << "" << 1 << QJsonValue(true);
        // relTime starts absent and reads off, so the first click stores true and the second
        // false. The key stays in the dictionary with false; it is not taken out again on reaching
        // its default.
        QTest::newRow("a second click switches back") << chatTab() << QJsonObject{} << "relTime" << "" << 2
                                                     << QJsonValue(false);
        QTest::newRow("session stats of a text store false") << algemeenTab() << QJsonObject{{"showSessionStats", ""}}
                                                            << "showSessionStats" << "" << 1 << QJsonValue(false);
        QTest::newRow("own chat left") << chatTab() << QJsonObject{} << "chatOwnSide" << "left" << 1 << QJsonValue("left");
        // The click adds signalStyle and leaves showLevelMeters alone, so the store ends as both
        // keys together: showLevelMeters false and signalStyle "meter".
        QTest::newRow("meter leaves the old key") << kanaalTab() << QJsonObject{{"showLevelMeters", false}} << "signalStyle"
                                                 << "meter" << 1 << QJsonValue("meter");
    }
    void clicksWriteOneProperValue()
    {
        QFETCH(Tab, tab);
        QFETCH(QJsonObject, opgeslagen);
        QFETCH(QString, sleutel);
        QFETCH(QString, optie);
        QFETCH(int, kliks);
        QFETCH(QJsonValue, verwacht);
        SchermStaat s(zonderOpslag());
        QMap<QString, QString> bewaard;
        // The map keeps the last write for a key, so anything stored while the starting values are
        // put in is replaced by what the click stores. A write without a value is kept as an empty
        // text.
        s.zetOpslaan([&](const QString& k, const std::optional<QString>& w) { bewaard.insert(k, w.value_or(QString())); });
        s.lade().weergave.vervang(opgeslagen);
        std::unique_ptr<WeergaveRijen> t(tab(s));
        // The loop does not run the event loop between clicks, so on a double click the second one
        // has to negate the value just stored, even if the row has not been redrawn yet.
        for (int i = 0; i < kliks; ++i) {
            if (optie.isEmpty())
                t->schakelaar(sleutel)->click();
            else
                t->segment(sleutel)->knop(optie)->click();
        }
        // The expectation is the starting dictionary with one key set, so a click that drops,
        // repairs or adds any other key fails here as well.
        QJsonObject verwachtAlles = opgeslagen;
        verwachtAlles.insert(sleutel, verwacht);
        QCOMPARE(s.lade().weergave.ongevolgd().opgeslagen(), verwachtAlles);
        // The whole dictionary is stored, and the row follows.
        QCOMPARE(QJsonDocument::fromJson(bewaard.value("qn_settings").toUtf8()).object(), verwachtAlles);
        // The store was compared at once, but the row is given time: it follows the stored value
        // and may do so in a later turn of the event loop.
        if (verwacht.isBool())
            QTRY_COMPARE(getoond(*t, sleutel), verwacht.toBool() ? QStringLiteral("on") : QStringLiteral("off"));
        else
            QTRY_COMPARE(getoond(*t, sleutel), verwacht.toString());
    }

    // The theme reads the stored keys strictly, whatever the switches show, and follows at once.
    void themeFollowsAClick_data()
    {
        // licht, hc and cvd are what the theme should hold after one click. An empty optie means a
        // click on the switch of that key, otherwise on the named option of its segment.
        QTest::addColumn<QJsonObject>("opgeslagen");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("optie");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<bool>("hc");
        QTest::addColumn<bool>("cvd");
        QTest::newRow("light over a number") << QJsonObject{{"theme", 3}} << "theme" << "light" << true << false << false;
        QTest::newRow("dark after light") << QJsonObject{{"theme", "light"}} << "theme" << "dark" << false << false << false;
        // The switch reads "yes" as on, so the click negates it to false. The theme does not take
        // the text for high contrast, so hc is false whichever of the two values it looks at.
        QTest::newRow("high contrast of a text: the click stores false, still none")
            << QJsonObject{{"highContrast", "yes"}} << "highContrast" << "" << false << false << false;
        QTest::newRow("high contrast on") << QJsonObject{} << "highContrast" << "" << false << true << false;
        QTest::newRow("colour-blind on, light kept")
            << QJsonObject{{"theme", "light"}} << "colorblind" << "" << true << false << true;
    }
    void themeFollowsAClick()
    {
        QFETCH(QJsonObject, opgeslagen);
        QFETCH(QString, sleutel);
        QFETCH(QString, optie);
        QFETCH(bool, licht);
        QFETCH(bool, hc);
        QFETCH(bool, cvd);
        SchermStaat s(zonderOpslag());
        s.lade().weergave.vervang(opgeslagen);
        AlgemeenTab tab(s.lade());
        if (optie.isEmpty())
            tab.schakelaar(sleutel)->click();
        else
            tab.segment(sleutel)->knop(optie)->click();
        // Inside the click's own write, before any turn of the event loop.
        const ThemaStaat& thema = ThemaStaat::gedeeld();
        QCOMPARE(thema.licht.ongevolgd(), licht);
        QCOMPARE(thema.hc.ongevolgd(), hc);
        QCOMPARE(thema.cvd.ongevolgd(), cvd);
    }

    // The system-figures switch tells the engine on every click; its sub-row and
    // the session parts come and go with their parent and keep their values.
    void statisticsBlock()
    {
        StandIn motor;
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        SchermStaat s(zonderOpslag());
        // Both values are the opposite of a plain start: a sub-row stored on while its parent is
        // off, and a session part stored off while its parent is on. Coming and going with the
        // parent must leave them as they are.
        s.lade().weergave.vervang(QJsonObject{{"showSystemStatsTotal", true}, {"showLines", false}});
        AlgemeenTab tab(s.lade());
        QVERIFY(tab.rij("showSystemStatsTotal")->isHidden());

        tab.schakelaar("showSystemStats")->click();
        QCOMPARE(s.lade().weergave.ongevolgd().opgeslagen().value("showSystemStats"), QJsonValue(true));
        QTRY_VERIFY(!tab.rij("showSystemStatsTotal")->isHidden());
        // Waiting for this body before the next click keeps the order certain. Two requests on
        // their way together may use different connections and arrive the other way round.
        QTRY_COMPARE(bodies(motor, "/configure"), (QList<QJsonObject>{{{"system_stats", true}}}));

        tab.schakelaar("showSystemStats")->click();
        QTRY_COMPARE(bodies(motor, "/configure"),
                     (QList<QJsonObject>{{{"system_stats", true}}, {{"system_stats", false}}}));
        QTRY_VERIFY(tab.rij("showSystemStatsTotal")->isHidden());
        QCOMPARE(s.lade().weergave.ongevolgd().opgeslagen().value("showSystemStatsTotal"), QJsonValue(true));

        // Session statistics are on when nothing is stored, so this first click switches them off
        // and hides the part; the second click brings it back with its stored "off".
        tab.schakelaar("showSessionStats")->click();
        QTRY_VERIFY(tab.rij("showLines")->isHidden());
        tab.schakelaar("showSessionStats")->click();
        QTRY_VERIFY(!tab.rij("showLines")->isHidden());
        QCOMPARE(getoond(tab, "showLines"), QStringLiteral("off"));
        // No other switch of the tab sends anything.
        tab.schakelaar("showKeywordHits")->click();
        tab.schakelaar("highContrast")->click();
        // A request that should not be sent gives nothing to wait for, so one to another path
        // serves as a marker. When it has arrived, /configure must still stand at the two bodies
        // of the clicks above.
        motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", "merk"}});
        QTRY_COMPARE(bodies(motor, "/open_settings").size(), 1);
        QCOMPARE(bodies(motor, "/configure").size(), 2);
    }

    // The engine refuses or does not answer the system-figures switch: the
    // switch goes back off, the stored setting with it, and its row says why
    // until the next click.
    void systemStatsRefused_data()
    {
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QString>("regel");
        QTest::newRow("500") << QJsonValue(500) << Teksten::tekst("settings.nietToegepastGeweigerd");
        QTest::newRow("no answer") << QJsonValue("close") << Teksten::tekst("settings.nietToegepastGeenAntwoord");
    }
    void systemStatsRefused()
    {
        QFETCH(QJsonValue, antwoord);
        QFETCH(QString, regel);
        StandIn motor;
        motor.scenario().insert("fail_paths", QJsonObject{{"/configure", antwoord}});
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        SchermStaat s(zonderOpslag());
        QStringList opgeslagen;
        s.zetOpslaan([&](const QString& k, const std::optional<QString>& w) {
            if (k == QLatin1String("qn_settings"))
                opgeslagen << w.value_or(QString());
        });
        AlgemeenTab tab(s.lade());
        tab.resize(Standplaats::smalsteLadePagina(), tab.sizeHint().height());
        // The tab has to be shown before the click, since windowHandle gives null until the widget
        // has a native window. It has been given the narrowest drawer page width first, so the
        // switch is clicked where that layout puts it.
        tab.show();
        DRij* rij = tab.rij("showSystemStats");
        // An absent error line and a hidden one both give an empty text, so one comparison covers
        // "no message" in either form. isVisibleTo asks about the line within its row and does not
        // depend on the window being on screen.
        const auto foutRegel = [rij] { return rij->fout() && rij->fout()->isVisibleTo(rij) ? rij->fout()->accessibleName() : QString(); };
        QTest::mouseClick(tab.windowHandle(), Qt::LeftButton, {},
                          tab.schakelaar("showSystemStats")->mapTo(&tab, tab.schakelaar("showSystemStats")->rect().center()));
        QTRY_COMPARE_WITH_TIMEOUT(foutRegel(), regel, ruimeWacht);
        QCOMPARE(getoond(tab, "showSystemStats"), QStringLiteral("off"));
        QTRY_VERIFY(tab.rij("showSystemStatsTotal")->isHidden());
        // Switching back is stored as a plain false, so a restart after the refusal would not read
        // the setting as on.
        QCOMPARE(QJsonDocument::fromJson(opgeslagen.last().toUtf8()).object().value("showSystemStats"), QJsonValue(false));
        // One body in all: putting the switch back is not reported to the engine, and the refused
        // request is not sent again.
        QCOMPARE(bodies(motor, "/configure"), (QList<QJsonObject>{{{"system_stats", true}}}));

        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        tab.schakelaar("showSystemStats")->click();
        QTRY_COMPARE(foutRegel(), QString());
        // The switch reads on straight after a click, before the engine has answered. The two
        // checks below therefore mean something only after this wait, when a refusal would have
        // switched it back.
        QVERIFY(wachtTotStil());
        QCOMPARE(getoond(tab, "showSystemStats"), QStringLiteral("on"));
        QCOMPARE(foutRegel(), QString());
    }

    // Display settings that arrive whole (a showfile, the start) bring the engine's
    // figures in line when it says otherwise, and send nothing when it agrees.
    void systemStatsFollowWholeSettings_data()
    {
        QTest::addColumn<QJsonObject>("bijStart");
        QTest::addColumn<QJsonObject>("showfile");
        QTest::addColumn<QList<QJsonObject>>("verzonden");
        // The showfile is an empty dictionary, and a missing showSystemStats counts as off. The
        // start sends true because the engine's figures are off, then the showfile sends false
        // because they are on by then.
        QTest::newRow("stored on at start") << QJsonObject{{"showSystemStats", true}} << QJsonObject{}
                                           << QList<QJsonObject>{{{"system_stats", true}}, {{"system_stats", false}}};
        QTest::newRow("a showfile turns it on") << QJsonObject{} << QJsonObject{{"showSystemStats", true}}
                                               << QList<QJsonObject>{{{"system_stats", true}}};
        QTest::newRow("agreeing settings send nothing") << QJsonObject{} << QJsonObject{{"showSystemStats", false}}
                                                       << QList<QJsonObject>{};
    }
    void systemStatsFollowWholeSettings()
    {
        QFETCH(QJsonObject, bijStart);
        QFETCH(QJsonObject, showfile);
        QFETCH(QList<QJsonObject>, verzonden);
        StandIn motor;
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        SchermStaat::Opties opties = zonderOpslag();
        // Here the settings come in through the store, as at a real start, and not through
        // vervang. They must be in the options before the state is constructed.
        opties.opslag = QMap<QString, QString>{{"qn_settings", QString::fromUtf8(QJsonDocument(bijStart).toJson())}};
        SchermStaat s(opties);
        s.start();
        QTRY_VERIFY_WITH_TIMEOUT(s.motor().configOntvangen.ongevolgd(), ruimeWacht);
        // The engine echoes its configuration: wait until it agrees before the showfile comes.
        const bool startAan = bijStart.value("showSystemStats").toBool();
        // Without this wait the first data row could go wrong: with the engine's last known
        // configuration still at false, an empty showfile would seem to agree with it and the
        // second body would not be sent. A missing key in bijStart reads as false here.
        QTRY_COMPARE_WITH_TIMEOUT(s.motor().rawConfig.ongevolgd().value("system_stats").toBool(), startAan, ruimeWacht);
        // A loaded showfile's settings, the way the showfile model hands them to the screen.
        ShowfileAdapter(s).zetWeergave(showfile);
        // Requests go over parallel connections: a marker sent later may come first.
        if (!verzonden.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(bodies(motor, "/configure"), verzonden, ruimeWacht);
        motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", "merk"}});
        QTRY_COMPARE_WITH_TIMEOUT(bodies(motor, "/open_settings").size(), 1, ruimeWacht);
        // The whole list is compared again after the marker, so a request too many is noticed. For
        // the row that expects none this is the first comparison, as an empty list would have
        // matched before anything could arrive.
        QCOMPARE(bodies(motor, "/configure"), verzonden);
        s.stop();
    }

    // Switching a channel off takes its lines out of the feed and the counted
    // and searched lines at once, and back in; nothing is deleted.
    void hidingAChannelTakesItsLinesOutOfTheCounts()
    {
        SchermStaat s(zonderOpslag());
        s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "Regie", "REG", "#F29D9F", true},
                                                          {"b", "Licht", "LIC", "#9ADBB5", true}});
        // Two lines belong to "a" and one to "b", so hiding "b" must bring the visible count from
        // 3 to 2, and showing it again back to 3.
        ontvangRegels(s.transcript(), s.ontvangst, {regel(1, "a"), regel(2, "b"), regel(3, "a")});
        KanaalGroepTab tab(s.lade(), s.zijbalk());
        QCOMPARE(s.afgeleid().zichtbareRegels().size(), 3);
        KanaalBewerkRij* rij = tab.kanaalRij("b");
        QVERIFY(rij && rij->schakelaar());
        // The chat row has no switch of its own, so the chat cannot be hidden from this tab.
        QVERIFY(!tab.chatRij()->schakelaar());

        rij->schakelaar()->click();
        QTRY_COMPARE(s.afgeleid().zichtbareRegels().size(), 2);
        for (const TxRegel& r : s.afgeleid().zichtbareRegels())
            QCOMPARE(r.ch, QStringLiteral("a"));
        QCOMPARE(s.feed().regelLijst().size(), 2);
        // The transcript still holds all three lines while the derived list and the feed show two:
        // hiding filters what is shown and leaves what was received.
        QCOMPARE(s.transcript().tx.ongevolgd().size(), 3);
        QTRY_VERIFY(rij->inhoud().sub.has_value());
        QVERIFY(!rij->schakelaar()->aan());
        // The same widget, kept by its id.
        QCOMPARE(tab.kanaalRij("b"), rij);

        rij->schakelaar()->click();
        QTRY_COMPARE(s.afgeleid().zichtbareRegels().size(), 3);
        QCOMPARE(s.feed().regelLijst().size(), 3);
        QTRY_VERIFY(!rij->inhoud().sub.has_value());
    }

    // A channel on a palette colour marks that swatch and has no extra one; a
    // colour from elsewhere gets the extra swatch first, and the row's size
    // asks for its room, so the swatches and their rings are not cut off.
    void swatchesOfAChannelRow_data()
    {
        // kleur is the stored colour, gekozen the value the marked swatch should stand for, and
        // extra whether a swatch is added for it. "#2C4D01" must lead back to "#B4DB72" and so
        // counts as a palette colour.
        QTest::addColumn<QString>("kleur");
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<bool>("extra");
        QTest::newRow("a palette colour") << "#B4DB72" << "#B4DB72" << false;
        QTest::newRow("a palette colour in lower case") << "#b4db72" << "#B4DB72" << false;
        QTest::newRow("the light theme's form of a palette colour") << "#2C4D01" << "#B4DB72" << false;
        QTest::newRow("a colour of no palette") << "#4F8EF7" << "#4F8EF7" << true;
    }
    void swatchesOfAChannelRow()
    {
        QFETCH(QString, kleur);
        QFETCH(QString, gekozen);
        QFETCH(bool, extra);
        SchermStaat s(zonderOpslag());
        // Channel "a" is there for measuring: its row has the plain ten swatches, so the width of
        // row "b" can be checked as a difference and not as a fixed number that would change with
        // the layout.
        s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "Regie", "REG", "#3288E0", true},
                                                          {"b", "Licht", "LIC", kleur, true}});
        KanaalGroepTab tab(s.lade(), s.zijbalk());
        tab.resize(Standplaats::smalsteLadePagina(), tab.heightForWidth(Standplaats::smalsteLadePagina()));
        tab.show();
        // The cast is unchecked, so it holds only as long as a channel row builds its swatch row
        // as a Kleurstalen. The row must exist too, as kanaalRij is not tested for null here.
        const auto stalenVan = [&](const QString& id) {
            return static_cast<Kleurstalen*>(tab.kanaalRij(id)->stalen());
        };
        Kleurstalen* stalen = stalenVan("b");
        QCOMPARE(stalen->stalen().size(), extra ? 11 : 10);
        QStringList gekozenWaarden;
        // stalen and waarden run in step: the value at index i belongs to the swatch at index i,
        // the extra one at the front included.
        for (qsizetype i = 0; i < stalen->stalen().size(); ++i)
            if (stalen->stalen()[i]->gekozen())
                gekozenWaarden << stalen->waarden()[i];
        QCOMPARE(gekozenWaarden, QStringList{gekozen});
        // The extra swatch stands first and is the chosen one. Without it the first swatch is
        // another palette colour, since "#B4DB72" is not the first, and must be unmarked.
        QCOMPARE(stalen->stalen().first()->gekozen(), extra);

        // Beside the row of a channel on the first palette colour.
        const int meer = extra ? int(Kleurstalen::maat) + Kleurstalen::tussen : 0;
        // An eleventh swatch asks for one swatch and one gap more than the row of "a". The same
        // difference has to reach the minimum width of the whole channel row, or a layout could
        // still squeeze the swatches.
        QTRY_COMPARE(stalen->sizeHint().width(), stalenVan("a")->sizeHint().width() + meer);
        QTRY_COMPARE(tab.kanaalRij("b")->minimumSizeHint().width(),
                     tab.kanaalRij("a")->minimumSizeHint().width() + meer);
        QVERIFY(stalen->width() >= stalen->sizeHint().width());
        // The last swatch's ring, 4 points out, stays inside the row.
        Kleurstaal* laatste = stalen->stalen().last();
        // QRect::right is the last pixel inside the swatch, not the one after it. In a row 300
        // wide the swatch may end at pixel 295 at most: the ring then reaches 299, the last pixel
        // of the row.
        QVERIFY(laatste->geometry().right() + 4 < stalen->width());
    }

    // The channels the engine reports each show their colour on their row:
    // its dot in that colour and, of the row's swatches, only that colour's
    // chosen, drawn in the same colour as the dot.
    void engineChannelsShowTheirColour()
    {
        StandIn motor;
        motor.scenario().insert("demo", true);
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        SchermStaat s(zonderOpslag());
        s.start();
        QTRY_VERIFY_WITH_TIMEOUT(s.zijbalk().kanalen.ongevolgd().size() >= 3, ruimeWacht);
        KanaalGroepTab tab(s.lade(), s.zijbalk());
        tab.resize(Standplaats::smalsteLadePagina(), tab.heightForWidth(Standplaats::smalsteLadePagina()));
        tab.show();
        // The rows may be built after the tab itself, so the test waits for the row of the last
        // channel before the loop uses the rows without a null check.
        QTRY_COMPARE(tab.kanaalRij(s.zijbalk().kanalen.ongevolgd().last().id) != nullptr, true);
        for (const SchermStaat::Kanaal& k : s.zijbalk().kanalen.ongevolgd()) {
            KanaalBewerkRij* rij = tab.kanaalRij(k.id);
            QCOMPARE(rij->inhoud().kleur.toUpper(), k.kleur.toUpper());
            const auto* stalen = static_cast<Kleurstalen*>(rij->stalen());
            QList<Kleurstaal*> gekozen;
            QStringList waarden;
            for (qsizetype i = 0; i < stalen->stalen().size(); ++i)
                if (stalen->stalen()[i]->gekozen()) {
                    gekozen << stalen->stalen()[i];
                    waarden << stalen->waarden()[i];
                }
            // The marked value is the palette's own text when the colour leads back to it,
            // otherwise the channel's colour in upper case. Comparing the whole list also proves
            // that exactly one swatch is marked, which makes the first() below valid.
            QCOMPARE(waarden, QStringList{Palet::canoniekeHex(k.kleur).value_or(k.kleur.toUpper())});
            // toonHex is asked for the form with both flags off, which fits the dark theme that
            // cleanup restores after each test; a theme left on light would make this comparison
            // fail.
            QCOMPARE(gekozen.first()->kleur(), Kleur::hex(Palet::toonHex(k.kleur, false, false)));
        }
        s.stop();
    }

    // The lamp's breath comes from the clock: a lamp built later shows the same
    // picture at the same moment, one period on is the same picture, half a
    // period on is another.
    void previewLampAtAFixedPhase()
    {
        HandKlok klok;
        const double t = 1'000'000'000.0 + 300;
        klok.zetNu(t);
        const VoorbeeldRij::Inhoud inhoud{"normal", false, "Regie", std::nullopt, "#F29D9F", "dot"};
        VoorbeeldRij eerste;
        eerste.resize(240, eerste.sizeHint().height());
        eerste.zet(inhoud);
        eerste.show();
        // The period is 1450, so this stops three whole periods on, at t + 4350. The 725 that
        // follows is half a period and brings the lamp to the other side of its breath.
        klok.verstrijk(1450 * 3);
        const QImage naDrie = beeld(eerste);
        klok.verstrijk(725);
        const QImage half = beeld(eerste);

        // The first clock has reached t + 5075 by now. A new one starts at t + 4350, the moment of
        // naDrie, so the second lamp is built there without having lived through the periods
        // before it.
        HandKlok later(t + 1450 * 3);
        VoorbeeldRij tweede;
        tweede.resize(240, tweede.sizeHint().height());
        tweede.zet(inhoud);
        tweede.show();
        later.beeld();
        QCOMPARE(beeld(tweede), naDrie);
        // This keeps the equality above from being empty: a lamp that stood still would pass that
        // one and fail here.
        QVERIFY(half != naDrie);
    }

    // Only "minimal" and "max" change the row; any other text draws as normal.
    void previewDensities_data()
    {
        QTest::addColumn<QString>("dichtheid");
        QTest::addColumn<bool>("sub");
        QTest::addColumn<qreal>("hoogte");
        // The sums come to 30.2 for normal, 25.5 for minimal and 51.6 for "max", where the second
        // line adds 2 + 15.4. The size hint is whole and rounded up, so it must be 31, 26 and 52;
        // rounding down would cut off part of the row.
        QTest::newRow("normal") << "normal" << false << 2 * 6 + 18.2;
        QTest::newRow("an empty text draws as normal") << "" << false << 2 * 6 + 18.2;
        QTest::newRow("another text draws as normal") << "huge" << false << 2 * 6 + 18.2;
        QTest::newRow("minimal") << "minimal" << false << 2 * 4 + 17.5;
        QTest::newRow("detailed with its second line") << "max" << true << 2 * 8 + 18.2 + 2 + 15.4;
    }
    void previewDensities()
    {
        QFETCH(QString, dichtheid);
        QFETCH(bool, sub);
        QFETCH(qreal, hoogte);
        SchermStaat s(zonderOpslag());
        // Both density keys get the same text, so the group preview and the channel preview must
        // come out alike and can share one expected height.
        s.lade().weergave.vervang(QJsonObject{{"channelDensity", dichtheid}, {"groupDensity", dichtheid}});
        KanaalGroepTab tab(s.lade(), s.zijbalk());
        for (VoorbeeldRij* rij : {tab.groepVoorbeeld(), tab.kanaalVoorbeeld()}) {
            QCOMPARE(rij->inhoud().sub.has_value(), sub);
            QCOMPARE(VoorbeeldRij::hoogteVoor(rij->inhoud()), hoogte);
            QCOMPARE(rij->sizeHint().height(), int(std::ceil(hoogte)));
        }
    }
};

QN_TEST_MAIN(TstWeergavePagina)
} // namespace tst_weergavepagina
#include "tst_weergavepagina.moc"
