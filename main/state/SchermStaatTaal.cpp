// Switching the interface language from the screen.
#include "state/SchermStaat.h"

#include "core/MotorStaat.h"
#include "texts/TaalStaat.h"

void SchermStaat::zetTaal(const QString& code)
{
    TaalStaat& staat = TaalStaat::gedeeld();
    staat.zetUi(code);
    // Stored, sent and announced even when the code did not change: the
    // engine or the menu may have missed the earlier round.
    bewaar(QStringLiteral("qn_uiLang"), code);
    // The screen's engine-side language follows ui by itself.
    // The interface is the program's own and stays; a refusal is said under its row.
    const QString motorCode = TaalStaat::motorTaal(code);
    motor().schrijf(Instel::lang, motorCode);
    Q_EMIT staat.gekozen();
}

void SchermStaat::volgMotorTaal(const QString& taal)
{
    // The report may predate the language on its way.
    if (motor().schrijver().bezig(Instel::lang))
        return;
    TaalStaat& staat = TaalStaat::gedeeld();
    const QString voor = staat.ui();
    staat.volgMotorTaal(taal);
    // A choice the engine did not take is not kept behind the screen's back.
    if (staat.ui() != voor)
        bewaar(QStringLiteral("qn_uiLang"), staat.ui());
}

void SchermStaat::zetTaalEnSpraaktaal(const QString& code)
{
    zetTaal(code);
    // The speech language takes the interface code itself, "de" included.
    // The speech language row follows the engine's configuration and says when it did not take.
    motor().schrijf(Instel::taal, code);
}
