/*
 * Runs work once after a delay, unless it is cancelled first. Planning goes through the installed
 * planner or, when none is set, the real one, which hands the item to a scheduler belonging to the
 * calling thread. That scheduler keeps one queue per delay and a single-shot timer armed for the
 * earliest live item; when it fires, due items run and the timer is armed again. Cancelling only
 * marks an item, and its queue entry is removed later.
 */
#include "observation/Taak.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <deque>
#include <limits>
#include <map>

using WerkKlok = std::chrono::steady_clock;

namespace {

class Werkplanner;

class WachtrijItem : public Werkitem {
public:
    void annuleer() override;
    // Once the context is destroyed the item no longer counts as planned, though its entry can
    // stay queued until due and is then dropped without running.
    bool isGepland() const override { return m_gepland && !m_context.isNull(); }

    QPointer<QObject> m_context;
    QPointer<Werkplanner> m_planner;
    std::function<void()> m_werk;
    qint64 m_na = 0;
    bool m_gepland = false;
};

Planner* gezetPlanner = nullptr;

class Werkplanner : public QObject {
public:
    Werkplanner()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { voerUit(); });
    }

    static Werkplanner& vanDezeDraad()
    {
        // The pointer clears itself when the planner is deleted, so a later call on this thread
        // makes a new one.
        thread_local QPointer<Werkplanner> planner;
        if (!planner) {
            planner = new Werkplanner;
            // With the application, so its timer never outlives the event loop.
            if (auto* app = QCoreApplication::instance(); app && app->thread() == QThread::currentThread())
                planner->setParent(app);
            else if (QThread* draad = QThread::currentThread(); draad != nullptr)
                connect(draad, &QThread::finished, planner.data(), &QObject::deleteLater);
        }
        return *planner;
    }

    void voegToe(std::shared_ptr<WachtrijItem> item, std::chrono::milliseconds na)
    {
        Rij& rij = m_rijen[na.count()];
        rij.items.push_back({WerkKlok::now() + na, m_volgnr++, std::move(item)});
        // Only the first item of a queue can bring the timer forward: later ones with the same
        // delay are due no earlier.
        if (rij.items.size() == 1)
            herstel();
    }

    void geannuleerd(qint64 na)
    {
        const auto it = m_rijen.find(na);
        if (it == m_rijen.end())
            return;
        Rij& rij = it->second;
        // Cancelled items leave when they come up; when they are the most, all at once.
        if (++rij.geannuleerd > 32 && rij.geannuleerd * 2 > rij.items.size()) {
            // With 65 entries the 33rd cancellation sweeps, as 66 > 65; with 66 entries it does
            // not yet.
            std::erase_if(rij.items, [](const Ingang& i) { return !i.item->m_gepland; });
            rij.geannuleerd = 0;
            herstel();
        }
    }

private:
    struct Ingang {
        WerkKlok::time_point tijd;
        quint64 volgnr;
        std::shared_ptr<WachtrijItem> item;
    };
    struct Rij {
        std::deque<Ingang> items;
        std::size_t geannuleerd = 0;
    };

    // The queue whose first live item is due first, or none.
    Rij* eerste()
    {
        Rij* beste = nullptr;
        for (auto& [na, rij] : m_rijen) {
            while (!rij.items.empty() && !rij.items.front().item->m_gepland) {
                rij.items.pop_front();
                if (rij.geannuleerd > 0)
                    --rij.geannuleerd;
            }
            if (rij.items.empty())
                continue;
            const Ingang& kop = rij.items.front();
            // Equal due times are settled by planning order, so number 4 runs before number 5.
            if (!beste || std::pair(kop.tijd, kop.volgnr) <
                              std::pair(beste->items.front().tijd, beste->items.front().volgnr))
                beste = &rij;
        }
        return beste;
    }

    void herstel()
    {
        Rij* rij = eerste();
        if (!rij) {
            m_timer.stop();
            return;
        }
        const auto over = rij->items.front().tijd - WerkKlok::now();
        // Rounded up, so 2.3 ms left waits 3 ms; rounding down would wake before the item is due.
        // Overdue items give 0.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(over).count();
        m_timer.start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    }

    void voerUit()
    {
        // What is planned while this runs waits for the next turn, as a timer of its own would.
        const quint64 grens = m_volgnr;
        const auto nu = WerkKlok::now();
        QPointer<Werkplanner> zelf(this);
        while (Rij* rij = eerste()) {
            Ingang& kop = rij->items.front();
            if (kop.tijd > nu || kop.volgnr >= grens)
                break;
            // Taken out of the queue before it runs, because the work may plan or cancel items and
            // so change this queue.
            std::shared_ptr<WachtrijItem> item = std::move(kop.item);
            rij->items.pop_front();
            // Cleared first, so that work cancelling its own item does nothing and is not counted
            // as a cancelled entry.
            item->m_gepland = false;
            std::function<void()> werk = std::exchange(item->m_werk, {});
            if (item->m_context && werk)
                werk();
            // The work may have destroyed this planner; no member may be touched after that.
            if (!zelf)
                return;
        }
        herstel();
    }

    std::map<qint64, Rij> m_rijen; // by delay: each in planning order, so in time order
    QTimer m_timer;
    quint64 m_volgnr = 0;
};

} // namespace

std::shared_ptr<Werkitem> Werkitem::plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk)
{
    return Planner::huidige().plan(context, na, std::move(werk));
}

Planner& Planner::huidige()
{
    static TimerPlanner echt;
    return gezetPlanner ? *gezetPlanner : echt;
}

void Planner::zet(Planner* planner)
{
    gezetPlanner = planner;
}

std::shared_ptr<Werkitem> TimerPlanner::plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk)
{
    auto item = std::make_shared<WachtrijItem>();
    item->m_context = context;
    item->m_werk = std::move(werk);
    // A negative delay becomes 0. The same value is the queue's key, by which a cancellation finds
    // it again.
    item->m_na = std::max<qint64>(na.count(), 0);
    item->m_gepland = true;
    Werkplanner& planner = Werkplanner::vanDezeDraad();
    item->m_planner = &planner;
    planner.voegToe(item, std::chrono::milliseconds(item->m_na));
    return item;
}

void WachtrijItem::annuleer()
{
    if (!m_gepland)
        return;
    m_gepland = false;
    // Frees what the work captured now, not when the entry leaves the queue.
    m_werk = nullptr;
    if (m_planner)
        m_planner->geannuleerd(m_na);
}

void volgMetUitstel(QObject* context, bool open, bool oud, std::shared_ptr<Werkitem>& taak,
                    Waarneming::Veld<bool>& gemonteerd, std::chrono::milliseconds na)
{
    if (open == oud)
        return;
    // Without this, a close followed by a reopening within the delay would still unmount the open
    // panel.
    if (taak)
        taak->annuleer();
    if (open) {
        gemonteerd = true;
        return;
    }
    // Holds the field by reference, so the field must live as long as the context.
    taak = Werkitem::plan(context, na, [&gemonteerd] { gemonteerd = false; });
}
