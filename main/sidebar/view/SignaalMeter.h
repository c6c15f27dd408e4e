#pragma once

#include "look/Animatieklok.h"

#include <QColor>
#include <QWidget>

#include <array>

// Four bars standing on the bottom of a 24 x 16 pt frame. Live it lights up bar
// by bar from -60 to 0 dBFS; for a single speaking channel without level data
// it breathes (simulated); without either it shows a still, dimmed placeholder.
class SignaalMeter : public QWidget {
public:
    enum class Modus { live, gesimuleerd, wachtend };

    explicit SignaalMeter(QWidget* ouder = nullptr);

    // Repaints only when something changed.
    void zet(bool open, double niveau, bool geanimeerd, const QColor& kleur);
    // The whole meter's opacity (the indicator hides it while idle).
    void zetDekking(double dekking);

    bool open() const { return m_open; }
    double niveau() const { return m_niveau; }
    bool geanimeerd() const { return m_geanimeerd; }
    QColor kleur() const { return m_kleur; }
    double dekking() const { return m_dekking; }
    Modus modus() const;

    // What a paint at the animation clock's time draws: bar i's height as a
    // fraction of the frame, and the bars' opacity.
    double fractie(int i) const;
    double balkDekking() const;
    // Whether it repaints on every frame now.
    bool beweegt() const;

    // Live bar i at a level 0...1: never below 14 %, each bar covering a quarter.
    static double liveFractie(double niveau, int i);
    // Simulated bar i at s seconds since 1 January 2001 UTC.
    static double simulatieFractie(double s, int i);
    static constexpr std::array<double, 4> wachtFracties{0.22, 0.31, 0.40, 0.49};

    static constexpr qreal breedte = 24;
    static constexpr qreal hoogte = 16;
    static constexpr qreal tussenruimte = 2;
    static constexpr double liveDuurMs = 80;

    QSize sizeHint() const override { return QSize(int(breedte), int(hoogte)); }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void houdBij();

    bool m_gezet = false;
    bool m_open = false;
    double m_niveau = 0;
    bool m_geanimeerd = false;
    QColor m_kleur;
    double m_dekking = 1;
    std::array<Animatie, 4> m_balken;
    // The simulation's frames; the live steps ask for their own.
    Beeldslag m_slag;
};
