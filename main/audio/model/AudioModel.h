#pragma once

#include "audio/model/AudioApparaten.h"
#include "audio/model/AudioDrempels.h"
#include "audio/model/AudioOmgeving.h"
#include "audio/model/AudioSelectie.h"
#include "audio/model/AudioSoorten.h"
#include "audio/model/AudioUitvoer.h"
#include "core/PaginaModel.h"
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

// The audio set-up: speakers, their preview, save and undo, kept in step with
// the engine. It owns its parts: the devices (AudioApparaten), levels and
// thresholds (AudioDrempels), read-aloud and alert output (AudioUitvoer) and the
// page's selection, tab and keys (AudioSelectie); a view that needs one part
// takes only it. As the settings drawer's page it saves and starts, and Escape
// closes an open menu first.
class AudioModel : public Waarneming::EigenModel<AudioModel>, public PaginaModel {
    Q_OBJECT

public:
    using Rij = AudioRij;
    using Apparaat = AudioApparaat;
    using Stem = AudioStem;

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
    enum class Fout { geen, namenOntbreken, geenSpreker, geenVerbinding, geenAntwoord, opslaanMislukt };
    // No answer at all reads as a lost connection, unless the engine's event
    // stream still stands: then the engine let this request go unanswered.
    static QString foutSleutel(Fout fout, bool motorVerbonden);

    // Debounces, pauses and indicators; all run on the planner's clock.
    static constexpr std::chrono::milliseconds voorbeeldWacht{250};
    static constexpr std::chrono::milliseconds niveauPauze{3'000};
    static constexpr std::chrono::milliseconds bewaardDuur{2'800};
    // A level line longer than this is dropped.
    static constexpr qsizetype maxNiveauRegel = 256 * 1024;

    explicit AudioModel(QObject* ouder = nullptr);
    ~AudioModel() override;

    Veld<QList<Rij>> rijen;
    Veld<QSet<int>> ongeldig;
    Veld<bool> bezig{false};
    Veld<Fout> fout{Fout::geen};
    Veld<bool> bewaard{false};
    Veld<bool> vernieuwt{false};
    Veld<bool> geavanceerd{false};

    // The parts.
    AudioSelectie& selectie() { return m_selectie; }
    const AudioSelectie& selectie() const { return m_selectie; }
    AudioApparaten& apparaten() { return m_apparaten; }
    const AudioApparaten& apparaten() const { return m_apparaten; }
    AudioDrempels& drempels() { return m_drempels; }
    const AudioDrempels& drempels() const { return m_drempels; }
    AudioUitvoer& uitvoer() { return m_uitvoer; }
    const AudioUitvoer& uitvoer() const { return m_uitvoer; }

    // The rows as the engine last had them (plain).
    std::optional<QList<Rij>> basis;
    int volgendId = 100;          // plain
    QList<Ongedaan> ongedaan; // plain, newest last
    QMap<QString, double> sleepStart; // plain: each dragged channel's threshold when the drag began

    // Queries.
    bool heeftWijzigingen() const;
    bool heeftInhoud() const;
    // The trimmed names of the named rows that have no device, not even a remembered one.
    static QStringList zonderAudio(const QList<Rij>& rijen);
    // The warning for those names, in the interface language.
    static QString zonderAudioTekst(const QStringList& namen);
    // Read under observation: the warning under the rows, empty when no row
    // lacks audio or a fault stands there instead.
    QString zonderAudioMelding() const;
    // Whether two lists set up the same: names, devices and inputs in order,
    // rows without a name (blank or line breaks) and device left out.
    static bool zelfdeOpzet(const QList<Rij>& a, const QList<Rij>& b);
    QColor rijKleur(const Rij& rij) const;
    // What a control of a row says it acts on: the speaker's name, or for one
    // without a name yet its place in the list ("3"). Read unobserved.
    QString sprekerAanduiding(int rijId) const;

    // Engine exchange. Requests go out only while the model holds its surroundings.
    void start(AudioOmgeving* omgeving, bool metLegeRij);
    bool isGestart() const { return m_gestart; }
    void herstartNiveaus();
    void stop();
    void apparatenOntvangen(const QJsonValue& antwoord);
    void planVoorbeeld();
    QJsonArray sprekersJSON() const;
    void vernieuw();
    // A new engine configuration came in: the switches and outputs as it holds
    // them, `apparaten` under the echo rule, and the speakers anew when they
    // changed there while nothing is edited here.
    void configOntvangen();

    // Save and start; `klaar` gets whether the engine took the set-up.
    void opslaanEnStarten(std::function<void(bool)> klaar = {});
    void bewaarWijzigingen(std::function<void(bool)> klaar) override { opslaanEnStarten(std::move(klaar)); }
    bool neemEscape() override { return m_selectie.escape(false); }
    bool neemOngedaan() override { return ongedaanMaken(); }
    void opslaan(std::function<void(bool)> klaar = {});
    static QString uniekeNaam(const Rij& rij, QMap<QString, int>& teller);

    // Read under observation: why the engine did not take the newest write of the
    // setting (a name of the settings writer's); none before the surroundings.
    std::optional<MotorUitslag> nietGenomen(const QString& instelling) const;
    static QString apInstelling() { return Instel::apparaten.naam(); }

    // Settings writes. The devices' view settings go whole; a write the engine
    // does not take puts back what its configuration holds.
    void bewaarAp(const QJsonObject& ap);
    // The devices' view settings: a change saved at once with an undo step; or,
    // at the end of a drag shown with toonAp, the settings now saved with those
    // before the drag as the undo step.
    void zetAp(QMap<QString, ApInfo> nieuw);
    void legApVast(QMap<QString, ApInfo> vorig);
    // Marks the channel as the operator's own, or takes the mark away, in the
    // screen's store; the sidebar's own-channel button calls it.
    static void wisselMeChs(AudioOmgeving& omgeving, const QString& kanaalId);

    // Editing and undo. A row action on a row of a selection of two or more acts
    // on every selected row (doelIds); only the matrix, multi-row menu choices,
    // multi-row gate drags and the devices tab leave an undo step.
    static constexpr qsizetype maxOngedaan = 50;
    static constexpr std::chrono::milliseconds lokaalNaBulkGate = AudioDrempels::lokaalNaBulkGate;
    static constexpr double gateMin = -60.0;
    static constexpr double gateMax = 0.0;

    void bewaarOngedaan(Ongedaan stap);
    bool ongedaanMaken();
    void plaats(int id, const Apparaat& apparaat, int kanaal);
    void ontkoppel(int id);
    void wissel(int a, int b);
    void hernoem(int id, const QString& naam);
    // The key is a device index in decimal; empty or "__unavailable__" clears the device.
    void zetApparaat(int id, const QString& sleutel);
    void zetKanaal(int id, int kanaal);
    void kiesApparaat(int id, const QString& sleutel);
    // Consecutive inputs over the targets, each capped at its own device's last input.
    void kiesKanaal(int id, int kanaal);
    void voegSprekerToe();
    void verwijderRij(int id);
    QStringList doelNamen(const QString& naam) const;
    void sleepGate(const QString& naam, bool shift, bool einde, double waarde);
    void zetApparaatVoorSelectie(const QString& sleutel);
    void zetGateVoorSelectie(double waarde);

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
    static QJsonArray sprekersJSON(const Opzet& opzet, const QHash<QString, std::optional<double>>& config);
    void stuurAp();
    void laadConfig(bool metLegeRij);
    void laadApparaten();
    void laadStemmen();

    AudioOmgeving* m_omgeving = nullptr;
    AudioSelectie m_selectie;
    AudioApparaten m_apparaten;
    AudioDrempels m_drempels;
    AudioUitvoer m_uitvoer;
    Regelstroom::Ptr m_niveauTaak;
    std::shared_ptr<Werkitem> m_voorbeeldTaak;
    quint64 m_voorbeeldNummer = 0;
    std::shared_ptr<Werkitem> m_bewaardTaak;
    // The newest save through the writer, and its rows: the engine may take it after all.
    quint64 m_bewaarNummer = 0;
    QList<Rij> m_bewaarRijen;
    QMetaObject::Connection m_laatGenomen;
    void bewaardNa(const QList<Rij>& opgeslagen);
    bool m_gestart = false;
    QJsonValue m_laatsteApparaten = QJsonValue::Undefined;
};
