// The guided tour over the whole native main screen: the welcome card on a
// fresh store, the overlay at a few steps of the quick tour, one of them with a
// drawer page open, and the full tour's showfile step with its shortcuts.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "screen/view/Hoofdscherm.h"
#include "state/SchermStaat.h"

namespace {

using namespace Gallerij;

void welkom(SchermStaat& s)
{
    vulScherm(s, 30);
    naBoot();
    s.rondleiding().begin();
}

// A tour asked at step `stap`; the screen settles before it is drawn.
std::function<void(SchermStaat&)> opStap(int stap, bool linksDicht = false, const QString& modus = QStringLiteral("quick"))
{
    return [stap, linksDicht, modus](SchermStaat& s) {
        welkom(s);
        s.panelen().klapLinksIn(linksDicht);
        s.rondleiding().kiesModus(modus);
        s.rondleiding().gaNaarStap(stap);
    };
}

QImage blad(const Look& look, qreal dpr)
{
    static const QList<SchermScene> scenes{
        {QStringLiteral("Welcome card on a fresh store"), welkom},
        {QStringLiteral("Quick tour, step 2: the sidebar, unfolded for the tour"), opStap(1, true)},
        {QStringLiteral("Quick tour, step 7: the jump button over the scrolled-up feed"), opStap(6)},
        {QStringLiteral("Quick tour, step 11: the drawer's display page"), opStap(10)},
        {QStringLiteral("Quick tour, last step: no target, the card centred"), opStap(14)},
        {QStringLiteral("Full tour, step 11: the showfile button, its shortcuts as this computer binds them"),
         opStap(10, false, QStringLiteral("full"))},
    };
    SchermBlad b;
    b.titel = QStringLiteral("Guided tour");
    b.venster = QSize(1180, 640);
    b.weergave = QStringLiteral(R"({"showKeywordHits":true,"showQuickNotes":true})");
    // The step's drawer and panels settle (at most 660 ms), then card and hole fade in.
    b.rustMs = 1600;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        (new Hoofdscherm(s, AppFeiten{}, [] {}, venster))->setGeometry(venster->rect());
    };
    return schermBlad(b, scenes, look, dpr);
}

} // namespace

int rondleidingBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("rondleiding"), blad, uit);
}
