// The boot screen at fixed moments: coming up, recording, paused, with a
// start-up message, and its exit into the product's name.

#include "Gallerij.h"
#include "kit/HandKlok.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "onboarding/view/BootOpname.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Gallerij;

constexpr qreal tegelB = breedte - 2 * marge;
constexpr qreal tegelH = 300;

struct Moment {
    QString naam;
    double tijd;                   // seconds since the screen appeared
    std::optional<double> uitgang; // when the exit began
    SchermStaat::Verbinding verbinding = SchermStaat::Verbinding::verbonden;
    std::optional<QString> melding {};
    bool knoppen = false;
    qreal breedte = tegelB;
};

const std::vector<Moment>& momenten()
{
    static const std::vector<Moment> lijst{
        {QStringLiteral("0.2 s: plain background, the cover not lifted yet"), 0.2, std::nullopt},
        {QStringLiteral("1.0 s: coming up"), 1.0, std::nullopt},
        {QStringLiteral("3.6 s: recording, at the hold point"), 3.6, std::nullopt},
        {QStringLiteral("paused: connection lost at 2 s, 3 s later"), 5.0, std::nullopt,
         SchermStaat::Verbinding::verbroken},
        {QStringLiteral("start-up message with buttons (500 pt wide)"), 3.0, std::nullopt,
         SchermStaat::Verbinding::verbinden,
         QStringLiteral("De motor kon niet starten: poort 5001 is al in gebruik door een ander programma."), true, 500},
        {QStringLiteral("exit at 0.5 s"), 4.5, 4.0},
        {QStringLiteral("exit at 1.2 s"), 5.2, 4.0},
        {QStringLiteral("exit at 1.7 s"), 5.7, 4.0},
    };
    return lijst;
}

// Runs a boot screen frame by frame at 60 frames a second up to the moment.
void speel(BootOpname& scherm, SchermStaat& staat, double& t, const Moment& m, HandKlok& klok)
{
    t = 0;
    const int frames = int(std::llround(m.tijd * 60));
    for (int i = 0; i <= frames; ++i) {
        t = i / 60.0;
        klok.zetNu(t * 1000);
        if (m.verbinding == SchermStaat::Verbinding::verbroken && t >= 2.0)
            staat.motor().zetVerbinding(m.verbinding);
        // The engine is ready, long past the boot's minimum: the exit begins at this frame.
        if (m.uitgang && t >= *m.uitgang && !staat.opstart().opstartAfronding.ongevolgd()) {
            staat.verwerkGebeurtenis(QJsonObject{{"type", "engine"}, {"state", "ready"}});
            if (!QTest::qWaitFor([&staat] { return staat.opstart().opstartAfronding.ongevolgd().has_value(); }))
                qFatal("gallery: the boot screen's exit did not begin");
        }
        scherm.frame();
    }
}

QImage blad(const Look& look, qreal dpr)
{
    const qreal hoogte = 100 + momenten().size() * (tegelH + 36);
    // The states first: each puts the start-up look on; the sheet shows the look asked for.
    // Each boot begins at 0 on its own clock, the seconds speel moves it to; its
    // exit never ends here, as the sheet shows moments within it.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    std::vector<double> tijden(momenten().size());
    const QDateTime basis = QDateTime::fromMSecsSinceEpoch(1700000000000);
    for (size_t i = 0; i < momenten().size(); ++i) {
        auto staat = std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}});
        staat->nu = [&t = tijden[i], basis] { return basis.addMSecs(qint64(std::llround(t * 1000))); };
        staat->tijden.bootUitgang = std::chrono::hours(1);
        staat->opstart().bootOpnieuw();
        staten.push_back(std::move(staat));
    }
    zetLook(look);

    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Boot screen"),
                        QStringLiteral("The recording while the engine loads, and its exit; device pixel ratio %1").arg(dpr));
    QWidget bord;
    bord.resize(int(breedte), int(hoogte));
    // Each boot screen starts at 0 on a clock moved frame by frame by hand.
    HandKlok klok(0);
    for (size_t i = 0; i < momenten().size(); ++i) {
        const Moment& m = momenten()[i];
        SchermStaat& staat = *staten[i];
        staat.motor().zetVerbinding(m.verbinding == SchermStaat::Verbinding::verbroken
            ? SchermStaat::Verbinding::verbonden
            : m.verbinding);
        if (m.melding)
            staat.opstart().meld(*m.melding);
        if (m.knoppen)
            staat.opstart().biedOpnieuwAan({});
        y += 30;
        tekst(p, {marge, y}, m.naam, Letter::systeem(12), Kleur::fg2());
        y += 6;
        klok.zetNu(0);
        auto* scherm = new BootOpname(staat.opstart(), staat.motor(), staat.nu, {}, &bord);
        scherm->zetStilstaand(true);
        scherm->setGeometry(int(marge + (tegelB - m.breedte) / 2), int(y), int(m.breedte), int(tegelH));
        speel(*scherm, staat, tijden[i], m, klok);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        p.save();
        p.setPen(QPen(Kleur::rand(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(scherm->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
        p.restore();
        y += tegelH;
    }
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return beeld;
}

} // namespace

int opstartBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("opstart"), blad, uit);
}
