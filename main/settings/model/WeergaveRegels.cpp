#include "settings/model/WeergaveRegels.h"

#include "core/JS.h"

namespace WeergaveRegels {

namespace {

struct Regel {
    const char* sleutel;
    Lezing lezing;
    const char* terugval;
};

// Keys that read otherwise than as a plain choice.
const Regel regels[] = {
    {"lineSpacing", Lezing::keuzeTerugval, "normal"},
    {"tagStyle", Lezing::keuzeNaToets, "init"},
    {"chatOwnSide", Lezing::keuzeNaToets, "right"},
    {"showSpeakerDot", Lezing::streng, ""},
    {"showSessionStats", Lezing::streng, ""},
    {"showDuration", Lezing::streng, ""},
    {"showLines", Lezing::streng, ""},
    {"showWords", Lezing::streng, ""},
    {"timestamps", Lezing::tolerant, ""},
    {"relTime", Lezing::tolerant, ""},
    {"autoscroll", Lezing::tolerant, ""},
    {"highContrast", Lezing::tolerant, ""},
    {"colorblind", Lezing::tolerant, ""},
    {"showSystemStats", Lezing::tolerant, ""},
    {"showSystemStatsTotal", Lezing::tolerant, ""},
    {"showKeywordHits", Lezing::tolerant, ""},
    {"showQuickNotes", Lezing::tolerant, ""},
    {"hideIdleIndicator", Lezing::tolerant, ""},
};

const Regel* regelVoor(const QString& sleutel)
{
    for (const Regel& r : regels)
        if (sleutel == QLatin1String(r.sleutel))
            return &r;
    return nullptr;
}

std::optional<QString> alsTekst(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

} // namespace

Lezing lezing(const QString& sleutel)
{
    const Regel* r = regelVoor(sleutel);
    return r ? r->lezing : Lezing::keuze;
}

QString terugval(const QString& sleutel)
{
    const Regel* r = regelVoor(sleutel);
    return r ? QString::fromLatin1(r->terugval) : QString();
}

std::optional<QString> gekozen(const QJsonObject& effectief, const QString& sleutel)
{
    if (sleutel == QLatin1String("signalStyle"))
        return signaalStijl(effectief);
    if (sleutel == QLatin1String("channelDensity"))
        return kanaalDichtheid(effectief);
    if (sleutel == QLatin1String("groupDensity"))
        return groepDichtheid(effectief);
    const QJsonValue v = effectief.value(sleutel);
    switch (lezing(sleutel)) {
    case Lezing::keuzeTerugval:
        return alsTekst(v).value_or(terugval(sleutel));
    case Lezing::keuzeNaToets:
        if (!JS::alsBool(v))
            return terugval(sleutel);
        return alsTekst(v);
    default:
        return alsTekst(v);
    }
}

bool vlag(const QJsonObject& effectief, const QString& sleutel)
{
    const QJsonValue v = effectief.value(sleutel);
    return v.isBool() ? v.toBool() : true;
}

bool aan(const QJsonObject& effectief, const QString& sleutel)
{
    if (lezing(sleutel) == Lezing::streng)
        return vlag(effectief, sleutel);
    return JS::alsBool(effectief.value(sleutel));
}

QString signaalStijl(const QJsonObject& effectief)
{
    if (const auto t = alsTekst(effectief.value(QLatin1String("signalStyle"))))
        return *t;
    const QJsonValue meters = effectief.value(QLatin1String("showLevelMeters"));
    return meters.isBool() && !meters.toBool() ? QStringLiteral("off") : QStringLiteral("dot");
}

QString kanaalDichtheid(const QJsonObject& effectief)
{
    if (const auto t = alsTekst(effectief.value(QLatin1String("channelDensity"))))
        return *t;
    return JS::alsBool(effectief.value(QLatin1String("compactChannels"))) ? QStringLiteral("minimal")
                                                                           : QStringLiteral("normal");
}

QString groepDichtheid(const QJsonObject& effectief)
{
    return alsTekst(effectief.value(QLatin1String("groupDensity"))).value_or(QStringLiteral("normal"));
}

QString toonKleur(const QString& kleur, bool licht, bool cvd)
{
    return Palet::normaliseerHex(kleur, licht, cvd).value_or(kleur);
}

QList<KanaalRij> kanaalRijen(const QList<KanaalBron>& kanalen, const QMap<QString, QString>& namen,
                             const QMap<QString, QString>& kleuren, bool licht, bool cvd)
{
    QList<KanaalRij> uit;
    uit.reserve(kanalen.size());
    for (const KanaalBron& k : kanalen) {
        const auto naam = namen.constFind(k.id);
        const auto kleur = kleuren.constFind(k.id);
        const QString hex = kleur != kleuren.cend() && !kleur->isEmpty() ? *kleur : k.kleur;
        uit.append({k.id, naam != namen.cend() ? *naam : k.naam, toonKleur(hex, licht, cvd)});
    }
    return uit;
}

std::optional<bool> systeemStatsVerschil(const QJsonObject& effectief, const QJsonObject& motorConfig)
{
    const bool gewenst = JS::alsBool(effectief.value(QLatin1String("showSystemStats")));
    const QJsonValue motor = motorConfig.value(QLatin1String("system_stats"));
    if (JS::alsBool(motor) == gewenst)
        return std::nullopt;
    return gewenst;
}

} // namespace WeergaveRegels
