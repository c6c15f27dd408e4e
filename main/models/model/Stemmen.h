#pragma once

#include "models/model/HubHaler.h"
#include "observation/Model.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The read-aloud voices on this machine: whether they are there, fetching them
// from the model hub when asked, progress and failure, and moving them to the
// trash. Main thread only; disk checks and fetches run on threads of their own.
class Stemmen : public Waarneming::EigenModel<Stemmen> {
    Q_OBJECT

public:
    using Fout = StemFout;

    struct Stand {
        enum class Soort { onbekend, afwezig, bezig, klaar, fout };
        Soort soort = Soort::onbekend;
        qint64 gedaan = 0;              // bezig
        std::optional<qint64> totaal;   // bezig, once the sizes are known
        qint64 bytes = 0;               // klaar: the voice folder's size
        Fout fout = Fout::mislukt;      // fout

        static Stand onbekend() { return {}; }
        static Stand afwezig() { return {Soort::afwezig, 0, std::nullopt, 0, Fout::mislukt}; }
        static Stand bezig(qint64 gedaan, std::optional<qint64> totaal)
        {
            return {Soort::bezig, gedaan, totaal, 0, Fout::mislukt};
        }
        static Stand klaar(qint64 bytes) { return {Soort::klaar, 0, std::nullopt, bytes, Fout::mislukt}; }
        static Stand mislukt(Fout f) { return {Soort::fout, 0, std::nullopt, 0, f}; }
        bool operator==(const Stand&) const = default;
    };

    // `hub` is the hub's base address; only tests give another.
    explicit Stemmen(QUrl hub = QUrl(HubHaler::hubBasis()), QObject* ouder = nullptr);
    ~Stemmen() override;

    Veld<Stand> stand;
    Veld<bool> gevraagd{false};

    // Brings `stand` up to date with the folder on disk, in the background.
    void start();
    // Makes sure the voices are there, fetching them when not; runs `naKlaar` once when that worked.
    void controleer(std::function<void()> naKlaar);
    // Withdraws the current request.
    void annuleer();
    // Moves complete voices to the trash; true when that was done.
    bool verwijder();
    // The current fetch's reports, on the main thread: how far it is, and how
    // it ended (no failure: the voices are in place, `bytes` in all).
    void meldVoortgang(qint64 gedaan, std::optional<qint64> totaal);
    void meldEinde(const std::optional<HaalFout>& fout, qint64 bytes);

    // From any thread.
    static const QStringList& vereisteBestanden() { return HubHaler::vereisteBestanden(); }
    static QString stemmenMap();
    // Adds the size of everything under `pad` to `totaal`; links are neither followed nor counted.
    static void mapGrootte(const QString& pad, qint64& totaal);
    static int megabytes(qint64 bytes);
    // In the given language, or without one as the operator reads the interface now.
    static QString aanTekst(const std::optional<QString>& taal = std::nullopt);
    static QString bezigTekst(qint64 gedaan, std::optional<qint64> totaal, const std::optional<QString>& taal = std::nullopt);
    static QString foutTekst(Fout fout, const std::optional<QString>& taal = std::nullopt);

private:
    class Ophaling;

    void begin(const std::shared_ptr<Ophaling>& taak, qint64 mijnRonde);
    void ophalingGeeindigd(Ophaling* taak);

    const QUrl m_hub;
    std::shared_ptr<Ophaling> m_taak;
    std::shared_ptr<Ophaling> m_vorige;
    qint64 m_ronde = 0;
    std::function<void()> m_naKlaar;
    // Every fetch whose thread has not ended yet, withdrawn ones too.
    std::vector<std::shared_ptr<Ophaling>> m_lopend;
};
