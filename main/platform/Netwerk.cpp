#include "platform/Netwerk.h"

#include <QCoreApplication>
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

// Whether the reply carries an HTTP answer: Qt reports error statuses as
// errors too, and those must come back with their body.
bool isHttpAntwoord(const QNetworkReply* antwoord)
{
    if (!antwoord->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError fout = antwoord->error();
    if (fout == QNetworkReply::NoError || fout == QNetworkReply::ProtocolInvalidOperationError
        || fout == QNetworkReply::AuthenticationRequiredError
        || fout == QNetworkReply::ProxyAuthenticationRequiredError)
        return true;
    return (fout >= QNetworkReply::ContentAccessDenied && fout <= QNetworkReply::UnknownContentError)
        || (fout >= QNetworkReply::InternalServerError && fout <= QNetworkReply::UnknownServerError);
}

} // namespace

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
    // A POST without a body still says its length is 0: a server may otherwise
    // read on until the connection closes.
    const bool zegLengte = methode == "POST" || methode == "PUT" || methode == "PATCH";
    QNetworkReply* antwoord = body        ? sessie().sendCustomRequest(verzoek, methode, *body)
                              : zegLengte ? sessie().sendCustomRequest(verzoek, methode, QByteArray())
                                          : sessie().sendCustomRequest(verzoek, methode, static_cast<QIODevice*>(nullptr));
    // The context's destroyed() comes before its connections are cut, and the
    // abort below finishes the reply right then: the guard keeps that finish
    // from reaching a half-destroyed owner.
    QObject::connect(antwoord, &QNetworkReply::finished, antwoord,
                     [antwoord, eigenaar = QPointer<QObject>(context), klaar = std::move(klaar)] {
                         antwoord->deleteLater();
                         if (!eigenaar)
                             return;
                         if (isHttpAntwoord(antwoord))
                             klaar({antwoord->readAll(),
                                    antwoord->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()});
                         else
                             klaar({std::nullopt, 0});
                     });
    QObject::connect(context, &QObject::destroyed, antwoord, &QNetworkReply::abort);
}

} // namespace Netwerk
