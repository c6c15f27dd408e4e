#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;

// The kinds of failure the operator is told about.
enum class StemFout { geenInternet, schijfVol, afgekapt, mislukt };

// Why a voice fetch failed, kept as the cause was, so its kind can be told afterwards.
struct HaalFout {
    enum class Aard {
        hub,         // an answer of the hub that cannot be used
        netwerk,     // the transfer failed; `netwerk` holds the QNetworkReply::NetworkError
        bestand,     // a file operation failed; `posix` holds its errno
        json,        // the listing is not JSON
        geannuleerd, // we stopped it
        afgekapt,    // the hub closed a transfer before the size it gave
    };
    Aard aard = Aard::hub;
    int netwerk = 0;
    int posix = 0;
    // The failure that caused this one (a transfer we aborted because a write failed).
    std::shared_ptr<const HaalFout> onder;
    QString uitleg;
};

// The kind of a failure; a wrapped cause counts when it is no internet or a full disk.
StemFout soort(const HaalFout& fout);

// One file of the hub's listing.
struct HubBestand {
    QString pad;
    std::optional<qint64> grootte;
};

// Fetches every file of the pinned voice repository into a staging folder beside
// the voice folder, then puts it in place of the voice folder. One object per fetch.
// What a hub may ask of the disk is bounded: a number of files, a size per file
// and in all, and the free space, looked at before the first byte: the listed
// sizes must fit in it with the reserve to spare, and files of unknown size
// share what is left, each stopped as its bytes arrive once it would take more.
class HubHaler {
public:
    // Done and total bytes; may be called from the fetching thread.
    using Voortgang = std::function<void(qint64 gedaan, std::optional<qint64> totaal)>;

    struct Grenzen {
        int bestanden = 1000;
        qint64 perBestand = qint64(1) << 30;
        qint64 totaal = qint64(2) << 30;
        // Bytes free for a folder; none when the system cannot tell. The volume's by default.
        std::function<std::optional<qint64>(const QString& map)> vrij = vrijOpSchijf;
        // What the voices leave free of it: the disk is never filled to the brim.
        qint64 reserve = qint64(64) << 20;
    };

    explicit HubHaler(QUrl basis = QUrl(hubBasis()));
    HubHaler(QUrl basis, Grenzen grenzen);
    HubHaler(const HubHaler&) = delete;
    HubHaler& operator=(const HubHaler&) = delete;
    ~HubHaler();

    // Blocks until the fetch into `map` has ended; empty when it worked. Runs on
    // a thread of its own with no event loop of its own, never the main thread.
    std::optional<HaalFout> haalAlles(const QString& map, const Voortgang& voortgang);
    // From any thread: the fetch stops, clears its staging folder and ends as geannuleerd.
    void annuleer();
    bool geannuleerd() const { return m_gestopt.load(); }

    // The public hub, without a trailing slash.
    static QString hubBasis();
    static const QStringList& vereisteBestanden();
    QUrl bestandURL(const QString& pad) const;

    // The address of the next page in a Link header, as written there.
    static std::optional<QString> volgendeLink(const std::optional<QString>& kop);
    // One page of the listing: its files go into `uit`; a page that cannot be
    // used (no JSON list, an entry no object, an unsafe path) is a failure.
    static std::optional<HaalFout> leesLijstPagina(const QByteArray& pagina, std::vector<HubBestand>& uit);
    // A size as a header gives it: sign and digits only, within 0…2^53.
    static std::optional<qint64> grootteUitKop(const QByteArray& kop);
    // A size as the listing gives it: a finite number within 0…2^53, a fraction cut off.
    static std::optional<qint64> grootteUitJson(const QJsonValue& v);
    // a + b, held at the largest value instead of wrapping.
    static qint64 somVerzadigd(qint64 a, qint64 b);
    static std::optional<qint64> vrijOpSchijf(const QString& map);
    // What a fetch that was killed left beside the voice folder goes; a voice
    // folder moved aside mid-swap comes back. Does nothing while a fetch runs.
    // From any thread.
    static void ruimOp(const QString& map);

private:
    using Pad = std::filesystem::path;

    // Every listed file into staging, within the bounds, with progress.
    std::optional<HaalFout> haalNaar(QNetworkAccessManager& nam, const Pad& staging, const Pad& ouder,
                                     const Voortgang& voortgang);
    // The old folder steps aside for staging and comes back if staging cannot move in.
    static std::optional<HaalFout> zetOp(const Pad& staging, const Pad& map, const Pad& oud);
    std::optional<HaalFout> lijst(QNetworkAccessManager& nam, std::vector<HubBestand>& uit);
    std::optional<HaalFout> kopGrootte(QNetworkAccessManager& nam, const QString& pad, std::optional<qint64>& uit);
    // At most `hoogstens` bytes are taken; `gekregen` is what came.
    // More than `schijf` bytes ends it as a full disk would.
    std::optional<HaalFout> haal(QNetworkAccessManager& nam, const QUrl& url, const Pad& doel,
                                 std::optional<qint64> grootte, qint64 hoogstens, qint64 schijf, qint64& gekregen,
                                 const std::function<void(qint64)>& ontvangen);
    // The listed files against the bounds and the free space, before anything is fetched.
    std::optional<HaalFout> toets(const std::vector<HubBestand>& bestanden, std::optional<qint64> vrij) const;
    // Runs a reply to its end in a loop of this thread; a cancel aborts it.
    void wacht(QNetworkReply* r);
    QNetworkRequest verzoek(const QUrl& url) const;
    HaalFout afloop(QNetworkReply* r) const;
    bool zelfdeHerkomst(const QUrl& url) const;

    const QUrl m_basis;
    const QString m_basisTekst;
    const Grenzen m_grenzen;
    std::atomic<bool> m_gestopt{false};
    std::mutex m_slot;
    QObject* m_anker = nullptr;     // guarded by m_slot; lives in the fetching thread
    QNetworkReply* m_lopend = nullptr; // fetching thread only
    Pad m_deel;                     // the file a download streams into
};
