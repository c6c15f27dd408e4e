#include "onboarding/model/EersteStart.h"

#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "platform/Instellingen.h"
#include "platform/Netwerk.h"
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

void bewaarTaal()
{
    if (!stand().actief || stand().taalAfgehandeld)
        return;

    const QString code = TaalStaat::gedeeld().ui();
    SchermOpslag::zet(QStringLiteral("qn_uiLang"), code);

    const QUrl url(motorWebBasisURL().toString() + QStringLiteral("/configure"));
    if (!url.isValid())
        return;

    QNetworkRequest verzoek(url);
    verzoek.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    verzoek.setTransferTimeout(60 * 1000);
    const QJsonObject lichaam{
        {QStringLiteral("lang"), TaalStaat::motorTaal(code)},
        {QStringLiteral("language"), code},
    };
    // Answered, refused or timed out: the engine has had its chance either way.
    Netwerk::vraag(verzoek, "POST", QJsonDocument(lichaam).toJson(QJsonDocument::Compact), nullptr,
                   [](Netwerk::Antwoord) { stand().taalAfgehandeld = true; });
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
