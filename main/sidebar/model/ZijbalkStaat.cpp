/*
 * Turns stored texts and raw JSON into the sidebar's typed fields, and writes simple choices back
 * as they change. herstel parses the store's texts and fills the fields, passing groups and own
 * channels through the same rebuild methods that later changes can use. The setters change a field
 * first and then hand its full new contents to m_bewaarder. Restoring therefore belongs before the
 * first setter call: a colour set earlier would be stored as a map without the saved ones.
 */
#include "sidebar/model/ZijbalkStaat.h"

#include "core/JS.h"
#include "core/Strikt.h"
#include "core/WebOpslag.h"

#include <QJsonArray>

ZijbalkStaat::ZijbalkStaat(Bewaarder& bewaarder, ZijbalkOmgeving& omgeving, QObject* ouder)
    : EigenModel(ouder)
    , m_bewaarder(bewaarder)
    , m_omgeving(omgeving)
    , m_kanaalPlek([this] {
        QHash<QString, qsizetype> plek;
        const QList<Kanaal>& lijst = kanalen();
        plek.reserve(lijst.size());
        // The first of two equal ids wins, as a walk from the front would.
        for (qsizetype i = lijst.size() - 1; i >= 0; --i)
            plek.insert(lijst[i].id, i);
        return plek;
    })
{
}

void ZijbalkStaat::groepenUitRuw(const QList<QJsonObject>& ruw)
{
    // Raw and typed lists are cut to the same entries. The typed list also leaves out entries
    // without a text name, so a position in groepen need not match one in groepenRuw; look groups
    // up by key.
    const QList<QJsonObject> binnen = ruw.first(std::min(ruw.size(), maxGroepen));
    groepenRuw = binnen;
    QList<Groep> uit;
    for (const QJsonObject& o : binnen) {
        const QJsonValue naam = o.value(QLatin1String("name"));
        if (!naam.isString())
            continue;
        Groep g;
        g.id = groepSleutel(o);
        g.naam = naam.toString();
        // A member list that is missing or not made of texts counts as empty; the group itself
        // stays.
        g.kanalen = Strikt::teksten(o.value(QLatin1String("chIds"))).value_or(QStringList{});
        g.kanalen.resize(std::min(g.kanalen.size(), maxGroepLeden));
        const QJsonValue kleur = o.value(QLatin1String("color"));
        g.kleur = kleur.isString() ? kleur.toString() : QString();
        uit.append(g);
    }
    groepen = uit;
}

void ZijbalkStaat::ikKanalenUitRuw(const QJsonObject& ruw)
{
    ikKanalenRuw = ruw;
    QSet<QString> ids;
    // Only a value that reads as true makes the channel an own one; an unreadable one counts as
    // no. The raw object above keeps them all.
    for (auto it = ruw.begin(); it != ruw.end(); ++it)
        if (Strikt::vlag(it.value()) == true)
            ids.insert(it.key());
    ikKanalen = ids;
}

QList<ZijbalkStaat::Kanaal> ZijbalkStaat::kanalenUitConfig(const QJsonArray& kanalen)
{
    QList<Kanaal> uit;
    for (const QJsonValue& e : kanalen) {
        // An element that is no object becomes an empty one here, has no id and is skipped.
        const QJsonObject o = e.toObject();
        const QJsonValue id = o.value(QLatin1String("id"));
        if (!id.isString())
            continue;
        Kanaal k;
        k.id = id.toString();
        k.naam = Strikt::tekst(o, QLatin1String("name")).value_or(k.id);
        k.kort = Strikt::tekst(o, QLatin1String("short")).value_or(QString());
        k.kleur = Strikt::tekst(o, QLatin1String("color")).value_or(QString());
        k.apparaatOK = Strikt::vlag(o.value(QLatin1String("device_ok"))).value_or(false);
        uit.append(k);
    }
    return uit;
}

std::optional<ZijbalkStaat::Kanaal> ZijbalkStaat::kanaal(const QString& id) const
{
    // The position is used on the list without a further check, so the index must describe the
    // same list that kanalen() returns.
    const qsizetype i = m_kanaalPlek().value(id, -1);
    if (i < 0)
        return std::nullopt;
    return kanalen()[i];
}

void ZijbalkStaat::zetKanaalKleur(const QString& kanaal, const QString& kleur)
{
    kanaalKleuren.wijzig([&](QMap<QString, QString>& m) { m.insert(kanaal, kleur); });
    QJsonObject o;
    const auto& m = kanaalKleuren.ongevolgd();
    for (auto it = m.begin(); it != m.end(); ++it)
        o.insert(it.key(), it.value());
    m_bewaarder.bewaar(QStringLiteral("qn_chColors"), JS::tekst(o));
}

void ZijbalkStaat::zetChatKleur(const std::optional<QString>& kleur)
{
    chatKleur = kleur;
    m_bewaarder.bewaar(QStringLiteral("qn_chatColor"), kleur);
}

QString ZijbalkStaat::ingeklaptTekst(const QSet<QString>& ids)
{
    QJsonArray lijst;
    for (const QString& id : ids) {
        // The number form is only for ids that come back as the same digits. The ids
        // "1733960000000" and "podium" give 1733960000000 and "podium", in whatever order the set
        // yields them.
        if (Strikt::isCanoniekGetal(id))
            lijst.append(static_cast<double>(id.toLongLong()));
        else
            lijst.append(id);
    }
    return JS::tekst(lijst).value_or(QStringLiteral("[]"));
}

void ZijbalkStaat::wisselGroepIngeklapt(const QString& groep)
{
    ingeklapteGroepen.wijzig([&](QSet<QString>& s) {
        // remove() tells whether the id was there: if so it is now unfolded, if not it is added.
        if (!s.remove(groep))
            s.insert(groep);
    });
    m_bewaarder.bewaar(QStringLiteral("qn_sidebarCollapsed"), ingeklaptTekst(ingeklapteGroepen.ongevolgd()));
}

void ZijbalkStaat::wisselKanaalVerborgen(const QString& kanaal)
{
    kanaalVerborgen.wijzig([&](QSet<QString>& s) {
        if (!s.remove(kanaal))
            s.insert(kanaal);
    });
}

namespace {

// A stored object whose values are all texts; none otherwise.
std::optional<QMap<QString, QString>> tekstMapUit(const std::optional<QJsonValue>& v)
{
    if (!v || !v->isObject())
        return std::nullopt;
    QMap<QString, QString> uit;
    const QJsonObject o = v->toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // One value that is no text rejects the whole map, and herstel then starts with an empty
        // one.
        if (!it.value().isString())
            return std::nullopt;
        uit.insert(it.key(), it.value().toString());
    }
    return uit;
}

} // namespace

void ZijbalkStaat::herstel(const QMap<QString, QString>& opslag)
{
    const auto json = [&](const char* sleutel) { return WebOpslag::ontleed(opslag, QLatin1String(sleutel)); };

    // Without a readable list of objects the groups stay as they are, whereas own channels, names
    // and colours below are emptied.
    if (const auto v = json("qn_groups"))
        if (const auto ruw = Strikt::objecten(*v))
            groepenUitRuw(*ruw);

    const auto ik = json("qn_meChs");
    ikKanalenUitRuw(ik && ik->isObject() ? ik->toObject() : QJsonObject());

    kanaalNamen = tekstMapUit(json("qn_chNames")).value_or(QMap<QString, QString>{});
    kanaalKleuren = tekstMapUit(json("qn_chColors")).value_or(QMap<QString, QString>{});

    if (const auto ingeklapt = json("qn_sidebarCollapsed"); ingeklapt && ingeklapt->isArray()) {
        QSet<QString> ids;
        for (const QJsonValue& e : ingeklapt->toArray()) {
            // The reverse of ingeklaptTekst: numbers become text again, because the set is
            // compared with group keys, which are texts.
            if (e.isDouble())
                ids.insert(Strikt::getalTekst(e.toDouble()));
            else if (e.isString())
                ids.insert(e.toString());
            else if (e.isBool())
                ids.insert(e.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            else
                ids.insert(JS::tekst(e).value_or(QStringLiteral("null")));
        }
        ingeklapteGroepen = ids;
    }

    // Name and colour are stored as plain text, not JSON, so they are read without parsing. A
    // missing key gives an empty string, which means no name and no colour.
    chatNaam = opslag.value(QStringLiteral("qn_chatName"));
    const QString kleur = opslag.value(QStringLiteral("qn_chatColor"));
    chatKleur = kleur.isEmpty() ? std::nullopt : std::optional<QString>(kleur);
}
