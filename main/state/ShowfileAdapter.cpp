/*
 * Connects the showfile model to the screen state: it hands out a copied picture of the session
 * and passes changes on to the model that owns that part. The adapter keeps no state besides its
 * reference to the screen. Clearing is split in two, one call for the session's content with its
 * stored keys and one for the passing state around it, such as the search term and the notes.
 */
#include "state/ShowfileAdapter.h"

#include "core/SchermOpslag.h"
#include "state/SchermStaat.h"

ShowfileOmgeving::Sessie ShowfileAdapter::showfileSessie() const
{
    Waarneming::ZonderVolgen zonder;
    Sessie s;
    s.rawConfig = m_s.motor().rawConfig.ongevolgd();
    s.vocab = m_s.motor().vocab.ongevolgd();
    s.trefwoordGroepenRuw = m_s.trefwoorden().trefwoordGroepenRuw.ongevolgd();
    s.kanaalKleuren = m_s.zijbalk().kanaalKleuren.ongevolgd();
    s.kanaalNamen = m_s.zijbalk().kanaalNamen.ongevolgd();
    s.groepenRuw = m_s.zijbalk().groepenRuw.ongevolgd();
    s.ikKanalenRuw = m_s.zijbalk().ikKanalenRuw.ongevolgd();
    for (const ::Kanaal& k : m_s.zijbalk().kanalen.ongevolgd())
        s.kanalen.append({k.id, k.naam, k.kleur});
    // The session takes the result of opgeslagen(), not the live value that weergave holds.
    s.weergave = m_s.lade().weergave.ongevolgd().opgeslagen();
    s.lanIk = m_s.lan().lanIk.ongevolgd();
    s.lanPeers = m_s.lan().lanPeers.ongevolgd();
    s.lanHosts = m_s.lan().lanHosts.ongevolgd();
    s.snelNotities = m_s.notities().snelNotities.ongevolgd();
    return s;
}

bool ShowfileAdapter::heeftMotorConfig() const
{
    return !m_s.motor().rawConfig.ongevolgd().isEmpty();
}

qint64 ShowfileAdapter::nuInMs() const
{
    return m_s.nu().toMSecsSinceEpoch();
}

QMap<QString, QString> ShowfileAdapter::opslagInhoud() const
{
    return SchermOpslag::laad();
}

void ShowfileAdapter::bewaar(const QString& sleutel, const std::optional<QString>& waarde)
{
    m_s.bewaar(sleutel, waarde);
}

void ShowfileAdapter::wisSessieInhoud()
{
    m_s.wisSessie();
    ZijbalkStaat& z = m_s.zijbalk();
    // From here the groups, own channels, names and colours are each emptied in the model and then
    // given no value in the store; leaving out one half would let the two disagree.
    z.groepenUitRuw({});
    m_s.bewaar(QStringLiteral("qn_groups"), std::nullopt);
    z.ikKanalenUitRuw({});
    m_s.bewaar(QStringLiteral("qn_meChs"), std::nullopt);
    z.neemKanaalNamen({});
    m_s.bewaar(QStringLiteral("qn_chNames"), std::nullopt);
    z.neemKanaalKleuren({});
    m_s.bewaar(QStringLiteral("qn_chColors"), std::nullopt);
    z.wisIngeklapteGroepen();
    m_s.transcript().zetLaatsteOff(std::nullopt);
}

QList<QJsonObject> ShowfileAdapter::zetTrefwoordGroepen(const QList<QJsonObject>& groepen)
{
    // The caller gets the list that the model returns, which need not be the one passed in.
    return m_s.trefwoorden().neemGroepenOver(groepen);
}

void ShowfileAdapter::wisSessieStand()
{
    m_s.panelen().toonAlleKanalen();
    m_s.panelen().zetZoekterm(QString());
    m_s.notities().wisNotities();
    m_s.trefwoorden().wisTreffers();
    m_s.transcript().wisVerstreken();
}

void ShowfileAdapter::verbreekPeerHosts()
{
    m_s.lan().stopAllePeerHosts();
}

void ShowfileAdapter::sluitNieuweSessieVraag()
{
    m_s.panelen().sluitNieuweSessie();
}

void ShowfileAdapter::zetOntbrekendeApparaten(const QList<QPair<QString, QStringList>>& apparaten)
{
    // The pairs are repacked into the panels' own type; an empty input still reaches them, as an
    // empty list.
    QList<PanelenStaat::OntbrekendApparaat> lijst;
    for (const auto& [apparaat, kanalen] : apparaten)
        lijst.append({apparaat, kanalen});
    m_s.panelen().meldOntbrekendeApparaten(std::move(lijst));
}

void ShowfileAdapter::zetVocab(const QStringList& woorden)
{
    m_s.motor().zetVocab(woorden);
}

void ShowfileAdapter::zetKanaalKleuren(const QMap<QString, QString>& kleuren)
{
    m_s.zijbalk().neemKanaalKleuren(kleuren);
}

void ShowfileAdapter::zetKanaalNamen(const QMap<QString, QString>& namen)
{
    m_s.zijbalk().neemKanaalNamen(namen);
}

void ShowfileAdapter::zetGroepen(const QList<QJsonObject>& groepen)
{
    m_s.zijbalk().groepenUitRuw(groepen);
}

void ShowfileAdapter::zetIkKanalen(const QJsonObject& ruw)
{
    m_s.zijbalk().ikKanalenUitRuw(ruw);
}

void ShowfileAdapter::zetWeergave(const QJsonObject& weergave)
{
    // Replaced first, so that the theme and the system stats are brought in line with the new
    // display settings, the same two steps that start() takes.
    m_s.lade().weergave.vervang(weergave);
    m_s.lade().pasThemaToe();
    m_s.gelijkSysteemStats();
}

void ShowfileAdapter::herstelSnelNotities(const QList<QJsonObject>& notities)
{
    m_s.notities().herstelSnelNotities(notities);
}

InstelSchrijver* ShowfileAdapter::schrijver()
{
    // Never null, and borrowed: the writer belongs to the engine state.
    return &m_s.motor().schrijver();
}
