/*
 * Builds the native screen's models and wires them together, then restores them from one stored
 * map. The adapters come first because the models are constructed with references into them; the
 * transcript area, the derived views, the commands and the keyboard handler follow, each built on
 * the ones before. Links that need finished models, such as the writer, the showfile surroundings
 * and the peer streams, are made in the constructor body. Stored choices are applied last, and the
 * destructor cancels running tasks before any model goes.
 */
#include "state/SchermStaat.h"

#include "state/SchermAdapters.h"

#include "core/SchermOpslag.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "texts/TaalStaat.h"

#include <QSet>

namespace {

// The showfile model behind the screen state's showfile hooks.
class ShowfileWerk : public SchermDiensten {
public:
    explicit ShowfileWerk(ShowfileStaat& showfiles)
        : m_showfiles(showfiles)
    {
    }
    void autosave() override { m_showfiles.autosave(); }
    void bewaarSnel() override { m_showfiles.snelOpslaan(); }
    void laadShowfile(const Showfile& showfile, const QStringList& delen) override
    {
        m_showfiles.pasShowfileToe(showfile, QSet<QString>(delen.begin(), delen.end()));
    }
    void importeerShowfile(const QString& pad, std::function<void()> klaar) override
    {
        m_showfiles.importeerShowfile(pad, std::move(klaar));
    }

private:
    ShowfileStaat& m_showfiles;
};

} // namespace

// Only overstapAan is read from the bundle; the other options keep their defaults, so this state
// reads no peer streams and installs no showfile hooks.
SchermStaat::SchermStaat(QObject* ouder)
    : SchermStaat(Opties{Bundel::overstapAan(), std::nullopt}, ouder)
{
}

// Members are initialised in the order the header declares them, whatever the order of this list,
// so a model's constructor can rely only on members declared above it: tijden and nu precede the
// adapters, and m_showfiles precedes m_startModus.
SchermStaat::SchermStaat(Opties opties, QObject* ouder)
    : QObject(ouder)
    , m_adapters(std::make_unique<Adapters>(*this, opties))
    , m_motor(tijden, opties.schrijver)
    , m_downloadKnoppen(m_motor)
    , m_reaper(m_motor.schrijver())
    , m_zijbalk(m_adapters->bewaar, m_adapters->zijbalk)
    , m_opstart(opties.overstapAan, m_adapters->opstart, tijden, nu)
    , m_modelDownload(m_adapters->modelDownload, tijden)
    , m_stemmen(opties.stemmenHub.isEmpty() ? QUrl(HubHaler::hubBasis()) : opties.stemmenHub)
    , m_lan(m_adapters->bewaar, m_adapters->lan ? &*m_adapters->lan : nullptr, tijden, nu)
    , m_panelen(m_adapters->bewaar)
    , m_lade(m_adapters->bewaar, m_adapters->lade, m_motor.schrijver())
    , m_rondleiding(m_adapters->bewaar, m_adapters->rondleiding)
    , m_startModus(opties.overstapAan, m_showfiles, m_adapters->start)
    , m_woordenschat(m_motor, m_adapters->bewaar, m_motor.schrijver())
    , m_feedAdapter(m_panelen, m_zijbalk, m_lan)
    , m_gebied(std::make_unique<TranscriptGebied>(m_adapters->trefwoord, m_feedAdapter, tijden, nu, ontvangst, this))
    , m_afgeleid(std::make_unique<AfgeleideWeergaven>(
          m_gebied->feed(), m_panelen.zoekIndex, [this](qint64 index) { m_panelen.kiesTreffer(index); },
          m_gebied->regels().tx))
    , m_opdrachten(std::make_unique<Opdrachten>(m_panelen, m_lade, m_showfiles,
                                                Opdrachten::Werk{[this] { m_afgeleid->volgendeTreffer(); },
                                                                 [this] { m_afgeleid->vorigeTreffer(); },
                                                                 [this] { bewaarSnel(); },
                                                                 [this](const QString& groep) {
                                                                     m_zijbalk.wisselGroepIngeklapt(groep);
                                                                 }}))
{
    // The PeerAdapter below is built from this member, so it is set first.
    m_overstapAan = opties.overstapAan;
    // The actions of the network and the chat go through the session's one writer.
    m_lan.zetSchrijver(m_motor.schrijver());
    m_gebied->chat().zetSchrijver(m_motor.schrijver());
    m_showfiles.zetOmgeving(&m_adapters->showfile);
    m_diensten = opties.diensten;
    if (!m_diensten && opties.peerStromen) {
        m_peerVerbindingen = std::make_unique<PeerVerbindingen>(m_lan);
        m_adapters->peer = std::make_unique<PeerAdapter>(*m_gebied, m_overstapAan);
        m_peerVerbindingen->inhoud().zetOmgeving(m_adapters->peer.get());
        m_lan.zetOmgeving(m_peerVerbindingen.get());
    }
    // Set after the peer streams: they look for missing diensten too.
    if (!m_diensten && opties.showfileWerk) {
        m_adapters->showfileWerk = std::make_unique<ShowfileWerk>(m_showfiles);
        m_diensten = m_adapters->showfileWerk.get();
    }
    m_toetsen = std::make_unique<SchermToetsen>(*m_opdrachten, m_panelen,
                                                SchermToetsen::Omgeving{std::move(opties.optieIngedrukt)});
    // The start-up screen shows in the start-up look.
    opstart().bijOpgestart([this](bool) {
        ThemaStaat& thema = ThemaStaat::gedeeld();
        // Acts only when the two flags are equal, which means the look lags: with opgestart true
        // and opstartBeeld still true it sets false, and a second report then changes nothing.
        if (thema.opstartBeeld.ongevolgd() == opstart().opgestart.ongevolgd())
            thema.zetOpstartBeeld(!opstart().opgestart.ongevolgd());
    });
    ThemaStaat::gedeeld().zetOpstartBeeld(!opstart().opgestart.ongevolgd());
    // Each model takes its own keys from the store as it was at start; the
    // interface language is the whole program's.
    const QMap<QString, QString> opslag = opties.opslag ? *opties.opslag : SchermOpslag::laad();
    // A missing key yields a null string; biedtAan decides, and a refused language leaves the
    // current one standing.
    if (const QString taal = opslag.value(QStringLiteral("qn_uiLang")); TaalStaat::biedtAan(taal))
        TaalStaat::gedeeld().zetUi(taal);
    m_zijbalk.herstel(opslag);
    m_motor.herstel(opslag);
    m_lade.herstel(opslag);
    m_gebied->trefwoorden().herstel(opslag);
    m_panelen.herstel(opslag);
    m_rondleiding.herstel(opslag);
    m_lan.herstel(opslag);
}

SchermStaat::~SchermStaat()
{
    // The tasks end while the models they report to still live: an event
    // stream that ends tells the engine's state it is gone.
    const auto lopend = taken.ongevolgd();
    // Runs over a copy of the list, so a task that changes taken while it is cancelled does not
    // disturb the loop.
    for (const auto& t : lopend)
        t->annuleer();
    // Drops the state's shares here, while every member still exists; a task shared elsewhere
    // lives on.
    taken = QList<std::shared_ptr<Taak>>{};
}

AudioOmgeving& SchermStaat::audioOmgeving()
{
    return m_adapters->audio;
}

void SchermStaat::bewaar(const QString& sleutel, const std::optional<QString>& waarde)
{
    m_adapters->bewaar.bewaar(sleutel, waarde);
}
