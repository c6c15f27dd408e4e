#pragma once

#include "look/Animatieklok.h"

#include <QAbstractButton>

#include <functional>

// The on/off switch: a capsule with a sliding knob, drawn at 0.72 of the
// 36 × 22 it takes. It keeps no value of its own: a click runs actie and the
// owner passes the new state back through zet, which slides the knob. A
// disabled switch is greyer, faded and ignores clicks. Tab reaches it, Space
// and Return click it; for assistive technology it is a check box, named by
// its owner (a settings row names it by its title).
class Schakelaar : public QAbstractButton {
public:
    Schakelaar(bool aan, bool uit, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(bool aan, bool uit);
    bool aan() const { return m_aan; }
    bool uit() const { return m_uit; }
    // 0 shows it off, 1 on; between while the knob slides.
    qreal fase() const { return m_fase; }
    // The slide, on the animation clock.
    const Animatie& overgang() const { return m_overgang; }

    // The track's colour before any fading.
    static QColor baanKleur(bool aan, bool uit);
    // The knob's distance from the leading edge, unscaled.
    static qreal knopX(qreal fase) { return 2 + 14 * fase; }

    static constexpr int breedte = 36;
    static constexpr int hoogte = 22;
    static constexpr qreal schaal = 0.72;
    static constexpr int duurMs = 200;
    static constexpr double uitDekking = 0.45;
    static constexpr double uitVerzadiging = 0.55;

    QSize sizeHint() const override { return {breedte, hoogte}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punt) const override { return rect().contains(punt); }
    void nextCheckState() override {}

private:
    std::function<void()> m_actie;
    bool m_aan = false;
    bool m_uit = false;
    qreal m_fase = 0;
    Animatie m_overgang;
};
