#include "platform/Netwerk.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace Netwerk {

QNetworkAccessManager& sessie()
{
    static QNetworkAccessManager* nam = [] {
        auto* n = new QNetworkAccessManager(QCoreApplication::instance());
        n->setProxy(QNetworkProxy::NoProxy);
        n->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return n;
    }();
    return *nam;
}

} // namespace Netwerk
