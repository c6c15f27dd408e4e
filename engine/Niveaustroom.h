#pragma once

#include "Scenario.h"
#include "Toestand.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <string>

// The level stream (GET /levels): every open stream gets a snapshot of all
// configured channels at the scenario's rate, or the scenario's script of raw
// writes, with the faults a test asks for (status, cut after N writes, writes
// split into small pieces).
class Niveaustroom {
public:
    Niveaustroom(Toestand& toestand, const Afstelling& afstelling);

    void bedien(httplib::Response& res);

    // Every open level stream ends cleanly; later ones open as usual.
    void sluitAlle();

    // One snapshot as it goes on the wire: noise per channel, the gate open above its threshold.
    static std::string momentopname(const QJsonObject& configuratie, bool spraak, std::mt19937& rng);

private:
    Toestand& m_toestand;
    const Afstelling& m_afstelling;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    quint64 m_sluitronde = 0;
};
