// What the main window holds after a change of interface language: the same
// as a fresh paint of it, the transcript and a drawer's dimming included.
#include "kit/Beeldverschil.h"
#include "kit/Regelinvoer.h"
#include "kit/SchermMetRegels.h"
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

struct NlEerst {
    TijdelijkeTaal taal{QStringLiteral("nl")};
};

// The main screen in Dutch over a state with a few lines.
struct Scherm : NlEerst, SchermMetRegels {
    Scherm()
        : SchermMetRegels([] {
            QStringList regels;
            for (int i = 1; i <= 6; ++i)
                regels << QStringLiteral("Regel %1: stand by voor de volgende cue").arg(i);
            return regels;
        }())
    {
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
