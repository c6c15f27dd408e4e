#pragma once

#include "Gallerij.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;
class SchermStaat;
struct TxRegel;

namespace Gallerij {

// The main screen's demo: four channels, a group of two, the engine ready and
// transcribing, and `regels` lines of show calls over the channels.
void vulScherm(SchermStaat& s, int regels);
// Lines long said: each arrives as the engine's result, its reveal over.
void geefRegels(SchermStaat& s, const QList<TxRegel>& regels);
// The screen past its boot: the start-up look off, as the boot's end leaves it
// (these states never boot, so the look the page put on would stay).
void naBoot();

// One window of a page: its own screen state, set up by zet before the window is made.
struct SchermScene {
    QString titel;
    std::function<void(SchermStaat&)> zet;
};

// What a page shows of the screen: its title, the line under it, the window's
// size, the stored display settings each state starts from, how long the
// window's fades take, and what to put in the window.
struct SchermBlad {
    QString titel;
    QString onder;
    QSize venster;
    QString weergave;
    int rustMs = 0;
    std::function<void(SchermStaat&, QWidget* venster)> maak;
    // Where the states' read-aloud voices are fetched from; the public hub when empty.
    QUrl stemmenHub = {};
    // The fit check draws a wider window once more at the narrowest; a page
    // that draws the window's sizes itself leaves that out.
    bool ookSmal = true;
};

// How wide the settings drawer gives its pages in the interface language
// shown, taken from a drawer opened in a window of the narrowest size: the
// width the pages drawn on their own are drawn at.
int ladePaginaBreedte();

// The scenes one below the other on a page in the given look.
QImage schermBlad(const SchermBlad& blad, const QList<SchermScene>& scenes, const Look& look, qreal dpr);

} // namespace Gallerij
