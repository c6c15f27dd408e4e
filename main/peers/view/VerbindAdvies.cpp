/*
 * Turns the result of a failed connection attempt into one sentence of advice. Both public
 * functions pass their own text lookup to advies, which works out how to name the other computer,
 * picks a text by the reply's code, and falls back to a general message with the reply's own error
 * words.
 */
#include "peers/view/VerbindAdvies.h"

#include "texts/Teksten.h"
#include "texts/VreemdeTekst.h"

#include <functional>

namespace {

using Opzoeker = std::function<QString(const char*)>;

QString advies(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
               const QStringList& ips, const Opzoeker& tekst)
{
    // With the name "Studio" and host "pc2", wie is "Studio" and waar is " (pc2)". Without a name,
    // wie becomes "pc2" and waar stays empty, so the host is not said twice.
    const QString host = lanAdresHost(adres);
    QString wie = naam;
    QString waar;
    if (!naam.isEmpty())
        waar = host.isEmpty() ? QString() : QStringLiteral(" (") + host + u')';
    else
        wie = host;
    // Without a name or an address each advice is a sentence of its own: a
    // fallback name put into the named one breaks its grammar in most languages.
    const bool naamloos = wie.isEmpty();
    // Without a name, "lanAdvies.timeout" becomes "lanAdvies.timeoutNaamloos". The temporary
    // QByteArray lives until the whole expression ends, so constData stays valid during the
    // lookup.
    const auto zin = [&](const char* sleutel) {
        return naamloos ? tekst(QByteArray(sleutel).append("Naamloos").constData()) : tekst(sleutel).arg(wie);
    };
    const QString eigen = ips.join(QStringLiteral(", "));
    const QJsonObject& a = uitslag.antwoord;
    const QJsonValue codeWaarde = a.value(QLatin1String("code"));
    const QString code = codeWaarde.isString() ? codeWaarde.toString() : QString();
    // Only an explicit false counts as another network; a reply without same_net gets the ordinary
    // advice for its code.
    const QJsonValue zelfdeNet = a.value(QLatin1String("same_net"));

    // One multi-argument call: a name holding "%2" stays as typed.
    if (zelfdeNet.isBool() && !zelfdeNet.toBool()
        && (code == QLatin1String("no_route") || code == QLatin1String("refused") || code == QLatin1String("timeout")))
        return naamloos ? tekst("lanAdvies.anderNetwerkNaamloos").arg(eigen)
                        : tekst("lanAdvies.anderNetwerk").arg(wie, waar, eigen);
    // The other-network advice above covers no_route, refused and timeout as well, so it has to be
    // tested before their own cases.
    if (code == QLatin1String("no_route"))
        return zin("lanAdvies.geenRoute");
    if (code == QLatin1String("timeout"))
        return zin("lanAdvies.timeout");
    if (code == QLatin1String("tls_uit"))
        return zin("lanAdvies.tlsUit");
    if (code == QLatin1String("certificaat") || code == QLatin1String("mismatch"))
        return zin("lanAdvies.certificaat");
    // This text takes no name, so it needs no nameless form and skips zin.
    if (code == QLatin1String("te_snel"))
        return tekst("lanAdvies.teSnel");
    if (code == QLatin1String("downgrade"))
        return zin("lanAdvies.downgrade");
    if (code == QLatin1String("refused"))
        return zin("lanAdvies.geweigerd");
    // The other side's words, of which nothing visible may be left.
    const QString fout = VreemdeTekst::schoon(a.value(QLatin1String("error")).toString());
    // The reply's own words come first, then the case that nothing answered, and last an answer
    // that explains nothing.
    QString detail;
    if (!fout.isEmpty())
        detail = tekst("common.motorWoorden").replace(QLatin1String("{1}"), fout);
    else if (!uitslag.geantwoord)
        detail = tekst("lanAdvies.reageertNiet");
    else
        detail = tekst("lanAdvies.onbekendeFout");
    return tekst("lanAdvies.mislukt").arg(detail);
}

} // namespace

QString verbindFoutTekst(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
                         const QStringList& ips, const QString& taal)
{
    // The lambda holds taal by reference, which is fine because advies uses it only during this
    // call.
    return advies(uitslag, naam, adres, ips, [&taal](const char* s) { return Teksten::tekst(QString::fromLatin1(s), taal); });
}

QString verbindFoutTekst(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
                         const QStringList& ips)
{
    return advies(uitslag, naam, adres, ips, [](const char* s) { return Teksten::tekst(s); });
}
