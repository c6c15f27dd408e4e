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
// A value longer than this (UTF-16 units) is left out as the store is read or
// imported, and a change to one is not kept: no setting, list or name of ours
// comes near it, and whatever shows it need not carry it.
inline constexpr qsizetype maxWaarde = 2 * 1024 * 1024;
// The store file's bytes when they hold one object of texts only, of at most
// maxSleutels keys; none for anything else. Values over maxWaarde are left out.
std::optional<QMap<QString, QString>> leesInhoud(const QByteArray& inhoud);
// What the store takes, read at start or imported, by one rule: values over
// maxWaarde left out, and none of it when the rest is past maxSleutels keys or
// maxBestand bytes. An import is taken only when what it keeps also leaves half
// of either bound free, so the program's own changes still fit after it.
std::optional<QMap<QString, QString>> bruikbaar(QMap<QString, QString> map, bool import);

// The start-up's guard, native mode only. Call markeerStart() before the first
// laad(): it leaves a mark until startGelukt() (after the first frame drawn from
// the store, or at a clean quit) takes it away. The mark counts the starts in a
// row that ended before that, and says how far the last one came. One such start
// is more likely a forced quit or a power cut than the store, so only after
// maxMislukteStarts of them where the store can be the cause is it set aside as
// an unusable one is. A start that ended while the window was being set up, after
// the store was read and before the screen used it, does not count against it.
inline constexpr int maxMislukteStarts = 2;
void markeerStart();
enum class Fase {
    opslag,  // from the mark to the store read: the store can be the cause
    venster, // the window being set up: the store is read and not yet used
    scherm,  // the screen built from the store, to its first frame
};
// How far this start came; kept in the mark.
void zetFase(Fase fase);
void startGelukt();
// The first frame drawn from the store, with its notices: as startGelukt, and
// a notice of a store set aside by an earlier start has now been shown.
void eersteBeeld();
// The mark's path.
QString startMerkPad();
// Where the notice of a store set aside waits until it has been shown.
QString opzijMeldingPad();

// True when the starts before this one failed as often as would set the store
// aside, but some of them stopped while the window was being set up, where the
// store cannot be the cause: it was kept, and the screen says where they stopped.
bool bewaardNaStarts();

// A store set aside: why, and where the copy went (empty when it could not be
// moved, and the next write replaces it). Kept on disk until a start has shown
// it (eersteBeeld), so a start that ends before its first frame loses nothing.
struct Opzij {
    enum class Reden { onbruikbaar, startsMislukt };
    Reden reden = Reden::onbruikbaar;
    QString kopie;
    bool operator==(const Opzij&) const = default;
};
// None when this process found its store usable (or none at all) and no
// earlier start's notice waits.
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
