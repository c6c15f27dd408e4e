#include "onboarding/OpstartStaat.h"

OpstartStaat::OpstartStaat(bool overstapAan, QObject* ouder)
    : QObject(ouder)
    , opgestart(!overstapAan)
    , opstartBegin(QDateTime::currentDateTime())
{
}
