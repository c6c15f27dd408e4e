/*
 * Finds an installed sound settings program and starts it detached. kies() walks the candidate
 * table in rounds of falling preference and has vind() look for each name in the search path;
 * open() starts the Opdracht it returns, and actie() wraps the two for a button.
 */
#include "platform/Geluidsinstellingen.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <functional>

namespace Geluidsinstellingen {

namespace {

struct Kandidaat {
    const char* programma;
    QStringList argumenten;
    // The XDG_CURRENT_DESKTOP names it belongs to; none: any desktop.
    QStringList bureaubladen;
};

// Order matters: within a round the first installed entry wins, so systemsettings is preferred to
// systemsettings5.
const QList<Kandidaat>& kandidaten()
{
    static const QList<Kandidaat> lijst{
        {"gnome-control-center", {QStringLiteral("sound")}, {QStringLiteral("GNOME"), QStringLiteral("Unity")}},
        {"systemsettings", {QStringLiteral("kcm_pulseaudio")}, {QStringLiteral("KDE")}},
        {"systemsettings5", {QStringLiteral("kcm_pulseaudio")}, {QStringLiteral("KDE")}},
        {"cinnamon-settings", {QStringLiteral("sound")}, {QStringLiteral("X-Cinnamon")}},
        {"mate-volume-control", {}, {QStringLiteral("MATE")}},
        {"pavucontrol", {}, {}},
    };
    return lijst;
}

// An executable file directly in the folder, links resolved; the folder must be absolute.
std::optional<QString> vind(const QString& naam, const QStringList& mappen)
{
    for (const QString& map : mappen) {
        if (map.isEmpty() || !QDir::isAbsolutePath(map))
            continue;
        const QFileInfo f(QDir(map).filePath(naam));
        if (f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace

std::optional<Opdracht> kies(const QString& zoekpad, const QString& bureaublad)
{
    const QStringList mappen = zoekpad.split(QLatin1Char(':'));
    const QStringList namen = bureaublad.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // With ubuntu:GNOME the second name matches the first entry; an empty desktop variable gives
    // no names, so this round matches nothing.
    auto eigen = [&](const Kandidaat& k) {
        return std::any_of(namen.begin(), namen.end(), [&](const QString& n) {
            return k.bureaubladen.contains(n, Qt::CaseInsensitive);
        });
    };
    // Another desktop's panel may refuse to run outside it; the neutral one goes before those.
    const std::function<bool(const Kandidaat&)> rondes[] = {
        eigen,
        [](const Kandidaat& k) { return k.bureaubladen.isEmpty(); },
        [](const Kandidaat&) { return true; },
    };
    // On GNOME with only systemsettings and pavucontrol installed, the first round finds nothing
    // and the second takes pavucontrol, though systemsettings stands earlier in the table.
    for (const auto& past : rondes)
        for (const Kandidaat& k : kandidaten())
            if (past(k))
                if (const std::optional<QString> pad = vind(QLatin1String(k.programma), mappen))
                    return Opdracht{*pad, k.argumenten};
    return std::nullopt;
}

std::optional<Opdracht> kies()
{
    return kies(qEnvironmentVariable("PATH"), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

bool open(const Opdracht& opdracht)
{
    QProcess p;
    p.setProgram(opdracht.programma);
    p.setArguments(opdracht.argumenten);
    // The detached program gets an empty input instead of sharing this process's own.
    p.setStandardInputFile(QProcess::nullDevice());
    return p.startDetached();
}

std::function<bool()> actie()
{
    const std::optional<Opdracht> opdracht = kies();
    if (!opdracht)
        return {};
    // Holds its own copy of the command, so a later press starts the program found now without
    // searching PATH again.
    return [o = *opdracht] { return open(o); };
}

} // namespace Geluidsinstellingen
