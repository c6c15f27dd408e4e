#pragma once

#include "controls/view/LijstToegang.h"

#include <QAccessible>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// One painted part of a widget (a swatch, a choice row) as assistive technology
// sees it: a button or check box with a name, a place and a press action.
// Made by a LijstToegang over the widget.
class VakToegang : public ItemToegang, public QAccessibleActionInterface {
public:
    struct Bron {
        std::function<int()> aantal;
        std::function<QRectF(int)> vak; // in the widget
        std::function<QString(int)> naam;
        std::function<std::optional<bool>(int)> aan; // none: not checkable
        std::function<void(int)> druk;
    };

    VakToegang(QWidget* widget, int positie, QAccessible::Role rol, Bron bron);

    bool isValid() const override;
    QAccessible::Role role() const override { return m_rol; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actie) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QString naam() const override { return m_bron.naam(m_i); }
    QRect vak() const override { return m_bron.vak(m_i).toAlignedRect(); }

    QAccessible::Role m_rol;
    Bron m_bron;
};

// A widget that shows painted parts to assistive technology as a list of
// them; it calls toonVakken() once in its constructor.
class MetVakken {
public:
    virtual ~MetVakken() = default;
    virtual VakToegang::Bron vakkenBron() = 0;
    virtual QAccessible::Role vakRol() const = 0;
    static void toonVakken();
};
