#pragma once

#include "kit/Wacht.h"

#include <QObject>
#include <QTest>

// Runs the event loop until everything posted to it before this call (queued
// calls, deferred work, deletions) has been delivered: a marker posted now
// comes through only after them. What those post in turn comes later still.
inline bool wachtOpGepost(int ms = ruimeWacht)
{
    bool doorgekomen = false;
    QObject merk;
    QMetaObject::invokeMethod(&merk, [&doorgekomen] { doorgekomen = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&doorgekomen] { return doorgekomen; }, ms);
}
