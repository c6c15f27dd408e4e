#pragma once

#include "peers/model/LanVerbind.h"

#include <QStringList>

// One sentence of advice for a refused connection. naam and adres may be
// empty; ips are this computer's own addresses. Texts in taal ("en" English, any
// other code Dutch).
QString verbindFoutTekst(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
                         const QStringList& ips, const QString& taal);
// The same in the interface language as the operator sees it now.
QString verbindFoutTekst(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
                         const QStringList& ips);
