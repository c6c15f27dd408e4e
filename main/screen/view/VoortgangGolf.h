#pragma once

#include "look/Animatieklok.h"

#include <QWidget>

#include <optional>

// The row of bars that shows the model download's progress: the first share of
// the bars is lit and breathes in a wave from left to right, the rest lie flat
// and dim; done, the lit bars stand still in green. It asks for frames only
// while lit bars move.
class VoortgangGolf : public QWidget {
public:
    explicit VoortgangGolf(std::optional<double> pct = std::nullopt, bool klaar = false, int balken = 44,
                          QWidget* ouder = nullptr);

    void zet(std::optional<double> pct, bool klaar);
    std::optional<double> pct() const { return m_pct; }
    bool klaar() const { return m_klaar; }
    int balken() const { return m_balken; }
    // Seconds since the view was made, on the animation clock.
    double tijd() const;
    bool beweegt() const { return m_frames.aan(); }

    static constexpr qreal maxBreedte = 520;
    static constexpr qreal hoogte = 80;
    static constexpr qreal onderRuimte = 24;
    static constexpr qreal tussen = 3;

    // How many bars are lit: all without a figure; otherwise the share of
    // pct held to 0..100, rounded half away from zero. A figure that is not a
    // number lights none.
    static int verlicht(std::optional<double> pct, int balken);
    // A bar's fixed base height, 0 to 60.
    static int basis(int i);
    struct Maat {
        qreal breedte = 0; // of one bar
        qreal x0 = 0;      // left edge of the first
        qreal straal = 0;
    };
    static Maat maat(qreal vlakBreedte, int balken);
    // The height of bar i at t seconds, against the 80-point box.
    static qreal balkHoogte(int i, int verlicht, double t, bool klaar);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void volgFrames();

    std::optional<double> m_pct;
    bool m_klaar;
    int m_balken;
    double m_begin;
    Beeldslag m_frames;
};
