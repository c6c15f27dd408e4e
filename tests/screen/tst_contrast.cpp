// Every text on the screens stands out from what lies behind it, in every
// look: the texts Qt's own widgets draw from their palette, and the kit's
// text runs as they land in a paint of the window, the buttons' also under
// the pointer and held down.
#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "controls/view/SFInvoer.h"
#include "controls/view/Toegang.h"
#include "core/MotorKlant.h"
#include "kit/Contrast.h"
#include "kit/Leesbaar.h"
#include "kit/Regelinvoer.h"
#include "kit/SchermMetRegels.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/Vind.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "onboarding/view/AkkoordScherm.h"
#include "onboarding/view/Instelscherm.h"
#include "onboarding/view/SetupRij.h"
#include "screen/view/Hoofdscherm.h"
#include "screen/view/ModelDownloadScherm.h"
#include "settings/view/OpslagPagina.h"
#include "settings/view/PaginaMenu.h"
#include "settings/view/WoordenschatPagina.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/BewaarPaneel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsEffect>
#include <QJsonArray>
#include <QLineEdit>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <typeinfo>

namespace tst_contrast {

using namespace std::chrono_literals;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A look as the operator picks it in the display settings.
struct Look {
    const char* naam;
    bool licht = false;
    bool hc = false;
    bool cvd = false;
};

// The stored display settings with the look: the state puts its own on the theme as it is made.
QString weergave(const Look& look)
{
    return QStringLiteral(R"({"theme":"%1","highContrast":%2,"colorblind":%3})")
        .arg(look.licht ? QStringLiteral("light") : QStringLiteral("dark"),
             look.hc ? QStringLiteral("true") : QStringLiteral("false"),
             look.cvd ? QStringLiteral("true") : QStringLiteral("false"));
}

const Look looks[] = {
    {"dark"},
    {"light", true},
    {"dark colour-blind", false, false, true},
    {"light colour-blind", true, false, true},
    {"dark high contrast", false, true},
    {"light high contrast", true, true},
    {"light high contrast colour-blind", true, true, true},
};

void zetLook(const Look& look)
{
    ThemaStaat& t = ThemaStaat::gedeeld();
    t.zetLicht(look.licht);
    t.zetHc(look.hc);
    t.zetCvd(look.cvd);
}

enum class Laag { hoofd, lade, showfiles, dialoog, boot, welkom, akkoord, instel, instelBenoemd, modelKeuze, modelBezig, modelFout };

// The file dialogs the screens open, each as the program asks for it.
enum class Bestand { bewaren, importeren, map };

// The main screen over the stand-in engine, as a first start finds it: no
// channels yet (the set-up), or no speech model yet (the download screen).
struct EersteStart {
    StandIn motor;
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    EersteStart(const QJsonObject& scenario, const Look& look)
    {
        motor.zetScenario(scenario);
        // The engine as an English-speaking operator left it: the interface
        // follows the engine's language, and its own is Dutch.
        QDir().mkpath(motor.configMap());
        QFile config(motor.configBestand());
        if (!config.open(QIODevice::WriteOnly) || config.write(R"({"lang":"en"})") < 0)
            return;
        config.close();
        if (!motor.start())
            return;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        staat = std::make_unique<SchermStaat>(
            SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_settings"), weergave(look)}}});
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {}, nullptr);
        scherm->resize(1180, 760);
        scherm->show();
        staat->start();
    }
    ~EersteStart()
    {
        scherm.reset();
        if (staat)
            staat->stop();
        staat.reset();
        zetMotorBasisURL({});
    }
};

QJsonObject modellen(const QJsonObject& voortgang)
{
    return QJsonObject{{"models", QJsonObject{{"ready", QJsonArray{}}, {"apple", true}, {"apple_available", false},
                                              {"progress", voortgang}}}};
}

// The main screen over a state with a few lines.
struct Scherm : SchermMetRegels {
    Scherm(bool welkom, const Look& look)
        : SchermMetRegels({QStringLiteral("Stand by for cue 1"), QStringLiteral("Stand by for cue 2"),
                           QStringLiteral("Stand by for cue 3"), QStringLiteral("Stand by for cue 4")},
                          welkom, weergave(look))
    {
    }
};

// The text w paints of its own (its children left out) through the kit's text path; empty when none.
QString tekentTekst(QWidget* w)
{
    if (w->size().isEmpty())
        return {};
    QString getekend;
    QImage beeld(w->size(), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    Getekend::zetLuisteraar([&getekend](const QString& t) {
        if (getekend.isEmpty())
            getekend = t.trimmed();
    });
    w->render(&beeld, {}, {}, QWidget::RenderFlags());
    Getekend::zetLuisteraar({});
    return getekend;
}

// Whether w shows on the window as it stands: visible, under no other layer,
// and not dimmed as disabled.
bool zichtbaar(QWidget* venster, QWidget* w)
{
    if (!w->isVisibleTo(venster) || Toegang::modaalOver(w))
        return false;
    // Under another layer (the boot stage over the screen) nothing of it shows.
    const QWidget* boven = venster->childAt(w->mapTo(venster, w->rect().center()));
    if (boven && boven != w && !w->isAncestorOf(boven) && !boven->isAncestorOf(w))
        return false;
    for (QWidget* o = w; o && o != venster; o = o->parentWidget())
        if (!o->isEnabled() || (o->graphicsEffect() && o->graphicsEffect()->isEnabled()))
            return false;
    return true;
}

// The box of w in the window, cut to the window.
QRect vakIn(QWidget* venster, QWidget* w)
{
    return QRect(w->mapTo(venster, QPoint()), w->size()).intersected(venster->rect());
}

// The window at twice its scale, or the part of it in vak.
QImage beeldVan(QWidget* venster, const QRect& vak)
{
    QImage beeld(vak.size() * 2, QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(2);
    beeld.fill(Qt::black);
    venster->render(&beeld, {}, QRegion(vak));
    return beeld;
}

// A paint of one widget's text: behind it the colour most of its box shows,
// the text the pixel that stands out most from that. A box of one colour
// shows no text at all (a button still to fade in): that is empty.
std::optional<QString> teZwak(const QImage& beeld, const QRect& pixels, QWidget* w, const QString& tekst,
                              double minimum)
{
    QHash<QRgb, int> tel;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++tel[beeld.pixel(x, y)];
    QRgb grond = 0;
    int meest = -1;
    for (auto it = tel.cbegin(); it != tel.cend(); ++it)
        if (it.value() > meest) {
            meest = it.value();
            grond = it.key();
        }
    double best = 1;
    QRgb voor = grond;
    for (auto it = tel.cbegin(); it != tel.cend(); ++it)
        if (const double c = contrast(QColor(it.key()), QColor(grond)); c > best) {
            best = c;
            voor = it.key();
        }
    if (best <= 1 || best >= minimum)
        return std::nullopt;
    return QStringLiteral("%1 '%2': %3 on %4, %5:1")
        .arg(QString::fromLatin1(typeid(*w).name()), tekst.left(40), QColor(voor).name(), QColor(grond).name())
        .arg(best, 0, 'f', 2);
}

// The widgets whose painted text stands too close to what lies behind it,
// read from a paint of the window at twice its scale. A widget another layer
// covers, and one dimmed as disabled, are left out.
QStringList onleesbaarGetekend(QWidget* venster, int& gemeten, double minimum = 4.5)
{
    QList<std::pair<QWidget*, QString>> dragers;
    for (QWidget* w : venster->findChildren<QWidget*>())
        if (zichtbaar(venster, w))
            if (const QString t = tekentTekst(w); !t.isEmpty())
                dragers.append({w, t});
    const QImage beeld = beeldVan(venster, venster->rect());
    QStringList uit;
    for (const auto& [w, tekst] : std::as_const(dragers)) {
        const QRect vak = vakIn(venster, w);
        if (vak.isEmpty())
            continue;
        ++gemeten;
        if (const auto fout = teZwak(beeld, QRect(vak.topLeft() * 2, vak.size() * 2), w, tekst, minimum))
            uit << *fout;
    }
    uit.removeDuplicates();
    return uit;
}

// The kit's buttons with a label, each with the pointer moved onto it through
// the window and then held down on it, measured as they then look: a hover
// or press fill must leave the label readable. verder moves the
// screen's clocks on a frame. The press is let go off the button, so nothing runs.
QStringList onleesbaarOnderMuis(QWidget* venster, const std::function<void()>& verder, int& gemeten,
                                double minimum = 4.5)
{
    QList<std::pair<QPointer<Knop>, QString>> knoppen;
    for (Knop* k : alle<Knop>(venster))
        if (zichtbaar(venster, k))
            if (const QString t = tekentTekst(k); !t.isEmpty())
                knoppen.append({k, t});
    QStringList uit;
    const QPoint weg(venster->width() - 1, venster->height() - 1);
    for (const auto& [k, tekst] : std::as_const(knoppen)) {
        // The one before may have moved or hidden it.
        if (!k || !zichtbaar(venster, k))
            continue;
        const QRect vak = vakIn(venster, k);
        const QPoint midden = vak.center();
        // Where the pointer cannot reach it (scrolled partly out of sight), it cannot hover either.
        const QWidget* onder = venster->childAt(midden);
        if (onder != k && !k->isAncestorOf(onder))
            continue;
        QTest::mouseMove(venster, midden);
        const bool erop = QTest::qWaitFor([&] {
            verder();
            return k && k->zweeft() && (k->stijl().zweefDuur <= 0 || k->zweefDeel() >= 1);
        });
        if (!k)
            continue;
        if (!erop) {
            if (!Omgeving::geenHover(k))
                uit << QStringLiteral("'%1' did not take the pointer").arg(tekst);
            continue;
        }
        ++gemeten;
        const QRect pixels(QPoint(), vak.size() * 2);
        if (const auto fout = teZwak(beeldVan(venster, vak), pixels, k, tekst, minimum))
            uit << QStringLiteral("hovered ") + *fout;
        // Pressed through the window, so the press reaches what lies under the pointer.
        QWindow* raam = venster->windowHandle();
        QTest::mousePress(raam, Qt::LeftButton, {}, midden);
        if (!k)
            continue;
        // A menu button opens its menu on the press and has no pressed look.
        KeuzePopup* menu = KeuzePopup::huidig();
        if (menu && menu->bron() == k.data())
            menu->sluit();
        else if (!k->isDown())
            uit << QStringLiteral("'%1' did not take the press").arg(tekst);
        else if (const auto fout = teZwak(beeldVan(venster, vak), pixels, k, tekst, minimum))
            uit << QStringLiteral("pressed ") + *fout;
        QTest::mouseMove(raam, weg);
        QTest::mouseRelease(raam, Qt::LeftButton, {}, weg);
        if (k && k->isDown())
            uit << QStringLiteral("'%1' stayed down after the press was let go").arg(tekst);
    }
    QTest::mouseMove(venster, weg);
    uit.removeDuplicates();
    return uit;
}

} // namespace

class TstContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { zetLook({"dark"}); }

    // Every screen in the dark and the light look; the screens that show status
    // colours in the colour-blind and high-contrast looks too. In the light looks
    // the boot screen and the download under way show the start-up look over
    // dark surfaces.
    void schermen_data()
    {
        QTest::addColumn<int>("lookNr");
        QTest::addColumn<int>("laag");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<bool>("opstartLook");
        for (int nr = 0; nr < int(std::size(looks)); ++nr) {
            const Look& look = looks[nr];
            const char* n = look.naam;
            const bool alles = !look.hc && !look.cvd;
            const auto rij = [n, nr, licht = look.licht](const char* scherm, Laag laag, bool opstart = false) {
                QTest::addRow("%s: %s", n, scherm) << nr << int(laag) << QString() << (licht && opstart);
            };
            rij("main screen", Laag::hoofd);
            if (alles) {
                for (const MenuPlek& p : menuPaginas())
                    QTest::addRow("%s: drawer, %s", n, p.id)
                        << nr << int(Laag::lade) << QString::fromLatin1(p.id) << false;
                rij("showfile window", Laag::showfiles);
                rij("dialog", Laag::dialoog);
                rij("welcome card", Laag::welkom);
                rij("terms", Laag::akkoord);
            }
            rij("boot screen", Laag::boot, true);
            rij("first-run set-up", Laag::instel);
            rij("first-run set-up, a speaker named", Laag::instelBenoemd);
            rij("model download, choice", Laag::modelKeuze);
            rij("model download, under way", Laag::modelBezig, true);
            rij("model download, failed", Laag::modelFout);
        }
    }
    void schermen()
    {
        QFETCH(int, lookNr);
        const Look& look = looks[lookNr];
        QFETCH(int, laag);
        QFETCH(QString, pagina);
        QFETCH(bool, opstartLook);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        zetLook(look);
        const Laag soort = Laag(laag);

        QWidget* venster = nullptr;
        std::unique_ptr<AkkoordScherm> akkoord;
        std::unique_ptr<Scherm> s;
        std::unique_ptr<EersteStart> start;
        if (soort == Laag::akkoord) {
            akkoord = std::make_unique<AkkoordScherm>([] {}, [] {});
            akkoord->resize(1180, 760);
            akkoord->show();
            venster = akkoord.get();
        } else if (soort == Laag::instel || soort == Laag::instelBenoemd) {
            start = std::make_unique<EersteStart>(QJsonObject{{"no_channels", true}}, look);
            QVERIFY(start->scherm);
            venster = start->scherm.get();
        } else if (soort == Laag::modelKeuze || soort == Laag::modelBezig || soort == Laag::modelFout) {
            // A failure partway, or a download slow enough to be looked at under way.
            const QJsonObject voortgang = soort == Laag::modelFout
                ? QJsonObject{{"steps", 3}, {"every_ms", 20}, {"error", "Network is down"}, {"error_at", 2}}
                : QJsonObject{{"steps", 1000}, {"every_ms", 1000}};
            start = std::make_unique<EersteStart>(modellen(voortgang), look);
            QVERIFY(start->scherm);
            venster = start->scherm.get();
        } else {
            s = std::make_unique<Scherm>(soort == Laag::welkom, look);
            venster = s->scherm.get();
        }
        QVERIFY(QTest::qWaitForWindowExposed(venster));
        switch (soort) {
        case Laag::lade:
            s->staat->opdrachten().openInstellingen(LadePagina::systeem);
            s->staat->lade().kiesInstellingenPagina(pagina);
            break;
        case Laag::showfiles:
            s->staat->showfiles().openVenster();
            break;
        case Laag::dialoog:
            s->staat->panelen().meldOntbrekendeApparaten(
                QList<PanelenStaat::OntbrekendApparaat>{{"MOTU 828", {"FOH"}}});
            break;
        case Laag::boot:
            s->staat->opstart().bootOpnieuw();
            break;
        case Laag::instel:
        case Laag::instelBenoemd: {
            const auto scherm = [&] { return eerste<Instelscherm>(venster); };
            QTRY_VERIFY_WITH_TIMEOUT(scherm() && scherm()->isVisible() && scherm()->rijen().size() == 1, ruimeWacht);
            if (soort == Laag::instelBenoemd) {
                auto* veld = eerste<QLineEdit>(scherm()->rijen().first()->naamVeld());
                QVERIFY(veld);
                veld->setFocus();
                QTest::keyClicks(veld, QStringLiteral("Drums"));
                QTRY_VERIFY(scherm()->geenAudio()->isVisible());
            }
            break;
        }
        case Laag::modelKeuze:
        case Laag::modelBezig:
        case Laag::modelFout: {
            const auto scherm = [&] { return eerste<ModelDownloadScherm>(venster); };
            QTRY_VERIFY_WITH_TIMEOUT(scherm() && scherm()->isVisible() && !scherm()->kaarten().isEmpty(), ruimeWacht);
            if (soort == Laag::modelKeuze)
                break;
            QTest::mouseClick(scherm()->knop(), Qt::LeftButton);
            if (soort == Laag::modelBezig)
                QTRY_VERIFY_WITH_TIMEOUT(scherm()->stage()->isVisible(), ruimeWacht);
            else
                QTRY_VERIFY_WITH_TIMEOUT(scherm()->foutVak()->isVisible(), ruimeWacht);
            break;
        }
        default:
            break;
        }
        if (s)
            s->verstrijk(1200);
        draai();

        // The language and the look the row is for, not the ones a state put on.
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
        const ThemaStaat& thema = ThemaStaat::gedeeld();
        QCOMPARE(thema.licht.ongevolgd(), look.licht);
        QCOMPARE(thema.hc.ongevolgd(), look.hc);
        QCOMPARE(thema.cvd.ongevolgd(), look.cvd);
        QCOMPARE(&thema.tokens() != &thema.palet(), opstartLook);
        const QStringList palet = Leesbaar::onder(venster);
        QVERIFY2(palet.isEmpty(), qPrintable(palet.join(QStringLiteral("\n"))));
        int gemeten = 0;
        const QStringList runs = onleesbaarGetekend(venster, gemeten);
        QVERIFY2(runs.isEmpty(), qPrintable(runs.join(QStringLiteral("\n"))));
        QVERIFY(gemeten > 0);

        // The main screen's clocks are the test's: they move a frame at a time.
        std::function<void()> verder = [] {};
        if (SchermMetRegels* m = s.get())
            verder = [m] { m->verstrijk(16); };
        const QStringList onderMuis = onleesbaarOnderMuis(venster, verder, gemeten);
        QVERIFY2(onderMuis.isEmpty(), qPrintable(onderMuis.join(QStringLiteral("\n"))));
    }

    // The file dialogs are Qt's own over the screen in either look: their texts
    // on the palette they open with.
    void bestandsdialogen_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<int>("soort");
        for (const bool licht : {false, true}) {
            const char* look = licht ? "light" : "dark";
            QTest::addRow("%s: save a transcript", look) << licht << int(Bestand::bewaren);
            QTest::addRow("%s: import vocabulary", look) << licht << int(Bestand::importeren);
            QTest::addRow("%s: choose a folder", look) << licht << int(Bestand::map);
        }
    }
    void bestandsdialogen()
    {
        QFETCH(bool, licht);
        QFETCH(int, soort);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        const Look look{licht ? "light" : "dark", licht};
        zetLook(look);
        Scherm s(false, look);
        QVERIFY(QTest::qWaitForWindowExposed(s.scherm.get()));
        QCOMPARE(ThemaStaat::gedeeld().licht.ongevolgd(), licht);

        // Two of them wait in a loop of their own: the dialog is read and closed from inside it.
        QStringList fout;
        int gezien = 0;
        QTimer kijker;
        kijker.setInterval(10);
        connect(&kijker, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QFileDialog*>(w);
                if (!d || !d->isVisible())
                    continue;
                ++gezien;
                QVERIFY(!d->findChildren<QAbstractItemView*>().isEmpty());
                fout += Leesbaar::onder(d);
                d->reject();
            }
        });
        kijker.start();
        switch (Bestand(soort)) {
        case Bestand::bewaren:
            BewaarPaneel::huidig().vraag(QStringLiteral("Show.txt"), s.scherm.get(), [](std::optional<QString>) {});
            break;
        case Bestand::importeren:
            (void)WoordenschatPagina::bestandsvragen().open(s.scherm.get());
            break;
        case Bestand::map:
            (void)OpslagPagina::mapVraag()(s.scherm.get(), QDir::homePath());
            break;
        }
        QTRY_COMPARE(gezien, 1);
        QVERIFY2(fout.isEmpty(), qPrintable(fout.join(QStringLiteral("\n"))));
    }
};

QN_TEST_MAIN(TstContrast)
} // namespace tst_contrast
#include "tst_contrast.moc"
