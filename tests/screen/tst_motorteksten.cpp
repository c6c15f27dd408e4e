// The engine's own words where a failure shows them: hostile texts on the wire
// through a save that fails (the top bar) and a download that does not start
// (the download screen). Whatever the engine sends, the program's sentence
// stays whole and readable, and a failure always has a reason.
#include "core/MotorKlant.h"
#include "kit/NepMotor.h"
#include "kit/NepServer.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "kit/VrijeRuimte.h"
#include "screen/view/BalkMelding.h"
#include "screen/view/Bovenbalk.h"
#include "screen/view/HoofdschermDelen.h"
#include "screen/view/ModelDownloadScherm.h"
#include "screen/view/VensterBreedte.h"
#include "state/SchermStaat.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace tst_motorteksten {

namespace {

// The engine's words as the screen quotes them: isolated as to direction.
QString aangehaald(const QString& woorden)
{
    // The quotation marks and the English tail stand outside the pair U+2068 (first strong
    // isolate) and U+2069 (pop directional isolate), so right-to-left words between them cannot
    // reorder what stands around them.
    return QStringLiteral("\"") + QChar(0x2068) + woorden + QChar(0x2069) + QStringLiteral("\" (the engine's message)");
}

// The answer's "error" as the wire carries it (JSON text, escapes and all, or
// bytes that are no UTF-8), and the words that must show of it; none: nothing
// visible was left, and the program gives its own reason.
void vijandigeTeksten()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("fout");
    QTest::addColumn<QString>("woorden");
    const QString hebreeuws = QString::fromUtf16(u"\u05D3\u05D9\u05E1\u05E7");
    QTest::newRow("plain") << 200 << QByteArray(R"("disk full")") << "disk full";
    QTest::newRow("an override left open") << 200 << QByteArray(R"("\u202Edisk full")") << "disk full";
    // Two embeddings open, three pops follow, and one more embedding is left open at the end.
    // Removing matched pairs would leave some behind, so each control has to go by itself, while
    // the letters and the space stay.
    QTest::newRow("embeddings and pops out of step")
        << 200 << QByteArray(R"("\u202B\u05D3\u05D9\u202Adisk\u202C\u202C\u202C \u05E1\u05E7\u202A")")
        << QString::fromUtf16(u"\u05D3\u05D9disk \u05E1\u05E7");
    QTest::newRow("right-to-left words") << 200 << QByteArray(R"("\u05D3\u05D9\u05E1\u05E7")") << hebreeuws;
    // The escape character goes, but the "[2J" behind it is ordinary printable text and stays.
    QTest::newRow("C0 controls") << 200 << QByteArray(R"("disk\u0000\u0007\u001B[2J full")") << "disk[2J full";
    // The wire text has no space between the words. The one expected comes from U+0085, the
    // next-line control, which counts as white space; the other two controls vanish without a
    // trace.
    QTest::newRow("C1 controls") << 200 << QByteArray(R"("disk\u009B\u0090\u0085full")") << "disk full";
    QTest::newRow("zero-width only") << 200 << QByteArray(R"("\u200B\u200D\u2060\uFEFF")") << QString();
    QTest::newRow("direction marks only") << 200 << QByteArray(R"("\u200E\u202E\u2069")") << QString();
    QTest::newRow("empty") << 200 << QByteArray(R"("")") << QString();
    QTest::newRow("white space") << 200 << QByteArray(R"(" \t\r\n\u00A0 ")") << QString();
    QTest::newRow("no text") << 200 << QByteArray("null") << QString();
    // Limited to 200 characters in all: 199 of the text and the ellipsis.
    QTest::newRow("very long") << 200 << QByteArray("\"" + QByteArray(100000, 'x') + "\"")
                               << QString(QString(199, u'x') + QChar(0x2026));
    QTest::newRow("lone surrogates") << 200 << QByteArray(R"("\uD800disk\uDC00 full\uD83D")") << "disk full";
    // The 30,000 escaped line breaks come down to one space and "full" still shows, so white space
    // has to be collapsed before the length is limited.
    QTest::newRow("a flood of line breaks")
        << 200 << QByteArray("\"disk" + QByteArray(30000, 'n').replace("n", "\\n") + "full\"") << "disk full";
    // Not JSON any more: the refusal is known by its status alone.
    QTest::newRow("invalid UTF-8") << 500 << QByteArray("\"disk\xFF\xFE\xC0 full\"") << QString();
}

// `fout` is pasted in as it is, so a row brings its own quotation marks; that is how a bare null
// or broken bytes can stand in the answer too.
NepServer::Antwoord weigering(int status, const QByteArray& fout)
{
    return NepServer::Antwoord{status, R"({"ok":false,"error":)" + fout + "}"};
}

} // namespace

class TstMotorTeksten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row, also a failed one, so no row inherits the engine
    // address of the one before.
    void cleanup() { zetMotorBasisURL({}); }

    void opslaanMislukt_data() { vijandigeTeksten(); }

    void opslaanMislukt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, fout);
        QFETCH(QString, woorden);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        NepMotor server(NepServer::Antwoord{200, R"({"ok":true,"presets":[]})"});
        QVERIFY(server.luistert());
        server.zetAntwoord("/showfile", weigering(status, fout));
        SchermStaat s(SchermStaat::Opties{false, QMap<QString, QString>{}});
        auto wortel = std::make_unique<QWidget>();
        auto* venster = new VensterBreedte(wortel.get());
        auto* balk = new Bovenbalk(HoofdschermDelen::bovenbalk(s), 900, wortel.get());
        const auto weg = qScopeGuard([&wortel] { wortel.reset(); }); // the views go before the state
        wortel->setAttribute(Qt::WA_DontShowOnScreen);
        venster->zetBreedte(1440);
        wortel->resize(1440, 200);
        balk->setGeometry(0, 0, 1024, int(Bovenbalk::hoogte));
        wortel->show();

        s.verwerkGebeurtenis(QJsonObject{{"type", "config"}, {"rawConfig", QJsonObject{{"system_stats", false}}}});
        // Empty until the callback has run, which keeps "no answer yet" apart from "refused". The
        // wait below looks for a value, and the check after it for a false one, also where the
        // status is 200.
        std::optional<bool> gelukt;
        s.showfiles().bewaarShowfile(QStringLiteral("Avond"), std::nullopt, std::nullopt,
                                     [&gelukt](bool g) { gelukt = g; });
        QTRY_VERIFY(gelukt.has_value());
        QVERIFY(!*gelukt);

        // Three cases: the engine's words if some are left; else, with status 200, that no reason
        // was given; else the status code. The invalid UTF-8 row has status 500 and takes the last
        // one, because its body cannot be read.
        const QString reden = !woorden.isEmpty() ? aangehaald(woorden)
            : status == 200                      ? QStringLiteral("the engine refused without giving a reason")
                                                 : QStringLiteral("the engine answered with code 500");
        QCOMPARE(s.showfiles().bewaarFout.ongevolgd(), std::optional<QString>(reden));
        // The state has its reason at once, but the bar follows through the event loop, hence the
        // comparison that retries.
        QTRY_COMPARE(balk->melding()->getoond(), std::optional(BalkMelding::Soort::bewaarFout));
        // Comparing the whole sentence also catches an engine text that swallows or cuts what
        // stands around it.
        QCOMPARE(balk->melding()->getoondeInhoud().tekst, QString(QStringLiteral("Save failed: ") + reden));
    }

    void downloadMislukt_data() { vijandigeTeksten(); }

    void downloadMislukt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, fout);
        QFETCH(QString, woorden);
        const TijdelijkeTaal taal(QStringLiteral("en"));
        NepMotor server;
        QVERIFY(server.luistert());
        server.zetAntwoord("/models/download", weigering(status, fout));
        SchermStaat s(SchermStaat::Opties{false, QMap<QString, QString>{}});
        VrijeRuimte ruimte(s.motor(), std::nullopt);
        ModelDownload model(ruimte, s.tijden);
        // One engine that is not ready, reported before begin(), gives the model something to
        // download.
        s.motor().zetModelStatus(QJsonObject{
            {"engines", QJsonArray{QJsonObject{{"id", "whisper_gpu"}, {"label", "Whisper"}, {"ready", false},
                                               {"size_mb", 1000}}}}});
        model.begin();
        ModelDownloadScherm scherm(model, s.motor());
        scherm.resize(Standplaats::kleinsteVenster());
        scherm.show();

        model.start();
        // This wait would pass at once if start() returned with `bezig` still false, and the
        // comparison below would then see the state from before the answer.
        QTRY_VERIFY(!model.bezig.ongevolgd());
        using Melding = ModelDownload::Melding;
        // The model holds either a text key or the isolated engine text; the quotation marks and
        // the tail are added by the screen, as the last check shows. The status plays no part
        // here: the 500 row gives the same key as a 200 without words.
        const Melding verwacht = woorden.isEmpty()
            ? Melding{Melding::Soort::sleutel, QStringLiteral("setup.konDownloadNietStarten")}
            : Melding{Melding::Soort::motorTekst, QChar(0x2068) + woorden + QChar(0x2069)};
        QCOMPARE(model.fout.ongevolgd(), verwacht);
        QCoreApplication::processEvents();
        QVERIFY(scherm.foutVak()->isVisible());
        QCOMPARE(scherm.foutTekst(), woorden.isEmpty() ? QStringLiteral("Could not start download.") : aangehaald(woorden));
    }
};

QN_TEST_MAIN(TstMotorTeksten)
} // namespace tst_motorteksten
#include "tst_motorteksten.moc"
