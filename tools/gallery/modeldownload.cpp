// The model download screen with its language button: the choice card fresh,
// refused for disk space, a failure during the download, and the download
// itself on the boot stage.

#include "Gallerij.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "kit/VrijeRuimte.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "screen/view/ModelDownloadScherm.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

// Paints a column of download screens, one tile for each entry of mdToestanden(). mdBlad first
// gives every tile its own SchermStaat, disk and ModelDownload, then loads the engine status,
// calls begin() and lets the tile's zet bring the model into its state. Downloads are started for
// real against a local NepServer, and progress is fed in as messages. The screens gather on one
// off-screen window, which is rendered in a single pass at the end, over the captions and frames
// already on the sheet.
constexpr qreal mdTegelB = breedte - 2 * marge;
constexpr qreal mdTegelH = 640;

// zet runs on a fresh model, after begin(). The defaults let an entry name just what differs; a
// breadth below mdTegelB is centred in the column.
struct MdToestand {
    QString naam;
    std::function<void(ModelDownload&)> zet;
    qreal breedte = mdTegelB;
    // The free space the disk reports; none: unknown, so every download fits.
    std::optional<double> vrijMB = std::nullopt;
};

// Starts the ticked engines' downloads with an engine that takes them, and
// waits for its answer.
void mdStart(ModelDownload& m)
{
    // Both are static, so the server starts listening at the first call and stays up for later
    // tiles and sheets.
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(NepServer::Antwoord{200, QByteArrayLiteral(R"({"ok":true})")});
    // This changes the global URL and leaves it changed; mdBlad puts the old one back after the
    // last tile.
    zetMotorBasisURL(server.basis());
    m.start();
    QElapsedTimer klok;
    klok.start();
    // The answer arrives through this thread's event loop, so the wait has to process events.
    // After 3 seconds it gives up without a report, and the tile is painted as the model then
    // stands.
    while (m.bezig() && klok.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QJsonObject mdVoortgang(const char* motor, double pct, const QString& model = {})
{
    return {{"engine", motor}, {"pct", pct}, {"model", model}};
}

// The size of the first engine is the sum of its models, 2300 + 1500 = 3800 MB. whisper-large-v3
// appears under two engines. The ids are the ones the progress messages and wissel() use.
QJsonObject mdStatus()
{
    const auto model = [](const char* naam, int mb) { return QJsonObject{{"name", naam}, {"size_mb", mb}}; };
    return {{"engines",
             QJsonArray{QJsonObject{{"id", "parakeet_turbo"}, {"label", "Parakeet + Whisper"}, {"ready", false},
                                    {"size_mb", 3800}, {"recommended", true},
                                    {"models", QJsonArray{model("parakeet-tdt-0.6b", 2300), model("whisper-large-v3", 1500)}}},
                        QJsonObject{{"id", "whisper_gpu"}, {"label", "Whisper"}, {"ready", false}, {"size_mb", 1500},
                                    {"models", QJsonArray{model("whisper-large-v3", 1500)}}},
                        QJsonObject{{"id", "apple"}, {"label", "Apple"}, {"ready", false}, {"available", false},
                                    {"size_mb", 0}}}}};
}

// Built once and shared by all sheets. The functions capture nothing and act on the model they are
// given, so they can run again for another look.
const std::vector<MdToestand>& mdToestanden()
{
    static const std::vector<MdToestand> lijst{
        {QStringLiteral("choosing: two engines ticked, the built-in one unavailable"), [](ModelDownload&) {}},
        {QStringLiteral("disk check refused, one engine unticked (560 pt wide)"),
         [](ModelDownload& m) {
             // With this engine unticked, 3800 MB remains to be fetched against the 1049 MB that
             // the entry reports as free, so start() is refused. No server is set up for it.
             m.wissel(QStringLiteral("whisper_gpu"));
             m.start();
         },
         560, 1049},
        {QStringLiteral("failed during the download"),
         [](ModelDownload& m) {
             // The engine was fetching when the screen came.
             m.verwerkVoortgang({{"engine", "parakeet_turbo"}, {"error", "Read timed out"}});
         }},
        {QStringLiteral("downloading the second of two at 42.5%"),
         [](ModelDownload& m) {
             mdStart(m);
             // The first engine has to be reported done before the second one's progress comes in;
             // that order makes it the second of two.
             m.verwerkVoortgang({{"engine", "parakeet_turbo"}, {"pct", 100}, {"done", true}});
             m.verwerkVoortgang(mdVoortgang("whisper_gpu", 42.5, QStringLiteral("whisper-large-v3: 640 MB of 1.5 GB")));
         }},
        {QStringLiteral("downloading, the engine's status line longer than the column: it wraps (560 pt wide)"),
         [](ModelDownload& m) {
             mdStart(m);
             m.verwerkVoortgang(mdVoortgang("parakeet_turbo", 7,
                                            QStringLiteral("parakeet-tdt-0.6b-v3/encoder.int8.onnx from the model server, "
                                                           "part 3 of 7, resuming after a short pause")));
         },
         560},
        {QStringLiteral("downloading, done at 100%"),
         [](ModelDownload& m) {
             // Unticked before the start, so a single engine is downloading. Its 100% comes
             // without the "done" flag, which keeps the download on screen.
             m.wissel(QStringLiteral("whisper_gpu"));
             mdStart(m);
             m.verwerkVoortgang(mdVoortgang("parakeet_turbo", 100));
         }},
    };
    return lijst;
}

QImage mdBlad(const Look& look, qreal dpr)
{
    // Six tiles of 640, each with 36 for its caption (the 30 and 6 added below), plus 100 for the
    // title: 4156. A new entry makes the sheet longer by itself.
    const qreal hoogte = 100 + mdToestanden().size() * (mdTegelH + 36);
    // The order of these vectors matters: models refer to the disks and states above them, and
    // destruction runs the other way. They also stand before bord, so the screens go before the
    // models they show. The pointers keep the addresses fixed while the vectors grow.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    std::vector<std::unique_ptr<VrijeRuimte>> omgevingen;
    std::vector<std::unique_ptr<ModelDownload>> modellen;
    for (size_t i = 0; i < mdToestanden().size(); ++i) {
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
        omgevingen.push_back(std::make_unique<VrijeRuimte>(staten.back()->motor(), mdToestanden()[i].vrijMB));
        modellen.push_back(std::make_unique<ModelDownload>(*omgevingen.back(), staten.back()->tijden));
    }
    // Read before the first zet runs, as mdStart may replace it.
    const QUrl motor = motorBasisURL();
    zetLook(look);
    zetTaal(QStringLiteral("en"));

    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Model download"),
                        QStringLiteral("The choice card, its failures, and the download on the boot stage; device pixel ratio %1").arg(dpr));
    // Shown off screen, so the cards' layouts settle to their texts.
    QWidget bord;
    bord.setAttribute(Qt::WA_DontShowOnScreen);
    bord.resize(int(breedte), int(hoogte));
    bord.show();
    for (size_t i = 0; i < mdToestanden().size(); ++i) {
        const MdToestand& t = mdToestanden()[i];
        SchermStaat& staat = *staten[i];
        ModelDownload& model = *modellen[i];
        // The engine status goes in before begin(), so that the model starts with engines to
        // choose from.
        staat.motor().zetModelStatus(mdStatus());
        staat.motor().zetModelDownloadKlaar(false);
        model.begin();
        t.zet(model);
        y += 30;
        tekst(p, {marge, y}, t.naam, Letter::systeem(12), Kleur::fg2());
        y += 6;
        // A pointer is captured by value, because the callback lives on in the screen after this
        // pass of the loop. The object itself belongs to staten.
        SchermBediening* bediening = &staat.bediening();
        auto* scherm = new ModelDownloadScherm(model, staat.motor(), &bord,
                                               [bediening](const QString& code) { bediening->zetTaalEnSpraaktaal(code); });
        // A tile 560 wide gets half of the remaining breadth on either side.
        scherm->setGeometry(int(marge + (mdTegelB - t.breedte) / 2), int(y), int(t.breedte), int(mdTegelH));
        scherm->show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        p.save();
        p.setPen(QPen(Kleur::rand(), 1));
        p.setBrush(Qt::NoBrush);
        // The frame lies half a pixel outside the screen, so the later render of the window
        // doesn't paint over it.
        p.drawRect(QRectF(scherm->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
        p.restore();
        y += mdTegelH;
    }
    // A shown screen puts its own start-up look on; the sheet shows the look asked for.
    zetLook(look);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // DrawChildren leaves out the window's own background, which would otherwise cover the
    // captions and frames.
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    // The painter is ended before the image is handed back, so nothing is still painting on it.
    p.end();
    zetMotorBasisURL(motor);
    return beeld;
}

} // namespace

int modelDownloadBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("modeldownload"), mdBlad, uit);
}
