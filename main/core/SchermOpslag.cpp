#include "core/SchermOpslag.h"
#include "platform/Schrijfplek.h"

#include "core/WebOpslag.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Leesplek.h"
#include "platform/Meld.h"
#include "texts/Teksten.h"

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

// The web screen's database is read up to one row past what the store takes.
static_assert(WebOpslag::maxRijen == maxSleutels);

namespace {

// What the start mark holds: the failed starts in a row before the one that
// wrote it, those the store can have ended and the others, and how far that one came.
struct Merk {
    int telling = 0;
    int anders = 0;
    Fase fase = Fase::opslag;
};

struct Stand {
    std::optional<QMap<QString, QString>> kopie;
    QMap<QString, std::optional<QString>> wachtend;
    std::optional<bool> modusVoorTest;
    bool vorigeStartMislukt = false;
    // This start's mark; none without one.
    std::optional<Merk> merk;
    std::optional<Opzij> opzij;
    bool bewaard = false;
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

QByteArray naarBytes(const QMap<QString, QString>& map)
{
    QJsonObject o;
    for (auto it = map.begin(); it != map.end(); ++it)
        o.insert(it.key(), it.value());
    // QJsonObject keeps its keys sorted, so the file is too.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Whether the next start takes it: no store is written that would be set aside.
bool binnenGrens(const QMap<QString, QString>& map, const QByteArray& bytes)
{
    return map.size() <= maxSleutels && bytes.size() <= maxBestand;
}

// The web screen's storage as the store takes it over: none of it when the
// program could not keep working with it, as a source that cannot be read.
QMap<QString, QString> overTeNemen(QMap<QString, QString> bron)
{
    if (std::optional<QMap<QString, QString>> genomen = bruikbaar(std::move(bron), true))
        return *genomen;
    Meld::schrijf(QStringLiteral("[opslag] opslag van het webscherm te groot om over te nemen"));
    return {};
}

void schrijfBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    geefBeurt([plek = pad(), bytes] { schrijfBestand(plek, bytes); });
}

// Serialises here, on the main thread, so the writer gets a snapshot of this change.
void schrijf(const QMap<QString, QString>& map)
{
    schrijfBytes(naarBytes(map));
}

const char* faseNaam(Fase fase)
{
    switch (fase) {
    case Fase::opslag:
        return "opslag";
    case Fase::venster:
        return "venster";
    case Fase::scherm:
        return "scherm";
    }
    return "opslag";
}

void schrijfMerk(const Merk& merk)
{
    // Failing to leave the mark costs only the guard.
    Schrijfplek::schrijfHeel(startMerkPad(), QByteArray::number(merk.telling + 1) + ' ' + QByteArray::number(merk.anders)
                                                 + ' ' + faseNaam(merk.fase));
}

// The mark the last start left; none without one. The mark holds the count
// with that start, the others and the stage; earlier builds left the count
// alone, or nothing, which stands for one start that read the store.
std::optional<Merk> leesMerk()
{
    const QFileInfo merk(startMerkPad());
    if (!merk.exists() && !merk.isSymLink())
        return std::nullopt;
    const Leesplek::Bestand bestand = Leesplek::leesBestand(startMerkPad(), 64);
    const QList<QByteArray> delen = bestand.inhoud.simplified().split(' ');
    Merk uit;
    bool getal = false;
    const int telling = delen.value(0).toInt(&getal);
    uit.telling = getal && telling >= 1 ? telling - 1 : 0;
    const int anders = delen.value(1).toInt(&getal);
    uit.anders = getal && anders >= 0 ? std::min(anders, 1'000) : 0;
    for (const Fase f : {Fase::venster, Fase::scherm})
        if (delen.value(2) == faseNaam(f))
            uit.fase = f;
    uit.telling = std::min(uit.telling, 1'000);
    return uit;
}

// The notice of a store set aside, kept until a start has shown it.
void bewaarMelding(const Opzij& opzij)
{
    const QJsonObject o{{QStringLiteral("reden"), opzij.reden == Opzij::Reden::startsMislukt
                                                      ? QStringLiteral("starts")
                                                      : QStringLiteral("onbruikbaar")},
                        {QStringLiteral("kopie"), opzij.kopie}};
    Schrijfplek::schrijfHeel(opzijMeldingPad(), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<Opzij> wachtendeMelding()
{
    const Leesplek::Bestand bestand = Leesplek::leesBestand(opzijMeldingPad(), 64 * 1024);
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(bestand.inhoud).object();
    const QJsonValue reden = o.value(QStringLiteral("reden"));
    const QJsonValue kopie = o.value(QStringLiteral("kopie"));
    if (!reden.isString() || !kopie.isString())
        return std::nullopt;
    return Opzij{reden.toString() == QLatin1String("starts") ? Opzij::Reden::startsMislukt : Opzij::Reden::onbruikbaar,
                 kopie.toString()};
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
// an earlier corrupt copy with the same stamp gets a numbered neighbour. The
// copy's path; empty when the move failed, none when there was no store.
std::optional<QString> zetOpzij()
{
    const QString plek = pad();
    const QFileInfo info(plek);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    const QString stempel = QLocale::c().toString(QDateTime::currentDateTime(), u"yyyyMMdd-HHmmss");
    const QString basis = info.absolutePath() + QStringLiteral("/scherm-opslag.corrupt-") + stempel;
    for (int n = 1; n <= 100; ++n) {
        // tekst-vrij: a file name, not shown
        const QString doel = basis + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n))
            + QStringLiteral(".json");
        const QFileInfo bezet(doel);
        if (bezet.exists() || bezet.isSymLink())
            continue;
        // A failed move is left be: the next write replaces the file.
        if (!QDir().rename(plek, doel))
            break;
        Meld::schrijf(QStringLiteral("[opslag] onbruikbare opslag opzij gezet als %1").arg(QFileInfo(doel).fileName()));
        return doel;
    }
    Meld::schrijf(QStringLiteral("[opslag] onbruikbare opslag kon niet opzij worden gezet"));
    return QString();
}

bool draaitOnderOrigineleId()
{
    const QJsonValue id = Bundel::info(QStringLiteral("CFBundleIdentifier"));
    return id.isString() && id.toString() == Bundel::origineleBundelId();
}

} // namespace

std::optional<QMap<QString, QString>> leesInhoud(const QByteArray& inhoud)
{
    if (inhoud.size() > maxBestand)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(inhoud);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    if (o.size() > maxSleutels) {
        Meld::schrijf(QStringLiteral("[opslag] meer dan %1 sleutels").arg(maxSleutels));
        return std::nullopt;
    }
    QMap<QString, QString> uit;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        uit.insert(it.key(), it.value().toString());
    }
    return bruikbaar(std::move(uit), false);
}

std::optional<QMap<QString, QString>> bruikbaar(QMap<QString, QString> map, bool import)
{
    for (auto it = map.begin(); it != map.end();) {
        if (it.value().size() > maxWaarde) {
            Meld::schrijf(QStringLiteral("[opslag] te lange waarde weggelaten: ") + it.key().left(64));
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    const qsizetype sleutels = import ? maxSleutels / 2 : maxSleutels;
    const qint64 bytes = import ? maxBestand / 2 : maxBestand;
    if (map.size() > sleutels || naarBytes(map).size() > bytes)
        return std::nullopt;
    return map;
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
    const bool startsMislukt = std::exchange(s.vorigeStartMislukt, false);
    // A notice an earlier start could not show comes now.
    if (!s.opzij)
        s.opzij = wachtendeMelding();
    if (auto gelezen = startsMislukt ? std::nullopt : leesBestand()) {
        s.kopie = std::move(gelezen);
        return *s.kopie;
    }
    // The move happens before any write is queued, so the unusable file is never overwritten.
    const std::optional<QString> kopie = zetOpzij();
    if (kopie) {
        s.opzij = Opzij{startsMislukt ? Opzij::Reden::startsMislukt : Opzij::Reden::onbruikbaar, *kopie};
        bewaarMelding(*s.opzij);
        // The starts that failed were with the store now gone; this one is the first with the new.
        if (s.merk && (s.merk->telling > 0 || s.merk->anders > 0)) {
            s.merk = Merk{0, 0, s.merk->fase};
            schrijfMerk(*s.merk);
        }
    }
    QMap<QString, QString> map;
    // The web screen's copy of the keys holds what ended those starts as likely
    // as the store did: after them the screen starts from its defaults.
    if (!(kopie && startsMislukt)) {
        // The mirror of the web screen's keys is the newest source; WebKit's storage
        // is what installs before the mirror left behind.
        map = overTeNemen(WebOpslag::leesSpiegel());
        if (map.isEmpty())
            map = overTeNemen(WebOpslag::lees());
        // Storage left behind by the earlier bundle identifier, read through a copy.
        if (map.isEmpty() && !draaitOnderOrigineleId())
            map = overTeNemen(WebOpslag::leesKopie(Bundel::origineleBundelId()));
    }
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
    const QByteArray bytes = naarBytes(map);
    // The rule the next start reads it by: a value it would leave out is not kept either.
    if (!binnenGrens(map, bytes) || (waarde && waarde->size() > maxWaarde)) {
        // Kept, it would cost the next start every choice: this one change is what is lost, and the screen says so.
        Meld::schrijf(QStringLiteral("[opslag] wijziging niet bewaard, de opslag werd te groot: ") + sleutel.left(64));
        Schrijfplek::meldEigenFout(pad(), {Teksten::tekst("app.opslagTeGroot")}, schrijfOpnieuw);
        return;
    }
    stand().kopie = map;
    schrijfBytes(bytes);
}

QString startMerkPad()
{
    return Instellingen::map() + QStringLiteral("/scherm-opslag.start");
}

QString opzijMeldingPad()
{
    return Instellingen::map() + QStringLiteral("/scherm-opslag.opzij");
}

void markeerStart()
{
    if (!nativeModus())
        return;
    Stand& s = stand();
    s.bewaard = false;
    Merk nieuw;
    if (const std::optional<Merk> vorig = leesMerk()) {
        // The start that left the mark ended before its first frame; where it
        // ended says whether the store can have ended it.
        const bool doorOpslag = vorig->fase != Fase::venster;
        nieuw.telling = vorig->telling + (doorOpslag ? 1 : 0);
        nieuw.anders = vorig->anders + (doorOpslag ? 0 : 1);
        Meld::schrijf(QStringLiteral("[opslag] de vorige start kwam niet tot zijn eerste beeld (fase %1)")
                          .arg(QLatin1String(faseNaam(vorig->fase))));
        if (nieuw.telling >= maxMislukteStarts) {
            Meld::schrijf(QStringLiteral("[opslag] %1 starts op rij kwamen niet tot hun eerste beeld: opslag opzij gezet")
                              .arg(nieuw.telling));
            s.vorigeStartMislukt = true;
            nieuw = Merk{};
        } else if (nieuw.telling + nieuw.anders >= maxMislukteStarts && nieuw.anders > 0) {
            // As many failed starts as would set it aside, but not all can be the store's.
            s.bewaard = true;
        }
    }
    s.merk = nieuw;
    schrijfMerk(nieuw);
}

void zetFase(Fase fase)
{
    Stand& s = stand();
    if (!s.merk || s.merk->fase == fase)
        return;
    s.merk->fase = fase;
    schrijfMerk(*s.merk);
}

void startGelukt()
{
    stand().vorigeStartMislukt = false;
    stand().merk.reset();
    QFile::remove(startMerkPad());
}

void eersteBeeld()
{
    startGelukt();
    QFile::remove(opzijMeldingPad());
}

bool bewaardNaStarts()
{
    return stand().bewaard;
}

std::optional<Opzij> opzijGezet()
{
    return stand().opzij;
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
    stand().opzij.reset();
    stand().bewaard = false;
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
