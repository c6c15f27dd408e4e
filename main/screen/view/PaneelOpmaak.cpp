#include "screen/view/PaneelOpmaak.h"

#include "texts/Maten.h"

#include <algorithm>
#include <cmath>

namespace {

// Well inside the range of a 64-bit integer and of "%.1f" without an endless
// row of digits; no real figure comes near it.
constexpr double grens = 1e15;

bool bruikbaar(double x)
{
    return std::isfinite(x) && std::fabs(x) <= grens;
}

} // namespace

namespace Opmaak {

QString tweeCijfers(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString duurTekst(qint64 seconden)
{
    return Maten::klok(seconden, 2);
}

QString procentTekst(double x)
{
    if (!bruikbaar(x))
        return onbekend;
    return Maten::procent(qint64(std::round(x)));
}

QString geheugenTekst(double mb)
{
    if (!bruikbaar(mb))
        return onbekend;
    return Maten::grootte(mb);
}

QString accuTekst(std::optional<double> minuten, double procent)
{
    if (!bruikbaar(procent))
        return onbekend;
    QString uit = Maten::procent(qint64(std::trunc(procent)));
    // A time that cannot be read leaves the charge alone, as a missing one does.
    if (minuten && *minuten > 0 && bruikbaar(*minuten))
        uit += QStringLiteral(" \u00B7 ") + Maten::minuten(qint64(std::trunc(*minuten)));
    return uit;
}

QString geheugenPaar(double gebruiktMB, double totaalMB)
{
    if (!bruikbaar(gebruiktMB) || !bruikbaar(totaalMB))
        return onbekend;
    return Maten::getal(gebruiktMB / 1024, 1) + QStringLiteral(" / ") + Maten::gigabytes(totaalMB / 1024);
}

} // namespace Opmaak

PaneelKeuzes PaneelKeuzes::uit(const Weergave::Waarden& weergave)
{
    PaneelKeuzes k;
    k.sessie = weergave.sessieStats();
    k.duur = weergave.sessieDuur();
    k.regels = weergave.sessieRegels();
    k.woorden = weergave.sessieWoorden();
    k.systeem = weergave.systeemStats();
    k.systeemTotaal = weergave.systeemTotaal();
    k.treffers = weergave.trefferMomentenStrikt();
    k.notities = weergave.snelNotitiesStrikt();
    return k;
}

PaneelKeuzes PaneelKeuzes::metTour(bool voorbeeldMomenten) const
{
    PaneelKeuzes k = *this;
    if (voorbeeldMomenten && !k.treffers && !k.notities)
        k.treffers = k.notities = true;
    return k;
}
