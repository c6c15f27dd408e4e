#include "peers/model/PeerStroom.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

PeerStroom::PeerStroom(QUrl relay, std::optional<QUrl> direct, Terugroep terug, Tijden tijden, QObject* ouder)
    : QObject(ouder)
    , m_adres(std::move(relay))
    , m_direct(std::move(direct))
    , m_terug(std::move(terug))
    , m_tijden(tijden)
{
    m_vervolg.setSingleShot(true);
    m_vervolg.setInterval(0);
    connect(&m_vervolg, &QTimer::timeout, this, &PeerStroom::werkAf);
}

PeerStroom::~PeerStroom()
{
    annuleer();
}

void PeerStroom::start()
{
    if (!m_geannuleerd)
        vraag();
}

void PeerStroom::annuleer()
{
    m_geannuleerd = true;
    if (m_wacht)
        m_wacht->annuleer();
    if (m_stilte)
        m_stilte->annuleer();
    laatAntwoordLos();
}

void PeerStroom::laatAntwoordLos()
{
    // Lines of an answer let go are never handed over.
    m_vervolg.stop();
    m_wachtrij.clear();
    m_volgende = 0;
    m_eindeWacht = false;
    if (!m_antwoord)
        return;
    QNetworkReply* a = m_antwoord;
    m_antwoord = nullptr;
    a->disconnect(this);
    // Not from inside the reply's own signal, which Qt does not allow for.
    QMetaObject::invokeMethod(a, [a] {
        a->abort();
        a->deleteLater();
    }, Qt::QueuedConnection);
}

void PeerStroom::vraag()
{
    if (m_geannuleerd)
        return;
    if (!m_sessie) {
        m_sessie = std::make_unique<QNetworkAccessManager>();
        m_sessie->setProxy(QNetworkProxy::NoProxy);
        // A peer must not send this computer's request on to any other address.
        m_sessie->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        m_sessie->setCookieJar(nullptr);
    }
    QNetworkRequest verzoek(m_adres);
    verzoek.setRawHeader("Accept", "text/event-stream");
    verzoek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    verzoek.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_open = false;
    m_splitser.wis();
    m_wachtrij.clear();
    m_volgende = 0;
    m_eindeWacht = false;
    m_vervolg.stop();
    QNetworkReply* a = m_sessie->get(verzoek);
    // Without a bound Qt reads whatever the peer sends, as fast as it sends it.
    a->setReadBufferSize(leesBuffer);
    m_antwoord = a;
    connect(a, &QNetworkReply::metaDataChanged, this, &PeerStroom::bijKop);
    connect(a, &QNetworkReply::readyRead, this, &PeerStroom::bijGegevens);
    connect(a, &QNetworkReply::finished, this, &PeerStroom::bijEinde);
    bewaakStilte();
}

void PeerStroom::bewaakStilte()
{
    if (m_stilte)
        m_stilte->annuleer();
    m_stilte = Werkitem::plan(this, m_tijden.stil, [this] {
        if (!m_antwoord)
            return;
        laatAntwoordLos();
        pauzeer();
    });
}

void PeerStroom::bijKop()
{
    if (!m_antwoord || m_open)
        return;
    const QVariant status = m_antwoord->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    const int code = status.toInt();
    if (code == 404 && m_direct && m_adres.path() == QLatin1String("/lan/peer_events")) {
        // The engine does not relay: ask the computer itself, at once and for the rest of this task.
        laatAntwoordLos();
        m_adres = *std::exchange(m_direct, std::nullopt);
        vraag();
        return;
    }
    if (code != 200) {
        weiger();
        return;
    }
    m_open = true;
    m_ooitOpen = true;
    m_fouten = 0;
    bewaakStilte();
    if (m_terug.verbonden)
        m_terug.verbonden();
}

void PeerStroom::bijGegevens()
{
    if (!m_antwoord)
        return;
    if (!m_open) {
        bijKop();
        if (!m_open || !m_antwoord)
            return;
    }
    bewaakStilte();
    if (!m_vervolg.isActive())
        werkAf(); // else the slice that is due reads on
}

void PeerStroom::werkAf()
{
    QElapsedTimer klok;
    klok.start();
    int gedaan = 0;
    for (;;) {
        if (m_geannuleerd || !m_antwoord)
            return;
        if (m_volgende >= m_wachtrij.size()) {
            m_wachtrij.clear();
            m_volgende = 0;
            if (!m_open || m_antwoord->bytesAvailable() <= 0)
                break;
            m_wachtrij = m_splitser.voegToe(m_antwoord->read(leesBuffer));
            bewaakStilte(); // a long burst is slow to hand over, not silent
            continue;
        }
        // At least one line per slice: a thread held up longer than the budget must still move on.
        if (gedaan > 0 && (gedaan >= m_tijden.plakRegels || klok.elapsed() >= m_tijden.plakTijd.count())) {
            m_vervolg.start();
            return;
        }
        ++gedaan;
        const QByteArray regel = std::exchange(m_wachtrij[m_volgende++], {});
        if (regel.size() <= 5)
            continue;
        // The handler may let this task go: it is deleted later, and hands over nothing more.
        if (auto o = leesDataRegel(regel); o && m_terug.gebeurtenis)
            m_terug.gebeurtenis(*o);
    }
    if (m_eindeWacht)
        rondAf();
}

void PeerStroom::bijEinde()
{
    QNetworkReply* a = m_antwoord;
    if (!a)
        return;
    if (!m_open)
        bijKop();
    if (m_antwoord != a || m_geannuleerd)
        return; // refused, or gone on to the direct address
    if (!m_open) {
        laatAntwoordLos();
        pauzeer();
        return;
    }
    m_eindeWacht = true;
    if (!m_vervolg.isActive())
        werkAf();
}

void PeerStroom::rondAf()
{
    if (!m_antwoord || m_geannuleerd)
        return;
    laatAntwoordLos();
    pauzeer();
}

void PeerStroom::pauzeer()
{
    if (m_geannuleerd)
        return;
    if (m_stilte)
        m_stilte->annuleer();
    const bool warOpen = std::exchange(m_open, false);
    // A computer that never answered (a stale address, no permission for the local
    // network) must not stay "connecting" for ever.
    if (!m_ooitOpen && !warOpen && ++m_fouten >= foutenVoorWeigering) {
        weiger();
        return;
    }
    if (m_terug.onderbroken)
        m_terug.onderbroken();
    if (m_geannuleerd)
        return;
    // One request per pause, whichever way the stream ended.
    if (m_wacht)
        m_wacht->annuleer();
    m_wacht = Werkitem::plan(this, m_tijden.pauze, [this] { vraag(); });
}

void PeerStroom::weiger()
{
    laatAntwoordLos();
    const bool al = std::exchange(m_geannuleerd, true);
    if (m_stilte)
        m_stilte->annuleer();
    if (!al && m_terug.geweigerd)
        m_terug.geweigerd();
}
