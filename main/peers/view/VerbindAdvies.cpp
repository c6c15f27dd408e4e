#include "peers/view/VerbindAdvies.h"

#include "texts/Teksten.h"

#include <functional>

namespace {

using Opzoeker = std::function<QString(const char*)>;

QString advies(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
               const QStringList& ips, const Opzoeker& tekst)
{
    const QString host = lanAdresHost(adres);
    QString wie = naam;
    QString waar;
    if (!naam.isEmpty())
        waar = host.isEmpty() ? QString() : QStringLiteral(" (") + host + u')';
    else
        wie = host.isEmpty() ? tekst("lanAdvies.andereMac") : host;
    const QString eigen = ips.join(QStringLiteral(", "));
    const QJsonObject& a = uitslag.antwoord;
    const QJsonValue codeWaarde = a.value(QLatin1String("code"));
    const QString code = codeWaarde.isString() ? codeWaarde.toString() : QString();
    const QJsonValue zelfdeNet = a.value(QLatin1String("same_net"));

    // One multi-argument call: a name holding "%2" stays as typed.
    if (zelfdeNet.isBool() && !zelfdeNet.toBool()
        && (code == QLatin1String("no_route") || code == QLatin1String("refused") || code == QLatin1String("timeout")))
        return tekst("lanAdvies.anderNetwerk").arg(wie, waar, eigen);
    if (code == QLatin1String("no_route"))
        return tekst("lanAdvies.geenRoute").arg(wie);
    if (code == QLatin1String("timeout"))
        return tekst("lanAdvies.timeout").arg(wie);
    if (code == QLatin1String("tls_uit"))
        return tekst("lanAdvies.tlsUit").arg(wie);
    if (code == QLatin1String("certificaat") || code == QLatin1String("mismatch"))
        return tekst("lanAdvies.certificaat").arg(wie);
    if (code == QLatin1String("te_snel"))
        return tekst("lanAdvies.teSnel");
    if (code == QLatin1String("downgrade"))
        return tekst("lanAdvies.downgrade").arg(wie);
    if (code == QLatin1String("refused"))
        return tekst("lanAdvies.geweigerd").arg(wie);
    const QJsonValue fout = a.value(QLatin1String("error"));
    QString detail;
    if (fout.isString() && !fout.toString().isEmpty())
        detail = fout.toString();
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
    return advies(uitslag, naam, adres, ips, [&taal](const char* s) { return Teksten::tekst(QString::fromLatin1(s), taal); });
}

QString verbindFoutTekst(const LanVerbindUitslag& uitslag, const QString& naam, const QString& adres,
                         const QStringList& ips)
{
    return advies(uitslag, naam, adres, ips, [](const char* s) { return Teksten::tekst(s); });
}
