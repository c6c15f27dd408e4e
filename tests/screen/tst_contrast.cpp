// Every text on the screens stands out from what lies behind it, in both
// looks: the texts Qt's own widgets draw from their palette, and the kit's
// text runs as they land in a paint of the window.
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
#include "transcript/view/BewaarPaneel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsEffect>
#include <QJsonArray>
#include <QLineEdit>
#include <QHash>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>
#include <typeinfo>

namespace tst_contrast {

using namespace std::chrono_literals;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The stored display settings with the look: the state puts its own on the theme as it is made.
QString weergave(bool licht)
{
    return licht ? QStringLiteral(R"({"theme":"light"})") : QStringLiteral(R"({"theme":"dark"})");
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

    EersteStart(const QJsonObject& scenario, bool licht)
    {
        motor.zetScenario(scenario);
        if (!motor.start())
            return;
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor.poort())));
        staat = std::make_unique<SchermStaat>(
            SchermStaat::Opties{false, QMap<QString, QString>{{QStringLiteral("qn_settings"), weergave(licht)}}});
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
    Scherm(bool welkom, bool licht)
        : SchermMetRegels({QStringLiteral("Stand by for cue 1"), QStringLiteral("Stand by for cue 2"),
                           QStringLiteral("Stand by for cue 3"), QStringLiteral("Stand by for cue 4")},
                          welkom, weergave(licht))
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

// The widgets whose painted text stands too close to what lies behind it,
// read from a paint of the window at twice its scale: behind it the colour
// most of the widget's box shows, the text the pixel that stands out most
// from that. A widget another layer covers, and one dimmed as disabled, are left out.
QStringList onleesbaarGetekend(QWidget* venster, int& gemeten, double minimum = 4.5)
{
    QList<QWidget*> tekstDragers;
    QHash<QWidget*, QString> teksten;
    for (QWidget* w : venster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(venster) || Toegang::modaalOver(w))
            continue;
        // Under another layer (the boot stage over the screen) nothing of it shows.
        const QWidget* boven = venster->childAt(w->mapTo(venster, w->rect().center()));
        if (boven && boven != w && !w->isAncestorOf(boven) && !boven->isAncestorOf(w))
            continue;
        bool uitgezet = false;
        for (QWidget* o = w; o && o != venster; o = o->parentWidget())
            uitgezet |= !o->isEnabled() || (o->graphicsEffect() && o->graphicsEffect()->isEnabled());
        if (uitgezet)
            continue;
        if (const QString t = tekentTekst(w); !t.isEmpty()) {
            tekstDragers << w;
            teksten.insert(w, t);
        }
    }
    QImage beeld(venster->size() * 2, QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(2);
    beeld.fill(Qt::black);
    venster->render(&beeld);
    QStringList uit;
    for (QWidget* w : std::as_const(tekstDragers)) {
        const QRect vak = QRect(w->mapTo(venster, QPoint()), w->size()).intersected(venster->rect());
        if (vak.isEmpty())
            continue;
        ++gemeten;
        const QRect pixels(vak.topLeft() * 2, vak.size() * 2);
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
        QRgb tekst = grond;
        for (auto it = tel.cbegin(); it != tel.cend(); ++it)
            if (const double c = contrast(QColor(it.key()), QColor(grond)); c > best) {
                best = c;
                tekst = it.key();
            }
        // A box of one colour shows no text at all (a button still to fade in).
        if (best > 1 && best < minimum)
            uit << QStringLiteral("%1 '%2': %3 on %4, %5:1")
                       .arg(QString::fromLatin1(typeid(*w).name()), teksten.value(w).left(40), QColor(tekst).name(),
                            QColor(grond).name())
                       .arg(best, 0, 'f', 2);
    }
    uit.removeDuplicates();
    return uit;
}

} // namespace

class TstContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ThemaStaat::gedeeld().zetLicht(false); }

    void schermen_data()
    {
        QTest::addColumn<bool>("licht");
        QTest::addColumn<int>("laag");
        QTest::addColumn<QString>("pagina");
        for (const bool licht : {false, true}) {
            const char* look = licht ? "light" : "dark";
            QTest::addRow("%s: main screen", look) << licht << int(Laag::hoofd) << QString();
            for (const MenuPlek& p : menuPaginas())
                QTest::addRow("%s: drawer, %s", look, p.id) << licht << int(Laag::lade) << QString::fromLatin1(p.id);
            QTest::addRow("%s: showfile window", look) << licht << int(Laag::showfiles) << QString();
            QTest::addRow("%s: dialog", look) << licht << int(Laag::dialoog) << QString();
            QTest::addRow("%s: boot screen", look) << licht << int(Laag::boot) << QString();
            QTest::addRow("%s: welcome card", look) << licht << int(Laag::welkom) << QString();
            QTest::addRow("%s: terms", look) << licht << int(Laag::akkoord) << QString();
            QTest::addRow("%s: first-run set-up", look) << licht << int(Laag::instel) << QString();
            QTest::addRow("%s: first-run set-up, a speaker named", look) << licht << int(Laag::instelBenoemd) << QString();
            QTest::addRow("%s: model download, choice", look) << licht << int(Laag::modelKeuze) << QString();
            QTest::addRow("%s: model download, under way", look) << licht << int(Laag::modelBezig) << QString();
            QTest::addRow("%s: model download, failed", look) << licht << int(Laag::modelFout) << QString();
        }
    }
    void schermen()
    {
        QFETCH(bool, licht);
        QFETCH(int, laag);
        QFETCH(QString, pagina);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        ThemaStaat::gedeeld().zetLicht(licht);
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
            start = std::make_unique<EersteStart>(QJsonObject{{"no_channels", true}}, licht);
            QVERIFY(start->scherm);
            venster = start->scherm.get();
        } else if (soort == Laag::modelKeuze || soort == Laag::modelBezig || soort == Laag::modelFout) {
            // A failure partway, or a download slow enough to be looked at under way.
            const QJsonObject voortgang = soort == Laag::modelFout
                ? QJsonObject{{"steps", 3}, {"every_ms", 20}, {"error", "Network is down"}, {"error_at", 2}}
                : QJsonObject{{"steps", 1000}, {"every_ms", 1000}};
            start = std::make_unique<EersteStart>(modellen(voortgang), licht);
            QVERIFY(start->scherm);
            venster = start->scherm.get();
        } else {
            s = std::make_unique<Scherm>(soort == Laag::welkom, licht);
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

        // The look the row is for, not the one a state put on.
        QCOMPARE(ThemaStaat::gedeeld().licht.ongevolgd(), licht);
        const QStringList palet = Leesbaar::onder(venster);
        QVERIFY2(palet.isEmpty(), qPrintable(palet.join(QStringLiteral("\n"))));
        int gemeten = 0;
        const QStringList runs = onleesbaarGetekend(venster, gemeten);
        QVERIFY2(runs.isEmpty(), qPrintable(runs.join(QStringLiteral("\n"))));
        QVERIFY(gemeten > 0);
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
        ThemaStaat::gedeeld().zetLicht(licht);
        Scherm s(false, licht);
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
