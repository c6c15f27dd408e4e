#pragma once

#include "Scenario.h"
#include "Toestand.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

// Plays show-calling lines on the configured channels as a live transcription
// would: speaking, a few growing interims, the final result, speaking off.
class Praatsimulator {
public:
    Praatsimulator(Toestand& toestand, const Afstelling& afstelling, std::optional<quint32> zaad);
    ~Praatsimulator();

    void start();
    void stop();
    // The talk settings changed; the next line follows the new interval.
    void wek();

    // Plays this line now, whatever the timer does; returns its mid.
    qint64 zeg(const QString& kanaal, const QString& tekst, std::optional<bool> notitie);
    // One beat of the timer, now: a line when talk is on and the engine hears,
    // played to its end. Returns its mid, none when no line began.
    std::optional<qint64> tik();

    // Growing prefixes of `tekst`, whole words, the last one no longer than the text.
    static QStringList tussenstanden(const QString& tekst, int aantal);
    static int stapMs(int praatElkeMs);

private:
    void lus();
    // A timer line (alsHoort) begins only while the engine hears, checked as it
    // begins: never after transcription went off.
    std::optional<qint64> speel(const QString& kanaal, const QString& tekst, int tussen, int stap,
                                std::optional<bool> notitie, bool alsHoort);

    Toestand& m_toestand;
    const Afstelling& m_afstelling;
    std::mt19937 m_rng; // under m_mutex

    std::mutex m_speelMutex; // one line at a time, from the timer or from a test
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stoppen = false;
    quint64 m_generatie = 0;
    std::thread m_draad;
};
