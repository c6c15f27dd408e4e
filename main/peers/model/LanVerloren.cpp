// The lost-computer notice, the operator's actions on peer hosts, and answering an invitation.
#include "peers/model/LanStaat.h"

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "peers/model/PeerHost.h"
#include "peers/model/PeerStroom.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

// The first entry wins when an id is listed twice. The result points into the list passed in, so
// it must not be used after that list changes or goes.
const QJsonObject* eersteHost(const QList<QJsonObject>& hosts, const QString& id)
{
    for (const QJsonObject& h : hosts)
        if (Strikt::tekst(h, QLatin1String("id")) == id)
            return &h;
    return nullptr;
}

} // namespace

// Status "lost" counts at once. Any other status but "connected" counts only once wegSinds is set
// and lies more than wegDrempel back, so a host without that time is not lost yet.
bool LanStaat::isVerloren(const PeerHost& host, const QDateTime& nu) const
{
    if (host.status == QLatin1String("lost"))
        return true;
    return host.status != QLatin1String("connected") && host.wegSinds
           && host.wegSinds->msecsTo(nu) > m_tijden.wegDrempel.count();
}

// Brings timers, dismissals and notices in line with the hosts as they are now, so it can be
// called after any change. It edits a copy of the notices and assigns it once at the end, which
// spares observers the steps between.
void LanStaat::werkVerlorenMacsBij()
{
    const QDateTime nu = m_nu();
    auto& timers = m_boek.verlorenTimers;
    QMap<QString, QString> verloren = verlorenMacs.ongevolgd();
    for (auto it = m_boek.peerHosts.cbegin(); it != m_boek.peerHosts.cend(); ++it) {
        const QString& id = it.key();
        const PeerHost& h = **it;
        // Being connected wipes all traces of the earlier loss, the dismissal included, so a later
        // loss is announced afresh.
        if (h.status == QLatin1String("connected")) {
            if (auto w = timers.take(id))
                w->annuleer();
            m_boek.verlorenWeggeklikt.remove(id);
            verloren.remove(id);
        } else if (isVerloren(h, nu) && !gepauzeerdeMacs.ongevolgd().contains(id) && !timers.contains(id)
                   && !m_boek.verlorenWeggeklikt.contains(id)) {
            // A timer already waiting is left alone by the test above; otherwise frequent calls
            // would keep pushing the notice back. The capture copies id, which here only refers to
            // a key of peerHosts, so the timer does not depend on that entry staying.
            timers.insert(id, Werkitem::plan(this, m_tijden.verlorenMelding, [this, id] { verlorenTimerAfgelopen(id); }));
        }
    }
    // Hosts that left peerHosts were not visited above, so their timers are cancelled here and
    // their notices dropped below.
    for (auto it = timers.begin(); it != timers.end();) {
        if (m_boek.peerHosts.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->annuleer();
        it = timers.erase(it);
    }
    verloren.removeIf([this](const auto& it) { return !m_boek.peerHosts.contains(it.key()); });
    verlorenMacs = verloren;
    werkWegSindsBij();
}

void LanStaat::verlorenTimerAfgelopen(const QString& id)
{
    // The entry goes before the checks: left behind after an early return, it would keep
    // werkVerlorenMacsBij from planning another timer for this host. The checks are repeated
    // because the host may have gone, recovered or been dismissed during the wait.
    m_boek.verlorenTimers.remove(id);
    const std::shared_ptr<PeerHost> host = m_boek.peerHosts.value(id);
    if (!host || !isVerloren(*host, m_nu()) || m_boek.verlorenWeggeklikt.contains(id))
        return;
    verlorenMacs.wijzig([&](QMap<QString, QString>& m) { m.insert(id, host->naam); });
}

void LanStaat::verlorenMacsWegklikken()
{
    // Only computers already announced are marked; one whose timer still runs gets its own notice.
    // The mark lasts until the host connects or is paused.
    for (const QString& id : verlorenMacs.ongevolgd().keys())
        m_boek.verlorenWeggeklikt.insert(id);
    verlorenMacs = QMap<QString, QString>{};
}

void LanStaat::pauzeerPeerHost(const QString& id)
{
    if (m_omgeving)
        m_omgeving->verbreekHost(id);
    if (auto w = m_boek.verlorenTimers.take(id))
        w->annuleer();
    // Pausing also lifts the dismissal, so a loss after resuming can be announced again.
    m_boek.verlorenWeggeklikt.remove(id);
    if (verlorenMacs.ongevolgd().contains(id))
        verlorenMacs.wijzig([&](QMap<QString, QString>& m) { m.remove(id); });
}

void LanStaat::hervatPeerHost(const QString& id)
{
    // An id the host list lacks is still passed on, with an empty address and the id as name,
    // whereas verbindOpnieuw stops there.
    QString addr;
    QString naam = id;
    if (const QJsonObject* h = eersteHost(lanHosts.ongevolgd(), id)) {
        addr = Strikt::tekst(*h, QLatin1String("addr")).value_or(QString());
        naam = Strikt::tekst(*h, QLatin1String("name")).value_or(id);
    }
    verbindMetHost(id, addr, naam);
}

void LanStaat::stopAllePeerHosts()
{
    ++m_boek.peerGeneratie;
    verbreekPeerHosts();
}

void LanStaat::verbindOpnieuw(const QString& id)
{
    const QJsonObject* h = eersteHost(lanHosts.ongevolgd(), id);
    if (!h)
        return;
    // The host itself stays in peerHosts; only its planned retry and its stream go. Each field is
    // emptied before the cancel, so code reached through annuleer no longer finds the old object
    // on the host.
    if (const std::shared_ptr<PeerHost> host = m_boek.peerHosts.value(id)) {
        if (auto w = std::exchange(host->herverbind, nullptr))
            w->annuleer();
        if (auto taak = std::exchange(host->taak, nullptr))
            taak->annuleer();
    }
    // Has to come before verbindMetHost, which starts nothing while an attempt for this id counts
    // as in flight.
    m_boek.peersBezig.remove(id);
    // An empty name goes on as it is: only a missing one falls back to the id.
    const QJsonValue naam = h->value(QLatin1String("name"));
    verbindMetHost(id, Strikt::tekst(*h, QLatin1String("addr")).value_or(QString()),
                   naam.isString() ? naam.toString() : id);
}

void LanStaat::beantwoordUitnodiging(bool accepteer, QObject* context, std::function<void(UitnodigingUitkomst)> klaar)
{
    // A copy, since it is compared with the pending invitation when the answer comes. With none
    // pending, klaar runs inside this call.
    const std::optional<QMap<QString, QString>> uitnodiging = lanUitnodiging.ongevolgd();
    if (!uitnodiging) {
        klaar(UitnodigingUitkomst::algemeen);
        return;
    }
    const QJsonObject body{{QStringLiteral("from_id"), uitnodiging->value(QStringLiteral("from_id"))},
                           {QStringLiteral("accept"), accepteer},
                           {QStringLiteral("nonce"), uitnodiging->value(QStringLiteral("nonce"))}};
    QPointer<QObject> ontvanger(context);
    // The request hangs on this object, not on the caller's context: the invitation is still
    // cleared when the asking view has closed, and only klaar is skipped then.
    schrijver().handel(QStringLiteral("POST"), QStringLiteral("lan/respond"), {}, body, this,
                       [this, accepteer, uitnodiging, ontvanger, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
        const UitnodigingUitkomst uitkomst = uitnodigingUitkomst(g.uitslag, g.object());
        // Only the invitation this answer was for: a newer one from another computer stays.
        if ((!accepteer || uitkomst == UitnodigingUitkomst::gelukt) && lanUitnodiging.ongevolgd() == uitnodiging)
            lanUitnodiging = std::nullopt;
        if (ontvanger)
            klaar(uitkomst);
    });
}
