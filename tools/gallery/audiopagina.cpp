// The audio page in the settings drawer: the list with a speaker that has no
// audio yet, the patch tab and the devices tab, each opened as the drawer
// opens it; in a long list a refused gate with its line under its row, and
// saves from the floating bar that say why they did not happen: a name
// missing, no engine. In English in every look; in Dutch and German in
// the dark and the light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "audio/model/AudioModel.h"
#include "audio/view/AudioPagina.h"
#include "kit/Vind.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "state/SchermStaat.h"

#include <QDir>
#include <QJsonArray>
#include <QPointer>
#include <QTimer>

namespace {

using namespace Gallerij;

QJsonObject paginaSpreker(const QString& naam, std::optional<int> ch)
{
    QJsonObject s{{"name", naam}};
    if (ch) {
        s.insert("device_index", 1);
        s.insert("device_name", "Mackie Onyx 8");
        s.insert("device_sr", 48000);
        s.insert("input_channel", *ch);
    }
    return s;
}

// What a scene does on its page once the page stands; none for most.
std::function<void(AudioPagina&)> s_na;

SchermScene audioOp(const char* titel, const char* tab, const QString& taal, std::function<void(AudioPagina&)> na = {})
{
    return {QString::fromLatin1(titel), [tab, taal, na](SchermStaat& s) {
                vulScherm(s, 8);
                naBoot();
                zetTaal(taal);
                s_na = na;
                QJsonObject config = s.motor().rawConfig.ongevolgd();
                QJsonArray sprekers{paginaSpreker("Regie", 0), paginaSpreker("Licht", 1), paginaSpreker("Geluid", 2),
                                    paginaSpreker("Anna", std::nullopt)};
                // A long list puts the page's foot out of sight.
                if (na)
                    for (int i = 1; i <= 26; ++i)
                        sprekers.append(paginaSpreker(QStringLiteral("Koor %1").arg(i), i % 8));
                config.insert("speakers", sprekers);
                s.motor().neemConfig(config);
                // The tab a new page opens on.
                AudioSelectie::laatsteTab = QString::fromLatin1(tab);
                s.lade().kiesInstellingenPagina(QStringLiteral("audio"));
                s.lade().openInstellingen();
            }};
}

QImage paginaBlad(const Look& look, qreal dpr, const QString& taal)
{
    const QList<SchermScene> scenes{
        audioOp("List: four speakers, one without audio", "lijst", taal),
        audioOp("Patch", "matrix", taal),
        audioOp("Devices", "apparaten", taal),
        // No engine answers: the gate goes back, and the line that says so stands under its row.
        audioOp("A long list: a gate the engine did not take, its line under its row", "lijst", taal,
                [](AudioPagina& p) { p.model().sleepGate(QStringLiteral("Regie"), false, true, -30); }),
        audioOp("A long list: saved from the floating bar with a name missing, the bar says why", "lijst", taal,
                [](AudioPagina& p) {
                    p.model().hernoem(p.model().rijen.ongevolgd().first().id, QString());
                    p.model().opslaanEnStarten();
                }),
        // No engine listens: the renamed speaker's save goes nowhere, and the bar says so.
        audioOp("A long list: a save from the floating bar that reached no engine, the bar says so", "lijst", taal,
                [](AudioPagina& p) {
                    p.model().hernoem(p.model().rijen.ongevolgd().first().id, QStringLiteral("Regie links"));
                    p.model().opslaanEnStarten();
                }),
    };
    SchermBlad b;
    b.titel = QStringLiteral("Audio page (%1)").arg(taal);
    b.venster = QSize(1040, 640);
    b.rustMs = 900;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        (new Hoofdscherm(s, AppFeiten{}, [] {}, venster))->setGeometry(venster->rect());
        if (!s_na)
            return;
        // Once the drawer has built the page and its rows came in.
        auto* wacht = new QTimer(venster);
        wacht->setInterval(20);
        QObject::connect(wacht, &QTimer::timeout, venster, [venster, wacht, na = s_na] {
            QPointer<AudioPagina> p;
            // The page has no meta-object of its own: found by its real class.
            for (AudioPagina* kandidaat : alle<AudioPagina>(venster))
                if (kandidaat->isVisible())
                    p = kandidaat;
            if (!p || p->model().rijen.ongevolgd().size() < 30)
                return;
            wacht->stop();
            na(*p);
        });
        wacht->start();
    };
    QImage beeld = schermBlad(b, scenes, look, dpr);
    AudioSelectie::laatsteTab = QStringLiteral("lijst");
    return beeld;
}

} // namespace

int audioPaginaBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("audiopagina"),
                          [](const Look& l, qreal dpr) { return paginaBlad(l, dpr, "en"); }, uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(paginaBlad(look, dpr, taal),
                            QDir(map).filePath(
                                QStringLiteral("audiopagina-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)),
                            uit))
                    return 1;
        }
    zetTaal(QStringLiteral("en"));
    return 0;
}
