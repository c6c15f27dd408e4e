#include "controls/view/Focushouder.h"
#include "controls/view/Laagstapel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tst_laagfocus {

// A window with a field on the screen and a covering layer over it with a
// field of its own: the keyboard the layer takes as it comes goes back to the
// screen's field when the layer goes, however it goes.
class TstLaagFocus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void terugNaLaag_data()
    {
        // How the layer goes; whether the field that had the keyboard is
        // destroyed first; whether the keyboard comes back to the screen's field.
        QTest::addColumn<bool>("verbergEerst");
        QTest::addColumn<bool>("veldWeg");
        QTest::newRow("hidden, then destroyed") << true << false;
        QTest::newRow("destroyed while up") << false << false;
        QTest::newRow("destroyed while up, after the field it would give back to") << false << true;
    }

    void terugNaLaag()
    {
        QFETCH(bool, verbergEerst);
        QFETCH(bool, veldWeg);
        QWidget venster;
        venster.resize(300, 200);
        auto* scherm = new QWidget(&venster);
        scherm->setGeometry(venster.rect());
        QPointer<QLineEdit> veld = new QLineEdit(scherm);
        auto* ander = new QLineEdit(scherm);
        ander->move(0, 40);
        venster.show();
        venster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        veld->setFocus();
        QCOMPARE(QApplication::focusWidget(), veld.data());

        QPointer<QWidget> laag = new QWidget(&venster);
        laag->setGeometry(venster.rect());
        Laagstapel::leg(laag, {});
        auto* binnen = new QLineEdit(laag);
        laag->show();
        QTRY_COMPARE(QApplication::focusWidget(), binnen);

        if (veldWeg)
            delete veld;
        if (verbergEerst)
            laag->hide();
        delete laag;
        if (veldWeg) {
            // Nothing handed to the dead field: the keyboard stays where the
            // window can still give it, and the next layer starts afresh.
            QCoreApplication::processEvents();
            ander->setFocus();
            QPointer<QWidget> tweede = new QWidget(&venster);
            tweede->setGeometry(venster.rect());
            Laagstapel::leg(tweede, {});
            auto* inTweede = new QLineEdit(tweede);
            tweede->show();
            QTRY_COMPARE(QApplication::focusWidget(), inTweede);
            delete tweede;
            QTRY_COMPARE(QApplication::focusWidget(), ander);
            return;
        }
        QTRY_COMPARE(QApplication::focusWidget(), veld.data());
    }

    // A layer opened by a click on a button gives the keyboard back, as it goes,
    // to where it was when it came up: the field, or the resting place where
    // nothing had it; never the button clicked, which a click never focuses.
    // Opened from a layer that went first, it goes back past that one.
    void terugWaarHetWas_data()
    {
        QTest::addColumn<bool>("veldEerst");
        QTest::addColumn<bool>("viaLaag");
        QTest::newRow("the keyboard in a field") << true << false;
        QTest::newRow("the keyboard at rest") << false << false;
        QTest::newRow("the keyboard in a field, opened from a layer that went") << true << true;
    }

    void terugWaarHetWas()
    {
        QFETCH(bool, veldEerst);
        QFETCH(bool, viaLaag);
        QWidget venster;
        venster.resize(400, 300);
        auto* scherm = new QWidget(&venster);
        scherm->setGeometry(venster.rect());
        auto* rust = new QWidget(scherm);
        rust->setGeometry(0, 100, 400, 200);
        rust->setFocusPolicy(Qt::ClickFocus);
        Focushouder::zetRustplek(rust);
        auto* veld = new QLineEdit(scherm);
        auto* knop = new QPushButton(QStringLiteral("Open"), scherm);
        knop->move(200, 0);
        const auto maakLaag = [scherm] {
            auto* laag = new QWidget(scherm);
            laag->setGeometry(scherm->rect());
            Laagstapel::leg(laag, {});
            auto* binnen = new QPushButton(QStringLiteral("OK"), laag);
            binnen->setFocusPolicy(Qt::StrongFocus);
            laag->hide();
            return laag;
        };
        QWidget* eerste = maakLaag();
        QWidget* tweede = maakLaag();
        QObject::connect(knop, &QPushButton::clicked, eerste, [eerste] { eerste->show(); });
        venster.show();
        venster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        if (veldEerst)
            veld->setFocus();
        else
            rust->setFocus();
        QWidget* terug = QApplication::focusWidget();

        QTest::mouseClick(knop, Qt::LeftButton);
        QVERIFY(eerste->isVisible());
        QTRY_VERIFY(eerste->isAncestorOf(QApplication::focusWidget()));
        QWidget* laag = eerste;
        if (viaLaag) {
            // Its own button opens the next as it goes.
            tweede->show();
            eerste->hide();
            QTRY_VERIFY(tweede->isAncestorOf(QApplication::focusWidget()));
            laag = tweede;
        }
        laag->hide();
        QTRY_COMPARE(QApplication::focusWidget(), terug);
        QVERIFY(QApplication::focusWidget() != knop);
    }
};

QN_TEST_MAIN(TstLaagFocus)
} // namespace tst_laagfocus
#include "tst_laagfocus.moc"
