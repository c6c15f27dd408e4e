// The banner stack as a stand-in engine would raise it: microphone denied, the
// engine failed to load with 3.27 GB free, a restart required, an audio device
// gone and one dropped computer; above it the two app notices and the settings that
// could not be saved on a full disk; and the engine's banners once it did not
// take a retry or a restart. From the real widgets.

#include "Gallerij.h"
#include "kit/HandPlanner.h"
#include "kit/LanInvoer.h"
#include "kit/NepServer.h"
#include "core/MotorKlant.h"
#include "core/MotorStaat.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "peers/model/PeerVerbindingen.h"
#include "platform/Schrijfplek.h"
#include "core/SchermOpslag.h"
#include "screen/view/AppMeldingen.h"
#include "screen/view/BalkChroom.h"
#include "screen/view/Balken.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/HoofdschermDelen.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

using namespace Gallerij;

std::unique_ptr<SchermStaat> nieuweStaat()
{
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    const QDateTime nu = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    s->nu = [nu] { return nu; };
    s->verwerkGebeurtenis({{"type", "mic"}, {"status", "denied"}});
    s->verwerkGebeurtenis({{"type", "engine"}, {"state", "error"}, {"reason", "load_failed"}, {"free_gb", 3.27}});
    s->verwerkGebeurtenis({{"type", "config"}, {"restart_required", true}});
    s->verwerkGebeurtenis({{"type", "perf"}, {"state", "device_unavailable"}});
    LanInvoer::meld(s->lan(), {.peers = QList<QJsonObject>{{{"id", "studiob"}, {"name", "Studio B"}, {"connected", false}}}});
    LanInvoer::meld(s->lan(), {.hosts = QList<QJsonObject>{{{"id", "studiob"}, {"name", "Studio B"}, {"addr", "10.0.0.7"}}}});
    LanInvoer::valWeg(s->lan(), s->nu, {{"studiob", nu.addSecs(-65)}});
    {
        // Both hosts' streams are refused; the notice names them a second later.
        HandPlanner planner;
        PeerVerbindingen peers(s->lan());
        peers.toeval = [] { return 1.0; };
        for (const auto& [id, naam] : {std::pair{"studiob", "Studio B"}, std::pair{"zaal", "Zaal"}})
            peers.peerMislukt(s->lan().neemPeerHostOp(id, "10.0.0.7", "t", naam));
        planner.verstrijk(SchermTijden{}.verlorenMelding);
    }
    return s;
}

// The engine's banners after it did not take Retry and Restart now: both are
// asked of a server that answers every request with 500.
std::unique_ptr<SchermStaat> geweigerdeStaat()
{
    static NepServer weigeraar;
    static const bool luistert = [] {
        weigeraar.zetAntwoord({.status = 500, .body = R"({"ok":false})"});
        return weigeraar.luister();
    }();
    auto s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
    s->verwerkGebeurtenis({{"type", "engine"}, {"state", "error"}, {"reason", "load_failed"}});
    s->verwerkGebeurtenis({{"type", "config"}, {"restart_required", true}});
    if (!luistert)
        return s;
    const QUrl was = motorBasisURL();
    zetMotorBasisURL(weigeraar.basis());
    s->motor().herlaad();
    s->motor().herstart();
    QDeadlineTimer tijd(5000);
    while (!(s->motor().herlaadGeweigerd().ongevolgd() && s->motor().herstartGeweigerd().ongevolgd()) && !tijd.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    zetMotorBasisURL(was);
    return s;
}

Balken* stapel(SchermStaat& s, bool meldingen, qreal venster, QWidget* bord)
{
    AppFeiten feiten;
    feiten.vanSchijfkopie = meldingen;
    feiten.vorigeKeerOnverwacht = meldingen;
    auto* b = new Balken(HoofdschermDelen::balken(s), feiten, bord);
    b->zetVensterBreedte(venster);
    return b;
}

// One stack in its own language, drawn at once: the language is the whole program's.
void tekenStapel(QPainter& p, Balken* stapel, QWidget& bord)
{
    bord.show();
    QApplication::processEvents();
    // Settle the entry transitions: the picture is of banners that have arrived.
    for (BalkOvergang* o : bord.findChildren<BalkOvergang*>())
        o->rondAf();
    QApplication::processEvents();
    bord.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    Q_UNUSED(stapel);
}

// A save of the store on a full disk, made as the platform's test seam makes
// one; taken off the list again when the sheet is drawn.
struct VolleSchijf {
    const QString pad = QDir::temp().filePath(QStringLiteral("gallerij-scherm-opslag.json"));
    VolleSchijf()
    {
        Schrijfplek::zetStoringVoorTest([](Schrijfplek::Stap s) { return s == Schrijfplek::Stap::schrijven ? ENOSPC : 0; });
        Schrijfplek::schrijfEigen(pad, "{}", {});
        Schrijfplek::zetStoringVoorTest({});
    }
    ~VolleSchijf() { Schrijfplek::vergeetEigen(pad); }
};

// A sound settings program on PATH while the page is drawn, so the microphone
// banner shows its button whatever this machine has; nothing starts it.
struct Geluidsmenger {
    QTemporaryDir map;
    QByteArray oudPad = qgetenv("PATH");
    Geluidsmenger()
    {
        QFile f(QDir(map.path()).filePath(QStringLiteral("pavucontrol")));
        if (f.open(QIODevice::WriteOnly)) {
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(map.path()));
    }
    ~Geluidsmenger() { qputenv("PATH", oudPad); }
};

QImage blad(const Look& look, qreal dpr)
{
    VolleSchijf vol;
    Geluidsmenger menger;
    std::vector<std::unique_ptr<SchermStaat>> staten;
    staten.push_back(nieuweStaat());
    staten.push_back(nieuweStaat());
    staten.push_back(geweigerdeStaat());
    zetLook(look);

    const int w = int(breedte - 2 * marge);
    zetTaal(QStringLiteral("en"));
    QWidget engelsBord;
    engelsBord.setAttribute(Qt::WA_DontShowOnScreen);
    engelsBord.setAttribute(Qt::WA_TranslucentBackground);
    Balken* engels = stapel(*staten[0], true, 1200, &engelsBord);
    zetTaal(QStringLiteral("nl"));
    QWidget nederlandsBord;
    nederlandsBord.setAttribute(Qt::WA_DontShowOnScreen);
    nederlandsBord.setAttribute(Qt::WA_TranslucentBackground);
    Balken* nederlands = stapel(*staten[1], false, 900, &nederlandsBord);
    zetTaal(QStringLiteral("fr"));
    QWidget geweigerdBord;
    geweigerdBord.setAttribute(Qt::WA_DontShowOnScreen);
    geweigerdBord.setAttribute(Qt::WA_TranslucentBackground);
    Balken* geweigerd = stapel(*staten[2], false, 1200, &geweigerdBord);
    zetTaal(QStringLiteral("en"));
    const int h1 = engels->heightForWidth(w);
    zetTaal(QStringLiteral("nl"));
    const int h2 = nederlands->heightForWidth(w);
    zetTaal(QStringLiteral("fr"));
    const int h3 = geweigerd->heightForWidth(w);
    const qreal hoogte = 68 + 3 * 58 + h1 + 20 + h2 + 20 + h3 + 40;
    engelsBord.resize(int(breedte), int(hoogte));
    nederlandsBord.resize(int(breedte), int(hoogte));
    geweigerdBord.resize(int(breedte), int(hoogte));

    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Banner stack: ") + look.naam, QStringLiteral("Device pixel ratio %1").arg(dpr));
    y = kop(p, y, QStringLiteral("English, window 1200: app notices, not saved, mic, engine, restart + audio fault, dropped Mac, lost Macs"));
    engels->setGeometry(QRect(int(marge), int(y), w, h1));
    y += h1 + 20;
    y = kop(p, y, QStringLiteral("Dutch, window 900 (icon reconnect), no app notices, not saved"));
    nederlands->setGeometry(QRect(int(marge), int(y), w, h2));
    y += h2 + 20;
    y = kop(p, y, QStringLiteral("French, window 1200: the engine did not take Retry and Restart now"));
    geweigerd->setGeometry(QRect(int(marge), int(y), w, h3));

    zetTaal(QStringLiteral("en"));
    tekenStapel(p, engels, engelsBord);
    zetTaal(QStringLiteral("nl"));
    tekenStapel(p, nederlands, nederlandsBord);
    zetTaal(QStringLiteral("fr"));
    tekenStapel(p, geweigerd, geweigerdBord);
    return beeld;
}

// The notice that the screen settings were reset at this start, alone at the
// top of the stack: after two starts that ended early, and for an unusable
// store, each with where its copy is; and when no copy could be kept. And the
// notice that they were kept, after starts that stopped opening the window.
QImage opzijBlad(const Look& look, qreal dpr)
{
    using R = SchermOpslag::Opzij::Reden;
    const QString kopie = QStringLiteral("/home/regie/.local/share/Quillarn Chat/scherm-opslag.corrupt-20260501-201500.json");
    struct Geval {
        QString kop;
        QString taal;
        std::optional<SchermOpslag::Opzij> opzij;
    };
    const std::vector<Geval> gevallen{
        {QStringLiteral("English: two starts ended before their first frame"), QStringLiteral("en"), SchermOpslag::Opzij{R::startsMislukt, kopie}},
        {QStringLiteral("Dutch: the store could not be used"), QStringLiteral("nl"), SchermOpslag::Opzij{R::onbruikbaar, kopie}},
        {QStringLiteral("English: no copy could be kept"), QStringLiteral("en"), SchermOpslag::Opzij{R::onbruikbaar, QString()}},
        {QStringLiteral("English: starts stopped opening the window, settings kept"), QStringLiteral("en"), std::nullopt},
        {QStringLiteral("Dutch: starts stopped opening the window, settings kept"), QStringLiteral("nl"), std::nullopt},
        {QStringLiteral("French: starts stopped opening the window, settings kept"), QStringLiteral("fr"), std::nullopt},
    };
    // The states first: a new state applies its own look.
    std::vector<std::unique_ptr<SchermStaat>> staten;
    for (std::size_t i = 0; i < gevallen.size(); ++i)
        staten.push_back(std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}}));
    zetLook(look);
    const int w = int(breedte - 2 * marge);
    std::vector<std::unique_ptr<QWidget>> borden;
    std::vector<Balken*> stapels;
    std::vector<int> hoogten;
    qreal hoogte = 68 + 40;
    for (std::size_t i = 0; i < gevallen.size(); ++i) {
        const Geval& g = gevallen[i];
        zetTaal(g.taal);
        auto bord = std::make_unique<QWidget>();
        bord->setAttribute(Qt::WA_DontShowOnScreen);
        bord->setAttribute(Qt::WA_TranslucentBackground);
        AppFeiten feiten;
        feiten.opslagOpzij = g.opzij;
        feiten.opslagBewaard = !g.opzij;
        auto* b = new Balken(HoofdschermDelen::balken(*staten[i]), feiten, bord.get());
        b->zetVensterBreedte(1000);
        stapels.push_back(b);
        hoogten.push_back(b->heightForWidth(w));
        hoogte += 58 + hoogten.back() + 20;
        borden.push_back(std::move(bord));
    }

    QImage beeld = leegBlad(hoogte, dpr);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    qreal y = bladTitel(p, QStringLiteral("Screen settings reset at start: ") + look.naam,
                        QStringLiteral("Device pixel ratio %1").arg(dpr));
    for (std::size_t i = 0; i < gevallen.size(); ++i) {
        y = kop(p, y, gevallen[i].kop);
        borden[i]->resize(int(breedte), int(hoogte));
        stapels[i]->setGeometry(QRect(int(marge), int(y), w, hoogten[i]));
        zetTaal(gevallen[i].taal);
        tekenStapel(p, stapels[i], *borden[i]);
        y += hoogten[i] + 20;
    }
    return beeld;
}

} // namespace

int balkenBladen(const QString& map, QTextStream& uit)
{
    if (perLook(map, QStringLiteral("balken"), blad, uit) != 0)
        return 1;
    return perLook(map, QStringLiteral("opslag-opzij"), opzijBlad, uit);
}
