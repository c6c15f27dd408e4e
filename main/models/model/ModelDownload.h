#pragma once

#include "core/Tijden.h"
#include "observation/Model.h"
#include "observation/Taak.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class InstelSchrijver;

// Why an engine's model download failed, sorted from the engine's error text.
enum class DownloadFout { schijfVol, geenVerbinding, serverOnbereikbaar, afgebroken };

// What the download screen needs from the rest of the screen; the root fills it in.
class ModelDownloadOmgeving {
public:
    virtual ~ModelDownloadOmgeving() = default;
    // The engine's last models/status reply.
    virtual std::optional<QJsonObject> modelStatus() const = 0;
    // The interface language as the engine is told it ("nl" or "en").
    virtual QString modelTaal() const = 0;
    // Free space for the models in MB (2^20 bytes); none when unknown.
    virtual std::optional<double> vrijeRuimteMB() const = 0;
    // The downloads are done: the screen ends and the status is read again.
    virtual void modelDownloadAfgerond() = 0;
    // Where the engine choice is written, so the system page can say when it did not take.
    virtual InstelSchrijver& schrijver() = 0;
};

// The speech model download: which engines are offered and ticked, the disk
// check, one engine download at a time with its progress, failures by kind and,
// at the end, telling the engine which engine to use. Main thread only.
class ModelDownload : public Waarneming::EigenModel<ModelDownload> {
    Q_OBJECT

public:
    enum class Fase { kies, downloaden, fout };

    // Place of the running download in the series.
    struct Positie {
        int idx = 0;
        int totaal = 1;
        std::optional<QString> id;
        bool operator==(const Positie&) const = default;
    };

    // What the error box shows, as data: the view words it.
    struct Melding {
        enum class Soort {
            geen,       // nothing to show
            sleutel,    // a text of the table, by key
            motorTekst, // the engine's own refusal, cleaned (never empty)
            ruimte,     // needed and free space before starting
            uitleg,     // the explanation of foutSoort
        };
        Soort soort = Soort::geen;
        QString tekst; // sleutel: the key; motorTekst: the text
        double nodigMB = 0;
        double vrijMB = 0;
        bool operator==(const Melding&) const = default;
    };

    ModelDownload(ModelDownloadOmgeving& omgeving, const SchermTijden& tijden, QObject* ouder = nullptr);

    Veld<QStringList> gekozen{QStringList{QStringLiteral("parakeet_turbo"), QStringLiteral("whisper_gpu")}};
    Veld<Fase> fase{Fase::kies};
    Veld<double> pct{0};
    Veld<QString> model;
    Veld<Melding> fout;
    Veld<std::optional<DownloadFout>> foutSoort;
    Veld<bool> bezig{false};
    Veld<QStringList> wachtrij;
    Veld<Positie> positie;

    // A new screen: every field back to its first value, then the preselection.
    void begin();
    // The first-appearance preselection; runs once per screen.
    void laad();
    // Ticks or unticks an engine.
    void wissel(const QString& id);
    // Starts the downloads of the ticked engines; opnieuw() is the retry after a failure.
    void start();
    void opnieuw();
    // One model_progress event, while the screen is shown.
    void verwerkVoortgang(const QJsonObject& payload);
    // The connection to the engine dropped: a download under way reports no more
    // and ends as interrupted, with the retry.
    void motorWeg();

    QList<QJsonObject> aangeboden() const;
    QStringList gekozenInVolgorde() const;
    QStringList teDownloaden() const;
    // The size on the download button: a model two ticked engines share counts once.
    double totaalMB() const;

    // Megabytes still to fetch for the ticked engines; models already on disk count nothing.
    static double benodigdMB(const QList<QJsonObject>& motoren, const QStringList& gekozen);
    // Whether `nodig` MB fits in `vrij` MB with 5% to spare; an unknown free space always fits.
    static bool past(double nodig, std::optional<double> vrij);
    // Bytes as MB of 2^20 bytes; none for a negative count.
    static std::optional<double> alsMB(qint64 bytes);
    static DownloadFout soort(const QString& foutTekst);
    // The text keys of a kind's title and explanation.
    static const char* titelSleutel(DownloadFout soort);
    static const char* uitlegSleutel(DownloadFout soort);
    // A progress figure that can be drawn: a non-finite one is 0.
    static double bruikbaarPct(double pct);
    // A percentage as a whole number, for any value.
    static QString procentTekst(double pct);
    // The engine's status line in the language: the forms with figures it
    // writes ("whisper-large-v3: 640 MB of 1.5 GB", "<file> from the model
    // server, part 3 of 7") rebuilt from those figures; any other line as the
    // engine sent it.
    static QString regelTekst(const QString& motorRegel, const QString& taal);
    static QString regelTekst(const QString& motorRegel);

private:
    void vraagDownload(const QString& id, std::function<void(bool)> klaar);
    // Tells the engine which engine to use (the given one, else the first ticked) and ends the screen.
    void rondAf(const std::optional<QString>& klaarMotor = std::nullopt);

    ModelDownloadOmgeving& m_omgeving;
    const SchermTijden& m_tijden;
    bool m_geladen = false;
    bool m_afgerond = false;
    bool m_gevraagd = false; // our download request is out
    std::shared_ptr<Werkitem> m_einde;
};
