// Naming and colouring channels and the chat, and the groups of channels: the
// edits in progress and their results, each stored the moment it is committed.
#include "sidebar/model/ZijbalkStaat.h"

#include "platform/Blanco.h"
#include "core/JS.h"
#include "look/Palet.h"

#include <QJsonArray>

#include <cmath>

namespace {

// A JSON number as a key. Ids are millisecond times, so a whole number must come
// out as its digits: "1733960000000", never "1.73396e+12".
QString getalSleutel(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    if (std::trunc(x) != x)
        return QString::number(x, 'g', QLocale::FloatingPointShortest);
    // Doubles hold every whole number up to 2^53 exactly and such a number fits qint64, so the
    // cast loses no digits. Anything larger could overflow the cast and is written with 'f' and no
    // decimals instead.
    constexpr double grens53 = 9007199254740992.0;
    if (std::fabs(x) <= grens53)
        return QString::number(static_cast<qint64>(x));
    return QString::number(x, 'f', 0);
}

} // namespace

// A number and a text with the same digits share one key: the id 1733960000000 and the id
// "1733960000000" both give "1733960000000". A text id counts even when it is empty; only an id
// that is neither number nor text falls through to the name.
QString ZijbalkStaat::groepSleutel(const QJsonObject& groep)
{
    const QJsonValue id = groep.value(QLatin1String("id"));
    if (id.isDouble())
        return getalSleutel(id.toDouble());
    if (id.isString())
        return id.toString();
    const QJsonValue naam = groep.value(QLatin1String("name"));
    return naam.isString() ? naam.toString() : QString();
}

const QStringList& ZijbalkStaat::groepKleuren()
{
    // Built once, at the first call, in the order of these names. A name the palette lacks is
    // skipped, and callers take the default with value(0), which gives an empty string rather than
    // failing on an empty list.
    static const QStringList kleuren = [] {
        const char* const namen[] = {"Perzik", "Olijf", "Violet", "Koper", "Framboos",
                                     "Korenbloem", "Orchidee", "Zand", "Lila", "Pruim"};
        QStringList uit;
        for (const char* naam : namen) {
            for (const Palet::BenoemdeKleur& k : Palet::benoemdeKleuren()) {
                if (k.naam == QLatin1String(naam)) {
                    uit.append(k.donker);
                    break;
                }
            }
        }
        return uit;
    }();
    return kleuren;
}

QStringList ZijbalkStaat::groepKanaalIds() const
{
    QStringList ids;
    for (const Kanaal& k : kanalen.ongevolgd())
        ids.append(k.id);
    ids.append(chatLid);
    return ids;
}

QString ZijbalkStaat::chatTitel() const
{
    const QString& eigen = chatNaam();
    return eigen.isEmpty() ? m_omgeving.automatischeChatTitel() : eigen;
}

// Closing commits: an open channel or chat edit is saved, and so is a group form with a name.
// Channel and chat edits share bewerkNaam, bewerkKleur and bewerkPalet, so a begin method must
// call this before it fills them; called later, it would save the new text for the old edit and
// then wipe it.
void ZijbalkStaat::sluitAndereBewerkingen(Bewerking behalve)
{
    if (behalve != Bewerking::kanaal && bewerkKanaal.ongevolgd())
        bewaarKanaalBewerking();
    if (behalve != Bewerking::chat && bewerkChat.ongevolgd())
        bewaarChatBewerking();
    if (behalve != Bewerking::groep && bewerkGroep.ongevolgd())
        sluitGroepFormulier();
}

void ZijbalkStaat::beginKanaalBewerken(const QString& sleutel, const QString& naam)
{
    sluitAndereBewerkingen(Bewerking::kanaal);
    bewerkKanaal = sleutel;
    bewerkNaam = naam;
    // No colour picked yet: saving in this state leaves the stored colour as it is.
    bewerkKleur = std::nullopt;
    bewerkPalet = true;
}

void ZijbalkStaat::bewaarKanaalBewerking()
{
    const std::optional<QString> sleutel = bewerkKanaal.ongevolgd();
    if (!sleutel)
        return;
    // The last non-empty part is the channel id, so "feed|ch1" and "ch1" both give "ch1".
    const QStringList stukken = sleutel->split(u'|', Qt::SkipEmptyParts);
    if (stukken.isEmpty())
        return;
    const QString id = stukken.last();
    const QString naam = bewerkNaam.ongevolgd();
    // A typed name is kept even when it equals the engine's: the operator pinned it.
    kanaalNamen.wijzig([&](QMap<QString, QString>& m) {
        // Trimmed for this test only. Blank text drops the entry instead of storing an empty name.
        if (Blanco::zonderRand(naam).isEmpty())
            m.remove(id);
        else
            m.insert(id, naam);
    });
    // All names live under one key, so the whole map is written and not just the changed entry.
    QJsonObject namen;
    const QMap<QString, QString>& m = kanaalNamen.ongevolgd();
    for (auto it = m.begin(); it != m.end(); ++it)
        namen.insert(it.key(), it.value());
    m_bewaarder.bewaar(QStringLiteral("qn_chNames"), JS::tekst(namen));
    if (const std::optional<QString> kleur = bewerkKleur.ongevolgd())
        zetKanaalKleur(id, *kleur);
    wisKanaalBewerking();
}

void ZijbalkStaat::annuleerKanaalBewerking()
{
    wisKanaalBewerking();
}

void ZijbalkStaat::wisKanaalBewerking()
{
    bewerkKanaal = std::nullopt;
    bewerkNaam = QString();
    bewerkKleur = std::nullopt;
    bewerkPalet = false;
}

void ZijbalkStaat::beginChatBewerken()
{
    sluitAndereBewerkingen(Bewerking::chat);
    bewerkNaam = chatTitel();
    bewerkKleur = std::nullopt;
    bewerkPalet = true;
    bewerkChat = true;
}

void ZijbalkStaat::bewaarChatBewerking()
{
    QString nieuw = Blanco::zonderRand(bewerkNaam.ongevolgd());
    // Blank text stands for the title now in use, so it keeps a name set earlier. This has to be
    // read before chatNaam is emptied below.
    if (nieuw.isEmpty())
        nieuw = chatTitel();
    const QString oud = chatNaam.ongevolgd();
    // Emptied so that chatTitel() in the next test gives the automatic title. With "Studio" as the
    // name and "Chat" as the automatic title, typing "Chat" leaves the name empty, while typing
    // "Regie" sets it.
    chatNaam = QString();
    // The automatic title typed back means: no name of the operator's.
    if (nieuw != chatTitel())
        chatNaam = nieuw;
    const QString& naam = chatNaam.ongevolgd();
    // Compared with the name from before the edit, so an unchanged name writes nothing. An empty
    // name goes to the store as no value.
    if (naam != oud)
        m_bewaarder.bewaar(QStringLiteral("qn_chatName"), naam.isEmpty() ? std::nullopt : std::optional<QString>(naam));
    if (const std::optional<QString> kleur = bewerkKleur.ongevolgd())
        zetChatKleur(kleur);
    annuleerChatBewerking();
}

void ZijbalkStaat::annuleerChatBewerking()
{
    bewerkChat = false;
    bewerkNaam = QString();
    bewerkKleur = std::nullopt;
    bewerkPalet = false;
}

void ZijbalkStaat::beginNieuweGroep()
{
    sluitAndereBewerkingen(Bewerking::groep);
    // A marker and not a key: bewaarGroep appends an entry for it instead of looking one up.
    bewerkGroep = QStringLiteral("new");
    groepNaam = QString();
    groepSel = QSet<QString>();
    groepKleur = groepKleuren().value(0);
    groepPalet = true;
}

void ZijbalkStaat::beginGroepBewerken(const Groep& groep)
{
    sluitAndereBewerkingen(Bewerking::groep);
    bewerkGroep = groep.id;
    groepNaam = groep.naam;
    // Ticks every member, also one the form does not offer, such as another computer's chat.
    // bewaarGroep keeps such a chat only while its id is in this set.
    groepSel = QSet<QString>(groep.kanalen.begin(), groep.kanalen.end());
    const QString kleur = Palet::canoniekeHex(groep.kleur).value_or(QString());
    // A group without a usable colour opens with the first offered one, and saving the form then
    // stores that colour.
    groepKleur = kleur.isEmpty() ? groepKleuren().value(0) : kleur;
    groepPalet = true;
}

void ZijbalkStaat::annuleerGroepFormulier()
{
    bewerkGroep = std::nullopt;
    groepNaam = QString();
    groepSel = QSet<QString>();
    groepKleur = groepKleuren().value(0);
    groepPalet = false;
}

void ZijbalkStaat::sluitGroepFormulier()
{
    // bewaarGroep returns on a blank name and leaves the form open, so such a form is cancelled
    // here.
    if (Blanco::zonderRand(groepNaam.ongevolgd()).isEmpty())
        annuleerGroepFormulier();
    else
        bewaarGroep();
}

void ZijbalkStaat::bewaarGroep()
{
    const QString naam = Blanco::zonderRand(groepNaam.ongevolgd());
    const std::optional<QString> sleutel = bewerkGroep.ongevolgd();
    if (naam.isEmpty() || !sleutel)
        return;
    const QSet<QString>& sel = groepSel.ongevolgd();
    QStringList kanaalLeden;
    bool metChat = false;
    // Walking the offered ids instead of the set gives the members the channels' order, whatever
    // order they were ticked in. A ticked id that is no longer offered drops out, unless the
    // lambda below keeps it.
    for (const QString& id : groepKanaalIds()) {
        if (!sel.contains(id))
            continue;
        if (id == chatLid)
            metChat = true;
        else
            kanaalLeden.append(id);
    }
    // Another computer's chat ("chat:" and its host) is not offered by the form, but a
    // group from the web screen or a showfile may hold one: it stays while ticked.
    const auto leden = [&](const QJsonObject& oud) {
        // With ch2, ch1, chat:x and the local chat ticked, and chat:x in the old entry, the result
        // is ch1, ch2, chat:x, __chat__.
        QJsonArray uit = QJsonArray::fromStringList(kanaalLeden);
        for (const QJsonValue& v : oud.value(QLatin1String("chIds")).toArray()) {
            const QString id = v.toString();
            if (v.isString() && id.startsWith(QLatin1String("chat:")) && sel.contains(id) && !uit.contains(v))
                uit.append(v);
        }
        if (metChat)
            uit.append(chatLid);
        return uit;
    };
    const QString kleur = groepKleur.ongevolgd();
    QList<QJsonObject> ruw = groepenRuw.ongevolgd();
    if (*sleutel == QLatin1String("new")) {
        const qint64 id = m_omgeving.nuInMs();
        ruw.append(QJsonObject{{QStringLiteral("id"), id},
                               {QStringLiteral("name"), naam},
                               {QStringLiteral("chIds"), leden(QJsonObject())},
                               {QStringLiteral("color"), kleur}});
        bewaarGroepenRuw(ruw);
        // These are the digits groepSleutel makes of the number just stored, so the toggle reaches
        // the new group: its id is not in the set yet, and the group starts folded.
        wisselGroepIngeklapt(QString::number(id));
    } else {
        // Keys repeat only in groups written elsewhere; each of them is edited.
        for (QJsonObject& o : ruw) {
            if (groepSleutel(o) != *sleutel)
                continue;
            // The old members are read before the insert replaces them. Other fields of the entry,
            // its id included, stay as they were.
            o.insert(QStringLiteral("chIds"), leden(o));
            o.insert(QStringLiteral("name"), naam);
            o.insert(QStringLiteral("color"), kleur);
        }
        bewaarGroepenRuw(ruw);
    }
    annuleerGroepFormulier();
}

void ZijbalkStaat::verwijderGroep(const QString& id)
{
    QList<QJsonObject> ruw;
    for (const QJsonObject& o : groepenRuw.ongevolgd())
        if (groepSleutel(o) != id)
            ruw.append(o);
    bewaarGroepenRuw(ruw);
    // Without this the feed would keep filtering on a group that is gone.
    if (m_omgeving.huidigFilter() == QLatin1String("g:") + id)
        m_omgeving.zetFilter(QStringLiteral("all"));
    annuleerGroepFormulier();
}

void ZijbalkStaat::verplaatsGroep(const QString& id, const QString& naar)
{
    if (id == naar)
        return;
    QList<QJsonObject> ruw = groepenRuw.ongevolgd();
    qsizetype van = -1;
    qsizetype doel = -1;
    for (qsizetype i = 0; i < ruw.size(); ++i) {
        const QString sleutel = groepSleutel(ruw.at(i));
        if (van < 0 && sleutel == id)
            van = i;
        if (doel < 0 && sleutel == naar)
            doel = i;
    }
    if (van < 0 || doel < 0)
        return;
    // Into the shortened list: dragged down it lands after the target, dragged up before it.
    const QJsonObject groep = ruw.takeAt(van);
    // From A, B, C, moving A to C gives B, C, A, and moving C to A gives C, A, B. The target was
    // an index into a list one longer, so it is at most the shortened list's size and the insert
    // stays in range.
    ruw.insert(doel, groep);
    bewaarGroepenRuw(ruw);
}

// Group edits work on the raw entries and end here, which renews the fields and the store
// together. That way entries without a text name, and fields the form does not know, survive an
// edit.
void ZijbalkStaat::bewaarGroepenRuw(const QList<QJsonObject>& ruw)
{
    groepenUitRuw(ruw);
    QJsonArray lijst;
    for (const QJsonObject& o : ruw)
        lijst.append(o);
    m_bewaarder.bewaar(QStringLiteral("qn_groups"), JS::tekst(lijst).value_or(QStringLiteral("[]")));
}
