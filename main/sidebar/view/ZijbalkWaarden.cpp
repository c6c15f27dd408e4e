#include "sidebar/view/ZijbalkWaarden.h"

#include "look/Palet.h"
#include "settings/model/LadeStaat.h"
#include "texts/TaalStaat.h"

#include <QJsonValue>

namespace {

std::optional<QString> tekstUit(const QJsonObject& o, const char* sleutel)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> boolUit(const QJsonObject& o, const char* sleutel)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

} // namespace

ZijbalkWaarden::ZijbalkWaarden(const ZijbalkStaat& zijbalk, const LadeStaat& lade)
    : m_zijbalk(zijbalk)
    , m_lade(lade)
{
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::dichtheidUit(const QString& tekst)
{
    if (tekst == QLatin1String("minimal"))
        return Dichtheid::minimal;
    if (tekst == QLatin1String("max"))
        return Dichtheid::max;
    return Dichtheid::normal;
}

QString ZijbalkWaarden::tekst(Dichtheid d)
{
    switch (d) {
    case Dichtheid::minimal:
        return QStringLiteral("minimal");
    case Dichtheid::normal:
        return QStringLiteral("normal");
    case Dichtheid::max:
        return QStringLiteral("max");
    }
    return QStringLiteral("normal");
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::kanaalDichtheid(const QJsonObject& weergave)
{
    if (const auto t = tekstUit(weergave, "channelDensity"))
        return dichtheidUit(*t);
    return boolUit(weergave, "compactChannels") == true ? Dichtheid::minimal : Dichtheid::normal;
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::groepDichtheid(const QJsonObject& weergave)
{
    if (const auto t = tekstUit(weergave, "groupDensity"))
        return dichtheidUit(*t);
    return kanaalDichtheid(weergave);
}

QString ZijbalkWaarden::signaalStijl(const QJsonObject& weergave)
{
    if (const auto t = tekstUit(weergave, "signalStyle"))
        return *t;
    return boolUit(weergave, "showLevelMeters") == false ? QStringLiteral("off") : QStringLiteral("dot");
}

std::optional<SignaalBron> ZijbalkWaarden::signaalBron(const QJsonObject& weergave, const QString& taal,
                                                       const QList<std::optional<QString>>& namen,
                                                       const QColor& kleur, bool reserve)
{
    const QString stijl = signaalStijl(weergave);
    if (stijl == QLatin1String("off"))
        return std::nullopt;
    return SignaalBron{namen, kleur, reserve, stijl, boolUit(weergave, "hideIdleIndicator").value_or(false), taal};
}

bool ZijbalkWaarden::reserve(const QStringList& kanalen, const QMap<QString, QDateTime>& spreekt)
{
    for (const QString& id : kanalen)
        if (spreekt.contains(id))
            return true;
    return false;
}

QList<ZijbalkWaarden::KanaalItem> ZijbalkWaarden::kanaalItems(const QList<ZijbalkStaat::Kanaal>& kanalen,
                                                               const QMap<QString, QString>& namen,
                                                               const QMap<QString, QString>& kleuren, bool licht,
                                                               bool cvd)
{
    QList<KanaalItem> uit;
    uit.reserve(kanalen.size());
    for (const ZijbalkStaat::Kanaal& k : kanalen) {
        const QString hex = kleuren.value(k.id, k.kleur);
        uit.append({k.id, namen.value(k.id, k.naam), Palet::normaliseerHex(hex, licht, cvd).value_or(hex),
                    k.apparaatOK});
    }
    return uit;
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::kanaalDichtheid() const
{
    return kanaalDichtheid(m_lade.weergave());
}

ZijbalkWaarden::Dichtheid ZijbalkWaarden::groepDichtheid() const
{
    return groepDichtheid(m_lade.weergave());
}

QString ZijbalkWaarden::signaalStijl() const
{
    return signaalStijl(m_lade.weergave());
}

std::optional<SignaalBron> ZijbalkWaarden::signaalBron(const QList<std::optional<QString>>& namen,
                                                       const QColor& kleur, bool reserve) const
{
    return signaalBron(m_lade.weergave(), TaalStaat::gedeeld().ui(), namen, kleur, reserve);
}

QList<ZijbalkWaarden::KanaalItem> ZijbalkWaarden::kanaalItems() const
{
    const ZijbalkStaat& z = m_zijbalk;
    return kanaalItems(z.kanalen(), z.kanaalNamen(), z.kanaalKleuren(), Palet::isLicht(), Palet::isCvd());
}
