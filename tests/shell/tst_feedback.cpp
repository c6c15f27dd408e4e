/*
 * Tests what goes along with feedback: masking private values in text and configuration, writing
 * the diagnosis file, and opening the mail that names it. The masking is first checked by itself
 * and then again inside a written report, where log and configuration pass through it. The tests
 * share one home folder, configuration path, log folder and interface language, so init resets the
 * last three before each run. Reports land on the desktop, outside that reset, and are removed by
 * the tests that write them.
 */
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "platform/Bundel.h"
#include "platform/Instellingen.h"
#include "platform/Meld.h"
#include "platform/Plekken.h"
#include "shell/app/Feedback.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QScopeGuard>
#include <QUrlQuery>

namespace tst_feedback {

namespace {

bool schrijf(const QString& pad, const QByteArray& inhoud)
{
    // The log folder may be gone after ruimLogsOp, so the folders are made first. A file that
    // cannot be opened or is only partly written gives false.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

// A file that cannot be opened gives an empty string. Checks that something is absent would pass
// on that, so pair them with one for text that must be there.
QString lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void ruimLogsOp()
{
    QDir(Meld::logMap()).removeRecursively();
}

} // namespace

class TstFeedback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the first use of the session bus, because Qt keeps that connection
        // for the whole process. Without the address mail sees the fallback, in which the folder
        // is opened.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void init()
    {
        // Runs before each data row too, so no log or configuration leaks from one row into the
        // next. The language is put back because some tests change it, and the report's file name
        // and header depend on it.
        ruimLogsOp();
        QFile::remove(Instellingen::configPad());
        TaalStaat::gedeeld().zetUi("nl");
    }

    void schoonTekst_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("uit");
        const QString thuis = Plekken::thuis();
        QTest::newRow("home folder") << thuis + "/Documents/a.txt" << "~/Documents/a.txt";
        QTest::newRow("uuid") << "id 123e4567-e89b-12d3-a456-426614174000 ok" << "id (weggelaten) ok";
        QTest::newRow("named value with colon") << "token: abcdef123" << "token: (weggelaten)";
        QTest::newRow("named value, any case, equals") << "PASSWORD=hunter22" << "PASSWORD=(weggelaten)";
        // Only the value goes; the quotes and the comma stay, so the line keeps its JSON form.
        QTest::newRow("quoted json pair") << "\"secret\": \"zeergeheim\"," << "\"secret\": \"(weggelaten)\",";
        // Masking just the first word after the colon would remove "Bearer" and leave the token
        // itself standing.
        QTest::newRow("bearer word goes with the value") << "Authorization: Bearer abcdef.ghij"
                                                         << "Authorization: (weggelaten)";
        // The name matches, but five characters are too few to be taken for a secret; the eight of
        // the PASSWORD row are enough.
        QTest::newRow("short value stays") << "key: abc12" << "key: abc12";
        // "monkey" ends in "key", so this fails if the names are matched without looking at what
        // stands before them.
        QTest::newRow("inside a longer word no match") << "monkey: bananas" << "monkey: bananas";
        // The name before the sign is not a telling one here: length together with a digit gives
        // the value away, and the trailing "==" goes with it. The next row has the same length but
        // no digit, and stays.
        QTest::newRow("long token with a digit") << "t=" + QString(40, 'a') + "1==" << "t=(weggelaten)";
        QTest::newRow("long word without digit stays") << QString(40, 'a') << QString(40, 'a');
        QTest::newRow("ipv4 keeps two numbers") << "van 192.168.12.34 naar" << "van 192.168.x.x naar";
    }

    void schoonTekst()
    {
        QFETCH(QString, in);
        QFETCH(QString, uit);
        QCOMPARE(Feedback::schoonTekst(in), uit);
    }

    void schoonConfig()
    {
        // Holds private names at the top level, in a nested object and in the objects of a list,
        // next to harmless ones that must come through unchanged.
        const QJsonObject in = QJsonDocument::fromJson(R"({
            "vocab": ["a", "b"],
            "net": {"peers": [1], "naam": "zaal"},
            "lijst": [{"token": "t1"}, {"token": "t2", "x": 1}],
            "Token": "hoofdletter",
            "api_key": "k",
            "authToken": "t",
            "client_secret": "s",
            "Password2": "p",
            "engine": "whisper"
        })").object();
        // A result that is no object would become an empty one here, and the comparisons below
        // would then fail.
        const QJsonObject uit = Feedback::schoonConfig(in).toObject();
        const QJsonValue weg("(weggelaten)");
        QCOMPARE(uit["vocab"], weg);
        // A whole array is replaced by the one text, while its neighbour naam in the same object
        // stays.
        QCOMPARE(uit["net"]["peers"], weg);
        QCOMPARE(uit["net"]["naam"], QJsonValue("zaal"));
        QCOMPARE(uit["lijst"][0]["token"], weg);
        QCOMPARE(uit["lijst"][1]["token"], weg);
        QCOMPARE(uit["lijst"][1]["x"], QJsonValue(1));
        // Names that plainly hold a secret go too, whatever their case.
        for (const char* k : {"Token", "api_key", "authToken", "client_secret", "Password2"})
            QCOMPARE(uit[QLatin1String(k)], weg);
        QCOMPARE(uit["engine"], QJsonValue("whisper"));
    }

    void diagnoseBestand()
    {
        const QString thuis = Plekken::thuis();
        // Both values start with the home folder: save_dir is masked entirely because of its name,
        // while note only has the folder shortened to "~".
        QVERIFY(schrijf(Instellingen::configPad(),
                        ("{\"vocab\":[\"x\"],\"save_dir\":\"" + thuis + "/Opnames\",\"note\":\"" + thuis
                         + "/elders\",\"lang\":\"nl\"}")
                            .toUtf8()));
        // 250,000 bytes: only the last 100,000 from the first whole line on.
        QByteArray groot;
        // Each line is 39 bytes, so line i starts at byte 39 × i. The loop runs slightly past the
        // size and the truncate below cuts the last line short.
        for (int i = 0; groot.size() < 250000; ++i)
            groot += "regel " + QByteArray::number(i).rightJustified(6, '0') + " van 192.168.1.20 xxxxxxxx\n";
        groot.truncate(250000);
        QVERIFY(schrijf(Meld::logMap() + "/motor.log", groot));
        QVERIFY(schrijf(Meld::logMap() + "/quillarn.log", "2026-01-01 10:00:00 [app] sleutel=geheimpje1\n"));

        // The third argument is empty and taal is a number instead of text; both must appear in
        // the report as "?".
        const QString pad = Feedback::schrijfDiagnose("1.2", "14.5", "", {{"engine", "whisper"}, {"taal", 3}});
        QVERIFY(!pad.isEmpty());
        QVERIFY(QFileInfo(pad).fileName().startsWith("Quillarn-diagnose-"));
        QCOMPARE(QFileInfo(pad).absolutePath(), Plekken::bureaublad());
        const QString tekst = lees(pad);
        const QStringList regels = tekst.split('\n');
        QCOMPARE(regels[0], QStringLiteral("QUILLARN CHAT — DIAGNOSE"));
        QVERIFY(regels.contains("Computer      : ?"));
        QVERIFY(regels.contains("Engine        : whisper"));
        QVERIFY(regels.contains("Taal          : ?"));
        QVERIFY(regels.contains("── SYSTEEM " + QString(48, QChar(0x2500))));
        // Sorted, pretty-printed, private values out, home folder hidden.
        QVERIFY(tekst.contains("    \"lang\": \"nl\",\n    \"note\": \"~/elders\",\n    \"save_dir\": \"(weggelaten)\",\n"
                               "    \"vocab\": \"(weggelaten)\"\n}"));
        QVERIFY(!tekst.contains(thuis));
        QVERIFY(tekst.contains("[app] sleutel=(weggelaten)"));
        QVERIFY(!tekst.contains("192.168.1.20"));

        // The heading may not be missing (-1) nor open the report (0); the block to check starts
        // on the line after it.
        const qsizetype kop = tekst.indexOf("── motor.log (laatste regels) ");
        QVERIFY(kop > 0);
        const QString blok = tekst.mid(tekst.indexOf('\n', kop) + 1);
        QVERIFY(blok.startsWith("regel "));
        const QByteArray staart = groot.right(100000);
        const QByteArray eersteHeleRegel = staart.mid(staart.indexOf('\n') + 1, 12);
        QVERIFY2(blok.startsWith(QString::fromUtf8(eersteHeleRegel)), qPrintable(blok.left(20)));
        QVERIFY(tekst.contains("(geen crashrapport van de afgelopen 30 dagen)"));
        QFile::remove(pad);
    }

    // A log, the configuration or a crash report that is no regular file, or
    // a configuration past the engine's bound, is named in the report as not
    // read; the rest of the report is still written, and no pipe is opened.
    void nietGelezenBestand_data()
    {
        QTest::addColumn<QString>("welk"); // log, config or crash
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::addColumn<QString>("melding");
        const QString niet = QStringLiteral("(niet gelezen: geen gewoon bestand)");
        const QString config = QStringLiteral("(configuratiebestand niet gelezen: geen gewoon bestand)");
        QTest::newRow("a pipe for the log") << "log" << VreemdBestand::Soort::pijp << niet;
        QTest::newRow("a link to a device for the log") << "log" << VreemdBestand::Soort::apparaat << niet;
        QTest::newRow("a pipe for the configuration") << "config" << VreemdBestand::Soort::pijp << config;
        QTest::newRow("a link to a device for the configuration")
            << "config" << VreemdBestand::Soort::apparaat << config;
        QTest::newRow("a configuration past the bound")
            << "config" << VreemdBestand::Soort::teGroot << QStringLiteral("(configuratiebestand niet gelezen: te groot)");
        // The expected text runs over the line break, so the message has to stand directly under
        // the name of this report and not under another heading.
        QTest::newRow("a link to a pipe for the crash report") << "crash" << VreemdBestand::Soort::pijp
                                                               << "Quillarn Chat-2026.txt\n" + niet;
    }

    void nietGelezenBestand()
    {
        QFETCH(QString, welk);
        QFETCH(VreemdBestand::Soort, soort);
        QFETCH(QString, melding);
        // The unusual file takes the very place where the report looks for a log or the
        // configuration; for a crash report it gets a neutral name and is reached through a link.
        const QString bestand = welk == "log" ? Meld::logMap() + "/motor.log"
            : welk == "config"                ? Instellingen::configPad()
                                              : Meld::logMap() + "/pijp";
        VreemdBestand vreemd(bestand, soort, Instellingen::maxConfig, R"({"lang":"nl"})");
        QVERIFY(vreemd.gemaakt());
        // A pipe is only listed as a crash report through a link of the report's name.
        if (welk == "crash")
            QVERIFY(QFile::link(bestand, Meld::logMap() + "/Quillarn Chat-2026.txt"));
        // An ordinary log beside the unusual file. Finding its line in the report shows that one
        // refused file does not stop the rest.
        QVERIFY(schrijf(Meld::logMap() + "/quillarn.log", "2026-01-01 10:00:00 [app] gestart\n"));

        const QString pad = Feedback::schrijfDiagnose("1.2", "14.5", "", {});
        const QString tekst = lees(pad);
        QFile::remove(pad);
        // Cleared before the checks, because a failing QVERIFY leaves the function at once and
        // would skip anything after it.
        QFile::remove(bestand);
        QVERIFY(!vreemd.pijpGeopend());
        QVERIFY2(tekst.contains(melding), qPrintable(tekst.right(400)));
        QVERIFY(tekst.contains("[app] gestart"));
        if (welk == "log")
            QVERIFY(tekst.contains("── motor.log (laatste regels) "));
    }

    // The operator may read the file before sending it: its header is in the
    // interface language, the note wrapped; the body after it stays ours.
    void diagnoseKopInDeTaal_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("gemaakt");
        QTest::addColumn<QString>("uitleg");
        QTest::addColumn<QString>("naam"); // the file's, which the operator finds and drags
        QTest::newRow("nl") << "nl" << "QUILLARN CHAT — DIAGNOSE" << "Gemaakt: " << "Dit bestand hoort bij een feedbackmail."
                            << "Quillarn-diagnose-";
        // The French row has a no-break space before the colon, so a plain space there would not
        // match.
        QTest::newRow("de") << "de" << "QUILLARN CHAT — DIAGNOSE" << "Erstellt: " << "Diese Datei gehört zu einer Feedback-Mail."
                            << "Quillarn-Diagnose-";
        QTest::newRow("fr") << "fr" << "QUILLARN CHAT — DIAGNOSTIC" << "Créé le\u00A0: "
                            << "Ce fichier accompagne un e-mail de commentaires." << "Quillarn-diagnostic-";
    }

    void diagnoseKopInDeTaal()
    {
        QFETCH(QString, taal);
        QFETCH(QString, titel);
        QFETCH(QString, gemaakt);
        QFETCH(QString, uitleg);
        QFETCH(QString, naam);
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // Puts the root back to empty on each way out, a failed check included; otherwise the
        // tests after this one would run with the stage as their root.
        const auto terug = qScopeGuard([] { Bundel::zetWortel({}); });
        TaalStaat::gedeeld().zetUi(taal);
        const QString pad = Feedback::schrijfDiagnose("1.2", "14.5", "", {});
        const QStringList regels = lees(pad).split('\n');
        QFile::remove(pad);
        QVERIFY2(QFileInfo(pad).fileName().startsWith(naam) && pad.endsWith(".txt"), qPrintable(pad));
        QCOMPARE(QFileInfo(pad).absolutePath(), Plekken::bureaublad());
        QCOMPARE(regels.value(0), titel);
        QVERIFY2(regels.value(1).startsWith(gemaakt), qPrintable(regels.value(1)));
        QVERIFY2(regels.value(3).startsWith(uitleg), qPrintable(regels.value(3)));
        const qsizetype leeg = regels.indexOf(QString(), 3);
        QVERIFY(leeg > 4);
        for (qsizetype i = 3; i < leeg; ++i)
            QVERIFY2(regels[i].size() <= 64, qPrintable(regels[i]));
        // This heading is the same Dutch text in all three rows: only what stands above it follows
        // the interface language.
        QCOMPARE(regels.value(leeg + 1), "── SYSTEEM " + QString(48, QChar(0x2500)));
    }

    void verseInstallatie()
    {
        // init has just removed the logs and the configuration, which makes this a first run; the
        // empty version must not prevent a report.
        const QString pad = Feedback::schrijfDiagnose("", "14.5", "Mac14,2", {});
        const QString tekst = lees(pad);
        QVERIFY(tekst.contains("(geen configuratiebestand gevonden)"));
        QVERIFY(tekst.contains("── LOG " + QString(53, QChar(0x2500)) + "\n(nog geen log — dit is een verse installatie)"));
        QVERIFY(tekst.endsWith("(geen crashrapport van de afgelopen 30 dagen)"));
        // A configuration that exists but does not parse gets its own message, different from the
        // one for a missing file, and the report is still written.
        QVERIFY(schrijf(Instellingen::configPad(), "{kapot"));
        QVERIFY(lees(Feedback::schrijfDiagnose("", "", "", {})).contains("(kon instellingen niet lezen)"));
        QFile::remove(pad);
    }

    void mail_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("kopregel");
        QTest::addColumn<QString>("taalregel");
        QTest::addColumn<QString>("bestand");
        QTest::newRow("Dutch") << "nl" << "-- gegevens van je computer (helpen bij het zoeken) --" << "Taal: nl"
                               << "Quillarn-diagnose-";
        // The label follows the interface language, but the value after it is the taal passed to
        // stuur, so English gives "Language: nl".
        QTest::newRow("English") << "en" << "-- details of your computer (help with troubleshooting) --" << "Language: nl"
                                 << "Quillarn-diagnostics-";
    }

    void mail()
    {
        QFETCH(QString, taal);
        QFETCH(QString, kopregel);
        QFETCH(QString, taalregel);
        QFETCH(QString, bestand);
        TaalStaat::gedeeld().zetUi(taal);
        // Must exist before stuur is called: the addresses that stuur opens are read back from its
        // geopend list.
        Buiten buiten;
        const QJsonObject uit = Feedback::stuur({{"versie", ""}, {"engine", "whisper"}, {"taal", "nl"}});
        QCOMPARE(uit["ok"], QJsonValue(true));
        QCOMPARE(uit["email"].toString(), Feedback::adres());
        const QString pad = uit["diagnose"].toString();
        QVERIFY(QFile::exists(pad));

        // The order counts: the mail comes first, then the place where the file lies.
        QCOMPARE(buiten.geopend.size(), 2);
        const QUrl mail = buiten.geopend[0];
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), Feedback::adres());
        const QUrlQuery query(mail);
        // The empty versie shows as "?" here and in the body. Full decoding is needed to compare
        // the dash and the spaces as text, and to split the body at its line breaks.
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Quillarn Chat ? — feedback"));
        const QStringList body = query.queryItemValue("body", QUrl::FullyDecoded).split('\n');
        // Two empty lines come before the heading, leaving room above the computer's details for
        // the sender's own words.
        QCOMPARE(body.mid(0, 3), (QStringList{"", "", kopregel}));
        QCOMPARE(body[3], QStringLiteral("Quillarn Chat: ?"));
        QCOMPARE(body[7], taalregel);
        QVERIFY2(QFileInfo(pad).fileName().startsWith(bestand), qPrintable(pad));
        // The mail has to name the file, since the sender must recognise it in the folder that
        // opens.
        QVERIFY(body.join('\n').contains(QFileInfo(pad).fileName()));
        // Without a file manager on the bus, the file's folder opens.
        QCOMPARE(buiten.geopend[1], QUrl::fromLocalFile(QFileInfo(pad).absolutePath()));
        QFile::remove(pad);
    }
};

QN_TEST_MAIN(TstFeedback)
} // namespace tst_feedback
#include "tst_feedback.moc"
