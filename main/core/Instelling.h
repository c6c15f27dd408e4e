#pragma once

#include "core/MotorKlant.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Whether a control shows a write before the engine answers (and gets back
// what the engine holds when it does not take it), or keeps showing what the
// engine holds until the engine reports the change. Either way a write the
// engine does not take is listed under the setting's name, where its row looks.
enum class InstelTonen { meteen, wacht };

// One setting the program writes to the engine, spelled once: its name in the
// writer, the engine path and body field it goes as, and how it shows.
class InstelSleutel {
public:
    QString naam() const { return QLatin1String(m_sleutel); }
    QString pad() const { return QLatin1String(m_pad); }
    // The field of the body, and of the engine's report, that holds it.
    QString veld() const { return QLatin1String(m_veld ? m_veld : m_sleutel); }
    InstelTonen tonen() const { return m_tonen; }
    // What the engine reports of it in `bericht`, as its reader reads it;
    // undefined when the report does not hold it.
    virtual QJsonValue gemeld(const QJsonObject& bericht) const = 0;
    virtual ~InstelSleutel() = default;

protected:
    constexpr InstelSleutel(const char* sleutel, InstelTonen tonen, const char* pad, const char* veld)
        : m_sleutel(sleutel)
        , m_pad(pad)
        , m_veld(veld)
        , m_tonen(tonen)
    {
    }

private:
    const char* m_sleutel;
    const char* m_pad;
    const char* m_veld;
    InstelTonen m_tonen;
};

// How a value of T reads from the engine's JSON and goes to it.
template <class T>
struct InstelWaarde;

template <>
struct InstelWaarde<bool> {
    // A JSON bool, or the number 0 or 1.
    static std::optional<bool> lees(const QJsonValue& v);
    static QJsonValue json(const bool& w) { return w; }
};

template <>
struct InstelWaarde<int> {
    // A whole number from a JSON number: the fraction dropped, none outside int or not finite.
    static std::optional<int> lees(const QJsonValue& v);
    static QJsonValue json(const int& w) { return w; }
};

template <>
struct InstelWaarde<QString> {
    static std::optional<QString> lees(const QJsonValue& v);
    static QJsonValue json(const QString& w) { return w; }
};

template <>
struct InstelWaarde<QJsonObject> {
    static std::optional<QJsonObject> lees(const QJsonValue& v);
    static QJsonValue json(const QJsonObject& w) { return w; }
};

template <>
struct InstelWaarde<QJsonArray> {
    static std::optional<QJsonArray> lees(const QJsonValue& v);
    static QJsonValue json(const QJsonArray& w) { return w; }
};

// A setting of type T: read from the engine's configuration with its
// fallback, and written as its body.
template <class T>
class Instelling final : public InstelSleutel {
public:
    using Lezer = std::optional<T> (*)(const QJsonValue&);
    using Json = QJsonValue (*)(const T&);
    // The whole body, where a write carries more than its own field.
    using Lichaam = QJsonObject (*)(const T&);

    struct Vorm {
        const char* pad = "configure";
        const char* veld = nullptr;
        Lezer lezer = InstelWaarde<T>::lees;
        Json json = InstelWaarde<T>::json;
        Lichaam lichaam = nullptr;
    };

    Instelling(const char* sleutel, T standaard, InstelTonen tonen, Vorm vorm = {})
        : InstelSleutel(sleutel, tonen, vorm.pad, vorm.veld)
        , m_standaard(std::move(standaard))
        , m_vorm(vorm)
    {
    }

    const T& standaard() const { return m_standaard; }
    // The value its field of the configuration holds, else the fallback.
    T lees(const QJsonObject& config) const { return leesWaarde(config.value(veld())); }
    T leesWaarde(const QJsonValue& v) const { return m_vorm.lezer(v).value_or(m_standaard); }
    QJsonValue json(const T& w) const { return m_vorm.json(w); }
    QJsonObject lichaam(const T& w) const { return m_vorm.lichaam ? m_vorm.lichaam(w) : QJsonObject{{veld(), json(w)}}; }

    QJsonValue gemeld(const QJsonObject& bericht) const override
    {
        const QJsonValue v = bericht.value(veld());
        return v.isUndefined() ? v : json(leesWaarde(v));
    }

private:
    T m_standaard;
    Vorm m_vorm;
};

// Every setting the program writes to the engine.
namespace Instel {

extern const Instelling<QString> engine;
extern const Instelling<QString> whisperModel;
// The spoken language: "auto" goes and comes as JSON null.
extern const Instelling<QString> taal;
// The engine's own language, following the interface's.
extern const Instelling<QString> lang;
extern const Instelling<bool> livePreview;
// Goes with its target and the older name of the switch.
extern const Instelling<bool> vertalen;
extern const Instelling<QString> gpuPerf;
extern const Instelling<int> eersteWoord;
extern const Instelling<QString> leesModus;
extern const Instelling<bool> gpuWarm;
extern const Instelling<bool> geavanceerdePoort;
extern const Instelling<bool> systeemStats;
extern const Instelling<bool> voorlezen;
// A non-empty text, else "ask".
extern const Instelling<QString> opstartModus;
extern const Instelling<QString> showfilesMap;
extern const Instelling<QJsonArray> sprekers;
// The devices' view settings, whole.
extern const Instelling<QJsonObject> apparaten;
// Read aloud per sender; goes with reading chat aloud switched on.
extern const Instelling<QJsonObject> chatTts;
extern const Instelling<QJsonArray> vocab;
extern const Instelling<bool> transcriptie;
extern const Instelling<bool> lanAan;
extern const Instelling<bool> lanDelen;
extern const Instelling<QString> lanNaam;
extern const Instelling<QJsonArray> trefwoorden;

// Those the engine reports in its configuration event.
const QList<const InstelSleutel*>& inConfig();
// This computer's, which the engine reports in its network state.
const QList<const InstelSleutel*>& vanDezeComputer();

} // namespace Instel

// The line under a control whose last change the engine did not take (refused,
// or left unanswered); empty for none.
QString nietToegepast(std::optional<MotorUitslag> fout);
