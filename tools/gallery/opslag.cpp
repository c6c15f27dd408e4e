// The storage page in its states: nothing set and no models listed yet; a long
// folder chosen with both ticks, an unsaved start-up choice, models with one in
// use, the voices and a removal on its way; both errors and an empty model
// list with its failure notice; the notice of a model removed; the voices'
// removal with its notice wrapped. In English in
// every look; in Dutch and German in the dark and the light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "core/MotorKlant.h"
#include "models/model/GeinstalleerdeModellen.h"
#include "models/model/Stemmen.h"
#include "settings/model/OpslagKeuzes.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/ModellenSectie.h"
#include "settings/view/OpslagPagina.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

namespace {

using namespace Gallerij;
using Model = GeinstalleerdeModellen::Spraakmodel;

// What each scene puts on its page once it is made, and whether it has voices.
std::function<void(OpslagPagina&)> s_zet;
bool s_stemmen = false;

SchermScene opslagScene(const char* titel, const QString& taal, bool stemmen, std::function<void(OpslagPagina&)> zet)
{
    return {QString::fromLatin1(titel), [taal, stemmen, zet](SchermStaat& s) {
                zetTaal(taal);
                s.lade().zetAutoOpslaan(true);
                s_zet = zet;
                s_stemmen = stemmen;
            }};
}

const QList<Model> modellen{{"parakeet-tdt-0.6b", "Parakeet", 2300, true},
                            {"whisper-large-v3", "Whisper large v3", 1536, false},
                            {"whisper-base", "base", 141.6, false}};

// The engine's answer listing these models.
QJsonObject lijst(const QList<Model>& lijst, double totaal)
{
    QJsonArray uit;
    for (const Model& m : lijst)
        uit.append(QJsonObject{{"name", m.naam}, {"label", m.label}, {"size_mb", m.mb}, {"in_use", m.inGebruik}});
    return {{"models", uit}, {"total_mb", totaal}};
}

// Sends through an engine that takes the request and never answers it, so
// the request stays on its way.
void zonderAntwoord(const std::function<void()>& stuur)
{
    const QUrl eerder = motorBasisURL();
    zetMotorBasisURL(zwijgendeServer());
    stuur();
    zetMotorBasisURL(eerder);
}

QImage opslagBlad(const Look& look, qreal dpr, const QString& taal)
{
    // Voices of 385 MB on disk, as files that take no room; the removal's its own.
    QTemporaryDir stemmen;
    QTemporaryDir weg;
    for (const QTemporaryDir* map : {&stemmen, &weg})
        for (const QString& f : Stemmen::vereisteBestanden()) {
            QDir().mkpath(QFileInfo(map->filePath(f)).path());
            QFile bestand(map->filePath(f));
            if (bestand.open(QIODevice::WriteOnly))
                bestand.resize(385 * 1024 * 1024 / 4);
        }
    const QByteArray vorige = qgetenv("SUPERTONIC_CACHE_DIR");
    // No engine answers here: what each scene sets stays as it is.
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1")));

    const QList<SchermScene> scenes{
        opslagScene("Nothing set: the placeholder, \"ask\", no model list yet", taal, false, [](OpslagPagina&) {}),
        opslagScene("A long folder set, start-up choice changed and saved, models with one in use, the voices, a "
                    "removal on its way",
                    taal, true,
                    [](OpslagPagina& p) {
                        OpslagKeuzes& k = p.keuzes();
                        zonderAntwoord([&k] {
                            k.kiesMap(QStringLiteral("/home/operator/Documents/Theater de Kring/Seizoen 2026/Quillarn Showfiles"));
                        });
                        k.leesMapUitslag(MotorUitslag::genomen, false);
                        k.kiesOpstart(QStringLiteral("auto"));
                        k.leesOpstartUitslag(MotorUitslag::genomen);
                        GeinstalleerdeModellen& m = p.modellen()->model();
                        m.leesLijst(lijst(modellen, 3977.6));
                        // The engine has not answered the removal yet.
                        zonderAntwoord([&m] { m.verwijder(QStringLiteral("whisper-base"), QStringLiteral("base")); });
                    }),
        opslagScene("Both errors; nothing installed; a removal that failed", taal, false,
                    [](OpslagPagina& p) {
                        OpslagKeuzes& k = p.keuzes();
                        zonderAntwoord([&k] { k.kiesMap(QStringLiteral("relative/folder")); });
                        k.leesMapUitslag(MotorUitslag::geweigerd, false);
                        k.leesOpstartUitslag(MotorUitslag::geenAntwoord);
                        k.kiesOpstart(QStringLiteral("none"));
                        GeinstalleerdeModellen& m = p.modellen()->model();
                        m.leesLijst(lijst({}, 0));
                        m.leesVerwijderd({MotorUitslag::geweigerd, 409, QByteArrayLiteral(R"({"ok":false,"code":"in_gebruik"})")}, {});
                    }),
        opslagScene("A model removed, read-aloud voices still here", taal, true,
                    [](OpslagPagina& p) {
                        GeinstalleerdeModellen& m = p.modellen()->model();
                        m.leesLijst(lijst(modellen.mid(0, 2), 3836));
                        m.leesVerwijderd({MotorUitslag::genomen, 200, QByteArrayLiteral(R"({"ok":true})")}, QStringLiteral("base"));
                    }),
        opslagScene("The voices moved to the Trash: the notice wraps within the page", taal, true,
                    [weg = QFile::encodeName(weg.path())](OpslagPagina& p) {
                        GeinstalleerdeModellen& m = p.modellen()->model();
                        m.leesLijst(lijst(modellen.mid(0, 2), 3836));
                        // Once the shown page has found its voices: they go from a folder of
                        // their own, so the other scenes' pages, which look as they show, keep theirs.
                        auto* wacht = new QTimer(&p);
                        wacht->setInterval(10);
                        QObject::connect(wacht, &QTimer::timeout, &p, [&m, &p, wacht, weg] {
                            if (!p.isVisible() || !m.stemmenMB())
                                return;
                            wacht->stop();
                            const QByteArray gedeeld = qgetenv("SUPERTONIC_CACHE_DIR");
                            qputenv("SUPERTONIC_CACHE_DIR", weg);
                            m.verwijderStemmen();
                            qputenv("SUPERTONIC_CACHE_DIR", gedeeld);
                        });
                        wacht->start();
                    }),
    };
    SchermBlad b;
    b.titel = QStringLiteral("Storage page (%1)").arg(taal);
    zetTaal(taal);
    b.venster = QSize(ladePaginaBreedte(), 700);
    b.rustMs = 300;
    b.stemmenHub = zwijgendeServer();
    const QByteArray metStemmen = QFile::encodeName(stemmen.path());
    QTemporaryDir leeg;
    const QByteArray zonderStemmen = QFile::encodeName(leeg.filePath(QStringLiteral("stemmen")));
    qputenv("SUPERTONIC_CACHE_DIR", metStemmen);
    b.maak = [metStemmen, zonderStemmen](SchermStaat& s, QWidget* venster) {
        if (s_stemmen) {
            s.stemmen().start();
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        } else {
            // Busy counts as absent here, and the page's own look at the disk leaves it so:
            // asked for into a folder without voices, from a hub that never answers.
            qputenv("SUPERTONIC_CACHE_DIR", zonderStemmen);
            s.stemmen().controleer({});
            qputenv("SUPERTONIC_CACHE_DIR", metStemmen);
        }
        auto* pagina = new OpslagPagina({s.motor(), s.lade(), s.panelen(), s.stemmen(), s.instelZijde()}, venster);
        pagina->setGeometry(venster->rect());
        if (s_zet)
            s_zet(*pagina);
    };
    QImage uit = schermBlad(b, scenes, look, dpr);
    QThreadPool::globalInstance()->waitForDone();
    zetMotorBasisURL({});
    if (vorige.isNull())
        qunsetenv("SUPERTONIC_CACHE_DIR");
    else
        qputenv("SUPERTONIC_CACHE_DIR", vorige);
    return uit;
}

} // namespace

int opslagBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("opslag"), [](const Look& l, qreal dpr) { return opslagBlad(l, dpr, "en"); },
                          uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(opslagBlad(look, dpr, taal),
                            QDir(map).filePath(QStringLiteral("opslag-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)), uit))
                    return 1;
        }
    return 0;
}
