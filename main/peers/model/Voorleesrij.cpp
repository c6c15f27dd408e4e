#include "peers/model/Voorleesrij.h"

#include "core/InstelSchrijver.h"
#include "observation/Taak.h"
#include "peers/model/LanStaat.h"

Voorleesrij::Voorleesrij(LanStaat& lan, QObject* ouder)
    : QObject(ouder)
    , m_lan(lan)
{
}

void Voorleesrij::voegToe(const QString& tekst, const QString& vanId)
{
    if (wachtend() >= maxWachtend) {
        ++m_overgeslagen;
        return;
    }
    m_rij.push_back(QJsonObject{{QStringLiteral("text"), tekst}, {QStringLiteral("from_id"), vanId}});
    if (!m_bezig)
        stuurVolgende();
}

void Voorleesrij::stuurVolgende()
{
    if (m_rij.empty()) {
        m_bezig = false;
        // Once a burst is over: one line for all it cost, not one per message.
        if (m_overgeslagen > m_gemeld) {
            qInfo("Read aloud: %lld chat messages from other machines skipped, they came faster than they can be read.",
                  m_overgeslagen - m_gemeld);
            m_gemeld = m_overgeslagen;
        }
        return;
    }
    m_bezig = true;
    const QJsonObject body = std::move(m_rij.front());
    m_rij.pop_front();
    // Not read is not worth a word: the message stands in the chat anyway.
    m_lan.schrijver().handel(QStringLiteral("POST"), QStringLiteral("tts/chat"), {}, body, this,
                             [this](const InstelSchrijver::Gedaan&) {
                                 Werkitem::plan(this, abstand, [this] { stuurVolgende(); });
                             });
}
