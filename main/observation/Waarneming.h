#pragma once

#include "observation/Controle.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Fine-grained observation for the screen's models. A field (Veld) records who
// read it; a derived value (Afgeleid) or an effect (Volger) depends on exactly
// the fields it read during its last run, and hears only about those.
// Main thread only: a read under observation or a notification from another
// thread is logged and dropped.
namespace Waarneming {

class Waarnemer;

// Something that is read under observation and tells its readers when it changed.
class Bron {
public:
    Bron() = default;
    Bron(const Bron&) = delete;
    Bron& operator=(const Bron&) = delete;
    ~Bron();

    // Records a read with the observer that is running now, if any.
    void registreerLezing() const;
    // Tells every observer that read this since its last run.
    void meld();
    int aantalWaarnemers() const { return m_levend; }

private:
    friend class Waarnemer;
    static constexpr std::uint32_t los = UINT32_MAX;
    // A reader and where this stands in its list. A reader that lets go leaves
    // a gap (plek == los), so letting go costs the same however many read this;
    // the gaps close once they outnumber the readers and nobody is being told.
    struct Lezer {
        Waarnemer* w;
        std::uint32_t plek;
    };
    void laatLos(std::uint32_t i) const;
    void sluitGaten() const;

    mutable std::vector<Lezer> m_lezers;
    mutable int m_levend = 0;
    mutable int m_gaten = 0;
    int m_meldend = 0;
    // The run of the observer that recorded a read here last.
    mutable std::uint64_t m_ronde = 0;
};

class Waarnemer {
public:
    Waarnemer() = default;
    Waarnemer(const Waarnemer&) = delete;
    Waarnemer& operator=(const Waarnemer&) = delete;
    virtual ~Waarnemer();

protected:
    // Runs f with its reads recorded for this observer, replacing the earlier ones.
    template <class F>
    decltype(auto) volg(F&& f)
    {
        losVanAlles();
        Waarnemer* vorige = std::exchange(s_huidige, this);
        struct Herstel {
            Waarnemer* v;
            ~Herstel() { s_huidige = v; }
        } herstel{vorige};
        return std::forward<F>(f)();
    }
    // Lets go of every field read so far; what is read next starts afresh.
    void losVanAlles();
    virtual void bronGewijzigd() = 0;

private:
    friend class Bron;
    friend class ZonderVolgen;
    struct Gelezen {
        const Bron* b;
        std::uint32_t plek; // in b's readers
    };
    void vergeet(std::uint32_t i);
    std::vector<Gelezen> m_bronnen;
    // Each run has a number of its own, higher than any before it.
    std::uint64_t m_ronde = 0;
    static Waarnemer* s_huidige;
    static std::uint64_t s_rondes;
};

// Reads inside this scope are recorded for nobody (an action inside a view's update).
class ZonderVolgen {
public:
    ZonderVolgen();
    ~ZonderVolgen();
    ZonderVolgen(const ZonderVolgen&) = delete;
    ZonderVolgen& operator=(const ZonderVolgen&) = delete;

private:
    Waarnemer* m_vorige;
};

// A two-way binding to a field, as a view holds it: reading records the read,
// writing goes through the field's own store rules.
template <class T>
struct Binding {
    std::function<const T&()> lees;
    std::function<void(T)> schrijf;
};

enum class Melding {
    bijVerschil, // a store of an equal value tells nobody
    altijd,      // every store tells (values without a meaningful equality)
};

// One observed field. Reading through () records the read; zet() stores and tells
// the readers (by the field's rule); wijzig() changes the value in place and
// always tells. A reaction, when set, runs after every store with the old value.
template <class T, Melding M = Melding::bijVerschil>
class Veld : public Bron {
public:
    using Reactie = std::function<void(const T& oud)>;

    Veld() = default;
    Veld(T begin)
        : m_waarde(std::move(begin))
    {
    }

    const T& operator()() const
    {
        registreerLezing();
        return m_waarde;
    }
    // The value without recording a read.
    const T& ongevolgd() const { return m_waarde; }

    void zet(T nieuw)
    {
        if constexpr (M == Melding::bijVerschil) {
            if (m_waarde == nieuw) {
                if (m_reactie)
                    m_reactie(m_waarde);
                return;
            }
        }
        if (m_reactie) {
            T oud = std::exchange(m_waarde, std::move(nieuw));
            meld();
            m_reactie(oud);
        } else {
            m_waarde = std::move(nieuw);
            meld();
        }
    }

    Veld& operator=(T nieuw)
    {
        zet(std::move(nieuw));
        return *this;
    }

    template <class F>
    void wijzig(F&& f)
    {
        if (m_reactie) {
            T oud = m_waarde;
            std::forward<F>(f)(m_waarde);
            meld();
            m_reactie(oud);
        } else {
            std::forward<F>(f)(m_waarde);
            meld();
        }
    }

    void bijOpslag(Reactie r) { m_reactie = std::move(r); }

    Binding<T> binding()
    {
        return {[this]() -> const T& { return (*this)(); }, [this](T w) { zet(std::move(w)); }};
    }

private:
    T m_waarde{};
    Reactie m_reactie;
};

template <class T>
using AltijdVeld = Veld<T, Melding::altijd>;

// A field only its owner writes: anyone may read it, follow it and hand it on
// as a const field; storing, changing in place, the reaction and a two-way
// binding are the owner's, so a view that would write it does not compile and
// calls a method of the model instead.
template <class Eigenaar, class T, Melding M = Melding::bijVerschil>
class EigenVeld {
public:
    EigenVeld() = default;
    EigenVeld(T begin)
        : m_veld(std::move(begin))
    {
    }
    EigenVeld(const EigenVeld&) = delete;
    EigenVeld& operator=(const EigenVeld&) = delete;

    const T& operator()() const { return m_veld(); }
    const T& ongevolgd() const { return m_veld.ongevolgd(); }
    int aantalWaarnemers() const { return m_veld.aantalWaarnemers(); }
    operator const Veld<T, M>&() const { return m_veld; }
    const Veld<T, M>& lees() const { return m_veld; }

private:
    friend Eigenaar;
    void zet(T nieuw) { m_veld.zet(std::move(nieuw)); }
    EigenVeld& operator=(T nieuw)
    {
        m_veld.zet(std::move(nieuw));
        return *this;
    }
    template <class F>
    void wijzig(F&& f)
    {
        m_veld.wijzig(std::forward<F>(f));
    }
    void bijOpslag(typename Veld<T, M>::Reactie r) { m_veld.bijOpslag(std::move(r)); }
    Binding<T> binding() { return m_veld.binding(); }
    // For the owner's own helpers that write the field they are given.
    Veld<T, M>& schrijfbaar() { return m_veld; }

    Veld<T, M> m_veld;
};

template <class Eigenaar, class T>
using EigenAltijdVeld = EigenVeld<Eigenaar, T, Melding::altijd>;

// Runs work that reads fields, and runs it again when one of them changes:
// by default once per turn of the event loop however many changes came in
// (views repaint at most once), at once when asked, or only when its owner
// takes the changes in (haalIn), told of them through bijWijziging.
// It is a child of its context and ends with it, so its work never runs into
// a dead owner. The context owns it: hold it through a QPointer, not a
// unique_ptr, since the context may delete it first.
// Work that keeps changing what it reads is stopped after maxHerhalingen
// immediate re-runs (logged); the next outside change runs it again.
class Volger : public QObject, private Waarnemer {
    Q_OBJECT
public:
    enum class Moment { uitgesteld, direct, opVerzoek };
    static constexpr int maxHerhalingen = 100;

    Volger(QObject* context, std::function<void()> werk, Moment moment = Moment::uitgesteld);

    // Runs the work now, recording what it reads.
    void voerUit();
    // Runs the work now when a change has it waiting for the next turn, and not
    // again in that turn: for an owner whose own step must see every change so far.
    void haalIn();
    bool gepland() const { return m_gepland; }
    int keerUitgevoerd() const { return m_keer; }

    // With opVerzoek: called once when a change leaves the work waiting.
    std::function<void()> bijWijziging;

private:
    void bronGewijzigd() override;

    std::function<void()> m_werk;
    Moment m_moment;
    bool m_gepland = false;
    bool m_bezig = false;
    bool m_nogmaals = false;
    int m_keer = 0;
};

// A result kept up to date on demand: it hears that something it read changed,
// tells its own readers once, and brings itself up to date on the next read.
// A result that reaches itself while it is brought up to date (a cycle) gets
// what it held there, logged.
class Bijgehouden : public Bron, private Waarnemer {
protected:
    // Records the read and brings the result up to date first.
    void lees() const
    {
        registreerLezing();
        const_cast<Bijgehouden*>(this)->werkBij();
    }
    // Runs under observation: what it reads is what the result depends on.
    virtual void bijwerken() = 0;

private:
    void bronGewijzigd() override
    {
        if (m_verouderd)
            return;
        m_verouderd = true;
        meld();
    }
    void werkBij()
    {
        if (!m_verouderd)
            return;
        QN_CHECK(!m_berekent, return);
        m_berekent = true;
        volg([this] { bijwerken(); });
        m_berekent = false;
        m_verouderd = false;
    }

    bool m_verouderd = true;
    bool m_berekent = false;
};

// A value computed from fields, kept until one of the fields it read changes;
// then recomputed on the next read. Readers of it hear of that change once.
// A read returns a copy: the kept value goes at the next change, a copy does not.
// A computation that reaches its own value (a cycle) gets T{} there the first time.
template <class T>
class Afgeleid : public Bijgehouden {
public:
    explicit Afgeleid(std::function<T()> bereken)
        : m_bereken(std::move(bereken))
    {
    }

    T operator()() const
    {
        lees();
        return m_waarde;
    }

    // How often it was computed (tests and the benchmark read this).
    int berekeningen() const { return m_berekeningen; }

private:
    void bijwerken() override
    {
        m_waarde = m_bereken();
        ++m_berekeningen;
    }

    std::function<T()> m_bereken;
    T m_waarde{};
    int m_berekeningen = 0;
};

} // namespace Waarneming
