// Each model takes its own keys from the store as it was at start, without the
// screen state: a value of the wrong kind counts as none, never as half a value.
#include "core/MotorStaat.h"
#include "kit/StilleBewaarder.h"
#include "kit/StilleOmgevingen.h"
#include "kit/TijdelijkThuis.h"
#include "onboarding/model/RondleidingStaat.h"
#include "peers/model/LanStaat.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "transcript/model/TrefwoordStaat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_modelherstel {

namespace {

// Fixed answers for what the sidebar model asks of its surroundings. The clock stands still at 1
// and a filter change goes nowhere, so a restored field depends on the store alone.
struct StilleZijbalk : ZijbalkOmgeving {
    QString automatischeChatTitel() const override { return QStringLiteral("Chat"); }
    QString huidigFilter() const override { return QStringLiteral("all"); }
    void zetFilter(const QString&) override {}
    qint64 nuInMs() const override { return 1; }
};

// A QSet has no fixed order of iteration, so the elements are sorted before they are joined. The
// set of m2 and m1 comes out as "m1,m2" on each run.
QString gesorteerd(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(',');
}

// QMap iterates in key order, so unlike gesorteerd() this needs no sort. One entry a with #f00
// becomes "a=#f00".
QString paren(const QMap<QString, QString>& m)
{
    QStringList uit;
    for (auto it = m.begin(); it != m.end(); ++it)
        uit << it.key() + "=" + it.value();
    return uit.join(',');
}

// The models alone, each restored from one store.
struct Modellen {
    // Members are built in the order they are declared. The store, the environments, tijden, nu
    // and schrijver must stay above the models that take them, or a model would be handed
    // something not yet constructed.
    StilleBewaarder bewaarder;
    StilleZijbalk zijbalkOmgeving;
    StilleLade ladeOmgeving;
    StilleTrefwoorden trefwoordOmgeving;
    StilleRondleiding rondleidingOmgeving;
    SchermTijden tijden;
    // The clock gives the same moment at each call, so nothing derived from the time can differ
    // between runs.
    SchermNu nu = [] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000); };
    ZijbalkStaat zijbalk{bewaarder, zijbalkOmgeving};
    InstelSchrijver schrijver;
    LadeStaat lade{bewaarder, ladeOmgeving, schrijver};
    PanelenStaat panelen{bewaarder};
    RondleidingStaat rondleiding{bewaarder, rondleidingOmgeving};
    TrefwoordStaat trefwoorden{trefwoordOmgeving, tijden, nu};
    LanStaat lan{bewaarder, nullptr, tijden, nu};
    MotorStaat motor{tijden};

    // The restored field behind a store key, written out so a table can compare it.
    QString herstelEnBeschrijf(const QString& sleutel, const QMap<QString, QString>& opslag)
    {
        // Each branch restores the model that reads the key and then describes its field. A key
        // that is named nowhere above falls through to the sidebar model, and at the very end to
        // the chat name and colour.
        if (sleutel == "qn_vocab") {
            motor.herstel(opslag);
            return motor.vocab.ongevolgd().join(',');
        }
        if (sleutel == "qn_paused_peers") {
            lan.herstel(opslag);
            return gesorteerd(lan.gepauzeerdeMacs.ongevolgd());
        }
        // Both counts are written for either key, so a row also shows that the other list stayed
        // empty: two stored groups give "2/0", two presets "0/2".
        if (sleutel == "qn_hlGroups" || sleutel == "qn_hlPresets") {
            trefwoorden.herstel(opslag);
            return QString::number(trefwoorden.trefwoordGroepen.ongevolgd().size()) + "/"
                + QString::number(trefwoorden.trefwoordPresets.ongevolgd().size());
        }
        if (sleutel == "qn_settings" || sleutel == "qn_autosave") {
            lade.herstel(opslag);
            return QString::fromUtf8(QJsonDocument(lade.weergave.ongevolgd().opgeslagen()).toJson(QJsonDocument::Compact))
                + (lade.autoOpslaanAan.ongevolgd() ? " on" : " off");
        }
        // These keys belong to two models but share one description, so both are restored. A row
        // that stores only a column key still begins with "tour", because nothing in its store
        // says the tour is done.
        if (sleutel == "qn_tutorialDone" || sleutel == "qn_leftCollapsed" || sleutel == "qn_rightCollapsed") {
            panelen.herstel(opslag);
            rondleiding.herstel(opslag);
            return QString(rondleiding.toon.ongevolgd() ? "tour" : "no tour")
                + (panelen.linksIngeklapt.ongevolgd() ? " left" : "") + (panelen.rechtsIngeklapt.ongevolgd() ? " right" : "");
        }
        zijbalk.herstel(opslag);
        if (sleutel == "qn_groups")
            return QString::number(zijbalk.groepen.ongevolgd().size());
        if (sleutel == "qn_meChs")
            return gesorteerd(zijbalk.ikKanalen.ongevolgd());
        if (sleutel == "qn_chNames")
            return paren(zijbalk.kanaalNamen.ongevolgd());
        if (sleutel == "qn_chColors")
            return paren(zijbalk.kanaalKleuren.ongevolgd());
        if (sleutel == "qn_sidebarCollapsed")
            return gesorteerd(zijbalk.ingeklapteGroepen.ongevolgd());
        return zijbalk.chatNaam.ongevolgd() + "|" + zijbalk.chatKleur.ongevolgd().value_or("<none>");
    }
};

} // namespace

// One table-driven test. herstel_data() lists key, stored text and expected description, and
// herstel() runs once per row.
class TstModelHerstel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void herstel_data()
    {
        // QFETCH finds a column by its name and type at run time, so these names must match the
        // variables in herstel().
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("opgeslagen"); // "<missing>" leaves the key out
        QTest::addColumn<QString>("verwacht");
        const QString weg = "<missing>";
        QTest::newRow("vocabulary missing") << "qn_vocab" << weg << "";
        QTest::newRow("vocabulary as one text") << "qn_vocab" << "\"FOH\"" << "";
        QTest::newRow("paused Macs") << "qn_paused_peers" << "[\"m2\",\"m1\"]" << "m1,m2";
        // The valid "m1" is dropped along with the number: one wrong element voids the list.
        QTest::newRow("paused Macs with a number") << "qn_paused_peers" << "[\"m1\",2]" << "";
        // The second group has no words and still counts, hence 2.
        QTest::newRow("keyword groups and presets")
            << "qn_hlGroups" << "[{\"name\":\"Cues\",\"words\":[\"go\"]},{\"name\":\"Namen\"}]" << "2/0";
        QTest::newRow("keyword groups as an object") << "qn_hlGroups" << "{\"name\":\"Cues\"}" << "0/0";
        QTest::newRow("presets") << "qn_hlPresets" << "[{\"name\":\"A\"},{\"name\":\"B\"}]" << "0/2";
        QTest::newRow("presets with a number") << "qn_hlPresets" << "[{\"name\":\"A\"},2]" << "0/0";
        QTest::newRow("settings object") << "qn_settings" << "{\"theme\":\"dark\"}" << "{\"theme\":\"dark\"} on";
        // Text that does not parse leaves the settings empty. Autosave reads as on here because
        // its key is not in the store.
        QTest::newRow("settings not JSON") << "qn_settings" << "{theme" << "{} on";
        QTest::newRow("autosave 1") << "qn_autosave" << "1" << "{} on";
        QTest::newRow("autosave 0") << "qn_autosave" << "0" << "{} off";
        QTest::newRow("tour done") << "qn_tutorialDone" << "" << "no tour";
        QTest::newRow("right column collapsed") << "qn_rightCollapsed" << "1" << "tour right";
        QTest::newRow("right column only 1") << "qn_rightCollapsed" << "yes" << "tour";
        QTest::newRow("groups: a list of no objects") << "qn_groups" << "[1,2]" << "0";
        QTest::newRow("groups") << "qn_groups" << "[{\"id\":\"g\",\"name\":\"G\",\"chIds\":[\"a\"]}]" << "1";
        // The 5000 must stay above maxGroepen: with fewer groups stored than the limit, the count
        // would fall short of the expected number.
        QJsonArray duizenden;
        for (int i = 0; i < 5000; ++i)
            duizenden.append(QJsonObject{{"id", QString::number(i)}, {"name", "G"}, {"chIds", QJsonArray{"a"}}});
        QTest::newRow("groups: thousands, the first kept")
            << "qn_groups" << QString::fromUtf8(QJsonDocument(duizenden).toJson(QJsonDocument::Compact))
            << QString::number(maxGroepen);
        QTest::newRow("own channels as a list") << "qn_meChs" << "[\"a\"]" << "";
        // Only the channel stored as true is taken; b with 0 is left out, not a reason to drop the
        // whole object.
        QTest::newRow("own channels") << "qn_meChs" << "{\"a\":true,\"b\":0}" << "a";
        QTest::newRow("colours") << "qn_chColors" << "{\"a\":\"#f00\"}" << "a=#f00";
        QTest::newRow("colours with a number") << "qn_chColors" << "{\"a\":\"#f00\",\"b\":1}" << "";
        QTest::newRow("names as a list") << "qn_chNames" << "[\"Regie\"]" << "";
        // Here a mixed list is kept and each element becomes text: true gives 1, false 0, null the
        // word null. gesorteerd() then puts them in the order "0,1,1.5,null".
        QTest::newRow("collapsed: booleans, null and a fraction")
            << "qn_sidebarCollapsed" << "[true,false,null,1.5]" << "0,1,1.5,null";
        QTest::newRow("chat name and colour missing") << "qn_chatName" << weg << "|<none>";
        // The name is stored as bare text, without JSON quotes.
        QTest::newRow("chat name") << "qn_chatName" << "Regie" << "Regie|<none>";
    }

    void herstel()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, opgeslagen);
        QFETCH(QString, verwacht);
        QMap<QString, QString> opslag;
        // For "<missing>" the map stays empty, which is another case than a key with empty text.
        if (opgeslagen != "<missing>")
            opslag.insert(sleutel, opgeslagen);
        // New models for each row, so nothing restored by an earlier row can show up in this one.
        Modellen m;
        QCOMPARE(m.herstelEnBeschrijf(sleutel, opslag), verwacht);
    }
};

QN_TEST_MAIN(TstModelHerstel)

} // namespace tst_modelherstel

#include "tst_modelherstel.moc"
