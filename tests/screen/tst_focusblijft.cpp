// Where the keyboard stays while a pressed button works against the engine,
// and where it goes when the control or its row goes, through the window
// against the stand-in engine: never to the drawer's Close, never to another
// row's control, so a second Space acts on nothing else.
#include "audio/view/AudioKnoppen.h"
#include "audio/view/AudioPagina.h"
#include "audio/view/KanaalLijst.h"
#include "audio/view/KanaalRij.h"
#include "controls/view/BevestigDialoog.h"
#include "controls/view/Focushouder.h"
#include "controls/view/InvoerVeld.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Tekstveld.h"
#include "controls/view/WebScroll.h"
#include "core/MotorKlant.h"
#include "kit/Focuscontrole.h"
#include "kit/LanInvoer.h"
#include "kit/Schermopzet.h"
#include "kit/TijdelijkThuis.h"
#include "kit/Vind.h"
#include "peers/view/LanKnop.h"
#include "peers/view/NetwerkPagina.h"
#include "peers/view/PeerKaart.h"
#include "peers/view/UitnodigingDialoog.h"
#include "settings/view/AudioZweefbalk.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/PaginaVlak.h"
#include "settings/view/TrefwoordKaart.h"
#include "settings/view/TrefwoordenTab.h"
#include "settings/view/ModellenSectie.h"
#include "settings/view/DownloadKnop.h"
#include "settings/view/HerstartKnop.h"
#include "settings/view/MotorDownloadRij.h"
#include "settings/view/MotorKaart.h"
#include "settings/view/SysteemPagina.h"
#include "settings/view/VocabChips.h"
#include "showfiles/view/SFVensterKnoppen.h"
#include "showfiles/view/ShowfileVenster.h"
#include "sidebar/view/ZijbalkRij.h"
#include "transcript/view/NotitieSectie.h"
#include "sidebar/view/GroepFormulier.h"
#include "sidebar/view/Zijbalk.h"
#include "screen/view/Berichtveld.h"
#include "texts/TaalStaat.h"
#include "transcript/view/BewaarPaneel.h"
#include "transcript/view/ExportVenster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

namespace tst_focusblijft {

namespace {

int verzoeken(StandIn& motor, const QString& pad, const QString& methode = {})
{
    int n = 0;
    for (const QJsonValue& v : motor.verzoeken())
        if (v.toObject().value(QStringLiteral("path")) == QJsonValue(pad)
            && (methode.isEmpty() || v.toObject().value(QStringLiteral("method")) == QJsonValue(methode)))
            ++n;
    return n;
}

QString busNaam(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// The computers the invitations sent went to.
QStringList uitgenodigd(StandIn& motor)
{
    QStringList uit;
    for (const QJsonValue& v : motor.verzoeken())
        if (v.toObject().value(QStringLiteral("path")) == QJsonValue(QStringLiteral("/lan/connect")))
            uit << QJsonDocument::fromJson(v.toObject().value(QStringLiteral("body")).toString().toUtf8())
                       .object()
                       .value(QStringLiteral("target_id"))
                       .toString();
    return uit;
}

// The audio page on its speaker list, with a change to save.
AudioPagina* audioMetWijziging(Schermopzet& s, int sprekers)
{
    s.s.opdrachten().openInstellingen(LadePagina::audio);
    AudioPagina* p = nullptr;
    if (!QTest::qWaitFor([&] { return (p = eerste<AudioPagina>(s.venster())) && p->isVisible(); }))
        return nullptr;
    AudioModel& m = p->model();
    if (!QTest::qWaitFor([&] { return !m.apparaten().invoer.ongevolgd().isEmpty(); }))
        return nullptr;
    p->tabs()->knop(QStringLiteral("lijst"))->click();
    for (int i = 0; i < sprekers; ++i) {
        m.voegSprekerToe();
        const int id = m.rijen.ongevolgd().last().id;
        m.hernoem(id, QStringLiteral("Speaker %1").arg(i + 1));
        // A speaker added begins with its name being edited.
        KanaalRij* rij = nullptr;
        if (!QTest::qWaitFor([&] {
                return (rij = p->lijst()->rij(id)) && rij->naamVeld() && rij->naamVeld()->veld()->hasFocus();
            }))
            return nullptr;
    }
    return QTest::qWaitFor([&] { return m.rijen.ongevolgd().size() >= sprekers; }) ? p : nullptr;
}

// Where w stands in the view of the scroll area around it, and that view.
std::pair<QRect, QRect> inScroll(const QWidget* w)
{
    const QWidget* a = w->parentWidget();
    while (a && !dynamic_cast<const WebScroll*>(a))
        a = a->parentWidget();
    if (!a)
        return {};
    const QWidget* zicht = static_cast<const WebScroll*>(a)->viewport();
    return {QRect(w->mapTo(zicht, QPoint(0, 0)), w->size()), zicht->rect()};
}

bool heelInBeeld(const QWidget* w)
{
    const auto [vak, zicht] = inScroll(w);
    return zicht.contains(vak);
}

// A form taller than the view fills it from its top; one that fits stands in it whole.
bool vultBeeld(const QWidget* w)
{
    constexpr int marge = 8;
    const auto [vak, zicht] = inScroll(w);
    return vak.top() >= 0 && (vak & zicht).height() >= std::min(vak.height(), zicht.height() - 2 * marge);
}

// A list whose row goes by a control of its own: that control, the row that
// comes to stand in its place, and the removals the engine (or the model, where
// no engine hears of it) saw since.
struct WegGeval {
    QPointer<QWidget> knop;
    QPointer<QWidget> opPlek;
    std::function<int()> acties;
    bool vraag = false;
};

// Confirms the question that came up, by the keys: Tab to its confirming button, Space.
bool bevestig(Schermopzet& s)
{
    BevestigDialoog* vraag = nullptr;
    if (!QTest::qWaitFor([&] { return (vraag = getoond<BevestigDialoog>(s.venster())) != nullptr; }))
        return false;
    // These questions hold Cancel and the button that confirms.
    for (Knop* k : alle<Knop>(vraag))
        if (k->isVisible() && k->text() != Teksten::tekst("modals.annuleren")) {
            if (!s.tabNaar(k))
                return false;
            s.toets(Qt::Key_Space);
            return true;
        }
    return false;
}

// The row of a keyed list that holds w.
QWidget* rijVan(QWidget* w)
{
    while (w && !w->property("qnRijLijst").isValid())
        w = w->parentWidget();
    return w;
}

WegGeval wegGeval(const QString& lijst, Schermopzet& s, StandIn& motor)
{
    WegGeval g;
    if (lijst == QLatin1String("woorden")) {
        if (motor.post("/vocab", QJsonObject{{"vocab", QJsonArray{"Anna", "Bob", "Carla"}}}).status != 200)
            return g;
        if (!QTest::qWaitFor([&] { return s.s.motor().vocab.ongevolgd().size() == 3; }))
            return g;
        s.s.opdrachten().openInstellingen(LadePagina::woordenschat);
        QList<VocabChip*> chips;
        if (!QTest::qWaitFor([&] {
                chips.clear();
                for (VocabChip* c : alle<VocabChip>(s.venster()))
                    if (c->isVisible())
                        chips.append(c);
                return chips.size() == 3;
            }))
            return g;
        const auto van = [&](const QString& woord) -> VocabChip* {
            for (VocabChip* c : chips)
                if (c->woord() == woord)
                    return c;
            return nullptr;
        };
        if (!van("Bob") || !van("Carla"))
            return g;
        g.knop = van("Bob")->wisKnop();
        g.opPlek = van("Carla");
        const int voor = verzoeken(motor, QStringLiteral("/vocab"));
        g.acties = [&motor, voor] { return verzoeken(motor, QStringLiteral("/vocab")) - voor; };
        return g;
    }
    if (lijst == QLatin1String("notities")) {
        s.s.lade().weergave.vervang(QJsonObject{{"showQuickNotes", true}});
        for (const char* tekst : {"Cue 1", "Cue 2", "Cue 3"})
            s.s.notities().voegNotitieToe(QString::fromLatin1(tekst));
        NotitieSectie* sectie = nullptr;
        if (!QTest::qWaitFor([&] { return (sectie = getoond<NotitieSectie>(s.venster())) && sectie->rijen().size() == 3
                    && sectie->rijen().at(2)->verwijderKnop()->isVisible(); }))
            return g;
        g.knop = sectie->rijen().at(1)->verwijderKnop();
        g.opPlek = sectie->rijen().at(2);
        g.acties = [&s] { return 3 - int(s.s.notities().snelNotities.ongevolgd().size()); };
        return g;
    }
    if (lijst == QLatin1String("groepen")) {
        ZijbalkStaat& z = s.s.zijbalk();
        const QDateTime begin = QDateTime::currentDateTimeUtc();
        int stap = 0;
        for (const char* naam : {"Stage", "Band", "Crew"}) {
            // A new group's id is the time it was made.
            s.s.nu = [t = begin.addMSecs(++stap)] { return t; };
            z.beginNieuweGroep();
            z.zetGroepNaam(QString::fromLatin1(naam));
            z.bewaarGroep();
        }
        const auto kop = [&s](const QString& naam) -> Rij* {
            for (Rij* r : alle<Rij>(s.venster()))
                if (r->isVisible() && r->inhoud().groep && r->inhoud().naam == naam)
                    return r;
            return nullptr;
        };
        if (!QTest::qWaitFor([&] { return kop(QStringLiteral("Band")) && kop(QStringLiteral("Crew")); }))
            return g;
        // The form opened from its group's row by the keys: Tab into the list, down to the row, F2.
        s.s.nu = [] { return QDateTime::currentDateTimeUtc(); };
        const auto inLijst = [](QWidget* w) { return dynamic_cast<KopKanalen*>(w) || dynamic_cast<Rij*>(w); };
        for (int i = 0; i < 400 && !inLijst(s.focus()); ++i)
            s.toets(Qt::Key_Tab);
        for (int i = 0; i < 20 && s.focus() != kop(QStringLiteral("Band")); ++i)
            s.toets(Qt::Key_Down);
        if (s.focus() != kop(QStringLiteral("Band")))
            return g;
        s.toets(Qt::Key_F2);
        GroepFormulier* f = nullptr;
        if (!QTest::qWaitFor([&] { return (f = getoond<GroepFormulier>(s.venster())) && f->verwijderKnop()->isVisible(); }))
            return g;
        g.knop = f->verwijderKnop();
        g.opPlek = kop(QStringLiteral("Crew"));
        g.acties = [&z] { return 3 - int(z.groepen.ongevolgd().size()); };
        return g;
    }
    if (lijst == QLatin1String("modellen") || lijst == QLatin1String("stemmen")) {
        // The read-aloud voices on disk (the home is the test program's own): a
        // row after the models that the page removes itself, with no question.
        const bool stemmen = lijst == QLatin1String("stemmen");
        const QString stemmenMap = QDir::homePath() + QStringLiteral("/.cache/supertonic3");
        if (stemmen)
            for (const char* bestand : {"duration_predictor", "text_encoder", "vector_estimator", "vocoder"}) {
                QFile f(stemmenMap + QStringLiteral("/onnx/%1.onnx").arg(QLatin1String(bestand)));
                if (!QDir().mkpath(QFileInfo(f).path()) || !f.open(QIODevice::WriteOnly))
                    return g;
                f.write(QByteArray(1024, 'v'));
            }
        const QJsonArray modellen{QJsonObject{{"name", "small"}, {"size_mb", 400}, {"in_use", false}},
                                  QJsonObject{{"name", "medium"}, {"size_mb", 1400}, {"in_use", false}},
                                  QJsonObject{{"name", "large"}, {"size_mb", 3000}, {"in_use", false}}};
        if (motor.post("/_sim/storage", QJsonObject{{"models", modellen}}).status != 200)
            return g;
        s.s.opdrachten().openInstellingen(LadePagina::opslag);
        ModellenSectie* sectie = nullptr;
        if (!QTest::qWaitFor([&] {
                return (sectie = getoond<ModellenSectie>(s.venster())) && sectie->verwijderKnop(QStringLiteral("large"))
                    && sectie->verwijderKnop(QStringLiteral("large"))->isVisible()
                    && (!stemmen || sectie->stemmenKnop()->isVisible());
            }, ruimeWacht))
            return g;
        g.knop = stemmen ? sectie->stemmenKnop() : sectie->verwijderKnop(QStringLiteral("medium"));
        g.opPlek = rijVan(sectie->verwijderKnop(QStringLiteral("large")));
        // After the voices went the last model's row, just above them, stands in their place; never its Remove.
        if (stemmen)
            for (const char* naam : {"small", "medium"})
                if (QWidget* r = rijVan(sectie->verwijderKnop(QLatin1String(naam))); r->y() > g.opPlek->y())
                    g.opPlek = r;
        g.acties = [&motor, stemmen, stemmenMap] {
            return verzoeken(motor, QStringLiteral("/models/delete")) + (stemmen && !QFileInfo::exists(stemmenMap) ? 1 : 0);
        };
        return g;
    }
    if (lijst == QLatin1String("computers")) {
        QJsonArray hosts;
        for (int i = 1; i <= 3; ++i)
            hosts << QJsonObject{{"id", QStringLiteral("mac-%1").arg(i)}, {"name", QStringLiteral("Studio %1").arg(i)},
                                 {"addr", QStringLiteral("127.0.0.1:%1").arg(9000 + i)}};
        if (motor.post("/_sim/lan", QJsonObject{{"me", QJsonObject{{"id", "mac-a"}}}, {"peers", QJsonArray{}}, {"hosts", hosts}})
                .status
            != 200)
            return g;
        s.s.opdrachten().openInstellingen(LadePagina::netwerk);
        NetwerkPagina* pagina = nullptr;
        if (!QTest::qWaitFor([&] {
                return (pagina = getoond<NetwerkPagina>(s.venster())) && pagina->macKaarten().size() == 3
                    && pagina->macKaarten().at(2)->isVisible();
            }, ruimeWacht))
            return g;
        g.knop = static_cast<MacKaart*>(pagina->macKaarten().at(1))->vergeetKnop();
        g.opPlek = pagina->macKaarten().at(2);
        g.vraag = true;
        // A card's other presses: Reconnect, and Pause, which the engine hears nothing of.
        g.acties = [&motor, &s] {
            return verzoeken(motor, QStringLiteral("/lan/forget")) + verzoeken(motor, QStringLiteral("/lan/connect"))
                + int(s.s.lan().gepauzeerdeMacs.ongevolgd().size());
        };
        return g;
    }
    if (lijst == QLatin1String("showfiles") || lijst == QLatin1String("mappen")) {
        const bool mappen = lijst == QLatin1String("mappen");
        const QString map = motor.get("/showfiles").json().value("dir").toString();
        if (map.isEmpty())
            return g;
        for (int i = 1; i <= 3; ++i) {
            const QString naam = QStringLiteral("Show %1").arg(i);
            const QString pad = mappen ? QStringLiteral("%1/Tour %2/%3.qnshow").arg(map).arg(i).arg(naam)
                                       : QStringLiteral("%1/%2.qnshow").arg(map, naam);
            QDir().mkpath(QFileInfo(pad).path());
            QFile f(pad);
            if (!f.open(QIODevice::WriteOnly))
                return g;
            // Newest first: Show 1 on top.
            f.write(QJsonDocument(QJsonObject{{"name", naam}, {"savedAt", qint64(1741187220000) - i * 1000}}).toJson());
        }
        s.s.showfiles().openVenster();
        ShowfileVenster* v = nullptr;
        if (!QTest::qWaitFor([&] { return (v = getoond<ShowfileVenster>(s.venster())) && v->lijst()->rijen().size() == 3; },
                             ruimeWacht))
            return g;
        if (mappen) {
            // The folder's showfiles go to the top, so the rail's fixed item for them shows as it goes.
            if (!QTest::qWaitFor([&] { return v->getoondeMappen().size() == 3; }))
                return g;
            g.knop = v->mapRij(QStringLiteral("Tour 2")) ? v->mapRij(QStringLiteral("Tour 2"))->prullenbak() : nullptr;
            g.opPlek = v->mapRij(QStringLiteral("Tour 3"));
            g.vraag = true;
            g.acties = [&motor] { return verzoeken(motor, QStringLiteral("/folder")); };
            return g;
        }
        // The showfile chosen by the keys: into the list, down to it, Return.
        const auto rijMet = [v](const QString& naam) -> QWidget* {
            for (QWidget* r : v->lijst()->rijen())
                if (r && r->isVisible() && busNaam(r).startsWith(naam))
                    return r;
            return nullptr;
        };
        if (!rijMet(QStringLiteral("Show 2")) || !s.tabNaar(rijMet(QStringLiteral("Show 1"))))
            return g;
        s.toets(Qt::Key_Down);
        if (s.focus() != rijMet(QStringLiteral("Show 2")))
            return g;
        s.toets(Qt::Key_Return);
        Knop* weg = nullptr;
        if (!QTest::qWaitFor([&] { return (weg = eerste<Knop>(v, QStringLiteral("verwijder"))) && weg->isVisible(); }))
            return g;
        g.knop = weg;
        g.opPlek = rijMet(QStringLiteral("Show 3"));
        g.vraag = true;
        g.acties = [&motor] { return verzoeken(motor, QStringLiteral("/showfile"), QStringLiteral("DELETE")); };
        return g;
    }
    return g;
}

// The file panel, answered when the test says: its question stays open meanwhile.
struct WachtPaneel : BewaarPaneel {
    Antwoord antwoord;
    void vraag(const QString&, QWidget*, Antwoord a) override { antwoord = std::move(a); }
};

// Export by the keys from the top bar's button: the sheet's Export pressed
// twice, the engine answering, refusing or late, the file saved or not. The
// keyboard is back on the button that opened the sheet while the export goes
// and after, the second press exports nothing more, and after a failure the
// sheet for the retry is one press away.
void bezigExport(Schermopzet& s, StandIn& motor, const QString& antwoord)
{
    QTemporaryDir map;
    QVERIFY(map.isValid());
    WachtPaneel paneel;
    BewaarPaneel::zet(&paneel);
    const auto terug = qScopeGuard([] { BewaarPaneel::zet(nullptr); });
    const QString pad = QStringLiteral("/export");
    const bool geweigerd = antwoord == QLatin1String("refuses");
    const bool nietBewaard = antwoord == QLatin1String("save fails");
    if (geweigerd)
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"export_status", 500}}).status, 200);
    else if (antwoord == QLatin1String("late"))
        QCOMPARE(motor.post("/_sim/set", QJsonObject{{"export_delay_ms", 1500}}).status, 200);
    QPointer<QWidget> knop = s.venster()->findChild<QWidget*>(QStringLiteral("export-btn"));
    QVERIFY(knop && s.tabNaar(knop));
    const int voor = verzoeken(motor, pad);
    s.toets(Qt::Key_Space);
    ExportVenster* e = nullptr;
    QTRY_VERIFY((e = getoond<ExportVenster>(s.venster())));
    QVERIFY(s.tabNaar(e->exportKnop()));
    s.toets(Qt::Key_Space);
    s.toets(Qt::Key_Space);
    QTRY_VERIFY(!getoond<ExportVenster>(s.venster()));
    const auto opKnop = [&] { return s.focus() == knop; };
    const auto waar = [&] { return s.focus() ? busNaam(s.focus()) : QStringLiteral("nothing has the focus"); };
    // While it goes, the keyboard is back where it was when the sheet came up.
    if (!geweigerd) {
        QTRY_VERIFY2(opKnop(), qPrintable(waar()));
        QN_FOCUS_GOED(s.venster());
    }
    QTRY_COMPARE_WITH_TIMEOUT(verzoeken(motor, pad), voor + 1, ruimeWacht);
    if (!geweigerd) {
        // The panel asks where to save, and holds its answer a while.
        QTRY_VERIFY_WITH_TIMEOUT(bool(paneel.antwoord), ruimeWacht);
        QVERIFY2(opKnop(), qPrintable(waar()));
        // A folder where the file should be: the write cannot complete.
        const QString bestand = map.filePath(QStringLiteral("show.txt"));
        if (nietBewaard)
            QVERIFY(QDir().mkpath(bestand));
        std::exchange(paneel.antwoord, {})(bestand);
        if (!nietBewaard)
            QTRY_VERIFY(QFileInfo(bestand).isFile());
    }
    if (geweigerd || nietBewaard) {
        // The failure is said, and its OK pressed by the keys.
        BevestigDialoog* vraag = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((vraag = getoond<BevestigDialoog>(s.venster())) && vraag->isAncestorOf(s.focus()),
                                 ruimeWacht);
        QVERIFY(bevestig(s));
        QTRY_VERIFY(!getoond<BevestigDialoog>(s.venster()));
    }
    QTRY_VERIFY2(opKnop(), qPrintable(waar()));
    QN_FOCUS_WORDT_GOED(s.venster());
    // A marker sent after it has come in: so has anything a press sent. One export for the two presses.
    motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", "merk"}});
    QTRY_COMPARE(verzoeken(motor, QStringLiteral("/open_settings")), 1);
    QCOMPARE(verzoeken(motor, pad), voor + 1);
    QVERIFY(!paneel.antwoord);
    if (!geweigerd && !nietBewaard)
        return;
    // The retry is one press away: the sheet again.
    s.toets(Qt::Key_Space);
    QTRY_VERIFY(getoond<ExportVenster>(s.venster()));
}

} // namespace

class TstFocusBlijft : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TaalStaat::gedeeld().zetUi(QStringLiteral("en")); }
    void cleanup()
    {
        zetMotorBasisURL({});
        QDir(QDir::homePath() + QStringLiteral("/.cache/supertonic3")).removeRecursively();
    }

    // Every button that turns busy, pressed by the keys, with the engine
    // answering, refusing or late: the keyboard stays on it while it works, a
    // second press meanwhile sends nothing, and after a refusal the next
    // press is the retry.
    void bezig_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<QString>("antwoord");
        for (const char* knop : {"page's Save & start", "floating Save & start", "Refresh devices", "Accept", "model download",
                                 "restart"})
            for (const char* antwoord : {"answers", "refuses", "late"}) {
                // The floating bar, Refresh and restart have no late answer in the stand-in; an
                // accepted invitation closes its card.
                if (QByteArray(antwoord) == "late" && QByteArray(knop) != "page's Save & start"
                    && QByteArray(knop) != "model download")
                    continue;
                if (QByteArray(knop) == "Accept" && QByteArray(antwoord) == "answers")
                    continue;
                QTest::addRow("%s, the engine %s", knop, antwoord) << knop << antwoord;
            }
        // A download the engine fails outright shows its own retry pill.
        QTest::addRow("model download, the engine fails") << "model download" << "fails";
        // Load all closes the showfile window as it sends; the engine's refusal is
        // said where the setting shows, so the retry is a load again.
        QTest::addRow("Load all, the engine answers") << "Load all" << "answers";
        QTest::addRow("Load all, the engine refuses") << "Load all" << "refuses";
        // Export closes its sheet as it asks the engine, and the file panel asks
        // where to save what comes back; the save itself can fail too.
        for (const char* antwoord : {"answers", "refuses", "late"})
            QTest::addRow("export, the engine %s", antwoord) << "export" << antwoord;
        QTest::addRow("export, the save fails") << "export" << "save fails";
    }
    void bezig()
    {
        QFETCH(QString, knop);
        QFETCH(QString, antwoord);
        // A control dimmed as it turns busy draws inside whatever rises round it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QPainter")));
        const std::unique_ptr<StandIn> motor = startDemoMotor();
        QVERIFY(motor);
        Schermopzet s;
        QVERIFY(s.open());
        Knop* b = nullptr;
        QPointer<DownloadKnop> dk;
        QString pad;
        const bool download = knop == QLatin1String("model download");
        if (download) {
            // No engine fetched yet, so each offers its download.
            const QMap<QString, QString> soorten{{"answers", "ok"}, {"refuses", "refused"}, {"fails", "500"}, {"late", "late"}};
            const QString soort = soorten.value(antwoord);
            QCOMPARE(motor->post("/_sim/models", QJsonObject{{"ready", QJsonArray{}},
                                                             {"download", QJsonObject{{"answer", soort}, {"late_ms", 1500}}},
                                                             {"progress", QJsonObject{{"every_ms", 100}}}})
                         .status,
                     200);
            s.s.opdrachten().openInstellingen(LadePagina::systeem);
            SysteemPagina* p = nullptr;
            QTRY_VERIFY((p = getoond<SysteemPagina>(s.venster())) && !p->kaart()->downloadRijen().isEmpty());
            dk = p->kaart()->downloadRijen().first()->knop();
            QTRY_VERIFY((b = dk->pil()) && b->isVisible());
            pad = QStringLiteral("/models/download");
        } else if (knop == QLatin1String("Load all")) {
            const QString map = motor->get("/showfiles").json().value("dir").toString();
            QVERIFY(!map.isEmpty());
            QDir().mkpath(map);
            QFile f(map + QStringLiteral("/Show.qnshow"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject{{"name", "Show"}, {"savedAt", qint64(1741187220000)}, {"vocab", QJsonArray{"Anna"}}})
                        .toJson());
            f.close();
            s.s.showfiles().openVenster();
            ShowfileVenster* v = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((v = getoond<ShowfileVenster>(s.venster())) && v->lijst()->rijen().size() == 1,
                                     ruimeWacht);
            // The showfile chosen by the keys, then its Load all.
            QVERIFY(s.tabNaar(v->lijst()->rijen().cbegin().value()));
            s.toets(Qt::Key_Return);
            QTRY_VERIFY((b = eerste<Knop>(v, QStringLiteral("laad"))) && b->isVisible() && !b->uit());
            QVERIFY(s.tabNaar(b));
            pad = QStringLiteral("/vocab");
            if (antwoord == QLatin1String("refuses"))
                QCOMPARE(motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{pad, 500}}}}).status, 200);
            const int voor = verzoeken(*motor, pad);
            s.toets(Qt::Key_Space);
            s.toets(Qt::Key_Space);
            QTRY_VERIFY(!getoond<ShowfileVenster>(s.venster()));
            QTRY_COMPARE(verzoeken(*motor, pad), voor + 1);
            // Back where the keyboard was when the window opened; a Space there loads nothing.
            QN_FOCUS_WORDT_GOED(s.venster());
            s.toets(Qt::Key_Space);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(verzoeken(*motor, pad), voor + 1);
            QVERIFY(!getoond<ShowfileVenster>(s.venster()));
            return;
        } else if (knop == QLatin1String("export")) {
            bezigExport(s, *motor, antwoord);
            return;
        } else if (knop == QLatin1String("restart")) {
            // The page's restart button, shown once the engine asks for one (a new GPU level).
            s.s.opdrachten().openInstellingen(LadePagina::systeem);
            SysteemPagina* p = nullptr;
            QTRY_VERIFY((p = getoond<SysteemPagina>(s.venster())));
            QCOMPARE(motor->post("/_sim/emit", QJsonObject{{"type", "config"}, {"restart_required", true}}).status, 200);
            b = p->herstartKnop();
            pad = QStringLiteral("/relaunch");
        } else if (knop == QLatin1String("Accept")) {
            LanInvoer::nodigUit(s.s.lan(), {{"from_id", "mac-b"}, {"from_name", "Studio B"}, {"nonce", "n"}, {"code", "1"}});
            UitnodigingDialoog* d = nullptr;
            QTRY_VERIFY((d = getoond<UitnodigingDialoog>(s.venster())));
            b = d->accepteerKnop();
            pad = QStringLiteral("/lan/respond");
        } else {
            const bool zwevend = knop.startsWith(QLatin1String("floating"));
            // A long list in a low window leaves the page's own bar out of sight.
            if (zwevend)
                s.h->resize(1280, 560);
            AudioPagina* p = audioMetWijziging(s, zwevend ? 14 : 1);
            QVERIFY(p);
            if (knop.startsWith(QLatin1String("Refresh"))) {
                b = p->vernieuwKnop();
                pad = QStringLiteral("/devices/refresh");
            } else {
                AudioZweefbalk* balk = s.h->lade()->paginaVlak()->zweefbalk();
                if (zwevend)
                    QTRY_VERIFY(balk->isVisible());
                b = zwevend ? balk->knop() : static_cast<Knop*>(p->opslaanKnop());
                pad = QStringLiteral("/configure");
                QTRY_VERIFY(!b->uit());
            }
        }
        QTRY_VERIFY(b->isVisible() && !b->uit());
        if (download)
            ; // scripted above, before the page asked for the engines
        else if (antwoord == QLatin1String("refuses"))
            QCOMPARE(motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{pad, 500}}}}).status, 200);
        else if (antwoord == QLatin1String("late"))
            QCOMPARE(motor->post("/_sim/audio", QJsonObject{{"speakers_delay_ms", 1500}}).status, 200);
        b->setFocus(Qt::TabFocusReason);
        QN_FOCUS_GOED(s.venster());
        const int voor = verzoeken(*motor, pad);

        // Two presses before the engine can answer: the second finds it busy.
        s.toets(Qt::Key_Space);
        s.toets(Qt::Key_Space);
        QCOMPARE(s.focus(), static_cast<QWidget*>(b));
        QTRY_COMPARE(verzoeken(*motor, pad), voor + 1);
        if (download) {
            // While it fetches, the bar in the pill's place holds the keyboard and a
            // Space there starts nothing; a refusal hands it to the pill that retries.
            const auto inKnop = [&dk] { return dk && dk->isAncestorOf(QApplication::focusWidget()); };
            const bool mislukt = antwoord == QLatin1String("refuses") || antwoord == QLatin1String("fails");
            if (!mislukt) {
                QTRY_VERIFY_WITH_TIMEOUT(dk->balk()->isVisible(), ruimeWacht);
                QVERIFY(inKnop());
                QN_FOCUS_GOED(s.venster());
                s.toets(Qt::Key_Space);
            }
            if (mislukt) {
                QTRY_VERIFY(dk->pil()->isVisible() && !dk->pil()->uit());
                QTRY_COMPARE(s.focus(), static_cast<QWidget*>(dk->pil()));
                QN_FOCUS_GOED(s.venster());
                s.toets(Qt::Key_Space);
                QTRY_COMPARE(verzoeken(*motor, pad), voor + 2);
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(!dk || !dk->balk()->isVisible(), ruimeWacht);
                QCOMPARE(verzoeken(*motor, pad), voor + 1);
                QN_FOCUS_WORDT_GOED(s.venster());
                QVERIFY(inKnop() || !dk || !dk->isVisible());
            }
            return;
        }
        if (antwoord == QLatin1String("late")) {
            QTRY_VERIFY(b->uit());
            s.toets(Qt::Key_Return);
            QCOMPARE(s.focus(), static_cast<QWidget*>(b));
            QN_FOCUS_GOED(s.venster());
        }
        // Done: back on, or a save taken left off with nothing more to save.
        if (antwoord == QLatin1String("refuses") || knop.startsWith(QLatin1String("Refresh")))
            QTRY_VERIFY_WITH_TIMEOUT(!b->uit(), ruimeWacht);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!s.s.lade().audioBezig.ongevolgd(), ruimeWacht);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(verzoeken(*motor, pad), voor + 1);
        // The floating bar goes once nothing is left to save: what stands in its place has it.
        if (b->isVisible())
            QCOMPARE(s.focus(), static_cast<QWidget*>(b));
        QN_FOCUS_WORDT_GOED(s.venster());
        QVERIFY(knop == QLatin1String("Accept") || s.h->lade()->getoond());
        if (antwoord == QLatin1String("refuses")) {
            // The retry is one press away.
            s.toets(Qt::Key_Space);
            QTRY_COMPARE(verzoeken(*motor, pad), voor + 2);
            QCOMPARE(s.focus(), static_cast<QWidget*>(b));
        }
    }

    // A row's control that goes, pressed by the keys: the keyboard lands on
    // the row in its place, and a second Space acts on no other object.
    void wegEnVervangen_data()
    {
        QTest::addColumn<QString>("lijst");
        QTest::newRow("found computers: Invite gives way to the sent note") << "gevonden";
        QTest::newRow("speakers: Delete, confirmed") << "sprekers";
        QTest::newRow("keywords: a group's Delete") << "trefwoorden";
        QTest::newRow("vocabulary: a chip's remove mark") << "woorden";
        QTest::newRow("notes: a note's Delete") << "notities";
        QTest::newRow("groups: Delete in the group form") << "groepen";
        QTest::newRow("models: Remove, the engine answering") << "modellen";
        QTest::newRow("read-aloud voices: Remove, after the models") << "stemmen";
        QTest::newRow("known computers: Remove, confirmed") << "computers";
        QTest::newRow("showfiles: Delete in the detail, confirmed") << "showfiles";
        QTest::newRow("showfile folders: Delete folder, confirmed") << "mappen";
    }
    void wegEnVervangen()
    {
        QFETCH(QString, lijst);
        const std::unique_ptr<StandIn> motor = startDemoMotor();
        QVERIFY(motor);
        Schermopzet s;
        QVERIFY(s.open());
        if (lijst == QLatin1String("gevonden")) {
            s.s.opdrachten().openInstellingen(LadePagina::netwerk);
            NetwerkPagina* pagina = nullptr;
            QTRY_VERIFY((pagina = getoond<NetwerkPagina>(s.venster())));
            QList<QJsonObject> gevonden;
            for (int i = 1; i <= 3; ++i)
                gevonden << QJsonObject{{"id", QStringLiteral("m%1").arg(i)}, {"name", QStringLiteral("Studio %1").arg(i)}};
            LanInvoer::meld(s.s.lan(), {.gevonden = gevonden});
            QTRY_COMPARE(pagina->gevonden().size(), 3);
            QPointer<GevondenMacRij> rij = pagina->gevonden().at(1);
            s.h->lade()->paginaVlak()->scroll()->ensureWidgetVisible(rij, 0, 40);
            rij->knop()->setFocus(Qt::TabFocusReason);
            QN_FOCUS_GOED(s.venster());
            s.toets(Qt::Key_Space);
            QTRY_VERIFY(!rij->knop()->isVisible());
            QTRY_COMPARE(s.focus(), static_cast<QWidget*>(rij.data()));
            QN_FOCUS_GOED(s.venster());
            QTRY_COMPARE(verzoeken(*motor, QStringLiteral("/lan/connect")), 1);
            s.toets(Qt::Key_Space);
            // A marker sent after it has come in: so has an invitation the Space sent.
            motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", "merk"}});
            QTRY_VERIFY(verzoeken(*motor, QStringLiteral("/open_settings")) == 1);
            QVERIFY(rij);
            // Once more to the same computer at most (its Invite back after a refusal): never another.
            const QStringList naar = uitgenodigd(*motor);
            QVERIFY2(naar.count(QStringLiteral("m2")) == naar.size(), qPrintable(naar.join(u' ')));
            QVERIFY(s.h->lade()->getoond());
            return;
        }
        if (lijst != QLatin1String("gevonden") && lijst != QLatin1String("sprekers") && lijst != QLatin1String("trefwoorden")) {
            WegGeval g = wegGeval(lijst, s, *motor);
            QVERIFY(g.knop);
            QVERIFY(s.tabNaar(g.knop));
            QN_FOCUS_GOED(s.venster());
            s.toets(Qt::Key_Space);
            if (g.vraag)
                QVERIFY(bevestig(s));
            QTRY_COMPARE(g.acties(), 1);
            QTRY_VERIFY(!g.knop || !g.knop->isVisible());
            QVERIFY(g.opPlek);
            // The row itself, not one of its controls: a second press there would act on it.
            QTRY_VERIFY2(s.focus() == g.opPlek, s.focus() ? qPrintable(s.focus()->accessibleName()) : "nothing has the focus");
            QN_FOCUS_WORDT_GOED(s.venster());
            s.toets(Qt::Key_Space);
            // A marker sent after it has come in: so has anything the Space sent.
            motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", "merk"}});
            QTRY_VERIFY(verzoeken(*motor, QStringLiteral("/open_settings")) == 1);
            QCOMPARE(g.acties(), 1);
            QVERIFY(!getoond<BevestigDialoog>(s.venster()) && !s.s.panelen().dialoog.ongevolgd());
            QVERIFY(!getoond<GroepFormulier>(s.venster()));
            return;
        }
        if (lijst == QLatin1String("trefwoorden")) {
            TrefwoordStaat& t = s.s.trefwoorden();
            for (int i = 0; i < 3; ++i)
                t.nieuweTrefwoordGroep();
            s.s.lade().kiesWeergaveTab(QStringLiteral("trefwoorden"));
            s.s.opdrachten().openInstellingen(LadePagina::weergave);
            TrefwoordenTab* tab = nullptr;
            QTRY_VERIFY((tab = getoond<TrefwoordenTab>(s.venster())));
            QTRY_COMPARE(tab->kaarten().size(), 3);
            const qsizetype voor = t.trefwoordGroepen.ongevolgd().size();
            QPointer<TrefwoordKaart> weg = tab->kaarten().at(1);
            QPointer<TrefwoordKaart> opPlek = tab->kaarten().at(2);
            s.h->lade()->paginaVlak()->scroll()->ensureWidgetVisible(weg, 0, 40);
            weg->wisKnop()->setFocus(Qt::TabFocusReason);
            QN_FOCUS_GOED(s.venster());
            s.toets(Qt::Key_Space);
            QTRY_VERIFY(!weg);
            QCOMPARE(t.trefwoordGroepen.ongevolgd().size(), voor - 1);
            QVERIFY(opPlek);
            QTRY_VERIFY2(s.focus() && (s.focus() == opPlek || opPlek->isAncestorOf(s.focus())),
                         s.focus() ? qPrintable(s.focus()->accessibleName()) : "nothing has the focus");
            QN_FOCUS_WORDT_GOED(s.venster());
            s.toets(Qt::Key_Space);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(t.trefwoordGroepen.ongevolgd().size(), voor - 1);
            return;
        }
        AudioPagina* p = audioMetWijziging(s, 5);
        QVERIFY(p);
        AudioModel& m = p->model();
        const QList<int> ids = [&] {
            QList<int> uit;
            for (const auto& r : m.rijen.ongevolgd())
                uit << r.id;
            return uit;
        }();
        const int weg = ids.at(ids.size() - 4);
        const int volgende = ids.at(ids.size() - 3);
        KanaalRij* rij = nullptr;
        QTRY_VERIFY((rij = p->lijst()->rij(weg)) && rij->isVisible());
        rij->wisKnop()->setFocus(Qt::TabFocusReason);
        s.toets(Qt::Key_Space);
        BevestigDialoog* vraag = nullptr;
        QTRY_VERIFY((vraag = getoond<BevestigDialoog>(s.venster())));
        Knop* ja = nullptr;
        for (Knop* k : alle<Knop>(vraag))
            if (k->isVisible() && k->text() == Teksten::tekst("audioConfig.verwijderen"))
                ja = k;
        QVERIFY(ja);
        ja->setFocus(Qt::TabFocusReason);
        s.toets(Qt::Key_Space);
        QTRY_VERIFY(!p->lijst()->rij(weg));
        QTRY_VERIFY(!getoond<BevestigDialoog>(s.venster()));
        KanaalRij* opPlek = p->lijst()->rij(volgende);
        QVERIFY(opPlek);
        QTRY_VERIFY2(s.focus() && (s.focus() == opPlek || opPlek->isAncestorOf(s.focus())),
                     s.focus() ? qPrintable(s.focus()->accessibleName()) : "nothing has the focus");
        QN_FOCUS_GOED(s.venster());
        const qsizetype rijen = m.rijen.ongevolgd().size();
        s.toets(Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY(!getoond<BevestigDialoog>(s.venster()));
        QCOMPARE(m.rijen.ongevolgd().size(), rijen);
    }
    // An export saved, by the keys from the sheet: the keyboard is back where
    // it was when the sheet came up (the button that opened it by the keys, the
    // message field, the resting place), not on a bar button or nothing.
    void naExport_data()
    {
        QTest::addColumn<QString>("van");
        QTest::newRow("the Export button, reached by Tab") << "knop";
        QTest::newRow("the message field") << "bericht";
        QTest::newRow("the resting place") << "rust";
    }
    void naExport()
    {
        QFETCH(QString, van);
        const std::unique_ptr<StandIn> motor = startDemoMotor();
        QVERIFY(motor);
        QTemporaryDir map;
        QVERIFY(map.isValid());
        struct PadPaneel : BewaarPaneel {
            QString pad;
            void vraag(const QString&, QWidget*, Antwoord a) override
            {
                // After the call, as a panel answers once the event loop turned.
                QMetaObject::invokeMethod(qApp, [a, p = pad] { a(p); }, Qt::QueuedConnection);
            }
        } paneel;
        paneel.pad = map.filePath(QStringLiteral("show.txt"));
        BewaarPaneel::zet(&paneel);
        const auto terug = qScopeGuard([] { BewaarPaneel::zet(nullptr); });
        Schermopzet s;
        QVERIFY(s.open());
        QPointer<QWidget> was;
        if (van == QLatin1String("knop")) {
            was = s.venster()->findChild<QWidget*>(QStringLiteral("export-btn"));
            QVERIFY(was && s.tabNaar(was));
            s.toets(Qt::Key_Space);
        } else {
            if (van == QLatin1String("bericht")) {
                Berichtveld* b = eerste<Berichtveld>(s.venster());
                QVERIFY(b);
                s.klik(b->veld());
                QTRY_VERIFY(b->veld()->isAncestorOf(s.focus()) || s.focus() == b->veld());
                was = s.focus();
            } else {
                QTRY_VERIFY((was = Focushouder::rustplek(s.venster())) && s.focus() == was);
            }
            s.s.opdrachten().uitvoeren(Opdracht::exporteer, Opdrachten::Via::toets);
        }
        ExportVenster* e = nullptr;
        QTRY_VERIFY((e = getoond<ExportVenster>(s.venster())));
        QVERIFY(s.tabNaar(e->exportKnop()));
        s.toets(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(paneel.pad), ruimeWacht);
        QTRY_VERIFY(!getoond<ExportVenster>(s.venster()));
        QTRY_VERIFY2(s.focus() == was, s.focus() ? qPrintable(busNaam(s.focus())) : "nothing has the focus");
        QN_FOCUS_WORDT_GOED(s.venster());
    }

    // A long show in the smallest window: Add group pressed by the keys again
    // and again at the foot of 40 channels opens its form in sight, from its
    // name row down as far as the view goes, not its name row alone, and
    // what the keyboard goes back to after each save stays in sight.
    void groepenAanDeVoet()
    {
        const std::unique_ptr<StandIn> motor = startDemoMotor();
        QVERIFY(motor);
        QJsonArray sprekers;
        for (int i = 1; i <= 40; ++i)
            sprekers << QJsonObject{{"name", QStringLiteral("Channel %1").arg(i)}, {"channel", i}};
        QCOMPARE(motor->post("/configure", QJsonObject{{"speakers", sprekers}}).status, 200);
        Schermopzet s;
        QVERIFY(s.open());
        QTRY_COMPARE(s.s.zijbalk().kanalen.ongevolgd().size(), 40);
        s.h->resize(820, 560);
        Zijbalk* z = eerste<Zijbalk>(s.venster());
        QVERIFY(z);
        const qsizetype groepen = s.s.zijbalk().groepen.ongevolgd().size();
        z->groepKnop()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(heelInBeeld(z->groepKnop()));
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(s.focus(), static_cast<QWidget*>(z->groepKnop()));
            s.toets(Qt::Key_Space);
            GroepFormulier* f = nullptr;
            QTRY_VERIFY((f = getoond<GroepFormulier>(s.venster())) && f->naamVeld()->veld()->hasFocus());
            QTRY_VERIFY2(vultBeeld(f), qPrintable(QStringLiteral("form %1").arg(i)));
            QVERIFY(heelInBeeld(f->naamVeld()));
            QTest::keyClicks(s.focus(), QStringLiteral("Group %1").arg(i));
            s.toets(Qt::Key_Return);
            QTRY_VERIFY(!getoond<GroepFormulier>(s.venster()));
            QTRY_COMPARE(s.s.zijbalk().groepen.ongevolgd().size(), groepen + i);
            QTRY_VERIFY(s.focus() == z->groepKnop());
            QTRY_VERIFY2(heelInBeeld(z->groepKnop()), qPrintable(QStringLiteral("after group %1").arg(i)));
            QN_FOCUS_GOED(s.venster());
        }
    }
    // The audio page of a long list in the smallest window, a change unsaved:
    // Tab down the speakers to the list's foot never leaves the keyboard under
    // the floating save bar.
    void zweefbalkDektNiets()
    {
        const std::unique_ptr<StandIn> motor = startDemoMotor();
        QVERIFY(motor);
        Schermopzet s;
        QVERIFY(s.open());
        s.h->resize(820, 560);
        AudioPagina* p = audioMetWijziging(s, 14);
        QVERIFY(p);
        AudioZweefbalk* balk = s.h->lade()->paginaVlak()->zweefbalk();
        QTRY_VERIFY(balk->isVisible());
        const auto& rijen = p->model().rijen.ongevolgd();
        KanaalRij* eerste = p->lijst()->rij(rijen.first().id);
        KanaalRij* laatste = p->lijst()->rij(rijen.last().id);
        QVERIFY(eerste && laatste);
        eerste->wisKnop()->setFocus(Qt::TabFocusReason);
        bool onderaan = false;
        for (int stap = 0; stap < 200 && s.focus() && p->lijst()->isAncestorOf(s.focus()); ++stap) {
            onderaan = onderaan || laatste->isAncestorOf(s.focus());
            QN_FOCUS_WORDT_GOED(s.venster());
            s.toets(Qt::Key_Tab);
        }
        QVERIFY(onderaan);
        QVERIFY(balk->isVisible());
    }

    // A speaker added by a click, its name being typed, and Save & start
    // clicked: the click leaves the keyboard in the list, not on the drawer.
    void opslaanNaToevoegen()
    {
        const std::unique_ptr<StandIn> motor = startDemoMotor();
        QVERIFY(motor);
        Schermopzet s;
        QVERIFY(s.open());
        AudioPagina* p = audioMetWijziging(s, 0);
        QVERIFY(p);
        s.klik(p->toevoegKnop());
        QTRY_VERIFY(isTekstveld(s.focus()) && p->lijst()->isAncestorOf(s.focus()));
        QN_FOCUS_WORDT_GOED(s.venster());
        QTRY_VERIFY(p->opslaanKnop()->isVisible() && p->opslaanKnop()->isEnabled());
        s.klik(p->opslaanKnop());
        QN_FOCUS_WORDT_GOED(s.venster());
        QTRY_VERIFY(!p->model().bezig.ongevolgd());
        QN_FOCUS_WORDT_GOED(s.venster());
    }
};

QN_TEST_MAIN(TstFocusBlijft)
} // namespace tst_focusblijft
#include "tst_focusblijft.moc"
