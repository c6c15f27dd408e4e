#pragma once

#include "look/TekstLijn.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <typeinfo>

// What a screen reader hears of a window, read as a listener who cannot see
// it: each control named by what it holds or acts on. The faults found, one
// line each, empty when there are none:
// - a field named by the placeholder it shows ("Name…", "192.168.1.x");
// - buttons of one name in rows or cards alike ("Remove" in every row);
// - a meter or slider without its value and range;
// - a label's "&" taken as a mnemonic ("Save  start"), or giving its button
//   an Alt shortcut;
// - a colour read as its code ("#3288E0").
namespace Busnamen {

// What a screen reader walks: every object on screen, from the window down.
inline QList<QAccessibleInterface*> opScherm(QWidget* venster)
{
    QList<QAccessibleInterface*> uit;
    QList<QAccessibleInterface*> rij{QAccessible::queryAccessibleInterface(venster)};
    while (!rij.isEmpty()) {
        QAccessibleInterface* i = rij.takeFirst();
        if (!i || !i->isValid() || i->state().invisible)
            continue;
        uit.append(i);
        for (int k = 0; k < i->childCount(); ++k)
            rij.append(i->child(k));
    }
    return uit;
}

// The texts a widget paints itself, its children left out.
inline QStringList getekend(QWidget* w)
{
    QStringList uit;
    if (w->size().isEmpty())
        return uit;
    // Drawn at one scale and heard at another: what a widget keeps of an
    // earlier drawing is drawn anew.
    const auto teken = [w](qreal schaal) {
        QImage beeld((QSizeF(w->size()) * schaal).toSize(), QImage::Format_ARGB32_Premultiplied);
        beeld.setDevicePixelRatio(schaal);
        beeld.fill(Qt::transparent);
        w->render(&beeld, {}, {}, QWidget::RenderFlags());
    };
    teken(1.25);
    Getekend::zetLuisteraar([&uit](const QString& t) { uit << t.simplified(); });
    teken(1.5);
    Getekend::zetLuisteraar({});
    return uit;
}

namespace detail {

inline QString wie(QAccessibleInterface* i)
{
    QObject* o = i->object();
    return QStringLiteral("'%1' (%2)").arg(i->text(QAccessible::Name),
                                           o ? QString::fromLatin1(typeid(*o).name()) : QStringLiteral("?"));
}

// Two widgets stand in rows alike: below where their ancestors meet, each
// lies in a child of the same kind.
inline bool inRijenAlike(QWidget* a, QWidget* b)
{
    QList<QWidget*> keten;
    for (QWidget* w = a; w; w = w->parentWidget())
        keten.prepend(w);
    QList<QWidget*> ander;
    for (QWidget* w = b; w; w = w->parentWidget())
        ander.prepend(w);
    qsizetype n = 0;
    while (n < keten.size() && n < ander.size() && keten.at(n) == ander.at(n))
        ++n;
    if (n == 0 || n >= keten.size() || n >= ander.size())
        return false;
    return typeid(*keten.at(n)) == typeid(*ander.at(n));
}

// The texts drawn under or over a field by the widgets beside it (a
// placeholder of its own widget), a label beside it left out.
inline QStringList getekendOnder(QWidget* veld)
{
    QStringList uit;
    QWidget* ouder = veld->parentWidget();
    if (!ouder)
        return uit;
    for (QWidget* ander : ouder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ander != veld && ander->isVisible() && ander->geometry().intersects(veld->geometry()))
            uit += getekend(ander);
    return uit;
}

} // namespace detail

inline QStringList onduidelijk(QWidget* venster)
{
    QStringList uit;
    static const QRegularExpression code(QStringLiteral("#[0-9A-Fa-f]{6}\\b"));
    QList<QPair<QString, QWidget*>> knoppen;
    for (QAccessibleInterface* i : opScherm(venster)) {
        const QString naam = i->text(QAccessible::Name);
        auto* w = qobject_cast<QWidget*>(i->object());
        if (i->role() == QAccessible::EditableText && w && !naam.isEmpty()) {
            auto* regel = qobject_cast<QLineEdit*>(w);
            const bool leeg = !regel || regel->text().isEmpty();
            if ((regel && naam == regel->placeholderText())
                || (leeg && w->parentWidget() && getekend(w->parentWidget()).contains(naam.simplified()))
                || (leeg && detail::getekendOnder(w).contains(naam.simplified())))
                uit << QStringLiteral("field named by its placeholder: ") + detail::wie(i);
        }
        if (i->role() == QAccessible::Button && w && !i->state().disabled)
            knoppen.append({naam, w});
        const QAccessible::Role rol = i->role();
        if (rol == QAccessible::ProgressBar || rol == QAccessible::Slider || rol == QAccessible::Dial) {
            QAccessibleValueInterface* v = i->valueInterface();
            const bool goed = v && v->minimumValue().toDouble() < v->maximumValue().toDouble()
                              && v->currentValue().toDouble() >= v->minimumValue().toDouble()
                              && v->currentValue().toDouble() <= v->maximumValue().toDouble();
            if (!goed)
                uit << QStringLiteral("meter without its value: ") + detail::wie(i);
        }
        if (auto* k = qobject_cast<QAbstractButton*>(w); k && k->text().contains(u'&') && !naam.contains(u'&'))
            uit << QStringLiteral("'&' read as a mnemonic: ") + detail::wie(i);
        if (auto* k = qobject_cast<QAbstractButton*>(w); k && !k->shortcut().isEmpty())
            uit << QStringLiteral("a shortcut taken from the label: ") + detail::wie(i);
        if (naam.contains(QLatin1String("  ")))
            uit << QStringLiteral("a gap in the name: ") + detail::wie(i);
        if (naam.contains(code))
            uit << QStringLiteral("a colour read as its code: ") + detail::wie(i);
    }
    for (qsizetype a = 0; a < knoppen.size(); ++a)
        for (qsizetype b = a + 1; b < knoppen.size(); ++b)
            if (knoppen[a].first == knoppen[b].first && detail::inRijenAlike(knoppen[a].second, knoppen[b].second)) {
                uit << QStringLiteral("buttons alike in rows alike: '%1' (%2)")
                           .arg(knoppen[a].first, QString::fromLatin1(typeid(*knoppen[a].second).name()));
                b = knoppen.size();
            }
    uit.removeDuplicates();
    return uit;
}

} // namespace Busnamen
