#pragma once

class QWidget;

// Whether the keys type into w: a line, a text view or a number box. There the
// letters, Space, Return and Escape are the field's own before they are the
// screen's or a layer's; the key route, the tour and the drawer ask this one test.
bool isTekstveld(const QWidget* w);
