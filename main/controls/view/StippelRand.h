#pragma once

#include "look/Icoon.h"

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

// A dashed outline of a rounded rectangle, drawn over the widget it decorates
// (give it that widget's rect). Clicks and hover pass through it.
class StippelRand : public QWidget {
public:
    static constexpr qreal streepLengte = 3;
    static constexpr qreal lijnDikte = 2; // half of it is clipped away: 1 point shows

    StippelRand(qreal straal, Icoon::KleurBron kleur, QWidget* ouder = nullptr);

    void zetKleur(Icoon::KleurBron kleur);

    struct Streep {
        qreal straal = 0;
        qreal omtrek = 0;
        std::optional<qreal> gat; // none: a solid line
    };
    // The dash rule for a border of this size: dashes of 3 points, the gap
    // stretched a little when half-way dashes would not close up.
    static Streep streep(QSizeF maat, qreal straal);
    static QPainterPath omtrek(QSizeF maat, qreal straal);
    static void teken(QPainter& p, QSizeF maat, qreal straal, const QColor& kleur);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal m_straal;
    Icoon::KleurBron m_kleur;
};
