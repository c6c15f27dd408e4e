#pragma once

#include "core/InstelSchrijver.h"
#include "core/MotorKlant.h"
#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The engine connection and what the engine reports of itself.
class MotorStaat : public Waarneming::EigenModel<MotorStaat> {
    Q_OBJECT

public:
    // System figures from the engine.
    struct Statistiek {
        std::optional<double> cpuApp, cpuSys, ramMB, gpuMB, accuPct, accuMin, ramTotaalMB, geheugenGebruiktMB;
        bool operator==(const Statistiek&) const = default;
    };

    enum class Verbinding { verbinden, verbonden, verbroken };

    explicit MotorStaat(const SchermTijden& tijden, QObject* ouder = nullptr);
    // With the program's writer, which outlives this state, the writes of one
    // screen and the next (and of the program around them) go in one order;
    // without one, the state holds a writer of its own.
    MotorStaat(const SchermTijden& tijden, InstelSchrijver* schrijver, QObject* ouder = nullptr);
    ~MotorStaat() override;

    Veld<Verbinding> verbinding{Verbinding::verbinden};
    // The event stream opened or lost the engine.
    void zetVerbinding(Verbinding v) { verbinding = v; }
    // The language the engine is told, "nl" or "en": follows the interface
    // language (TaalStaat), read under observation. Views ask the text table.
    QString taal() const;
    Veld<bool> transcriptieAan{true};
    Veld<QString> engineStaat;
    Veld<std::optional<QString>> engineReden;
    Veld<std::optional<QString>> engineDetail;
    Veld<std::optional<double>> engineVrijGB;
    Veld<std::optional<QString>> perfStaat;
    Veld<bool> gpuMelding{false};
    Veld<QString> micStatus;
    Veld<Statistiek> statistiek;
    Veld<bool> configOntvangen{false};
    AltijdVeld<QJsonObject> rawConfig;
    Veld<bool> herstartNodig{false};
    // The operator hid the restart banner.
    void verbergHerstartNodig() { herstartNodig = false; }
    void zetHerstartNodig(bool nodig) { herstartNodig = nodig; }
    Veld<QStringList> vocab;
    void zetVocab(QStringList woorden) { vocab = std::move(woorden); }
    // The engine reported its vocabulary: held, and the truth for the writer.
    void vocabGemeld(QStringList woorden);
    // The vocabulary the store kept (qn_vocab): a list of texts, else none.
    void herstel(const QMap<QString, QString>& opslag);
    AltijdVeld<std::optional<QJsonObject>> modelStatus;
    AltijdVeld<std::optional<QJsonObject>> mlxInfo;
    AltijdVeld<QMap<QString, QJsonObject>> modelVoortgang;
    Veld<qint64> modelVoortgangTeller{0};
    Veld<bool> modelDownloadKlaar{true};

    // The keys the engine reported or took go over the ones held; the rest stays.
    void neemConfig(const QJsonObject& delen);
    // The engine reported these keys of its configuration in an event: held, and
    // the truth for the writer about the settings written under their own names.
    void configGemeld(const QJsonObject& delen);
    // A config event came in: the engine's configuration is known from here on.
    void configIsOntvangen() { configOntvangen = true; }
    // The engine said transcription went on or off; nothing is sent.
    void transcriptieGemeld(bool aan);
    void zetModelStatus(std::optional<QJsonObject> status) { modelStatus = std::move(status); }
    void zetMlxInfo(std::optional<QJsonObject> info) { mlxInfo = std::move(info); }
    // A download about to start again forgets what the last one of that model reported.
    void vergeetModelVoortgang(const QString& sleutel);
    void zetModelDownloadKlaar(bool klaar) { modelDownloadKlaar = klaar; }

    // The last model_progress event; the pending end of the GPU-load notice.
    const std::optional<QJsonObject>& laatsteModelVoortgang() const { return m_laatsteModelVoortgang; }
    const std::shared_ptr<Werkitem>& gpuMeldingTaak() const { return m_gpuMeldingTaak; }

    // The engine's reports about itself. verwerkEngine answers whether the engine
    // just began loading (open lines close then).
    bool verwerkEngine(const QJsonObject& e);
    void verwerkPerf(const QJsonObject& e);
    void verwerkMic(const QJsonObject& e);
    void verwerkStats(const QJsonObject& e);
    void verwerkModelVoortgang(const QJsonObject& e);
    // The connection to the engine dropped (it restarted, crashed or went away):
    // no download under way will report again, so each ends as failed.
    void downloadsAfgebroken();
    // A vocab list: absent or not a list keeps the words.
    void verwerkVocab(const QJsonObject& e);
    // The texts of an array, other elements left out; none when it is no array.
    // Strict reading would void the whole list for one stray element, and an empty
    // list here wipes the operator's vocabulary.
    static std::optional<QStringList> tekstenUit(const QJsonObject& e, const char* naam);

    // Reads the engine's "mlx" and "models/status" replies side by side; a failed or
    // unusable reply leaves its field as it was. haalModelStatus does the second half only.
    void verversModelStatus();
    void haalModelStatus();

    // The one writer of the settings the operator changes: each write awaited,
    // a refused one put back and listed as failed for its row to say so.
    InstelSchrijver& schrijver() { return m_schrijver; }
    const InstelSchrijver& schrijver() const { return m_schrijver; }

    // A setting of the configuration by its descriptor: one that shows at once
    // goes into rawConfig at once and gets back what the engine holds when the
    // engine does not take it; one that waits leaves rawConfig to the engine's report.
    template <class T>
    quint64 schrijf(const Instelling<T>& instelling, const T& waarde, std::function<void(MotorUitslag)> klaar = {})
    {
        if (instelling.tonen() == InstelTonen::wacht)
            return m_schrijver.schrijf(instelling, waarde, std::nullopt, std::move(klaar));
        const QJsonValue voor = rawConfig.ongevolgd().value(instelling.veld());
        const auto zet = [this, veld = instelling.veld()](const QJsonValue& terug) { zetConfigVeld(veld, terug); };
        zet(instelling.json(waarde));
        return m_schrijver.schrijf(instelling, waarde, InstelSchrijver::Terug{voor, instelling.json(waarde), zet},
                                   std::move(klaar));
    }
    // Why the newest write of the setting did not take; read under observation.
    std::optional<MotorUitslag> fout(const InstelSleutel& instelling) const { return m_schrijver.fout(instelling); }

    // Asking the engine to start over: the failed load tried again, or the whole
    // engine relaunched for a setting that needs it. Each is asked at most once
    // per busy window; a request the engine does not take ends its window, so
    // the operator can ask again.
    static constexpr std::chrono::milliseconds herlaadDuur{12'000};
    static constexpr std::chrono::milliseconds herstartDuur{5'000};
    void herlaad();
    void herstart();
    // Transcription on or off: held at once and told to the engine through the
    // writer, which sends the switches one at a time. The newest one the engine
    // does not take puts back what the engine holds and is listed under its
    // setting in the writer.
    void zetTranscriptie(bool aan);
    const Waarneming::Veld<bool>& herlaadBezig() const { return m_herlaadBezig; }
    const Waarneming::Veld<bool>& herstartBezig() const { return m_herstartBezig; }
    // The last ask was not taken (refused, or no answer); the next ask clears it.
    const Waarneming::Veld<bool>& herlaadGeweigerd() const { return m_herlaadGeweigerd; }
    const Waarneming::Veld<bool>& herstartGeweigerd() const { return m_herstartGeweigerd; }

private:
    // A key of rawConfig set, or removed for an undefined value.
    void zetConfigVeld(const QString& veld, const QJsonValue& waarde);
    // One request per busy window; the window ends when it runs out or the engine does not take the request.
    void vraagOpnieuw(const QString& pad, const QJsonObject& body, Waarneming::Veld<bool>& bezig,
                      Waarneming::Veld<bool>& geweigerd, std::shared_ptr<Werkitem>& taak, std::chrono::milliseconds duur);

    const SchermTijden& m_tijden;
    std::unique_ptr<InstelSchrijver> m_eigenSchrijver; // none when the program's is given
    InstelSchrijver& m_schrijver;
    Veld<bool> m_herlaadBezig{false};
    Veld<bool> m_herstartBezig{false};
    Veld<bool> m_herlaadGeweigerd{false};
    Veld<bool> m_herstartGeweigerd{false};
    std::shared_ptr<Werkitem> m_herlaadTaak;
    std::shared_ptr<Werkitem> m_herstartTaak;
    std::shared_ptr<Werkitem> m_gpuMeldingTaak;
    std::optional<QJsonObject> m_laatsteModelVoortgang;
};
