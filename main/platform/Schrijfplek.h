#pragma once

#include "observation/Waarneming.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

namespace Schrijfplek {

// Call before writing a file of ours. QSaveFile and QSettings follow a symbolic
// link and would write into whatever it points at; a link found at `pad` is
// renamed aside (the link itself, to "<name>.link-<time>") so a fresh file takes
// its place and the target stays untouched. True when the path is free to write.
bool maakVrij(const QString& pad);

// A file of ours that grows (a log), opened to append to: never blocking and
// never through a link, and only a regular file is taken. Anything else at the
// path (a pipe, a device, a link, a folder) is moved aside to
// "<name>.opzij-<time>" and a new file started in its place; `opzij` says where
// it went, for the caller's log. fd is close-on-exec, -1 when nothing could be opened.
struct Aanvulling {
    int fd = -1;
    QString opzij {};
};
Aanvulling openOmAanTeVullen(const QString& pad);
// The same for a file that is only written when it is there already: nothing is
// made or moved, and -1 unless a regular file stands at the path.
int openBestaandOmAanTeVullen(const QString& pad);

// Writes a whole file of ours: its folder made, a link at the path moved aside,
// the bytes written to a new file beside it, synced, checked and only then
// renamed over the old one. Any step that fails (a full disk, a folder that
// takes no writes) leaves the previous file as it was, or none when there was
// none, and `reden` says why. Any thread. True when the new file is in place.
bool schrijfHeel(const QString& pad, const QByteArray& bytes, QString* reden = nullptr);

// The program's own files (the store, the terms agreed to, the crash marker,
// the web screen's mirror, the preferences) are written through here: as
// schrijfHeel, and the outcome is kept per file, so the main screen can say
// which could not be saved until a save of it succeeds. `opnieuw` tries that
// save again (on the main thread). Any thread; the outcome reaches the list on
// the main thread, in the order of the saves.
bool schrijfEigen(const QString& pad, const QByteArray& bytes, std::function<void()> opnieuw);

// Why a save failed: the system's text, and whether the disk was full. A
// reason the program found itself, before the system was asked, has no text of
// the system's: `soort` names it, with the file and the size bound it speaks
// of, and the screen words it in the interface language.
struct Fout {
    enum class Soort { systeem, teGroot, onleesbaar, nietGeschreven, nietHeel, zouTeGroot };
    QString tekst {};
    bool schijfVol = false;
    Soort soort = Soort::systeem;
    QString pad {};
    qint64 grens = 0; // bytes
    bool operator==(const Fout&) const = default;
};

// The own files whose last save failed, with the reason. Main thread; observed.
const Waarneming::Veld<QMap<QString, Fout>>& eigenFouten();
// Lists a failure found before the write (on the main thread).
void meldEigenFout(const QString& pad, const Fout& fout, std::function<void()> opnieuw);
// Tries each of them again; each reports as its save ends.
void probeerEigenOpnieuw();
// Takes a file off the list: its owner removed it on purpose.
void vergeetEigen(const QString& pad);

// The steps of a save, for the test seam below.
enum class Stap { schrijven, vastleggen, sluiten, hernoemen };

// Tests only: asked before each step of every save; an errno it returns makes
// that step fail so, as a full or failing disk would. None to end it.
void zetStoringVoorTest(std::function<int(Stap)> storing);

} // namespace Schrijfplek
