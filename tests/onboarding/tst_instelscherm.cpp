// The first-run set-up against a stand-in engine that starts without channels.
#include "audio/view/AudioBulkBalk.h"
#include "audio/view/AudioKnoppen.h"
#include "controls/view/Focushouder.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/AudioInvoer.h"
#include "kit/Focuscontrole.h"
#include "kit/NepProgrammas.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/SetupRij.h"
#include "platform/Bundel.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/StatusBalken.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace tst_instelscherm {

class TstInstelscherm : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    std::unique_ptr<SchermStaat> m_s;
    std::unique_ptr<QWidget> m_venster;
    std::function<QWidget*()> m_scherm;
    DialoogHouder* m_dialoog = nullptr;

    QList<QJsonObject> bodies(const QString& pad)
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
            if (r.value("method") == QJsonValue("POST") && r.value("path") == QJsonValue(pad))
                uit << QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object();
        }
        return uit;
    }

    Instelscherm* scherm() const { return dynamic_cast<Instelscherm*>(m_scherm()); }

    // A press and release through the window, as the operator clicks.
    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        QTest::mouseClick(m_venster->windowHandle(), Qt::LeftButton, {},
                          w->mapTo(m_venster.get(), plek.value_or(w->rect().center())));
    }

    // The button of the dialog on screen with this text, once it shows.
    Knop* dialoogKnop(const QString& tekst) const
    {
        if (!m_dialoog->dialoog())
            return nullptr;
        for (Knop* k : alle<Knop>(m_dialoog->dialoog()))
            if (k->isVisible() && k->text() == tekst)
                return k;
        return nullptr;
    }

    // The screen with n rows, the last ones added with its own button.
    Instelscherm* metRijen(int n)
    {
        Instelscherm* s = scherm();
        if (!QTest::qWaitFor([s] { return s->rijen().size() == 1; }, ruimeWacht))
            return nullptr;
        // The button moves down with each row; once the table is taller than
        // the window, it is scrolled to as the operator would.
        for (int i = 1; i < n; ++i) {
            s->scroll()->ensureWidgetVisible(s->toevoegKnop());
            klik(s->toevoegKnop());
        }
        QCoreApplication::processEvents();
        return s->rijen().size() == n ? s : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_motor = std::make_unique<StandIn>();
        m_motor->scenario().insert(QStringLiteral("no_channels"), true);
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        m_venster = std::make_unique<QWidget>();
        m_venster->resize(Standplaats::kleinsteVenster());
        SchermStaat* staat = m_s.get();
        // As the main screen has it: its microphone banner, and the dialog above the set-up.
        m_scherm = Instelscherm::leg(m_venster.get(), staat->opstartVragen,
                                     {staat->opstart(), staat->motor(), staat->panelen(), staat->audioOmgeving()},
                                     [](std::function<bool()> open, QWidget* ouder) {
                                         return new MicBalk(std::move(open), ouder);
                                     });
        m_dialoog = new DialoogHouder(m_venster.get(), m_s->panelen());
        m_venster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_venster.get()));
        QVERIFY(!scherm());
        m_s->start();
        QTRY_VERIFY_WITH_TIMEOUT(scherm() && scherm()->isVisible(), ruimeWacht);
    }
    void cleanup()
    {
        m_venster.reset();
        if (m_s)
            m_s->stop();
        m_s.reset();
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // A row without a device names the choice in its narrow column; where the
    // language's sentence has no room there, the field shows its short word
    // whole instead of the sentence cut.
    void apparaatKiezenPast_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("English: the sentence fits") << "en" << "Choose device…";
        QTest::newRow("German: the sentence fits") << "de" << QString::fromUtf8("Gerät wählen…");
        QTest::newRow("French: the short word") << "fr" << "Appareil…";
    }
    void apparaatKiezenPast()
    {
        QFETCH(QString, taal);
        QFETCH(QString, getoond);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TijdelijkeTaal t(taal);
        // A row made in the language.
        Instelscherm* s = metRijen(2);
        QVERIFY(s);
        SetupKeuze* veld = s->rijen().last()->apparaat();
        QTRY_COMPARE(veld->getoond(), getoond);
        // Read out, the choice keeps its whole sentence.
        QCOMPARE(veld->inhoud().tekst, Teksten::tekst("audioConfig.kiesApparaat"));
    }

    // A fresh engine: one blank row, nothing to save yet; a name makes the
    // button go, the save sends the speakers, and the channels they bring end
    // the screen, which then tells the engine to stop previewing.
    void benoemenEnOpslaan()
    {
        Instelscherm* s = scherm();
        QTRY_COMPARE(s->rijen().size(), 1);
        SetupRij* rij = s->rijen().first();
        QCOMPARE(rij->naamVeld()->tekst(), QString());
        QVERIFY(s->opslaanKnop()->uit());

        auto* veld = eerste<QLineEdit>(rij->naamVeld());
        QVERIFY(veld);
        veld->setFocus();
        QTest::keyClicks(veld, QStringLiteral("Drums"));
        QTRY_VERIFY(!s->opslaanKnop()->uit());
        QTRY_VERIFY(s->geenAudio()->isVisible());

        m_motor->wisVerzoeken();
        QTest::mouseClick(s->opslaanKnop(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!bodies("/configure").isEmpty(), ruimeWacht);
        const QJsonArray sprekers = bodies("/configure").first().value("speakers").toArray();
        QCOMPARE(sprekers.size(), 1);
        QCOMPARE(sprekers.first().toObject().value("name"), QJsonValue("Drums"));
        QVERIFY(sprekers.first().toObject().value("device_index").isNull());

        QTRY_VERIFY_WITH_TIMEOUT(!m_s->zijbalk().kanalen.ongevolgd().isEmpty(), ruimeWacht);
        QTRY_VERIFY(!scherm());
        QVERIFY(wachtTotStil());
        QVERIFY(bodies("/preview").contains(QJsonObject{{"speakers", QJsonArray()}}));
    }

    // A row by the keys: Tab walks its controls in reading order, the tick box
    // first; Space and Return on the tick box select the speaker and let go.
    void rijMetToetsen()
    {
        Instelscherm* s = metRijen(2);
        QVERIFY(s);
        m_venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
        SetupRij* eerste = s->rijen().at(0);
        SetupRij* tweede = s->rijen().at(1);
        QTRY_VERIFY(eerste->vinkje()->isVisible());
        // Without a device the input is off and Tab passes it.
        QVERIFY(!eerste->ingang()->menu()->isEnabled());

        // From Skip in the header down to Add speaker, and back.
        s->overslaan()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> heen;
        while (heen.size() < 12 && QApplication::focusWidget() != s->toevoegKnop()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            heen << QApplication::focusWidget();
        }
        QList<QWidget*> terug;
        while (terug.size() < 12 && QApplication::focusWidget() != s->overslaan()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            terug.prepend(QApplication::focusWidget());
        }
        const QList<QWidget*> verwacht{eerste->vinkje(), eerste->naamVeld()->veld(),
                                       eerste->apparaat()->menu(), eerste->wisKnop(),
                                       tweede->vinkje(), tweede->naamVeld()->veld(),
                                       tweede->apparaat()->menu(), tweede->wisKnop()};
        QCOMPARE(heen.mid(heen.size() - 1 - verwacht.size(), verwacht.size()), verwacht);
        QCOMPARE(terug.mid(terug.size() - verwacht.size()), verwacht);

        AudioModel& m = s->model();
        const int id = eerste->rijId();
        eerste->vinkje()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(eerste->vinkje(), Qt::Key_Space);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{id});
        QTRY_VERIFY(eerste->vinkje()->isChecked());
        QTest::keyClick(eerste->vinkje(), Qt::Key_Return);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), QSet<int>{});
        QTRY_VERIFY(!eerste->vinkje()->isChecked());
    }

    // With more speakers than the card shows at once, Tab walks every row and
    // the card keeps the control with the keyboard in sight; the remove
    // question, cancelled, gives the keyboard back to where it was as it was asked.
    void focusVolgtDeRijen_data()
    {
        QTest::addColumn<bool>("toetsen");
        QTest::newRow("asked and cancelled by keys") << true;
        QTest::newRow("asked and cancelled by clicks") << false;
    }
    void focusVolgtDeRijen()
    {
        QFETCH(bool, toetsen);
        m_venster->resize(Standplaats::vensters().at(1));
        Instelscherm* s = metRijen(19);
        QVERIFY(s);
        m_venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
        QTRY_VERIFY(s->rijen().first()->vinkje()->isVisible());
        QWidget* venster = m_venster.get();

        s->overslaan()->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> gezien;
        while (gezien.size() < 200 && !gezien.contains(QApplication::focusWidget())) {
            gezien.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QN_FOCUS_GOED(venster);
        }
        for (SetupRij* rij : s->rijen())
            QVERIFY(gezien.contains(rij->naamVeld()->veld()));

        QPointer<QWidget> wis = s->rijen().at(15)->wisKnop();
        QPointer<QWidget> terug = wis;
        if (toetsen) {
            wis->setFocus(Qt::TabFocusReason);
            QN_FOCUS_GOED(venster);
            QTest::keyClick(wis, Qt::Key_Space);
        } else {
            QTest::keyClick(s->rijen().at(15)->naamVeld()->veld(), Qt::Key_Tab);
            // A click leaves the keyboard where it was: the question gives it back there.
            terug = QApplication::focusWidget();
            klik(wis);
        }
        QTRY_VERIFY(dialoogKnop(Teksten::tekst("modals.annuleren")));
        QTRY_VERIFY(m_dialoog->dialoog()->isAncestorOf(QApplication::focusWidget()));
        QN_FOCUS_GOED(venster);
        if (toetsen)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            klik(dialoogKnop(Teksten::tekst("modals.annuleren")));
        QTRY_VERIFY(!m_dialoog->dialoog());
        QTRY_COMPARE(QApplication::focusWidget(), terug.data());
        QN_FOCUS_GOED(venster);
    }

    // Skip hides the screen for this run without asking the engine anything,
    // and the keyboard goes to the resting place of the screen under it.
    void overslaan()
    {
        auto* rust = new QWidget(m_venster.get());
        rust->setFocusPolicy(Qt::ClickFocus);
        rust->setGeometry(0, 0, 100, 100);
        rust->show();
        rust->lower();
        Focushouder::zetRustplek(rust);
        // What the screen sent on its way up is answered before the log is cleared.
        QVERIFY(wachtTotStil());
        m_motor->wisVerzoeken();
        klik(scherm()->overslaan());
        QTRY_VERIFY(!scherm());
        QVERIFY(m_s->opstart().setupOvergeslagen.ongevolgd());
        QVERIFY(wachtTotStil());
        QVERIFY(bodies("/configure").isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), rust);
    }

    // The set-up opens with the keyboard on the first row's name: what the
    // operator types first names the speaker.
    void opentOpDeEersteNaam()
    {
        Instelscherm* s = scherm();
        QTRY_VERIFY_WITH_TIMEOUT(s->rijen().size() == 1, ruimeWacht);
        SFInvoer* naam = s->rijen().first()->naamVeld();
        QTRY_VERIFY(QApplication::focusWidget() == naam || naam->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vox"));
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("Vox"));
    }

    // The bulk bar over three rows, clicked in the window: the box selects
    // every row, the gate buttons reach the engine for each of them, and the
    // box with every row selected lets go of them all.
    void bulkBalk_data()
    {
        QTest::addColumn<bool>("aan");
        QTest::addColumn<double>("db");
        QTest::newRow("Gate off") << false << -60.0;
        QTest::newRow("Gate on") << true << -45.0;
    }
    void bulkBalk()
    {
        QFETCH(bool, aan);
        QFETCH(double, db);
        Instelscherm* s = metRijen(3);
        QVERIFY(s);
        AudioBulkBalk* balk = s->bulkBalk();
        QTRY_VERIFY(balk->isVisible());
        AudioModel& m = s->model();
        QSet<int> alle;
        for (const AudioModel::Rij& r : m.rijen.ongevolgd())
            alle.insert(r.id);

        klik(balk->keuzeGroep());
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), alle);
        QTRY_VERIFY(balk->acties()->isVisible());
        for (SetupRij* rij : s->rijen())
            QVERIFY(rij->vinkje()->isChecked());
        QVERIFY(wachtTotStil());
        m_motor->wisVerzoeken();
        klik(aan ? balk->gateAan() : balk->gateUit());
        QTRY_COMPARE_WITH_TIMEOUT(bodies("/gate").size(), 3, ruimeWacht);
        QStringList kanalen;
        for (const QJsonObject& b : bodies("/gate")) {
            kanalen << b.value("channel").toString();
            QCOMPARE(b.value("threshold_db").toDouble(), db);
        }
        QStringList verwacht;
        for (const AudioModel::Rij& r : m.rijen.ongevolgd())
            verwacht << r.kanaalNaam();
        kanalen.sort();
        verwacht.sort();
        QCOMPARE(kanalen, verwacht);
        QCOMPARE(m.selectie().geselecteerd.ongevolgd(), alle);

        klik(balk->keuzeGroep());
        QVERIFY(m.selectie().geselecteerd.ongevolgd().isEmpty());
        QTRY_VERIFY(!balk->acties()->isVisible());
    }

    // The row's cross asks first: nothing goes without the answer, Cancel
    // keeps the row, Delete removes that row and only it and closes the question.
    void rijVerwijderen()
    {
        Instelscherm* s = metRijen(3);
        QVERIFY(s);
        AudioModel& m = s->model();
        const QList<AudioModel::Rij> voor = m.rijen.ongevolgd();
        QPointer<SetupRij> rij = s->rijen().at(1);

        klik(rij->wisKnop());
        QTRY_VERIFY(dialoogKnop(Teksten::tekst("audioConfig.verwijderen")));
        QCOMPARE(m.rijen.ongevolgd(), voor);
        klik(dialoogKnop(Teksten::tekst("modals.annuleren")));
        QTRY_VERIFY(!m_s->panelen().dialoog.ongevolgd());
        QTRY_VERIFY(!m_dialoog->dialoog());
        QCOMPARE(m.rijen.ongevolgd(), voor);

        klik(rij->wisKnop());
        QTRY_VERIFY(dialoogKnop(Teksten::tekst("audioConfig.verwijderen")));
        klik(dialoogKnop(Teksten::tekst("audioConfig.verwijderen")));
        QTRY_VERIFY(!rij);
        QVERIFY(!m_s->panelen().dialoog.ongevolgd());
        QTRY_VERIFY(!m_dialoog->dialoog());
        QCOMPARE(m.rijen.ongevolgd(), (QList<AudioModel::Rij>{voor.at(0), voor.at(2)}));
    }

    // A remove question still asking when the screen goes is taken away with
    // it, and its Delete, pressed after all, touches no model that is gone.
    void verwijderVraagGaatMetScherm_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("channels arrive") << "kanalen";
        QTest::newRow("the engine's stream drops") << "verbroken";
        QTest::newRow("the session choice opens") << "sessieKeuze";
        QTest::newRow("the showfile window opens") << "showfiles";
    }
    void verwijderVraagGaatMetScherm()
    {
        QFETCH(QString, weg);
        Instelscherm* s = metRijen(2);
        QVERIFY(s);
        QPointer<Instelscherm> scherm = s;
        klik(s->rijen().at(1)->wisKnop());
        QTRY_VERIFY(dialoogKnop(Teksten::tekst("audioConfig.verwijderen")));
        const std::optional<DialoogVraag> vraag = m_s->panelen().dialoog.ongevolgd();
        QVERIFY(vraag);

        if (weg == "kanalen")
            m_s->zijbalk().neemKanalen(QList<ZijbalkStaat::Kanaal>{{"1", "Regie", "RG", "#E676C9", true}});
        else if (weg == "verbroken")
            m_s->motor().zetVerbinding(MotorStaat::Verbinding::verbroken);
        else if (weg == "sessieKeuze")
            m_s->opstart().vraagSessieKeuze();
        else
            m_s->showfiles().openVenster();
        QTRY_VERIFY(!scherm);
        QVERIFY(!m_s->panelen().dialoog.ongevolgd());
        QTRY_VERIFY(!m_dialoog->dialoog());

        // Pressed on a copy kept from before, as a dialog that lingered would.
        vraag->ok.actie();
        QVERIFY(!m_s->panelen().dialoog.ongevolgd());
    }

    // The notice about named speakers without a device wraps: with many names
    // it runs onto more lines instead of losing "Choose a device." at the edge.
    void geenAudioMelding_data()
    {
        QTest::addColumn<int>("namen");
        QTest::addColumn<bool>("meerRegels");
        QTest::newRow("one name, one line") << 1 << false;
        QTest::newRow("eight names wrap") << 8 << true;
    }
    void geenAudioMelding()
    {
        QFETCH(int, namen);
        QFETCH(bool, meerRegels);
        Instelscherm* s = scherm();
        QList<AudioModel::Rij> rijen;
        for (int i = 0; i < namen; ++i)
            rijen << AudioModel::Rij{.id = i + 1, .naam = QStringLiteral("Presentator podium %1").arg(i + 1)};
        AudioInvoer::zetRijen(s->model(), rijen);
        QWidget* melding = s->geenAudio();
        QTRY_VERIFY(melding->isVisible());
        // 4 above and below a line of 16.8; the card grows to the wrapped text
        // once it is laid out again.
        QTRY_COMPARE(melding->height() > 30, meerRegels);
        QLayout* rij = melding->layout();
        QVERIFY(rij->hasHeightForWidth());
        QTRY_VERIFY(melding->height() >= rij->heightForWidth(melding->width()));
    }

    // A long table keeps its rows' height and scrolls by wheel at the window's
    // minimum and at a larger screen.
    void langeTabelScrolt_data()
    {
        QTest::addColumn<QSize>("venster");
        QTest::addColumn<int>("sprekers");
        QTest::addColumn<bool>("melding");
        for (const QSize venster : Standplaats::vensters())
            for (const int sprekers : {1, 13, 19, 40, 64})
                for (const bool melding : {false, true})
                    QTest::addRow("%dx%d, %d speakers%s", venster.width(), venster.height(), sprekers,
                                  melding ? ", notice" : "")
                        << venster << sprekers << melding;
    }
    void langeTabelScrolt()
    {
        QFETCH(QSize, venster);
        QFETCH(int, sprekers);
        QFETCH(bool, melding);
        m_venster->resize(venster);
        m_venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
        Instelscherm* s = scherm();
        QTRY_COMPARE(s->size(), venster);
        QList<AudioModel::Rij> rijen;
        for (int i = 0; i < sprekers; ++i)
            rijen << AudioModel::Rij{.id = i + 1, .naam = melding ? QStringLiteral("Spreker %1").arg(i + 1) : QString()};
        AudioInvoer::zetRijen(s->model(), rijen);
        QTRY_COMPARE(s->rijen().size(), sprekers);
        QTRY_COMPARE(s->geenAudio()->isVisible(), melding);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();

        // Every row as high as it asks, one under the other.
        const QList<SetupRij*> lijst = s->rijen();
        int vorigeOnder = -1;
        for (SetupRij* rij : lijst) {
            QTRY_COMPARE(rij->height(), rij->sizeHint().height());
            const QRect vak(rij->mapTo(s->kaart(), QPoint()), rij->size());
            QVERIFY2(vak.top() > vorigeOnder, qPrintable(QString::number(vak.top())));
            vorigeOnder = vak.bottom();
        }
        QWidget* kaart = s->kaart();
        QVERIFY(kaart->height() >= kaart->layout()->sizeHint().height());
        QVERIFY(QRect(QPoint(), kaart->size()).contains(QRect(lijst.last()->mapTo(kaart, QPoint()), lijst.last()->size())));

        WebScroll* scroll = s->scroll();
        QScrollBar* balk = scroll->verticalScrollBar();
        const bool past = scroll->inhoud()->height() <= scroll->viewport()->height();
        QCOMPARE(balk->maximum() > 0, !past);
        if (past)
            return;
        // The wheel over the table moves it.
        balk->setValue(0);
        const QPoint midden = lijst.first()->mapTo(m_venster.get(), lijst.first()->rect().center());
        QWheelEvent wiel(scroll->viewport()->mapFrom(m_venster.get(), midden), m_venster->mapToGlobal(midden), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wiel);
        QTRY_VERIFY(balk->value() > 0);

        // Tab through the window down to the last row and back up: every stop
        // comes into sight.
        balk->setValue(0);
        s->overslaan()->setFocus(Qt::TabFocusReason);
        const QWidget* laatste = lijst.last()->wisKnop();
        for (const Qt::KeyboardModifiers richting : {Qt::NoModifier, Qt::ShiftModifier}) {
            const QWidget* doel = richting == Qt::NoModifier ? laatste : s->overslaan();
            for (int stap = 0; stap < 6 * sprekers + 20 && QApplication::focusWidget() != doel; ++stap) {
                QTest::keyClick(m_venster->windowHandle(), Qt::Key_Tab, richting);
                QN_FOCUS_WORDT_GOED(m_venster.get());
            }
            QCOMPARE(QApplication::focusWidget(), doel);
        }
    }

    // The microphone banner stands on the screen while the engine may not
    // listen, and its button starts the desktop's sound settings.
    void micBalk_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("getoond");
        QTest::newRow("denied") << "denied" << true;
        QTest::newRow("restricted") << "restricted" << true;
        QTest::newRow("granted") << "granted" << false;
        QTest::newRow("unknown") << "" << false;
    }
    void micBalk()
    {
        QFETCH(QString, status);
        QFETCH(bool, getoond);
        Instelscherm* s = scherm();
        QVERIFY(!s->micBalk() || !s->micBalk()->isVisible());
        NepProgrammas nep;
        QVERIFY(nep.maak(QStringLiteral("pavucontrol")));
        m_s->motor().verwerkMic(QJsonObject{{"status", status}});
        QCoreApplication::processEvents();
        QCOMPARE(s->micBalk() && s->micBalk()->isVisible(), getoond);
        if (!getoond)
            return;
        auto* balk = dynamic_cast<MicBalk*>(s->micBalk());
        QVERIFY(balk);
        QVERIFY(wachtTotStil());
        QTRY_VERIFY(balk->balk()->knop()->isVisible());
        klik(balk->balk()->knop());
        QTRY_COMPARE_WITH_TIMEOUT(nep.gestart(QStringLiteral("pavucontrol")), std::optional(QStringList{}), ruimeWacht);

        // Allowed later: the banner goes.
        m_s->motor().verwerkMic(QJsonObject{{"status", QStringLiteral("granted")}});
        QCoreApplication::processEvents();
        QVERIFY(!s->micBalk()->isVisible());
    }

    // A screen that goes and comes back starts from the engine's configuration
    // again: what was typed and not saved is gone.
    void terugIsVers()
    {
        QTRY_COMPARE(scherm()->rijen().size(), 1);
        SetupRij* rij = scherm()->rijen().first();
        QTest::keyClicks(eerste<QLineEdit>(rij->naamVeld()), QStringLiteral("Bas"));
        QTRY_COMPARE(scherm()->model().rijen.ongevolgd().first().naam, QStringLiteral("Bas"));
        m_s->opstart().vraagSessieKeuze();
        QTRY_VERIFY(!scherm());
        m_s->opstart().sluitSessieKeuze();
        QTRY_VERIFY(scherm());
        QCOMPARE(scherm()->model().rijen.ongevolgd().size(), 1);
        QCOMPARE(scherm()->model().rijen.ongevolgd().first().naam, QString());
    }
};

QN_TEST_MAIN(TstInstelscherm)
} // namespace tst_instelscherm
#include "tst_instelscherm.moc"
