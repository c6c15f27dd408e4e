/*
 * Drives the sidebar state through its edit forms for channels, the chat and groups, and checks
 * what reaches the store. Most tests run against a recording store and an environment with a fixed
 * clock, so both the written keys and the ids of new groups are predictable. A typical test loads
 * a start state, opens a form, fills it through the setters, saves or cancels, then compares the
 * stored text with the model and checks that the form is back at rest. The last tests go through
 * the whole screen state instead, up to rebuilding one from the stored keys.
 */
#include "kit/LanInvoer.h"
#include "kit/TijdelijkThuis.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_namen {

namespace {

// The clock of the tests. A new group takes this value as its id, so it returns as a number in the
// expected JSON and as text in the group keys. It does not fit in 32 bits.
constexpr qint64 nuMs = 1733960000000;

// Every store write, in order; a removal has no value.
struct NepOpslag : Bewaarder {
    // Nothing is merged or overwritten here, so an empty list proves that no write happened at
    // all, and the order of two keys can be checked.
    QList<QPair<QString, std::optional<QString>>> schrijven;
    void bewaar(const QString& sleutel, const std::optional<QString>& waarde) override
    {
        // A removal is kept as an entry with an unset value, which tells it apart from a key that
        // was not touched.
        schrijven.append({sleutel, waarde});
    }
    // Repeats stay in, so comparing with a list of one key also proves that the key was written
    // just once.
    QStringList sleutels() const
    {
        QStringList uit;
        for (const auto& s : schrijven)
            uit << s.first;
        return uit;
    }
    // The last write of a key: unset when never written, an unset inner value when removed.
    std::optional<std::optional<QString>> laatste(const QString& sleutel) const
    {
        // Walks from the back, so the newest write wins. Returning the inner optional fills the
        // outer one even when the inner is unset, which is how a removal differs from no write.
        for (auto it = schrijven.crbegin(); it != schrijven.crend(); ++it)
            if (it->first == sleutel)
                return it->second;
        return std::nullopt;
    }
    QJsonDocument json(const QString& sleutel) const
    {
        // Never written, removed and unparsable text all give a null document. A test that must
        // tell these apart has to use laatste().
        const auto w = laatste(sleutel);
        return w && *w ? QJsonDocument::fromJson(w->value().toUtf8()) : QJsonDocument();
    }
};

// Stands in for the rest of the screen. Tests set the title and the filter directly, and a filter
// change made by the sidebar lands in the same field, where it can be read back.
struct NepOmgeving : ZijbalkOmgeving {
    QString titel = QStringLiteral("Chat");
    QString filter = QStringLiteral("all");
    QString automatischeChatTitel() const override { return titel; }
    QString huidigFilter() const override { return filter; }
    void zetFilter(const QString& f) override { filter = f; }
    qint64 nuInMs() const override { return nuMs; }
};

// A sidebar with channels a, b and c ("Mic A", "Mic B", "Mic C" from the engine).
struct Zijbalk {
    NepOpslag opslag;
    NepOmgeving omgeving;
    // Must stay below the store and the environment: members are built in order of declaration and
    // destroyed in reverse, and this one is handed references to both.
    ZijbalkStaat z{opslag, omgeving};
    Zijbalk()
    {
        // The order a, b, c counts: a saved group lists its channels in this order, not in the
        // order they were ticked.
        z.neemKanalen(QList<ZijbalkStaat::Kanaal>{
            {"a", "Mic A", "A", "#3288E0", true}, {"b", "Mic B", "B", "#B4DB72", true}, {"c", "Mic C", "C", "#E676C9", true}});
    }
    // Loads groups as if they came from the store. This writes nothing itself, so the tests can
    // count store writes from here on.
    void groepen(const QByteArray& json)
    {
        QList<QJsonObject> ruw;
        for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
            ruw << v.toObject();
        z.groepenUitRuw(ruw);
    }
    // Reads the raw list, so entries that are not shown as groups count too. One without a key
    // gives an empty text, which is why expected orders such as "A,B,C,A," end in a comma.
    QStringList groepSleutels() const
    {
        QStringList uit;
        for (const QJsonObject& o : z.groepenRuw.ongevolgd())
            uit << ZijbalkStaat::groepSleutel(o);
        return uit;
    }
};

// JSON written with single quotes, to keep the tables readable.
QByteArray j(const char* tekst)
{
    // Replaces every single quote, so a table text cannot hold an apostrophe. Backslashes pass
    // through: '\\t' in the source reaches the JSON parser as the escape for a tab.
    return QByteArray(tekst).replace('\'', '"');
}

// For comparing as parsed JSON, where spacing and the order of keys in an object play no part.
QJsonDocument json(const char* tekst)
{
    return QJsonDocument::fromJson(j(tekst));
}

} // namespace

// Each test builds its own state, so nothing carries over between tests or rows. Qt Test runs a
// slot ending in _data first and then calls its namesake once per row.
class TstNamen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The lookup by id follows the list through every change, and of two equal
    // ids the first counts, as a walk from the front would find it.
    void kanaalOpIdVolgtDeLijst()
    {
        Zijbalk h;
        QCOMPARE(h.z.kanaal("b").value().naam, QStringLiteral("Mic B"));
        QVERIFY(!h.z.kanaal("d"));
        // The new list drops a, puts d in its place at index 0 and renames b. A lookup left over
        // from the old list would still answer for a and give the old name of b.
        h.z.neemKanalen(QList<ZijbalkStaat::Kanaal>{{"d", "Mic D", "D", "#3288E0", true}, {"b", "Nieuw", "B", "#B4DB72", true}});
        QVERIFY(!h.z.kanaal("a"));
        QCOMPARE(h.z.kanaal("d").value().naam, QStringLiteral("Mic D"));
        QCOMPARE(h.z.kanaal("b").value().naam, QStringLiteral("Nieuw"));
        // The list is now b "Eerste", d, b "Nieuw". The first b has to win, and d has moved from
        // index 0 to 1, so positions kept from before would be wrong.
        h.z.neemKanalen(QList<ZijbalkStaat::Kanaal>{{"b", "Eerste", "B", "#000000", false}} + h.z.kanalen.ongevolgd());
        QCOMPARE(h.z.kanaal("b").value().naam, QStringLiteral("Eerste"));
        QCOMPARE(h.z.kanaal("d").value().naam, QStringLiteral("Mic D"));
    }

    // The row key is split at "|", and the last piece that is not empty names the channel:
    // "g:x||a|" gives a. Column namen is the whole stored map after saving, starting from b named
    // "Oud"; an empty kleuren means that no colour may be written.
    void kanaalNaamBewaren_data()
    {
        QTest::addColumn<QString>("rij");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("kleur");
        QTest::addColumn<QByteArray>("namen");
        QTest::addColumn<QByteArray>("kleuren");

        QTest::newRow("new name") << "k|a" << "Regie" << "" << j("{'a':'Regie','b':'Oud'}") << QByteArray();
        // Typing the engine's name still stores it. The chat behaves differently: typing its
        // automatic title clears the own name.
        QTest::newRow("engine's own name is pinned") << "k|a" << "Mic A" << "" << j("{'a':'Mic A','b':'Oud'}") << QByteArray();
        // A channel name is stored as typed, but a name of nothing but whitespace counts as empty,
        // as the next row shows.
        QTest::newRow("spaces around are kept") << "k|a" << " Regie\t" << "" << j("{'a':' Regie\\t','b':'Oud'}") << QByteArray();
        QTest::newRow("only spaces drop the name") << "k|b" << " \t " << "" << j("{}") << QByteArray();
        // Dropping the last name writes an empty object; the key itself is not removed from the
        // store.
        QTest::newRow("empty drops the name") << "k|b" << "" << "" << j("{}") << QByteArray();
        QTest::newRow("row inside a group") << "g:1733960000000|c" << "Zaal" << "" << j("{'b':'Oud','c':'Zaal'}") << QByteArray();
        QTest::newRow("empty pieces ignored") << "g:x||a|" << "Regie" << "" << j("{'a':'Regie','b':'Oud'}") << QByteArray();
        QTest::newRow("picked colour") << "k|a" << "Regie" << "#B4DB72" << j("{'a':'Regie','b':'Oud'}") << j("{'a':'#B4DB72'}");
    }

    void kanaalNaamBewaren()
    {
        QFETCH(QString, rij);
        QFETCH(QString, getypt);
        QFETCH(QString, kleur);
        QFETCH(QByteArray, namen);
        QFETCH(QByteArray, kleuren);
        Zijbalk t;
        // Gives b an own name without a store write, which the check on the exact list of written
        // keys below relies on.
        t.z.neemKanaalNamen(QMap<QString, QString>{{"b", "Oud"}});

        t.z.beginKanaalBewerken(rij, "Mic A");
        QCOMPARE(t.z.bewerkKanaal.ongevolgd(), rij);
        QVERIFY(t.z.bewerkPalet.ongevolgd());
        t.z.zetBewerkNaam(getypt);
        // Without a pick the colour step is skipped, so those rows also prove that saving a name
        // leaves the colours alone.
        if (!kleur.isEmpty())
            t.z.kiesBewerkKleur(kleur);
        t.z.bewaarKanaalBewerking();

        QCOMPARE(t.opslag.json("qn_chNames"), QJsonDocument::fromJson(namen));
        // Rebuilds the stored form from the model, to show that memory and store agree after the
        // save and not just that the right text was written.
        QJsonObject inModel;
        for (auto it = t.z.kanaalNamen.ongevolgd().begin(); it != t.z.kanaalNamen.ongevolgd().end(); ++it)
            inModel.insert(it.key(), it.value());
        QCOMPARE(QJsonDocument(inModel), t.opslag.json("qn_chNames"));
        if (kleuren.isEmpty())
            QCOMPARE(t.opslag.sleutels(), QStringList{"qn_chNames"});
        else
            QCOMPARE(t.opslag.json("qn_chColors"), QJsonDocument::fromJson(kleuren));
        // A save must leave all edit fields at rest, or the next form would open with the name or
        // colour of this one.
        QCOMPARE(t.z.bewerkKanaal.ongevolgd(), std::nullopt);
        QCOMPARE(t.z.bewerkNaam.ongevolgd(), QString());
        QCOMPARE(t.z.bewerkKleur.ongevolgd(), std::nullopt);
        QVERIFY(!t.z.bewerkPalet.ongevolgd());
    }

    // "||" has no piece that names a channel. Saving then has nothing to write to and leaves the
    // form open, so only cancelling closes it, and that throws away the picked colour too.
    void kanaalBewerkingZonderKanaalBlijftOpen()
    {
        Zijbalk t;
        t.z.beginKanaalBewerken("||", "Mic A");
        t.z.zetBewerkNaam("Regie");
        t.z.bewaarKanaalBewerking();
        QVERIFY(t.opslag.schrijven.isEmpty());
        QCOMPARE(t.z.bewerkKanaal.ongevolgd(), "||");

        t.z.kiesBewerkKleur("#B4DB72");
        t.z.annuleerKanaalBewerking();
        QVERIFY(t.opslag.schrijven.isEmpty());
        QCOMPARE(t.z.bewerkKanaal.ongevolgd(), std::nullopt);
        QCOMPARE(t.z.bewerkKleur.ongevolgd(), std::nullopt);
    }

    // Column eerder is the own name beforehand, empty for none. Column naam is the own name
    // afterwards; empty means that the automatic title shows through.
    void chatNaamBewaren_data()
    {
        QTest::addColumn<QString>("eerder");
        QTest::addColumn<QString>("automatisch");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("naam");
        // "-" nothing written, "weg" key removed, otherwise the stored text.
        QTest::addColumn<QString>("opgeslagen");

        QTest::newRow("own name") << "" << "Chat" << "Regie" << "Regie" << "Regie";
        QTest::newRow("trimmed of spaces and tabs") << "" << "Chat" << " Regie\t" << "Regie" << "Regie";
        // Unlike a channel name, an emptied chat name does not drop the own name. Typing the
        // automatic title is what does, as the rows below show.
        QTest::newRow("empty keeps the name") << "Regie" << "Chat" << " \t" << "Regie" << "-";
        QTest::newRow("same name writes nothing") << "Regie" << "Chat" << "Regie" << "Regie" << "-";
        QTest::newRow("automatic title clears it") << "Regie" << "Chat" << "Chat" << "" << "weg";
        QTest::newRow("other Mac's title clears it") << "Regie" << "Studio B" << "Studio B" << "" << "weg";
        // With no own name there is nothing to clear, so even the removal is left out.
        QTest::newRow("other Mac's title, none set") << "" << "Studio B" << "Studio B" << "" << "-";
        QTest::newRow("empty without a name") << "" << "Chat" << "" << "" << "-";
        // The chat name is stored as bare text, not as JSON, so quotes go in without escapes.
        QTest::newRow("quotes stay plain") << "" << "Chat" << "\"Zaal\"" << "\"Zaal\"" << "\"Zaal\"";
    }

    void chatNaamBewaren()
    {
        QFETCH(QString, eerder);
        QFETCH(QString, automatisch);
        QFETCH(QString, getypt);
        QFETCH(QString, naam);
        QFETCH(QString, opgeslagen);
        Zijbalk t;
        // Set before the form opens, because opening fills in the automatic title when there is no
        // own name.
        t.omgeving.titel = automatisch;
        // Restores the own name as read from the store. An empty text counts as no own name, which
        // the check on the filled-in name below confirms.
        t.z.herstel({{"qn_chatName", eerder}});

        t.z.beginChatBewerken();
        QCOMPARE(t.z.bewerkNaam.ongevolgd(), eerder.isEmpty() ? automatisch : eerder);
        QVERIFY(t.z.bewerkChat.ongevolgd());
        t.z.zetBewerkNaam(getypt);
        t.z.bewaarChatBewerking();

        // The own name and the shown title are checked apart: with own name "" and automatic title
        // "Studio B" the title has to be "Studio B".
        QCOMPARE(t.z.chatNaam.ongevolgd(), naam);
        QCOMPARE(t.z.chatTitel(), naam.isEmpty() ? automatisch : naam);
        // With the nested optional, "weg" demands a write that removes the key; a key that was not
        // written at all would fail there.
        if (opgeslagen == "-")
            QVERIFY(t.opslag.schrijven.isEmpty());
        else
            QCOMPARE(t.opslag.laatste("qn_chatName"), std::optional<std::optional<QString>>(
                                                           opgeslagen == "weg" ? std::nullopt : std::optional<QString>(opgeslagen)));
        QVERIFY(!t.z.bewerkChat.ongevolgd());
        QVERIFY(!t.z.bewerkPalet.ongevolgd());
    }

    // A picked colour lives in the form until it is saved. The first round cancels, and neither
    // the store nor the chat may have changed; the second makes the same pick and saves it.
    void chatKleurBijBewarenNietBijAnnuleren()
    {
        Zijbalk t;
        t.z.beginChatBewerken();
        t.z.kiesBewerkKleur("#AB72A6");
        t.z.annuleerChatBewerking();
        QVERIFY(t.opslag.schrijven.isEmpty());
        QCOMPARE(t.z.chatKleur.ongevolgd(), std::nullopt);

        t.z.beginChatBewerken();
        t.z.kiesBewerkKleur("#AB72A6");
        t.z.bewaarChatBewerking();
        // No qn_chatName here: the form still holds the filled-in automatic title, and saving that
        // without an own name writes nothing.
        QCOMPARE(t.opslag.sleutels(), QStringList{"qn_chatColor"});
        QCOMPARE(t.opslag.laatste("qn_chatColor"), std::optional<std::optional<QString>>(QString("#AB72A6")));
        QCOMPARE(t.z.chatKleur.ongevolgd(), "#AB72A6");
    }

    // Opening a form of another kind saves the open one first, while opening one of the same kind
    // replaces it and drops what was typed. Column geschreven lists the keys written on the way,
    // in order.
    void andereBewerkingenSluiten_data()
    {
        QTest::addColumn<QString>("eerst");
        QTest::addColumn<QString>("dan");
        QTest::addColumn<QStringList>("geschreven");

        // Saving a new group writes two keys, since the group also goes into the collapsed set.
        const QStringList groep{"qn_groups", "qn_sidebarCollapsed"};
        QTest::newRow("channel, then channel: replaced") << "kanaal" << "kanaal" << QStringList{};
        QTest::newRow("channel, then chat") << "kanaal" << "chat" << QStringList{"qn_chNames"};
        QTest::newRow("channel, then group") << "kanaal" << "groep" << QStringList{"qn_chNames"};
        QTest::newRow("chat, then channel") << "chat" << "kanaal" << QStringList{"qn_chatName"};
        QTest::newRow("chat, then group") << "chat" << "groep" << QStringList{"qn_chatName"};
        QTest::newRow("group, then channel") << "groep" << "kanaal" << groep;
        QTest::newRow("group, then chat") << "groep" << "chat" << groep;
        QTest::newRow("group, then group: replaced") << "groep" << "groep" << QStringList{};
        // A group without a name cannot be saved, so switching away drops the form without a
        // write.
        QTest::newRow("blank group, then channel: dropped") << "groepLeeg" << "kanaal" << QStringList{};
    }

    void andereBewerkingenSluiten()
    {
        QFETCH(QString, eerst);
        QFETCH(QString, dan);
        QFETCH(QStringList, geschreven);
        Zijbalk t;
        // "groepLeeg" has no branch of its own: it ends in the last one, where it gets a single
        // space as its name.
        if (eerst == "kanaal") {
            t.z.beginKanaalBewerken("k|a", "Mic A");
            t.z.zetBewerkNaam("Regie");
        } else if (eerst == "chat") {
            t.z.beginChatBewerken();
            t.z.zetBewerkNaam("Regie");
        } else {
            t.z.beginNieuweGroep();
            t.z.zetGroepNaam(eerst == "groep" ? "Podium" : " ");
        }

        if (dan == "kanaal")
            t.z.beginKanaalBewerken("k|b", "Mic B");
        else if (dan == "chat")
            t.z.beginChatBewerken();
        else
            t.z.beginNieuweGroep();

        // The test calls no save itself, so the keys here were written by opening the second form.
        QCOMPARE(t.opslag.sleutels(), geschreven);
        QCOMPARE(t.z.bewerkKanaal.ongevolgd().has_value(), dan == "kanaal");
        QCOMPARE(t.z.bewerkChat.ongevolgd(), dan == "chat");
        QCOMPARE(t.z.bewerkGroep.ongevolgd().has_value(), dan == "groep");
        // The edited name now belongs to the second form. Left over from the first, it would read
        // "Regie" for a channel edit.
        QCOMPARE(t.z.bewerkNaam.ongevolgd(), dan == "kanaal" ? "Mic B" : dan == "chat" ? t.z.chatTitel() : "");
        if (dan == "groep")
            QCOMPARE(t.z.groepNaam.ongevolgd(), QString());
    }

    // Column voor is the stored list before, bewerk is "new" or the key of the group to edit,
    // gekozen holds the ticked ids, and na is the whole list expected afterwards.
    void groepBewaren_data()
    {
        QTest::addColumn<QByteArray>("voor");
        QTest::addColumn<QString>("bewerk");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QStringList>("gekozen");
        QTest::addColumn<QByteArray>("na");

        // One group with a text id and a key the sidebar does not use, and one with a number id.
        // Channel a sits in both, so an edit of one can be seen to leave the other alone.
        const QByteArray twee(
            j("[{'id':'web-1','name':'Zaal','chIds':['a'],'color':'#3288E0','extra':true},{'id':17,'name':'Bar','chIds':['a','b'],'color':'#A18BF3'}]"));
        // The ticks __chat__, c, a are stored as a, c, __chat__: channels in sidebar order with
        // the own chat behind them. The id comes from the clock and the colour is the form's
        // default.
        QTest::newRow("new: sidebar order, chat last")
            << QByteArray("[]") << "new" << "Podium" << QStringList{"__chat__", "c", "a"}
            << j("[{'id':1733960000000,'name':'Podium','chIds':['a','c','__chat__'],'color':'#FCB2A5'}]");
        QTest::newRow("new: nothing ticked") << QByteArray("[]") << "new" << " Podium\t" << QStringList{}
                                             << j("[{'id':1733960000000,'name':'Podium','chIds':[],'color':'#FCB2A5'}]");
        QTest::newRow("new: gone channel dropped") << QByteArray("[]") << "new" << "Podium" << QStringList{"weg", "b"}
                                                   << j("[{'id':1733960000000,'name':'Podium','chIds':['b'],'color':'#FCB2A5'}]");
        // "}]" occurs just once in the text, at its very end, because the channel lists inside end
        // in a quote and a bracket. The replace therefore adds one group behind the last.
        QTest::newRow("new: appended") << twee << "new" << "Podium" << QStringList{"a"}
                                       << QByteArray(twee).replace("}]", j("},{'id':1733960000000,'name':'Podium','chIds':['a'],'color':'#FCB2A5'}]"));
        // The stored colour turns into #FCB2A5 because the test opens the form without a colour,
        // which selects the default. The key 'extra' has to survive the edit.
        QTest::newRow("edit by text id, other keys stay")
            << twee << "web-1" << "Zaal 2" << QStringList{"b", "a"}
            << QByteArray(twee).replace(j("'name':'Zaal','chIds':['a']"), j("'name':'Zaal 2','chIds':['a','b']"))
                   .replace(j("'color':'#3288E0'"), j("'color':'#FCB2A5'"));
        QTest::newRow("edit by number id, shared channel left in the other")
            << twee << "17" << "Bar" << QStringList{"c"}
            << QByteArray(twee).replace(j("'chIds':['a','b'],'color':'#A18BF3'"), j("'chIds':['c'],'color':'#FCB2A5'"));
        // Another computer's chat stays only if the stored group already had it. It goes behind
        // the channels and before the own chat: a, b, chat:mac2, __chat__.
        QTest::newRow("edit keeps another Mac's chat")
            << j("[{'id':5,'name':'Mix','chIds':['chat:mac2','a','__chat__'],'color':'#FCB2A5'}]") << "5" << "Mix"
            << QStringList{"__chat__", "chat:mac2", "b", "a"}
            << j("[{'id':5,'name':'Mix','chIds':['a','b','chat:mac2','__chat__'],'color':'#FCB2A5'}]");
        QTest::newRow("another Mac's chat never ticked here stays out")
            << j("[{'id':5,'name':'Mix','chIds':['a'],'color':'#FCB2A5'}]") << "5" << "Mix"
            << QStringList{"a", "chat:mac2"} << j("[{'id':5,'name':'Mix','chIds':['a'],'color':'#FCB2A5'}]");
        // Two entries without an id share the key X. Both get the ticks, but chat:m survives only
        // in the second, which already had it. Y has another key and stays as it was.
        QTest::newRow("repeated key: every entry edited")
            << j("[{'name':'X','chIds':['a']},{'name':'Y'},{'name':'X','chIds':['chat:m'],'color':'#FFFFFF'}]") << "X" << "X"
            << QStringList{"b", "chat:m"}
            << j("[{'name':'X','chIds':['b'],'color':'#FCB2A5'},{'name':'Y'},{'name':'X','chIds':['b','chat:m'],'color':'#FCB2A5'}]");
        // An unknown key still causes a write, with the list as it was.
        QTest::newRow("no such key: stored unchanged") << twee << "18" << "Bar" << QStringList{"a"} << twee;
    }

    void groepBewaren()
    {
        QFETCH(QByteArray, voor);
        QFETCH(QString, bewerk);
        QFETCH(QString, naam);
        QFETCH(QStringList, gekozen);
        QFETCH(QByteArray, na);
        Zijbalk t;
        t.groepen(voor);
        if (bewerk == "new") {
            t.z.beginNieuweGroep();
        } else {
            // Only the id matters here. Name and ticks are set below, and the empty colour makes
            // the form take its default, which shows in the expected lists.
            t.z.beginGroepBewerken({.id = bewerk, .naam = {}, .kanalen = {}, .kleur = {}});
        }
        t.z.zetGroepNaam(naam);
        // A set has no order, so the order in the stored list cannot come from the ticks.
        t.z.zetGroepSel(QSet<QString>(gekozen.begin(), gekozen.end()));
        t.z.bewaarGroep();

        const auto tekst = t.opslag.laatste("qn_groups");
        QVERIFY(tekst && *tekst);
        QCOMPARE(QJsonDocument::fromJson(tekst->value().toUtf8()), QJsonDocument::fromJson(na));
        // Checked on the text because the parser reads 1.73396e+12 and 1733960000000 as the same
        // number; the comparison above would not notice an exponent.
        QVERIFY(!tekst->value().contains("e+"));
        QCOMPARE(t.z.groepenRuw.ongevolgd().size(), QJsonDocument::fromJson(na).array().size());
        if (bewerk == "new") {
            // A new group starts collapsed. Its key is stored as a JSON number although the model
            // keeps it as text.
            QCOMPARE(t.opslag.sleutels(), (QStringList{"qn_groups", "qn_sidebarCollapsed"}));
            QCOMPARE(t.opslag.json("qn_sidebarCollapsed"), json("[1733960000000]"));
            QVERIFY(t.z.ingeklapteGroepen.ongevolgd().contains("1733960000000"));
            QCOMPARE(t.z.groepen.ongevolgd().last().id, "1733960000000");
        } else {
            QCOMPARE(t.opslag.sleutels(), QStringList{"qn_groups"});
        }
        // After the save the form is empty again and has the default colour, ready for the next
        // group.
        QCOMPARE(t.z.bewerkGroep.ongevolgd(), std::nullopt);
        QCOMPARE(t.z.groepKleur.ongevolgd(), "#FCB2A5");
        QVERIFY(t.z.groepSel.ongevolgd().isEmpty());
        QVERIFY(!t.z.groepPalet.ongevolgd());
    }

    // Saving without a name keeps the form open with its ticks, so the user can still type one.
    // Closing the form instead drops it, and neither writes.
    void groepZonderNaam()
    {
        Zijbalk t;
        t.z.beginNieuweGroep();
        t.z.zetGroepNaam(" \t ");
        t.z.zetGroepSel(QSet<QString>{"a"});
        t.z.bewaarGroep();
        QVERIFY(t.opslag.schrijven.isEmpty());
        QCOMPARE(t.z.bewerkGroep.ongevolgd(), "new");
        QCOMPARE(t.z.groepSel.ongevolgd(), QSet<QString>{"a"});

        t.z.sluitGroepFormulier();
        QVERIFY(t.opslag.schrijven.isEmpty());
        QCOMPARE(t.z.bewerkGroep.ongevolgd(), std::nullopt);
        QVERIFY(t.z.groepSel.ongevolgd().isEmpty());

        // A named form that is not open saves nothing either.
        t.z.zetGroepNaam("Podium");
        t.z.sluitGroepFormulier();
        QVERIFY(t.opslag.schrijven.isEmpty());
    }

    // The key is the id when that is a text or a number, otherwise the name, otherwise empty.
    // Whether a group is shown depends on something else: it must have a text as its name, so id 7
    // with name 3 has a key but is not shown.
    void groepSleutel_data()
    {
        QTest::addColumn<QByteArray>("groep");
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<bool>("getoond");

        QTest::newRow("millisecond id") << j("{'id':1733960000000,'name':'A'}") << "1733960000000" << true;
        QTest::newRow("id written with exponent") << j("{'id':1.7e12,'name':'A'}") << "1700000000000" << true;
        QTest::newRow("id with fraction") << j("{'id':1.5,'name':'A'}") << "1.5" << true;
        // Too large for a 64-bit integer, so turning the id into one before writing its digits
        // would give a wrong key.
        QTest::newRow("whole id above 2^53") << j("{'id':1e20,'name':'A'}") << "100000000000000000000" << true;
        QTest::newRow("negative zero") << j("{'id':-0.0,'name':'A'}") << "0" << true;
        // A text id is not read as a number, which would lose the leading zeros.
        QTest::newRow("text id kept exactly") << j("{'id':'0017','name':'A'}") << "0017" << true;
        QTest::newRow("name when no id") << j("{'name':'Zaal'}") << "Zaal" << true;
        QTest::newRow("name when id is neither") << j("{'id':true,'name':'Zaal'}") << "Zaal" << true;
        QTest::newRow("no name is no group") << j("{'id':7,'name':3}") << "7" << false;
        QTest::newRow("neither") << j("{'chIds':['a']}") << "" << false;
        QTest::newRow("empty") << QByteArray("{}") << "" << false;
    }

    void groepSleutel()
    {
        QFETCH(QByteArray, groep);
        QFETCH(QString, sleutel);
        QFETCH(bool, getoond);
        const QJsonObject o = QJsonDocument::fromJson("[" + groep + "]").array().first().toObject();
        QCOMPARE(ZijbalkStaat::groepSleutel(o), sleutel);

        Zijbalk t;
        t.z.groepenUitRuw({o});
        QCOMPARE(t.z.groepen.ongevolgd().size(), getoond ? 1 : 0);
        if (getoond)
            QCOMPARE(t.z.groepen.ongevolgd().first().id, sleutel);
    }

    // The start order is A, B, C, A and an entry without a key. A onto C takes out the first A and
    // puts it after C: B, C, A, A. C onto A goes up and lands before the first A: C, A, B, A.
    void groepVerplaatsen_data()
    {
        QTest::addColumn<QString>("van");
        QTest::addColumn<QString>("naar");
        QTest::addColumn<QString>("volgorde"); // empty: nothing stored

        QTest::newRow("down lands after the target") << "A" << "C" << "B,C,A,A,";
        QTest::newRow("up lands before the target") << "C" << "A" << "C,A,B,A,";
        QTest::newRow("one down") << "A" << "B" << "B,A,C,A,";
        QTest::newRow("onto itself") << "B" << "B" << "";
        QTest::newRow("unknown group") << "X" << "A" << "";
        QTest::newRow("unknown target") << "A" << "X" << "";
        // Key A stands at 0 and 3, and the first one counts. Taking the last as target would make
        // this a move down and give A,C,A,B, instead.
        QTest::newRow("up onto a repeated key: before its first") << "B" << "A" << "B,A,C,A,";
    }

    void groepVerplaatsen()
    {
        QFETCH(QString, van);
        QFETCH(QString, naar);
        QFETCH(QString, volgorde);
        Zijbalk t;
        t.groepen(j("[{'id':'A','name':'1'},{'id':'B','name':'2'},{'id':'C','name':'3'},{'name':'A','chIds':['a']},{'color':'#FFFFFF'}]"));
        // Opened before the move, so the test can see that moving a group neither saves nor closes
        // a form that is being filled in.
        t.z.beginNieuweGroep();
        t.z.zetGroepNaam("Open");
        t.z.verplaatsGroep(van, naar);

        QCOMPARE(t.groepSleutels().join(','), volgorde.isEmpty() ? "A,B,C,A," : volgorde);
        if (volgorde.isEmpty()) {
            QVERIFY(t.opslag.schrijven.isEmpty());
        } else {
            QStringList opgeslagen;
            // Reads the order back from the store as well, so a move that changed only the model
            // would fail.
            for (const QJsonValue& v : t.opslag.json("qn_groups").array())
                opgeslagen << ZijbalkStaat::groepSleutel(v.toObject());
            QCOMPARE(opgeslagen.join(','), volgorde);
        }
        // The move leaves the open form alone.
        QCOMPARE(t.z.bewerkGroep.ongevolgd(), "new");
        QCOMPARE(t.z.groepNaam.ongevolgd(), "Open");
    }

    // Column over lists the keys left, with the keyless entry as the empty one at the end. A
    // filter on a group is written as "g:" plus its key, and falls back to "all" once no group has
    // that key.
    void groepVerwijderen_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("filterNa");

        QTest::newRow("filtered group") << "B" << "g:B" << "A,A," << "all";
        QTest::newRow("another group") << "B" << "g:A" << "A,A," << "g:A";
        // A filter without "g:" is a channel's, so removing the group with the same letter must
        // not touch it.
        QTest::newRow("channel filter stays") << "B" << "B" << "A,A," << "B";
        QTest::newRow("repeated key: all go") << "A" << "g:A" << "B," << "all";
        // Nothing is removed here, but the list is still written and the filter on the missing
        // group is reset.
        QTest::newRow("unknown key") << "X" << "g:X" << "A,B,A," << "all";
    }

    void groepVerwijderen()
    {
        QFETCH(QString, id);
        QFETCH(QString, filter);
        QFETCH(QString, over);
        QFETCH(QString, filterNa);
        Zijbalk t;
        // The last entry has the empty key and is no group; it stays where it is.
        t.groepen(j("[{'id':'A','name':'1'},{'id':'B','name':'2'},{'name':'A'},{'chIds':['a']}]"));
        t.omgeving.filter = filter;
        // Index 1 is group B, also in rows that remove another group. Any removal in this table
        // has to close the form, and without saving it: qn_groups is written just once.
        t.z.beginGroepBewerken(t.z.groepen.ongevolgd().at(1));
        t.z.verwijderGroep(id);

        QCOMPARE(t.groepSleutels().join(','), over);
        QCOMPARE(t.opslag.sleutels(), QStringList{"qn_groups"});
        // Splitting "A,A," gives three pieces, the last one empty, so the entry without a key is
        // counted too.
        QCOMPARE(t.opslag.json("qn_groups").array().size(), over.split(',').size());
        QCOMPARE(t.omgeving.filter, filterNa);
        QCOMPARE(t.z.bewerkGroep.ongevolgd(), std::nullopt);
    }

    // The form looks the stored colour up in its palette regardless of case. A light twin becomes
    // its palette colour, a colour from elsewhere is kept, and no colour gives the first of the
    // palette.
    void groepFormulierOpenen_data()
    {
        QTest::addColumn<QString>("kleur");
        QTest::addColumn<QString>("formKleur");

        QTest::newRow("named colour") << "#A18BF3" << "#A18BF3";
        QTest::newRow("lower case") << "#a18bf3" << "#A18BF3";
        QTest::newRow("light twin") << "#833830" << "#FCB2A5";
        QTest::newRow("own colour") << "#123456" << "#123456";
        QTest::newRow("none") << "" << "#FCB2A5";
    }

    void groepFormulierOpenen()
    {
        QFETCH(QString, kleur);
        QFETCH(QString, formKleur);
        Zijbalk t;
        t.z.beginGroepBewerken({"17", "Bar", {"b", "chat:mac2"}, kleur});
        QCOMPARE(t.z.bewerkGroep.ongevolgd(), "17");
        QCOMPARE(t.z.groepNaam.ongevolgd(), "Bar");
        // The chat of another computer is taken into the ticks although it is not among the
        // channels here; otherwise a save would lose it.
        QCOMPARE(t.z.groepSel.ongevolgd(), (QSet<QString>{"b", "chat:mac2"}));
        QCOMPARE(t.z.groepKleur.ongevolgd(), formKleur);
        QVERIFY(t.z.groepPalet.ongevolgd());

        t.z.annuleerGroepFormulier();
        QVERIFY(t.opslag.schrijven.isEmpty());
        QCOMPARE(t.z.groepKleur.ongevolgd(), "#FCB2A5");
        QVERIFY(!t.z.groepPalet.ongevolgd());
    }

    // The order of the palette matters, since its first colour is the default of a new group. The
    // ids that can be ticked are the channels in sidebar order with the own chat last.
    void groepKleurenEnKanalen()
    {
        QCOMPARE(ZijbalkStaat::groepKleuren(), (QStringList{"#FCB2A5", "#B4DB72", "#A18BF3", "#B07C54", "#E676C9",
                                                            "#3288E0", "#DEADFD", "#A0902A", "#C3CFF9", "#AB72A6"}));
        Zijbalk t;
        QCOMPARE(t.z.groepKanaalIds(), (QStringList{"a", "b", "c", "__chat__"}));
    }

    // Through the screen state: the chat title from the other computers, the feed
    // filter, and every key read back by a screen state built from the store.
    void chatTitelVanAndereMacs_data()
    {
        QTest::addColumn<QByteArray>("peers");
        QTest::addColumn<QString>("host"); // name of the first known peer host; "-" for none
        QTest::addColumn<QString>("titel");

        QTest::newRow("no Macs") << QByteArray("[]") << "-" << "Chat";
        // B wins as the last connected peer. C comes later but is not connected, and the host
        // "Studio" only counts when no peer is connected.
        QTest::newRow("last connected") << j("[{'name':'A','connected':true},{'name':'B','connected':true},{'name':'C'}]") << "Studio" << "B";
        // The last connected peer decides even without a name: the title falls back to "Chat", not
        // to the earlier peer A or the host.
        QTest::newRow("connected without name") << j("[{'name':'A','connected':true},{'connected':true}]") << "Studio" << "Chat";
        QTest::newRow("first peer host") << j("[{'name':'A','connected':false}]") << "Studio" << "Studio";
        QTest::newRow("peer host without name") << QByteArray("[]") << "" << "Chat";
    }

    void chatTitelVanAndereMacs()
    {
        QFETCH(QByteArray, peers);
        QFETCH(QString, host);
        QFETCH(QString, titel);
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        QList<QJsonObject> lijst;
        for (const QJsonValue& v : QJsonDocument::fromJson(peers).array())
            lijst << v.toObject();
        LanInvoer::meld(s.lan(), {.peers = lijst});
        if (host != "-") {
            // Opened first, so it names the chat though it sorts after the other.
            s.lan().neemPeerHostOp("h2", "127.0.0.1:9", "t", host);
            s.lan().neemPeerHostOp("h1", "127.0.0.1:9", "t", "Anders");
        }
        QCOMPARE(s.zijbalk().chatTitel(), titel);

        // The form starts with the title derived from the other computers, and once an own name is
        // saved it goes before that title.
        s.zijbalk().beginChatBewerken();
        QCOMPARE(s.zijbalk().bewerkNaam.ongevolgd(), titel);
        s.zijbalk().zetBewerkNaam("Regie");
        s.zijbalk().bewaarChatBewerking();
        QCOMPARE(s.zijbalk().chatTitel(), "Regie");
    }

    void opgeslagenKomtTerug()
    {
        // Declared before the screen state because the store callback writes into it by reference.
        QMap<QString, QString> opslag;
        SchermStaat s(SchermStaat::Opties{true, QMap<QString, QString>{}});
        s.zetOpslaan([&](const QString& sleutel, const std::optional<QString>& waarde) {
            if (waarde)
                opslag.insert(sleutel, *waarde);
            else
                opslag.remove(sleutel);
        });
        s.nu = [] { return QDateTime::fromMSecsSinceEpoch(nuMs); };
        s.zijbalk().neemKanalen(QList<SchermStaat::Kanaal>{{"a", "Mic A", "A", "", true}, {"b", "Mic B", "B", "", true}});

        // The slash in the name matters: the stored text is compared letter for letter below, so
        // an escaped slash or added spaces would show.
        s.zijbalk().beginKanaalBewerken("k|a", "Mic A");
        s.zijbalk().zetBewerkNaam("Zaal 1/2");
        s.zijbalk().kiesBewerkKleur("#B4DB72");
        s.zijbalk().bewaarKanaalBewerking();
        s.zijbalk().beginChatBewerken();
        s.zijbalk().zetBewerkNaam("Regie");
        s.zijbalk().kiesBewerkKleur("#AB72A6");
        s.zijbalk().beginNieuweGroep(); // commits the chat edit
        s.zijbalk().zetGroepNaam("Weg");
        s.zijbalk().bewaarGroep();
        // Filters on the group first, so that deleting it has a filter to reset through the real
        // screen state.
        s.panelen().kiesFilter("g:1733960000000");
        s.zijbalk().verwijderGroep("1733960000000");
        QCOMPARE(s.panelen().filter.ongevolgd(), "all");
        // One millisecond later, so the second group gets an id of its own. With the same clock
        // value both groups would share one key in the collapsed set.
        s.nu = [] { return QDateTime::fromMSecsSinceEpoch(nuMs + 1); };
        s.zijbalk().beginNieuweGroep();
        s.zijbalk().zetGroepNaam("Podium");
        s.zijbalk().zetGroepSel(QSet<QString>{"b", "__chat__"});
        s.zijbalk().sluitGroepFormulier(); // a click outside saves a named form

        QCOMPARE(opslag.value("qn_chNames"), QString::fromUtf8(j("{'a':'Zaal 1/2'}")));
        QCOMPARE(opslag.value("qn_chColors"), QString::fromUtf8(j("{'a':'#B4DB72'}")));
        QCOMPARE(opslag.value("qn_chatName"), "Regie");
        QCOMPARE(opslag.value("qn_chatColor"), "#AB72A6");
        QCOMPARE(QJsonDocument::fromJson(opslag.value("qn_groups").toUtf8()),
                 json("[{'id':1733960000001,'name':'Podium','chIds':['b','__chat__'],'color':'#FCB2A5'}]"));
        // Searches the text for the id between ":" and ",", which rules out quotes and an
        // exponent; the parsed comparison above would accept the exponent.
        QVERIFY(opslag.value("qn_groups").contains(":1733960000001,"));
        // Deleting a group leaves its key in the collapsed set.
        QCOMPARE(s.zijbalk().ingeklapteGroepen.ongevolgd(), (QSet<QString>{"1733960000000", "1733960000001"}));

        // Gets nothing but the stored texts, so whatever matches below must have gone through the
        // store and back.
        SchermStaat terug(SchermStaat::Opties{true, opslag});
        QCOMPARE(terug.zijbalk().kanaalNamen.ongevolgd(), s.zijbalk().kanaalNamen.ongevolgd());
        QCOMPARE(terug.zijbalk().kanaalKleuren.ongevolgd(), s.zijbalk().kanaalKleuren.ongevolgd());
        QCOMPARE(terug.zijbalk().chatTitel(), "Regie");
        QCOMPARE(terug.zijbalk().chatKleur.ongevolgd(), "#AB72A6");
        QCOMPARE(terug.zijbalk().groepen.ongevolgd(), s.zijbalk().groepen.ongevolgd());
        QCOMPARE(terug.zijbalk().ingeklapteGroepen.ongevolgd(), s.zijbalk().ingeklapteGroepen.ongevolgd());
    }
};

QN_TEST_MAIN(TstNamen)
} // namespace tst_namen
#include "tst_namen.moc"
