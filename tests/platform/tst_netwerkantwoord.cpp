#include "kit/TijdelijkThuis.h"
#include "platform/Netwerk.h"

#include <QNetworkReply>
#include <QTest>

namespace tst_netwerkantwoord {

// A finished reply as Qt leaves it: an error, and the status if one came.
class Antwoord : public QNetworkReply {
public:
    Antwoord(QNetworkReply::NetworkError fout, int status)
    {
        setError(fout, QString());
        if (status > 0)
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setFinished(true);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

// Which finished replies count as the engine's answer; the rest are no answer at all.
class TstNetwerkAntwoord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isHttpAntwoord_data()
    {
        QTest::addColumn<int>("fout");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("antwoord");
        QTest::newRow("200") << int(QNetworkReply::NoError) << 200 << true;
        QTest::newRow("404") << int(QNetworkReply::ContentNotFoundError) << 404 << true;
        QTest::newRow("409") << int(QNetworkReply::ContentConflictError) << 409 << true;
        QTest::newRow("500") << int(QNetworkReply::InternalServerError) << 500 << true;
        QTest::newRow("503") << int(QNetworkReply::ServiceUnavailableError) << 503 << true;
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError) << 0 << false;
        QTest::newRow("time-out") << int(QNetworkReply::OperationCanceledError) << 0 << false;
        // The status came, then the connection broke before the body.
        QTest::newRow("200, then closed") << int(QNetworkReply::RemoteHostClosedError) << 200 << false;
        // ... and the write could not go again.
        QTest::newRow("200, then no second try") << int(QNetworkReply::ContentReSendError) << 200 << false;
    }

    void isHttpAntwoord()
    {
        QFETCH(int, fout);
        QFETCH(int, status);
        QFETCH(bool, antwoord);
        const Antwoord a(QNetworkReply::NetworkError(fout), status);
        QCOMPARE(Netwerk::isHttpAntwoord(&a), antwoord);
    }
};

QN_TEST_MAIN(TstNetwerkAntwoord)
} // namespace tst_netwerkantwoord

#include "tst_netwerkantwoord.moc"
