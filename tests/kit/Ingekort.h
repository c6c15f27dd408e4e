#pragma once

#include "look/TekstLijn.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

// Whether a run shows whole: not cut short with "…", and not running past the
// edge of its widget or of what holds it, up to the first scroll area (what a
// scroll area hides is there to scroll to).
inline bool ingekort(const Getekend::Regelvak& v)
{
    if (v.getoond != v.tekst)
        return true;
    constexpr qreal speling = 1;
    QRectF vak = v.vak;
    for (const QWidget* w = v.widget; w;) {
        const QRectF rand = QRectF(w->rect()).adjusted(-speling, -speling, speling, speling);
        if (vak.left() < rand.left() || vak.right() > rand.right())
            return true;
        const QWidget* ouder = w->parentWidget();
        if (!ouder || w->isWindow())
            return false;
        if (auto* gebied = qobject_cast<const QAbstractScrollArea*>(ouder->parentWidget()); gebied && gebied->viewport() == ouder)
            return false;
        vak.translate(w->pos());
        w = ouder;
    }
    return false;
}

// The runs the widget and its children draw now.
inline QList<Getekend::Regelvak> getekendeVakken(QWidget* w)
{
    QList<Getekend::Regelvak> uit;
    Getekend::zetVakLuisteraar([&uit](const Getekend::Regelvak& v) { uit << v; });
    (void)w->grab();
    Getekend::zetVakLuisteraar({});
    return uit;
}

// The same, drawn at a device pixel ratio: a text measured at one scale may
// land a fraction wider at another.
inline QList<Getekend::Regelvak> getekendeVakken(QWidget* w, qreal schaal)
{
    QList<Getekend::Regelvak> uit;
    Getekend::zetVakLuisteraar([&uit](const Getekend::Regelvak& v) { uit << v; });
    QImage beeld(w->size() * schaal, QImage::Format_ARGB32_Premultiplied);
    beeld.setDevicePixelRatio(schaal);
    beeld.fill(Qt::transparent);
    w->render(&beeld);
    Getekend::zetVakLuisteraar({});
    return uit;
}

// The texts the widget draws cut short, or tekst itself when it is not drawn at all.
inline QStringList ingekorteTeksten(QWidget* w, const QStringList& teksten, qreal schaal = 0)
{
    const QList<Getekend::Regelvak> vakken = schaal > 0 ? getekendeVakken(w, schaal) : getekendeVakken(w);
    QStringList uit;
    for (const QString& t : teksten) {
        bool gezien = false;
        for (const Getekend::Regelvak& v : vakken)
            if (v.tekst == t) {
                gezien = true;
                if (ingekort(v) && !uit.contains(t))
                    uit << t;
            }
        if (!gezien)
            uit << t + QStringLiteral(" (not drawn)");
    }
    return uit;
}
