#include "platform/Netwerk.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

namespace Netwerk {

namespace {

QPointer<QNetworkAccessManager> sessieNam;
QPointer<QNetworkAccessManager> stromenNam;

// Left to go with the application as its children, the managers would end after
// it is gone, and their network thread could still deliver an event to a torn-down
// application; the post routines run while it is still whole.
void ruimOp()
{
    delete sessieNam.data();
    delete stromenNam.data();
}

QNetworkAccessManager* maak(QPointer<QNetworkAccessManager>& plek)
{
    if (!sessieNam && !stromenNam)
        qAddPostRoutine(ruimOp);
    auto* n = new QNetworkAccessManager(QCoreApplication::instance());
    n->setProxy(QNetworkProxy::NoProxy);
    n->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    plek = n;
    return n;
}

// A request body that can be read out once. When a kept-alive connection
// closes under a request, Qt sends the request again on a new one, and the
// engine may already have acted on the first: a body that cannot be rewound
// makes Qt give up instead, so the request ends without an answer.
class EenmaligLichaam : public QIODevice {
public:
    EenmaligLichaam(QByteArray inhoud, QObject* ouder)
        : QIODevice(ouder)
        , m_inhoud(std::move(inhoud))
    {
        // Unbuffered, as QBuffer is: readData reads at pos().
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_inhoud.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* uit, qint64 max) override
    {
        const qint64 n = qMin(max, qint64(m_inhoud.size()) - pos());
        if (n <= 0)
            return 0;
        memcpy(uit, m_inhoud.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_inhoud;
};

// Only these may go twice without harm.
bool magHerhalen(const QByteArray& methode)
{
    return methode == "GET" || methode == "HEAD" || methode == "OPTIONS";
}

} // namespace

namespace {

bool geenVerbinding(QNetworkReply::NetworkError fout)
{
    return fout == QNetworkReply::ConnectionRefusedError || fout == QNetworkReply::HostNotFoundError
        || fout == QNetworkReply::NetworkSessionFailedError;
}

} // namespace

bool isHttpAntwoord(const QNetworkReply* antwoord)
{
    if (!antwoord->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError fout = antwoord->error();
    if (fout == QNetworkReply::ContentReSendError)
        return false;
    if (fout == QNetworkReply::NoError || fout == QNetworkReply::ProtocolInvalidOperationError
        || fout == QNetworkReply::AuthenticationRequiredError
        || fout == QNetworkReply::ProxyAuthenticationRequiredError)
        return true;
    return (fout >= QNetworkReply::ContentAccessDenied && fout <= QNetworkReply::UnknownContentError)
        || (fout >= QNetworkReply::InternalServerError && fout <= QNetworkReply::UnknownServerError);
}

QNetworkAccessManager& sessie()
{
    return sessieNam ? *sessieNam : *maak(sessieNam);
}

QNetworkAccessManager& stromen()
{
    return stromenNam ? *stromenNam : *maak(stromenNam);
}

void vraag(const QNetworkRequest& verzoek, const QByteArray& methode, const std::optional<QByteArray>& body,
           QObject* context, std::function<void(Antwoord)> klaar)
{
    QNetworkReply* antwoord = nullptr;
    if (magHerhalen(methode)) {
        antwoord = body ? sessie().sendCustomRequest(verzoek, methode, *body)
                        : sessie().sendCustomRequest(verzoek, methode, static_cast<QIODevice*>(nullptr));
    } else {
        // Without a body the length still goes, as 0: a server may otherwise
        // read on until the connection closes.
        QNetworkRequest eenmalig(verzoek);
        eenmalig.setHeader(QNetworkRequest::ContentLengthHeader, body ? body->size() : 0);
        // Qt keeps connections by a key the peer name is part of (it verifies
        // only encrypted ones): a name of its own keeps this one apart, and
        // without a stay in the cache it closes once answered.
        static quint64 teller = 0;
        eenmalig.setPeerVerifyName(QStringLiteral("verzoek-%1").arg(++teller));
        eenmalig.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
        auto* lichaam = new EenmaligLichaam(body.value_or(QByteArray()), nullptr);
        antwoord = sessie().sendCustomRequest(eenmalig, methode, lichaam);
        lichaam->setParent(antwoord);
    }
    // The context's destroyed() comes before its connections are cut, and the
    // abort below finishes the reply right then: the guard keeps that finish
    // from reaching a half-destroyed owner.
    QObject::connect(antwoord, &QNetworkReply::finished, antwoord,
                     [antwoord, eigenaar = QPointer<QObject>(context), metEigenaar = context != nullptr,
                      klaar = std::move(klaar)] {
                         antwoord->deleteLater();
                         if (metEigenaar && !eigenaar)
                             return;
                         if (isHttpAntwoord(antwoord))
                             klaar({antwoord->readAll(),
                                    antwoord->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()});
                         else
                             klaar({std::nullopt, 0, geenVerbinding(antwoord->error())});
                     });
    if (context)
        QObject::connect(context, &QObject::destroyed, antwoord, &QNetworkReply::abort);
}

} // namespace Netwerk
