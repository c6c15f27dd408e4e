// What the main window holds after a change of interface language: the same
// as a fresh paint of it, the transcript and a drawer's dimming included.
#include "kit/Beeldverschil.h"
#include "kit/HandKlok.h"
#include "kit/HandPlanner.h"
#include "kit/Regelinvoer.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/Hoofdscherm.h"
#include "settings/view/InstellingenLade.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "transcript/view/TranscriptFeed.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace tst_schermbeeld {

using namespace std::chrono_literals;

namespace {

void draai()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The main screen over a state with a few lines, on a planner and a clock the test moves.
struct Scherm {
    HandPlanner planner;
    HandKlok klok;
    TijdelijkeTaal taal{QStringLiteral("nl")};
    std::unique_ptr<SchermStaat> staat;
    std::unique_ptr<Hoofdscherm> scherm;

    Scherm()
    {
        staat = std::make_unique<SchermStaat>(SchermStaat::Opties{
            .overstapAan = false,
            .opslag = QMap<QString, QString>{{QStringLiteral("qn_tutorialDone"), QStringLiteral("1")}}});
        staat->motor().zetVerbinding(MotorStaat::Verbinding::verbonden);
        QList<TxRegel> regels;
        for (int i = 1; i <= 6; ++i) {
            TxRegel r;
            r.ch = QStringLiteral("ch1");
            r.text = QStringLiteral("Regel %1: stand by voor de volgende cue").arg(i);
            r.t = QStringLiteral("12:00:0%1").arg(i);
            r.rx = 1.7e12 + i * 1000;
            regels << r;
        }
        ontvangRegels(staat->transcript(), staat->ontvangst, regels);
        scherm = std::make_unique<Hoofdscherm>(*staat, AppFeiten{}, [] {}, nullptr);
        scherm->resize(1180, 760);
        scherm->show();
        draai();
    }
    ~Scherm()
    {
        scherm.reset();
        staat.reset();
    }

    // Both clocks on together, a frame at a time, with the turns of the event loop between.
    void verstrijk(int ms)
    {
        for (int t = 0; t < ms; t += 16) {
            planner.verstrijk(16ms);
            klok.verstrijk(16);
            draai();
        }
    }

    TranscriptFeed* feed() const { return scherm->findChild<TranscriptFeed*>(); }
};

// Pixels where what the window holds differs plainly from a fresh paint of it,
// within vak (the whole window without one).
int oudePixels(QWidget* venster, QRect vak = {})
{
    const QImage getoond = *static_cast<QImage*>(venster->backingStore()->paintDevice());
    const QImage vers = venster->grab().toImage().convertToFormat(getoond.format());
    if (getoond.size() != vers.size())
        return -1;
    const qreal dpr = getoond.devicePixelRatio();
    const QRect gebied = vak.isNull() ? getoond.rect()
                                      : QRect((QPointF(vak.topLeft()) * dpr).toPoint(), (QSizeF(vak.size()) * dpr).toSize());
    int oud = 0;
    for (int y = gebied.top(); y <= gebied.bottom(); ++y)
        for (int x = gebied.left(); x <= gebied.right(); ++x)
            if (kanaalVerschil(getoond.pixel(x, y), vers.pixel(x, y)) > 24)
                ++oud;
    return oud;
}

} // namespace

class TstSchermbeeld : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A switch of the interface language leaves the transcript on screen, and a
    // drawer open over the screen dims it in one shade throughout.
    void naTaalwissel_data()
    {
        QTest::addColumn<bool>("lade");
        QTest::newRow("the transcript") << false;
        QTest::newRow("under the open drawer") << true;
    }
    void naTaalwissel()
    {
        QFETCH(bool, lade);
        // The top bar's clock stands still: a second passing between two paints is no stale pixel.
        const auto terug = qScopeGuard([bron = Klok::nu()] { Klok::nu() = bron; });
        Klok::nu() = [] { return QDateTime(QDate(2026, 12, 16), QTime(20, 15, 30)); };
        Scherm s;
        QVERIFY(QTest::qWaitForWindowExposed(s.scherm.get()));
        TranscriptFeed* feed = s.feed();
        QVERIFY(feed);
        QTRY_COMPARE(feed->rijen().regels().size(), 6);
        if (lade) {
            s.staat->opdrachten().openInstellingen(LadePagina::systeem);
            s.verstrijk(600);
            QVERIFY(s.scherm->lade() && s.scherm->lade()->getoond());
        }
        s.verstrijk(600);
        QCOMPARE(oudePixels(s.scherm.get()), 0);

        TaalStaat::gedeeld().zetUi(QStringLiteral("en"));
        // The columns are typed anew after the switch; then all stands still.
        s.verstrijk(1500);
        const QRect rijen(feed->viewport()->mapTo(s.scherm.get(), QPoint()), feed->viewport()->size());
        if (!lade)
            QCOMPARE(oudePixels(s.scherm.get(), rijen), 0);
        QCOMPARE(oudePixels(s.scherm.get()), 0);
    }
};

QN_TEST_MAIN(TstSchermbeeld)
} // namespace tst_schermbeeld
#include "tst_schermbeeld.moc"
