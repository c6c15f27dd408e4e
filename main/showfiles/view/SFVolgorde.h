#pragma once

#include "showfiles/model/Showfile.h"

#include <QList>
#include <QLocale>

// The window's two list orders; equal keys keep the engine's order.
namespace SFVolgorde {

// Newest first.
QList<Showfile> leesbaar(QList<Showfile> lijst);
// By name, as the platform compares names in the locale.
QList<Showfile> onleesbaar(QList<Showfile> lijst, const QLocale& locale = QLocale());

} // namespace SFVolgorde
