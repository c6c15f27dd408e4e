/*
 * Keeps a threshold per channel name from four sources: the local value being set, the last value
 * sent or reported, the live level report and the configuration. drempel and bekendeDrempel ask
 * them in a different order, one for the meter and one for the engine. zetDrempel shows a value
 * locally first and sends it at once or after a rest; a timer, or the write's way back, takes the
 * local value off again so that the meter follows the report. leesNiveauRegel feeds the report and
 * the last values from the level stream.
 */
#include "audio/model/AudioDrempels.h"

#include "platform/Blanco.h"
#include "core/Strikt.h"
#include "observation/Taak.h"

#include <QJsonDocument>
#include <QPointer>

AudioDrempels::AudioDrempels(QObject* context, Omgeving omgeving)
    : m_context(context)
    , m_omgeving(std::move(omgeving))
{
}

AudioDrempels::~AudioDrempels() = default;

QJsonValue AudioDrempels::configSprekers() const
{
    AudioOmgeving* omgeving = m_omgeving();
    return omgeving ? omgeving->audioConfig().value(QLatin1String("speakers")) : QJsonValue();
}

std::optional<double> AudioDrempels::configDrempel(const QString& naam) const
{
    // A name that is not in the map gives an empty optional, the same as a speaker without a
    // threshold.
    return configDrempels(configSprekers()).value(naam);
}

const QHash<QString, std::optional<double>>& AudioDrempels::configDrempels(const QJsonValue& waarde) const
{
    if (!waarde.isArray()) {
        // Static, because the caller gets a reference that must outlive this call.
        static const QHash<QString, std::optional<double>> geen;
        return geen;
    }
    // Shared data compares in one step, so an unchanged configuration is read once.
    const QJsonArray ruw = waarde.toArray();
    if (!m_drempelGelezen || ruw != m_drempelBron) {
        m_drempelBron = ruw;
        m_drempelGelezen = true;
        m_drempelKaart.clear();
        if (const std::optional<QList<QJsonObject>> sprekers = Strikt::objecten(waarde)) {
            m_drempelKaart.reserve(sprekers->size());
            for (const QJsonObject& o : *sprekers) {
                const QString n = Blanco::zonderRand(o.value(QLatin1String("name")).toString());
                // The first speaker of a name counts, even when it has no threshold: a second one
                // with -40 does not fill the gap.
                if (m_drempelKaart.contains(n))
                    continue;
                const QJsonValue d = o.value(QLatin1String("gate_threshold_db"));
                m_drempelKaart.insert(n, d.isDouble() ? std::optional<double>(d.toDouble()) : std::nullopt);
            }
        }
    }
    // This refers to the cached map, which a call with other speakers refills. Whoever needs it
    // longer takes a copy, as the preview in AudioModel does.
    return m_drempelKaart;
}

std::optional<double> AudioDrempels::uitNiveau(const QMap<QString, QJsonObject>& niveaus, const QString& naam)
{
    const auto it = niveaus.find(naam);
    if (it == niveaus.end())
        return std::nullopt;
    const QJsonValue d = it->value(QLatin1String("thresh_db"));
    // A report without a numeric threshold counts as no report, so the caller goes on to its next
    // source.
    return d.isDouble() ? std::optional<double>(d.toDouble()) : std::nullopt;
}

std::optional<double> AudioDrempels::uitKaart(const QMap<QString, double>& kaart, const QString& naam)
{
    const auto it = kaart.find(naam);
    return it == kaart.end() ? std::nullopt : std::optional<double>(*it);
}

// What a meter shows: the live report wins over the last one sent.
double AudioDrempels::drempel(const QString& naam) const
{
    if (auto d = uitKaart(lokaleDrempel(), naam))
        return *d;
    if (auto d = uitNiveau(niveaus(), naam))
        return *d;
    if (auto d = uitKaart(laatsteDrempel(), naam))
        return *d;
    return configDrempel(naam).value_or(-60.0);
}

// What goes to the engine: the last value sent for good wins over the live report.
std::optional<double> AudioDrempels::bekendeDrempel(const QString& naam) const
{
    if (auto d = uitKaart(lokaleDrempel(), naam))
        return d;
    if (auto d = uitKaart(laatsteDrempel(), naam))
        return d;
    if (auto d = uitNiveau(niveaus(), naam))
        return d;
    return configDrempel(naam);
}

void AudioDrempels::leesNiveauRegel(const QByteArray& regel)
{
    if (!regel.startsWith("data:"))
        return;
    // The 5 is the length of "data:", and trimming takes the space that may follow. A line that is
    // no JSON object, or has no list of levels, leaves both fields as they were.
    const QJsonDocument doc = QJsonDocument::fromJson(regel.mid(5).trimmed());
    if (!doc.isObject())
        return;
    const std::optional<QList<QJsonObject>> lijst = Strikt::objecten(doc.object().value(QLatin1String("levels")));
    if (!lijst)
        return;
    QMap<QString, QJsonObject> kaart;
    for (const QJsonObject& o : *lijst) {
        const QJsonValue naam = o.value(QLatin1String("name"));
        if (naam.isString())
            kaart.insert(naam.toString(), o); // of two with one name, the later wins
    }
    // Replaced whole: a channel missing from this line has no live level any more, while its entry
    // in laatsteDrempel stays.
    niveaus = kaart;
    QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
    // This runs for every level line, so laatsteDrempel is written only when some threshold
    // differs from the one held.
    bool anders = false;
    for (const QJsonObject& o : *lijst) {
        const QJsonValue naam = o.value(QLatin1String("name"));
        const QJsonValue d = o.value(QLatin1String("thresh_db"));
        if (!naam.isString() || !d.isDouble())
            continue;
        const auto it = laatste.find(naam.toString());
        if (it != laatste.end() && *it == d.toDouble())
            continue;
        laatste.insert(naam.toString(), d.toDouble());
        anders = true;
    }
    if (anders)
        laatsteDrempel = laatste;
}

void AudioDrempels::zetDrempel(const QString& naam, bool direct, double waarde)
{
    lokaleDrempel.wijzig([&](QMap<QString, double>& k) { k.insert(naam, waarde); });
    // A newer value pushes out the one still waiting, so a drag sends only what rested for 100 ms.
    // A direct call cancels it too, or the older value would go out after the final one.
    if (auto taak = m_gateTaken.take(naam))
        taak->annuleer();
    if (!direct) {
        m_gateTaken.insert(naam, Werkitem::plan(m_context, gateWacht, [this, naam, waarde] {
                               m_gateTaken.remove(naam);
                               stuurDrempel(naam, waarde);
                           }));
        return;
    }
    // Sending comes before the update of laatsteDrempel: stuurDrempel reads that field for the
    // value to go back to, and would otherwise find the new one there.
    stuurDrempel(naam, waarde);
    QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
    laatste.insert(naam, waarde);
    laatsteDrempel = laatste;
    m_lokaalTaken.insert(naam, Werkitem::plan(m_context, lokaalNaGate, [this, naam] {
                             m_lokaalTaken.remove(naam);
                             // The same channel may be dragged again within these 300 ms; its
                             // local value then belongs to the new drag and stays.
                             if (sleept.ongevolgd() == naam)
                                 return;
                             if (lokaleDrempel.ongevolgd().contains(naam))
                                 lokaleDrempel.wijzig([&](QMap<QString, double>& k) { k.remove(naam); });
                         }));
}

void AudioDrempels::stuurDrempel(const QString& naam, double waarde)
{
    // What the engine holds as far as we know: the last value it took, else its report.
    std::optional<double> voor = uitKaart(laatsteDrempel.ongevolgd(), naam);
    // The order is that of bekendeDrempel without the local value, which is the one being sent and
    // so no way back.
    if (!voor)
        voor = uitNiveau(niveaus.ongevolgd(), naam);
    if (!voor)
        voor = configDrempel(naam);
    const QPointer<QObject> leeft(m_context);
    const auto zet = [this, leeft, naam](const QJsonValue& terug) {
        // The context stands guard for `this`: in AudioModel it is the object that holds this one,
        // so a late answer finds neither.
        if (!leeft)
            return;
        QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
        // No number means that nothing was known before the write. The entry then goes, and a
        // lookup falls through to the report and the configuration.
        if (terug.isDouble())
            laatste.insert(naam, terug.toDouble());
        else
            laatste.remove(naam);
        laatsteDrempel = laatste;
        // A drag still under way keeps what it shows; its end writes again.
        if (sleept.ongevolgd() != naam && lokaleDrempel.ongevolgd().contains(naam))
            lokaleDrempel.wijzig([&](QMap<QString, double>& k) { k.remove(naam); });
    };
    // Without surroundings nothing is sent. An unknown earlier value travels as undefined, which
    // the callback above reads as "take the entry out".
    if (AudioOmgeving* omgeving = m_omgeving())
        omgeving->schrijver().schrijf(
            Instel::drempel(naam), waarde,
            InstelSchrijver::Terug{voor ? QJsonValue(*voor) : QJsonValue(QJsonValue::Undefined), waarde, zet});
}

void AudioDrempels::zetDrempels(const QStringList& namen, double waarde)
{
    // Both maps are filled as copies and assigned after the loop, so stuurDrempel still finds the
    // old thresholds to go back to, and many channels make one change per field.
    QMap<QString, double> laatste = laatsteDrempel.ongevolgd();
    QMap<QString, double> lokaal = lokaleDrempel.ongevolgd();
    for (const QString& n : namen) {
        stuurDrempel(n, waarde);
        laatste.insert(n, waarde);
        lokaal.insert(n, waarde);
    }
    laatsteDrempel = laatste;
    lokaleDrempel = lokaal;
    // Then the meters follow what the engine reports again.
    Werkitem::plan(m_context, lokaalNaBulkGate, [this, namen] {
        QMap<QString, double> k = lokaleDrempel.ongevolgd();
        for (const QString& n : namen)
            k.remove(n);
        lokaleDrempel = k;
    });
}
