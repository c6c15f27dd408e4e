#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "core/WebOpslag.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "platform/Bundel.h"
#include "shell/app/Brug.h"
#include "shell/app/Leesvenster.h"
#include "shell/app/Venster.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWebEngineView>

namespace tst_brug {

class TstBrug : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window goes before the engine that serves its
    // page, the same order cleanupTestCase uses.
    std::unique_ptr<StandIn> m_motor;
    std::unique_ptr<Venster> m_venster;

    QWebEnginePage* pagina() { return m_venster->webView()->page(); }

    // Starts a call in the page; its answer lands in uitslag[naam].
    void roep(const QString& naam, const QString& aanroep)
    {
        // The old answer is deleted first, because names such as 'open' and 'bewaar' are used
        // twice and uitslag would otherwise return the earlier result at once. The closing 1 gives
        // the script a plain value; the call itself is still running when this returns.
        js(pagina(), "delete window.uitslag['" + naam + "']; bewaar('" + naam + "', pywebview.api." + aanroep
                         + "); 1");
    }

    QJsonValue uitslag(const QString& naam)
    {
        // Stays a JSON null when the wait runs out, so the comparison in the calling test fails
        // there instead of hanging.
        QJsonValue v;
        (void)QTest::qWaitFor(
            [&] {
                // JSON.stringify gives undefined as long as the name has no answer, which arrives
                // here as an invalid QVariant and keeps the wait going. An answer that is an empty
                // string becomes two quote characters, so it is not mistaken for no answer.
                const QVariant r = js(pagina(), "JSON.stringify(window.uitslag['" + naam + "'])");
                if (!r.isValid() || r.toString().isEmpty())
                    return false;
                // QJsonDocument is built around an array or object, and an answer may be a bare
                // text or true, so it is wrapped: "abc" is parsed as ["abc"] and taken out again
                // at index 0.
                v = QJsonDocument::fromJson("[" + r.toString().toUtf8() + "]").array().at(0);
                return true;
            },
            webWacht);
        return v;
    }

    QFileDialog* paneel()
    {
        QFileDialog* d = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // The panel is found as a descendant of the window. Requiring it to be visible
                // keeps a panel that was just closed, but not yet deleted, from being taken for
                // the new one.
                d = m_venster->findChild<QFileDialog*>();
                return d && d->isVisible();
            },
            ruimeWacht);
        return d;
    }

    // What the user types in the name field; the panel's file list fills later than a test looks.
    static void kiesBestand(QFileDialog* d, const QString& pad)
    {
        auto* naam = d->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(naam);
        naam->setText(pad);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The file manager is not asked over the session bus; the folder opens (and is caught) instead.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // Fixed to Dutch because later tests compare Dutch window titles and expect the EULA-NL.md
        // file.
        TaalStaat::gedeeld().zetUi("nl");
        SchermOpslag::zetModusVoorTest(false);
        m_motor = startWebMotor();
        QVERIFY(m_motor);

        // A change of the native screen while no web screen is loaded waits for it.
        SchermOpslag::zet("qn_wacht", QStringLiteral("ja"));
        // Created only after qn_wacht was stored, so that change has no page to go to yet;
        // spiegelVanDePagina checks that it arrives after the load.
        m_venster = std::make_unique<Venster>(false, nullptr);
        m_venster->show();
        m_venster->motorKlaar();
        m_venster->laadWebscherm();
        QTRY_VERIFY_WITH_TIMEOUT(m_venster->webSchermGeladen(), webWacht);
        // A loaded page is not enough: the tests call pywebview.api, so setup also waits until
        // that object exists.
        QTRY_VERIFY_WITH_TIMEOUT(js(pagina(), "typeof window.pywebview").toString() == QLatin1String("object"), webWacht);
    }

    void cleanupTestCase()
    {
        // The window goes first, so that its page is not left open on an engine that has stopped.
        m_venster.reset();
        stopWebMotor(m_motor);
    }

    void oorsprong_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("eigen");
        // Qt Test runs initTestCase before it asks for data rows, so the engine is already running
        // when its port is read here.
        const QString p = QString::number(motorBasisURL().port());
        QTest::newRow("localhost") << "http://localhost:" + p + "/?boot=0.1" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:" + p + "/" << true;
        // Without a port, http means port 80, which is not the engine's, so the right host name
        // alone is not enough.
        QTest::newRow("no port") << "http://localhost/" << false;
        QTest::newRow("other port") << "http://localhost:9/" << false;
        QTest::newRow("other host") << "http://example.org:" + p + "/" << false;
        QTest::newRow("page from text") << "data:text/html,x" << false;
        QTest::newRow("none") << "" << false;
    }

    void oorsprong()
    {
        QFETCH(QString, adres);
        QFETCH(bool, eigen);
        QCOMPARE(Brug::eigenOorsprong(QUrl(adres)), eigen);
    }

    void berichten_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QByteArray>("bericht");
        QTest::addColumn<QString>("fout");
        const QString eigen = "http://127.0.0.1:" + QString::number(motorBasisURL().port()) + "/";
        QTest::newRow("foreign origin") << "http://localhost:9/" << QByteArray("{\"name\":\"showfiles_dir\"}")
                                        << "niet toegestaan";
        QTest::newRow("body not an object") << eigen << QByteArray("[\"showfiles_dir\"]") << "niet toegestaan";
        QTest::newRow("name not a text") << eigen << QByteArray("{\"name\":3}") << "niet toegestaan";
        QTest::newRow("unknown name") << eigen << QByteArray("{\"name\":\"format_disk\"}")
                                      << "onbekende functie: format_disk";
        // A number in place of the argument list is not an error for the page: the call is
        // answered, with an empty error text.
        QTest::newRow("known name, bad args") << eigen << QByteArray("{\"name\":\"open_document\",\"args\":7}") << "";
    }

    void berichten()
    {
        QFETCH(QString, adres);
        QFETCH(QByteArray, bericht);
        QFETCH(QString, fout);
        Brug brug;
        bool beantwoord = false;
        QString gekregen;
        // The body is wrapped in an array so that one that is no object, such as a list, can be
        // passed as well. The callback must have run by the time verwerk returns, since beantwoord
        // is checked without any waiting.
        brug.verwerk(QUrl(adres), QJsonDocument::fromJson("[" + bericht + "]").array().at(0),
                     [&](const QJsonValue&, const QString& f) {
                         beantwoord = true;
                         gekregen = f;
                     });
        QVERIFY(beantwoord);
        QCOMPARE(gekregen, fout);
    }

    // On a home without a documents folder the web screen's showfiles folder is
    // still the engine's: one folder, from one rule.
    void showfilesMapIsDieVanDeMotor()
    {
        QTemporaryDir thuis;
        QVERIFY(thuis.isValid());
        const QByteArray vorige = qgetenv("HOME");
        // Restores HOME on every way out, including the early return of a failing QVERIFY. It is
        // declared after the temporary folder, so HOME is put back before that folder is removed.
        const auto terug = qScopeGuard([&vorige] { qputenv("HOME", vorige); });
        qputenv("HOME", QFile::encodeName(thuis.path()));
        StandIn motor;
        motor.zetThuis(thuis.path());
        QVERIFY(motor.start());

        const QString map = Brug::showfilesMap();
        QVERIFY(QFileInfo(map).isDir());
        const QString vanMotor = motor.get("/showfiles").json().value("dir").toString();
        // Checked before the comparison, because canonicalFilePath gives an empty text for a path
        // that does not exist and two empty texts would count as equal.
        QVERIFY(!vanMotor.isEmpty());
        QCOMPARE(QFileInfo(map).canonicalFilePath(), vanMotor);
    }

    void extensies_data()
    {
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("the page's default") << "qnshow,json,txt" << QStringList{"qnshow", "json", "txt"};
        QTest::newRow("spaces and tabs trimmed") << " json ,\ttxt\t" << QStringList{"json", "txt"};
        QTest::newRow("only commas and spaces: any file") << " , ,, " << QStringList{};
        // Entries are judged one by one: a/b and * are dropped and json is kept, so one bad entry
        // does not empty the list.
        QTest::newRow("no usable extension skipped") << "a/b,*,json" << QStringList{"json"};
    }

    void extensies()
    {
        QFETCH(QString, lijst);
        QFETCH(QStringList, verwacht);
        QCOMPARE(Brug::extensies(lijst), verwacht);
    }

    void paginaRoeptAlles()
    {
        // Has to exist before the page starts its calls, since it collects the addresses that
        // would otherwise be opened on the desktop.
        Buiten buiten;
        js(pagina(), "roepAlles(); 1");
        // Waits for the page's own sign that its round of calls is done; the answers below are
        // then read one after the other.
        QCOMPARE(uitslag("klaar"), QJsonValue(true));
        const QString showfiles = uitslag("showfiles_dir").toString();
        QVERIFY(showfiles.endsWith("/Quillarn Showfiles"));
        QVERIFY(QFileInfo(showfiles).isDir());
        QCOMPARE(uitslag("reveal_showfiles"), QJsonValue(QJsonObject{{"ok", true}, {"path", showfiles}}));

        const QJsonObject licenties = uitslag("open_licenses").toObject();
        QVERIFY(licenties["path"].toString().endsWith("/THIRD_PARTY_LICENSES.md"));
        QCOMPARE(Leesvenster::venster(licenties["path"].toString())->windowTitle(), QStringLiteral("Licenties"));
        // Dutch interface: the Dutch agreement.
        const QJsonObject eula = uitslag("open_document_eula").toObject();
        QVERIFY(eula["path"].toString().endsWith("/EULA-NL.md"));
        QCOMPARE(Leesvenster::venster(eula["path"].toString())->windowTitle(),
                 QStringLiteral("Licentieovereenkomst"));
        QCOMPARE(uitslag("open_document_privacy").toObject()["ok"], QJsonValue(true));
        QCOMPARE(uitslag("open_document_anders"), QJsonValue(QJsonObject{{"ok", false}}));

        const QJsonObject feedback = uitslag("send_feedback").toObject();
        QCOMPARE(feedback["ok"], QJsonValue(true));
        QVERIFY(feedback["email"].toString().contains('@'));
        QVERIFY(QFile::exists(feedback["diagnose"].toString()));
        // The draft, the file's folder and the showfiles folder went outside.
        QStringList schemas;
        for (const QUrl& u : buiten.geopend)
            schemas << u.scheme();
        // Sorted because the order in which the addresses were opened is not part of what is
        // tested; the number of each kind is.
        schemas.sort();
        QCOMPARE(schemas, (QStringList{"file", "file", "mailto"}));
        for (const QString& pad : {licenties["path"].toString(), eula["path"].toString()})
            Leesvenster::venster(pad)->close();
        QFile::remove(feedback["diagnose"].toString());
    }

    void mapPaneelAfgebroken()
    {
        roep("map", "pick_folder()");
        QFileDialog* d = paneel();
        QVERIFY(d);
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        d->reject();
        // A cancelled folder panel answers with an empty text, unlike save_file, which answers
        // with an object that has cancelled set.
        QCOMPARE(uitslag("map"), QJsonValue(QString()));
    }

    void bewaarPaneel()
    {
        QTemporaryDir map;
        // A folder the page names but that does not exist is not made.
        const QString nieuw = map.filePath("nieuw/dieper");
        // With no name given, the panel has to propose export.txt, as checked below. The folder is
        // looked for both while the panel is open and after it is closed, so neither step may
        // create it.
        roep("bewaar", "save_file('', '', '" + nieuw + "')");
        QFileDialog* d = paneel();
        QVERIFY(d);
        QVERIFY(!QFileInfo::exists(nieuw));
        QCOMPARE(QFileInfo(d->selectedFiles().value(0)).fileName(), QStringLiteral("export.txt"));
        d->reject();
        QCOMPARE(uitslag("bewaar"), QJsonValue(QJsonObject{{"ok", false}, {"cancelled", true}}));
        QVERIFY(!QFileInfo::exists(nieuw));

        // With an existing folder the panel starts there; confirmed, the content is written.
        roep("bewaar", "save_file('lijst.txt', 'één\\ntwee', '" + map.path() + "')");
        d = paneel();
        QVERIFY(d);
        QCOMPARE(d->directory().absolutePath(), QDir(map.path()).absolutePath());
        d->selectFile(map.filePath("lijst.txt"));
        // QFileDialog declares accept() protected while it is public in QDialog, so the call goes
        // through the base class; being virtual, it still runs the file dialog's version.
        static_cast<QDialog*>(d)->accept();
        QCOMPARE(uitslag("bewaar"), QJsonValue(QJsonObject{{"ok", true}, {"path", map.filePath("lijst.txt")}}));
        QFile f(map.filePath("lijst.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("één\ntwee"));
    }

    void openPaneel()
    {
        QTemporaryDir map;
        QFile goed(map.filePath("a.json"));
        QVERIFY(goed.open(QIODevice::WriteOnly));
        goed.write("{\"x\":\"é\"}");
        goed.close();
        QFile slecht(map.filePath("b.txt"));
        QVERIFY(slecht.open(QIODevice::WriteOnly));
        // The byte 0xff never occurs in UTF-8, so this file cannot be read as text and has to give
        // an error instead of damaged content.
        slecht.write("\xff\xfe\xfd");
        slecht.close();

        roep("open", "open_file()");
        QFileDialog* d = paneel();
        QVERIFY(d);
        // Called without an argument, the panel offers the extensions qnshow, json and txt in one
        // filter.
        QCOMPARE(d->nameFilters(), QStringList{"(*.qnshow *.json *.txt)"});
        kiesBestand(d, goed.fileName());
        static_cast<QDialog*>(d)->accept();
        QCOMPARE(uitslag("open"),
                 QJsonValue(QJsonObject{{"ok", true}, {"name", "a.json"}, {"content", "{\"x\":\"é\"}"}}));

        // Only commas and spaces leave no extension at all, so there must be a single filter that
        // starts with a description and not with a bare pattern list in brackets.
        roep("open", "open_file(' , ,')");
        d = paneel();
        QVERIFY(d);
        QCOMPARE(d->nameFilters().size(), 1);
        QVERIFY(!d->nameFilters().first().startsWith('('));
        kiesBestand(d, slecht.fileName());
        static_cast<QDialog*>(d)->accept();
        const QJsonObject fout = uitslag("open").toObject();
        QCOMPARE(fout["ok"], QJsonValue(false));
        QVERIFY(!fout["error"].toString().isEmpty());
    }

    // A chosen file that is no regular file, or past the bound, is refused
    // with the reason the page shows, and a pipe is never opened.
    void openWeigert_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::addColumn<QString>("fout");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp << "Dit is geen gewoon bestand; het is niet geopend.";
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat
                                            << "Dit is geen gewoon bestand; het is niet geopend.";
        QTest::newRow("past the bound") << VreemdBestand::Soort::teGroot
                                        << "Het bestand is groter dan 32 MB en is niet geopend.";
    }

    void openWeigert()
    {
        QFETCH(VreemdBestand::Soort, soort);
        QFETCH(QString, fout);
        QTemporaryDir map;
        VreemdBestand vreemd(map.filePath("lijst.txt"), soort, Brug::maxOpenBytes, "een\ntwee\n");
        QVERIFY(vreemd.gemaakt());
        // Called directly, without a panel, since the refusal is made on the file after it has
        // been chosen. The whole answer is compared, so it may carry no content or name next to
        // the error.
        QCOMPARE(Brug::openGekozen(map.filePath("lijst.txt")),
                 (QJsonObject{{"ok", false}, {"error", fout}}));
        // Opening a pipe for reading normally blocks until something writes to it, which would
        // freeze the program, so the kind of file has to be known before it is opened.
        QVERIFY(!vreemd.pijpGeopend());
    }

    void spiegelVanDePagina()
    {
        // The waiting change reached the page after its load, and the page's keys the mirror.
        QTRY_COMPARE_WITH_TIMEOUT(js(pagina(), "localStorage.getItem('qn_wacht')").toString(), QStringLiteral("ja"), ruimeWacht);
        QVERIFY(SchermOpslag::wachtend().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(WebOpslag::leesSpiegel().value("qn_wacht"), QStringLiteral("ja"), ruimeWacht);

        // Both keys are set in one script and the absence of ander is checked only after qn_pagina
        // has arrived, so the missing qn_ prefix is what keeps it out, not a slow report.
        js(pagina(), "localStorage.setItem('qn_pagina', '1'); localStorage.setItem('ander', '2'); 1");
        QTRY_COMPARE_WITH_TIMEOUT(WebOpslag::leesSpiegel().value("qn_pagina"), QStringLiteral("1"), ruimeWacht);
        QVERIFY(!WebOpslag::leesSpiegel().contains("ander"));

        // Written as properties too, and still read and kept as storage.
        js(pagina(), "localStorage.qn_eigenschap = 'ja'; localStorage['qn_weg'] = 'x'; 1");
        QTRY_COMPARE_WITH_TIMEOUT(WebOpslag::leesSpiegel().value("qn_eigenschap"), QStringLiteral("ja"), ruimeWacht);
        QTRY_VERIFY_WITH_TIMEOUT(WebOpslag::leesSpiegel().contains("qn_weg"), ruimeWacht);
        // Reads one key through getItem and the other as a property, to show that watching for
        // changes has not replaced the page's storage with something that behaves differently.
        QCOMPARE(js(pagina(), "[localStorage.getItem('qn_eigenschap'), localStorage.qn_weg, "
                              "String(localStorage instanceof Storage)].join()")
                     .toString(),
                 QStringLiteral("ja,x,true"));
        js(pagina(), "delete localStorage.qn_weg; 1");
        QTRY_VERIFY_WITH_TIMEOUT(!WebOpslag::leesSpiegel().contains("qn_weg"), ruimeWacht);
        QCOMPARE(js(pagina(), "String(localStorage.getItem('qn_weg'))").toString(), QStringLiteral("null"));

        // Native changes go in whole, quotes and line breaks included, and removals too.
        const QString lastig = QStringLiteral("a\"b\\c\n'd</script>");
        m_venster->spiegelOpslag("qn_lastig", lastig);
        // An empty optional means the key is removed, which differs from storing an empty text.
        m_venster->spiegelOpslag("qn_wacht", std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(WebOpslag::leesSpiegel().value("qn_lastig"), lastig, ruimeWacht);
        QTRY_VERIFY_WITH_TIMEOUT(!WebOpslag::leesSpiegel().contains("qn_wacht"), ruimeWacht);
        QCOMPARE(js(pagina(), "localStorage.getItem('qn_lastig')").toString(), lastig);
        QCOMPARE(SchermOpslag::laad(), WebOpslag::leesSpiegel());
    }

    void spiegelBijVerbergen()
    {
        // Relies on spiegelVanDePagina having stored qn_pagina; Qt Test runs the slots in the
        // order they are declared.
        QTRY_VERIFY_WITH_TIMEOUT(WebOpslag::leesSpiegel().contains("qn_pagina"), ruimeWacht);
        QVERIFY(QFile::remove(WebOpslag::spiegelPad()));
        // Nothing changed since: only the page going out of sight writes the mirror again.
        m_venster->hide();
        QTRY_COMPARE_WITH_TIMEOUT(js(pagina(), "document.visibilityState").toString(), QStringLiteral("hidden"), ruimeWacht);
        QTRY_COMPARE_WITH_TIMEOUT(WebOpslag::leesSpiegel().value("qn_pagina"), QStringLiteral("1"), ruimeWacht);
        // Shown again because the following tests go on working with this same page.
        m_venster->show();
        QTRY_COMPARE_WITH_TIMEOUT(js(pagina(), "document.visibilityState").toString(), QStringLiteral("visible"), ruimeWacht);
    }

    void vreemdeOorsprongGeweigerd_data()
    {
        QTest::addColumn<bool>("vreemd");
        QTest::newRow("loopback at the engine port") << false;
        QTest::newRow("another port") << true;
    }

    void vreemdeOorsprongGeweigerd()
    {
        QFETCH(bool, vreemd);
        QFile bron(QFINDTESTDATA("webpagina/index.html"));
        QVERIFY(bron.open(QIODevice::ReadOnly));
        NepServer ander;
        ander.zetAntwoord({200, bron.readAll(), "text/html; charset=utf-8"});
        QVERIFY(ander.luister());
        // Both rows get the same page script, once from the engine and once from another server,
        // so the origin is what separates a granted call from a refused one.
        const QUrl adres = vreemd ? ander.basis() : QUrl("http://127.0.0.1:" + QString::number(m_motor->poort()) + "/");

        // A bare page with the bridge and without the window's navigation rules.
        QWebEnginePage kaal(Venster::profiel());
        Brug brug;
        // Installed before the load, so the bridge is in place when the page's own scripts start.
        brug.installeer(&kaal);
        kaal.load(adres);
        QTRY_VERIFY_WITH_TIMEOUT(js(&kaal, "typeof window.bewaar").toString() == QLatin1String("function"), webWacht);
        js(&kaal, "bewaar('map', pywebview.api.showfiles_dir()); 1");
        QVariant r;
        // The answer comes later, so the script is repeated until the name has a value. r keeps
        // the last reading for the comparison below.
        QTRY_VERIFY_WITH_TIMEOUT((r = js(&kaal, "window.uitslag.map")).isValid(), webWacht);
        if (vreemd)
            QCOMPARE(r.toString(), QStringLiteral("fout: niet toegestaan"));
        else
            QVERIFY(r.toString().endsWith("/Quillarn Showfiles"));
        // Nor does a foreign page feed the mirror. A change is reported a turn later over the
        // channel, so a call made a turn after it is answered after the report was handled.
        js(&kaal, "localStorage.setItem('qn_vreemd', 'x');"
                  "setTimeout(function () { bewaar('na', pywebview.api.showfiles_dir()); }, 0); 1");
        QTRY_VERIFY_WITH_TIMEOUT(js(&kaal, "window.uitslag.na").isValid(), webWacht);
        QVERIFY(!WebOpslag::leesSpiegel().contains("qn_vreemd"));
    }

    void vreemdFrameBereiktDeBrugNiet_data()
    {
        // Script that gives the iframe `f` the content `html`; empty: the script runs in our page itself.
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("sleutel");
        // This row is the counterpart of the others: the same script must succeed here, otherwise
        // a silent frame could simply mean that the script itself does not work.
        QTest::newRow("our page itself") << "" << "qn_eigen";
        QTest::newRow("page from text") << "f.src = 'data:text/html;charset=utf-8,' + encodeURIComponent(html);"
                                        << "qn_data";
        QTest::newRow("sandboxed in our page") << "f.sandbox = 'allow-scripts'; f.srcdoc = html;" << "qn_zandbak";
    }

    void vreemdFrameBereiktDeBrugNiet()
    {
        QFETCH(QString, frame);
        QFETCH(QString, sleutel);
        QFile bibliotheek(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QVERIFY(bibliotheek.open(QIODevice::ReadOnly));
        // The frame brings the channel library itself and calls the bridge as our page script does.
        const QString proef = QString::fromUtf8(bibliotheek.readAll()) + QStringLiteral(R"JS(
;(function () {
  var meld = function (w) { parent.postMessage({qnProef: w}, '*'); };
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return meld('geen kanaal');
  new QWebChannel(qt.webChannelTransport, function (k) {
    k.objects.qn.roep(4242, {name: 'showfiles_dir'});
    k.objects.qn.spiegel({%1: 'binnen'});
    meld('geroepen');
  });
})();
)JS").arg(sleutel);
        const QString html = QStringLiteral("<!DOCTYPE html><html><body><script>") + proef
            + QStringLiteral("</script></body></html>");

        // Listens on the window's own bridge and is set up before the script runs, so an early
        // answer is not missed.
        QSignalSpy antwoorden(m_venster->brug(), &Brug::antwoord);
        // The messages are emptied for each row, but the listener is added once: the page outlives
        // the rows, and a second listener would record every message twice.
        js(pagina(), "window.proefBerichten = []; if (!window.proefLuistert) { window.proefLuistert = true;"
                     "  window.addEventListener('message', function (e) {"
                     "    if (e.data && e.data.qnProef) window.proefBerichten.push(e.data.qnProef); }); } 1");
        if (frame.isEmpty()) {
            js(pagina(), proef + "; 1");
        } else {
            // The HTML goes in as a JSON array of one text, which is also valid JavaScript, so
            // quotes and line breaks in the library need no escaping by hand; [0] takes the text
            // out again.
            js(pagina(), "var html = " + QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact))
                             + "[0]; var f = document.createElement('iframe'); window.proefFrame = f;" + frame
                             + "document.body.appendChild(f); 1");
        }
        QStringList berichten;
        QTRY_VERIFY_WITH_TIMEOUT(!(berichten = js(pagina(), "window.proefBerichten").toStringList()).isEmpty(), webWacht);
        js(pagina(), "if (window.proefFrame) window.proefFrame.remove(); window.proefFrame = null; 1");
        const auto beantwoord = [&] {
            // The signal can also carry answers to other calls, so only one with the number 4242
            // that the script used, and with the showfiles path, counts.
            for (const QList<QVariant>& a : antwoorden)
                if (a.value(0).toInt() == 4242 && a.value(1).toString().endsWith("/Quillarn Showfiles"))
                    return true;
            return false;
        };
        if (frame.isEmpty()) {
            // The script does reach the bridge where the channel is ours to give.
            QCOMPARE(berichten, QStringList{"geroepen"});
            QTRY_VERIFY_WITH_TIMEOUT(beantwoord(), ruimeWacht);
            // Each row has a key of its own, so a key that reached the mirror in this row cannot
            // affect the check in the others.
            QTRY_COMPARE_WITH_TIMEOUT(WebOpslag::leesSpiegel().value(sleutel), QStringLiteral("binnen"), ruimeWacht);
            return;
        }
        // A frame of another origin gets no channel at all, so nothing it sends can arrive.
        QCOMPARE(berichten, QStringList{"geen kanaal"});
        QVERIFY(!beantwoord());
        QVERIFY(!WebOpslag::leesSpiegel().contains(sleutel));
    }
};

QN_TEST_MAIN(TstBrug)
} // namespace tst_brug
#include "tst_brug.moc"
