// The storage page against the stand-in engine: the folder chooser and the
// reset send the folder and list the showfiles anew, the start-up choice's save
// with its tick and errors, a failed save that holds the drawer, and the
// installed models and read-aloud voices with their sizes, removals and notices.
#include "controls/view/BevestigDialoog.h"
#include "controls/view/Keuzelijst.h"
#include "controls/view/Knop.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/Beginstand.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Ingekort.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/Testvertaling.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "kit/Wacht.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"
#include "models/model/GeinstalleerdeModellen.h"
#include "platform/Netwerk.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "settings/model/OpslagKeuzes.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/ModellenSectie.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PadVeld.h"
#include "settings/view/PaginaVlak.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace tst_opslagpagina {

namespace {

using namespace std::chrono_literals;

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The texts of the runs shown now, in tree order.
QStringList zichtbaar(const QWidget* binnen)
{
    QStringList uit;
    for (Regel* r : alle<Regel>(binnen))
        if (r->isVisibleTo(binnen) && !r->inhoud().tekst.isEmpty())
            uit << r->inhoud().tekst;
    for (TekstBlok* b : alle<TekstBlok>(binnen))
        if (b->isVisibleTo(binnen) && !b->woorden().isEmpty())
            uit << b->woorden();
    return uit;
}

// Requests on their way to the engine now, by path: a request goes out the
// moment it is made, so none here means none was sent.
QStringList onderweg()
{
    QStringList uit;
    for (QNetworkReply* r : Netwerk::sessie().findChildren<QNetworkReply*>())
        if (r->isRunning())
            uit << r->url().path();
    return uit;
}

QJsonObject model(const QString& naam, const QString& label, double mb, bool inGebruik)
{
    return {{"name", naam}, {"label", label}, {"size_mb", mb}, {"in_use", inGebruik}};
}

const QStringList stemBestanden{"onnx/duration_predictor.onnx", "onnx/text_encoder.onnx", "onnx/vector_estimator.onnx",
                                "onnx/vocoder.onnx"};

void schrijf(const QString& pad, qint64 n)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(n, 'v'));
}

// The page alone in a window of the drawer's page width, in English, on a clock the test moves.
struct Opstelling {
    HandPlanner planner;
    TijdelijkeTaal taal;
    SchermStaat staat{SchermStaat::Opties{false, QMap<QString, QString>{}}};
    std::unique_ptr<OpslagPagina> pagina;

    explicit Opstelling(const QString& code = QStringLiteral("en"))
        : taal(code)
    {
        pagina = std::make_unique<OpslagPagina>(OpslagPagina::Modellen{staat.motor(), staat.lade(), staat.panelen(), staat.stemmen(), staat.instelZijde()});
        pagina->resize(Standplaats::smalsteLadePagina(), 800);
        pagina->show();
        draai();
    }
    OpslagKeuzes& k() { return pagina->keuzes(); }
    GeinstalleerdeModellen& m() { return pagina->modellen()->model(); }
    QStringList teksten() const { return zichtbaar(pagina.get()); }
};

} // namespace

class TstOpslagPagina : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    QJsonObject laatste(const QString& pad)
    {
        QJsonObject gevonden;
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == pad)
                gevonden = v.toObject();
        return gevonden;
    }
    QStringList paden()
    {
        QStringList uit;
        for (const QJsonValue& v : m_motor->verzoeken())
            uit << v.toObject().value("method").toString() + ' ' + v.toObject().value("path").toString();
        return uit;
    }
    QJsonObject body(const QJsonObject& verzoek)
    {
        return QJsonDocument::fromJson(verzoek.value("body").toString().toUtf8()).object();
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
        Beginstand::herstel();
        QCOMPARE(m_motor->post("/_sim/storage", QJsonObject{{"models", QJsonArray{model("parakeet", "Parakeet", 2300, true),
                                                                                    model("base", "base", 141.6, false)}},
                                                            {"list_status", 200},
                                                            {"delete_status", 200},
                                                            {"delete_code", ""},
                                                            {"startup_status", 200},
                                                            {"folder_status", 200}})
                     .status,
                 200);
        QVERIFY(m_motor->wisVerzoeken());
    }
    void cleanup()
    {
        OpslagPagina::mapVraag() = {};
        qunsetenv("SUPERTONIC_CACHE_DIR");
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        Beginstand::herstel();
    }
    void cleanupTestCase()
    {
        zetMotorBasisURL({});
        OpslagPagina::mapVraag() = {};
    }

    // The chooser (answered here) and the reset send the folder, then list the
    // showfiles anew and show the folder the engine now uses; a cancel sends
    // nothing; a folder the engine refuses stays in the field over its error.
    void mapKiezen_data()
    {
        QTest::addColumn<QString>("antwoord"); // "cancel", "reset", or the folder the chooser gives
        QTest::addColumn<bool>("gestuurd");
        QTest::addColumn<QString>("fout");
        QTest::newRow("a folder chosen is sent and the list reloaded") << "<tmp>/Shows" << true << "";
        QTest::newRow("cancelled: nothing is sent") << "cancel" << false << "";
        QTest::newRow("the reset asks, then sends the default") << "reset" << true << "";
        QTest::newRow("refused by the engine: the folder stays with the error")
            << "relative/folder" << true << "Could not set location. Please try again.";
    }
    void mapKiezen()
    {
        QFETCH(QString, antwoord);
        QFETCH(bool, gestuurd);
        QFETCH(QString, fout);
        QTemporaryDir tmp;
        const QString map = QString(antwoord).replace("<tmp>", tmp.path());
        Opstelling o;
        QTRY_VERIFY(onderweg().isEmpty());
        QVERIFY(m_motor->wisVerzoeken());
        int gevraagd = 0;
        // The chooser opens where the showfiles are now.
        const QJsonObject lijst = m_motor->get("/showfiles").json();
        const QString nu = lijst.value("dir").toString();
        QVERIFY(!nu.isEmpty());
        o.staat.showfiles().pasLijstToe(lijst);
        QVERIFY(m_motor->wisVerzoeken());
        QString start;
        OpslagPagina::mapVraag() = [&](QWidget*, const QString& s) -> std::optional<QString> {
            ++gevraagd;
            start = s;
            if (map == "cancel")
                return std::nullopt;
            return map;
        };

        if (map == "reset") {
            o.pagina->standaardKnop()->click();
            // Nothing goes before the operator confirms.
            QVERIFY(o.staat.panelen().dialoog.ongevolgd().has_value());
            QVERIFY(onderweg().isEmpty());
            o.staat.panelen().dialoog.ongevolgd()->ok.actie();
            QVERIFY(!o.staat.panelen().dialoog.ongevolgd().has_value());
        } else {
            o.pagina->padVeld()->click();
            QCOMPARE(gevraagd, 1);
            QCOMPARE(start, nu);
        }
        if (!gestuurd) {
            QVERIFY(onderweg().isEmpty());
            QVERIFY(!o.k().mapBezig.ongevolgd());
            return;
        }
        // While the change is on its way the chooser stays shut and the reset is off.
        QVERIFY(o.k().mapBezig.ongevolgd());
        QVERIFY(o.pagina->standaardKnop()->uit());
        o.pagina->padVeld()->click();
        QCOMPARE(gevraagd, map == "reset" ? 0 : 1);
        QTRY_VERIFY(!o.k().mapBezig.ongevolgd());
        draai();

        const QJsonObject configure = laatste("/configure");
        QCOMPARE(body(configure), (QJsonObject{{"showfiles_dir", map == "reset" ? QString() : map}}));
        const QStringList volgorde = paden();
        if (!fout.isEmpty()) {
            QVERIFY2(!volgorde.contains("GET /showfiles"), qPrintable(volgorde.join('|')));
            QCOMPARE(o.pagina->padVeld()->tekst(), map);
            QVERIFY(o.teksten().contains(fout));
            QVERIFY(!o.teksten().contains("Location set"));
            return;
        }
        QVERIFY2(volgorde.indexOf("POST /configure") < volgorde.indexOf("GET /showfiles"), qPrintable(volgorde.join('|')));
        const QString inGebruik = m_motor->get("/showfiles").json().value("dir").toString();
        QCOMPARE(inGebruik, map == "reset" ? inGebruik : map);
        QCOMPARE(o.staat.showfiles().showfilesMap.ongevolgd(), inGebruik);
        QCOMPARE(o.pagina->padVeld()->tekst(), inGebruik);
        QVERIFY(o.teksten().contains("Location set"));
        o.planner.verstrijk(OpslagKeuzes::vinkDuur - 1ms);
        draai();
        QVERIFY(o.teksten().contains("Location set"));
        o.planner.verstrijk(1ms);
        draai();
        QVERIFY(!o.teksten().contains("Location set"));
    }

    // Another folder may hold another machine's showfile of the session's name:
    // from the moment the engine takes the folder, before its listing is in,
    // the session counts as saved nowhere, so Ctrl+S asks for a name.
    void andereMapVergeetActieveShowfile()
    {
        QTemporaryDir tmp;
        Opstelling o;
        QTRY_VERIFY(onderweg().isEmpty());
        const auto terug = qScopeGuard([this] { m_motor->post("/configure", QJsonObject{{"showfiles_dir", ""}}); });
        ShowfileStaat& sf = o.staat.showfiles();
        const QJsonObject show{{"name", "Show"}, {"path", "Show.qnshow"}};
        sf.pasLijstToe(QJsonObject{{"presets", QJsonArray{show}}});
        // Loaded whole, a showfile is the one Ctrl+S saves over.
        sf.pasShowfileToe(Showfile(show), {});
        std::optional<qsizetype> lijstBijWissen;
        QObject kijker;
        new Waarneming::Volger(&kijker, [&] {
            if (!sf.actieveShowfile() && !lijstBijWissen)
                lijstBijWissen = sf.showfiles.ongevolgd().size();
        }, Waarneming::Volger::Moment::direct);
        OpslagPagina::mapVraag() = [&](QWidget*, const QString&) -> std::optional<QString> { return tmp.path(); };
        o.pagina->padVeld()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!o.k().mapBezig.ongevolgd(), ruimeWacht);
        QVERIFY(!sf.actieveShowfile.ongevolgd());
        // Still the old folder's list: the new one, empty, came after.
        QCOMPARE(lijstBijWissen, std::optional<qsizetype>(1));
        QVERIFY(sf.showfiles.ongevolgd().isEmpty());
    }

    // The field shows the folder trimmed, the tooltip as the screen holds it,
    // and with none the placeholder; the arrow keys scroll to either end.
    void padVeld()
    {
        HandKlok klok;
        Opstelling o;
        PadVeld* veld = o.pagina->padVeld();
        QCOMPARE(veld->tekst(), QString());
        QCOMPARE(veld->text(), QStringLiteral("Absolute path to folder…"));
        QCOMPARE(veld->toolTip(), QStringLiteral("Choose a folder for showfiles"));

        const QString lang = " /home/operator/" + QString(60, 'x') + "/Quillarn Showfiles\n";
        o.staat.showfiles().pasLijstToe(QJsonObject{{"dir", lang}});
        draai();
        QCOMPARE(veld->tekst(), lang.trimmed());
        QCOMPARE(veld->toolTip(), lang);
        QVERIFY(veld->maxVerschuiving() > 0);
        veld->setFocus();
        QTest::keyClick(veld, Qt::Key_Right);
        klok.verstrijk(PadVeld::scrollDuur);
        QCOMPARE(veld->verschuiving(), veld->maxVerschuiving());
        QTest::keyClick(veld, Qt::Key_Left);
        klok.verstrijk(PadVeld::scrollDuur);
        QCOMPARE(veld->verschuiving(), 0.0);
    }

    // The save of the start-up choice: a success writes the configuration and
    // shows its tick for 2.8 s; a refusal or no answer shows why and leaves
    // the choice unsaved.
    void opstartBewaren_data()
    {
        QTest::addColumn<int>("status"); // 0: no engine at all
        QTest::addColumn<QString>("fout");
        QTest::newRow("taken") << 200 << "";
        QTest::newRow("refused") << 500 << "Could not save. Please try again.";
        QTest::newRow("no answer") << 0 << "No connection to the server.";
    }
    void opstartBewaren()
    {
        QFETCH(int, status);
        QFETCH(QString, fout);
        if (status == 0)
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1")));
        else
            QCOMPARE(m_motor->post("/_sim/storage", QJsonObject{{"startup_status", status}}).status, 200);
        Opstelling o;
        // A configuration without a mode chooses "ask".
        QCOMPARE(o.pagina->opstartLijst()->inhoud().gekozen, QStringLiteral("ask"));
        QVERIFY(!o.staat.lade().opslagVuil.ongevolgd());
        o.k().kiesOpstart("auto");
        draai();
        QVERIFY(o.staat.lade().opslagVuil.ongevolgd());
        QCOMPARE(o.pagina->opstartLijst()->inhoud().gekozen, QStringLiteral("auto"));

        // Busy from the click until the answer, whichever way it goes.
        o.pagina->opslaanKnop()->click();
        QVERIFY(o.pagina->opslaanKnop()->uit());
        QCOMPARE(o.pagina->opslaanKnop()->tekst(), QStringLiteral("Saving…"));
        QTRY_VERIFY(!o.k().bezig.ongevolgd());
        draai();
        QVERIFY(!o.pagina->opslaanKnop()->uit());
        const bool gelukt = fout.isEmpty();
        QCOMPARE(o.staat.motor().rawConfig.ongevolgd().value("startup_mode").toString(), gelukt ? "auto" : "");
        QCOMPARE(o.staat.lade().opslagVuil.ongevolgd(), !gelukt);
        QCOMPARE(o.pagina->opstartLijst()->inhoud().gekozen, QStringLiteral("auto"));
        QCOMPARE(o.teksten().contains("Saved"), gelukt);
        if (!gelukt) {
            QVERIFY(o.teksten().contains(fout));
            return;
        }
        QCOMPARE(body(laatste("/configure")), (QJsonObject{{"startup_mode", "auto"}}));
        o.planner.verstrijk(OpslagKeuzes::vinkDuur);
        draai();
        QVERIFY(!o.teksten().contains("Saved"));
    }

    // A refused folder and a refused save say so in full in the longest
    // languages: each error wraps within the page rather than losing its end.
    void foutenHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::newRow("French") << "fr";
        QTest::newRow("German") << "de";
    }
    void foutenHeel()
    {
        QFETCH(QString, taal);
        const Vertaalbundel bundel;
        QVERIFY(bundel.isGeldig());
        QFile bestand(QStringLiteral(QN_TEST_STAGE "/share/quillarn-chat/vertaling/") + taal + QStringLiteral(".tsv"));
        QVERIFY2(bestand.open(QIODevice::ReadOnly), qPrintable(bestand.fileName()));
        QVERIFY(schrijfVertaling(taal, bestand.readAll(), QStringLiteral("tsv")));
        QCOMPARE(m_motor->post("/_sim/storage", QJsonObject{{"startup_status", 500}}).status, 200);
        Opstelling o(taal);
        OpslagPagina::mapVraag() = [](QWidget*, const QString&) -> std::optional<QString> {
            return QStringLiteral("relative/folder");
        };
        o.pagina->padVeld()->click();
        o.k().kiesOpstart("auto");
        QTRY_VERIFY(!o.k().mapBezig.ongevolgd());
        o.pagina->opslaanKnop()->click();
        QTRY_VERIFY(!o.k().bezig.ongevolgd());
        draai();
        const QStringList fouten{Teksten::tekst("modals.konLocatieNietInstellen"), Teksten::tekst("modals.konNietOpslaan")};
        QCOMPARE(o.pagina->mapFoutRegel()->woorden(), fouten.at(0));
        QCOMPARE(o.pagina->opstartFoutRegel()->woorden(), fouten.at(1));
        for (const Getekend::Regelvak& v : getekendeVakken(o.pagina.get()))
            QVERIFY2(!fouten.contains(v.tekst) || !ingekort(v), qPrintable(v.tekst + QStringLiteral(" shows ") + v.getoond));
        // Every line of each shows: its place is as tall as its lines at its width.
        for (const TekstBlok* fout : {o.pagina->mapFoutRegel(), o.pagina->opstartFoutRegel()}) {
            const QRect vak(fout->mapTo(o.pagina.get(), QPoint(0, 0)), fout->size());
            QVERIFY2(o.pagina->rect().contains(vak), qPrintable(fout->woorden()));
            QVERIFY(fout->height() >= fout->heightForWidth(fout->width()));
        }
    }

    // The start-up choice shows whole whichever option is chosen, in every
    // language at either scale: the longest ones need more than the list's
    // usual width, and the list stays within the page.
    void opstartKeuzeHeel_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<qreal>("schaal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            for (const qreal schaal : {1.0, 2.0})
                QTest::addRow("%s@%gx", taal, schaal) << QString::fromLatin1(taal) << schaal;
    }
    void opstartKeuzeHeel()
    {
        QFETCH(QString, taal);
        QFETCH(qreal, schaal);
        const Vertaalbundel bundel;
        QVERIFY(bundel.isGeldig());
        if (taal != QLatin1String("nl") && taal != QLatin1String("en")) {
            QFile bestand(QStringLiteral(QN_TEST_STAGE "/share/quillarn-chat/vertaling/") + taal + QStringLiteral(".tsv"));
            QVERIFY2(bestand.open(QIODevice::ReadOnly), qPrintable(bestand.fileName()));
            QVERIFY(schrijfVertaling(taal, bestand.readAll(), QStringLiteral("tsv")));
        }
        Opstelling o(taal);
        Keuzelijst* lijst = o.pagina->opstartLijst();
        for (const char* id : {"ask", "auto", "none"}) {
            o.k().kiesOpstart(QString::fromLatin1(id));
            draai();
            const QString gekozen = lijst->label();
            QCOMPARE(lijst->inhoud().gekozen, QString::fromLatin1(id));
            const QStringList kort = ingekorteTeksten(lijst, {gekozen}, schaal);
            QVERIFY2(kort.isEmpty(), qPrintable(kort.join(QStringLiteral(", "))));
            const QRect vak(lijst->mapTo(o.pagina.get(), QPoint(0, 0)), lijst->size());
            QVERIFY2(o.pagina->rect().contains(vak), qPrintable(gekozen));
        }
    }

    // Saved through the drawer's question: the drawer closes only once the
    // engine took the choice; a refusal keeps it open on the page, with the error.
    void opslaanBijSluiten_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("taken: the drawer closes") << 200;
        QTest::newRow("refused: the drawer stays with the error") << 500;
    }
    void opslaanBijSluiten()
    {
        QFETCH(int, status);
        QCOMPARE(m_motor->post("/_sim/storage", QJsonObject{{"startup_status", status}}).status, 200);
        HandPlanner planner;
        HandKlok klok;
        TijdelijkeTaal taal(QStringLiteral("en"));
        SchermStaat staat(SchermStaat::Opties{false, QMap<QString, QString>{}});
        Hoofdscherm scherm(staat, AppFeiten{}, [] {});
        scherm.resize(Standplaats::kleinsteVenster());
        scherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scherm));
        staat.opdrachten().openInstellingen(LadePagina::opslag);
        draai();
        klok.verstrijk(InstellingenLade::toonDuur);
        auto* pagina = dynamic_cast<OpslagPagina*>(scherm.lade()->paginaVlak()->pagina());
        QVERIFY(pagina);
        pagina->keuzes().kiesOpstart("none");
        draai();
        QVERIFY(staat.lade().opslagVuil.ongevolgd());

        scherm.lade()->sluitKnop()->click();
        draai();
        BevestigDialoog* vraag = nullptr;
        for (BevestigDialoog* d : alle<BevestigDialoog>(&scherm))
            if (d->isVisible())
                vraag = d;
        QVERIFY(vraag);
        Knop* opslaan = nullptr;
        for (Knop* k : alle<Knop>(vraag))
            if (k->isVisibleTo(vraag) && k->text() == "Save")
                opslaan = k;
        QVERIFY(opslaan);
        opslaan->click();
        QTRY_VERIFY(!laatste("/configure").isEmpty());
        QTRY_VERIFY(!pagina->keuzes().bezig.ongevolgd());
        draai();
        if (status == 200) {
            QVERIFY(!staat.lade().instellingenOpen.ongevolgd());
            return;
        }
        QVERIFY(staat.lade().instellingenOpen.ongevolgd());
        QCOMPARE(scherm.lade()->paginaVlak()->pagina(), pagina);
        QVERIFY(staat.lade().opslagVuil.ongevolgd());
        QVERIFY(zichtbaar(pagina).contains("Could not save. Please try again."));
    }

    // Sizes: whole MB below 1024, halves away from zero; above, GB with one
    // decimal and a decimal comma in every language but English.
    void grootteTekst_data()
    {
        QTest::addColumn<double>("mb");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("0") << 0.0 << "en" << "0 MB";
        QTest::newRow("512.4 rounds down") << 512.4 << "en" << "512 MB";
        QTest::newRow("1023.4 stays MB") << 1023.4 << "en" << "1023 MB";
        QTest::newRow("1023.6 rounds up, still MB") << 1023.6 << "nl" << "1024 MB";
        QTest::newRow("a half rounds away from zero") << 2.5 << "en" << "3 MB";
        QTest::newRow("1024 in English") << 1024.0 << "en" << "1.0 GB";
        QTest::newRow("1024 in Dutch") << 1024.0 << "nl" << "1,0 GB";
        QTest::newRow("1536 in Dutch") << 1536.0 << "nl" << "1,5 GB";
        QTest::newRow("1536 in German") << 1536.0 << "de" << "1,5 GB";
        QTest::newRow("2560 in English") << 2560.0 << "en" << "2.5 GB";
        QTest::newRow("below zero is 0") << -3.0 << "en" << "0 MB";
        QTest::newRow("not a number is 0") << std::numeric_limits<double>::quiet_NaN() << "en" << "0 MB";
    }
    void grootteTekst()
    {
        QFETCH(double, mb);
        QFETCH(QString, taal);
        QFETCH(QString, tekst);
        QCOMPARE(ModellenSectie::grootteTekst(mb, taal), tekst);
    }

    // The engine's list: read leniently, in order, with the total; an entry in
    // use has no button but its text; a list that does not arrive leaves the
    // section hidden.
    void lijst_data()
    {
        QTest::addColumn<QJsonObject>("sim");
        QTest::addColumn<QStringList>("zichtbaar");
        QTest::addColumn<QStringList>("knoppen"); // names with a remove button
        QTest::newRow("one in use, one not")
            << QJsonObject{{"models", QJsonArray{model("parakeet", "Parakeet", 2300, true), model("base", "base", 1023.6, false)}},
                           {"total_mb", 3323.6}}
            << QStringList{"Models", "Parakeet", "2.2 GB", "in use", "base", "1024 MB", "Total", "3.2 GB"}
            << QStringList{"base"};
        QTest::newRow("no label shows the name, no size 0 MB")
            << QJsonObject{{"models", QJsonArray{QJsonObject{{"name", "tiny"}}}}}
            << QStringList{"Models", "tiny", "0 MB", "Total", "0 MB"} << QStringList{"tiny"};
        QTest::newRow("nothing installed")
            << QJsonObject{{"models", QJsonArray{}}} << QStringList{"Models", "No models downloaded"} << QStringList{};
        QTest::newRow("no list: nothing at all") << QJsonObject{{"list_status", 500}} << QStringList{} << QStringList{};
    }
    void lijst()
    {
        QFETCH(QJsonObject, sim);
        QFETCH(QStringList, zichtbaar);
        QFETCH(QStringList, knoppen);
        QCOMPARE(m_motor->post("/_sim/storage", sim).status, 200);
        Opstelling o;
        QTRY_VERIFY(onderweg().isEmpty());
        draai();
        QCOMPARE(o.m().modellen.ongevolgd().has_value(), !zichtbaar.isEmpty());
        // Tree order is not reading order: compared as sets.
        QStringList gezien = tst_opslagpagina::zichtbaar(o.pagina->modellen());
        gezien.sort();
        zichtbaar.sort();
        QCOMPARE(gezien, zichtbaar);
        for (const GeinstalleerdeModellen::Spraakmodel& m : o.m().modellen.ongevolgd().value_or(QList<GeinstalleerdeModellen::Spraakmodel>{})) {
            Knop* k = o.pagina->modellen()->verwijderKnop(m.naam);
            QVERIFY(k);
            QCOMPARE(k->isVisibleTo(o.pagina.get()), knoppen.contains(m.naam));
        }
    }

    // Removing a model: its label and "removed" in the signal colour, or the
    // engine's reason in the warning colour, for 6 s; the list follows. One
    // removal at a time.
    void verwijderen_data()
    {
        QTest::addColumn<QJsonObject>("sim");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<bool>("fout");
        QTest::addColumn<bool>("rijWeg");
        QTest::newRow("removed") << QJsonObject{} << "base removed · download it again under System" << false << true;
        QTest::newRow("in use by the engine")
            << QJsonObject{{"delete_status", 409}, {"delete_code", "in_gebruik"}} << "This model is in use" << true << false;
        QTest::newRow("another failure") << QJsonObject{{"delete_status", 500}} << "Couldn't remove the model" << true
                                         << false;
        QTest::newRow("a 2xx that says it failed")
            << QJsonObject{{"delete_status", 202}} << "Couldn't remove the model" << true << false;
    }
    void verwijderen()
    {
        QFETCH(QJsonObject, sim);
        QFETCH(QString, melding);
        QFETCH(bool, fout);
        QFETCH(bool, rijWeg);
        QCOMPARE(m_motor->post("/_sim/storage", QJsonObject{{"models", QJsonArray{model("base", "base", 141.6, false),
                                                                                    model("small", "small", 400, false)}}})
                     .status,
                 200);
        QCOMPARE(m_motor->post("/_sim/storage", sim).status, 200);
        Opstelling o;
        QTRY_VERIFY(o.pagina->modellen()->verwijderKnop("base"));
        QVERIFY(m_motor->wisVerzoeken());
        o.pagina->modellen()->verwijderKnop("base")->click();
        QCOMPARE(o.pagina->modellen()->verwijderKnop("base")->tekst(), QStringLiteral("Removing…"));
        QVERIFY(o.pagina->modellen()->verwijderKnop("small")->uit());
        o.m().verwijder("small", "small");
        QTRY_VERIFY(o.m().bezig.ongevolgd().isEmpty());
        QTRY_VERIFY(onderweg().isEmpty());
        draai();
        int weg = 0;
        for (const QJsonValue& v : m_motor->verzoeken())
            weg += v.toObject().value("path").toString() == "/models/delete";
        QCOMPARE(weg, 1);
        QCOMPARE(body(laatste("/models/delete")), (QJsonObject{{"name", "base"}}));
        QVERIFY(!laatste("/models/local").isEmpty());
        QCOMPARE(o.pagina->modellen()->melding()->woorden(), melding);
        QCOMPARE(o.pagina->modellen()->melding()->opmaak().kleur, fout ? Kleur::live() : Kleur::signaal());
        QCOMPARE(o.pagina->modellen()->verwijderKnop("base") == nullptr, rijWeg);
        QVERIFY(!o.pagina->modellen()->verwijderKnop("small")->uit());
        o.planner.verstrijk(GeinstalleerdeModellen::meldDuur);
        draai();
        QVERIFY(!o.pagina->modellen()->melding()->isVisible());
    }

    // The voices: a row with their size while they are here; removed, they go
    // to the trash and read-aloud goes off, but only when it was on. A folder
    // that is a link goes as the link: what it points at stays whole.
    void stemmen_data()
    {
        QTest::addColumn<QString>("soort"); // "folder", "link", "link elsewhere", "link with a slash"
        QTest::addColumn<bool>("voorlezen");
        QTest::newRow("read-aloud on: switched off") << "folder" << true;
        QTest::newRow("read-aloud off: nothing sent") << "folder" << false;
        QTest::newRow("a link goes as the link") << "link" << true;
        QTest::newRow("a link to another disk goes as the link") << "link elsewhere" << false;
        QTest::newRow("a link named with a trailing slash goes as the link") << "link with a slash" << false;
    }
    void stemmen()
    {
        QFETCH(QString, soort);
        QFETCH(bool, voorlezen);
        QTemporaryDir tmp;
        QString echt = tmp.path() + "/echt";
        std::unique_ptr<QTemporaryDir> ander;
        if (soort == "link elsewhere") {
            // A memory disk, when there is one apart from the home folder.
            struct stat a {}, b {};
            if (::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(QDir::homePath()).constData(), &b) != 0
                || a.st_dev == b.st_dev)
                QSKIP("no second disk to link to");
            ander = std::make_unique<QTemporaryDir>("/dev/shm/qn-stemmen-XXXXXX");
            QVERIFY(ander->isValid());
            echt = ander->path() + "/echt";
        }
        const QString map = soort == "folder" ? QString(tmp.path() + "/stemmen") : QString(QDir::homePath() + "/.cache/stemmen-link");
        for (const QString& f : stemBestanden)
            schrijf((soort == "folder" ? map : echt) + '/' + f, 1024 * 1024);
        if (soort != "folder") {
            QDir().mkpath(QFileInfo(map).path());
            QFile::remove(map);
            QVERIFY(QFile::link(echt, map));
        }
        qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(soort == "link with a slash" ? map + '/' : map));

        Opstelling o;
        o.staat.motor().neemConfig({{"tts_enabled", voorlezen}});
        QTRY_VERIFY(o.pagina->modellen()->stemmenRij()->isVisibleTo(o.pagina.get()));
        QTRY_VERIFY(onderweg().isEmpty());
        const QStringList t = zichtbaar(o.pagina->modellen());
        QVERIFY2(t.contains("Read-aloud voices") && t.contains("4 MB"), qPrintable(t.join('|')));
        QVERIFY(m_motor->wisVerzoeken());

        o.pagina->modellen()->stemmenKnop()->click();
        draai();
        QCOMPARE(o.pagina->modellen()->melding()->woorden(),
                 QStringLiteral("Read-aloud voices moved to the Trash · turning read aloud on downloads them again"));
        QVERIFY(!o.pagina->modellen()->stemmenRij()->isVisibleTo(o.pagina.get()));
        QVERIFY(!o.staat.motor().rawConfig.ongevolgd().value("tts_enabled").toBool());
        if (voorlezen) {
            QTRY_VERIFY(!laatste("/configure").isEmpty());
            QCOMPARE(body(laatste("/configure")), (QJsonObject{{"tts_enabled", false}}));
        } else {
            QVERIFY(!onderweg().contains("/configure"));
        }

        const QString prullenbak = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
        const QString bak = prullenbak + "/files/" + QFileInfo(map).fileName();
        QVERIFY(!QFileInfo(map).exists() && !QFileInfo(map).isSymLink());
        if (soort == "folder") {
            QVERIFY(QFileInfo::exists(bak + "/onnx/vocoder.onnx"));
        } else {
            QVERIFY(QFileInfo(bak).isSymLink());
            QCOMPARE(QFileInfo(bak).symLinkTarget(), echt);
            for (const QString& f : stemBestanden)
                QVERIFY2(QFileInfo::exists(echt + '/' + f), qPrintable(f));
        }
        QDir(prullenbak).removeRecursively();
    }

    // The notice of the voices' removal, in Dutch the longest, wraps within
    // the page on a sheet as wide as the drawer's and stands in sight.
    void stemmenMeldingPast()
    {
        QTemporaryDir tmp;
        const QString map = tmp.path() + "/stemmen";
        for (const QString& f : stemBestanden)
            schrijf(map + '/' + f, 1024 * 1024);
        qputenv("SUPERTONIC_CACHE_DIR", QFile::encodeName(map));
        WebScroll rol;
        rol.resize(Standplaats::ladeVlak(Standplaats::kleinsteVenster().width()), 420);
        Opstelling o(QStringLiteral("nl"));
        rol.zetInhoud(o.pagina.get());
        rol.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rol));
        o.staat.motor().neemConfig({{"tts_enabled", true}});
        QTRY_VERIFY(o.pagina->modellen()->stemmenRij()->isVisibleTo(o.pagina.get()));
        QTRY_VERIFY(onderweg().isEmpty());
        o.pagina->modellen()->stemmenKnop()->click();
        TekstBlok* melding = o.pagina->modellen()->melding();
        QTRY_VERIFY(melding->isVisible());
        QVERIFY(melding->woorden().startsWith(Teksten::tekst("modals.stemmenNaarPrullenmand")));
        QWidget* zicht = rol.viewport();
        QTRY_VERIFY(zicht->rect().contains(QRect(melding->mapTo(zicht, QPoint(0, 0)), melding->size())));
        QVERIFY(o.pagina->width() <= zicht->width());
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash").removeRecursively();
    }

    // Voices that cannot be moved say so as an error and leave read-aloud alone.
    void stemmenMislukt()
    {
        Opstelling o;
        o.staat.motor().neemConfig({{"tts_enabled", true}});
        o.m().verwijderStemmen();
        draai();
        QCOMPARE(o.pagina->modellen()->melding()->woorden(), QStringLiteral("Couldn't remove the model"));
        QVERIFY(o.staat.motor().rawConfig.ongevolgd().value("tts_enabled").toBool());
        QVERIFY(!onderweg().contains("/configure"));
    }
};

QN_TEST_MAIN(TstOpslagPagina)

} // namespace tst_opslagpagina

#include "tst_opslagpagina.moc"
