/*
 * Sends chat messages to the engine one at a time and keeps the unsettled ones in `uitgaand`.
 * verstuur and opnieuw queue a message, stuurVolgende posts the first waiting one when none is on
 * its way, and beantwoord handles the answer before the next one goes out. eigenTerug matches a
 * returning echo against the same list, so a message whose answer got lost can still be settled.
 * Messages are followed by number, since their places in the list change.
 */
#include "transcript/model/Chatverzoek.h"

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "observation/Controle.h"
#include "transcript/model/ChatStaat.h"

#include <QJsonObject>

namespace {

using Uitgaand = ChatStaat::Uitgaand;

// Callers hold on to a number and look its place up again, because removals shift the places; -1
// means the message has left the list.
qsizetype plekVanNummer(const QList<Uitgaand>& lijst, quint64 nummer)
{
    for (qsizetype i = 0; i < lijst.size(); ++i)
        if (lijst.at(i).nummer == nummer)
            return i;
    return -1;
}

} // namespace

quint64 ChatStaat::verstuur(const QString& tekst)
{
    QList<Uitgaand> lijst = uitgaand.ongevolgd();
    Uitgaand u;
    u.nummer = m_volgendNummer++;
    u.tekst = tekst;
    lijst.append(u);
    // Trimming after the append counts the new message towards the maximum as well.
    begrensOnverzonden(lijst);
    // Stored before stuurVolgende runs, because that reads `uitgaand` and not this copy.
    uitgaand = std::move(lijst);
    stuurVolgende();
    return u.nummer;
}

bool ChatStaat::opnieuw(quint64 nummer)
{
    QList<Uitgaand> lijst = uitgaand.ongevolgd();
    const qsizetype i = plekVanNummer(lijst, nummer);
    // Only a message that is not on its way: a second press never sends it twice.
    if (i < 0 || lijst.at(i).stand != Uitgaand::Stand::nietVerstuurd)
        return false;
    lijst[i].stand = Uitgaand::Stand::wacht;
    uitgaand = std::move(lijst);
    stuurVolgende();
    return true;
}

bool ChatStaat::laatVallen(quint64 nummer)
{
    QList<Uitgaand> lijst = uitgaand.ongevolgd();
    const qsizetype i = plekVanNummer(lijst, nummer);
    if (i < 0 || lijst.at(i).stand != Uitgaand::Stand::nietVerstuurd)
        return false;
    lijst.removeAt(i);
    // The count of dropped messages lasts only as long as the list holds something.
    if (lijst.isEmpty())
        weggevallen = 0;
    uitgaand = std::move(lijst);
    return true;
}

// A waiting message counts as well as one on its way; a list with only failed ones gives false.
bool ChatStaat::verstuurt() const
{
    for (const Uitgaand& u : uitgaand())
        if (u.stand != Uitgaand::Stand::nietVerstuurd)
            return true;
    return false;
}

void ChatStaat::begrensOnverzonden(QList<Uitgaand>& lijst)
{
    // A long stall must not keep everything typed meanwhile: the oldest not
    // sent goes first, then the oldest still waiting; one on its way stays.
    int weg = 0;
    for (const Uitgaand::Stand stand : {Uitgaand::Stand::nietVerstuurd, Uitgaand::Stand::wacht})
        for (qsizetype i = 0; i < lijst.size() && lijst.size() > maxOnverzonden;)
            if (lijst.at(i).stand == stand) {
                // `i` stays where it is: the next message has just slid into this place.
                lijst.removeAt(i);
                ++weg;
            } else {
                ++i;
            }
    if (weg > 0)
        weggevallen = weggevallen.ongevolgd() + weg;
}

void ChatStaat::stuurVolgende()
{
    const QList<Uitgaand>& nu = uitgaand.ongevolgd();
    qsizetype volgende = -1;
    // The scan runs to the end before anything is sent, because opnieuw can leave a waiting
    // message ahead of the one on its way.
    for (qsizetype i = 0; i < nu.size(); ++i) {
        if (nu.at(i).stand == Uitgaand::Stand::onderweg)
            return;
        if (volgende < 0 && nu.at(i).stand == Uitgaand::Stand::wacht)
            volgende = i;
    }
    if (volgende < 0)
        return;
    // Number and text are copied first, since `nu` refers to the list that is changed next.
    const quint64 nummer = nu.at(volgende).nummer;
    const QString tekst = nu.at(volgende).tekst;
    // The state changes before the request goes out, because beantwoord ignores an answer for a
    // message that is not on its way. An echo seen in an earlier attempt must not count for this
    // one, so `gezien` starts again.
    uitgaand.wijzigOp(volgende, [](Uitgaand& u) {
        u.stand = Uitgaand::Stand::onderweg;
        u.gezien = false;
    });
    schrijver().handel(QStringLiteral("POST"), QStringLiteral("lan/chat"), {},
                       QJsonObject{{QStringLiteral("text"), tekst}}, this,
                       [this, nummer](const InstelSchrijver::Gedaan& g) { beantwoord(nummer, g.uitslag); });
}

void ChatStaat::beantwoord(quint64 nummer, MotorUitslag uitslag)
{
    QList<Uitgaand> lijst = uitgaand.ongevolgd();
    const qsizetype i = plekVanNummer(lijst, nummer);
    if (i < 0 || lijst.at(i).stand != Uitgaand::Stand::onderweg)
        return;
    // Its echo came before the connection failed: the engine has it.
    const bool genomen = uitslag == MotorUitslag::genomen || (uitslag == MotorUitslag::geenAntwoord && lijst.at(i).gezien);
    if (genomen) {
        lijst.removeAt(i);
    } else {
        Uitgaand& u = lijst[i];
        u.stand = Uitgaand::Stand::nietVerstuurd;
        u.reden = uitslag;
        u.gemist = true;
        // Stays set through later attempts: a message that once went unanswered can still be
        // settled by a late echo, even after a later refusal.
        u.onbeantwoord = u.onbeantwoord || uitslag == MotorUitslag::geenAntwoord;
        // An engine that cannot be reached would hold each waiting one for a
        // whole time-out: they never went, so they are kept to send again.
        if (uitslag != MotorUitslag::geweigerd)
            for (Uitgaand& w : lijst)
                if (w.stand == Uitgaand::Stand::wacht) {
                    w.stand = Uitgaand::Stand::nietVerstuurd;
                    w.reden = uitslag;
                    w.gemist = true;
                }
    }
    if (lijst.isEmpty())
        weggevallen = 0;
    uitgaand = std::move(lijst);
    // After a refusal the waiting messages kept their state, so the next one goes now; after
    // another failure none is left waiting and this does nothing.
    stuurVolgende();
}

void ChatStaat::eigenTerug(const ChatBericht& b)
{
    const QString ik = m_omgeving.eigenMacId();
    // While the own id is empty the sender cannot be compared, and the text alone decides.
    if (!ik.isEmpty() && b.vanId != ik)
        return;
    const QList<Uitgaand>& nu = uitgaand.ongevolgd();
    for (qsizetype i = 0; i < nu.size(); ++i) {
        const Uitgaand& u = nu.at(i);
        // One on its way matches until its echo has been seen once; another only if an earlier
        // attempt went unanswered, which includes one queued again by opnieuw.
        const bool kanHetZijn = u.stand == Uitgaand::Stand::onderweg ? !u.gezien : u.onbeantwoord;
        if (!kanHetZijn || begrensChatTekst(u.tekst) != b.tekst)
            continue;
        if (u.stand == Uitgaand::Stand::onderweg) {
            uitgaand.wijzigOp(i, [](Uitgaand& w) { w.gezien = true; });
        } else {
            // A late answer: the engine took it after all, so it never goes again.
            QList<Uitgaand> lijst = nu;
            lijst.removeAt(i);
            if (lijst.isEmpty())
                weggevallen = 0;
            uitgaand = std::move(lijst);
            stuurVolgende();
        }
        // One echo settles one message: two sent with the same text need two echoes.
        return;
    }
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
