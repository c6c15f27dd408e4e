#pragma once

#include <QColor>

// One look: every colour a view may paint with, plus the shadow strength.
// Views never keep these; they ask Kleur while painting.
struct ThemaTokens {
    QColor pagina;
    QColor bg;
    QColor zij;
    QColor verhoogd;
    QColor bediening;
    QColor verzonken;
    QColor fg1;
    QColor fg2;
    QColor fg3;
    QColor rand;
    QColor randSterk;
    QColor randBediening;
    QColor accent;
    QColor accentSterk;
    QColor signaal;
    QColor info;
    QColor let_op;
    QColor live;
    QColor focus;
    QColor focusOpVlak; // the ring over a face the strong accent fills (a chosen segment)
    QColor zweef;
    QColor zweefSterk;
    QColor scrim;
    QColor schaduw;
    double schaduwSterk = 1.0;

    bool operator==(const ThemaTokens&) const = default;

    // The six looks, each built once on first use.
    static const ThemaTokens& donker();
    static const ThemaTokens& licht();
    static const ThemaTokens& donkerHC();
    static const ThemaTokens& lichtHC();
    static const ThemaTokens& donkerCvd();
    static const ThemaTokens& lichtCvd();

    // This look as the start-up and download screens show it in the light theme.
    // The surfaces that carry its light text (raised cards, controls) and the
    // hover fills over them come from the dark palette `donker` of the same
    // variant: the light ones leave that text unreadable and a hover invisible.
    // The borders stay light, which reads on either.
    ThemaTokens opstartPalet(const ThemaTokens& donker) const;

    // The accent toned down towards the secondary text.
    QColor accentGedempt() const;
};
