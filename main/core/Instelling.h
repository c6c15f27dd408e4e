#pragma once

#include "core/MotorKlant.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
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
    QString naam() const { return m_naam; }
    QString pad() const { return QLatin1String(m_pad); }
    // The field of the body, and of the engine's report, that holds it.
    QString veld() const { return m_veld.isEmpty() ? m_naam : m_veld; }
    InstelTonen tonen() const { return m_tonen; }
    // What the engine reports of it in `bericht`, as its reader reads it;
    // undefined when the report does not hold it.
    virtual QJsonValue gemeld(const QJsonObject& bericht) const = 0;
    virtual ~InstelSleutel() = default;

protected:
    InstelSleutel(QString naam, InstelTonen tonen, const char* pad, QString veld)
        : m_naam(std::move(naam))
        , m_pad(pad)
        , m_veld(std::move(veld))
        , m_tonen(tonen)
    {
    }

private:
    QString m_naam;
    const char* m_pad;
    QString m_veld;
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
struct InstelWaarde<double> {
    // A finite JSON number.
    static std::optional<double> lees(const QJsonValue& v);
    static QJsonValue json(const double& w);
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
struct InstelWaarde<QJsonValue> {
    // Any value, null included.
    static std::optional<QJsonValue> lees(const QJsonValue& v);
    static QJsonValue json(const QJsonValue& w);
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
    using Lichaam = std::function<QJsonObject(const T&)>;
    // What the engine reports of it, where that is more than one field.
    using Gemeld = QJsonValue (*)(const QJsonObject& bericht);

    struct Vorm {
        const char* pad = "configure";
        const char* veld = nullptr;
        Lezer lezer = InstelWaarde<T>::lees;
        Json json = InstelWaarde<T>::json;
        Lichaam lichaam = nullptr;
        Gemeld gemeld = nullptr;
    };

    Instelling(const char* sleutel, T standaard, InstelTonen tonen, Vorm vorm = {})
        : Instelling(QLatin1String(sleutel), std::move(standaard), tonen, std::move(vorm))
    {
    }
    // One of many alike (per channel, per computer): its name made from the item,
    // its body by `vorm.lichaam`.
    Instelling(QString naam, T standaard, InstelTonen tonen, Vorm vorm)
        : InstelSleutel(std::move(naam), tonen, vorm.pad, vorm.veld ? QLatin1String(vorm.veld) : QString())
        , m_standaard(std::move(standaard))
        , m_vorm(std::move(vorm))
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
        if (m_vorm.gemeld)
            return m_vorm.gemeld(bericht);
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
// The alert output's device and channels, written together as much as changed.
extern const Instelling<QJsonObject> meldUitvoer;
// A new session at the engine, and the configuration it starts from (its fallback).
extern const Instelling<QJsonObject> nieuweSessie;
extern const Instelling<QJsonObject> sessieConfig;
// Every computer linked before forgotten.
extern const Instelling<QJsonObject> vergeetAlleComputers;
// A showfile's audio settings: those of them the engine's configuration holds.
extern const Instelling<QJsonObject> showfileAudio;

// One of a kind per item, its name made from the item.
// A channel's gate threshold, by the channel's name.
Instelling<double> drempel(const QString& kanaal);
// The link with one computer removed; written with the computer's id.
Instelling<QString> vergeetComputer(const QString& id);
// What goes to one computer in one direction ("send" or "recv"), by its id; null is everything.
Instelling<QJsonValue> routering(const QString& id, const QString& richting);
// The engine's language with the spoken language beside it, as a first start
// sends them: under the engine language's name, so it goes in turn with it.
Instelling<QString> langMetSpraak(const QString& spraak);

// Those the engine reports in its configuration event.
const QList<const InstelSleutel*>& inConfig();
// This computer's, which the engine reports in its network state.
const QList<const InstelSleutel*>& vanDezeComputer();

} // namespace Instel

// The line under a control whose last change the engine did not take (refused,
// or left unanswered); empty for none.
QString nietToegepast(std::optional<MotorUitslag> fout);
