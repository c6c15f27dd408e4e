// Keyword groups, the hits of the right column, the screen flash and the alerts.
#include "transcript/model/TrefwoordStaat.h"

#include "transcript/model/Duren.h"
#include "transcript/model/Piep.h"

#include "core/Strikt.h"
#include "core/WebOpslag.h"

#include "look/Palet.h"

TrefwoordStaat::TrefwoordStaat(TrefwoordOmgeving& omgeving, const SchermTijden& tijden, const SchermNu& nu,
                               QObject* ouder)
    : EigenModel(ouder)
    , m_omgeving(omgeving)
    , m_tijden(tijden)
    , m_nu(nu)
{
}

bool TrefwoordStaat::zoekTrefwoord(const QString& tekst, const QStringList& woorden)
{
    return Trefwoorden::zoek(tekst, woorden);
}

bool TrefwoordStaat::flitst() const
{
    return m_omgeving.weergaveInstellingen().alarmFlits();
}

void TrefwoordStaat::speelPiep()
{
    if (!m_omgeving.natiefScherm())
        return;
    Piep::speel(m_omgeving.weergaveInstellingen(), m_omgeving.motorConfig());
}

// Tests the text once and turns the outcome into what line and screen should do. Without a hit the
// Alarm comes back with its defaults and groep below 0. Otherwise groep is a position in the
// current group list, so the result is only good while that list stays the same; registreer uses
// that position again.
TrefwoordStaat::Alarm TrefwoordStaat::beoordeel(const QString& text, bool flitsTelt) const
{
    Alarm a;
    const QList<TrefwoordGroep>& groepen = trefwoordGroepen.ongevolgd();
    a.b = Trefwoorden::beoordeel(text, groepen);
    if (a.b.groep < 0)
        return a;
    const TrefwoordGroep& groep = groepen.at(a.b.groep);
    a.kleur = groep.kleur && !groep.kleur->isEmpty() ? *groep.kleur : Palet::keuzeLijst().first();
    // With flitsTelt false the group, word and colour are still filled in, but alert, scherm and
    // klok stay false.
    a.flits = a.b.flits && flitsTelt;
    if (!a.flits)
        return a;
    const bool regel = flitst();
    const QString modus = groep.effectieveFlitsModus();
    // A flash can count while this group's own flits is off, and its mode is then ignored: flits
    // off with mode "screen" still gives klok true and scherm false. Only alert follows the
    // display setting; klok and scherm are set whatever it says.
    if (!groep.flits || modus == QLatin1String("line")) {
        a.alert = regel;
        a.klok = true;
    } else if (modus == QLatin1String("both")) {
        a.alert = regel;
        a.scherm = a.klok = true;
    } else {
        a.scherm = true;
    }
    return a;
}

void TrefwoordStaat::registreer(const QString& ch, const QString& text, const QString& tijd, qint64 regelId,
                                const Alarm& a)
{
    voegTrefferToe(ch, text, tijd, regelId, a.b.groep, a.b.trefwoord);
}

// Unlike registreer this has no earlier outcome to lean on, so it tests the text itself. A text
// without a hit is listed too, with neither word nor colour.
void TrefwoordStaat::registreerTreffer(const QString& ch, const QString& tekst, const QString& tijd, qint64 regelId)
{
    const Trefwoorden::Beoordeling b = Trefwoorden::beoordeel(tekst, trefwoordGroepen.ongevolgd());
    voegTrefferToe(ch, tekst, tijd, regelId, b.groep, b.trefwoord);
}

void TrefwoordStaat::wisTreffers()
{
    trefwoordTreffers = QList<TrefwoordTreffer>{};
}

void TrefwoordStaat::voegTrefferToe(const QString& ch, const QString& text, const QString& tijd, qint64 regelId,
                                    qsizetype groep, const QString& trefwoord)
{
    if (m_omgeving.isEigenKanaal(ch))
        return;
    TrefwoordTreffer t;
    t.tijd = tijd;
    t.ch = ch;
    if (groep >= 0) {
        const TrefwoordGroep& g = trefwoordGroepen.ongevolgd().at(groep);
        // A hit without a word of its own goes under the group's name. The colour stays unset when
        // the group has none, where beoordeel would take the first of the palette.
        t.trefwoord = trefwoord.isEmpty() ? g.naam : trefwoord;
        if (g.kleur && !g.kleur->isEmpty())
            t.kleur = g.kleur;
    }
    t.fragment = Duren::fragment(text);
    t.regelId = regelId;
    t.id = m_volgendeTrefferId++;
    trefwoordTreffers.wijzig([&](QList<TrefwoordTreffer>& lijst) {
        // The oldest hits stand in front and make room before the new one is added: with 200 held,
        // 200 - 200 + 1 = 1 goes, so the list ends at 200 again.
        if (lijst.size() >= maxTreffers)
            lijst.remove(0, lijst.size() - maxTreffers + 1);
        lijst.append(std::move(t));
    });
}

void TrefwoordStaat::flitsScherm(const QString& kleur)
{
    // Each flash takes the next key, and its timer clears the colour only while that key is
    // current. If flash 6 starts before the timer of flash 5 ends, that timer finds 6 and leaves
    // the newer colour alone. Two flashes of one colour still differ by their key.
    const qint64 sleutel = schermFlitsSleutel.ongevolgd() + 1;
    schermFlitsSleutel = sleutel;
    schermFlits = kleur;
    const double duur = Duren::schermFlits(m_omgeving.weergaveInstellingen().flitsAantal());
    // The timer is ours, so it goes with this state and never runs on a dead one.
    Werkitem::plan(this, Duren::alsDuur(duur, m_tijden.tempo), [this, sleutel] {
        if (schermFlitsSleutel.ongevolgd() == sleutel)
            schermFlits = std::nullopt;
    });
}

void TrefwoordStaat::meldChat(const QString& vanId, const QString& text)
{
    const QString ik = m_omgeving.eigenMacId();
    // Until this computer knows its own id, its own messages cannot be told apart.
    if (ik.isEmpty() || (!vanId.isEmpty() && vanId == ik))
        return;
    const QList<TrefwoordGroep>& groepen = trefwoordGroepen.ongevolgd();
    const Trefwoorden::Beoordeling b = Trefwoorden::beoordeel(text, groepen);
    // Only the flash depends on the display setting; the sound goes ahead without it. The group's
    // flash mode plays no part here. Reading the colour below relies on b.flits being set only
    // together with a valid group position.
    const bool flits = b.flits && flitst();
    if (!flits && !b.geluid)
        return;
    if (flits) {
        const std::optional<QString>& kleur = groepen.at(b.groep).kleur;
        flitsScherm(kleur && !kleur->isEmpty() ? *kleur : Palet::keuzeLijst().first());
    }
    if (b.geluid)
        speelPiep();
}

// Keeps the raw records beside the parsed groups, in the same order, so a position means the same
// group in both. A member that cannot be read gets a plain default, while colour and flash mode
// stay unset, and no record is skipped.
void TrefwoordStaat::trefwoordGroepenUitRuw(const QList<QJsonObject>& ruw)
{
    trefwoordGroepenRuw = ruw;
    QList<TrefwoordGroep> uit;
    for (const QJsonObject& o : ruw) {
        TrefwoordGroep g;
        g.naam = Strikt::tekst(o, QLatin1String("name")).value_or(QString());
        g.kleur = Strikt::tekst(o, QLatin1String("color"));
        g.woorden = Strikt::teksten(o.value(QLatin1String("words"))).value_or(QStringList{});
        g.geluid = Strikt::vlag(o, QLatin1String("sound")).value_or(false);
        g.flits = Strikt::vlag(o, QLatin1String("flash")).value_or(false);
        g.volledigScherm = Strikt::vlag(o, QLatin1String("fullscreen")).value_or(false);
        g.flitsModus = Strikt::tekst(o, QLatin1String("flashMode"));
        uit.append(g);
    }
    trefwoordGroepen = uit;
}

void TrefwoordStaat::herstel(const QMap<QString, QString>& opslag)
{
    const auto objectenVan = [&](const QString& sleutel) -> std::optional<QList<QJsonObject>> {
        const auto v = WebOpslag::ontleed(opslag, sleutel);
        return v ? Strikt::objecten(*v) : std::nullopt;
    };
    if (const auto ruw = objectenVan(QStringLiteral("qn_hlGroups")))
        neemGroepenOver(*ruw);
    // Presets are always replaced: a missing or unreadable list leaves none, whereas the groups
    // above are then left alone.
    neemPresetsOver(objectenVan(QStringLiteral("qn_hlPresets")).value_or(QList<QJsonObject>{}));
}
