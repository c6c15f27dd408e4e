// Switching the interface language from the screen.
#include "state/SchermStaat.h"

#include "texts/TaalStaat.h"

void SchermStaat::zetTaal(const QString& code)
{
    TaalStaat::gedeeld().zetUi(code);
}

void SchermStaat::zetTaalEnSpraaktaal(const QString& code)
{
    zetTaal(code);
}
