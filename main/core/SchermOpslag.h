#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The screen's own key-value store ("qn_" keys to texts), shared with the web
// screen. With the native screen as start screen the file scherm-opslag.json is
// the master copy: loaded once, rewritten whole on every change by one serial
// writer. With the web screen as start screen the web screen is in charge and
// the file is neither read nor written. Main thread only.
namespace SchermOpslag {

// The whole store. Native: loaded on the first call; without a usable file,
// imported once from the web screen's storage (its mirror, else WebKit's) and
// written out. Web: the web screen's keys, read anew.
QMap<QString, QString> laad();

// Stores a value under the key, or removes the key when there is none.
void zet(const QString& sleutel, const std::optional<QString>& waarde);

// Returns once every write queued so far has reached the file.
void bewaarNu();

// The store file's path.
QString pad();
// The store as a whole: a file larger than this, or holding more keys, is not
// taken but set aside as an unusable one, and a change that would take the
// store past either is not kept. A large show's store holds about twenty keys
// in under 100 kB; at these bounds a change still costs the window well under
// a fifth of a second (each one writes the whole store again).
inline constexpr qint64 maxBestand = 8 * 1024 * 1024;
inline constexpr qsizetype maxSleutels = 2'000;
// A value longer than this (UTF-16 units) is left out as the store is read: no
// setting, list or name of ours comes near it, and whatever shows it need not
// carry it.
inline constexpr qsizetype maxWaarde = 2 * 1024 * 1024;
// The store file's bytes when they hold one object of texts only, of at most
// maxSleutels keys; none for anything else. Values over maxWaarde are left out.
std::optional<QMap<QString, QString>> leesInhoud(const QByteArray& inhoud);

// The start-up's guard, native mode only. Call markeerStart() before the first
// laad(): it leaves a mark until startGelukt() (after the first frame drawn from
// the store, or at a clean quit) takes it away. The mark counts the starts in a
// row that ended before that. One such start is more likely a forced quit or a
// power cut than the store, so only after maxMislukteStarts of them is the store
// set aside as an unusable one is.
inline constexpr int maxMislukteStarts = 2;
void markeerStart();
void startGelukt();
// The mark's path.
QString startMerkPad();

// A store this start set aside: why, and where the copy went (empty when it
// could not be moved, and the next write replaces it).
struct Opzij {
    enum class Reden { onbruikbaar, startsMislukt };
    Reden reden = Reden::onbruikbaar;
    QString kopie;
    bool operator==(const Opzij&) const = default;
};
// None when this process found its store usable (or none at all).
std::optional<Opzij> opzijGezet();

// Changes made while the web screen is in charge, for it to apply after its next
// load: the last value per key, none for a removal.
QMap<QString, std::optional<QString>> wachtend();
void wisWachtend();

// Tests only: flush, then forget the in-memory copy and what was set aside, so
// the next laad() reads the file again.
void vergeetVoorTest();

// Tests only: the native (true) or web (false) mode, whatever the bundle says.
void zetModusVoorTest(bool native);

// Tests only: runs the function on the writer, in turn with the writes.
void opWachtrijVoorTest(std::function<void()> functie);

// Tests only: the writer's turns not finished yet, the one it is on included.
int openBeurtenVoorTest();

} // namespace SchermOpslag
