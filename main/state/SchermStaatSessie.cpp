// What the showfiles' session work changes in the other areas; the work itself
// lives in the showfile model.
#include "state/SchermStaat.h"

void SchermStaat::nieuweSessie(bool vergeetMacs)
{
    showfiles().nieuweSessie(vergeetMacs);
}

void SchermStaat::bewaarEnNieuweSessie()
{
    showfiles().bewaarEnNieuweSessie();
}

void SchermStaat::stuurTrefwoorden(const QList<QJsonObject>& groepen)
{
    showfiles().stuurTrefwoorden(groepen);
}

void SchermStaat::wisSessieInhoud()
{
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
    transcript().zetLaatsteOff(std::nullopt);
}

QList<QJsonObject> SchermStaat::zetTrefwoordGroepen(const QList<QJsonObject>& groepen)
{
    return trefwoorden().neemGroepenOver(groepen);
}

void SchermStaat::wisSessieStand()
{
    panelen().filter = QStringLiteral("all");
    panelen().zoekterm = QString();
    notities().snelNotities = QList<QJsonObject>{};
    trefwoorden().trefwoordTreffers = QList<TrefwoordTreffer>{};
    transcript().verstreken = 0;
}

void SchermStaat::verbreekPeerHosts()
{
    lan().stopAllePeerHosts();
}

void SchermStaat::sluitNieuweSessieVraag()
{
    panelen().bevestigNieuweSessie = false;
}

void SchermStaat::zetOntbrekendeApparaten(const QList<QPair<QString, QStringList>>& apparaten)
{
    QList<PanelenStaat::OntbrekendApparaat> lijst;
    for (const auto& [apparaat, kanalen] : apparaten)
        lijst.append({apparaat, kanalen});
    panelen().ontbrekendeApparaten = lijst;
}

void SchermStaat::zetVocab(const QStringList& woorden)
{
    motor().vocab = woorden;
}

void SchermStaat::zetKanaalKleuren(const QMap<QString, QString>& kleuren)
{
    zijbalk().kanaalKleuren = kleuren;
}

void SchermStaat::zetKanaalNamen(const QMap<QString, QString>& namen)
{
    zijbalk().kanaalNamen = namen;
}

void SchermStaat::zetGroepen(const QList<QJsonObject>& groepen)
{
    zijbalk().groepenUitRuw(groepen);
}

void SchermStaat::zetIkKanalen(const QJsonObject& ruw)
{
    zijbalk().ikKanalenUitRuw(ruw);
}

void SchermStaat::zetWeergave(const QJsonObject& weergave)
{
    lade().weergave = weergave;
    pasThemaToe();
    gelijkSysteemStats();
}

void SchermStaat::herstelSnelNotities(const QList<QJsonObject>& notities)
{
    this->notities().herstelSnelNotities(notities);
}
