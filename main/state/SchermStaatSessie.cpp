#include "state/SchermStaat.h"

#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "look/Palet.h"

#include <QJsonArray>
#include <QPointer>

void SchermStaat::nieuweSessie(bool vergeetMacs)
{
    TranscriptStaat& t = transcript();
    wisSessie();

    ZijbalkStaat& z = zijbalk();
    z.groepenUitRuw({});
    bewaar(QStringLiteral("qn_groups"), std::nullopt);
    z.ikKanalenUitRuw({});
    bewaar(QStringLiteral("qn_meChs"), std::nullopt);
    z.kanaalNamen = QMap<QString, QString>{};
    bewaar(QStringLiteral("qn_chNames"), std::nullopt);
    z.kanaalKleuren = QMap<QString, QString>{};
    bewaar(QStringLiteral("qn_chColors"), std::nullopt);
    z.ingeklapteGroepen = QSet<QString>{};
    t.zetLaatsteOff(std::nullopt);

    // The keywords start over with one empty group, here and in the engine.
    const QList<QJsonObject> groepen{QJsonObject{
        {QStringLiteral("id"), nuInMs()},
        {QStringLiteral("name"), QStringLiteral("Groep 1")},
        {QStringLiteral("color"), Palet::keuzeLijst().value(0)},
        {QStringLiteral("words"), QJsonArray{}},
        {QStringLiteral("sound"), true},
        {QStringLiteral("flash"), true},
        {QStringLiteral("fullscreen"), false},
    }};
    trefwoorden().trefwoordGroepenUitRuw(groepen);
    stuurTrefwoorden(groepen);
    bewaar(QStringLiteral("qn_sidebarCollapsed"), std::nullopt);

    panelen().filter = QStringLiteral("all");
    panelen().zoekterm = QString();
    notities().snelNotities = QList<QJsonObject>{};
    trefwoorden().trefwoordTreffers = QList<TrefwoordTreffer>{};
    showfiles().actieveShowfile = std::nullopt;
    t.verstreken = 0;
    // A save still waiting to start a new session has nothing left to start.
    showfiles().nieuweSessieNaOpslaan = false;

    motorPost(QStringLiteral("session/new"), QJsonObject{});
    stuurConfiguratie(QJsonObject{
        {QStringLiteral("speakers"), QJsonArray{}},
        {QStringLiteral("tts_enabled"), false},
        {QStringLiteral("tts_speak_chat"), false},
        {QStringLiteral("tts_speak_transcripts"), false},
        {QStringLiteral("tts_channels"), QJsonObject{}},
        {QStringLiteral("chat_tts_channels"), QJsonObject{}},
    });
    if (vergeetMacs) {
        lan().verbreekPeerHosts();
        motorPost(QStringLiteral("lan/forget_all"), QJsonObject{});
        motorPost(QStringLiteral("lan/settings"), QJsonObject{{QStringLiteral("share"), false}});
    }
    panelen().bevestigNieuweSessie = false;
}

void SchermStaat::bewaarEnNieuweSessie()
{
    panelen().bevestigNieuweSessie = false;
    const auto actief = showfiles().actieveShowfile.ongevolgd();
    if (actief && !actief->id.isEmpty() && !actief->naam.isEmpty()) {
        if (!m_diensten)
            return;
        QPointer<SchermStaat> zelf(this);
        m_diensten->bewaarShowfile(actief->naam, actief->id, actief->map, [zelf](bool gelukt) {
            if (zelf && gelukt)
                zelf->nieuweSessie(true);
        });
        return;
    }
    // Nothing to save over: the showfile window opens and its next save starts the session.
    showfiles().nieuweSessieNaOpslaan = true;
    showfiles().showfilesOpen = true;
}

void SchermStaat::stuurTrefwoorden(const QList<QJsonObject>& groepen)
{
    QJsonArray lijst;
    for (const QJsonObject& g : groepen)
        lijst.append(g);
    bewaar(QStringLiteral("qn_hlGroups"), JS::tekst(lijst).value_or(QStringLiteral("[]")));
    QJsonArray woorden;
    for (const QJsonObject& g : groepen)
        if (const auto w = Strikt::teksten(g.value(QLatin1String("words"))))
            for (const QString& woord : *w)
                woorden.append(woord);
    motorPost(QStringLiteral("keywords"), QJsonObject{{QStringLiteral("keywords"), woorden}});
}
