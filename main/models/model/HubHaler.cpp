/*
 * Downloads the voice files from the hub and swaps them in as one folder. haalAlles takes a
 * process-wide slot, returns at once if the required files are there, and otherwise lets haalNaar
 * list the files, learn their sizes, test them against the limits and fetch them one by one into a
 * staging folder; zetOp then renames that into place. The fetch blocks its thread, running an
 * event loop per request in wacht, while annuleer may come from another thread. Faults travel back
 * as HaalFout values, which soort reduces to what the user is told.
 */
#include "models/model/HubHaler.h"

#include "core/Strikt.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QString kRepo = QStringLiteral("Supertone/supertonic-3");
// Goes into the listing address and the file addresses alike, so the sizes listed and the bytes
// fetched belong to the same revision.
const QString kRevisie = QStringLiteral("724fb5abbf5502583fb520898d45929e62f02c0b");
constexpr int kTijdslimietMs = 60'000;
constexpr auto kVoortgangElke = std::chrono::milliseconds(200);
// 2^53: up to here a double holds each whole number exactly, and sizes from JSON arrive as
// doubles.
constexpr qint64 kGrootsteGrootte = qint64(1) << 53;
// A listing page is a few kilobytes; past this it is not one.
constexpr qint64 kLijstHoogstens = 32 << 20;
constexpr int kHoogstePaginas = 1000;
// What Qt may hold of a file before we have written it out.
constexpr qint64 kLeesbuffer = 512 << 10;
constexpr size_t kSchrijfstuk = 256 << 10;

// The fields are, in order: kind, network error, errno, underlying fault and explanation. Zeros
// and the null pointer mean that part does not apply.
HaalFout hubFout(const char* uitleg)
{
    return {HaalFout::Aard::hub, 0, 0, nullptr, QString::fromLatin1(uitleg)};
}

HaalFout bestandFout(int posix, const char* wat)
{
    return {HaalFout::Aard::bestand, 0, posix, nullptr, QString::fromLatin1(wat)};
}

HaalFout bestandFout(const std::error_code& ec, const char* wat)
{
    return bestandFout(ec.value(), wat);
}

// Held by a fetch for as long as it runs; the clean-up of leftovers only tries it.
// A fetch waits for it on a condition its cancel wakes: withdrawn, it ends at
// once, not when the fetch that holds the slot does.
struct HaalSlot {
    std::mutex slot;
    std::condition_variable vrij;
    // Guarded by slot. The mutex is held just long enough to read or change this flag, not for the
    // length of a fetch, so a clean-up can look at it without waiting for a download.
    bool bezet = false;
};

HaalSlot& haalSlot()
{
    static HaalSlot s;
    return s;
}

class HaalBeurt {
public:
    // Waits for the slot until it is free or `gestopt` holds.
    explicit HaalBeurt(const std::atomic<bool>& gestopt)
    {
        HaalSlot& s = haalSlot();
        std::unique_lock houd(s.slot);
        s.vrij.wait(houd, [&] { return !s.bezet || gestopt.load(); });
        // Woken by a stop while another fetch still runs, this one leaves without the slot. If the
        // slot is free and the stop holds as well, it does take it, and haalNaar notices the stop.
        m_heeft = !s.bezet;
        if (m_heeft)
            s.bezet = true;
    }
    // Takes the slot only when it is free.
    HaalBeurt()
    {
        HaalSlot& s = haalSlot();
        std::lock_guard houd(s.slot);
        m_heeft = !s.bezet;
        if (m_heeft)
            s.bezet = true;
    }
    // A copy would give the slot back twice, the second time perhaps while another fetch holds it.
    HaalBeurt(const HaalBeurt&) = delete;
    HaalBeurt& operator=(const HaalBeurt&) = delete;
    ~HaalBeurt()
    {
        // One that never got the slot must not free it for the fetch that did.
        if (!m_heeft)
            return;
        HaalSlot& s = haalSlot();
        {
            std::lock_guard houd(s.slot);
            s.bezet = false;
        }
        s.vrij.notify_all();
    }
    bool heeft() const { return m_heeft; }

private:
    bool m_heeft = false;
};

// Wakes the fetches waiting for the slot, so a withdrawn one ends.
void wekWachtenden()
{
    HaalSlot& s = haalSlot();
    // Through the lock: a fetch that has just seen no stop and is about to wait still hears it.
    { std::lock_guard houd(s.slot); }
    s.vrij.notify_all();
}

// The voice folder as given, without a trailing separator.
fs::path mapPad(const QString& tekst)
{
    // A trailing separator leaves an empty file name, which would break the names naastVan builds.
    // "/data/stem/" becomes "/data/stem", with "/data/.stem.tmp" beside it.
    fs::path map = fs::path(QFile::encodeName(tekst).toStdString()).lexically_normal();
    if (!map.has_filename())
        map = map.parent_path();
    return map;
}

// What a fetch keeps beside the voice folder: staging, the file being fetched, the old folder mid-swap.
struct Naast {
    fs::path staging, deel, oud;
};

Naast naastVan(const fs::path& map)
{
    const std::string naam = map.filename().string();
    const fs::path ouder = map.parent_path();
    // All three share the folder's parent because ::rename cannot cross file systems, and both the
    // move into staging and the final swap depend on it.
    return {ouder / ("." + naam + ".tmp"), ouder / ("." + naam + ".part"), ouder / ("." + naam + ".old")};
}

bool alleVereist(const fs::path& map)
{
    // Looks at presence, not at size or content. That is enough only because haal renames a file
    // to its final name after the whole transfer has passed its tests.
    for (const QString& r : HubHaler::vereisteBestanden()) {
        std::error_code ec;
        // Follows links: a linked model file counts as there.
        if (!fs::exists(map / QFile::encodeName(r).toStdString(), ec))
            return false;
    }
    return true;
}

// The pieces of a listed path, or none when it is not a safe relative path.
std::optional<QStringList> veiligeStukken(const QString& pad)
{
    if (pad.isEmpty() || pad.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Empty pieces are dropped, so "onnx//a.onnx" gives "onnx" and "a.onnx". A ".." anywhere
    // refuses the whole path, since haalNaar appends the pieces to the staging folder and would
    // otherwise climb out of it.
    const QStringList stukken = pad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (stukken.isEmpty())
        return std::nullopt;
    for (const QString& s : stukken) {
        if (s == QLatin1String(".") || s == QLatin1String("..") || s.contains(QChar(0)))
            return std::nullopt;
    }
    return stukken;
}

bool schrijfAlles(int fd, const char* data, qint64 n, int& fout)
{
    // write may take less than it was offered: of 256 KiB it may accept 100, and the loop goes on
    // with the other 156. An interrupted call is simply repeated. errno is copied at once, before
    // another call can change it.
    while (n > 0) {
        const ssize_t k = ::write(fd, data, size_t(n));
        if (k < 0) {
            if (errno == EINTR)
                continue;
            fout = errno;
            return false;
        }
        data += k;
        n -= k;
    }
    return true;
}

int httpStatus(QNetworkReply* r)
{
    // Without an HTTP answer the attribute is empty and this gives 0, which fails the callers'
    // status tests.
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A reply's error from the transport or a proxy, not from the HTTP status.
bool isTransportFout(QNetworkReply::NetworkError e)
{
    // Qt numbers transport and proxy errors below 200 and those derived from an HTTP status above
    // it. ContentNotFoundError is 203, so a 404 is left to the status tests.
    return e != QNetworkReply::NoError && int(e) < 200;
}

} // namespace

// Judges the fault itself first and then, if that gives no verdict, the fault beneath it. A full
// disk during a download shows how: haal wraps ENOSPC in a network fault with
// OperationCanceledError, which matches no case here, so the call on fout.onder finds the file
// fault and returns schijfVol.
StemFout soort(const HaalFout& fout)
{
    switch (fout.aard) {
    case HaalFout::Aard::netwerk:
        switch (QNetworkReply::NetworkError(fout.netwerk)) {
        case QNetworkReply::TimeoutError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return StemFout::geenInternet;
        default:
            break;
        }
        break;
    case HaalFout::Aard::bestand:
        if (fout.posix == ENOSPC)
            return StemFout::schijfVol;
        break;
    case HaalFout::Aard::afgekapt:
        return StemFout::afgekapt;
    default:
        break;
    }
    if (fout.onder) {
        const StemFout onder = soort(*fout.onder);
        if (onder != StemFout::mislukt)
            return onder;
    }
    return StemFout::mislukt;
}

HubHaler::HubHaler(QUrl basis)
    : HubHaler(std::move(basis), Grenzen{})
{
}

// The trailing slash goes because the addresses are built by appending "/...". Members are
// initialised in the order of their declaration, so m_basis has to stand before m_basisTekst in
// the class.
HubHaler::HubHaler(QUrl basis, Grenzen grenzen)
    : m_basis(std::move(basis))
    , m_basisTekst(m_basis.toString(QUrl::FullyEncoded | QUrl::StripTrailingSlash))
    , m_grenzen(std::move(grenzen))
{
}

// None means that the space is unknown, not that there is none; toets leaves out its space test
// then.
std::optional<qint64> HubHaler::vrijOpSchijf(const QString& map)
{
    const QStorageInfo schijf(map);
    if (!schijf.isValid() || !schijf.isReady() || schijf.bytesAvailable() < 0)
        return std::nullopt;
    return schijf.bytesAvailable();
}

void HubHaler::ruimOp(const QString& mapTekst)
{
    // A running fetch owns the staging and part files, so the clean-up does nothing while the slot
    // is taken rather than delete them under it.
    const HaalBeurt beurt;
    if (!beurt.heeft())
        return;
    // The order below matters: the old folder is put back before naast.oud is removed, as after a
    // broken swap it holds the only voices. symlink_status does not follow links, so a dangling
    // link at the folder's own name counts as present.
    const fs::path map = mapPad(mapTekst);
    const Naast naast = naastVan(map);
    std::error_code ec;
    // Killed between moving the voices aside and moving the new ones in: the old ones come back.
    if (fs::symlink_status(map, ec).type() == fs::file_type::not_found
        && fs::symlink_status(naast.oud, ec).type() == fs::file_type::directory)
        ::rename(naast.oud.c_str(), map.c_str());
    // A link at one of these names goes, never what it points at.
    fs::remove_all(naast.staging, ec);
    fs::remove(naast.deel, ec);
    fs::remove_all(naast.oud, ec);
}

HubHaler::~HubHaler() = default;

QString HubHaler::hubBasis()
{
    return QStringLiteral("https://huggingface.co");
}

const QStringList& HubHaler::vereisteBestanden()
{
    static const QStringList lijst{
        QStringLiteral("onnx/duration_predictor.onnx"),
        QStringLiteral("onnx/text_encoder.onnx"),
        QStringLiteral("onnx/vector_estimator.onnx"),
        QStringLiteral("onnx/vocoder.onnx"),
    };
    return lijst;
}

QUrl HubHaler::bestandURL(const QString& pad) const
{
    // Each piece is encoded by itself and the slashes are added here. A "#" or "?" in a file name
    // becomes %23 or %3F; left bare it would start a fragment or a query and cut the path short.
    QByteArray tekst = m_basisTekst.toUtf8() + '/' + kRepo.toUtf8() + "/resolve/" + kRevisie.toUtf8();
    for (const QString& stuk : pad.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        tekst += '/' + QUrl::toPercentEncoding(stuk, "!$&'()*+,;=:@");
    // Built from the encoded form: setPath would decode and re-split the pieces.
    return QUrl::fromEncoded(tekst, QUrl::StrictMode);
}

std::optional<QString> HubHaler::volgendeLink(const std::optional<QString>& kop)
{
    // Takes the part of a Link header marked rel="next" and returns the text between its angle
    // brackets, which may be a relative address. A part with missing or reversed brackets is
    // passed over, since mid would get a meaningless length.
    if (!kop)
        return std::nullopt;
    for (const QString& stuk : kop->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!stuk.contains(QLatin1String("rel=\"next\"")))
            continue;
        const qsizetype open = stuk.indexOf(QLatin1Char('<'));
        const qsizetype dicht = stuk.indexOf(QLatin1Char('>'));
        if (open < 0 || dicht < 0 || open > dicht)
            continue;
        return stuk.mid(open + 1, dicht - open - 1);
    }
    return std::nullopt;
}

std::optional<qint64> HubHaler::grootteUitKop(const QByteArray& kop)
{
    const std::optional<qint64> waarde = Strikt::geheel(QByteArrayView(kop));
    if (!waarde || *waarde < 0 || *waarde > kGrootsteGrootte)
        return std::nullopt;
    return waarde;
}

std::optional<qint64> HubHaler::grootteUitJson(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    // The range is tested before the conversion, because casting a double that qint64 cannot hold
    // is undefined. A fraction is cut off: 12.7 gives 12.
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < 0 || d > double(kGrootsteGrootte))
        return std::nullopt;
    return qint64(d);
}

qint64 HubHaler::somVerzadigd(qint64 a, qint64 b)
{
    qint64 uit = 0;
    // Two numbers can only overflow when their signs agree, so the sign of b tells which end was
    // passed. Saturating keeps the limit tests honest: a wrapped sum would turn negative and slip
    // under every bound.
    if (__builtin_add_overflow(a, b, &uit))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return uit;
}

void HubHaler::annuleer()
{
    // The flag comes first, as both the waiting fetches and wacht read it after being woken.
    // haalAlles does not clear it, so a later fetch on the same object stops in haalNaar.
    m_gestopt.store(true);
    wekWachtenden();
    std::lock_guard slot(m_slot);
    // A reply may only be touched on the thread it lives on, so the abort is queued to the anchor
    // object there. The lock keeps the anchor alive while we post: haalAlles clears m_anker under
    // the same lock before the object goes.
    if (m_anker) {
        QMetaObject::invokeMethod(
            m_anker,
            [this] {
                if (m_lopend)
                    m_lopend->abort();
            },
            Qt::QueuedConnection);
    }
}

QNetworkRequest HubHaler::verzoek(const QUrl& url) const
{
    QNetworkRequest rq(url);
    // Counts time without progress, not the whole transfer, so a slow download that keeps moving
    // is not ended by it.
    rq.setTransferTimeout(kTijdslimietMs);
    rq.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    rq.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    rq.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Redirects are followed, but not from https down to http.
    rq.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return rq;
}

void HubHaler::wacht(QNetworkReply* r)
{
    // Registered before the flag is read, which leaves no gap. A stop set earlier is seen on the
    // next line; one set later queues an abort that the loop below runs.
    m_lopend = r;
    if (m_gestopt.load())
        r->abort();
    // A reply aborted above has already sent finished. Starting the loop then would wait for a
    // signal that does not come again.
    if (!r->isFinished()) {
        QEventLoop lus;
        QObject::connect(r, &QNetworkReply::finished, &lus, &QEventLoop::quit);
        lus.exec();
    }
    // Callers destroy the reply soon after, and a late abort must not find it.
    m_lopend = nullptr;
}

HaalFout HubHaler::afloop(QNetworkReply* r) const
{
    // Asked first, because our own abort leaves the same error code as the time-out handled below.
    if (m_gestopt.load())
        return {HaalFout::Aard::geannuleerd, 0, 0, nullptr, QStringLiteral("cancelled")};
    QNetworkReply::NetworkError e = r->error();
    // The transfer time-out aborts the reply as if asked to; we did not ask.
    if (e == QNetworkReply::OperationCanceledError)
        e = QNetworkReply::TimeoutError;
    if (isTransportFout(e))
        return {HaalFout::Aard::netwerk, int(e), 0, nullptr, r->errorString()};
    return hubFout("unusable answer");
}

bool HubHaler::zelfdeHerkomst(const QUrl& url) const
{
    // Fills in the default port, so an address that spells out 443 equals one that leaves it out
    // under https.
    const auto poort = [](const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    return url.scheme() == m_basis.scheme() && url.host() == m_basis.host() && poort(url) == poort(m_basis);
}

std::optional<HaalFout> HubHaler::leesLijstPagina(const QByteArray& pagina, std::vector<HubBestand>& uit)
{
    QJsonParseError leesFout;
    const QJsonDocument doc = QJsonDocument::fromJson(pagina, &leesFout);
    if (leesFout.error != QJsonParseError::NoError)
        return HaalFout{HaalFout::Aard::json, 0, 0, nullptr, leesFout.errorString()};
    if (!doc.isArray())
        return hubFout("listing is not a list");
    const QJsonArray rijen = doc.array();
    // A pass of its own, so that one stray entry refuses the page before anything of it is added
    // to uit.
    for (const QJsonValue& v : rijen) {
        if (!v.isObject())
            return hubFout("listing entry is not an object");
    }
    for (const QJsonValue& v : rijen) {
        const QJsonObject o = v.toObject();
        const QJsonValue soortVeld = o.value(QLatin1String("type"));
        // Other entries, such as directories, are skipped; haalNaar makes the folders from the
        // file paths.
        if (!soortVeld.isString() || soortVeld.toString() != QLatin1String("file"))
            continue;
        const QJsonValue padVeld = o.value(QLatin1String("path"));
        if (!padVeld.isString() || !veiligeStukken(padVeld.toString()))
            return hubFout("unsafe path in listing");
        std::optional<qint64> grootte;
        const QJsonValue lfs = o.value(QLatin1String("lfs"));
        // A numeric size under "lfs" goes before the plain one. If it is out of range the size
        // stays unknown, without falling back to "size", and kopGrootte asks for it later.
        if (lfs.isObject() && lfs.toObject().value(QLatin1String("size")).isDouble())
            grootte = grootteUitJson(lfs.toObject().value(QLatin1String("size")));
        else
            grootte = grootteUitJson(o.value(QLatin1String("size")));
        uit.push_back({padVeld.toString(), grootte});
    }
    return std::nullopt;
}

std::optional<HaalFout> HubHaler::lijst(QNetworkAccessManager& nam, std::vector<HubBestand>& uit)
{
    QUrl adres = QUrl::fromEncoded(m_basisTekst.toUtf8() + "/api/models/" + kRepo.toUtf8() + "/tree/"
                                       + kRevisie.toUtf8() + "?recursive=true&expand=false",
                                   QUrl::StrictMode);
    QSet<QString> gezien;
    while (adres.isValid()) {
        // The set serves two bounds: its size limits the number of pages, and its contents catch a
        // page that leads back to an earlier one.
        if (gezien.size() >= kHoogstePaginas)
            return hubFout("too many listing pages");
        const QString sleutel = adres.toString(QUrl::FullyEncoded);
        if (gezien.contains(sleutel))
            return hubFout("listing pages loop");
        gezien.insert(sleutel);

        std::unique_ptr<QNetworkReply> r(nam.get(verzoek(adres)));
        bool teGroot = false;
        QObject::connect(r.get(), &QNetworkReply::readyRead, r.get(), [&teGroot, rp = r.get()] {
            if (!teGroot && rp->bytesAvailable() > kLijstHoogstens) {
                teGroot = true;
                rp->abort();
            }
        });
        wacht(r.get());
        // Tested before the reply's error: the abort above looks like a time-out to afloop, which
        // would then report a network fault.
        if (teGroot && !m_gestopt.load())
            return hubFout("listing page too large");
        if (r->error() != QNetworkReply::NoError && (m_gestopt.load() || isTransportFout(r->error())))
            return afloop(r.get());
        if (httpStatus(r.get()) != 200)
            return hubFout("listing status");

        if (std::optional<HaalFout> fout = leesLijstPagina(r->readAll(), uit))
            return fout;
        // Each file costs a request or two: a listing past the bound is no voice set.
        if (uit.size() > size_t(std::max(0, m_grenzen.bestanden)))
            return hubFout("too many files listed");

        const QByteArray link = r->rawHeader("Link");
        const std::optional<QString> volgende =
            volgendeLink(r->hasRawHeader("Link") ? std::optional<QString>(QString::fromUtf8(link)) : std::nullopt);
        if (!volgende)
            break;
        // A next link that is empty, malformed or from elsewhere ends the listing without a fault
        // and keeps the files so far. If a required one is missing as a result, the last test in
        // haalNaar reports it.
        const QUrl relatief(*volgende, QUrl::StrictMode);
        if (!relatief.isValid() || volgende->isEmpty())
            break;
        const QUrl volgendAdres = adres.resolved(relatief);
        // Pages come from the hub we asked, never from another host or scheme.
        if (!volgendAdres.isValid() || !zelfdeHerkomst(volgendAdres))
            break;
        adres = volgendAdres;
    }
    if (uit.empty())
        return hubFout("nothing listed");
    return std::nullopt;
}

std::optional<HaalFout> HubHaler::kopGrootte(QNetworkAccessManager& nam, const QString& pad,
                                             std::optional<qint64>& uit)
{
    // A HEAD request brings the headers without the file. X-Linked-Size goes before the content
    // length, and when neither is usable uit stays empty while the call still succeeds; toets
    // decides whether an unknown size is acceptable.
    std::unique_ptr<QNetworkReply> r(nam.head(verzoek(bestandURL(pad))));
    wacht(r.get());
    if (r->error() != QNetworkReply::NoError && (m_gestopt.load() || isTransportFout(r->error())))
        return afloop(r.get());
    const int status = httpStatus(r.get());
    if (status < 200 || status > 299)
        return hubFout("size status");
    const QByteArray kop = r->rawHeader("X-Linked-Size");
    if (const auto g = grootteUitKop(kop); !kop.isEmpty() && g) {
        uit = g;
        return std::nullopt;
    }
    const QVariant lengte = r->header(QNetworkRequest::ContentLengthHeader);
    if (lengte.isValid()) {
        bool ok = false;
        const qint64 n = lengte.toLongLong(&ok);
        if (ok && n >= 0 && n <= kGrootsteGrootte) {
            uit = n;
            return std::nullopt;
        }
    }
    uit.reset();
    return std::nullopt;
}

std::optional<HaalFout> HubHaler::toets(const std::vector<HubBestand>& bestanden, std::optional<qint64> vrij) const
{
    // Unknown sizes count as 0 here. The limits in haal hold for those files while their bytes
    // come in.
    qint64 totaal = 0;
    for (const HubBestand& b : bestanden) {
        if (b.grootte && *b.grootte > m_grenzen.perBestand)
            return hubFout("a file is larger than allowed");
        totaal = somVerzadigd(totaal, b.grootte.value_or(0));
    }
    if (totaal > m_grenzen.totaal)
        return hubFout("larger in all than allowed");
    // Only a known size shows that a required file came whole.
    for (const QString& r : vereisteBestanden()) {
        const auto it = std::find_if(bestanden.begin(), bestanden.end(), [&r](const HubBestand& b) {
            // Rejoining the pieces lets "onnx//vocoder.onnx" match the required name. A required
            // file that is not listed at all passes here and is caught after the downloads.
            return veiligeStukken(b.pad).value_or(QStringList()).join(QLatin1Char('/')) == r;
        });
        if (it != bestanden.end() && !it->grootte)
            return hubFout("a required file has no size");
    }
    // The reserve must stay free on top of the files: with 300 MB listed, a reserve of 100 MB and
    // 350 MB free, the fetch is refused. ENOSPC makes soort report a full disk.
    if (vrij && somVerzadigd(totaal, m_grenzen.reserve) > *vrij)
        return bestandFout(ENOSPC, "not enough free space for the voices");
    return std::nullopt;
}

std::optional<HaalFout> HubHaler::haal(QNetworkAccessManager& nam, const QUrl& url, const Pad& doel,
                                       std::optional<qint64> grootte, qint64 hoogstens, qint64 schijf,
                                       qint64& gekregen, const std::function<void(qint64)>& ontvangen)
{
    std::error_code ec;
    // O_EXCL below fails on an existing name, so what an earlier run left must go first.
    fs::remove(m_deel, ec);
    // A fresh file: never through a link someone left at that name.
    const int fd = ::open(m_deel.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return bestandFout(errno, "cannot create download file");

    std::unique_ptr<QNetworkReply> r(nam.get(verzoek(url)));
    // Once this much is waiting, Qt stops taking more from the network, so a slow disk does not
    // make memory grow with the file.
    r->setReadBufferSize(kLeesbuffer);
    qint64 n = 0;
    // The handler's own reason for stopping. Its abort leaves just a general error on the reply,
    // so the reason is kept here and goes before that error below.
    std::optional<HaalFout> eigen;
    auto laatst = std::chrono::steady_clock::now();
    QObject::connect(r.get(), &QNetworkReply::readyRead, r.get(), [&, rp = r.get()] {
        if (eigen)
            return;
        const int status = httpStatus(rp);
        if (status < 200 || status > 299) {
            eigen = hubFout("download status");
            // Qt is still reporting the status as an error: abort once that is done.
            QMetaObject::invokeMethod(rp, &QNetworkReply::abort, Qt::QueuedConnection);
            return;
        }
        // Reads until nothing is left, and tests each chunk before writing it. With 1000 bytes
        // listed and 900 written, a chunk of 200 is refused whole and the file stays at 900.
        for (;;) {
            // Whole chunks as Qt holds them, written without a copy of our own.
            const QByteArray stuk = rp->read(kSchrijfstuk);
            const qint64 k = stuk.size();
            if (k <= 0)
                break;
            // More than listed, or than any file may be: stop before it fills the disk.
            if (grootte && n + k > *grootte) {
                eigen = hubFout("longer than listed");
                rp->abort();
                return;
            }
            if (n + k > hoogstens) {
                eigen = hubFout("longer than allowed");
                rp->abort();
                return;
            }
            if (n + k > schijf) {
                eigen = bestandFout(ENOSPC, "not enough free space for the voices");
                rp->abort();
                return;
            }
            int fout = 0;
            if (!schrijfAlles(fd, stuk.constData(), k, fout)) {
                // The write fault is kept as the cause beneath a network fault, where soort can
                // still find its errno.
                auto oorzaak = std::make_shared<HaalFout>(bestandFout(fout, "cannot write download"));
                eigen = HaalFout{HaalFout::Aard::netwerk, int(QNetworkReply::OperationCanceledError), 0,
                                 std::move(oorzaak), QStringLiteral("write failed")};
                rp->abort();
                return;
            }
            n += k;
        }
        const auto nu = std::chrono::steady_clock::now();
        // Limits progress calls to one per interval. haalNaar reports once more after each file,
        // so the last bytes are not missed.
        if (nu - laatst >= kVoortgangElke) {
            laatst = nu;
            ontvangen(n);
        }
    });
    wacht(r.get());

    gekregen = n;
    // The size the transfer should have had: the listed one, else the one the answer gave.
    std::optional<qint64> verwacht = grootte;
    if (const QVariant lengte = r->header(QNetworkRequest::ContentLengthHeader); !verwacht && lengte.isValid())
        verwacht = lengte.toLongLong();
    std::optional<HaalFout> fout;
    // close can still report a write that failed late. This fault stands unless a test below finds
    // a cause of its own.
    if (::close(fd) != 0)
        fout = bestandFout(errno, "cannot finish download");
    // From the most certain cause to the least: our stop, the handler's reason, a connection
    // closed before the expected length, other transport errors, the status, and last a length
    // other than listed. Moving the transport test up would turn a cut-off download into a plain
    // network fault.
    if (m_gestopt.load())
        fout = afloop(r.get());
    else if (eigen)
        fout = eigen;
    else if (r->error() == QNetworkReply::RemoteHostClosedError && verwacht && n < *verwacht)
        fout = HaalFout{HaalFout::Aard::afgekapt, int(r->error()), 0, nullptr, QStringLiteral("cut off")};
    else if (r->error() != QNetworkReply::NoError && isTransportFout(r->error()))
        fout = afloop(r.get());
    else if (const int status = httpStatus(r.get()); status < 200 || status > 299)
        fout = hubFout("download status");
    else if (r->error() != QNetworkReply::NoError)
        fout = hubFout("download failed");
    else if (grootte && n != *grootte)
        fout = hubFout("shorter than listed");
    if (!fout) {
        // rename cannot replace a directory with a file, so whatever stands at the target goes
        // first.
        fs::remove_all(doel, ec);
        if (ec)
            fout = bestandFout(ec, "cannot clear target");
        else if (::rename(m_deel.c_str(), doel.c_str()) != 0)
            fout = bestandFout(errno, "cannot move download into place");
    }
    if (fout)
        fs::remove(m_deel, ec);
    return fout;
}

std::optional<HaalFout> HubHaler::haalAlles(const QString& mapTekst, const Voortgang& voortgang)
{
    // Taken before the folder is examined: a fetch that had to wait then sees what the previous
    // one put in place and can end without any request.
    const HaalBeurt beurt(m_gestopt);
    if (!beurt.heeft())
        return HaalFout{HaalFout::Aard::geannuleerd, 0, 0, nullptr, QStringLiteral("cancelled")};
    const Pad map = mapPad(mapTekst);
    std::error_code ec;
    fs::create_directories(map, ec);
    if (ec)
        return bestandFout(ec, "cannot create voice folder");
    if (alleVereist(map))
        return std::nullopt;

    const Pad ouder = map.parent_path();
    const Naast naast = naastVan(map);
    const Pad& staging = naast.staging;
    const Pad& oud = naast.oud;
    // The transfer goes to a name outside staging, so a half-written file cannot pass for a
    // finished one.
    m_deel = naast.deel;

    // Leftovers of an earlier run would pass the test of the required files.
    fs::remove_all(staging, ec);
    if (ec)
        return bestandFout(ec, "cannot clear staging folder");

    // Belongs to this thread and gives annuleer a place to post its abort. Declared before the
    // network manager, it outlives it.
    QObject anker;
    {
        std::lock_guard slot(m_slot);
        m_anker = &anker;
    }
    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    std::optional<HaalFout> fout = haalNaar(nam, staging, ouder, voortgang);
    if (!fout)
        fout = zetOp(staging, map, oud);
    if (fout) {
        fs::remove_all(staging, ec);
        fs::remove(m_deel, ec);
    }
    {
        std::lock_guard slot(m_slot);
        // Cleared under the lock while the anchor still exists; after this annuleer has nothing
        // left to post to.
        m_anker = nullptr;
    }
    return fout;
}

std::optional<HaalFout> HubHaler::haalNaar(QNetworkAccessManager& nam, const Pad& staging, const Pad& ouder,
                                           const Voortgang& voortgang)
{
    std::error_code ec;
    const auto gestopt = [&] { return m_gestopt.load(); };
    const HaalFout gestoptFout{HaalFout::Aard::geannuleerd, 0, 0, nullptr, QStringLiteral("cancelled")};
    if (gestopt())
        return gestoptFout;
    std::vector<HubBestand> bestanden;
    if (auto f = lijst(nam, bestanden))
        return f;
    for (HubBestand& b : bestanden) {
        if (b.grootte)
            continue;
        if (gestopt())
            return gestoptFout;
        // Writes the size straight into the list entry, so the tests and totals below count it.
        if (auto f = kopGrootte(nam, b.pad, b.grootte))
            return f;
    }
    // Measured at the parent, where staging and the part file are written.
    const std::optional<qint64> vrij = m_grenzen.vrij ? m_grenzen.vrij(QFile::decodeName(ouder.c_str())) : std::nullopt;
    if (auto f = toets(bestanden, vrij))
        return f;
    qint64 totaal = 0;
    for (const HubBestand& b : bestanden)
        totaal = somVerzadigd(totaal, b.grootte.value_or(0));
    voortgang(0, totaal);
    // Files of unknown size share the free space beyond the listed ones and the reserve.
    qint64 onbekendRuimte = vrij ? std::max<qint64>(0, *vrij - somVerzadigd(totaal, m_grenzen.reserve))
                                 : std::numeric_limits<qint64>::max();

    qint64 gedaan = 0;
    // What really came, files of unknown size included: the bound in all holds for it.
    qint64 binnen = 0;
    for (const HubBestand& b : bestanden) {
        if (gestopt())
            return gestoptFout;
        Pad doel = staging;
        // The same splitting that approved the path builds it here, so no piece reaches the disk
        // untested.
        const QStringList stukken = veiligeStukken(b.pad).value_or(QStringList());
        for (const QString& stuk : stukken)
            doel /= QFile::encodeName(stuk).toStdString();
        fs::create_directories(doel.parent_path(), ec);
        if (ec)
            return bestandFout(ec, "cannot create folder in staging");
        const qint64 basis = gedaan;
        // The smaller of the limit per file and what is left of the limit in all: with 500 MB in
        // all, 450 received and 200 per file, this one may bring 50. It also bounds files whose
        // size nobody gave.
        const qint64 hoogstens = std::min(m_grenzen.perBestand, std::max<qint64>(0, m_grenzen.totaal - binnen));
        qint64 gekregen = 0;
        // Files of known size need no bound here, as toets has already set them against the free
        // space.
        const qint64 schijf = b.grootte ? std::numeric_limits<qint64>::max() : onbekendRuimte;
        if (auto f = haal(nam, bestandURL(b.pad), doel, b.grootte, hoogstens, schijf, gekregen,
                          [&](qint64 r) { voortgang(somVerzadigd(basis, r), totaal); }))
            return f;
        if (!b.grootte)
            onbekendRuimte -= gekregen;
        binnen = somVerzadigd(binnen, gekregen);
        // Adds the listed size, not the received one, so that the progress ends at totaal; binnen
        // above counts the real bytes for the limit.
        gedaan = somVerzadigd(gedaan, b.grootte.value_or(0));
        voortgang(gedaan, totaal);
    }
    if (gestopt())
        return gestoptFout;
    if (!alleVereist(staging))
        return hubFout("a required file is not listed");
    return std::nullopt;
}

std::optional<HaalFout> HubHaler::zetOp(const Pad& staging, const Pad& map, const Pad& oud)
{
    std::error_code ec;
    // The swap: the old folder steps aside and comes back if the new one cannot move in.
    fs::remove_all(oud, ec);
    if (ec)
        return bestandFout(ec, "cannot clear old voice folder");
    // Looks at the name itself, so a link there is moved aside as a link and its target stays
    // untouched.
    const bool hadMap = fs::symlink_status(map, ec).type() != fs::file_type::not_found;
    if (hadMap && ::rename(map.c_str(), oud.c_str()) != 0)
        return bestandFout(errno, "cannot move voice folder aside");
    if (::rename(staging.c_str(), map.c_str()) != 0) {
        // Saved first, as the rename that puts the old folder back may change errno.
        const int fout = errno;
        if (hadMap)
            ::rename(oud.c_str(), map.c_str());
        return bestandFout(fout, "cannot move voices into place");
    }
    // The new voices are in place by now, so a failure to delete the old folder is no fault of the
    // fetch. ruimOp or the next swap tries again.
    fs::remove_all(oud, ec);
    return std::nullopt;
}
