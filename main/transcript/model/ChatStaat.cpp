#include "transcript/model/ChatStaat.h"

#include "transcript/model/Velden.h"

#include <QTextBoundaryFinder>

ChatStaat::ChatStaat(ChatOmgeving& omgeving, const SchermOntvangst& ontvangst, QObject* ouder)
    : EigenModel(ouder)
    , m_omgeving(omgeving)
    , m_ontvangst(ontvangst)
{
}

QString ChatStaat::begrensChatTekst(const QString& tekst)
{
    // A character can take two code units, so a shorter text is never cut.
    if (tekst.size() <= maxChatTekens)
        return tekst;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, tekst);
    qsizetype tot = 0;
    for (qsizetype n = 0; n < maxChatTekens; ++n) {
        const qsizetype volgende = grenzen.toNextBoundary();
        if (volgende < 0)
            return tekst;
        tot = volgende;
    }
    return tekst.left(tot);
}

ChatBericht ChatStaat::nieuwChatBericht(const QJsonObject& e)
{
    ChatBericht b;
    b.van = Velden::tekst(e, "from");
    b.vanId = Velden::tekst(e, "from_id");
    // A LAN-relayed message of any size would otherwise be kept and typeset again and again.
    b.tekst = begrensChatTekst(Velden::tekst(e, "text"));
    b.rx = m_ontvangst();
    b.ts = Velden::getal(e, "ts").value_or(b.rx);
    b.off = m_omgeving.laatsteOff();
    return b;
}

void ChatStaat::voegChatBerichtToe(ChatBericht b)
{
    // One counter for this computer's and the peers' messages, so ids never repeat.
    b.id = QLatin1Char('c') + QString::number(m_chatTeller++);
    chatBerichten.voegToe(std::move(b));
    if (chatBerichten.ongevolgd().size() > maxBerichten)
        chatBerichten.verwijderVooraan(chatBerichten.ongevolgd().size() - maxBerichten);
}

void ChatStaat::ontvangChatBericht(const QJsonObject& e)
{
    ChatBericht b = nieuwChatBericht(e);
    const QString vanId = b.vanId;
    const QString text = b.tekst;
    eigenTerug(b);
    voegChatBerichtToe(std::move(b));
    m_omgeving.meldChat(vanId, text);
}

void ChatStaat::ontvangPeerChatBericht(const QJsonObject& e, const QString& hostId)
{
    ChatBericht b = nieuwChatBericht(e);
    b.hostId = hostId;
    voegChatBerichtToe(std::move(b));
}

void ChatStaat::wis()
{
    chatBerichten = QList<ChatBericht>{};
}
