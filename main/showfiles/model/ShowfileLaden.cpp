// Applying a showfile to the running session, wholly or by category.
#include "showfiles/model/ShowfileStaat.h"

#include "core/JS.h"
#include "core/Kanaal.h"
#include "core/MotorKlant.h"
#include "core/Strikt.h"
#include "core/Weergave.h"
#include "core/Woordenlijst.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

// A value under a key that is set (JS truth): the value when it is an object.
std::optional<QJsonObject> gezetObject(const QJsonObject& o, QLatin1String sleutel, bool& gezet)
{
    const QJsonValue v = o.value(sleutel);
    // gezet is reported apart from the result because a set value that is no object returns
    // nothing too. The callers look at gezet to stop at this key, and an empty object counts as
    // set.
    gezet = JS::alsBool(v);
    if (gezet && v.isObject())
        return v.toObject();
    return std::nullopt;
}

// The key "audio" wins over "config" as soon as it is set, even with a value that can't be used:
// "audio": 5 beside a good "config" gives nothing, while "audio": null falls through to "config".
std::optional<QJsonObject> audioInstellingen(const QJsonObject& ruw)
{
    bool gezet = false;
    if (auto audio = gezetObject(ruw, QLatin1String("audio"), gezet); gezet)
        return audio;
    if (auto config = gezetObject(ruw, QLatin1String("config"), gezet); gezet)
        return config;
    return std::nullopt;
}

std::optional<QJsonObject> uiterlijkVan(const QJsonObject& ruw)
{
    bool gezet = false;
    // A set "uiterlijk" hides the keys at the top, also when it is no object and so yields
    // nothing.
    if (auto u = gezetObject(ruw, QLatin1String("uiterlijk"), gezet); gezet)
        return u;
    // An older showfile keeps colours and groups at the top.
    const QJsonValue groepen = ruw.value(QLatin1String("groups"));
    const QJsonValue kleuren = ruw.value(QLatin1String("chColors"));
    if (!JS::alsBool(groepen) && !JS::alsBool(kleuren))
        return std::nullopt;
    // A key that is absent becomes an empty object or array, which counts as set, so laadUiterlijk
    // clears that part of the session. A key that is present but null stays null and is passed
    // over there. Names and "meChs" are not looked for at the top.
    return QJsonObject{
        {QStringLiteral("chColors"), ruw.contains(QLatin1String("chColors")) ? kleuren : QJsonValue(QJsonObject{})},
        {QStringLiteral("groups"), ruw.contains(QLatin1String("groups")) ? groepen : QJsonValue(QJsonArray{})},
    };
}

QMap<QString, QString> tekstenMap(const QJsonValue& v)
{
    QMap<QString, QString> uit;
    if (!v.isObject())
        return uit;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // All or nothing: {"1": "red", "2": 5} gives an empty map, not a map with only "1".
        if (!it.value().isString())
            return {};
        uit.insert(it.key(), it.value().toString());
    }
    return uit;
}

// The devices of a GET devices reply: a list, or the object's inputs.
QStringList apparaatNamen(const QJsonDocument& doc)
{
    QList<QJsonObject> apparaten;
    if (doc.isArray())
        apparaten = Strikt::objecten(QJsonValue(doc.array())).value_or(QList<QJsonObject>{});
    else if (doc.isObject())
        apparaten = Strikt::objecten(doc.object(), QLatin1String("inputs")).value_or(QList<QJsonObject>{});
    QStringList namen;
    for (const QJsonObject& a : apparaten)
        if (const auto n = Strikt::tekst(a, QLatin1String("name")))
            namen.append(*n);
    return namen;
}

// Collects the speakers whose device is not in bekend, grouped by device in the order the showfile
// first names them. With A and B unknown, speakers x on A, y on B and z on A give A: x, z and then
// B: y. Names must match exactly, case included.
QList<QPair<QString, QStringList>> ontbrekend(const QJsonObject& audio, const QStringList& bekend)
{
    QList<QPair<QString, QStringList>> uit;
    for (const QJsonObject& spreker :
         Strikt::objecten(audio, QLatin1String("speakers")).value_or(QList<QJsonObject>{})) {
        const QString apparaat = Strikt::tekst(spreker, QLatin1String("device_name")).value_or(QString());
        // A speaker without a device name asks for no device, so it can't miss one.
        if (apparaat.isEmpty() || bekend.contains(apparaat))
            continue;
        const QString naam = Strikt::tekst(spreker, QLatin1String("name")).value_or(QString());
        // A blank name stays blank: the dialog puts the language's "unnamed" there.
        const QString& label = naam;
        auto it = std::find_if(uit.begin(), uit.end(), [&](const auto& p) { return p.first == apparaat; });
        if (it == uit.end())
            uit.append({apparaat, {label}});
        else
            it->second.append(label);
    }
    return uit;
}

// Without an omgeving nothing is stored, so the loaders may call this with a null pointer.
void bewaar(ShowfileOmgeving* o, const char* sleutel, const QJsonValue& v)
{
    if (o)
        o->bewaar(QLatin1String(sleutel), JS::tekst(v));
}

void laadVocab(ShowfileStaat& staat, ShowfileOmgeving* o, const QJsonObject& ruw)
{
    // A file without a word list leaves the session's words alone. An empty list is set by JS
    // truth, so it does go on and replaces them.
    if (!JS::alsBool(ruw.value(QLatin1String("vocab"))))
        return;
    // The bounds of a word file's import: the list is stored, sent and drawn as a word file's is.
    const QStringList woorden
        = Woordenlijst::begrens(Strikt::teksten(ruw.value(QLatin1String("vocab"))).value_or(QStringList{})).woorden;
    if (o)
        o->zetVocab(woorden);
    bewaar(o, "qn_vocab", QJsonArray::fromStringList(woorden));
    staat.schrijfMotor(Instel::vocab, QJsonArray::fromStringList(woorden));
}

// Each part stands alone: one that is not set in the file keeps its value in the session, one that
// is set but empty replaces it.
void laadUiterlijk(ShowfileOmgeving* o, const QJsonObject& ruw)
{
    const auto u = uiterlijkVan(ruw);
    if (!u)
        return;
    const auto gezet = [&u](const char* k) { return JS::alsBool(u->value(QLatin1String(k))); };
    if (gezet("chColors")) {
        if (o)
            o->zetKanaalKleuren(tekstenMap(u->value(QLatin1String("chColors"))));
        bewaar(o, "qn_chColors", u->value(QLatin1String("chColors")));
    }
    if (gezet("chNames")) {
        if (o)
            o->zetKanaalNamen(tekstenMap(u->value(QLatin1String("chNames"))));
        bewaar(o, "qn_chNames", u->value(QLatin1String("chNames")));
    }
    if (gezet("groups")) {
        // A file from elsewhere may hold any number of groups: only the first are taken.
        QJsonValue groepen = u->value(QLatin1String("groups"));
        // Only an array is cut. Another kind of value passes unchanged and reaches zetGroepen as
        // an empty list.
        if (groepen.isArray() && groepen.toArray().size() > maxGroepen) {
            QJsonArray binnen;
            for (const QJsonValue& g : groepen.toArray())
                if (binnen.size() < maxGroepen)
                    binnen.append(g);
            groepen = binnen;
        }
        if (o)
            o->zetGroepen(Strikt::objecten(groepen).value_or(QList<QJsonObject>{}));
        // The shortened list is stored, so the stored groups stay within the same limit as those
        // in the session.
        bewaar(o, "qn_groups", groepen);
    }
    if (gezet("meChs")) {
        if (o)
            o->zetIkKanalen(u->value(QLatin1String("meChs")).toObject());
        bewaar(o, "qn_meChs", u->value(QLatin1String("meChs")));
    }
}

void laadWeergave(ShowfileOmgeving* o, const QJsonObject& ruw)
{
    // Asks for an object instead of JS truth: an empty object is applied, while a list, a text or
    // null changes nothing.
    if (!ruw.value(QLatin1String("weergave")).isObject())
        return;
    const QJsonObject weergave = Weergave::metStandaard(ruw.value(QLatin1String("weergave")).toObject());
    if (o)
        o->zetWeergave(weergave);
    bewaar(o, Weergave::opslagSleutel, weergave);
}

// A rule's direction to the computer of that name in this session, when there is one.
void stuurRoute(ShowfileStaat& staat, const QList<QJsonObject>& macs, const QJsonObject& regel, const QString& naam,
                QLatin1String richting)
{
    // Tests for presence, not truth, so "send": false is passed on to the engine. A rule that
    // holds only "send" leaves the other direction as it is.
    if (!regel.contains(richting))
        return;
    // The showfile knows computers by name, but the engine's setting is keyed by the id of this
    // session, so the name is looked up afresh on each load.
    const auto mac = eersteMetNaam(macs, naam);
    if (!mac)
        return;
    const QString id = Strikt::tekst(*mac, QLatin1String("id")).value_or(QString());
    if (!id.isEmpty())
        staat.schrijfMotor(Instel::routering(id, richting), regel.value(richting));
}

void laadRouting(ShowfileStaat& staat, ShowfileOmgeving& o, const QJsonObject& ruw)
{
    const auto routing = Strikt::objecten(ruw.value(QLatin1String("routing")));
    if (!routing)
        return;
    const ShowfileOmgeving::Sessie s = o.showfileSessie();
    for (const QJsonObject& regel : *routing) {
        const QString naam = Strikt::tekst(regel, QLatin1String("name")).value_or(QString());
        if (naam.isEmpty())
            continue;
        // The two directions search different lists. A computer found only among lanPeers gets its
        // "send" applied and its "recv" skipped.
        stuurRoute(staat, s.lanPeers, regel, naam, QLatin1String("send"));
        stuurRoute(staat, s.lanHosts, regel, naam, QLatin1String("recv"));
    }
}

void laadMacnaam(ShowfileStaat& staat, const QJsonObject& ruw)
{
    const auto mac = Strikt::tekst(ruw, QLatin1String("mac_name"));
    if (!mac)
        return;
    const QString naam = zonderRandWit(*mac);
    // A name with nothing left after trimming is not sent, so the engine keeps the one it has.
    if (!naam.isEmpty())
        staat.schrijfMotor(Instel::lanNaam, naam);
}

} // namespace

QSet<QString> ShowfileStaat::aanwezigeCategorieen(const Showfile& showfile)
{
    QSet<QString> uit;
    // The computer name is left out of the count, so a load that skips it can still be a whole
    // one.
    for (const Showfile::Categorie c : Showfile::categorieen())
        if (c != Showfile::Categorie::macnaam && showfile.heeft(c))
            uit.insert(Showfile::categorieId(c));
    return uit;
}

// The audio goes to the engine first, if chosen and present, and the other categories wait in rest
// until that is answered. Without audio, rest runs before this method returns. A refusal doesn't
// stop the other categories. When this object is destroyed in between, the remaining steps and
// klaar are dropped.
void ShowfileStaat::pasShowfileToe(const Showfile& showfile, const QSet<QString>& categorieen,
                                   std::function<void()> klaar)
{
    // Held by value because the callbacks below may run after the caller's showfile is gone.
    const QJsonObject ruw = showfile.ruw();
    // Only a load of everything the showfile holds makes it the one Ctrl+S saves
    // over: a partial one would overwrite the file with the rest of this session.
    const bool volledig = aanwezigeCategorieen(showfile).subtract(categorieen).isEmpty();
    const ActieveShowfile actief{showfile.id(), showfile.naam(), showfile.map()};
    // With vocab and audio in the file, choosing only vocab leaves audio over and the active
    // showfile stays what it was. Choosing both, or more than the file holds, makes this one
    // active, before the engine has answered.
    if (volledig)
        actieveShowfile = actief;

    QPointer<ShowfileStaat> zelf(this);
    auto rest = [zelf, ruw, categorieen, volledig, klaar = std::move(klaar)]() mutable {
        if (!zelf)
            return;
        // Read when rest runs, not when it is made, since the engine's answer may come much later.
        ShowfileOmgeving* o = zelf->m_omgeving;
        const auto kies = [&categorieen](const char* c) { return categorieen.contains(QLatin1String(c)); };
        if (kies("vocab"))
            laadVocab(*zelf, o, ruw);
        if (kies("markeringen") && JS::alsBool(ruw.value(QLatin1String("markeringen")))) {
            const QList<QJsonObject> groepen
                = Strikt::objecten(ruw.value(QLatin1String("markeringen"))).value_or(QList<QJsonObject>{});
            // The groups that zetTrefwoordGroepen hands back are sent, not those of the file.
            // stuurTrefwoorden stores them and sends the engine one flat list: groups with a, b
            // and with c become a, b, c.
            zelf->stuurTrefwoorden(o ? o->zetTrefwoordGroepen(groepen) : groepen);
        }
        if (kies("uiterlijk"))
            laadUiterlijk(o, ruw);
        if (kies("weergave"))
            laadWeergave(o, ruw);
        if (kies("routing") && o)
            laadRouting(*zelf, *o, ruw);
        // aanwezigeCategorieen never reports this category, so it is applied only when the caller
        // adds it to the choice.
        if (kies("macnaam"))
            laadMacnaam(*zelf, ruw);

        // The operator's notes follow only a whole load, and a file without notes keeps them.
        if (volledig && o)
            if (const auto notities = Strikt::objecten(ruw.value(QLatin1String("notes"))))
                o->herstelSnelNotities(*notities);

        // Called once the steps above are done, without waiting for the engine's answers to their
        // writes.
        if (klaar)
            klaar();
    };

    const std::optional<QJsonObject> audio = audioInstellingen(ruw);
    if (!categorieen.contains(QStringLiteral("audio")) || !audio)
        return rest();

    schrijfMotor(
        Instel::showfileAudio, *audio,
        [zelf, audio = *audio, actief, volledig, rest = std::move(rest)](MotorUitslag uitslag) mutable {
            if (!zelf)
                return;
            // No answer counts as not taken here. The comparison with actief spares another
            // showfile that became active while the answer was under way.
            if (uitslag != MotorUitslag::genomen) {
                // The session's audio is not the showfile's: Ctrl+S must not save it as that showfile.
                if (volledig && zelf->actieveShowfile.ongevolgd() == actief)
                    zelf->actieveShowfile = std::nullopt;
                return rest();
            }
            // The devices are asked for only after the audio was taken. rest moves along into this
            // callback, so from here on only the reply can run it.
            JS::motorVraag(QStringLiteral("GET"), QStringLiteral("devices"), {}, std::nullopt, zelf,
                           [zelf, audio, rest = std::move(rest)](JS::Antwoord a) mutable {
                               if (!zelf)
                                   return;
                               // An error reply names no devices: it must not mark them all missing.
                               if (a.status == 200 && a.body) {
                                   QJsonParseError fout;
                                   const QJsonDocument doc = QJsonDocument::fromJson(*a.body, &fout);
                                   // An unreadable body reports nothing missing, just like an
                                   // error reply.
                                   if (fout.error == QJsonParseError::NoError) {
                                       const auto weg = ontbrekend(audio, apparaatNamen(doc));
                                       if (!weg.isEmpty() && zelf->m_omgeving)
                                           zelf->m_omgeving->zetOntbrekendeApparaten(weg);
                                   }
                               }
                               // Runs whatever the reply was: the device check only informs, and
                               // its result is handed over before klaar is called.
                               rest();
                           });
        });
}
