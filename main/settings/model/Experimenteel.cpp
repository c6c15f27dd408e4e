#include "settings/model/Experimenteel.h"

#include "observation/Waarneming.h"
#include "platform/Voorkeuren.h"

namespace {

// Counts the stores: readers observe it and read the file itself, so a value
// written before this program looked (or by a test) is never shadowed by a copy.
Waarneming::Veld<int, Waarneming::Melding::altijd>& keren()
{
    static Waarneming::Veld<int, Waarneming::Melding::altijd> k{0};
    return k;
}

} // namespace

namespace Experimenteel {

bool aan()
{
    keren()();
    const QByteArray waarde = Voorkeuren::data(QLatin1String(sleutel)).value_or(QByteArray()).trimmed();
    return waarde == "1" || waarde == "true";
}

bool zet(bool aan)
{
    const bool gelukt = Voorkeuren::zetData(QLatin1String(sleutel), aan ? "1" : "0");
    keren().zet(keren().ongevolgd() + 1);
    return gelukt;
}

} // namespace Experimenteel
