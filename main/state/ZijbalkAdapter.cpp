/*
 * Answers the sidebar's questions from the network and panel models, hands a chosen filter to the
 * panels and reads the clock on each call.
 */
#include "state/ZijbalkAdapter.h"

#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"

QString ZijbalkAdapter::automatischeChatTitel() const
{
    return m_lan.chatTitel();
}

QString ZijbalkAdapter::huidigFilter() const
{
    return m_panelen.filter.ongevolgd();
}

void ZijbalkAdapter::zetFilter(const QString& filter)
{
    m_panelen.kiesFilter(filter);
}

qint64 ZijbalkAdapter::nuInMs() const
{
    return m_nu().toMSecsSinceEpoch();
}
