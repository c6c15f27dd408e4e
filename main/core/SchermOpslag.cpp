#include "core/SchermOpslag.h"
#include "platform/Schrijfplek.h"

#include "core/WebOpslag.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Leesplek.h"
#include "platform/Meld.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

namespace SchermOpslag {

namespace {

struct Stand {
    std::optional<QMap<QString, QString>> kopie;
    QMap<QString, std::optional<QString>> wachtend;
    std::optional<bool> modusVoorTest;
    bool vorigeStartMislukt = false;
};

Stand& stand()
{
    static Stand s;
    return s;
}

bool nativeModus()
{
    const Stand& s = stand();
    return s.modusVoorTest ? *s.modusVoorTest : Bundel::overstapAan();
}

// One worker thread, so the writes reach the disk in the order of the changes
// and the last change wins. At exit its destructor lets the queued writes finish.
struct Schrijver {
    QThreadPool pool;
    Schrijver()
    {
        pool.setObjectName(QStringLiteral("scherm-opslag"));
        pool.setMaxThreadCount(1);
    }
};

QThreadPool& wachtrij()
{
    static Schrijver s;
    return s.pool;
}

// Turns given to the writer and not finished yet, for tests to see where it stands.
std::atomic<int> g_open{0};

void geefBeurt(std::function<void()> werk)
{
    ++g_open;
    wachtrij().start([werk = std::move(werk)] {
        werk();
        --g_open;
    });
}

void schrijf(const QMap<QString, QString>& map);

// Main thread: the store as it is now, written again after a failed save.
void schrijfOpnieuw()
{
    if (nativeModus() && stand().kopie)
        schrijf(*stand().kopie);
}

// Runs on the writer. A crash or a full disk leaves the previous store whole,
// and the main screen says so until a save goes through.
void schrijfBestand(const QString& plek, const QByteArray& bytes)
{
    Schrijfplek::schrijfEigen(plek, bytes, schrijfOpnieuw);
}

// Serialises here, on the main thread, so the writer gets a snapshot of this change.
void schrijf(const QMap<QString, QString>& map)
{
    QJsonObject o;
    for (auto it = map.begin(); it != map.end(); ++it)
        o.insert(it.key(), it.value());
    // QJsonObject keeps its keys sorted, so the file is too.
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (bytes.isEmpty())
        return;
    geefBeurt([plek = pad(), bytes] { schrijfBestand(plek, bytes); });
}

// The file when it holds one object of texts only; none for anything else.
std::optional<QMap<QString, QString>> leesBestand()
{
    // A regular file within the bound only: a pipe in its place would hold the start for good.
    const Leesplek::Bestand bestand = Leesplek::leesBestand(pad(), maxBestand);
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return std::nullopt;
    return leesInhoud(bestand.inhoud);
}

// Keeps an unusable store to look at later. Moved, never copied or overwritten:
// an earlier corrupt copy with the same stamp gets a numbered neighbour.
void zetOpzij()
{
    const QString plek = pad();
    const QFileInfo info(plek);
    if (!info.exists() && !info.isSymLink())
        return;
    const QString stempel = QLocale::c().toString(QDateTime::currentDateTime(), u"yyyyMMdd-HHmmss");
    const QString basis = info.absolutePath() + QStringLiteral("/scherm-opslag.corrupt-") + stempel;
    for (int n = 1; n <= 100; ++n) {
        const QString doel = basis + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n))
            + QStringLiteral(".json");
        const QFileInfo bezet(doel);
        if (bezet.exists() || bezet.isSymLink())
            continue;
        // A failed move is left be: the next write replaces the file.
        if (QDir().rename(plek, doel))
            Meld::schrijf(QStringLiteral("[opslag] onbruikbare opslag opzij gezet als %1")
                              .arg(QFileInfo(doel).fileName()));
        return;
    }
}

bool draaitOnderOrigineleId()
{
    const QJsonValue id = Bundel::info(QStringLiteral("CFBundleIdentifier"));
    return id.isString() && id.toString() == Bundel::origineleBundelId();
}

} // namespace

std::optional<QMap<QString, QString>> leesInhoud(const QByteArray& inhoud)
{
    const QJsonDocument doc = QJsonDocument::fromJson(inhoud);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    QMap<QString, QString> uit;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        QString waarde = it.value().toString();
        if (waarde.size() > maxWaarde) {
            Meld::schrijf(QStringLiteral("[opslag] te lange waarde weggelaten: ") + it.key().left(64));
            continue;
        }
        uit.insert(it.key(), std::move(waarde));
    }
    return uit;
}

QString pad()
{
    return Instellingen::map() + QStringLiteral("/scherm-opslag.json");
}

QMap<QString, QString> laad()
{
    if (!nativeModus())
        return WebOpslag::leesSpiegel();
    Stand& s = stand();
    if (s.kopie)
        return *s.kopie;
    if (auto gelezen = std::exchange(s.vorigeStartMislukt, false) ? std::nullopt : leesBestand()) {
        s.kopie = std::move(gelezen);
        return *s.kopie;
    }
    // The move happens before any write is queued, so the unusable file is never overwritten.
    zetOpzij();
    // The mirror of the web screen's keys is the newest source; WebKit's storage
    // is what installs before the mirror left behind.
    QMap<QString, QString> map = WebOpslag::leesSpiegel();
    if (map.isEmpty())
        map = WebOpslag::lees();
    // Storage left behind by the earlier bundle identifier, read through a copy.
    if (map.isEmpty() && !draaitOnderOrigineleId())
        map = WebOpslag::leesKopie(Bundel::origineleBundelId());
    s.kopie = map;
    schrijf(map);
    return map;
}

void zet(const QString& sleutel, const std::optional<QString>& waarde)
{
    if (!nativeModus()) {
        // The web screen is in charge and may not be loaded now; a change
        // dropped here would reach no storage, so it waits for the web screen.
        stand().wachtend.insert(sleutel, waarde);
        return;
    }
    QMap<QString, QString> map = laad();
    if (waarde)
        map.insert(sleutel, *waarde);
    else
        map.remove(sleutel);
    stand().kopie = map;
    schrijf(map);
}

QString startMerkPad()
{
    return Instellingen::map() + QStringLiteral("/scherm-opslag.start");
}

void markeerStart()
{
    if (!nativeModus())
        return;
    const QFileInfo merk(startMerkPad());
    if (merk.exists() || merk.isSymLink()) {
        Meld::schrijf(QStringLiteral("[opslag] de vorige start kwam niet tot zijn eerste beeld: opslag opzij gezet"));
        stand().vorigeStartMislukt = true;
    }
    // Failing to leave the mark costs only the guard.
    Schrijfplek::schrijfHeel(startMerkPad(), QByteArray());
}

void startGelukt()
{
    stand().vorigeStartMislukt = false;
    QFile::remove(startMerkPad());
}

void bewaarNu()
{
    QSemaphore klaar;
    geefBeurt([&klaar] { klaar.release(); });
    klaar.acquire();
}

QMap<QString, std::optional<QString>> wachtend()
{
    return stand().wachtend;
}

void wisWachtend()
{
    stand().wachtend.clear();
}

void vergeetVoorTest()
{
    bewaarNu();
    stand().kopie.reset();
}

void zetModusVoorTest(bool native)
{
    stand().modusVoorTest = native;
}

void opWachtrijVoorTest(std::function<void()> functie)
{
    geefBeurt(std::move(functie));
}

int openBeurtenVoorTest()
{
    return g_open.load();
}

} // namespace SchermOpslag
