// The column row of the main screen at one window width: both sides open, the
// sidebar folded, the right panel folded, and both folded; with the transcript,
// the search box, the empty-feed hint and the chat pane in turn.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/Kolommen.h"
#include "screen/view/RechterPaneel.h"
#include "screen/view/VensterBreedte.h"
#include "state/SchermStaat.h"

namespace {

using namespace Gallerij;

constexpr int venster = 1000;

QImage blad(const Look& look, qreal dpr)
{
    static const QList<SchermScene> scenes{
        {QStringLiteral("Both open: transcript, all channels"), [](SchermStaat& s) { vulScherm(s, 12); }},
        {QStringLiteral("Sidebar folded: search box over the feed"),
         [](SchermStaat& s) {
             vulScherm(s, 12);
             s.panelen().klapLinksIn(true);
             s.panelen().openZoeken();
             s.panelen().zetZoekterm(QStringLiteral("cue"));
         }},
        {QStringLiteral("Right panel folded: empty feed with its hint"),
         [](SchermStaat& s) {
             vulScherm(s, 0);
             s.panelen().klapRechtsIn(true);
         }},
        {QStringLiteral("Both folded: the local chat"),
         [](SchermStaat& s) {
             vulScherm(s, 0);
             s.panelen().kiesFilter(QStringLiteral("__chat__"));
             s.panelen().klapLinksIn(true);
             s.panelen().klapRechtsIn(true);
         }},
    };
    SchermBlad b;
    b.titel = QStringLiteral("Columns");
    b.onder = QStringLiteral("sides 208 open, 22 folded");
    b.venster = QSize(venster, 420);
    // The empty-feed hint fades in 0.6 s to 1.0 s after it shows.
    b.rustMs = 1150;
    b.maak = [](SchermStaat& s, QWidget* houder) {
        (new VensterBreedte(houder))->zetBreedte(venster);
        auto* rij = new KolomRij(s.panelen(), s.transcript(), HoofdschermDelen::kolommen(s, AppFeiten{}), houder);
        rij->zetRechterPaneel(new RechterPaneel(HoofdschermDelen::rechterPaneel(s)));
        rij->setGeometry(houder->rect());
    };
    return schermBlad(b, scenes, look, dpr);
}

} // namespace

int kolommenBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("kolommen"), blad, uit);
}
