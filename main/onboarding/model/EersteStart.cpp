/*
 * Decides at launch whether this is a first start, and on a first start holds back following the
 * engine's language until the chosen one has been dealt with. bepaal fills the process-wide Stand
 * and must run before the language is chosen, bewaarTaal stores and sends it, and the writer's
 * callback opens the gate that magTaalBewaren reports.
 */
#include "onboarding/model/EersteStart.h"

#include "core/InstelSchrijver.h"
#include "core/Instelling.h"
#include "core/SchermOpslag.h"
#include "platform/Instellingen.h"
#include "texts/TaalStaat.h"

#include <QLocale>
#include <QUrl>

namespace EersteStart {

namespace {

struct Stand {
    bool actief = false;
    bool taalAfgehandeld = false;
};

Stand& stand()
{
    static Stand s;
    return s;
}


} // namespace

void bepaal()
{
    TaalStaat::gedeeld().zetVolgPoort(&magTaalBewaren);
    // Either trace of an earlier run rules out a first start: the configuration file or, without
    // it, a stored qn_uiLang.
    if (QFile::exists(Instellingen::configPad())) {
        stand().actief = false;
        return;
    }
    stand().actief = !SchermOpslag::laad().contains(QStringLiteral("qn_uiLang"));
}

bool actief()
{
    return stand().actief;
}

QString systeemTaal()
{
    return systeemTaal(QLocale::system().uiLanguages());
}

QString systeemTaal(const QStringList& voorkeur)
{
    for (const QString& tag : voorkeur) {
        const QString code = tag.left(2).toLower();
        if (TaalStaat::biedtAan(code))
            return code;
    }
    return QStringLiteral("en");
}

void bewaarTaal(InstelSchrijver& schrijver)
{
    // Until the callback has run, a further engine start passes here and stores and sends the
    // language again.
    if (!stand().actief || stand().taalAfgehandeld)
        return;

    const QString code = TaalStaat::gedeeld().ui();
    SchermOpslag::zet(QStringLiteral("qn_uiLang"), code);

    // Answered, refused or timed out: the engine has had its chance either way.
    // The program's writer sends it in turn with the screen's language writes.
    schrijver.schrijfVoorProgramma(Instel::langMetSpraak(code), TaalStaat::motorTaal(code),
                                   [](MotorUitslag) { stand().taalAfgehandeld = true; });
}

bool magTaalBewaren()
{
    return !stand().actief || stand().taalAfgehandeld;
}

void herstelVoorTest()
{
    stand().actief = false;
    stand().taalAfgehandeld = false;
}

} // namespace EersteStart
