#include "kit/Beginstand.h"
#include "kit/Pijp.h"
#include "kit/Testvertaling.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"
#include "texts/TekstTabel.h"
#include "texts/Vertaler.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

#include "kit/Tekstplekken.h"

namespace tst_vertaler {

namespace {

// The German file of the translator cases.
const QJsonObject kDuits{
    {"Save", "Speichern"},
    {"Show all {1}", "Alle {1} anzeigen"},
    {"Delete {1}", "{1} löschen"},
    {"group", "Gruppe"},
    {"{2} from {1}", "{1} aus {2}"},
    {"{1} of {2} visible", "{1} von {2} sichtbar"},
    {"Only {2} here", "Nur {2} hier"},
    {"Message from {1} to {2}", "Nachricht von {1} an {2}"},
};

// Words of another platform that no visible text may show: this program runs on
// Linux desktops, where keys are Ctrl, Shift and Alt, the other machines are
// computers, the program starts its engine itself and no settings app has a
// per-program microphone switch.
const QRegularExpression kVreemdeWoorden(
    QStringLiteral("⌘|⇧|⌥|\\bMacs?\\b|Finder|iCloud|Bonjour|\\.command\\b|Systeeminstellingen|System Settings"
                   "|Systemeinstellungen|Réglages Système|Ajustes del Sistema|Impostazioni di Sistema"
                   "|Definições do Sistema|\\bZoom(en)?\\b"));

} // namespace

// The translator against translation files in a bundle of the test's own,
// and the files the program ships.
class TstVertaler : public QObject {
    Q_OBJECT

private:
    std::optional<Vertaalbundel> m_bundel;

    template <class Inhoud>
    void schrijf(const QString& naam, const Inhoud& inhoud)
    {
        QVERIFY(schrijfVertaling(naam, inhoud));
    }

    static void zetUi(const QString& code) { TaalStaat::gedeeld().zetUi(code); }

private Q_SLOTS:
    void init()
    {
        m_bundel.emplace(QMap<QString, QJsonObject>{{QStringLiteral("de"), kDuits}});
        QVERIFY(m_bundel->isGeldig());
    }

    void cleanup()
    {
        zetUi(QStringLiteral("nl"));
        m_bundel.reset();
    }

    void vertaal_data()
    {
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("Dutch: unchanged") << "nl" << "Save" << "Save";
        QTest::newRow("English: unchanged") << "en" << "Save" << "Save";
        QTest::newRow("exact entry") << "de" << "Save" << "Speichern";
        QTest::newRow("letter case counts") << "de" << "save" << "save";
        QTest::newRow("no entry") << "de" << "Nothing here" << "Nothing here";
        QTest::newRow("pattern") << "de" << "Show all 12" << "Alle 12 anzeigen";
        QTest::newRow("the pattern's own text") << "de" << "Show all {1}" << "Alle {1} anzeigen";
        QTest::newRow("captured text translated") << "de" << "Delete group" << "Gruppe löschen";
        QTest::newRow("placeholders by position") << "de" << "A from B" << "A aus B";
        QTest::newRow("earlier group takes as little as it can")
            << "de" << "3 of 4 of 5 visible" << "3 von 4 of 5 sichtbar";
        QTest::newRow("{2} alone makes no pattern") << "de" << "Only 7 here" << "Only 7 here";
        QTest::newRow("{2} alone, exact") << "de" << "Only {2} here" << "Nur {2} hier";
        // A name the operator typed may itself read "{1}"; it is filled in once, as it stands.
        QTest::newRow("captured value holding {1}")
            << "de" << "Message from Anna to {1}" << "Nachricht von Anna an {1}";
        QTest::newRow("padded") << "de" << "  Save  " << "  Speichern  ";
        QTest::newRow("line breaks around") << "de" << "\nSave\t\n" << "\nSpeichern\t\n";
        QTest::newRow("padded pattern") << "de" << " Show all 3" << " Alle 3 anzeigen";
        QTest::newRow("only white space") << "de" << "   " << "   ";
        QTest::newRow("no letters: a time") << "de" << "12:30" << "12:30";
        QTest::newRow("no letters: a sign") << "de" << "→" << "→";
        QTest::newRow("empty") << "de" << "" << "";
        QTest::newRow("language name") << "fr" << "Dutch" << "Néerlandais";
        QTest::newRow("Norwegian by its own code") << "pt" << "Norwegian" << "Norueguês";
        QTest::newRow("language name, German") << "de" << "German" << "Deutsch";
        QTest::newRow("unknown code") << "xx" << "Save" << "Save";
        QTest::newRow("upper-case code") << "DE" << "Save" << "Save";
        // A stored code is never a path: this one would lead to the German file.
        QTest::newRow("code that looks like a path") << "../vertaling/de" << "Save" << "Save";
        QTest::newRow("unknown code, language name") << "xx" << "Dutch" << "Dutch";
    }

    void vertaal()
    {
        QFETCH(QString, ui);
        QFETCH(QString, tekst);
        QFETCH(QString, verwacht);
        zetUi(ui);
        QCOMPARE(Vertaler::vertaal(tekst), verwacht);
    }

    void extraBestand()
    {
        schrijf(QStringLiteral("extra"), QJsonObject{
                                             {"Save", QJsonObject{{"de", "Ablegen"}, {"fr", "Enregistrer"}}},
                                             {"Close", QJsonObject{{"de", "Schließen"}}},
                                         });
        zetUi(QStringLiteral("de"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Ablegen"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Close")), QStringLiteral("Schließen"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("group")), QStringLiteral("Gruppe"));
        zetUi(QStringLiteral("fr"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Enregistrer"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Close")), QStringLiteral("Close"));
    }

    void onbruikbaarBestand_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::newRow("not JSON") << QByteArray(R"({"Save": "Speichern")");
        QTest::newRow("an array") << QByteArray(R"(["Save", "Speichern"])");
        QTest::newRow("a member that is no text") << QByteArray(R"({"Save": "Speichern", "Open": 1})");
        QTest::newRow("empty file") << QByteArray();
    }

    void onbruikbaarBestand()
    {
        QFETCH(QByteArray, inhoud);
        schrijf(QStringLiteral("de"), inhoud);
        zetUi(QStringLiteral("de"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Save"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Dutch")), QStringLiteral("Niederländisch"));
    }

    // The translation files are read as the program's other files are: a pipe
    // in their place is left unopened (it would hold the start for good), and a
    // file past the bound is not read at all. The texts show in English then.
    void nietGelezenBestand_data()
    {
        QTest::addColumn<QString>("soort"); // the per-key file (tsv) or the English-keyed one (json)
        QTest::addColumn<bool>("pijp");     // else a file past the bound
        QTest::newRow("a pipe for the per-key file") << "tsv" << true;
        QTest::newRow("a pipe for the English-keyed file") << "json" << true;
        QTest::newRow("a per-key file past the bound") << "tsv" << false;
        QTest::newRow("an English-keyed file past the bound") << "json" << false;
    }

    void nietGelezenBestand()
    {
        QFETCH(QString, soort);
        QFETCH(bool, pijp);
        const bool perSleutel = soort == QLatin1String("tsv");
        const QByteArray inhoud = perSleutel ? QByteArray("audioConfig.apAlles\tAll\tToutes\n")
                                             : QByteArray(R"({"Save": "Enregistrer"})");
        std::optional<Pijp> buis;
        if (pijp) {
            QVERIFY(schrijfVertaling(QStringLiteral("fr"), QByteArray(), soort));
            const QString pad = Bundel::resource(QStringLiteral("vertaling/fr"), soort);
            QVERIFY(QFile::remove(pad));
            buis.emplace(pad);
            QVERIFY(buis->gemaakt());
        } else {
            // White space after the rows: only the bound keeps them out.
            const char vulling = perSleutel ? '\n' : ' ';
            QVERIFY(schrijfVertaling(QStringLiteral("fr"), inhoud + QByteArray(Vertaler::maxBestand, vulling), soort));
        }

        QCOMPARE(Teksten::tekst("audioConfig.apAlles", QStringLiteral("fr")), QStringLiteral("All"));
        zetUi(QStringLiteral("fr"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Save"));
        if (buis)
            QVERIFY(!buis->geopend());
    }

    void onthoudtPerTaal()
    {
        zetUi(QStringLiteral("de"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Speichern"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Open")), QStringLiteral("Open"));
        // Files are read once per language: found and not found are both remembered.
        schrijf(QStringLiteral("de"), QJsonObject{{"Save", "Sichern"}, {"Open", "Öffnen"}});
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Speichern"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Open")), QStringLiteral("Open"));
    }

    void onthoudenBegrensd()
    {
        zetUi(QStringLiteral("de"));
        for (qsizetype i = 0; i < Vertaler::maxOnthouden + 50; ++i)
            Vertaler::vertaal(QStringLiteral("Show all %1").arg(i));
        QVERIFY(Vertaler::onthoudenVoorTest() <= Vertaler::maxOnthouden);
        // Forgetting changes no result.
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Show all 7")), QStringLiteral("Alle 7 anzeigen"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("Save")), QStringLiteral("Speichern"));
    }

    // A translation belongs to its key: two keys with the same English each
    // have their own; a key whose row was made for other English, or that has
    // none, takes the English-keyed translation, else shows English.
    void perSleutel_data()
    {
        QTest::addColumn<QString>("sleutel");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("own row") << "audioConfig.apAlles" << "Toutes";
        QTest::newRow("same English, own row") << "network.alles" << "Tous";
        QTest::newRow("row for other English: English-keyed file") << "app.save" << "Enregistrer";
        QTest::newRow("row for other English, nothing keyed by it: English") << "modals.annuleren" << "Cancel";
        QTest::newRow("no row: English-keyed file") << "audioConfig.inGebruik" << "utilisé";
        QTest::newRow("no row anywhere: English") << "modals.modelInGebruikFout" << "This model is in use";
    }

    void perSleutel()
    {
        QFETCH(QString, sleutel);
        QFETCH(QString, verwacht);
        QVERIFY(schrijfVertalingPerSleutel(QStringLiteral("fr"),
                                           {{"audioConfig.apAlles", "All", "Toutes"},
                                            {"network.alles", "All", "Tous"},
                                            {"app.save", "Store", "Ranger"},
                                            {"modals.annuleren", "Abort", "Abandonner"},
                                            {"kapot"}}));
        schrijf(QStringLiteral("fr"), QJsonObject{{"Save", "Enregistrer"}, {"in use", "utilisé"}});
        QCOMPARE(Teksten::tekst(sleutel, QStringLiteral("fr")), verwacht);
        // English shared by keys that translate it apart names neither by its text.
        zetUi(QStringLiteral("fr"));
        QCOMPARE(Vertaler::vertaal(QStringLiteral("All")), QStringLiteral("All"));
    }

    // The files the program ships give every key of the table a translation of
    // its own, made for the English it has now: no key falls back to a text
    // another key shares, so no two keys' English can get in each other's way.
    void geleverdeBestanden_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }

    void geleverdeBestanden()
    {
        QFETCH(QString, taal);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        QFile f(Bundel::resource(QStringLiteral("vertaling/") + taal, QStringLiteral("tsv")));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QHash<QString, QStringList> rijen;
        for (const QByteArray& regel : f.readAll().split('\n')) {
            if (regel.isEmpty() || regel.startsWith('#'))
                continue;
            const QStringList velden = QString::fromUtf8(regel).split(QLatin1Char('\t'));
            QVERIFY2(velden.size() == 3, qPrintable(taal + ": not three columns: " + regel));
            QVERIFY2(!rijen.contains(velden[0]), qPrintable(taal + ": twice: " + velden[0]));
            rijen.insert(velden[0], velden);
        }

        QSet<QString> sleutels;
        for (const auto& [s, nl, e] : tekstRijen()) {
            const QString sleutel = QString::fromUtf8(s);
            const QString en = QString::fromUtf8(e);
            sleutels.insert(sleutel);
            const QStringList rij = rijen.value(sleutel);
            QVERIFY2(!rij.isEmpty(), qPrintable(taal + ": missing " + sleutel));
            QVERIFY2(rij[1] == en, qPrintable(taal + ": made for other English: " + sleutel));
            const QString v = rij[2];
            QVERIFY2(!v.trimmed().isEmpty(), qPrintable(taal + ": empty " + sleutel));
            for (const QString& vorm : v.split(QLatin1Char('|')))
                QVERIFY2(tekstplekken(vorm) == tekstplekken(en.section(QLatin1Char('|'), -1)),
                         qPrintable(taal + ": placeholders of " + sleutel));
            QVERIFY2(!v.contains(QLatin1String("...")), qPrintable(taal + ": three dots in " + sleutel));
            // And the program shows this row for the key.
            QCOMPARE(Teksten::tekst(sleutel, taal), Teksten::toetsenNatief(v, taal));
        }
        for (auto it = rijen.cbegin(); it != rijen.cend(); ++it)
            QVERIFY2(sleutels.contains(it.key()), qPrintable(taal + ": no such key: " + it.key()));
    }

    // French sets a space before ? ! ; : and inside « »: a breaking one lets a
    // wrapped notice start its line with the sign, so it never breaks there.
    void fransTekenBijWoord()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        static const QRegularExpression los(QStringLiteral(R"( (?=[?!;»]|:(?:\s|$))|« )"));
        for (const auto& rij : tekstRijen()) {
            const QString sleutel = QString::fromUtf8(rij[0]);
            for (const QString& vorm : Teksten::tekst(sleutel, QStringLiteral("fr")).split(QLatin1Char('|')))
                QVERIFY2(!los.match(vorm).hasMatch(), qPrintable(sleutel + ": " + vorm));
        }
    }

    // Every text of the table as the operator sees it, in every language.
    void geenWoordenVanEenAnderPlatform_data()
    {
        QTest::addColumn<QString>("taal");
        for (const char* taal : {"nl", "en", "de", "fr", "es", "it", "pt"})
            QTest::newRow(taal) << QString::fromLatin1(taal);
    }

    void geenWoordenVanEenAnderPlatform()
    {
        QFETCH(QString, taal);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        zetUi(taal);
        const auto toets = [&](const QString& waar, const QString& tekst) {
            const QRegularExpressionMatch m = kVreemdeWoorden.match(tekst);
            QVERIFY2(!m.hasMatch(), qPrintable(taal + ", " + waar + ": \"" + m.captured() + "\" in " + tekst));
        };
        // The tour writes its shortcuts in the table's notation and shows them the platform's way.
        for (const auto& rij : tekstRijen()) {
            const QString sleutel = QString::fromUtf8(rij[0]);
            const QString tekst = Teksten::tekst(sleutel);
            toets(sleutel, tekst);
        }
    }
};

QN_TEST_MAIN(TstVertaler)
} // namespace tst_vertaler
#include "tst_vertaler.moc"
