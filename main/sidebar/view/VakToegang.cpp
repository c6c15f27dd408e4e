/*
 * Presents painted parts of a widget to assistive technology as children of a list. The factory
 * asks a MetVakken widget for its callbacks and role, and each VakToegang answers by calling them
 * with its own index, so nothing is stored per part.
 */
#include "sidebar/view/VakToegang.h"

#include "controls/view/LijstToegang.h"

#include <utility>

VakToegang::VakToegang(QWidget* widget, int positie, QAccessible::Role rol, Bron bron)
    : ItemToegang(widget, positie)
    , m_rol(rol)
    , m_bron(std::move(bron))
{
}

bool VakToegang::isValid() const
{
    return m_lijst && m_i < m_bron.aantal();
}

QAccessible::State VakToegang::state() const
{
    QAccessible::State s;
    s.invalid = !isValid();
    if (!isValid())
        return s;
    if (const std::optional<bool> aan = m_bron.aan(m_i)) {
        // A pressable part can report checked too, but only a check box is checkable.
        s.checkable = m_rol == QAccessible::CheckBox;
        s.checked = *aan;
    }
    return s;
}

void* VakToegang::interface_cast(QAccessible::InterfaceType t)
{
    // The cast matters: with two base classes the action part has its own address, which a void
    // pointer can't correct later.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList VakToegang::actionNames() const
{
    return {m_rol == QAccessible::CheckBox ? toggleAction() : pressAction()};
}

void VakToegang::doAction(const QString& actie)
{
    if (isValid() && actionNames().contains(actie))
        m_bron.druk(m_i);
}

namespace {

QAccessibleInterface* vakkenToegang(const QString&, QObject* o)
{
    auto* widget = qobject_cast<QWidget*>(o);
    auto* met = dynamic_cast<MetVakken*>(widget);
    if (!met)
        return nullptr;
    const VakToegang::Bron bron = met->vakkenBron();
    const QAccessible::Role rol = met->vakRol();
    return new LijstToegang(widget, bron.aantal, [widget, rol, bron](int i) { return new VakToegang(widget, i, rol, bron); });
}

} // namespace

void MetVakken::toonVakken()
{
    // The static makes the factory register once, however many widgets call this.
    static const bool klaar = [] {
        QAccessible::installFactory(vakkenToegang);
        return true;
    }();
    (void)klaar;
}
