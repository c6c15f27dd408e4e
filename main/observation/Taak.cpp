#include "observation/Taak.h"

namespace {

class TimerWerkitem : public Werkitem {
public:
    void annuleer() override
    {
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
    }
    bool isGepland() const override { return !m_timer.isNull() && m_timer->isActive(); }

    QPointer<QTimer> m_timer;
};

Planner* gezetPlanner = nullptr;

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
    auto item = std::make_shared<TimerWerkitem>();
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, werk = std::move(werk)] {
        timer->deleteLater();
        werk();
    });
    item->m_timer = timer;
    timer->start(na);
    return item;
}

void volgMetUitstel(QObject* context, bool open, bool oud, std::shared_ptr<Werkitem>& taak,
                    Waarneming::Veld<bool>& gemonteerd, std::chrono::milliseconds na)
{
    if (open == oud)
        return;
    if (taak)
        taak->annuleer();
    if (open) {
        gemonteerd = true;
        return;
    }
    taak = Werkitem::plan(context, na, [&gemonteerd] { gemonteerd = false; });
}
