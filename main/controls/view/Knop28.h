#pragma once

#include "look/Icoon.h"

#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

// The square face of the small icon buttons: a 28 pt square holding a rounded
// face in `vlak` with the icon centred on it, moved by `verschuiving`. It has
// no action of its own: the view that wears it adds the click.
class Knop28 : public QWidget {
public:
    static constexpr qreal maat = 28;
    static constexpr qreal hoek = 5;

    Knop28(QString icoon, qreal grootte, Icoon::KleurBron kleur, Icoon::KleurBron vlak, QSizeF verschuiving = {},
           QWidget* ouder = nullptr);

    void zetIcoon(const QString& icoon);
    void zetKleuren(Icoon::KleurBron kleur, Icoon::KleurBron vlak);
    const QString& icoon() const { return m_icoon; }

    // Fills the rounded 28 pt face at the painter's origin.
    static void tekenVlak(QPainter& p, const QColor& kleur);
    // Draws a named icon centred in vak (the widget's coordinates) the way Icoon
    // does: its corner on a whole point of the window unless it is moved.
    static void tekenIcoon(QPainter& p, const QWidget* w, const QString& naam, qreal grootte, const QColor& kleur,
                           const QRectF& vak, QPointF verschuiving = {});

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icoon;
    qreal m_grootte;
    Icoon::KleurBron m_kleur;
    Icoon::KleurBron m_vlak;
    QSizeF m_verschuiving;
};
