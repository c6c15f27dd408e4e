#include "observation/Waarneming.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace Waarneming {

namespace {

// Before an application exists there is only the one thread. Each thread learns
// once whether it is the application's: this runs on every read and notification.
bool opHoofdThread()
{
    thread_local int soort = 0; // 1: the application's thread, 2: another
    if (soort == 0) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return true;
        soort = app->thread() == QThread::currentThread() ? 1 : 2;
    }
    return soort == 1;
}

} // namespace

Waarnemer* Waarnemer::s_huidige = nullptr;
std::uint64_t Waarnemer::s_rondes = 0;

Bron::~Bron()
{
    for (const Lezer& l : m_lezers)
        if (l.plek != los)
            l.w->vergeet(l.plek);
}

void Bron::registreerLezing() const
{
    // The running observer is the main thread's; another thread must not touch it.
    QN_CHECK(opHoofdThread(), return);
    Waarnemer* w = Waarnemer::s_huidige;
    if (!w || m_ronde == w->m_ronde)
        return;
    // A run that began inside this one read it last: this run may have read it before that.
    if (m_ronde > w->m_ronde
        && std::any_of(w->m_bronnen.begin(), w->m_bronnen.end(), [this](const auto& g) { return g.b == this; })) {
        m_ronde = w->m_ronde;
        return;
    }
    m_ronde = w->m_ronde;
    w->m_bronnen.push_back({this, std::uint32_t(m_lezers.size())});
    m_lezers.push_back({w, std::uint32_t(w->m_bronnen.size() - 1)});
    ++m_levend;
}

void Bron::meld()
{
    QN_CHECK(opHoofdThread(), return);
    if (m_levend == 0)
        return;
    if (m_lezers.size() == 1) {
        m_lezers.front().w->bronGewijzigd();
        return;
    }
    // An observer may stop reading this, or go, while others are being told: its
    // place stays as a gap until the last telling is done. One that read this
    // again in the meantime stands after the first n, and is told as well.
    ++m_meldend;
    const std::size_t n = m_lezers.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Lezer l = m_lezers[i];
        if (l.plek != los) {
            l.w->bronGewijzigd();
            continue;
        }
        for (std::size_t j = n; j < m_lezers.size(); ++j) {
            if (m_lezers[j].w == l.w && m_lezers[j].plek != los) {
                l.w->bronGewijzigd();
                break;
            }
        }
    }
    if (--m_meldend == 0 && m_gaten > m_levend)
        sluitGaten();
}

void Bron::laatLos(std::uint32_t i) const
{
    m_lezers[i].plek = los;
    --m_levend;
    ++m_gaten;
    if (m_meldend == 0 && m_gaten > m_levend)
        sluitGaten();
}

void Bron::sluitGaten() const
{
    std::size_t naar = 0;
    for (const Lezer& l : m_lezers) {
        if (l.plek == los)
            continue;
        l.w->m_bronnen[l.plek].plek = std::uint32_t(naar);
        m_lezers[naar++] = l;
    }
    m_lezers.resize(naar);
    m_gaten = 0;
}

Waarnemer::~Waarnemer()
{
    losVanAlles();
    if (s_huidige == this)
        s_huidige = nullptr;
}

void Waarnemer::losVanAlles()
{
    for (const Gelezen& g : m_bronnen)
        g.b->laatLos(g.plek);
    m_bronnen.clear();
    m_ronde = ++s_rondes;
}

void Waarnemer::vergeet(std::uint32_t i)
{
    // Order among the fields read does not matter: the last takes the place.
    if (i + 1 != m_bronnen.size()) {
        m_bronnen[i] = m_bronnen.back();
        m_bronnen[i].b->m_lezers[m_bronnen[i].plek].plek = i;
    }
    m_bronnen.pop_back();
}

ZonderVolgen::ZonderVolgen()
    : m_vorige(std::exchange(Waarnemer::s_huidige, nullptr))
{
}

ZonderVolgen::~ZonderVolgen()
{
    Waarnemer::s_huidige = m_vorige;
}

Volger::Volger(QObject* context, std::function<void()> werk, Moment moment)
    : QObject(context)
    , m_werk(std::move(werk))
    , m_moment(moment)
{
    // Without a context nothing ends it: its maker has to.
    QN_CHECK(context, (void)0);
    voerUit();
}

void Volger::voerUit()
{
    if (m_bezig) {
        // The work changed something it reads: run once more when it is done.
        m_nogmaals = true;
        return;
    }
    m_bezig = true;
    int herhalingen = 0;
    do {
        m_nogmaals = false;
        ++m_keer;
        volg(m_werk);
        // Work that keeps changing what it reads would never end; the next outside change runs it again.
        QN_CHECK(!m_nogmaals || ++herhalingen <= maxHerhalingen, break);
    } while (m_nogmaals);
    m_bezig = false;
}

void Volger::haalIn()
{
    if (!m_gepland)
        return;
    m_gepland = false;
    voerUit();
}

void Volger::bronGewijzigd()
{
    if (m_moment == Moment::direct) {
        voerUit();
        return;
    }
    if (m_gepland)
        return;
    m_gepland = true;
    if (m_moment == Moment::opVerzoek) {
        if (bijWijziging)
            bijWijziging();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_gepland)
                return; // already taken in
            m_gepland = false;
            voerUit();
        },
        Qt::QueuedConnection);
}

} // namespace Waarneming
