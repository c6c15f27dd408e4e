// The settings drawer over the main screen, on each of its pages: the display
// sub-menu unfolded, the audio save bar floating over its page. In English in
// every look; in Dutch, German, French and Italian (the longest display tabs) in the dark and the light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QDir>

namespace {

using namespace Gallerij;

SchermScene op(const char* titel, const char* pagina, const QString& taal,
               std::function<void(SchermStaat&)> meer = {})
{
    return {QString::fromLatin1(titel), [pagina, taal, meer](SchermStaat& s) {
                vulScherm(s, 24);
                naBoot();
                zetTaal(taal);
                s.lade().kiesInstellingenPagina(QString::fromLatin1(pagina));
                s.lade().openInstellingen();
                if (meer)
                    meer(s);
            }};
}

QImage blad(const Look& look, qreal dpr, const QString& taal)
{
    const QList<SchermScene> scenes{
        op("System", "systeem", taal),
        op("Display, its tabs unfolded, Chat chosen", "weergave", taal,
           [](SchermStaat& s) { s.lade().kiesWeergaveTab(QStringLiteral("transcript")); }),
        op("Audio with the save bar: nothing to save yet", "audio", taal,
           [](SchermStaat& s) {
               s.lade().meldAudioPagina(true, false, false, false);
           }),
        op("Vocabulary", "woordenschat", taal),
        op("Network", "netwerk", taal),
        op("Storage", "opslag", taal),
        op("Shortcuts", "sneltoetsen", taal),
        op("Info", "info", taal),
    };
    // QN_GALLERIJ_TAAL overrides the sheet's language, as on every other page.
    zetTaal(taal);
    SchermBlad b;
    b.titel = QStringLiteral("Settings drawer (%1)").arg(TaalStaat::gedeeld().ui());
    b.venster = QSize(980, 460);
    // The slide-in and the bar's rise are over after this.
    b.rustMs = 500;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        (new Hoofdscherm(s, AppFeiten{}, [] {}, venster))->setGeometry(venster->rect());
    };
    return schermBlad(b, scenes, look, dpr);
}

} // namespace

int ladeBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("lade"), [](const Look& l, qreal dpr) { return blad(l, dpr, "en"); },
                          uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("it")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(blad(look, dpr, taal),
                            QDir(map).filePath(QStringLiteral("lade-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)), uit))
                    return 1;
        }
    zetTaal(QStringLiteral("en"));
    return 0;
}
