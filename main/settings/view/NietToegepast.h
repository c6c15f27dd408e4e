#pragma once

#include "core/MotorKlant.h"

#include <QString>

#include <optional>

// The line under a settings row whose last change the engine did not take
// (refused, or left unanswered); empty for none.
QString nietToegepast(std::optional<MotorUitslag> fout);
