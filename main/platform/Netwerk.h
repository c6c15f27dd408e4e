#pragma once

class QNetworkAccessManager;

namespace Netwerk {

// The one network session of the main thread: requests to the engine go through it.
// It never uses a proxy, since every address it reaches is on this machine.
QNetworkAccessManager& sessie();

} // namespace Netwerk
