#include "platform/Voorkeuren.h"

#include "platform/Plekken.h"
#include "platform/Schrijfplek.h"

#include <QSettings>

namespace {

QString voorkeurenPad()
{
    return Plekken::appOndersteuning() + QStringLiteral("/voorkeuren.ini");
}

} // namespace

namespace Voorkeuren {

std::optional<QByteArray> data(const QString& sleutel)
{
    const QSettings s(voorkeurenPad(), QSettings::IniFormat);
    const QVariant v = s.value(sleutel);
    if (!v.isValid())
        return std::nullopt;
    return v.toByteArray();
}

bool zetData(const QString& sleutel, const QByteArray& waarde)
{
    if (!Schrijfplek::maakVrij(voorkeurenPad()))
        return false;
    QSettings s(voorkeurenPad(), QSettings::IniFormat);
    s.setValue(sleutel, waarde);
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace Voorkeuren
