/*
 * Picks the font from family, size and weight alone; line box, tracking, digits and case are not
 * passed to Letter.
 */
#include "look/TekstStijl.h"

QFont TekstStijl::letter() const
{
    return familie == Familie::mono ? Letter::mono(grootte, gewicht) : Letter::systeem(grootte, gewicht);
}
