/*
 * Merges what four sources say about one id into a single value and keeps nothing, so a change in
 * a source shows only after van is called again. van copies the matching entries first, derives
 * the name and flags from them, and picks soort from the flags last.
 */
#include "peers/model/MacKaartStand.h"

namespace {

// Ids are compared as JSON texts: a numeric 7 does not match "7".
std::optional<QJsonObject> eersteMetId(const QList<QJsonObject>& lijst, const QString& id)
{
    for (const QJsonObject& o : lijst)
        if (o.value(QLatin1String("id")) == QJsonValue(id))
            return o;
    return std::nullopt;
}

QString kaartNaam(const std::optional<QJsonObject>& o)
{
    const QJsonValue naam = o ? o->value(QLatin1String("name")) : QJsonValue();
    return naam.isString() ? naam.toString() : QString();
}

} // namespace

MacKaartStand MacKaartStand::van(const QString& id, const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts,
                                 const QMap<QString, QJsonObject>& ontvangst, const QSet<QString>& gepauzeerd)
{
    MacKaartStand s;
    s.peer = eersteMetId(peers, id);
    s.host = eersteMetId(hosts, id);
    if (const auto it = ontvangst.constFind(id); it != ontvangst.cend())
        s.ontvangst = *it;
    s.naam = kaartNaam(s.peer);
    if (s.naam.isEmpty())
        s.naam = kaartNaam(s.host);
    if (s.naam.isEmpty())
        s.naam = id;
    s.gepauzeerd = gepauzeerd.contains(id);
    // Only a JSON true counts, not 1 or "true".
    s.verzendt = s.peer && s.peer->value(QLatin1String("connected")) == QJsonValue(true);
    // Without a snapshot the status is null and equals none of the texts, so both flags stay
    // false.
    const QJsonValue status = s.ontvangst ? s.ontvangst->value(QLatin1String("status")) : QJsonValue();
    s.ontvangt = status == QJsonValue(QStringLiteral("connected"));
    s.verbindt = status == QJsonValue(QStringLiteral("connecting")) || status == QJsonValue(QStringLiteral("lost"));
    // Order decides: a peer that is connected while its snapshot says "lost" shows verbinden, not
    // verzenden. Pausing overrides soort but leaves the flags as found.
    if (s.gepauzeerd)
        s.soort = Soort::gepauzeerd;
    else if (s.verzendt && s.ontvangt)
        s.soort = Soort::tweeRichting;
    else if (s.verbindt)
        s.soort = Soort::verbinden;
    else if (s.verzendt)
        s.soort = Soort::verzenden;
    else if (s.ontvangt)
        s.soort = Soort::ontvangen;
    return s;
}
