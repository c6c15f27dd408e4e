// The operator's edits of the keyword groups and presets. Every edit builds the
// new list and publishes it whole, so the store, the engine and the feed agree.
#include "transcript/model/TrefwoordStaat.h"

#include "core/JS.h"
#include "core/Strikt.h"
#include "look/Palet.h"
#include "texts/Teksten.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Flash modes a record may name; anything else falls back to the old flag.
bool isFlitsModus(const QString& m)
{
    return m == QLatin1String("line") || m == QLatin1String("screen") || m == QLatin1String("both");
}

// A Boolean field, or `anders` for any other value.
bool vlagOf(const QJsonObject& o, QLatin1String sleutel, bool anders)
{
    const QJsonValue v = o.value(sleutel);
    return v.isBool() ? v.toBool() : anders;
}

// An id held as a whole number, for keeping fresh ids above it.
std::optional<qint64> geheelId(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // Past 2^53 a double no longer holds every whole number, so an id plus one could come out as
    // the same id. Fractions such as 12.5 are turned down as well; nieuwId then counts the record
    // as 0.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 9007199254740992.0)
        return std::nullopt;
    return qint64(d);
}

QStringList woordenVan(const QJsonObject& groep)
{
    // Words that are missing or fail the strict reading count as an empty list.
    return Strikt::teksten(groep.value(QLatin1String("words"))).value_or(QStringList{});
}

} // namespace

QString TrefwoordStaat::flitsModusVan(const QJsonObject& record)
{
    const QJsonValue m = record.value(QLatin1String("flashMode"));
    // A known flashMode wins over the old flag: "both" stays "both" even with fullscreen false,
    // while an unknown mode with fullscreen true becomes "screen".
    if (m.isString() && isFlitsModus(m.toString()))
        return m.toString();
    return vlagOf(record, QLatin1String("fullscreen"), false) ? QStringLiteral("screen") : QStringLiteral("line");
}

// Ids follow the clock in milliseconds but keep rising: with the clock at 1000 and 1005 as the
// highest id in the list the result is 1006, and a second call in the same millisecond gives 1007.
// m_laatsteId serves groups and presets alike and covers a clock that is set back.
qint64 TrefwoordStaat::nieuwId(const QList<QJsonObject>& lijst)
{
    qint64 laatste = m_laatsteId;
    for (const QJsonObject& g : lijst)
        laatste = std::max(laatste, geheelId(g.value(QLatin1String("id"))).value_or(0));
    m_laatsteId = std::max(m_nu().toMSecsSinceEpoch(), laatste + 1);
    return m_laatsteId;
}

QList<QJsonObject> TrefwoordStaat::metEigenIds(QList<QJsonObject> lijst)
{
    // Records that share an id (none at all, or two made within one millisecond)
    // would be edited and deleted together.
    QSet<QString> gezien;
    for (QJsonObject& g : lijst) {
        const QString id = JS::idTekst(g.value(QLatin1String("id")));
        // The first record with an id keeps it and later ones get a fresh id. nieuwId looks at the
        // whole list, so the new id also lies above the whole-number ids of records still to come.
        if (id.isEmpty() || gezien.contains(id)) {
            const qint64 nieuw = nieuwId(lijst);
            g.insert(QStringLiteral("id"), nieuw);
            // tekst-vrij: an id, not shown
            gezien.insert(QString::number(nieuw));
        } else {
            gezien.insert(id);
        }
    }
    return lijst;
}

// Returns the list with its repaired ids. Send that one on and not `ruw`, or the engine and this
// model would know a group by different ids.
QList<QJsonObject> TrefwoordStaat::neemGroepenOver(const QList<QJsonObject>& ruw)
{
    const QList<QJsonObject> lijst = metEigenIds(ruw);
    trefwoordGroepenUitRuw(lijst);
    return lijst;
}

void TrefwoordStaat::neemPresetsOver(const QList<QJsonObject>& ruw)
{
    trefwoordPresets = metEigenIds(ruw);
}

namespace {

// Qt leaves out a key whose value is undefined, so a group without a words field gets no entry
// here; zetWoordenTerug then gives it an empty list.
QJsonObject woordenPerGroep(const QList<QJsonObject>& lijst)
{
    QJsonObject uit;
    for (const QJsonObject& g : lijst)
        uit.insert(JS::idTekst(g.value(QLatin1String("id"))), g.value(QLatin1String("words")));
    return uit;
}

} // namespace

// Passes no source card, so a refusal of such an edit sets no woordWeigering.
void TrefwoordStaat::publiceerGroepen(const QList<QJsonObject>& ruw)
{
    publiceer(ruw, {});
}

void TrefwoordStaat::publiceer(const QList<QJsonObject>& ruw, const QString& bron, const QString& woord,
                               std::function<void(MotorUitslag)> klaar)
{
    // Taken before neemGroepenOver replaces the groups; afterwards the old words would be gone and
    // there would be nothing to go back to.
    const QJsonObject voor = woordenPerGroep(trefwoordGroepenRuw.ongevolgd());
    const QList<QJsonObject> lijst = neemGroepenOver(ruw);
    woordWeigering = std::nullopt;
    // The answers may come after this model is gone, hence the guarded pointer in the callbacks.
    // The counter in Weigering makes two otherwise equal refusals in a row differ.
    QPointer<TrefwoordStaat> zelf(this);
    m_omgeving.stuurTrefwoorden(lijst,
                                InstelSchrijver::Terug{voor, woordenPerGroep(lijst),
                                                       [zelf](const QJsonValue& terug) {
                                                           if (zelf)
                                                               zelf->zetWoordenTerug(terug.toObject());
                                                       },
                                                       [zelf, bron, woord](MotorUitslag uitslag) {
                                                           if (zelf && !bron.isEmpty())
                                                               zelf->woordWeigering
                                                                   = Weigering{bron, uitslag, woord, ++zelf->m_weigeringen};
                                                       }},
                                std::move(klaar));
}

// Only the words go back. The loop runs over the groups as they are now, so other edits made
// meanwhile stay and a group deleted since does not return.
void TrefwoordStaat::zetWoordenTerug(const QJsonObject& woorden)
{
    QList<QJsonObject> lijst = trefwoordGroepenRuw.ongevolgd();
    for (QJsonObject& g : lijst) {
        // A group the engine never had words of had none.
        const QJsonValue w = woorden.value(JS::idTekst(g.value(QLatin1String("id"))));
        g.insert(QStringLiteral("words"), w.isUndefined() ? QJsonValue(QJsonArray{}) : w);
    }
    trefwoordGroepenUitRuw(lijst);
    QJsonArray json;
    for (const QJsonObject& g : lijst)
        json.append(g);
    // The engine holds these already: stored, not sent again.
    m_omgeving.bewaar(QStringLiteral("qn_hlGroups"), JS::tekst(json));
}

void TrefwoordStaat::nieuweTrefwoordGroep(const std::optional<QJsonObject>& preset)
{
    QList<QJsonObject> lijst = trefwoordGroepenRuw.ongevolgd();
    QSet<QString> gebruikt;
    for (const QJsonObject& g : lijst)
        if (const QJsonValue k = g.value(QLatin1String("color")); k.isString())
            gebruikt.insert(k.toString());
    const QStringList& palet = Palet::keuzeLijst();
    // Picks the first palette colour no group uses, compared as exact text. When all are taken the
    // number of groups chooses: 9 groups and 8 colours give index 1. The palette must hold at
    // least one colour.
    const auto vrij = std::find_if(palet.begin(), palet.end(), [&](const QString& k) { return !gebruikt.contains(k); });
    const QString kleur = vrij != palet.end() ? *vrij : palet.at(lijst.size() % palet.size());
    // With two groups present the name gets the number 3; groups are told apart by id, not by
    // name.
    const QString naam = Teksten::tekst("settings.nieuweGroepNaam").replace(QLatin1String("{1}"), Teksten::aantal(lijst.size() + 1));

    // A preset whose words cannot be read is set aside as a whole, so its name, colour and flags
    // are not used either. An empty but valid word list still counts as a preset.
    const std::optional<QStringList> presetWoorden
        = preset && !preset->isEmpty() ? Strikt::teksten(preset->value(QLatin1String("words"))) : std::nullopt;
    QJsonObject g;
    if (!presetWoorden) {
        g = QJsonObject{
            {QStringLiteral("name"), naam},
            {QStringLiteral("color"), kleur},
            {QStringLiteral("words"), QJsonArray{}},
            {QStringLiteral("sound"), true},
            {QStringLiteral("flash"), true},
            {QStringLiteral("fullscreen"), false},
            {QStringLiteral("flashMode"), QStringLiteral("line")},
        };
    } else {
        // The old fullscreen flag is written from the mode, true for "screen" and "both", so the
        // two fields agree.
        const QString modus = flitsModusVan(*preset);
        const QJsonValue presetNaam = preset->value(QLatin1String("name"));
        const QJsonValue presetKleur = preset->value(QLatin1String("color"));
        g = QJsonObject{
            {QStringLiteral("name"), JS::alsBool(presetNaam) ? presetNaam : QJsonValue(naam)},
            {QStringLiteral("color"), JS::alsBool(presetKleur) ? presetKleur : QJsonValue(kleur)},
            {QStringLiteral("words"), QJsonArray::fromStringList(*presetWoorden)},
            {QStringLiteral("sound"), vlagOf(*preset, QLatin1String("sound"), true)},
            {QStringLiteral("flash"), vlagOf(*preset, QLatin1String("flash"), true)},
            {QStringLiteral("fullscreen"), modus != QLatin1String("line")},
            {QStringLiteral("flashMode"), modus},
        };
    }
    // The preset's own id is not copied, so using one preset twice gives two separate groups.
    g.insert(QStringLiteral("id"), nieuwId(lijst));
    lijst.append(g);
    publiceerGroepen(lijst);
    if (presetWoorden && !presetWoorden->isEmpty())
        m_omgeving.voegToeAanWoordenschat(*presetWoorden);
}

// Merges `velden` into the group key by key; fields not named keep their value. The list is
// published even when no group has this id.
void TrefwoordStaat::werkTrefwoordGroepBij(const QString& id, const QJsonObject& velden)
{
    QList<QJsonObject> lijst = trefwoordGroepenRuw.ongevolgd();
    for (QJsonObject& g : lijst)
        if (JS::idTekst(g.value(QLatin1String("id"))) == id)
            for (auto it = velden.begin(); it != velden.end(); ++it)
                g.insert(it.key(), it.value());
    // A word change is the card's own: a refusal is said there.
    publiceer(lijst, velden.contains(QLatin1String("words")) ? id : QString());
}

void TrefwoordStaat::verwijderTrefwoordGroep(const QString& id)
{
    QList<QJsonObject> lijst = trefwoordGroepenRuw.ongevolgd();
    lijst.removeIf([&](const QJsonObject& g) { return JS::idTekst(g.value(QLatin1String("id"))) == id; });
    publiceerGroepen(lijst);
}

// Returns false only when nothing is left after trimming. " Licht " is stored in the group as
// "licht", while the vocabulary gets "Licht".
bool TrefwoordStaat::voegWoordToe(const QString& id, const QString& tekst)
{
    const QString woord = tekst.trimmed();
    if (woord.isEmpty())
        return false;
    const QString klein = woord.toLower();
    for (const QJsonObject& g : trefwoordGroepenRuw.ongevolgd()) {
        if (JS::idTekst(g.value(QLatin1String("id"))) != id)
            continue;
        QStringList woorden = woordenVan(g);
        const QString vorm = klein.normalized(QString::NormalizationForm_C);
        // Compares in composed form, so an é typed as e plus a combining accent counts as the same
        // word. It holds its own copy of `vorm`, because the callback below may use it after this
        // method has returned.
        const auto heeft = [vorm](const QStringList& lijst) {
            return std::any_of(lijst.begin(), lijst.end(),
                               [&](const QString& w) { return w.normalized(QString::NormalizationForm_C) == vorm; });
        };
        if (heeft(woorden))
            break;
        woorden.append(klein);
        QList<QJsonObject> lijst = trefwoordGroepenRuw.ongevolgd();
        for (QJsonObject& groep : lijst)
            if (JS::idTekst(groep.value(QLatin1String("id"))) == id)
                groep.insert(QStringLiteral("words"), QJsonArray::fromStringList(woorden));
        // The vocabulary gets the word only once the engine took it, and only while its group still holds it.
        QPointer<TrefwoordStaat> zelf(this);
        // By the time the engine answers, the word may have been removed or its group deleted, so
        // the current groups are searched anew.
        publiceer(lijst, id, woord, [zelf, id, woord, heeft](MotorUitslag uitslag) {
            if (!zelf || uitslag != MotorUitslag::genomen)
                return;
            for (const QJsonObject& groep : zelf->trefwoordGroepenRuw.ongevolgd())
                if (JS::idTekst(groep.value(QLatin1String("id"))) == id && heeft(woordenVan(groep)))
                    zelf->m_omgeving.voegToeAanWoordenschat({woord});
        });
        // Leaving at once is needed: publiceer has replaced the list this loop walks over.
        return true;
    }
    // Already in its group: the engine has it.
    m_omgeving.voegToeAanWoordenschat({woord});
    return true;
}

void TrefwoordStaat::verwijderWoord(const QString& id, qsizetype positie)
{
    for (const QJsonObject& g : trefwoordGroepenRuw.ongevolgd()) {
        if (JS::idTekst(g.value(QLatin1String("id"))) != id)
            continue;
        QStringList woorden = woordenVan(g);
        // The position counts in the list as woordenVan reads it; one outside it changes nothing.
        if (positie < 0 || positie >= woorden.size())
            return;
        woorden.removeAt(positie);
        werkTrefwoordGroepBij(id, {{QStringLiteral("words"), QJsonArray::fromStringList(woorden)}});
        return;
    }
}

void TrefwoordStaat::bewaarAlsPreset(const QJsonObject& groep)
{
    const QJsonValue groepNaam = groep.value(QLatin1String("name"));
    QString naam = groepNaam.isString() ? groepNaam.toString().trimmed() : QString();
    // A group whose name is blank or not text is saved as "Preset", so unnamed groups replace one
    // another here.
    if (naam.isEmpty())
        naam = QStringLiteral("Preset");
    const QString modus = flitsModusVan(groep);
    QJsonObject preset{
        {QStringLiteral("name"), naam},
        {QStringLiteral("words"), QJsonArray::fromStringList(woordenVan(groep))},
        {QStringLiteral("sound"), vlagOf(groep, QLatin1String("sound"), true)},
        {QStringLiteral("flash"), vlagOf(groep, QLatin1String("flash"), true)},
        {QStringLiteral("fullscreen"), modus != QLatin1String("line")},
        {QStringLiteral("flashMode"), modus},
    };
    // A preset saved without a colour leaves nieuweTrefwoordGroep to pick an unused one.
    if (groep.contains(QLatin1String("color")))
        preset.insert(QStringLiteral("color"), groep.value(QLatin1String("color")));

    QList<QJsonObject> lijst = trefwoordPresets.ongevolgd();
    const QString sleutel = naam.toLower();
    // The name is the key, without regard to case: saving "Alarm" removes an existing "alarm", and
    // the new preset goes to the end of the list with a new id.
    lijst.removeIf([&](const QJsonObject& p) {
        const QJsonValue n = p.value(QLatin1String("name"));
        return (n.isString() ? n.toString() : QString()).toLower() == sleutel;
    });
    preset.insert(QStringLiteral("id"), nieuwId(lijst));
    lijst.append(preset);
    trefwoordPresets = lijst;
    QJsonArray json;
    for (const QJsonObject& p : lijst)
        json.append(p);
    m_omgeving.bewaar(QStringLiteral("qn_hlPresets"), JS::tekst(json));
}

void TrefwoordStaat::verwijderPreset(const QString& id)
{
    // Groups made from the preset hold their own copy of its words and stay as they are.
    QList<QJsonObject> lijst = trefwoordPresets.ongevolgd();
    lijst.removeIf([&](const QJsonObject& p) { return JS::idTekst(p.value(QLatin1String("id"))) == id; });
    trefwoordPresets = lijst;
    QJsonArray json;
    for (const QJsonObject& p : lijst)
        json.append(p);
    m_omgeving.bewaar(QStringLiteral("qn_hlPresets"), JS::tekst(json));
}
