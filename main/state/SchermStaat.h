#pragma once

#include "audio/model/AudioModel.h"
#include "core/MotorStaat.h"
#include "core/SchermDiensten.h"
#include "core/Tijden.h"
#include "core/TxRegel.h"
#include "models/model/ModelDownload.h"
#include "models/model/Stemmen.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"
#include "onboarding/model/OpstartStaat.h"
#include "onboarding/model/RondleidingStaat.h"
#include "peers/model/LanStaat.h"
#include "peers/model/PeerVerbindingen.h"
#include "screen/model/Opdrachten.h"
#include "screen/model/PanelenStaat.h"
#include "screen/model/SchermToetsen.h"
#include "state/OpstartVragenAdapter.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/model/LadeStaat.h"
#include "settings/model/ReaperKoppeling.h"
#include "settings/model/WoordenschatStaat.h"
#include "state/FeedAdapter.h"
#include "showfiles/model/ShowfileStaat.h"
#include "showfiles/model/StartModus.h"
#include "state/InstelAdapter.h"
#include "sidebar/model/Niveaus.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "state/SchermBedieningAdapter.h"
#include "transcript/model/AfgeleideWeergaven.h"
#include "transcript/model/TranscriptGebied.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// The one state object of the native screen: it owns one model per area of the
// screen and hands each out, routes the engine's events to the model that owns
// them, runs the long-lived tasks and stores the operator's choices.
class SchermStaat : public QObject {
    Q_OBJECT

public:
    using Kanaal = ZijbalkStaat::Kanaal;
    using Statistiek = MotorStaat::Statistiek;
    using Verbinding = MotorStaat::Verbinding;
    using OpslaanHook = std::function<void(const QString& sleutel, const std::optional<QString>& waarde)>;

    struct Opties {
        bool overstapAan = true;
        // The store to restore from; the screen store's own when none is given.
        std::optional<QMap<QString, QString>> opslag {};
        // Not owned; must outlive the state. Without it the state starts no outside work.
        SchermDiensten* diensten = nullptr;
        // Whether Option is held now; the application's state when not given.
        std::function<bool()> optieIngedrukt {};
        // Without diensten: whether the state reads the other computers' streams itself.
        bool peerStromen = false;
        // Without diensten: whether autosave, Ctrl+S, the start-up load and files
        // opened from outside reach the showfile model.
        bool showfileWerk = false;
        // The model hub the read-aloud voices come from; the public one when empty.
        QUrl stemmenHub {};
        // The program's one writer, which outlives this screen (the window's);
        // not owned. Without it the screen's engine state holds its own.
        InstelSchrijver* schrijver = nullptr;
    };

    explicit SchermStaat(Opties opties, QObject* ouder = nullptr);
    explicit SchermStaat(QObject* ouder = nullptr);
    ~SchermStaat() override;

    // Persistence hook, tasks and owned objects.
    Waarneming::EigenAltijdVeld<SchermStaat, OpslaanHook> opslaan;
    Waarneming::EigenVeld<SchermStaat, bool> opslagGewijzigd{false};
    Waarneming::EigenVeld<SchermStaat, QList<std::shared_ptr<Taak>>> taken;
    // Where the store's writes go from now on.
    void zetOpslaan(OpslaanHook hook) { opslaan = std::move(hook); }
    Niveaus niveaus; // plain, constant

    // Time: durations and the clock every "now" of the state comes from (plain).
    // In UTC: the state keeps moments and spans, never a wall-clock reading, and
    // local time reads the time zone file again on every call, many per event.
    SchermTijden tijden;
    SchermNu nu = [] { return QDateTime::currentDateTimeUtc(); };
    SchermOntvangst ontvangst = ontvangstTijd;

    // The models of the screen, one per area.
    MotorStaat& motor() { return m_motor; }
    const MotorStaat& motor() const { return m_motor; }
    OpstartStaat& opstart() { return m_opstart; }
    const OpstartStaat& opstart() const { return m_opstart; }
    // The system page's model download buttons, by engine: they outlive the page.
    DownloadKnoppen& downloadKnoppen() { return m_downloadKnoppen; }
    // The system page's live link switch, written through the session's writer.
    ReaperKoppeling& reaper() { return m_reaper; }
    ModelDownload& modelDownload() { return m_modelDownload; }
    const ModelDownload& modelDownload() const { return m_modelDownload; }
    // The read-aloud voices on this machine.
    Stemmen& stemmen() { return m_stemmen; }
    const Stemmen& stemmen() const { return m_stemmen; }
    ZijbalkStaat& zijbalk() { return m_zijbalk; }
    const ZijbalkStaat& zijbalk() const { return m_zijbalk; }
    LanStaat& lan() { return m_lan; }
    const LanStaat& lan() const { return m_lan; }
    PanelenStaat& panelen() { return m_panelen; }
    const PanelenStaat& panelen() const { return m_panelen; }
    LadeStaat& lade() { return m_lade; }
    const LadeStaat& lade() const { return m_lade; }
    // The guided tour.
    RondleidingStaat& rondleiding() { return m_rondleiding; }
    const RondleidingStaat& rondleiding() const { return m_rondleiding; }
    ShowfileStaat& showfiles() { return m_showfiles; }
    const ShowfileStaat& showfiles() const { return m_showfiles; }
    // What the start does by the engine's start-up mode, and the session choice's answers.
    StartModus& startModus() { return m_startModus; }
    // The other computers' streams when this state reads them itself (Opties::peerStromen), else none.
    PeerVerbindingen* peerVerbindingen() { return m_peerVerbindingen.get(); }
    AudioModel& audio() { return m_audio; }
    const AudioModel& audio() const { return m_audio; }
    // The screen's commands: every menu, button and key opens and closes through these.
    Opdrachten& opdrachten() { return *m_opdrachten; }
    const Opdrachten& opdrachten() const { return *m_opdrachten; }
    // The transcript area: this computer's lines, the chat, keywords and hits, notes and the feed.
    const TranscriptGebied& transcriptGebied() const { return *m_gebied; }
    TranscriptStaat& transcript() { return m_gebied->regels(); }
    const TranscriptStaat& transcript() const { return m_gebied->regels(); }
    ChatStaat& chat() { return m_gebied->chat(); }
    const ChatStaat& chat() const { return m_gebied->chat(); }
    TrefwoordStaat& trefwoorden() { return m_gebied->trefwoorden(); }
    const TrefwoordStaat& trefwoorden() const { return m_gebied->trefwoorden(); }
    NotitieStaat& notities() { return m_gebied->notities(); }
    const NotitieStaat& notities() const { return m_gebied->notities(); }
    FeedStaat& feed() { return m_gebied->feed(); }
    const FeedStaat& feed() const { return m_gebied->feed(); }
    // The vocabulary's add, remove, import and export (the list is motor().vocab).
    WoordenschatStaat& woordenschat() { return m_woordenschat; }
    // Empties the transcript and the chat; hits, notes, ids and the epoch stay.
    void wisSessie() { m_gebied->wisSessie(); }

    // Engine events, one object at a time, in arrival order.
    void verwerkGebeurtenis(const QJsonObject& e);

    // Starts the event stream, the sweeps, the clock, the model check and the autosave; stop ends them.
    void start();
    void stop();
    void controleerModellenBijStart();
    void autosaveRonde();

    // A fresh session: the session's lines, groups, names, colours, hits and notes
    // go, the keywords start over with one empty group and the engine is reset;
    // with vergeetMacs the other computers are forgotten and sharing ends too.
    void nieuweSessie(bool vergeetMacs = true);
    // Saves the active showfile, then starts a new session; without one, the
    // showfile window opens and the new session follows its next save.
    void bewaarEnNieuweSessie();
    // Stores the keyword groups and sends their words to the engine.
    void stuurTrefwoorden(const QList<QJsonObject>& groepen);

    // Imports a showfile opened from outside, then calls `klaar` (also after a failure).
    void importeerShowfile(const QString& pad, std::function<void()> klaar);

    // What the screen shows of the models: filtered lines and messages, search hits, counts.
    AfgeleideWeergaven& afgeleid() { return *m_afgeleid; }
    const AfgeleideWeergaven& afgeleid() const { return *m_afgeleid; }

    // Persists one screen choice: store, mirror through the hook, mark changed.
    void bewaar(const QString& sleutel, const std::optional<QString>& waarde);

    // Transcription on or off: open lines close, the engine is told.
    void zetTranscriptie();

    // Switching the interface language (stores it, tells the engine and the menu).
    void zetTaal(const QString& code);
    void zetTaalEnSpraaktaal(const QString& code);
    // The engine reported its language: the screen follows it (as TaalStaat
    // rules), and the stored choice with it, so the two never disagree; a
    // language of ours still on its way decides meanwhile.
    void volgMotorTaal(const QString& taal);

    // Tells the engine the display setting on system figures when its
    // configuration says otherwise; before its first configuration, once that came.
    void gelijkSysteemStats(bool naConfig = false);

    // The screen's one keyboard handler, for the window's keys and the menu's (see SchermToetsen::verwerk).
    bool verwerkToets(QKeyCombination toets, bool inTekst);
    SchermToetsen& toetsen() { return *m_toetsen; }

    // The first-run set-up lies over the screen: connected, the configuration in,
    // no channels, and neither skipped nor held back by the session choice or the
    // showfile window.
    bool toonInstelscherm() const;
    // What an audio model of a screen's own reads and stores (the set-up keeps one).
    AudioOmgeving& audioOmgeving();

    // The model download screen is up: it takes the engine's progress and hears when the engine goes.
    bool toontModelDownload() const;

    // Saves the session now over the active showfile (else the window asks for a name); returns at once.
    void bewaarSnel();

    // Narrow faces the views are given.
    // The language switch and the showfiles folder, for the settings pages.
    InstelAdapter& instelZijde() { return m_instelZijde; }
    InstelAdapter m_instelZijde{*this};
    // The start-up cards' questions to the whole screen.
    OpstartVragenAdapter opstartVragen{*this};
    // The bars' switches that the engine and more than one area follow.
    SchermBediening& bediening() { return m_bediening; }
    SchermBedieningAdapter m_bediening{*this};

private:
    // One adapter per model for what it needs of the rest; built before the models.
    struct Adapters;
    std::unique_ptr<Adapters> m_adapters;

    bool m_overstapAan = true;
    bool m_systeemStatsWacht = false;
    MotorStaat m_motor;
    DownloadKnoppen m_downloadKnoppen;
    ReaperKoppeling m_reaper;
    ZijbalkStaat m_zijbalk;
    OpstartStaat m_opstart;
    ModelDownload m_modelDownload;
    Stemmen m_stemmen;
    LanStaat m_lan;
    std::unique_ptr<PeerVerbindingen> m_peerVerbindingen;
    PanelenStaat m_panelen;
    LadeStaat m_lade;
    RondleidingStaat m_rondleiding;
    ShowfileStaat m_showfiles;
    StartModus m_startModus;
    WoordenschatStaat m_woordenschat;
    AudioModel m_audio;
    // What the feed reads of the panels, the sidebar and the other computers.
    FeedAdapter m_feedAdapter;
    std::unique_ptr<TranscriptGebied> m_gebied;
    std::unique_ptr<AfgeleideWeergaven> m_afgeleid;
    std::unique_ptr<Opdrachten> m_opdrachten;
    std::unique_ptr<SchermToetsen> m_toetsen;
    SchermDiensten* m_diensten = nullptr;
};
