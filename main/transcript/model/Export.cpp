/*
 * Holds the export choices, keeps them as JSON in the preferences and turns them into the query
 * for the engine. laad tries the current form through uitJson, then the older one through
 * uitOudeVorm, then the defaults; bewaar writes the current form only. gekozenKanalen reduces the
 * screen's filter to channel names, which queryItems adds when alleenSel is on. queryItems passes
 * tcStart on as it stands, so controleerTimecode has to come before it. Export::haalOp sends the
 * query and hands back the bytes, and Export::schrijf puts bytes on disk.
 */
#include "transcript/model/Export.h"

#include "core/MotorKlant.h"
#include "platform/Schrijfplek.h"
#include "platform/Voorkeuren.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Both the order of the time columns and the list of known ones: zetTijd and queryItems drop a
// name that is not in it, and uitOudeVorm does not take one over.
const QStringList& tijdVolgorde()
{
    static const QStringList v = {QStringLiteral("clock"), QStringLiteral("rel"), QStringLiteral("tc")};
    return v;
}

QString tekstOf(const QJsonObject& o, const char* sleutel, const QString& anders)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    return v.isString() ? v.toString() : anders;
}

bool vlagOf(const QJsonObject& o, const char* sleutel, bool anders)
{
    const QJsonValue v = o.value(QLatin1String(sleutel));
    return v.isBool() ? v.toBool() : anders;
}

} // namespace

QJsonObject ExportKeuzes::alsJson() const
{
    return {
        {QStringLiteral("format"), format},
        {QStringLiteral("tijden"), QJsonArray::fromStringList(tijden)},
        {QStringLiteral("chat"), chat},
        {QStringLiteral("kanalen"), kanalen},
        {QStringLiteral("alleenSel"), alleenSel},
        {QStringLiteral("bereik"), bereik},
        {QStringLiteral("namen"), namen},
        {QStringLiteral("tcStart"), tcStart},
        {QStringLiteral("fps"), fps},
    };
}

// Types are checked here, not values: any string passes as a format, and an unknown time column
// stays in the list until queryItems leaves it out. One missing or mistyped key rejects the whole
// object, which sends laad on to the older form.
std::optional<ExportKeuzes> ExportKeuzes::uitJson(const QJsonObject& o)
{
    for (const char* t : {"format", "bereik", "tcStart", "fps"})
        if (!o.value(QLatin1String(t)).isString())
            return std::nullopt;
    for (const char* v : {"chat", "kanalen", "alleenSel", "namen"})
        if (!o.value(QLatin1String(v)).isBool())
            return std::nullopt;
    const QJsonValue tijden = o.value(QLatin1String("tijden"));
    if (!tijden.isArray())
        return std::nullopt;
    ExportKeuzes k;
    // The default list already holds "clock"; without this a stored ["tc"] would come back as
    // clock and tc.
    k.tijden.clear();
    for (const QJsonValue& t : tijden.toArray()) {
        if (!t.isString())
            return std::nullopt;
        k.tijden.append(t.toString());
    }
    k.format = o.value(QLatin1String("format")).toString();
    k.chat = o.value(QLatin1String("chat")).toBool();
    k.kanalen = o.value(QLatin1String("kanalen")).toBool();
    k.alleenSel = o.value(QLatin1String("alleenSel")).toBool();
    k.bereik = o.value(QLatin1String("bereik")).toString();
    k.namen = o.value(QLatin1String("namen")).toBool();
    k.tcStart = o.value(QLatin1String("tcStart")).toString();
    k.fps = o.value(QLatin1String("fps")).toString();
    return k;
}

// A missing or mistyped key falls back to its default here, so one bad key does not cost the
// others.
ExportKeuzes ExportKeuzes::uitOudeVorm(const QJsonObject& o)
{
    ExportKeuzes k;
    k.format = tekstOf(o, "format", k.format);
    const QJsonValue tijd = o.value(QLatin1String("tijd"));
    // The older form held a single time: "rel" becomes a list of one, "none" an empty list, and
    // anything else leaves the default "clock".
    if (tijd.isString() && tijdVolgorde().contains(tijd.toString()))
        k.tijden = {tijd.toString()};
    else if (tijd.isString() && tijd.toString() == QLatin1String("none"))
        k.tijden = {};
    k.chat = vlagOf(o, "chat", true);
    k.kanalen = vlagOf(o, "kanalen", true);
    k.namen = vlagOf(o, "namen", true);
    k.alleenSel = vlagOf(o, "alleenSel", false);
    k.bereik = tekstOf(o, "bereik", k.bereik);
    k.tcStart = tekstOf(o, "tcStart", k.tcStart);
    k.fps = tekstOf(o, "fps", k.fps);
    return k;
}

ExportKeuzes ExportKeuzes::laad()
{
    if (const auto data = Voorkeuren::data(QLatin1String(sleutel))) {
        const QJsonDocument doc = QJsonDocument::fromJson(*data);
        if (doc.isObject())
            if (const auto k = uitJson(doc.object()))
                return *k;
    }
    // The older key is only read, never rewritten; it applies until a usable value stands under
    // the current key.
    if (const auto oud = Voorkeuren::data(QLatin1String(oudeSleutel))) {
        const QJsonDocument doc = QJsonDocument::fromJson(*oud);
        if (doc.isObject())
            return uitOudeVorm(doc.object());
    }
    return {};
}

void ExportKeuzes::bewaar() const
{
    Voorkeuren::zetData(QLatin1String(sleutel), QJsonDocument(alsJson()).toJson(QJsonDocument::Compact));
}

void ExportKeuzes::zetTijd(const QString& id, bool aan)
{
    QStringList nieuw;
    // Rebuilding from the fixed order puts a new column in its place: switching "clock" on with
    // only "rel" chosen gives clock, rel. An unknown id changes nothing in the outcome.
    for (const QString& t : tijdVolgorde())
        if (t == id ? aan : tijden.contains(t))
            nieuw.append(t);
    tijden = nieuw;
}

bool ExportKeuzes::controleerTimecode()
{
    static const QRegularExpression vorm(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}[:;]\\d{2}$"));
    if (vorm.match(tcStart).hasMatch())
        return false;
    tcStart = QStringLiteral("01:00:00:00");
    return true;
}

QString ExportKeuzes::bestandsnaam(const QString& format)
{
    // The name of this format is not a file extension, so it gets a .txt name of its own.
    if (format == QLatin1String("ptmarkers"))
        return QStringLiteral("quillarn-ptmarkers.txt");
    for (const char* f : {"txt", "srt", "json", "csv"})
        if (format == QLatin1String(f))
            return QStringLiteral("quillarn-transcript.") + format;
    return QStringLiteral("quillarn-export.") + format;
}

QStringList ExportKeuzes::gekozenKanalen(const QString& filter, const QList<Groep>& groepen)
{
    // An empty result means no channel is named: queryItems then adds no "channel" item, even with
    // alleenSel on.
    if (filter == QLatin1String("all") || filter == QLatin1String("__chat__"))
        return {};
    if (filter.startsWith(QLatin1String("g:"))) {
        const QString id = filter.mid(2);
        for (const Groep& g : groepen) {
            if (g.id != id)
                continue;
            QStringList uit;
            // Only this computer's audio channels are kept: a group of "A", "__chat__" and "h1:B"
            // gives just "A".
            for (const QString& k : g.kanalen)
                if (k != QLatin1String("__chat__") && !k.contains(QLatin1Char(':')))
                    uit.append(k);
            return uit;
        }
        return {};
    }
    // With groups handled above, a colon left here marks a chat, a peer or another computer's
    // channel; what remains after this is one plain channel name.
    if (filter.contains(QLatin1Char(':')))
        return {};
    return {filter};
}

QList<std::pair<QString, QString>> ExportKeuzes::queryItems(const QStringList& gekozen) const
{
    QStringList gefilterd;
    for (const QString& t : tijdVolgorde())
        if (tijden.contains(t))
            gefilterd.append(t);
    // These two formats fix their own time column whatever `tijden` holds. For the others, a
    // choice of tc and clock is sent as "clock,tc", and an empty one as "none".
    const bool srt = format == QLatin1String("srt");
    const bool markers = format == QLatin1String("ptmarkers");
    const QString tijd = srt ? QStringLiteral("rel")
        : markers           ? QStringLiteral("tc")
        : gefilterd.isEmpty() ? QStringLiteral("none")
                              : gefilterd.join(QLatin1Char(','));
    QList<std::pair<QString, QString>> uit = {{QStringLiteral("format"), format}, {QStringLiteral("time"), tijd}};
    // Start timecode and frame rate go along only when the tc column does; an srt export leaves
    // them out even if tc is chosen.
    if (markers || (!srt && gefilterd.contains(QLatin1String("tc")))) {
        uit.append({QStringLiteral("tc_start"), tcStart});
        uit.append({QStringLiteral("fps"), fps});
    }
    const auto vlag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    uit.append({QStringLiteral("chat"), vlag(chat)});
    uit.append({QStringLiteral("channels"), vlag(kanalen)});
    if (alleenSel)
        for (const QString& k : gekozen)
            uit.append({QStringLiteral("channel"), k});
    uit.append({QStringLiteral("range"), bereik});
    uit.append({QStringLiteral("names"), vlag(namen)});
    return uit;
}

namespace Export {

// The caller must look at `bytes` and not at the status alone: a 200 without a body arrives with
// status 200 and no bytes. `klaar` moves into the callback so that it lives on until the answer.
void haalOp(const QList<std::pair<QString, QString>>& query, QObject* context, std::function<void(Uitkomst)> klaar)
{
    JS::motorVraagOpVolgorde(QStringLiteral("GET"), QStringLiteral("export"), query, std::nullopt, context,
                   [klaar = std::move(klaar)](const JS::Antwoord& a) {
                       // An error page is not the file the operator asked for.
                       if (a.status >= 200 && a.status < 300 && a.body)
                           return klaar({a.body, a.status});
                       klaar({std::nullopt, a.status});
                   });
}

bool schrijf(const QString& pad, const QByteArray& bytes)
{
    return Schrijfplek::schrijfHeel(pad, bytes);
}

} // namespace Export
