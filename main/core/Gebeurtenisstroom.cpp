/*
 * Reads an HTTP answer as a running stream of JSON events and connects again when it ends. Bytes
 * go from the reply through RegelSplitser into m_wachtrij, and werkAf parses the lines and hands
 * the events over. m_antwoord is the attempt under way and m_open says that its status was 200;
 * mislukt plans the pause after which verbind makes the next attempt. A reply that is dropped is
 * disconnected before its abort, since abort emits finished at once and would bring bijEinde in.
 */
#include "core/Gebeurtenisstroom.h"

#include "platform/Blanco.h"
#include "platform/Netwerk.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

// Returns the lines this chunk completes and holds the unfinished tail in m_rest. The chunks
// "data: 1\r" and "\ndata: 2\n" give one line each: the first ends at its CR and sets m_naCR, so
// the second skips its LF instead of yielding an empty line.
QList<QByteArray> RegelSplitser::voegToe(const QByteArray& stuk)
{
    QList<QByteArray> regels;
    qsizetype begin = 0;
    if (m_naCR && !stuk.isEmpty() && stuk.front() == '\n')
        begin = 1; // the LF of a CRLF whose CR ended the previous chunk
    m_naCR = false;
    for (qsizetype i = begin; i < stuk.size(); ++i) {
        const char c = stuk.at(i);
        if (c != '\n' && c != '\r')
            continue;
        // Comes before the check below, as this last piece may be the one that takes the line over
        // the cap.
        neem(stuk.constData() + begin, i - begin);
        if (m_teLang) {
            m_teLang = false; // back in step after the line that was too long
            ++m_overgeslagen;
        } else {
            regels.append(std::exchange(m_rest, {}));
        }
        if (c == '\r') {
            if (i + 1 < stuk.size()) {
                if (stuk.at(i + 1) == '\n')
                    ++i;
            } else {
                m_naCR = true;
            }
        }
        begin = i + 1;
    }
    neem(stuk.constData() + begin, stuk.size() - begin);
    return regels;
}

void RegelSplitser::neem(const char* begin, qsizetype lengte)
{
    if (m_teLang)
        return;
    // A line of exactly m_max bytes still passes; checking before the append keeps m_rest from
    // ever holding more.
    if (m_rest.size() + lengte > m_max) {
        // Drop the line and give its memory back; the rest of it is skipped up to its end.
        m_teLang = true;
        m_rest = QByteArray();
        return;
    }
    m_rest.append(begin, lengte);
}

void RegelSplitser::wis()
{
    m_rest = QByteArray();
    m_naCR = false;
    m_teLang = false;
}

std::optional<QJsonObject> leesDataRegel(const QByteArray& regel)
{
    if (!regel.startsWith("data:"))
        return std::nullopt;
    const QString rest = QString::fromUtf8(regel.constData() + 5, regel.size() - 5);
    QJsonParseError fout{};
    const QJsonDocument doc = QJsonDocument::fromJson(Blanco::zonderBredeRand(rest).toUtf8(), &fout);
    if (fout.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

Gebeurtenisstroom::Gebeurtenisstroom(Instelling instelling, Terugroep terug, QObject* ouder)
    : QObject(ouder)
    , m_instelling(std::move(instelling))
    , m_terug(std::move(terug))
    , m_terugval(m_instelling.terugvalBegin)
{
    m_vervolg.setSingleShot(true);
    m_vervolg.setInterval(0);
    connect(&m_vervolg, &QTimer::timeout, this, [this] {
        if (!m_geannuleerd)
            werkAf();
    });
}

Gebeurtenisstroom::~Gebeurtenisstroom()
{
    if (m_antwoord) {
        m_antwoord->disconnect(this);
        m_antwoord->abort();
    }
}

void Gebeurtenisstroom::start()
{
    if (m_geannuleerd)
        return;
    m_terugval = m_instelling.terugvalBegin;
    verbind();
}

void Gebeurtenisstroom::probeerNu()
{
    if (m_geannuleerd)
        return;
    if (m_wacht)
        m_wacht->annuleer();
    if (QNetworkReply* weg = m_antwoord) {
        weg->disconnect(this);
        weg->abort();
        weg->deleteLater();
        m_antwoord = nullptr;
        // Told only of a stream that was open; an attempt cut short before its 200 goes
        // unreported.
        if (m_open && m_terug.verbroken)
            m_terug.verbroken();
    }
    m_terugval = m_instelling.terugvalBegin;
    verbind();
}

void Gebeurtenisstroom::annuleer()
{
    if (m_geannuleerd)
        return;
    m_geannuleerd = true;
    if (m_wacht)
        m_wacht->annuleer();
    stopStilte();
    m_vervolg.stop();
    m_wachtrij.clear();
    m_eindeWacht = false;
    if (m_antwoord) {
        // A cancelled open stream ends as disconnected, without a new attempt.
        m_antwoord->disconnect(this);
        m_antwoord->abort();
        m_antwoord->deleteLater();
        if (m_terug.verbroken)
            m_terug.verbroken();
    }
}

void Gebeurtenisstroom::verbind()
{
    QNetworkRequest verzoek(m_instelling.adres);
    m_open = false;
    // Half a line or waiting lines of the previous answer must not run into the new one.
    // m_terugval is left as it is, so the doubling carries over from attempt to attempt.
    m_splitser.wis();
    m_vervolg.stop();
    m_wachtrij.clear();
    m_volgende = 0;
    m_eindeWacht = false;
    QNetworkReply* antwoord = Netwerk::stromen().get(verzoek);
    m_antwoord = antwoord;
    connect(antwoord, &QNetworkReply::metaDataChanged, this, &Gebeurtenisstroom::bijKop);
    connect(antwoord, &QNetworkReply::readyRead, this, &Gebeurtenisstroom::bijGegevens);
    connect(antwoord, &QNetworkReply::finished, this, &Gebeurtenisstroom::bijEinde);
    // An engine that takes the connection and never answers would hold the attempt for good.
    bewaakStilte(m_instelling.antwoordLimiet);
}

void Gebeurtenisstroom::bewaakStilte(std::chrono::milliseconds limiet)
{
    // Time-out on silence only: a quiet but healthy stream stays open.
    stopStilte();
    // Each sign of life plans this anew, so the limit runs from the last one. The signals stay
    // connected here: the abort has to reach bijEinde, which leads to the next attempt.
    m_stilte = Werkitem::plan(this, limiet, [this] {
        if (m_antwoord)
            m_antwoord->abort(); // ends as any failed or ended stream does
    });
}

void Gebeurtenisstroom::stopStilte()
{
    if (m_stilte) {
        m_stilte->annuleer();
        m_stilte.reset();
    }
}

void Gebeurtenisstroom::bijKop()
{
    // The handlers for data and for the end call this too, so an answer that is already open is
    // left alone.
    if (m_open || !m_antwoord)
        return;
    const QVariant status = m_antwoord->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    bewaakStilte(m_instelling.stilteLimiet);
    if (status.toInt() != 200) {
        QNetworkReply* weg = m_antwoord;
        weg->disconnect(this);
        weg->abort();
        weg->deleteLater();
        mislukt(m_terugval);
        return;
    }
    m_open = true;
    if (m_terug.verbonden)
        m_terug.verbonden();
}

void Gebeurtenisstroom::bijGegevens()
{
    if (!m_antwoord)
        return;
    if (!m_open)
        bijKop();
    if (!m_open || !m_antwoord)
        return;
    bewaakStilte(m_instelling.stilteLimiet);
    if (m_vervolg.isActive())
        return; // a slice is already due; it reads on from the answer
    werkAf();
}

// Hands lines over until none are left or the slice is full. With plakRegels at 2000 and time to
// spare, 5000 lines go in slices of 2000, 2000 and 1000; the first two set m_inStoot and start
// m_vervolg, and the last one calls naStoot. Lines without an event count towards the slice as
// well.
void Gebeurtenisstroom::werkAf()
{
    constexpr qint64 leesStuk = 256 * 1024;
    QPointer<Gebeurtenisstroom> zelf(this);
    QElapsedTimer klok;
    klok.start();
    int gedaan = 0;
    for (;;) {
        if (m_volgende >= m_wachtrij.size()) {
            m_wachtrij.clear();
            m_volgende = 0;
            if (!m_open || !m_antwoord || m_antwoord->bytesAvailable() <= 0)
                break;
            // Reads on only when the queue is empty, so the lines of at most one read wait here.
            m_wachtrij = m_splitser.voegToe(m_antwoord->read(leesStuk));
            continue;
        }
        if (gedaan >= m_instelling.plakRegels || klok.elapsed() >= m_instelling.plakTijd.count()) {
            m_inStoot = true;
            m_vervolg.start();
            return;
        }
        ++gedaan;
        const QByteArray regel = std::exchange(m_wachtrij[m_volgende++], {});
        if (const auto object = leesDataRegel(regel); object && m_terug.gebeurtenis) {
            m_terug.gebeurtenis(*object);
            // A handler may stop the state, and with it this stream.
            if (!zelf || m_geannuleerd)
                return;
        }
    }
    if (std::exchange(m_inStoot, false) && m_instelling.naStoot)
        m_instelling.naStoot();
    if (m_eindeWacht)
        rondAf();
}

void Gebeurtenisstroom::bijEinde()
{
    QNetworkReply* weg = m_antwoord;
    if (!weg)
        return;
    if (!m_open)
        bijKop();
    if (m_antwoord != weg)
        return; // bijKop already took it down
    m_eindeWacht = true;
    // If a slice is already due, that slice finds m_eindeWacht set once the lines run out and
    // finishes the answer itself.
    if (!m_vervolg.isActive())
        werkAf(); // ends it once every line read is handed over
}

void Gebeurtenisstroom::rondAf()
{
    m_eindeWacht = false;
    if (QNetworkReply* weg = m_antwoord) {
        weg->disconnect(this);
        weg->deleteLater();
    }
    m_antwoord = nullptr;
    mislukt(m_open ? m_instelling.naStroomEinde : m_terugval);
}

// With the default settings, attempts that keep failing wait 1000, 2000, 4000, 5000 and 5000 ms:
// m_terugval becomes twice the pause just sat out, capped at terugvalMax. A stream that opened and
// then ended waits 1000 ms, so a failure right after it waits 2000.
void Gebeurtenisstroom::mislukt(std::chrono::milliseconds pauze)
{
    m_antwoord = nullptr;
    m_open = false;
    stopStilte();
    if (m_terug.verbroken)
        m_terug.verbroken();
    // The callback above may have cancelled the stream; then no new attempt is planned.
    if (m_geannuleerd)
        return;
    m_laatsteWacht = pauze;
    m_pauzes.append(pauze);
    m_wacht = Werkitem::plan(this, pauze, [this] {
        if (m_geannuleerd)
            return;
        m_terugval = std::min(m_laatsteWacht * 2, m_instelling.terugvalMax);
        verbind();
    });
}
