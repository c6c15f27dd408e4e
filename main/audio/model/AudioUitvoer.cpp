/*
 * Keeps the read-aloud and alert output choices and sends each change to the engine through the
 * settings writer. A setter changes its field first, so the page shows the choice at once, and
 * then hands over the write with a way back for when it is not taken. In the other direction
 * configGemeld takes in the engine's configuration, but passes over a setting whose own write is
 * still under way. The surroundings are asked for anew at each use and may be absent; a setting
 * changed then stays local. Callbacks check the context before they touch this object.
 */
#include "audio/model/AudioUitvoer.h"

#include "core/JS.h"
#include "core/Strikt.h"
#include "observation/Taak.h"

#include <QJsonDocument>
#include <QPointer>

AudioUitvoer::AudioUitvoer(QObject* context, Omgeving omgeving)
    : m_context(context)
    , m_omgeving(std::move(omgeving))
{
}

AudioUitvoer::~AudioUitvoer() = default;

std::optional<MotorUitslag> AudioUitvoer::nietGenomen(const QString& instelling) const
{
    AudioOmgeving* omgeving = m_omgeving();
    return omgeving ? omgeving->schrijver().fout(instelling) : std::nullopt;
}

namespace {

// The per-sender settings: an object of objects, else none at all.
QMap<QString, QJsonObject> chatTtsUit(const QJsonValue& chat)
{
    QMap<QString, QJsonObject> tts;
    if (chat.isObject()) {
        const QJsonObject o = chat.toObject();
        // One entry that is no object empties the whole map, so a half-read set of senders is
        // never shown or written back.
        bool alleObjecten = true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().isObject()) {
                alleObjecten = false;
                break;
            }
            tts.insert(it.key(), it.value().toObject());
        }
        if (!alleObjecten)
            tts.clear();
    }
    return tts;
}

QJsonObject chatTtsJson(const QMap<QString, QJsonObject>& tts)
{
    QJsonObject uit;
    for (auto it = tts.begin(); it != tts.end(); ++it)
        uit.insert(it.key(), it.value());
    return uit;
}

} // namespace

void AudioUitvoer::leesTts(const QJsonObject& config)
{
    // Takes both values over without asking whether a write is under way; configGemeld is the one
    // that asks.
    ttsAan = JS::alsBool(config.value(Instel::voorlezen.veld()));
    chatTts = chatTtsUit(config.value(Instel::chatTts.veld()));
}

void AudioUitvoer::configGemeld(const QJsonObject& config)
{
    AudioOmgeving* omgeving = m_omgeving();
    if (!omgeving)
        return;
    // Each setting is judged on its own. While its write is under way the report may still hold
    // the old value, and taking that over would flip the choice back for a moment.
    const InstelSchrijver& schrijver = omgeving->schrijver();
    if (!schrijver.bezig(Instel::voorlezen))
        ttsAan = JS::alsBool(config.value(Instel::voorlezen.veld()));
    if (!schrijver.bezig(Instel::chatTts)) {
        QMap<QString, QJsonObject> tts = chatTtsUit(config.value(Instel::chatTts.veld()));
        // Assigned only when the map differs, so a report without news leaves the field alone.
        if (tts != chatTts.ongevolgd())
            chatTts = std::move(tts);
    }
    // Device and channels are written under one setting, so they are also taken over or passed
    // over together.
    if (!schrijver.bezig(meldInstelling()))
        leesMeldUitvoer(config);
}

void AudioUitvoer::leesMeldUitvoer(const QJsonObject& config)
{
    // A missing value or one of the wrong kind gives none, so this also clears. The way back in
    // schrijfMeldUitvoer uses it too, which is why meldUitvoerJson uses the same two keys.
    meldApparaat = AudioJson::geheelGetal(config.value(QLatin1String("alert_output_device")));
    meldKanalen = AudioJson::getallenLijst(config.value(QLatin1String("alert_output_channels")));
}

void AudioUitvoer::leesStemmen(const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // A body that is no JSON object leaves the voices as they were; an object without a usable
    // "voices" list empties them.
    if (!doc.isObject())
        return;
    QList<AudioStem> lijst;
    if (const std::optional<QList<QJsonObject>> stemLijst = Strikt::objecten(doc.object().value(QLatin1String("voices"))))
        for (const QJsonObject& o : *stemLijst)
            lijst << AudioStem{o.value(QLatin1String("id")).toString(), o.value(QLatin1String("name")).toString()};
    stemmen = lijst;
}

QJsonObject AudioUitvoer::meldUitvoerJson() const
{
    return {{QStringLiteral("alert_output_device"), AudioJson::ofNull(meldApparaat.ongevolgd())},
            {QStringLiteral("alert_output_channels"), AudioJson::lijstOfNull(meldKanalen.ongevolgd())}};
}

// Call this after the fields have changed, with voor taken before: the state after the change is
// read from the fields here. The body may hold only the part that changed, while voor and the
// state after it hold both device and channels.
void AudioUitvoer::schrijfMeldUitvoer(const QJsonObject& voor, const QJsonObject& body)
{
    const QPointer<QObject> leeft(m_context);
    const auto zet = [this, leeft](const QJsonValue& terug) {
        // Only the context is guarded, so this object has to live at least as long as the context
        // does.
        if (leeft)
            leesMeldUitvoer(terug.toObject());
    };
    if (AudioOmgeving* omgeving = m_omgeving())
        omgeving->schrijver().schrijf(Instel::meldUitvoer, body, InstelSchrijver::Terug{voor, meldUitvoerJson(), zet});
}

void AudioUitvoer::zetMeldApparaat(const QString& sleutel)
{
    const QJsonObject voor = meldUitvoerJson();
    // A key that is no decimal number means no chosen device and is sent as null.
    const std::optional<int> index = AudioJson::decimaal(sleutel);
    meldApparaat = index;
    // Channel numbers belong to the device they were chosen on, so another device starts without
    // them; the write below sends null for them too.
    if (meldKanalen.ongevolgd())
        meldKanalen = std::nullopt;
    schrijfMeldUitvoer(voor, {{QStringLiteral("alert_output_device"), AudioJson::ofNull(index)},
                              {QStringLiteral("alert_output_channels"), QJsonValue::Null}});
}

void AudioUitvoer::zetMeldKanalen(const QString& sleutel)
{
    const QJsonObject voor = meldUitvoerJson();
    std::optional<QList<int>> kanalen;
    if (!sleutel.isEmpty()) {
        QList<int> lijst;
        // "1,2" gives channels 1 and 2, and "1,x,,4" gives 1 and 4. When no piece is a number the
        // result is none, not an empty list.
        for (const QString& stuk : sleutel.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const std::optional<int> n = AudioJson::decimaal(stuk))
                lijst << *n;
        if (!lijst.isEmpty())
            kanalen = lijst;
    }
    meldKanalen = kanalen;
    schrijfMeldUitvoer(voor, {{QStringLiteral("alert_output_channels"), AudioJson::lijstOfNull(kanalen)}});
}

void AudioUitvoer::zetChatTts(const QString& naam, const QJsonObject& instelling)
{
    QMap<QString, QJsonObject> alle = chatTts.ongevolgd();
    const QJsonObject voor = chatTtsJson(alle);
    // A sender without an entry starts from these defaults. The given keys then replace their own
    // values and the others stay, so a caller may pass just what changed.
    QJsonObject entry = alle.value(naam, QJsonObject{{QStringLiteral("enabled"), false},
                                                    {QStringLiteral("voice"), QJsonValue::Null},
                                                    {QStringLiteral("output_device"), QJsonValue::Null},
                                                    {QStringLiteral("output_channels"), QJsonValue::Null}});
    for (auto it = instelling.begin(); it != instelling.end(); ++it)
        entry.insert(it.key(), it.value());
    // Another device: its channels start over.
    if (instelling.contains(QLatin1String("output_device")) && !instelling.contains(QLatin1String("output_channels")))
        entry.insert(QStringLiteral("output_channels"), QJsonValue::Null);
    alle.insert(naam, entry);
    chatTts = alle;
    // The setting is written as one object with every sender in it, so the way back also restores
    // the whole map.
    const QJsonObject kanalen = chatTtsJson(alle);
    const QPointer<QObject> leeft(m_context);
    const auto zet = [this, leeft](const QJsonValue& terug) {
        if (leeft)
            chatTts = chatTtsUit(terug);
    };
    if (AudioOmgeving* omgeving = uitvoerOmgeving())
        omgeving->schrijver().schrijf(Instel::chatTts, kanalen, InstelSchrijver::Terug{voor, kanalen, zet});
}

void AudioUitvoer::zetVoorlezen(bool aan)
{
    ttsAan = aan;
    if (!uitvoerOmgeving())
        return;
    const QPointer<QObject> leeft(m_context);
    // The answer can come much later, so the surroundings are asked for again instead of being
    // captured.
    schrijfVoorlezen(*uitvoerOmgeving(), aan, [this, leeft](MotorUitslag uitslag) {
        // The writer sends them one at a time: while a newer one goes, that one decides.
        AudioOmgeving* omgeving = leeft ? uitvoerOmgeving() : nullptr;
        if (!omgeving || omgeving->schrijver().bezig(Instel::voorlezen) || uitslag == MotorUitslag::genomen)
            return;
        // The configuration is back to what the engine holds.
        ttsAan = JS::alsBool(omgeving->audioConfig().value(Instel::voorlezen.veld()));
    });
}

void AudioUitvoer::schrijfVoorlezen(AudioOmgeving& omgeving, bool aan, std::function<void(MotorUitslag)> klaar)
{
    omgeving.schrijfConfig(Instel::voorlezen, aan, std::move(klaar));
}

void AudioUitvoer::testStem(const std::optional<QString>& stem, std::optional<int> apparaat,
                            const std::optional<QList<int>>& kanalen)
{
    // Raised before the request goes out, so that a late refusal of an earlier test no longer
    // matches and cannot clear the key of a newer one.
    const quint64 nummer = ++m_testNummer;
    if (uitvoerOmgeving())
        uitvoerOmgeving()->schrijver().handel(
            QStringLiteral("POST"), QStringLiteral("tts/preview"), {},
            QJsonObject{{QStringLiteral("voice"), stem ? QJsonValue(*stem) : QJsonValue(QJsonValue::Null)},
                        {QStringLiteral("device"), AudioJson::ofNull(apparaat)},
                        {QStringLiteral("output_channels"), AudioJson::lijstOfNull(kanalen)}},
            m_context, [this, nummer](const InstelSchrijver::Gedaan& g) {
                // A test the engine will not play must not show as playing.
                if (g.uitslag == MotorUitslag::genomen || nummer != m_testNummer)
                    return;
                if (m_testTaak)
                    m_testTaak->annuleer();
                testSleutel = std::nullopt;
            });
    // Voice and device joined, as in "anna|3", or "|3" without a voice. The channels are not part
    // of it, so tests that differ only in channels share a key.
    testSleutel = stem.value_or(QString()) + QLatin1Char('|') + (apparaat ? QString::number(*apparaat) : QString());
    // Without this the earlier timer would clear the newer key: with tests at 0 and 1000 ms it
    // would go at 1900 ms instead of 2900 ms.
    if (m_testTaak)
        m_testTaak->annuleer();
    m_testTaak = Werkitem::plan(m_context, testDuur, [this] { testSleutel = std::nullopt; });
}
