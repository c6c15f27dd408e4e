#include "sidebar/view/ZijbalkKnop.h"

#include "controls/view/Toegang.h"
#include "controls/view/ToetsStop.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <utility>

ZijbalkKnop::ZijbalkKnop(QWidget* ouder)
    : QWidget(ouder)
{
    setAttribute(Qt::WA_Hover);
    // Tab reaches it (a channel's rename: its colour, "this is me", save and
    // cancel); Space and Return press it as a click does.
    new ToetsStop(this, [this] {
        if (kanDrukken())
            if (const auto a = actie)
                a();
    });
    // Named by the accessible name each button sets in the interface language;
    // the press acts as a click does, and not while the button is off.
    Toegang::zet(this, {.rol = QAccessible::Button,
                        .staat = [this] {
                            QAccessible::State s;
                            s.disabled = !kanDrukken();
                            if (const std::optional<bool> aan = aanUit()) {
                                s.checkable = true;
                                s.checked = *aan;
                            }
                            return s;
                        },
                        .druk = [this] {
                            if (kanDrukken())
                                if (const auto a = actie)
                                    a();
                        }});
}

void ZijbalkKnop::zetZweeft(bool zweeft)
{
    if (zweeft == m_zweeft)
        return;
    m_zweeft = zweeft;
    zweefGewijzigd();
}

void ZijbalkKnop::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    zetZweeft(true);
}

void ZijbalkKnop::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    zetZweeft(false);
}

void ZijbalkKnop::mousePressEvent(QMouseEvent* e)
{
    m_druk = e->button() == Qt::LeftButton;
}

void ZijbalkKnop::mouseReleaseEvent(QMouseEvent* e)
{
    if (std::exchange(m_druk, false) && kanDrukken() && rect().contains(e->position().toPoint()))
        if (const auto a = actie)
            a();
}
