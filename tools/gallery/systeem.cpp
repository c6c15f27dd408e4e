// The system page in its states: before the engine's first configuration, a
// missing model with its download row, a download under way and one that
// failed, the engine loading with a restart pending and the experimental
// settings on; two changes the engine did not take, each said under its row;
// a download start refused with a long reason, and one the engine left unanswered.
// In English in every look; in Dutch and German in the dark and the light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "kit/NepServer.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/model/Experimenteel.h"
#include "settings/model/SysteemWaarden.h"
#include "settings/view/SysteemPagina.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace Gallerij;

QJsonObject status(bool whisperKlaar, bool appleBeschikbaar)
{
    const QJsonArray modellen{QJsonObject{{"name", "whisper-large-v3"}, {"size_mb", 1500}}};
    return {{"engines", QJsonArray{QJsonObject{{"id", "parakeet_turbo"}, {"ready", true}, {"available", true}},
                                   QJsonObject{{"id", "whisper_gpu"}, {"ready", whisperKlaar}, {"available", true},
                                               {"models", modellen}},
                                   QJsonObject{{"id", "apple"}, {"ready", true}, {"available", appleBeschikbaar}}}}};
}

// The failed look needs a download that ran; the scene says so and the window sets it.
bool s_mislukt = false;

// An engine that refuses every change, and one that does not answer at all.
QUrl weigerendeMotor()
{
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(NepServer::Antwoord{500, QByteArrayLiteral(R"({"ok":false,"error":"busy"})")});
    return server.basis();
}

// An engine that refuses every request with a reason of 200 characters.
QUrl langWeigerendeMotor()
{
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    const QString reden = QStringLiteral("The model store on this computer is locked by another download that is still "
                                         "running; wait until it has finished or cancel it first, then start this "
                                         "download again from the system page.");
    const QJsonObject antwoord{{"ok", false}, {"error", reden}};
    server.zetAntwoord(NepServer::Antwoord{409, QJsonDocument(antwoord).toJson(QJsonDocument::Compact)});
    return server.basis();
}

// An engine that takes the request and never answers.
QUrl zwijgendeMotor()
{
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    NepServer::Antwoord a;
    a.zwijg = true;
    server.zetAntwoord(a);
    return server.basis();
}

QUrl stilleMotor()
{
    static DichtePoort dicht;
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer()));
}

SchermScene scene(const char* titel, const QString& taal, std::function<void(MotorStaat&)> zet, bool mislukt = false,
                  bool experimenteel = false)
{
    return {QString::fromLatin1(titel), [taal, zet, mislukt, experimenteel](SchermStaat& s) {
                zetTaal(taal);
                s_mislukt = mislukt;
                Experimenteel::zet(experimenteel);
                zet(s.motor());
            }};
}

SchermScene staatScene(const char* titel, const QString& taal, std::function<void(SchermStaat&)> zet)
{
    return {QString::fromLatin1(titel), [taal, zet](SchermStaat& s) {
                zetTaal(taal);
                s_mislukt = false;
                Experimenteel::zet(false);
                zet(s);
            }};
}

// Whisper chosen and missing, and its download started against motor; a
// limit (ms) gives up on an answer that does not come.
SchermScene downloadStart(const char* titel, const QString& taal, const QJsonObject& config, const QUrl& motor,
                          int limietMs)
{
    return staatScene(titel, taal, [config, motor, limietMs](SchermStaat& s) {
        QJsonObject c = config;
        c.insert("engine", "whisper_gpu");
        s.motor().neemConfig(c);
        s.motor().zetModelStatus(status(false, false));
        const QUrl eerder = motorBasisURL();
        zetMotorBasisURL(motor);
        if (limietMs > 0)
            zetMotorTijdslimietMs(limietMs);
        s.downloadKnoppen().voor(QStringLiteral("whisper_gpu")).vraagDownload();
        zetMotorTijdslimietMs(0);
        zetMotorBasisURL(eerder);
    });
}

QImage blad(const Look& look, qreal dpr, const QString& taal)
{
    const QJsonObject config{{"engine", "parakeet_turbo"}, {"language", "nl"}, {"gpu_perf", "extra"},
                             {"read_mode", "words"},       {"min_speech_frames", 6}, {"live_preview", true}};
    const QList<SchermScene> scenes{
        scene("Before the engine's first configuration", taal, [](MotorStaat&) {}),
        scene("Whisper not downloaded, chosen: its row offers 1.5 GB", taal,
              [config](MotorStaat& m) {
                  QJsonObject c = config;
                  c.insert("engine", "whisper_gpu");
                  c.insert("translate_enabled", true);
                  m.neemConfig(c);
                  m.zetModelStatus(status(false, false));
              }),
        scene("Downloading at 38 %", taal,
              [config](MotorStaat& m) {
                  m.neemConfig(config);
                  m.zetModelStatus(status(false, false));
                  m.verwerkModelVoortgang(
                      QJsonObject{{"engine", "whisper_gpu"}, {"pct", 38}, {"model", "whisper-large-v3"}});
              }),
        scene("Download failed", taal,
              [config](MotorStaat& m) {
                  m.neemConfig(config);
                  m.zetModelStatus(status(false, false));
              },
              true),
        scene("Loading, restart pending, Apple listed, experimental on; live preview off", taal,
              [config](MotorStaat& m) {
                  QJsonObject c = config;
                  c.insert("live_preview", false);
                  c.insert("gpu_perf", "low");
                  c.insert("read_mode", "para3");
                  c.insert("language", QJsonValue::Null);
                  m.neemConfig(c);
                  m.zetModelStatus(status(true, true));
                  m.verwerkEngine(QJsonObject{{"state", QStringLiteral("loading")}});
                  m.zetHerstartNodig(true);
              },
              false, true),
        staatScene("Keep-warm refused, first-word speed unanswered: each row says so", taal,
              [config](SchermStaat& s) {
                  s.motor().neemConfig(config);
                  s.motor().zetModelStatus(status(true, false));
                  const QUrl eerder = motorBasisURL();
                  zetMotorBasisURL(weigerendeMotor());
                  SysteemSchrijven::stuurWissel(s.motor(), Instel::gpuWarm, true);
                  zetMotorBasisURL(stilleMotor());
                  SysteemSchrijven::kiesEersteWoordSnelheid(s.motor(), QStringLiteral("2"));
                  zetMotorBasisURL(eerder);
              }),
        downloadStart("Whisper's download start refused with a reason of 200 characters", taal, config,
                      langWeigerendeMotor(), 0),
        // Given up on at once, not after the minute the page would wait.
        downloadStart("Whisper's download start left unanswered: its row says so", taal, config, zwijgendeMotor(), 100),
    };
    SchermBlad b;
    b.titel = QStringLiteral("System page (%1)").arg(taal);
    zetTaal(taal);
    b.venster = QSize(ladePaginaBreedte(), 1300);
    b.rustMs = 500;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        if (s_mislukt) {
            // A Whisper download that ran and failed, as the engine reports it;
            // its entry then goes, so the row shows no figure.
            const QString whisper = QStringLiteral("whisper_gpu");
            s.motor().verwerkModelVoortgang(QJsonObject{{"engine", whisper}, {"pct", 0}});
            s.downloadKnoppen().voor(whisper);
            s.motor().verwerkModelVoortgang(QJsonObject{{"engine", whisper}, {"error", "Read timed out"}});
            s.motor().vergeetModelVoortgang(whisper + QLatin1Char('|'));
        }
        auto* pagina = new SysteemPagina(s.motor(), s.downloadKnoppen(), s.instelZijde(), s.reaper(), venster);
        pagina->setGeometry(venster->rect());
    };
    QImage uit = schermBlad(b, scenes, look, dpr);
    Experimenteel::zet(false);
    return uit;
}

} // namespace

int systeemBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("systeem"), [](const Look& l, qreal dpr) { return blad(l, dpr, "en"); }, uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(blad(look, dpr, taal),
                            QDir(map).filePath(QStringLiteral("systeem-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)), uit))
                    return 1;
        }
    zetTaal(QStringLiteral("en"));
    return 0;
}
