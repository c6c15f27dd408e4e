#pragma once

#include <QByteArray>

class QIODevice;

namespace Leesplek {

// Up to `hoogstens` bytes from the device, in steps, so the buffer grows with
// what the file holds and not with the cap: a cap of megabytes must not cost
// megabytes for a file of a few hundred bytes. Stops at the end or a failed read.
QByteArray leesTot(QIODevice& bron, qint64 hoogstens);

} // namespace Leesplek
