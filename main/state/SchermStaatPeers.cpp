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
        return {chatTitel(), hexKleur(Palet::normaliseerHex(kleur, licht, cvd)).value_or(QStringLiteral("#AB72A6"))};
    }
    const QJsonObject host = lan().peerOntvangst().value(*b.hostId);
    QString naam = tekstVan(host, QStringLiteral("name"));
    if (naam.isEmpty())
        naam = b.van.isEmpty() ? chatTitel() : b.van;
    const QJsonValue kleur = host.value(QStringLiteral("color"));
    const auto gemapt = kleur.isString() ? hexKleur(Palet::normaliseerHex(kleur.toString(), licht, cvd)) : std::nullopt;
    return {naam, gemapt.value_or(QStringLiteral("#74A6E2"))};
}

std::optional<std::pair<QString, QString>> SchermStaat::peerInterim() const
{
    // The peer hosts do not pass on interim text yet: no other Mac has one pending.
    return std::nullopt;
}
