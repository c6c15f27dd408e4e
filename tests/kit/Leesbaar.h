#pragma once

#include "kit/Contrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <utility>

// Whether the texts that Qt's own widgets draw from their palette stand out
// from what their style draws them on. The colours are read from the palette
// the widget paints with, so a widget that takes a background from its parent
// but keeps the platform's text colour shows up. Disabled texts are left out,
// as the contrast guidelines leave them out; the highlight counts where it
// marks a menu's hovered item.
namespace Leesbaar {

namespace detail {

inline QString naam(QPalette::ColorRole rol)
{
    switch (rol) {
    case QPalette::Window: return QStringLiteral("Window");
    case QPalette::WindowText: return QStringLiteral("WindowText");
    case QPalette::Button: return QStringLiteral("Button");
    case QPalette::ButtonText: return QStringLiteral("ButtonText");
    case QPalette::Base: return QStringLiteral("Base");
    case QPalette::Text: return QStringLiteral("Text");
    case QPalette::Highlight: return QStringLiteral("Highlight");
    case QPalette::HighlightedText: return QStringLiteral("HighlightedText");
    default: return QString::number(int(rol));
    }
}

// What lies behind a widget that fills no background of its own: the nearest
// ancestor that does, or its window.
inline QColor achter(const QWidget* w)
{
    for (const QWidget* a = w; a; a = a->parentWidget())
        if (a->autoFillBackground() || a->isWindow())
            return a->palette().color(a->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// A colour with its opacity laid over an opaque one.
inline QColor over(const QColor& boven, const QColor& onder)
{
    const double a = boven.alphaF();
    return QColor::fromRgbF(float(boven.redF() * a + onder.redF() * (1 - a)),
                            float(boven.greenF() * a + onder.greenF() * (1 - a)),
                            float(boven.blueF() * a + onder.blueF() * (1 - a)));
}

using Paar = std::pair<QPalette::ColorRole, QPalette::ColorRole>;

// Text role on background role, as a style may combine them for this kind of widget.
inline QList<Paar> paren(const QWidget* w)
{
    using R = QPalette::ColorRole;
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) {
        // Styles differ in which of these they take for the bar, its items and the menus.
        QList<Paar> uit;
        for (R tekst : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            for (R vlak : {QPalette::Window, QPalette::Button, QPalette::Base})
                uit.append({tekst, vlak});
        uit.append({QPalette::HighlightedText, QPalette::Highlight});
        return uit;
    }
    if (qobject_cast<const QAbstractButton*>(w))
        return {{QPalette::ButtonText, QPalette::Button}};
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QAbstractItemView*>(w))
        return {{QPalette::Text, QPalette::Base}};
    return {};
}

} // namespace detail

// Every widget of wortel (itself, its children and the menus and dialogs that
// hang from it) whose texts fall under the minimum, each with the colours.
inline QStringList onder(QWidget* wortel, double minimum = 4.5)
{
    QList<QWidget*> widgets{wortel};
    widgets += wortel->findChildren<QWidget*>();
    QStringList uit;
    const auto meld = [&](const QWidget* w, const QString& tekst, const QColor& v, const QString& vlak, const QColor& a,
                          QPalette::ColorGroup groep) {
        // A see-through text or ground mixes with what lies under it.
        const QColor onder = a.alpha() == 255 ? a : detail::over(a, detail::achter(w->parentWidget() ? w->parentWidget() : w));
        const QColor voor = v.alpha() == 255 ? v : detail::over(v, onder);
        const double c = contrast(voor, onder);
        if (c < minimum)
            uit << QStringLiteral("%1 '%2' (%3): %4 %5 on %6 %7, %8:1")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                            groep == QPalette::Active ? QStringLiteral("active") : QStringLiteral("inactive"), tekst,
                            voor.name(), vlak, onder.name())
                       .arg(c, 0, 'f', 2);
    };
    for (const QWidget* w : std::as_const(widgets)) {
        for (QPalette::ColorGroup groep : {QPalette::Active, QPalette::Inactive}) {
            const QPalette& p = w->palette();
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                if (!label->text().isEmpty())
                    meld(w, detail::naam(w->foregroundRole()), p.color(groep, w->foregroundRole()),
                         QStringLiteral("what lies behind"), detail::achter(w), groep);
                continue;
            }
            for (const auto& [tekst, vlak] : detail::paren(w)) {
                const QColor grond = p.color(groep, vlak);
                // A clear ground is the kit's: it paints the face itself.
                if (grond.alpha() == 0)
                    continue;
                meld(w, detail::naam(tekst), p.color(groep, tekst), detail::naam(vlak), grond, groep);
            }
        }
    }
    uit.removeDuplicates();
    return uit;
}

} // namespace Leesbaar
