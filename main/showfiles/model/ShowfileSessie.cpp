// Autosave, the quick save, the new session and the keyword push.
#include "showfiles/model/ShowfileStaat.h"

#include "core/InstelSchrijver.h"
#include "core/JS.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "look/Palet.h"
#include "texts/Teksten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

bool isAutosaveNaam(const QString& naam)
{
    return naam.compare(ShowfileStaat::autosaveNaam(), Qt::CaseInsensitive) == 0;
}

// A showfile the session can be saved over: named, and not the autosave slot,
// which the next manual save under another name would delete.
bool isBenoemd(const std::optional<ShowfileStaat::ActieveShowfile>& actief)
{
    return actief && !actief->id.isEmpty() && !actief->naam.isEmpty()
        && !(isAutosaveNaam(actief->naam) && actief->map.value_or(QString()).isEmpty());
}

bool heeftIetsTeBewaren(const QJsonObject& inhoud, const ShowfileOmgeving::Sessie& s)
{
    const QJsonValue sprekers = inhoud.value(QLatin1String("audio")).toObject().value(QLatin1String("speakers"));
    if (sprekers.isArray() && !sprekers.toArray().isEmpty())
        return true;
    if (!s.vocab.isEmpty() || !s.groepenRuw.isEmpty())
        return true;
    for (const QJsonObject& g : s.trefwoordGroepenRuw) {
        const QJsonValue w = g.value(QLatin1String("words"));
        if (w.isArray() && !w.toArray().isEmpty())
            return true;
    }
    return !inhoud.value(QLatin1String("routing")).toArray().isEmpty();
}

} // namespace

void ShowfileStaat::autosave(std::function<void()> klaar)
{
    const auto einde = [&klaar] {
        if (klaar)
            klaar();
    };
    if (!m_omgeving || !m_omgeving->heeftMotorConfig() || m_autosaveBezig)
        return einde();
    QJsonObject inhoud = showfileInhoud(autosaveNaam());
    if (!heeftIetsTeBewaren(inhoud, m_omgeving->showfileSessie()))
        return einde();
    const QString vergelijk = sessieVorm(inhoud);
    if (vergelijk == m_laatsteAutosave || vergelijk == m_laatsteOpSchijf) {
        // Back to what is on disk: nothing of the session is lost, whatever the passes between failed.
        m_autosaveFouten = 0;
        autosaveFout = std::nullopt;
        return einde();
    }
    inhoud.insert(QStringLiteral("savedAt"), m_omgeving->nuInMs());

    m_autosaveBezig = true;
    const QJsonObject body{{QStringLiteral("name"), autosaveNaam()},
                           {QStringLiteral("folder"), QString()},
                           {QStringLiteral("content"), inhoud}};
    QPointer<ShowfileStaat> zelf(this);
    schrijver().handel(QStringLiteral("POST"), QStringLiteral("showfile"), {}, body, this,
                       [zelf, vergelijk, klaar = std::move(klaar)](const InstelSchrijver::Gedaan& g) {
                       if (!zelf)
                           return;
                       zelf->m_autosaveBezig = false;
                       if (const auto fout = zelf->motorFout(g)) {
                           zelf->autosaveMislukt(fout->tekst);
                       } else {
                           zelf->m_laatsteAutosave = vergelijk;
                           zelf->m_laatsteOpSchijf = vergelijk;
                           zelf->m_autosaveFouten = 0;
                           zelf->autosaveFout = std::nullopt;
                       }
                       if (klaar)
                           klaar();
                   });
}

void ShowfileStaat::snelOpslaan(std::function<void(bool)> klaar)
{
    const auto actief = actieveShowfile.ongevolgd();
    if (!isBenoemd(actief)) {
        // Saving as "Autosave" would hand the session to a slot the next manual
        // save deletes: the window asks for a name instead.
        showfilesOpen = true;
        naamVeldFocus = naamVeldFocus.ongevolgd() + 1;
        if (klaar)
            klaar(false);
        return;
    }
    QPointer<ShowfileStaat> zelf(this);
    bewaarShowfile(actief->naam, actief->id, actief->map, [zelf, klaar = std::move(klaar)](bool gelukt) {
        if (!zelf)
            return;
        if (gelukt)
            zelf->meldOpgeslagen();
        if (klaar)
            klaar(gelukt);
    });
}

QString ShowfileStaat::sessieVorm(QJsonObject inhoud)
{
    inhoud.remove(QStringLiteral("name"));
    inhoud.remove(QStringLiteral("savedAt"));
    // QJsonObject keeps its keys sorted, so the compact text compares as the session does.
    return QString::fromUtf8(QJsonDocument(inhoud).toJson(QJsonDocument::Compact));
}

void ShowfileStaat::autosaveMislukt(const QString& tekst)
{
    // One or two misses stay quiet: the next pass tries again.
    if (++m_autosaveFouten >= 3)
        autosaveFout = tekst;
}

void ShowfileStaat::meldOpgeslagen()
{
    if (m_bewaarMeldingTaak)
        m_bewaarMeldingTaak->annuleer();
    bewaarMelding = true;
    QPointer<ShowfileStaat> zelf(this);
    m_bewaarMeldingTaak = Werkitem::plan(this, m_tijden.bewaarMelding, [zelf] {
        if (zelf)
            zelf->bewaarMelding = false;
    });
}

void ShowfileStaat::nieuweSessie(bool vergeetMacs)
{
    if (m_omgeving)
        m_omgeving->wisSessieInhoud();

    // The keywords start over with one empty group, here and in the engine.
    const QList<QJsonObject> groepen{QJsonObject{
        {QStringLiteral("id"), m_omgeving ? m_omgeving->nuInMs() : qint64(0)},
        {QStringLiteral("name"), Teksten::tekst("settings.nieuweGroepNaam").replace(QLatin1String("{1}"), Teksten::aantal(1))},
        {QStringLiteral("color"), Palet::keuzeLijst().value(0)},
        {QStringLiteral("words"), QJsonArray{}},
        {QStringLiteral("sound"), true},
        {QStringLiteral("flash"), true},
        {QStringLiteral("fullscreen"), false},
    }};
    stuurTrefwoorden(m_omgeving ? m_omgeving->zetTrefwoordGroepen(groepen) : groepen);
    if (m_omgeving) {
        m_omgeving->bewaar(QStringLiteral("qn_sidebarCollapsed"), std::nullopt);
        m_omgeving->wisSessieStand();
    }
    actieveShowfile = std::nullopt;
    // A save still waiting to start a new session has nothing left to start.
    m_nieuweSessieNaOpslaan = false;

    schrijfMotor(Instel::nieuweSessie, QJsonObject{});
    schrijfMotor(Instel::sessieConfig, Instel::sessieConfig.standaard());
    if (vergeetMacs) {
        if (m_omgeving)
            m_omgeving->verbreekPeerHosts();
        schrijfMotor(Instel::vergeetAlleComputers, QJsonObject{});
        schrijfMotor(Instel::lanDelen, false);
    }
    if (m_omgeving)
        m_omgeving->sluitNieuweSessieVraag();
}

void ShowfileStaat::bewaarEnNieuweSessie()
{
    if (m_omgeving)
        m_omgeving->sluitNieuweSessieVraag();
    const auto actief = actieveShowfile.ongevolgd();
    if (isBenoemd(actief)) {
        QPointer<ShowfileStaat> zelf(this);
        bewaarShowfile(actief->naam, actief->id, actief->map, [zelf](bool gelukt) {
            if (zelf && gelukt)
                zelf->nieuweSessie(true);
        });
        return;
    }
    // Nothing to save over: the window opens and its next save starts the session.
    showfilesOpen = true;
    vraagNieuweSessieNaOpslaan();
}

void ShowfileStaat::stuurTrefwoorden(const QList<QJsonObject>& groepen, std::optional<InstelSchrijver::Terug> terug,
                                     std::function<void(MotorUitslag)> klaar)
{
    QJsonArray lijst;
    for (const QJsonObject& g : groepen)
        lijst.append(g);
    if (m_omgeving)
        m_omgeving->bewaar(QStringLiteral("qn_hlGroups"), JS::tekst(lijst).value_or(QStringLiteral("[]")));
    QJsonArray woorden;
    for (const QJsonObject& g : groepen)
        if (const auto w = Strikt::teksten(g.value(QLatin1String("words"))))
            for (const QString& woord : *w)
                woorden.append(woord);
    schrijfMotor(Instel::trefwoorden, woorden, std::move(klaar), std::move(terug));
}

std::function<void(MotorUitslag)> ShowfileStaat::naSchrijven(std::function<void(MotorUitslag)> daarna)
{
    QPointer<ShowfileStaat> zelf(this);
    return [zelf, daarna = std::move(daarna)](MotorUitslag uitslag) {
        if (!zelf)
            return;
        // Unanswered is not refused: the engine may have taken it all the same.
        if (uitslag == MotorUitslag::geenAntwoord)
            zelf->toonBewaarFout(zelf->tekst(QStringLiteral("showfiles.motorGeenAntwoord")), FoutBij::eigen);
        else if (uitslag != MotorUitslag::genomen)
            zelf->toonBewaarFout(zelf->tekst(QStringLiteral("showfiles.motorNietGevolgd")), FoutBij::eigen);
        if (daarna)
            daarna(uitslag);
    };
}

std::optional<Showfile> ShowfileStaat::showfileMetIdOfPad(const QString& id) const
{
    for (const Showfile& s : showfiles.ongevolgd())
        if (s.id() == id || s.pad() == id)
            return s;
    return std::nullopt;
}
