/*
 * Drives the two layers that can stand over the main window, the dialog about missing devices and
 * the brand card, through the panel state: a test changes the state, waits for the view to follow,
 * then clicks or gives Escape and reads view and state back. Each window test builds its own
 * Scherm, so only process-wide settings, the interface language and the application version, pass
 * from one test to the next. The data-driven tests beside them call the static functions that make
 * the views' lines of text and need no window.
 */
#include "controls/view/Knop.h"
#include "controls/view/Laagstapel.h"
#include "kit/Gepost.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "kit/TijdelijkeTaal.h"
#include "screen/view/MerkPopover.h"
#include "screen/view/OntbrekendeApparatenDialoog.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QWidget>

namespace tst_schermlagen {

using Lijst = QList<PanelenStaat::OntbrekendApparaat>;

// staat is declared before venster, so it is built first and destroyed last: the panel state
// handed to the two holders is still there while the window and its children are torn down. Keep
// that order.
struct Scherm {
    SchermStaat staat;
    QWidget venster;
    OntbrekendeApparatenHouder* dialogen;
    MerkPopoverHouder* merk;
    // Something ordinary beneath the layers, for merkKlikken to click at. The window is its parent
    // and deletes it.
    QPushButton* knop;

    Scherm()
    {
        venster.resize(Standplaats::kleinsteVenster());
        knop = new QPushButton(QStringLiteral("feed"), &venster);
        // Covers x 400 to 519 and y 400 to 439, so its centre is (459, 419). It has to stay clear
        // of the brand card, or the click outside the card in merkKlikken would land on the card.
        knop->setGeometry(400, 400, 120, 40);
        dialogen = new OntbrekendeApparatenHouder(staat.panelen(), &venster);
        merk = new MerkPopoverHouder(staat.panelen(), staat.opdrachten(), &venster);
        venster.show();
    }

    // Returns null when no dialog is visible before qWaitFor gives up, so callers check the result
    // first. The dialog belongs to the holder: once it has closed, the pointer must not be used
    // again.
    OntbrekendeApparatenDialoog* toonOntbrekend(const Lijst& lijst)
    {
        staat.panelen().meldOntbrekendeApparaten(lijst);
        // The holder may have no dialog yet while the event loop runs, hence the null test before
        // isVisible().
        if (!QTest::qWaitFor([&] { return dialogen->dialoog() && dialogen->dialoog()->isVisible(); }))
            return nullptr;
        return dialogen->dialoog();
    }

    // The first button under w with exactly this text, or null. isVisibleTo(w) passes over buttons
    // hidden within w, whether or not w itself is on screen. The text depends on the language, so
    // set that first.
    Knop* knopMet(QWidget* w, const QString& tekst)
    {
        for (Knop* k : alle<Knop>(w))
            if (k->isVisibleTo(w) && k->text() == tekst)
                return k;
        return nullptr;
    }
};

// One device with three channels, the last unnamed, one with a single channel and one with two.
// The dialog gives two lines for each, in this order, which makes the six lines ontbrekendOk
// compares.
const Lijst drie{{"RØDE Wireless GO", {"Vocals", "Bass", ""}}, {"MOTU 828", {"FOH"}}, {"Dante VSC", {"Band", "Keys"}}};

class TstSchermLagen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kanaalRegel_data()
    {
        QTest::addColumn<QStringList>("kanalen");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("regel");
        QTest::newRow("een, en") << QStringList{"FOH"} << "en" << "1 channel: FOH";
        QTest::newRow("een, nl") << QStringList{"FOH"} << "nl" << "1 kanaal: FOH";
        QTest::newRow("twee") << QStringList{"Vocals", "Bass"} << "en" << "2 channels: Vocals \u00B7 Bass";
        // An unnamed channel still counts and keeps its place: three entries give "3 kanalen",
        // with the language's own word for unnamed in the middle.
        QTest::newRow("drie, nl, naamloos") << QStringList{"Vocals", "", "Bass"} << "nl"
                                            << "3 kanalen: Vocals \u00B7 Onbenoemd \u00B7 Bass";
        QTest::newRow("en, blank name") << QStringList{"Vocals", " "} << "en" << "2 channels: Vocals \u00B7 Unnamed";
    }
    void kanaalRegel()
    {
        QFETCH(QStringList, kanalen);
        QFETCH(QString, taal);
        QFETCH(QString, regel);
        // Named, so that it lives until the comparison is done; an unnamed temporary would be gone
        // at the end of its own statement.
        const TijdelijkeTaal ui(taal);
        QCOMPARE(OntbrekendeApparatenDialoog::kanaalRegel(kanalen), regel);
    }

    void ontbrekendOk()
    {
        // The title and lines below are compared as English text. The language is shared by the
        // whole process, so a test that reads text sets its own before it builds the window.
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        Scherm s;
        OntbrekendeApparatenDialoog* d = s.toonOntbrekend(drie);
        QVERIFY(d);
        QCOMPARE(d->inhoud().titel, QStringLiteral("Unavailable audio input"));
        QVERIFY(!d->inhoud().annuleren && !d->inhoud().alt);
        QCOMPARE(d->regels(), (QStringList{"RØDE Wireless GO", "3 channels: Vocals \u00B7 Bass \u00B7 Unnamed", "MOTU 828",
                                           "1 channel: FOH", "Dante VSC", "2 channels: Band \u00B7 Keys"}));
        Knop* ok = s.knopMet(d, QStringLiteral("OK"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The dialog may go only after the click has returned, so its end is waited for; the list
        // in the state must then be empty too.
        QVERIFY(QTest::qWaitFor([&] { return !s.dialogen->dialoog(); }));
        QVERIFY(s.staat.panelen().ontbrekendeApparaten.ongevolgd().isEmpty());
        // A later load with missing devices shows it again.
        QVERIFY(s.toonOntbrekend({{"MOTU 828", {"FOH"}}}));
    }

    void ontbrekendEscape_data()
    {
        QTest::addColumn<bool>("schermBreed");
        QTest::newRow("via het scherm") << true;
        QTest::newRow("in de dialoog") << false;
    }
    void ontbrekendEscape()
    {
        QFETCH(bool, schermBreed);
        TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
        Scherm s;
        OntbrekendeApparatenDialoog* d = s.toonOntbrekend(drie);
        QVERIFY(d);
        // The brand's card over the question.
        s.staat.panelen().openMerk();
        // Without the first half, an empty stack would pass as well, since null also differs from
        // d.
        QTRY_VERIFY(Laagstapel::boven(&s.venster) && Laagstapel::boven(&s.venster) != d);
        // The button reads OK in both languages.
        QVERIFY(s.knopMet(d, QStringLiteral("OK")));
        if (schermBreed) {
            // Escape as the key route gives it on, to the layer on top: one
            // thing per press, the brand's card over the question first, then the question.
            QVERIFY(Laagstapel::escape(Laagstapel::boven(&s.venster)));
            // One Escape may close the card only: merkOpen is off, while the missing devices are
            // still in the state.
            QVERIFY(!s.staat.panelen().merkOpen.ongevolgd());
            QVERIFY(!s.staat.panelen().ontbrekendeApparaten.ongevolgd().isEmpty());
            // The state is checked at once, but the stack may follow later. Waiting for the dialog
            // to be on top keeps the second Escape from going to the card again.
            QTRY_COMPARE(Laagstapel::boven(&s.venster), d);
            QVERIFY(Laagstapel::escape(Laagstapel::boven(&s.venster)));
        } else {
            // Here the key event is sent to the dialog itself, although the card stands over it;
            // the checks that follow concern the dialog alone.
            d->setFocus();
            QTest::keyClick(d, Qt::Key_Escape);
        }
        QVERIFY(QTest::qWaitFor([&] { return !s.dialogen->dialoog(); }));
        QVERIFY(s.staat.panelen().ontbrekendeApparaten.ongevolgd().isEmpty());
    }

    void platformRegel_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("regel");
        // The same processor reads differently by kernel: arm64 is "Apple Silicon" with darwin,
        // but "ARM64" with linux.
        QTest::newRow("Mac met Apple Silicon") << "arm64" << "darwin" << "macos" << "Apple Silicon \u00B7 macOS";
        QTest::newRow("Mac met Intel") << "x86_64" << "darwin" << "macos" << "x86-64 \u00B7 macOS";
        // The system is named as Linux, not by its distribution: debian here and ubuntu in the
        // next row end alike.
        QTest::newRow("Linux pc") << "x86_64" << "linux" << "debian" << "x86-64 \u00B7 Linux";
        QTest::newRow("Linux arm") << "arm64" << "linux" << "ubuntu" << "ARM64 \u00B7 Linux";
        QTest::newRow("Windows") << "x86_64" << "winnt" << "windows" << "x86-64 \u00B7 Windows";
    }
    void platformRegel()
    {
        QFETCH(QString, arch);
        QFETCH(QString, kernel);
        QFETCH(QString, product);
        QFETCH(QString, regel);
        QCOMPARE(MerkPopover::platformRegel(arch, kernel, product), regel);
    }

    // The card reads the machine it runs on, not the one the product was first made for.
    void platformVanDezeMachine()
    {
        const QString regel = MerkPopover::platformRegel();
        QCOMPARE(regel, MerkPopover::platformRegel(QSysInfo::currentCpuArchitecture(), QSysInfo::kernelType(),
                                                   QSysInfo::productType()));
        // The comparison above would also pass if both forms were wrong in the same way, so the
        // known words are pinned on machines where they apply.
        if (QSysInfo::kernelType() == QLatin1String("linux"))
            QVERIFY(regel.endsWith(QStringLiteral(" \u00B7 Linux")));
        if (QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64"))
            QVERIFY(regel.startsWith(QStringLiteral("x86-64 \u00B7 ")));
    }

    void versieRegel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("versie");
        QTest::addColumn<QString>("regel");
        QTest::newRow("en") << "en" << "1.4.0" << "Version 1.4.0";
        QTest::newRow("nl") << "nl" << "1.4.0" << "Versie 1.4.0";
        // No translation files here: a further language falls back to the English.
        QTest::newRow("fr is never Dutch") << "fr" << "1.4.0" << "Version 1.4.0";
        QTest::newRow("geen versie") << "en" << "" << "Version ";
    }
    void versieRegel()
    {
        QFETCH(QString, taal);
        QFETCH(QString, versie);
        QFETCH(QString, regel);
        const TijdelijkeTaal ui(taal);
        QCOMPARE(MerkPopover::versieRegel(versie), regel);
    }

    // A click on the card keeps it; a click anywhere else only closes it.
    void merkKlikken()
    {
        // A version this long makes the card wider than minBreedte, which is checked below.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7-heel-lange-testversie-met-extra-tekst"));
        Scherm s;
        s.staat.panelen().openMerk();
        QVERIFY(QTest::qWaitFor([&] { return s.merk->kaart() && s.merk->kaart()->isVisible(); }));
        MerkPopover* kaart = s.merk->kaart();
        QCOMPARE(kaart->pos(), QPoint(MerkPopover::links, MerkPopover::boven));
        QVERIFY(kaart->width() > MerkPopover::minBreedte);
        // Sent to the window rather than to the card, so that Qt finds the widget under the
        // pointer as it does for a user's press.
        QTest::mouseClick(s.venster.windowHandle(), Qt::LeftButton, {}, kaart->geometry().center());
        // A close the press set off would be queued: it has had its turn.
        QVERIFY(wachtOpGepost());
        QVERIFY(s.staat.panelen().merkOpen.ongevolgd());

        // The spy has to exist before the press. It must still count 0 once the card is gone: the
        // press that closes the card does not also click the button under the pointer.
        QSignalSpy geklikt(s.knop, &QPushButton::clicked);
        QTest::mouseClick(s.venster.windowHandle(), Qt::LeftButton, {}, s.knop->geometry().center());
        QVERIFY(QTest::qWaitFor([&] { return !s.merk->kaart(); }));
        QVERIFY(!s.staat.panelen().merkOpen.ongevolgd());
        QCOMPARE(geklikt.size(), 0);
        QCoreApplication::setApplicationVersion({});
    }
};

QN_TEST_MAIN(TstSchermLagen)
} // namespace tst_schermlagen
#include "tst_schermlagen.moc"
