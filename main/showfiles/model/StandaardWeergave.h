#pragma once

#include <QJsonObject>

// The 23 display settings every reader falls back on; built once, never changed.
const QJsonObject& standaardWeergave();

// The stored settings laid over the defaults: a stored value wins whatever its
// kind (null too), and keys without a default come along as they are.
QJsonObject weergaveMetStandaard(const QJsonObject& weergave);
