// The model download screen with its language button: the choice card fresh,
// refused for disk space, a failure during the download, and the download
// itself on the boot stage.

#include "Gallerij.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "screen/view/ModelDownloadScherm.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

constexpr qreal mdTegelB = breedte - 2 * marge;
constexpr qreal mdTegelH = 640;

struct MdToestand {
    QString naam;
    std::function<void(ModelDownload&)> zet;
    qreal breedte = mdTegelB;
};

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

const std::vector<MdToestand>& mdToestanden()
{
    using Fase = ModelDownload::Fase;
    using Melding = ModelDownload::Melding;
    static const std::vector<MdToestand> lijst{
        {QStringLiteral("choosing: two engines ticked, the built-in one unavailable"), [](ModelDownload&) {}},
        {QStringLiteral("disk check refused, one engine unticked (560 pt wide)"),
         [](ModelDownload& m) {
             m.wissel(QStringLiteral("whisper_gpu"));
             m.foutSoort = DownloadFout::schijfVol;
             m.fout = Melding{Melding::Soort::ruimte, {}, 3800, 1049};
         },
         560},
        {QStringLiteral("failed during the download"),
         [](ModelDownload& m) {
             m.fase = Fase::fout;
             m.foutSoort = DownloadFout::serverOnbereikbaar;
             m.fout = Melding{Melding::Soort::uitleg, QStringLiteral("modellen.uitlegServerOnbereikbaar")};
         }},
        {QStringLiteral("downloading the second of two at 42.5%"),
         [](ModelDownload& m) {
             m.fase = Fase::downloaden;
             m.positie = ModelDownload::Positie{1, 2, QStringLiteral("whisper_gpu")};
             m.pct = 42.5;
             m.model = QStringLiteral("whisper-large-v3: 640 MB of 1.5 GB");
         }},
        {QStringLiteral("downloading, the engine's status line longer than the column: it wraps (560 pt wide)"),
         [](ModelDownload& m) {
             m.fase = Fase::downloaden;
             m.positie = ModelDownload::Positie{0, 2, QStringLiteral("parakeet_turbo")};
             m.pct = 7;
             m.model = QStringLiteral("parakeet-tdt-0.6b-v3/encoder.int8.onnx from the model server, part 3 of 7, "
                                      "resuming after a short pause");
         },
         560},
        {QStringLiteral("downloading, done at 100%"),
         [](ModelDownload& m) {
             m.fase = Fase::downloaden;
             m.positie = ModelDownload::Positie{0, 1, QStringLiteral("parakeet_turbo")};
             m.pct = 100;
         }},
    };
    return lijst;
}

QImage mdBlad(const Look& look, qreal dpr)
{
    const qreal hoogte = 100 + mdToestanden().size() * (mdTegelH + 36);
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (size_t i = 0; i < mdToestanden().size(); ++i)
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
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
        staat.motor().zetModelStatus(mdStatus());
        staat.motor().zetModelDownloadKlaar(false);
        staat.modelDownload().begin();
        t.zet(staat.modelDownload());
        y += 30;
        tekst(p, {marge, y}, t.naam, Letter::systeem(12), Kleur::fg2());
        y += 6;
        auto* scherm = new ModelDownloadScherm(staat.modelDownload(), staat.motor(), &bord);
        scherm->setGeometry(int(marge + (mdTegelB - t.breedte) / 2), int(y), int(t.breedte), int(mdTegelH));
        scherm->show();
        // The language button lies over the screen in the window's corner.
        ModelDownloadScherm::legTaalKnop(scherm, staat.motor(), staat.bediening());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        p.save();
        p.setPen(QPen(Kleur::rand(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(scherm->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
        p.restore();
        y += mdTegelH;
    }
    // A shown screen puts its own start-up look on; the sheet shows the look asked for.
    zetLook(look);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return beeld;
}

} // namespace

int modelDownloadBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("modeldownload"), mdBlad, uit);
}
