#pragma once

class QWidget;

// Where a view's floating part lies (the palette under a sidebar row): the
// widget that hosts the window's layers over its content, or else the window
// itself. A part there is cut off by nothing but the window's edge.
namespace Zweeflaag {

// Marks gastheer as that widget for everything inside it.
void markeer(QWidget* gastheer);
// The marked ancestor nearest to w, else w's window.
QWidget* voor(QWidget* w);
// Whether w is such a marked host.
bool isGastheer(const QWidget* w);

} // namespace Zweeflaag
