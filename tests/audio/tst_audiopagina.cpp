// The audio page in the settings drawer over the live main screen, against the
// stand-in engine: a set-up made, saved and taken by the sidebar; the drawer's
// flags following edits and scrolling; Escape's order; what leaving the page
// sends and keeps; the page's save in the drawer after the page is gone;
// reading aloud switched on while the voices still have to come.
#include "audio/model/AudioModel.h"
#include "audio/view/AudioBulkBalk.h"
#include "audio/view/AudioKnoppen.h"
#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "audio/view/GateMeter.h"
#include "audio/view/AudioPagina.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "audio/view/MatrixTab.h"
#include "audio/view/MeldUitvoerSectie.h"
#include "audio/view/TtsKaart.h"
#include "audio/view/VoorleesSectie.h"
#include "controls/view/FoutRegel.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/KeuzePopup.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/Knop.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Segment.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/Standplaats.h"
#include "texts/Teksten.h"
#include "kit/AudioInvoer.h"
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Ingekort.h"
#include "kit/Proefhub.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "look/TekstZetsel.h"
#include "models/model/Stemmen.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "settings/view/AudioZweefbalk.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/PaginaVlak.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_audiopagina {

using namespace std::chrono_literals;

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QJsonObject spreker(const QString& naam, int ch)
{
    return {{"name", naam}, {"device_index", 1}, {"device_name", "Mackie Onyx 8"}, {"device_sr", 48000},
            {"input_channel", ch}};
}

// The main screen over a state in English, the stand-in engine behind it, on a clock the test moves.
struct Scherm {
    TijdelijkThuis thuis;
    HandPlanner planner;
    HandKlok klok;
    StandIn motor;
    std::unique_ptr<RuweStroom> stroom;
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    // Speakers the engine holds before the screen comes up; the hub the voices come from.
    explicit Scherm(const QJsonArray& sprekers = {}, QSize maat = Standplaats::kleinsteVenster(), const QUrl& stemmenHub = {})
    {
        QVERIFY(motor.start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        if (!sprekers.isEmpty())
            QCOMPARE(motor.post("/configure", QJsonObject{{"speakers", sprekers}}).status, 200);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        // A store where the tour was taken: the welcome card would lie over the page.
        SchermStaat::Opties opties{false, QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}};
        opties.stemmenHub = stemmenHub;
        staat = std::make_unique<SchermStaat>(std::move(opties));
        // The engine's greeting on its event stream brings its configuration.
        stroom = std::make_unique<RuweStroom>(motor.poort());
        QVERIFY(stroom->open());
        const std::optional<QJsonObject> config = stroom->wachtOpType("config");
        QVERIFY(config);
        staat->verwerkGebeurtenis(*config);
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {});
        scherm->resize(maat);
        scherm->show();
        QVERIFY(QTest::qWaitForWindowExposed(scherm.get()));
        scherm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(scherm.get()));
        draai();
    }
    ~Scherm()
    {
        scherm.reset();
        staat.reset();
        zetMotorBasisURL({});
    }

    LadeStaat& l() { return staat->lade(); }
    InstellingenLade* lade() const { return scherm->lade(); }
    AudioPagina* pagina() const
    {
        return lade() ? dynamic_cast<AudioPagina*>(lade()->paginaVlak()->pagina()) : nullptr;
    }

    // The drawer open on the audio page, its motion done and the devices in.
    AudioPagina* open()
    {
        staat->opdrachten().openInstellingen(LadePagina::audio);
        rust();
        AudioPagina* p = pagina();
        if (p && !QTest::qWaitFor([p] { return !p->model().apparaten().invoer.ongevolgd().isEmpty(); }, ruimeWacht))
            qWarning("no device list came");
        return p;
    }

    void rust()
    {
        draai();
        klok.verstrijk(InstellingenLade::toonDuur + InstellingenLade::verbergDuur);
        draai();
    }

    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        const QPoint p = w->mapTo(scherm.get(), plek.value_or(w->rect().center()));
        QTest::mouseClick(scherm->windowHandle(), Qt::LeftButton, {}, p);
        draai();
    }

    // Escape as the window's key route gives it on: to the layer on top.
    void esc() { Laagstapel::escape(Laagstapel::boven(scherm.get())); }

    // Goes to another page of the drawer and waits until the audio page is gone.
    void verlaat()
    {
        l().kiesInstellingenPagina(QStringLiteral("systeem"));
        rust();
        QTRY_VERIFY(!pagina());
    }

    // The JSON bodies of the requests to one path, in the order the engine took them.
    QList<QJsonObject> bodies(const QString& pad)
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : motor.verzoeken()) {
            const QJsonObject r = v.toObject();
            if (r.value("path").toString() == pad)
                uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
        }
        return uit;
    }
};

// A setting of the page the engine may refuse: what its control shows, the
// change made as the control makes it, and the line where the page says so.
struct Weigering {
    const char* naam;
    const char* pad;
    std::function<void(Scherm&, AudioPagina&)> voor; // none: nothing to set up
    std::function<QJsonValue(AudioPagina&)> getoond;
    std::function<void(AudioPagina&)> doe;
    std::function<FoutRegel*(AudioPagina&)> regel;
};

const QList<Weigering>& weigeringen()
{
    static const QList<Weigering> lijst{
        {"the alert output",
         "/configure",
         {},
         [](AudioPagina& p) { return QJsonValue(eerste<MeldUitvoerSectie>(&p)->apparaatLijst()->inhoud().gekozen); },
         [](AudioPagina& p) { p.model().uitvoer().zetMeldApparaat(QStringLiteral("2")); },
         [](AudioPagina& p) { return eerste<MeldUitvoerSectie>(&p)->foutRegel(); }},
        {"a sender's read-aloud",
         "/configure",
         [](Scherm&, AudioPagina& p) {
             AudioInvoer::zetVoorlezen(p.model().uitvoer(), true);
             QTRY_VERIFY(!eerste<VoorleesSectie>(&p)->kaarten().isEmpty());
         },
         [](AudioPagina& p) {
             QJsonObject uit;
             const QMap<QString, QJsonObject> tts = p.model().uitvoer().chatTts.ongevolgd();
             for (auto it = tts.begin(); it != tts.end(); ++it)
                 uit.insert(it.key(), it.value());
             return QJsonValue(uit);
         },
         [](AudioPagina& p) {
             p.model().uitvoer().zetChatTts(eerste<VoorleesSectie>(&p)->kaarten().first()->sleutel(), {{"enabled", true}});
         },
         [](AudioPagina& p) { return eerste<VoorleesSectie>(&p)->afzenderFout(); }},
        {"reading aloud switched off",
         "/configure",
         [](Scherm& s, AudioPagina& p) {
             // The engine must hold it on before the refusal: its answer comes in first.
             p.model().uitvoer().zetVoorlezen(true);
             QVERIFY(wachtTotStil());
             s.rust();
             QVERIFY(s.staat->motor().rawConfig.ongevolgd().value("tts_enabled") == QJsonValue(true));
         },
         [](AudioPagina& p) { return QJsonValue(eerste<VoorleesSectie>(&p)->schakelaar()->aan()); },
         [](AudioPagina& p) { p.model().uitvoer().zetVoorlezen(!p.model().uitvoer().ttsAan.ongevolgd()); },
         [](AudioPagina& p) { return eerste<VoorleesSectie>(&p)->schakelFout(); }},
        {"a gate threshold dragged",
         "/gate",
         [](Scherm&, AudioPagina& p) { QTRY_VERIFY_WITH_TIMEOUT(p.model().drempels().niveaus.ongevolgd().contains("Anna"), ruimeWacht); },
         [](AudioPagina& p) { return QJsonValue(p.model().drempels().drempel("Anna")); },
         [](AudioPagina& p) { p.model().sleepGate("Anna", false, true, -30); },
         [](AudioPagina& p) { return p.gateFout(); }},
        {"the devices tab",
         "/configure",
         [](Scherm& s, AudioPagina& p) {
             p.model().selectie().kiesTab(QStringLiteral("apparaten"));
             s.rust();
             QTRY_VERIFY(p.apparatenTab() && p.apparatenTab()->kaart("Mackie Onyx 8"));
         },
         [](AudioPagina& p) { return QJsonValue(ApInfo::naarConfig(p.model().apparaten().ap.ongevolgd())); },
         [](AudioPagina& p) { p.apparatenTab()->wisselVerborgen(QStringLiteral("Mackie Onyx 8")); },
         [](AudioPagina& p) { return p.apparatenTab()->foutRegel(); }},
    };
    return lijst;
}

// Where w stands in the visible part of the drawer's page, and whether all of it is there.
bool inZicht(const Scherm& s, const QWidget* w)
{
    QWidget* zicht = s.lade()->paginaVlak()->scroll()->viewport();
    return w->isVisible() && zicht->rect().contains(QRect(w->mapTo(zicht, QPoint(0, 0)), w->size()));
}

QStringList kanaalNamen(const QList<ZijbalkStaat::Kanaal>& kanalen)
{
    QStringList uit;
    for (const ZijbalkStaat::Kanaal& k : kanalen)
        uit << k.naam;
    return uit;
}

class TstAudioPagina : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }
    // Pages open on the tab chosen last in the program: each test starts on the list.
    void init()
    {
        Beginstand::herstel();
        AudioSelectie::laatsteTab = QStringLiteral("lijst");
    }
    void cleanup() { Beginstand::herstel(); }

    // Three speakers added, named in their fields and put on the mixer's
    // inputs; Save & start sends them, the engine's answer on its event stream
    // brings them into the sidebar, and the page has nothing unsaved left.
    void opslaanEnStarten()
    {
        Scherm s;
        RuweStroom& stroom = *s.stroom;
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QVERIFY(!s.l().audioVuil());
        QVERIFY(!p->opslaanKnop()->isEnabled() || !s.l().audioKanOpslaan());
        const QStringList namen{"Anna", "Bob", "Cleo"};
        for (int i = 0; i < namen.size(); ++i) {
            s.klik(p->toevoegKnop());
            QCOMPARE(m.rijen.ongevolgd().size(), i + 1);
            const int id = m.rijen.ongevolgd().last().id;
            QTRY_VERIFY(p->lijst()->rij(id));
            QLineEdit* veld = p->lijst()->rij(id)->naamVeld()->veld();
            QTRY_VERIFY(veld->hasFocus());
            QTest::keyClicks(veld, namen.at(i));
            QTest::keyClick(veld, Qt::Key_Return);
            // Without a device there are no inputs to choose from.
            if (i == 0) {
                s.klik(p->lijst()->rij(id)->ingangKnop());
                QVERIFY(!m.selectie().menuOpen.ongevolgd());
            }
            m.kiesApparaat(id, QStringLiteral("1"));
            m.kiesKanaal(id, i);
        }
        draai();
        QVERIFY(s.l().audioVuil());
        QVERIFY(s.l().audioKanOpslaan());
        // Named and on a device: nobody to warn about.
        QVERIFY(!p->waarschuwing()->isVisible());
        // Each column head stands over its column of the rows.
        KanaalRij* rij = p->lijst()->rij(m.rijen.ongevolgd().first().id);
        const auto links = [p](const QWidget* w) { return w->mapTo(p, QPoint(0, 0)).x(); };
        QCOMPARE(links(p->koppen().at(0)), links(rij->naamVeld()));
        QCOMPARE(links(p->koppen().at(1)), links(rij->apparaatKnop()));
        QCOMPARE(links(p->koppen().at(2)), links(rij->ingangKnop()));
        const int vanaf = stroom.gebeurtenissen().size();
        s.klik(p->opslaanKnop());
        QTRY_VERIFY_WITH_TIMEOUT(!s.bodies("/configure").isEmpty(), ruimeWacht);
        QStringList gestuurd;
        for (const QJsonValue& v : s.bodies("/configure").last().value("speakers").toArray())
            gestuurd << v.toObject().value("name").toString();
        QCOMPARE(gestuurd, namen);
        const std::optional<QJsonObject> echo = stroom.wachtOpType("config", vanaf);
        QVERIFY(echo);
        s.staat->verwerkGebeurtenis(*echo);
        QTRY_COMPARE(kanaalNamen(s.staat->zijbalk().kanalen.ongevolgd()), namen);
        QTRY_VERIFY(!s.l().audioVuil());
        QTRY_VERIFY(p->bewaardTeken()->isVisible());
        QVERIFY(!p->hint()->isVisible());
        // Each row's dot takes its speaker's colour once the sidebar holds it.
        for (const AudioModel::Rij& r : m.rijen.ongevolgd()) {
            QVERIFY(m.rijKleur(r) != Kleur::fg3());
            QTRY_COMPARE(p->lijst()->rij(r.id)->stip(), m.rijKleur(r));
        }
    }

    // Escape in a name field ends that edit: the old name stays, nothing goes
    // to the engine and the drawer stays; the next Escape is the drawer's.
    // The field takes the keyboard as it opens: the keys go to the window.
    void naamveldEscape_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::newRow("device input") << "ingang";
        QTest::newRow("channel, nothing unsaved") << "kanaal";
        QTest::newRow("channel, other edits unsaved") << "kanaalVuil";
    }
    void naamveldEscape()
    {
        QFETCH(QString, veld);
        Scherm s({spreker("Anna", 0), spreker("Bob", 1)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 2);
        const int anna = m.rijen.ongevolgd().at(0).id;
        if (veld == "kanaalVuil") {
            m.hernoem(m.rijen.ongevolgd().at(1).id, QStringLiteral("Bert"));
            QTRY_VERIFY(s.l().audioVuil());
        }
        const ApparaatRegels::ApMap apVoor = m.apparaten().ap.ongevolgd();
        SFInvoer* invoer = nullptr;
        std::function<bool()> veldWeg;
        if (veld == "ingang") {
            s.klik(p->tabs()->knop(QStringLiteral("apparaten")));
            QTRY_VERIFY(p->apparatenTab());
            ApparatenTab* tab = p->apparatenTab();
            const QString dev = m.apparaten().invoer.ongevolgd().first().naam;
            QTRY_VERIFY(tab->kaart(dev));
            if (!tab->open.ongevolgd().contains(dev))
                tab->wisselOpen(dev);
            ApparaatKaart* kaart = tab->kaart(dev);
            QTRY_VERIFY(!kaart->rijen().isEmpty() && kaart->openDeel()->isVisible());
            s.rust();
            IngangRij* rij = kaart->rijen().first();
            s.lade()->paginaVlak()->scroll()->ensureWidgetVisible(rij, 0, 40);
            draai();
            s.klik(rij->naamKnop());
            QTRY_VERIFY(rij->naamVeld());
            invoer = rij->naamVeld();
            veldWeg = [rij] { return !rij->naamVeld(); };
        } else {
            KanaalRij* rij = p->lijst()->rij(anna);
            s.klik(rij->naamLabel());
            QTRY_VERIFY(rij->naamVeld()->isVisible());
            invoer = rij->naamVeld();
            veldWeg = [rij] { return !rij->naamVeld()->isVisible(); };
        }
        QPointer<QLineEdit> lijn = invoer->veld();
        QTRY_VERIFY(lijn->hasFocus());
        QVERIFY(s.motor.wisVerzoeken());
        QTest::keyClick(s.scherm->windowHandle(), 'z');
        QTest::keyClick(s.scherm->windowHandle(), 'z');
        QVERIFY(lijn->text().endsWith(QStringLiteral("zz")));

        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(veldWeg());
        draai();
        QVERIFY(s.l().instellingenOpen());
        QVERIFY(!s.staat->panelen().dialoog.ongevolgd());
        QCOMPARE(m.rijen.ongevolgd().at(0).naam, QStringLiteral("Anna"));
        QCOMPARE(m.apparaten().ap.ongevolgd(), apVoor);
        QVERIFY(wachtTotStil());
        QVERIFY(s.bodies("/configure").isEmpty());

        s.esc();
        s.rust();
        QVERIFY(!s.l().instellingenOpen() || s.staat->panelen().dialoog.ongevolgd().has_value());
    }

    // The drawer's flags follow the page: an edit makes it unsaved, the save
    // bar scrolled out of sight asks for the floating one and scrolled back
    // lets it go; leaving the page clears both.
    void vlaggenVolgenBewerkenEnScrollen()
    {
        QJsonArray sprekers;
        for (int i = 0; i < 14; ++i)
            sprekers.append(spreker(QStringLiteral("Spreker %1").arg(i + 1), i % 8));
        Scherm s(sprekers, Standplaats::kleinsteVenster());
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 14);
        draai();
        QScrollBar* balk = s.lade()->paginaVlak()->scroll()->verticalScrollBar();
        QVERIFY(balk->maximum() > 0);
        QVERIFY(!s.l().audioVuil());
        QVERIFY(!s.l().audioZweefbalk());
        // The save bar lies below the fold at the top of the page.
        QVERIFY(!p->opslaanZichtbaar());

        m.hernoem(m.rijen.ongevolgd().first().id, QStringLiteral("Anna"));
        QTRY_VERIFY(s.l().audioVuil());
        QTRY_VERIFY(s.l().audioZweefbalk());
        balk->setValue(balk->maximum());
        QTRY_VERIFY(p->opslaanZichtbaar());
        QTRY_VERIFY(!s.l().audioZweefbalk());
        QVERIFY(s.l().audioVuil());
        balk->setValue(0);
        QTRY_VERIFY(s.l().audioZweefbalk());

        // Undone: nothing unsaved, no floating bar, wherever the page stands.
        m.hernoem(m.rijen.ongevolgd().first().id, QStringLiteral("Spreker 1"));
        QTRY_VERIFY(!s.l().audioVuil());
        QTRY_VERIFY(!s.l().audioZweefbalk());

        m.hernoem(m.rijen.ongevolgd().first().id, QStringLiteral("Anna"));
        QTRY_VERIFY(s.l().audioZweefbalk());
        p->hide();
        QVERIFY(!s.l().audioVuil());
        QVERIFY(!s.l().audioZweefbalk());
        QVERIFY(!s.l().paginaModel(LadePagina::audio));
    }

    // Hundreds of speakers: every row keeps its height, the drawer scrolls to
    // the last one, and only the rows in sight (and a few beyond) are built,
    // wherever the page stands.
    void veleSprekers()
    {
        constexpr int aantal = 300;
        QJsonArray sprekers;
        for (int i = 0; i < aantal; ++i)
            sprekers.append(spreker(QStringLiteral("Spreker %1").arg(i + 1), i % 8));
        Scherm s(sprekers);
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), aantal);
        draai();
        KanaalLijst* lijst = p->lijst();
        WebScroll* rol = s.lade()->paginaVlak()->scroll();
        QScrollBar* balk = rol->verticalScrollBar();
        const int rijHoogte = lijst->rij(m.rijen.ongevolgd().first().id)->height();
        QVERIFY(rijHoogte >= 32);
        QCOMPARE(lijst->height(), aantal * (rijHoogte + KanaalLijst::tussenRuimte) - KanaalLijst::tussenRuimte
                                      + KanaalLijst::onderMarge);
        const int inZicht = rol->viewport()->height() / rijHoogte + 2 * KanaalLijst::extraRijen + 2;
        const auto gebouwd = [&] {
            int n = 0;
            for (const AudioModel::Rij& r : m.rijen.ongevolgd())
                if (KanaalRij* rij = lijst->rij(r.id); rij && rij->isVisible()) {
                    ++n;
                    if (rij->height() != rijHoogte)
                        return -1;
                }
            return n;
        };
        QVERIFY(gebouwd() > 0);
        QVERIFY2(gebouwd() <= inZicht, qPrintable(QString::number(gebouwd())));

        for (const int waarde : {balk->maximum() / 2, balk->maximum()}) {
            balk->setValue(waarde);
            draai();
            QVERIFY(gebouwd() > 0);
            QVERIFY2(gebouwd() <= inZicht, qPrintable(QString::number(gebouwd())));
        }
        // The last row stands in sight and takes a click through the window.
        const int laatste = m.rijen.ongevolgd().last().id;
        KanaalRij* rij = lijst->rij(laatste);
        QVERIFY(rij);
        const QRect vak(rij->mapTo(rol->viewport(), QPoint(0, 0)), rij->size());
        QVERIFY(rol->viewport()->rect().contains(vak));
        s.klik(rij, QPoint(4, rij->height() / 2));
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{laatste});

        // The arrows bring the row they move to into sight.
        balk->setValue(0);
        draai();
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Up);
        draai();
        const int vorige = m.rijen.ongevolgd().at(aantal - 2).id;
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{vorige});
        QVERIFY(lijst->rij(vorige));
        QVERIFY(rol->viewport()->rect().contains(
            QRect(lijst->rij(vorige)->mapTo(rol->viewport(), QPoint(0, 0)), lijst->rij(vorige)->size())));
    }

    // A long show's speakers, three of them without audio, in the drawer of a
    // window at its least and at a show's size: the notice about them gets its
    // whole wrapped text's height at the width it stands in.
    void meldingZonderAudioHeel_data()
    {
        QTest::addColumn<QSize>("venster");
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"en", "de"})
            for (const QSize venster : Standplaats::vensters())
                QTest::addRow("%dx%d %s", venster.width(), venster.height(), taal) << venster << QString::fromLatin1(taal);
    }
    void meldingZonderAudioHeel()
    {
        QFETCH(QSize, venster);
        QFETCH(QString, taal);
        constexpr int aantal = 64;
        QJsonArray sprekers;
        for (int i = 1; i <= aantal; ++i) {
            QJsonObject sp = spreker(QStringLiteral("Spreker %1").arg(i), i % 8);
            if (i == 49 || i == 56 || i == 63)
                sp = QJsonObject{{"name", QStringLiteral("Spreker %1").arg(i)}};
            sprekers.append(sp);
        }
        Scherm s(sprekers, venster);
        const TijdelijkeTaal t(taal);
        AudioPagina* p = s.open();
        QVERIFY(p);
        QTRY_COMPARE(p->model().rijen.ongevolgd().size(), aantal);
        s.rust();
        // A gate the engine refuses opens a line in the list above the notice.
        QCOMPARE(s.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/gate", 500}}}}).status, 200);
        p->model().sleepGate(QStringLiteral("Spreker 1"), false, true, -30);
        s.planner.verstrijk(AudioDrempels::gateWacht);
        QTRY_VERIFY_WITH_TIMEOUT(p->gateFout()->isVisible(), ruimeWacht);
        s.rust();
        TekstBlok* melding = p->waarschuwingTekst();
        QTRY_VERIFY(melding->isVisible());
        QVERIFY(melding->woorden().contains(QStringLiteral("Spreker 63")));
        QVERIFY(p->width() <= s.lade()->paginaVlak()->scroll()->viewport()->width());
        QVERIFY(melding->heightForWidth(melding->width()) > melding->fontMetrics().height());
        QCOMPARE(melding->height(), melding->heightForWidth(melding->width()));
    }

    // Escape in the drawer closes an open dropdown of the page first and keeps
    // the selection; the next one lets go of the selection and goes on to close
    // the drawer.
    // A save the engine leaves unanswered says so and asks to try again, with
    // or without the event stream: the request went, so it is no lost connection.
    void opslaanZonderAntwoord_data()
    {
        QTest::addColumn<bool>("verbonden");
        QTest::addColumn<QString>("melding");
        QTest::newRow("engine connected") << true << "audioConfig.geenAntwoord";
        QTest::newRow("event stream gone") << false << "audioConfig.geenAntwoord";
    }
    void opslaanZonderAntwoord()
    {
        QFETCH(bool, verbonden);
        QFETCH(QString, melding);
        Scherm s({spreker("Anna", 0)});
        const auto terug = qScopeGuard([] { zetMotorTijdslimietMs(0); });
        QCOMPARE(s.motor.post("/_sim/audio", QJsonObject{{"speakers_delay_ms", 1500}}).status, 200);
        s.staat->motor().zetVerbinding(verbonden ? SchermStaat::Verbinding::verbonden : SchermStaat::Verbinding::verbroken);
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 1);
        m.kiesKanaal(m.rijen.ongevolgd().first().id, 1);
        QTRY_VERIFY(s.l().audioVuil());
        // Only the save is to go unanswered: a busy machine once took longer than
        // this for the device list the page asks for as it opens.
        zetMotorTijdslimietMs(200);
        s.klik(p->opslaanKnop());
        QTRY_VERIFY_WITH_TIMEOUT(!m.bezig.ongevolgd() && p->foutTekst()->isVisible(), ruimeWacht);
        QCOMPARE(p->foutTekst()->accessibleName(), Teksten::tekst(melding));
        QVERIFY(s.l().audioVuil());
    }

    void escEerstMenuDanSelectie()
    {
        Scherm s({spreker("Anna", 0), spreker("Bob", 1), spreker("Cleo", 2)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 3);
        const int eerste = m.rijen.ongevolgd().at(0).id;
        const int tweede = m.rijen.ongevolgd().at(1).id;
        AudioInvoer::selecteer(m.selectie(), QSet<int>{eerste, tweede});
        draai();
        s.klik(p->lijst()->rij(eerste)->apparaatKnop());
        QTRY_VERIFY(m.selectie().menuOpen.ongevolgd().has_value());
        const QSet<int> selectie = m.selectie().geselecteerd.ongevolgd();
        QVERIFY(!selectie.isEmpty());

        s.esc();
        draai();
        QVERIFY(!m.selectie().menuOpen.ongevolgd());
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), selectie);
        QVERIFY(s.l().instellingenOpen());

        s.esc();
        draai();
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
        QVERIFY(!s.l().instellingenOpen());
    }

    // A press beside the rows lets go of the selection, but not the press
    // that closes an open dropdown.
    void klikNaastDeRijen()
    {
        Scherm s({spreker("Anna", 0), spreker("Bob", 1)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 2);
        const int eerste = m.rijen.ongevolgd().at(0).id;
        AudioInvoer::selecteer(m.selectie(), QSet<int>{eerste});
        draai();
        s.klik(p->lijst()->rij(eerste)->apparaatKnop());
        QTRY_VERIFY(m.selectie().menuOpen.ongevolgd().has_value());

        s.klik(p->koppen().at(0));
        QTRY_VERIFY(!m.selectie().menuOpen.ongevolgd());
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{eerste});
        s.klik(p->koppen().at(0));
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
    }

    // The bulk bar acts on the selection it shows, clicked in the window as
    // the operator clicks it: the box selects every row, the action reaches
    // the engine for each of them, the selection stays, and the box with
    // every row selected lets go of them all.
    void bulkBalk_data()
    {
        QTest::addColumn<QString>("actie");
        QTest::addColumn<double>("db"); // NaN: no gate change
        QTest::newRow("Gate off") << "uit" << -60.0;
        QTest::newRow("Gate on") << "aan" << -45.0;
        QTest::newRow("Set device") << "apparaat" << qQNaN();
    }
    void bulkBalk()
    {
        QFETCH(QString, actie);
        QFETCH(double, db);
        Scherm s({spreker("Anna", 0), spreker("Bob", 1), spreker("Cleo", 2)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 3);
        AudioBulkBalk* balk = p->bulkBalk();
        QVERIFY(balk->isVisible());
        QVERIFY(!balk->acties()->isVisible());
        QSet<int> alle;
        for (const AudioModel::Rij& r : m.rijen.ongevolgd())
            alle.insert(r.id);

        s.klik(balk->keuzeGroep());
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), alle);
        QTRY_VERIFY(balk->acties()->isVisible());
        QVERIFY(s.motor.wisVerzoeken());
        if (actie == "apparaat") {
            s.klik(balk->apparaatKeuze());
            KeuzePopup* lijst = KeuzePopup::huidig();
            QVERIFY(lijst);
            KeuzePopupLijst* rijen = eerste<KeuzePopupLijst>(lijst->paneel());
            QVERIFY(rijen);
            QTRY_VERIFY(!rijen->zichtbaarVak("0").isEmpty());
            QTest::mouseClick(lijst->paneel()->windowHandle(), Qt::LeftButton, {},
                              rijen->mapTo(lijst->paneel(), rijen->zichtbaarVak("0").center()));
            draai();
            for (const AudioModel::Rij& r : m.rijen.ongevolgd())
                QCOMPARE(r.devIdx, std::optional<int>(0));
        } else {
            s.klik(actie == "uit" ? balk->gateUit() : balk->gateAan());
            QTRY_COMPARE_WITH_TIMEOUT(s.bodies("/gate").size(), 3, ruimeWacht);
            QStringList kanalen;
            for (const QJsonObject& b : s.bodies("/gate")) {
                kanalen << b.value("channel").toString();
                QCOMPARE(b.value("threshold_db").toDouble(), db);
            }
            kanalen.sort();
            QCOMPARE(kanalen, (QStringList{"Anna", "Bob", "Cleo"}));
        }
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), alle);

        s.klik(balk->keuzeGroep());
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
        QTRY_VERIFY(!balk->acties()->isVisible());
    }

    // The bulk bar's box is a check box on the bus, with its three states and
    // its toggle, and a stop for the keys; a row says whether it is selected.
    void bulkVakjeEnSelectieOpDeBus()
    {
        Scherm s({spreker("Anna", 0), spreker("Bob", 1)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 2);
        const int anna = m.rijen.ongevolgd().at(0).id;
        QWidget* groep = p->bulkBalk()->keuzeGroep();
        QAccessibleInterface* vak = QAccessible::queryAccessibleInterface(groep);
        QVERIFY(vak);
        QCOMPARE(vak->role(), QAccessible::CheckBox);
        const auto stand = [vak] {
            const QAccessible::State st = vak->state();
            if (!st.checkable)
                return QStringLiteral("no check box");
            return st.checkStateMixed ? QStringLiteral("half") : st.checked ? QStringLiteral("aan") : QStringLiteral("uit");
        };
        QAccessibleInterface* rij = QAccessible::queryAccessibleInterface(p->lijst()->rij(anna));
        QVERIFY(rij && rij->state().selectable);
        QCOMPARE(stand(), QStringLiteral("uit"));
        QVERIFY(!rij->state().selected);

        AudioInvoer::selecteer(m.selectie(), QSet<int>{anna});
        draai();
        QCOMPARE(stand(), QStringLiteral("half"));
        QVERIFY(rij->state().selected);

        QAccessibleActionInterface* acties = vak->actionInterface();
        QVERIFY(acties && acties->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        acties->doAction(QAccessibleActionInterface::toggleAction());
        draai();
        QCOMPARE(m.selectie().geselecteerd.ongevolgd().size(), 2);
        QCOMPARE(stand(), QStringLiteral("aan"));

        // Space on the box, through the window, lets go of every row.
        groep->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(groep->hasFocus());
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Space);
        draai();
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
        QCOMPARE(stand(), QStringLiteral("uit"));
        QVERIFY(!rij->state().selected);
    }

    // The bulk bar in the drawer keeps the count, the picker's verb and the
    // gate buttons whole in every language, also at the narrowest window:
    // where one row has no room the actions take a second, inside the bar.
    void bulkBalkPast_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }
    void bulkBalkPast()
    {
        QFETCH(QString, taal);
        Scherm s({spreker("Anna", 0), spreker("Bob", 1)}, {820, 700});
        const TijdelijkeTaal t(taal);
        AudioPagina* p = s.open();
        QVERIFY(p);
        QTRY_COMPARE(p->model().rijen.ongevolgd().size(), 2);
        AudioBulkBalk* balk = p->bulkBalk();
        s.klik(balk->keuzeGroep());
        QTRY_VERIFY(balk->acties()->isVisible());
        s.rust();
        for (const QWidget* w : {balk->apparaatKeuze(), balk->gateUit(), balk->gateAan(), static_cast<QWidget*>(balk->wis())})
            QVERIFY2(balk->rect().contains(QRect(w->mapTo(balk, QPoint(0, 0)), w->size())),
                     qPrintable(w->accessibleName()));
        QCOMPARE(ingekorteTeksten(balk, {Teksten::telling("bulkBalk.geselecteerd", 2), Teksten::tekst("bulkBalk.apparaatInstellen"),
                                         Teksten::tekst("bulkBalk.gateUit"), Teksten::tekst("bulkBalk.gateAan")}),
                 QStringList());
        // The page stays within the drawer's sheet.
        QVERIFY(p->width() <= s.lade()->paginaVlak()->scroll()->viewport()->width());
    }

    // A gate the engine refuses while its marker is dragged, in a long list:
    // the line that says so stands right under the dragged row, whole and in
    // sight, the view does not move, and the drag goes on to its release,
    // whose value the engine is sent.
    void gateWeigeringBijRij()
    {
        QJsonArray sprekers;
        for (int i = 0; i < 30; ++i)
            sprekers.append(spreker(QStringLiteral("Spreker %1").arg(i + 1), i % 8));
        Scherm s(sprekers, Standplaats::kleinsteVenster());
        const TijdelijkeTaal t(QStringLiteral("de"));
        AudioPagina* p = s.open();
        QVERIFY(p);
        QTRY_COMPARE(p->model().rijen.ongevolgd().size(), 30);
        QTRY_VERIFY_WITH_TIMEOUT(p->model().drempels().niveaus.ongevolgd().contains("Spreker 2"), ruimeWacht);
        s.rust();
        KanaalLijst* lijst = eerste<KanaalLijst>(p);
        KanaalRij* rij = lijst->rij(p->model().rijen.ongevolgd().at(1).id);
        QVERIFY(rij && inZicht(s, rij));
        QScrollBar* balk = s.lade()->paginaVlak()->scroll()->verticalScrollBar();
        const int stand = balk->value();
        QCOMPARE(s.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/gate", 500}}}}).status, 200);
        QVERIFY(s.motor.wisVerzoeken());

        GateMeter* meter = rij->meter();
        const auto op = [&](int x) { return meter->mapTo(s.scherm.get(), QPoint(x, meter->height() / 2)); };
        QTest::mousePress(s.scherm->windowHandle(), Qt::LeftButton, {}, op(35));
        QTest::mouseMove(s.scherm->windowHandle(), op(42));
        s.planner.verstrijk(AudioDrempels::gateWacht);
        // The refusal comes while the button is still down.
        QTRY_VERIFY_WITH_TIMEOUT(p->gateFout()->isVisible(), ruimeWacht);
        s.rust();
        QCOMPARE(balk->value(), stand);
        QCOMPARE(p->gateFout()->mapTo(lijst, QPoint(0, 0)).y(), rij->geometry().bottom() + 1 + KanaalLijst::tussenRuimte);
        QVERIFY(inZicht(s, p->gateFout()));
        QVERIFY(inZicht(s, rij));

        QTest::mouseMove(s.scherm->windowHandle(), op(49));
        QTest::mouseMove(s.scherm->windowHandle(), op(56));
        QTest::mouseRelease(s.scherm->windowHandle(), Qt::LeftButton, {}, op(56));
        QVERIFY(!p->model().drempels().sleept.ongevolgd());
        const double losgelaten = GateMeter::waardeBij(56, meter->width());
        QTRY_VERIFY_WITH_TIMEOUT(!s.bodies("/gate").isEmpty()
                                     && s.bodies("/gate").last().value("threshold_db").toDouble() == losgelaten,
                                 ruimeWacht);
        QCOMPARE(s.bodies("/gate").last().value("channel").toString(), QStringLiteral("Spreker 2"));
        s.rust();
        QCOMPARE(balk->value(), stand);
        QVERIFY(p->width() <= s.lade()->paginaVlak()->scroll()->viewport()->width());
    }

    // A save from the drawer's floating bar that does not happen says why on
    // that bar, in the room beside its button: the page's own bar is out of sight.
    void zweefbalkZegtWaarom_data()
    {
        QTest::addColumn<bool>("naamWeg");
        QTest::addColumn<QByteArray>("sleutel");
        QTest::newRow("a name missing") << true << QByteArray("audioConfig.vulNamenIn");
        QTest::newRow("the engine refuses") << false << QByteArray("audioConfig.opslaanMislukt");
    }
    void zweefbalkZegtWaarom()
    {
        QFETCH(bool, naamWeg);
        QFETCH(QByteArray, sleutel);
        QJsonArray sprekers;
        for (int i = 0; i < 14; ++i)
            sprekers.append(spreker(QStringLiteral("Spreker %1").arg(i + 1), i % 8));
        Scherm s(sprekers, {820, 560});
        const TijdelijkeTaal t(QStringLiteral("de"));
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 14);
        m.hernoem(m.rijen.ongevolgd().first().id, naamWeg ? QString() : QStringLiteral("Anna"));
        QTRY_VERIFY(s.l().audioZweefbalk());
        s.rust();
        AudioZweefbalk* balk = s.lade()->paginaVlak()->zweefbalk();
        QTRY_VERIFY(balk->isVisible());
        QVERIFY(!balk->fout()->isVisible());
        if (!naamWeg)
            QCOMPARE(s.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/configure", 500}}}}).status, 200);
        s.klik(balk->knop());
        QTRY_VERIFY_WITH_TIMEOUT(balk->fout()->isVisible(), ruimeWacht);
        QCOMPARE(balk->fout()->woorden(), Teksten::tekst(sleutel.constData()));
        s.rust();
        // Whole, inside the bar, and the bar inside the drawer's page area.
        QTRY_VERIFY(balk->rect().contains(QRect(balk->fout()->mapTo(balk, QPoint(0, 0)), balk->fout()->size())));
        QVERIFY(balk->fout()->height() >= balk->fout()->heightForWidth(balk->fout()->width()));
        QWidget* vlak = s.lade()->paginaVlak();
        QVERIFY(vlak->rect().contains(QRect(balk->mapTo(vlak, QPoint(0, 0)), balk->size())));
    }

    // Only a press on the list section's own ground lets go of the selection:
    // the tab bar, the bulk bar, Add speaker, the save bar, the alert and
    // read-aloud sections, the drawer's menu and its floating save bar leave
    // it alone, and a Ctrl-click on a row adds to it.
    void selectieBijKlikken_data()
    {
        QTest::addColumn<QString>("plek");
        QTest::addColumn<QList<int>>("verwacht"); // rows selected after the press
        const QList<int> blijft{0, 2};
        QTest::newRow("column heads") << "koppen" << QList<int>{};
        QTest::newRow("below the rows") << "onderRijen" << QList<int>{};
        QTest::newRow("Ctrl-click on a row") << "ctrlRij" << QList<int>{0, 1, 2};
        QTest::newRow("tab bar") << "tabs" << blijft;
        QTest::newRow("bulk bar, beside its controls") << "bulkBalk" << blijft;
        QTest::newRow("Add speaker") << "toevoegen" << blijft;
        QTest::newRow("save bar") << "opslaanBalk" << blijft;
        QTest::newRow("alert output") << "meldUitvoer" << blijft;
        QTest::newRow("reading aloud") << "voorlezen" << blijft;
        QTest::newRow("drawer's page menu") << "menu" << blijft;
        QTest::newRow("drawer's save bar") << "zweefbalk" << blijft;
    }
    void selectieBijKlikken()
    {
        QFETCH(QString, plek);
        QFETCH(QList<int>, verwacht);
        QJsonArray sprekers;
        for (int i = 0; i < 14; ++i)
            sprekers.append(spreker(QStringLiteral("Spreker %1").arg(i + 1), i % 8));
        Scherm s(sprekers, Standplaats::kleinsteVenster());
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 14);
        draai();
        const auto id = [&m](int i) { return m.rijen.ongevolgd().at(i).id; };
        AudioInvoer::selecteer(m.selectie(), QSet<int>{id(0), id(2)});
        draai();
        WebScroll* rol = s.lade()->paginaVlak()->scroll();
        const auto inBeeld = [&](QWidget* w) {
            QVERIFY(w && w->isVisible());
            rol->ensureWidgetVisible(w, 0, 40);
            draai();
        };

        if (plek == "koppen") {
            s.klik(p->koppen().at(0));
        } else if (plek == "onderRijen") {
            // The list's foot, brought into sight until it stays there: an answer
            // that comes in late can still grow the page above it.
            const auto onder = [&] { return QPoint(p->lijst()->width() / 2, p->lijst()->height() - 3); };
            QTRY_VERIFY(([&] {
                const QPoint inhoud = p->lijst()->mapTo(rol->widget(), onder());
                rol->ensureVisible(inhoud.x(), inhoud.y(), 0, 20);
                return rol->viewport()->rect().contains(p->lijst()->mapTo(rol->viewport(), onder()));
            })());
            s.klik(p->lijst(), onder());
        } else if (plek == "ctrlRij") {
            KanaalRij* rij = p->lijst()->rij(id(1));
            const QPoint punt = rij->mapTo(s.scherm.get(), QPoint(4, rij->height() / 2));
            QTest::mouseClick(s.scherm->windowHandle(), Qt::LeftButton, Qt::ControlModifier, punt);
            draai();
        } else if (plek == "tabs") {
            s.klik(p->tabs()->knop(QStringLiteral("lijst")));
        } else if (plek == "bulkBalk") {
            s.klik(p->bulkBalk(), QPoint(p->bulkBalk()->width() - 8, p->bulkBalk()->height() / 2));
        } else if (plek == "toevoegen") {
            inBeeld(p->toevoegKnop());
            s.klik(p->toevoegKnop());
            QCOMPARE(m.rijen.ongevolgd().size(), 15);
        } else if (plek == "opslaanBalk") {
            inBeeld(p->opslaanBalk());
            s.klik(p->opslaanBalk(), QPoint(p->opslaanBalk()->width() - 8, p->opslaanBalk()->height() - 6));
        } else if (plek == "meldUitvoer") {
            MeldUitvoerSectie* sectie = eerste<MeldUitvoerSectie>(p);
            inBeeld(sectie);
            s.klik(sectie, QPoint(sectie->width() - 8, 4));
        } else if (plek == "voorlezen") {
            VoorleesSectie* sectie = eerste<VoorleesSectie>(p);
            inBeeld(sectie);
            s.klik(sectie, QPoint(sectie->width() - 8, 4));
        } else if (plek == "menu") {
            s.klik(s.lade()->menu()->item(QStringLiteral("audio")));
        } else if (plek == "zweefbalk") {
            m.hernoem(id(5), QStringLiteral("Anna"));
            rol->verticalScrollBar()->setValue(0);
            QTRY_VERIFY(s.l().audioZweefbalk());
            s.rust();
            AudioZweefbalk* balk = s.lade()->paginaVlak()->zweefbalk();
            QTRY_VERIFY(balk->isVisible());
            s.klik(balk, QPoint(balk->width() - 8, balk->height() / 2));
        }
        QSet<int> ids;
        for (int i : verwacht)
            ids.insert(id(i));
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), ids);
    }

    // Ctrl+Z passes an open dropdown by; when it takes away the dropdown's
    // row, the dropdown goes with it, so a press beside the rows and the next
    // Escape act on the selection again.
    void ongedaanSluitMenuVanWeggeRij()
    {
        Scherm s({spreker("Anna", 0), spreker("Bob", 1), spreker("Cleo", 2)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 3);
        const int eerste = m.rijen.ongevolgd().at(0).id;
        const int tweede = m.rijen.ongevolgd().at(1).id;
        // A device for two selected rows leaves an undo step.
        AudioInvoer::selecteer(m.selectie(), QSet<int>{eerste, tweede});
        m.kiesApparaat(eerste, QStringLiteral("0"));
        QCOMPARE(m.ongedaan.size(), 1);

        s.klik(p->toevoegKnop());
        QCOMPARE(m.rijen.ongevolgd().size(), 4);
        const int nieuw = m.rijen.ongevolgd().last().id;
        QTRY_VERIFY(p->lijst()->rij(nieuw));
        QLineEdit* veld = p->lijst()->rij(nieuw)->naamVeld()->veld();
        QTRY_VERIFY(veld->hasFocus());
        QTest::keyClick(veld, Qt::Key_Return);
        draai();
        s.klik(p->lijst()->rij(nieuw)->apparaatKnop());
        QTRY_COMPARE(m.selectie().menuOpen.ongevolgd(), std::optional<QString>(QString::number(nieuw) + ":dev"));
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));

        // As the window's key route hands it on: to the top layer's keys, the
        // drawer's; the open dropdown is no layer.
        QVERIFY(Laagstapel::toets(Laagstapel::boven(s.scherm.get()), QKeyCombination(Qt::ControlModifier, Qt::Key_Z)));
        QCOMPARE(m.rijen.ongevolgd().size(), 3);
        QVERIFY(!m.selectie().menuOpen.ongevolgd());
        QTRY_VERIFY(!p->lijst()->rij(nieuw));
        draai();

        s.klik(p->koppen().at(0));
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
        AudioInvoer::selecteer(m.selectie(), QSet<int>{eerste});
        s.esc();
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
    }

    // The list's own keys: Ctrl+A selects every row, the arrows move the
    // cursor, Escape lets go; a plain "a" is left to others.
    void lijstToetsen()
    {
        Scherm s({spreker("Anna", 0), spreker("Bob", 1), spreker("Cleo", 2)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        AudioModel& m = p->model();
        QTRY_COMPARE(m.rijen.ongevolgd().size(), 3);
        draai();
        QList<int> ids;
        for (const AudioModel::Rij& r : m.rijen.ongevolgd())
            ids << r.id;
        // On the row's own ground, left of its controls.
        s.klik(p->lijst()->rij(ids.at(1)), QPoint(4, p->lijst()->rij(ids.at(1))->height() / 2));
        QTRY_VERIFY(p->lijst()->hasFocus());
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{ids.at(1)});
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_A);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{ids.at(1)});
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), (QSet<int>{ids.begin(), ids.end()}));
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Down);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd().size(), 1);
        QTest::keyClick(s.scherm->windowHandle(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd().size(), 2);
    }

    // Leaving the page ends the engine's preview of the speakers; the tab
    // chosen last is the one a page built anew opens on.
    void verlatenEnTerugkomen()
    {
        Scherm s({spreker("Anna", 0)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        p->tabs()->knop(QStringLiteral("matrix"))->click();
        draai();
        QVERIFY(p->matrixTab());
        QVERIFY(s.motor.wisVerzoeken());
        s.l().kiesInstellingenPagina(QStringLiteral("systeem"));
        s.rust();
        QTRY_VERIFY_WITH_TIMEOUT(!s.bodies("/preview").isEmpty(), ruimeWacht);
        QCOMPARE(s.bodies("/preview").last(), (QJsonObject{{"speakers", QJsonArray{}}}));

        p = s.open();
        QVERIFY(p);
        QCOMPARE(p->model().selectie().tab.ongevolgd(), QStringLiteral("matrix"));
        QVERIFY(p->matrixTab() && p->matrixTab()->isVisible());
        QVERIFY(!p->lijstSectie()->isVisible());
        // The devices tab has no save bar and no sections under it.
        p->tabs()->knop(QStringLiteral("apparaten"))->click();
        draai();
        QVERIFY(!p->onderdelen()->isVisible());
        QVERIFY(!p->opslaanZichtbaar());
    }

    // The drawer's save goes to the model of the page shown; once that page
    // is gone the drawer holds nothing of it.
    void opslaanOverleeftPaginaNiet()
    {
        Scherm s;
        AudioPagina* p = s.open();
        QVERIFY(p);
        QCOMPARE(s.l().paginaModel(LadePagina::audio), static_cast<PaginaModel*>(&p->model()));
        s.l().kiesInstellingenPagina(QStringLiteral("systeem"));
        s.rust();
        QTRY_VERIFY(!s.pagina());
        draai();
        QVERIFY(!s.l().paginaModel(LadePagina::audio));
    }

    // A change the engine refuses or leaves unanswered: the control shows again
    // what the engine holds, and the page says under it that the change did not
    // take. Made again with the engine taking it, the line goes.
    void weigeringZegtHet_data()
    {
        QTest::addColumn<int>("geval");
        QTest::addColumn<QJsonValue>("antwoord");
        QTest::addColumn<QByteArray>("regel");
        const QByteArray geweigerd("settings.nietToegepastGeweigerd");
        const QByteArray stil("settings.nietToegepastGeenAntwoord");
        const struct {
            int geval;
            const char* hoe;
            QJsonValue antwoord;
            QByteArray regel;
        } rijen[] = {{0, "500", 500, geweigerd},           {0, "no answer", "close", stil},
                     {1, "200 saying ok false", 200, geweigerd}, {2, "500", 500, geweigerd},
                     {2, "200 saying ok false", 200, geweigerd}, {3, "500", 500, geweigerd},
                     {3, "200 saying ok false", 200, geweigerd}, {4, "no answer", "close", stil}};
        for (const auto& r : rijen)
            QTest::addRow("%s, %s", weigeringen().at(r.geval).naam, r.hoe) << r.geval << r.antwoord << r.regel;
    }
    void weigeringZegtHet()
    {
        QFETCH(int, geval);
        QFETCH(QJsonValue, antwoord);
        QFETCH(QByteArray, regel);
        const Weigering& w = weigeringen().at(geval);
        Scherm s({spreker("Anna", 0)});
        AudioPagina* p = s.open();
        QVERIFY(p);
        QTRY_COMPARE(p->model().rijen.ongevolgd().size(), 1);
        if (w.voor)
            w.voor(s, *p);
        s.rust();
        FoutRegel* lijn = w.regel(*p);
        QVERIFY(lijn);
        QVERIFY(!lijn->isVisibleTo(p));
        const QJsonValue eerst = w.getoond(*p);

        QCOMPARE(s.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{w.pad, antwoord}}}}).status, 200);
        w.doe(*p);
        QTRY_VERIFY_WITH_TIMEOUT(lijn->isVisibleTo(p), ruimeWacht);
        QCOMPARE(lijn->tekst(), Teksten::tekst(regel.constData()));
        QCOMPARE(lijn->opmaak().kleur, Kleur::live());
        draai();
        QCOMPARE(w.getoond(*p), eerst);

        QCOMPARE(s.motor.post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        w.doe(*p);
        QTRY_VERIFY_WITH_TIMEOUT(!lijn->isVisibleTo(p), ruimeWacht);
        QVERIFY(wachtTotStil());
        QVERIFY(!lijn->isVisibleTo(p));
    }

    // Switched on without voices, reading aloud waits for them and is then
    // switched on at the engine exactly once, whether the page that asked is
    // still there, gone, or built anew meanwhile; showing the page again later
    // asks nothing more.
    void voorlezenZonderStemmen_data()
    {
        QTest::addColumn<bool>("wegTijdensOphalen");
        QTest::addColumn<bool>("terugTijdensOphalen");
        QTest::newRow("page stays") << false << false;
        QTest::newRow("page gone when the voices come") << true << false;
        QTest::newRow("page built anew while they come") << true << true;
    }
    void voorlezenZonderStemmen()
    {
        QFETCH(bool, wegTijdensOphalen);
        QFETCH(bool, terugTijdensOphalen);
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        const QByteArray vorigeCache = qgetenv("SUPERTONIC_CACHE_DIR");
        qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(cache.path() + QStringLiteral("/stemmen")));
        const auto terug = qScopeGuard([vorigeCache] {
            if (vorigeCache.isNull())
                qunsetenv("SUPERTONIC_CACHE_DIR");
            else
                qputenv("SUPERTONIC_CACHE_DIR", vorigeCache);
        });
        Proefhub hub;
        std::vector<std::pair<std::string, long long>> bestanden;
        for (const QString& pad : Stemmen::vereisteBestanden())
            bestanden.emplace_back(pad.toStdString(), 3);
        bestanden.emplace_back("traag.bin", 16);
        hub.biedAan(bestanden);
        Proefhub::Bestand traag{std::string(16, 't')};
        traag.traag = true;
        hub.zetBestand("traag.bin", traag);

        Scherm s({spreker("Anna", 0)}, Standplaats::kleinsteVenster(), hub.basis());
        Stemmen& stemmen = s.staat->stemmen();
        const auto aanGestuurd = [&s] {
            int n = 0;
            for (const QJsonObject& b : s.bodies("/configure"))
                n += b.value("tts_enabled") == QJsonValue(true) ? 1 : 0;
            return n;
        };
        const auto schakelaar = [&s] {
            AudioPagina* p = s.pagina();
            VoorleesSectie* sectie = p ? eerste<VoorleesSectie>(p) : nullptr;
            return sectie ? sectie->schakelaar() : nullptr;
        };
        AudioPagina* p = s.open();
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(int(stemmen.stand.ongevolgd().soort), int(Stemmen::Stand::Soort::afwezig), ruimeWacht);
        QVERIFY(schakelaar() && schakelaar()->isVisible());
        QVERIFY(!schakelaar()->aan());

        s.klik(schakelaar());
        QTRY_COMPARE_WITH_TIMEOUT(hub.aantal(QStringLiteral("begonnen")), 1, ruimeWacht);
        QVERIFY(stemmen.gevraagd.ongevolgd());
        QVERIFY(schakelaar()->aan());
        QVERIFY(!p->model().uitvoer().ttsAan.ongevolgd());
        if (wegTijdensOphalen)
            s.verlaat();
        if (terugTijdensOphalen) {
            p = s.open();
            QVERIFY(p);
            QVERIFY(schakelaar()->aan());
        }
        // Nothing reaches the engine while the voices are on their way.
        QCOMPARE(aanGestuurd(), 0);

        hub.vrijgeven();
        QTRY_COMPARE_WITH_TIMEOUT(int(stemmen.stand.ongevolgd().soort), int(Stemmen::Stand::Soort::klaar), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(aanGestuurd(), 1, ruimeWacht);
        QCOMPARE(s.staat->motor().rawConfig.ongevolgd().value("tts_enabled"), QJsonValue(true));
        // The page on screen shows it on.
        if (AudioPagina* nu = s.pagina()) {
            QVERIFY(nu->model().uitvoer().ttsAan.ongevolgd());
            QTRY_VERIFY(schakelaar()->aan());
        }

        if (s.pagina())
            s.verlaat();
        p = s.open();
        QVERIFY(p);
        QTRY_VERIFY(p->model().uitvoer().ttsAan.ongevolgd());
        QTRY_VERIFY(schakelaar()->aan());
        // Switched off: once the engine has that, it has seen every request before it.
        s.klik(schakelaar());
        const QJsonObject uit{{"tts_enabled", false}};
        QTRY_VERIFY_WITH_TIMEOUT(!s.bodies("/configure").isEmpty() && s.bodies("/configure").last() == uit, ruimeWacht);
        QCOMPARE(aanGestuurd(), 1);
    }
};

QN_TEST_MAIN(TstAudioPagina)

} // namespace tst_audiopagina

#include "tst_audiopagina.moc"
