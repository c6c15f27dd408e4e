// Switching the interface language from the screen.
#include "state/SchermStaat.h"

#include "core/MotorKlant.h"
#include "texts/TaalStaat.h"

#include <QJsonObject>

void SchermStaat::zetTaal(const QString& code)
{
    TaalStaat& staat = TaalStaat::gedeeld();
    staat.zetUi(code);
    // Stored, sent and announced even when the code did not change: the
    // engine or the menu may have missed the earlier round.
    bewaar(QStringLiteral("qn_uiLang"), code);
    // The screen's engine-side language follows ui by itself.
    const QString motorCode = TaalStaat::motorTaal(code);
    stuurConfiguratie(QJsonObject{{QStringLiteral("lang"), motorCode}});
    Q_EMIT staat.gekozen();
}

void SchermStaat::zetTaalEnSpraaktaal(const QString& code)
{
    zetTaal(code);
    // The speech language takes the interface code itself, "de" included.
    stuurConfiguratie(QJsonObject{{QStringLiteral("language"), code}});
}
