#include "platform/Updater.h"

#include "platform/Bundel.h"

namespace {

bool isSpatie(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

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
    qsizetype begin = 0;
    qsizetype eind = tekst.size();
    while (begin < eind && isSpatie(tekst.at(begin)))
        ++begin;
    while (eind > begin && isSpatie(tekst.at(eind - 1)))
        --eind;
    const QString feed = tekst.sliced(begin, eind - begin);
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
