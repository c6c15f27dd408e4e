/*
 * Works out which channels are sent to or received from a peer, and keeps the user's recent
 * choices until the engine's report can take over. In a RouteSet no value means everything and an
 * empty list means nothing, a difference all helpers here preserve. RouteKeuzes::zet writes a
 * choice through the settings writer and remembers it with the write's number; effectief uses that
 * number to decide whether the choice or the engine's set counts.
 */
#include "peers/model/KanaalRoutering.h"

#include "core/InstelSchrijver.h"
#include "core/Instelling.h"
#include "core/Strikt.h"
#include "observation/Taak.h"
#include "peers/model/LanStaat.h"

#include <QJsonArray>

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

// A value that gives no list of texts is read as no value, which isAlles treats as everything.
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
        // The original id wins when present. Otherwise the peer's prefix is taken off: for peer
        // "m1", "m1:ch2" becomes "ch2".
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

// With telLijst a list that names every id also counts as everything: for ids a and b, the list a,
// b, c gives true, and without telLijst false. When alleIds is empty, any list passes with
// telLijst.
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

// No value starts from all ids: switching b off among a, b, c gives a, c. Switching it on again
// gives no value if magInklappen is set, otherwise the full list. Ids in the set that alleIds
// lacks are kept.
RouteSet wissel(const RouteSet& effectief, const QStringList& alleIds, const QString& id, bool magInklappen)
{
    const QStringList begin = effectief.value_or(alleIds);
    QSet<QString> set(begin.cbegin(), begin.cend());
    // remove tells whether the id was there, so a failed removal means it has to be added.
    if (!set.remove(id))
        set.insert(id);
    if (magInklappen && std::all_of(alleIds.cbegin(), alleIds.cend(), [&](const QString& i) { return set.contains(i); }))
        return std::nullopt;
    QStringList uit(set.cbegin(), set.cend());
    // The engine takes any order; sorted, the log reads the same every run.
    uit.sort();
    return uit;
}

// Everything is written as null and nothing as an empty array, so the two stay distinct.
QJsonObject body(Richting richting, const RouteSet& waarde)
{
    return {{woord(richting), waarde ? QJsonValue(QJsonArray::fromStringList(*waarde)) : QJsonValue(QJsonValue::Null)}};
}

QString instelling(const QString& peerId, Richting richting)
{
    return Instel::routering(peerId, woord(richting)).naam();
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

// ---- the choices

RouteKeuzes::RouteKeuzes(LanStaat& lan, SchermNu nu, QObject* ouder)
    : EigenModel(ouder)
    , m_lan(lan)
    , m_nu(std::move(nu))
{
}

// Tries the sources in order: a write still under way, then the engine's set if the last write
// failed, then the remembered choice, and otherwise the engine's set.
RouteSet RouteKeuzes::effectief(const QString& peerId, Routering::Richting richting, const RouteSet& motor) const
{
    const QMap<QString, Keuze>& tabel = keuzes();
    const InstelSchrijver* schrijver = m_lan.bedraad();
    if (!schrijver)
        return motor;
    const QString naam = Routering::instelling(peerId, richting);
    // Ours on its way, a showfile's too: the engine's report may predate it.
    if (const auto onderweg = schrijver->onderweg(naam))
        return Routering::leesSet(*onderweg);
    if (schrijver->fout(naam))
        return motor;
    const auto it = tabel.constFind(Routering::sleutel(peerId, richting));
    // The choice holds only while its write is the latest for this setting and it is younger than
    // houdTijd; at exactly houdTijd the engine's set returns.
    if (it == tabel.cend() || it->nummer != schrijver->laatste(naam) || it->tijd.msecsTo(m_nu()) >= houdTijd.count())
        return motor;
    return it->waarde;
}

bool RouteKeuzes::isMislukt(const QString& peerId, Routering::Richting richting) const
{
    const InstelSchrijver* schrijver = m_lan.bedraad();
    return schrijver && schrijver->fout(Routering::instelling(peerId, richting)).has_value();
}

void RouteKeuzes::zet(const QString& peerId, Routering::Richting richting, const RouteSet& waarde)
{
    const QString sleutel = Routering::sleutel(peerId, richting);
    const QString woord = Routering::woord(richting);
    // The write comes first because its number goes into the remembered choice. Taking the value
    // out of body keeps the encoding of everything and nothing the same in both places.
    const quint64 nummer = m_lan.schrijver().schrijf(Instel::routering(peerId, woord),
                                                     Routering::body(richting, waarde).value(woord));
    keuzes.wijzig([&](QMap<QString, Keuze>& t) { t.insert(sleutel, Keuze{waarde, m_nu(), nummer}); });
    // The choice leaves the table when it stops holding, so whoever shows it draws the engine's set again.
    Werkitem::plan(this, houdTijd, [this, sleutel, nummer] {
        // A newer choice may have replaced this one in the meantime. If write 7 is followed by
        // write 8 for the same key, the timer of 7 finds number 8 and leaves it alone.
        const auto it = keuzes.ongevolgd().constFind(sleutel);
        if (it != keuzes.ongevolgd().cend() && it->nummer == nummer)
            keuzes.wijzig([&](QMap<QString, Keuze>& t) { t.remove(sleutel); });
    });
}
