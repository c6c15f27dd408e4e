#pragma once

#include "look/TekstLijn.h"

#include <QString>
#include <QWidget>

// One key of a shortcut as a cap: the label in the monospaced face on a raised
// plate with a thin ring, 7 either side and 3 above and below, so caps are as
// wide as their labels. Assistive technology reads the label.
class Toets : public QWidget {
public:
    explicit Toets(QString tekst, QWidget* ouder = nullptr);

    const QString& tekst() const { return m_tekst; }
    // The cap's exact size; the widget is that rounded up to whole points.
    QSizeF maat() const;

    static Regel::Inhoud labelInhoud(const QString& tekst);

    static constexpr qreal opzij = 7;
    static constexpr qreal bovenOnder = 3;
    static constexpr qreal straal = 5;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_tekst;
};
