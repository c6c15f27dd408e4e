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

Bron::~Bron()
{
    for (Waarnemer* w : m_waarnemers)
        std::erase(w->m_bronnen, this);
}

void Bron::registreerLezing() const
{
    // The running observer is the main thread's; another thread must not touch it.
    QN_CHECK(opHoofdThread(), return);
    Waarnemer* w = Waarnemer::s_huidige;
    if (!w || std::find(w->m_bronnen.begin(), w->m_bronnen.end(), this) != w->m_bronnen.end())
        return;
    w->m_bronnen.push_back(this);
    m_waarnemers.push_back(w);
}

void Bron::meld()
{
    QN_CHECK(opHoofdThread(), return);
    if (m_waarnemers.empty())
        return;
    if (m_waarnemers.size() == 1) {
        m_waarnemers.front()->bronGewijzigd();
        return;
    }
    // An observer may stop reading this, or go, while others are being told.
    const QVarLengthArray<Waarnemer*, 16> kopie(m_waarnemers.begin(), m_waarnemers.end());
    for (Waarnemer* w : kopie) {
        if (std::find(m_waarnemers.begin(), m_waarnemers.end(), w) != m_waarnemers.end())
            w->bronGewijzigd();
    }
}

Waarnemer::~Waarnemer()
{
    losVanAlles();
    if (s_huidige == this)
        s_huidige = nullptr;
}

void Waarnemer::losVanAlles()
{
    for (const Bron* b : m_bronnen)
        std::erase(b->m_waarnemers, this);
    m_bronnen.clear();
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
