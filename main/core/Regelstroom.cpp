/*
 * Keeps one GET open and cuts its bytes into lines for a callback. verbind() starts it, lees()
 * hands over lines as data arrives, and einde() cleans up and plans the next verbind() after the
 * pause. Callbacks may cancel the stream, so the cancelled flag is checked again after each one;
 * once set, it is never cleared.
 */
#include "core/Regelstroom.h"

#include "core/MotorKlant.h"
#include "observation/Taak.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

Regelstroom::Regelstroom(QString pad, qsizetype maxRegel, std::chrono::milliseconds wachtNaEinde, PerRegel perRegel,
                         NaEinde naEinde, QObject* ouder)
    : QObject(ouder)
    , m_pad(std::move(pad))
    , m_wachtNaEinde(wachtNaEinde)
    , m_perRegel(std::move(perRegel))
    , m_naEinde(std::move(naEinde))
    , m_splitser(maxRegel)
{
    m_sessie.setProxy(QNetworkProxy::NoProxy);
    m_sessie.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

Regelstroom::~Regelstroom()
{
    sluit();
}

void Regelstroom::verbind()
{
    if (m_geannuleerd)
        return;
    QNetworkRequest verzoek(motorURL(m_pad));
    // Silence alone ends it only after an hour; the engine sends at least a comment every 15 s.
    verzoek.setTransferTimeout(3'600'000);
    // A half line from the previous connection must not be joined to the first bytes of this one.
    m_splitser.wis();
    m_antwoord = m_sessie.get(verzoek);
    connect(m_antwoord, &QNetworkReply::readyRead, this, [this] { lees(); });
    connect(m_antwoord, &QNetworkReply::finished, this, [this] { einde(); });
}

void Regelstroom::annuleer()
{
    m_geannuleerd = true;
    if (m_wacht)
        m_wacht->annuleer();
    sluit();
}

bool Regelstroom::wacht() const
{
    return m_wacht && m_wacht->isGepland();
}

void Regelstroom::sluit()
{
    if (QNetworkReply* weg = m_antwoord) {
        m_antwoord = nullptr;
        // Disconnected before the abort, because abort() emits finished and would run einde() for
        // a connection closed on purpose.
        weg->disconnect(this);
        weg->abort();
        weg->deleteLater();
    }
}

void Regelstroom::lees()
{
    QPointer<QNetworkReply> antwoord = m_antwoord;
    while (!m_geannuleerd && antwoord && antwoord->bytesAvailable() > 0) {
        const QList<QByteArray> regels = m_splitser.voegToe(antwoord->read(64 * 1024));
        for (const QByteArray& regel : regels) {
            m_perRegel(regel);
            // The reader of a line may have stopped us.
            if (m_geannuleerd)
                return;
        }
    }
}

void Regelstroom::einde()
{
    // Bytes may still be buffered when the reply finishes, so they are read before sluit() drops
    // it.
    lees();
    if (m_geannuleerd)
        return;
    sluit();
    m_splitser.wis(); // an unfinished last line is dropped
    if (m_naEinde)
        m_naEinde();
    // The end callback may have cancelled; without this check a new pause would be planned after
    // annuleer().
    if (m_geannuleerd)
        return;
    m_wacht = Werkitem::plan(this, m_wachtNaEinde, [this] {
        if (!m_geannuleerd)
            verbind();
    });
}

void Regelstroom::Opruimer::operator()(Regelstroom* s) const
{
    s->annuleer();
    s->deleteLater();
}
