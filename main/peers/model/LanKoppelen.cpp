/*
 * Runs pairing attempts with other computers, by the id of a found one or by a typed address, and
 * keeps what each has to show. Both ways send through lanVerbind on the LanStaat writer, and the
 * reply reaches its handler with the number the attempt took at the start. Handlers and the timers
 * that clear a display act only while that number is the newest, per computer for invitations and
 * overall for typed addresses.
 */
#include "peers/model/LanKoppelen.h"

#include "observation/Taak.h"
#include "peers/model/LanStaat.h"

namespace {

QString koppelTekst(const QJsonObject& o, const char* sleutel)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : QString();
}

} // namespace

LanKoppelen::LanKoppelen(LanStaat& lan, QObject* ouder)
    : EigenModel(ouder)
    , m_lan(lan)
{
}

void LanKoppelen::nodigUit(const QString& id, const QJsonObject& apparaat)
{
    // Stored before the request goes out, so the reply and the timer can tell this attempt from an
    // earlier one. Counting starts at 1, so an id never invited, which reads as 0, matches no
    // attempt.
    const quint64 poging = ++m_uitnodigTeller;
    m_uitnodigPoging.insert(id, poging);
    QSet<QString> bezig = uitgenodigd.ongevolgd();
    bezig.insert(id);
    uitgenodigd = bezig;
    QMap<QString, Weigering> fouten = uitnodigFout.ongevolgd();
    if (fouten.remove(id))
        uitnodigFout = fouten;
    lanVerbind(m_lan.schrijver(), {{QStringLiteral("target_id"), id}}, this, [this, id, poging, apparaat](const LanVerbindUitslag& u) {
        verwerkUitnodigAntwoord(id, poging, apparaat, u);
    });
    Werkitem::plan(this, uitnodigDuur, [this, id, poging] {
        // A newer invitation of the same computer keeps its own 20 s.
        if (m_uitnodigPoging.value(id) != poging)
            return;
        QSet<QString> nog = uitgenodigd.ongevolgd();
        if (nog.remove(id))
            uitgenodigd = nog;
    });
}

void LanKoppelen::verwerkUitnodigAntwoord(const QString& id, quint64 poging, const QJsonObject& apparaat,
                                          const LanVerbindUitslag& uitslag)
{
    if (m_uitnodigPoging.value(id) != poging)
        return;
    if (!uitslag.gelukt) {
        // A refusal ends the sent state at once instead of leaving it to the timer.
        QMap<QString, Weigering> fouten = uitnodigFout.ongevolgd();
        fouten.insert(id, {uitslag, koppelTekst(apparaat, "name"), koppelTekst(apparaat, "addr")});
        uitnodigFout = fouten;
        QSet<QString> nog = uitgenodigd.ongevolgd();
        if (nog.remove(id))
            uitgenodigd = nog;
        return;
    }
    const QString code = koppelTekst(uitslag.antwoord, "code");
    if (uitslag.antwoord.value(QLatin1String("ok")) == QJsonValue(true) && !code.isEmpty()) {
        QMap<QString, QString> codes = koppelcode.ongevolgd();
        codes.insert(id, code);
        koppelcode = codes;
    }
}

void LanKoppelen::handmatigVerbinden(const QString& invoer)
{
    if (invoer.trimmed().isEmpty() || bezigHandmatig.ongevolgd())
        return;
    // Taken before the address check, so a late reply to an earlier attempt cannot overwrite the
    // invalid-address line.
    const quint64 poging = ++m_handPoging;
    const std::optional<QString> adres = lanHandAdres(invoer);
    if (!adres) {
        // Refused before any request: only a host with a port reaches the engine.
        handStatus = HandStatus{HandStatus::Soort::ongeldig, {}, {}};
        return;
    }
    bezigHandmatig = true;
    // Runs its full time whatever the reply. An invalid address returned above without setting the
    // flag, so a corrected one can follow at once.
    Werkitem::plan(this, handBezigDuur, [this] { bezigHandmatig = false; });
    handStatus = HandStatus{HandStatus::Soort::verbinden, {}, {}};
    const QString a = *adres;
    lanVerbind(m_lan.schrijver(), {{QStringLiteral("addr"), a}}, this,
               [this, poging, a](const LanVerbindUitslag& u) { verwerkHandmatigAntwoord(poging, a, u); });
}

void LanKoppelen::verwerkHandmatigAntwoord(quint64 poging, const QString& adres, const LanVerbindUitslag& uitslag)
{
    // A later attempt owns the line now.
    if (poging != m_handPoging)
        return;
    if (!uitslag.gelukt) {
        // No timer here: a refusal stays until a next attempt replaces it.
        handStatus = HandStatus{HandStatus::Soort::geweigerd, {}, {uitslag, {}, adres}};
        return;
    }
    HandStatus s;
    s.code = koppelTekst(uitslag.antwoord, "code");
    std::chrono::milliseconds duur = meldingDuur;
    if (!s.code.isEmpty()) {
        s.soort = HandStatus::Soort::code;
        duur = codeDuur;
    } else if (uitslag.antwoord.value(QLatin1String("versleuteld")) == QJsonValue(false)) {
        // Only an explicit false lands here; a reply without the key counts as sent.
        s.soort = HandStatus::Soort::onversleuteld;
    } else {
        s.soort = HandStatus::Soort::verstuurd;
    }
    handStatus = s;
    Werkitem::plan(this, duur, [this, poging] {
        if (poging == m_handPoging)
            handStatus = HandStatus{};
    });
}
