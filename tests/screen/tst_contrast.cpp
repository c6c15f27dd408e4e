// Every text on the screens stands out from what lies behind it, in both
// looks: the texts Qt's own widgets draw from their palette, and the kit's
// text runs as they land in a paint of the window.
#include "controls/view/Toegang.h"
#include "kit/Contrast.h"
#include "kit/Leesbaar.h"
#include "kit/Regelinvoer.h"
#include "kit/SchermMetRegels.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/TekstLijn.h"
#include "look/ThemaStaat.h"
#include "onboarding/view/AkkoordScherm.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/view/PaginaMenu.h"
#include "state/SchermStaat.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QHash>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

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

enum class Laag { hoofd, lade, showfiles, dialoog, boot, welkom, akkoord };

// The main screen over a state with a few lines.
struct Scherm : SchermMetRegels {
    explicit Scherm(bool welkom)
        : SchermMetRegels({QStringLiteral("Stand by for cue 1"), QStringLiteral("Stand by for cue 2"),
                           QStringLiteral("Stand by for cue 3"), QStringLiteral("Stand by for cue 4")},
                          welkom)
    {
    }
};

// Whether w paints a text of its own (its children left out), through the kit's text path.
bool tekentTekst(QWidget* w)
{
    if (w->size().isEmpty())
        return false;
    bool getekend = false;
    QImage beeld(w->size(), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    Getekend::zetLuisteraar([&getekend](const QString& t) { getekend = getekend || !t.trimmed().isEmpty(); });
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
        if (!uitgezet && tekentTekst(w))
            tekstDragers << w;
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
                       .arg(QString::fromLatin1(typeid(*w).name()), w->accessibleName().left(40), QColor(tekst).name(),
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
        if (soort == Laag::akkoord) {
            akkoord = std::make_unique<AkkoordScherm>([] {}, [] {});
            akkoord->resize(1180, 760);
            akkoord->show();
            venster = akkoord.get();
        } else {
            s = std::make_unique<Scherm>(soort == Laag::welkom);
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
        default:
            break;
        }
        if (s)
            s->verstrijk(1200);
        draai();

        const QStringList palet = Leesbaar::onder(venster);
        QVERIFY2(palet.isEmpty(), qPrintable(palet.join(QStringLiteral("\n"))));
        int gemeten = 0;
        const QStringList runs = onleesbaarGetekend(venster, gemeten);
        QVERIFY2(runs.isEmpty(), qPrintable(runs.join(QStringLiteral("\n"))));
        QVERIFY(gemeten > 0);
    }
};

QN_TEST_MAIN(TstContrast)
} // namespace tst_contrast
#include "tst_contrast.moc"
