// What the feed reads of the other Macs: channels, senders and the local chat's title.
#include "state/SchermStaat.h"

#include "look/Palet.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// A colour from a peer is used only as "#" and six hex digits; anything else counts as missing.
std::optional<QString> hexKleur(const std::optional<QString>& kleur)
{
    static const QRegularExpression vorm(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (kleur && vorm.match(*kleur).hasMatch())
        return kleur;
    return std::nullopt;
}

QString tekstVan(const QJsonObject& o, const QString& sleutel)
{
    const QJsonValue v = o.value(sleutel);
    return v.isString() ? v.toString() : QString();
}

} // namespace

std::optional<ZijbalkStaat::Kanaal> SchermStaat::kanaalVoorId(const QString& id) const
{
    for (const ZijbalkStaat::Kanaal& k : zijbalk().kanalen())
        if (k.id == id)
            return k;
    const qsizetype dubbelepunt = id.indexOf(QLatin1Char(':'));
    if (dubbelepunt <= 0)
        return std::nullopt;
    const QString host = id.left(dubbelepunt);
    const QString kanaal = id.mid(dubbelepunt + 1);
    const QJsonValue lijst = lan().peerOntvangst().value(host).value(QStringLiteral("channels"));
    if (!lijst.isArray())
        return std::nullopt;
    for (const ZijbalkStaat::Kanaal& k : ZijbalkStaat::kanalenUitConfig(lijst.toArray()))
        if (k.id == kanaal)
            return k;
    return std::nullopt;
}

std::pair<QString, QString> SchermStaat::hostNaamEnKleur(const ChatBericht& b) const
{
    const bool licht = Palet::isLicht();
    const bool cvd = Palet::isCvd();
    if (!b.hostId) {
        const QString kleur = zijbalk().chatKleur().value_or(QStringLiteral("#AB72A6"));
        return {zijbalk().chatTitel(), hexKleur(Palet::normaliseerHex(kleur, licht, cvd)).value_or(QStringLiteral("#AB72A6"))};
    }
    const QJsonObject host = lan().peerOntvangst().value(*b.hostId);
    QString naam = tekstVan(host, QStringLiteral("name"));
    if (naam.isEmpty())
        naam = b.van.isEmpty() ? zijbalk().chatTitel() : b.van;
    const QJsonValue kleur = host.value(QStringLiteral("color"));
    const auto gemapt = kleur.isString() ? hexKleur(Palet::normaliseerHex(kleur.toString(), licht, cvd)) : std::nullopt;
    return {naam, gemapt.value_or(QStringLiteral("#74A6E2"))};
}

std::optional<std::pair<QString, QString>> SchermStaat::peerInterim() const
{
    // The peer hosts do not pass on interim text yet: no other Mac has one pending.
    return std::nullopt;
}

std::optional<QSet<QString>> SchermStaat::ontvangLijst(const QString& hostId) const
{
    for (const QJsonObject& h : lan().lanHosts()) {
        const QJsonValue id = h.value(QLatin1String("id"));
        if (!id.isString() || id.toString() != hostId)
            continue;
        const QJsonValue recv = h.value(QLatin1String("recv"));
        if (!recv.isArray())
            return std::nullopt;
        QSet<QString> uit;
        for (const QJsonValue& v : recv.toArray()) {
            if (!v.isString())
                return std::nullopt;
            uit.insert(v.toString());
        }
        return uit;
    }
    return std::nullopt;
}

QList<SchermStaat::PeerGroep> SchermStaat::peerGroepen() const
{
    lan().peerSnapshotTeller();
    const QMap<QString, QJsonObject>& ontvangst = lan().peerOntvangst();
    // Hosts in the order they were added; one the snapshot knows only comes after them.
    QStringList volgorde = lan().boek().peerVolgorde;
    for (auto it = ontvangst.cbegin(); it != ontvangst.cend(); ++it)
        if (!volgorde.contains(it.key()))
            volgorde.append(it.key());
    QList<PeerGroep> uit;
    for (const QString& h : volgorde) {
        const auto it = ontvangst.constFind(h);
        if (it == ontvangst.cend())
            continue;
        const auto recv = ontvangLijst(h);
        PeerGroep g;
        g.hostId = h;
        g.naam = tekstVan(*it, QStringLiteral("name"));
        g.kleur = tekstVan(*it, QStringLiteral("color"));
        g.status = tekstVan(*it, QStringLiteral("status"));
        const QJsonValue lijst = it->value(QStringLiteral("channels"));
        // A peer's list is bounded when it is read from the peer; this only walks it.
        for (const QJsonValue& v : lijst.toArray()) {
            const QJsonObject o = v.toObject();
            const QJsonValue id = o.value(QLatin1String("id"));
            if (!id.isString())
                continue;
            ZijbalkStaat::Kanaal k;
            k.id = id.toString();
            if (recv && !recv->contains(k.id.mid(h.size() + 1)))
                continue;
            const QJsonValue naam = o.value(QLatin1String("name"));
            k.naam = naam.isString() ? naam.toString() : k.id;
            k.kort = tekstVan(o, QStringLiteral("short"));
            k.kleur = tekstVan(o, QStringLiteral("color"));
            k.apparaatOK = true;
            g.kanalen.append(k);
        }
        uit.append(g);
    }
    return uit;
}

QSet<QString> SchermStaat::peerSprekers() const
{
    // The peer hosts do not pass on speaking marks yet: no other Mac's channel speaks.
    return {};
}
