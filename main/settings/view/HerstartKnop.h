#pragma once

#include "controls/view/Knop.h"
#include "look/Animatieklok.h"

#include <QWidget>

// The accent pill that restarts something: an icon and a text; a click runs
// the owner's action and sends nothing itself.
class HerstartKnop : public Knop {
public:
    HerstartKnop(QString tekst, std::function<void()> actie, QWidget* ouder = nullptr);

    static const KnopStijl& stijl();
};

// The small turning ring beside a text that announces a load: one turn per
// 0.8 s, its angle taken from the clock, so every ring on screen turns in step.
// It asks for frames only while it is shown.
class LaadRondje : public QWidget {
public:
    explicit LaadRondje(QWidget* ouder = nullptr);

    // Degrees clockwise at a moment given in ms since 1970.
    static double hoek(double msSinds1970);

    static constexpr int maat = 12;
    static constexpr double omloopSeconden = 0.8;

    QSize sizeHint() const override { return {maat, maat}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    Beeldslag m_slag;
};
