/*
 * Runs planned work on a simulated time that moves only in verstrijk(). plan() gives each item a
 * due time and a sequence number, and verstrijk() picks the earliest by that pair until none is
 * due before its target.
 */
#include "kit/HandPlanner.h"

#include <algorithm>

struct HandPlanner::Item : Werkitem {
    std::chrono::milliseconds op{0};
    quint64 volgnummer = 0;
    QPointer<QObject> context;
    std::function<void()> werk;
    bool gepland = true;

    void annuleer() override
    {
        gepland = false;
        werk = nullptr;
    }
    bool isGepland() const override { return gepland && !context.isNull(); }
};

HandPlanner::HandPlanner()
{
    Planner::zet(this);
}

HandPlanner::~HandPlanner()
{
    Planner::zet(nullptr);
}

std::shared_ptr<Werkitem> HandPlanner::plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk)
{
    auto item = std::make_shared<Item>();
    item->op = m_nu + std::max(na, std::chrono::milliseconds{0});
    item->volgnummer = m_volgnummer++;
    item->context = context;
    item->werk = std::move(werk);
    m_items.push_back(item);
    return item;
}

void HandPlanner::verstrijk(std::chrono::milliseconds duur)
{
    const auto doel = m_nu + duur;
    // Searched anew each round, since work may plan or cancel items: if one due at 10 plans
    // another 5 later, verstrijk(20) from 0 runs them at 10 and 15, then stands at 20.
    for (;;) {
        std::shared_ptr<Item> eerste;
        for (const auto& item : m_items) {
            if (!item->isGepland() || item->op > doel)
                continue;
            if (!eerste || std::tie(item->op, item->volgnummer) < std::tie(eerste->op, eerste->volgnummer))
                eerste = item;
        }
        if (!eerste)
            break;
        m_nu = eerste->op;
        // Marked as done before it runs, so a nested verstrijk() cannot pick it again.
        eerste->gepland = false;
        auto werk = std::move(eerste->werk);
        werk();
    }
    m_nu = doel;
    std::erase_if(m_items, [](const auto& item) { return !item->isGepland(); });
}

int HandPlanner::aantalGepland() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return item->isGepland(); }));
}
