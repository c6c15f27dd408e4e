// The showfile window against the stand-in engine: frame, save bar and its
// overwrite prompt, rail, list, detail, load, delete, import and drag and drop.
#include "controls/view/BevestigDialoog.h"
#include "controls/view/DialoogHouder.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "kit/Pijp.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Stil.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "look/ThemaStaat.h"
#include "showfiles/view/SFDetail.h"
#include "showfiles/view/SFRijen.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "showfiles/view/ShowfileVenster.h"

#include <QAccessible>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <utility>

namespace tst_showfilevenster {

// Everything the showfile model asks of its surroundings, held in plain members that a test fills
// in before it opens the window. ShowfileStaat is handed a bare pointer to this object in init(),
// so it has to live longer than the model; cleanup() resets the two in that order.
struct Omgeving : ShowfileOmgeving {
    Sessie sessie;
    QMap<QString, QString> opslag;
    InstelSchrijver eenSchrijver;

    Sessie showfileSessie() const override { return sessie; }
    // An engine configuration counts as present as soon as the object has one key, whatever is
    // under it. init() relies on this: it sets only "speakers" with an empty list, and that is
    // enough to make this true.
    bool heeftMotorConfig() const override { return !sessie.rawConfig.isEmpty(); }
    // A fixed clock, so no expectation depends on when the test runs. It lies 123 ms after
    // 1741187220000, the default save time in show(), so a showfile made with the defaults is just
    // older than now.
    qint64 nuInMs() const override { return 1741187220123; }
    QMap<QString, QString> opslagInhoud() const override { return opslag; }
    InstelSchrijver* schrijver() override { return &eenSchrijver; }
    // An empty optional means the key goes away, not that an empty text is stored, so a test
    // reading opslag can tell a removed key from one that holds "".
    void bewaar(const QString& k, const std::optional<QString>& w) override
    {
        if (w)
            opslag.insert(k, *w);
        else
            opslag.remove(k);
    }
};

namespace {

// The smallest showfile with content: a name, a save time and one word of vocabulary. Its single
// category is why a click on such a row ticks just "vocab". It carries no folder and no path; for
// files on disk those follow from the place schrijf() puts them.
QJsonObject show(const QString& naam, qint64 op = 1741187220000)
{
    return {{"name", naam}, {"savedAt", op}, {"vocab", QJsonArray{"cue"}}};
}

// The engine's listing of these showfiles, as GET showfiles answers.
QJsonObject lijstAntwoord(const QList<Showfile>& lijst)
{
    QJsonArray presets;
    for (const Showfile& s : lijst)
        presets.append(s.ruw());
    return {{"presets", presets}};
}

// Left press, a move past the drag distance, as a pointer starts a drag.
void sleepAan(QWidget* w)
{
    // Both points are in the widget's own coordinates and differ only in x. With a start distance
    // of 10, for example, the move goes from x 20 to x 50, three times what is needed, so the drag
    // starts whether the widget compares with "more than" or "at least".
    const QPointF a(20, 10);
    const QPointF b(20 + 3 * QApplication::startDragDistance(), 10);
    QMouseEvent druk(QEvent::MouseButtonPress, a, w->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &druk);
    // A move changes no button, hence NoButton as the button of the event, while the left one
    // stays in the set of held buttons. Without that set a widget would take this for a hover. No
    // release follows: by then the drag has taken over.
    QMouseEvent beweeg(QEvent::MouseMove, b, w->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &beweeg);
}

// What a drop on a rail target delivers.
bool laatVallen(QWidget* doel, const QMimeData* data)
{
    // Enter and drop go straight to the target widget with sendEvent, so no platform drag runs and
    // both have been handled when this returns. The caller keeps ownership of the data.
    const QPoint p(5, 5);
    QDragEnterEvent in(p, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(doel, &in);
    QDropEvent val(QPointF(p), Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(doel, &val);
    // Acceptance says only that the target took the event. vreemdeDropVerplaatstNiets() has drops
    // that are accepted and still move nothing, so a test that means a move must also look at the
    // requests.
    return val.isAccepted();
}

} // namespace

// One engine process serves the whole run, while language, environment, model and screen are made
// anew for each test. Requests go over real HTTP and showfiles are real files, so a test can check
// three places: the window, the request log of the engine and the folder on disk.
class TstShowfileVenster : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    // The showfiles folder as the engine itself reports it, asked once in initTestCase(). Tests
    // write into it and look in it directly; init() removes it with everything inside and makes it
    // again.
    QString m_map;
    std::optional<TijdelijkeTaal> m_taal;
    // The order of dependence runs down these members: the model points at the environment, and
    // the window, a child of the screen, refers to the model. They must therefore be taken down
    // from the screen upward, which cleanup() does by hand.
    std::unique_ptr<Omgeving> m_omgeving;
    std::unique_ptr<ShowfileStaat> m_staat;
    std::unique_ptr<QWidget> m_scherm;
    // The screen owns the window as its Qt parent; this only watches it. It turns null when the
    // window is destroyed, either with the screen or by the tests that delete it themselves, and
    // open() points it at the next one.
    QPointer<ShowfileVenster> m_venster;

    // Writes straight to disk, past the engine, so nothing in the window changes until the next
    // listing. That is why tests call this before open(), or ask for a reload afterwards as
    // rijenBlijvenBijHerladen() does.
    void schrijf(const QString& relatief, const QJsonObject& inhoud)
    {
        const QString pad = m_map + QLatin1Char('/') + relatief;
        // Makes every missing folder on the way, so "Tour/Day 1/Rehearsal/A.qnshow" gives three
        // nested folders from one call.
        QDir().mkpath(QFileInfo(pad).path());
        QFile f(pad);
        // A failing QVERIFY in a helper marks the test as failed but returns from the helper only;
        // the calling test runs on to its next check.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(inhoud).toJson());
    }

    // The requests as "METHOD path" in the order the engine received them, for instance "POST
    // /showfile". Requests to /_sim are the test's own switches on the engine and are left out, so
    // an empty list means the window asked for nothing since the log was last wiped.
    QStringList paden() const
    {
        QStringList uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QString pad = v.toObject().value("path").toString();
            if (!pad.startsWith("/_sim"))
                uit << v.toObject().value("method").toString() + ' ' + pad;
        }
        return uit;
    }
    // The bodies of one kind of request, in order of arrival. The match is on the whole text, so
    // "POST /showfile" does not pick up "POST /showfile/move". Callers read value(0), which is an
    // empty object when nothing was sent; an expected empty text then matches too, so wait for the
    // request in paden() first.
    QList<QJsonObject> lichamen(const QString& verzoek) const
    {
        QList<QJsonObject> uit;
        for (const QJsonValue& v : m_motor->verzoeken()) {
            const QJsonObject o = v.toObject();
            if (o.value("method").toString() + ' ' + o.value("path").toString() == verzoek)
                uit << QJsonDocument::fromJson(o.value("body").toString().toUtf8()).object();
        }
        return uit;
    }

    // Goes through m_venster without a check, so it can be used only between open() and the end of
    // the window.
    SFVensterStaat& stand() { return m_venster->stand(); }

    // A window over a 1000 by 700 screen, open, with the list as the engine has it.
    void open()
    {
        // The model is opened before the window is built, so the window starts in its open state.
        // The screen becomes its parent and thereby its owner.
        m_staat->openVenster();
        m_venster = new ShowfileVenster(*m_staat, m_scherm.get());
        m_venster->show();
        // Two conditions together: no request may be running, and the folder name from the listing
        // must have arrived. Quiet alone would also hold in the moment before the first request
        // leaves.
        QTRY_VERIFY_WITH_TIMEOUT(wachtTotStil() && m_staat->showfilesMap.ongevolgd() != QString(), ruimeWacht);
        QCoreApplication::processEvents();
        // Wipes the listing that opening caused, so that paden() and lichamen() in a test speak
        // only of what the test itself set off.
        QVERIFY(m_motor->wisVerzoeken());
    }

    // The window at its minimum, where the detail column is shortest.
    void opKleinsteMaat() { m_scherm->resize(Standplaats::kleinsteVenster()); }

    // A press and release through the window at the control's place, as a real click arrives.
    void klik(QWidget* w, std::optional<QPoint> plek = {})
    {
        // A given place is in the control's own coordinates and defaults to its centre. It is
        // turned into a point on the screen widget and sent to the native window, so Qt decides
        // who gets it: a control that is covered, clipped or scrolled away does not receive the
        // click. QTest::mouseClick on the widget itself would hide that.
        const QPoint p = w->mapTo(m_scherm.get(), plek.value_or(w->rect().center()));
        QTest::mouseClick(m_scherm->windowHandle(), Qt::LeftButton, {}, p);
    }

    // A key as the keyboard sends it: to the window, which hands it to the focus.
    void toets(int toets, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(m_scherm->windowHandle(), Qt::Key(toets), mods);
    }

    // What assistive technology calls the control the keyboard stands on.
    static QString naamVan(QWidget* w)
    {
        // No widget and a widget without an accessible interface both give an empty name, so the
        // result can be compared at once, also when nothing has the focus.
        QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return i ? i->text(QAccessible::Name) : QString();
    }

    // Tab (or Shift+Tab) until the keyboard stands on a control of that name,
    // at most a round of the window; the focus, or none.
    QWidget* tabNaar(const QString& naam, bool terug = false)
    {
        // The key goes first and the look comes after, so a control that already has the focus is
        // found only after a full round. The first match in the given direction wins, which
        // matters for names that occur twice, such as a folder's rail row and its chip. The bound
        // turns a name that is nowhere into a null result instead of an endless loop.
        for (int i = 0; i < 400; ++i) {
            toets(Qt::Key_Tab, terug ? Qt::ShiftModifier : Qt::NoModifier);
            if (naamVan(QApplication::focusWidget()) == naam)
                return QApplication::focusWidget();
        }
        return nullptr;
    }

    // The names of the stops Tab passes, from the focus round to it again.
    QStringList tabRonde(bool terug = false)
    {
        // The control where the round starts is not in the result: the loop stops on reaching it
        // again, before its name is added. With 31 stops in the window this gives 30 names. It
        // also stops when the focus is lost, and after 200 keys if the focus is caught in a part
        // of the window.
        QStringList uit;
        QWidget* begin = QApplication::focusWidget();
        for (int i = 0; i < 200; ++i) {
            toets(Qt::Key_Tab, terug ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* nu = QApplication::focusWidget();
            if (nu == begin || !nu)
                break;
            uit << naamVan(nu);
        }
        return uit;
    }

    void typ(const QString& tekst)
    {
        // Types after whatever the field already holds. The wait at the end is for the Save button
        // to come on, so the text has to give a name that can be saved; a test may press Save or
        // Enter directly afterwards.
        QWidget* veld = m_venster->naamVeld()->veld();
        veld->setFocus();
        QTest::keyClicks(veld, tekst);
        QTRY_VERIFY(!m_venster->bewaarKnop()->uit());
    }

    // A folder per venue, and the move chooser open for the show in Venue 30;
    // its chips and the area that scrolls them, or nulls.
    std::pair<SFMapChips*, QScrollArea*> kiezerMetVeelMappen()
    {
        // Two digits keep the names in the same order as the numbers, from "Venue 01" to "Venue
        // 40". Forty folders make both the rail and the chips of the chooser longer than their
        // room at the smallest window.
        for (int i = 1; i <= 40; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            schrijf(QStringLiteral("Venue %1/Show %1.qnshow").arg(n), show(QStringLiteral("Show %1").arg(n)));
        }
        opKleinsteMaat();
        open();
        m_scherm->activateWindow();
        // This helper returns a pair, so the QVERIFY family, which leaves with a bare return,
        // cannot be used here. Each step that fails gives two nulls instead, and the caller checks
        // for them.
        if (!QTest::qWaitForWindowActive(m_scherm.get()))
            return {};
        stand().kiesMap("Venue 30");
        const QString pad = QStringLiteral("Venue 30/Show 30.qnshow");
        if (!QTest::qWaitFor([&] { return m_venster->lijst()->rij(pad); }))
            return {};
        klik(m_venster->lijst()->rij(pad));
        if (!QTest::qWaitFor([&] { return m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail"; }))
            return {};
        SFActieKnop* verplaats = eerste<SFActieKnop>(m_venster->detail(), "verplaats");
        if (!verplaats)
            return {};
        klik(verplaats);
        SFMapChips* chips = nullptr;
        // The assignment sits inside the condition, so each poll looks the chips up afresh in the
        // present detail and the last one found is what the rest works with.
        if (!QTest::qWaitFor([&] { return (chips = eerste<SFMapChips>(m_venster->detail())) && chips->isVisible(); }))
            return {};
        QScrollArea* scroll = nullptr;
        // Climbs from the chips to the nearest scroll area around them. The result is null when
        // there is none, which the callers check together with the chips.
        for (QWidget* w = chips; w && !scroll; w = w->parentWidget())
            scroll = dynamic_cast<QScrollArea*>(w);
        return {chips, scroll};
    }

private Q_SLOTS:
    // Starting the engine is the costly step, so it is done once. Its port is known only after
    // start(), hence the base URL is set here, and the folder is asked from the running engine
    // rather than assumed.
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        m_map = m_motor->get("/showfiles").json().value("dir").toString();
        QVERIFY(!m_map.isEmpty());
    }

    void init()
    {
        // The model's texts in English, as the operator's language sets them.
        m_taal.emplace(QStringLiteral("en"));
        // Requests left from the previous test have to end before the folder is emptied, or a late
        // write could put a file in the folder of the next test.
        QVERIFY(wachtTotStil());
        QDir(m_map).removeRecursively();
        QDir().mkpath(m_map);
        // Puts the engine's switches for showfiles back to a known position, since the process
        // lives on from test to test and one test's setting would otherwise reach the next.
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"no_id", false}, {"on_exists", "overwrite"}}).status,
                 200);
        m_omgeving = std::make_unique<Omgeving>();
        m_omgeving->sessie.rawConfig = QJsonObject{{"speakers", QJsonArray{}}};
        m_staat = std::make_unique<ShowfileStaat>();
        m_staat->zetOmgeving(m_omgeving.get());
        m_scherm = std::make_unique<QWidget>();
        // The size most tests count on: a panel of 920 by 616 in the middle, with scrim left
        // around it to click on.
        m_scherm->resize(1000, 700);
        m_scherm->show();
    }

    void cleanup()
    {
        // Taken down from the outside in. Once nothing is in flight the screen goes, and with it
        // the window that uses the model; then the model, which still points at the environment;
        // then the environment; the language last, so the texts hold until nothing is left to show
        // them.
        QVERIFY(wachtTotStil());
        m_scherm.reset();
        m_staat.reset();
        m_omgeving.reset();
        m_taal.reset();
    }

    void cleanupTestCase()
    {
        // The base URL is cleared before the engine stops, so that nothing can still be sent to a
        // port where no one listens.
        zetMotorBasisURL({});
        m_motor.reset();
    }

    void paneelMaat_data()
    {
        QTest::addColumn<QSize>("scherm");
        QTest::addColumn<QSize>("paneel");
        // Width is the screen less 48, at most 920: 1000 gives 952 and so 920, 800 gives 752, and
        // 968 gives exactly 920. Height is 88 percent: 700 gives 616.
        QTest::newRow("capped at 920 by 88%") << QSize(1000, 700) << QSize(920, 616);
        QTest::newRow("narrow: 48 of margin wins") << QSize(800, 700) << QSize(752, 616);
        // The height has a cap as well: 88 percent of 800 would be 704, and the panel stays at
        // 660.
        QTest::newRow("from 968 the cap") << QSize(968, 800) << QSize(920, 660);
    }
    void paneelMaat()
    {
        QFETCH(QSize, scherm);
        QFETCH(QSize, paneel);
        // First the bare calculation, then the window laid out on a screen of that size, which
        // shows that the layout follows the calculation and keeps the panel centred.
        QCOMPARE(ShowfileVenster::paneelMaat(scherm), paneel);
        m_scherm->resize(scherm);
        open();
        QTRY_COMPARE(m_venster->paneel()->size(), paneel);
        QTRY_COMPARE(m_venster->paneel()->geometry().center(), m_venster->rect().center());
    }

    void bewaartInGekozenMap()
    {
        schrijf("Tour/Old.qnshow", show("Old"));
        open();
        stand().kiesMap("Tour");
        // The spaces around the name are there to show that the save sends the trimmed name: the
        // body below holds "New", and the file on disk is "New.qnshow".
        typ("  New  ");
        QTest::mouseClick(m_venster->bewaarKnop(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(paden().contains("POST /showfile"), ruimeWacht);
        QCOMPARE(lichamen("POST /showfile").value(0).value("name").toString(), QStringLiteral("New"));
        QCOMPARE(lichamen("POST /showfile").value(0).value("folder").toString(), QStringLiteral("Tour"));
        // The file is looked for only after the engine has answered. The request being in the log
        // does not yet mean that the file has been written.
        QVERIFY(wachtTotStil());
        QTRY_COMPARE(m_venster->naamVeld()->tekst(), QString());
        QVERIFY(QFile::exists(m_map + "/Tour/New.qnshow"));
    }

    // Each of these is a clash in the target folder; none sends a save.
    void botsingToontVraag_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("getypt");
        // " show " clashes with "Show": spaces around the name and the case of its letters do not
        // count in the comparison.
        QTest::newRow("other letter case in the folder") << "Tour" << " show ";
        // Neither the view of all showfiles nor that of no folder is a folder itself. A save from
        // either goes to the root, so the root's "Root" is what the typed name is compared with.
        QTest::newRow("root, seen from all showfiles") << "__all__" << "ROOT";
        QTest::newRow("root, seen from no folder") << "__none__" << "root";
    }
    void botsingToontVraag()
    {
        QFETCH(QString, map);
        QFETCH(QString, getypt);
        schrijf("Tour/Show.qnshow", show("Show"));
        schrijf("Root.qnshow", show("Root"));
        open();
        stand().kiesMap(map);
        typ(getypt);
        QTest::keyClick(m_venster->naamVeld()->veld(), Qt::Key_Return);
        QTRY_VERIFY(m_venster->overschrijfVraag()->isVisible());
        QVERIFY(stand().overschrijfId.ongevolgd().has_value());
        // That something was not sent can be judged only once nothing is running any more; looked
        // at sooner, the check would pass while a save was still on its way.
        QVERIFY(wachtTotStil());
        QVERIFY(!paden().contains("POST /showfile"));
    }

    // The autosave slot's name is refused the same way whether or not the
    // slot holds a file: never an overwrite prompt, never a save.
    void autosaveNaamIsGehouden_data()
    {
        QTest::addColumn<bool>("bestaat");
        QTest::addColumn<QString>("getypt");
        QTest::newRow("slot empty") << false << "Autosave";
        QTest::newRow("slot holds a file") << true << "Autosave";
        QTest::newRow("slot holds a file, other letter case") << true << "autosave";
    }
    void autosaveNaamIsGehouden()
    {
        QFETCH(bool, bestaat);
        QFETCH(QString, getypt);
        if (bestaat)
            schrijf("Autosave.qnshow", show("Autosave"));
        open();
        typ(getypt);
        klik(m_venster->bewaarKnop());
        // The refusal comes as a save error in the model, not as the overwrite question. The
        // checks after it make sure that neither the question nor a request slipped through beside
        // the message.
        QTRY_COMPARE(m_staat->bewaarFout.ongevolgd(), std::optional<QString>("That name is reserved for autosave"));
        QVERIFY(!stand().overschrijfId.ongevolgd());
        QVERIFY(!m_venster->overschrijfVraag()->isVisible());
        QVERIFY(wachtTotStil());
        QVERIFY(!paden().contains("POST /showfile"));
    }

    // While the engine has the save the button says so and takes no second
    // one, and the typed name stays until the save is done; a failed save
    // leaves it to try again.
    void bewaarBezigHoudtNaam_data()
    {
        QTest::addColumn<int>("status"); // 0: never answered
        QTest::newRow("saved") << 200;
        QTest::newRow("refused") << 500;
        QTest::newRow("no answer yet") << 0;
    }
    void bewaarBezigHoudtNaam()
    {
        QFETCH(int, status);
        open();
        // The window is opened on the real engine first and only then pointed at this server. Its
        // listing is therefore in, and what follows meets answers the test controls: accepted,
        // refused or none.
        NepServer nep;
        QVERIFY(nep.luister());
        nep.zetAntwoord({200, R"({"ok":true})"});
        // The real engine's own listing is fetched before the switch and served from here, so the
        // check for a free name that precedes the save sees the same empty folder as before.
        nep.zetAntwoord("/showfiles", {200, m_motor->get("/showfiles").body});
        NepServer::Antwoord bewaard{status, status == 200 ? R"({"ok":true,"path":"Show.qnshow"})" : R"({"error":"disk"})"};
        bewaard.zwijg = status == 0;
        nep.zetAntwoord("/showfile", bewaard);
        zetMotorBasisURL(nep.basis());
        // Puts the base URL back however the test ends, also when a failed check returns early;
        // the next test would otherwise talk to a server that is gone. Declared after nep, it runs
        // before nep is destroyed.
        const auto terug = qScopeGuard([this] {
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        });
        // Counts request lines, in which a space follows the path. Including that space keeps
        // "/showfiles" and "/showfile/move" out of the count.
        const auto posts = [&nep] {
            return std::count_if(nep.verzoeken().begin(), nep.verzoeken().end(),
                                 [](const NepServer::Verzoek& v) { return v.regel.startsWith("POST /showfile "); });
        };
        typ("Show");
        klik(m_venster->bewaarKnop());
        QTRY_COMPARE_WITH_TIMEOUT(posts(), 1, ruimeWacht);
        if (status == 0) {
            QTRY_COMPARE(m_venster->bewaarKnop()->tekst(), QStringLiteral("Saving…"));
            QVERIFY(m_venster->bewaarKnop()->uit());
            QCOMPARE(m_venster->naamVeld()->tekst(), QStringLiteral("Show"));
            // Enter again starts nothing: no listing, no second save.
            const auto lopend = [] { return Netwerk::sessie().findChildren<QNetworkReply*>().size(); };
            // Running requests are counted as the reply objects the network session owns.
            // Comparing the count before and after Enter shows that nothing was started at all,
            // which the server's own log could show only later.
            const auto voor = lopend();
            QTest::keyClick(m_venster->naamVeld()->veld(), Qt::Key_Return);
            QCOMPARE(lopend(), voor);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!stand().bewaarBezig.ongevolgd(), ruimeWacht);
        // The window follows the model on its next update, not at once.
        QTRY_COMPARE(m_venster->bewaarKnop()->tekst(), QStringLiteral("Save"));
        QTRY_COMPARE(m_venster->naamVeld()->tekst(), status == 200 ? QString() : QStringLiteral("Show"));
        // The button follows from the name: after a save the field is empty and the button is off,
        // after a refusal the name is still there and it is on for another try.
        QTRY_COMPARE(m_venster->bewaarKnop()->uit(), status == 200);
    }

    // Another folder chosen while the engine's listing is asked whether the
    // name is free: the save goes to the folder that was checked, never
    // unchecked into the one clicked, and the bar says a check runs.
    void mapWisselTijdensControle_data()
    {
        QTest::addColumn<bool>("bezetInTour"); // the fresh listing has the name in Tour too
        QTest::newRow("free in the checked folder") << false;
        QTest::newRow("taken in the checked folder") << true;
    }
    void mapWisselTijdensControle()
    {
        QFETCH(bool, bezetInTour);
        // The root already holds "Root 05". Were the save to follow the click on "No folder", it
        // would meet this file, so the two folders give different outcomes.
        schrijf("Root 05.qnshow", show("Root 05"));
        schrijf("Tour/Other.qnshow", show("Other"));
        open();
        // The window has already loaded a listing in which Tour is free. The one served from here
        // on may have the name in Tour as well, as if another machine had saved it meanwhile, and
        // only the fresh check can find that out.
        QJsonObject lijst = m_motor->get("/showfiles").json();
        if (bezetInTour) {
            QJsonArray presets = lijst.value("presets").toArray();
            QJsonObject tour = show("Root 05");
            tour.insert("folder", "Tour");
            tour.insert("path", "Tour/Root 05.qnshow");
            tour.insert("id", "Tour/Root 05.qnshow");
            presets.append(tour);
            lijst.insert("presets", presets);
        }
        NepServer nep;
        QVERIFY(nep.luister());
        nep.zetAntwoord({200, R"({"ok":true})"});
        nep.zetAntwoord("/showfiles", {200, QJsonDocument(lijst).toJson()});
        nep.zetAntwoord("/showfile", {200, R"({"ok":true,"path":"Tour/Root 05.qnshow"})"});
        zetMotorBasisURL(nep.basis());
        const auto terug = qScopeGuard([this] {
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        });
        klik(m_venster->mapRij("Tour"));
        QTRY_COMPARE(stand().gekozenMap.ongevolgd(), QStringLiteral("Tour"));
        typ("Root 05");
        // With the answers held, the check for a free name stays open for as long as the test
        // needs to choose another folder and press Enter again.
        nep.houdVast(true);
        QTest::keyClick(m_venster->naamVeld()->veld(), Qt::Key_Return);
        QTRY_COMPARE(m_venster->bewaarKnop()->tekst(), QStringLiteral("Checking…"));
        QVERIFY(m_venster->bewaarKnop()->uit());
        QTRY_VERIFY(m_venster->geenItem()->isVisible());
        klik(m_venster->geenItem());
        QTRY_COMPARE(stand().gekozenMap.ongevolgd(), SFVensterStaat::geen());
        // The bar still names where this save goes.
        QTRY_COMPARE(m_venster->doelLabel()->woorden(), QStringLiteral("Tour"));
        // Enter again while the check runs starts nothing.
        QTest::keyClick(m_venster->naamVeld()->veld(), Qt::Key_Return);
        nep.houdVast(false);
        nep.antwoordNu();
        // The bodies of the saves this server got, read anew on each call so that a QTRY check
        // sees them arrive.
        const auto bewaard = [&nep] {
            QList<QJsonObject> uit;
            for (const NepServer::Verzoek& v : nep.verzoeken())
                if (v.regel.startsWith("POST /showfile "))
                    uit << QJsonDocument::fromJson(v.lichaam).object();
            return uit;
        };
        if (bezetInTour) {
            QTRY_VERIFY_WITH_TIMEOUT(m_venster->overschrijfVraag()->isVisible(), ruimeWacht);
            // The question is about the file in the checked folder, Tour, although "No folder" is
            // the chosen one by now.
            QCOMPARE(stand().overschrijfId.ongevolgd(), std::optional<QString>("Tour/Root 05.qnshow"));
            QStringList zinnen;
            for (const Regel* r : alle<Regel>(m_venster->overschrijfVraag()))
                zinnen << r->woorden();
            QVERIFY2(zinnen.join('\n').contains(QStringLiteral("\"Root 05\" already exists in \"Tour\"")),
                     qPrintable(zinnen.join('\n')));
            QVERIFY(bewaard().isEmpty());
            // Replace has to carry the checked folder along too; the body that follows must name
            // Tour and not the folder now chosen.
            klik(m_venster->vervangKnop());
        }
        QTRY_COMPARE_WITH_TIMEOUT(bewaard().size(), 1, ruimeWacht);
        QCOMPARE(bewaard().value(0).value("name").toString(), QStringLiteral("Root 05"));
        QCOMPARE(bewaard().value(0).value("folder").toString(), QStringLiteral("Tour"));
        QTRY_VERIFY_WITH_TIMEOUT(!stand().bewaarBezig.ongevolgd(), ruimeWacht);
        // Done, the bar names the chosen folder again.
        QTRY_COMPARE(m_venster->doelLabel()->woorden(), m_map.section('/', -1, -1, QString::SectionSkipEmpty));
        // Counted again at the end, when the save is done: the second Enter was pressed during the
        // check, and a save it had queued would show only now.
        QCOMPARE(bewaard().size(), 1);
    }

    // Three showfiles, two of them in folders, the window open and holding the keyboard.
    void openVoorToetsen()
    {
        // The save times step down by ten seconds, which puts the rows in the order A, B, C,
        // newest first. The tests with keys count on that order.
        schrijf("Show A.qnshow", show("Show A", 1741187220000));
        schrijf("Tour/Show B.qnshow", show("Show B", 1741187210000));
        schrijf("Tour/Dag 1/Show C.qnshow", show("Show C", 1741187200000));
        open();
        // Keys are delivered to the focus of the active window, so without this the Tab presses
        // would lead nowhere.
        m_scherm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_scherm.get()));
    }

    // Tab and Shift+Tab pass every control once, in the order they stand on
    // screen: rows, chips and the detail are made after the rest, and would
    // otherwise come last.
    void toetsenInSchermvolgorde()
    {
        openVoorToetsen();
        QVERIFY(tabNaar("Show B"));
        toets(Qt::Key_Return);
        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
        QVERIFY(tabNaar("Move"));
        toets(Qt::Key_Space);
        QTRY_VERIFY(eerste<SFMapChips>(m_venster->detail()) && eerste<SFMapChips>(m_venster->detail())->isVisible());
        // The close button is the fixed starting point of both rounds, which is why it is missing
        // from the list of names.
        m_venster->sluitKnop()->setFocus(Qt::TabFocusReason);
        const QString hoofdmap = m_map.section('/', -1, -1, QString::SectionSkipEmpty);
        // Names that stand here twice are different controls: "Tour" is a rail row and later a
        // chip, and "Delete folder" belongs once to Tour and once to Dag 1. Only Tour has
        // "Collapse", as Dag 1 has no folder below it. The root goes by the name of the showfiles
        // folder itself.
        const QStringList vooruit{
            "Name of the new showfile", "Save", "All showfiles", hoofdmap, "Tour", "Collapse", "Delete folder", "Dag 1", "Delete folder",
            "New folder", "Show A", "Show B", "Show C", "Audio & channels", "Vocabulary", "Keywords",
            "Channel appearance", "Display", "LAN routing", "Computer name", "No folder", "Tour", "Tour / Dag 1",
            "+ New folder", "Load all", "Move", "Show in file manager", "Export", "Delete", "Import showfile…"};
        QCOMPARE(tabRonde(), vooruit);
        // Shift+Tab from the same start has to pass the same stops the other way round, so the
        // expected list is simply the reverse of the first.
        QStringList terug(vooruit.rbegin(), vooruit.rend());
        QCOMPARE(tabRonde(true), terug);
    }

    // Each stop tells assistive technology what it is, what it is called,
    // how it stands and what pressing it does; the bus's press acts as a key would.
    void toetsStopsOpDeBus()
    {
        openVoorToetsen();
        QVERIFY(tabNaar("Show C"));
        toets(Qt::Key_Space);
        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
        QVERIFY(tabNaar("Move"));
        toets(Qt::Key_Return);
        QTRY_VERIFY(eerste<SFMapChips>(m_venster->detail()) && eerste<SFMapChips>(m_venster->detail())->isVisible());
        m_venster->sluitKnop()->setFocus(Qt::TabFocusReason);
        QWidget* begin = QApplication::focusWidget();
        int stops = 0;
        // The check comes after the step, so the close button is tested and counted as well. The
        // bound of 100 makes a focus that never comes round fail on the count instead of hanging.
        do {
            QWidget* w = QApplication::focusWidget();
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            QVERIFY(i);
            const QString naam = i->text(QAccessible::Name);
            QVERIFY2(!naam.isEmpty(), w->metaObject()->className());
            QVERIFY2(i->role() != QAccessible::Client && i->role() != QAccessible::NoRole, qPrintable(naam));
            QVERIFY2(i->state().focusable && i->state().focused, qPrintable(naam));
            // A text field is typed into and not pressed, so it is the one role excused from
            // offering the press action.
            if (i->role() != QAccessible::EditableText) {
                const QStringList acties = i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
                QVERIFY2(acties.contains(QAccessibleActionInterface::pressAction()), qPrintable(naam));
            }
            ++stops;
            toets(Qt::Key_Tab);
        } while (QApplication::focusWidget() != begin && stops < 100);
        // The 30 names of toetsenInSchermvolgorde() plus the close button where the round starts.
        // A control added to this view changes both tests.
        QCOMPARE(stops, 31);
        // The state as the bus reads it: the chosen row, the folder, the ticked categories.
        const auto staat = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->state(); };
        QVERIFY(staat(m_venster->lijst()->rij("Tour/Dag 1/Show C.qnshow")).selected);
        QVERIFY(staat(m_venster->mapRij("Tour")).expanded);
        QVERIFY(staat(eerste<SFCategorie>(m_venster->detail(), "categorie-vocab")).checked);
        // The showfile has vocabulary and no computer name, so the first box is ticked on
        // selection and this one is not.
        QVERIFY(!staat(eerste<SFCategorie>(m_venster->detail(), "categorie-macnaam")).checked);
        // The bus's press: a row is chosen, a folder row chooses its folder, a box ticks.
        QAccessible::queryAccessibleInterface(m_venster->lijst()->rij("Show A.qnshow"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>("Show A.qnshow"));
        QAccessible::queryAccessibleInterface(m_venster->mapRij("Tour/Dag 1"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(stand().gekozenMap.ongevolgd(), QStringLiteral("Tour/Dag 1"));
    }

    // The whole round without a pointer: choose a folder and a showfile, move
    // it, delete it, then choose another and load it.
    void alleenMetToetsen()
    {
        // Gives the rail a folder Live to move to. Its own file also shows, further on, that the
        // delete took only the showfile asked for.
        schrijf("Live/Other.qnshow", show("Other"));
        openVoorToetsen();
        QVERIFY(tabNaar("Tour"));
        toets(Qt::Key_Return);
        QTRY_COMPARE(stand().gekozenMap.ongevolgd(), QStringLiteral("Tour"));
        QVERIFY(tabNaar("Show B"));
        toets(Qt::Key_Space);
        QTRY_COMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>("Tour/Show B.qnshow"));

        QVERIFY(tabNaar("Move"));
        toets(Qt::Key_Return);
        QTRY_VERIFY(eerste<SFMapChips>(m_venster->detail()) && eerste<SFMapChips>(m_venster->detail())->isVisible());
        // Backwards from the Move button the chips come first. Going forward, the search would
        // have met the rail row "Live" before the chip, and pressing that chooses a folder instead
        // of moving the showfile.
        QVERIFY(tabNaar("Live", true));
        toets(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_map + "/Live/Show B.qnshow"), ruimeWacht);
        // The id of a showfile is its path, so the selection has to change along with the move;
        // otherwise the Delete below would be about a file that no longer exists.
        QTRY_COMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>("Live/Show B.qnshow"));

        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
        QVERIFY(tabNaar("Delete"));
        toets(Qt::Key_Return);
        QTRY_VERIFY(m_venster->verwijderDialoog()->dialoog() && m_venster->verwijderDialoog()->dialoog()->isVisible());
        QTRY_VERIFY(m_venster->verwijderDialoog()->dialoog()->isAncestorOf(QApplication::focusWidget()));
        // The dialog has a "Delete" of its own. The check after this makes sure it is that one and
        // not the detail's button behind it, which would mean that Tab can leave the question.
        QVERIFY(tabNaar("Delete"));
        QVERIFY(m_venster->verwijderDialoog()->dialoog()->isAncestorOf(QApplication::focusWidget()));
        toets(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(m_map + "/Live/Show B.qnshow"), ruimeWacht);
        QVERIFY(QFile::exists(m_map + "/Live/Other.qnshow"));

        QVERIFY(tabNaar("All showfiles"));
        toets(Qt::Key_Space);
        QTRY_COMPARE(stand().gekozenMap.ongevolgd(), SFVensterStaat::alle());
        QVERIFY(tabNaar("Show A"));
        toets(Qt::Key_Return);
        QTRY_COMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>("Show A.qnshow"));
        QVERIFY(tabNaar("Load all"));
        toets(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!m_staat->showfilesOpen.ongevolgd(), ruimeWacht);
        QVERIFY(wachtTotStil());
        // "Show A" holds nothing but vocabulary, so this request is the sign that its content was
        // really sent to the engine before the window closed.
        QVERIFY(paden().contains("POST /vocab"));
    }

    // A list three screens and more long: the keyboard walks it row by row
    // and from end to end, each row it comes to made and in sight.
    void langeLijstMetToetsen()
    {
        // Save times go down a second per number, so "Show 00" is the newest and stands on top,
        // and the number in a name is also its place in the list.
        for (int i = 0; i < 60; ++i)
            schrijf(QStringLiteral("Show %1.qnshow").arg(i, 2, 10, QLatin1Char('0')),
                    show(QStringLiteral("Show %1").arg(i, 2, 10, QLatin1Char('0')), 1741187220000 - i * 1000));
        open();
        m_scherm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_scherm.get()));
        QScrollArea* scroll = m_venster->lijstScroll();
        // Makes sure the test tests something: with a shorter list, rows far down would have been
        // there from the start.
        QVERIFY(m_venster->lijst()->height() > 3 * scroll->viewport()->height());
        // The row's rectangle in the coordinates of the viewport has to lie in it completely; a
        // row cut off at an edge does not count as in sight.
        const auto inZicht = [scroll](QWidget* w) {
            const QRect vak(w->mapTo(scroll->viewport(), QPoint()), w->size());
            return scroll->viewport()->rect().contains(vak);
        };
        QVERIFY(tabNaar("New folder"));
        toets(Qt::Key_Tab);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show 00"));
        toets(Qt::Key_Down);
        toets(Qt::Key_Down);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show 02"));
        toets(Qt::Key_End);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show 59"));
        QVERIFY(inZicht(QApplication::focusWidget()));
        // End has moved the focus to the last row, so one Tab leaves the list. No showfile is
        // chosen and there is no detail, hence the Import button is next.
        toets(Qt::Key_Tab);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Import showfile…"));
        toets(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show 59"));
        toets(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show 58"));
        toets(Qt::Key_Home);
        QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show 00"));
        QVERIFY(inZicht(QApplication::focusWidget()));
        // Tab by Tab through all of it, each row in sight as it is reached.
        for (int i = 1; i < 60; ++i) {
            toets(Qt::Key_Tab);
            QCOMPARE(naamVan(QApplication::focusWidget()), QStringLiteral("Show %1").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(inZicht(QApplication::focusWidget()));
        }
        // The loop ended on "Show 59". One step back gives 58, and Enter must choose the row with
        // the focus, not the one chosen or visited before.
        toets(Qt::Key_Tab, Qt::ShiftModifier);
        toets(Qt::Key_Return);
        QTRY_COMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>("Show 58.qnshow"));
    }

    // A folder per venue: the move chooser's last chips lie below the room
    // the detail has, and scrolling or the keyboard brings each one into
    // sight above the action row.
    void verplaatsKiezerMetVeelMappen()
    {
        const auto kiezer = kiezerMetVeelMappen();
        SFMapChips* chips = kiezer.first;
        QScrollArea* scroll = kiezer.second;
        QVERIFY(chips && scroll);
        SFTekstActie* laad = eerste<SFTekstActie>(m_venster->detail(), "laad");
        // Seen: inside the scroll's view, inside the detail, and clear of the action row.
        const auto gezien = [&](QWidget* w) {
            const QRect inZicht(w->mapTo(scroll->viewport(), QPoint()), w->size());
            const QRect inDetail(w->mapTo(m_venster->detail(), QPoint()), w->size());
            const QRect actie(laad->mapTo(m_venster->detail(), QPoint()), laad->size());
            return scroll->viewport()->rect().contains(inZicht) && m_venster->detail()->rect().contains(inDetail)
                   && inDetail.bottom() < actie.top();
        };
        // The starting point has to be a chooser with its last chip out of sight, or the scrolling
        // below would prove nothing.
        QVERIFY(!gezien(chips->nieuwChip()));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(gezien(chips->nieuwChip()));
        SFChip* eigen = nullptr;
        for (SFChip* c : chips->chips())
            if (c->tekst() == QStringLiteral("Venue 30"))
                eigen = c;
        // The showfile lies in Venue 30, and the chip of the folder it is in is the marked one.
        QVERIFY(eigen && eigen->actief());

        // From the top again, by keys: back from Load over the chips.
        scroll->verticalScrollBar()->setValue(0);
        // Back at the top the chip must be out of sight again, so that it can only be the keyboard
        // that brings it back.
        QVERIFY(!gezien(chips->nieuwChip()));
        QVERIFY(tabNaar(laad->tekst()));
        toets(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), chips->nieuwChip());
        QTRY_VERIFY(gezien(chips->nieuwChip()));
        // Backwards from the new-folder chip, from "Venue 40" down to "Venue 13", so many chips
        // are passed and the view has to scroll up along with the focus.
        QWidget* venue13 = tabNaar("Venue 13", true);
        QVERIFY(venue13);
        QTRY_VERIFY(gezien(venue13));
        toets(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_map + "/Venue 13/Show 30.qnshow"), ruimeWacht);
    }

    // A wheel turn moves the move chooser's chips under a pointer that stands
    // still: the chip that left it loses its hover look, the one now under it takes it.
    void kiezerZweefVolgtWiel()
    {
        const auto kiezer = kiezerMetVeelMappen();
        SFMapChips* chips = kiezer.first;
        QScrollArea* scroll = kiezer.second;
        QVERIFY(chips && scroll);
        // The chooser opened in sight, with room to scroll on.
        QVERIFY(scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum());
        // The chip at a point of the screen, worked out from where the chips lie now. It is null
        // when the point falls between chips, which a scroll can bring about.
        const auto onder = [&](QPoint plek) -> SFChip* {
            for (SFChip* c : chips->chips())
                if (QRect(c->mapTo(m_scherm.get(), QPoint()), c->size()).contains(plek))
                    return c;
            return nullptr;
        };
        SFChip* eerst = chips->chips().at(1);
        const QPoint plek = eerst->mapTo(m_scherm.get(), eerst->rect().center());
        QTest::mouseMove(m_scherm->windowHandle(), plek);
        QTRY_VERIFY(eerst->zweeft());
        // Where the chip lets it through, the turn reaches the area's view.
        const QPointF inZicht = scroll->viewport()->mapFrom(m_scherm.get(), plek);
        // An angle of -120 is one notch of an ordinary wheel toward the user, which scrolls down.
        // The pointer itself does not move: no mouse event follows, so a hover that changes must
        // come from the scrolling.
        QWheelEvent wiel(inZicht, QPointF(m_scherm->mapToGlobal(plek)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wiel);
        QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
        QVERIFY(onder(plek) != eerst);
        QTRY_VERIFY(!eerst->zweeft());
        // After the scroll the pointer may rest in a gap between chips. Then no chip has to light
        // up, and the loop below still checks that none stayed lit.
        if (SFChip* nu = onder(plek))
            QTRY_VERIFY(nu->zweeft());
        for (SFChip* c : chips->chips())
            QVERIFY(!c->zweeft() || c == onder(plek));
    }

    // Escape closes what stands on top and nothing under it: a question of
    // the window, then the window. The name field takes the first Escape,
    // puts back what it held and sends nothing.
    void escapeSluitEenLaag_data()
    {
        QTest::addColumn<int>("wat");
        QTest::newRow("the showfile delete question") << 0;
        QTest::newRow("the folder delete question") << 1;
        QTest::newRow("the name field, edited") << 2;
        QTest::newRow("the new-folder field") << 3;
    }
    void escapeSluitEenLaag()
    {
        QFETCH(int, wat);
        openVoorToetsen();
        QVERIFY(tabNaar("Show B"));
        toets(Qt::Key_Return);
        QTRY_COMPARE(stand().naam.ongevolgd(), QStringLiteral("Show B"));
        // Choosing the showfile is only preparation; with the log empty here, a save seen later
        // must come from the Escape.
        QVERIFY(m_motor->wisVerzoeken());
        // The control that opened the question and should get the keyboard back. It is watched
        // with a QPointer because the control may be gone by then, and stays null for the two
        // fields, where there is nothing to return to.
        QPointer<QWidget> vrager;
        switch (wat) {
        case 0:
            vrager = tabNaar("Delete");
            QVERIFY(vrager);
            toets(Qt::Key_Return);
            QTRY_VERIFY(m_venster->verwijderDialoog()->dialoog()
                        && m_venster->verwijderDialoog()->dialoog()->isAncestorOf(QApplication::focusWidget()));
            break;
        case 1:
            vrager = tabNaar("Delete folder");
            QVERIFY(vrager);
            toets(Qt::Key_Return);
            QTRY_VERIFY(m_venster->mapWegDialoog()->dialoog()
                        && m_venster->mapWegDialoog()->dialoog()->isAncestorOf(QApplication::focusWidget()));
            break;
        case 2:
            QVERIFY(tabNaar("Name of the new showfile"));
            // End puts the cursor behind the text, so the x makes "Show Bx". Without it the place
            // of the letter would depend on how the field got the focus.
            toets(Qt::Key_End);
            toets(Qt::Key_X);
            QTRY_COMPARE(stand().naam.ongevolgd(), QStringLiteral("Show Bx"));
            break;
        case 3:
            QVERIFY(tabNaar("New folder"));
            toets(Qt::Key_Return);
            QTRY_VERIFY(m_venster->nieuweMapVeld() && m_venster->nieuweMapVeld()->isAncestorOf(QApplication::focusWidget()));
            break;
        }
        toets(Qt::Key_Escape);
        // The three checks run for all rows: whichever layer was open, none of the questions or
        // fields may be left.
        QTRY_VERIFY(!stand().bevestigVerwijder.ongevolgd());
        QVERIFY(!stand().bevestigMapWeg.ongevolgd());
        QVERIFY(!m_venster->nieuweMapVeld());
        if (wat == 2) {
            // Back to what it held when the keyboard came.
            QTRY_COMPARE(m_venster->naamVeld()->tekst(), QStringLiteral("Show B"));
            QVERIFY(!m_venster->naamVeld()->veld()->hasFocus());
        }
        // The keyboard is back on the control that asked.
        if (vrager)
            QTRY_COMPARE(QApplication::focusWidget(), vrager.data());
        // The other half of the rule: one Escape closes one layer, so the window itself is still
        // open. Only the second press, at the end, closes it.
        QVERIFY(m_staat->showfilesOpen.ongevolgd());
        QVERIFY(wachtTotStil());
        QVERIFY(!paden().contains("POST /showfile"));
        QVERIFY(QFile::exists(m_map + "/Tour/Show B.qnshow"));
        toets(Qt::Key_Escape);
        QTRY_VERIFY(!m_staat->showfilesOpen.ongevolgd());
    }

    void zelfdeNaamInAndereMapBotstNiet()
    {
        schrijf("Tour/Show.qnshow", show("Show"));
        open();
        // The wait for the request comes first because a missing body would also read as an empty
        // folder; after it, the empty text really means the root.
        typ("Show"); // all showfiles: saves to the root, where there is none
        m_venster->bewaarKnop()->click();
        QTRY_VERIFY_WITH_TIMEOUT(paden().contains("POST /showfile"), ruimeWacht);
        QCOMPARE(lichamen("POST /showfile").value(0).value("folder").toString(), QString());
        QVERIFY(!stand().overschrijfId.ongevolgd());
    }

    void vervangSchrijftOverDeBestaande()
    {
        schrijf("Tour/Show.qnshow", show("Show"));
        open();
        stand().kiesMap("Tour");
        // Typed in lower case on purpose. The clash is with "Show", and the checks below show that
        // the replace takes over the spelling of the existing file instead of leaving "show"
        // beside it.
        typ("show");
        m_venster->bewaarKnop()->click();
        QTRY_VERIFY(m_venster->overschrijfVraag()->isVisible());
        m_venster->vervangKnop()->click();
        QTRY_VERIFY(!m_venster->overschrijfVraag()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(paden().contains("POST /showfile"), ruimeWacht);
        QTRY_COMPARE(m_venster->naamVeld()->tekst(), QString());
        QVERIFY(wachtTotStil());
        QCOMPARE(lichamen("POST /showfile").value(0).value("folder").toString(), QStringLiteral("Tour"));
        // Over the same file, in its own spelling: one showfile, never deleted.
        QCOMPARE(lichamen("POST /showfile").value(0).value("name").toString(), QStringLiteral("Show"));
        QCOMPARE(QDir(m_map + "/Tour").entryList(QDir::Files), QStringList{"Show.qnshow"});
        // The engine logs the target of a request, and none may mention Tour. A replace done as a
        // delete and a new save would show here, even though the folder looks the same afterwards.
        for (const QJsonValue& v : m_motor->verzoeken())
            QVERIFY(!v.toObject().value("target").toString().contains("Tour"));
    }

    // What takes the prompt away: a Replace aimed at the old folder would write
    // into the new one and delete the original.
    void vraagWeg_data()
    {
        QTest::addColumn<int>("hoe");
        QTest::newRow("choosing another folder") << 0;
        QTest::newRow("making a folder") << 1;
        QTest::newRow("typing") << 2;
        QTest::newRow("choosing a showfile") << 3;
    }
    void vraagWeg()
    {
        QFETCH(int, hoe);
        schrijf("Tour/Show.qnshow", show("Show"));
        schrijf("Live/Other.qnshow", show("Other"));
        open();
        stand().kiesMap("Tour");
        typ("Show");
        m_venster->bewaarKnop()->click();
        // The question has to stand before each of the four ways is tried, or its absence
        // afterwards would say nothing.
        QTRY_VERIFY(stand().overschrijfId.ongevolgd().has_value());
        switch (hoe) {
        case 0: QTest::mouseClick(m_venster->mapRij("Live"), Qt::LeftButton, {}, QPoint(60, 10)); break;
        case 1: stand().maakMap("Day 1"); break;
        case 2: QTest::keyClick(m_venster->naamVeld()->veld(), Qt::Key_X); break;
        case 3: stand().selecteer(m_staat->showfiles.ongevolgd().value(0)); break;
        }
        // The state drops the question at once, during the action itself, so no Replace can be
        // pressed in between. The prompt on screen may follow a moment later.
        QVERIFY(!stand().overschrijfId.ongevolgd());
        QTRY_VERIFY(!m_venster->overschrijfVraag()->isVisible());
    }

    // The fill of the chosen row and the fade of the dragged one follow the
    // state from row to row, not only when the list itself changes.
    void rijVolgtKeuzeEnSleep()
    {
        schrijf("A.qnshow", show("A"));
        schrijf("B.qnshow", show("B"));
        open();
        QTRY_COMPARE(m_venster->lijst()->rijen().size(), 2);
        const QList<Showfile> lijst = m_staat->showfiles.ongevolgd();
        // The ids come from the order in the model and not from the names: both files have the
        // same save time, so the test leaves open which of them comes first.
        const QString a = lijst.value(0).id(), b = lijst.value(1).id();
        SFLijstVlak* vlak = m_venster->lijst();

        QTest::mouseClick(vlak->rij(a), Qt::LeftButton, {}, QPoint(40, 10));
        QTRY_VERIFY(vlak->rij(a)->gekozen());
        QTest::mouseClick(vlak->rij(b), Qt::LeftButton, {}, QPoint(40, 10));
        QTRY_VERIFY(vlak->rij(b)->gekozen());
        QVERIFY(!vlak->rij(a)->gekozen());

        // The drag is started in the state alone, without a pointer. The list has not changed, so
        // a row that fades does so because it follows the state itself.
        stand().sleepBegint(a);
        QTRY_VERIFY(vlak->rij(a)->sleept());
        stand().sleepEindigt();
        QTRY_VERIFY(!vlak->rij(a)->sleept());
    }

    // The window goes with the pointer over a row: the leave its going sends the
    // row must not reach into the list's scroll area, already partly gone.
    void wegMetWijzerOpRij()
    {
        schrijf("A.qnshow", show("A"));
        schrijf("B.qnshow", show("B"));
        open();
        QTRY_COMPARE(m_venster->lijst()->rijen().size(), 2);
        QWidget* rij = m_venster->lijst()->rij(m_staat->showfiles.ongevolgd().value(0).id());
        QVERIFY(rij);
        QTRY_VERIFY(rij->isVisible());
        // The move goes through the native window, so Qt itself records the row as the widget
        // under the pointer. Without that no leave event would be sent when the row is destroyed.
        QTest::mouseMove(m_scherm->windowHandle(), rij->mapTo(m_scherm.get(), QPoint(40, 10)));
        QTRY_VERIFY(rij->underMouse());
        // Deleted directly and not through the screen, so the children go one by one while the
        // pointer is still on the row. Getting past this line is the test.
        delete m_venster.data();
        QVERIFY(!m_venster);
    }

    void nieuweMapNaam_data()
    {
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("pad"); // empty: nothing made
        QTest::addColumn<bool>("ongeldig"); // the field is marked and the footer says why
        // The slash is turned into a space, so "Live/Day 2" gives one folder "Live Day 2" and not
        // a folder within a folder.
        QTest::newRow("a slash is no nesting") << "__all__" << "Live/Day 2" << "Live Day 2" << false;
        QTest::newRow("under the chosen folder") << "Tour" << " Day 1 " << "Tour/Day 1" << false;
        // A blank name is not treated as an error: nothing is made and the field stays open, but
        // it is not marked and the footer keeps its count.
        QTest::newRow("only spaces") << "__all__" << "   " << "" << false;
        QTest::newRow("the parent folder") << "Tour" << ".." << "" << true;
        QTest::newRow("a home path") << "__all__" << "~x" << "" << true;
    }
    void nieuweMapNaam()
    {
        QFETCH(QString, gekozen);
        QFETCH(QString, getypt);
        QFETCH(QString, pad);
        QFETCH(bool, ongeldig);
        TijdelijkeTaal taal(QStringLiteral("en"));
        schrijf("Tour/Show.qnshow", show("Show"));
        open();
        stand().kiesMap(gekozen);
        // Tour is folded up beforehand. A new folder inside it must still be among the shown
        // folders afterwards, so making one has to unfold its parent.
        stand().wisselIngeklapt("Tour");
        stand().openNieuweMap();
        QTRY_VERIFY(m_venster->nieuweMapVeld());
        QTest::keyClicks(m_venster->nieuweMapVeld()->findChild<QLineEdit*>(), getypt);
        QTest::keyClick(m_venster->nieuweMapVeld()->findChild<QLineEdit*>(), Qt::Key_Return);
        auto* veld = dynamic_cast<SFInvoer*>(m_venster->nieuweMapVeld());
        QVERIFY(veld);
        if (pad.isEmpty()) {
            QCOMPARE(stand().gekozenMap.ongevolgd(), gekozen);
            QVERIFY(stand().nieuwOpen.ongevolgd()); // the field stays open with its text
            // Folders made here but still empty are kept in this list. A refused name may not
            // leave an entry in it, not even one the rail does not show.
            QCOMPARE(stand().extraMappen.ongevolgd(), QStringList());
            QTRY_COMPARE(veld->opties().ongeldig, ongeldig);
            QTRY_COMPARE(m_venster->teller()->tekst(),
                         ongeldig ? QStringLiteral("A folder name cannot be \".\" or \"..\", begin with \"~\" or contain a backslash.")
                                  : QStringLiteral("1 showfile"));
            // Typing again takes the mark off.
            QTest::keyClick(veld->findChild<QLineEdit*>(), Qt::Key_Backspace);
            QTRY_VERIFY(!veld->opties().ongeldig);
            return;
        }
        QCOMPARE(stand().gekozenMap.ongevolgd(), pad);
        QVERIFY(!stand().nieuwOpen.ongevolgd());
        QTRY_VERIFY(m_venster->getoondeMappen().contains(pad));
        QVERIFY(m_venster->mapRij(pad));
        QVERIFY(paden().isEmpty()); // the folder exists only here until something goes in
    }

    // The rail's folder-name field in a rail long enough to scroll, at or past
    // its foot: given the keyboard by the program, by a click on New folder at
    // the foot, or by a click on the field's visible part, it stands wholly in
    // the rail's view.
    void mapNaamVeldInZicht_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("opened by the program") << "programma";
        QTest::newRow("New folder clicked at the foot") << "knop";
        QTest::newRow("the field clicked at the foot") << "veld";
    }
    void mapNaamVeldInZicht()
    {
        QFETCH(QString, hoe);
        // Forty folder rows are needed to make the rail scroll at the smallest window. "New
        // folder" then lies below the visible part.
        for (int i = 1; i <= 40; ++i)
            schrijf(QStringLiteral("Venue %1/Show.qnshow").arg(i, 2, 10, QLatin1Char('0')), show(QStringLiteral("Show")));
        opKleinsteMaat();
        open();
        m_scherm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_scherm.get()));
        SFNieuweMapKnop* knop = eerste<SFNieuweMapKnop>(m_venster);
        QVERIFY(knop);
        QScrollArea* rail = nullptr;
        for (QWidget* w = knop; w && !rail; w = w->parentWidget())
            rail = qobject_cast<QScrollArea*>(w);
        QVERIFY(rail);
        QScrollBar* balk = rail->verticalScrollBar();
        QTRY_VERIFY(balk->maximum() > 0);
        const auto vak = [rail](QWidget* w) { return QRect(w->mapTo(rail->viewport(), QPoint()), w->size()); };
        // Only its top shows above the rail's foot.
        const auto aanDeVoet = [&](QWidget* w) {
            // Scrolls until the top of the control lies 8 pixels above the foot of the view. With
            // a view of 400 and a top at 600 the bar moves 600 - 392 = 208 further, and the top
            // ends at 392. The scroll bar clips at its ends, so the line below reports whether the
            // control really hangs over the foot.
            balk->setValue(balk->value() + vak(w).top() - (rail->viewport()->height() - 8));
            return vak(w).top() < rail->viewport()->height() && vak(w).bottom() >= rail->viewport()->height();
        };
        if (hoe == "knop") {
            QVERIFY(aanDeVoet(knop));
            // Three pixels below its top, inside the strip of 8 that still shows. The centre,
            // klik()'s default, would lie below the view and miss it.
            klik(knop, QPoint(knop->width() / 2, 3));
        } else {
            stand().openNieuweMap();
        }
        QTRY_VERIFY(m_venster->nieuweMapVeld());
        QWidget* veld = m_venster->nieuweMapVeld();
        QTRY_VERIFY(veld->isAncestorOf(QApplication::focusWidget()));
        // Here the field has to lose the keyboard while staying open, so that a click can give it
        // back. The typed text is what keeps it open.
        if (hoe == "veld") {
            // Typed into, it stays open while the keyboard goes to a folder row.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("New"));
            m_venster->mapRij(QStringLiteral("Venue 01"))->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(!veld->isAncestorOf(QApplication::focusWidget()));
            QVERIFY(aanDeVoet(veld));
            klik(veld, QPoint(veld->width() / 2, 3));
            QTRY_VERIFY(veld->isAncestorOf(QApplication::focusWidget()));
        }
        QTRY_VERIFY2(rail->viewport()->rect().contains(vak(veld)),
                     qPrintable(QStringLiteral("field at %1..%2, view 0..%3")
                                    .arg(vak(veld).top())
                                    .arg(vak(veld).bottom())
                                    .arg(rail->viewport()->height())));
    }

    void inklappenVerbergtAlleNakomelingen()
    {
        // One file three folders deep. "Tour/Day 1" has no showfile directly in it and must be
        // listed all the same, as the way to "Rehearsal".
        schrijf("Tour/Day 1/Rehearsal/A.qnshow", show("A"));
        schrijf("Tour/B.qnshow", show("B"));
        schrijf("Other/C.qnshow", show("C"));
        open();
        QTRY_COMPARE(m_venster->getoondeMappen(),
                     (QStringList{"Other", "Tour", "Tour/Day 1", "Tour/Day 1/Rehearsal"}));
        // The chevron folds, while the row itself chooses the folder, so the click goes to the
        // chevron widget and not to the row.
        QTest::mouseClick(m_venster->mapRij("Tour")->chevron(), Qt::LeftButton);
        QTRY_COMPARE(m_venster->getoondeMappen(), (QStringList{"Other", "Tour"}));
        // Hidden folders have no row at all: mapRij() gives null for them, also for code that
        // wants to reach a folder below a folded one.
        QVERIFY(!m_venster->mapRij("Tour/Day 1"));
        QTest::mouseClick(m_venster->mapRij("Tour")->chevron(), Qt::LeftButton);
        QTRY_COMPARE(m_venster->getoondeMappen().size(), 4);
    }

    void mapVerwijderen_data()
    {
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QString>("daarna");
        // The chosen folder may be the deleted one or lie inside it; in both cases the view falls
        // back to all showfiles. A folder outside it stays chosen.
        QTest::newRow("the chosen folder's parent") << "Tour/Day 1" << "__all__";
        QTest::newRow("the chosen folder") << "Tour" << "__all__";
        QTest::newRow("an unrelated folder") << "Other" << "Other";
    }
    void mapVerwijderen()
    {
        QFETCH(QString, gekozen);
        QFETCH(QString, daarna);
        schrijf("Tour/Day 1/A.qnshow", show("A"));
        schrijf("Other/B.qnshow", show("B"));
        open();
        stand().kiesMap(gekozen);
        QTRY_VERIFY(m_venster->mapRij("Tour"));
        stand().vraagMapWeg("Tour");
        QTRY_VERIFY(m_venster->mapWegDialoog()->dialoog());
        QVERIFY(alle<Knop>(m_venster->mapWegDialoog()->dialoog()).size() >= 2);
        // Confirmed through the state and not through the dialog's button. The choice has to be
        // corrected in the same call, before the engine has answered, so the check below does not
        // wait.
        stand().verwijderMapBevestigd("Tour");
        QCOMPARE(stand().gekozenMap.ongevolgd(), daarna);
        QVERIFY(!stand().bevestigMapWeg.ongevolgd());
        QTRY_VERIFY_WITH_TIMEOUT(paden().contains("DELETE /folder"), ruimeWacht);
        QVERIFY(wachtTotStil());
        // With the folder gone and its showfile back in the root, the fresh listing no longer
        // gives any reason to show Tour; this waits until the rail has followed.
        QTRY_VERIFY(!m_venster->getoondeMappen().contains("Tour"));
        QVERIFY(QFile::exists(m_map + "/A.qnshow")); // its showfiles went back to the root
    }

    void voetregel_data()
    {
        QTest::addColumn<bool>("migratie");
        QTest::addColumn<bool>("melding");
        QTest::addColumn<bool>("fout");
        QTest::addColumn<QString>("tekst");
        // The footer has one line for four things, in this order: migration, message, save error,
        // count. Each row also sets what ranks below the expected text, so a changed order shows
        // up at once.
        QTest::newRow("migration over all") << true << true << true << "2 showfiles migrated";
        QTest::newRow("message over the save error") << false << true << true << "\"X\" imported.";
        QTest::newRow("save error over the count") << false << false << true << "Save failed: disk full";
        QTest::newRow("the count") << false << false << false << "1 showfile";
    }
    void voetregel()
    {
        QFETCH(bool, migratie);
        QFETCH(bool, melding);
        QFETCH(bool, fout);
        QFETCH(QString, tekst);
        TijdelijkeTaal taal(QStringLiteral("en"));
        if (migratie)
            // Two presets of an older version, moved to the engine when the window first lists an empty folder.
            m_omgeving->opslag.insert("qn_presets", R"([{"name":"Een","vocab":["cue"]},{"name":"Twee","vocab":["cue"]}])");
        else
            schrijf("One.qnshow", show("One"));
        open();
        // The message and the error are set after opening, and the message first. The later error
        // must still not push it aside: rank decides, not the order of arrival.
        if (melding)
            stand().toonMelding({QStringLiteral("showfiles.vensterGeimporteerd"), QStringLiteral("X"), false});
        if (fout)
            m_staat->toonBewaarFout(QStringLiteral("disk full"));
        QTRY_COMPARE(m_venster->teller()->tekst(), tekst);
    }

    // Ctrl+S without a named showfile opens the window with the keyboard in
    // the name field; the next opening of the window is an ordinary one.
    void naamVeldFocusEenmaal()
    {
        // The callback runs before snelOpslaan() returns, as nothing has a name to save under; the
        // check right after the call depends on that.
        bool klaar = false;
        m_staat->snelOpslaan([&](bool) { klaar = true; });
        QVERIFY(klaar);
        open();
        QTRY_VERIFY(m_venster->naamVeld()->veld()->hasFocus());

        m_staat->sluitVenster();
        delete m_venster;
        // The old window is gone and the focus is parked on the screen, so focus in the new name
        // field could come only from a wish that was not used up.
        m_scherm->setFocus();
        open();
        // A late answer could still trigger the focus, so everything is allowed to finish before
        // the field is found without it.
        QVERIFY(wachtTotStil());
        QCoreApplication::processEvents();
        QVERIFY(!m_venster->naamVeld()->veld()->hasFocus());
    }

    // Every way out of the window drops the "new session after the next save"
    // mark, so a later save cannot wipe the live session (the top bar's button:
    // tst_hoofdscherm, through the main screen).
    void sluitenWistMarkering_data()
    {
        QTest::addColumn<int>("hoe");
        QTest::newRow("scrim") << 0;
        QTest::newRow("close button") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("Escape twice from the name field") << 3;
    }
    void sluitenWistMarkering()
    {
        QFETCH(int, hoe);
        open();
        m_staat->vraagNieuweSessieNaOpslaan();
        switch (hoe) {
        // Five pixels from the corner is outside the panel: on 1000 by 700 the panel of 920 by 616
        // leaves 40 at the sides and 42 above and below.
        case 0: QTest::mouseClick(m_venster, Qt::LeftButton, {}, QPoint(5, 5)); break;
        case 1: QTest::mouseClick(m_venster->sluitKnop(), Qt::LeftButton); break;
        case 2: QTest::keyClick(m_venster, Qt::Key_Escape); break;
        case 3:
            // The field takes the first Escape for itself.
            m_venster->naamVeld()->veld()->setFocus();
            QTest::keyClick(m_venster->naamVeld()->veld(), Qt::Key_Escape);
            QVERIFY(m_staat->showfilesOpen.ongevolgd());
            // Sent to whatever has the focus now, since the field gave it up on the first Escape.
            // Sending it to the field again would not show that the keyboard reaches the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        }
        QVERIFY(!m_staat->showfilesOpen.ongevolgd());
        QVERIFY(!m_staat->nieuweSessieNaOpslaan());
        // Once closed, the window still exists for a while. It must let the mouse through from
        // then on, or it would catch clicks meant for the screen below.
        QTRY_VERIFY(m_venster->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // A reload keeps the row, and the kept row acts on the file as it is now:
    // the same path can hold new content (a replace, another machine).
    void rijenBlijvenBijHerladen()
    {
        TijdelijkeTaal taal(QStringLiteral("en"));
        schrijf("A.qnshow", show("A", 2));
        schrijf("B.qnshow", show("B", 1));
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("A.qnshow"));
        // Watched with a QPointer, so that a row that was destroyed and replaced by a new one,
        // perhaps at the same address, is not mistaken for the row that was kept.
        QPointer<SFRij> a = m_venster->lijst()->rij("A.qnshow");
        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(stand().cats.ongevolgd(), QSet<QString>{"vocab"});

        // The same name and path with two more categories and a newer save time: for the list it
        // is the same row, for a click it is another showfile.
        QJsonObject nieuw = show("A", 3);
        nieuw.insert("markeringen", QJsonArray{QJsonObject{{"words", QJsonArray{"go"}}}});
        nieuw.insert("weergave", QJsonObject{{"fontSize", 20}});
        schrijf("A.qnshow", nieuw);
        bool klaar = false;
        m_staat->laadShowfiles([&] { klaar = true; });
        QTRY_VERIFY_WITH_TIMEOUT(klaar, ruimeWacht);
        QCoreApplication::processEvents();
        QCOMPARE(m_venster->lijst()->rij("A.qnshow"), a.data());
        QVERIFY(a);

        // B is chosen in between so that the second click on A is a new choice, which sets the
        // ticks again from the file's present content.
        QTest::mouseClick(m_venster->lijst()->rij("B.qnshow"), Qt::LeftButton);
        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(stand().cats.ongevolgd(), (QSet<QString>{"vocab", "markeringen", "weergave"}));
        QTRY_VERIFY(m_venster->detail() && eerste<SFTekstActie>(m_venster->detail(), "laad"));
        QTRY_COMPARE(eerste<SFTekstActie>(m_venster->detail(), "laad")->tekst(), QStringLiteral("Load all"));
    }

    void langeLijstMaaktAlleenZichtbareRijen()
    {
        QList<Showfile> veel;
        // The listing is handed to the model directly, so the test needs neither two thousand
        // files nor the engine. Falling save times put "0" on top.
        for (int i = 0; i < 2000; ++i)
            veel.append(Showfile(QJsonObject{{"name", QString::number(i)}, {"path", QString(QString::number(i) + ".qnshow")},
                                             {"savedAt", QJsonValue(5000 - i)}}));
        open();
        m_staat->pasLijstToe(lijstAntwoord(veel));
        QTRY_VERIFY(m_venster->lijst()->rij("0.qnshow"));
        // Rows are widgets and exist only around the visible part. The next line checks that the
        // height still counts all of them, so the scroll bar shows the true length.
        QVERIFY(m_venster->lijst()->rijen().size() < 100);
        QCOMPARE(m_venster->lijst()->height(), m_venster->lijst()->sizeHint().height());
    }

    // Forty showfiles newer than the twelve of a folder, in a list of more than
    // three screens: after the folder, "All showfiles" lists the folder's rows
    // far down. No kept row may stay where the folder had it, and a click at
    // the k-th place selects the k-th showfile, at the top and further down.
    void langeLijstNaMapkeuze()
    {
        // Save times from 5000 down for the forty and from 1000 down for the twelve, so the
        // folder's rows stand at places 40 to 51 in the full list but at 0 to 11 when the folder
        // is chosen.
        QList<Showfile> lijst;
        for (int i = 0; i < 40; ++i)
            lijst.append(Showfile(QJsonObject{{"name", QStringLiteral("Nieuw %1").arg(i)},
                                              {"path", QStringLiteral("Nieuw %1.qnshow").arg(i)},
                                              {"savedAt", QJsonValue(5000 - i)}}));
        for (int i = 0; i < 12; ++i)
            lijst.append(Showfile(QJsonObject{{"name", QStringLiteral("Tour %1").arg(QChar('A' + i))},
                                              {"path", QStringLiteral("Tour/Tour %1.qnshow").arg(QChar('A' + i))},
                                              {"folder", "Tour"},
                                              {"savedAt", QJsonValue(1000 - i)}}));
        open();
        m_staat->pasLijstToe(lijstAntwoord(lijst));
        QTRY_VERIFY(m_venster->mapRij("Tour"));
        klik(m_venster->mapRij("Tour"));
        QTRY_VERIFY(m_venster->lijst()->rij("Tour/Tour A.qnshow") && !m_venster->lijst()->rij("Nieuw 0.qnshow"));
        klik(m_venster->alleItem());
        QTRY_VERIFY(m_venster->lijst()->rij("Nieuw 1.qnshow"));
        QCOMPARE(stand().gekozenMap.ongevolgd(), SFVensterStaat::alle());
        QScrollArea* scroll = m_venster->lijstScroll();
        QVERIFY(m_venster->lijst()->height() > 3 * scroll->viewport()->height());

        const QList<Showfile> zichtbaar = stand().zichtbaar();
        const QRect eerste = m_venster->lijst()->rij(zichtbaar[0].id())->geometry();
        // The distance from one row's top to the next, gap included. Row k should then start at
        // the first row's top plus k times this.
        const int stap = m_venster->lijst()->rij(zichtbaar[1].id())->y() - eerste.y();
        for (const int boven : {0, scroll->verticalScrollBar()->maximum() / 2}) {
            scroll->verticalScrollBar()->setValue(boven);
            QCoreApplication::processEvents();
            QList<QRect> vakken;
            // Any two visible rows that overlap mean that one was left at its old place. Hidden
            // rows are skipped, as they may still have old positions without anyone seeing or
            // hitting them.
            for (SFRij* r : m_venster->lijst()->findChildren<SFRij*>(Qt::FindDirectChildrenOnly))
                if (r->isVisible()) {
                    for (const QRect& vak : std::as_const(vakken))
                        QVERIFY2(!vak.intersects(r->geometry()), qPrintable(r->accessibleName()));
                    vakken << r->geometry();
                }
            const int zichtTop = m_venster->lijst()->mapFrom(scroll->viewport(), QPoint(0, 0)).y();
            // The division rounds up to the first row that starts at or below the top of the view;
            // adding one stays clear of the edge. With a step of 50, a first row at 0 and the view
            // at 120 this is 169 / 50 = 3, plus 1 is 4, and row 4 starts at 200. At the very top
            // it gives 1.
            const int k = (zichtTop - eerste.y() + stap - 1) / stap + 1;
            // Clicks where row k should be by calculation, without asking any widget for its
            // place, so a misplaced row makes the wrong showfile selected.
            QTest::mouseClick(m_scherm->windowHandle(), Qt::LeftButton, {},
                              m_venster->lijst()->mapTo(m_scherm.get(),
                                                        QPoint(eerste.x() + 20, eerste.y() + k * stap + eerste.height() / 2)));
            QCOMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>(zichtbaar[k].id()));
        }
    }

    // A move to a folder the move itself refuses leaves the rail as it was; a
    // folder with spaces around its name joins the rail as the move names it.
    void verplaatsNaarMap_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("mappen");
        QTest::newRow("out of the showfiles folder") << "../x" << QStringList{"Tour"};
        QTest::newRow("an absolute path") << "/tmp/x" << QStringList{"Tour"};
        // The rail shows "Live" without the spaces. Had it taken the text as typed, there would be
        // a second entry once the listing came back with the real name.
        QTest::newRow("spaces around a new folder") << "  Live  " << QStringList{"Live", "Tour"};
    }
    void verplaatsNaarMap()
    {
        QFETCH(QString, map);
        QFETCH(QStringList, mappen);
        schrijf("Show.qnshow", show("Show"));
        schrijf("Tour/Other.qnshow", show("Other"));
        open();
        QTRY_VERIFY(m_venster->mapRij("Tour"));
        stand().verplaats("Show.qnshow", map);
        QTRY_COMPARE(m_venster->getoondeMappen(), mappen);
        // Looked at twice: straight after the move, when the rail may show a folder the engine
        // does not know yet, and again when all answers are in, so that neither moment shows a
        // wrong folder.
        QVERIFY(wachtTotStil());
        QCoreApplication::processEvents();
        QCOMPARE(m_venster->getoondeMappen(), mappen);
    }

    // ---- detail, load and delete

    void rijKlikZetCategorieen()
    {
        TijdelijkeTaal taal(QStringLiteral("en"));
        // One file with something in each of the seven categories. The keys are those of the file;
        // the category of "mac_name" is called "macnaam".
        QJsonObject vol = show("Full");
        vol.insert("audio", QJsonObject{{"speakers", QJsonArray{}}});
        vol.insert("markeringen", QJsonArray{QJsonObject{{"words", QJsonArray{"go"}}}});
        vol.insert("weergave", QJsonObject{{"fontSize", 20}});
        vol.insert("uiterlijk", QJsonObject{{"groups", QJsonArray{}}});
        vol.insert("routing", QJsonArray{QJsonObject{{"name", "FOH"}}});
        vol.insert("mac_name", "Desk");
        schrijf("Full.qnshow", vol);
        schrijf("Mac.qnshow", QJsonObject{{"name", "Mac"}, {"mac_name", "Desk"}});
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Full.qnshow"));
        QTest::mouseClick(m_venster->lijst()->rij("Full.qnshow"), Qt::LeftButton);
        // Six of the seven are ticked on selection. The computer name is left for the operator to
        // tick, even when the file has one.
        QCOMPARE(stand().cats.ongevolgd(),
                 (QSet<QString>{"audio", "vocab", "markeringen", "uiterlijk", "weergave", "routing"}));
        QCOMPARE(stand().naam.ongevolgd(), QStringLiteral("Full"));
        QTRY_VERIFY(m_venster->detail() && eerste<SFTekstActie>(m_venster->detail(), "laad"));
        auto* laad = eerste<SFTekstActie>(m_venster->detail(), "laad");
        QTRY_COMPARE(laad->tekst(), QStringLiteral("Load all"));
        QTest::mouseClick(eerste<SFCategorie>(m_venster->detail(), "categorie-macnaam"), Qt::LeftButton);
        QTRY_VERIFY(stand().cats.ongevolgd().contains("macnaam"));
        // "Load all" does not depend on the computer name: the text is the same with it ticked and
        // without. Leaving out any of the others, such as the vocabulary below, turns it into
        // "Load".
        QCOMPARE(laad->tekst(), QStringLiteral("Load all"));
        QTest::mouseClick(eerste<SFCategorie>(m_venster->detail(), "categorie-vocab"), Qt::LeftButton);
        QTRY_COMPARE(laad->tekst(), QStringLiteral("Load"));

        // Only a computer name: nothing chosen, Load is off until it is ticked.
        QTest::mouseClick(m_venster->lijst()->rij("Mac.qnshow"), Qt::LeftButton);
        QVERIFY(stand().cats.ongevolgd().isEmpty());
        QTRY_VERIFY(eerste<SFTekstActie>(m_venster->detail(), "laad")
                    && eerste<SFTekstActie>(m_venster->detail(), "laad")->uit());
    }

    // The header names an unnamed speaker in the interface language, and a
    // long name or folder wraps instead of being cut.
    void detailKop_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("sprekers");
        QTest::newRow("English") << "en" << "Host, Unnamed, Guest";
        QTest::newRow("Dutch") << "nl" << "Host, Onbenoemd, Guest";
    }
    void detailKop()
    {
        QFETCH(QString, taal);
        QFETCH(QString, sprekers);
        // Lies over the English that init() set, for this test only, so the Dutch row really sees
        // the interface in Dutch.
        TijdelijkeTaal t(taal);
        const QString lang = QStringLiteral("A showfile name long enough to need more than one line in the column");
        const QString map = QStringLiteral("Tour/A folder name that is long as well/Another long folder name");
        QJsonObject f = show(lang);
        // The middle speaker is an object without a name, the case that has to be filled in with a
        // word from the interface language.
        f.insert("audio", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Host"}}, QJsonObject{},
                                                             QJsonObject{{"name", "Guest"}}}}});
        schrijf(map + "/Long.qnshow", f);
        open();
        const QString id = map + "/Long.qnshow";
        klik(m_venster->alleItem());
        QTRY_VERIFY(m_venster->lijst()->rij(id));
        klik(m_venster->lijst()->rij(id));
        QTRY_VERIFY(m_venster->detail() && eerste<TekstBlok>(m_venster->detail(), "map"));
        auto* titel = eerste<TekstBlok>(m_venster->detail(), "titel");
        auto* mapBlok = eerste<TekstBlok>(m_venster->detail(), "map");
        QCOMPARE(mapBlok->toolTip(), sprekers);
        QTRY_VERIFY(titel->isVisible() && mapBlok->isVisible());
        // Two lines' worth of height at the least, for the title and for the folder below it. Text
        // that was cut instead of wrapped would stay at one line.
        QVERIFY2(titel->height() >= 2 * 21, qPrintable(QString::number(titel->height())));
        QVERIFY2(mapBlok->height() >= 2 * 18, qPrintable(QString::number(mapBlok->height())));
        QVERIFY(titel->width() <= m_venster->detail()->width());
    }

    // A moved showfile gets a new path, which is its id: the detail stays on
    // it, through the Move button and a folder chip.
    void verplaatsenHoudtDetail()
    {
        schrijf("Show.qnshow", show("Show"));
        schrijf("Tour/Other.qnshow", show("Other"));
        opKleinsteMaat();
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow"));
        klik(m_venster->lijst()->rij("Show.qnshow"));
        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
        SFActieKnop* verplaats = nullptr;
        for (SFActieKnop* k : m_venster->detail()->findChildren<SFActieKnop*>())
            if (k->toolTip() == QStringLiteral("Move"))
                verplaats = k;
        QVERIFY(verplaats);
        klik(verplaats);
        SFChip* tour = nullptr;
        QTRY_VERIFY(eerste<SFMapChips>(m_venster->detail()) && eerste<SFMapChips>(m_venster->detail())->isVisible());
        for (SFChip* c : eerste<SFMapChips>(m_venster->detail())->chips())
            if (c->tekst() == QStringLiteral("Tour"))
                tour = c;
        QVERIFY(tour);
        klik(tour);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_map + "/Tour/Show.qnshow"), ruimeWacht);
        QVERIFY(wachtTotStil());
        // The file now has the id "Tour/Show.qnshow". Had the selection kept the old one, the
        // detail would have found no showfile and shown its placeholder.
        QCOMPARE(stand().geselecteerd.ongevolgd(), std::optional<QString>("Tour/Show.qnshow"));
        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
    }

    void ladenStuurtInVolgordeEnSluit()
    {
        // The showfile's routing names its machine "FOH", and this peer bears the same name, so
        // the routing has a machine present to apply to.
        m_omgeving->sessie.lanPeers = {QJsonObject{{"id", "p1"}, {"name", "FOH"}}};
        QJsonObject f = show("Show");
        f.insert("audio", QJsonObject{{"speakers", QJsonArray{}}});
        f.insert("markeringen", QJsonArray{QJsonObject{{"words", QJsonArray{"go"}}}});
        f.insert("routing", QJsonArray{QJsonObject{{"name", "FOH"}, {"send", true}, {"recv", false}}});
        schrijf("Show.qnshow", f);
        opKleinsteMaat();
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow"));
        klik(m_venster->lijst()->rij("Show.qnshow"));
        QTRY_VERIFY(m_venster->detail() && eerste<SFTekstActie>(m_venster->detail(), "laad"));
        klik(eerste<SFTekstActie>(m_venster->detail(), "laad"));
        // Checked without waiting: the busy mark must be set within the click itself, before the
        // first answer can arrive.
        QVERIFY(stand().bezig.ongevolgd());
        QTRY_VERIFY_WITH_TIMEOUT(!m_staat->showfilesOpen.ongevolgd(), ruimeWacht);
        QVERIFY(wachtTotStil());
        // Two kinds of request are left out because they are not part of the order under test;
        // what remains is the sequence that loading itself sets off.
        QStringList volgorde;
        for (const QString& p : paden())
            if (p != "GET /showfiles" && p != "POST /lan/settings")
                volgorde << p;
        // The audio settings land before the devices are read; the rest goes out together after.
        QCOMPARE(volgorde.mid(0, 2), (QStringList{"POST /configure", "GET /devices"}));
        // The last three go out together, so their order of arrival is not fixed. They are sorted
        // before comparing, and the test stays free of chance.
        QStringList rest = volgorde.mid(2);
        rest.sort();
        QCOMPARE(rest, (QStringList{"POST /keywords", "POST /lan/routing", "POST /vocab"}));
        QVERIFY(!stand().bezig.ongevolgd());
        QVERIFY(!stand().geselecteerd.ongevolgd());
    }

    void verwijderenToontMeteenDePlaatshouder()
    {
        schrijf("Show.qnshow", show("Show"));
        opKleinsteMaat();
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow"));
        klik(m_venster->lijst()->rij("Show.qnshow"));
        QTRY_VERIFY(m_venster->detail() && eerste<SFTekstActie>(m_venster->detail(), "verwijder"));
        klik(eerste<SFTekstActie>(m_venster->detail(), "verwijder"));
        QCOMPARE(stand().bevestigVerwijder.ongevolgd(), QStringLiteral("Show.qnshow"));
        QTRY_VERIFY(m_venster->verwijderDialoog()->dialoog());
        // The engine holds its answer: the column must not wait for it.
        QCOMPARE(m_motor->post("/_sim/showfiles", QJsonObject{{"hold_next_delete_ms", 1500}}).status, 200);
        // The watcher runs once when it is made, which only uses up "eerste", and again when the
        // list of showfiles changes, which sets "beantwoord". That flag therefore tells the moment
        // the list itself has changed.
        bool beantwoord = false;
        bool eerste = true;
        QObject kijker;
        new Waarneming::Volger(&kijker, [&] {
            m_staat->showfiles();
            beantwoord = !std::exchange(eerste, false);
        }, Waarneming::Volger::Moment::direct);
        stand().verwijderBevestigd("Show.qnshow");
        QVERIFY(!stand().bevestigVerwijder.ongevolgd());
        // The placeholder has to appear while the list still holds the showfile. With the answer
        // held for 1500 ms there is time to see that, and the line below confirms that the list
        // had not changed yet.
        QTRY_COMPARE(m_venster->detail()->objectName(), QStringLiteral("showfilePlaatshouder"));
        QVERIFY(!beantwoord);
        QTRY_VERIFY_WITH_TIMEOUT(beantwoord, ruimeWacht);
    }

    void importToetsen_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding"); // the footer, in English
        QTest::newRow("not JSON") << QByteArray("{name:") << "Cannot read file (invalid JSON).";
        QTest::newRow("a list") << QByteArray("[{\"name\":\"x\"}]") << "Invalid file: 'name' missing.";
        QTest::newRow("an empty name") << QByteArray("{\"name\":\"\",\"vocab\":[\"a\"]}")
                                       << "Invalid file: 'name' missing.";
        QTest::newRow("a name, nothing else") << QByteArray("{\"name\":\"x\"}") << "No recognisable preset content.";
        // What counts is that the key is there, not that it has something in it: an empty list of
        // words is still a vocabulary, unlike the row above with no content key at all.
        QTest::newRow("an empty vocabulary is content") << QByteArray("{\"name\":\"x\",\"vocab\":[]}")
                                                        << "\"x\" imported.";
    }
    void importToetsen()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        TijdelijkeTaal taal(QStringLiteral("en"));
        schrijf("Tour/Show.qnshow", show("Show"));
        open();
        stand().kiesMap("Tour");
        QTemporaryDir tmp;
        const QString pad = tmp.filePath("in.json");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        // Closed before the import, so that the content is on disk and not in the buffer of this
        // QFile when the file is read.
        f.close();
        stand().importeerBestand(pad);
        QTRY_COMPARE_WITH_TIMEOUT(m_venster->teller()->tekst(), melding, ruimeWacht);
        QVERIFY(wachtTotStil());
        // Whether an import should succeed is read from the expected text, so each row needs only
        // its message. Success goes with a request and the signal colour, failure with no request
        // and the live colour.
        const bool gelukt = melding.endsWith("imported.");
        QCOMPARE(paden().contains("POST /showfile"), gelukt);
        if (gelukt)
            QCOMPARE(lichamen("POST /showfile").value(0).value("folder").toString(), QStringLiteral("Tour"));
        QCOMPARE(m_venster->teller()->kleur(), gelukt ? Kleur::signaal() : Kleur::live());
    }

    void onleesbaarBestandIsGeenJson()
    {
        TijdelijkeTaal taal(QStringLiteral("en"));
        open();
        // A file that cannot be opened gets the same message as one that cannot be parsed; there
        // is no separate text for it.
        stand().importeerBestand(m_map + "/missing.json");
        QTRY_COMPARE(m_venster->teller()->tekst(), QStringLiteral("Cannot read file (invalid JSON)."));
    }

    // A pipe named like a showfile is refused unopened, as is a file too large
    // to be one; each says what is wrong with it.
    void importGeenShowfile_data()
    {
        QTest::addColumn<bool>("pijp");
        QTest::addColumn<QString>("melding");
        QTest::newRow("a named pipe") << true << "Not a regular file.";
        QTest::newRow("a gigabyte") << false << "File too large for a showfile.";
    }
    void importGeenShowfile()
    {
        QFETCH(bool, pijp);
        QFETCH(QString, melding);
        open();
        QTemporaryDir elders;
        const QString pad = elders.filePath("in.json");
        // Made only for the row with the pipe, but declared here so that it lives to the end,
        // where it is asked whether anyone opened it.
        std::optional<Pijp> p;
        if (pijp) {
            p.emplace(pad);
            QVERIFY(p->gemaakt());
        } else {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Valid content comes first and the file is then stretched to 1 << 30 = 1073741824
            // bytes. The refusal is thus about the size, which the message has to say.
            f.write(QJsonDocument(show("Big")).toJson());
            QVERIFY(f.resize(qint64(1) << 30)); // sparse: nothing on disk
        }
        stand().importeerBestand(pad);
        QTRY_COMPARE_WITH_TIMEOUT(m_venster->teller()->tekst(), melding, ruimeWacht);
        QCOMPARE(m_venster->teller()->kleur(), Kleur::live());
        if (p)
            QVERIFY(!p->geopend());
        QVERIFY(wachtTotStil());
        QVERIFY(!paden().contains("POST /showfile"));
    }

    // The footer's button opens the file panel; the file picked there is
    // imported into the folder in view.
    void importKnopOpentPaneel()
    {
        schrijf("Tour/Show.qnshow", show("Show"));
        open();
        QTRY_VERIFY(m_venster->mapRij("Tour"));
        klik(m_venster->mapRij("Tour"));
        // The picked file lies outside the showfiles folder, so it can get into Tour only through
        // the import and not by simply being listed.
        QTemporaryDir elders;
        const QString pad = elders.filePath("in.json");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(show("Picked")).toJson());
        f.close();
        klik(eerste<SFImportKnop>(m_venster));
        QFileDialog* paneel = nullptr;
        QTRY_VERIFY((paneel = m_scherm->findChild<QFileDialog*>()) && paneel->isVisible());
        // The panel's signal is sent by hand, as if the file had been picked. The import hangs on
        // that signal, so the test need not operate the panel's own list and buttons.
        Q_EMIT paneel->fileSelected(pad);
        QTRY_COMPARE_WITH_TIMEOUT(m_venster->teller()->tekst(), QStringLiteral("\"Picked\" imported."), ruimeWacht);
        QCOMPARE(lichamen("POST /showfile").value(0).value("folder").toString(), QStringLiteral("Tour"));
    }

    // Export opens its panel in the showfiles folder with a file name made
    // from the showfile's name, and writes the showfile where it is placed.
    void exportPaneel()
    {
        schrijf("Big.qnshow", show("My Big Show!"));
        opKleinsteMaat();
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Big.qnshow"));
        klik(m_venster->lijst()->rij("Big.qnshow"));
        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
        SFActieKnop* exportKnop = nullptr;
        for (SFActieKnop* k : m_venster->detail()->findChildren<SFActieKnop*>())
            if (k->toolTip() == QStringLiteral("Export"))
                exportKnop = k;
        QVERIFY(exportKnop);
        klik(exportKnop);
        QFileDialog* paneel = nullptr;
        QTRY_VERIFY((paneel = m_scherm->findChild<QFileDialog*>()) && paneel->isVisible());
        // Both sides are resolved to canonical paths, since a temporary folder may be reached
        // through a symbolic link and the same place would then have two spellings.
        QCOMPARE(QFileInfo(paneel->directory().absolutePath()).canonicalFilePath(),
                 QFileInfo(m_map).canonicalFilePath());
        // The name comes from the showfile and not from its file "Big.qnshow": "My Big Show!"
        // becomes lower case, its spaces turn into dashes and the exclamation mark is dropped.
        QCOMPARE(QFileInfo(paneel->selectedFiles().value(0)).fileName(), QStringLiteral("my-big-show.json"));
        QTemporaryDir elders;
        const QString doel = elders.filePath("uit.json");
        Q_EMIT paneel->fileSelected(doel);
        QTRY_VERIFY(QFile::exists(doel));
        QFile f(doel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The export keeps the name in the file as it was; the simplified spelling is for the file
        // name only.
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object().value("name").toString(), QStringLiteral("My Big Show!"));
    }

    // The detail column fits its space at every window size the program has,
    // and when the window shrinks after opening: the action row stands above
    // the footer, and each action takes a click through the window.
    void actieRijPerMaat_data()
    {
        QTest::addColumn<QSize>("begin");
        QTest::addColumn<QSize>("maat");
        // A row for each window size, named after it, with the same size before and after. Only
        // the last row shrinks the window while the detail is open.
        for (const QSize& m : Standplaats::vensters())
            QTest::addRow("%dx%d", m.width(), m.height()) << m << m;
        QTest::newRow("1440x900 shrunk to the minimum") << QSize(1440, 900) << Standplaats::kleinsteVenster();
    }
    void actieRijPerMaat()
    {
        QFETCH(QSize, begin);
        QFETCH(QSize, maat);
        schrijf("Show.qnshow", show("Show"));
        schrijf("Tour/Other.qnshow", show("Other"));
        m_scherm->resize(begin);
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow"));
        klik(m_venster->lijst()->rij("Show.qnshow"));
        QTRY_VERIFY(m_venster->detail() && m_venster->detail()->objectName() == "showfileDetail");
        QWidget* detail = m_venster->detail();
        // The resize comes after the showfile was chosen, so the existing detail has to fit itself
        // again. Building it at the final size would not test that.
        m_scherm->resize(maat);
        QTRY_COMPARE(m_venster->paneel()->size(), ShowfileVenster::paneelMaat(maat));

        // Settled: a request climbs a level a round, and then no layout asks for another.
        struct Teller : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                // Adds one for each layout request and returns false, so the event still reaches
                // the widget and the layout under observation is not disturbed.
                n += e->type() == QEvent::LayoutRequest;
                return false;
            }
        };
        // Gives the first round of events in which no layout was asked for, or 13 when there was
        // none in twelve rounds, a sign of layouts that keep setting each other off. It watches
        // the widgets that exist at the time of the call, so call it after the chooser has opened.
        const auto rondesTotRust = [&] {
            Teller t;
            detail->installEventFilter(&t);
            for (QWidget* w : detail->findChildren<QWidget*>())
                w->installEventFilter(&t);
            for (int ronde = 1; ronde <= 12; ++ronde) {
                t.n = 0;
                QCoreApplication::processEvents();
                if (t.n == 0)
                    return ronde;
            }
            return 13;
        };
        // The top of the footer in the coordinates of the screen; the action row must stay above
        // it.
        const int voet = m_venster->teller()->parentWidget()->mapTo(m_scherm.get(), QPoint()).y();
        // Three conditions: above the footer, the whole detail within its parent, and the widget
        // found at the control's centre is the control or a part of it. The last one means that a
        // click there arrives, which the geometry alone does not show when something lies on top.
        const auto past = [&](QWidget* w) {
            const QRect r(w->mapTo(m_scherm.get(), QPoint()), w->size());
            QWidget* daar = m_scherm->childAt(r.center());
            return r.bottom() < voet && detail->parentWidget()->rect().contains(detail->geometry()) && daar
                   && (daar == w || w->isAncestorOf(daar));
        };
        auto* laad = eerste<SFTekstActie>(detail, "laad");
        auto* verplaats = eerste<SFActieKnop>(detail, "verplaats");
        auto* toon = eerste<SFActieKnop>(detail, "toonInMap");
        auto* exportKnop = eerste<SFActieKnop>(detail, "exporteer");
        auto* weg = eerste<SFTekstActie>(detail, "verwijder");
        QVERIFY(laad && verplaats && toon && exportKnop && weg);
        auto* titel = eerste<TekstBlok>(detail, "titel");
        QVERIFY(titel && !titel->visibleRegion().isEmpty());

        // Clicked as soon as it shows, as an operator does.
        QVERIFY(past(verplaats));
        klik(verplaats);
        QTRY_VERIFY(eerste<SFMapChips>(detail) && eerste<SFMapChips>(detail)->isVisible());
        // The open chooser takes room from the header, not from the row.
        QVERIFY(past(laad) && past(toon) && past(exportKnop) && past(weg));
        // The row is checked before and after this. The first time is for an operator who clicks
        // at once, the second for a layout that shifts things while it settles.
        QVERIFY(rondesTotRust() <= 12);
        QVERIFY(past(laad) && past(toon) && past(exportKnop) && past(weg));
        QVERIFY(!titel->visibleRegion().isEmpty());

        klik(toon);
        QTRY_VERIFY_WITH_TIMEOUT(paden().contains("POST /showfile/reveal"), ruimeWacht);
        klik(exportKnop);
        QFileDialog* paneel = nullptr;
        QTRY_VERIFY((paneel = m_scherm->findChild<QFileDialog*>()) && paneel->isVisible());
        // The panel is dismissed and its disappearance awaited, because the delete button below is
        // clicked through the same window and must not have a panel in front of it.
        paneel->reject();
        QTRY_VERIFY(!m_scherm->findChild<QFileDialog*>());
        klik(weg);
        QTRY_COMPARE(stand().bevestigVerwijder.ongevolgd(), QStringLiteral("Show.qnshow"));
    }

    // ---- drag and drop

    void rijOpMapSlepenVerplaatst()
    {
        schrijf("Show.qnshow", show("Show"));
        // Tour has no showfile of its own here, only a folder with one. It still has to be a row
        // that takes a drop.
        schrijf("Tour/Day 1/Other.qnshow", show("Other"));
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow") && m_venster->mapRij("Tour"));
        std::optional<QString> tijdens;
        bool aanvaard = false;
        // Takes the place of running the drag, which would wait for a real pointer. It gets the
        // finished QDrag, so the drop uses the data the row itself made, and it notes what the
        // state says while the drag is on.
        m_venster->sleepUitvoerder = [&](QDrag* drag) {
            tijdens = stand().sleepId.ongevolgd();
            aanvaard = laatVallen(m_venster->mapRij("Tour"), drag->mimeData());
        };
        sleepAan(m_venster->lijst()->rij("Show.qnshow"));
        QCOMPARE(tijdens, std::optional<QString>("Show.qnshow"));
        QVERIFY(aanvaard);
        // The drag mark is set only while the drag runs. It was there in "tijdens" and must be
        // gone as soon as the drag returns, or the row would stay faded.
        QVERIFY(!stand().sleepId.ongevolgd());
        QTRY_VERIFY_WITH_TIMEOUT(paden().contains("POST /showfile/move"), ruimeWacht);
        QCOMPARE(lichamen("POST /showfile/move").value(0).value("folder").toString(), QStringLiteral("Tour"));
        QVERIFY(wachtTotStil());
        QVERIFY(QFile::exists(m_map + "/Tour/Show.qnshow"));
    }

    // Without a compositor a drag image's see-through pixels show as a white
    // box: there the row comes on the colour it lies on, every pixel opaque.
    void sleepBeeld_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<QByteArray>("doorzicht");
        QTest::newRow("light look, no compositor") << true << QByteArray("0");
        QTest::newRow("dark look, no compositor") << false << QByteArray("0");
        QTest::newRow("dark look, compositor") << false << QByteArray("1");
    }
    void sleepBeeld()
    {
        QFETCH(bool, licht);
        QFETCH(QByteArray, doorzicht);
        // The look and the environment variable belong to the whole process, so both are kept and
        // put back on every way out. A variable that was not set is removed again, as an empty
        // value is not the same as none.
        const bool eerderLicht = ThemaStaat::gedeeld().licht.ongevolgd();
        const QByteArray eerderDoorzicht = qgetenv("QN_DOORZICHT");
        const auto terug = qScopeGuard([&] {
            ThemaStaat::gedeeld().zetLicht(eerderLicht);
            if (eerderDoorzicht.isNull())
                qunsetenv("QN_DOORZICHT");
            else
                qputenv("QN_DOORZICHT", eerderDoorzicht);
        });
        ThemaStaat::gedeeld().zetLicht(licht);
        qputenv("QN_DOORZICHT", doorzicht);
        schrijf("Show.qnshow", show("Show"));
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow"));
        SFRij* rij = m_venster->lijst()->rij("Show.qnshow");
        QImage beeld;
        m_venster->sleepUitvoerder = [&](QDrag* drag) { beeld = drag->pixmap().toImage(); };
        sleepAan(rij);
        QVERIFY(!beeld.isNull());
        // The image is in device pixels: a row of 200 by 40 on a screen with ratio 2 gives 400 by
        // 80. Compared with the plain widget size, this would fail on such a screen.
        QCOMPARE(beeld.size(), (QSizeF(rij->size()) * beeld.devicePixelRatio()).toSize());
        // The corner lies outside the row's rounded face: only what is under the row shows there.
        const QColor hoek = beeld.pixelColor(0, 0);
        int anders = 0;
        int doorzichtig = 0;
        // Every pixel is compared with the corner and tested for see-through, because one pixel
        // that is not opaque is already enough to fail the rows without a compositor.
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x) {
                const QColor c = beeld.pixelColor(x, y);
                anders += c != hoek;
                doorzichtig += c.alpha() < 255;
            }
        QVERIFY(anders > 0); // the name is drawn
        if (doorzicht == "0") {
            // Without a compositor the corner must have the colour of the list's ground, in the
            // look that is set. With one it is fully see-through.
            QCOMPARE(doorzichtig, 0);
            QCOMPARE(hoek.rgb(), Kleur::verzonken().rgb());
        } else {
            QCOMPARE(hoek.alpha(), 0);
        }
    }

    // Drops that move nothing, though each is accepted.
    void vreemdeDropVerplaatstNiets_data()
    {
        QTest::addColumn<bool>("eigenType");
        QTest::addColumn<bool>("eerstSlepen");
        QTest::newRow("plain text from another program") << false << false;
        QTest::newRow("plain text after a drag that ended elsewhere") << false << true;
        QTest::newRow("our type after a drag that ended elsewhere") << true << true;
    }
    void vreemdeDropVerplaatstNiets()
    {
        QFETCH(bool, eigenType);
        QFETCH(bool, eerstSlepen);
        schrijf("Show.qnshow", show("Show"));
        schrijf("Tour/Other.qnshow", show("Other"));
        open();
        QTRY_VERIFY(m_venster->lijst()->rij("Show.qnshow") && m_venster->mapRij("Tour"));
        if (eerstSlepen) {
            // Runs nothing, so the drag begins and ends without a drop. A remembered id left
            // behind by it would make the later drop move this showfile.
            m_venster->sleepUitvoerder = [](QDrag*) {}; // dropped outside every target
            sleepAan(m_venster->lijst()->rij("Show.qnshow"));
        }
        // No QDrag takes this data over, so the unique_ptr keeps it. It carries either the
        // window's own type or plain text with the same id, so only the type differs between the
        // rows.
        std::unique_ptr<QMimeData> data(eigenType ? ShowfileVenster::sleepInhoud("Show.qnshow") : new QMimeData);
        if (!eigenType)
            data->setText("Show.qnshow");
        QVERIFY(laatVallen(m_venster->mapRij("Tour"), data.get()));
        // The highlight on the target has to go as well, although nothing is moved; it was set by
        // the enter that came before the drop.
        QVERIFY(!stand().dropDoel.ongevolgd());
        QVERIFY(wachtTotStil());
        QVERIFY(!paden().contains("POST /showfile/move"));
    }

};

QN_TEST_MAIN(TstShowfileVenster)
} // namespace tst_showfilevenster
#include "tst_showfilevenster.moc"
