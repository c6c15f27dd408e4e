// The keyword tab as the display page shows it: one group with the flash off,
// three groups with presets under them, many groups, and a word the engine did
// not take, back off its card with the card saying so.

#include "Gallerij.h"
#include "Rust.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "look/Palet.h"
#include "look/ThemaStaat.h"
#include "settings/view/InstellingenLade.h"
#include "settings/view/TrefwoordenTab.h"
#include "state/SchermStaat.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>

#include <memory>

namespace {

using namespace Gallerij;

// What the drawer at its widest leaves for a tab beside the menu.
constexpr int tabBreedte = InstellingenLade::maxBreedte - InstellingenLade::menuBreedte;

// Paints the page colour behind the tab, as the image starts out transparent. The colour is read
// at each paint, so it follows the look then set.
class TrefwoordVel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ThemaStaat::gedeeld().tokens().pagina);
    }
};

// fullscreen is derived from the mode and not passed: "line" gives false, "screen" and "both" give
// true.
QJsonObject groep(qint64 id, const QString& naam, const QString& kleur, const QStringList& woorden, bool geluid,
                  bool flits, const QString& modus)
{
    return {{"id", id},        {"name", naam},   {"color", kleur},  {"words", QJsonArray::fromStringList(woorden)},
            {"sound", geluid}, {"flash", flits}, {"flashMode", modus}, {"fullscreen", modus != QLatin1String("line")}};
}

// Returns the first aantal groups; more than eight simply gives all eight. The whole list is built
// every time, so the palette needs at least ten colours even for one group. Group 5 is the bare
// case: no name, no words and a colour written out here.
QList<QJsonObject> groepen(int aantal)
{
    const QStringList& k = Palet::keuzeLijst();
    const QList<QJsonObject> alle{
        groep(1, "Cues", k[0], {"standby", "go", "cue 12", "house lights"}, true, true, "both"),
        groep(2, "Band", k[1], {"drums", "bass", "monitor mix"}, false, true, "line"),
        groep(3, "Veiligheid", k[2], {"brand", "evacuatie", "EHBO", "nooduitgang", "security"}, true, false,
              "screen"),
        groep(4, "Podium", k[3], {"decor", "trekken"}, true, true, "line"),
        groep(5, "", "#123456", {}, true, true, "line"),
        groep(6, "Regie", k[5], {"camera 1", "camera 2", "replay"}, true, true, "screen"),
        groep(7, "Artiesten", k[6], {"kleedkamer", "soundcheck"}, false, false, "line"),
        groep(8, "Catering", k[9], {"koffie"}, true, true, "both"),
    };
    return alle.mid(0, aantal);
}

// An engine that refuses the keywords and takes everything else.
NepServer& weigerendeMotor()
{
    // One server for all sheets, started on the first call only; the answers are set again on each
    // call.
    static NepServer server;
    static bool luistert = server.luister();
    (void)luistert;
    server.zetAntwoord(NepServer::Antwoord{200, QByteArray(R"({"ok":true})")});
    server.zetAntwoord("/keywords", NepServer::Antwoord{500, QByteArray(R"({"ok":false,"error":"disk full"})")});
    return server;
}

// aantal 0: the three groups, with a word refused on the first.
QImage trefwoordBlad(const Look& look, qreal dpr, const QString& taal, int aantal)
{
    // Remembered before aantal changes: from here on the refused case counts as three groups, and
    // so gets the presets as well.
    const bool weigering = aantal == 0;
    if (weigering)
        aantal = 3;
    // The state applies its own display settings to the theme; the look goes on after.
    SchermStaat staat;
    // Only the sheet with a single group turns the flash off.
    if (aantal == 1)
        staat.lade().weergave.vervang(QJsonObject{{"alertFlash", false}, {"flashIntensity", 0.75}, {"flashCount", 2}});
    zetLook(look);
    zetTaal(taal);
    staat.trefwoorden().trefwoordGroepenUitRuw(groepen(aantal));
    // The second preset is deliberately incomplete: it has no colour, and its words are a string
    // where the others have an array.
    if (aantal == 3)
        staat.trefwoorden().neemPresetsOver(QList<QJsonObject>{
            {{"id", 11}, {"name", "Band"}, {"words", QJsonArray{"drums", "bass"}}, {"color", "#B07C54"}},
            {{"id", 12}, {"name", "Zonder kleur"}, {"words", "geen lijst"}},
            {{"id", 13}, {"name", "Veiligheid en evacuatie"}, {"words", QJsonArray{"brand", "EHBO", "uitgang"}},
             {"color", "#EE6A6F"}},
        });
    if (weigering) {
        // The engine's address is shared by the whole program. It is put back only after the wait,
        // so that the request goes to the refusing server and later sheets do not.
        const QUrl eerder = motorBasisURL();
        zetMotorBasisURL(weigerendeMotor().basis());
        staat.trefwoorden().voegWoordToe(QStringLiteral("1"), QStringLiteral("Intermission"));
        // The refusal arrives through the event loop. The wait ends as soon as it is there, or
        // after 500 rounds of 10 ms, about five seconds; the sheet is then drawn without it.
        for (int i = 0; i < 500 && !staat.trefwoorden().woordWeigering.ongevolgd(); ++i)
            rust(10);
        klok().totStilstand();
        zetMotorBasisURL(eerder);
    }
    // Declared after staat, so the tab inside it is destroyed before the state it refers to.
    auto vel = std::make_unique<TrefwoordVel>();
    auto* rij = new QHBoxLayout(vel.get());
    rij->setContentsMargins(20, 10, 20, 10);
    auto* tab = new TrefwoordenTab(staat.trefwoorden(), staat.lade());
    tab->setFixedWidth(tabBreedte);
    rij->addWidget(tab, 0, Qt::AlignTop);
    rij->addStretch();
    vel->setAttribute(Qt::WA_DontShowOnScreen);
    // The height of 200 is provisional. Once the widget is shown and its events are handled, the
    // layout can tell the height it wants, and the second resize takes that. The 40 is the left
    // and right margin of 20 each.
    vel->resize(tabBreedte + 40, 200);
    vel->show();
    QCoreApplication::processEvents();
    const int hoogte = vel->sizeHint().height();
    vel->resize(tabBreedte + 40, hoogte);
    QCoreApplication::processEvents();
    QImage beeld(QSize(int((tabBreedte + 40) * dpr), int(hoogte * dpr)), QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(dpr);
    // A new QImage has undefined content, so it is cleared before anything is drawn on it.
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    vel->render(&p);
    return beeld;
}

} // namespace

// Twelve series, four cases in three languages, each handed to perLook; the first that fails ends
// the run with 1.
int trefwoordenBladen(const QString& map, QTextStream& uit)
{
    for (const char* taal : {"nl", "en", "de"}) {
        const QString code = QLatin1String(taal);
        // The number selects the case and the word goes into the file name; 0 stands for the
        // refused word, not for an empty tab.
        for (const auto& paar :
             {std::pair{1, "een"}, std::pair{3, "drie"}, std::pair{8, "veel"}, std::pair{0, "geweigerd"}}) {
            const int aantal = paar.first; // clang 14 captures no structured binding
            const char* naam = paar.second;
            const auto blad = [code, aantal](const Gallerij::Look& l, qreal dpr) {
                return trefwoordBlad(l, dpr, code, aantal);
            };
            if (Gallerij::perLook(map, QStringLiteral("trefwoorden-%1-%2").arg(QLatin1String(naam), code), blad, uit)
                != 0)
                return 1;
        }
    }
    return 0;
}
