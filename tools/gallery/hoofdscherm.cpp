// The whole native main screen at one window size: at work with both sides
// open, with the right panel folded and the more-menu open, and with the
// new-session question over it.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "screen/view/Hoofdscherm.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using namespace Gallerij;

void vul(SchermStaat& s)
{
    vulScherm(s, 30);
    naBoot();
    // The hit as its line left it; the group goes again, the hit stays listed.
    const QList<QJsonObject> groepen = s.trefwoorden().trefwoordGroepenRuw.ongevolgd();
    s.trefwoorden().trefwoordGroepenUitRuw({QJsonObject{{"name", "Cues"}, {"words", QJsonArray{"go"}}}});
    s.trefwoorden().registreerTreffer(QStringLiteral("1"), QStringLiteral("Lights 14 go"), QStringLiteral("20:13:52"), 28);
    s.trefwoorden().trefwoordGroepenUitRuw(groepen);
    s.notities().herstelSnelNotities(QList<QJsonObject>{{{"text", "Pyro checked"}, {"time", "20:02"}}});
}

QImage blad(const Look& look, qreal dpr)
{
    static const QList<SchermScene> scenes{
        {QStringLiteral("At work: both sides open"), vul},
        {QStringLiteral("Right panel folded, the more-menu open"),
         [](SchermStaat& s) {
             vul(s);
             s.panelen().klapRechtsIn(true);
             s.panelen().openMeer();
         }},
        {QStringLiteral("Sidebar folded, the new-session question"),
         [](SchermStaat& s) {
             vul(s);
             s.panelen().klapLinksIn(true);
             s.panelen().vraagNieuweSessie();
         }},
    };
    SchermBlad b;
    b.titel = QStringLiteral("Main screen");
    b.venster = QSize(1180, 640);
    b.weergave = QStringLiteral(R"({"showKeywordHits":true,"showQuickNotes":true})");
    // Fades (menu, dialog, hint) are over after this.
    b.rustMs = 1150;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        (new Hoofdscherm(s, AppFeiten{}, [] {}, venster))->setGeometry(venster->rect());
    };
    return schermBlad(b, scenes, look, dpr);
}

} // namespace

int hoofdschermBladen(const QString& map, QTextStream& uit)
{
    return Gallerij::perLook(map, QStringLiteral("hoofdscherm"), blad, uit);
}
