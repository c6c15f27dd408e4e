#pragma once

#include "kit/Wacht.h"
#include "platform/Netwerk.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

// Runs the event loop until every request made on the main session has had its
// answer and is gone. The requests may take parallel connections, so one sent
// later can reach the engine first; only their answers say that all have come in.
inline bool wachtTotStil(int ms = ruimeWacht)
{
    return QTest::qWaitFor([] { return Netwerk::sessie().findChildren<QNetworkReply*>().isEmpty(); }, ms);
}
