// The audio page in the settings drawer: the list with a speaker that has no
// audio yet, the patch tab and the devices tab, each opened as the drawer
// opens it. In English in every look; in Dutch and German in the dark and the
// light look.

#include "Gallerij.h"
#include "SchermBlad.h"
#include "audio/model/AudioModel.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/model/LadeStaat.h"
#include "state/SchermStaat.h"

#include <QDir>
#include <QJsonArray>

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

SchermScene audioOp(const char* titel, const char* tab, const QString& taal)
{
    return {QString::fromLatin1(titel), [tab, taal](SchermStaat& s) {
                vulScherm(s, 8);
                naBoot();
                zetTaal(taal);
                QJsonObject config = s.motor().rawConfig.ongevolgd();
                config.insert("speakers", QJsonArray{paginaSpreker("Regie", 0), paginaSpreker("Licht", 1),
                                                     paginaSpreker("Geluid", 2), paginaSpreker("Anna", std::nullopt)});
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
    };
    SchermBlad b;
    b.titel = QStringLiteral("Audio page (%1)").arg(taal);
    b.venster = QSize(1040, 640);
    b.rustMs = 500;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        (new Hoofdscherm(s, AppFeiten{}, [] {}, venster))->setGeometry(venster->rect());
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
    for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("de")})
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
