#include "state/SchermStaat.h"

#include "core/SchermOpslag.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"

#include <QDir>
#include <QSet>
#include <QStorageInfo>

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

SchermStaat::SchermStaat(QObject* ouder)
    : SchermStaat(Opties{Bundel::overstapAan(), std::nullopt}, ouder)
{
}

SchermStaat::SchermStaat(Opties opties, QObject* ouder)
    : QObject(ouder)
    , m_motor(tijden)
    , m_downloadKnoppen(m_motor)
    , m_zijbalk(*this, *this)
    , m_opstart(opties.overstapAan, *this, tijden, nu)
    , m_modelDownload(*this, tijden)
    , m_stemmen(opties.stemmenHub.isEmpty() ? QUrl(HubHaler::hubBasis()) : opties.stemmenHub)
    , m_lan(*this, opties.diensten ? static_cast<LanOmgeving*>(this) : nullptr, tijden, nu)
    , m_panelen(*this)
    , m_lade(*this, *this)
    , m_woordenschat(m_motor.vocab, *this, m_lade.schrijver())
    , m_feedAdapter(m_panelen, m_zijbalk, m_lan)
    , m_gebied(std::make_unique<TranscriptGebied>(static_cast<TrefwoordOmgeving&>(*this), m_feedAdapter, tijden, nu,
                                                  this))
    , m_afgeleid(std::make_unique<AfgeleideWeergaven>(m_gebied->feed(), m_panelen.zoekIndex, m_gebied->regels().tx))
    , m_opdrachten(std::make_unique<Opdrachten>(m_panelen, m_lade, m_showfiles,
                                                Opdrachten::Werk{[this] { m_afgeleid->volgendeTreffer(); },
                                                                 [this] { m_afgeleid->vorigeTreffer(); },
                                                                 [this] { bewaarSnel(); }}))
{
    m_overstapAan = opties.overstapAan;
    m_showfiles.zetOmgeving(this);
    m_diensten = opties.diensten;
    if (!m_diensten && opties.peerStromen) {
        m_peerVerbindingen = std::make_unique<PeerVerbindingen>(m_lan);
        m_peerVerbindingen->inhoud().zetOmgeving(this);
        m_lan.zetOmgeving(m_peerVerbindingen.get());
    }
    // Set after the peer streams: they look for missing diensten too.
    if (!m_diensten && opties.showfileWerk) {
        m_showfileWerk = std::make_unique<ShowfileWerk>(m_showfiles);
        m_diensten = m_showfileWerk.get();
    }
    m_optieIngedrukt = opties.optieIngedrukt ? std::move(opties.optieIngedrukt) : &SchermStaat::optieNu;
    // The start-up screen shows in the start-up look.
    opstart().opgestart.bijOpslag([this](bool) {
        ThemaStaat& thema = ThemaStaat::gedeeld();
        if (thema.opstartBeeld.ongevolgd() == opstart().opgestart.ongevolgd())
            thema.opstartBeeld = !opstart().opgestart.ongevolgd();
    });
    ThemaStaat::gedeeld().opstartBeeld = !opstart().opgestart.ongevolgd();
    herstelOpslag(opties.opslag ? *opties.opslag : SchermOpslag::laad());
}

SchermStaat::~SchermStaat()
{
    // The tasks end while the models they report to still live: an event
    // stream that ends tells the engine's state it is gone.
    const auto lopend = taken.ongevolgd();
    for (const auto& t : lopend)
        t->annuleer();
    taken = QList<std::shared_ptr<Taak>>{};
}

bool SchermStaat::isEigenKanaal(const QString& ch) const
{
    return zijbalk().ikKanalen.ongevolgd().contains(ch);
}

QString SchermStaat::eigenMacId() const
{
    Waarneming::ZonderVolgen zonder;
    return lan().eigenMacId();
}

void SchermStaat::voegToeAanWoordenschat(const QStringList& woorden)
{
    m_woordenschat.voegToe(woorden);
}

QJsonObject SchermStaat::weergaveInstellingen() const
{
    return lade().weergave.ongevolgd();
}

QJsonObject SchermStaat::motorConfig() const
{
    return motor().rawConfig.ongevolgd();
}

QString SchermStaat::huidigFilter() const
{
    return panelen().filter.ongevolgd();
}

void SchermStaat::zetFilter(const QString& f)
{
    panelen().filter = f;
}

void SchermStaat::zetLadeVraag(std::optional<DialoogVraag> vraag)
{
    panelen().dialoog = std::move(vraag);
}

bool SchermStaat::motorVerbonden() const
{
    return motor().verbinding.ongevolgd() == MotorStaat::Verbinding::verbonden;
}

QString SchermStaat::motorToestand() const
{
    return motor().engineStaat.ongevolgd();
}

bool SchermStaat::configZonderKanalen() const
{
    return motor().configOntvangen.ongevolgd() && zijbalk().kanalen.ongevolgd().isEmpty();
}

std::optional<QJsonObject> SchermStaat::modelStatus() const
{
    return motor().modelStatus.ongevolgd();
}

QString SchermStaat::modelTaal() const
{
    return motor().taal();
}

std::optional<double> SchermStaat::vrijeRuimteMB() const
{
    const QStorageInfo schijf(QDir::homePath());
    if (!schijf.isValid() || !schijf.isReady())
        return std::nullopt;
    return ModelDownload::alsMB(schijf.bytesAvailable());
}

void SchermStaat::modelDownloadAfgerond()
{
    motor().modelDownloadKlaar = true;
    motor().haalModelStatus();
}

void SchermStaat::verbindHost(const QString& hostId, const QString& addr, const QString& naam)
{
    m_diensten->verbindHost(hostId, addr, naam);
}

void SchermStaat::verbreekHost(const QString& hostId)
{
    m_diensten->verbreekHost(hostId);
}

void SchermStaat::bewaakPeerHosts()
{
    m_diensten->bewaakPeerHosts();
}
