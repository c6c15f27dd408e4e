#include "transcript/model/Chatverzoek.h"

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "observation/Controle.h"
#include "transcript/model/ChatStaat.h"

#include <QJsonObject>

void ChatStaat::stuurBericht(const QString& tekst, std::function<void(bool gelukt)> klaar)
{
    schrijver().handel(QStringLiteral("POST"), QStringLiteral("lan/chat"), {},
                       QJsonObject{{QStringLiteral("text"), tekst}}, this,
                       [klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
                           if (klaar)
                               klaar(g.uitslag == MotorUitslag::genomen);
                       });
}

InstelSchrijver& ChatStaat::schrijver()
{
    QN_CHECK(m_schrijver, m_schrijver = InstelSchrijver::onbedraad(this));
    return *m_schrijver;
}

void stuurTypSignaal(bool actief)
{
    motorPost(QStringLiteral("lan/chat_typing"), QJsonObject{{QStringLiteral("active"), actief}});
}
