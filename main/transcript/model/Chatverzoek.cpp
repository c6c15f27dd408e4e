#include "transcript/model/Chatverzoek.h"

#include "core/MotorKlant.h"

#include <QJsonObject>

void stuurChatBericht(const QString& tekst, QObject* context, std::function<void(bool gelukt)> klaar)
{
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("lan/chat"), {}, QJsonObject{{QStringLiteral("text"), tekst}},
                   context, [klaar = std::move(klaar)](JS::Antwoord a) {
                       if (klaar)
                           klaar(motorUitslag(a.status, a.body) == MotorUitslag::genomen);
                   });
}

void stuurTypSignaal(bool actief)
{
    motorPost(QStringLiteral("lan/chat_typing"), QJsonObject{{QStringLiteral("active"), actief}});
}
