#pragma once

#include "look/Icoon.h"

#include <QWidget>

// A card sunk into what holds it: the sunken fill in a rounded frame with a
// 1-pixel border, by default in the border colour. It holds whatever its
// owner lays out in it.
class VerzonkenKaart : public QWidget {
public:
    // How the border is drawn: a 1-pixel line on the frame's outer pixel row, or a
    // filled ring inside the frame (as Rand draws it).
    enum class Randvorm { lijn, ring };

    explicit VerzonkenKaart(qreal straal, QWidget* ouder = nullptr, Icoon::KleurBron rand = {},
                            Randvorm vorm = Randvorm::lijn);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal m_straal;
    Icoon::KleurBron m_rand;
    Randvorm m_vorm;
};
