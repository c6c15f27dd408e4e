// Starts a stand-in through the test kit, says where it runs ("pid=… poort=…")
// and waits to be killed: a test process that dies without cleaning up.
#include "kit/StandIn.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandIn motor;
    if (!motor.start())
        return 1;
    std::printf("pid=%lld poort=%d\n", static_cast<long long>(motor.pid()), int(motor.poort()));
    std::fflush(stdout);
    return app.exec();
}
