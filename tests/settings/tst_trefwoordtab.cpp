// The keyword tab over the screen state and the stand-in engine: a group made,
// named, filled, switched, saved as a preset, loaded and deleted with the store
// and the engine agreeing; the dimmed flash rows; what a card and a swatch row
// show for a record and a colour.
#include "controls/view/DRij.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Gedimd.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Icoon.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "settings/view/Kleurstaal.h"
#include "settings/view/PresetsBlok.h"
#include "settings/view/TrefwoordKaart.h"
#include "settings/view/TrefwoordenTab.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

namespace tst_trefwoordtab {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void klik(QWidget* w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    draai();
}

// The words of a stored group list, in order, as the engine should receive them.
QJsonArray woordenVan(const QString& opgeslagen)
{
    QJsonArray uit;
    for (const QJsonValue& g : QJsonDocument::fromJson(opgeslagen.toUtf8()).array())
        for (const QJsonValue& w : g.toObject().value("words").toArray())
            uit.append(w);
    return uit;
}

QString tekstVan(const QJsonValue& v)
{
    return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
}

// The tab in a window, over a state that writes into a list the test reads.
struct Opstelling {
    TijdelijkeTaal taal{QStringLiteral("en")};
    SchermStaat staat;
    QList<QPair<QString, std::optional<QString>>> geschreven;
    std::unique_ptr<TrefwoordenTab> tab;

    // Over a store that holds these values at start.
    explicit Opstelling(const QMap<QString, QString>& opslag = {})
        : staat(SchermStaat::Opties{false, opslag})
    {
        staat.zetOpslaan([this](const QString& k, const std::optional<QString>& w) { geschreven.append({k, w}); });
        tab = std::make_unique<TrefwoordenTab>(staat.trefwoorden(), staat.lade());
        tab->resize(Standplaats::smalsteLadePagina(), 1000);
        tab->show();
        draai();
    }
    QList<QJsonObject> groepen() const { return staat.trefwoorden().trefwoordGroepenRuw.ongevolgd(); }
    QStringList opgeslagen(const QString& sleutel) const
    {
        QStringList uit;
        for (const auto& [k, w] : geschreven)
            if (k == sleutel)
                uit << w.value_or(QString());
        return uit;
    }
    // A click where the operator would click: through the window, so a layer
    // that takes no clicks is passed as on the screen.
    void klikInVenster(QWidget* w)
    {
        QTest::mouseClick(tab->windowHandle(), Qt::LeftButton, {}, w->mapTo(tab.get(), w->rect().center()));
        draai();
    }
};

class TstTrefwoordTab : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    QList<QJsonObject> log(const QString& pad)
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == pad)
                uit << QJsonDocument::fromJson(v.toObject().value("body").toString().toUtf8()).object();
        return uit;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void init()
    {
        QVERIFY(wachtTotStil());
        QVERIFY(m_motor->wisVerzoeken());
    }
    void cleanup() { Beginstand::herstel(); }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    // One group through its whole life on the tab; after every step the store,
    // the cards and the engine's keyword list agree.
    void groepLeven()
    {
        Opstelling o;
        QVERIFY(o.tab->kaarten().isEmpty());
        QVERIFY(!o.tab->presets()->isVisibleTo(o.tab.get()));

        klik(o.tab->toevoegKnop());
        QCOMPARE(o.tab->kaarten().size(), 1);
        TrefwoordKaart* kaart = o.tab->kaarten().first();
        QCOMPARE(kaart->naamVeld()->tekst(), QStringLiteral("Groep 1"));

        // Typing stores every keystroke; the card, its field and the focus stay.
        o.tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o.tab.get()));
        InvoerVeld* naam = kaart->naamVeld()->veld();
        naam->setFocus();
        naam->selectAll();
        for (const QChar c : QStringLiteral("Band")) {
            QTest::keyClicks(naam, QString(c));
            draai();
            QCOMPARE(o.tab->kaarten().first(), kaart);
            QVERIFY(naam->hasFocus());
        }
        QCOMPARE(naam->text(), QStringLiteral("Band"));
        QCOMPARE(o.groepen().first().value("name").toString(), QStringLiteral("Band"));

        // A word goes in trimmed and lower-cased, into the vocabulary as typed.
        InvoerVeld* woord = kaart->woordVeld()->veld();
        woord->setFocus();
        QTest::keyClicks(woord, QStringLiteral("  Stage Left "));
        QTest::keyClick(woord, Qt::Key_Return);
        draai();
        QTest::keyClicks(woord, QStringLiteral("go"));
        QTest::keyClick(woord, Qt::Key_Return);
        draai();
        QCOMPARE(woord->text(), QString());
        QCOMPARE(o.groepen().first().value("words").toArray(), (QJsonArray{"stage left", "go"}));
        // The vocabulary gets each word once the engine took it with its group.
        QTRY_COMPARE(o.staat.motor().vocab.ongevolgd(), (QStringList{"Stage Left", "go"}));
        QCOMPARE(kaart->chips().size(), 2);
        klik(kaart->chips().first()->wisKnop());
        QCOMPARE(o.groepen().first().value("words").toArray(), (QJsonArray{"go"}));
        QCOMPARE(kaart->chips().size(), 1);
        QCOMPARE(kaart->chips().first()->tekst(), QStringLiteral("go"));

        // Sound and flash flip the stored choice; the mode follows the group's flash.
        klik(kaart->geluidKnop());
        klik(kaart->flitsKnop());
        QCOMPARE(o.groepen().first().value("sound"), QJsonValue(false));
        QCOMPARE(o.groepen().first().value("flash"), QJsonValue(false));
        QVERIFY(kaart->modus()->inhoud().uit);
        klik(kaart->flitsKnop());
        QVERIFY(!kaart->modus()->inhoud().uit);
        klik(kaart->modus()->knop("both"));
        QCOMPARE(o.groepen().first().value("flashMode"), QJsonValue("both"));
        QCOMPARE(o.groepen().first().value("fullscreen"), QJsonValue(true));

        // Saved as a preset, loaded again as a second group.
        klik(kaart->presetKnop());
        QCOMPARE(o.opgeslagen("qn_hlPresets").size(), 1);
        const QJsonArray presets = QJsonDocument::fromJson(o.opgeslagen("qn_hlPresets").last().toUtf8()).array();
        QCOMPARE(presets.size(), 1);
        QCOMPARE(presets[0].toObject().value("name"), QJsonValue("Band"));
        QCOMPARE(presets[0].toObject().value("words").toArray(), (QJsonArray{"go"}));
        QVERIFY(o.tab->presets()->isVisibleTo(o.tab.get()));
        QCOMPARE(o.tab->presets()->pillen().size(), 1);
        QCOMPARE(o.tab->presets()->pillen().first()->inhoud().aantal, 1);
        klik(o.tab->presets()->pillen().first()->laadKnop());
        QCOMPARE(o.tab->kaarten().size(), 2);
        QCOMPARE(o.tab->kaarten().first(), kaart);
        const QJsonObject geladen = o.groepen().last();
        QCOMPARE(geladen.value("name"), QJsonValue("Band"));
        QCOMPARE(geladen.value("flashMode"), QJsonValue("both"));
        QVERIFY(JS::idTekst(geladen.value("id")) != kaart->id());

        // The first group goes at once; the loaded one and the preset stay.
        const QString blijft = o.tab->kaarten().last()->id();
        klik(kaart->wisKnop());
        QCOMPARE(o.tab->kaarten().size(), 1);
        QCOMPARE(o.tab->kaarten().first()->id(), blijft);
        QCOMPARE(o.groepen().size(), 1);
        QCOMPARE(o.tab->presets()->pillen().size(), 1);

        // Deleting the last preset takes the block away.
        klik(o.tab->presets()->pillen().first()->wisKnop());
        QCOMPARE(o.staat.trefwoorden().trefwoordPresets.ongevolgd().size(), 0);
        QCOMPARE(o.opgeslagen("qn_hlPresets").last(), QStringLiteral("[]"));
        draai();
        QVERIFY(!o.tab->presets()->isVisibleTo(o.tab.get()));

        // The engine got stored lists only, one at a time in the order stored (a
        // list stored while another was on its way may give way to a newer one),
        // and the last one stored.
        QVERIFY(wachtTotStil());
        QStringList gestuurd;
        for (const QJsonObject& b : log("/keywords"))
            gestuurd << tekstVan(b.value("keywords"));
        QStringList verwacht;
        for (const QString& lijst : o.opgeslagen("qn_hlGroups"))
            verwacht << tekstVan(woordenVan(lijst));
        QVERIFY(!gestuurd.isEmpty());
        QCOMPARE(gestuurd.last(), verwacht.last());
        qsizetype plek = 0;
        for (const QString& lijst : gestuurd) {
            while (plek < verwacht.size() && verwacht.at(plek) != lijst)
                ++plek;
            QVERIFY2(plek < verwacht.size(), qPrintable(lijst));
            ++plek;
        }
        QCOMPARE(o.opgeslagen("qn_hlGroups").size(), 1 + 4 + 2 + 1 + 3 + 1 + 1 + 1);
        QCOMPARE(woordenVan(o.opgeslagen("qn_hlGroups").last()), (QJsonArray{"go"}));
        QStringList vocab;
        for (const QJsonObject& b : log("/vocab"))
            vocab << tekstVan(b.value("vocab"));
        // One at a time, so in the order written.
        QCOMPARE(vocab, (QStringList{R"(["Stage Left"])", R"(["Stage Left","go"])"}));
    }

    // A word the engine does not take leaves its card, and that card, not
    // another, says so under its field: the drawer hides the top bar's notice.
    void woordGeweigerdOpDeKaart()
    {
        NepServer server;
        QVERIFY(server.luister());
        server.zetAntwoord(NepServer::Antwoord{200, R"({"ok":true})"});
        server.zetAntwoord("/keywords", NepServer::Antwoord{500, R"({"ok":false,"error":"disk full"})"});
        zetMotorBasisURL(server.basis());
        const auto terug = qScopeGuard([this] {
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        });
        Opstelling o({{QStringLiteral("qn_hlGroups"),
                       QStringLiteral(R"([{"id":1,"name":"Cues","words":["go"]},{"id":2,"name":"Band","words":[]}])")}});
        QCOMPARE(o.tab->kaarten().size(), 2);
        TrefwoordKaart* kaart = o.tab->kaarten().first();
        TrefwoordKaart* ander = o.tab->kaarten().last();
        o.tab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o.tab.get()));
        InvoerVeld* woord = kaart->woordVeld()->veld();
        woord->setFocus();
        QTest::keyClicks(woord, QStringLiteral("Standby"));
        QTest::keyClick(woord, Qt::Key_Return);
        draai();
        QCOMPARE(kaart->chips().size(), 2);

        QTRY_VERIFY(kaart->weigerRegel()->isVisibleTo(kaart));
        QCOMPARE(kaart->weigerRegel()->tekst(), Teksten::tekst("settings.trefwoordTerugGeweigerd"));
        QCOMPARE(kaart->chips().size(), 1);
        QCOMPARE(kaart->chips().first()->tekst(), QStringLiteral("go"));
        QVERIFY(!ander->weigerRegel()->isVisibleTo(ander));
        QCOMPARE(woordenVan(o.opgeslagen("qn_hlGroups").last()), (QJsonArray{"go"}));
        // The word typed is back in its field to be tried again, and not in the vocabulary.
        QTRY_COMPARE(kaart->woordVeld()->tekst(), QStringLiteral("Standby"));
        QCOMPARE(ander->woordVeld()->tekst(), QString());
        QVERIFY(!o.staat.motor().vocab.ongevolgd().contains(QStringLiteral("Standby")));
        for (const NepServer::Verzoek& v : server.verzoeken())
            QVERIFY2(!v.regel.contains("/vocab"), v.regel.constData());
    }

    // While the flash is off, clicks on the intensity and count rows, the test
    // button included, change nothing; the switches still work.
    void flitsUit_data()
    {
        QTest::addColumn<QString>("doel");
        QTest::addColumn<QString>("sleutel");
        QTest::newRow("intensity: Strong") << "intensiteit" << "flashIntensity";
        QTest::newRow("count: 3") << "aantal" << "flashCount";
        QTest::newRow("test flash") << "test" << "";
    }
    void flitsUit()
    {
        QFETCH(QString, doel);
        QFETCH(QString, sleutel);
        for (const bool aan : {true, false}) {
            Opstelling o;
            o.staat.lade().weergave.zet(QStringLiteral("alertFlash"), aan);
            draai();
            QWidget* w = doel == "intensiteit" ? static_cast<QWidget*>(o.tab->intensiteit()->knop("4"))
                : doel == "aantal"             ? static_cast<QWidget*>(o.tab->aantal()->knop("3"))
                                               : static_cast<QWidget*>(o.tab->testKnop());
            QCOMPARE(gedimdDekking(o.tab->intensiteitRij()), aan ? 1.0 : TrefwoordenTab::uitDekking);
            QCOMPARE(gedimdDekking(o.tab->aantalRij()), aan ? 1.0 : TrefwoordenTab::uitDekking);
            const QJsonObject voor = o.staat.lade().weergave.ongevolgd().opgeslagen();
            o.klikInVenster(w);
            const QJsonObject na = o.staat.lade().weergave.ongevolgd().opgeslagen();
            if (sleutel.isEmpty()) {
                QCOMPARE(o.staat.trefwoorden().schermFlits.ongevolgd().has_value(), aan);
            } else if (aan) {
                QCOMPARE(na.value(sleutel), sleutel == "flashCount" ? QJsonValue(3) : QJsonValue(1.0));
            } else {
                QCOMPARE(na, voor);
            }
            // The global switches answer whatever the flash says.
            o.klikInVenster(o.tab->geluid());
            QCOMPARE(o.staat.lade().weergave.ongevolgd().opgeslagen().value("alertSound"), QJsonValue(false));
        }
    }

    // What a card shows for a record and the global switches.
    void kaart_data()
    {
        QTest::addColumn<QJsonObject>("groep");
        QTest::addColumn<bool>("flitsAan");
        QTest::addColumn<QString>("kleur");   // the stored colour; the words show its display form
        QTest::addColumn<int>("gekozen");     // the chosen swatch, -1 none
        QTest::addColumn<QString>("geluidIcoon");
        QTest::addColumn<QString>("geluidTip");
        QTest::addColumn<double>("flitsDekking");
        QTest::addColumn<QString>("flitsTip");
        QTest::addColumn<bool>("modusUit");
        QTest::addColumn<QString>("modus");
        QTest::newRow("no colour: the default, no swatch; sound missing counts off")
            << QJsonObject{{"id", 1}, {"flash", true}} << true << "#D8972B" << -1 << "bell-off"
            << "Sound off: click to enable the sound alert" << 1.0 << "Screen flash on: matches trigger a visual flash"
            << false << "line";
        QTest::newRow("lower-case palette colour marks its swatch")
            << QJsonObject{{"id", 1}, {"color", "#e1a33f"}, {"sound", true}, {"flash", false}} << true << "#e1a33f"
            << 0 << "bell" << "Sound on: matches trigger a sound alert" << 0.55
            << "Screen flash off: click to enable" << true << "line";
        QTest::newRow("global flash off: faded, tip says the choice is kept, mode off")
            << QJsonObject{{"id", 1}, {"color", "#B07C54"}, {"flash", 1}, {"fullscreen", true}} << false << "#B07C54"
            << int(Palet::keuzeLijst().indexOf("#B07C54")) << "bell-off" << "Sound off: click to enable the sound alert"
            << 0.34 << "Global off, but this group choice is saved" << true << "screen";
        QTest::newRow("colour outside the palette marks none")
            << QJsonObject{{"id", 1}, {"color", "#123456"}, {"flash", true}, {"flashMode", "both"}} << true
            << "#123456" << -1 << "bell-off" << "Sound off: click to enable the sound alert" << 1.0
            << "Screen flash on: matches trigger a visual flash" << false << "both";
    }
    void kaart()
    {
        QFETCH(QJsonObject, groep);
        QFETCH(bool, flitsAan);
        QFETCH(QString, kleur);
        QFETCH(int, gekozen);
        QFETCH(QString, geluidIcoon);
        QFETCH(QString, geluidTip);
        QFETCH(double, flitsDekking);
        QFETCH(QString, flitsTip);
        QFETCH(bool, modusUit);
        QFETCH(QString, modus);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
        TrefwoordKaart k(staat.trefwoorden(), QStringLiteral("1"));
        groep.insert("words", QJsonArray{"go"});
        k.zet(groep, true, flitsAan);
        QCOMPARE(TrefwoordKaart::opgeslagenKleur(groep), kleur);
        QCOMPARE(TrefwoordKaart::getoondeKleur(groep), Palet::toonHex(kleur));
        QCOMPARE(k.chips().first()->tekst(), QStringLiteral("go"));
        for (int i = 0; i < k.stalen().size(); ++i)
            QCOMPARE(k.stalen()[i]->gekozen(), i == gekozen);
        QCOMPARE(k.geluidKnop()->inhoud().icoon, geluidIcoon);
        QCOMPARE(k.geluidKnop()->toolTip(), geluidTip);
        QCOMPARE(gedimdDekking(k.flitsKnop()), flitsDekking);
        QCOMPARE(k.flitsKnop()->toolTip(), flitsTip);
        QCOMPARE(k.modus()->inhoud().uit, modusUit);
        QCOMPARE(k.modus()->inhoud().gekozen, std::optional<QString>(modus));
    }

    // The swatch row of a colour setting: which swatch is chosen, whether the
    // current colour needs a swatch of its own, and what a click reports.
    void stalen_data()
    {
        QTest::addColumn<QString>("huidig");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<int>("gekozen");
        QTest::addColumn<QString>("klik"); // what a click on the chosen one reports
        const QStringList& palet = Palet::keuzeKleuren();
        QTest::newRow("a palette colour marks its swatch, no extra")
            << palet[2] << false << 10 << 2 << palet[2];
        QTest::newRow("the light theme's form maps back to the palette text")
            << *Palet::normaliseerHex(palet[3], true, false) << true << 10 << 3 << palet[3];
        QTest::newRow("a colour outside the palette: an eleventh swatch, first and chosen, reported unchanged")
            << "#123456" << false << 11 << 0 << "#123456";
    }
    void stalen()
    {
        QFETCH(QString, huidig);
        QFETCH(bool, licht);
        QFETCH(int, aantal);
        QFETCH(int, gekozen);
        QFETCH(QString, klik);
        ThemaStaat::gedeeld().zetLicht(licht);
        QStringList gekozenWaarden;
        Kleurstalen rij(huidig, [&](const QString& k) { gekozenWaarden << k; });
        rij.show();
        draai();
        const QList<Kleurstaal*> stalen = rij.stalen();
        QCOMPARE(stalen.size(), aantal);
        for (int i = 0; i < stalen.size(); ++i)
            QCOMPARE(stalen[i]->gekozen(), i == gekozen);
        ::tst_trefwoordtab::klik(stalen[gekozen]);
        QCOMPARE(gekozenWaarden, QStringList{klik});
        // A palette swatch reports its palette text, not the form the theme shows.
        ::tst_trefwoordtab::klik(stalen[aantal - 1]);
        QCOMPARE(gekozenWaarden.last(), Palet::keuzeKleuren().last());
    }

    // Under the pointer a swatch lifts and grows, unless it is the chosen one;
    // where hover is turned off it never does.
    void zweven_data()
    {
        QTest::addColumn<bool>("gekozen");
        QTest::addColumn<bool>("geenHover");
        QTest::addColumn<double>("schaal");
        QTest::addColumn<double>("lift");
        QTest::addColumn<double>("zweefDeel");
        QTest::newRow("another swatch lifts 1 and grows to 1.07") << false << false << 1.07 << 1.0 << 1.0;
        QTest::newRow("the chosen one stays at 1.04 and keeps its ring") << true << false << 1.04 << 0.0 << 0.0;
        QTest::newRow("hover turned off: nothing moves") << false << true << 1.0 << 0.0 << 0.0;
    }
    void zweven()
    {
        QFETCH(bool, gekozen);
        QFETCH(bool, geenHover);
        QFETCH(double, schaal);
        QFETCH(double, lift);
        QFETCH(double, zweefDeel);
        HandKlok klok;
        QWidget doek;
        Kleurstaal::zetDoek(&doek);
        Omgeving::zetGeenHover(&doek, geenHover);
        auto* staal = new Kleurstaal(QColor("#E1A33F"), gekozen, 22, {}, &doek);
        doek.resize(80, 80);
        staal->move(29, 29);
        doek.show();
        draai();
        QEnterEvent binnen(QPointF(11, 11), QPointF(40, 40), QPointF(40, 40));
        QCoreApplication::sendEvent(staal, &binnen);
        klok.totStilstand();
        QCOMPARE(staal->schaal(), schaal);
        QCOMPARE(staal->lift(), lift);
        QCOMPARE(staal->zweefDeel(), zweefDeel);
        QCOMPARE(staal->keuzeDeel(), gekozen ? 1.0 : 0.0);
        QEvent buiten(QEvent::Leave);
        QCoreApplication::sendEvent(staal, &buiten);
        klok.totStilstand();
        QCOMPARE(staal->schaal(), gekozen ? Kleurstaal::gekozenSchaal : 1.0);
        QCOMPARE(staal->lift(), 0.0);
    }

    // Presets stored without an id, or sharing one, are each their own: a
    // click on one pill's delete mark, through the window, takes that preset only.
    void presetsZonderIdApart()
    {
        const QString opgeslagen = QStringLiteral(
            R"([{"name":"A","words":[]},{"name":"B","words":[]},{"name":"C","id":5,"words":[]},{"name":"D","id":5,"words":[]}])");
        Opstelling o({{QStringLiteral("qn_hlPresets"), opgeslagen}});
        const auto namen = [&o] {
            QStringList uit;
            for (const QJsonObject& p : o.staat.trefwoorden().trefwoordPresets.ongevolgd())
                uit << p.value("name").toString();
            return uit;
        };
        const auto pil = [&o](const QString& naam) -> PresetPil* {
            for (PresetPil* p : o.tab->presets()->pillen())
                if (p->inhoud().naam == naam)
                    return p;
            return nullptr;
        };
        QCOMPARE(o.tab->presets()->pillen().size(), 4);
        o.klikInVenster(pil("A")->wisKnop());
        QCOMPARE(namen(), (QStringList{"B", "C", "D"}));
        QTRY_COMPARE(o.tab->presets()->pillen().size(), 3);
        o.klikInVenster(pil("D")->wisKnop());
        QCOMPARE(namen(), (QStringList{"B", "C"}));
        const QJsonArray bewaard = QJsonDocument::fromJson(o.opgeslagen("qn_hlPresets").last().toUtf8()).array();
        QCOMPARE(bewaard.size(), 2);
        QVERIFY(JS::idTekst(bewaard[0].toObject().value("id")) != JS::idTekst(bewaard[1].toObject().value("id")));
    }
};

QN_TEST_MAIN(TstTrefwoordTab)
} // namespace tst_trefwoordtab
#include "tst_trefwoordtab.moc"
