#pragma once

#include "observation/LijstVeld.h"
#include "observation/Waarneming.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <vector>

namespace Waarneming {

// The elements of a LijstVeld that pass a test, in list order, kept up to date
// from the list's changes: an append or an in-place change costs only the
// elements it touched. The test depends on a key computed from other fields
// (read under observation); when the key changes, everything is tested again.
template <class T, class Sleutel>
class GefilterdeLijst : public Bijgehouden {
public:
    using Test = std::function<bool(const T&, const Sleutel&)>;

    GefilterdeLijst(const LijstVeld<T>& bron, std::function<Sleutel()> sleutel, Test past)
        : m_bron(bron)
        , m_sleutel(std::move(sleutel))
        , m_past(std::move(past))
    {
    }

    QList<T> operator()() const
    {
        lees();
        return m_waarden;
    }

    // How often everything was tested again (tests and the benchmark read this).
    int herberekeningen() const { return m_herberekeningen; }

private:
    void bijwerken() override
    {
        Sleutel sleutel = m_sleutel();
        m_bron();
        const bool zelfde = m_geldig && sleutel == m_laatsteSleutel;
        m_laatsteSleutel = std::move(sleutel);
        if (!zelfde || !m_bron.wijzigingenSinds(m_versie, [this](const LijstWijziging& w) { pasToe(w); }))
            alles();
        m_versie = m_bron.versie();
        m_geldig = true;
    }

    void alles()
    {
        ++m_herberekeningen;
        m_waarden.clear();
        m_posities.clear();
        const QList<T>& lijst = m_bron.ongevolgd();
        for (qsizetype i = 0; i < lijst.size(); ++i)
            if (m_past(lijst.at(i), m_laatsteSleutel)) {
                m_waarden.append(lijst.at(i));
                m_posities.push_back(m_bron.basis() + i);
            }
    }

    // What the list holds at a position now; null once it left the list.
    const T* op(qint64 positie) const
    {
        const qint64 i = positie - m_bron.basis();
        const QList<T>& lijst = m_bron.ongevolgd();
        return i >= 0 && i < lijst.size() ? &lijst.at(qsizetype(i)) : nullptr;
    }

    void pasToe(const LijstWijziging& w)
    {
        switch (w.soort) {
        case LijstWijziging::Soort::toegevoegd:
            for (qint64 p = w.van; p < w.van + w.aantal; ++p)
                // Already there when a reset earlier in the same catch-up saw it.
                if (!m_posities.empty() && p <= m_posities.back())
                    continue;
                else if (const T* e = op(p); e && m_past(*e, m_laatsteSleutel)) {
                    m_waarden.append(*e);
                    m_posities.push_back(p);
                }
            break;
        case LijstWijziging::Soort::gewijzigd: {
            const T* e = op(w.van);
            const auto plek = std::lower_bound(m_posities.begin(), m_posities.end(), w.van);
            const qsizetype i = qsizetype(plek - m_posities.begin());
            const bool had = plek != m_posities.end() && *plek == w.van;
            const bool past = e && m_past(*e, m_laatsteSleutel);
            if (had && past) {
                m_waarden[i] = *e;
            } else if (had) {
                m_waarden.removeAt(i);
                m_posities.erase(plek);
            } else if (past) {
                m_waarden.insert(i, *e);
                m_posities.insert(plek, w.van);
            }
            break;
        }
        case LijstWijziging::Soort::vooraanWeg: {
            const auto tot = std::lower_bound(m_posities.begin(), m_posities.end(), w.van);
            const qsizetype n = qsizetype(tot - m_posities.begin());
            if (n > 0) {
                m_waarden.remove(0, n);
                m_posities.erase(m_posities.begin(), tot);
            }
            break;
        }
        case LijstWijziging::Soort::alles:
            alles();
            break;
        }
    }

    const LijstVeld<T>& m_bron;
    std::function<Sleutel()> m_sleutel;
    Test m_past;
    Sleutel m_laatsteSleutel{};
    QList<T> m_waarden;
    std::vector<qint64> m_posities;
    qint64 m_versie = 0;
    bool m_geldig = false;
    int m_herberekeningen = 0;
};

} // namespace Waarneming
