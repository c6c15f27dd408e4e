#include "controls/view/Knop.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Segment.h"
#include "core/MotorKlant.h"
#include "kit/Gepost.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/VreemdBestand.h"
#include "platform/Bundel.h"
#include "platform/Schrijfplek.h"
#include "platform/Voorkeuren.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Vertaler.h"
#include "transcript/view/BewaarPaneel.h"
#include "transcript/view/ExportVenster.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_exportvenster {

// Answers the save panel as the operator would: a path, or cancel.
class HandPaneel : public BewaarPaneel {
public:
    // Empty stands for cancel. The value is copied at the moment the panel is asked, so a case
    // must set it before it clicks Export.
    std::optional<QString> antwoord;
    // The file names proposed to the panel, in order. Its size tells how often the panel came up,
    // and an empty list that it never did.
    QStringList gevraagd;

    void vraag(const QString& naam, QWidget*, Antwoord a) override
    {
        // Recorded at once, while the answer is still queued. A case that waits for this list
        // therefore knows that the panel was asked, not that the answer was handled.
        gevraagd << naam;
        // After the call, as a panel answers after the event loop turned.
        QMetaObject::invokeMethod(qApp, [a, p = antwoord] { a(p); }, Qt::QueuedConnection);
    }
};

// The main screen's part in this: a window whose sheet comes and goes with the flag.
struct Scherm {
    // Declared first so that it is destroyed last: the holder below is built from its panels, side
    // bar and commands, and the window it is given goes before them.
    SchermStaat staat;
    QWidget venster;
    ExportHouder* houder = nullptr;

    Scherm()
    {
        venster.resize(Standplaats::kleinsteVenster());
        houder = new ExportHouder(staat.panelen(), staat.zijbalk(), staat.opdrachten(), &venster);
        // Shown before a sheet opens, because a child widget's isVisible() is true only while its
        // parents are shown, and open() waits for exactly that.
        venster.show();
    }

    // Raises the flag and lets the event loop turn until the holder has made a sheet and it is
    // visible. It gives null when that does not happen in time, so callers check the pointer
    // first. After a close they ask the holder again instead of using the old pointer.
    ExportVenster* open()
    {
        staat.panelen().openExport();
        if (!QTest::qWaitFor([&] { return houder->venster() && houder->venster()->isVisible(); }))
            return nullptr;
        return houder->venster();
    }

    // The sheet opened over the choices as the operator left them last time.
    ExportVenster* open(const ExportKeuzes& keuzes)
    {
        // Stored before the flag goes up, since the sheet takes its choices from the preferences
        // when it opens.
        keuzes.bewaar();
        return open();
    }
};

// Asks for a row by its name in the sheet. The row is dereferenced at once, so the name has to be
// one the sheet knows.
bool zichtbaar(ExportVenster* v, const char* rij)
{
    // isVisibleTo asks whether the row is hidden within the sheet, whatever the state of the
    // windows above it.
    return v->rij(QString::fromLatin1(rij))->isVisibleTo(v);
}

class TstExportVenster : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    // Held by value and registered by address in initTestCase(), so it has to be unregistered
    // before this object goes.
    HandPaneel m_paneel;

    // Makes the engine emit one recognised line, so that a later export has text to carry.
    // Anything but a 200 fails the run's setup.
    void zeg(const QString& ch, const QString& tekst, int mid)
    {
        QCOMPARE(m_motor->post(QStringLiteral("/_sim/emit"),
                               QJsonObject{{"type", "result"}, {"ch", ch}, {"text", tekst}, {"mid", mid}})
                     .status,
                 200);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        // The translation files as the program ships them.
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        Vertaler::herstelVoorTest();
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        zeg(QStringLiteral("ch1"), QStringLiteral("Licht 14 go"), 1);
        // Quotes and commas are there for the csv case: a field holding them must be quoted, with
        // each inner quote doubled.
        zeg(QStringLiteral("ch2"), QStringLiteral("Zeg \"stop\", dan, nu"), 2);
        BewaarPaneel::zet(&m_paneel);
    }
    // Runs before every test function and before each data row, so rows do not see each other's
    // choices or requests.
    void init()
    {
        // Every case starts from the stored defaults.
        QVERIFY(Voorkeuren::zetData(QLatin1String(ExportKeuzes::sleutel),
                                    QJsonDocument(ExportKeuzes().alsJson()).toJson(QJsonDocument::Compact)));
        // Cases compare the log's size with 1 or expect it empty, which only works when it starts
        // empty.
        QVERIFY(m_motor->wisVerzoeken());
        m_paneel.gevraagd.clear();
        m_paneel.antwoord.reset();
    }
    void cleanupTestCase()
    {
        // The registered panel is a plain pointer to a member of this object, so it must not stay
        // behind after the last case.
        BewaarPaneel::zet(nullptr);
        zetMotorBasisURL({});
    }

    // Whatever another program left as the preferences' file, the sheet opens
    // with its own defaults, and a pipe there is never opened.
    void openOverVreemdeVoorkeuren_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("a byte past the bound") << VreemdBestand::Soort::teGroot;
        QTest::newRow("a file that grows as it is read") << VreemdBestand::Soort::groeit;
    }

    // Stores a real csv choice, puts a strange file in place of the preferences, and then expects
    // the sheet to open as if nothing had been stored.
    void openOverVreemdeVoorkeuren()
    {
        QFETCH(VreemdBestand::Soort, soort);
        // Declared first, so it runs after the sheet and the strange file are destroyed, also when
        // a QVERIFY returns early. With the path cleared, the next init() can write its defaults
        // again.
        const auto opruimen = qScopeGuard([] {
            QFile::remove(Voorkeuren::pad());
            Schrijfplek::vergeetEigen(Voorkeuren::pad());
        });
        // Valid content with a recognisable choice: a sheet that did take these bytes would come
        // up with csv as its format.
        ExportKeuzes csv;
        csv.format = QStringLiteral("csv");
        QVERIFY(Voorkeuren::zetData(QLatin1String(ExportKeuzes::sleutel),
                                    QJsonDocument(csv.alsJson()).toJson(QJsonDocument::Compact)));
        // zetData above has written the file, and its real bytes become the content the strange
        // file is made from.
        QFile bestand(Voorkeuren::pad());
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        VreemdBestand vreemd(Voorkeuren::pad(), soort, Voorkeuren::maxBytes, bestand.readAll());
        QVERIFY(vreemd.gemaakt());
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        QCOMPARE(v->keuzes(), ExportKeuzes());
        // Opening a pipe for reading blocks until a writer comes, so one careless open would hang
        // the sheet instead of failing it.
        QVERIFY(!vreemd.pijpGeopend());
    }

    // Choose in the sheet, Export, the panel answers a path: the file holds exactly what the engine sent.
    void eindTotEind()
    {
        Scherm s;
        // Chosen before the sheet opens: the tick for the selection alone is shown only with a
        // channel or an existing group as filter.
        s.staat.panelen().kiesFilter(QStringLiteral("ch2"));
        ExportVenster* v = s.open();
        QVERIFY(v);
        QTemporaryDir map;
        // Nothing here makes the folder "naar", so the save has to create it before the file can
        // appear.
        m_paneel.antwoord = map.filePath(QStringLiteral("naar/keuze.csv"));

        QTest::mouseClick(v->formaatKeuze()->knop(QStringLiteral("csv")), Qt::LeftButton);
        QTest::mouseClick(v->vink(QStringLiteral("tc")), Qt::LeftButton);
        // This tick starts on, so the click turns it off, and the request ends in names=0.
        QTest::mouseClick(v->vink(QStringLiteral("namen")), Qt::LeftButton);
        QVERIFY(v->vink(QStringLiteral("alleenSel"))->isVisibleTo(v));
        QTest::mouseClick(v->vink(QStringLiteral("alleenSel")), Qt::LeftButton);
        // "clock" was already on by default and the click added "tc", which gives the two in this
        // order.
        QCOMPARE(v->keuzes().tijden, (QStringList{"clock", "tc"}));
        // Stored at once, before any export.
        QCOMPARE(ExportKeuzes::laad(), v->keuzes());

        QTest::mouseClick(v->exportKnop(), Qt::LeftButton);
        // The sheet goes first and the file follows later, so the two are waited for apart, the
        // file with the longer limit.
        QVERIFY(QTest::qWaitFor([&] { return !s.houder->venster(); }));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(*m_paneel.antwoord); }, ruimeWacht));
        QCOMPARE(m_paneel.gevraagd, QStringList{"quillarn-transcript.csv"});

        // Read before the get further down, which is itself a request to the same engine and could
        // add to the log.
        const QJsonArray log = m_motor->verzoeken();
        QCOMPARE(log.size(), 1);
        const QString doel = log.at(0).toObject().value("target").toString();
        // Each click can be traced here: csv as format, clock,tc from the added tick, channel=ch2
        // from the filter with the selection tick, and names=0. The start timecode and frame rate
        // come from the defaults.
        QCOMPARE(doel, QStringLiteral("/export?format=csv&time=clock,tc&tc_start=01:00:00:00&fps=25&chat=1&channels=1"
                                      "&channel=ch2&range=all&names=0"));
        QFile f(*m_paneel.antwoord);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("Zeg \"\"stop\"\", dan, nu"));
        // The same target is asked for again and compared byte for byte, so a changed encoding or
        // line ending on the way to disk would show.
        QCOMPARE(bytes, m_motor->get(doel).body);
        QVERIFY(!s.staat.panelen().dialoog.ongevolgd());
    }

    void onschrijfbaarDoel()
    {
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        QTemporaryDir map;
        // A folder stands where the file should go: nothing can replace it.
        const QString pad = map.filePath(QStringLiteral("bezet"));
        // The folder is given one of its own, so that it cannot be removed as an empty folder
        // either.
        QVERIFY(QDir().mkpath(pad + QStringLiteral("/binnen")));
        m_paneel.antwoord = pad;
        QTest::mouseClick(v->exportKnop(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return s.staat.panelen().dialoog.ongevolgd().has_value(); }, ruimeWacht));
        // A copy, because the OK action below clears the dialog state while its title and text are
        // still in use here.
        const DialoogVraag vraag = *s.staat.panelen().dialoog.ongevolgd();
        QVERIFY2(vraag.tekst.contains(pad), qPrintable(vraag.tekst));
        QCOMPARE(vraag.titel, QStringLiteral("Export failed"));
        // A notice: OK alone, no cancel beside it.
        QVERIFY(vraag.melding);
        QVERIFY(!vraag.alt);
        // The failed save must leave what stood there as it was.
        QVERIFY(QFileInfo(pad).isDir());
        // OK takes the notice away.
        vraag.ok.actie();
        QVERIFY(!s.staat.panelen().dialoog.ongevolgd());
    }

    // An error page is not the file: nothing is offered for saving, the notice says why.
    void motorFoutGeenPaneel()
    {
        // The setting lives in the shared engine and init() does not put it back, so this case has
        // to do that itself.
        QCOMPARE(m_motor->post(QStringLiteral("/_sim/set"), QJsonObject{{"export_status", 500}}).status, 200);
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        // A path is ready in case the panel does come up, so an export that went on would get an
        // answer and not a cancel.
        m_paneel.antwoord = QDir::temp().filePath(QStringLiteral("nooit.txt"));
        QTest::mouseClick(v->exportKnop(), Qt::LeftButton);
        // Kept in a variable instead of verified here: a QVERIFY that fails returns at once, and
        // the engine would go on answering 500 in the cases after this one.
        const bool gemeld = QTest::qWaitFor([&] { return s.staat.panelen().dialoog.ongevolgd().has_value(); },
                                            ruimeWacht);
        QCOMPARE(m_motor->post(QStringLiteral("/_sim/set"), QJsonObject{{"export_status", 200}}).status, 200);
        QVERIFY(gemeld);
        QVERIFY(m_paneel.gevraagd.isEmpty());
        QVERIFY(s.staat.panelen().dialoog.ongevolgd()->tekst.contains(QStringLiteral("500")));
    }

    void annulerenEnDubbelKlik()
    {
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        m_paneel.antwoord.reset();
        // A double click on Export is one export.
        QTest::mouseClick(v->exportKnop(), Qt::LeftButton);
        QTest::mouseClick(v->exportKnop(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_paneel.gevraagd.isEmpty(); }, ruimeWacht));
        // The panel's answer is still queued when its record fills. Only once the posted calls
        // have run could a cancel wrongly taken for a failure show its notice.
        QVERIFY(wachtOpGepost());
        QVERIFY(!s.staat.panelen().dialoog.ongevolgd());
        QCOMPARE(m_motor->verzoeken().size(), 1);
        QCOMPARE(m_paneel.gevraagd.size(), 1);
    }

    void rijenPerFormaat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("tijden");
        QTest::addColumn<bool>("tijd");
        QTest::addColumn<bool>("tijdSrt");
        QTest::addColumn<bool>("timecode");
        QTest::newRow("txt") << "txt" << QStringList{"clock"} << true << false << false;
        QTest::newRow("txt met tc") << "txt" << QStringList{"tc"} << true << false << true;
        // Both times are ticked, yet srt hides the timecode row with the time row and shows its
        // own row in their place.
        QTest::newRow("srt laat tijd vast") << "srt" << QStringList{"clock", "tc"} << false << true << false;
        // The reverse of srt: no time is ticked at all, and the timecode row is shown because the
        // format needs it.
        QTest::newRow("ptmarkers altijd timecode") << "ptmarkers" << QStringList{} << false << false << true;
        // With no time ticked the time row has to stay, or there would be no way to tick one
        // again.
        QTest::newRow("csv zonder tijd") << "csv" << QStringList{} << true << false << false;
    }
    void rijenPerFormaat()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, tijden);
        QFETCH(bool, tijd);
        QFETCH(bool, tijdSrt);
        QFETCH(bool, timecode);
        Scherm s;
        // Fields that are not named keep their defaults, so a row differs from the stored defaults
        // in format and times alone.
        ExportVenster* v = s.open({.format = format, .tijden = tijden});
        QVERIFY(v);
        QCOMPARE(zichtbaar(v, "tijd"), tijd);
        QCOMPARE(zichtbaar(v, "tijdSrt"), tijdSrt);
        QCOMPARE(zichtbaar(v, "timecode"), timecode);
        for (const char* altijd : {"format", "wat", "bereik", "naam"})
            QVERIFY(zichtbaar(v, altijd));
    }

    // The format leaves the time choices alone; ticking Timecode brings its row back at once.
    void formaatWisselen()
    {
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        QTest::mouseClick(v->vink(QStringLiteral("tc")), Qt::LeftButton);
        QVERIFY(zichtbaar(v, "timecode"));
        QTest::mouseClick(v->formaatKeuze()->knop(QStringLiteral("srt")), Qt::LeftButton);
        QVERIFY(!zichtbaar(v, "tijd"));
        QVERIFY(!zichtbaar(v, "timecode"));
        QTest::mouseClick(v->formaatKeuze()->knop(QStringLiteral("txt")), Qt::LeftButton);
        // srt only hid the row. Had it cleared the tick as well, going back to txt would have lost
        // the operator's choice.
        QVERIFY(v->vink(QStringLiteral("tc"))->aan());
        QTest::mouseClick(v->vink(QStringLiteral("tc")), Qt::LeftButton);
        QVERIFY(!zichtbaar(v, "timecode"));
    }

    void alleenSelectieBijKanaal_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("getoond");
        QTest::newRow("alles") << "all" << false;
        QTest::newRow("chat") << "__chat__" << false;
        QTest::newRow("andere Mac") << "mac1:ch1" << false;
        QTest::newRow("kanaal") << "ch3" << true;
        QTest::newRow("groep") << "g:7" << true;
        // Only group 7 is made below, so "g:8" points at nothing and counts as no selection.
        QTest::newRow("groep weg") << "g:8" << false;
    }
    void alleenSelectieBijKanaal()
    {
        QFETCH(QString, filter);
        QFETCH(bool, getoond);
        Scherm s;
        // The group mixes an own channel with the chat and another Mac's channel. The own channel
        // is enough to offer the tick.
        s.staat.zijbalk().groepenUitRuw({QJsonObject{{"id", "7"}, {"name", "FOH"}, {"chIds", QJsonArray{"ch2", "__chat__", "mac1:ch1"}}, {"color", "#4F8EF7"}}});
        s.staat.panelen().kiesFilter(filter);
        ExportVenster* v = s.open({.alleenSel = true});
        QVERIFY(v);
        QCOMPARE(v->vink(QStringLiteral("alleenSel"))->isVisibleTo(v), getoond);
        // Hidden, the stored value stays for the next selection.
        QVERIFY(ExportKeuzes::laad().alleenSel);
        // The filter changes under an open sheet.
        s.staat.panelen().kiesFilter(QStringLiteral("ch9"));
        // "ch9" is a channel, so every row ends with the tick shown, also those that began with it
        // hidden. The change reaches the sheet through the event loop, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return v->vink(QStringLiteral("alleenSel"))->isVisibleTo(v); }));
    }

    // Every control Tab reaches in the window has a name on the bus, with the
    // timecode row and its frame rate shown.
    void allesBenoemd()
    {
        Scherm s;
        // This format shows the timecode row without any time ticked, which brings the most
        // controls into the check.
        ExportVenster* v = s.open({.format = QStringLiteral("ptmarkers")});
        QVERIFY(v);
        QVERIFY(zichtbaar(v, "timecode"));
        int stops = 0;
        for (QWidget* w : v->findChildren<QWidget*>()) {
            // A widget with a focus proxy hands its focus on, so the name is asked of the widget
            // that really receives it.
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(v) || w->focusProxy())
                continue;
            ++stops;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(i && !i->text(QAccessible::Name).trimmed().isEmpty(), typeid(*w).name());
        }
        // Without this the case would pass on a sheet where the loop found nothing to check.
        QVERIFY(stops > 0);
    }

    void timecodeVeld()
    {
        Scherm s;
        // With "tc" among the times the timecode row is visible, so its field can take the focus.
        ExportVenster* v = s.open({.tijden = {"tc"}});
        QVERIFY(v);
        InvoerVeld* veld = v->timecodeVeld();
        veld->setFocus();
        // Everything is selected first, so the typed text replaces the old value instead of
        // joining it.
        veld->selectAll();
        QTest::keyClicks(veld, QStringLiteral("1:2"));
        // Every keystroke is stored.
        QCOMPARE(ExportKeuzes::laad().tcStart, QStringLiteral("1:2"));
        QTest::keyClick(veld, Qt::Key_Return);
        // Return is what checks the text: the incomplete "1:2" gives way to 01:00:00:00 in the
        // choices, the field and the store alike.
        QCOMPARE(v->keuzes().tcStart, QStringLiteral("01:00:00:00"));
        QCOMPARE(veld->text(), QStringLiteral("01:00:00:00"));
        QCOMPARE(ExportKeuzes::laad().tcStart, QStringLiteral("01:00:00:00"));

        veld->selectAll();
        QTest::keyClicks(veld, QStringLiteral("1:2"));
        QTest::keyClick(veld, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !s.houder->venster(); }));
        // Escape closes without that check, so the store keeps the raw "1:2" from the last
        // keystroke.
        QCOMPARE(ExportKeuzes::laad().tcStart, QStringLiteral("1:2"));
        QVERIFY(m_motor->verzoeken().isEmpty());
    }

    // A start timecode left in the field without Return is checked on export as on
    // Return: the engine never gets "1:2".
    void ongecontroleerdeTimecodeBijExport()
    {
        Scherm s;
        ExportVenster* v = s.open({.format = QStringLiteral("ptmarkers")});
        QVERIFY(v);
        InvoerVeld* veld = v->timecodeVeld();
        veld->setFocus();
        veld->selectAll();
        QTest::keyClicks(veld, QStringLiteral("1:2"));
        // Shows that the unchecked text really is the current choice just before the click, so the
        // good value in the request can only come from the export.
        QCOMPARE(v->keuzes().tcStart, QStringLiteral("1:2"));
        QTest::mouseClick(v->exportKnop(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return m_motor->verzoeken().size() == 1; }, ruimeWacht));
        const QString doel = m_motor->verzoeken().at(0).toObject().value("target").toString();
        QVERIFY2(doel.contains(QStringLiteral("tc_start=01:00:00:00")), qPrintable(doel));
        QCOMPARE(ExportKeuzes::laad().tcStart, QStringLiteral("01:00:00:00"));
    }

    void sluitenZonderVerzoek_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("annuleer") << "annuleer";
        QTest::newRow("escape") << "escape";
        QTest::newRow("klik ernaast") << "scrim";
    }
    void sluitenZonderVerzoek()
    {
        QFETCH(QString, hoe);
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        // A click on the panel between the rows keeps it open.
        QTest::mouseClick(v, Qt::LeftButton, {}, v->kaartVak().topLeft() + QPoint(200, 12));
        // Lets the posted calls run, so that a close wrongly set off by the click would have
        // happened before the flag is read.
        QVERIFY(wachtOpGepost());
        QVERIFY(s.staat.panelen().exportOpen.ongevolgd());
        // The last branch clicks at (10, 10), outside the card, on the part of the sheet that
        // covers the window.
        if (hoe == QLatin1String("annuleer"))
            QTest::mouseClick(v->annuleerKnop(), Qt::LeftButton);
        else if (hoe == QLatin1String("escape"))
            QTest::keyClick(v, Qt::Key_Escape);
        else
            QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(QTest::qWaitFor([&] { return !s.houder->venster(); }));
        // The flag has to fall together with the sheet, since raising it is how the next one
        // opens.
        QVERIFY(!s.staat.panelen().exportOpen.ongevolgd());
        QVERIFY(m_motor->verzoeken().isEmpty());
    }

    void taalWissel()
    {
        // Held in an optional so the language can change while the same sheet stays open: reset()
        // ends one, emplace() starts the next.
        std::optional<TijdelijkeTaal> ui(QStringLiteral("nl"));
        Scherm s;
        ExportVenster* v = s.open();
        QVERIFY(v);
        QCOMPARE(v->annuleerKnop()->text(), QStringLiteral("Annuleren"));
        QCOMPARE(v->vink(QStringLiteral("namen"))->text(), QStringLiteral("Sprekernaam"));
        ui.reset();
        ui.emplace(QStringLiteral("en"));
        // The texts follow the language a little later, so this retries. The checks after it can
        // compare directly, as the sheet has caught up by then.
        QTRY_COMPARE(v->annuleerKnop()->text(), QStringLiteral("Cancel"));
        QCOMPARE(v->exportKnop()->text(), QStringLiteral("Export\u2026"));
        // A further language is translated from the English, not shown in Dutch.
        ui.reset();
        ui.emplace(QStringLiteral("de"));
        QTRY_COMPARE(v->annuleerKnop()->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(v->vink(QStringLiteral("namen"))->text(), QStringLiteral("Name des Sprechers"));
        ui.reset();
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    }

    // The notice when the engine gives no file, in the operator's language,
    // under the title that already says the export failed.
    void foutMelding_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tekst");
        // Status 0 stands for no answer at all, and any other number is the HTTP status named in
        // the text.
        QTest::newRow("no answer, dutch") << "nl" << 0 << "De engine antwoordde niet.";
        QTest::newRow("no answer, english") << "en" << 0 << "The engine did not answer.";
        QTest::newRow("error page, dutch") << "nl" << 404 << "De engine antwoordde met fout 404.";
        QTest::newRow("error page, english") << "en" << 500 << "The engine answered with error 500.";
        QTest::newRow("error page, german not dutch") << "de" << 500 << "Die Engine antwortete mit Fehler 500.";
        QTest::newRow("no answer, french not dutch") << "fr" << 0 << "Le moteur n’a pas répondu.";
    }
    void foutMelding()
    {
        QFETCH(QString, taal);
        QFETCH(int, status);
        QFETCH(QString, tekst);
        std::optional<TijdelijkeTaal> ui(taal);
        // Called without a sheet: the text depends on the status and the language in force alone,
        // so that language must still be set here.
        QCOMPARE(ExportVenster::melding(status), tekst);
        ui.reset();
        // Set after the temporary language has ended, so the next case starts in the English that
        // initTestCase() chose.
        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
    }
};

QN_TEST_MAIN(TstExportVenster)
} // namespace tst_exportvenster
#include "tst_exportvenster.moc"
