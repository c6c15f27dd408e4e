// The showfile record, its folder tree and dates, the content a save sends
// (the display settings over their defaults), the engine-reply rule and the path rule.
#include "core/Weergave.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "showfiles/model/Showfile.h"
#include "showfiles/model/ShowfilePad.h"
#include "showfiles/model/ShowfileStaat.h"
#include "texts/Teksten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <ctime>

// The mapBoom table carries lists of this type through QVariant, which needs the metatype. The
// macro specialises a Qt template, so it has to stand outside the namespace below.
Q_DECLARE_METATYPE(Showfile::MapKnoop)

namespace tst_showfile {

// Text that does not parse gives an empty object rather than an error, so a slip in a test's
// literal shows up as a record without any fields.
QJsonObject json(const char* tekst)
{
    return QJsonDocument::fromJson(QByteArray(tekst)).object();
}

// A session a test fills in; everything else answers plainly.
struct Omgeving : ShowfileOmgeving {
    // Handed out by value, so a test fills it before it asks the state for content.
    Sessie s;
    InstelSchrijver eenSchrijver;
    InstelSchrijver* schrijver() override { return &eenSchrijver; }
    Sessie showfileSessie() const override { return s; }
    bool heeftMotorConfig() const override { return true; }
    // A fixed clock, 2025-03-05 15:07:00.123 UTC. The inhoud test expects exactly this number back
    // as savedAt.
    qint64 nuInMs() const override { return 1741187220123; }
    QMap<QString, QString> opslagInhoud() const override { return {}; }
    void bewaar(const QString&, const std::optional<QString>&) override {}
};

// QtTest runs a slot named with _data first and then calls the slot of the same name once per row,
// so the columns fetched in a test must match its table in name and type.
class TstShowfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The date labels are local time: pin the zone.
        qputenv("TZ", "UTC");
        // Makes the C library take over the changed TZ; without it, a zone it had already read
        // could stay in force.
        tzset();
    }

    // In the map column "" stands for no folder. The heeft column lists category ids in the order
    // of Showfile::categorieen(), because the test collects them in that order.
    void accessoren_data()
    {
        QTest::addColumn<QJsonObject>("ruw");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("sprekers");
        QTest::addColumn<QStringList>("heeft");

        QTest::newRow("alleen een naam: id en pad zijn de naam")
            << json("{\"name\":\"Show\"}") << "Show" << "Show" << "" << QStringList{} << QStringList{};
        QTest::newRow("zonder id telt het pad, niet de naam")
            << json("{\"name\":\"Show\",\"path\":\"Tour/Show.qnshow\",\"folder\":\"Tour\"}") << "Tour/Show.qnshow"
            << "Tour/Show.qnshow" << "Tour" << QStringList{} << QStringList{};
        // Two rules in one row: the number 7 is skipped as an id, so the path takes over, and an
        // empty folder text reads as no folder at all.
        QTest::newRow("id van een ander soort telt niet")
            << json("{\"id\":7,\"name\":\"Show\",\"path\":\"Show.qnshow\",\"folder\":\"\"}") << "Show.qnshow" << "Show.qnshow" << ""
            << QStringList{} << QStringList{};
        // The second speaker has no name and still keeps its place as an empty text, so positions
        // in the list go on matching the speakers.
        QTest::newRow("oude config-sprekers tellen als audio")
            << json("{\"name\":\"Oud\",\"config\":{\"speakers\":[{\"name\":\"Host\"},{}]}}") << "Oud" << "Oud" << ""
            << QStringList{"Host", ""} << QStringList{"audio"};
        // The text "ja" is not an object and so holds no speakers. The names come from config, and
        // audio counts as present.
        QTest::newRow("audio zonder object valt terug op config")
            << json("{\"audio\":\"ja\",\"config\":{\"speakers\":[{\"name\":\"A\"}]}}") << "" << "" << ""
            << QStringList{"A"} << QStringList{"audio"};
        QTest::newRow("audio false zonder config is geen audio")
            << json("{\"audio\":false}") << "" << "" << "" << QStringList{} << QStringList{};
        QTest::newRow("lijst van namen bovenaan")
            << json("{\"speakers\":[\"A\",\"B\"]}") << "" << "" << "" << QStringList{"A", "B"} << QStringList{};
        // The 3 does not just drop out and leave "A": one element of the wrong type empties the
        // whole list.
        QTest::newRow("een niet-tekst maakt de namenlijst leeg")
            << json("{\"speakers\":[\"A\",3]}") << "" << "" << "" << QStringList{} << QStringList{};
        // Four shapes side by side: an empty list does not count, a list with one empty object
        // does, routing given as an object instead of a list does not, and an empty weergave
        // object does.
        QTest::newRow("lijsten tellen pas met een element")
            << json("{\"vocab\":[],\"markeringen\":[{}],\"routing\":{\"a\":1},\"weergave\":{}}") << "" << "" << ""
            << QStringList{} << QStringList{"markeringen", "weergave"};
        QTest::newRow("oude groepen en kleuren tellen als uiterlijk")
            << json("{\"chColors\":{\"a\":\"#fff\"}}") << "" << "" << "" << QStringList{} << QStringList{"uiterlijk"};
        // The text "0" counts as present because any non-empty text would. The expected order is
        // vocab first, since that is the category order and not the order in the JSON.
        QTest::newRow("een tekst is waar, wat hij ook zegt")
            << json("{\"uiterlijk\":\"0\",\"vocab\":[\"x\"]}") << "" << "" << "" << QStringList{}
            << QStringList{"vocab", "uiterlijk"};
        QTest::newRow("mac-naam van spaties en tabs telt niet")
            << json("{\"mac_name\":\" \\t \"}") << "" << "" << "" << QStringList{} << QStringList{};
        QTest::newRow("mac-naam met tekst telt")
            << json("{\"mac_name\":\" FOH \"}") << "" << "" << "" << QStringList{} << QStringList{"macnaam"};
    }

    // Checks one raw record through each accessor, so a row states the full reading of that record
    // and not only the field it is named after.
    void accessoren()
    {
        QFETCH(QJsonObject, ruw);
        QFETCH(QString, id);
        QFETCH(QString, pad);
        QFETCH(QString, map);
        QFETCH(QStringList, sprekers);
        QFETCH(QStringList, heeft);
        const Showfile s(ruw);
        QCOMPARE(s.id(), id);
        QCOMPARE(s.pad(), pad);
        // The marker tells no folder from an empty one: a map() that returned an empty text would
        // give "" here and fail against "<geen>".
        QCOMPARE(s.map().value_or(QStringLiteral("<geen>")), map.isEmpty() ? QStringLiteral("<geen>") : map);
        QCOMPARE(s.sprekerNamen(), sprekers);
        QStringList gehouden;
        for (const Showfile::Categorie c : Showfile::categorieen())
            if (s.heeft(c))
                gehouden << Showfile::categorieId(c);
        QCOMPARE(gehouden, heeft);
        // The overload that takes an id as text must answer false for an id outside the table
        // instead of failing.
        QVERIFY(!s.heeft(QStringLiteral("onbekend")));
    }

    // Pins the order as well as the set, as the other tests and the lists built from categorieen()
    // lean on it. The names are compared as real words, so a key missing from the text table fails
    // here.
    void categorieenOpVolgorde()
    {
        QStringList ids;
        for (const Showfile::Categorie c : Showfile::categorieen())
            ids << Showfile::categorieId(c);
        QCOMPARE(ids, (QStringList{"audio", "vocab", "markeringen", "uiterlijk", "weergave", "routing", "macnaam"}));
        // Every name and hint key is in the table (an unknown key comes back as itself).
        QStringList namen, uitleg;
        for (const Showfile::Categorie c : Showfile::categorieen()) {
            namen << Teksten::tekst(Showfile::categorieNaamSleutel(c), QStringLiteral("en"));
            // A category may have no hint, which it says with an empty key. Two of the seven have
            // one, hence the two texts expected below.
            if (const QString k = Showfile::categorieUitlegSleutel(c); !k.isEmpty())
                uitleg << Teksten::tekst(k, QStringLiteral("nl"));
        }
        QCOMPARE(namen, (QStringList{"Audio & channels", "Vocabulary", "Keywords", "Channel appearance", "Display",
                                     "LAN routing", "Computer name"}));
        QCOMPARE(uitleg, (QStringList{"Wat je per computer stuurt en ontvangt",
                                      "De LAN-naam van deze computer (staat standaard uit bij laden)"}));
    }

    // The savedAt field comes from a file and may hold anything. Whatever is not a usable date
    // must come out as 0, the value for which the date labels stay empty.
    void bewaardOp_data()
    {
        QTest::addColumn<QJsonObject>("ruw");
        QTest::addColumn<double>("verwacht");
        QTest::newRow("gewoon") << json("{\"savedAt\":1741187220123}") << 1741187220123.0;
        QTest::newRow("tekst telt niet") << json("{\"savedAt\":\"5\"}") << 0.0;
        QTest::newRow("negatief is geen datum") << json("{\"savedAt\":-5}") << 0.0;
        // The value 1e300 is far beyond what a 64-bit count of milliseconds can hold, so it has to
        // be cut to maxBewaardOp before anything turns it into a date.
        QTest::newRow("ver buiten bereik wordt afgekapt") << json("{\"savedAt\":1e300}") << maxBewaardOp;
    }

    void bewaardOp()
    {
        QFETCH(QJsonObject, ruw);
        QFETCH(double, verwacht);
        QCOMPARE(Showfile(ruw).bewaardOp(), verwacht);
    }

    // The moments are in UTC, which matches the labels only because initTestCase pins the zone.
    // The second moment lies five minutes past midnight and would show another day in a zone west
    // of UTC.
    void datums_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("kort");
        QTest::addColumn<QString>("lang");
        // Every language through its own locale data, Dutch and English too.
        // 2025-03-05 15:07 UTC
        QTest::newRow("en middag") << 1741187220123.0 << "en" << "3/5/25" << "Wednesday, March 5, 2025, 3:07 PM";
        QTest::newRow("nl middag") << 1741187220123.0 << "nl" << "05-03-2025" << "woensdag 5 maart 2025, 15:07";
        // 2025-12-01 00:05 UTC
        QTest::newRow("en middernacht is 12 AM") << 1764547500000.0 << "en" << "12/1/25" << "Monday, December 1, 2025, 12:05 AM";
        QTest::newRow("nl ochtend met voorloopnul") << 1764547500000.0 << "nl" << "01-12-2025" << "maandag 1 december 2025, 00:05";
        // A further language writes its own month names and order, not the English.
        QTest::newRow("de middag") << 1741187220123.0 << "de" << "05.03.25" << "Mittwoch, 5. März 2025, 15:07";
        QTest::newRow("fr middag") << 1741187220123.0 << "fr" << "05/03/2025" << "mercredi 5 mars 2025, 15:07";
        // Zero is what bewaardOp() gives for a missing or unusable date, so it must give no label
        // rather than 1 January 1970.
        QTest::newRow("nul is leeg") << 0.0 << "en" << "" << "";
        QTest::newRow("negatief is leeg") << -1000.0 << "de" << "" << "";
    }

    void datums()
    {
        QFETCH(double, ms);
        QFETCH(QString, taal);
        QFETCH(QString, kort);
        QFETCH(QString, lang);
        QCOMPARE(Showfile::datumKort(ms, taal), kort);
        QCOMPARE(Showfile::datumLang(ms, taal), lang);
    }

    void mapPaden()
    {
        QCOMPARE(Showfile::mapWeergave(QStringLiteral("Tour/Live")), QStringLiteral("Tour / Live"));
        // The empty piece between the two slashes is kept and not folded away, hence two spaces
        // between the separators.
        QCOMPARE(Showfile::mapWeergave(QStringLiteral("a//b")), QStringLiteral("a /  / b"));
        QCOMPARE(Showfile::voorouders(QStringLiteral("a")), QStringList{});
        // Ancestors run from the outermost inward and leave out the path itself, which is why the
        // single piece "a" above has none.
        QCOMPARE(Showfile::voorouders(QStringLiteral("a/b/c")), (QStringList{"a", "a/b"}));
    }

    // Each expected node reads as full path, last piece, depth counted from 0, and whether it has
    // folders below it. The rows are a flat list in display order.
    void mapBoom_data()
    {
        using K = Showfile::MapKnoop;
        QTest::addColumn<QStringList>("mappen");
        QTest::addColumn<QList<K>>("rijen");
        QTest::newRow("leeg") << QStringList{} << QList<K>{};
        QTest::newRow("alleen lege paden") << QStringList{"", "/"} << QList<K>{};
        QTest::newRow("ouder alleen als voorouder, gesorteerd")
            << QStringList{"b/x", "a", "b"}
            << QList<K>{{"a", "a", 0, false}, {"b", "b", 0, true}, {"b/x", "x", 1, false}};
        // Trimming each piece and dropping the closing slash turns the first path into
        // "Tour/Live", the same as the second, so one node remains. Tour is in neither path by
        // itself and is added as its parent.
        QTest::newRow("spaties rond schuine strepen en een slot-streep")
            << QStringList{" Tour / Live /", "Tour/Live"}
            << QList<K>{{"Tour", "Tour", 0, true}, {"Tour/Live", "Live", 1, false}};
        // Sorting by character code would put "B" before "a" and "b". The language order keeps the
        // two spellings together, lower case first, without merging them.
        QTest::newRow("hoofdletters zijn twee mappen, op taalvolgorde")
            << QStringList{"b", "B", "a"}
            << QList<K>{{"a", "a", 0, false}, {"b", "b", 0, false}, {"B", "B", 0, false}};
        // A plain sort by depth would give a, z, a/m and so on. Here the whole branch of a, down
        // to depth 2, is finished before z begins.
        QTest::newRow("kinderen direct na hun ouder")
            << QStringList{"z/k", "a/m/n"}
            << QList<K>{{"a", "a", 0, true}, {"a/m", "m", 1, true}, {"a/m/n", "n", 2, false},
                        {"z", "z", 0, true}, {"z/k", "k", 1, false}};
    }

    void mapBoom()
    {
        QFETCH(QStringList, mappen);
        QFETCH(QList<Showfile::MapKnoop>, rijen);
        QCOMPARE(Showfile::mapBoom(mappen), rijen);
    }

    // The match is on exact letter case and the first hit wins: "FOH" passes over "foh" (1) and
    // stops at 2, never reaching 3, while "Foh" finds nothing.
    void eersteMetNaamExact()
    {
        const QList<QJsonObject> lijst{json("{\"name\":\"foh\",\"i\":1}"), json("{\"name\":\"FOH\",\"i\":2}"),
                                       json("{\"name\":\"FOH\",\"i\":3}")};
        QCOMPARE(eersteMetNaam(lijst, QStringLiteral("FOH"))->value("i").toInt(), 2);
        QVERIFY(!eersteMetNaam(lijst, QStringLiteral("Foh")));
    }

    // Builds a session with a deliberate gap in each part and checks what the content of a save
    // makes of it. The environment is declared before the state that gets its address, so it
    // outlives it.
    void inhoud()
    {
        Omgeving o;
        // The startup_mode key is the odd one out: it belongs to the configuration but not to the
        // audio part, so it must be absent from the result.
        o.s.rawConfig = json("{\"speakers\":[{\"name\":\"Host\"}],\"use_localagreement\":true,\"startup_mode\":\"ask\"}");
        o.s.vocab = {"Quillarn"};
        o.s.kanalen = {{"1", "Host", "#111111"}, {"2", "Host", "#222222"}, {"3", "", "#333333"},
                       {"4", "Regie", "#444444"}};
        // Traced: Host gets #111111 from channel 1, then #abcdef from the override on channel 2.
        // Regie has an empty override and keeps its own #444444. Channel 3 has no name and gives
        // nothing.
        o.s.kanaalKleuren = {{"2", "#abcdef"}, {"4", ""}};
        o.s.lanPeers = {json("{\"name\":\"FOH\",\"send\":[\"1\"]}"), json("{\"name\":\"Monitor\"}"), json("{\"send\":[\"9\"]}")};
        o.s.lanHosts = {json("{\"name\":\"FOH\",\"recv\":[\"2\"]}"), json("{\"name\":\"\",\"recv\":[]}"),
                        json("{\"name\":\"Regie\",\"recv\":[\"3\"]}")};
        o.s.lanIk = json("{\"id\":\"x\"}");
        ShowfileStaat staat;
        staat.zetOmgeving(&o);
        const QJsonObject c = staat.showfileInhoud(QStringLiteral("Show"));

        // QJsonObject::keys() returns the keys sorted, so this checks which keys are there and
        // says nothing about the order they were added in.
        QCOMPARE(c.keys(), (QStringList{"audio", "mac_name", "markeringen", "name", "notes", "routing", "savedAt",
                                        "uiterlijk", "vocab", "weergave"}));
        // Only the audio keys, and only those the configuration has.
        QCOMPARE(c.value("audio").toObject(), json("{\"speakers\":[{\"name\":\"Host\"}],\"use_localagreement\":true}"));
        // Goes through text and back, so that the number is checked as it would stand in a file: a
        // whole number with every millisecond kept.
        QCOMPARE(QJsonDocument::fromJson(QJsonDocument(c).toJson()).object().value("savedAt").toInteger(),
                 1741187220123);
        // The later channel of one name wins; an empty override falls back; no name, no entry.
        QCOMPARE(c.value("uiterlijk").toObject().value("speakerColors").toObject(),
                 json("{\"Host\":\"#abcdef\",\"Regie\":\"#444444\"}"));
        // Peers first, hosts merged in; a peer without `send` sends null; no name, no entry.
        QCOMPARE(c.value("routing").toArray(),
                 QJsonDocument::fromJson("[{\"name\":\"FOH\",\"send\":[\"1\"],\"recv\":[\"2\"]},{\"name\":\"Monitor\",\"send\":null},"
                                                 "{\"name\":\"Regie\",\"recv\":[\"3\"]}]")
                     .array());
        // The session's own LAN record holds only an id. The key is still written, with an empty
        // text, which the heeft test above reads as no computer name.
        QCOMPARE(c.value("mac_name"), QJsonValue(QString()));
        // The session sets no display settings of its own, so the defaults must come through
        // complete and unchanged.
        QCOMPARE(c.value("weergave").toObject(), Weergave::standaard());
        QCOMPARE(c.value("vocab").toArray(), QJsonArray{"Quillarn"});
    }

    // The fout column says whether motorFout must give an error at all; tekst and code are
    // compared only when it does. An empty code stands for none.
    void motorFout_data()
    {
        QTest::addColumn<int>("status"); // 0: left unanswered; -1: never reached the engine
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fout");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("code");
        QTest::newRow("geen antwoord") << 0 << QByteArray() << true << "no answer from Quillarn" << "";
        QTest::newRow("geen verbinding") << -1 << QByteArray() << true << "no connection to Quillarn" << "";
        QTest::newRow("200 zonder ok is gelukt") << 200 << QByteArray("{}") << false << "" << "";
        QTest::newRow("200 zonder JSON is gelukt") << 200 << QByteArray("nee") << false << "" << "";
        QTest::newRow("ok false zonder tekst") << 200 << QByteArray("{\"ok\":false}") << true
                                               << "the engine refused without giving a reason" << "";
        QTest::newRow("ok 0 telt als false") << 200 << QByteArray("{\"ok\":0}") << true
                                             << "the engine refused without giving a reason" << "";
        QTest::newRow("ok als tekst telt niet") << 200 << QByteArray("{\"ok\":\"no\"}") << false << "" << "";
        QTest::newRow("201 is gelukt") << 201 << QByteArray("{\"ok\":true}") << false << "" << "";
        QTest::newRow("204 zonder inhoud is gelukt") << 204 << QByteArray() << false << "" << "";
        // There is no ok field here, yet the reason alone makes it a failure. The two invisible
        // characters are Unicode isolates, which keep the writing direction of the quoted text
        // from disturbing the sentence around it.
        QTest::newRow("200 met een reden is mislukt")
            << 200 << QByteArray("{\"error\":\"disk full\"}") << true
            << QString::fromUtf16(u"\"\u2068disk full\u2069\" (the engine's message)") << "";
        // A kind the engine names reads in our words; its own English only for a kind we do not know, marked.
        QTest::newRow("weigering met tekst en code")
            << 409 << QByteArray("{\"ok\":false,\"error\":\"exists here\",\"code\":\"exists\"}") << true
            << "A showfile with this name already exists in that folder." << "exists";
        QTest::newRow("ongeldige naam")
            << 400 << QByteArray("{\"ok\":false,\"error\":\"name missing\",\"code\":\"invalid\"}") << true
            << "the name is not valid" << "invalid";
        QTest::newRow("onbekende soort: de eigen woorden van de engine")
            << 500 << QByteArray("{\"ok\":false,\"error\":\"The folder is gone\",\"code\":\"disk\"}") << true
            << QString::fromUtf16(u"\"\u2068The folder is gone\u2069\" (the engine's message)") << "disk";
        // An empty reason would leave empty quotation marks on screen, so the status number is
        // named instead.
        QTest::newRow("lege foutteskt wordt de status") << 500 << QByteArray("{\"error\":\"\"}") << true
                                                        << "the engine answered with code 500" << "";
    }

    void motorFout()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fout);
        QFETCH(QString, tekst);
        QFETCH(QString, code);
        // Must stay alive until the texts are compared, since motorFout words its errors in the
        // language of the moment.
        TijdelijkeTaal taal(QStringLiteral("en"));
        Omgeving o;
        ShowfileStaat staat;
        staat.zetOmgeving(&o);
        // Turns a row into a reply. A null QByteArray becomes no body, while "{}" stays a body.
        // Status -1 becomes 0 with the last flag set, and plain 0 leaves the flag off; that flag
        // is what separates "no connection" from "no answer".
        Netwerk::Antwoord a{body.isNull() ? std::nullopt : std::optional<QByteArray>(body), std::max(status, 0),
                            status < 0};
        // Takes the same two steps as a real reply: motorUitslag judges it first, then motorFout
        // puts the outcome, status and body into words.
        const auto f = staat.motorFout(InstelSchrijver::Gedaan{motorUitslag(a), a.status, a.body});
        QCOMPARE(f.has_value(), fout);
        if (f) {
            QCOMPARE(f->tekst, tekst);
            QCOMPARE(f->code.value_or(QString()), code);
        }
    }

    // An empty folder is valid and means the top. Beyond that, each piece between slashes must
    // stand on its own: not empty, not a dot or two dots, even with spaces around them.
    void padRegel_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("geldig");
        QTest::newRow("top") << "" << true;
        QTest::newRow("genest") << "Tour/Live Day 2" << true;
        QTest::newRow("omhoog") << ".." << false;
        QTest::newRow("omhoog in het midden") << "Tour/../x" << false;
        QTest::newRow("omhoog met spaties") << " .. " << false;
        QTest::newRow("punt") << "." << false;
        QTest::newRow("absoluut") << "/etc" << false;
        QTest::newRow("thuismap") << "~/x" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("regeleinde") << "a\nb" << false;
        QTest::newRow("leeg stuk") << "a//b" << false;
        QTest::newRow("slot-streep") << "a/" << false;
    }

    void padRegel()
    {
        QFETCH(QString, map);
        QFETCH(bool, geldig);
        QCOMPARE(ShowfilePad::isGeldigeMap(map), geldig);
        // A folder of one piece must be judged like a name. The empty row is kept out because only
        // a folder may be empty; that leaves "..", " .. ", ".", the backslash and the line break.
        if (!map.contains(QLatin1Char('/')) && !map.isEmpty())
            QCOMPARE(ShowfilePad::isGeldigeNaam(map), geldig);
    }
};

QN_TEST_MAIN(TstShowfile)
} // namespace tst_showfile
#include "tst_showfile.moc"
