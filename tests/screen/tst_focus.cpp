// Where the keyboard goes on the main screen, step by step through the window:
// after an edit ends, a layer closes or a click lands on a form's blank part,
// the focus stands on a named control in sight, in the layer on top.
#include "audio/view/AudioKnoppen.h"
#include "audio/view/AudioPagina.h"
#include "audio/view/ApparaatKaart.h"
#include "audio/view/ApparatenTab.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/Focushouder.h"
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/KeuzeMenuKnop.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Schakelaar.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/BootAfronden.h"
#include "kit/Focuscontrole.h"
#include "kit/Ingangsrij.h"
#include "kit/LanInvoer.h"
#include "kit/Schermopzet.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "onboarding/model/RondleidingStaat.h"
#include "peers/view/NetwerkPagina.h"
#include "peers/view/LanKnop.h"
#include "peers/view/PeerKaart.h"
#include "onboarding/view/RondleidingLaag.h"
#include "onboarding/view/RondleidingWelkom.h"
#include "onboarding/view/SessieKeuze.h"
#include "platform/Bundel.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/PaginaVlak.h"
#include "showfiles/view/ShowfileVenster.h"
#include "sidebar/view/BewerkRij.h"
#include "sidebar/view/GroepFormulier.h"
#include "sidebar/view/ZijbalkRij.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/view/ExportVenster.h"
#include "transcript/view/Zoekvak.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace tst_focus {

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

using Scherm = Schermopzet;

// The button of the question on screen with this text.
Knop* vraagKnop(QWidget* venster, const QString& tekst)
{
    for (BevestigDialoog* d : alle<BevestigDialoog>(venster))
        if (d->isVisible())
            for (Knop* k : alle<Knop>(d))
                if (k->isVisible() && k->text() == tekst)
                    return k;
    return nullptr;
}

} // namespace

class TstFocus : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = startDemoMotor();
        QVERIFY(m_motor);
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        m_motor.reset();
    }

    // A name edit ended by Return or Escape gives the keyboard to what takes
    // the field's place in its row, never to the drawer's Close: an input's name
    // button (one Space opens the edit again, the drawer stays), a speaker's row.
    void naamBewerkingEindigt_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::addColumn<int>("toets");
        for (const auto& [wat, naam] : {std::pair{"ingang", "an input"}, std::pair{"spreker", "a speaker"}}) {
            QTest::addRow("%s, Return", naam) << QString::fromLatin1(wat) << int(Qt::Key_Return);
            QTest::addRow("%s, Escape", naam) << QString::fromLatin1(wat) << int(Qt::Key_Escape);
        }
    }
    void naamBewerkingEindigt()
    {
        QFETCH(QString, wat);
        QFETCH(int, toets);
        Scherm s;
        QVERIFY(s.open());
        s.s.opdrachten().openInstellingen(LadePagina::audio);
        AudioPagina* p = nullptr;
        QTRY_VERIFY((p = eerste<AudioPagina>(s.venster())) && p->isVisible());
        AudioModel* m = &p->model();
        QTRY_VERIFY(!m->apparaten().invoer.ongevolgd().isEmpty());
        if (wat == "spreker") {
            p->tabs()->knop(QStringLiteral("lijst"))->click();
            m->voegSprekerToe();
            QTRY_VERIFY(!m->rijen.ongevolgd().isEmpty());
            const int id = m->rijen.ongevolgd().last().id;
            KanaalRij* rij = nullptr;
            QTRY_VERIFY((rij = p->lijst()->rij(id)) && rij->isVisible());
            // A speaker added begins with its name being edited.
            QLineEdit* veld = rij->naamVeld()->veld();
            QTRY_VERIFY(veld->hasFocus());
            QN_FOCUS_GOED(s.venster());
            QTest::keyClicks(veld, QStringLiteral("Vox"));
            s.toets(toets);
            QTRY_VERIFY(!veld->isVisible());
            QN_FOCUS_WORDT_GOED(s.venster());
            QVERIFY(rij->isAncestorOf(s.focus()));
            QVERIFY(s.h->lade()->getoond());
            return;
        }
        QPointer<IngangRij> rij = eersteIngangInZicht(p, s.h->lade(), s.venster());
        QVERIFY(rij);
        QWidget* knop = rij->naamKnop();
        s.klik(knop);
        QTRY_VERIFY(rij && rij->naamVeld() && rij->naamVeld()->veld()->hasFocus());
        QN_FOCUS_GOED(s.venster());

        s.toets(toets);
        QTRY_VERIFY(rij && !rij->naamVeld());
        QTRY_COMPARE(s.focus(), knop);
        QN_FOCUS_GOED(s.venster());
        s.toets(Qt::Key_Space);
        QTRY_VERIFY(rij && rij->naamVeld() && rij->naamVeld()->veld()->hasFocus());
        QVERIFY(s.h->lade()->getoond());
        QN_FOCUS_GOED(s.venster());
    }

    // A click elsewhere in the drawer ends an input's name edit and hides its
    // field; around it stand only buttons, which a click never gives the
    // keyboard to, so it goes outwards to the devices list, named by its tab:
    // never the bare drawer.
    void klikBeeindigtIngangNaam_data()
    {
        QTest::addColumn<QString>("waar");
        QTest::newRow("a button") << "knop";
        QTest::newRow("Refresh") << "vernieuw";
        QTest::newRow("a switch") << "schakelaar";
    }
    void klikBeeindigtIngangNaam()
    {
        QFETCH(QString, waar);
        Scherm s;
        QVERIFY(s.open());
        s.s.opdrachten().openInstellingen(LadePagina::audio);
        AudioPagina* p = nullptr;
        QTRY_VERIFY((p = eerste<AudioPagina>(s.venster())) && p->isVisible());
        QPointer<IngangRij> rij = eersteIngangInZicht(p, s.h->lade(), s.venster());
        QVERIFY(rij);
        s.klik(rij->naamKnop());
        QTRY_VERIFY(rij && rij->naamVeld() && rij->naamVeld()->veld()->hasFocus());
        QPointer<QWidget> veld = rij->naamVeld();
        ApparaatKaart* kaart = nullptr;
        for (QWidget* a = rij; a && !kaart; a = a->parentWidget())
            kaart = dynamic_cast<ApparaatKaart*>(a);
        QVERIFY(kaart);

        QWidget* doel = waar == "knop"         ? static_cast<QWidget*>(kaart->alles())
                        : waar == "schakelaar" ? static_cast<QWidget*>(kaart->schakelaar())
                                               : static_cast<QWidget*>(p->vernieuwKnop());
        s.h->lade()->paginaVlak()->scroll()->ensureWidgetVisible(doel, 0, 40);
        QTRY_VERIFY(s.venster()->childAt(doel->mapTo(s.venster(), doel->rect().center())) == doel);
        s.klik(doel);
        QTRY_VERIFY(!veld || !veld->isVisible());
        QN_FOCUS_WORDT_GOED(s.venster());
        QCOMPARE(s.focus(), static_cast<QWidget*>(p->apparatenTab()));
        // The switch hid the device on the engine; the next test finds it shown.
        if (waar == "schakelaar")
            kaart->schakelaar()->click();
    }

    // Pause on another computer's card, pressed by the keys, gives the keyboard
    // to Resume that takes its place, and back: never to the drawer's Close.
    void pauzeEnHervat()
    {
        Scherm s;
        QVERIFY(s.open());
        LanInvoer::meld(s.s.lan(), {.hosts = QList<QJsonObject>{
                                        {{"id", "mac-b"}, {"name", "Studio B"}, {"addr", "127.0.0.1:9"}}}});
        s.s.opdrachten().openInstellingen(LadePagina::netwerk);
        MacKaart* kaart = nullptr;
        QTRY_VERIFY((kaart = getoond<MacKaart>(s.venster())) && kaart->pauzeKnop()->isVisible());
        s.h->lade()->paginaVlak()->scroll()->ensureWidgetVisible(kaart->pauzeKnop(), 0, 40);
        kaart->pauzeKnop()->setFocus(Qt::TabFocusReason);
        QN_FOCUS_GOED(s.venster());
        for (int keer = 0; keer < 2; ++keer) {
            const bool pauze = keer == 0;
            s.toets(Qt::Key_Space);
            QWidget* nu = pauze ? static_cast<QWidget*>(kaart->hervatKnop()) : kaart->pauzeKnop();
            QTRY_VERIFY(nu->isVisible());
            QTRY_VERIFY2(s.focus() == nu, qPrintable(QStringLiteral("%1: %2").arg(keer).arg(s.focus() ? s.focus()->accessibleName() : QString())));
            QN_FOCUS_GOED(s.venster());
            QVERIFY(s.h->lade()->getoond());
        }
    }

    // A click in the group form on a tick, on the palette or on the form's blank
    // part leaves the keyboard in the name field: Return then saves the group,
    // Escape cancels it.
    void groepFormulierHoudtNaamveld_data()
    {
        QTest::addColumn<QString>("waar");
        QTest::addColumn<int>("toets");
        for (const auto& [waar, naam] : {std::pair{"vink", "a tick"}, std::pair{"palet", "the palette"},
                                         std::pair{"leeg", "the blank part"}}) {
            QTest::addRow("%s, Return", naam) << QString::fromLatin1(waar) << int(Qt::Key_Return);
            QTest::addRow("%s, Escape", naam) << QString::fromLatin1(waar) << int(Qt::Key_Escape);
        }
    }
    void groepFormulierHoudtNaamveld()
    {
        QFETCH(QString, waar);
        QFETCH(int, toets);
        Scherm s;
        QVERIFY(s.open());
        GroepFormulier::openNieuw(s.s.zijbalk());
        GroepFormulier* f = nullptr;
        QTRY_VERIFY((f = getoond<GroepFormulier>(s.venster())));
        QLineEdit* veld = f->naamVeld()->veld();
        QTRY_VERIFY(veld->hasFocus());
        QTest::keyClicks(veld, QStringLiteral("Band"));
        QN_FOCUS_GOED(s.venster());
        const qsizetype groepen = s.s.zijbalk().groepen.ongevolgd().size();

        if (waar == "vink") {
            GroepKeuzeLijst* lijst = f->lijst();
            QVERIFY(!lijst->vakken().isEmpty());
            s.klik(lijst, lijst->vakken().first().center().toPoint());
        } else if (waar == "palet") {
            s.s.zijbalk().wisselGroepPalet();
            PaletVak* palet = f->palet();
            QTRY_VERIFY(palet->isVisible());
            QTRY_VERIFY(veld->hasFocus());
            s.klik(palet, palet->vak(1).center().toPoint());
        } else {
            s.klik(f, QPoint(f->width() / 2, f->lijst()->geometry().bottom() + 4));
        }
        draai();
        QCOMPARE(s.focus(), static_cast<QWidget*>(veld));
        QN_FOCUS_GOED(s.venster());
        QTest::keyClicks(s.focus(), QStringLiteral("s"));
        QCOMPARE(veld->text(), QStringLiteral("Bands"));
        s.toets(toets);
        QTRY_VERIFY(!getoond<GroepFormulier>(s.venster()));
        const bool bewaard = toets == Qt::Key_Return;
        QCOMPARE(s.s.zijbalk().groepen.ongevolgd().size(), groepen + (bewaard ? 1 : 0));
        if (bewaard)
            QCOMPARE(s.s.zijbalk().groepen.ongevolgd().last().naam, QStringLiteral("Bands"));
        QTRY_VERIFY(s.focus());
        QN_FOCUS_GOED(s.venster());
    }

    // The window back at the front while Qt last left the keyboard on the
    // drawer itself: it goes to a named control of the drawer, not the panel.
    void weerVooraanOpKaleLade()
    {
        Scherm s;
        QVERIFY(s.open());
        s.s.opdrachten().openInstellingen(LadePagina::weergave);
        InstellingenLade* lade = nullptr;
        QTRY_VERIFY((lade = s.h->lade()) && lade->getoond());
        draai();
        lade->setFocus(Qt::OtherFocusReason);
        QCOMPARE(s.focus(), static_cast<QWidget*>(lade));
        QWidget ander;
        ander.show();
        ander.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ander));
        s.h->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.h.get()));
        draai();
        QN_FOCUS_WORDT_GOED(s.venster());
        QVERIFY(lade->isAncestorOf(s.focus()));
    }

    // The showfile window, from each place that opens it by a click, closed by
    // Escape: a click leaves the keyboard where it was, so it comes back there
    // (the resting place), also where the window's opener went with a card of
    // its own; never to nothing, never to the button clicked.
    void showfileVensterSluit_data()
    {
        QTest::addColumn<QString>("van");
        QTest::newRow("the Showfiles button") << "knop";
        QTest::newRow("the new-session question's Save") << "nieuweSessie";
        QTest::newRow("the session card's load row") << "sessiekaart";
    }
    void showfileVensterSluit()
    {
        QFETCH(QString, van);
        Scherm s;
        QVERIFY(s.open());
        QTRY_VERIFY2(Focushouder::isRustplek(s.focus()), qPrintable(focusFout(s.venster())));
        QPointer<QWidget> terug = s.focus();
        QPointer<QWidget> opener;
        if (van == "knop") {
            opener = s.venster()->findChild<QWidget*>(QStringLiteral("bewaar-btn"));
            QVERIFY(opener && opener->isVisible());
            s.klik(opener);
        } else if (van == "nieuweSessie") {
            opener = s.venster()->findChild<QWidget*>(QStringLiteral("nieuw-btn"));
            QVERIFY(opener && opener->isVisible());
            s.klik(opener);
            Knop* bewaar = nullptr;
            QTRY_VERIFY((bewaar = vraagKnop(s.venster(), Teksten::tekst("app.save"))));
            QTRY_VERIFY(bewaar->window()->isAncestorOf(s.focus()));
            QN_FOCUS_GOED(s.venster());
            s.klik(bewaar);
        } else {
            QVERIFY(rondBootAf(s.s));
            s.s.showfiles().pasLijstToe(QJsonObject{{"presets", QJsonArray{QJsonObject{{"name", "Show"}}}}});
            s.s.opstart().vraagSessieKeuze();
            SessieKeuze* kaart = nullptr;
            QTRY_VERIFY((kaart = s.h->keuze()) && kaart->isVisible() && kaart->laadRij()->isVisible());
            QTRY_VERIFY(kaart->isAncestorOf(s.focus()));
            s.klik(kaart->laadRij());
        }
        ShowfileVenster* sf = nullptr;
        QTRY_VERIFY((sf = getoond<ShowfileVenster>(s.venster())) && sf->getoond());
        QTRY_VERIFY(sf->isAncestorOf(s.focus()));
        QN_FOCUS_GOED(s.venster());
        s.toets(Qt::Key_Escape);
        QTRY_VERIFY(!getoond<ShowfileVenster>(s.venster()));
        QTRY_VERIFY2(s.focus() == terug.data(), qPrintable(focusFout(s.venster())));
        QVERIFY(s.focus() != opener.data());
        QTRY_VERIFY(s.focus());
        QN_FOCUS_GOED(s.venster());
    }

    // A layer the program raises while the tour is up (the engine asks for the
    // settings, a question comes) lies under the tour: the keyboard stays with
    // the tour, not on the new layer's first control.
    void laagOnderRondleiding_data()
    {
        QTest::addColumn<QString>("laag");
        for (const char* l : {"lade", "wisChat", "nieuweSessie", "export", "vraag"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }
    void laagOnderRondleiding()
    {
        QFETCH(QString, laag);
        Scherm s;
        QVERIFY(s.open());
        QVERIFY(openLaag(s.s, QStringLiteral("rondleiding")));
        RondleidingLaag* tour = nullptr;
        QTRY_VERIFY((tour = getoond<RondleidingLaag>(s.venster())) && (s.focus() == tour || tour->isAncestorOf(s.focus())));
        QVERIFY(openLaag(s.s, laag));
        draai();
        QTRY_VERIFY(Laagstapel::boven(s.venster()) == tour);
        QN_FOCUS_WORDT_GOED(s.venster());
        QTRY_VERIFY2(s.focus() == tour || tour->isAncestorOf(s.focus()), qPrintable(focusFout(s.venster())));
    }

    // The export sheet by the keys alone: Tab reaches every tick, Space ticks
    // it and the bus hears it checked, the range list has its name.
    void exportDoorToetsen()
    {
        Scherm s;
        QVERIFY(s.open());
        s.s.opdrachten().uitvoeren(Opdracht::exporteer, Opdrachten::Via::toets);
        ExportVenster* e = nullptr;
        QTRY_VERIFY((e = getoond<ExportVenster>(s.venster())));
        QTRY_VERIFY(e->isAncestorOf(s.focus()));
        QN_FOCUS_GOED(s.venster());
        QSet<QWidget*> gezien;
        while (gezien.size() < 60 && !gezien.contains(s.focus())) {
            gezien.insert(s.focus());
            s.toets(Qt::Key_Tab);
            QN_FOCUS_GOED(s.venster());
        }
        QStringList gemist;
        for (const char* id : {"kanalen", "chat", "clock", "rel", "tc", "namen"})
            if (e->vink(id)->isVisible() && !gezien.contains(e->vink(id)))
                gemist << id;
        QVERIFY2(gemist.isEmpty(), qPrintable(gemist.join(u' ')));
        QWidget* bereik = e->bereikLijst()->menuKnop();
        QVERIFY(gezien.contains(bereik));
        QCOMPARE(QAccessible::queryAccessibleInterface(bereik)->text(QAccessible::Name),
                 Teksten::tekst("exportVenster.bereik"));

        ExportVink* chat = e->vink(QStringLiteral("chat"));
        const bool was = chat->aan();
        chat->setFocus(Qt::TabFocusReason);
        QCOMPARE(bool(QAccessible::queryAccessibleInterface(chat)->state().checked), was);
        s.toets(Qt::Key_Space);
        QTRY_COMPARE(chat->aan(), !was);
        QCOMPARE(QAccessible::queryAccessibleInterface(chat)->role(), QAccessible::CheckBox);
        QCOMPARE(bool(QAccessible::queryAccessibleInterface(chat)->state().checked), !was);
        QN_FOCUS_GOED(s.venster());
        s.toets(Qt::Key_Return);
        QTRY_COMPARE(chat->aan(), was);
        s.toets(Qt::Key_Escape);
        QTRY_VERIFY(!getoond<ExportVenster>(s.venster()));
        QTRY_VERIFY(s.focus());
        QN_FOCUS_GOED(s.venster());
    }

    // The welcome card's two tours start by Return as by Space.
    void welkomKeuzeDoorReturn_data()
    {
        QTest::addColumn<bool>("volledig");
        QTest::newRow("quick tour") << false;
        QTest::newRow("full tour") << true;
    }
    void welkomKeuzeDoorReturn()
    {
        QFETCH(bool, volledig);
        Scherm s(true);
        QVERIFY(s.open());
        RondleidingWelkom* w = nullptr;
        QTRY_VERIFY((w = getoond<RondleidingWelkom>(s.venster())));
        KeuzeBlok* blok = volledig ? w->volledig() : w->snel();
        blok->setFocus(Qt::TabFocusReason);
        QN_FOCUS_GOED(s.venster());
        s.toets(Qt::Key_Return);
        QTRY_COMPARE(s.s.rondleiding().modus.ongevolgd(), volledig ? QStringLiteral("full") : QStringLiteral("quick"));
    }

    // Tab round the main screen meets no scroll area: the feed, the sidebar's
    // and the hits' scroll areas are no stops; the search field has its name.
    // A letter typed right after F2 opened a group's form, before the turn that
    // placed the focus has ended, is typed into the group's name, not lost.
    void letterNaF2()
    {
        Scherm s;
        QVERIFY(s.open());
        ZijbalkStaat& z = s.s.zijbalk();
        z.beginNieuweGroep();
        z.zetGroepNaam(QStringLiteral("Band"));
        z.bewaarGroep();
        const auto groepKop = [&s]() -> Rij* {
            for (Rij* r : alle<Rij>(s.venster()))
                if (r->isVisible() && r->inhoud().groep)
                    return r;
            return nullptr;
        };
        QTRY_VERIFY(groepKop());
        // Into the list by Tab, down to the group's row.
        for (int i = 0; i < 400 && !dynamic_cast<KopKanalen*>(s.focus()) && !dynamic_cast<Rij*>(s.focus()); ++i)
            s.toets(Qt::Key_Tab);
        for (int i = 0; i < 20 && s.focus() != groepKop(); ++i)
            s.toets(Qt::Key_Down);
        QCOMPARE(s.focus(), static_cast<QWidget*>(groepKop()));
        s.toets(Qt::Key_F2);
        // The form shows on the posted update; the key comes before any timer.
        QCoreApplication::sendPostedEvents();
        s.toets(Qt::Key_C);
        GroepFormulier* f = nullptr;
        QTRY_VERIFY((f = getoond<GroepFormulier>(s.venster())));
        draai();
        QCOMPARE(f->naamVeld()->veld()->text(), QStringLiteral("Bandc"));
        QN_FOCUS_GOED(s.venster());
    }
    void geenScrollStops()
    {
        Scherm s;
        QVERIFY(s.open());
        s.s.panelen().openZoeken();
        Zoekvak* zoek = nullptr;
        QTRY_VERIFY((zoek = getoond<Zoekvak>(s.venster())));
        // Named also once its placeholder has gone with the first letter typed.
        QTest::keyClicks(zoek->veld(), QStringLiteral("x"));
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(zoek->veld())->text(QAccessible::Name),
                     Teksten::tekst("app.searchVeld"));
        // The walk starts where opening the search put the keyboard, not at
        // the resting place it leaves on its way there.
        QTRY_COMPARE(s.focus(), static_cast<QWidget*>(zoek->veld()));
        QSet<QWidget*> gezien;
        QStringList namen;
        while (gezien.size() < 300 && s.focus() && !gezien.contains(s.focus())) {
            gezien.insert(s.focus());
            QN_FOCUS_GOED(s.venster());
            namen << QAccessible::queryAccessibleInterface(s.focus())->text(QAccessible::Name);
            s.toets(Qt::Key_Tab);
        }
        QVERIFY(gezien.size() > 5);
        // Every stop reads as what it acts on: the sidebar's add buttons show
        // only "Channel" and "Group", which on the bus would name a row.
        for (const char* sleutel : {"sidebar.kanaalToevoegen", "sidebar.groepToevoegen", "chat.berichtVeld"})
            QVERIFY2(namen.contains(Teksten::tekst(sleutel)), qPrintable(namen.join(QStringLiteral(" | "))));
        QCOMPARE(QSet<QString>(namen.cbegin(), namen.cend()).size(), namen.size());
        for (QAbstractScrollArea* a : s.venster()->findChildren<QAbstractScrollArea*>())
            QVERIFY2(!gezien.contains(a) && !gezien.contains(a->viewport()), typeid(*a).name());
    }
};

QN_TEST_MAIN(TstFocus)
} // namespace tst_focus
#include "tst_focus.moc"
