#include "look/ThemaStaat.h"

#include "platform/Platform.h"
#include "state/SchermStaat.h"

ThemaStaat& ThemaStaat::gedeeld()
{
    static ThemaStaat staat;
    return staat;
}

void SchermStaat::pasThemaToe()
{
    ThemaStaat::gedeeld().pasWeergaveToe(weergave.ongevolgd());
}

void ThemaStaat::pasWeergaveToe(const QJsonObject& w)
{
    const QJsonValue thema = w.value(QLatin1String("theme"));
    bool isLicht = false;
    if (thema == QJsonValue(QStringLiteral("light")))
        isLicht = true;
    else if (thema == QJsonValue(QStringLiteral("system")))
        isLicht = !Platform::systeemIsDonker();
    licht = isLicht;
    const QJsonValue hoog = w.value(QLatin1String("highContrast"));
    hc = hoog.isBool() && hoog.toBool();
    const QJsonValue kleurblind = w.value(QLatin1String("colorblind"));
    cvd = kleurblind.isBool() && kleurblind.toBool();
}
