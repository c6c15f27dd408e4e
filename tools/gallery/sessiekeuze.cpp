// The start-up session choice over the native screen, fully faded in, with
// one row under the pointer: Dutch with several showfiles on a wide screen,
// English with one showfile on a narrow one.

#include "Gallerij.h"
#include "Rust.h"
#include "kit/BootAfronden.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "onboarding/view/SessieKeuze.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

using namespace Gallerij;

constexpr qreal hoogte = 900;

// Stands in for the native screen behind the scrim.
class Scherm : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Kleur::bg());
        p.fillRect(QRectF(0, 0, 160, height()), Kleur::zij());
        p.fillRect(QRectF(160, 0, 1, height()), Kleur::rand());
        for (int i = 0; i < 6; ++i)
            tekst(p, {184, 36.0 + i * 28}, QStringLiteral("Regie: standby licht 4, geluid klaar"),
                  Letter::systeem(13), Kleur::fg2());
    }
};

// One screen with the card on it; the row at `zweefRij` (0 load, 1 empty) is hovered.
std::unique_ptr<SchermStaat> kaartOp(QWidget* bord, QRect vak, int showfiles, int zweefRij)
{
    auto staat = std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}, nullptr});
    QJsonArray lijst;
    for (int i = 0; i < showfiles; ++i)
        lijst << QJsonObject();
    staat->showfiles().pasLijstToe(QJsonObject{{"presets", lijst}});
    staat->opstart().vraagSessieKeuze();
    // The card waits for the boot screen to go.
    if (!rondBootAf(*staat))
        qFatal("gallery: the boot screen did not go");
    auto* scherm = new Scherm(bord);
    scherm->setGeometry(vak);
    auto* kaart = new SessieKeuze(staat->opstartVragen, staat->opstart(), staat->showfiles(), scherm);
    KeuzeRij* rij = zweefRij == 0 ? kaart->laadRij() : kaart->legeRij();
    QEvent in(QEvent::Enter);
    QCoreApplication::sendEvent(rij, &in);
    // The card comes in when its layer shows: shown off screen, it is drawn once that is over.
    bord->setAttribute(Qt::WA_DontShowOnScreen);
    bord->show();
    Gallerij::rondAf();
    return staat;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    qreal y = bladTitel(p, QStringLiteral("Session choice: ") + look.naam,
                        QStringLiteral("Start-up card over the native screen, faded in, one row hovered"));

    // One board per language: the language is the whole program's, so each card is drawn in its own turn.
    QWidget nlBord;
    QWidget enBord;
    for (QWidget* bord : {&nlBord, &enBord}) {
        bord->resize(int(breedte), int(hoogte));
        bord->setAttribute(Qt::WA_TranslucentBackground);
    }

    y = kop(p, y, QStringLiteral("Dutch, 3 showfiles, load row hovered"));
    const QRect breed(int(marge), int(y), int(breedte - 2 * marge), 360);
    y += 360 + 24;
    y = kop(p, y, QStringLiteral("English, 1 showfile, narrow screen, empty-session row hovered"));
    const QRect smal(int(marge), int(y), 380, 300);

    zetTaal(QStringLiteral("nl"));
    auto nl = kaartOp(&nlBord, breed, 3, 0);
    // A new state marks the theme as booting: this sheet's look again.
    zetLook(look);
    QCoreApplication::processEvents();
    nlBord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);

    zetTaal(QStringLiteral("en"));
    auto en = kaartOp(&enBord, smal, 1, 1);
    zetLook(look);
    QCoreApplication::processEvents();
    enBord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int sessieKeuzeBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("sessiekeuze"), blad, uit);
}
