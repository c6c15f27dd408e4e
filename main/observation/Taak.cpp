#include "observation/Taak.h"

std::shared_ptr<Werkitem> Werkitem::plan(QObject* context, std::chrono::milliseconds na, std::function<void()> werk)
{
    auto item = std::make_shared<Werkitem>();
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

void Werkitem::annuleer()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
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
