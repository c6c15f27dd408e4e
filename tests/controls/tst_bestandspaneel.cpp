#include "controls/view/Bestandspaneel.h"
#include "kit/TijdelijkThuis.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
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

// What a folder holds, every level down, as relative paths.
QStringList inhoud(const QString& map)
{
    QStringList uit;
    QDirIterator it(map, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        uit << QDir(map).relativeFilePath(it.next());
    uit.sort();
    return uit;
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

    // A panel picks a place and manages nothing: the keys and menu items that
    // rename, delete or make a folder change nothing in a panel that opens a file,
    // and a save or folder panel only makes a new folder.
    void keyFloodVeranderdNiets_data()
    {
        QTest::addColumn<int>("soort"); // 0 open a file, 1 save, 2 choose a folder
        QTest::addColumn<bool>("nieuweMap");
        QTest::newRow("open a file") << 0 << false;
        QTest::newRow("save") << 1 << true;
        QTest::newRow("choose a folder") << 2 << true;
    }

    void keyFloodVeranderdNiets()
    {
        QFETCH(int, soort);
        QFETCH(bool, nieuweMap);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("Show")));
        QFile f(tmp.filePath(QStringLiteral("woorden.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QStringList voor = inhoud(tmp.path());
        // Should the panel delete after all, it must find nothing of ours: it
        // works in the test's own folder, the current one included.
        const QString was = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        const auto terug = qScopeGuard([was] { QDir::setCurrent(was); });

        QPointer<QFileDialog> d = Bestandspaneel::nieuw(nullptr, QStringLiteral("Kies"));
        const auto weg = qScopeGuard([&d] { delete d.data(); });
        if (soort == 1)
            d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(soort == 0 ? QFileDialog::ExistingFile : soort == 1 ? QFileDialog::AnyFile : QFileDialog::Directory);
        d->setViewMode(QFileDialog::List);
        d->setDirectory(tmp.path());
        d->show();
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto* model = d->findChild<QFileSystemModel*>();
        QVERIFY(model);
        QTRY_VERIFY(model->index(tmp.filePath(QStringLiteral("Show"))).isValid());

        // Whatever asks "are you sure?" is answered yes, as a flood's Return would.
        QTimer ja;
        QObject::connect(&ja, &QTimer::timeout, [] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* k = m->button(QMessageBox::Yes))
                    k->click();
        });
        ja.start(10);

        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || v->model() != model)
                continue;
            // Only ever on the folder made here: a key on no item may act on the folder shown.
            const auto kies = [&] {
                const QModelIndex map = model->index(tmp.filePath(QStringLiteral("Show")));
                if (!map.isValid())
                    return false;
                v->setFocus();
                v->setCurrentIndex(map);
                return true;
            };
            // Rename in place, then delete, by the keys.
            if (kies()) {
                QTest::keyClick(v, Qt::Key_F2);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Anders"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            if (kies())
                QTest::keyClick(v, Qt::Key_Delete);
            QTest::qWait(50);
        }
        // The context menu's items, as they stand for the selection.
        for (const char* naam : {"qt_rename_action", "qt_delete_action"}) {
            auto* a = d->findChild<QAction*>(QLatin1String(naam));
            QVERIFY(a);
            QVERIFY(!a->isVisible());
        }
        auto* knop = d->findChild<QAbstractButton*>(QStringLiteral("newFolderButton"));
        QVERIFY(knop);
        QCOMPARE(knop->isVisible() && knop->isEnabled(), nieuweMap);
        if (knop->isVisible() && knop->isEnabled())
            knop->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ja.stop();

        QStringList verwacht = voor;
        if (nieuweMap) {
            QTRY_COMPARE(inhoud(tmp.path()).size(), voor.size() + 1);
            verwacht = inhoud(tmp.path());
            QVERIFY(verwacht.contains(QStringLiteral("Show")));
            QVERIFY(verwacht.contains(QStringLiteral("woorden.txt")));
        }
        QCOMPARE(inhoud(tmp.path()), verwacht);
    }
};

QN_TEST_MAIN(TstBestandspaneel)
} // namespace tst_bestandspaneel
#include "tst_bestandspaneel.moc"
