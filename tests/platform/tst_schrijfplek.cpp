#include "kit/TijdelijkThuis.h"
#include "platform/Schrijfplek.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_schrijfplek {

class TstSchrijfplek : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linkGaatOpzij_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::newRow("store") << "scherm-opslag.json";
        QTest::newRow("web mirror") << "web-opslag.json";
        QTest::newRow("window frames") << "vensters.ini";
        QTest::newRow("terms") << "akkoord.json";
    }

    void linkGaatOpzij()
    {
        // The target keeps its bytes; the link is moved aside; a fresh file takes its place.
        QFETCH(QString, naam);
        QTemporaryDir map;
        const QString doel = map.filePath("doel");
        const QString pad = map.filePath(naam);
        QFile d(doel);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("van iemand anders");
        d.close();
        QVERIFY(QFile::link(doel, pad));

        QVERIFY(Schrijfplek::maakVrij(pad));
        QSaveFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("van ons");
        QVERIFY(f.commit());

        QVERIFY(!QFileInfo(pad).isSymLink());
        QFile uit(pad);
        QVERIFY(uit.open(QIODevice::ReadOnly));
        QCOMPARE(uit.readAll(), QByteArray("van ons"));
        QFile terug(doel);
        QVERIFY(terug.open(QIODevice::ReadOnly));
        QCOMPARE(terug.readAll(), QByteArray("van iemand anders"));
        const QStringList opzij = QDir(map.path()).entryList({naam + ".link-*"}, QDir::System | QDir::Files);
        QCOMPARE(opzij.size(), 1);
        QVERIFY(QFileInfo(map.filePath(opzij.first())).isSymLink());
    }

    void gewoonBestandBlijft()
    {
        QTemporaryDir map;
        const QString pad = map.filePath("akkoord.json");
        QVERIFY(Schrijfplek::maakVrij(pad)); // nothing there yet
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QVERIFY(Schrijfplek::maakVrij(pad));
        QCOMPARE(QDir(map.path()).entryList(QDir::Files | QDir::System), QStringList{"akkoord.json"});
    }
};

QN_TEST_MAIN(TstSchrijfplek)
} // namespace tst_schrijfplek
#include "tst_schrijfplek.moc"
