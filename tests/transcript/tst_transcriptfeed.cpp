#include "FeedProef.h"
#include "controls/view/Sluier.h"
#include "controls/view/TourDoel.h"
#include "controls/view/WebScroll.h"
#include "kit/Beeldverschil.h"
#include "kit/HandKlok.h"
#include "kit/HandFeed.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/ThemaStaat.h"
#include "observation/Waarneming.h"
#include "transcript/model/Feed.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/model/OnderaanVolger.h"
#include "transcript/view/TranscriptFeed.h"
#include "transcript/view/TranscriptFeedDelen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace tst_transcriptfeed {

using FeedProef::regel;

// Rows in one plain look: every line under the same label.
struct EenLook : TranscriptFeed::Bron {
    Waarneming::Veld<bool> autoscroll{true};

    TranscriptFeed::Kader kader() override
    {
        TranscriptFeed::Kader k;
        k.autoscroll = autoscroll();
        return k;
    }
    bool lookGewijzigd() override { return false; }
    TranscriptRegelWeergave regelRij(const TxRegel& r) override
    {
        TranscriptRegelWeergave w;
        w.regel = r;
        w.naam = QStringLiteral("REGIE");
        w.naamKleur = Qt::red;
        w.puntKleur = Qt::red;
        w.opmaak = FeedOpmaak::uit(Weergave::Waarden());
        return w;
    }
    ChatRij::Weergave chatRij(const ChatBericht& b) override
    {
        ChatRij::Weergave w;
        w.bericht = b;
        w.naam = QStringLiteral("FOH");
        w.accent = Qt::blue;
        w.opmaak = FeedOpmaak::uit(Weergave::Waarden());
        return w;
    }
};

// Rows whose text size is a field the test sets: a new size is a new look. Lines
// saying "cue" are keyword hits.
struct GrootteLook : EenLook {
    Waarneming::Veld<qreal> grootte{17};
    qreal gelezen = 0;

    bool lookGewijzigd() override { return std::exchange(gelezen, grootte()) != gelezen; }
    TranscriptRegelWeergave regelRij(const TxRegel& r) override
    {
        TranscriptRegelWeergave w = EenLook::regelRij(r);
        w.opmaak.tekstGrootte = gelezen;
        w.groepen = {TrefwoordGroep{.naam = QStringLiteral("Cues"), .kleur = {}, .woorden = {QStringLiteral("cue")}}};
        return w;
    }
};

// A transcript of plain lines and the feed model over it, without the screen state,
// and a feed pane over that.
struct Opstelling {
    HandPlanner planner;
    HandFeed model;
    Waarneming::LijstVeld<TxRegel>& tx = model.tx;
    EenLook look;
    // The rows' and the scrolls' clock: frames as on the screen, time moved by hand.
    HandKlok klok;
    RegelToestanden toestanden;
    TranscriptFeed feed{model.feed, look, toestanden};

    explicit Opstelling(qint64 aantal, HandKlok::Beelden beelden = HandKlok::Beelden::vanzelf)
        : klok(1.8e12, beelden)
    {
        tx = FeedProef::regels(aantal);
        // Away from the pointer: a hovered row fades on a clock that stands still here.
        feed.setGeometry(200, 200, 600, 400);
        feed.show();
    }

    void voegToe(qint64 id) { tx.voegToe(regel(id)); }

    // A line just spoken: its words are revealed one by one.
    void voegToeNieuw(qint64 id)
    {
        TxRegel r = regel(id);
        r.isNew = true;
        tx.voegToe(r);
    }

    // Waits until no frame is pending: every change so far is laid out and painted.
    bool rust()
    {
        const bool klaar = QTest::qWaitFor([&] { return !feed.framePlanned(); }, 5000);
        QCoreApplication::processEvents();
        return klaar && !feed.framePlanned();
    }

    // Waits until line `id` is the last row and laid out.
    bool toont(qint64 id)
    {
        return QTest::qWaitFor(
                   [&] {
                       const QList<TranscriptRegelWeergave>& regels = feed.rijen().regels();
                       return !regels.isEmpty() && regels.constLast().regel.id == id;
                   },
                   5000)
               && rust();
    }

    QImage beeld(qreal dpr)
    {
        QImage uit(feed.viewport()->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        uit.setDevicePixelRatio(dpr);
        feed.viewport()->render(&uit);
        return uit;
    }

    // As the store does once full: the oldest line goes as the new one comes.
    void voegToeAanVol(qint64 id)
    {
        tx.voegToe(regel(id));
        tx.verwijderVooraan(1);
    }

    int einde() const { return feed.verticalScrollBar()->maximum(); }

    // Moves the clock, and the planner with it, and waits for the frame that follows.
    void verstrijk(double ms)
    {
        klok.zetNu(klok.nu() + ms);
        QSignalSpy frame(&feed, &TranscriptFeed::bijgewerkt);
        planner.verstrijk(std::chrono::milliseconds(qint64(std::ceil(ms))));
        QVERIFY(frame.wait(5000));
    }
    // Waits for the feed to settle after a change: its next frame.
    // Waits for the first frame that shows line `id` last.
    bool wachtOpRegel(qint64 id)
    {
        // What each frame showed when it ended; the loop may run on before the wait returns.
        QList<qint64> laatste;
        const auto verbinding = QObject::connect(&feed, &TranscriptFeed::bijgewerkt, &feed, [&] {
            laatste.append(feed.rijen().regels().isEmpty() ? -1 : feed.rijen().regels().constLast().regel.id);
        });
        QSignalSpy spy(&feed, &TranscriptFeed::bijgewerkt);
        while (!laatste.contains(id) && spy.wait(5000)) {
        }
        QObject::disconnect(verbinding);
        return laatste.contains(id);
    }

    QList<qint64> ids() const
    {
        QList<qint64> uit;
        for (const TranscriptRegelWeergave& w : feed.rijen().regels())
            uit.append(w.regel.id);
        return uit;
    }
};

// Gathers what a widget it watches paints.
struct VerfGebied : QObject {
    QRegion gebied;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            gebied += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// The frame the tour finds under "regel", in the feed's coordinates.
std::optional<QRect> regelVakVanTour(const TranscriptFeed& feed)
{
    const QMap<QString, QRect> doelen = TourDoel::verzamel(&feed, &feed);
    const auto i = doelen.constFind(QStringLiteral("regel"));
    return i == doelen.cend() ? std::nullopt : std::optional<QRect>(*i);
}

// Where line row i is drawn, in the feed's coordinates.
QRect rijVak(TranscriptFeed& feed, qsizetype i)
{
    const QRect vak = feed.regelVak(i);
    return QRect(feed.viewport()->mapTo(&feed, vak.topLeft()), vak.size());
}

QList<qint64> reeks(qint64 van, qint64 tot)
{
    QList<qint64> uit;
    for (qint64 i = van; i <= tot; ++i)
        uit.append(i);
    return uit;
}

// Where row i's copy button lies, in the feed's coordinates (its window's).
QPoint kopieerPlek(TranscriptFeed& feed, const RegelToestanden& toestanden, qsizetype i)
{
    const TranscriptRegelWeergave& w = feed.rijen().regels().at(i);
    RegelZetsels zetsels;
    const qreal breedte = feed.viewport()->width() - 2 * TranscriptFeed::zijRand;
    const auto indeling = w.indeling(breedte, w.zetsel(breedte, toestanden.van(w.regel.id), zetsels));
    const QPointF inZicht =
        indeling.kopieer.center()
        + QPointF(TranscriptFeed::zijRand,
                  feed.indeling().rijTop(i) + TranscriptFeed::bovenRand - feed.indeling().positie());
    return feed.viewport()->mapTo(&feed, inZicht.toPoint());
}


class TstTranscriptFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onderaanVolger_data()
    {
        using M = OnderaanVolger::Maat;
        QTest::addColumn<bool>("begin");
        QTest::addColumn<M>("oud");
        QTest::addColumn<M>("nieuw");
        QTest::addColumn<bool>("onderaan");
        QTest::addColumn<bool>("groei");
        // Content 1000 high, 400 visible: the end is at 600.
        QTest::newRow("groeit 30") << true << M{1000, 600, 400} << M{1030, 600, 400} << true << true;
        QTest::newRow("groeit 0.5") << true << M{1000, 600, 400} << M{1000.5, 600, 400} << true << false;
        QTest::newRow("groeit ver buiten beeld") << true << M{1000, 600, 400} << M{1500, 600, 400} << true << true;
        QTest::newRow("30 omhoog") << true << M{1000, 600, 400} << M{1000, 570, 400} << true << false;
        QTest::newRow("40 omhoog") << true << M{1000, 600, 400} << M{1000, 560, 400} << false << false;
        QTest::newRow("terug binnen 40") << false << M{1000, 500, 400} << M{1000, 561, 400} << true << false;
        QTest::newRow("groei en 2 omhoog") << true << M{1000, 600, 400} << M{1100, 598, 400} << false << false;
        QTest::newRow("groei en halve punt omhoog") << true << M{1000, 600, 400} << M{1100, 599.5, 400} << true
                                                    << true;
        QTest::newRow("weg blijft weg bij groei") << false << M{1000, 400, 400} << M{1100, 400, 400} << false
                                                  << false;
    }
    void onderaanVolger()
    {
        QFETCH(bool, begin);
        QFETCH(OnderaanVolger::Maat, oud);
        QFETCH(OnderaanVolger::Maat, nieuw);
        QFETCH(bool, onderaan);
        QFETCH(bool, groei);
        bool vlag = begin;
        int schrijf = 0;
        int groeiKeer = 0;
        OnderaanVolger v({[&]() -> const bool& { return vlag; },
                          [&](bool b) {
                              vlag = b;
                              ++schrijf;
                          }},
                         [&] { ++groeiKeer; });
        v.meld(oud);
        vlag = begin;
        groeiKeer = 0;
        schrijf = 0;
        v.meld(nieuw);
        QCOMPARE(vlag, onderaan);
        QCOMPARE(groeiKeer > 0, groei);
        // Written only when it changes.
        QCOMPARE(schrijf, onderaan != begin ? 1 : 0);
    }

    void lettersKlaarVoorDeEersteRegel()
    {
        // The fonts of a look are made before its first row: rows of every kind
        // painted after it make none of their own, also once the text size changed.
        HandFeed model;
        GrootteLook look;
        HandKlok klok{1.8e12, HandKlok::Beelden::vanzelf};
        RegelToestanden toestanden;
        TranscriptFeed feed{model.feed, look, toestanden};
        feed.setGeometry(200, 200, 600, 400);
        feed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&feed));
        qint64 id = 0;
        // Sizes no other test uses, so only these rows could make their fonts.
        for (const qreal grootte : {21.5, 23.5}) {
            // No rows to lay out in the new size but the ones that come after it.
            model.tx = QList<TxRegel>{};
            QTRY_VERIFY(feed.rijen().regels().isEmpty());
            look.grootte = grootte;
            QTRY_COMPARE(look.gelezen, grootte);
            QTRY_VERIFY(!feed.framePlanned());
            const QString maat = QStringLiteral("-%1-").arg(grootte);
            const auto vanDezeMaat = [&] {
                QStringList uit = Letter::voorraad().filter(maat);
                uit.sort();
                return uit;
            };
            const QStringList voor = vanDezeMaat();
            QVERIFY(!voor.isEmpty());

            TxRegel gewoon = regel(++id);
            TxRegel treffer = regel(++id);
            treffer.text = QStringLiteral("Go cue 12");
            TxRegel vertaald = regel(++id);
            vertaald.translated = true;
            vertaald.orig = QStringLiteral("Ga cue 12");
            TxRegel open = regel(++id);
            open.interim = true;
            open.text = QStringLiteral("Standby cue 13 en");
            open.committed = QStringLiteral("Standby cue");
            model.tx = QList<TxRegel>{gewoon, treffer, vertaald, open};
            QTRY_COMPARE(feed.rijen().regels().size(), 4);
            QCOMPARE(feed.rijen().regels().constFirst().regel.id, gewoon.id);
            QTRY_VERIFY(!feed.framePlanned());
            feed.grab();
            QCOMPARE(vanDezeMaat(), voor);
        }
    }

    // Under a veil the rows take on its colour as they are drawn, and end as the
    // veil laid over them would leave them: rows of every kind, at 1x and 2x, under
    // the veil's own shadow too, and where a widget in the list cuts the paint in two.
    void gedimdZoalsOnderSluier()
    {
        // Rows of every kind; one is the search's current hit.
        struct ZoekLook : GrootteLook {
            qint64 zoek = -1;
            TranscriptRegelWeergave regelRij(const TxRegel& r) override
            {
                TranscriptRegelWeergave w = GrootteLook::regelRij(r);
                w.zoekActief = r.id == zoek;
                w.opmaak.sprekerPunt = true;
                return w;
            }
        };
        QWidget houder;
        houder.setGeometry(200, 200, 600, 400);
        HandFeed model;
        ZoekLook look;
        HandKlok klok{1.8e12, HandKlok::Beelden::vanzelf};
        RegelToestanden toestanden;
        TranscriptFeed feed{model.feed, look, toestanden};
        feed.setParent(&houder);
        feed.setGeometry(houder.rect());
        // Rows enough to scroll, so the thumb shows.
        QList<TxRegel> lijst;
        for (qint64 id = 1; id <= 20; ++id)
            lijst.append(regel(id));
        TxRegel gewoon = regel(21);
        TxRegel treffer = regel(22);
        treffer.text = QStringLiteral("Go cue 12 and the lights follow on the next count");
        treffer.kwColor = QStringLiteral("#E5484D");
        TxRegel vertaald = regel(23);
        vertaald.translated = true;
        vertaald.orig = QStringLiteral("Ga cue 12");
        TxRegel gezocht = regel(24);
        look.zoek = gezocht.id;
        TxRegel open = regel(25);
        open.interim = true;
        open.text = QStringLiteral("Standby cue 13 en");
        open.committed = QStringLiteral("Standby cue");
        lijst << gewoon << treffer << vertaald << gezocht << open;
        model.tx = lijst;
        // A hovered row shows its copy button once its fade has run; the open line shows its cursor.
        toestanden.zetZweeft(gewoon.id, true);
        klok.zetNu(klok.nu() + 2000);
        if (!toestanden.cursorAan())
            klok.zetNu(klok.nu() + RegelToestanden::totCursorWissel(klok.nu()) + 1);
        QVERIFY(toestanden.cursorAan());
        houder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&houder));
        QTRY_COMPARE(feed.rijen().regels().size(), 25);
        QTRY_VERIFY(!feed.framePlanned());

        const QColor sluier(0, 0, 0, 140);
        const auto beeld = [&](qreal dpr) {
            QImage uit(houder.size() * dpr, QImage::Format_RGB32);
            uit.setDevicePixelRatio(dpr);
            houder.render(&uit);
            return uit;
        };
        const QImage zonder[] = {beeld(1), beeld(2)};
        // A widget in the list, which dims itself, cuts the rows' paint in two.
        QWidget kind(feed.viewport());
        kind.setGeometry(200, 230, 180, 140);
        kind.show();
        // The veil draws its colour where nothing under it dims itself, and a shadow of its own.
        struct Dek : QWidget {
            using QWidget::QWidget;
            QRect schaduw{120, 100, 300, 150};
            void paintEvent(QPaintEvent* e) override
            {
                QPainter p(this);
                for (const QRect& r : e->region() - Sluier::gedimdOnder(this))
                    p.fillRect(r, QColor(0, 0, 0, 140));
                p.fillRect(schaduw, QColor(0, 0, 0, 60));
            }
        } dek(&houder);
        dek.setGeometry(houder.rect());
        Sluier::leg(&dek, sluier, [&dek] { return QRegion(dek.schaduw); });
        dek.show();
        QTRY_VERIFY(Sluier::onder(feed.viewport()));
        QVERIFY(!Sluier::dimDeel(feed.viewport()).gebied.isEmpty());
        for (int i = 0; i < 2; ++i) {
            QImage verwacht = zonder[i];
            QPainter verf(&verwacht);
            verf.fillRect(verwacht.rect(), sluier);
            verf.fillRect(dek.schaduw, QColor(0, 0, 0, 60));
            verf.end();
            const int verschil = grootsteVerschil(beeld(i + 1), verwacht);
            // A colour covered before or after its edge is blended rounds apart by a shade or two.
            QVERIFY2(verschil <= 3, qPrintable(QStringLiteral("%1x: %2").arg(i + 1).arg(verschil)));
        }
    }

    void tekentAlleenZichtbareRijen_data()
    {
        QTest::addColumn<double>("plek"); // fraction of the scroll range
        QTest::newRow("begin") << 0.0;
        QTest::newRow("midden") << 0.5;
        QTest::newRow("einde") << 1.0;
    }
    void tekentAlleenZichtbareRijen()
    {
        QFETCH(double, plek);
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_COMPARE(o.feed.rijen().regels().size(), Feed::vensterRegels);
        o.feed.zetExtra(1000);
        QTRY_COMPARE(o.feed.rijen().regels().size(), 1000);
        // The frame that lays out all 1000, not an earlier one of the window alone.
        QTRY_VERIFY(o.feed.rijen().aantal() == 1000 && !o.feed.framePlanned());

        const int verven = o.feed.schilder().aantalVerven();
        o.feed.zetPositie(o.feed.verticalScrollBar()->maximum() * plek);
        o.feed.viewport()->update(); // also where the position did not change
        QTRY_VERIFY(o.feed.schilder().aantalVerven() > verven);

        // Painted: exactly the rows whose box meets the visible band, in order.
        const qreal boven = o.feed.indeling().positie() - TranscriptFeed::bovenRand;
        const qreal onder = boven + o.feed.viewport()->height();
        QList<qint64> verwacht;
        for (qsizetype i = 0; i < o.feed.rijen().regels().size(); ++i) {
            const qreal top = o.feed.indeling().rijTop(i);
            const qreal bodem = i + 1 < o.feed.rijen().regels().size() ? o.feed.indeling().rijTop(i + 1) : top + 1;
            if (bodem > boven && top < onder)
                verwacht.append(o.feed.rijen().regels().at(i).regel.id);
        }
        QVERIFY(!verwacht.isEmpty());
        QVERIFY(verwacht.size() < 40);
        QCOMPARE(o.feed.schilder().laatstGetekend(), verwacht);
    }

    // More lines than three screens, scrolled half way back: the rows assistive
    // technology finds in sight lie one under the other; a press dragged out
    // past the window's bottom edge and let go there leaves no row hovered and
    // copies nothing; then a click on row k's copy button copies line k.
    void langeFeedDoorHetVenster()
    {
        Opstelling o(120);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(120));
        QVERIFY(o.einde() > 3 * o.feed.viewport()->height());
        o.feed.zetPositie(o.einde() / 2);
        QVERIFY(o.rust());

        QAccessibleInterface* lijst = QAccessible::queryAccessibleInterface(o.feed.viewport());
        QVERIFY(lijst);
        QList<QRect> vakken;
        for (int i = 0; i < lijst->childCount(); ++i) {
            QAccessibleInterface* rij = lijst->child(i);
            if (rij->state().offscreen)
                continue;
            for (const QRect& vak : std::as_const(vakken))
                QVERIFY(!vak.intersects(rij->rect()));
            vakken << rij->rect();
        }
        QVERIFY(vakken.size() >= 3);

        qsizetype k = 0;
        while (o.feed.indeling().rijTop(k) + TranscriptFeed::bovenRand < o.feed.indeling().positie())
            ++k;
        ++k;
        const TxRegel regelK = o.feed.rijen().regels().at(k).regel;
        QGuiApplication::clipboard()->clear();
        QWindow* venster = o.feed.windowHandle();
        const QPoint opRij = kopieerPlek(o.feed, o.toestanden, k) - QPoint(100, 0);
        QTest::mousePress(venster, Qt::LeftButton, {}, opRij);
        QTest::mouseMove(venster, QPoint(opRij.x(), o.feed.height() / 2));
        QTest::mouseMove(venster, QPoint(opRij.x(), o.feed.height() + 30));
        QTest::mouseRelease(venster, Qt::LeftButton, {}, QPoint(opRij.x(), o.feed.height() + 30));
        QVERIFY(o.rust());
        for (const TranscriptRegelWeergave& w : o.feed.rijen().regels())
            QVERIFY(!o.toestanden.van(w.regel.id).zweeft);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        QTest::mouseMove(venster, kopieerPlek(o.feed, o.toestanden, k));
        QTest::mouseClick(venster, Qt::LeftButton, {}, kopieerPlek(o.feed, o.toestanden, k));
        QCOMPARE(QGuiApplication::clipboard()->text(), regelK.text);
        QVERIFY(o.toestanden.van(regelK.id).gekopieerd);
    }

    // The pointer in the empty feed under the newest line hovers no row, and
    // shows no copy button; over a row it hovers that row.
    void zweefOnderDeLaatsteRij_data()
    {
        QTest::addColumn<int>("onder"); // pixels under the last row's band; < 0: over row 1
        QTest::addColumn<int>("gezweefd"); // index of the hovered row, -1: none
        QTest::newRow("over the middle row") << -1 << 1;
        QTest::newRow("just under the last row") << 12 << -1;
        QTest::newRow("far under the last row") << 150 << -1;
    }
    void zweefOnderDeLaatsteRij()
    {
        QFETCH(int, onder);
        QFETCH(int, gezweefd);
        Opstelling o(3);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(3));
        const FeedIndeling& indeling = o.feed.indeling();
        const qreal y0 = TranscriptFeed::bovenRand - indeling.positie();
        const qreal y = onder < 0 ? y0 + (indeling.rijTop(1) + indeling.rijTop(2)) / 2 : y0 + indeling.rijTop(3) + onder;
        QVERIFY(y < o.feed.viewport()->height());
        QTest::mouseMove(o.feed.windowHandle(), o.feed.viewport()->mapTo(&o.feed, QPoint(60, int(y))));
        for (qsizetype i = 0; i < 3; ++i)
            QCOMPARE(o.toestanden.van(o.feed.rijen().regels().at(i).regel.id).zweeft, i == gezweefd);
        QCOMPARE(o.feed.viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    // Rows that move under a still pointer without a scroll take the hover
    // with them: the row now under the pointer is hovered, the one that left it no longer.
    void zweefVolgtVerschovenRijen_data()
    {
        QTest::addColumn<int>("aantal");
        QTest::addColumn<bool>("terugLezen");
        QTest::newRow("a line above withdrawn") << 6 << false;
        QTest::newRow("the window slides on while reading back") << 400 << true;
    }
    void zweefVolgtVerschovenRijen()
    {
        QFETCH(int, aantal);
        QFETCH(bool, terugLezen);
        Opstelling o(aantal);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(aantal));
        if (terugLezen) {
            o.feed.zetPositie(o.einde() / 2);
            QVERIFY(o.rust());
        }
        const QPoint plek(60, int(o.feed.viewport()->height() * 0.7));
        TranscriptFeed* feed = &o.feed;
        // The line whose row (not the gap under it) holds the pointer.
        const auto onder = [feed, plek] {
            for (qsizetype i = 0; i < feed->rijen().regels().size(); ++i) {
                const QRect vak = feed->regelVak(i);
                if (vak.contains(plek))
                    return plek.y() < vak.top() + feed->rijen().rij(i).hoogte ? feed->rijen().regels().at(i).regel.id
                                                                               : qint64(-1);
            }
            return qint64(-1);
        };
        // From elsewhere first: a move to where the pointer already is brings no event.
        QTest::mouseMove(o.feed.windowHandle(), o.feed.viewport()->mapTo(&o.feed, plek - QPoint(0, 20)));
        QTest::mouseMove(o.feed.windowHandle(), o.feed.viewport()->mapTo(&o.feed, plek));
        const qint64 eerst = onder();
        QVERIFY(eerst > 0);
        QVERIFY(o.toestanden.van(eerst).zweeft);

        if (terugLezen) {
            for (qint64 id = aantal + 1; id <= aantal + 3; ++id)
                o.voegToeAanVol(id);
        } else {
            o.tx.verwijderAls([](const TxRegel& r) { return r.id == 2; });
        }
        QVERIFY(o.rust());
        const qint64 nu = onder();
        QVERIFY2(nu != eerst, "the rows stood still");
        QTRY_VERIFY(!o.toestanden.van(eerst).zweeft);
        if (nu > 0)
            QVERIFY(o.toestanden.van(nu).zweeft);
    }

    void vloedTekentEenKeerEnVerliestNiets()
    {
        // Frames only where the test gives them: on a busy machine a frame for what
        // moves alone may come before the test looks, and counts as none of the flood's.
        Opstelling o(1000, HandKlok::Beelden::opVerstrijk);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(QTest::qWaitFor([&] {
            o.klok.totStilstand();
            return o.ids() == reeks(651, 1000);
        }));
        // What the last frame asked for is painted now, not held by the window system till after the flood.
        o.feed.viewport()->repaint();
        const int verven = o.feed.schilder().aantalVerven();
        const qint64 gemeten = o.feed.indeling().aantalGemeten();

        for (qint64 id = 1001; id <= 6000; ++id)
            o.voegToe(id);
        o.klok.beeld();
        QTRY_VERIFY(o.feed.schilder().aantalVerven() > verven);
        QCoreApplication::processEvents();
        QCOMPARE(o.feed.schilder().aantalVerven(), verven + 1);
        // The window's newest 350 of all 6000, in order, nothing skipped.
        QCOMPARE(o.ids(), reeks(5651, 6000));
        QCOMPARE(o.feed.verborgen(), 5650);
        // Only the rows that entered the window were measured.
        QCOMPARE(o.feed.indeling().aantalGemeten() - gemeten, 350);
    }

    void breedteMeetOpnieuw()
    {
        Opstelling o(50);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_COMPARE(o.feed.rijen().regels().size(), 50);
        QCoreApplication::processEvents();
        const qint64 gemeten = o.feed.indeling().aantalGemeten();
        const qreal hoogte = o.feed.indeling().inhoudHoogte();
        o.feed.resize(300, 400);
        QTRY_COMPARE(o.feed.indeling().aantalGemeten(), gemeten + 50);
        QVERIFY(o.feed.indeling().inhoudHoogte() > hoogte);
    }

    void volgtHetEinde()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        const int oud = o.einde();
        for (qint64 id = 1001; id <= 1005; ++id)
            o.voegToe(id);
        QTRY_VERIFY(o.einde() > oud);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        QVERIFY(o.feed.onderaan());
        QVERIFY(!o.feed.nieuwSindsOnder());
        QVERIFY(!o.feed.springKnop()->isVisible());
    }

    // Without autoscroll the end is not followed, yet growth alone never leaves it.
    void zonderAutoscroll()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        o.look.autoscroll = false;
        const int plek = int(o.feed.indeling().positie());
        for (qint64 id = 1001; id <= 1010; ++id)
            o.voegToe(id);
        QTRY_VERIFY(o.einde() > plek + 40);
        QCOMPARE(int(o.feed.indeling().positie()), plek);
        QVERIFY(o.feed.onderaan());
        QVERIFY(!o.feed.springKnop()->isVisible());
    }

    void omhoog_data()
    {
        QTest::addColumn<int>("omhoog");
        QTest::addColumn<bool>("onderaan");
        QTest::newRow("30") << 30 << true;
        QTest::newRow("39") << 39 << true;
        QTest::newRow("40") << 40 << false;
        QTest::newRow("100") << 100 << false;
    }
    void omhoog()
    {
        QFETCH(int, omhoog);
        QFETCH(bool, onderaan);
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        o.feed.zetPositie(o.einde() - omhoog);
        QCOMPARE(o.feed.onderaan(), onderaan);
        QCOMPARE(o.feed.springKnop()->isVisible(), !onderaan);

        const int plek = int(o.feed.indeling().positie());
        o.voegToe(1001);
        QVERIFY(o.wachtOpRegel(1001));
        QCOMPARE(o.feed.nieuwSindsOnder(), !onderaan);
        if (onderaan) {
            QCOMPARE(int(o.feed.indeling().positie()), o.einde());
            return;
        }
        // Away from the end the list stays put; the lit button glides back in 0.32 s.
        QCOMPARE(int(o.feed.indeling().positie()), plek);
        QTest::mouseClick(o.feed.springKnop(), Qt::LeftButton, {}, o.feed.springKnop()->rect().center());
        QVERIFY(o.feed.indeling().scrollt());
        o.verstrijk(TranscriptFeed::springDuurMs / 2);
        QVERIFY(o.feed.indeling().positie() > plek);
        QVERIFY(o.feed.indeling().positie() < o.einde());
        o.verstrijk(TranscriptFeed::springDuurMs / 2);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        QVERIFY(!o.feed.indeling().scrollt());
        QVERIFY(o.feed.onderaan());
        QVERIFY(!o.feed.nieuwSindsOnder());
        QTRY_VERIFY(!o.feed.springKnop()->isVisible());
    }

    // A full store drops a line for each new one: the count stands still, the lines don't.
    void nieuwBijVolleOpslag()
    {
        Opstelling o(2000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        o.feed.zetPositie(o.einde() - 100);
        QVERIFY(!o.feed.onderaan());
        o.voegToeAanVol(2001);
        QVERIFY(o.wachtOpRegel(2001));
        QCOMPARE(o.tx.ongevolgd().size(), 2000);
        QVERIFY(o.feed.nieuwSindsOnder());

        // Once seen at the end, the next one lights it again.
        QTest::mouseClick(o.feed.springKnop(), Qt::LeftButton, {}, o.feed.springKnop()->rect().center());
        o.verstrijk(TranscriptFeed::springDuurMs);
        QTRY_VERIFY(!o.feed.nieuwSindsOnder());
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        o.feed.zetPositie(o.einde() - 100);
        o.voegToeAanVol(2002);
        QVERIFY(o.wachtOpRegel(2002));
        QVERIFY(o.feed.nieuwSindsOnder());
    }

    // A settled row is painted from an image kept between paints; whatever it was
    // drawn from changing brings a new one, equal to what a fresh feed paints.
    void rijBeeldVolgtWijziging_data()
    {
        QTest::addColumn<QString>("wijziging");
        QTest::newRow("niets") << QString();
        QTest::newRow("thema") << QStringLiteral("thema");
        QTest::newRow("breedte") << QStringLiteral("breedte");
        QTest::newRow("tekst") << QStringLiteral("tekst");
        QTest::newRow("zweven") << QStringLiteral("zweven");
        QTest::newRow("schaal") << QStringLiteral("schaal");
    }
    void rijBeeldVolgtWijziging()
    {
        QFETCH(QString, wijziging);
        ThemaStaat& thema = ThemaStaat::gedeeld();
        const bool licht = thema.licht.ongevolgd();
        const auto terug = qScopeGuard([&] { thema.zetLicht(licht); });
        qreal dpr = 1;
        const auto pasToe = [&](Opstelling& o) {
            if (wijziging == QLatin1String("breedte"))
                o.feed.resize(520, 400);
            if (wijziging == QLatin1String("tekst"))
                o.tx.wijzigOp(o.tx.ongevolgd().size() - 1,
                              [](TxRegel& r) { r.text += QStringLiteral(" en nog een zin die de rij langer maakt"); });
            if (wijziging == QLatin1String("zweven")) {
                o.toestanden.zetZweeft(o.tx.ongevolgd().constLast().id, true);
                o.klok.zetNu(o.klok.nu() + 1000); // the fade has run
            }
            if (wijziging == QLatin1String("schaal"))
                dpr = 2;
        };

        Opstelling o(40);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(40));
        (void)o.beeld(1);
        const qint64 beelden = o.feed.schilder().aantalRijBeelden();
        QVERIFY(beelden > 0);
        QSignalSpy frame(&o.feed, &TranscriptFeed::bijgewerkt);
        if (wijziging == QLatin1String("thema"))
            thema.zetLicht(!licht);
        pasToe(o);
        if (!wijziging.isEmpty() && dpr == 1)
            QVERIFY(frame.wait(5000));
        QVERIFY(o.rust());
        const QImage na = o.beeld(dpr);
        if (wijziging.isEmpty())
            QCOMPARE(o.feed.schilder().aantalRijBeelden(), beelden);
        else
            QVERIFY(o.feed.schilder().aantalRijBeelden() > beelden);

        Opstelling vers(40);
        QVERIFY(QTest::qWaitForWindowExposed(&vers.feed));
        QVERIFY(vers.toont(40));
        QSignalSpy versFrame(&vers.feed, &TranscriptFeed::bijgewerkt);
        pasToe(vers);
        if (wijziging != QLatin1String("thema") && dpr == 1 && !wijziging.isEmpty())
            QVERIFY(versFrame.wait(5000));
        QVERIFY(vers.rust());
        QCOMPARE(na, vers.beeld(dpr));
    }

    // A frame repaints what changed: the row, the rows it moves, and the thumb as
    // the list grows; rows that stand still are not painted again.
    void verftWatVerandert_data()
    {
        QTest::addColumn<int>("rij"); // the line row that changes, -1 for a line far below the view
        QTest::addColumn<bool>("groeit");
        QTest::newRow("a word in a row") << 3 << false;
        QTest::newRow("a row that grows moves the rows under it") << 3 << true;
        QTest::newRow("a line far below the view: only the thumb") << -1 << false;
    }
    void verftWatVerandert()
    {
        QFETCH(int, rij);
        QFETCH(bool, groeit);
        Opstelling o(40);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(40));
        // At the top the list stays put as it grows.
        o.feed.zetPositie(0);
        QVERIFY(o.rust());
        QList<QRect> banden;
        for (qsizetype i = 0; !o.feed.regelVak(i).isEmpty(); ++i)
            banden.append(o.feed.regelVak(i));
        QVERIFY(banden.size() > 5);

        VerfGebied verf;
        o.feed.viewport()->installEventFilter(&verf);
        if (rij < 0)
            o.voegToe(41);
        else
            o.tx.wijzigOp(rij, [&](TxRegel& r) {
                r.text = groeit ? r.text + QString(QStringLiteral("woord ")).repeated(30) : r.text.replace(u'w', u'v');
            });
        QTRY_VERIFY(!verf.gebied.isEmpty());
        QVERIFY(o.rust());
        // The jump button lights up over the list as lines come below: it repaints what lies under it.
        QWidget* knop = o.feed.springKnop();
        const QRect knopVak(o.feed.viewport()->mapFrom(&o.feed, knop->pos()), knop->size());
        verf.gebied -= knopVak;

        for (qsizetype i = 0; i < banden.size(); ++i) {
            const bool geraakt = i == rij || (groeit && i > rij);
            // Painted whole, or not at all but for the neighbours' few points of overlap.
            if (geraakt) {
                const QRect zichtbaar = banden[i] & o.feed.viewport()->rect();
                QVERIFY2((QRegion(zichtbaar) - knopVak - verf.gebied).isEmpty(), qPrintable(QStringLiteral("row %1").arg(i)));
            } else {
                QVERIFY2(!verf.gebied.intersects(banden[i].adjusted(0, 4, 0, -4)),
                         qPrintable(QStringLiteral("row %1").arg(i)));
            }
        }
        if (rij < 0)
            QVERIFY(verf.gebied.boundingRect().left() >= o.feed.viewport()->width() - WebScroll::goot - 2);
        // What the screen shows is what the list shows now: nothing left behind.
        QWidget* vp = o.feed.viewport();
        const QImage scherm = o.feed.screen()
                                  ->grabWindow(o.feed.winId(), vp->x(), vp->y(), vp->width(), vp->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(scherm, vp->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Following the end, a new line scrolls the list: the rows that only move are
    // copied, and what lies over the list is neither copied along nor left behind.
    // What lies over the side margins only, beside the rows, is not painted again.
    void volgtEindeMetKopie_data()
    {
        QTest::addColumn<QRect>("over"); // a widget over the feed, in the feed's coordinates
        QTest::addColumn<bool>("vast");  // solid, or drawing nothing over the feed
        QTest::addColumn<bool>("sluier"); // a veil over all, with over as its card
        QTest::addColumn<bool>("gekopieerd");
        QTest::addColumn<bool>("overGeverfd");
        QTest::newRow("nothing over it") << QRect() << true << false << true << false;
        QTest::newRow("a button in the corner") << QRect(540, 340, 40, 40) << true << false << true << true;
        QTest::newRow("a bar across the foot") << QRect(0, 340, 600, 60) << true << false << true << true;
        QTest::newRow("a bar across the middle") << QRect(0, 150, 600, 40) << true << false << false << false;
        QTest::newRow("a clear strip along the left margin") << QRect(0, 0, 12, 400) << false << false << true << false;
        QTest::newRow("a clear strip into the rows") << QRect(0, 0, 30, 400) << false << false << true << true;
        QTest::newRow("a veil with a card in the middle") << QRect(200, 200, 200, 120) << false << true << true << true;
    }
    void volgtEindeMetKopie()
    {
        QFETCH(QRect, over);
        QFETCH(bool, vast);
        QFETCH(bool, sluier);
        QFETCH(bool, gekopieerd);
        QFETCH(bool, overGeverfd);
        // Before the feed, so the feed leaves it before it goes.
        QWidget houder;
        Opstelling o(40);
        houder.setGeometry(200, 200, 600, 400);
        o.feed.setParent(&houder);
        o.feed.setGeometry(0, 0, 600, 400);
        QWidget dek(&houder);
        dek.setAutoFillBackground(vast);
        dek.setPalette(QPalette(Qt::magenta));
        dek.setGeometry(over);
        dek.setVisible(!over.isEmpty());
        if (sluier) {
            dek.setGeometry(houder.rect());
            dek.setAutoFillBackground(true);
            QPalette palet;
            palet.setColor(QPalette::Window, QColor(0, 0, 0, 140));
            dek.setPalette(palet);
            Sluier::leg(&dek, QColor(0, 0, 0, 140), [over] { return QRegion(over); });
        }
        houder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&houder));
        QVERIFY(o.toont(40));
        QCOMPARE(o.feed.verticalScrollBar()->value(), o.einde());

        VerfGebied verf;
        VerfGebied dekVerf;
        QWidget* vp = o.feed.viewport();
        vp->installEventFilter(&verf);
        dek.installEventFilter(&dekVerf);
        for (qint64 id = 41; id <= 43; ++id) {
            o.voegToe(id);
            QVERIFY(o.toont(id));
        }
        QCOMPARE(o.feed.verticalScrollBar()->value(), o.einde());
        // The top of the view only moved; beside what lies over it, it is copied.
        const QRect boven(40, 0, 540, 60);
        QCOMPARE(!verf.gebied.intersects(boven), gekopieerd);
        QCOMPARE(!dekVerf.gebied.isEmpty(), overGeverfd);

        const QImage scherm = houder.screen()
                                  ->grabWindow(houder.winId(), 0, 0, houder.width(), houder.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(scherm, houder.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Rows far above the view reveal their words without a layout for each word;
    // once the reveals end, every row stands where a fresh feed puts it.
    void onthullingVerBovenBeeld()
    {
        Opstelling o(100);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(100));
        for (qint64 id = 101; id <= 120; ++id)
            o.voegToeNieuw(id);
        QVERIFY(o.toont(120));
        for (qint64 id = 121; id <= 150; ++id)
            o.voegToe(id);
        QVERIFY(o.toont(150));
        for (int stap = 0; stap < 20; ++stap) {
            o.planner.verstrijk(std::chrono::milliseconds(30));
            QVERIFY(o.rust());
            QCOMPARE(int(o.feed.indeling().positie()), o.einde());
        }
        o.planner.verstrijk(std::chrono::milliseconds(10000));
        QVERIFY(o.rust());

        Opstelling vers(150);
        QVERIFY(QTest::qWaitForWindowExposed(&vers.feed));
        QVERIFY(vers.toont(150));
        QCOMPARE(o.feed.rijen().aantal(), vers.feed.rijen().aantal());
        for (qsizetype i = 0; i <= o.feed.rijen().aantal(); ++i)
            QCOMPARE(o.feed.indeling().rijTop(i), vers.feed.indeling().rijTop(i));
        QCOMPARE(o.einde(), vers.einde());
        QCOMPARE(int(o.feed.indeling().positie()), o.einde());
    }

    void oudereRegels()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QAbstractButton* knop = o.feed.oudereKnop();
        QTRY_VERIFY(knop->isVisible());
        QCOMPARE(o.feed.rijen().regels().size(), 350);
        QVERIFY(knop->text().endsWith(QStringLiteral(" (650)")));
        o.feed.zetPositie(0);
        QTest::mouseClick(knop, Qt::LeftButton, {}, knop->rect().center());
        QTRY_COMPARE(o.feed.rijen().regels().size(), 700);
        QVERIFY(knop->text().endsWith(QStringLiteral(" (300)")));
        o.feed.zetPositie(0);
        QTRY_VERIFY(knop->isVisible());
        QTest::mouseClick(knop, Qt::LeftButton, {}, knop->rect().center());
        QTRY_COMPARE(o.feed.rijen().regels().size(), 1000);
        QVERIFY(!knop->isVisible());
        QCOMPARE(o.ids(), reeks(1, 1000));
    }

    // Far above the view the button is no Tab stop, so a stray Space on it
    // cannot load lines out of sight; scrolled to the top it is one again.
    void oudereKnopAlleenInZichtEenStop()
    {
        Opstelling o(400);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QAbstractButton* knop = o.feed.oudereKnop();
        QTRY_VERIFY(o.rust());
        QVERIFY(!o.feed.viewport()->rect().intersects(knop->geometry()));
        QCOMPARE(knop->focusPolicy(), Qt::NoFocus);
        o.feed.zetPositie(0);
        QTRY_VERIFY(knop->isVisible() && o.feed.viewport()->rect().contains(knop->geometry()));
        QCOMPARE(knop->focusPolicy(), Qt::TabFocus);
    }

    // The older-lines button is as high as its style's line box with its
    // insets, and its label is drawn at that size through the text path: its
    // ink fits the line box, and the run is heard as drawn.
    void oudereKnopOpMaat()
    {
        Opstelling o(400);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QAbstractButton* knop = o.feed.oudereKnop();
        QTRY_VERIFY(knop->isVisible());
        const TekstLijn lijn = Regel::lijnVoor(regelInhoud(knop->text(), Stijlen::feedOudere, Kleur::fg1()));
        QCOMPARE(knop->height(), int(std::ceil(lijn.hoogte + 2 * FeedDelen::OudereKnop::binnenBoven)));
        QCOMPARE(knop->width(), int(std::ceil(lijn.breedte() + 2 * FeedDelen::OudereKnop::binnenZij)));

        QStringList getekend;
        Getekend::zetLuisteraar([&getekend](const QString& t) { getekend << t; });
        QImage beeld(knop->size() * 2, QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(2);
        beeld.fill(Qt::transparent);
        knop->render(&beeld, {}, {}, QWidget::RenderFlags());
        Getekend::zetLuisteraar({});
        QCOMPARE(getekend, QStringList{knop->text()});
        // Ink: what stands far from the capsule's face.
        const QRgb vlak = Kleur::verhoogd().rgb();
        int boven = beeld.height();
        int onder = -1;
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x)
                if (qAlpha(beeld.pixel(x, y)) == 255 && kanaalVerschil(beeld.pixel(x, y), vlak) > 96) {
                    boven = std::min(boven, y);
                    onder = std::max(onder, y);
                }
        QVERIFY(onder >= boven);
        QVERIFY2((onder - boven + 1) / 2.0 <= lijn.hoogte,
                 qPrintable(QStringLiteral("ink %1 high in a line box of %2").arg((onder - boven + 1) / 2.0).arg(lijn.hoogte)));
    }

    void sprong_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("rijen");
        QTest::addColumn<int>("wachtMs");
        QTest::newRow("index 9, voor het venster") << qint64(10) << 991 << 60;
        QTest::newRow("al getoond") << qint64(800) << 350 << 0;
    }
    void sprong()
    {
        QFETCH(qint64, id);
        QFETCH(int, rijen);
        QFETCH(int, wachtMs);
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());

        o.feed.springNaar(id);
        QTRY_COMPARE(o.feed.rijen().regels().size(), rijen);
        QCOMPARE(o.feed.rijen().regels().constLast().regel.id, 1000);
        if (rijen == 991)
            QCOMPARE(o.feed.rijen().regels().constFirst().regel.id, id);
        // Nothing moves before the wait is over.
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        if (wachtMs > 0) {
            o.planner.verstrijk(std::chrono::milliseconds(wachtMs - 1));
            QCoreApplication::processEvents();
            QCOMPARE(int(o.feed.indeling().positie()), o.einde());
        }
        QSignalSpy frame(&o.feed, &TranscriptFeed::bijgewerkt);
        o.planner.verstrijk(std::chrono::milliseconds(wachtMs > 0 ? 1 : 0));
        QVERIFY(frame.wait(5000));
        QVERIFY(o.feed.indeling().scrollt());
        o.verstrijk(TranscriptFeed::centreerDuurMs);
        QTRY_VERIFY(!o.feed.indeling().scrollt());

        qsizetype i = 0;
        while (o.feed.rijen().regels().at(i).regel.id != id)
            ++i;
        const qreal midden =
            TranscriptFeed::bovenRand + (o.feed.indeling().rijTop(i) + o.feed.indeling().rijTop(i + 1)) / 2;
        const int verwacht = std::clamp(int(std::lround(midden - o.feed.viewport()->height() / 2.0)), 0, o.einde());
        QCOMPARE(int(o.feed.indeling().positie()), verwacht);
        QVERIFY(!o.feed.onderaan());
    }

    // A turn of the wheel during a glide stops it where the operator took over.
    void wielStoptDeGlijvlucht()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        o.feed.zetPositie(0);
        o.feed.terugNaarEinde(TranscriptFeed::springDuurMs);
        QVERIFY(o.feed.indeling().scrollt());
        QWheelEvent wiel(QPointF(50, 50), o.feed.viewport()->mapToGlobal(QPointF(50, 50)), {}, {0, 120}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(o.feed.viewport(), &wiel);
        QVERIFY(!o.feed.indeling().scrollt());
        o.verstrijk(TranscriptFeed::springDuurMs);
        QVERIFY(o.feed.indeling().positie() < o.einde());
    }

    // An open line's cursor blinks every 0.45 s on its own, also while the engine
    // says nothing, and only its row is painted again.
    void cursorKnippertAlleenInZijnRij()
    {
        Opstelling o(20);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(20));
        o.tx.wijzigOp(19, [](TxRegel& r) { r.interim = true; });
        QTRY_VERIFY(o.feed.rijen().regels().constLast().regel.interim);
        // Its words are revealed; from then on nothing changes.
        o.planner.verstrijk(std::chrono::milliseconds(10'000));
        QVERIFY(o.rust());
        for (int tik = 0; tik < 3; ++tik) {
            const bool aan = o.toestanden.cursorAan();
            const int verven = o.feed.schilder().aantalVerven();
            const double wacht = RegelToestanden::totCursorWissel(o.klok.nu());
            o.klok.zetNu(o.klok.nu() + wacht);
            o.planner.verstrijk(std::chrono::milliseconds(qint64(std::ceil(wacht))));
            QTRY_VERIFY(o.feed.schilder().aantalVerven() > verven);
            QCOMPARE(o.feed.schilder().laatstGetekend(), QList<qint64>{20});
            QVERIFY(o.toestanden.cursorAan() != aan);
        }
        // A final line has no cursor: the blinking stops.
        o.tx.wijzigOp(19, [](TxRegel& r) { r.interim = false; });
        QTRY_VERIFY(!o.feed.rijen().regels().constLast().regel.interim);
        QVERIFY(o.rust());
        const int verven = o.feed.schilder().aantalVerven();
        o.klok.zetNu(o.klok.nu() + RegelToestanden::cursorPeriodeMs);
        o.planner.verstrijk(std::chrono::milliseconds(RegelToestanden::cursorPeriodeMs));
        QVERIFY(o.rust());
        QCOMPARE(o.feed.schilder().aantalVerven(), verven);
    }

    // The jump button fades in as the list leaves its end and out as it comes back,
    // moving 10 pt down as it goes.
    void springKnopVervaagt()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        QAbstractButton* knop = o.feed.springKnop();
        o.feed.zetPositie(o.einde() - 100);
        QVERIFY(knop->isVisible());
        QCOMPARE(o.feed.springKnopDekking(), 0.0);
        QCOMPARE(o.feed.springKnopZakking(), TranscriptFeed::springKnopZakt);
        o.verstrijk(TranscriptFeed::springKnopFadeMs / 2);
        QCOMPARE(o.feed.springKnopDekking(), 0.5);
        const int halverwege = knop->y();
        o.verstrijk(TranscriptFeed::springKnopFadeMs / 2);
        QCOMPARE(o.feed.springKnopDekking(), 1.0);
        QTRY_COMPARE(knop->y(), halverwege - int(TranscriptFeed::springKnopZakt / 2));

        o.feed.zetPositie(o.einde());
        QVERIFY(o.feed.onderaan());
        QVERIFY(knop->isVisible());
        o.verstrijk(TranscriptFeed::springKnopFadeMs / 2);
        QCOMPARE(o.feed.springKnopDekking(), 0.5);
        QVERIFY(knop->isVisible());
        QCOMPARE(knop->y(), halverwege);
        o.verstrijk(TranscriptFeed::springKnopFadeMs / 2);
        QTRY_VERIFY(!knop->isVisible());
    }

    // The tour's "regel" marks the newest line's row as drawn: not a message
    // after it, and nothing at all without lines.
    void regelDoel_data()
    {
        QTest::addColumn<int>("regels");
        QTest::addColumn<bool>("bericht");
        QTest::newRow("no lines: no target") << 0 << false;
        QTest::newRow("only a message: no target") << 0 << true;
        QTest::newRow("the newest line's row") << 30 << false;
        QTest::newRow("a message after it: still the line's row") << 30 << true;
    }
    void regelDoel()
    {
        QFETCH(int, regels);
        QFETCH(bool, bericht);
        Opstelling o(regels);
        if (bericht) {
            ChatBericht b;
            b.id = QStringLiteral("c1");
            b.tekst = QStringLiteral("standby");
            b.rx = 1e6;
            o.model.chat.voegToe(b);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_COMPARE(o.feed.rijen().aantal(), qsizetype(regels + (bericht ? 1 : 0)));
        QVERIFY(o.rust());
        if (regels == 0) {
            QCOMPARE(regelVakVanTour(o.feed), std::nullopt);
            return;
        }
        const qsizetype laatste = o.feed.rijen().regels().size() - 1;
        QCOMPARE(o.feed.rijen().regels().at(laatste).regel.id, qint64(regels));
        QVERIFY(!rijVak(o.feed, laatste).isEmpty());
        QCOMPARE(regelVakVanTour(o.feed), std::optional<QRect>(rijVak(o.feed, laatste)));
    }

    // The target follows its row as the list scrolls, goes with it out of
    // sight, and moves on to the next line that comes.
    void regelDoelVolgt()
    {
        Opstelling o(30);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QVERIFY(o.toont(30));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        const std::optional<QRect> onder = regelVakVanTour(o.feed);
        QVERIFY(onder);

        o.feed.zetPositie(o.einde() - 25);
        QCOMPARE(regelVakVanTour(o.feed), std::optional<QRect>(onder->translated(0, 25)));
        o.feed.zetPositie(0);
        QCOMPARE(regelVakVanTour(o.feed), std::nullopt);

        o.feed.zetPositie(o.einde());
        o.voegToe(31);
        QVERIFY(o.wachtOpRegel(31));
        QVERIFY(o.rust());
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        const qsizetype laatste = o.feed.rijen().regels().size() - 1;
        QCOMPARE(o.feed.rijen().regels().at(laatste).regel.id, qint64(31));
        QCOMPARE(regelVakVanTour(o.feed), std::optional<QRect>(rijVak(o.feed, laatste)));
        QVERIFY(regelVakVanTour(o.feed) != std::optional<QRect>(rijVak(o.feed, laatste - 1)));
    }

    void sprongNaarOnbekendeRegel()
    {
        Opstelling o(1000);
        QVERIFY(QTest::qWaitForWindowExposed(&o.feed));
        QTRY_VERIFY(o.einde() > 0);
        QTRY_COMPARE(int(o.feed.indeling().positie()), o.einde());
        o.feed.springNaar(5000);
        o.planner.verstrijk(std::chrono::milliseconds(100));
        QCOMPARE(o.feed.rijen().venster().extra(), 0);
        QCOMPARE(int(o.feed.indeling().positie()), o.einde());
    }
};

QN_TEST_MAIN(TstTranscriptFeed)
} // namespace tst_transcriptfeed
#include "tst_transcriptfeed.moc"
