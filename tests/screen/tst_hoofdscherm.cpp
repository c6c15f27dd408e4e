// The whole native main screen: its layers in their fixed order whatever order
// they came in, the folds across a restart, the root's dialogs and what they
// ask of the engine, and an operator's round of clicks through the window.
#include "controls/model/HintLaag.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/HintBallon.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "controls/view/TourDoel.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/LanInvoer.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "onboarding/view/TaalKnop.h"
#include "screen/model/OpdrachtTabel.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/IconenRechtsboven.h"
#include "screen/view/ModelDownloadScherm.h"
#include "screen/view/Randknoppen.h"
#include "screen/view/SchermFlits.h"
#include "settings/view/InstellingenLade.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/Zijbalk.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/BewaarPaneel.h"
#include "transcript/view/ExportVenster.h"
#include "transcript/view/NotitieSectie.h"
#include "transcript/view/TranscriptVlak.h"
#include "transcript/view/TrefferSectie.h"
#include "transcript/view/Zoekvak.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_hoofdscherm {

using namespace std::chrono_literals;
using Laag = Hoofdscherm::Laag;

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TxRegel regel(qint64 id, const QString& ch, const QString& tekst)
{
    TxRegel r;
    r.id = id;
    r.ch = ch;
    r.text = tekst;
    r.rx = double(id);
    return r;
}

// A screen state that has booted, over a store, and the main screen over it on
// a clock the test moves.
struct Scherm {
    HandKlok klok;
    TijdelijkeTaal taal{QStringLiteral("en")};
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    explicit Scherm(std::optional<QMap<QString, QString>> opslag = QMap<QString, QString>{}, QSize maat = Standplaats::kleinsteVenster())
    {
        staat = std::make_unique<SchermStaat>(SchermStaat::Opties{false, std::move(opslag)});
        // The tour was taken: these tests are about the screen under it.
        staat->rondleiding().afsluiten();
        staat->motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {}, nullptr);
        scherm->resize(maat);
        scherm->show();
        draai();
    }
    ~Scherm()
    {
        scherm.reset();
        staat.reset();
    }

    // A press and release through the window, as a real click arrives: the
    // widget on top at that point gets it.
    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        const QPoint p = w->mapTo(scherm.get(), plek.value_or(w->rect().center()));
        QTest::mouseClick(scherm->windowHandle(), Qt::LeftButton, {}, p);
        draai();
    }

    void verstrijk(double ms) { klok.verstrijk(ms); }

    // The numbers of the layers on screen, in the order they are stacked now.
    QList<int> gestapeld() const
    {
        QHash<QWidget*, int> nummer;
        for (const auto& [n, w] : scherm->lagen())
            nummer.insert(w, int(n));
        QList<int> uit;
        for (QObject* kind : scherm->children())
            if (auto* w = qobject_cast<QWidget*>(kind); w && nummer.contains(w) && !w->isHidden())
                uit.append(nummer.value(w));
        return uit;
    }

    BevestigDialoog* dialoogMet(const QString& titel) const;
};

BevestigDialoog* Scherm::dialoogMet(const QString& titel) const
{
    for (BevestigDialoog* d : alle<BevestigDialoog>(scherm.get()))
        if (d->isVisible() && d->inhoud().titel == titel)
            return d;
    return nullptr;
}

Knop* knopMet(QWidget* w, const QString& tekst)
{
    for (Knop* k : alle<Knop>(w))
        if (k->isVisibleTo(w) && k->text() == tekst)
            return k;
    return nullptr;
}

// The save panel answered with a path in a folder of the test, after a turn of
// the event loop as a real panel answers.
class PadPaneel : public BewaarPaneel {
public:
    QString pad;
    void vraag(const QString&, QWidget*, Antwoord a) override
    {
        QMetaObject::invokeMethod(qApp, [a, p = pad] { a(p); }, Qt::QueuedConnection);
    }
};

class TstHoofdscherm : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    QStringList paden() const
    {
        QStringList uit;
        for (const QJsonValue& v : m_motor->verzoeken())
            uit.append(v.toObject().value("path").toString());
        return uit;
    }
    QJsonObject body(const QString& pad) const
    {
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == pad)
                return QJsonDocument::fromJson(v.toObject().value("body").toString().toUtf8()).object();
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        SchermOpslag::zetModusVoorTest(true);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        m_motor.reset();
    }
    void init()
    {
        // A row that failed leaves no hint over the next.
        HintLaag::gedeeld().wis();
        QVERIFY(m_motor->wisVerzoeken());
    }

    // Layers lie by their number, whichever came first; the flash and the hint
    // never take the pointer from what lies under them.
    void lagenOpVolgorde_data()
    {
        QTest::addColumn<QList<int>>("aan");
        QTest::addColumn<QList<int>>("verwacht");
        QTest::newRow("lade, dan dialoog") << QList<int>{7, 8} << QList<int>{1, 2, 2, 7, 8};
        QTest::newRow("dialoog, dan lade") << QList<int>{8, 7} << QList<int>{1, 2, 2, 7, 8};
        QTest::newRow("export, dan showfiles") << QList<int>{6, 5} << QList<int>{1, 2, 2, 5, 6};
        // Of the drawer and the windows a command opens, the last to come lies on top.
        QTest::newRow("lade, dan showfiles") << QList<int>{7, 5} << QList<int>{1, 2, 2, 7, 5};
        QTest::newRow("lade, dan export") << QList<int>{7, 6} << QList<int>{1, 2, 2, 7, 6};
        QTest::newRow("showfiles, dan lade") << QList<int>{5, 7} << QList<int>{1, 2, 2, 5, 7};
        QTest::newRow("wissen komt onder de lade") << QList<int>{7, 4} << QList<int>{1, 2, 2, 4, 7};
        QTest::newRow("flits bovenop") << QList<int>{19, 11, 9} << QList<int>{1, 2, 2, 9, 11, 19};
        // Its language button is part of it, so Tab and the bus find the button in the layer on top.
        QTest::newRow("model download over the boot screen")
            << QList<int>{15, 14} << QList<int>{1, 2, 2, 14, 15};
        // The About card lies inside its clear layer: one layer of the stack.
        QTest::newRow("hint boven alles") << QList<int>{20, 19, 18, 14, 10}
                                          << QList<int>{1, 2, 2, 10, 14, 18, 19, 20};
        QTest::newRow("uitnodiging tussen boot en merk") << QList<int>{18, 17, 14}
                                                         << QList<int>{1, 2, 2, 14, 17, 18};
    }
    void lagenOpVolgorde()
    {
        QFETCH(QList<int>, aan);
        QFETCH(QList<int>, verwacht);
        // The flash's clocks stand still (the screen's animation clock is moved by hand): on a
        // slow machine it would be over before the layers are counted.
        HandPlanner planner;
        Scherm s;
        // The drawer and the showfile window hang themselves in; plain stand-ins here.
        auto* lade = new QWidget(s.scherm.get());
        auto* showfiles = new QWidget(s.scherm.get());
        for (QWidget* w : {lade, showfiles}) {
            w->hide();
            w->setGeometry(s.scherm->rect());
        }
        s.scherm->zetLaag(Laag::lade, [lade] { return lade; });
        s.scherm->zetLaag(Laag::showfiles, [showfiles] { return showfiles; });

        PanelenStaat& p = s.staat->panelen();
        for (int n : aan) {
            switch (n) {
            case 4: p.vraagWissen(); break;
            case 5: showfiles->show(); break;
            case 6: p.openExport(); break;
            case 7: lade->show(); break;
            case 8: p.stelVraag(DialoogVraag{"Vraag", "Tekst", std::nullopt, {"OK", Qt::black, [] {}}}); break;
            case 9: p.vraagNieuweSessie(); break;
            case 10: p.meldOntbrekendeApparaten(QList<PanelenStaat::OntbrekendApparaat>{{"MOTU 828", {"FOH"}}}); break;
            case 11: s.staat->opstart().vraagSessieKeuze(); break;
            case 14: s.staat->opstart().bootOpnieuw(); break;
            case 15:
                s.staat->motor().zetModelStatus(QJsonObject{});
                s.staat->motor().zetModelDownloadKlaar(false);
                break;
            case 17:
                LanInvoer::nodigUit(s.staat->lan(), {{"from_id", "mac-b"}, {"nonce", "n"}, {"code", "1"}});
                break;
            case 18: p.openMerk(); break;
            case 19: s.staat->trefwoorden().flitsScherm(QStringLiteral("#FF3B30")); break;
            case 20: HintLaag::gedeeld().toon(HintInfo{"Hint", "Tekst", QRectF(300, 300, 40, 20)}); break;
            }
            // Each in its own turn: a layer that came later must still go under.
            draai();
        }
        QCOMPARE(s.gestapeld(), verwacht);

        const QPoint midden = s.scherm->rect().center();
        if (aan.contains(19) || aan.contains(20)) {
            QWidget* onder = s.scherm->childAt(midden);
            QVERIFY(onder);
            QVERIFY(onder != s.scherm->schermFlits() && !s.scherm->schermFlits()->isAncestorOf(onder));
            QVERIFY(!dynamic_cast<HintBallon*>(onder));
        }
        HintLaag::gedeeld().wis();
    }

    // A resize moves the corner buttons and the strips, a fold moves the strips
    // frame by frame: none of it lifts them over a layer that is up, not even
    // until the screen's next restack (counted before the event loop turns).
    void verschuivenLaatLagenBoven_data()
    {
        QTest::addColumn<bool>("vouwen");
        QTest::newRow("window resized") << false;
        QTest::newRow("right panel folding") << true;
    }
    void verschuivenLaatLagenBoven()
    {
        QFETCH(bool, vouwen);
        Scherm s;
        s.staat->panelen().meldOntbrekendeApparaten(QList<PanelenStaat::OntbrekendApparaat>{{"MOTU 828", {"FOH"}}});
        if (vouwen)
            s.staat->panelen().wisselRechts();
        draai();
        const QList<int> verwacht{1, 2, 2, 10};
        QCOMPARE(s.gestapeld(), verwacht);
        if (vouwen) {
            for (int frame = 0; frame < 3; ++frame) {
                const int voor = s.scherm->randknoppen()->rechter()->x();
                s.verstrijk(HandKlok::frameMs);
                QVERIFY(s.scherm->randknoppen()->rechter()->x() != voor);
                QCOMPARE(s.gestapeld(), verwacht);
            }
        } else {
            const int voor = s.scherm->iconen()->x();
            s.scherm->resize(s.scherm->size() + QSize(60, 0));
            QCOMPARE(s.scherm->iconen()->x(), voor + 60);
            QCOMPARE(s.gestapeld(), verwacht);
        }
    }

    // While the model download screen shows, the language button stands in the
    // top trailing corner over it; a language picked there is the interface's
    // and the engine's, and the button goes with the screen.
    void taalKnopOverModelDownload()
    {
        Scherm s;
        QVERIFY(QTest::qWaitForWindowActive(s.scherm.get()));
        QVERIFY(!eerste<TaalKnop>(s.scherm.get()));
        s.staat->motor().zetModelStatus(QJsonObject{});
        s.staat->motor().zetModelDownloadKlaar(false);
        draai();
        QCOMPARE(s.gestapeld().last(), 15);
        TaalKnop* knop = eerste<TaalKnop>(s.scherm.get());
        QVERIFY(knop && knop->isVisible());
        QVERIFY(dynamic_cast<ModelDownloadScherm*>(knop->parentWidget()));
        QCOMPARE(knop->huidig(), "en");
        QCOMPARE(knop->geometry().topRight(), QPoint(s.scherm->width() - 1 - 14, 14));

        QVERIFY(wachtTotStil());
        QVERIFY(m_motor->wisVerzoeken());
        s.klik(knop);
        KeuzePopup* lijst = KeuzePopup::huidig();
        QVERIFY(lijst);
        QCOMPARE(lijst->bron(), knop);
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Down);
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Return);
        QCOMPARE(TaalStaat::gedeeld().ui(), "de");
        QTRY_COMPARE(eerste<TaalKnop>(s.scherm.get())->huidig(), "de");
        QCOMPARE(eerste<TaalKnop>(s.scherm.get())->geometry().right(), s.scherm->width() - 1 - 14);
        QVERIFY(wachtTotStil());
        QList<QJsonObject> configuraties;
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path") == QJsonValue("/configure"))
                configuraties << QJsonDocument::fromJson(v.toObject().value("body").toString().toUtf8()).object();
        QVERIFY(configuraties.contains(QJsonObject{{"lang", "en"}}));
        QVERIFY(configuraties.contains(QJsonObject{{"language", "de"}}));

        s.staat->motor().zetModelDownloadKlaar(true);
        draai();
        QTRY_VERIFY(!eerste<TaalKnop>(s.scherm.get()) || !eerste<TaalKnop>(s.scherm.get())->isVisible());
    }

    // The palette of a sidebar row floats over the columns, past the sidebar's
    // edge, and under every layer: a dialog that comes up lies over it.
    void paletTussenKolommenEnLagen()
    {
        Scherm s;
        s.staat->zijbalk().beginChatBewerken();
        draai();
        PaletVak* palet = eerste<PaletVak>(s.scherm.get());
        QVERIFY(palet && palet->isVisible());
        QCOMPARE(palet->parentWidget(), s.scherm.get());
        const QObjectList kinderen = s.scherm->children();
        QVERIFY(kinderen.indexOf(palet) > kinderen.indexOf(s.scherm->rij()));
        QVERIFY(kinderen.indexOf(palet) < kinderen.indexOf(s.scherm->iconen()));
        const QPoint midden = palet->geometry().center();
        QCOMPARE(s.scherm->childAt(midden), palet);

        s.staat->panelen().vraagWissen();
        draai();
        QWidget* boven = s.scherm->childAt(midden);
        QVERIFY(boven && boven != palet && !palet->isAncestorOf(boven));
        QCOMPARE(s.gestapeld(), (QList<int>{1, 2, 2, 4}));
    }

    // A fold moves the columns over 0.2 s with the strips on their edges, is
    // stored at once and is there again, at once, after a restart.
    void vouwenOverHerstart()
    {
        QSize maat(1180, 700);
        {
            Scherm s(QMap<QString, QString>{}, maat);
            Randknoppen* r = s.scherm->randknoppen();
            const QRect linksVoor = r->linker()->geometry();
            s.klik(r->linker());
            s.verstrijk(100);
            const int halverwege = s.scherm->rij()->links()->width();
            QVERIFY(halverwege < 208 && halverwege > 22);
            QVERIFY(r->linker()->geometry().left() < linksVoor.left());
            s.verstrijk(150);
            s.klik(r->rechter());
            s.verstrijk(250);
            QCOMPARE(s.scherm->rij()->links()->width(), 22);
            QCOMPARE(s.scherm->rij()->rechts()->width(), 22);
            QCOMPARE(s.scherm->rij()->midden()->width(), maat.width() - 44);
        }
        SchermOpslag::vergeetVoorTest();
        QCOMPARE(SchermOpslag::laad().value("qn_leftCollapsed"), QStringLiteral("1"));
        QCOMPARE(SchermOpslag::laad().value("qn_rightCollapsed"), QStringLiteral("1"));
        Scherm opnieuw(std::nullopt, maat);
        QCOMPARE(opnieuw.scherm->rij()->links()->width(), 22);
        QCOMPARE(opnieuw.scherm->rij()->rechts()->width(), 22);
        QVERIFY(opnieuw.scherm->iconen()->ingeklapt());
    }

    // Clearing the chat empties lines and messages and asks nothing of the
    // engine; "Don't save" starts a new session that also forgets the other
    // computers; "Save" without a showfile opens the showfile window first.
    void dialogenEnHunVerzoeken()
    {
        HandPlanner planner;
        Scherm s;
        SchermStaat& st = *s.staat;
        ontvangRegels(st.transcript(), st.ontvangst, {regel(1, "1", "Stand by cue 12"), regel(2, "1", "Go")});
        st.panelen().kiesFilter(QStringLiteral("1"));

        st.panelen().vraagWissen();
        draai();
        BevestigDialoog* wis = s.dialoogMet(QStringLiteral("Clear chat"));
        QVERIFY(wis);
        QVERIFY(wis->inhoud().tekst.contains(QStringLiteral("message")));
        // Whatever the screen asked on its own before the clear is not the clear's.
        QVERIFY(wachtTotStil());
        QVERIFY(m_motor->wisVerzoeken());
        s.klik(knopMet(wis, QStringLiteral("Clear")));
        QTRY_VERIFY(!st.panelen().bevestigWissen.ongevolgd());
        QVERIFY(st.transcript().tx.ongevolgd().isEmpty());
        QVERIFY(wachtTotStil());
        QVERIFY2(m_motor->verzoeken().isEmpty(), qPrintable(paden().join(' ')));

        // Escape closes without a choice.
        st.panelen().vraagNieuweSessie();
        draai();
        BevestigDialoog* nieuw = s.dialoogMet(QStringLiteral("Start new session"));
        QVERIFY(nieuw);
        QVERIFY(nieuw->inhoud().tekst.contains(QStringLiteral("other computers")));
        nieuw->setFocus();
        QTest::keyClick(nieuw, Qt::Key_Escape);
        QTRY_VERIFY(!st.panelen().bevestigNieuweSessie.ongevolgd());

        ontvangRegels(st.transcript(), st.ontvangst, {regel(3, "1", "Lights go")});
        st.panelen().vraagNieuweSessie();
        draai();
        nieuw = s.dialoogMet(QStringLiteral("Start new session"));
        QVERIFY(nieuw);
        s.klik(knopMet(nieuw, QStringLiteral("Don't save")));
        QTRY_VERIFY(!st.panelen().bevestigNieuweSessie.ongevolgd());
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList p = paden();
                return p.contains("/session/new") && p.contains("/configure") && p.contains("/lan/forget_all")
                    && p.contains("/lan/settings");
            },
            ruimeWacht));
        QVERIFY(st.transcript().tx.ongevolgd().isEmpty());
        QCOMPARE(st.panelen().filter.ongevolgd(), QStringLiteral("all"));
        QCOMPARE(body("/lan/settings"), (QJsonObject{{"share", false}}));

        st.panelen().vraagNieuweSessie();
        draai();
        s.klik(knopMet(s.dialoogMet(QStringLiteral("Start new session")), QStringLiteral("Save")));
        QTRY_VERIFY(st.showfiles().showfilesOpen.ongevolgd());
        QVERIFY(st.showfiles().nieuweSessieNaOpslaan());
        QVERIFY(!st.panelen().bevestigNieuweSessie.ongevolgd());
        // The save path asked nothing of the engine yet.
        QCOMPARE(paden().count("/session/new"), 1);

        // The top bar's showfile button closes the window as every other way
        // out does: the mark goes with it, so a later save cannot wipe the session.
        draai();
        const QList<const OpdrachtRij*> rij = IconenRechtsboven::rij();
        const auto plek = std::find_if(rij.begin(), rij.end(),
                                       [](const OpdrachtRij* r) { return r->opdracht == Opdracht::showfiles; });
        QVERIFY(plek != rij.end());
        Knop* showfileKnop = s.scherm->iconen()->knoppen().value(int(plek - rij.begin()));
        QVERIFY(showfileKnop && showfileKnop->isVisible());
        s.klik(showfileKnop);
        QTRY_VERIFY(!st.showfiles().showfilesOpen.ongevolgd());
        QVERIFY(!st.showfiles().nieuweSessieNaOpslaan());
        QCOMPARE(paden().count("/session/new"), 1);
    }

    // An operator's round: filter on a channel and clear it from the top bar,
    // search and step, fold and unfold the right panel, write a note and jump
    // to a keyword hit, all by clicks and keys through the window.
    void gebruikersRonde()
    {
        HandPlanner planner;
        const QString weergave = QStringLiteral(R"({"showKeywordHits":true,"showQuickNotes":true})");
        Scherm s(QMap<QString, QString>{{"qn_settings", weergave}}, {1280, 760});
        SchermStaat& st = *s.staat;
        st.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "REG", "#4F8EF7", true},
                                                           {"2", "Geluid", "GEL", "#3FB68B", true}});
        QList<TxRegel> tx;
        for (qint64 id = 1; id <= 40; ++id)
            tx.append(regel(id, id % 2 ? "1" : "2", id % 10 == 0 ? QStringLiteral("Stand by cue %1").arg(id) : QStringLiteral("Line")));
        ontvangRegels(st.transcript(), st.ontvangst, tx);
        // Line 10's hit; the group goes again, the hit stays listed.
        const QList<QJsonObject> groepen = st.trefwoorden().trefwoordGroepenRuw.ongevolgd();
        st.trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{"name", "Cues"}, {"words", QJsonArray{"cue"}}}});
        st.trefwoorden().registreerTreffer("1", tx.at(9).text, QStringLiteral("20:14:10"), 10);
        st.trefwoorden().trefwoordGroepenUitRuw(groepen);
        draai();

        // Filter on a channel from the sidebar, then clear it with the pill.
        Zijbalk* zij = s.scherm->rij()->links()->zijbalk();
        QTRY_VERIFY(zij->rij("root|1") && zij->rij("root|1")->isVisible());
        s.klik(zij->rij("root|1"), QPoint(30, zij->rij("root|1")->height() / 2));
        planner.verstrijk(250ms);
        QCOMPARE(st.panelen().filter.ongevolgd(), QStringLiteral("1"));
        draai();
        FilterPil* pil = s.scherm->rij()->midden()->bovenbalk()->pil();
        QTRY_VERIFY(pil->isVisible());
        s.klik(pil);
        QCOMPARE(st.panelen().filter.ongevolgd(), QStringLiteral("all"));

        // Search from the top-right button, type, step.
        Knop* zoek = s.scherm->iconen()->knoppen().value(0);
        QVERIFY(zoek);
        s.klik(zoek);
        QVERIFY(st.panelen().zoekOpen.ongevolgd());
        Zoekvak* vak = s.scherm->rij()->midden()->zoekvak();
        QTRY_VERIFY(vak->isVisible());
        QTest::keyClicks(vak->veld(), QStringLiteral("cue"));
        QCOMPARE(st.panelen().zoekterm.ongevolgd(), QStringLiteral("cue"));
        const qint64 eerst = st.panelen().zoekIndex.ongevolgd();
        QTest::keyClick(vak->veld(), Qt::Key_Return);
        QCOMPARE(st.panelen().zoekIndex.ongevolgd(), eerst + 1);
        QTest::keyClick(vak->veld(), Qt::Key_Escape);
        draai();

        // Fold the right panel: the buttons fold into the more button; unfold.
        s.klik(s.scherm->randknoppen()->rechter());
        s.verstrijk(250);
        draai();
        QVERIFY(s.scherm->iconen()->ingeklapt());
        QVERIFY(s.scherm->iconen()->meerKnop());
        s.klik(s.scherm->randknoppen()->rechter());
        s.verstrijk(250);
        draai();
        QVERIFY(!s.scherm->iconen()->ingeklapt());

        // A quick note.
        auto* notities = eerste<NotitieSectie>(s.scherm.get());
        QVERIFY(notities);
        QTRY_VERIFY(notities->invoer()->isVisible());
        s.klik(notities->invoer());
        QTest::keyClicks(notities->invoer(), QStringLiteral("Pyro ready"));
        QTest::keyClick(notities->invoer(), Qt::Key_Return);
        QCOMPARE(st.notities().snelNotities.ongevolgd().size(), 1);

        // Jump to the hit's line.
        auto* treffers = eerste<TrefferSectie>(s.scherm.get());
        QVERIFY(treffers);
        QTRY_COMPARE(treffers->rijen().size(), 1);
        QTRY_VERIFY(treffers->rijen().at(0)->isVisible() && treffers->rijen().at(0)->height() > 0);
        s.klik(treffers->rijen().at(0));
        planner.verstrijk(st.tijden.sprongStap);
        QVERIFY(st.feed().sprong.ongevolgd() && st.feed().sprong.ongevolgd()->regel == 10);
    }

    // Each target of the tour arrives with a frame inside the column or row it
    // marks a part of; the drawer's targets only while the drawer is open.
    void tourDoelen()
    {
        const QString weergave = QStringLiteral(R"({"showKeywordHits":true,"showQuickNotes":true})");
        Scherm s(QMap<QString, QString>{{"qn_settings", weergave}}, {1280, 760});
        SchermStaat& st = *s.staat;
        st.zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "REG", "#4F8EF7", true},
                                                           {"2", "Geluid", "GEL", "#3FB68B", true}});
        ontvangRegels(st.transcript(), st.ontvangst, {regel(1, "1", QStringLiteral("Stand by")), regel(2, "2", QStringLiteral("Go"))});
        const auto doelen = [&s] { return TourDoel::verzamel(s.scherm.get(), s.scherm.get()); };
        // Each id with the one whose frame holds it; none: the screen.
        const QList<std::pair<QString, QString>> binnen = {
            {"sidebar", ""},          {"merk", "sidebar"},         {"side-kop", "sidebar"},
            {"ch", "sidebar"},        {"ch-2", "sidebar"},         {"chat-rij", "sidebar"},
            {"side-add-row", "sidebar"}, {"add-channel-btn", "side-add-row"}, {"add-group-btn", "side-add-row"},
            {"main", ""},             {"feed", "main"},            {"chat-bar", "main"},
            {"regel", "feed"},        {"live-pil", ""},            {"knoppen", ""},
            {"qnsearch", "knoppen"},  {"export-btn", "knoppen"},   {"bewaar-btn", "knoppen"},
            {"nieuw-btn", "knoppen"}, {"wis-btn", "knoppen"},      {"settings-btn", "knoppen"},
            {"right-panel", ""},      {"paneel-sessie", "right-panel"}, {"momenten", "right-panel"},
            {"sec-fill", "momenten"}, {"sec-fill-notities", "momenten"},
        };
        // The ids missing or out of place after the next frame.
        const auto misplaatst = [&](const QList<std::pair<QString, QString>>& lijst) {
            s.verstrijk(20);
            const QMap<QString, QRect> d = doelen();
            QStringList uit;
            for (const auto& [id, ouder] : lijst) {
                const QRect rond = ouder.isEmpty() ? s.scherm->rect() : d.value(ouder);
                if (!d.contains(id) || !rond.contains(d.value(id)))
                    uit << id;
            }
            return uit;
        };
        QTRY_COMPARE(misplaatst(binnen).join(u' '), QString());
        QVERIFY(!doelen().contains(QStringLiteral("lade")));

        st.opdrachten().openInstellingen(LadePagina::weergave);
        s.verstrijk(1000);
        QTRY_VERIFY(s.scherm->lade() && s.scherm->lade()->getoond());
        QList<std::pair<QString, QString>> lade = {{"lade", ""}};
        for (const char* pagina :
             {"systeem", "weergave", "audio", "woordenschat", "netwerk", "opslag", "sneltoetsen", "info"})
            lade.append({QStringLiteral("nav-") + QLatin1String(pagina), QStringLiteral("lade")});
        for (const char* tab : {"chat", "transcript", "kanaalgroep", "trefwoorden"})
            lade.append({QStringLiteral("subnav-") + QLatin1String(tab), QStringLiteral("lade")});
        QTRY_COMPARE(misplaatst(lade).join(u' '), QString());

        st.lade().sluitZonderVragen();
        s.verstrijk(1000);
        QTRY_VERIFY(!doelen().contains(QStringLiteral("lade")));
        QVERIFY(!doelen().contains(QStringLiteral("nav-systeem")));
    }

    // From the export button through the sheet to the file, once per format:
    // the file holds exactly what the engine answered for the sheet's query.
    void exportVanuitHetScherm()
    {
        QVERIFY(m_motor->post(QStringLiteral("/_sim/emit"),
                              QJsonObject{{"type", "result"}, {"ch", "1"}, {"text", "Licht 14 go"}, {"mid", 7}})
                    .status
                == 200);
        QTemporaryDir map;
        PadPaneel paneel;
        BewaarPaneel::zet(&paneel);
        Scherm s;
        Knop* exportKnop = nullptr;
        for (Knop* k : s.scherm->iconen()->knoppen())
            if (k->objectName() == QLatin1String("export-btn"))
                exportKnop = k;
        QVERIFY(exportKnop);
        for (const QString& format : {QStringLiteral("txt"), QStringLiteral("srt"), QStringLiteral("json"), QStringLiteral("csv"),
                                      QStringLiteral("ptmarkers")}) {
            s.klik(exportKnop);
            ExportVenster* blad = s.scherm->exportHouder()->venster();
            QVERIFY(blad);
            QTRY_VERIFY(blad->isVisible());
            blad->zetFormat(format);
            const QByteArray verwacht = m_motor->get(QStringLiteral("/export?") + blad->exportQuery()).body;
            QVERIFY2(!verwacht.isEmpty(), qPrintable(format));
            paneel.pad = map.filePath(QStringLiteral("uit.") + format);
            s.klik(blad->exportKnop());
            QTRY_VERIFY2(QFile::exists(paneel.pad), qPrintable(format));
            QFile f(paneel.pad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), verwacht);
            QVERIFY(!s.staat->panelen().exportOpen.ongevolgd());
            QVERIFY(!s.staat->panelen().dialoog.ongevolgd());
        }
        BewaarPaneel::zet(nullptr);
    }
};

QN_TEST_MAIN(TstHoofdscherm)
} // namespace tst_hoofdscherm
#include "tst_hoofdscherm.moc"
