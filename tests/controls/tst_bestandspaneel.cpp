#include "controls/view/Bestandspaneel.h"
#include "kit/TijdelijkThuis.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace tst_bestandspaneel {

namespace {

struct Gezien {
    bool gezien = false;
    bool eigen = false;
    bool qtWidgets = false;
    QString titel;
};

// Once the dialog waits, note what it is and close it.
void kijkEnSluit(Gezien& g)
{
    QTimer::singleShot(0, qApp, [&g] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            g.gezien = true;
            g.eigen = d->testOption(QFileDialog::DontUseNativeDialog);
            g.qtWidgets = d->findChild<QAbstractItemView*>() != nullptr;
            g.titel = d->windowTitle();
            d->reject();
        }
    });
}

} // namespace

// Every way the program asks for a file opens Qt's own dialog, which speaks the
// interface language, not the desktop's.
class TstBestandspaneel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eigenDialoog_data()
    {
        QTest::addColumn<int>("vraag");
        QTest::newRow("a dialog to set up") << 0;
        QTest::newRow("open") << 1;
        QTest::newRow("save") << 2;
        QTest::newRow("folder") << 3;
    }

    void eigenDialoog()
    {
        QFETCH(int, vraag);
        const QString titel = QStringLiteral("Importeren");
        Gezien g;
        kijkEnSluit(g);
        QString gekozen;
        switch (vraag) {
        case 0: {
            QFileDialog* d = Bestandspaneel::nieuw(nullptr, titel);
            d->exec();
            delete d;
            break;
        }
        case 1: gekozen = Bestandspaneel::open(nullptr, titel, QDir::homePath(), QString()); break;
        case 2: gekozen = Bestandspaneel::bewaar(nullptr, titel, QDir::home().filePath(QStringLiteral("a.txt"))); break;
        default: gekozen = Bestandspaneel::map(nullptr, titel, QDir::homePath()); break;
        }
        QCOMPARE(gekozen, QString());
        QVERIFY(g.gezien);
        QVERIFY(g.eigen);
        QVERIFY(g.qtWidgets);
        QCOMPARE(g.titel, titel);
    }
};

QN_TEST_MAIN(TstBestandspaneel)
} // namespace tst_bestandspaneel
#include "tst_bestandspaneel.moc"
