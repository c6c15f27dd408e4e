#include "platform/Blanco.h"
#include "platform/Updater.h"

#include "platform/Bundel.h"

namespace {

} // namespace

const QString Updater::feedSleutel = QStringLiteral("SUFeedURL");

Updater& Updater::gedeeld()
{
    static Updater updater;
    return updater;
}

std::optional<QString> Updater::feedURL(const QJsonValue& waarde)
{
    // Spaces and tabs only: a line break in front stays and fails the scheme test.
    const QString tekst = waarde.isString() ? waarde.toString() : QString();
    const QString feed = Blanco::zonderBredeRand(tekst).toString();
    if (!feed.startsWith(QLatin1String("https://")))
        return std::nullopt;
    return feed;
}

std::optional<QString> Updater::feedURL()
{
    return feedURL(Bundel::info(feedSleutel));
}

void Updater::start()
{
    // No update framework is built in: even a valid feed has no controller to
    // start, so the hook stays inactive.
}

void Updater::zoekUpdates()
{
    // Never active, so there is nothing to ask.
}
