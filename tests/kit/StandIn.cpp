/*
 * Runs the engine as a child process with a temporary home of its own and talks to it over HTTP on
 * loopback. start() writes the scenario file, launches the process with a hand-built environment
 * and polls /health until that very process answers. Requests then go through
 * QNetworkAccessManager, or through a bare socket where the exact bytes matter, and both ways fill
 * the same answer struct. RuweStroom holds one event stream open; its waits read from the socket,
 * undo the chunking and parse events before they test their condition.
 */
#include "kit/StandIn.h"

#include "kit/NepServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

using Kopregels = QList<QPair<QByteArray, QByteArray>>;

QByteArray zoekKop(const Kopregels& kop, const QByteArray& naam)
{
    for (const auto& [k, v] : kop)
        if (k.compare(naam, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Takes the status line and headers off the front of `binnen` once they are all there.
bool leesKop(QByteArray& binnen, int& status, Kopregels& kop)
{
    // Without the blank line binnen stays untouched, so RuweStroom can call again when more has
    // arrived.
    const qsizetype einde = binnen.indexOf("\r\n\r\n");
    if (einde < 0)
        return false;
    const QList<QByteArray> regels = binnen.left(einde).split('\n');
    binnen.remove(0, einde + 4);
    const QList<QByteArray> statusregel = regels.value(0).trimmed().split(' ');
    status = statusregel.value(1).toInt();
    for (qsizetype i = 1; i < regels.size(); ++i) {
        const qsizetype dp = regels[i].indexOf(':');
        if (dp > 0)
            kop.append({regels[i].left(dp).trimmed(), regels[i].mid(dp + 1).trimmed()});
    }
    return true;
}

// Moves every complete chunk from `binnen` to `uit`; `klaar` after the last (empty) chunk.
void ontChunk(QByteArray& binnen, QByteArray& uit, bool& klaar)
{
    // Take 5 CRLF hallo CRLF: the line ends at 1 and the size is 5, so 1 + 2 + 5 + 2 = 10 bytes
    // must be in before anything moves. A shorter rest waits in binnen for the next call. Sizes
    // are hexadecimal, and a chunk extension after a semicolon is dropped.
    while (!klaar) {
        const qsizetype regelEinde = binnen.indexOf("\r\n");
        if (regelEinde < 0)
            return;
        bool ok = false;
        const qsizetype grootte = binnen.left(regelEinde).split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok) {
            klaar = true; // broken framing: nothing more we can trust
            return;
        }
        if (binnen.size() < regelEinde + 2 + grootte + 2)
            return;
        uit += binnen.mid(regelEinde + 2, grootte);
        binnen.remove(0, regelEinde + 2 + grootte + 2);
        if (grootte == 0)
            klaar = true;
    }
}

} // namespace

QByteArray StandIn::Antwoord::header(const QByteArray& naam) const
{
    return zoekKop(headers, naam);
}

QJsonObject StandIn::Antwoord::json() const
{
    return QJsonDocument::fromJson(body).object();
}

StandIn::StandIn()
    : m_map(QDir::tempPath() + QStringLiteral("/qn-standin-XXXXXX"))
    , m_thuis(m_map.path() + QStringLiteral("/home"))
    , m_poort(vrijePoort())
{
    QDir().mkpath(tmpMap());
    QDir().mkpath(m_thuis);
    m_nam.setProxy(QNetworkProxy::NoProxy);
    m_proces.setProgram(programma());
}

StandIn::~StandIn()
{
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.kill();
        m_proces.waitForFinished(3000);
    }
}

QString StandIn::programma()
{
    return QStringLiteral(QN_TEST_STAGE) + QStringLiteral("/libexec/quillarn-chat/qn-motor");
}

int StandIn::kinderen()
{
    int n = 0;
    const QString eigen = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString regel = QString::fromLatin1(stat.readAll());
        // Cut after the last bracket, since a process name may itself hold spaces and brackets: 42
        // (qn-motor) S 17 leaves the state S as field 0 and the parent's pid 17 as field 1. Only
        // direct children count, and a zombie (Z) counts as gone.
        const QStringList velden = regel.mid(regel.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (regel.contains(QLatin1String("(qn-motor)")) && velden.value(1) == eigen && velden.value(0) != QLatin1String("Z"))
            ++n;
    }
    return n;
}

QString StandIn::scenarioPad(const QString& tmpMap)
{
    return tmpMap + QStringLiteral("/qn-standin.json");
}

bool StandIn::schrijfScenario(const QString& tmpMap, QJsonObject scenario)
{
    if (!scenario.contains(QLatin1String("sim")))
        scenario.insert(QLatin1String("sim"), true);
    // QSaveFile puts the file in place only at commit(), so an engine never reads a half-written
    // scenario.
    QSaveFile f(scenarioPad(tmpMap));
    return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(scenario).toJson()) >= 0 && f.commit();
}

// Starts from an empty environment and passes on just the names listed, so other settings of the
// machine do not steer the engine. The order decides: m_extra overrides what is set here, and
// m_weg comes last, so a name in both is absent.
QProcessEnvironment StandIn::omgeving() const
{
    const QProcessEnvironment eigen = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    for (const char* naam : {"PATH", "USER", "LOGNAME", "SHELL", "LANG", "LC_ALL"}) {
        const QString n = QLatin1String(naam);
        if (eigen.contains(n))
            env.insert(n, eigen.value(n));
    }
    env.insert(QStringLiteral("HOME"), m_thuis);
    env.insert(QStringLiteral("TMPDIR"), tmpMap());
    env.insert(QStringLiteral("QN_VOORKANT_POORT"), QString::number(m_poort));
    env.insert(QStringLiteral("QN_HERKOMST_POORT"), QString::number(m_poort));
    // The engine watches its parent: a test that dies before its destructor runs takes the engine along.
    env.insert(QStringLiteral("QN_NATIVE_OUDER"), QString::number(QCoreApplication::applicationPid()));
    for (auto it = m_extra.begin(); it != m_extra.end(); ++it)
        env.insert(it.key(), it.value());
    for (const QString& n : m_weg)
        env.remove(n);
    return env;
}

QByteArray StandIn::uitvoer() const
{
    QFile f(logBestand());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Launches without asking whether the engine answers. The defaults go into a copy, so a talk or
// load_ms chosen by the test wins and m_scenario stays as it was.
bool StandIn::startZonderWachten()
{
    if (!m_map.isValid() || m_poort == 0)
        return false;
    QJsonObject scenario = m_scenario;
    for (const auto& [sleutel, waarde] : {std::pair{"talk", QJsonValue(false)}, std::pair{"load_ms", QJsonValue(0)}}) {
        if (!scenario.contains(QLatin1String(sleutel)))
            scenario.insert(QLatin1String(sleutel), waarde);
    }
    if (!schrijfScenario(tmpMap(), scenario))
        return false;
    // Built anew at each launch, as start() may have moved to another port.
    m_proces.setProcessEnvironment(omgeving());
    m_proces.setProcessChannelMode(QProcess::MergedChannels);
    m_proces.setStandardOutputFile(logBestand(), QIODevice::Append);
    m_proces.start();
    if (!m_proces.waitForStarted(ruimeWacht))
        return false;
    m_pid = m_proces.processId();
    return true;
}

bool StandIn::start(int wachtMs)
{
    // Another test program may take the free port we found before our engine
    // binds it; that engine then answers here and ours ends. Start again on
    // another port, unless the test chose this one.
    for (int poging = 0; poging < 5; ++poging) {
        if (!startZonderWachten())
            return false;
        // Only a foreign answer leads to another try; an engine that ended or stayed silent makes
        // start() return false. Each try gets the full wachtMs, so the total can be longer.
        const Antwoorder wie = wachtOpEenAntwoord(wachtMs);
        if (wie != Antwoorder::ander)
            return wie == Antwoorder::eigen;
        m_proces.kill();
        m_proces.waitForFinished(ruimeWacht);
        if (m_poortGekozen) {
            qWarning("another engine answers on port %d", m_poort);
            return false;
        }
        // The port can change here, so a caller must read it after start(), not before.
        m_poort = vrijePoort();
    }
    return false;
}

bool StandIn::wachtOpAntwoord(int ms)
{
    return wachtOpEenAntwoord(ms) == Antwoorder::eigen;
}

StandIn::Antwoorder StandIn::wachtOpEenAntwoord(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (!draait())
            return Antwoorder::geen;
        // One request gets a second at most, and less near the end: with 300 ms left it gets 300.
        // The lower bound keeps the timer from getting zero.
        const int over = int(deadline.remainingTime());
        // Refused until the engine listens: asked quietly.
        const Antwoord a = vraag(m_nam, "GET", QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(m_poort)), {}, {},
                                 qBound(1, over, 1000));
        // Any HTTP status counts as an answer. With m_pid 4100 a reported pid of 4177 means
        // another engine; a reply without a numeric pid counts as ours.
        if (a.status != 0) {
            const QJsonValue pid = a.json().value(QLatin1String("pid"));
            return pid.isDouble() && qint64(pid.toDouble()) != m_pid ? Antwoorder::ander : Antwoorder::eigen;
        }
        QTest::qWait(10);
    }
    return Antwoorder::geen;
}

bool StandIn::wachtOpUitvoer(const QByteArray& tekst, int ms)
{
    return QTest::qWaitFor([&] { return uitvoer().contains(tekst); }, ms);
}

bool StandIn::wachtOpEinde(int ms)
{
    if (m_proces.state() == QProcess::NotRunning)
        return true;
    return m_proces.waitForFinished(ms);
}

// state() changes only once QProcess has handled the exit, which may not have happened while no
// event loop ran; waitForFinished(0) makes it look without waiting.
bool StandIn::draait()
{
    return m_proces.state() != QProcess::NotRunning && !m_proces.waitForFinished(0);
}

// Sends SIGTERM and never kills: false means the engine had not ended within wachtMs. One that was
// no longer running gives true.
bool StandIn::stop(int wachtMs)
{
    if (!draait())
        return true;
    m_proces.terminate();
    return wachtOpEinde(wachtMs);
}

void StandIn::stuurSignaal(int signaal)
{
    // m_pid keeps its value after the process ends, and the system may give that number to another
    // process, so the state is checked too.
    if (m_pid > 0 && m_proces.state() != QProcess::NotRunning)
        ::kill(pid_t(m_pid), signaal);
}

StandIn::Antwoord StandIn::get(const QString& pad, int ms)
{
    return vraag("GET", pad, {}, {}, ms);
}

StandIn::Antwoord StandIn::post(const QString& pad, const QJsonObject& body, int ms)
{
    return vraag("POST", pad, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json", ms);
}

StandIn::Antwoord StandIn::post(const QString& pad, const QByteArray& body, const QByteArray& contentType, int ms)
{
    return vraag("POST", pad, body, contentType, ms);
}

StandIn::Antwoord StandIn::verwijder(const QString& pad, int ms)
{
    return vraag("DELETE", pad, {}, {}, ms);
}

StandIn::Antwoord StandIn::vraag(const QByteArray& methode, const QString& pad, const QByteArray& body,
                                 const QByteArray& contentType, int ms)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(m_poort) + pad);
    Antwoord a = vraag(m_nam, methode, url, body, contentType, ms);
    // A test that gets no status says why, so a failure under load can be told apart.
    if (a.status == 0)
        qWarning("%s %s: %s", methode.constData(), qPrintable(url.toString()), qPrintable(a.fout));
    return a;
}

StandIn::Antwoord StandIn::post(quint16 poort, const QString& pad, const QJsonObject& body, int ms)
{
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    return vraag(nam, "POST", QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(poort).arg(pad)),
                 QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json", ms);
}

// Makes an asynchronous request blocking with a local event loop that ends at finished or at the
// timeout. Other events of this thread are handled meanwhile, so the caller's slots can run before
// it returns. Status 0 means no HTTP answer, with the reason in fout; a 404 keeps its status and
// an empty fout.
StandIn::Antwoord StandIn::vraag(QNetworkAccessManager& nam, const QByteArray& methode, const QUrl& url,
                                 const QByteArray& body, const QByteArray& contentType, int ms)
{
    QNetworkRequest verzoek(url);
    verzoek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!contentType.isEmpty())
        verzoek.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply = nam.sendCustomRequest(verzoek, methode, body);
    QEventLoop lus;
    QTimer klok;
    klok.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &lus, &QEventLoop::quit);
    QObject::connect(&klok, &QTimer::timeout, &lus, &QEventLoop::quit);
    klok.start(ms);
    // A reply that is already finished sends no further signal, so entering the loop would last
    // until the timer.
    if (!reply->isFinished())
        lus.exec();

    Antwoord a;
    if (reply->isFinished()) {
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        a.headers = reply->rawHeaderPairs();
        if (a.status == 0)
            a.fout = reply->errorString();
    } else {
        a.fout = QStringLiteral("no answer in %1 ms").arg(ms);
        reply->abort();
    }
    reply->deleteLater();
    return a;
}

// Sends doel byte for byte, where QUrl could rewrite it. The Connection: close header matters, as
// ruwVerzoek() reads until the server closes.
StandIn::Antwoord StandIn::ruw(const QByteArray& methode, const QByteArray& doel, int ms)
{
    // Without a length the server would read a POST's body until the connection closes.
    const QByteArray lengte = methode == "GET" || methode == "HEAD" ? QByteArray() : QByteArray("Content-Length: 0\r\n");
    return ruwVerzoek(methode + ' ' + doel + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_poort) + "\r\n"
                          + lengte + "Connection: close\r\n\r\n",
                      ms);
}

// A request that leaves the connection open costs the full ms, as only the close or the deadline
// ends the reading. Without a complete header the result is an empty answer.
StandIn::Antwoord StandIn::ruwVerzoek(const QByteArray& verzoek, int ms)
{
    QDeadlineTimer deadline(ms);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, m_poort);
    Antwoord a;
    if (!s.waitForConnected(ms))
        return a;
    s.write(verzoek);
    QByteArray binnen;
    while (s.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        s.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        binnen += s.readAll();
    }
    binnen += s.readAll();
    if (!leesKop(binnen, a.status, a.headers))
        return {};
    if (a.header("Transfer-Encoding").contains("chunked")) {
        bool klaar = false;
        ontChunk(binnen, a.body, klaar);
    } else {
        a.body = binnen;
    }
    return a;
}

QJsonArray StandIn::verzoeken()
{
    return get(QStringLiteral("/_sim/log")).json().value(QLatin1String("requests")).toArray();
}

bool StandIn::wisVerzoeken()
{
    return verwijder(QStringLiteral("/_sim/log")).status == 200;
}

RuweStroom::RuweStroom(quint16 poort, const QByteArray& doel)
    : m_poort(poort)
    , m_doel(doel)
{
}

// True once the response header is in, whatever its status. Connecting and waiting for the header
// each get ms.
bool RuweStroom::open(int ms)
{
    m_socket.connectToHost(QHostAddress::LocalHost, m_poort);
    if (!m_socket.waitForConnected(ms))
        return false;
    m_socket.write("GET " + m_doel + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_poort)
                   + "\r\nAccept: text/event-stream\r\n\r\n");
    return wachtOp([this] { return m_kopGelezen; }, ms);
}

QByteArray RuweStroom::header(const QByteArray& naam) const
{
    return zoekKop(m_headers, naam);
}

// Moves bytes through three stages: m_binnen as received, m_ruw with the chunking undone,
// m_gebeurtenissen as parsed. What is incomplete stays for the next call, so a header, chunk or
// line may arrive in pieces.
void RuweStroom::lees()
{
    m_binnen += m_socket.readAll();
    if (!m_kopGelezen && !(m_kopGelezen = leesKop(m_binnen, m_status, m_headers)))
        return;
    if (header("Transfer-Encoding").contains("chunked")) {
        ontChunk(m_binnen, m_ruw, m_laatsteChunk);
        m_einde = m_einde || m_laatsteChunk;
    } else {
        m_ruw += m_binnen;
        m_binnen.clear();
    }
    // A closed connection can still hold unread bytes, so both are asked.
    if (m_socket.state() != QAbstractSocket::ConnectedState && m_socket.bytesAvailable() == 0)
        m_einde = true;
    // Parsed once, as lines complete: a test may wait on thousands of events.
    for (qsizetype eind = m_ruw.indexOf('\n', m_regelBegin); eind >= 0; eind = m_ruw.indexOf('\n', m_regelBegin)) {
        const QByteArray regel = m_ruw.mid(m_regelBegin, eind - m_regelBegin);
        // Each data line is taken as one event; blank and other lines only move m_regelBegin on.
        // An unfinished last line stays until its newline arrives.
        if (regel.startsWith("data:"))
            m_gebeurtenissen << QJsonDocument::fromJson(regel.mid(5).trimmed()).object();
        m_regelBegin = eind + 1;
    }
}

bool RuweStroom::wachtOp(const std::function<bool()>& klaar, int ms)
{
    QDeadlineTimer deadline(ms);
    lees();
    while (!klaar()) {
        // A stream that has ended cuts the wait short once its bytes are used up, rather than
        // lasting until the deadline.
        if (deadline.hasExpired() || (m_einde && m_socket.bytesAvailable() == 0))
            return klaar();
        m_socket.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
        lees();
    }
    return true;
}

QList<QJsonObject> RuweStroom::vanType(const QString& type) const
{
    QList<QJsonObject> uit;
    for (const QJsonObject& g : m_gebeurtenissen)
        if (g.value(QLatin1String("type")).toString() == type)
            uit << g;
    return uit;
}

bool RuweStroom::wachtOpAantal(int aantal, int ms)
{
    return wachtOp([&] { return m_gebeurtenissen.size() >= aantal; }, ms);
}

// Searches from index vanaf: with result events at 1 and 4, vanaf 2 gives the one at 4. Passing
// the number of events seen so far skips the older ones. The result is empty when the time or the
// stream runs out first.
std::optional<QJsonObject> RuweStroom::wachtOpType(const QString& type, int vanaf, int ms)
{
    std::optional<QJsonObject> gevonden;
    wachtOp(
        [&] {
            for (qsizetype i = vanaf; i < m_gebeurtenissen.size(); ++i)
                if (m_gebeurtenissen[i].value(QLatin1String("type")).toString() == type) {
                    gevonden = m_gebeurtenissen[i];
                    return true;
                }
            return false;
        },
        ms);
    return gevonden;
}

// The end is a closed connection or, in a chunked stream, the last chunk, which can come while the
// socket is still open.
bool RuweStroom::wachtOpEinde(int ms)
{
    return wachtOp([this] { return m_einde; }, ms);
}
