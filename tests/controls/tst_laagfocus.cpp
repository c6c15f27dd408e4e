#include "controls/view/Laagstapel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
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
};

QN_TEST_MAIN(TstLaagFocus)
} // namespace tst_laagfocus
#include "tst_laagfocus.moc"
