// The audio model's reading of the configuration, its queries and its rules, without an engine.
#include "audio/model/AudioModel.h"
#include "core/MotorKlant.h"
#include "kit/HandPlanner.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "NepOmgeving.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_audiomodel {

using namespace std::chrono_literals;
using Rij = AudioModel::Rij;

namespace {

QJsonValue json(const char* tekst)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(tekst));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

QJsonObject spreker(const QString& naam, const QString& apparaat, int ch, std::optional<double> drempel = {})
{
    QJsonObject o{{"name", naam}, {"device_index", 1}, {"device_name", apparaat}, {"device_sr", 48000},
                  {"input_channel", ch}};
    if (drempel)
        o.insert("gate_threshold_db", *drempel);
    return o;
}

} // namespace

class TstAudioModel : public QObject {
    Q_OBJECT

    HandPlanner m_planner;

private Q_SLOTS:
    void initTestCase()
    {
        // Nothing listens here: whatever a started model asks goes nowhere.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    void apparatenLezen_data()
    {
        QTest::addColumn<QString>("apparaten");
        QTest::addColumn<QString>("verwacht"); // device: hidden / inputs / names

        QTest::newRow("not an object gives nothing") << R"([{"verborgen":true}])" << "";
        QTest::newRow("a member that is text is skipped") << R"({"A":"x","B":{}})" << "B:0/*/";
        QTest::newRow("empty inputs hide every input") << R"({"A":{"ingangen":[]}})" << "A:0//";
        QTest::newRow("a text among the inputs shows all") << R"({"A":{"ingangen":[1,"2"]}})" << "A:0/*/";
        QTest::newRow("inputs kept in order") << R"({"A":{"ingangen":[3,1]}})" << "A:0/3,1/";
        QTest::newRow("hidden as any text is true") << R"({"A":{"verborgen":"x"}})" << "A:1/*/";
        QTest::newRow("hidden as 0 is false") << R"({"A":{"verborgen":0}})" << "A:0/*/";
        QTest::newRow("hidden as null is false") << R"({"A":{"verborgen":null}})" << "A:0/*/";
        QTest::newRow("names keep only texts") << R"({"A":{"namen":{"1":"Kick","2":5}}})" << "A:0/*/1=Kick";
    }
    void apparatenLezen()
    {
        QFETCH(QString, apparaten);
        QFETCH(QString, verwacht);
        const QMap<QString, ApInfo> ap = ApInfo::uitConfig(json(apparaten.toUtf8().constData()));
        QStringList uit;
        for (auto it = ap.begin(); it != ap.end(); ++it) {
            QStringList ingangen;
            if (it->ingangen)
                for (int n : *it->ingangen)
                    ingangen << QString::number(n);
            QStringList namen;
            for (auto j = it->namen.begin(); j != it->namen.end(); ++j)
                namen << j.key() + u'=' + j.value();
            uit << QStringLiteral("%1:%2/%3/%4")
                       .arg(it.key())
                       .arg(int(it->verborgen))
                       .arg(it->ingangen ? ingangen.join(u',') : QStringLiteral("*"))
                       .arg(namen.join(u','));
        }
        QCOMPARE(uit.join(u' '), verwacht);
        // What goes back to the engine reads the same.
        QCOMPARE(ApInfo::uitConfig(ApInfo::naarConfig(ap)), ap);
    }

    void ingangLabel_data()
    {
        QTest::addColumn<QString>("eigenNaam");
        QTest::addColumn<QStringList>("kanaalNamen");
        QTest::addColumn<int>("kanaal");
        QTest::addColumn<QString>("verwacht");

        QTest::newRow("own name trimmed") << " Kick\t" << QStringList{"Mic 1"} << 0 << "1 \u00B7 Kick";
        QTest::newRow("device name when no own name") << "" << QStringList{"Mic 1", " Mic 2 "} << 1 << "2 \u00B7 Mic 2";
        QTest::newRow("blank device name") << "" << QStringList{"Mic 1", "  "} << 1 << "Input 2";
        QTest::newRow("past the device's names") << "" << QStringList{"Mic 1"} << 2 << "Input 3";
        QTest::newRow("own name of spaces only") << "  " << QStringList{} << 0 << "Input 1";
    }
    void ingangLabel()
    {
        QFETCH(QString, eigenNaam);
        QFETCH(QStringList, kanaalNamen);
        QFETCH(int, kanaal);
        QFETCH(QString, verwacht);
        AudioModel m;
        ApInfo info;
        info.namen.insert(QString::number(kanaal + 1), eigenNaam);
        m.ap = QMap<QString, ApInfo>{{"Desk", info}};
        AudioModel::Apparaat a{.index = 1, .naam = "Desk", .kanalen = 8, .kanaalNamen = kanaalNamen};
        QCOMPARE(m.ingangLabel(a, kanaal), verwacht);
    }

    void zichtbaarheid()
    {
        AudioModel m;
        m.ap = ApInfo::uitConfig(json(R"({"A":{"ingangen":[2]},"B":{"verborgen":true}})"));
        QVERIFY(m.ingangZichtbaar("A", 1));
        QVERIFY(!m.ingangZichtbaar("A", 0));
        QVERIFY(m.ingangZichtbaar("Unknown", 5));
        QVERIFY(m.isVerborgen("B"));
        QVERIFY(!m.isVerborgen("A"));
    }

    // The meter and the engine each have their own order of sources.
    void drempels_data()
    {
        QTest::addColumn<QVariantMap>("bronnen"); // lokaal, niveau, laatste, config
        QTest::addColumn<double>("meter");
        QTest::addColumn<QVariant>("bekend");

        QTest::newRow("nothing known") << QVariantMap{} << -60.0 << QVariant();
        QTest::newRow("local wins everywhere")
            << QVariantMap{{"lokaal", -10.0}, {"niveau", -20.0}, {"laatste", -30.0}, {"config", -40.0}} << -10.0
            << QVariant(-10.0);
        QTest::newRow("meter takes the live report, the engine the last sent")
            << QVariantMap{{"niveau", -20.0}, {"laatste", -30.0}, {"config", -40.0}} << -20.0 << QVariant(-30.0);
        QTest::newRow("live report over config") << QVariantMap{{"niveau", -20.0}, {"config", -40.0}} << -20.0
                                                 << QVariant(-20.0);
        QTest::newRow("config alone") << QVariantMap{{"config", -40.0}} << -40.0 << QVariant(-40.0);
    }
    void drempels()
    {
        QFETCH(QVariantMap, bronnen);
        QFETCH(double, meter);
        QFETCH(QVariant, bekend);
        NepOmgeving omgeving;
        AudioModel m;
        // Two entries of one name: the first one counts, its name trimmed.
        if (bronnen.contains("config"))
            omgeving.config = {{"speakers", QJsonArray{spreker(" Jan\t", "Desk", 0, bronnen["config"].toDouble()),
                                                       spreker("Jan", "Desk", 1, 0.0)}}};
        m.start(&omgeving, false);
        m.stop();
        if (bronnen.contains("lokaal"))
            m.lokaleDrempel = QMap<QString, double>{{"Jan", bronnen["lokaal"].toDouble()}};
        if (bronnen.contains("niveau"))
            m.niveaus = QMap<QString, QJsonObject>{{"Jan", {{"name", "Jan"}, {"thresh_db", bronnen["niveau"].toDouble()}}}};
        if (bronnen.contains("laatste"))
            m.laatsteDrempel = QMap<QString, double>{{"Jan", bronnen["laatste"].toDouble()}};
        QCOMPARE(m.drempel("Jan"), meter);
        const std::optional<double> b = m.bekendeDrempel("Jan");
        QCOMPARE(b.has_value(), bekend.isValid());
        if (b)
            QCOMPARE(*b, bekend.toDouble());
    }

    void kanaalNaam_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("trimmed") << " \tAnna " << "Anna";
        QTest::newRow("spaces only") << "   " << "_p12";
        QTest::newRow("line break kept") << "An\nna" << "An\nna";
    }
    void kanaalNaam()
    {
        QFETCH(QString, naam);
        QFETCH(QString, verwacht);
        QCOMPARE((Rij{.id = 12, .naam = naam}).kanaalNaam(), verwacht);
    }

    void wijzigingen()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", "Desk", 2)}}};
        AudioModel m;
        QVERIFY(m.heeftWijzigingen()); // no basis yet
        QVERIFY(!m.heeftInhoud());
        m.start(&omgeving, false);
        m.stop();
        QVERIFY(!m.heeftWijzigingen());
        QVERIFY(m.heeftInhoud());

        auto rijen = m.rijen.ongevolgd();
        rijen << Rij{.id = 100};
        rijen[0].devIdx = 7;
        rijen[0].sr = 44100;
        m.rijen = rijen;
        QVERIFY(!m.heeftWijzigingen()); // an empty row, an index and a rate are no edit
        rijen[0].naam = "Jan ";
        m.rijen = rijen;
        QVERIFY(m.heeftWijzigingen());
        rijen[0].naam = "Jan";
        rijen[0].ch = 3;
        m.rijen = rijen;
        QVERIFY(m.heeftWijzigingen());
    }

    void uniekeNamen_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("case does not make names differ")
            << QStringList{"Jan", "jan", "Jan"} << QStringList{"Jan", "jan (2)", "Jan (3)"};
        QTest::newRow("a taken candidate is skipped")
            << QStringList{"Jan (2)", "Jan", "Jan"} << QStringList{"Jan (2)", "Jan", "Jan (3)"};
        QTest::newRow("trimmed before comparing") << QStringList{" Eva", "Eva\t"} << QStringList{"Eva", "Eva (2)"};
    }
    void uniekeNamen()
    {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, verwacht);
        QMap<QString, int> teller;
        QStringList uit;
        for (const QString& n : namen)
            uit << AudioModel::uniekeNaam(Rij{.naam = n}, teller);
        QCOMPARE(uit, verwacht);
    }

    void beginMetConfig()
    {
        NepOmgeving omgeving;
        QJsonArray sprekers;
        for (int i = 0; i < 120; ++i)
            sprekers.append(spreker(QStringLiteral("S%1").arg(i), "Desk", i % 8));
        sprekers.append(QJsonObject{{"name", 5}, {"device_index", "1"}, {"input_channel", 2.7}});
        omgeving.config = {{"speakers", sprekers}};
        AudioModel m;
        m.start(&omgeving, true);
        m.stop();
        const auto& rijen = m.rijen.ongevolgd();
        QCOMPARE(rijen.size(), 121);
        QCOMPARE(rijen.first().id, 1);
        QCOMPARE(rijen.last().id, 121);
        // Kinds that do not fit fall back to the empty row's values.
        QCOMPARE(rijen.last().naam, QString());
        QVERIFY(!rijen.last().devIdx);
        QCOMPARE(rijen.last().ch, 2);
        QCOMPARE(rijen.last().sr, 48000.0);
        // A row added later never takes the id of a loaded one.
        QCOMPARE(m.volgendId, 122);
    }

    void legeRijAlleenBijVragen_data()
    {
        QTest::addColumn<bool>("metLegeRij");
        QTest::addColumn<int>("aantal");
        QTest::newRow("first-run screen seeds one") << true << 1;
        QTest::newRow("audio page starts with none") << false << 0;
    }
    void legeRijAlleenBijVragen()
    {
        QFETCH(bool, metLegeRij);
        QFETCH(int, aantal);
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, metLegeRij);
        m.stop();
        QCOMPARE(m.rijen.ongevolgd().size(), aantal);
        QVERIFY(!m.heeftWijzigingen()); // the seeded row is no edit
    }

    void tweedeStartLeestNiets()
    {
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", "Desk", 0)}}};
        AudioModel m;
        m.start(&omgeving, false);
        auto rijen = m.rijen.ongevolgd();
        rijen[0].naam = "Piet";
        m.rijen = rijen;
        m.stop();
        omgeving.config = {{"speakers", QJsonArray{spreker("Kees", "Desk", 0)}}};
        m.start(&omgeving, false);
        m.stop();
        QCOMPARE(m.rijen.ongevolgd().first().naam, QStringLiteral("Piet"));
    }

    void vreemdeSoorten_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("verwacht"); // tts / chat senders / advanced / alert device / alert channels

        QTest::newRow("all absent") << "{}" << "0//0/-/-";
        QTest::newRow("tolerant booleans") << R"({"tts_enabled":"x","advanced_gate":0})" << "1//0/-/-";
        QTest::newRow("a sender that is no object empties all")
            << R"({"chat_tts_channels":{"__self__":{"enabled":true},"peer":"x"}})" << "0//0/-/-";
        QTest::newRow("senders kept") << R"({"chat_tts_channels":{"__self__":{},"p1":{}}})" << "0/__self__,p1/0/-/-";
        QTest::newRow("alert channels with a text are none")
            << R"({"alert_output_device":3,"alert_output_channels":[1,"2"]})" << "0//0/3/-";
        QTest::newRow("alert channels empty stay empty") << R"({"alert_output_channels":[]})" << "0//0/-/";
        QTest::newRow("alert device as text is none") << R"({"alert_output_device":"3","alert_output_channels":[1,2]})"
                                                      << "0//0/-/1,2";
    }
    void vreemdeSoorten()
    {
        QFETCH(QString, config);
        QFETCH(QString, verwacht);
        NepOmgeving omgeving;
        omgeving.config = json(config.toUtf8().constData()).toObject();
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        QStringList kanalen;
        for (int n : m.meldKanalen.ongevolgd().value_or(QList<int>{}))
            kanalen << QString::number(n);
        const QString uit = QStringLiteral("%1/%2/%3/%4/%5")
                                .arg(int(m.ttsAan.ongevolgd()))
                                .arg(m.chatTts.ongevolgd().keys().join(u','))
                                .arg(int(m.geavanceerd.ongevolgd()))
                                .arg(m.meldApparaat.ongevolgd() ? QString::number(*m.meldApparaat.ongevolgd())
                                                                : QStringLiteral("-"))
                                .arg(m.meldKanalen.ongevolgd() ? kanalen.join(u',') : QStringLiteral("-"));
        QCOMPARE(uit, verwacht);
    }

    // The model's own edit comes back within 1.5 s holding an older state: it must not win.
    void echoRegel_data()
    {
        QTest::addColumn<int>("naMs");
        QTest::addColumn<bool>("genomen");
        QTest::newRow("echo at 1.4 s ignored") << 1400 << false;
        QTest::newRow("value at 1.6 s taken") << 1600 << true;
    }
    void echoRegel()
    {
        QFETCH(int, naMs);
        QFETCH(bool, genomen);
        std::chrono::milliseconds nu{50'000};
        NepOmgeving omgeving;
        AudioModel m;
        m.klok = [&nu] { return nu; };
        m.start(&omgeving, false);
        m.stop();
        const auto eigen = ApInfo::uitConfig(json(R"({"Desk":{"verborgen":true}})"));
        m.ap = eigen;
        m.apPostOp = nu;
        nu += std::chrono::milliseconds(naMs);
        // Through the root's path: a config event with the old value.
        omgeving.config = {{"apparaten", json(R"({"Desk":{"verborgen":false}})")}};
        m.configOntvangen();
        QCOMPARE(m.ap.ongevolgd() != eigen, genomen);
    }

    void echoNietLaterGenomen()
    {
        std::chrono::milliseconds nu{10'000};
        AudioModel m;
        m.klok = [&nu] { return nu; };
        QVERIFY(!m.apPostOp);
        const auto oud = ApInfo::uitConfig(json(R"({"A":{}})"));
        m.neemApOver(oud); // no own POST yet: taken
        QCOMPARE(m.ap.ongevolgd(), oud);
        m.apPostOp = nu;
        nu += 200ms;
        m.neemApOver({});
        nu += 2000ms;
        QCOMPARE(m.ap.ongevolgd(), oud); // the ignored value is not taken up later
        m.neemApOver({});
        QVERIFY(m.ap.ongevolgd().isEmpty());
    }

    // Speakers changed in the engine (a showfile loaded) while nothing is edited here.
    void sprekersElders_data()
    {
        QTest::addColumn<bool>("bewerkt");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("unedited rows follow") << false << "Kees";
        QTest::newRow("edits are kept") << true << "Piet";
    }
    void sprekersElders()
    {
        QFETCH(bool, bewerkt);
        QFETCH(QString, verwacht);
        NepOmgeving omgeving;
        omgeving.config = {{"speakers", QJsonArray{spreker("Jan", "Desk", 0)}}};
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        if (bewerkt) {
            auto rijen = m.rijen.ongevolgd();
            rijen[0].naam = "Piet";
            m.rijen = rijen;
        }
        omgeving.config = {{"speakers", QJsonArray{spreker("Kees", "Desk", 1)}}};
        m.configOntvangen();
        QCOMPARE(m.rijen.ongevolgd().first().naam, verwacht);
        QCOMPARE(m.heeftWijzigingen(), bewerkt);
        if (!bewerkt)
            QVERIFY(m.rijen.ongevolgd().first().id >= 100); // new rows, new ids
    }

    void naamControle_data()
    {
        QTest::addColumn<QList<Rij>>("rijen");
        QTest::addColumn<QList<int>>("ongeldig");
        QTest::addColumn<int>("fout");

        QTest::newRow("a device without a name blocks")
            << QList<Rij>{{.id = 1, .naam = "Jan", .devIdx = 1}, {.id = 2, .naam = " \t", .devNaam = "Desk"}}
            << QList<int>{2} << int(AudioModel::Fout::namenOntbreken);
        QTest::newRow("nothing but empty rows")
            << QList<Rij>{{.id = 1}, {.id = 2, .naam = "  "}} << QList<int>{} << int(AudioModel::Fout::geenSpreker);
    }
    void naamControle()
    {
        QFETCH(QList<Rij>, rijen);
        QFETCH(QList<int>, ongeldig);
        QFETCH(int, fout);
        NepOmgeving omgeving;
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        m.rijen = rijen;
        std::optional<bool> uitkomst;
        m.opslaanEnStarten([&](bool ok) { uitkomst = ok; });
        QCOMPARE(uitkomst, std::optional<bool>(false));
        QList<int> ids = m.ongeldig.ongevolgd().values();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, ongeldig);
        QCOMPARE(int(m.fout.ongevolgd()), fout);
        QVERIFY(!m.bezig.ongevolgd());
    }

    void rijKleur()
    {
        NepOmgeving omgeving;
        omgeving.kleuren.insert("Jan", {std::nullopt, "#123456"});
        omgeving.kleuren.insert("Eva", {QString("#abcdef"), "#123456"});
        AudioModel m;
        QCOMPARE(m.rijKleur(Rij{.naam = "Jan"}), Kleur::fg3()); // no surroundings yet
        m.start(&omgeving, false);
        m.stop();
        QCOMPARE(m.rijKleur(Rij{.naam = " Jan\t"}), QColor("#123456"));
        QCOMPARE(m.rijKleur(Rij{.naam = "Eva"}), QColor("#ABCDEF"));
        QCOMPARE(m.rijKleur(Rij{.naam = "Nobody"}), Kleur::fg3());
    }

    void eigenKanaalWisselen()
    {
        NepOmgeving omgeving;
        omgeving.ik = {{"2", true}};
        AudioModel m;
        m.start(&omgeving, false);
        m.stop();
        m.wisselMeChs("1");
        QCOMPARE(omgeving.ik, (QJsonObject{{"1", true}, {"2", true}}));
        m.wisselMeChs("1");
        QCOMPARE(omgeving.ik, (QJsonObject{{"2", true}}));
        QCOMPARE(omgeving.bewaard.size(), 2);
        QCOMPARE(omgeving.bewaard.last().first, QStringLiteral("qn_meChs"));
        QCOMPARE(QJsonDocument::fromJson(omgeving.bewaard.last().second->toUtf8()).object(), omgeving.ik);
    }
};

QN_TEST_MAIN(TstAudioModel)
} // namespace tst_audiomodel
#include "tst_audiomodel.moc"
