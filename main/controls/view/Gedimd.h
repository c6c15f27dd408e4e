#pragma once

#include <QImage>
#include <QRectF>

class QPainter;
class QWidget;

// Fades a disabled control, children included, as one flattened layer, so its
// overlapping parts (fill, border, text) fade together instead of showing
// through each other. Off takes the fade away entirely. It occupies the
// widget's graphics effect slot.
void gedimd(QWidget* widget, bool aan, double dekking);

// The opacity the fade of the widget uses now, or 1 without one.
double gedimdDekking(const QWidget* widget);

// The widget and its children flattened into an image at the pixels the
// painter ends up at, for an effect to draw. Not Qt's own source drawing: that
// shares the window's painter, which a flattened control inside cannot begin
// on, and lays the palette's window colour under a widget that fills none.
QImage alsLaag(QWidget* widget, const QRectF& vak, const QPainter& p);
