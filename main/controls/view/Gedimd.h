#pragma once

class QWidget;

// Fades a disabled control, children included, as one flattened layer, so its
// overlapping parts (fill, border, text) fade together instead of showing
// through each other. Off takes the fade away entirely. It occupies the
// widget's graphics effect slot.
void gedimd(QWidget* widget, bool aan, double dekking);

// The opacity the fade of the widget uses now, or 1 without one.
double gedimdDekking(const QWidget* widget);
