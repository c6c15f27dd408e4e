#include "core/MotorKlant.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Voorkeuren.h"
#include "transcript/model/Export.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_export {

namespace {

using Items = QList<std::pair<QString, QString>>;

// Joins the items without percent-encoding, so expected strings stay readable. Order and repeats
// are kept, which lets a test see two separate channel items.
QString alsQuery(const Items& items)
{
    QStringList delen;
    for (const auto& [n, w] : items)
        delen << n + QLatin1Char('=') + w;
    return delen.join(QLatin1Char('&'));
}

// RFC 4180 as a spreadsheet reads it: quoted fields, doubled quotes, CRLF rows.
QList<QStringList> leesCsv(const QString& tekst)
{
    QList<QStringList> rijen;
    QStringList rij;
    QString veld;
    bool tussenAanhalingstekens = false;
    // Walks by index because a quote and a carriage return can only be judged together with the
    // character after them.
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (tussenAanhalingstekens) {
            // Must come before the test for a closing quote, or the first of two quotes would end
            // the field. In "Zeg ""stop""" each inner pair gives one quote, and the last single
            // one closes the field.
            if (c == u'"' && i + 1 < tekst.size() && tekst.at(i + 1) == u'"') {
                veld += u'"';
                ++i;
            } else if (c == u'"') {
                tussenAanhalingstekens = false;
            } else {
                veld += c;
            }
        } else if (c == u'"') {
            tussenAanhalingstekens = true;
        } else if (c == u',') {
            // Hands over the field and leaves an empty one behind, so two commas in a row give an
            // empty field.
            rij << std::exchange(veld, {});
        } else if (c == u'\r' && i + 1 < tekst.size() && tekst.at(i + 1) == u'\n') {
            // Only the pair ends a row; a lone carriage return or newline stays part of the field.
            rij << std::exchange(veld, {});
            rijen << std::exchange(rij, {});
            ++i;
        } else {
            veld += c;
        }
    }
    // A last row without its closing line break is not returned, so the row count also checks that
    // the text ends in one.
    return rijen;
}

// SubRip: number, "hh:mm:ss,mmm --> hh:mm:ss,mmm", text lines, a blank line.
struct SrtBlok {
    int nummer = 0;
    QString van, tot, tekst;
};
std::optional<QList<SrtBlok>> leesSrt(const QString& tekst)
{
    // Anchored at both ends: extra text around the times, or a point instead of the comma before
    // the milliseconds, makes the block invalid.
    static const QRegularExpression tijd(QStringLiteral("^(\\d{2}:\\d{2}:\\d{2},\\d{3}) --> (\\d{2}:\\d{2}:\\d{2},\\d{3})$"));
    QList<SrtBlok> uit;
    // Empty parts are skipped, so the blank line after the last block does not count as a block.
    for (const QString& blok : tekst.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        const QStringList regels = blok.split(u'\n');
        // A block needs a number, a times line and at least one line of text. One bad block
        // rejects the whole text, which keeps a malformed file apart from an empty list.
        if (regels.size() < 3)
            return std::nullopt;
        bool ok = false;
        SrtBlok b;
        b.nummer = regels.at(0).toInt(&ok);
        const auto m = tijd.match(regels.at(1));
        if (!ok || !m.hasMatch())
            return std::nullopt;
        b.van = m.captured(1);
        b.tot = m.captured(2);
        // From the third line on everything is text, so a subtitle of several lines keeps its line
        // breaks.
        b.tekst = regels.mid(2).join(u'\n');
        uit << b;
    }
    return uit;
}

} // namespace

class TstExport : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;

    void zeg(const QString& ch, const QString& tekst)
    {
        QVERIFY(m_motor->post(QStringLiteral("/_sim/emit"),
                              QJsonObject{{"type", "result"}, {"ch", ch}, {"text", tekst}, {"mid", 1}})
                    .status
                == 200);
    }

    // Makes the asynchronous request look like a plain call: the callback fills the optional while
    // qWaitFor runs the event loop, for at most 10 seconds. On a timeout the program stops, since
    // there is no result to return and a late callback would write to a local that no longer
    // exists.
    Export::Uitkomst haal(const Items& query)
    {
        std::optional<Export::Uitkomst> uit;
        Export::haalOp(query, this, [&](Export::Uitkomst u) { uit = std::move(u); });
        if (!QTest::qWaitFor([&] { return uit.has_value(); }, 10000))
            qFatal("the export request never finished");
        return *uit;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        // The order counts: later tests expect this result as the first and the one with quotes
        // and commas, which CSV must escape, as the second.
        zeg(QStringLiteral("ch1"), QStringLiteral("Licht 14 go"));
        zeg(QStringLiteral("ch2"), QStringLiteral("Zeg \"stop\", dan, nu"));
    }
    // Also runs before each data row, so the first entry in the log is a request of the test
    // itself.
    void init() { QVERIFY(m_motor->wisVerzoeken()); }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    void laden_data()
    {
        QTest::addColumn<QByteArray>("v2");
        QTest::addColumn<QByteArray>("v1");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("tijden");
        QTest::addColumn<QString>("fps");
        // A complete stored form, in which format and fps differ from the defaults, so a row shows
        // whether it was really used.
        const QByteArray v2 = R"({"format":"csv","tijden":["rel","tc"],"chat":false,"kanalen":true,"alleenSel":true,"bereik":"10m","namen":false,"tcStart":"10:00:00:00","fps":"30"})";
        QByteArray zonderFps = v2;
        // One missing field makes the whole newer form unusable: the row expects srt from the
        // older form and not csv, and fps 25 instead of 30.
        zonderFps.replace(R"(,"fps":"30")", "");
        QTest::newRow("niets") << QByteArray() << QByteArray() << "txt" << QStringList{"clock"} << "25";
        QTest::newRow("v2") << v2 << QByteArray() << "csv" << QStringList{"rel", "tc"} << "30";
        QTest::newRow("v2 zonder fps: v1") << zonderFps << QByteArray(R"({"format":"srt","tijd":"tc"})") << "srt"
                                           << QStringList{"tc"} << "25";
        // The older form may be partial: "none" becomes an empty list, while in the next row an
        // unknown time and a numeric format fall back to clock and txt.
        QTest::newRow("v1 tijd none") << QByteArray() << QByteArray(R"({"tijd":"none","fps":"24"})") << "txt"
                                      << QStringList{} << "24";
        QTest::newRow("v1 onbekende tijd") << QByteArray() << QByteArray(R"({"tijd":"uur","format":7})") << "txt"
                                           << QStringList{"clock"} << "25";
        QTest::newRow("v1 geen object") << QByteArray() << QByteArray("[1,2]") << "txt" << QStringList{"clock"} << "25";
        // A single wrong element in the list also rejects the newer form as a whole, so its csv
        // and 30 do not come through.
        QTest::newRow("v2 tijden met getal") << QByteArray(R"({"format":"csv","tijden":[1],"chat":false,"kanalen":true,"alleenSel":true,"bereik":"10m","namen":false,"tcStart":"x","fps":"30"})")
                                             << QByteArray() << "txt" << QStringList{"clock"} << "25";
    }
    void laden()
    {
        QFETCH(QByteArray, v2);
        QFETCH(QByteArray, v1);
        QFETCH(QString, format);
        QFETCH(QStringList, tijden);
        QFETCH(QString, fps);
        // Each row needs preferences that start out empty: the last check expects the newer key to
        // be absent when the row did not write it. An empty column means that its key is not
        // written at all.
        TijdelijkThuis thuis;
        if (!v2.isEmpty())
            QVERIFY(Voorkeuren::zetData(QLatin1String(ExportKeuzes::sleutel), v2));
        if (!v1.isEmpty())
            QVERIFY(Voorkeuren::zetData(QLatin1String(ExportKeuzes::oudeSleutel), v1));
        const ExportKeuzes k = ExportKeuzes::laad();
        QCOMPARE(k.format, format);
        QCOMPARE(k.tijden, tijden);
        QCOMPARE(k.fps, fps);
        // Reading never writes: the older form stays, the new one comes with the first change.
        QCOMPARE(Voorkeuren::data(QLatin1String(ExportKeuzes::sleutel)).has_value(), !v2.isEmpty());
    }

    void bewarenEnTerug()
    {
        TijdelijkThuis thuis;
        ExportKeuzes k;
        k.format = QStringLiteral("json");
        k.zetTijd(QStringLiteral("tc"), true);
        k.alleenSel = true;
        k.bewaar();
        QCOMPARE(ExportKeuzes::laad(), k);
        const QJsonObject o = QJsonDocument::fromJson(*Voorkeuren::data(QLatin1String(ExportKeuzes::sleutel))).object();
        // All nine choices are stored, not just the three set above. That matters because loading
        // rejects a newer form that lacks a field.
        QCOMPARE(o.keys().size(), 9);
    }

    void tijden()
    {
        ExportKeuzes k;
        k.tijden = {};
        k.zetTijd(QStringLiteral("tc"), true);
        k.zetTijd(QStringLiteral("clock"), true);
        // The list has an order of its own, whatever the order of switching on: tc was added
        // first, yet clock comes first.
        QCOMPARE(k.tijden, (QStringList{"clock", "tc"}));
        // An unknown name is ignored, so what is left after removing clock is tc alone.
        k.zetTijd(QStringLiteral("onzin"), true);
        k.zetTijd(QStringLiteral("clock"), false);
        QCOMPARE(k.tijden, QStringList{"tc"});
    }

    void timecode_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("uit");
        QTest::newRow("gewoon") << "01:00:00:00" << "01:00:00:00";
        QTest::newRow("drop frame, een uurcijfer") << "1:00:00;00" << "1:00:00;00";
        QTest::newRow("buiten bereik mag") << "99:99:99:99" << "99:99:99:99";
        QTest::newRow("zonder frames") << "01:00:00" << "01:00:00:00";
        QTest::newRow("frame te kort") << "01:00:00:0" << "01:00:00:00";
        QTest::newRow("leeg") << "" << "01:00:00:00";
    }
    // Only the shape is judged, not the range: 99:99:99:99 passes, as do a single hour digit and a
    // semicolon before the frames. Anything else is replaced by 01:00:00:00.
    void timecode()
    {
        QFETCH(QString, in);
        QFETCH(QString, uit);
        ExportKeuzes k;
        k.tcStart = in;
        // The call corrects tcStart in place and returns true exactly when it had to, so it must
        // come before the comparison of the field.
        QCOMPARE(k.controleerTimecode(), in != uit);
        QCOMPARE(k.tcStart, uit);
    }

    void bestandsnaam_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("naam");
        QTest::newRow("txt") << "txt" << "quillarn-transcript.txt";
        QTest::newRow("srt") << "srt" << "quillarn-transcript.srt";
        QTest::newRow("json") << "json" << "quillarn-transcript.json";
        QTest::newRow("csv") << "csv" << "quillarn-transcript.csv";
        QTest::newRow("ptmarkers") << "ptmarkers" << "quillarn-ptmarkers.txt";
        QTest::newRow("onbekend") << "xml" << "quillarn-export.xml";
    }
    // Pro Tools markers get a txt extension under a name of their own; an unknown format becomes
    // the extension itself, behind a general name.
    void bestandsnaam()
    {
        QFETCH(QString, format);
        QFETCH(QString, naam);
        QCOMPARE(ExportKeuzes::bestandsnaam(format), naam);
    }

    void kanalen_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kanalen");
        QTest::newRow("alles") << "all" << QStringList{};
        QTest::newRow("chat") << "__chat__" << QStringList{};
        QTest::newRow("groep") << "g:7" << QStringList{"ch2", "ch5"};
        QTest::newRow("groep weg") << "g:8" << QStringList{};
        QTest::newRow("andere Mac") << "host:ch1" << QStringList{};
        QTest::newRow("kanaal") << "ch3" << QStringList{"ch3"};
    }
    void kanalen()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, kanalen);
        // The group also holds the chat and a channel of another computer. Both drop out, which
        // leaves ch2 and ch5; a group that no longer exists gives an empty list.
        const QList<ExportKeuzes::Groep> groepen = {{"7", {"ch2", "__chat__", "host:ch1", "ch5"}}};
        QCOMPARE(ExportKeuzes::gekozenKanalen(filter, groepen), kanalen);
    }

    void query_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("tijden");
        QTest::addColumn<bool>("alleenSel");
        QTest::addColumn<QString>("query");
        QTest::newRow("standaard") << "txt" << QStringList{"clock"} << false
                                   << "format=txt&time=clock&chat=1&channels=1&range=all&names=1";
        QTest::newRow("srt negeert tc") << "srt" << QStringList{"clock", "tc"} << false
                                        << "format=srt&time=rel&chat=1&channels=1&range=all&names=1";
        QTest::newRow("json met tc") << "json" << QStringList{"clock", "tc"} << false
                                     << "format=json&time=clock,tc&tc_start=01:00:00:00&fps=25&chat=1&channels=1&range=all&names=1";
        QTest::newRow("geen tijd") << "txt" << QStringList{} << false
                                   << "format=txt&time=none&chat=1&channels=1&range=all&names=1";
        QTest::newRow("selectie") << "csv" << QStringList{"rel"} << true
                                  << "format=csv&time=rel&chat=1&channels=1&channel=ch2&channel=ch5&range=all&names=1";
    }
    // Covers how choices affect one another: srt always asks for relative time, no chosen time
    // becomes "none", and tc_start with fps go along only when tc is really used.
    void query()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, tijden);
        QFETCH(bool, alleenSel);
        QFETCH(QString, query);
        ExportKeuzes k;
        k.format = format;
        k.tijden = tijden;
        k.alleenSel = alleenSel;
        // The two channels are passed in for every row, but only the row with alleenSel on may
        // turn them into channel items.
        QCOMPARE(alsQuery(k.queryItems({"ch2", "ch5"})), query);
    }

    // What goes over the wire, and the file written byte for byte as it came.
    void ptmarkersNaarDeMotor()
    {
        // No time is chosen here, yet the request must ask for tc: this format sets its own time,
        // with the start and fps that belong to it.
        ExportKeuzes k;
        k.format = QStringLiteral("ptmarkers");
        k.tcStart = QStringLiteral("01:00:00:00");
        const Export::Uitkomst u = haal(k.queryItems({}));
        QVERIFY(u.bytes);
        QCOMPARE(u.status, 200);
        const QJsonArray log = m_motor->verzoeken();
        // Relies on the log having been emptied before the test; the export must send exactly one
        // request.
        QCOMPARE(log.size(), 1);
        // The raw target as received: colons go over the wire as they are.
        QCOMPARE(log.at(0).toObject().value("target").toString(),
                 QStringLiteral("/export?format=ptmarkers&time=tc&tc_start=01:00:00:00&fps=25&chat=1&channels=1&range=all&names=1"));
        QTemporaryDir map;
        const QString pad = map.filePath(ExportKeuzes::bestandsnaam(k.format));
        QVERIFY(Export::schrijf(pad, *u.bytes));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares bytes and not text, so a changed line ending or encoding would show.
        QCOMPARE(f.readAll(), *u.bytes);
    }

    void eenPlusBlijftEenPlus()
    {
        ExportKeuzes k;
        k.bereik = QStringLiteral("a+b c");
        (void)haal(k.queryItems({}));
        // A bare plus in a query is commonly read as a space. It therefore has to arrive as %2B,
        // and the real space as %20, so that both survive.
        const QString doel = m_motor->verzoeken().at(0).toObject().value("target").toString();
        QVERIFY2(doel.contains(QStringLiteral("range=a%2Bb%20c")), qPrintable(doel));
    }

    void srtEnCsvZijnLeesbaar()
    {
        ExportKeuzes k;
        k.format = QStringLiteral("srt");
        const Export::Uitkomst srt = haal(k.queryItems({}));
        QVERIFY(srt.bytes);
        const auto blokken = leesSrt(QString::fromUtf8(*srt.bytes));
        QVERIFY(blokken);
        // One block for each of the two results seeded at the start, numbered from 1.
        QCOMPARE(blokken->size(), 2);
        QCOMPARE(blokken->at(1).nummer, 2);
        // Only the end is compared, which leaves room for a name or channel in front of the spoken
        // text.
        QVERIFY(blokken->at(0).tekst.endsWith(QStringLiteral("Licht 14 go")));

        k.format = QStringLiteral("csv");
        const Export::Uitkomst csv = haal(k.queryItems({}));
        QVERIFY(csv.bytes);
        const QList<QStringList> rijen = leesCsv(QString::fromUtf8(*csv.bytes));
        // A header row and two results. Row 2 is therefore the second result, and its third column
        // must give back the quotes and commas unchanged.
        QCOMPARE(rijen.size(), 3);
        QCOMPARE(rijen.at(2).size(), 3);
        QCOMPARE(rijen.at(2).at(2), QStringLiteral("Zeg \"stop\", dan, nu"));
    }

    void foutenWordenNietBewaard_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<int>("status");
        QTest::newRow("500") << QJsonObject{{"export_status", 500}} << 500;
        QTest::newRow("404") << QJsonObject{{"export_status", 404}} << 404;
    }
    void foutenWordenNietBewaard()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(int, status);
        QCOMPARE(m_motor->post(QStringLiteral("/_sim/set"), scenario).status, 200);
        const Export::Uitkomst u = haal(ExportKeuzes().queryItems({}));
        QCOMPARE(m_motor->post(QStringLiteral("/_sim/set"), QJsonObject{{"export_status", 200}}).status, 200);
        // An error answer may have a body, but it is not passed on as bytes, so a caller cannot
        // save it as an export; the status still tells what went wrong.
        QVERIFY(!u.bytes);
        QCOMPARE(u.status, status);
    }

    void geenMotor()
    {
        // Nothing is expected to listen on port 1, so the connection itself fails. The working
        // address is restored before the checks, for the tests that follow.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:1")));
        const Export::Uitkomst u = haal(ExportKeuzes().queryItems({}));
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        QVERIFY(!u.bytes);
        // Status 0 stands for no HTTP answer at all, as opposed to an error status from the
        // engine.
        QCOMPARE(u.status, 0);
    }

    void onschrijfbaarDoel()
    {
        QTemporaryDir map;
        // A folder where the file should go: nothing can replace it.
        const QString pad = map.filePath(QStringLiteral("bezet"));
        // The subfolder keeps the target from being empty, so it cannot simply be removed or
        // renamed over, and writing must report failure.
        QVERIFY(QDir().mkpath(pad + QStringLiteral("/binnen")));
        QVERIFY(!Export::schrijf(pad, "x"));
    }
};

QN_TEST_MAIN(TstExport)
} // namespace tst_export
#include "tst_export.moc"
