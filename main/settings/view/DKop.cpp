/*
 * Hands the air above the heading to the kit's class and keeps a copy for boven() to answer.
 */
#include "settings/view/DKop.h"

DKop::DKop(QString tekst, int boven, QWidget* ouder)
    : DSectieKop(std::move(tekst), boven, ouder)
    , m_boven(boven)
{
}
