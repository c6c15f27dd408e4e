/*
 * Checks how a user's choices are restored from stored texts, changed, and stored again. The
 * herstel table gives a SchermStaat one stored value and compares the field it ends up in; the
 * other slots work the sidebar, drawer and panels and then look at SchermOpslag, the zetOpslaan
 * hook or the open dialog. The store, TaalStaat and ThemaStaat are shared by all slots, so init
 * puts the language and the store back before each run. A restart is played by calling
 * vergeetVoorTest and building a second state from SchermOpslag::laad.
 */
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/Beginstand.h"
#include "kit/NepPaginaModel.h"
#include "kit/Regelinvoer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace tst_keuzes {

namespace {

// A QSet has no fixed order, so the ids are sorted to make the text comparable.
QString gesorteerd(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(',');
}

// The restored field behind a store key, written out so a table can compare it.
QString beschrijf(const SchermStaat& s, const QString& sleutel)
{
    // The language lives in the shared TaalStaat, not in the state passed in. It is read after
    // that state has been built, as building it restores the language.
    if (sleutel == "qn_uiLang")
        return TaalStaat::gedeeld().ui();
    if (sleutel == "qn_groups") {
        QStringList uit;
        for (const auto& g : s.zijbalk().groepen.ongevolgd())
            uit << g.id + "=" + g.naam + "[" + g.kanalen.join(',') + "]" + g.kleur;
        // The number after the bar is the count of raw entries, which includes those that gave no
        // group.
        return uit.join(';') + "|" + QString::number(s.zijbalk().groepenRuw.ongevolgd().size());
    }
    if (sleutel == "qn_meChs")
        return gesorteerd(s.zijbalk().ikKanalen.ongevolgd());
    if (sleutel == "qn_vocab")
        return s.motor().vocab.ongevolgd().join(',');
    if (sleutel == "qn_chNames") {
        QStringList uit;
        const auto& m = s.zijbalk().kanaalNamen.ongevolgd();
        // The order of the map does not show, since no row expects more than one name.
        for (auto it = m.begin(); it != m.end(); ++it)
            uit << it.key() + "=" + it.value();
        return uit.join(',');
    }
    if (sleutel == "qn_sidebarCollapsed")
        return gesorteerd(s.zijbalk().ingeklapteGroepen.ongevolgd());
    if (sleutel == "qn_chatName")
        return s.zijbalk().chatNaam.ongevolgd();
    if (sleutel == "qn_chatColor")
        return s.zijbalk().chatKleur.ongevolgd().value_or("<none>");
    if (sleutel == "qn_settings")
        return QString::fromUtf8(QJsonDocument(s.lade().weergave.ongevolgd().opgeslagen()).toJson(QJsonDocument::Compact));
    if (sleutel == "qn_hlGroups") {
        QStringList uit;
        // The three digits are sound, flash and full screen, in that order; "-" marks an optional
        // that is empty.
        for (const auto& g : s.trefwoorden().trefwoordGroepen.ongevolgd())
            uit << g.naam + ":" + g.woorden.join('/') + ":" + QString::number(g.geluid) + QString::number(g.flits)
                    + QString::number(g.volledigScherm) + ":" + g.kleur.value_or("-") + ":" + g.flitsModus.value_or("-");
        return uit.join(';');
    }
    if (sleutel == "qn_hlPresets")
        return QString::number(s.trefwoorden().trefwoordPresets.ongevolgd().size());
    if (sleutel == "qn_autosave")
        return s.lade().autoOpslaanAan.ongevolgd() ? "on" : "off";
    // The field says whether to show the tour, so it is the reverse of the stored key, which says
    // that it was done.
    if (sleutel == "qn_tutorialDone")
        return s.rondleiding().toon.ongevolgd() ? "tour" : "no tour";
    if (sleutel == "qn_paused_peers")
        return gesorteerd(s.lan().gepauzeerdeMacs.ongevolgd());
    if (sleutel == "qn_leftCollapsed")
        return s.panelen().linksIngeklapt.ongevolgd() ? "collapsed" : "open";
    // A key without a branch gives a text that no row expects, so a forgotten branch makes its row
    // fail.
    return "?";
}

// Callers pass a written-out map for a known start, or the result of SchermOpslag::laad to carry
// on from what an earlier state stored.
std::unique_ptr<SchermStaat> staatMet(const QMap<QString, QString>& opslag)
{
    return std::make_unique<SchermStaat>(SchermStaat::Opties{true, opslag});
}

} // namespace

class TstKeuzes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the first init, so the test mode is on before the store is emptied.
    void initTestCase() { SchermOpslag::zetModusVoorTest(true); }

    void init()
    {
        // Qt Test calls init before each table row too. Without this line the row that restores
        // "de" would leave its language behind, and the next row, which expects "nl" to remain,
        // would fail.
        TaalStaat::gedeeld().zetUi("nl");
        Beginstand::leegOpslag();
    }

    void herstel_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("opgeslagen"); // "<missing>" leaves the key out
        QTest::addColumn<QString>("verwacht");
        const QString weg = "<missing>";
        QTest::newRow("language offered") << "qn_uiLang" << "de" << "de";
        QTest::newRow("language not offered") << "qn_uiLang" << "xx" << "nl";
        // The number 12 becomes the id "12". The second entry has no id and takes its name, and
        // its channel 1 is dropped for not being text. The last two have no name and give no
        // group, but still count among the 4 raw entries.
        QTest::newRow("groups: number id, name as id, no name dropped")
            << "qn_groups" << "[{\"id\":12,\"name\":\"A\",\"chIds\":[\"a\",\"b\"],\"color\":\"#fff\"},{\"name\":\"B\",\"chIds\":[1]},{\"id\":\"x\"},{}]"
            << "12=A[a,b]#fff;B=B[]|4";
        QTest::newRow("groups not JSON keep defaults") << "qn_groups" << "{{" << "|0";
        // Just true and the number 1 mark a channel as one's own; the text "yes" does not.
        QTest::newRow("own channels: true and 1, not false") << "qn_meChs" << "{\"a\":true,\"b\":false,\"c\":1,\"d\":\"yes\"}" << "a,c";
        QTest::newRow("own channels missing") << "qn_meChs" << weg << "";
        QTest::newRow("vocabulary") << "qn_vocab" << "[\"FOH\",\"Regie\"]" << "FOH,Regie";
        // One entry of the wrong type voids the whole list rather than being left out. The names
        // below follow the same rule.
        QTest::newRow("vocabulary with a number") << "qn_vocab" << "[\"FOH\",3]" << "";
        QTest::newRow("names all texts") << "qn_chNames" << "{\"a\":\"Regie\"}" << "a=Regie";
        QTest::newRow("names with a number") << "qn_chNames" << "{\"a\":\"Regie\",\"b\":2}" << "";
        // Numbers are accepted here and turned into text, unlike in the vocabulary.
        QTest::newRow("collapsed: number and text") << "qn_sidebarCollapsed" << "[3,\"g7\"]" << "3,g7";
        QTest::newRow("collapsed: not an array") << "qn_sidebarCollapsed" << "{\"3\":true}" << "";
        // The name is stored as bare text, not as JSON, so quotes are part of it.
        QTest::newRow("chat name as stored") << "qn_chatName" << "\"Regie\"" << "\"Regie\"";
        QTest::newRow("empty chat colour is none") << "qn_chatColor" << "" << "<none>";
        QTest::newRow("chat colour") << "qn_chatColor" << "#FCB2A5" << "#FCB2A5";
        QTest::newRow("settings not an object") << "qn_settings" << "[1]" << "{}";
        // Sound is true and flash is 1, both on, while full screen is absent and off: 110. The
        // empty object still gives a group, with no name and no words.
        QTest::newRow("keyword groups")
            << "qn_hlGroups" << "[{\"name\":\"Cues\",\"words\":[\"go\",\"standby\"],\"sound\":true,\"flash\":1,\"color\":\"#f00\"},{}]"
            << "Cues:go/standby:110:#f00:-;::000:-:-";
        QTest::newRow("presets not JSON") << "qn_hlPresets" << "nope" << "0";
        QTest::newRow("autosave missing") << "qn_autosave" << weg << "on";
        // A missing key means on, but a stored value has to be exactly "1" to mean on.
        QTest::newRow("autosave only 1 means on") << "qn_autosave" << "true" << "off";
        // The key being there is what counts: even "0" ends the tour.
        QTest::newRow("tour done whatever the value") << "qn_tutorialDone" << "0" << "no tour";
        QTest::newRow("tour not done") << "qn_tutorialDone" << weg << "tour";
        QTest::newRow("paused Macs") << "qn_paused_peers" << "[\"m2\",\"m1\"]" << "m1,m2";
        QTest::newRow("left panel only 1") << "qn_leftCollapsed" << "true" << "open";
        QTest::newRow("left panel collapsed") << "qn_leftCollapsed" << "1" << "collapsed";
    }

    void herstel()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, opgeslagen);
        QFETCH(QString, verwacht);
        QMap<QString, QString> opslag;
        // A missing key and an empty value are different cases, so an empty text is still put in
        // the map.
        if (opgeslagen != "<missing>")
            opslag.insert(sleutel, opgeslagen);
        const auto s = staatMet(opslag);
        QCOMPARE(beschrijf(*s, sleutel), verwacht);
    }

    // Stricter than ordinary truthiness: true and the number 1 switch a flag on, while 2 and the
    // text "1" do not.
    void trefwoordVlaggen_data()
    {
        QTest::addColumn<QString>("waarde"); // JSON; empty leaves the flags out
        QTest::addColumn<bool>("aan");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("\"1\"") << "\"1\"" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("absent") << "" << false;
    }

    void trefwoordVlaggen()
    {
        QFETCH(QString, waarde);
        QFETCH(bool, aan);
        // The value goes in as raw JSON, so a row can choose its type by writing quotes or not. A
        // single arg call fills all three places marked %1.
        const QString vlaggen = waarde.isEmpty()
            ? QString()
            : QString(",\"sound\":%1,\"flash\":%1,\"fullscreen\":%1").arg(waarde);
        const auto s = staatMet({{"qn_hlGroups", "[{\"name\":\"Cues\"" + vlaggen + "}]"}});
        const QList<TrefwoordGroep> groepen = s->trefwoorden().trefwoordGroepen.ongevolgd();
        // Checked before first() is called below, which needs a list that is not empty.
        QCOMPARE(groepen.size(), 1);
        QCOMPARE(groepen.first().geluid, aan);
        QCOMPARE(groepen.first().flits, aan);
        QCOMPARE(groepen.first().volledigScherm, aan);
    }

    void kanalenUitConfig()
    {
        // The first entry is complete. The second has just an id, which then serves as its name,
        // with the other fields empty and the device not ok. The third has a number as id and is
        // dropped.
        const QJsonArray ruw = QJsonDocument::fromJson(
            "[{\"id\":\"a\",\"name\":\"Regie\",\"short\":\"RG\",\"color\":\"#111\",\"device_ok\":true},{\"id\":\"b\"},{\"id\":5,\"name\":\"x\"}]")
                                   .array();
        const auto k = ZijbalkStaat::kanalenUitConfig(ruw);
        QCOMPARE(k.size(), 2);
        QCOMPARE(k[0], (SchermStaat::Kanaal{"a", "Regie", "RG", "#111", true}));
        QCOMPARE(k[1], (SchermStaat::Kanaal{"b", "b", "", "", false}));
    }

    // An id is written as a JSON number when that number turns back into the very same text, and
    // otherwise as JSON text. So "007" keeps its quotes, since 7 would lose the zeros, and
    // 9007199254740993 does too, since a double would round it to 9007199254740992.
    void ingeklapteIdsKomenOngeschondenTerug_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("vorm");
        QTest::newRow("plain number") << "12" << "12";
        QTest::newRow("negative") << "-5" << "-5";
        QTest::newRow("leading zeros") << "007" << "\"007\"";
        QTest::newRow("plus sign") << "+5" << "\"+5\"";
        QTest::newRow("minus zero") << "-0" << "\"-0\"";
        QTest::newRow("above 2^53") << "9007199254740993" << "\"9007199254740993\"";
        QTest::newRow("letters") << "g7" << "\"g7\"";
    }

    void ingeklapteIdsKomenOngeschondenTerug()
    {
        QFETCH(QString, id);
        QFETCH(QString, vorm);
        QCOMPARE(ZijbalkStaat::ingeklaptTekst({id}), "[" + vorm + "]");
        auto s = staatMet({});
        s->zijbalk().wisselGroepIngeklapt(id);
        // The second state takes its groups from what laad returns after this, not from the state
        // that made the change.
        SchermOpslag::vergeetVoorTest();
        const auto terug = staatMet(SchermOpslag::laad());
        QCOMPARE(terug->zijbalk().ingeklapteGroepen.ongevolgd(), QSet<QString>{id});
        // A second toggle removes the id again, and an empty set is stored as "[]" instead of the
        // key being dropped.
        s->zijbalk().wisselGroepIngeklapt(id);
        QCOMPARE(SchermOpslag::laad().value("qn_sidebarCollapsed"), QStringLiteral("[]"));
    }

    // Both panels open again when both were collapsed; in the other cases listed both collapse,
    // also when one already was.
    void zijpanelen_data()
    {
        QTest::addColumn<bool>("links");
        QTest::addColumn<bool>("rechts");
        QTest::addColumn<QString>("opgeslagen");
        QTest::newRow("only left collapsed: both collapse") << true << false << "1";
        QTest::newRow("both collapsed: both open") << true << true << "0";
        QTest::newRow("both open: both collapse") << false << false << "1";
    }

    void zijpanelen()
    {
        QFETCH(bool, links);
        QFETCH(bool, rechts);
        QFETCH(QString, opgeslagen);
        auto s = staatMet({});
        // The starting position is set before the hook goes in, so that the hook records just the
        // two writes of the toggle.
        s->panelen().klapLinksIn(links);
        s->panelen().klapRechtsIn(rechts);
        QStringList gezien;
        s->zetOpslaan([&](const QString& k, const std::optional<QString>& v) { gezien << k + "=" + v.value_or("-"); });
        s->panelen().wisselZijpanelen();
        // Left is stored before right, and both are stored even if one of them already had the new
        // value.
        QCOMPARE(gezien, (QStringList{"qn_leftCollapsed=" + opgeslagen, "qn_rightCollapsed=" + opgeslagen}));
        QCOMPARE(s->panelen().linksIngeklapt.ongevolgd(), opgeslagen == "1");
        QCOMPARE(s->panelen().rechtsIngeklapt.ongevolgd(), opgeslagen == "1");
    }

    void bewaarVolgorde()
    {
        auto s = staatMet({});
        // No hook has been set on this state, yet the value is stored and the flag goes up.
        s->bewaar("qn_chatName", "zonder haak");
        QVERIFY(s->opslagGewijzigd.ongevolgd());
        QCOMPARE(SchermOpslag::laad().value("qn_chatName"), QStringLiteral("zonder haak"));

        auto t = staatMet({});
        QStringList volgorde;
        // Looks at the moment of the call: by then the value must be in the store, but the flag
        // opslagGewijzigd must not be up yet. Code in the hook can thus read the new value back
        // from the store.
        t->zetOpslaan([&](const QString& k, const std::optional<QString>&) {
            volgorde << (SchermOpslag::laad().contains(k) ? "stored" : "not stored")
                     << (t->opslagGewijzigd.ongevolgd() ? "flag" : "no flag");
        });
        t->zijbalk().zetChatKleur(QStringLiteral("#FCB2A5"));
        QCOMPARE(volgorde, (QStringList{"stored", "no flag"}));
        QVERIFY(t->opslagGewijzigd.ongevolgd());
        // Clearing the colour takes the key out of the store instead of leaving an empty value
        // there.
        t->zijbalk().zetChatKleur(std::nullopt);
        QVERIFY(!SchermOpslag::laad().contains("qn_chatColor"));
    }

    void keuzesOverleventEenHerstart()
    {
        auto s = staatMet({});
        // The choice of theme reaches further than the drawer: the shared ThemaStaat must follow
        // it at once, as checked below.
        s->lade().weergave.zet("theme", "light");
        s->zijbalk().zetKanaalKleur("a", "#112233");
        s->lade().zetAutoOpslaan(false);
        s->panelen().wisselLinks();
        QVERIFY(ThemaStaat::gedeeld().licht.ongevolgd());
        // These two calls take the place of quitting; the second state gets nothing from the first
        // except what laad returns.
        SchermOpslag::bewaarNu();
        SchermOpslag::vergeetVoorTest();
        const auto terug = staatMet(SchermOpslag::laad());
        QCOMPARE(terug->lade().weergave.ongevolgd().opgeslagen().value("theme"), QJsonValue("light"));
        QCOMPARE(terug->zijbalk().kanaalKleuren.ongevolgd().value("a"), QStringLiteral("#112233"));
        QVERIFY(!terug->lade().autoOpslaanAan.ongevolgd());
        QVERIFY(terug->panelen().linksIngeklapt.ongevolgd());
        // The right panel was not touched, so it must come back open: the two sides are stored
        // apart.
        QVERIFY(!terug->panelen().rechtsIngeklapt.ongevolgd());
    }

    void verborgenKanaalWordtNietBewaard()
    {
        auto s = staatMet({});
        s->zijbalk().wisselKanaalVerborgen("a");
        QCOMPARE(s->zijbalk().kanaalVerborgen.ongevolgd(), QSet<QString>{"a"});
        // The flag that bewaar raises stays down, which shows that hiding a channel did not go
        // through the store.
        QVERIFY(!s->opslagGewijzigd.ongevolgd());
        s->zijbalk().wisselKanaalVerborgen("a");
        QVERIFY(s->zijbalk().kanaalVerborgen.ongevolgd().isEmpty());
    }

    void transcriptieUitSluitRegelsEnVraagtDeMotor()
    {
        StandIn motor;
        QVERIFY(motor.start());
        // The base address holds for the whole process, which is why it is cleared again at the
        // end of this slot.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        // Starts from an empty request log, so the single request counted below is the one sent by
        // the switch.
        QVERIFY(motor.wisVerzoeken());
        auto s = staatMet({});
        TxRegel open;
        // An unfinished line on channel "a", the kind that switching off has to close.
        open.ch = "a";
        open.interim = true;
        ontvangRegel(s->transcript(), s->ontvangst, open);
        s->zetTranscriptie();
        QVERIFY(!s->motor().transcriptieAan.ongevolgd());
        QVERIFY(!s->transcript().tx.ongevolgd().first().interim);
        // The closed line is still known as the paused one of its channel, but no longer as a live
        // one.
        QVERIFY(s->transcript().boek().gepauzeerdeRegel.contains("a"));
        QVERIFY(s->transcript().boek().liveRegel.isEmpty());
        QJsonArray log;
        // The request leaves asynchronously, so the log is fetched again until it has one entry.
        // The assignment inside the macro keeps that last copy for the checks that follow.
        QTRY_VERIFY((log = motor.verzoeken()).size() == 1);
        const QJsonObject v = log.first().toObject();
        QCOMPARE(v.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(v.value("path").toString(), QStringLiteral("/transcribe"));
        QCOMPARE(QJsonDocument::fromJson(v.value("body").toString().toUtf8()).object(), (QJsonObject{{"on", false}}));
        zetMotorBasisURL({});
    }

    void paginaMetOnopgeslagenWijzigingen()
    {
        auto s = staatMet({});
        s->lade().kiesInstellingenPagina("opslag");
        s->lade().meldOpslagVuil(true);
        // Choosing the page that is already open must not ask anything, even with unsaved changes
        // on it.
        s->lade().kiesInstellingenPagina("opslag");
        QVERIFY(!s->panelen().dialoog.ongevolgd().has_value());

        // Another page does raise the question, and the current page stays in place until it is
        // answered.
        s->lade().kiesInstellingenPagina("audio");
        QVERIFY(s->panelen().dialoog.ongevolgd().has_value());
        QCOMPARE(s->panelen().dialoog.ongevolgd()->titel, QStringLiteral("modals.onopgeslagenOpstartkeuze"));
        QCOMPARE(s->lade().instellingenPagina.ongevolgd(), QStringLiteral("opslag"));
        // The spies count from here, after the dialog has opened, so they see what the chosen
        // answer sends and nothing before it.
        QSignalSpy opslagHerstel(&s->lade(), &LadeStaat::opslagHerstelGevraagd);
        QSignalSpy audioHerstel(&s->lade(), &LadeStaat::audioHerstelGevraagd);
        const auto nietOpslaan = s->panelen().dialoog.ongevolgd()->alt->actie; // as the dialog does: its action clears it
        nietOpslaan();
        QVERIFY(!s->panelen().dialoog.ongevolgd().has_value());
        QVERIFY(!s->lade().opslagVuil.ongevolgd());
        QCOMPARE(opslagHerstel.count(), 1);
        QCOMPARE(audioHerstel.count(), 0); // the audio page had nothing to drop
        QCOMPARE(s->lade().instellingenPagina.ongevolgd(), QStringLiteral("audio"));
    }

    void bewarenEerstAudioDanOpslag_data()
    {
        QTest::addColumn<bool>("audioGelukt");
        QTest::newRow("audio saved") << true;
        QTest::newRow("audio refused") << false;
    }

    void bewarenEerstAudioDanOpslag()
    {
        QFETCH(bool, audioGelukt);
        auto s = staatMet({});
        s->lade().openInstellingen();
        s->lade().meldOpslagVuil(true);
        s->lade().meldAudioPagina(true, true, false, false);
        QStringList volgorde;
        std::function<void(bool)> audioKlaar;
        NepPaginaModel audio;
        // Keeps the callback instead of calling it, so the test decides when the audio save ends
        // and whether it worked.
        audio.bewaar = [&](std::function<void(bool)> klaar) {
            volgorde << "audio";
            audioKlaar = std::move(klaar);
        };
        NepPaginaModel opslag;
        // Reports success at once, so the outcome depends on the audio alone.
        opslag.bewaar = [&](std::function<void(bool)> klaar) {
            volgorde << "storage";
            klaar(true);
        };
        s->lade().toonPaginaModel(LadePagina::audio, audio);
        s->lade().toonPaginaModel(LadePagina::opslag, opslag);
        // Both pages have unsaved changes, but one dialog opens, and its title is the one for
        // audio.
        s->lade().sluitInstellingen();
        QCOMPARE(s->panelen().dialoog.ongevolgd()->titel, QStringLiteral("modals.onopgeslagenAudio"));
        QCOMPARE(s->panelen().dialoog.ongevolgd()->ok.tekst, QStringLiteral("modals.opslaanUnsaved"));
        // Copied out before the call, because running the action empties dialoog, which holds the
        // original.
        const auto opslaan = s->panelen().dialoog.ongevolgd()->ok.actie;
        opslaan();
        QVERIFY(!s->panelen().dialoog.ongevolgd().has_value());
        // The save may start on a later turn of the event loop, so the test waits until the fake
        // model has been given its callback.
        QTRY_VERIFY(audioKlaar);
        QCOMPARE(volgorde, QStringList{"audio"}); // the storage waits for the audio
        // On true the storage page is saved next and the settings close. On false the storage page
        // is not asked to save and the settings stay open, so the user's changes remain in view.
        audioKlaar(audioGelukt);
        const QStringList verwacht = audioGelukt ? QStringList{"audio", "storage"} : QStringList{"audio"};
        QCOMPARE(volgorde, verwacht);
        QCOMPARE(s->lade().instellingenOpen.ongevolgd(), !audioGelukt);
    }
};

QN_TEST_MAIN(TstKeuzes)
} // namespace tst_keuzes
#include "tst_keuzes.moc"
