#pragma once

#include <QImage>
#include <QList>

#include <functional>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

// What the gallery's pages share: the looks they draw in, and plain text.
namespace Gallerij {

struct Look {
    QString naam;
    bool licht = false;
    bool hc = false;
    bool cvd = false;
    bool opstart = false;
};

// Every sheet is this wide, with this margin.
inline constexpr qreal breedte = 820;
inline constexpr qreal marge = 28;

const QList<Look>& looks();
void zetLook(const Look& l);
// The interface language a page's part is drawn in; QN_GALLERIJ_TAAL (a code)
// draws every part in that language instead, to look at a further one.
void zetTaal(const QString& code);
// The further languages a page draws its sheets in after its first. The fit
// check with one language set would draw them all alike in that one: none.
QStringList ookInTalen(const QStringList& talen);
void tekst(QPainter& p, QPointF basislijn, const QString& s, const QFont& f, const QColor& c);
// An empty sheet in the current look: the page colour with the card on it.
QImage leegBlad(qreal hoogte, qreal dpr, qreal bladBreedte = breedte);
// The sheet's title and the line under it; gives the y of that line.
qreal bladTitel(QPainter& p, const QString& titel, const QString& onder);
// A section heading with its rule; gives the y below it.
qreal kop(QPainter& p, qreal y, const QString& titel);

// A server on this machine that takes every request and never answers it, so
// a request sent there stays on its way for as long as the gallery runs.
QUrl zwijgendeServer();

// Lines as an intercom hears them during a show, for the feed's pages.
const QStringList& showZinnen();

// The fit check (QN_GALLERIJ_PAS=1): one look at 1x and 2x, nothing saved,
// and every button label, chosen entry or figure a page cuts short listed at the end.
bool pas();
void pasBegin();
// The faults found since the last sheet belong to this one.
void pasBlad(const QString& pad);
// Lists the faults; 1 when there were any.
int pasUitslag();

// Saves one sheet and lists it; false (with a message) when it cannot be written.
bool bewaar(const QImage& blad, const QString& pad, QTextStream& uit);
// One sheet per look at 1x and 2x, named "<naam>-<look>@<n>x.png"; 1 on failure.
int perLook(const QString& map, const QString& naam, const std::function<QImage(const Look&, qreal)>& blad,
            QTextStream& uit);

} // namespace Gallerij

// The pages; each writes its PNG files into the folder and lists them.
int tekstBladen(const QString& map, QTextStream& uit);
int iconenBladen(const QString& map, QTextStream& uit);
int kitRijenBladen(const QString& map, QTextStream& uit);
int kitKnoppenBladen(const QString& map, QTextStream& uit);
int kitInvoerBladen(const QString& map, QTextStream& uit);
int kitLijstenBladen(const QString& map, QTextStream& uit);
int kitUitklapBladen(const QString& map, QTextStream& uit);
int menubalkBladen(const QString& map, QTextStream& uit);
int akkoordBladen(const QString& map, QTextStream& uit);
int sessieKeuzeBladen(const QString& map, QTextStream& uit);
int instelschermBladen(const QString& map, QTextStream& uit);
int opstartBladen(const QString& map, QTextStream& uit);
int modelDownloadBladen(const QString& map, QTextStream& uit);
int feedRijBladen(const QString& map, QTextStream& uit);
int feedBladen(const QString& map, QTextStream& uit);
int zoekBladen(const QString& map, QTextStream& uit);
int vlakBladen(const QString& map, QTextStream& uit);
int metersBladen(const QString& map, QTextStream& uit);
int topbalkBladen(const QString& map, QTextStream& uit);
int groepformBladen(const QString& map, QTextStream& uit);
int balkenBladen(const QString& map, QTextStream& uit);
int berichtveldBladen(const QString& map, QTextStream& uit);
int sectiesBladen(const QString& map, QTextStream& uit);
int exportbladBladen(const QString& map, QTextStream& uit);
int zijbalkBladen(const QString& map, QTextStream& uit);
int rechtsBladen(const QString& map, QTextStream& uit);
int knoppenBladen(const QString& map, QTextStream& uit);
int kolommenBladen(const QString& map, QTextStream& uit);
int hoofdschermBladen(const QString& map, QTextStream& uit);
int rondleidingBladen(const QString& map, QTextStream& uit);
int ladeBladen(const QString& map, QTextStream& uit);
int ladeBlokkenBladen(const QString& map, QTextStream& uit);
int sneltoetsenBladen(const QString& map, QTextStream& uit);
int opslagBladen(const QString& map, QTextStream& uit);
int woordenschatBladen(const QString& map, QTextStream& uit);
int infoPaginaBladen(const QString& map, QTextStream& uit);
int showfileBedieningBladen(const QString& map, QTextStream& uit);
int audioUitvoerBladen(const QString& map, QTextStream& uit);
int showfileVensterBladen(const QString& map, QTextStream& uit);
int kanaalLijstBladen(const QString& map, QTextStream& uit);
int andereMacsBladen(const QString& map, QTextStream& uit);
int peerKaartenBladen(const QString& map, QTextStream& uit);
int peerKoppenBladen(const QString& map, QTextStream& uit);
int systeemBladen(const QString& map, QTextStream& uit);
int weergaveBladen(const QString& map, QTextStream& uit);
int matrixBladen(const QString& map, QTextStream& uit);
int trefwoordenBladen(const QString& map, QTextStream& uit);
int netwerkBladen(const QString& map, QTextStream& uit);
int audioPaginaBladen(const QString& map, QTextStream& uit);
int ringenBladen(const QString& map, QTextStream& uit);
int showMatenBladen(const QString& map, QTextStream& uit);
