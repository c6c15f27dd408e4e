// The quick notes' delete by id, over notes restored from a file with odd ids.
#include "kit/TijdelijkThuis.h"
#include "transcript/model/NotitieStaat.h"

#include <QJsonArray>
#include <QTest>

namespace tst_notities {

namespace {

// An Undefined id makes a note with no id key at all, like one saved without it.
QJsonObject notitie(const QJsonValue& id, const QString& tekst)
{
    QJsonObject n{{"text", tekst}};
    if (!id.isUndefined())
        n.insert("id", id);
    return n;
}

// Keeps list order, so comparing the result also catches notes that changed places.
QStringList teksten(const QList<QJsonObject>& notities)
{
    QStringList uit;
    for (const QJsonObject& n : notities)
        uit << n.value("text").toString();
    return uit;
}

} // namespace

// The id reader is tested on bare values. The delete goes through a whole restore first, so its
// rows name the fresh ids, not those in their input.
class TstNotities : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // How a note's id is read for its delete button; a note the model holds always has a whole number.
    void idVan_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<std::optional<qint64>>("verwacht");
        QTest::newRow("geheel") << QJsonValue(7) << std::optional<qint64>(7);
        QTest::newRow("zonder id") << QJsonValue(QJsonValue::Undefined) << std::optional<qint64>();
        QTest::newRow("id als tekst") << QJsonValue("7") << std::optional<qint64>();
        QTest::newRow("breuk telt als geheel") << QJsonValue(7.5) << std::optional<qint64>(7);
        // 1e19 is a whole number but lies past the largest qint64, about 9.22e18, so the answer is
        // empty and not a clamped number.
        QTest::newRow("te groot") << QJsonValue(1e19) << std::optional<qint64>();
    }

    void idVan()
    {
        QFETCH(QJsonValue, id);
        QFETCH(std::optional<qint64>, verwacht);
        QVERIFY(NotitieStaat::idVan(id) == verwacht);
    }

    // However a showfile holds its notes' ids, each restored note gets a fresh one
    // and is deleted by it alone.
    void verwijder_data()
    {
        QTest::addColumn<QJsonArray>("notities");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QStringList>("over");
        const QJsonValue geen(QJsonValue::Undefined);
        // Ids 7, 7 and 8 become 1, 2 and 3 in list order, so deleting 2 takes b alone.
        QTest::newRow("hetzelfde id gaat apart") << QJsonArray{notitie(7, "a"), notitie(7, "b"), notitie(8, "c")}
                                                 << qint64(2) << QStringList{"a", "c"};
        // x gets 1, and y, which came in as 1, moves to 2, so deleting 1 must take x.
        QTest::newRow("zonder id krijgt er een") << QJsonArray{notitie(geen, "x"), notitie(1, "y")} << qint64(1)
                                                 << QStringList{"y"};
        QTest::newRow("id als tekst krijgt er een") << QJsonArray{notitie("7", "s"), notitie(7, "t")} << qint64(1)
                                                    << QStringList{"t"};
        QTest::newRow("breuk krijgt een geheel") << QJsonArray{notitie(7.5, "h"), notitie(8, "i")} << qint64(1)
                                                 << QStringList{"i"};
        QTest::newRow("te groot krijgt er een") << QJsonArray{notitie(1e19, "g")}
                                                << qint64(1) << QStringList{};
        // The two notes hold 1 and 2, so 3 matches neither and the list stays whole.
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
        staat.herstelSnelNotities(lijst);
        // Fresh ids count up from 1 in list order. A missing or fractional id reads as -1, which
        // the count can't equal, so a bad restore fails here, before the delete.
        qint64 verwacht = 1;
        for (const QJsonObject& n : staat.snelNotities.ongevolgd())
            QCOMPARE(n.value("id").toInteger(-1), verwacht++);
        staat.verwijderNotitie(id);
        QCOMPARE(teksten(staat.snelNotities.ongevolgd()), over);
    }
};

QN_TEST_MAIN(TstNotities)
} // namespace tst_notities
#include "tst_notities.moc"
