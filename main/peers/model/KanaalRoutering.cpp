#include "peers/model/KanaalRoutering.h"

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "observation/Taak.h"
#include "peers/model/LanStaat.h"
#include "peers/model/LanVerbind.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

namespace Routering {

QString woord(Richting richting)
{
    return richting == Richting::verzenden ? QStringLiteral("send") : QStringLiteral("recv");
}

QString sleutel(const QString& peerId, Richting richting)
{
    return peerId + u':' + woord(richting);
}

RouteSet leesSet(const QJsonValue& waarde)
{
    if (const auto lijst = Strikt::teksten(waarde))
        return *lijst;
    return std::nullopt;
}

QList<PeerKanaal> peerKanalen(const QJsonObject& ontvangst, const QString& peerId)
{
    QList<PeerKanaal> uit;
    const QString voorvoegsel = peerId + u':';
    for (const QJsonValue& v : ontvangst.value(QLatin1String("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        PeerKanaal k;
        const QJsonValue orig = o.value(QLatin1String("_origId"));
        if (orig.isString()) {
            k.id = orig.toString();
        } else {
            const QJsonValue id = o.value(QLatin1String("id"));
            k.id = id.isString() ? id.toString() : QString();
            k.id.remove(voorvoegsel);
        }
        const QJsonValue naam = o.value(QLatin1String("name"));
        k.naam = naam.isString() ? naam.toString() : k.id;
        const QJsonValue kleur = o.value(QLatin1String("color"));
        if (kleur.isString())
            k.kleur = kleur.toString();
        uit.append(k);
    }
    return uit;
}

bool isAlles(const RouteSet& effectief, const QStringList& alleIds, bool telLijst)
{
    if (!effectief)
        return true;
    if (!telLijst)
        return false;
    return std::all_of(alleIds.cbegin(), alleIds.cend(), [&](const QString& id) { return effectief->contains(id); });
}

bool isAan(const RouteSet& effectief, bool alles, const QString& id)
{
    return alles || (effectief && effectief->contains(id));
}

RouteSet wissel(const RouteSet& effectief, const QStringList& alleIds, const QString& id, bool magInklappen)
{
    const QStringList begin = effectief.value_or(alleIds);
    QSet<QString> set(begin.cbegin(), begin.cend());
    if (!set.remove(id))
        set.insert(id);
    if (magInklappen && std::all_of(alleIds.cbegin(), alleIds.cend(), [&](const QString& i) { return set.contains(i); }))
        return std::nullopt;
    QStringList uit(set.cbegin(), set.cend());
    // The engine takes any order; sorted, the log reads the same every run.
    uit.sort();
    return uit;
}

QJsonObject body(Richting richting, const RouteSet& waarde)
{
    return {{woord(richting), waarde ? QJsonValue(QJsonArray::fromStringList(*waarde)) : QJsonValue(QJsonValue::Null)}};
}

QString ketenSleutel(const QString& peerId, const QJsonObject& body)
{
    QStringList sleutels = body.keys();
    sleutels.sort();
    return peerId + u':' + sleutels.join(u',');
}

QStringList kaartIds(const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts)
{
    QStringList ids;
    for (const QList<QJsonObject>* lijst : {&peers, &hosts})
        for (const QJsonObject& o : *lijst) {
            const QJsonValue id = o.value(QLatin1String("id"));
            if (id.isString() && !ids.contains(id.toString()))
                ids.append(id.toString());
        }
    return ids;
}

} // namespace Routering

// ---- the request chain

void LanStaat::stuurRouting(const QString& peerId, const QJsonObject& body, QObject* context,
                            std::function<void(bool)> klaar)
{
    const QString sleutel = Routering::ketenSleutel(peerId, body);
    std::shared_ptr<RoutingRij>& rij = m_boek.routingKeten[sleutel];
    if (!rij)
        rij = std::make_shared<RoutingRij>();
    const QString richting = body.keys().value(0);
    const Instelling<QJsonValue> route = Instel::routering(peerId, richting);
    QPointer<QObject> ctx(context);
    const bool metContext = context != nullptr;
    rij->wacht.append({route.pad(), route.lichaam(body.value(richting)), [ctx, metContext, klaar = std::move(klaar)](bool gelukt) {
                           if (klaar && (!metContext || ctx))
                               klaar(gelukt);
                       }});
    if (!rij->bezig)
        stuurVolgendeRouting(sleutel);
}

void LanStaat::stuurVolgendeRouting(const QString& sleutel)
{
    const std::shared_ptr<RoutingRij> rij = m_boek.routingKeten.value(sleutel);
    if (!rij || rij->wacht.isEmpty()) {
        if (rij)
            rij->bezig = false;
        return;
    }
    rij->bezig = true;
    RoutingRij::Verzoek verzoek = rij->wacht.takeFirst();
    // The chain outlives any page: the next request goes even when the card that asked is gone.
    schrijver().handel(QStringLiteral("POST"), verzoek.pad, {}, QJsonValue(verzoek.body), this,
                       [this, sleutel, klaar = std::move(verzoek.klaar)](const InstelSchrijver::Gedaan& g) {
                           klaar(g.uitslag == MotorUitslag::genomen);
                           stuurVolgendeRouting(sleutel);
                       });
}

// ---- the optimistic choices

RouteKeuzes::RouteKeuzes(LanStaat& lan, SchermNu nu, QObject* ouder)
    : EigenModel(ouder)
    , m_lan(lan)
    , m_nu(std::move(nu))
{
}

RouteSet RouteKeuzes::effectief(const QString& sleutel, const RouteSet& motor) const
{
    const QMap<QString, Keuze>& tabel = keuzes();
    const auto it = tabel.constFind(sleutel);
    if (it == tabel.cend() || it->tijd.msecsTo(m_nu()) >= houdTijd.count())
        return motor;
    return it->waarde;
}

void RouteKeuzes::zet(const QString& peerId, Routering::Richting richting, const RouteSet& waarde)
{
    const QString sleutel = Routering::sleutel(peerId, richting);
    const quint64 nummer = ++m_teller;
    keuzes.wijzig([&](QMap<QString, Keuze>& t) { t.insert(sleutel, Keuze{waarde, m_nu(), nummer}); });
    if (mislukt.ongevolgd().contains(sleutel))
        mislukt.wijzig([&](QSet<QString>& s) { s.remove(sleutel); });
    // The choice leaves the table when it stops holding, so whoever shows it draws the engine's set again.
    const auto vergeet = [this, sleutel, nummer] {
        const auto it = keuzes.ongevolgd().constFind(sleutel);
        if (it != keuzes.ongevolgd().cend() && it->nummer == nummer)
            keuzes.wijzig([&](QMap<QString, Keuze>& t) { t.remove(sleutel); });
    };
    Werkitem::plan(this, houdTijd, vergeet);
    m_lan.stuurRouting(peerId, Routering::body(richting, waarde), this, [this, sleutel, nummer, vergeet](bool gelukt) {
        if (gelukt)
            return;
        // Only the failing choice goes: a newer one of the key is still on its way.
        vergeet();
        if (keuzes.ongevolgd().value(sleutel).nummer <= nummer && !mislukt.ongevolgd().contains(sleutel))
            mislukt.wijzig([&](QSet<QString>& s) { s.insert(sleutel); });
    });
}
