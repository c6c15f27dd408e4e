// The first-run set-up over the main screen: a fresh engine with its one blank
// row, and a table of three speakers with the bulk bar, an input in use, a
// speaker without audio and the microphone banner.

#include "Gallerij.h"
#include "kit/AudioInvoer.h"
#include "Rust.h"
#include "onboarding/view/Instelscherm.h"
#include "screen/view/StatusBalken.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

using namespace Gallerij;

// Draws the set-up screen twice on one sheet, first nearly empty in Dutch and then filled in
// English. For each, schermOp builds a state and a screen on an offscreen board, and blad then
// paints that board's children over the sheet. The boards have the sheet's size, so a rectangle
// worked out for the sheet also places the screen on its board. Language and look are global, so
// the first screen has to be painted before the second language is set.
constexpr qreal hoogte = 1420;

// Builds the state and its screen, and gives the state back because the screen on the board keeps
// working with its parts: the caller has to hold it as long as the board lives.
std::unique_ptr<SchermStaat> schermOp(QWidget* bord, QRect vak, bool vol)
{
    auto staat = std::make_unique<SchermStaat>(SchermStaat::Opties{true, QMap<QString, QString>{}, nullptr});
    if (vol)
        staat->motor().verwerkMic(QJsonObject{{"status", QStringLiteral("denied")}});
    auto* scherm = new Instelscherm({staat->opstart(), staat->motor(), staat->panelen(), staat->audioOmgeving()}, [](std::function<bool()> open, QWidget* ouder) {
        return new MicBalk(std::move(open), ouder);
    }, bord);
    scherm->setGeometry(vak);
    bord->setAttribute(Qt::WA_DontShowOnScreen);
    bord->show();
    if (vol) {
        AudioModel& m = scherm->model();
        AudioInvoer::zetInvoer(m.apparaten(), QList<AudioModel::Apparaat>{
            {.index = 1, .naam = QStringLiteral("Built-in Audio Analog Stereo"), .kanalen = 1},
            {.index = 3, .naam = QStringLiteral("Focusrite Scarlett 18i20"), .kanalen = 18}});
        // devIdx refers to the index of a device listed above, and ch counts from zero, so ch 1 is
        // input 2. The third row leaves both at their defaults and so is the speaker without
        // audio.
        AudioInvoer::zetRijen(m, QList<AudioModel::Rij>{
            {.id = 1, .naam = QStringLiteral("Regie"), .devIdx = 3, .devNaam = QStringLiteral("Focusrite Scarlett 18i20"), .ch = 0},
            {.id = 2, .naam = QStringLiteral("Geluid FOH"), .devIdx = 3, .devNaam = QStringLiteral("Focusrite Scarlett 18i20"), .ch = 1},
            {.id = 3, .naam = QStringLiteral("Toneelmeester")}});
        AudioInvoer::selecteer(m.selectie(), QSet<int>{2});
    }
    Gallerij::rondAf();
    return staat;
}

QImage blad(const Look& look, qreal dpr)
{
    zetLook(look);
    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    qreal y = bladTitel(p, QStringLiteral("First-run set-up: ") + look.naam,
                        QStringLiteral("The set-up screen over the main screen while the engine has no channels"));

    // The states outlive the screens on the boards, as in the program.
    std::unique_ptr<SchermStaat> a;
    std::unique_ptr<SchermStaat> b;
    // Locals are destroyed in reverse order, so declaring the boards after the states takes the
    // screens down first.
    QWidget leegBord;
    QWidget volBord;
    for (QWidget* bord : {&leegBord, &volBord}) {
        bord->resize(int(breedte), int(hoogte));
        bord->setAttribute(Qt::WA_TranslucentBackground);
    }
    y = kop(p, y, QStringLiteral("Fresh engine: one blank row, nothing to save"));
    const QRect leeg(int(marge), int(y), int(breedte - 2 * marge), 480);
    y += 480 + 24;
    y = kop(p, y, QStringLiteral("Three speakers, one selected; input 2 in use; a speaker without audio; microphone blocked"));
    const QRect vol(int(marge), int(y), int(breedte - 2 * marge), 720);

    zetTaal(QStringLiteral("nl"));
    a = schermOp(&leegBord, leeg, false);
    // Building the state puts its own display settings on the theme, so the look is set again
    // before painting.
    zetLook(look);
    QCoreApplication::processEvents();
    // Only the children are drawn, so the headings already on the sheet stay visible around the
    // screen.
    leegBord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);

    zetTaal(QStringLiteral("en"));
    b = schermOp(&volBord, vol, true);
    zetLook(look);
    QCoreApplication::processEvents();
    volBord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return beeld;
}

} // namespace

int instelschermBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("instelscherm"), blad, uit);
}
