// Every write the screen sends the engine is awaited through the one settings
// writer: a refusal or no answer is listed under the setting's key, where its
// row looks, and what showed the new value early shows the old one again.
#include "audio/model/AudioModel.h"
#include "core/InstelSchrijver.h"
#include "core/Instelling.h"
#include "core/MotorBediening.h"
#include "core/MotorKlant.h"
#include "kit/NepMotor.h"
#include "kit/NepServer.h"
#include "kit/StilleBewaarder.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/TijdelijkThuis.h"
#include "observation/Controle.h"
#include "peers/model/KanaalRoutering.h"
#include "peers/model/LanStaat.h"
#include "settings/model/DownloadKnopStaat.h"
#include "settings/model/OpslagKeuzes.h"
#include "settings/model/ReaperKoppeling.h"
#include "settings/model/SysteemWaarden.h"
#include "settings/model/WoordenschatStaat.h"
#include "showfiles/model/Showfile.h"
#include "showfiles/model/ShowfileStaat.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "transcript/model/ChatStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace tst_schrijven {

struct Schrijfgeval {
    const char* naam;
    std::function<void(SchermStaat&)> doe;
    QStringList instellingen;
    // What shows again once the engine did not take it, and what the save's own
    // state says of it; true where nothing showed early.
    std::function<bool(SchermStaat&, MotorUitslag)> terug = [](SchermStaat&, MotorUitslag) { return true; };
    // The notice of its own the save shows, beside each setting's row (the showfile window's).
    std::function<std::optional<QString>(SchermStaat&)> melding = {};
};

std::optional<QString> showfileMelding(SchermStaat& s)
{
    return s.showfiles().bewaarFout.ongevolgd();
}

// The storage page's own model, on a folder that never changes.
OpslagKeuzes* opslagKeuzes(SchermStaat& s)
{
    struct VasteMap : OpslagOmgeving {
        QString showfilesMap() const override { return QStringLiteral("/shows"); }
        void laadShowfiles(std::function<void()> daarna) override
        {
            if (daarna)
                daarna();
        }
        void mapGewijzigd() override {}
    };
    static VasteMap omgeving;
    if (auto* k = s.findChild<OpslagKeuzes*>())
        return k;
    return new OpslagKeuzes(MotorBediening(s.motor()), omgeving, &s);
}

// What the storage page's save says: refused, or no answer.
bool opslagZegt(OpslagKeuzes::Fout fout, MotorUitslag uitslag)
{
    return fout == (uitslag == MotorUitslag::geweigerd ? OpslagKeuzes::Fout::mislukt : OpslagKeuzes::Fout::geenAntwoord);
}

const QList<Schrijfgeval>& gevallen()
{
    static const QList<Schrijfgeval> lijst{
        {"the engine chosen on its card",
         [](SchermStaat& s) { QVERIFY(SysteemSchrijven::kiesEngine(s.motor(), QStringLiteral("whisper_gpu"), false)); },
         {"engine"}},
        {"the interface language", [](SchermStaat& s) { s.zetTaal(QStringLiteral("en")); }, {"lang"}},
        {"the interface and spoken language", [](SchermStaat& s) { s.zetTaalEnSpraaktaal(QStringLiteral("de")); },
         {"lang", "language"}},
        {"system figures following the stored switch",
         [](SchermStaat& s) {
             s.motor().neemConfig(QJsonObject{{"system_stats", false}});
             s.motor().configIsOntvangen();
             s.lade().weergave.zet(QStringLiteral("showSystemStats"), true);
             s.gelijkSysteemStats();
         },
         {"system_stats"}},
        {"a new session",
         [](SchermStaat& s) { s.nieuweSessie(true); },
         {"session/new", "session/config", "lan/forget_all", "lan/share", "keywords"},
         [](SchermStaat&, MotorUitslag) { return true; },
         showfileMelding},
        {"the keywords", [](SchermStaat& s) { s.stuurTrefwoorden({}); }, {"keywords"}},
        {"a showfile's vocabulary and computer name",
         [](SchermStaat& s) {
             const Showfile f(QJsonObject{{"name", "Avond"}, {"vocab", QJsonArray{"regie"}}, {"mac_name", "Zaal"}});
             s.showfiles().pasShowfileToe(f, {QStringLiteral("vocab"), QStringLiteral("macnaam")});
         },
         {"vocab", "lan/name"},
         [](SchermStaat&, MotorUitslag) { return true; },
         showfileMelding},
        {"this computer's share switch",
         [](SchermStaat& s) { s.lan().wisselIk(Instel::lanDelen); },
         {"lan/share"},
         [](SchermStaat& s, MotorUitslag) { return LanStaat::ikVlag(s.lan().lanIk.ongevolgd(), QStringLiteral("share")); }},
        {"this computer's name",
         [](SchermStaat& s) { s.lan().zetIkNaam(QStringLiteral("Regie")); },
         {"lan/name"}},
        {"forgetting a computer", [](SchermStaat& s) { s.lan().vergeetMac(QStringLiteral("mac-2")); },
         {"lan/forget/mac-2"}},
        {"a word added to the vocabulary", [](SchermStaat& s) { s.woordenschat().voegToe({QStringLiteral("regie")}); },
         {"vocab"},
         [](SchermStaat& s, MotorUitslag u) {
             return s.woordenschat().fout() == u && !s.motor().vocab.ongevolgd().contains(QStringLiteral("regie"));
         }},
        {"the start-up choice on the storage page",
         [](SchermStaat& s) {
             OpslagKeuzes* k = opslagKeuzes(s);
             k->kiesOpstart(QStringLiteral("auto"));
             k->bewaarOpstart();
         },
         {"startup_mode"},
         [](SchermStaat& s, MotorUitslag u) {
             const OpslagKeuzes* k = opslagKeuzes(s);
             return !k->bezig.ongevolgd() && opslagZegt(k->fout.ongevolgd(), u) && k->geconfigureerd() == QLatin1String("ask");
         }},
        {"the showfiles folder on the storage page", [](SchermStaat& s) { opslagKeuzes(s)->kiesMap(QStringLiteral("/elders")); },
         {"showfiles_dir"},
         [](SchermStaat& s, MotorUitslag u) {
             const OpslagKeuzes* k = opslagKeuzes(s);
             return !k->mapBezig.ongevolgd() && opslagZegt(k->mapFout.ongevolgd(), u)
                 && s.motor().rawConfig.ongevolgd().value(QLatin1String("showfiles_dir")).isUndefined();
         }},
    };
    return lijst;
}

// A one-off action and where it shows what came of it: nothing while it is on
// its way, an empty text once done, else what it says went wrong.
struct Handelgeval {
    const char* naam;
    QByteArray pad;
    std::function<std::function<std::optional<QString>()>(SchermStaat&)> start;
    QString geenAntwoord; // what it says when the engine leaves it unanswered
};

QString soortNaam(std::optional<MotorUitslag> u)
{
    if (!u)
        return {};
    switch (*u) {
    case MotorUitslag::genomen: return {};
    case MotorUitslag::geweigerd: return QStringLiteral("refused");
    case MotorUitslag::geenAntwoord: return QStringLiteral("no answer");
    case MotorUitslag::geenVerbinding: return QStringLiteral("no connection");
    }
    return {};
}

const QList<Handelgeval>& handelingen()
{
    static const QList<Handelgeval> lijst{
        {"a chat message", "/lan/chat",
         [](SchermStaat& s) {
             const quint64 nummer = s.chat().verstuur(QStringLiteral("cue"));
             return [&s, nummer]() -> std::optional<QString> {
                 for (const ChatStaat::Uitgaand& u : s.chat().uitgaand.ongevolgd())
                     if (u.nummer == nummer)
                         return u.stand == ChatStaat::Uitgaand::Stand::nietVerstuurd ? std::optional(QStringLiteral("not sent"))
                                                                                     : std::nullopt;
                 return QString();
             };
         },
         "not sent"},
        {"a model download", "/models/download",
         [](SchermStaat& s) {
             auto knop = std::make_shared<DownloadKnopStaat>(s.motor(), QStringLiteral("whisper_gpu"));
             knop->vraagDownload();
             return [knop]() -> std::optional<QString> {
                 using Soort = DownloadKnopStaat::Fout::Soort;
                 if (knop->startBezig())
                     return std::nullopt;
                 switch (knop->fout.ongevolgd().soort) {
                 case Soort::geen: return QString();
                 case Soort::geenAntwoord: return QStringLiteral("no answer");
                 case Soort::geenVerbinding: return QStringLiteral("no connection");
                 default: return QStringLiteral("refused");
                 }
             };
         },
         "no answer"},
        {"the live link switch", "/reaper_live",
         [](SchermStaat& s) {
             ReaperKoppeling* link = &s.reaper();
             link->wissel();
             return [link]() -> std::optional<QString> {
                 if (link->antwoorden() == 0)
                     return std::nullopt;
                 // A switch that did not take must be back off.
                 return soortNaam(link->fout.ongevolgd()) + (link->fout.ongevolgd() && link->aan() ? "; still on" : "");
             };
         },
         "no answer"},
        {"saving a showfile", "/showfile",
         [](SchermStaat& s) {
             s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"system_stats", false}}}});
             auto uit = std::make_shared<std::optional<QString>>();
             s.showfiles().bewaarShowfile(QStringLiteral("Avond"), std::nullopt, std::nullopt,
                                          [uit, &s](bool gelukt) {
                                              *uit = gelukt ? QString() : s.showfiles().bewaarFout.ongevolgd().value_or("?");
                                          });
             return [uit] { return *uit; };
         },
         "no answer from Quillarn"},
        {"removing a showfile", "/showfile",
         [](SchermStaat& s) {
             auto uit = std::make_shared<std::optional<QString>>();
             s.showfiles().verwijderShowfile(QStringLiteral("Avond.qnshow"), [uit](std::optional<QString> fout) {
                 *uit = fout.value_or(QString());
             });
             return [uit] { return *uit; };
         },
         "That didn't work: no answer from Quillarn"},
    };
    return lijst;
}

// A setting of the engine's configuration written by its descriptor, and
// whether the control shows it before the engine answers.
struct Beschreven {
    const InstelSleutel* instelling;
    std::function<void(MotorStaat&)> schrijf;
    QJsonValue nieuw; // as the configuration holds it once taken
    bool meteen;
};

template <class T>
Beschreven beschreven(const Instelling<T>& instelling, T waarde, bool meteen)
{
    return {&instelling, [&instelling, waarde](MotorStaat& m) { m.schrijf(instelling, waarde); },
            instelling.json(waarde), meteen};
}

const QList<Beschreven>& beschrevenInstellingen()
{
    static const QList<Beschreven> lijst{
        beschreven(Instel::engine, QStringLiteral("whisper_gpu"), false),
        beschreven(Instel::whisperModel, QStringLiteral("turbo"), false),
        beschreven(Instel::taal, QStringLiteral("auto"), false),
        beschreven(Instel::lang, QStringLiteral("en"), false),
        beschreven(Instel::livePreview, false, false),
        beschreven(Instel::vertalen, true, false),
        beschreven(Instel::gpuPerf, QStringLiteral("normal"), false),
        beschreven(Instel::eersteWoord, 3, true),
        beschreven(Instel::leesModus, QStringLiteral("lines"), false),
        beschreven(Instel::gpuWarm, false, false),
        beschreven(Instel::geavanceerdePoort, true, false),
        beschreven(Instel::systeemStats, true, true),
        beschreven(Instel::voorlezen, true, true),
        beschreven(Instel::opstartModus, QStringLiteral("auto"), false),
        beschreven(Instel::showfilesMap, QStringLiteral("/srv/shows"), false),
        beschreven(Instel::sprekers, QJsonArray{QJsonObject{{"name", "Anna"}}}, false),
        beschreven(Instel::apparaten, QJsonObject{{"3", QJsonObject{{"name", "Desk"}}}}, true),
        beschreven(Instel::chatTts, QJsonObject{{"Regie", QJsonObject{{"enabled", true}}}}, true),
    };
    return lijst;
}

class TstSchrijven : public QObject {
    Q_OBJECT

    static SchermStaat::Opties metLegeOpslag()
    {
        SchermStaat::Opties opties;
        opties.opslag = QMap<QString, QString>{};
        return opties;
    }
    // The engine takes every write and never answers; a write is no answer after 300 ms.
    static bool zwijgend(NepServer& server)
    {
        if (!server.luister())
            return false;
        NepServer::Antwoord zwijgt;
        zwijgt.zwijg = true;
        server.zetAntwoord(zwijgt);
        zetMotorBasisURL(server.basis());
        zetMotorTijdslimietMs(300);
        return true;
    }
    // The engine's report of this computer: sharing or not.
    static QJsonObject lanIk(bool delen)
    {
        return QJsonObject{{"type", "lan_state"},
                           {"me", QJsonObject{{"id", "mac-ik"}, {"name", "Regie"}, {"enabled", true}, {"share", delen}}}};
    }

private Q_SLOTS:
    void cleanup()
    {
        zetMotorBasisURL({});
        zetMotorTijdslimietMs(0);
    }

    // Every setting the engine reports in its configuration has a row below.
    void elkeInstellingBeschreven()
    {
        QSet<const InstelSleutel*> rijen;
        for (const Beschreven& b : beschrevenInstellingen())
            rijen.insert(b.instelling);
        const QList<const InstelSleutel*>& alle = Instel::inConfig();
        QCOMPARE(rijen, QSet<const InstelSleutel*>(alle.cbegin(), alle.cend()));
    }

    // Every name a write above goes under is a descriptor's, so a write by a
    // name spelled by hand is caught here.
    void elkeSchrijfNaamBeschreven()
    {
        QSet<QString> namen;
        for (const QList<const InstelSleutel*>* lijst : {&Instel::inConfig(), &Instel::vanDezeComputer()})
            for (const InstelSleutel* i : *lijst)
                namen.insert(i->naam());
        const InstelSleutel* overige[] = {&Instel::vocab,         &Instel::transcriptie, &Instel::trefwoorden,
                                          &Instel::meldUitvoer,   &Instel::nieuweSessie, &Instel::sessieConfig,
                                          &Instel::vergeetAlleComputers, &Instel::showfileAudio};
        for (const InstelSleutel* i : overige)
            namen.insert(i->naam());
        namen.insert(Instel::vergeetComputer(QStringLiteral("mac-2")).naam());
        for (const Schrijfgeval& g : gevallen())
            for (const QString& naam : g.instellingen)
                QVERIFY2(namen.contains(naam), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(g.naam), naam)));
    }

    // A write per item (a channel, a computer) goes to its descriptor's path
    // with its body, and a refusal is listed under the name the descriptor
    // makes for that item, where the item's control looks.
    void perItemOnderZijnNaam_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("a channel's gate") << 0;
        QTest::newRow("the alert output's channels") << 1;
        QTest::newRow("forgetting a computer") << 2;
    }

    void perItemOnderZijnNaam()
    {
        QFETCH(int, geval);
        NepMotor server;
        QVERIFY(server.luistert());
        SchermStaat s(metLegeOpslag());
        s.audio().start(&s.audioOmgeving(), false);
        struct Geval {
            const InstelSleutel* instelling; // with the item below
            QJsonObject body;
            std::function<void()> doe;
            std::function<std::optional<MotorUitslag>()> fout; // as the item's control asks
        };
        const Instelling<double> gate = Instel::drempel(QStringLiteral("Jan"));
        const Instelling<QString> vergeet = Instel::vergeetComputer(QStringLiteral("mac-2"));
        const Geval gevallen[] = {
            {&gate, gate.lichaam(-21.0), [&] { s.audio().drempels().zetDrempel(QStringLiteral("Jan"), true, -21); },
             [&] { return s.audio().nietGenomen(AudioDrempels::gateInstelling(QStringLiteral("Jan"))); }},
            {&Instel::meldUitvoer, Instel::meldUitvoer.lichaam({{"alert_output_channels", QJsonArray{1, 2}}}),
             [&] { s.audio().uitvoer().zetMeldKanalen(QStringLiteral("1,2")); },
             [&] { return s.audio().uitvoer().nietGenomen(AudioUitvoer::meldInstelling()); }},
            {&vergeet, vergeet.lichaam(QStringLiteral("mac-2")), [&] { s.lan().vergeetMac(QStringLiteral("mac-2")); },
             [&] { return s.lan().vergeetFout(QStringLiteral("mac-2")); }},
        };
        const Geval& g = gevallen[geval];
        server.zetAntwoord("/" + g.instelling->pad().toUtf8(), NepServer::Antwoord{500, R"({"error":"nee"})"});

        g.doe();
        QTRY_COMPARE(g.fout(), std::optional(MotorUitslag::geweigerd));
        QCOMPARE(s.motor().schrijver().fout(*g.instelling), std::optional(MotorUitslag::geweigerd));
        QList<QJsonObject> bodies;
        for (const NepServer::Verzoek& v : server.verzoeken())
            if (v.regel == "POST /" + g.instelling->pad().toUtf8() + " HTTP/1.1")
                bodies << QJsonDocument::fromJson(v.lichaam).object();
        QCOMPARE(bodies, QList<QJsonObject>{g.body});
        s.audio().stop();
    }

    // A setting that shows at once is in the configuration before the engine
    // answers and back out when it refuses; one that waits keeps showing what
    // the engine holds throughout. Either way the refusal is listed under the
    // setting, where its row looks, and the body carries the setting's field.
    void weigeringPerInstelling_data()
    {
        QTest::addColumn<int>("rij");
        for (int i = 0; i < beschrevenInstellingen().size(); ++i)
            QTest::addRow("%s", qPrintable(beschrevenInstellingen().at(i).instelling->naam())) << i;
    }

    void weigeringPerInstelling()
    {
        QFETCH(int, rij);
        const Beschreven& b = beschrevenInstellingen().at(rij);
        const InstelSleutel& instelling = *b.instelling;
        TijdelijkeTaal taal(QStringLiteral("nl"));
        NepMotor server(NepServer::Antwoord{500, R"({"error":"nee"})"});
        QVERIFY(server.luistert());
        server.houdVast(true);
        SchermStaat s(metLegeOpslag());
        const QJsonValue voor = s.motor().rawConfig.ongevolgd().value(instelling.veld());

        b.schrijf(s.motor());
        QCOMPARE(s.motor().rawConfig.ongevolgd().value(instelling.veld()), b.meteen ? b.nieuw : voor);
        QTRY_COMPARE(server.verzoeken().size(), 1);
        QCOMPARE(server.verzoeken().at(0).regel, "POST /" + instelling.pad().toUtf8() + " HTTP/1.1");
        const QJsonObject body = QJsonDocument::fromJson(server.verzoeken().at(0).lichaam).object();
        QCOMPARE(body.value(instelling.veld()), b.nieuw);

        server.antwoordNu();
        QTRY_COMPARE(s.motor().fout(instelling), std::optional(MotorUitslag::geweigerd));
        QCOMPARE(s.motor().rawConfig.ongevolgd().value(instelling.veld()), voor);
        QCOMPARE(nietToegepast(s.motor().fout(instelling)), Teksten::tekst("settings.nietToegepastGeweigerd"));
        QCOMPARE(server.verzoeken().size(), 1);
    }

    void nietGenomenStaatOnderZijnSleutel_data()
    {
        QTest::addColumn<int>("geval");
        QTest::addColumn<int>("status"); // 0: the connection closes without a word; -1: it stays silent
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("uitslag");
        for (int i = 0; i < gevallen().size(); ++i) {
            const char* naam = gevallen().at(i).naam;
            QTest::addRow("%s, 500", naam) << i << 500 << QByteArray(R"({"error":"nee"})") << int(MotorUitslag::geweigerd);
            QTest::addRow("%s, 200 saying ok false", naam) << i << 200 << QByteArray(R"({"ok":false})")
                                                           << int(MotorUitslag::geweigerd);
            QTest::addRow("%s, 200 giving a reason", naam) << i << 200 << QByteArray(R"({"error":"device busy"})")
                                                           << int(MotorUitslag::geweigerd);
            QTest::addRow("%s, no answer", naam) << i << 0 << QByteArray() << int(MotorUitslag::geenAntwoord);
            // Held past the client's limit (60 s in use), made short here.
            QTest::addRow("%s, held past the limit", naam) << i << -1 << QByteArray() << int(MotorUitslag::geenAntwoord);
        }
    }

    void nietGenomenStaatOnderZijnSleutel()
    {
        QFETCH(int, geval);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, uitslag);
        const Schrijfgeval& g = gevallen().at(geval);
        TijdelijkeTaal taal(QStringLiteral("nl"));
        NepServer::Antwoord a;
        a.status = status;
        a.body = body;
        a.sluit = status == 0;
        a.zwijg = status < 0;
        NepMotor server(a);
        QVERIFY(server.luistert());
        if (a.zwijg)
            zetMotorTijdslimietMs(300);
        SchermStaat::Opties opties;
        opties.opslag = QMap<QString, QString>{};
        SchermStaat s(opties);

        g.doe(s);
        const InstelSchrijver& schrijver = s.motor().schrijver();
        const bool geweigerd = MotorUitslag(uitslag) == MotorUitslag::geweigerd;
        for (const QString& instelling : g.instellingen) {
            QTRY_COMPARE(schrijver.fout(instelling), std::optional<MotorUitslag>(MotorUitslag(uitslag)));
            // What the setting's row says: a refusal is not an unanswered request.
            QCOMPARE(nietToegepast(schrijver.fout(instelling)),
                     Teksten::tekst(geweigerd ? "settings.nietToegepastGeweigerd" : "settings.nietToegepastGeenAntwoord"));
        }
        QVERIFY(g.terug(s, MotorUitslag(uitslag)));
        if (g.melding)
            QCOMPARE(g.melding(s),
                     std::optional<QString>(
                         Teksten::tekst(geweigerd ? "showfiles.motorNietGevolgd" : "showfiles.motorGeenAntwoord")));
        // Each went once, also where the connection closed under it.
        QCOMPARE(server.verzoeken().size(), g.instellingen.size());
    }

    // A word the engine does not take goes back off its group, stored so, and
    // the group's own card is told why: the drawer hides the top bar's notice.
    void trefwoordNietGenomen_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection closes without a word; -1: it stays silent
        QTest::addColumn<int>("uitslag");
        QTest::newRow("refused") << 500 << int(MotorUitslag::geweigerd);
        QTest::newRow("no answer") << 0 << int(MotorUitslag::geenAntwoord);
    }

    void trefwoordNietGenomen()
    {
        QFETCH(int, status);
        QFETCH(int, uitslag);
        TijdelijkeTaal taal(QStringLiteral("nl"));
        NepServer server;
        QVERIFY(server.luister());
        NepServer::Antwoord ok;
        ok.body = R"({"ok":true})";
        server.zetAntwoord(ok);
        NepServer::Antwoord nee;
        nee.status = status;
        nee.sluit = status == 0;
        server.zetAntwoord("/keywords", nee);
        zetMotorBasisURL(server.basis());
        SchermStaat::Opties opties;
        opties.opslag = QMap<QString, QString>{
            {QStringLiteral("qn_hlGroups"), QStringLiteral(R"([{"id":1,"words":["go"]},{"id":2,"words":["stop"]}])")}};
        SchermStaat s(opties);
        QMap<QString, std::optional<QString>> opgeslagen;
        s.zetOpslaan([&](const QString& k, const std::optional<QString>& w) { opgeslagen.insert(k, w); });
        const auto woorden = [&s](int i) { return s.trefwoorden().trefwoordGroepenRuw.ongevolgd().value(i).value("words"); };

        QVERIFY(s.trefwoorden().voegWoordToe(QStringLiteral("1"), QStringLiteral("Cue")));
        QCOMPARE(woorden(0), QJsonValue(QJsonArray{"go", "cue"}));
        QTRY_VERIFY(s.trefwoorden().woordWeigering.ongevolgd().has_value());
        const TrefwoordStaat::Weigering weigering = *s.trefwoorden().woordWeigering.ongevolgd();
        QCOMPARE(weigering.groep, QStringLiteral("1"));
        QCOMPARE(weigering.uitslag, MotorUitslag(uitslag));
        QCOMPARE(weigering.woord, QStringLiteral("Cue")); // as typed, for the card's field
        QCOMPARE(woorden(0), QJsonValue(QJsonArray{"go"}));
        // Nor did the vocabulary get it: the card says the words are back.
        QVERIFY(!s.motor().vocab.ongevolgd().contains(QStringLiteral("Cue")));
        for (const NepServer::Verzoek& v : server.verzoeken())
            QVERIFY2(!v.regel.contains("/vocab"), v.regel.constData());
        QCOMPARE(woorden(1), QJsonValue(QJsonArray{"stop"}));
        QVERIFY(opgeslagen.value(QStringLiteral("qn_hlGroups")).value_or(QString()).contains(R"("words":["go"])"));

        // The next change of any group clears the card's line.
        QVERIFY(s.trefwoorden().voegWoordToe(QStringLiteral("2"), QStringLiteral("Halt")));
        QVERIFY(!s.trefwoorden().woordWeigering.ongevolgd());
    }

    // An action counts as done only when the engine says nothing against it,
    // whatever its status; one left unanswered says so, not that there was no
    // connection.
    void handelingUitslag_data()
    {
        QTest::addColumn<int>("geval");
        QTest::addColumn<int>("status"); // 0: the engine never answers
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gedaan");
        for (int i = 0; i < handelingen().size(); ++i) {
            const char* naam = handelingen().at(i).naam;
            QTest::addRow("%s, 200 saying ok false", naam) << i << 200 << QByteArray(R"({"ok":false})") << false;
            QTest::addRow("%s, 200 giving a reason", naam) << i << 200 << QByteArray(R"({"error":"disk full"})")
                                                           << false;
            QTest::addRow("%s, 204", naam) << i << 204 << QByteArray() << true;
            QTest::addRow("%s, 201", naam) << i << 201 << QByteArray(R"({"path":"Avond.qnshow"})") << true;
            QTest::addRow("%s, hangs", naam) << i << 0 << QByteArray() << false;
        }
    }

    void handelingUitslag()
    {
        QFETCH(int, geval);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, gedaan);
        const Handelgeval& g = handelingen().at(geval);
        TijdelijkeTaal taal(QStringLiteral("en"));
        NepMotor server(NepServer::Antwoord{200, R"({"ok":true,"presets":[]})"});
        QVERIFY(server.luistert());
        NepServer::Antwoord a{status, body};
        a.zwijg = status == 0;
        server.zetAntwoord(g.pad, a);
        zetMotorTijdslimietMs(300);
        SchermStaat s(metLegeOpslag());

        const auto uitkomst = g.start(s);
        QTRY_VERIFY(uitkomst().has_value());
        if (gedaan)
            QCOMPARE(*uitkomst(), QString());
        else if (status == 0)
            QCOMPARE(*uitkomst(), g.geenAntwoord);
        else
            QVERIFY(!uitkomst()->isEmpty());
        QVERIFY(!uitkomst()->contains(QLatin1String("still on")));
    }

    // Quick writes of one setting go one at a time and in turn: while one is on
    // its way only the newest value waits, so the engine never gets them out of
    // order and never an older value after a newer one.
    void eenTegelijkPerInstelling()
    {
        NepMotor server;
        QVERIFY(server.luistert());
        server.houdVast(true);
        SchermStaat s(metLegeOpslag());
        s.verwerkGebeurtenis(lanIk(false));

        for (int i = 0; i < 3; ++i) // on, off, on
            s.lan().wisselIk(Instel::lanDelen);
        QVERIFY(LanStaat::ikVlag(s.lan().lanIk.ongevolgd(), QStringLiteral("share")));
        QTRY_COMPARE(server.verzoeken().size(), 1);
        QVERIFY(s.motor().schrijver().bezig(QStringLiteral("lan/share")));
        server.antwoordNu();
        QTRY_COMPARE(server.verzoeken().size(), 2);
        // The off in between never went: the newest replaced it while it waited.
        QCOMPARE(server.verzoeken().at(1).lichaam, QByteArray(R"({"share":true})"));
        server.antwoordNu();
        QTRY_VERIFY(!s.motor().schrijver().bezig(QStringLiteral("lan/share")));
        QCOMPARE(server.verzoeken().size(), 2);
        QCOMPARE(s.motor().schrijver().fout(QStringLiteral("lan/share")), std::nullopt);
        QVERIFY(LanStaat::ikVlag(s.lan().lanIk.ongevolgd(), QStringLiteral("share")));
    }

    // A write the engine leaves unanswered is checked against what the engine
    // reports it holds: reported before the time-out or after it, a change the
    // engine took counts as taken and shows, with no failure left listed.
    void onbeantwoordMaarGenomen_data()
    {
        QTest::addColumn<bool>("meldingEerst"); // the engine's report comes before the time-out
        QTest::addColumn<bool>("systeem");      // the system figures switch, else the share switch
        QTest::newRow("share, reported while waiting") << true << false;
        QTest::newRow("share, reported after the time-out") << false << false;
        QTest::newRow("system figures, reported while waiting") << true << true;
        QTest::newRow("system figures, reported after the time-out") << false << true;
    }

    void onbeantwoordMaarGenomen()
    {
        QFETCH(bool, meldingEerst);
        QFETCH(bool, systeem);
        NepServer::Antwoord zwijgt;
        zwijgt.zwijg = true;
        NepMotor server(zwijgt);
        QVERIFY(server.luistert());
        SchermStaat s(metLegeOpslag());
        s.verwerkGebeurtenis(lanIk(false));
        s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"system_stats", false}}}});
        const QString instelling = systeem ? QStringLiteral("system_stats") : QStringLiteral("lan/share");
        const auto toont = [&] {
            return systeem ? s.lade().weergave.ongevolgd().systeemStats()
                           : LanStaat::ikVlag(s.lan().lanIk.ongevolgd(), QStringLiteral("share"));
        };
        const auto meldAan = [&] {
            s.verwerkGebeurtenis(systeem ? QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"system_stats", true}}}}
                                         : lanIk(true));
        };
        zetMotorTijdslimietMs(400);
        if (systeem)
            s.lade().zetSysteemStats(true);
        else
            s.lan().wisselIk(Instel::lanDelen);
        const QByteArray veld = systeem ? "system_stats" : "share";
        QTRY_VERIFY(std::any_of(server.verzoeken().cbegin(), server.verzoeken().cend(),
                                [&](const NepServer::Verzoek& v) { return v.lichaam.contains(veld); }));
        if (meldingEerst) {
            meldAan();
        } else {
            // Not reported in time: put back and listed as unanswered, not as no connection.
            QTRY_COMPARE(s.motor().schrijver().fout(instelling), std::optional(MotorUitslag::geenAntwoord));
            QVERIFY(!toont());
            QCOMPARE(nietToegepast(s.motor().schrijver().fout(instelling)), Teksten::tekst("settings.nietToegepastGeenAntwoord"));
            meldAan();
        }
        QTRY_VERIFY(!s.motor().schrijver().bezig(instelling));
        QCOMPARE(s.motor().schrijver().fout(instelling), std::nullopt);
        QVERIFY(toont());
    }

    // A write that hangs is no answer, never no connection; when the engine
    // then reports that it holds the value, the write counts as taken and the
    // failure goes, also for a setting whose field is not its name and one
    // saved from the storage page.
    void hangtMaarGemeld_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("this computer's name") << 0;
        QTest::newRow("the start-up choice") << 1;
        QTest::newRow("the showfiles folder") << 2;
        QTest::newRow("the interface language") << 3;
    }

    void hangtMaarGemeld()
    {
        QFETCH(int, geval);
        TijdelijkeTaal taal(QStringLiteral("nl"));
        NepServer server;
        QVERIFY(zwijgend(server));
        SchermStaat s(metLegeOpslag());
        OpslagKeuzes keuzes(s.motor(), s.instelZijde());
        const auto config = [&s](const char* sleutel, const char* waarde) {
            s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{sleutel, waarde}}}});
        };
        struct Geval {
            std::function<void()> doe;
            std::function<void()> meld;
            std::function<std::optional<MotorUitslag>()> fout;
        };
        const Geval gevallen[] = {
            {[&] { s.lan().zetIkNaam(QStringLiteral("Regie")); },
             [&] { s.verwerkGebeurtenis(QJsonObject{{"type", "lan_state"}, {"me", QJsonObject{{"name", "Regie"}}}}); },
             [&] { return s.lan().fout(Instel::lanNaam); }},
            {[&] {
                 keuzes.kiesOpstart(QStringLiteral("auto"));
                 keuzes.bewaarOpstart();
             },
             [&] { config("startup_mode", "auto"); },
             [&]() -> std::optional<MotorUitslag> {
                 if (keuzes.fout.ongevolgd() == OpslagKeuzes::Fout::geenVerbinding)
                     return MotorUitslag::geenVerbinding;
                 if (keuzes.fout.ongevolgd() == OpslagKeuzes::Fout::geenAntwoord)
                     return MotorUitslag::geenAntwoord;
                 return keuzes.bewaard.ongevolgd() ? std::nullopt : std::optional(MotorUitslag::geweigerd);
             }},
            {[&] { keuzes.kiesMap(QStringLiteral("/srv/shows")); },
             [&] { config("showfiles_dir", "/srv/shows"); },
             [&]() -> std::optional<MotorUitslag> {
                 if (keuzes.mapFout.ongevolgd() == OpslagKeuzes::Fout::geenVerbinding)
                     return MotorUitslag::geenVerbinding;
                 if (keuzes.mapFout.ongevolgd() == OpslagKeuzes::Fout::geenAntwoord)
                     return MotorUitslag::geenAntwoord;
                 return keuzes.mapIngesteld.ongevolgd() ? std::nullopt : std::optional(MotorUitslag::geweigerd);
             }},
            {[&] { s.zetTaal(QStringLiteral("en")); }, [&] { config("lang", "en"); },
             [&] { return s.motor().fout(Instel::lang); }},
        };
        const Geval& g = gevallen[geval];

        g.doe();
        QTRY_COMPARE(g.fout(), std::optional(MotorUitslag::geenAntwoord));
        g.meld();
        QTRY_COMPARE(g.fout(), std::nullopt);
    }

    // A model's own copy of a setting shows what the engine reports: a switch
    // left unanswered and put back turns on once the engine says it holds it,
    // and a setting written from another page shows there once reported.
    void gespiegeldVolgtMelding_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("the read-aloud switch, taken late") << 0;
        QTest::newRow("the advanced gate, set on the system page") << 1;
    }

    void gespiegeldVolgtMelding()
    {
        QFETCH(int, geval);
        NepServer server;
        QVERIFY(zwijgend(server));
        SchermStaat s(metLegeOpslag());
        const auto config = [&s](const char* sleutel, bool waarde) {
            s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{sleutel, waarde}}}});
        };
        config("tts_enabled", false);
        config("advanced_gate", false);
        s.audio().start(&s.audioOmgeving(), false);
        struct Geval {
            const InstelSleutel* instelling;
            std::function<void()> doe;
            std::function<bool()> toont;
        };
        const Geval gevallen[] = {
            {&Instel::voorlezen, [&] { s.audio().uitvoer().zetVoorlezen(true); },
             [&] { return s.audio().uitvoer().ttsAan.ongevolgd(); }},
            {&Instel::geavanceerdePoort, [&] { SysteemSchrijven::stuurWissel(s.motor(), Instel::geavanceerdePoort, false); },
             [&] { return s.audio().geavanceerd.ongevolgd(); }},
        };
        const Geval& g = gevallen[geval];

        g.doe();
        QTRY_COMPARE(s.motor().fout(*g.instelling), std::optional(MotorUitslag::geenAntwoord));
        QVERIFY(!g.toont());
        config(qPrintable(g.instelling->veld()), true);
        QTRY_VERIFY(g.toont());
        QCOMPARE(s.motor().fout(*g.instelling), std::nullopt);
        QVERIFY(s.motor().rawConfig.ongevolgd().value(g.instelling->veld()).toBool());
        s.audio().stop();
    }

    // The alert output goes as one write and comes back as two fields of the
    // configuration: a write left unanswered that the engine holds after all is taken.
    void meldUitvoerLaatGenomen_data()
    {
        QTest::addColumn<bool>("apparaat");
        QTest::newRow("another device") << true;
        QTest::newRow("other channels, reported alone") << false;
    }

    void meldUitvoerLaatGenomen()
    {
        QFETCH(bool, apparaat);
        NepServer server;
        QVERIFY(zwijgend(server));
        SchermStaat s(metLegeOpslag());
        const auto config = [&s](const QJsonValue& toestel, const QJsonValue& kanalen) {
            s.verwerkGebeurtenis(QJsonObject{
                {"type", "config"},
                {"rawConfig", QJsonObject{{"alert_output_device", toestel}, {"alert_output_channels", kanalen}}}});
        };
        config(1, QJsonValue::Null);
        s.audio().start(&s.audioOmgeving(), false);
        AudioUitvoer& u = s.audio().uitvoer();
        QTRY_COMPARE(u.meldApparaat.ongevolgd(), std::optional(1));

        if (apparaat)
            u.zetMeldApparaat(QStringLiteral("2"));
        else
            u.zetMeldKanalen(QStringLiteral("3,4"));
        QTRY_COMPARE(s.motor().fout(Instel::meldUitvoer), std::optional(MotorUitslag::geenAntwoord));
        QCOMPARE(u.meldApparaat.ongevolgd(), std::optional(1));
        // A report may hold only the field that changed.
        if (apparaat)
            config(2, QJsonValue::Null);
        else
            s.verwerkGebeurtenis(QJsonObject{
                {"type", "config"}, {"rawConfig", QJsonObject{{"alert_output_channels", QJsonArray{3, 4}}}}});
        QTRY_COMPARE(s.motor().fout(Instel::meldUitvoer), std::nullopt);
        QCOMPARE(u.meldApparaat.ongevolgd(), std::optional(apparaat ? 2 : 1));
        QCOMPARE(u.meldKanalen.ongevolgd(), apparaat ? std::nullopt : std::optional(QList<int>{3, 4}));
        s.audio().stop();
    }

    // A folder left unanswered that the engine turns out to hold after its page
    // went shows all the same: the showfiles are listed anew from it.
    void mapLaatGenomenNaPagina()
    {
        NepServer server;
        QVERIFY(zwijgend(server));
        SchermStaat s(metLegeOpslag());
        // The engine's first report is long past: the start-up listing has gone.
        s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"startup_mode", "ask"}}}});
        {
            OpslagKeuzes keuzes(s.motor(), s.instelZijde());
            keuzes.kiesMap(QStringLiteral("/srv/shows"));
            QTRY_COMPARE(keuzes.mapFout.ongevolgd(), OpslagKeuzes::Fout::geenAntwoord);
        }
        server.zetAntwoord("/showfiles", NepServer::Antwoord{200, R"({"presets":[],"dir":"/srv/shows"})"});
        s.verwerkGebeurtenis(
            QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"showfiles_dir", "/srv/shows"}}}});
        QTRY_COMPARE(s.showfiles().showfilesMap.ongevolgd(), QStringLiteral("/srv/shows"));
        QCOMPARE(s.motor().fout(Instel::showfilesMap), std::nullopt);
    }

    // Quick saves of the start-up choice or the folder, and quick language
    // switches, go one at a time: the engine never has two of one setting at
    // once, and the value in between that was replaced while it waited never goes.
    void eenTegelijkOpslagEnTaal_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("the start-up choice") << 0;
        QTest::newRow("the showfiles folder") << 1;
        QTest::newRow("the interface language") << 2;
    }

    void eenTegelijkOpslagEnTaal()
    {
        QFETCH(int, geval);
        TijdelijkeTaal taal(QStringLiteral("nl"));
        NepMotor server;
        QVERIFY(server.luistert());
        server.houdVast(true);
        SchermStaat s(metLegeOpslag());
        OpslagKeuzes keuzes(s.motor(), s.instelZijde());
        const std::function<void(const QString&)> schrijf[] = {
            [&](const QString& w) {
                keuzes.kiesOpstart(w);
                keuzes.bewaarOpstart();
            },
            [&](const QString& w) { keuzes.kiesMap(w); },
            [&](const QString& w) { s.zetTaal(w); },
        };
        const char* const waarden[][3] = {{"auto", "none", "ask"}, {"/a", "/b", "/c"}, {"en", "nl", "en"}};
        const char* const velden[] = {"startup_mode", "showfiles_dir", "lang"};
        // A folder taken lists the showfiles anew: only the writes count here.
        const auto schrijven = [&server] {
            QList<QJsonObject> uit;
            for (const NepServer::Verzoek& v : server.verzoeken())
                if (v.regel.startsWith("POST /configure "))
                    uit << QJsonDocument::fromJson(v.lichaam).object();
            return uit;
        };
        for (const char* w : waarden[geval])
            schrijf[geval](QString::fromLatin1(w));
        QTRY_COMPARE(schrijven().size(), 1);
        server.antwoordNu();
        QTRY_COMPARE(schrijven().size(), 2);
        const QJsonObject tweede = schrijven().at(1);
        QCOMPARE(tweede.value(QLatin1String(velden[geval])), QJsonValue(QLatin1String(waarden[geval][2])));
        server.antwoordNu();
        if (geval == 0)
            QTRY_VERIFY(keuzes.bewaard.ongevolgd());
        else if (geval == 1)
            QTRY_VERIFY(keuzes.mapIngesteld.ongevolgd());
        QTRY_VERIFY(!s.motor().schrijver().bezig(QString::fromLatin1(velden[geval])));
        QCOMPARE(schrijven().size(), 2);
    }

    // A report the engine sent before it took a write on its way does not
    // decide what shows: the write does, and once it is taken its control
    // shows it without waiting for the next report.
    void meldingTijdensSchrijven_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("this computer's share switch") << 0;
        QTest::newRow("transcription off") << 1;
        QTest::newRow("a setting of the configuration") << 2;
    }

    void meldingTijdensSchrijven()
    {
        QFETCH(int, geval);
        NepMotor server;
        QVERIFY(server.luistert());
        server.houdVast(true);
        SchermStaat s(metLegeOpslag());
        struct Geval {
            QString instelling;
            QByteArray pad;
            std::function<void()> meldOud; // the engine's report of the value before the write
            std::function<void()> doe;
            std::function<bool()> toontNieuw;
        };
        const Geval gevallen[] = {
            {QStringLiteral("lan/share"), "/lan/settings", [&] { s.verwerkGebeurtenis(lanIk(false)); },
             [&] { s.lan().wisselIk(Instel::lanDelen); },
             [&] { return LanStaat::ikVlag(s.lan().lanIk.ongevolgd(), QStringLiteral("share")); }},
            {QStringLiteral("transcribe"), "/transcribe",
             [&] { s.verwerkGebeurtenis(QJsonObject{{"type", "transcribe"}, {"on", true}}); },
             [&] { s.motor().zetTranscriptie(false); }, [&] { return !s.motor().transcriptieAan.ongevolgd(); }},
            {QStringLiteral("tts_enabled"), "/configure",
             [&] { s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"tts_enabled", false}}}}); },
             [&] { s.motor().schrijf(Instel::voorlezen, true); },
             [&] { return s.motor().rawConfig.ongevolgd().value(QLatin1String("tts_enabled")) == QJsonValue(true); }},
        };
        const Geval& g = gevallen[geval];
        g.meldOud();
        g.doe();
        QVERIFY(g.toontNieuw());
        QTRY_VERIFY(std::any_of(server.verzoeken().cbegin(), server.verzoeken().cend(),
                                [&](const NepServer::Verzoek& v) { return v.regel.contains(QByteArray(" " + g.pad + " ")); }));
        // The engine's report left before it took the write.
        g.meldOud();
        QVERIFY(g.toontNieuw());
        server.antwoordNu();
        QTRY_VERIFY(!s.motor().schrijver().bezig(g.instelling));
        QCOMPARE(s.motor().schrijver().fout(g.instelling), std::nullopt);
        QVERIFY(g.toontNieuw());
    }

    // A model nobody wired to the session's writer writes nothing and says so:
    // a check fails, and what it was asked for fails as no connection.
    void onbedraadStuurtNiets_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("this computer's share switch") << 0;
        QTest::newRow("a chat message") << 1;
        QTest::newRow("removing a showfile") << 2;
    }

    void onbedraadStuurtNiets()
    {
        QFETCH(int, geval);
        NepMotor server;
        QVERIFY(server.luistert());
        StilleBewaarder bewaarder;
        SchermTijden tijden;
        const SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000); };
        LanStaat lan(bewaarder, nullptr, tijden, nu);
        struct GeenChat : ChatOmgeving {
            std::optional<double> laatsteOff() const override { return std::nullopt; }
            void meldChat(const QString&, const QString&) override {}
            QString eigenMacId() const override { return {}; }
        } geenChat;
        const SchermOntvangst ontvangst = [] { return 0.0; };
        ChatStaat chat(geenChat, ontvangst);
        ShowfileStaat showfiles;
        const int checks = Controle::aantalMislukt();
        std::optional<bool> gelukt;
        const char* const paden[] = {"/lan/settings", "/lan/chat", "DELETE /showfile"};
        switch (geval) {
        case 0:
            lan.wisselIk(Instel::lanDelen);
            QTRY_COMPARE(lan.fout(Instel::lanDelen), std::optional(MotorUitslag::geenVerbinding));
            // Put back: the switch shows what the engine holds.
            QVERIFY(LanStaat::ikVlag(lan.lanIk.ongevolgd(), QStringLiteral("share")));
            break;
        case 1:
            chat.verstuur(QStringLiteral("cue"));
            QTRY_VERIFY(!chat.verstuurt());
            QCOMPARE(chat.uitgaand.ongevolgd().size(), 1);
            break;
        default:
            showfiles.verwijderShowfile(QStringLiteral("Avond.qnshow"),
                                        [&](std::optional<QString> fout) { gelukt = !fout; });
            QTRY_VERIFY(gelukt);
            QVERIFY(!*gelukt);
        }
        QCOMPARE(Controle::aantalMislukt(), checks + 1);
        QVERIFY(std::none_of(server.verzoeken().cbegin(), server.verzoeken().cend(), [&](const NepServer::Verzoek& v) {
            return v.regel.contains(paden[geval]);
        }));
    }

    // A "not applied" line stays under its row when the page goes and comes
    // back, until the row is written again.
    void nietToegepastBlijftNaPagina_data()
    {
        QTest::addColumn<bool>("map"); // the showfiles folder, else the start-up choice
        QTest::newRow("the start-up choice") << false;
        QTest::newRow("the showfiles folder") << true;
    }

    void nietToegepastBlijftNaPagina()
    {
        QFETCH(bool, map);
        NepMotor server(NepServer::Antwoord{500, R"({"ok":false})"});
        QVERIFY(server.luistert());
        SchermStaat s(metLegeOpslag());
        const auto schrijf = [map](OpslagKeuzes& k) {
            if (map) {
                k.kiesMap(QStringLiteral("/srv/shows"));
            } else {
                k.kiesOpstart(QStringLiteral("auto"));
                k.bewaarOpstart();
            }
        };
        const auto fout = [map](const OpslagKeuzes& k) { return map ? k.mapFout.ongevolgd() : k.fout.ongevolgd(); };
        {
            OpslagKeuzes keuzes(s.motor(), s.instelZijde());
            schrijf(keuzes);
            QTRY_COMPARE(fout(keuzes), OpslagKeuzes::Fout::mislukt);
        }
        OpslagKeuzes weer(s.motor(), s.instelZijde());
        QCOMPARE(fout(weer), OpslagKeuzes::Fout::mislukt);
        server.zetAntwoord(NepServer::Antwoord{200, R"({"ok":true})"});
        schrijf(weer);
        QCOMPARE(fout(weer), OpslagKeuzes::Fout::geen);
        QTRY_VERIFY(!s.motor().schrijver().bezig(map ? Instel::showfilesMap : Instel::opstartModus));
        QCOMPARE(fout(weer), OpslagKeuzes::Fout::geen);
        QCOMPARE(OpslagKeuzes(s.motor(), s.instelZijde()).fout.ongevolgd(), OpslagKeuzes::Fout::geen);
    }

    // A language the engine did not take: its next report brings the screen
    // back to the engine's language and the stored choice with it, and the
    // row says the choice was not taken; a report that comes while our
    // language is on its way changes neither.
    void taalNietGenomen()
    {
        TijdelijkeTaal taal(QStringLiteral("nl"));
        NepMotor server(NepServer::Antwoord{500, R"({"ok":false})"});
        QVERIFY(server.luistert());
        server.houdVast(true);
        SchermStaat s(metLegeOpslag());
        QMap<QString, std::optional<QString>> opgeslagen;
        s.zetOpslaan([&](const QString& k, const std::optional<QString>& w) { opgeslagen.insert(k, w); });
        const auto meldNl = [&s] {
            s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"lang", "nl"}}}});
        };
        meldNl();

        s.zetTaal(QStringLiteral("en"));
        QCOMPARE(opgeslagen.value(QStringLiteral("qn_uiLang")), std::optional<QString>(QStringLiteral("en")));
        QTRY_VERIFY(std::any_of(server.verzoeken().cbegin(), server.verzoeken().cend(), [](const NepServer::Verzoek& v) {
            return v.lichaam.contains(R"("lang":"en")");
        }));
        meldNl();
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("en"));
        server.antwoordNu();
        QTRY_COMPARE(s.motor().fout(Instel::lang), std::optional(MotorUitslag::geweigerd));
        meldNl();
        QCOMPARE(TaalStaat::gedeeld().ui(), QStringLiteral("nl"));
        QCOMPARE(opgeslagen.value(QStringLiteral("qn_uiLang")), std::optional<QString>(QStringLiteral("nl")));
        QCOMPARE(nietToegepast(s.motor().fout(Instel::lang)), Teksten::tekst("settings.nietToegepastGeweigerd"));
    }

    // A showfile loaded while a route chosen on a computer's card is on its
    // way: one writer orders the two, the showfile's route goes once the
    // card's is answered, and the card shows what goes, not the older report.
    void routeVanKaartEnShowfile()
    {
        NepMotor server;
        QVERIFY(server.luistert());
        server.houdVast(true);
        SchermStaat s(metLegeOpslag());
        s.verwerkGebeurtenis(QJsonObject{
            {"type", "lan_state"},
            {"me", QJsonObject{{"id", "mac-ik"}}},
            {"peers", QJsonArray{QJsonObject{{"id", "mac-2"}, {"name", "Zaal"}, {"send", QJsonValue::Null}}}}});
        RouteKeuzes keuzes(s.lan(), s.nu);
        const auto routes = [&server] {
            QList<QJsonObject> uit;
            for (const NepServer::Verzoek& v : server.verzoeken())
                if (v.regel.startsWith("POST /lan/routing "))
                    uit << QJsonDocument::fromJson(v.lichaam).object();
            return uit;
        };
        const auto toont = [&] { return keuzes.effectief("mac-2", Routering::Richting::verzenden, std::nullopt); };

        keuzes.zet("mac-2", Routering::Richting::verzenden, QStringList{"1"});
        QTRY_COMPARE(routes().size(), 1);
        const Showfile f(QJsonObject{{"name", "Avond"}, {"routing", QJsonArray{QJsonObject{{"name", "Zaal"}, {"send", QJsonArray{"2"}}}}}});
        s.showfiles().pasShowfileToe(f, {QStringLiteral("routing")});
        QCOMPARE(toont(), RouteSet(QStringList{"2"}));
        const QString naam = Routering::instelling("mac-2", Routering::Richting::verzenden);
        server.antwoordNu();
        QTRY_COMPARE(routes().size(), 2);
        QCOMPARE(routes().at(1), (QJsonObject{{"id", "mac-2"}, {"send", QJsonArray{"2"}}}));
        // It went only after the card's answer, and waits for its own.
        QVERIFY(s.motor().schrijver().bezig(naam));
        server.antwoordNu();
        QTRY_VERIFY(!s.motor().schrijver().bezig(naam));
        QVERIFY(!keuzes.isMislukt("mac-2", Routering::Richting::verzenden));
        // The card's own choice no longer holds: the showfile's was written after it.
        QCOMPARE(toont(), RouteSet());
    }

    // An answer belongs to its own request: a stray second answer the engine
    // leaves on a kept-alive connection is never read as the next write's.
    void verdwaaldAntwoord()
    {
        NepMotor server;
        QVERIFY(server.luistert());
        NepServer::Antwoord tweemaal{200, R"({"ok":true})"};
        tweemaal.nogEens = true;
        server.zetAntwoord("/lan/settings", tweemaal);
        SchermStaat s(metLegeOpslag());
        s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"system_stats", false}}}});

        s.lan().zetIkNaam(QStringLiteral("Regie"));
        QTRY_VERIFY(!s.motor().schrijver().bezig(QStringLiteral("lan/name")));
        QCOMPARE(s.motor().schrijver().fout(QStringLiteral("lan/name")), std::nullopt);
        QCOMPARE(server.verdwaald(), 1);
        s.lade().zetSysteemStats(true);
        QTRY_VERIFY(!s.motor().schrijver().bezig(QStringLiteral("system_stats")));
        QCOMPARE(s.motor().schrijver().fout(QStringLiteral("system_stats")), std::nullopt);
    }

    // A request that never reached the engine is no connection; one that went
    // and hangs is no answer from the engine, and its row says which.
    void geenVerbindingOfGeenAntwoord_data()
    {
        QTest::addColumn<bool>("hangt");
        QTest::addColumn<int>("uitslag");
        QTest::addColumn<QString>("regel");
        QTest::newRow("hangs") << true << int(MotorUitslag::geenAntwoord) << "settings.nietToegepastGeenAntwoord";
        QTest::newRow("refused connection") << false << int(MotorUitslag::geenVerbinding)
                                            << "settings.nietToegepastGeenVerbinding";
    }

    void geenVerbindingOfGeenAntwoord()
    {
        QFETCH(bool, hangt);
        QFETCH(int, uitslag);
        QFETCH(QString, regel);
        NepServer server;
        QVERIFY(server.luister());
        NepServer::Antwoord zwijgt;
        zwijgt.zwijg = true;
        server.zetAntwoord(zwijgt);
        DichtePoort dicht;
        zetMotorBasisURL(hangt ? server.basis() : QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
        zetMotorTijdslimietMs(300);
        SchermStaat s(metLegeOpslag());
        s.verwerkGebeurtenis(lanIk(false));
        s.lan().wisselIk(Instel::lanDelen);
        QTRY_COMPARE(s.motor().schrijver().fout(QStringLiteral("lan/share")), std::optional(MotorUitslag(uitslag)));
        QCOMPARE(nietToegepast(s.motor().schrijver().fout(QStringLiteral("lan/share"))), Teksten::tekst(regel));
        QVERIFY(!LanStaat::ikVlag(s.lan().lanIk.ongevolgd(), QStringLiteral("share")));
    }
};

QN_TEST_MAIN(TstSchrijven)
} // namespace tst_schrijven
#include "tst_schrijven.moc"
