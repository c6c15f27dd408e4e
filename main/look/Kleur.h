#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// Where every view gets its colours. The token getters read the shared theme
// while painting (never keep their result), so a view redraws when the theme
// switches it depends on change. All colours are sRGB.
namespace Kleur {

// The tokens in force, start-up look included.
QColor bg();
QColor zij();
QColor verhoogd();
QColor bediening();
QColor verzonken();
QColor fg1();
QColor fg2();
QColor fg3();
QColor rand();
QColor randSterk();
QColor randBediening();
QColor accent();
QColor accentSterk();
QColor signaal();
QColor info();
QColor let_op();
QColor live();
QColor focus();
QColor focusOpVlak();
QColor zweef();
QColor zweefSterk();
QColor scrim();

// The accent of the user's theme, even while the start-up look shows.
QColor themaAccent();
QColor themaAccentSterk();

// The accent mixed towards the secondary text.
QColor accentGedempt();
// A green by light/dark and colour-blind alone.
QColor groen();

// Red from bits 16-23, green 8-15, blue 0-7; higher bits ignored.
QColor rgb(quint32 getal, double dekking = 1.0);
// A #RRGGBB, #RGB or bare hexadecimal text; anything unreadable is mid grey.
QColor hex(const QString& tekst, double dekking = 1.0);
// The number of a hexadecimal text: one optional sign (minus only for zero),
// then digits, at most 32 bits. No trimming, no "#".
std::optional<quint32> leesHexGetal(QStringView tekst);

// The colour with its opacity multiplied by dekking.
QColor metDekking(QColor kleur, qreal dekking);
// aandeel of a plus the rest of b, opacity included, unclamped.
QColor meng(const QColor& a, const QColor& b, double aandeel);
// Scales the saturation (0 gives the grey, 1 the colour itself); opacity stays.
QColor verzadigd(const QColor& kleur, double factor);
// Multiplies red, green and blue, each capped at 1.
QColor helderder(const QColor& kleur, double factor);
// Darkens towards near-black in light high contrast only.
QColor hcAangepast(const QColor& kleur);

} // namespace Kleur
