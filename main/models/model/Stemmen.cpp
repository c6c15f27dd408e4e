/*
 * Keeps the folder with the voice files and its state in `stand`: looks whether the files are
 * there, fetches them, withdraws a fetch and moves the folder to the trash. Disk scans run on the
 * thread pool and each fetch on a thread of its own; both send their results to the main thread,
 * where `stand` is changed. Each fetch carries the value m_ronde had when it was asked for, and a
 * report from an older round is dropped. m_taak is the current fetch, m_vorige the withdrawn one
 * the next must wait for, and m_lopend holds the started ones until their threads end.
 */
#include "models/model/Stemmen.h"

#include "platform/Prullenbak.h"
#include "texts/Maten.h"
#include "texts/Teksten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The size aanTekst() names beforehand; it is a fixed figure, not a measured one.
constexpr int kAangekondigdMB = 385;
constexpr double kBytesPerMB = 1048576.0;

// Adds the sizes of all files below the folder to `totaal`, which the caller sets to its starting
// value. What cannot be opened or read is left out without an error.
void telMap(const fs::path& map, qint64& totaal)
{
    std::error_code ec;
    fs::directory_iterator it(map, ec);
    if (ec)
        return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return;
        const fs::path pad = it->path();
        struct stat st {};
        // lstat looks at a link itself, so links are skipped and a link to a parent folder cannot
        // make the recursion endless.
        if (::lstat(pad.c_str(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            continue;
        if (S_ISDIR(st.st_mode))
            telMap(pad, totaal);
        else
            totaal = HubHaler::somVerzadigd(totaal, qint64(st.st_size));
    }
}

// The folder counts as complete when every required file exists; their contents are not looked at.
// One missing file, or one that cannot be checked, makes the whole absent.
Stemmen::Stand kijkNaarMap(const QString& map)
{
    const fs::path basis(QFile::encodeName(map).toStdString());
    for (const QString& r : Stemmen::vereisteBestanden()) {
        std::error_code ec;
        if (!fs::exists(basis / QFile::encodeName(r).toStdString(), ec))
            return Stemmen::Stand::afwezig();
    }
    qint64 bytes = 0;
    Stemmen::mapGrootte(map, bytes);
    return Stemmen::Stand::klaar(bytes);
}

// The home folder of a user by name; empty when there is no such user.
QString thuisVan(const QString& gebruiker)
{
    const QByteArray naam = gebruiker.toLocal8Bit();
    long grootte = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fixed size.
    std::vector<char> buffer(size_t(grootte > 0 ? grootte : 16384));
    passwd pw{};
    passwd* gevonden = nullptr;
    // An unknown user is no error to getpwnam_r: it returns 0 and leaves the result null, so both
    // are tested. The strings of the entry lie in `buffer` and must be converted before it goes.
    if (::getpwnam_r(naam.constData(), &pw, buffer.data(), buffer.size(), &gevonden) != 0 || !gevonden)
        return {};
    return QFile::decodeName(gevonden->pw_dir);
}

// Runs on the main thread later, when the application is still there.
template <class F>
void opHoofddraad(F&& f)
{
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace

// One request's fetch: its fetcher and the thread it runs on.
class Stemmen::Ophaling {
public:
    explicit Ophaling(const QUrl& hub)
        : haler(hub)
    {
    }
    // The thread works on `haler` through a bare pointer, so it must have ended before the members
    // go. Cancelling first keeps the wait short.
    ~Ophaling()
    {
        if (draad) {
            haler.annuleer();
            draad->wait();
            delete draad;
        }
    }

    void annuleer()
    {
        // The flag serves a fetch that is still waiting its turn: begin() reads it and starts no
        // thread.
        geannuleerd = true;
        haler.annuleer();
    }
    // Runs `f` once this fetch has ended (at once when it has).
    void naEinde(std::function<void()> f)
    {
        if (geeindigd)
            f();
        else
            wachtenden.push_back(std::move(f));
    }
    void einde()
    {
        // The flag is set first and the list is emptied before the calls, so a function that calls
        // naEinde() again runs at once and does not change the list being walked.
        geeindigd = true;
        for (auto& f : std::exchange(wachtenden, {}))
            f();
    }

    HubHaler haler;
    QThread* draad = nullptr;
    bool geannuleerd = false;
    bool geeindigd = false;
    std::vector<std::function<void()>> wachtenden;
};

Stemmen::Stemmen(QUrl hub, QObject* ouder)
    : EigenModel(ouder)
    , m_hub(std::move(hub))
{
}

Stemmen::~Stemmen()
{
    // All are cancelled before the first is waited for, so they wind down side by side and not one
    // after another.
    for (const auto& taak : m_lopend)
        taak->annuleer();
    // Each fetch waits for its thread as it goes.
    m_lopend.clear();
    m_taak.reset();
    m_vorige.reset();
}

void Stemmen::start()
{
    const Stand& nu = stand.ongevolgd();
    if (nu.soort == Stand::Soort::bezig)
        return;
    // A failure of a fetch the user asked for stays visible; a look at the disk must not replace
    // it.
    if (nu.soort == Stand::Soort::fout && gevraagd.ongevolgd())
        return;
    const QString map = stemmenMap();
    QPointer<Stemmen> zelf(this);
    QThreadPool::globalInstance()->start([map, zelf] {
        // A fetch that was killed left its pieces beside the folder, hidden: they go now, not at the next fetch.
        HubHaler::ruimOp(map);
        Stand uit = kijkNaarMap(map);
        opHoofddraad([zelf, uit] {
            if (!zelf)
                return;
            // Tested again because a fetch may have started or failed while the disk was being
            // read; its state is newer than this result.
            const Stand& nu = zelf->stand.ongevolgd();
            if (nu.soort == Stand::Soort::bezig || (nu.soort == Stand::Soort::fout && zelf->gevraagd.ongevolgd()))
                return;
            zelf->stand.zet(uit);
        });
    });
}

// Starts a fetch and runs `naKlaar` once it succeeds. Called during a running fetch it starts
// nothing and only replaces the function to run at the end.
void Stemmen::controleer(std::function<void()> naKlaar)
{
    m_naKlaar = std::move(naKlaar);
    gevraagd.zet(true);
    if (stand.ongevolgd().soort == Stand::Soort::bezig)
        return;
    stand.zet(Stand::bezig(0, std::nullopt));
    const qint64 mijnRonde = ++m_ronde;
    std::shared_ptr<Ophaling> vorige = std::exchange(m_vorige, nullptr);
    auto taak = std::make_shared<Ophaling>(m_hub);
    m_taak = taak;
    // Both use the same staging folder: the withdrawn one clears it before this one starts.
    if (vorige)
        vorige->naEinde([this, taak, mijnRonde] { begin(taak, mijnRonde); });
    else
        begin(taak, mijnRonde);
}

void Stemmen::begin(const std::shared_ptr<Ophaling>& taak, qint64 mijnRonde)
{
    // Withdrawn while waiting for its predecessor. It still has to report its end, or a later
    // fetch waiting for this one would never begin.
    if (taak->geannuleerd) {
        taak->einde();
        return;
    }
    const QString map = stemmenMap();
    QPointer<Stemmen> zelf(this);
    HubHaler* haler = &taak->haler;
    // The thread gets no share in the fetch itself, only the pointer to its fetcher; that stays
    // valid because the destructor of Ophaling waits for the thread.
    taak->draad = QThread::create([haler, map, zelf, mijnRonde] {
        const auto voortgang = [zelf, mijnRonde](qint64 gedaan, std::optional<qint64> totaal) {
            opHoofddraad([zelf, mijnRonde, gedaan, totaal] {
                if (zelf && zelf->m_ronde == mijnRonde)
                    zelf->meldVoortgang(gedaan, totaal);
            });
        };
        const std::optional<HaalFout> fout = haler->haalAlles(map, voortgang);
        qint64 bytes = 0;
        if (!fout)
            mapGrootte(map, bytes);
        opHoofddraad([zelf, mijnRonde, fout, bytes] {
            if (zelf && zelf->m_ronde == mijnRonde)
                zelf->meldEinde(fout, bytes);
        });
    });
    Ophaling* kaal = taak.get();
    // Connected before the start, so a very short run cannot end unnoticed. With this object as
    // receiver the slot runs on the main thread.
    connect(taak->draad, &QThread::finished, this, [this, kaal] { ophalingGeeindigd(kaal); });
    m_lopend.push_back(taak);
    taak->draad->start();
}

void Stemmen::meldVoortgang(qint64 gedaan, std::optional<qint64> totaal)
{
    if (stand.ongevolgd().soort != Stand::Soort::bezig)
        return;
    stand.zet(Stand::bezig(gedaan, totaal));
}

void Stemmen::meldEinde(const std::optional<HaalFout>& fout, qint64 bytes)
{
    if (!fout) {
        stand.zet(Stand::klaar(bytes));
        m_taak.reset();
        gevraagd.zet(false);
        // The function is taken out before it is called, so it may itself call controleer() with a
        // new one without that being wiped afterwards.
        if (auto na = std::exchange(m_naKlaar, nullptr))
            na();
        return;
    }
    // A withdrawn fetch is no failure to show; annuleer() has already set the state. After a real
    // failure `gevraagd` stays true, which makes start() leave the error standing.
    if (fout->aard == HaalFout::Aard::geannuleerd || (m_taak && m_taak->geannuleerd))
        return;
    stand.zet(Stand::mislukt(soort(*fout)));
    m_taak.reset();
}

void Stemmen::ophalingGeeindigd(Ophaling* taak)
{
    const auto it = std::find_if(m_lopend.begin(), m_lopend.end(), [taak](const auto& t) { return t.get() == taak; });
    if (it == m_lopend.end())
        return;
    // This share keeps the fetch alive through einde(). It leaves the list first, because einde()
    // may start the next fetch, which adds itself to that same list.
    const std::shared_ptr<Ophaling> houd = *it;
    m_lopend.erase(it);
    houd->einde();
}

void Stemmen::annuleer()
{
    gevraagd.zet(false);
    m_naKlaar = nullptr;
    // Reports already queued for the main thread carry the old number and are dropped from here
    // on.
    ++m_ronde;
    if (m_taak) {
        m_taak->annuleer();
        // Kept until the next controleer(), which lets its own fetch begin only when this one has
        // ended.
        m_vorige = std::exchange(m_taak, nullptr);
    }
    if (stand.ongevolgd().soort == Stand::Soort::klaar)
        return;
    // The state must leave bezig first, as start() returns at once while it is there. The look at
    // the disk then decides what is shown.
    stand.zet(Stand::onbekend());
    start();
}

// Works only from the state klaar. On false the state is unchanged.
bool Stemmen::verwijder()
{
    const QString map = stemmenMap();
    if (stand.ongevolgd().soort != Stand::Soort::klaar)
        return false;
    // Qt 6.4 finds no trash on an account without its data folder, and then
    // moves the folder to "files/" below the working folder instead.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;
    if (!Prullenbak::verplaats(map))
        return false;
    stand.zet(Stand::afwezig());
    return true;
}

// An empty variable counts as unset. A leading "~" is expanded as a shell does: "~/voices" goes
// below the own home folder, and "~user/voices" splits at index 5 into "user" and "/voices",
// giving that user's home with "/voices" behind it.
QString Stemmen::stemmenMap()
{
    const QString waarde = qEnvironmentVariable("SUPERTONIC_CACHE_DIR");
    if (waarde.isEmpty())
        return QDir::homePath() + QStringLiteral("/.cache/supertonic3");
    if (!waarde.startsWith(QLatin1Char('~')))
        return waarde;
    const qsizetype schuin = waarde.indexOf(QLatin1Char('/'));
    const QString gebruiker = waarde.mid(1, schuin < 0 ? -1 : schuin - 1);
    const QString rest = schuin < 0 ? QString() : waarde.mid(schuin);
    if (gebruiker.isEmpty())
        return QDir::homePath() + rest;
    const QString thuis = thuisVan(gebruiker);
    // An unknown user leaves the value as it stands.
    return thuis.isEmpty() ? waarde : thuis + rest;
}

void Stemmen::mapGrootte(const QString& pad, qint64& totaal)
{
    telMap(fs::path(QFile::encodeName(pad).toStdString()), totaal);
}

int Stemmen::megabytes(qint64 bytes)
{
    const double mb = std::round(double(bytes) / kBytesPerMB);
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    // 1572864 bytes are 1.5 MB and give 2.
    return int(std::clamp(mb, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

namespace {

QString stemTekst(const char* sleutel, const std::optional<QString>& taal)
{
    return taal ? Teksten::tekst(QString::fromLatin1(sleutel), *taal) : Teksten::tekst(sleutel);
}

} // namespace

QString Stemmen::aanTekst(const std::optional<QString>& taal)
{
    return stemTekst("stemmen.aan", taal)
        .replace(QLatin1String("{grootte}"),
                 QLatin1Char('~') + (taal ? Maten::grootte(kAangekondigdMB, *taal) : Maten::grootte(kAangekondigdMB)));
}

QString Stemmen::bezigTekst(qint64 gedaan, std::optional<qint64> totaal, const std::optional<QString>& taal)
{
    if (!totaal)
        return stemTekst("stemmen.bezig", taal);
    // The figures in the language the sentence is in.
    const auto getal = [&taal](qint64 bytes) {
        return taal ? Maten::getal(megabytes(bytes), 0, *taal) : Maten::getal(megabytes(bytes), 0);
    };
    return stemTekst("stemmen.bezigVan", taal)
        .replace(QLatin1String("{x}"), getal(std::min(gedaan, *totaal)))
        .replace(QLatin1String("{y}"), getal(*totaal));
}

QString Stemmen::foutTekst(Fout fout, const std::optional<QString>& taal)
{
    switch (fout) {
    case Fout::geenInternet:
        return stemTekst("stemmen.geenInternet", taal);
    case Fout::schijfVol:
        return stemTekst("stemmen.schijfVol", taal);
    case Fout::afgekapt:
        return stemTekst("stemmen.afgekapt", taal);
    case Fout::mislukt:
        break;
    }
    return stemTekst("stemmen.mislukt", taal);
}
