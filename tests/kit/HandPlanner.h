#pragma once

#include "observation/Taak.h"

#include <chrono>
#include <memory>
#include <vector>

// A planner on a clock the test moves: work items run in verstrijk(), never on
// their own, in the order they fall due (and of planning when they fall due
// together). It is the current planner for its lifetime, so declare it before
// the state that plans on it.
class HandPlanner : public Planner {
public:
    HandPlanner();
    ~HandPlanner() override;
    HandPlanner(const HandPlanner&) = delete;
    HandPlanner& operator=(const HandPlanner&) = delete;

    std::shared_ptr<Werkitem> plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk) override;

    // Moves the clock on by `duur`, running each item due on the way at its own time;
    // items planned meanwhile run too when they fall due within it.
    void verstrijk(std::chrono::milliseconds duur);
    std::chrono::milliseconds nu() const { return m_nu; }
    int aantalGepland() const;

private:
    struct Item;
    std::chrono::milliseconds m_nu{0};
    quint64 m_volgnummer = 0;
    std::vector<std::shared_ptr<Item>> m_items;
};
