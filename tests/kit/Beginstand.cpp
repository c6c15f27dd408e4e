/*
 * Puts the state that tests share across the process back to known values, and swaps the program's
 * bundle root for a temporary folder. The two functions in Beginstand are one-off resets, while
 * Vertaalbundel holds its swap from constructor to destructor and makes the translator forget what
 * it read after each change of root.
 */
#include "kit/Beginstand.h"

#include "controls/model/HintLaag.h"
#include "controls/view/KeuzePopup.h"
#include "core/SchermOpslag.h"
#include "kit/Testvertaling.h"
#include "look/ThemaStaat.h"
#include "platform/Bundel.h"
#include "texts/TaalStaat.h"
#include "texts/Vertaler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

namespace Beginstand {

void herstel()
{
    if (KeuzePopup* lijst = KeuzePopup::huidig())
        lijst->sluit();
    // A null receiver means deletions waiting for other objects are carried out here too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HintLaag::gedeeld().wis();
    TaalStaat::gedeeld().zetUi(QStringLiteral("nl"));
    ThemaStaat& thema = ThemaStaat::gedeeld();
    thema.zetLicht(false);
    thema.zetHc(false);
    thema.zetCvd(false);
    thema.zetOpstartBeeld(false);
    thema.zetDownloadBeeld(false, false);
    qunsetenv("QN_MINDER_BEWEGING");
}

void leegOpslag()
{
    SchermOpslag::bewaarNu();
    QFile::remove(SchermOpslag::pad());
    SchermOpslag::vergeetVoorTest();
}

} // namespace Beginstand

Vertaalbundel::Vertaalbundel(const QMap<QString, QJsonObject>& talen)
    : m_vorige(Bundel::wortel())
{
    m_geldig = m_map.isValid();
    if (!m_geldig)
        return;
    Bundel::zetWortel(m_map.path());
    // The write stands before the && so that one failed file does not keep the later ones from
    // being written.
    for (auto it = talen.begin(); it != talen.end(); ++it)
        m_geldig = schrijfVertaling(it.key(), it.value()) && m_geldig;
    Vertaler::herstelVoorTest();
}

Vertaalbundel::~Vertaalbundel()
{
    Bundel::zetWortel(m_vorige);
    Vertaler::herstelVoorTest();
}
