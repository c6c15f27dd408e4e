// What the engine reports about the other Macs on the network.
#include "state/SchermStaat.h"

#include "state/SchermOpslag.h"
#include "state/Strikt.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// An id of any JSON kind, shown as text (a number in its decimal form).
QString alsTekst(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QString nietLegeTekst(const QJsonValue& v)
{
    return v.isString() ? v.toString() : QString();
}

} // namespace

void SchermStaat::verwerkLanStaat(const QJsonObject& d)
{
    lan().lanIk = Strikt::object(d, QLatin1String("me")).value_or(lan().lanIk.ongevolgd());
    lan().lanPeers = Strikt::objecten(d, QLatin1String("peers")).value_or(QList<QJsonObject>{});
    lan().lanHosts = Strikt::objecten(d, QLatin1String("hosts")).value_or(QList<QJsonObject>{});
    lan().lanGevonden = Strikt::objecten(d, QLatin1String("discovered")).value_or(QList<QJsonObject>{});
    lan().lanOntvangen = true;
    volgLanHosts();
    werkWegSindsBij();
}

void SchermStaat::verwerkLanPerm(const QJsonObject& e)
{
    if (Strikt::vlag(e, QLatin1String("denied")) == true)
        lan().lanPermHint = true;
}

void SchermStaat::verwerkLanJoined(const QJsonObject& e)
{
    const QString hostId = Strikt::tekst(e, QLatin1String("host_id")).value_or(QString());
    const QString addr = Strikt::tekst(e, QLatin1String("addr")).value_or(QString());
    const QString naam = Strikt::tekst(e, QLatin1String("host_name")).value_or(QString());
    verbindMetHost(hostId, addr, naam.isEmpty() ? hostId : naam);
    lan().lanUitnodiging = std::nullopt;
}

void SchermStaat::verbindMetHost(const QString& hostId, const QString& addr, const QString& naam)
{
    if (lan().peersBezig.contains(hostId) || !m_diensten)
        return;
    lan().peersBezig.insert(hostId);
    m_diensten->verbindHost(hostId, addr, naam);
}

void SchermStaat::volgLanHosts()
{
    QSet<QString> hostIds;
    QSet<QString> bekend;
    for (const QJsonObject& h : lan().lanHosts.ongevolgd()) {
        const QString id = nietLegeTekst(h.value(QLatin1String("id")));
        hostIds.insert(id);
        bekend.insert(id);
        const QString addr = nietLegeTekst(h.value(QLatin1String("addr")));
        if (id.isEmpty() || addr.isEmpty() || lan().gepauzeerdeMacs.ongevolgd().contains(id) || lan().peerHosts.contains(id))
            continue;
        const QString naam = nietLegeTekst(h.value(QLatin1String("name")));
        verbindMetHost(id, addr, naam.isEmpty() ? id : naam);
    }
    for (const QString& id : lan().peerHosts.keys())
        if (!hostIds.contains(id) && m_diensten)
            m_diensten->verbreekHost(id);
    for (const QJsonObject& p : lan().lanPeers.ongevolgd())
        bekend.insert(nietLegeTekst(p.value(QLatin1String("id"))));

    QSet<QString> gepauzeerd = lan().gepauzeerdeMacs.ongevolgd();
    const qsizetype voor = gepauzeerd.size();
    gepauzeerd.intersect(bekend);
    if (gepauzeerd.size() == voor)
        return;
    lan().gepauzeerdeMacs = gepauzeerd;
    QStringList lijst(gepauzeerd.begin(), gepauzeerd.end());
    lijst.sort();
    bewaar(QStringLiteral("qn_paused_peers"),
           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lijst)).toJson(QJsonDocument::Compact)));
}

void SchermStaat::werkWegSindsBij()
{
    const QDateTime nu = QDateTime::currentDateTime();
    QSet<QString> gezien;
    auto wegSinds = lan().macWegSinds.ongevolgd();
    auto meldingWeg = lan().macMeldingWeg.ongevolgd();
    for (const QJsonObject& p : lan().lanPeers.ongevolgd()) {
        const QString id = nietLegeTekst(p.value(QLatin1String("id")));
        if (id.isEmpty())
            continue;
        gezien.insert(id);
        if (p.value(QLatin1String("connected")) == QJsonValue(true)) {
            lan().macOoitVerbonden.insert(id);
            wegSinds.remove(id);
            meldingWeg.remove(id);
        } else if (lan().macOoitVerbonden.contains(id) && !wegSinds.contains(id)) {
            wegSinds.insert(id, nu);
        }
    }
    for (auto it = wegSinds.begin(); it != wegSinds.end();)
        it = gezien.contains(it.key()) ? std::next(it) : wegSinds.erase(it);
    const auto ontvangst = lan().peerOntvangst.ongevolgd();
    for (auto it = ontvangst.begin(); it != ontvangst.end(); ++it)
        if (it.value().value(QLatin1String("status")) == QJsonValue(QStringLiteral("connected")))
            meldingWeg.remove(it.key());
    lan().macWegSinds = wegSinds;
    lan().macMeldingWeg = meldingWeg;
}

QStringList SchermStaat::verbondenMacNamen() const
{
    QStringList volgorde;
    QMap<QString, QString> namen;
    for (const QJsonObject& p : lan().lanPeers()) {
        if (Strikt::vlag(p, QLatin1String("connected")) != true)
            continue;
        const QString id = alsTekst(p.value(QLatin1String("id")));
        if (!volgorde.contains(id))
            volgorde.append(id);
        const QString naam = nietLegeTekst(p.value(QLatin1String("name")));
        namen.insert(id, naam.isEmpty() ? id : naam);
    }
    const QMap<QString, QJsonObject> ontvangst = lan().peerOntvangst();
    for (const QString& h : lan().peerVolgorde) {
        const auto it = ontvangst.constFind(h);
        if (it == ontvangst.constEnd() || it->value(QLatin1String("status")) != QJsonValue(QStringLiteral("connected")))
            continue;
        if (!volgorde.contains(h))
            volgorde.append(h);
        const QString naam = nietLegeTekst(it->value(QLatin1String("name")));
        if (!naam.isEmpty())
            namen.insert(h, naam);
        else if (!namen.contains(h))
            namen.insert(h, h);
    }
    QStringList uit;
    for (const QString& id : volgorde)
        uit.append(namen.value(id));
    return uit;
}

bool SchermStaat::macVerbindtOfWeg() const
{
    for (const QJsonObject& o : lan().peerOntvangst()) {
        const QJsonValue status = o.value(QLatin1String("status"));
        if (status == QJsonValue(QStringLiteral("connecting")) || status == QJsonValue(QStringLiteral("lost")))
            return true;
    }
    return false;
}

void SchermStaat::bewaar(const QString& sleutel, const std::optional<QString>& waarde)
{
    SchermOpslag::zet(sleutel, waarde);
    if (const OpslaanHook& hook = opslaan.ongevolgd())
        hook(sleutel, waarde);
    opslagGewijzigd = true;
}
