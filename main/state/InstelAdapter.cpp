/*
 * Forwards the settings pages' requests to the root state: the language directly, the folder's
 * path, listing and change notice through its showfiles model.
 */
#include "state/InstelAdapter.h"

#include "state/SchermStaat.h"

void InstelAdapter::zetTaal(const QString& code)
{
    m_staat.zetTaal(code);
}

QString InstelAdapter::showfilesMap() const
{
    return m_staat.showfiles().showfilesMap();
}

void InstelAdapter::laadShowfiles(std::function<void()> daarna)
{
    m_staat.showfiles().laadShowfiles(std::move(daarna));
}

void InstelAdapter::mapGewijzigd()
{
    m_staat.showfiles().mapGewijzigd();
}
