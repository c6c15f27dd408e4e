/*
 * Reads the stored display settings, one JSON object, and gives each key an answer of the right
 * type. Waarden holds that object twice: as stored, which is what gets written back and compared,
 * and laid over the defaults, which is what the getters read. The drawer goes through gekozen and
 * aan, which look up a key's rule in the regels table; other readers use the named getters, which
 * carry their own rule, so a changed reading may have to change in both places. Weergave never
 * edits a Waarden: herstel, zet and vervang each put a new one in its place.
 */
#include "core/Weergave.h"

#include "core/JS.h"
#include "core/WebOpslag.h"

#include <algorithm>
#include <cmath>

namespace {

// How the drawer's rows read a key.
enum class Lezing {
    keuze,         // the text when it is one; else nothing marked
    keuzeTerugval, // the same, with a fallback when missing or not a text
    keuzeNaToets,  // the fallback when the value reads as false; else as keuze
    tolerant,      // JavaScript's Boolean()
    streng,        // the Boolean when it is one; else on
    alleenWaar,    // only the Boolean true is on
};

// The fallback is looked at only for keuzeTerugval and keuzeNaToets; the other rules leave it
// empty.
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
    // The switch, the engine's figures and the panel read these alike: a text
    // such as "yes" must not ask the engine for figures the panel never shows.
    {"showSystemStats", Lezing::alleenWaar, ""},
    {"showSystemStatsTotal", Lezing::alleenWaar, ""},
    {"showKeywordHits", Lezing::tolerant, ""},
    {"showQuickNotes", Lezing::tolerant, ""},
    {"hideIdleIndicator", Lezing::tolerant, ""},
};

// The pointer leads into the static table, so it stays valid; a key without a row gives null,
// which both callers below turn into their own default.
const Regel* regelVoor(const QString& sleutel)
{
    for (const Regel& r : regels)
        if (sleutel == QLatin1String(r.sleutel))
            return &r;
    return nullptr;
}

// The rule a key of the drawer is read by; keuze for keys it does not know.
Lezing lezing(const QString& sleutel)
{
    const Regel* r = regelVoor(sleutel);
    return r ? r->lezing : Lezing::keuze;
}

// The fallback of a keuzeTerugval or keuzeNaToets key; empty for others.
QString terugval(const QString& sleutel)
{
    const Regel* r = regelVoor(sleutel);
    return r ? QString::fromLatin1(r->terugval) : QString();
}

// An empty text is still a text here: only a value of another kind, null or a missing key gives
// none.
std::optional<QString> alsTekst(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// The comparison is exact, so "Max" or an unknown word counts as normal.
Weergave::Dichtheid dichtheidUit(const QString& tekst)
{
    if (tekst == QLatin1String("minimal"))
        return Weergave::Dichtheid::minimal;
    if (tekst == QLatin1String("max"))
        return Weergave::Dichtheid::max;
    return Weergave::Dichtheid::normal;
}

} // namespace

const QJsonObject& Weergave::standaard()
{
    // Some keys are left out because their absence carries meaning: with no signalStyle stored,
    // signaalStijl looks at showLevelMeters, and with no channelDensity, compactChannels decides.
    // A default for either would cut off that fallback.
    static const QJsonObject standaard{
        {QStringLiteral("textSize"), QStringLiteral("M")},
        {QStringLiteral("timestamps"), true},
        {QStringLiteral("relTime"), false},
        {QStringLiteral("autoscroll"), true},
        {QStringLiteral("accent"), QStringLiteral("rose")},
        {QStringLiteral("alertSound"), true},
        {QStringLiteral("alertFlash"), true},
        {QStringLiteral("theme"), QStringLiteral("dark")},
        {QStringLiteral("showLevelMeters"), true},
        {QStringLiteral("compactChannels"), false},
        {QStringLiteral("showSystemStats"), false},
        {QStringLiteral("showSystemStatsTotal"), false},
        {QStringLiteral("showSessionStats"), true},
        {QStringLiteral("showDuration"), true},
        {QStringLiteral("showLines"), true},
        {QStringLiteral("showWords"), true},
        {QStringLiteral("showKeywordHits"), false},
        {QStringLiteral("showQuickNotes"), false},
        {QStringLiteral("hideIdleIndicator"), false},
        {QStringLiteral("flashIntensity"), 0.45},
        {QStringLiteral("flashCount"), 1},
        {QStringLiteral("tagStyle"), QStringLiteral("kort")},
        {QStringLiteral("showSpeakerDot"), false},
    };
    return standaard;
}

QJsonObject Weergave::metStandaard(const QJsonObject& opgeslagen)
{
    QJsonObject uit = standaard();
    // Inserting into the copy leaves the shared defaults untouched. A stored null replaces the
    // default: {"textSize": null} reads as Tekstmaat::anders, while {} keeps "M" and reads as
    // middel.
    for (auto it = opgeslagen.begin(); it != opgeslagen.end(); ++it)
        uit.insert(it.key(), it.value());
    return uit;
}

// ---- Waarden

Weergave::Waarden::Waarden()
    : m_effectief(standaard())
{
}

// Both objects are set together here and no method changes them later, so the merged one always
// matches what is stored.
Weergave::Waarden::Waarden(const QJsonObject& opgeslagen)
    : m_opgeslagen(opgeslagen)
    , m_effectief(metStandaard(opgeslagen))
{
}

// A key in neither the store nor the defaults gives an undefined value, which is no text, Boolean
// or number, so the getters' fallbacks catch it.
QJsonValue Weergave::Waarden::waarde(const char* sleutel) const
{
    return m_effectief.value(QLatin1String(sleutel));
}

std::optional<QString> Weergave::Waarden::tekst(const char* sleutel) const
{
    return alsTekst(waarde(sleutel));
}

// No conversion takes place: the number 1 or the text "true" gives anders, just as null does.
bool Weergave::Waarden::vlag(const char* sleutel, bool anders) const
{
    const QJsonValue v = waarde(sleutel);
    return v.isBool() ? v.toBool() : anders;
}

bool Weergave::Waarden::tolerant(const char* sleutel) const
{
    return JS::alsBool(waarde(sleutel));
}

std::optional<QString> Weergave::Waarden::gekozen(const QString& sleutel) const
{
    // These three go first because their answer may come from another key or a fixed text, which
    // the table cannot express.
    if (sleutel == QLatin1String("signalStyle"))
        return signaalStijl();
    if (sleutel == QLatin1String("channelDensity"))
        return kanaalDichtheidKeuze();
    if (sleutel == QLatin1String("groupDensity"))
        return groepDichtheidKeuze();
    const QJsonValue v = m_effectief.value(sleutel);
    switch (lezing(sleutel)) {
    case Lezing::keuzeTerugval:
        return alsTekst(v).value_or(terugval(sleutel));
    case Lezing::keuzeNaToets:
        // For tagStyle, an empty text gives "init", while the number 5 passes the test but is no
        // text, so no option is marked.
        if (!JS::alsBool(v))
            return terugval(sleutel);
        return alsTekst(v);
    default:
        return alsTekst(v);
    }
}

bool Weergave::Waarden::aan(const QString& sleutel) const
{
    const QJsonValue v = m_effectief.value(sleutel);
    switch (lezing(sleutel)) {
    case Lezing::streng:
        return v.isBool() ? v.toBool() : true;
    case Lezing::alleenWaar:
        return v.isBool() && v.toBool();
    // Keys without a row, such as alertSound, end up here too, since lezing gives them keuze.
    default:
        return JS::alsBool(v);
    }
}

Weergave::Tekstmaat Weergave::Waarden::tekstmaat() const
{
    // Anything but a text becomes an empty string and so ends as anders; a missing key reads "M"
    // from the defaults.
    const QString maat = waarde("textSize").toString();
    if (maat == QLatin1String("S"))
        return Tekstmaat::klein;
    if (maat == QLatin1String("M"))
        return Tekstmaat::middel;
    if (maat == QLatin1String("L"))
        return Tekstmaat::groot;
    return Tekstmaat::anders;
}

Weergave::Regelafstand Weergave::Waarden::regelafstand() const
{
    const QString ruimte = waarde("lineSpacing").toString();
    if (ruimte == QLatin1String("compact"))
        return Regelafstand::compact;
    if (ruimte == QLatin1String("relaxed"))
        return Regelafstand::ruim;
    return Regelafstand::normaal;
}

bool Weergave::Waarden::tijdstempels() const
{
    return tolerant("timestamps");
}

bool Weergave::Waarden::relatieveTijd() const
{
    return tolerant("relTime");
}

// A missing tagStyle gives "kort" from the defaults; "init" appears only when the stored value is
// empty or no text.
QString Weergave::Waarden::labelStijl() const
{
    const std::optional<QString> stijl = tekst("tagStyle");
    return stijl && !stijl->isEmpty() ? *stijl : QStringLiteral("init");
}

// The true applies only to a stored value that is no Boolean; a missing key takes false from the
// defaults.
bool Weergave::Waarden::sprekerPunt() const
{
    return vlag("showSpeakerDot", true);
}

bool Weergave::Waarden::eigenRechts() const
{
    return waarde("chatOwnSide").toString() != QLatin1String("left");
}

bool Weergave::Waarden::autoscroll() const
{
    return vlag("autoscroll", true);
}

bool Weergave::Waarden::alarmGeluid() const
{
    return vlag("alertSound", true);
}

bool Weergave::Waarden::alarmFlits() const
{
    return vlag("alertFlash", true);
}

double Weergave::Waarden::flitsSterkte() const
{
    const QJsonValue v = waarde("flashIntensity");
    // The range is not limited here, so a stored 3 stays 3; flitsProcent does the limiting.
    return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : 0.45;
}

int Weergave::Waarden::flitsProcent() const
{
    // Limiting comes before scaling: 0.45 gives 45, 1.7 gives 100 and -0.2 gives 0.
    return int(std::round(std::clamp(flitsSterkte(), 0.0, 1.0) * 100));
}

double Weergave::Waarden::flitsAantalGetal() const
{
    const QJsonValue v = waarde("flashCount");
    return v.isDouble() ? v.toDouble() : 1.0;
}

int Weergave::Waarden::flitsAantal() const
{
    // A huge count would hold the screen for hours: ten flashes are plenty.
    const double aantal = flitsAantalGetal();
    // This test must precede the clamp, which lets NaN through, and converting NaN to int is
    // undefined. It also makes infinity 1 rather than 10.
    if (!std::isfinite(aantal))
        return 1;
    // 0.2 gives 1, 2.5 gives 3 and 40 gives 10.
    return int(std::round(std::clamp(aantal, 1.0, 10.0)));
}

QString Weergave::Waarden::signaalStijl() const
{
    if (const auto t = tekst("signalStyle"))
        return *t;
    return vlag("showLevelMeters", true) ? QStringLiteral("dot") : QStringLiteral("off");
}

// A text settles it alone: channelDensity "normal" stays normal even when compactChannels is true.
Weergave::Dichtheid Weergave::Waarden::kanaalDichtheid() const
{
    if (const auto t = tekst("channelDensity"))
        return dichtheidUit(*t);
    return vlag("compactChannels", false) ? Dichtheid::minimal : Dichtheid::normal;
}

Weergave::Dichtheid Weergave::Waarden::groepDichtheid() const
{
    if (const auto t = tekst("groupDensity"))
        return dichtheidUit(*t);
    return kanaalDichtheid();
}

// The text is returned unmapped, so an unknown one is passed on as it stands where kanaalDichtheid
// would say normal.
QString Weergave::Waarden::kanaalDichtheidKeuze() const
{
    if (const auto t = tekst("channelDensity"))
        return *t;
    return tolerant("compactChannels") ? QStringLiteral("minimal") : QStringLiteral("normal");
}

QString Weergave::Waarden::groepDichtheidKeuze() const
{
    return tekst("groupDensity").value_or(QStringLiteral("normal"));
}

bool Weergave::Waarden::stilIndicatorVerbergen() const
{
    return vlag("hideIdleIndicator", false);
}

QString Weergave::Waarden::thema() const
{
    return tekst("theme").value_or(QStringLiteral("dark"));
}

bool Weergave::Waarden::hoogContrast() const
{
    return vlag("highContrast", false);
}

bool Weergave::Waarden::kleurenblind() const
{
    return vlag("colorblind", false);
}

bool Weergave::Waarden::sessieStats() const
{
    return vlag("showSessionStats", true);
}

bool Weergave::Waarden::sessieDuur() const
{
    return vlag("showDuration", true);
}

bool Weergave::Waarden::sessieRegels() const
{
    return vlag("showLines", true);
}

bool Weergave::Waarden::sessieWoorden() const
{
    return vlag("showWords", true);
}

bool Weergave::Waarden::systeemStats() const
{
    return vlag("showSystemStats", false);
}

bool Weergave::Waarden::systeemTotaal() const
{
    return vlag("showSystemStatsTotal", false);
}

// With "yes" stored this is true, while the Strikt getter below gives false.
bool Weergave::Waarden::trefferMomenten() const
{
    return tolerant("showKeywordHits");
}

bool Weergave::Waarden::trefferMomentenStrikt() const
{
    return vlag("showKeywordHits", false);
}

bool Weergave::Waarden::snelNotities() const
{
    return tolerant("showQuickNotes");
}

bool Weergave::Waarden::snelNotitiesStrikt() const
{
    return vlag("showQuickNotes", false);
}

// ---- Weergave

Weergave::Weergave(Bewaarder& bewaarder, QObject* ouder)
    : Model(ouder)
    , m_bewaarder(bewaarder)
{
    // The signal hangs on the field itself, so the methods that assign m_waarden need not emit it.
    m_waarden.bijOpslag([this](const Waarden&) { Q_EMIT gewijzigd(); });
}

void Weergave::herstel(const QMap<QString, QString>& opslag)
{
    // The parsed text may also be an array, hence the isObject test; an array or unreadable text
    // leaves just the defaults. Nothing is written back.
    const auto instellingen = WebOpslag::ontleed(opslag, QLatin1String(opslagSleutel));
    m_waarden = Waarden(instellingen && instellingen->isObject() ? instellingen->toObject() : QJsonObject());
}

void Weergave::zet(const QString& sleutel, const QJsonValue& waarde)
{
    // Starts from the stored object, not the merged one, so that defaults are never written into
    // the store as if they had been chosen. The untracked read keeps a caller from being recorded
    // as a reader of the settings it is changing.
    QJsonObject opgeslagen = m_waarden.ongevolgd().opgeslagen();
    opgeslagen.insert(sleutel, waarde);
    m_waarden = Waarden(opgeslagen);
    // The new settings already apply at this point; when the object yields no text, they hold in
    // memory and nothing is stored.
    if (const auto tekst = JS::tekst(opgeslagen))
        m_bewaarder.bewaar(QLatin1String(opslagSleutel), *tekst);
}

void Weergave::zetAutoscroll(bool aan)
{
    zet(QStringLiteral("autoscroll"), aan);
}

// Nothing is merged with the previous settings: a key absent from the new object falls back to its
// default.
void Weergave::vervang(const QJsonObject& opgeslagen)
{
    m_waarden = Waarden(opgeslagen);
}
