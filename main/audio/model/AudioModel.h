#pragma once

#include "audio/model/AudioOmgeving.h"
#include "core/Regelstroom.h"
#include "observation/Model.h"
#include "observation/Taak.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The view settings of one device, kept under the device name.
struct ApInfo {
    bool verborgen = false;
    std::optional<QList<int>> ingangen; // counted from 1; none: every input shown
    QMap<QString, QString> namen;       // input number from 1 in decimal → name

    bool operator==(const ApInfo&) const = default;

    // The configuration's `apparaten`: anything but an object gives an empty map.
    static QMap<QString, ApInfo> uitConfig(const QJsonValue& apparaten);
    // The same shape back, for a POST of all of them.
    static QJsonObject naarConfig(const QMap<QString, ApInfo>& ap);
};

// The audio set-up: speakers, the engine's devices, live levels and gate
// thresholds, per-device view settings, read-aloud and alert output, kept in
// step with the engine.
class AudioModel : public Waarneming::Model {
    Q_OBJECT

public:
    struct Rij {
        int id = 0;
        QString naam; // as typed, may be blank
        std::optional<int> devIdx;
        QString devNaam; // kept while the device is absent
        double sr = 48000;
        int ch = 0; // from 0

        bool operator==(const Rij&) const = default;
        // The name the engine knows the speaker by: trimmed, or "_p" and the id.
        QString kanaalNaam() const;
    };

    struct Apparaat {
        int index = -1;
        QString naam;
        int kanalen = 0;
        double sr = 48000;
        QStringList kanaalNamen;

        bool operator==(const Apparaat&) const = default;
    };

    struct Stem {
        QString id;
        QString naam;
    };

    struct Ongedaan {
        enum class Soort { ap, rijen, gates };
        Soort soort = Soort::rijen;
        QMap<QString, ApInfo> ap;
        QList<Rij> rijen;
        QMap<QString, double> gates;

        static Ongedaan vanAp(QMap<QString, ApInfo> ap)
        {
            Ongedaan o;
            o.soort = Soort::ap;
            o.ap = std::move(ap);
            return o;
        }
        static Ongedaan vanRijen(QList<Rij> rijen)
        {
            Ongedaan o;
            o.rijen = std::move(rijen);
            return o;
        }
        static Ongedaan vanGates(QMap<QString, double> gates)
        {
            Ongedaan o;
            o.soort = Soort::gates;
            o.gates = std::move(gates);
            return o;
        }
    };

    // What stands under the save bar; the view turns it into text (foutSleutel).
    enum class Fout { geen, namenOntbreken, geenSpreker, geenVerbinding, opslaanMislukt };
    // No answer at all reads as a lost connection, unless the engine's event
    // stream still stands: then the engine let this request go unanswered.
    static QString foutSleutel(Fout fout, bool motorVerbonden);

    // A monotonic clock for the echo rule; tests hand in their own.
    using Klok = std::function<std::chrono::milliseconds()>;

    // Debounces, pauses and indicators; all run on the planner's clock.
    static constexpr std::chrono::milliseconds voorbeeldWacht{250};
    static constexpr std::chrono::milliseconds gateWacht{100};
    static constexpr std::chrono::milliseconds lokaalNaGate{300};
    static constexpr std::chrono::milliseconds niveauPauze{3'000};
    static constexpr std::chrono::milliseconds bewaardDuur{2'800};
    static constexpr std::chrono::milliseconds testDuur{1'900};
    static constexpr std::chrono::milliseconds echoVenster{1'500};
    // A level line longer than this is dropped.
    static constexpr qsizetype maxNiveauRegel = 256 * 1024;

    explicit AudioModel(QObject* ouder = nullptr);
    ~AudioModel() override;

    // The tab a new model opens on: the one chosen last in this run.
    static QString laatsteTab;

    Veld<QList<Rij>> rijen;
    Veld<QList<Apparaat>> invoer;
    Veld<QList<Apparaat>> uitvoer;
    AltijdVeld<QMap<QString, QJsonObject>> niveaus;
    Veld<QMap<QString, double>> laatsteDrempel;
    Veld<QMap<QString, double>> lokaleDrempel;
    Veld<std::optional<QString>> sleept;
    Veld<QSet<int>> geselecteerd;
    Veld<std::optional<int>> bewerkt;
    Veld<std::optional<QString>> menuOpen;
    std::optional<int> anker;  // plain
    std::optional<int> cursor; // plain
    Veld<QSet<int>> ongeldig;
    Veld<bool> bezig{false};
    Veld<Fout> fout{Fout::geen};
    Veld<bool> bewaard{false};
    Veld<bool> vernieuwt{false};
    AltijdVeld<QList<Stem>> stemmen;
    Veld<bool> ttsAan{false};
    AltijdVeld<QMap<QString, QJsonObject>> chatTts;
    Veld<bool> geavanceerd{false};
    Veld<std::optional<int>> meldApparaat;
    Veld<std::optional<QList<int>>> meldKanalen;
    Veld<std::optional<QString>> testSleutel;
    // The rows as the engine last had them (plain).
    std::optional<QList<Rij>> basis;
    int volgendId = 100;          // plain
    Veld<QMap<QString, ApInfo>> ap;
    Veld<QString> tab;
    // When `apparaten` was last POSTed by this model; none is the distant past (plain).
    std::optional<std::chrono::milliseconds> apPostOp;
    QList<Ongedaan> ongedaan; // plain, newest last
    QMap<QString, double> sleepStart; // plain: each dragged channel's threshold when the drag began

    Klok klok; // plain

    // Queries.
    bool isVerborgen(const QString& apparaat) const;
    bool ingangZichtbaar(const QString& apparaat, int kanaal) const;
    QString ingangNaam(const QString& apparaat, int kanaal) const;
    QString ingangLabel(const Apparaat& apparaat, int kanaal) const;
    // "Input 3" for channel 2, in the interface language.
    static QString ingangNummer(int kanaal);
    bool heeftWijzigingen() const;
    bool heeftInhoud() const;
    std::optional<Apparaat> apparaat(const Rij& rij) const;
    double drempel(const QString& naam) const;
    std::optional<double> configDrempel(const QString& naam) const;
    std::optional<double> bekendeDrempel(const QString& naam) const;
    // Whether two lists set up the same: names, devices and inputs in order,
    // rows without a name (blank or line breaks) and device left out.
    static bool zelfdeOpzet(const QList<Rij>& a, const QList<Rij>& b);
    QColor rijKleur(const Rij& rij) const;

    // Engine exchange. Requests go out only while the model holds its surroundings.
    void start(AudioOmgeving* omgeving, bool metLegeRij);
    bool isGestart() const { return m_gestart; }
    void herstartNiveaus();
    void stop();
    void apparatenOntvangen(const QJsonValue& antwoord);
    void planVoorbeeld();
    QJsonArray sprekersJSON() const;
    void zetDrempel(const QString& naam, bool direct, double waarde);
    void vernieuw();
    // A new engine configuration came in: `apparaten` under the echo rule, and the
    // speakers anew when they changed there while nothing is edited here.
    void configOntvangen();

    // Save and start; `klaar` gets whether the engine took the set-up.
    void opslaanEnStarten(std::function<void(bool)> klaar = {});
    void opslaan(std::function<void(bool)> klaar = {});
    static QString uniekeNaam(const Rij& rij, QMap<QString, int>& teller);

    // Settings writes.
    void bewaarAp(const QJsonObject& body);
    void neemApOver(const QMap<QString, ApInfo>& nieuw);
    void zetMeldApparaat(const QString& sleutel);
    void zetMeldKanalen(const QString& sleutel);
    void zetChatTts(const QString& naam, const QJsonObject& instelling);
    // Reading aloud on or off here, and told to the engine once the model is started.
    void zetTtsAan(bool aan);
    void testStem(const std::optional<QString>& stem, std::optional<int> apparaat,
                  const std::optional<QList<int>>& kanalen);
    // Marks the channel as the operator's own, or takes the mark away, in the
    // screen's store; the sidebar's own-channel button calls it.
    static void wisselMeChs(AudioOmgeving& omgeving, const QString& kanaalId);

    // Editing, selection and undo. A row action on a row of a selection of two or
    // more acts on every selected row (doelIds); only the matrix, multi-row menu
    // choices, multi-row gate drags and the devices tab leave an undo step.
    static constexpr qsizetype maxOngedaan = 50;
    static constexpr std::chrono::milliseconds lokaalNaBulkGate{400};
    static constexpr double gateMin = -60.0;
    static constexpr double gateMax = 0.0;

    void bewaarOngedaan(Ongedaan stap);
    bool ongedaanMaken();
    void kiesTab(const QString& nieuw);
    void plaats(int id, const Apparaat& apparaat, int kanaal);
    void ontkoppel(int id);
    void wissel(int a, int b);
    void hernoem(int id, const QString& naam);
    // The key is a device index in decimal; empty or "__unavailable__" clears the device.
    void zetApparaat(int id, const QString& sleutel);
    void zetKanaal(int id, int kanaal);
    QList<int> doelIds(int id) const;
    void kiesApparaat(int id, const QString& sleutel);
    // Consecutive inputs over the targets, each capped at its own device's last input.
    void kiesKanaal(int id, int kanaal);
    void voegSprekerToe();
    void verwijderRij(int id);
    QStringList doelNamen(const QString& naam) const;
    void sleepGate(const QString& naam, bool shift, bool einde, double waarde);
    void zetApparaatVoorSelectie(const QString& sleutel);
    void zetGateVoorSelectie(double waarde);
    QSet<int> idsTussen(int a, int b, const QSet<int>& basisSet) const;
    void klik(int id, bool cmd, bool shift);
    void verplaatsCursor(int stap, bool shift);
    void selecteerAlles();
    // True when it closed a dropdown (the Escape is used up).
    bool sluitMenuOfSelectie();
    // The speaker list's own keys: Escape, Ctrl+A, the arrows. True when handled.
    bool lijstToets(int toets, Qt::KeyboardModifiers mods);

    bool loopenNiveaus() const { return m_niveauTaak != nullptr; }
    // The level feed sits out its pause before connecting again.
    bool niveauWacht() const { return m_niveauTaak && m_niveauTaak->wacht(); }

private:
    // What the speakers' JSON is built from; every part shares its field's data,
    // so taking one costs the same for ten speakers as for ten thousand.
    struct Opzet {
        QList<Rij> rijen;
        QMap<QString, double> lokaal;
        QMap<QString, double> laatste;
        QMap<QString, QJsonObject> niveaus;
        QJsonValue config; // the configuration's speakers
    };
    Opzet opzetNu() const;
    QJsonArray sprekersJSON(const Opzet& opzet) const;
    // The configuration's thresholds by speaker name, for these speakers.
    const QHash<QString, std::optional<double>>& configDrempels(const QJsonValue& sprekers) const;
    // An open dropdown of a row that is no longer there closes.
    void sluitMenuVanWeggeRij();
    void laadConfig(bool metLegeRij);
    QList<Rij> rijenUitConfig(const QJsonObject& config) const;
    void laadApparaten();
    void laadStemmen();
    void leesNiveauRegel(const QByteArray& regel);
    QList<Apparaat> herbind(QList<Rij>& rijen) const;
    const Apparaat* ingangApparaat(int index) const;
    void zetApparaatVan(Rij& rij, const Apparaat* apparaat) const;
    void post(const QString& pad, const QJsonObject& body);

    AudioOmgeving* m_omgeving = nullptr;
    // The configuration's thresholds by speaker name, read once per configuration:
    // a save or a preview asks for every speaker's.
    mutable QJsonArray m_drempelBron;
    mutable QHash<QString, std::optional<double>> m_drempelKaart;
    mutable bool m_drempelGelezen = false;
    Regelstroom::Ptr m_niveauTaak;
    std::shared_ptr<Werkitem> m_voorbeeldTaak;
    QHash<QString, std::shared_ptr<Werkitem>> m_gateTaken;
    QHash<QString, std::shared_ptr<Werkitem>> m_lokaalTaken;
    std::shared_ptr<Werkitem> m_bewaardTaak;
    std::shared_ptr<Werkitem> m_testTaak;
    bool m_gestart = false;
    QJsonValue m_laatsteApparaten = QJsonValue::Undefined;
};
