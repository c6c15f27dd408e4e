#pragma once

#include "observation/Waarneming.h"
#include "observation/Wijzigingslog.h"

#include <QList>

#include <utility>

namespace Waarneming {

// One change of a list, in positions that never shift: element i of the list
// has position basis() + i, so a removal at the front changes no other position.
struct LijstWijziging {
    enum class Soort : quint8 {
        toegevoegd, // [van, van + aantal) were appended
        gewijzigd,  // the element at van changed in place
        vooraanWeg, // everything before van is gone
        alles,      // anything may have changed
    };
    Soort soort;
    qint64 van;
    qint64 aantal = 1;
};

// An observed list that also says what changed: readers under observation hear
// of every change as with Veld, and a reader that keeps its own result (a filtered
// list, search hits) asks what changed since the version it saw and updates only
// that. Main thread only, as all of Waarneming.
template <class T>
class LijstVeld : public Bron {
public:
    // Changes kept for readers that are behind; one further behind starts over.
    static constexpr std::size_t bewaardeWijzigingen = Wijzigingslog<LijstWijziging>::bewaard;

    const QList<T>& operator()() const
    {
        registreerLezing();
        return m_lijst;
    }
    const QList<T>& ongevolgd() const { return m_lijst; }

    // The position of the first element, and the count of changes so far.
    qint64 basis() const { return m_basis; }
    qint64 versie() const { return m_log.versie(); }

    // Replaces the whole list; an equal list tells nobody.
    void zet(QList<T> nieuw)
    {
        if (nieuw == m_lijst)
            return;
        m_basis += m_lijst.size();
        m_lijst = std::move(nieuw);
        noteer({LijstWijziging::Soort::alles, m_basis, m_lijst.size()});
    }
    LijstVeld& operator=(QList<T> nieuw)
    {
        zet(std::move(nieuw));
        return *this;
    }

    void voegToe(T element)
    {
        m_lijst.append(std::move(element));
        noteer({LijstWijziging::Soort::toegevoegd, m_basis + m_lijst.size() - 1, 1});
    }

    // Changes the element at index i in place; always tells.
    template <class F>
    void wijzigOp(qsizetype i, F&& f)
    {
        std::forward<F>(f)(m_lijst[i]);
        noteer({LijstWijziging::Soort::gewijzigd, m_basis + i, 1});
    }

    void verwijderVooraan(qsizetype n)
    {
        if (n <= 0)
            return;
        n = std::min(n, m_lijst.size());
        m_lijst.remove(0, n);
        m_basis += n;
        noteer({LijstWijziging::Soort::vooraanWeg, m_basis, 0});
    }

    // Removes the elements for which weg(element) holds; positions after them shift,
    // so this reports a change of everything.
    template <class P>
    qsizetype verwijderAls(P&& weg)
    {
        const qsizetype n = m_lijst.removeIf(std::forward<P>(weg));
        if (n > 0) {
            m_basis += m_lijst.size() + n;
            noteer({LijstWijziging::Soort::alles, m_basis, m_lijst.size()});
        }
        return n;
    }

    // Calls f with every change after version `sinds`, oldest first; false (and no
    // call) when those are no longer all kept, and the reader must start over.
    template <class F>
    bool wijzigingenSinds(qint64 sinds, F&& f) const
    {
        return m_log.sinds(sinds, std::forward<F>(f));
    }

private:
    void noteer(LijstWijziging w)
    {
        m_log.noteer(w);
        meld();
    }

    QList<T> m_lijst;
    qint64 m_basis = 0;
    Wijzigingslog<LijstWijziging> m_log;
};

// A list only its owner changes: anyone may read it, follow it, ask what
// changed and hand it on as a const list; the changes are the owner's.
template <class Eigenaar, class T>
class EigenLijstVeld {
public:
    EigenLijstVeld() = default;
    EigenLijstVeld(const EigenLijstVeld&) = delete;
    EigenLijstVeld& operator=(const EigenLijstVeld&) = delete;

    const QList<T>& operator()() const { return m_lijst(); }
    const QList<T>& ongevolgd() const { return m_lijst.ongevolgd(); }
    qint64 basis() const { return m_lijst.basis(); }
    qint64 versie() const { return m_lijst.versie(); }
    template <class F>
    bool wijzigingenSinds(qint64 sinds, F&& f) const
    {
        return m_lijst.wijzigingenSinds(sinds, std::forward<F>(f));
    }
    int aantalWaarnemers() const { return m_lijst.aantalWaarnemers(); }
    operator const LijstVeld<T>&() const { return m_lijst; }
    const LijstVeld<T>& lees() const { return m_lijst; }

private:
    friend Eigenaar;
    void zet(QList<T> nieuw) { m_lijst.zet(std::move(nieuw)); }
    EigenLijstVeld& operator=(QList<T> nieuw)
    {
        m_lijst.zet(std::move(nieuw));
        return *this;
    }
    void voegToe(T element) { m_lijst.voegToe(std::move(element)); }
    template <class F>
    void wijzigOp(qsizetype i, F&& f)
    {
        m_lijst.wijzigOp(i, std::forward<F>(f));
    }
    void verwijderVooraan(qsizetype n) { m_lijst.verwijderVooraan(n); }
    template <class P>
    qsizetype verwijderAls(P&& weg)
    {
        return m_lijst.verwijderAls(std::forward<P>(weg));
    }
    // For the owner's own helpers that change the list they are given.
    LijstVeld<T>& schrijfbaar() { return m_lijst; }

    LijstVeld<T> m_lijst;
};

} // namespace Waarneming
