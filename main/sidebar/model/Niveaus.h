#pragma once

#include "core/Regelstroom.h"
#include "observation/Waarneming.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Live level per channel from the engine's level stream ("levels"). Each event
// is a whole snapshot; the map changes only when a snapshot differs from it.
class Niveaus {
public:
    struct Niveau {
        double rms = 0; // linear, 1.0 is full scale
        bool gateOpen = false;
        // The gate threshold the engine sends beside them is the audio page's: a
        // threshold that moves alone must not repaint every indicator.
        bool operator==(const Niveau&) const = default;
    };
    using Kaart = QMap<QString, Niveau>;

    // A snapshot of a few hundred channels takes some tens of KiB; a longer line
    // is dropped, so another program on the port cannot make us buffer without end.
    static constexpr qsizetype maxRegel = 256 * 1024;
    // The pause between the end of a connection and the next attempt.
    static constexpr std::chrono::milliseconds wachtNaEinde{3'000};

    Niveaus();
    ~Niveaus();
    Niveaus(const Niveaus&) = delete;
    Niveaus& operator=(const Niveaus&) = delete;

    // Level per channel id; empty while no stream is open. Only the stream and stop() write it.
    Waarneming::EigenVeld<Niveaus, Kaart> per;

    // Opens the stream on a network session of its own; a second start does nothing.
    void start();
    // Ends the stream (also during its pause) and empties the map.
    void stop();
    bool loopt() const { return m_taak != nullptr; }
    // Sitting out the pause after a connection ended.
    bool wacht() const;

    // The snapshot on one line of the stream, or nothing when the line does not
    // count: not "data:" at its start, or no object with an array of objects in "levels".
    static std::optional<Kaart> leesRegel(const QByteArray& regel);
    // One line as the stream hands it over: a snapshot that counts replaces the map.
    void neemRegel(const QByteArray& regel);

private:
    std::unique_ptr<Regelstroom, Regelstroom::Opruimer> m_taak;
};
