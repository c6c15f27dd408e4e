#include "controls/view/Toegang.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

QHash<const QObject*, Toegang::Beschrijving>& beschreven()
{
    static QHash<const QObject*, Toegang::Beschrijving> h;
    return h;
}

class BeschrevenWidget : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BeschrevenWidget(QWidget* w)
        : QAccessibleWidget(w, beschreven().value(w).rol)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto it = beschreven().constFind(object());
        if (it != beschreven().constEnd()) {
            if (t == QAccessible::Name && it->naam)
                return it->naam();
            if (t == QAccessible::Description && it->beschrijving)
                return it->beschrijving();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && waarde())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only: the owner sets the value, assistive technology does not.
    QVariant currentValue() const override
    {
        const std::function<double()> w = waarde();
        return w ? QVariant(w()) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto it = beschreven().constFind(object());
        if (it != beschreven().constEnd() && it->staat) {
            const QAccessible::State extra = it->staat();
            s.checkable |= extra.checkable;
            s.checked |= extra.checked;
            s.selected |= extra.selected;
            s.selectable |= extra.selectable;
            s.disabled |= extra.disabled;
            s.expandable |= extra.expandable;
            s.expanded |= extra.expanded;
            s.collapsed |= extra.collapsed;
            s.focused |= extra.focused;
            s.pressed |= extra.pressed;
        }
        return s;
    }

private:
    std::function<double()> waarde() const { return beschreven().value(object()).waarde; }
};

QAccessibleInterface* fabriek(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || !beschreven().contains(object))
        return nullptr;
    return new BeschrevenWidget(static_cast<QWidget*>(object));
}

} // namespace

namespace Toegang {

void zet(QWidget* widget, Beschrijving beschrijving)
{
    static const bool geinstalleerd = (QAccessible::installFactory(fabriek), true);
    Q_UNUSED(geinstalleerd);
    const bool nieuw = !beschreven().contains(widget);
    beschreven().insert(widget, std::move(beschrijving));
    if (nieuw)
        QObject::connect(widget, &QObject::destroyed, [widget] { beschreven().remove(widget); });
}

void meldWaarde(QWidget* widget, double waarde)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent e(widget, waarde);
    QAccessible::updateAccessibility(&e);
}

} // namespace Toegang
