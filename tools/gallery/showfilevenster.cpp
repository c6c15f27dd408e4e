// The showfile window over the main screen: empty, a few showfiles in folders
// with one chosen, a long list, the overwrite prompt, a name being checked,
// the move chooser of a folder per venue at its end and both delete
// questions. In English in every look; in Dutch and German in the dark and
// the light look.

#include "core/MotorKlant.h"
#include "Gallerij.h"
#include "SchermBlad.h"
#include "screen/view/Hoofdscherm.h"
#include "showfiles/view/ShowfileVenster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>

namespace {

using namespace Gallerij;

// What a scene does to its window once it is mounted.
QHash<const SchermStaat*, std::function<void(SFVensterStaat&)>>& naMontage()
{
    static QHash<const SchermStaat*, std::function<void(SFVensterStaat&)>> h;
    return h;
}

// What a scene does to the window's widgets once they are laid out.
QHash<const SchermStaat*, std::function<void(ShowfileVenster&)>>& naIndeling()
{
    static QHash<const SchermStaat*, std::function<void(ShowfileVenster&)>> h;
    return h;
}

// An engine whose configuration is in and that never answers: a save sent to
// it stays on its way for as long as the page is made.
struct TragerMotor : ShowfileOmgeving {
    // Goes with the application, not after it.
    QTcpServer* stil = new QTcpServer(QCoreApplication::instance());
    InstelSchrijver* eenSchrijver = new InstelSchrijver(QCoreApplication::instance());
    TragerMotor() { stil->listen(QHostAddress::LocalHost); }
    InstelSchrijver* schrijver() override { return eenSchrijver; }
    Sessie showfileSessie() const override { return {}; }
    bool heeftMotorConfig() const override { return true; }
    qint64 nuInMs() const override { return 1773519247000; }
    QMap<QString, QString> opslagInhoud() const override { return {}; }
    void bewaar(const QString&, const std::optional<QString>&) override {}
};

// Saves over "Matinee" from the bar, and the save stays on its way.
void bewaarBlijftOnderweg(SFVensterStaat& v)
{
    static TragerMotor motor;
    const QUrl eerder = motorBasisURL();
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.stil->serverPort())));
    v.showfiles().zetOmgeving(&motor);
    v.typNaam(QStringLiteral("Matinee"));
    v.opslaan();
    v.vervang();
    zetMotorBasisURL(eerder);
}

// Saves "Matinee" into Tour; the engine's listing, asked whether the name is
// free there, never answers, and the main folder is chosen meanwhile.
void controleBlijftOnderweg(SFVensterStaat& v)
{
    static TragerMotor motor;
    const QUrl eerder = motorBasisURL();
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.stil->serverPort())));
    v.showfiles().zetOmgeving(&motor);
    v.kiesMap(QStringLiteral("Tour"));
    v.typNaam(QStringLiteral("Matinee"));
    v.opslaan();
    v.kiesMap(SFVensterStaat::geen());
    zetMotorBasisURL(eerder);
}

QJsonObject showfile(const QString& naam, const QString& map, qint64 op, bool vol)
{
    const QString pad = (map.isEmpty() ? QString() : map + QLatin1Char('/')) + naam + QStringLiteral(".qnshow");
    QJsonObject o{{"name", naam}, {"savedAt", QJsonValue(op)}, {"path", pad}};
    if (!map.isEmpty())
        o.insert("folder", map);
    o.insert("id", o.value("path"));
    o.insert("audio", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Regie"}}, QJsonObject{{"name", "Licht"}},
                                                          QJsonObject{{"name", "Geluid"}}}}});
    o.insert("vocab", QJsonArray{"cue", "standby"});
    if (vol) {
        o.insert("markeringen", QJsonArray{QJsonObject{{"words", QJsonArray{"go"}}}});
        o.insert("weergave", QJsonObject{{"fontSize", 18}});
        o.insert("routing", QJsonArray{QJsonObject{{"name", "FOH"}, {"send", true}}});
        o.insert("mac_name", "Regietafel");
    }
    return o;
}

QList<Showfile> enkele()
{
    const qint64 t = 1773519247000; // 14 March 2026
    return {Showfile(showfile("Première", "Tour", t, true)), Showfile(showfile("Doorloop", "Tour/Dag 1", t - 86'400'000, false)),
            Showfile(showfile("Generale", "Tour/Dag 1", t - 2 * 86'400'000, true)),
            Showfile(showfile("Matinee", "", t - 5 * 86'400'000, false)),
            Showfile(showfile("Autosave", "", t - 60'000, true))};
}

// A showfile in each of 40 venues.
QList<Showfile> perZaal()
{
    QList<Showfile> uit;
    for (int i = 1; i <= 40; ++i) {
        const QString zaal = QStringLiteral("Zaal %1").arg(i, 2, 10, QLatin1Char('0'));
        uit.append(Showfile(showfile(QStringLiteral("Voorstelling %1").arg(i), zaal, 1773519247000 - qint64(i) * 86'400'000,
                                     i % 2 == 0)));
    }
    return uit;
}

SchermScene scene(const char* titel, const QString& taal, QList<Showfile> lijst,
                  std::function<void(SFVensterStaat&)> daarna = {},
                  std::function<void(ShowfileVenster&)> opgemaakt = {})
{
    return {QString::fromLatin1(titel), [taal, lijst, daarna, opgemaakt](SchermStaat& s) {
                vulScherm(s, 12);
                naBoot();
                zetTaal(taal);
                QJsonArray presets;
                for (const Showfile& f : lijst)
                    presets.append(f.ruw());
                s.showfiles().pasLijstToe(
                    QJsonObject{{"presets", presets}, {"dir", QStringLiteral("/home/regie/Showfiles")}});
                s.showfiles().openVenster();
                if (daarna)
                    naMontage().insert(&s, daarna);
                if (opgemaakt)
                    naIndeling().insert(&s, opgemaakt);
            }};
}

QImage blad(const Look& look, qreal dpr, const QString& taal)
{
    QList<Showfile> veel;
    for (int i = 0; i < 2000; ++i)
        veel.append(Showfile(showfile(QStringLiteral("Voorstelling %1").arg(i + 1), QStringLiteral("Seizoen %1").arg(i % 50),
                                      1773519247000 - qint64(i) * 3'600'000, i % 3 == 0)));
    const QList<SchermScene> scenes{
        scene("No showfiles yet", taal, {}),
        scene("A few in folders, one chosen, its move chooser open", taal, enkele(),
              [](SFVensterStaat& v) {
                  v.selecteer(v.showfiles().showfiles.ongevolgd().value(0));
                  v.wisselVerplaats(v.geselecteerd.ongevolgd().value_or(QString()));
              }),
        scene("2 000 showfiles in 50 folders, one chosen", taal, veel,
              [](SFVensterStaat& v) { v.selecteer(v.showfiles().showfiles.ongevolgd().value(3)); }),
        scene("The overwrite prompt in a folder", taal, enkele(),
              [](SFVensterStaat& v) {
                  v.kiesMap(QStringLiteral("Tour/Dag 1"));
                  v.typNaam(QStringLiteral("generale"));
                  // "Generale" lies in that folder: Save asks whether to replace it.
                  v.opslaan();
                  v.openNieuweMap();
              }),
        scene("A long name and folder, an unnamed speaker, a save on its way", taal,
              [] {
                  QJsonObject lang = showfile(QStringLiteral("Première van de voorjaarstournee in de grote zaal, met orkest"),
                                              QStringLiteral("Tour/Voorjaar 2026/Schouwburg aan de haven"),
                                              1773519247000, true);
                  lang.insert("audio", QJsonObject{{"speakers", QJsonArray{QJsonObject{{"name", "Regie"}}, QJsonObject{},
                                                                           QJsonObject{{"name", "Licht"}}}}});
                  QList<Showfile> l = enkele();
                  l.prepend(Showfile(lang));
                  return l;
              }(),
              [](SFVensterStaat& v) {
                  v.selecteer(v.showfiles().showfiles.ongevolgd().value(0));
                  bewaarBlijftOnderweg(v);
                  // Typed while the save runs: the bar keeps it.
                  v.typNaam(QStringLiteral("Matinee 2"));
              }),
        scene("A name checked for Tour, the main folder chosen meanwhile", taal, enkele(), controleBlijftOnderweg),
        scene("A new folder named \"..\": the field marked, the footer says why", taal, enkele(),
              [](SFVensterStaat& v) {
                  v.kiesMap(QStringLiteral("Tour"));
                  v.openNieuweMap();
                  v.typNieuweMap(QStringLiteral(".."));
                  v.maakMap(QStringLiteral(".."));
              }),
        scene("A folder per venue: the move chooser scrolled to its end", taal, perZaal(),
              [](SFVensterStaat& v) {
                  v.kiesMap(QStringLiteral("Zaal 30"));
                  const Showfile s = v.zichtbaar().value(0);
                  v.selecteer(s);
                  v.wisselVerplaats(s.id());
              },
              [](ShowfileVenster& w) {
                  auto* chips = w.detail() ? w.detail()->findChild<QWidget*>(QStringLiteral("verplaatsChips")) : nullptr;
                  for (QWidget* o = chips; o; o = o->parentWidget())
                      if (auto* scroll = qobject_cast<QScrollArea*>(o)) {
                          // The page settles over several layout passes: each range it takes
                          // puts the view at its end, whenever the passes run.
                          QScrollBar* balk = scroll->verticalScrollBar();
                          QObject::connect(balk, &QScrollBar::rangeChanged, balk,
                                           [balk](int, int hoogste) { balk->setValue(hoogste); });
                          balk->setValue(balk->maximum());
                          break;
                      }
              }),
        scene("Deleting a showfile", taal, enkele(),
              [](SFVensterStaat& v) { v.vraagVerwijder(QStringLiteral("Matinee.qnshow")); }),
        scene("Deleting a folder", taal, enkele(),
              [](SFVensterStaat& v) {
                  v.toonMelding({{}, Teksten::tekst("showfiles.bestaatAl"), true});
                  v.vraagMapWeg(QStringLiteral("Tour/Dag 1"));
              }),
    };
    SchermBlad b;
    b.titel = QStringLiteral("Showfile window (%1)").arg(taal);
    // The window at its minimum: the detail column at its shortest.
    b.venster = Hoofdscherm::kleinsteMaat;
    b.rustMs = 500;
    b.maak = [](SchermStaat& s, QWidget* venster) {
        auto* scherm = new Hoofdscherm(s, AppFeiten{}, [] {}, venster);
        scherm->setGeometry(venster->rect());
        QCoreApplication::processEvents();
        if (auto* w = dynamic_cast<ShowfileVenster*>(scherm->showfileVenster())) {
            if (const auto f = naMontage().take(&s))
                f(w->stand());
            if (const auto f = naIndeling().take(&s)) {
                QCoreApplication::processEvents();
                f(*w);
            }
        }
    };
    QImage uit = schermBlad(b, scenes, look, dpr);
    naMontage().clear();
    naIndeling().clear();
    return uit;
}

} // namespace

int showfileVensterBladen(const QString& map, QTextStream& uit)
{
    if (Gallerij::perLook(map, QStringLiteral("showfilevenster"),
                          [](const Look& l, qreal dpr) { return blad(l, dpr, "en"); }, uit)
        != 0)
        return 1;
    for (const QString& taal : ookInTalen({QStringLiteral("nl"), QStringLiteral("de")}))
        for (const Look& look : looks()) {
            if (look.hc || look.cvd || look.opstart)
                continue;
            for (qreal dpr : {1.0, 2.0})
                if (!bewaar(blad(look, dpr, taal),
                            QDir(map).filePath(
                                QStringLiteral("showfilevenster-%1-%2@%3x.png").arg(taal, look.naam).arg(dpr)),
                            uit))
                    return 1;
        }
    zetTaal(QStringLiteral("en"));
    return 0;
}
