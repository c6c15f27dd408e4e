#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QObject;

namespace Leesplek {

// Up to `hoogstens` bytes from the device, in steps, so the buffer grows with
// what the file holds and not with the cap: a cap of megabytes must not cost
// megabytes for a file of a few hundred bytes. Stops at the end or a failed read.
QByteArray leesTot(QIODevice& bron, qint64 hoogstens);

// A file read whole for an import.
struct Bestand {
    enum class Uitslag { gelezen, onleesbaar, geenBestand, teGroot };
    Uitslag uitslag = Uitslag::onleesbaar;
    QByteArray inhoud;
    bool ingekort = false; // leesStuk: the file held more than was read
};

// Reads a regular file of at most `hoogstens` bytes. A pipe, a device or a
// folder is refused without being opened: reading one can wait for ever.
Bestand leesBestand(const QString& pad, qint64 hoogstens);

// The first or the last `hoogstens` bytes of a regular file of any size, as a
// log's tail or a report's head is read; refused as leesBestand refuses.
enum class Kant { begin, einde };
Bestand leesStuk(const QString& pad, qint64 hoogstens, Kant kant);

// The same on a worker thread, so a slow disk does not hold the window; `klaar`
// runs on the main thread, and only while `ontvanger` still exists.
void leesBestandLos(const QString& pad, qint64 hoogstens, QObject* ontvanger, std::function<void(Bestand)> klaar);

} // namespace Leesplek
