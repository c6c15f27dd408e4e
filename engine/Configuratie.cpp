/*
 * Keeps the settings as one JSON object, backed by a file in the given directory, and derives the
 * channel list and the config event from it. Construction only fills in the defaults; laad must
 * run before saved values count, and it lays them over those defaults. Changes go through
 * voegSamen, which writes the file first and then updates memory. Demo speakers are added on
 * reading, in waarden(), and are not part of the stored object. There is no locking here, so
 * callers on several threads must take turns.
 */
#include "Configuratie.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads errno, so it must be called straight after the failing call, before another one can
// overwrite it.
QString systeemfout()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// write() may take fewer bytes than offered: if 4 of 10 go out, the loop moves on by 4 and offers
// the other 6. A signal that interrupts the call is no failure. On false, errno still holds the
// reason for the caller.
bool schrijfAlles(int fd, const QByteArray& inhoud)
{
    const char* p = inhoud.constData();
    qsizetype rest = inhoud.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

const QJsonArray& demoSprekers()
{
    static const QJsonArray sprekers = {
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Regie")}, {QStringLiteral("channel"), 1}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Licht")}, {QStringLiteral("channel"), 2}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Follow spot")}, {QStringLiteral("channel"), 3}},
    };
    return sprekers;
}

} // namespace

// Writes a temporary file and renames it over the target, so a reader finds either the old content
// or the new, not a part. On false, fout holds the reason and the target is unchanged.
bool schrijfAtomisch(const QString& pad, const QByteArray& inhoud, QString& fout)
{
    const QFileInfo doel(pad);
    if (!QDir().mkpath(doel.absolutePath())) {
        fout = QStringLiteral("cannot create ") + doel.absolutePath();
        return false;
    }
    // The temporary file sits beside its target because a rename cannot cross file systems. The
    // process id in the name keeps two processes from writing into the same one.
    const QByteArray tijdelijk = QFile::encodeName(
        doel.absolutePath() + QStringLiteral("/.") + doel.fileName() + QStringLiteral(".tmp-")
        + QString::number(::getpid()));
    // Only the owner may read or write the file, and the rename carries that mode over to the
    // target.
    const int fd = ::open(tijdelijk.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        fout = systeemfout();
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the final name
    // pointing at an incomplete file. The error text is taken before close(), which may change
    // errno.
    const bool ok = schrijfAlles(fd, inhoud) && ::fsync(fd) == 0;
    if (!ok)
        fout = systeemfout();
    ::close(fd);
    // fout is filled here only if the rename itself failed, so an earlier write error keeps its
    // own text.
    if (!ok || ::rename(tijdelijk.constData(), QFile::encodeName(doel.absoluteFilePath()).constData()) != 0) {
        if (ok)
            fout = systeemfout();
        ::unlink(tijdelijk.constData());
        return false;
    }
    // The rename itself must survive a power cut too.
    const int map = ::open(QFile::encodeName(doel.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new file is in place, so a directory that cannot be opened or synced does not
    // turn the result into a failure.
    if (map >= 0) {
        ::fsync(map);
        ::close(map);
    }
    return true;
}

// Two or more words give the first letter of the first two, so "Follow spot" becomes FS; a single
// word gives its first two letters, so "Regie" becomes RE. Spaces, underscores and hyphens
// separate words, and a name without any word gives an empty string.
QString initialen(const QString& naam)
{
    QString letters;
    const QStringList woorden = naam.split(QRegularExpression(QStringLiteral("[\\s_\\-]+")), Qt::SkipEmptyParts);
    if (woorden.size() >= 2) {
        for (const QString& w : woorden.mid(0, 2))
            letters += w.front();
    } else if (!woorden.isEmpty()) {
        letters = woorden.first().left(2);
    }
    return letters.toUpper();
}

// The trimmed name doubles as the id. A speaker without a name gives an empty object, which
// kanalen() leaves out. Colours repeat after ten: index 10 gets the first one again.
QJsonObject kanaalVoor(const QJsonValue& spreker, int index)
{
    // The front end's ten choice colours (look/Palet), in their order and in the
    // engine's lower case: a channel starts on a colour the operator can also
    // pick back from the swatches.
    static const char* const palet[] = {"#3288e0", "#b4db72", "#e676c9", "#b07c54", "#a18bf3",
                                        "#fcb2a5", "#deadfd", "#a0902a", "#c3cff9", "#ab72a6"};
    const QString naam = spreker.toObject().value(QLatin1String("name")).toString().trimmed();
    if (naam.isEmpty())
        return {};
    return {
        {QStringLiteral("id"), naam},
        {QStringLiteral("name"), naam},
        {QStringLiteral("short"), initialen(naam)},
        {QStringLiteral("color"), QLatin1String(palet[index % int(std::size(palet))])},
        {QStringLiteral("device_ok"), true},
    };
}

// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and the path under
// HOME is used instead.
QString Configuratie::standaardMap()
{
    QString basis = qEnvironmentVariable("XDG_DATA_HOME");
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis))
        basis = qEnvironmentVariable("HOME") + QStringLiteral("/.local/share");
    return basis + QStringLiteral("/Quillarn Chat");
}

// Because laad lays the file over these, a key added here also reaches users whose saved file does
// not have it yet.
QJsonObject Configuratie::standaardwaarden()
{
    return {
        {QStringLiteral("lang"), QStringLiteral("nl")},
        {QStringLiteral("language"), QStringLiteral("nl")},
        {QStringLiteral("engine"), QStringLiteral("parakeet_turbo")},
        {QStringLiteral("whisper_model"), QStringLiteral("vol")},
        {QStringLiteral("live_preview"), true},
        {QStringLiteral("gpu_keepwarm"), true},
        {QStringLiteral("advanced_gate"), false},
        {QStringLiteral("read_mode"), QStringLiteral("words")},
        {QStringLiteral("min_speech_frames"), 6},
        {QStringLiteral("gpu_perf"), QStringLiteral("extra")},
        {QStringLiteral("translate_enabled"), false},
        {QStringLiteral("translate_target"), QStringLiteral("en")},
        {QStringLiteral("translate_to_english"), false},
        {QStringLiteral("tts_enabled"), false},
        {QStringLiteral("tts_speak_chat"), false},
        {QStringLiteral("tts_speak_transcripts"), false},
        {QStringLiteral("tts_channels"), QJsonObject()},
        {QStringLiteral("chat_tts_channels"), QJsonObject()},
        {QStringLiteral("alert_output_device"), QJsonValue::Null},
        {QStringLiteral("alert_output_channels"), QJsonValue::Null},
        {QStringLiteral("apparaten"), QJsonObject()},
        {QStringLiteral("speakers"), QJsonArray()},
        {QStringLiteral("startup_mode"), QStringLiteral("ask")},
        {QStringLiteral("showfiles_dir"), QString()},
        {QStringLiteral("system_stats"), false},
        {QStringLiteral("vad_aggressiveness"), 2},
        {QStringLiteral("silence_threshold_ms"), 500},
        {QStringLiteral("use_localagreement"), true},
        {QStringLiteral("vocab"), QJsonArray()},
        {QStringLiteral("keywords"), QJsonArray()},
    };
}

Configuratie::Configuratie(QString map, bool demo)
    : m_map(std::move(map))
    , m_demo(demo)
    , m_waarden(standaardwaarden())
{
}

QString Configuratie::bestand() const
{
    return m_map + u'/' + QLatin1String(bestandsnaam);
}

// A missing file is normal and gives no message. One that cannot be opened is reported and left in
// place, while one that is not a JSON object, an empty file included, is moved aside. In all these
// cases the values in memory stay as they were.
void Configuratie::laad(QStringList& meldingen)
{
    QFile f(bestand());
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        meldingen << bestand() + QStringLiteral(": ") + f.errorString() + QStringLiteral("; using defaults");
        return;
    }
    QJsonParseError p;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &p);
    f.close();
    if (p.error == QJsonParseError::NoError && doc.isObject()) {
        // Merges top-level keys only: a nested object in the file replaces its default whole, and
        // keys unknown to the defaults are kept.
        const QJsonObject gelezen = doc.object();
        for (auto it = gelezen.begin(); it != gelezen.end(); ++it)
            m_waarden.insert(it.key(), it.value());
        return;
    }
    // Keep the damaged file for whoever wants to look at it, and start afresh.
    const QString apart = m_map + QStringLiteral("/quillarn_config.corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".json");
    if (QFile::rename(bestand(), apart))
        meldingen << QStringLiteral("damaged settings kept aside as ") + apart + QStringLiteral("; using defaults");
    else
        meldingen << QStringLiteral("damaged settings could not be moved aside; using defaults");
}

// Changes memory only; the file keeps its speakers until the next voegSamen writes the whole
// object. The demo flag must go off too, or waarden() would fill the emptied list again.
void Configuratie::zetSprekersOpzij()
{
    m_waarden.insert(QStringLiteral("speakers"), QJsonArray());
    m_demo = false;
}

// A key in the change replaces the old value whole, so a speakers array must be sent complete. The
// merge starts from m_waarden and not waarden(), which keeps the demo speakers out of the file.
bool Configuratie::voegSamen(const QJsonObject& wijziging, QString& fout)
{
    QJsonObject nieuw = m_waarden;
    for (auto it = wijziging.begin(); it != wijziging.end(); ++it)
        nieuw.insert(it.key(), it.value());
    // Memory follows only after the file is written, so after a failure both still hold the old
    // settings.
    if (!schrijfAtomisch(bestand(), QJsonDocument(nieuw).toJson(QJsonDocument::Indented), fout))
        return false;
    m_waarden = nieuw;
    return true;
}

// The demo speakers show only while the stored list is empty; the first saved speaker replaces all
// of them.
QJsonObject Configuratie::waarden() const
{
    QJsonObject w = m_waarden;
    if (m_demo && w.value(QLatin1String("speakers")).toArray().isEmpty())
        w.insert(QStringLiteral("speakers"), demoSprekers());
    return w;
}

QJsonArray Configuratie::kanalen() const
{
    QJsonArray uit;
    const QJsonArray sprekers = waarden().value(QLatin1String("speakers")).toArray();
    for (const QJsonValue& s : sprekers) {
        // The index counts the channels kept so far, not the position in the list: if the second
        // of three speakers has no name, the third gets the second colour.
        const QJsonObject k = kanaalVoor(s, int(uit.size()));
        if (!k.isEmpty())
            uit.append(k);
    }
    return uit;
}

// Entries that are not strings are dropped here, while rawConfig in the event still shows the list
// as stored.
QJsonArray Configuratie::vocab() const
{
    QJsonArray uit;
    for (const QJsonValue& v : m_waarden.value(QLatin1String("vocab")).toArray())
        if (v.isString())
            uit.append(v);
    return uit;
}

// channels and rawConfig both come from waarden(), so they agree on the speakers, in demo mode
// too.
QJsonObject Configuratie::gebeurtenis() const
{
    return {
        {QStringLiteral("type"), QStringLiteral("config")},
        {QStringLiteral("channels"), kanalen()},
        {QStringLiteral("rawConfig"), waarden()},
        {QStringLiteral("vocab"), vocab()},
    };
}
