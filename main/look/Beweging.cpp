/*
 * Fixes the control points of two curves in one place.
 */
#include "look/Beweging.h"

Verloop aankomstVerloop()
{
    return Verloop::kubisch(0.16, 1.0, 0.3, 1.0);
}

Verloop zachtVerloop()
{
    return Verloop::kubisch(0.22, 0.61, 0.36, 1.0);
}
