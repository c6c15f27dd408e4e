#include "showfiles/model/ShowfileStaat.h"

#include "core/MotorKlant.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

ShowfileStaat::ShowfileStaat(QObject* ouder)
    : Model(ouder)
{
    showfilesOpen.bijOpslag([this](bool oud) {
        volgMetUitstel(this, showfilesOpen.ongevolgd(), oud, m_sluitTaak, showfilesGemonteerd, uitTreeVertraging);
    });
}

void ShowfileStaat::laadShowfiles(std::function<void()> daarna)
{
    QPointer<ShowfileStaat> zelf(this);
    JS::motorVraag(QStringLiteral("GET"), QStringLiteral("showfiles"), {}, std::nullopt, this,
                   [zelf, daarna = std::move(daarna)](JS::Antwoord a) {
                       if (!zelf)
                           return;
                       const QJsonDocument doc = a.status == 200 && a.body ? QJsonDocument::fromJson(*a.body)
                                                                         : QJsonDocument();
                       const QJsonObject o = doc.object();
                       if (doc.isObject()) {
                           QList<Showfile> lijst;
                           for (const QJsonValue& v : o.value(QLatin1String("presets")).toArray())
                               if (v.isObject())
                                   lijst.append(Showfile(v.toObject()));
                           zelf->showfiles = lijst;
                           QList<Showfile> onleesbaar;
                           for (const QJsonValue& v : o.value(QLatin1String("unreadable")).toArray())
                               if (v.isObject())
                                   onleesbaar.append(Showfile(v.toObject()));
                           zelf->onleesbareShowfiles = onleesbaar;
                           const QJsonValue map = o.value(QLatin1String("dir"));
                           if (map.isString())
                               zelf->showfilesMap = map.toString();
                       }
                       if (daarna)
                           daarna();
                   });
}
