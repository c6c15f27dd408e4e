#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"
#include "platform/Updater.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

namespace tst_updater {

namespace {

// A bundle whose information names this feed.
void schrijfInfo(const QString& wortel, const QString& feed)
{
    QVERIFY(QDir().mkpath(wortel + "/share/quillarn-chat"));
    QFile f(wortel + "/share/quillarn-chat/Info.json");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The key comes from Updater itself, so the file holds the name that feedURL() looks up.
    f.write(QJsonDocument(QJsonObject{{Updater::feedSleutel, feed}}).toJson());
}

} // namespace

class TstUpdater : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void feed_data()
    {
        QTest::addColumn<QJsonValue>("waarde");
        QTest::addColumn<QString>("feed"); // empty: none
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("empty") << QJsonValue("") << "";
        QTest::newRow("not a text") << QJsonValue(true) << "";
        QTest::newRow("secure") << QJsonValue("https://q.example/feed.xml") << "https://q.example/feed.xml";
        QTest::newRow("plain http") << QJsonValue("http://q.example/feed.xml") << "";
        QTest::newRow("scheme in capitals") << QJsonValue("HTTPS://q.example/feed.xml") << "";
        QTest::newRow("spaces and tabs around")
            << QJsonValue(" \t https://q.example/feed.xml\t ") << "https://q.example/feed.xml";
        QTest::newRow("no-break space before") << QJsonValue("\u00a0https://q.example/f") << "https://q.example/f";
        QTest::newRow("line break before") << QJsonValue("\nhttps://q.example/f") << "";
        QTest::newRow("line break after is kept") << QJsonValue("https://q.example/f\n") << "https://q.example/f\n";
    }

    void feed()
    {
        QFETCH(QJsonValue, waarde);
        QFETCH(QString, feed);
        // A missing feed is folded into an empty text to fit the column; the test below compares
        // with nullopt itself.
        QCOMPARE(Updater::feedURL(waarde).value_or(QString()), feed);
    }

    // The bundle in force is asked at every call: nothing of an earlier bundle stays.
    void feedUitDeBundel()
    {
        QTemporaryDir veilig, onveilig;
        schrijfInfo(veilig.path(), "\thttps://q.example/appcast.xml ");
        schrijfInfo(onveilig.path(), "http://q.example/appcast.xml");
        // A failed check returns from the test early; the guard resets the root then too, so that
        // later tests don't run on a deleted folder.
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        Bundel::zetWortel(veilig.path());
        QCOMPARE(Updater::feedURL().value_or(QString()), QStringLiteral("https://q.example/appcast.xml"));
        Bundel::zetWortel(onveilig.path());
        QCOMPARE(Updater::feedURL(), std::nullopt);
        // Going back to the first bundle also shows that the refusal just before was not
        // remembered.
        Bundel::zetWortel(veilig.path());
        QCOMPARE(Updater::feedURL().value_or(QString()), QStringLiteral("https://q.example/appcast.xml"));
    }
};

QN_TEST_MAIN(TstUpdater)
} // namespace tst_updater
#include "tst_updater.moc"
