// Restoring the operator's choices at construction, and storing them as they change.
#include "state/SchermStaat.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "core/Strikt.h"
#include "core/WebOpslag.h"
#include "look/Kleur.h"
#include "look/ThemaStaat.h"
#include "settings/model/WeergaveRegels.h"
#include "showfiles/model/StandaardWeergave.h"
#include "texts/TaalStaat.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// A stored text as JSON: an object or an array, or nothing.
std::optional<QJsonValue> ontleed(const QMap<QString, QString>& opslag, const QString& sleutel)
{
    const auto it = opslag.constFind(sleutel);
    return WebOpslag::ontleed(it == opslag.constEnd() ? std::nullopt : std::optional<QString>(*it));
}

std::optional<QList<QJsonObject>> objecten(const std::optional<QJsonValue>& v)
{
    return v ? Strikt::objecten(*v) : std::nullopt;
}

std::optional<QMap<QString, QString>> tekstMap(const std::optional<QJsonValue>& v)
{
    if (!v || !v->isObject())
        return std::nullopt;
    QMap<QString, QString> uit;
    const QJsonObject o = v->toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        uit.insert(it.key(), it.value().toString());
    }
    return uit;
}

} // namespace

void SchermStaat::herstelOpslag(const QMap<QString, QString>& opslag)
{
    const auto tekst = [&](const char* sleutel) { return opslag.constFind(QLatin1String(sleutel)); };

    if (const auto taal = tekst("qn_uiLang"); taal != opslag.constEnd() && TaalStaat::biedtAan(*taal))
        TaalStaat::gedeeld().zetUi(*taal);

    if (const auto ruw = objecten(ontleed(opslag, QStringLiteral("qn_groups"))))
        zijbalk().groepenUitRuw(*ruw);

    const auto ik = ontleed(opslag, QStringLiteral("qn_meChs"));
    zijbalk().ikKanalenUitRuw(ik && ik->isObject() ? ik->toObject() : QJsonObject());

    const auto woorden = ontleed(opslag, QStringLiteral("qn_vocab"));
    motor().vocab = (woorden ? Strikt::teksten(*woorden) : std::nullopt).value_or(QStringList{});

    zijbalk().kanaalNamen = tekstMap(ontleed(opslag, QStringLiteral("qn_chNames"))).value_or(QMap<QString, QString>{});
    zijbalk().kanaalKleuren = tekstMap(ontleed(opslag, QStringLiteral("qn_chColors"))).value_or(QMap<QString, QString>{});

    if (const auto ingeklapt = ontleed(opslag, QStringLiteral("qn_sidebarCollapsed")); ingeklapt && ingeklapt->isArray()) {
        QSet<QString> ids;
        for (const QJsonValue& e : ingeklapt->toArray()) {
            if (e.isDouble())
                ids.insert(Strikt::getalTekst(e.toDouble()));
            else if (e.isString())
                ids.insert(e.toString());
            else if (e.isBool())
                ids.insert(e.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            else
                ids.insert(JS::tekst(e).value_or(QStringLiteral("null")));
        }
        zijbalk().ingeklapteGroepen = ids;
    }

    zijbalk().chatNaam = opslag.value(QStringLiteral("qn_chatName"));
    const QString chatKleurTekst = opslag.value(QStringLiteral("qn_chatColor"));
    zijbalk().chatKleur = chatKleurTekst.isEmpty() ? std::nullopt : std::optional<QString>(chatKleurTekst);

    const auto instellingen = ontleed(opslag, QStringLiteral("qn_settings"));
    lade().weergave = instellingen && instellingen->isObject() ? instellingen->toObject() : QJsonObject();

    if (const auto ruw = objecten(ontleed(opslag, QStringLiteral("qn_hlGroups"))))
        trefwoorden().neemGroepenOver(*ruw);
    trefwoorden().neemPresetsOver(objecten(ontleed(opslag, QStringLiteral("qn_hlPresets"))).value_or(QList<QJsonObject>{}));

    const auto autosave = tekst("qn_autosave");
    lade().autoOpslaanAan = autosave == opslag.constEnd() || *autosave == QLatin1String("1");
    panelen().toonRondleiding = !opslag.contains(QStringLiteral("qn_tutorialDone"));

    const auto gepauzeerd = ontleed(opslag, QStringLiteral("qn_paused_peers"));
    const QStringList macs = (gepauzeerd ? Strikt::teksten(*gepauzeerd) : std::nullopt).value_or(QStringList{});
    lan().gepauzeerdeMacs = QSet<QString>(macs.begin(), macs.end());

    panelen().linksIngeklapt = opslag.value(QStringLiteral("qn_leftCollapsed")) == QLatin1String("1");
    panelen().rechtsIngeklapt = opslag.value(QStringLiteral("qn_rightCollapsed")) == QLatin1String("1");
}

void SchermStaat::zetTranscriptie()
{
    const bool aan = !motor().transcriptieAan.ongevolgd();
    if (!aan)
        transcript().pauzeerLiveRegels(true);
    motor().transcriptieAan = aan;
    if (m_transcribeBezig)
        m_transcribeWacht.append(aan);
    else
        stuurTranscribe(aan);
}

void SchermStaat::stuurTranscribe(bool aan)
{
    m_transcribeBezig = true;
    JS::motorVraag(QStringLiteral("POST"), QStringLiteral("transcribe"), {}, QJsonObject{{QStringLiteral("on"), aan}},
                   this, [this](JS::Antwoord) {
                       m_transcribeBezig = false;
                       if (!m_transcribeWacht.isEmpty())
                           stuurTranscribe(m_transcribeWacht.takeFirst());
                   });
}

void SchermStaat::openLokaalNetwerk()
{
    motorPost(QStringLiteral("open_settings"), QJsonObject{{QStringLiteral("pane"), QStringLiteral("localnetwork")}});
    lan().lanPermHint = false;
}

void SchermStaat::gelijkSysteemStats(bool naConfig)
{
    if (naConfig && !m_systeemStatsWacht)
        return;
    if (!motor().configOntvangen.ongevolgd()) {
        m_systeemStatsWacht = true;
        return;
    }
    m_systeemStatsWacht = false;
    const QJsonObject effectief = weergaveMetStandaard(lade().weergave.ongevolgd());
    if (const auto aan = WeergaveRegels::systeemStatsVerschil(effectief, motor().rawConfig.ongevolgd()))
        stuurConfiguratie({{QStringLiteral("system_stats"), *aan}});
}

void SchermStaat::pasThemaToe()
{
    lade().pasThemaToe();
}
