#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/types.h>

class Afstelling;

// One line on standard output, which the front end keeps in its engine log.
void meld(const QString& tekst);

// Decides, once, when and with which code the process ends.
class Einde {
public:
    // The first request wins; later ones are ignored.
    void vraag(int code, const QString& reden);
    int wacht();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<int> m_code;
};

// Blocks the termination signals in every thread made from now on, so only
// the signal thread sees them; and makes writes to closed sockets plain errors.
void blokkeerSignalen();

// SIGTERM, SIGINT and SIGHUP end the process with code 0, unless the settings
// say to ignore SIGTERM at that moment.
void startSignaalwacht(Einde& einde, const Afstelling& afstelling);

// Ends the process once `ouder` no longer exists; the front end may die without stopping us.
void startOuderwacht(Einde& einde, pid_t ouder, int elkeMs = 1000);

// Runs `werk` on its own thread after `ms`.
void naVertraging(int ms, std::function<void()> werk);

// Dies by `signaal` as a crashing engine would, without leaving a core file.
[[noreturn]] void crashMet(int signaal);
