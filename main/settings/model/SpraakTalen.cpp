/*
 * Holds the fixed list of speech codes and builds the language choice from it. Each code gets a
 * name from the program's own translations, else from ICU, else the code itself stands in. The
 * options are sorted by those names in the interface language, with Dutch and English put in front
 * afterwards.
 */
#include "settings/model/SpraakTalen.h"

#include "texts/Vertaler.h"

#include <QCollator>
#include <QLocale>

#include <unicode/uloc.h>

#include <algorithm>

namespace SpraakTalen {

const QStringList& codes()
{
    static const QStringList lijst = QStringLiteral(
        "en zh de es ru ko fr ja pt tr pl ca nl ar sv it id hi fi vi he uk el ms cs ro da hu ta no th ur hr bg lt la mi "
        "ml cy sk te fa lv bn sr az sl kn et mk br eu is hy ne mn bs kk sq sw gl mr pa si km sn yo so af oc ka be tg sd "
        "gu am yi lo uz fo ht ps tk nn mt sa lb my bo tl mg as tt haw ln ha ba jw su yue")
                                         .split(QLatin1Char(' '));
    return lijst;
}

QString taalNaam(const QString& code, const QString& taal)
{
    // ICU is asked for "jv", the current code for Javanese; the option itself keeps "jw", the code
    // from the list.
    const QString gezocht = code == QLatin1String("jw") ? QStringLiteral("jv") : code;
    // The program's own names for the languages it is translated into: the
    // locale data the system carries may lack them.
    if (const std::optional<QString> eigen = Vertaler::taalNaamVanCode(gezocht, taal))
        return *eigen;
    UChar buffer[128];
    UErrorCode fout = U_ZERO_ERROR;
    const int32_t lengte = uloc_getDisplayLanguage(gezocht.toLatin1().constData(), taal.toLatin1().constData(), buffer,
                                                   int32_t(std::size(buffer)), &fout);
    // On overflow ICU reports the length it needed, which may exceed the buffer. Exactly 128 units
    // is no failure, and the missing terminator does no harm because the length is passed on.
    if (U_FAILURE(fout) || lengte <= 0 || lengte > int32_t(std::size(buffer)))
        return code;
    const QString naam = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), lengte);
    // ICU echoes the code when it has no name for it.
    if (naam.toLower() == gezocht.toLower())
        return code;
    return naam.left(1).toUpper() + naam.mid(1);
}

QList<QPair<QString, QString>> spraakTaalOpties(const QString& taal)
{
    QList<QPair<QString, QString>> rest;
    for (const QString& c : codes())
        if (c != QLatin1String("nl") && c != QLatin1String("en"))
            rest.append({c, taalNaam(c, taal)});
    const QCollator volgorde{QLocale(taal)};
    std::stable_sort(rest.begin(), rest.end(),
                     [&](const auto& a, const auto& b) { return volgorde.compare(a.second, b.second) < 0; });
    // English goes in first, so that prepending Dutch next leaves the order nl, en, rest.
    rest.prepend({QStringLiteral("en"), taalNaam(QStringLiteral("en"), taal)});
    rest.prepend({QStringLiteral("nl"), taalNaam(QStringLiteral("nl"), taal)});
    return rest;
}

} // namespace SpraakTalen
