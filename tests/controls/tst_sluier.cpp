#include "controls/view/Sluier.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWindow>

namespace tst_sluier {

// Draws a pattern, or a ring when see-through; counts its paints and presses.
class Vlak : public QWidget {
public:
    Vlak(QColor kleur, bool vast, QWidget* ouder)
        : QWidget(ouder)
        , m_kleur(kleur)
        , m_vast(vast)
    {
        setAttribute(vast ? Qt::WA_OpaquePaintEvent : Qt::WA_TranslucentBackground);
    }
    int verven = 0;
    int drukken = 0;
    QRegion geverfd;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++verven;
        geverfd += e->region();
        QPainter p(this);
        if (m_vast) {
            p.fillRect(rect(), m_kleur.lighter(120));
            for (int y = 0; y < height(); y += 6)
                p.fillRect(0, y, width(), 3, y % 12 ? m_kleur : m_kleur.darker(150));
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(m_kleur, 3));
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
    }
    void mousePressEvent(QMouseEvent*) override { ++drukken; }

private:
    QColor m_kleur;
    bool m_vast;
};

// A veil with a card and a soft border of its own in the middle.
class Laag : public QWidget {
public:
    explicit Laag(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    QRect eigen() const { return QRect(150, 100, 100, 80); }
    int verven = 0;
    QRegion geverfd;
    static inline const QColor kleur{0, 0, 0, 140};

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++verven;
        geverfd += e->region();
        QPainter p(this);
        // Over a view that dims itself only the card and its border.
        for (const QRect& r : e->region() - Sluier::gedimdOnder(this))
            p.fillRect(r, kleur);
        p.fillRect(eigen(), QColor(0, 0, 0, 60));
        p.fillRect(eigen().adjusted(10, 10, -10, -10), QColor(240, 240, 230));
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// A view with a see-through child that has a child of its own, a small widget
// over the view, and the veil over all of it.
struct Opstelling {
    QWidget venster;
    Vlak* beeld;
    Vlak* kind;
    Vlak* kleinkind;
    Vlak* over;
    Laag* laag;

    explicit Opstelling(bool dimt)
    {
        venster.setGeometry(100, 100, 400, 300);
        beeld = new Vlak(QColor(230, 200, 90), true, &venster);
        beeld->setGeometry(0, 0, 400, 300);
        kind = new Vlak(QColor(30, 120, 220), false, beeld);
        kind->setGeometry(20, 200, 80, 60);
        kleinkind = new Vlak(QColor(220, 40, 60), false, kind);
        kleinkind->setGeometry(20, 15, 40, 30);
        over = new Vlak(QColor(40, 180, 90), false, &venster);
        over->setGeometry(330, 20, 50, 50);
        laag = new Laag(&venster);
        laag->setGeometry(venster.rect());
        if (dimt)
            Sluier::dimZelf(beeld);
        Sluier::leg(laag, Laag::kleur, [l = laag] { return QRegion(l->eigen()); });
        venster.show();
    }
    QImage scherm() const { return static_cast<QImage*>(venster.backingStore()->paintDevice())->copy(); }
};

class TstSluier : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Dimmed by the view or by the veil, every pixel is the same; each widget of
    // the view is dimmed once, whatever lies over it.
    void zoalsOnderSluier_data()
    {
        QTest::addColumn<int>("stap");
        QTest::newRow("as laid") << 0;
        QTest::newRow("after the view and its grandchild repaint") << 1;
        QTest::newRow("a widget over the view moved into it") << 2;
        QTest::newRow("the view's child moved") << 3;
        QTest::newRow("the veil hidden") << 4;
        QTest::newRow("a widget come over the view") << 5;
    }
    void zoalsOnderSluier()
    {
        QFETCH(int, stap);
        Opstelling dimt(true);
        Opstelling gewoon(false);
        for (Opstelling* o : {&dimt, &gewoon}) {
            QVERIFY(QTest::qWaitForWindowExposed(&o->venster));
            if (stap == 1) {
                o->beeld->update(10, 10, 300, 60);
                o->kleinkind->update();
            } else if (stap == 2) {
                o->over->move(60, 40);
            } else if (stap == 5) {
                auto* nieuw = new Vlak(QColor(200, 90, 200), false, &o->venster);
                nieuw->setGeometry(40, 120, 60, 50);
                nieuw->stackUnder(o->laag);
                nieuw->show();
            } else if (stap == 3) {
                o->kind->move(250, 210);
            } else if (stap == 4) {
                o->laag->hide();
            }
        }
        QVERIFY(QTest::qWaitFor([&] {
            QCoreApplication::processEvents();
            return dimt.scherm() == gewoon.scherm();
        }));
        QCOMPARE(Sluier::onder(dimt.kleinkind), stap != 4);
        QVERIFY(!Sluier::onder(gewoon.kleinkind));
    }

    // Under the veil, a repaint of the view's free part leaves the veil alone,
    // and one beside the veil's card paints only the card's own part; also once
    // a widget that hid all of the view when the veil came has gone.
    void laagBlijftWeg_data()
    {
        QTest::addColumn<bool>("dek");
        QTest::newRow("as laid") << false;
        QTest::newRow("after a cover over the view went") << true;
    }
    void laagBlijftWeg()
    {
        QFETCH(bool, dek);
        Opstelling o(true);
        Vlak* over = nullptr;
        if (dek) {
            over = new Vlak(QColor(90, 90, 90), false, &o.venster);
            over->setGeometry(o.venster.rect());
            over->stackUnder(o.laag);
            over->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        if (over)
            over->hide();
        // The veil takes its shape; what that repaints is painted first.
        QTRY_VERIFY(!o.laag->mask().isEmpty());
        QTRY_VERIFY(o.beeld->verven > 0);
        QCoreApplication::processEvents();
        o.laag->verven = 0;
        o.laag->geverfd = {};
        o.beeld->update(10, 10, 300, 60);
        QTRY_VERIFY(o.beeld->geverfd.contains(QRect(10, 10, 300, 60)));
        QCoreApplication::processEvents();
        QCOMPARE(o.laag->verven, 0);
        o.beeld->update(100, 90, 200, 100);
        QTRY_VERIFY(o.laag->verven > 0);
        QVERIFY((o.laag->geverfd - o.laag->eigen()).isEmpty());
    }

    // A click on the dimmed view reaches nothing, as on the veil; once the veil goes, it does.
    void invoerGaatNergensHeen()
    {
        Opstelling o(true);
        QVERIFY(QTest::qWaitForWindowExposed(&o.venster));
        QWindow* w = o.venster.windowHandle();
        for (const QPoint& plek : {QPoint(40, 40), QPoint(60, 225)})
            QTest::mouseClick(w, Qt::LeftButton, {}, plek);
        QCOMPARE(o.beeld->drukken + o.kind->drukken + o.kleinkind->drukken, 0);
        o.laag->hide();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(60, 225));
        QCOMPARE(o.beeld->drukken, 1);
        QCOMPARE(o.kleinkind->drukken, 1);
    }
};

QN_TEST_MAIN(TstSluier)
} // namespace tst_sluier
#include "tst_sluier.moc"
