#pragma once

#include "controls/BevestigDialoog.h"
#include "showfiles/Showfile.h"
#include "sidebar/Niveaus.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "transcript/ChatBericht.h"
#include "transcript/FeedItem.h"
#include "transcript/Trefwoord.h"
#include "transcript/TxRegel.h"

#include <QDateTime>
#include <QJsonArray>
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

class PeerHost;

// The one state object of the native screen. Every view reads it; the engine
// client, the event dispatcher and the views write it. Fields notify per field
// (see Waarneming); the few marked plain are bookkeeping no view reads.
class SchermStaat : public QObject {
    Q_OBJECT

    template <class T>
    using Veld = Waarneming::Veld<T>;
    template <class T>
    using AltijdVeld = Waarneming::AltijdVeld<T>;
    template <class T>
    using Afgeleid = Waarneming::Afgeleid<T>;

public:
    // One of this Mac's audio channels as the screen shows it.
    struct Kanaal {
        QString id;
        QString naam;
        QString kort;
        QString kleur;
        bool apparaatOK = false;
        bool operator==(const Kanaal&) const = default;
    };

    // A named group of channels.
    struct Groep {
        QString id;
        QString naam;
        QStringList kanalen;
        QString kleur;
        bool operator==(const Groep&) const = default;
    };

    // System figures from the engine.
    struct Statistiek {
        std::optional<double> cpuApp, cpuSys, ramMB, gpuMB, accuPct, accuMin, ramTotaalMB, geheugenGebruiktMB;
        bool operator==(const Statistiek&) const = default;
    };

    enum class Verbinding { verbinden, verbonden, verbroken };

    // A peer Mac shown as an extra channel group.
    struct PeerGroep {
        QString hostId;
        QString naam;
        QString kleur;
        QString status;
        QList<Kanaal> kanalen;
        bool operator==(const PeerGroep&) const = default;
    };

    struct Interim {
        QString ch;
        QString text;
    };
    struct OntbrekendApparaat {
        QString apparaat;
        QStringList kanalen;
    };
    struct ActieveShowfile {
        QString id;
        QString naam;
        std::optional<QString> map;
    };
    struct GepauzeerdeRegel {
        qint64 id = 0;
        QDateTime at;
    };
    struct PanelenStand {
        bool links = false;
        bool rechts = false;
    };
    using OpslaanHook = std::function<void(const QString& sleutel, const std::optional<QString>& waarde)>;

    struct Opties {
        bool overstapAan = true;
        // The store to restore from; the screen store's own when none is given.
        std::optional<QMap<QString, QString>> opslag;
    };

    // The durations of the stream and the tasks; tests shorten them.
    struct Tijden {
        std::chrono::milliseconds terugvalBegin{1'000};
        std::chrono::milliseconds terugvalMax{5'000};
        std::chrono::milliseconds naStroomEinde{1'000};
        std::chrono::milliseconds stilteLimiet{3'600'000};
        std::chrono::milliseconds klokTik{1'000};
        std::chrono::milliseconds veeg{500};
        std::chrono::milliseconds autosave{30'000};
        std::chrono::milliseconds typVerval{3'500};
        std::chrono::milliseconds spreekVerval{1'500};
        std::chrono::milliseconds gpuMelding{6'000};
        std::chrono::milliseconds themaNaVerandering{100};
        std::chrono::milliseconds bootMinimum{1'700};
        std::chrono::milliseconds bootWaakhond{12'000};
        // Transcript lines, flashes and jumps.
        std::chrono::milliseconds waakhond{11'000};
        std::chrono::milliseconds spreekStop{10'000};
        std::chrono::milliseconds onderdrukNaSluiten{1'200};
        std::chrono::milliseconds pauzeVervolg{3'000};
        std::chrono::milliseconds regelFlits{1'700};
        std::chrono::milliseconds sprongStap{50};
        // The durations worked out from a text or a setting (reveal, screen flash) run this many times faster.
        double tempo = 1.0;
    };

    explicit SchermStaat(Opties opties, QObject* ouder = nullptr);
    explicit SchermStaat(QObject* ouder = nullptr);
    ~SchermStaat() override;

    // Engine connection and engine state.
    Veld<Verbinding> verbinding{Verbinding::verbinden};
    Veld<QString> taal{QStringLiteral("nl")};
    Veld<bool> transcriptieAan{true};
    Veld<QString> engineStaat;
    Veld<std::optional<QString>> engineReden;
    Veld<std::optional<QString>> engineDetail;
    Veld<std::optional<double>> engineVrijGB;
    Veld<std::optional<QString>> perfStaat;
    Veld<bool> gpuMelding{false};
    std::shared_ptr<Werkitem> gpuMeldingTaak; // plain
    Veld<QString> micStatus;
    Veld<Statistiek> statistiek;
    Veld<bool> configOntvangen{false};
    AltijdVeld<QJsonObject> rawConfig;
    Veld<bool> herstartNodig{false};
    Veld<QStringList> vocab;
    AltijdVeld<std::optional<QJsonObject>> modelStatus;
    AltijdVeld<std::optional<QJsonObject>> mlxInfo;
    AltijdVeld<QMap<QString, QJsonObject>> modelVoortgang;
    std::optional<QJsonObject> laatsteModelVoortgang; // plain
    Veld<qint64> modelVoortgangTeller{0};
    Veld<bool> modelDownloadKlaar{true};

    // Start-up and boot screen.
    Veld<bool> opgestart;
    QDateTime opstartBegin; // plain
    Veld<std::optional<QDateTime>> opstartAfronding;
    std::shared_ptr<Werkitem> opstartNoodTaak; // plain
    Veld<std::optional<QString>> opstartMelding;
    Veld<bool> opstartKnoppen{false};
    std::function<void()> opnieuwProberen; // plain
    bool opstartGedaan = false;            // plain
    Veld<bool> sessieKeuze{false};
    Veld<bool> setupOvergeslagen{false};

    // Channels, groups and their editing in the sidebar.
    Veld<QList<Kanaal>> kanalen;
    Veld<QMap<QString, QString>> kanaalNamen;
    Veld<QMap<QString, QString>> kanaalKleuren;
    Veld<QSet<QString>> ikKanalen;
    AltijdVeld<QJsonObject> ikKanalenRuw;
    Veld<QList<Groep>> groepen;
    AltijdVeld<QList<QJsonObject>> groepenRuw;
    Veld<QSet<QString>> ingeklapteGroepen;
    Veld<QSet<QString>> kanaalVerborgen;
    Veld<QString> chatNaam;
    Veld<std::optional<QString>> chatKleur;
    Veld<std::optional<QString>> bewerkKanaal;
    Veld<bool> bewerkChat{false};
    Veld<QString> bewerkNaam;
    Veld<std::optional<QString>> bewerkKleur;
    Veld<bool> bewerkPalet{false};
    Veld<std::optional<QString>> bewerkGroep;
    Veld<QString> groepNaam;
    Veld<QSet<QString>> groepSel;
    Veld<QString> groepKleur{QStringLiteral("#FCB2A5")};
    Veld<bool> groepPalet{false};

    // Other Macs on the network.
    AltijdVeld<QJsonObject> lanIk;
    AltijdVeld<QList<QJsonObject>> lanPeers;
    AltijdVeld<QList<QJsonObject>> lanHosts;
    AltijdVeld<QList<QJsonObject>> lanGevonden;
    Veld<bool> lanOntvangen{false};
    Veld<bool> lanPermHint{false};
    Veld<std::optional<QMap<QString, QString>>> lanUitnodiging;
    Veld<QSet<QString>> gepauzeerdeMacs;
    QMap<QString, std::shared_ptr<PeerHost>> peerHosts; // plain
    QStringList peerVolgorde;                           // plain
    AltijdVeld<QMap<QString, QJsonObject>> peerOntvangst;
    Veld<qint64> peerSnapshotTeller{0};
    Veld<QList<TxRegel>> peerRegels;
    QSet<QString> peersBezig;    // plain
    qint64 peerKleurTeller = 0;   // plain
    qint64 peerIdBasisTeller = 0; // plain
    qint64 peerGeneratie = 0;     // plain
    Veld<QMap<QString, QString>> verlorenMacs;
    QMap<QString, std::shared_ptr<Werkitem>> verlorenTimers; // plain
    QSet<QString> verlorenWeggeklikt;                        // plain
    Veld<QMap<QString, QDateTime>> macWegSinds;
    QSet<QString> macOoitVerbonden; // plain
    Veld<QSet<QString>> macMeldingWeg;
    Veld<QMap<QString, QDateTime>> chatTypers;
    QMap<QString, std::shared_ptr<Taak>> routingKeten; // plain

    // Transcript, chat, keyword hits and notes.
    Veld<QList<TxRegel>> tx;
    AltijdVeld<std::optional<Interim>> interim;
    Veld<QMap<QString, QDateTime>> spreekt;
    Veld<qint64> verstreken{0};
    Veld<QList<ChatBericht>> chatBerichten;
    qint64 chatTeller = 0;                             // plain
    std::optional<double> laatsteOff;                  // plain
    qint64 epoch = 0;                                  // plain
    qint64 volgendId = 1;                              // plain
    QMap<QString, qint64> liveRegel;                   // plain
    QMap<QString, QDateTime> laatsteResultaat;         // plain
    QMap<QString, GepauzeerdeRegel> gepauzeerdeRegel;  // plain
    QMap<QString, std::shared_ptr<Werkitem>> waakhonden; // plain
    QSet<qint64> gemeldeMids;                          // plain
    Veld<QList<TrefwoordGroep>> trefwoordGroepen;
    AltijdVeld<QList<QJsonObject>> trefwoordGroepenRuw;
    AltijdVeld<QList<QJsonObject>> trefwoordPresets;
    Veld<QList<TrefwoordTreffer>> trefwoordTreffers;
    qint64 volgendeTrefferId = 1; // plain
    AltijdVeld<QList<QJsonObject>> snelNotities;
    qint64 volgendeNotitieId = 1; // plain
    Veld<std::optional<Sprong>> sprong;
    Veld<std::optional<QString>> schermFlits;
    Veld<qint64> schermFlitsSleutel{0};

    // Columns, search, dialogs and the guided tour.
    Veld<bool> linksIngeklapt{false};
    Veld<bool> rechtsIngeklapt{false};
    Veld<QString> filter{QStringLiteral("all")};
    Veld<bool> zoekOpen{false};
    Veld<QString> zoekterm;
    Veld<qint64> zoekIndex{0};
    Veld<qint64> zoekFocusVraag{0};
    Veld<bool> exportOpen{false};
    Veld<bool> meerOpen{false};
    Veld<bool> merkOpen{false};
    Veld<bool> bevestigWissen{false};
    Veld<bool> bevestigNieuweSessie{false};
    AltijdVeld<QList<OntbrekendApparaat>> ontbrekendeApparaten;
    AltijdVeld<std::optional<DialoogVraag>> dialoog;
    Veld<bool> toonRondleiding{false};
    Veld<qint64> rondleidingStart{0};
    Veld<std::optional<QString>> rondleidingModus;
    Veld<qint64> rondleidingStap{0};
    Veld<bool> tourVoorbeeldGroep{false};
    Veld<bool> tourVoorbeeldMomenten{false};
    Veld<bool> tourOmhoog{false};
    std::optional<PanelenStand> tourPanelenWasDicht; // plain

    // Settings drawer and its pages.
    Veld<bool> instellingenOpen{false};
    Veld<bool> instellingenGemonteerd{false};
    std::shared_ptr<Werkitem> instellingenSluitTaak; // plain
    Veld<QString> instellingenPagina{QStringLiteral("systeem")};
    Veld<QString> weergaveTab{QStringLiteral("chat")};
    AltijdVeld<QJsonObject> weergave;
    Veld<bool> autoOpslaanAan{true};
    Veld<bool> opslagVuil{false};
    std::function<void()> opslagOpslaan; // plain
    Veld<qint64> opslagHerstel{0};
    Veld<bool> audioVuil{false};
    std::function<void(std::function<void(bool)>)> audioOpslaan; // plain: saves, then answers whether it worked
    Veld<qint64> audioHerstel{0};
    Veld<bool> audioZweefbalk{false};
    Veld<bool> audioKanOpslaan{false};
    Veld<bool> audioBezig{false};
    std::function<bool()> ladeEsc; // plain

    // Showfiles.
    Veld<bool> showfilesOpen{false};
    Veld<bool> showfilesGemonteerd{false};
    std::shared_ptr<Werkitem> showfilesSluitTaak; // plain
    AltijdVeld<QList<Showfile>> showfiles;
    AltijdVeld<QList<Showfile>> onleesbareShowfiles;
    Veld<QString> showfilesMap;
    AltijdVeld<std::optional<ActieveShowfile>> actieveShowfile;
    bool nieuweSessieNaOpslaan = false; // plain
    Veld<bool> bewaarMelding{false};
    std::shared_ptr<Werkitem> bewaarMeldingTaak; // plain
    Veld<std::optional<QString>> bewaarFout;
    std::shared_ptr<Werkitem> bewaarFoutTaak; // plain
    Veld<std::optional<QString>> autosaveFout;
    qint64 autosaveFouten = 0; // plain
    Veld<QString> migratieMelding;

    // Persistence hook, tasks and owned objects.
    AltijdVeld<OpslaanHook> opslaan;
    Veld<bool> opslagGewijzigd{false};
    Veld<QList<std::shared_ptr<Taak>>> taken;
    Niveaus niveaus; // plain, constant

    // Time: durations and the clock every "now" of the state comes from (plain).
    Tijden tijden;
    std::function<QDateTime()> nu = [] { return QDateTime::currentDateTime(); };

    // Engine events, one object at a time, in arrival order.
    void verwerkGebeurtenis(const QJsonObject& e);
    // Handlers of the transcript, chat and invitation events.
    void transcriptGebeurtenis(const QJsonObject& e);
    void ontvangChatBericht(const QJsonObject& e);
    void nieuwEpoch();
    // Empties the transcript and the chat; hits, notes, ids and the epoch stay.
    void wisSessie();
    // The per-channel watchdog that closes a line whose interim text stopped coming.
    void zetWaakhond(const QString& ch, qint64 id);
    void waakhondAfgelopen(const QString& ch, qint64 id);
    // Runs work on the main loop after a delay, as long as this state lives.
    std::shared_ptr<Werkitem> naVertraging(std::chrono::milliseconds na, std::function<void()> werk);

    // Keywords, flashes, hits, quick notes and jumps.
    static bool zoekTrefwoord(const QString& tekst, const QStringList& woorden);
    void flitsScherm(const QString& kleur);
    void registreerTreffer(const QString& ch, const QString& tekst, const QString& tijd, qint64 regelId);
    void voegNotitieToe(const QString& tekst);
    void herstelSnelNotities(const QList<QJsonObject>& notities);
    void springNaarRegel(qint64 regel);
    void verwerkUitnodiging(const QJsonObject& e);

    // The boot screen: ends it once the engine is there; starts it over on an engine restart.
    void bootAfronden();
    void bootOpnieuw();
    // The start-up session choice (once per state).
    void pasOpstartModusToe();

    // Starts the event stream, the sweeps, the clock, the model check and the autosave; stop ends them.
    void start();
    void stop();
    void controleerModellenBijStart();
    // Reads the engine's "mlx" and "models/status" replies side by side; a failed or
    // unusable reply leaves its field as it was. haalModelStatus does the second half only.
    void verversModelStatus();
    void haalModelStatus();
    void bewaakPeerHosts();
    void ruimTypersOp();
    void autosaveRonde();

    // The session-choice card: its rows' actions, and the load row's subtitle.
    void kiesShowfileLaden();
    void kiesLegeSessie();
    static QString showfileOndertitel(qsizetype aantal, const QString& taal);

    // Refreshes the showfile list from the engine, then continues.
    void laadShowfiles(std::function<void()> daarna = {});
    // Work of other subsystems that the tasks and the start-up choice call; installed by them.
    std::function<void()> peerBewaker;
    std::function<void()> autosaver;
    std::function<void(const Showfile&, const QStringList& delen)> showfileLader;
    std::function<void(bool vergeetMacs)> sessieStarter;

    // Derived views.
    QList<TxRegel> zichtbareRegels() const { return m_zichtbareRegels(); }
    QList<ChatBericht> chatBerichtenVoorFilter() const { return m_chatVoorFilter(); }
    QStringList zoekTreffers() const { return m_zoekTreffers(); }
    std::optional<QString> huidigeTreffer() const;
    void volgendeTreffer();
    void vorigeTreffer();
    void sluitZoeken();
    qint64 aantalRegels() const { return tx().size(); }
    qint64 aantalWoorden() const { return m_aantalWoorden(); }
    bool alertFlash() const;

    // This Mac's id on the network ("id" of lanIk), or empty.
    QString eigenMacId() const;

    // The engine's reports about the other Macs.
    void verwerkLanStaat(const QJsonObject& d);
    void verwerkLanPerm(const QJsonObject& e);
    void verwerkLanJoined(const QJsonObject& e);
    QStringList verbondenMacNamen() const;
    qint64 aantalVerbondenMacs() const { return verbondenMacNamen().size(); }
    bool macVerbindtOfWeg() const;

    // Peer hosts: connect to the listed ones, take down the others, forget paused Macs listed nowhere.
    void volgLanHosts();
    void verbindMetHost(const QString& hostId, const QString& addr, const QString& naam);
    // Keeps the times since which peers are gone in step with the peer list.
    void werkWegSindsBij();
    // Opening and closing a peer host's stream; installed by the peer code.
    std::function<void(const QString& hostId, const QString& addr, const QString& naam)> hostVerbinder;
    std::function<void(const QString& hostId)> hostAfbreker;

    // Persists one screen choice: store, mirror through the hook, mark changed.
    void bewaar(const QString& sleutel, const std::optional<QString>& waarde);

    // Rebuilds of the typed lists from their raw forms.
    void groepenUitRuw(const QList<QJsonObject>& ruw);
    void trefwoordGroepenUitRuw(const QList<QJsonObject>& ruw);
    void ikKanalenUitRuw(const QJsonObject& ruw);
    static QList<Kanaal> kanalenUitConfig(const QJsonArray& kanalen);

    // Choices that are stored the moment they change.
    void zetWeergave(const QString& sleutel, const QJsonValue& waarde);
    void zetKanaalKleur(const QString& kanaal, const QString& kleur);
    void zetChatKleur(const std::optional<QString>& kleur);
    void zetAutoOpslaan(bool aan);
    void wisselLinks();
    void wisselRechts();
    void wisselZijpanelen();
    void wisselGroepIngeklapt(const QString& groep);
    void wisselKanaalVerborgen(const QString& kanaal);
    void zetTranscriptie();
    void kiesInstellingenPagina(const QString& pagina);
    void sluitInstellingen();

    // The stored text of a set of collapsed group ids: an id in plain decimal form
    // within 2^53 as a JSON number, every other id as a JSON string.
    static QString ingeklaptTekst(const QSet<QString>& ids);

    // Closes the open transcript lines; with `onthoud` a final text arriving soon continues them.
    void pauzeerLiveRegels(bool onthoud);

    // Switching the interface language (stores it, tells the engine and the menu).
    void zetTaal(const QString& code);
    void zetTaalEnSpraaktaal(const QString& code);

    // Applies the theme keys of the display settings to the shared theme.
    void pasThemaToe();

    // The rules behind the derived views, as plain functions.
    static QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& tx, const QString& filter, const QList<Groep>& groepen,
                                           const QSet<QString>& verborgen);
    static QList<ChatBericht> berichtenVoorFilter(const QList<ChatBericht>& berichten, const QString& filter,
                                                  const QList<Groep>& groepen);
    static QStringList treffers(const QList<TxRegel>& regels, const QList<ChatBericht>& berichten, const QString& term);
    static qint64 woorden(const QList<TxRegel>& tx);

    static constexpr std::chrono::milliseconds uitTreeVertraging{180};

private:
    bool m_overstapAan = true;
    void herstelOpslag(const QMap<QString, QString>& opslag);
    void vraagOpslaan(std::function<void()> daarna);
    void bewaarEnGaDoor(std::function<void()> daarna);
    void installeerReacties();
    void sluitLaterAf(bool open, bool oud, std::shared_ptr<Werkitem>& taak, Veld<bool>& gemonteerd, bool wisHint);

    Afgeleid<QList<TxRegel>> m_zichtbareRegels;
    Afgeleid<QList<ChatBericht>> m_chatVoorFilter;
    Afgeleid<QStringList> m_zoekTreffers;
    Afgeleid<qint64> m_aantalWoorden;
};
