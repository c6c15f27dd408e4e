#include "core/InstelSchrijver.h"

#include "texts/Teksten.h"

std::optional<MotorUitslag> InstelSchrijver::fout(const QString& instelling) const
{
    const QMap<QString, MotorUitslag>& fouten = m_fouten();
    const auto it = fouten.constFind(instelling);
    return it == fouten.cend() ? std::nullopt : std::optional<MotorUitslag>(*it);
}

void InstelSchrijver::vergeet(const QString& instelling)
{
    if (m_fouten.ongevolgd().contains(instelling))
        m_fouten.wijzig([&](QMap<QString, MotorUitslag>& f) { f.remove(instelling); });
}

quint64 InstelSchrijver::schrijf(const QString& instelling, const QString& pad, const QJsonObject& body,
                                 std::optional<Terug> terug, std::function<void(MotorUitslag)> klaar)
{
    Stand& s = m_standen[instelling];
    const quint64 nummer = ++s.nummer;
    // With nothing on its way, what the control showed is what the engine holds.
    if (s.lopend == 0 && terug)
        s.basis = terug->voor;
    ++s.lopend;
    vergeet(instelling);
    motorSchrijf(pad, body, this,
                 [this, instelling, nummer, terug = std::move(terug), klaar = std::move(klaar)](MotorUitslag uitslag) {
                     verwerk(instelling, nummer, uitslag, terug);
                     if (klaar)
                         klaar(uitslag);
                 });
    return nummer;
}

void InstelSchrijver::verwerk(const QString& instelling, quint64 nummer, MotorUitslag uitslag,
                              const std::optional<Terug>& terug)
{
    Stand& s = m_standen[instelling];
    --s.lopend;
    if (uitslag == MotorUitslag::genomen && nummer > s.genomen) {
        s.genomen = nummer;
        if (terug)
            s.basis = terug->na;
    }
    if (nummer != s.nummer)
        return;
    if (uitslag != MotorUitslag::genomen) {
        if (terug && terug->zet)
            terug->zet(s.basis);
        if (terug && terug->toon)
            terug->toon(uitslag);
        m_fouten.wijzig([&](QMap<QString, MotorUitslag>& f) { f.insert(instelling, uitslag); });
    }
    Q_EMIT afgerond(instelling, nummer, uitslag);
}

QString nietToegepast(std::optional<MotorUitslag> fout)
{
    if (!fout)
        return {};
    return Teksten::tekst(*fout == MotorUitslag::geenAntwoord ? "settings.nietToegepastGeenAntwoord"
                                                               : "settings.nietToegepastGeweigerd");
}
