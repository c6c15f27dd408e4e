/*
 * Ties the drawer's open flag and the display settings to what follows from them on screen, and
 * stores the display settings as one text and autosave as "1" or "0", each under its own key.
 */
#include "settings/LadeStaat.h"

#include "controls/HintLaag.h"
#include "look/ThemaStaat.h"
#include "state/JS.h"

LadeStaat::LadeStaat(Bewaarder& bewaarder, QObject* ouder)
    : QObject(ouder)
    , m_bewaarder(bewaarder)
{
    instellingenOpen.bijOpslag([this](bool oud) {
        const bool open = instellingenOpen.ongevolgd();
        if (!open && oud)
            HintLaag::gedeeld().wis();
        volgMetUitstel(this, open, oud, m_sluitTaak, instellingenGemonteerd, uitTreeVertraging);
    });
    weergave.bijOpslag([this](const QJsonObject&) { pasThemaToe(); });
}

void LadeStaat::pasThemaToe()
{
    ThemaStaat::gedeeld().pasWeergaveToe(weergave.ongevolgd());
}

void LadeStaat::zetWeergave(const QString& sleutel, const QJsonValue& waarde)
{
    weergave.wijzig([&](QJsonObject& w) { w.insert(sleutel, waarde); });
    pasThemaToe();
    // The new value is already in effect here; when JS::tekst gives no text for the object, it is
    // only left unstored.
    if (const auto tekst = JS::tekst(weergave.ongevolgd()))
        m_bewaarder.bewaar(QStringLiteral("qn_settings"), *tekst);
}

void LadeStaat::zetAutoOpslaan(bool aan)
{
    autoOpslaanAan = aan;
    m_bewaarder.bewaar(QStringLiteral("qn_autosave"), aan ? QStringLiteral("1") : QStringLiteral("0"));
}
