// The quick notes' delete by id, as notes from a file may hold their ids.
#include "kit/TijdelijkThuis.h"
#include "transcript/model/NotitieStaat.h"

#include <QJsonArray>
#include <QTest>

#include <limits>

namespace tst_notities {

namespace {

QJsonObject notitie(const QJsonValue& id, const QString& tekst)
{
    QJsonObject n{{"text", tekst}};
    if (!id.isUndefined())
        n.insert("id", id);
    return n;
}

QStringList teksten(const QList<QJsonObject>& notities)
{
    QStringList uit;
    for (const QJsonObject& n : notities)
        uit << n.value("text").toString();
    return uit;
}

} // namespace

class TstNotities : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verwijder_data()
    {
        QTest::addColumn<QJsonArray>("notities");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QStringList>("over");
        const QJsonValue geen(QJsonValue::Undefined);
        QTest::newRow("hetzelfde id gaat samen") << QJsonArray{notitie(7, "a"), notitie(7, "b"), notitie(8, "c")}
                                                 << qint64(7) << QStringList{"c"};
        QTest::newRow("zonder id blijft") << QJsonArray{notitie(geen, "x"), notitie(1, "y")} << qint64(1)
                                          << QStringList{"x"};
        QTest::newRow("id als tekst blijft") << QJsonArray{notitie("7", "s"), notitie(7, "t")} << qint64(7)
                                             << QStringList{"s"};
        QTest::newRow("breuk telt als geheel") << QJsonArray{notitie(7.5, "h"), notitie(8, "i")} << qint64(7)
                                               << QStringList{"i"};
        QTest::newRow("te groot blijft") << QJsonArray{notitie(1e19, "g")}
                                         << std::numeric_limits<qint64>::max() << QStringList{"g"};
        QTest::newRow("onbekend id") << QJsonArray{notitie(1, "a"), notitie(2, "b")} << qint64(3)
                                     << QStringList{"a", "b"};
    }

    void verwijder()
    {
        QFETCH(QJsonArray, notities);
        QFETCH(qint64, id);
        QFETCH(QStringList, over);
        const SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(0); };
        NotitieStaat staat(nu);
        QList<QJsonObject> lijst;
        for (const QJsonValue& n : notities)
            lijst << n.toObject();
        staat.snelNotities = lijst;
        staat.verwijderNotitie(id);
        QCOMPARE(teksten(staat.snelNotities.ongevolgd()), over);
    }
};

QN_TEST_MAIN(TstNotities)
} // namespace tst_notities
#include "tst_notities.moc"
