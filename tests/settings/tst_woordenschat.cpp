// The vocabulary: the suspicion test, adding and removing, import (split, strict
// UTF-8, limits) and export, and what the engine is sent.
#include "core/MotorKlant.h"
#include "kit/Pijp.h"
#include "kit/StandIn.h"
#include "kit/Stil.h"
#include "kit/TijdelijkThuis.h"
#include "core/InstelSchrijver.h"
#include "core/MotorStaat.h"
#include "settings/model/Woordenschat.h"
#include "settings/model/WoordenOverzicht.h"
#include "settings/model/WoordenschatStaat.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace tst_woordenschat {

namespace {

using Reden = Woordenschat::Reden;
using Uitslag = WoordenschatStaat::Import::Uitslag;

// Records each write in order instead of storing it, so a test can check both the exact text
// handed over and that no write took place. The optional is kept as it came, which keeps "no
// value" distinct from an empty string.
struct NepBewaarder : Bewaarder {
    QList<std::pair<QString, std::optional<QString>>> geschreven;
    void bewaar(const QString& k, const std::optional<QString>& w) override { geschreven.append({k, w}); }
};

// Members are built in the order they are declared and destroyed in reverse. motor needs tijden,
// and staat needs motor, bewaarder and schrijver, so staat has to stay last. Each test function or
// data row makes its own, so no words or recorded writes carry over.
struct Opstelling {
    SchermTijden tijden;
    MotorStaat motor{tijden};
    NepBewaarder bewaarder;
    InstelSchrijver schrijver;
    WoordenschatStaat staat{motor, bewaarder, schrijver};
};

} // namespace

class TstWoordenschat : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    QTemporaryDir m_map;

    // Writes the bytes unchanged, so a test can hand over invalid UTF-8 or bare carriage returns.
    // Gives an empty path if the file can't be opened or is written short. The QFile closes on
    // return, which flushes the content before the import reads it.
    QString bestand(const QByteArray& inhoud)
    {
        // Counts on over all calls, so every row gets a file of its own and never reads what an
        // earlier row left in the shared directory.
        static int n = 0;
        const QString pad = m_map.filePath(QStringLiteral("import-%1.txt").arg(++n));
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size())
            return {};
        return pad;
    }

    // The vocab bodies the engine received since the last clear.
    QList<QJsonArray> vocabVerzoeken()
    {
        // The log holds each body as a string of JSON, hence the second parse. A /vocab request
        // whose body lacks the array still yields an empty entry, so the size of the result
        // remains the number of requests.
        QList<QJsonArray> uit;
        for (const QJsonValue& v : m_motor->verzoeken())
            if (v.toObject().value("path").toString() == QLatin1String("/vocab"))
                uit << QJsonDocument::fromJson(v.toObject().value("body").toString().toUtf8())
                           .object()
                           .value("vocab")
                           .toArray();
        return uit;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_map.isValid());
        m_motor = std::make_unique<StandIn>();
        QVERIFY(m_motor->start());
        // The port is read after start(), and the base URL is set for the whole process, which is
        // why cleanupTestCase puts it back to empty.
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }
    void init() { QVERIFY(m_motor->wisVerzoeken()); }
    // A request still on its way would land in the next function's log.
    void cleanup() { QVERIFY(wachtTotStil()); }
    void cleanupTestCase() { zetMotorBasisURL({}); }

    void verdacht_data()
    {
        QTest::addColumn<QString>("woord");
        QTest::addColumn<std::optional<Reden>>("reden");
        // An empty optional means the word is not suspicious. A word can meet several conditions
        // at once, so many rows below also fix which reason wins.
        const std::optional<Reden> geen;
        QTest::newRow("empty") << "" << geen;
        QTest::newRow("only white space") << " \n\t" << geen;
        QTest::newRow("spaces around") << " Anna " << geen;
        QTest::newRow("28 units") << "Supercalifragilisticexpialid" << geen;
        QTest::newRow("29 units") << "Supercalifragilisticexpialido" << std::optional(Reden::ergLang);
        // One a, 26 times k and an emoji: 28 characters, but 29 UTF-16 units, one over the limit.
        // The word also has a long run and a strange character, so the row shows that length is
        // judged before both.
        QTest::newRow("an emoji counts 2 units") << QString(27, 'k').replace(0, 1, "a") + QString::fromUtf8("😀")
                                                 << std::optional(Reden::ergLang);
        QTest::newRow("aaaa: repeat before vowels") << "aaaa" << std::optional(Reden::herhaling);
        QTest::newRow("1111: repeat before letters") << "1111" << std::optional(Reden::herhaling);
        // Four equal characters make a run and three do not: "...." is a repeat, while "..." falls
        // through to the check for letters.
        QTest::newRow("four full stops") << "...." << std::optional(Reden::herhaling);
        QTest::newRow("three full stops") << "..." << std::optional(Reden::geenLetters);
        QTest::newRow("Aaaa: case breaks the run") << "Aaaa" << geen;
        QTest::newRow("Jean-Luc") << "Jean-Luc" << geen;
        QTest::newRow("O'Brien") << "O'Brien" << geen;
        QTest::newRow("rock’n’roll") << QString::fromUtf8("rock’n’roll") << geen;
        QTest::newRow("St. Louis") << "St. Louis" << geen;
        QTest::newRow("AT&T") << "AT&T" << std::optional(Reden::vreemdeTekens);
        QTest::newRow("item#2") << "item#2" << std::optional(Reden::vreemdeTekens);
        // Unicode counts these as digits, yet they are reported as strange characters, so a
        // general digit test such as QChar::isDigit would be too wide here.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("ab\u0661\u0662") << std::optional(Reden::vreemdeTekens);
        QTest::newRow("emoji is not a surrogate pair of oddities")
            << QString::fromUtf8("Anna😀") << std::optional(Reden::vreemdeTekens);
        // Each letter takes two UTF-16 units. Judged unit by unit, the surrogates would not be
        // letters, so the check has to work on whole code points.
        QTest::newRow("CJK extension B letter") << QString::fromUtf8("\U00020000\U00020001") << geen;
        QTest::newRow("2024") << "2024" << std::optional(Reden::geenLetters);
        // Digits must outnumber letters: B52 has two against one and is reported, MP3 has one
        // against two, and 3D with one against one still passes.
        QTest::newRow("B52") << "B52" << std::optional(Reden::vooralCijfers);
        QTest::newRow("MP3") << "MP3" << geen;
        QTest::newRow("3D") << "3D" << geen;
        // The vowel check starts at five letters: Crwth has exactly five, Ngwx below has four and
        // passes. Mc Dnlds has seven without a vowel, but the space exempts it.
        QTest::newRow("Crwth") << "Crwth" << std::optional(Reden::geenKlinkers);
        QTest::newRow("Rhythm: y is a vowel") << "Rhythm" << geen;
        QTest::newRow("Ngwx: only 4 letters") << "Ngwx" << geen;
        QTest::newRow("Mc Dnlds: the space") << "Mc Dnlds" << geen;
        // The Cyrillic о and а do not count as vowels, so an ordinary Russian word of six letters
        // is reported.
        QTest::newRow("Cyrillic") << QString::fromUtf8("Москва") << std::optional(Reden::geenKlinkers);
        // The combining mark must neither count as a strange character nor hide the u beneath it,
        // which is the only vowel in the word.
        QTest::newRow("combining accent") << QString::fromUtf8("Bru\u0308nnhld") << geen;
        QTest::newRow("upper-case vowel") << QString::fromUtf8("STRÖMBRG") << geen;
    }

    void verdacht()
    {
        QFETCH(QString, woord);
        QFETCH(std::optional<Reden>, reden);
        QCOMPARE(Woordenschat::verdachtReden(woord), reden);
    }

    // The page's list: a word twice shows once (case counts), the search is
    // trimmed and ignores case, and the filter keeps the suspicious words.
    void overzicht_data()
    {
        QTest::addColumn<bool>("alleenVerdacht");
        QTest::addColumn<QString>("zoek");
        QTest::addColumn<QStringList>("getoond");
        QTest::newRow("everything") << false << "" << QStringList{"Anna", "Crwth", "anna", "B52"};
        QTest::newRow("suspicious only") << true << "" << QStringList{"Crwth", "B52"};
        QTest::newRow("query trimmed, any case") << false << " ANN\t" << QStringList{"Anna", "anna"};
        QTest::newRow("query and filter") << true << "b5" << QStringList{"B52"};
        // Two words match the query, but neither is suspicious: query and filter must both hold.
        QTest::newRow("nothing matches") << true << "anna" << QStringList{};
    }

    void overzicht()
    {
        QFETCH(bool, alleenVerdacht);
        QFETCH(QString, zoek);
        QFETCH(QStringList, getoond);
        WoordenOverzicht o;
        QVERIFY(o.zet({"Anna", "Crwth", "anna", "Anna", "B52"}));
        // zet tells whether the list changed, so the same words a second time give false.
        QVERIFY(!o.zet({"Anna", "Crwth", "anna", "Anna", "B52"}));
        // Counted over the whole list, so it stays 2 in every row whatever the filter or query.
        QCOMPARE(o.aantalVerdacht(), 2);
        QStringList uit;
        for (const WoordenOverzicht::Woord& w : o.uniek(o.plekken(alleenVerdacht, zoek)))
            uit << w.tekst;
        QCOMPARE(uit, getoond);
    }

    void toevoegen_data()
    {
        QTest::addColumn<QStringList>("begin");
        QTest::addColumn<QStringList>("woorden");
        QTest::addColumn<QStringList>("daarna"); // empty: nothing stored or sent
        QTest::newRow("known in another case") << QStringList{"anna"} << QStringList{"Anna"} << QStringList{};
        // BAR is already there, so Bar is dropped and the stored spelling stays. Of Foo and foo
        // the first one wins, and the blank adds nothing.
        QTest::newRow("first occurrence's case, blanks skipped")
            << QStringList{"BAR"} << QStringList{"Foo", "foo", "  ", "Bar"} << QStringList{"BAR", "Foo"};
        QTest::newRow("trimmed") << QStringList{} << QStringList{" New York "} << QStringList{"New York"};
        // The two differ in case as well as in how the é is encoded, so the comparison has to
        // level both.
        QTest::newRow("composed equals decomposed")
            << QStringList{QString::fromUtf8("Caf\u00e9")} << QStringList{QString::fromUtf8("cafe\u0301")}
            << QStringList{};
    }

    void toevoegen()
    {
        QFETCH(QStringList, begin);
        QFETCH(QStringList, woorden);
        QFETCH(QStringList, daarna);
        Opstelling o;
        o.motor.zetVocab(begin);
        o.staat.voegToe(woorden);
        // Requests are sent asynchronously; without this wait "nothing sent" would pass simply
        // because nothing had arrived yet.
        QVERIFY(wachtTotStil());
        if (daarna.isEmpty()) {
            QCOMPARE(o.motor.vocab.ongevolgd(), begin);
            QVERIFY(o.bewaarder.geschreven.isEmpty());
            QVERIFY(vocabVerzoeken().isEmpty());
            return;
        }
        QCOMPARE(o.motor.vocab.ongevolgd(), daarna);
        // value(0) gives a default pair when nothing was written, so a missing write fails the
        // comparison instead of reading out of range.
        QCOMPARE(o.bewaarder.geschreven.value(0).second,
                 std::optional(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(daarna)).toJson(QJsonDocument::Compact))));
        // The engine gets the whole new list in a single request, not just the added words.
        QCOMPARE(vocabVerzoeken(), QList<QJsonArray>{QJsonArray::fromStringList(daarna)});
    }

    // What came of each write of the list is the model's own, by the write's number.
    void uitkomstPerSchrijven()
    {
        Opstelling o;
        QVERIFY(!o.staat.uitkomst.ongevolgd());
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{{"/vocab", 500}}}}).status, 200);
        o.staat.voegToe({"Anna"});
        // Taken right after the call, before the answer comes in, so the outcome can be matched to
        // this write.
        const quint64 eerste = o.staat.laatsteSchrijven();
        QTRY_VERIFY(o.staat.uitkomst.ongevolgd());
        QCOMPARE(*o.staat.uitkomst.ongevolgd(), (WoordenschatStaat::Uitkomst{eerste, MotorUitslag::geweigerd}));
        QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", QJsonObject{}}}).status, 200);
        o.staat.voegToe({"Bob"});
        QVERIFY(o.staat.laatsteSchrijven() != eerste);
        // Compares the number as well as the result: waiting for just any outcome could be met by
        // the one left from the first write.
        QTRY_COMPARE(o.staat.uitkomst.ongevolgd(),
                     std::optional(WoordenschatStaat::Uitkomst{o.staat.laatsteSchrijven(), MotorUitslag::genomen}));
    }

    void verwijderen()
    {
        Opstelling o;
        o.motor.zetVocab(QStringList{"Anna", "anna", "Anna", "a/b"});
        // Removal is exact in case and takes every copy: both Annas go, anna stays. The refused
        // ANNA further down must not cause a second request.
        QVERIFY(o.staat.verwijder("Anna"));
        QCOMPARE(o.motor.vocab.ongevolgd(), (QStringList{"anna", "a/b"}));
        // Compact, slashes as they are.
        QCOMPARE(o.bewaarder.geschreven.value(0).second, std::optional<QString>(R"(["anna","a/b"])"));
        QVERIFY(!o.staat.verwijder("ANNA"));
        QVERIFY(wachtTotStil());
        QCOMPARE(vocabVerzoeken(), (QList<QJsonArray>{QJsonArray{"anna", "a/b"}}));
    }

    void importeren_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QStringList>("begin");
        QTest::addColumn<Uitslag>("uitslag");
        QTest::addColumn<int>("overgeslagen");
        QTest::addColumn<QStringList>("daarna");
        // The comma and line end after Dirk leave empty pieces. These are dropped silently and do
        // not count as skipped.
        QTest::newRow("lines, semicolons, commas")
            << QByteArray("Anna\nBob; Carla\nDirk,\n") << QStringList{} << Uitslag::toegevoegd << 0
            << QStringList{"Anna", "Bob", "Carla", "Dirk"};
        QTest::newRow("Windows line ends, a phrase kept whole")
            << QByteArray("Anna\r\nNew York\r\n") << QStringList{} << Uitslag::toegevoegd << 0
            << QStringList{"Anna", "New York"};
        QTest::newRow("Foo and foo: once") << QByteArray("Foo\nfoo\n") << QStringList{"bar"} << Uitslag::toegevoegd
                                           << 0 << QStringList{"bar", "Foo"};
        // The literal is in two parts because a hex escape runs on as long as hex digits follow,
        // and the A of Anna is one.
        QTest::newRow("a byte-order mark is no part of the first word")
            << QByteArray("\xEF\xBB\xBF" "Anna") << QStringList{} << Uitslag::toegevoegd << 0 << QStringList{"Anna"};
        QTest::newRow("only separators") << QByteArray(" ,;\r\n ; ") << QStringList{"x"} << Uitslag::geenWoorden << 0
                                         << QStringList{"x"};
        QTest::newRow("all known") << QByteArray("ANNA") << QStringList{"anna"} << Uitslag::geenNieuwe << 0
                                   << QStringList{"anna"};
        QTest::newRow("Latin-1 is not UTF-8") << QByteArray("Jos\xe9\n") << QStringList{"x"} << Uitslag::onleesbaar
                                              << 0 << QStringList{"x"};
        // 0xE9 opens a three-byte sequence. Here no wrong byte follows it, the input just stops,
        // so a decoder that waits for more reports no error unless the end is checked too.
        QTest::newRow("a cut-off sequence at the very end") << QByteArray("Jos\xe9") << QStringList{"x"}
                                                            << Uitslag::onleesbaar << 0 << QStringList{"x"};
        // The two skipped pieces are the one with \x01 and the one of 101 units. A tab inside a
        // word is allowed and kept.
        QTest::newRow("control characters and overlong pieces skipped")
            << (QByteArray("ok\nbad\x01word\ntab\tin\n") + QByteArray(101, 'w')) << QStringList{}
            << Uitslag::toegevoegd << 2 << QStringList{"ok", "tab\tin"};
        // The vocabulary takes up to 100 units, while the suspicion test already objects above 28:
        // a suspicious word is marked, not refused.
        QTest::newRow("100 units is still a word") << QByteArray(100, 'w') << QStringList{} << Uitslag::toegevoegd << 0
                                                   << QStringList{QString(100, 'w')};
        QTest::newRow("only skipped pieces") << QByteArray("a\x07") << QStringList{} << Uitslag::geenWoorden << 1
                                             << QStringList{};
    }

    void importeren()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QStringList, begin);
        QFETCH(Uitslag, uitslag);
        QFETCH(int, overgeslagen);
        QFETCH(QStringList, daarna);
        Opstelling o;
        o.motor.zetVocab(begin);
        const auto im = o.staat.importeer(bestand(inhoud));
        QCOMPARE(im.uitslag, uitslag);
        QCOMPARE(im.overgeslagen, overgeslagen);
        // Where an import is refused, daarna equals begin, so this also demands a count of zero.
        QCOMPARE(im.toegevoegd, int(daarna.size() - begin.size()));
        QCOMPARE(o.motor.vocab.ongevolgd(), daarna);
    }

    // A wrong file must not flood the list, the store and the engine.
    void grootImportWordtGeweigerd()
    {
        Opstelling o;
        QByteArray groot;
        for (int i = 0; groot.size() < 5 * 1024 * 1024; ++i)
            groot += "woord" + QByteArray::number(i) + '\n';
        const auto im = o.staat.importeer(bestand(groot));
        QCOMPARE(im.uitslag, Uitslag::teGroot);
        QVERIFY(o.motor.vocab.ongevolgd().isEmpty());
        QVERIFY(o.bewaarder.geschreven.isEmpty());
        QVERIFY(wachtTotStil());
        QVERIFY(vocabVerzoeken().isEmpty());
    }

    // A pipe named like a word list would hold the window until something writes to it.
    void pijpWordtNietGeopend()
    {
        Pijp pijp(m_map.filePath("woorden.txt"));
        QVERIFY(pijp.gemaakt());
        Opstelling o;
        o.motor.zetVocab(QStringList{"x"});
        const auto im = o.staat.importeer(m_map.filePath("woorden.txt"));
        QCOMPARE(im.uitslag, Uitslag::onleesbaar);
        QCOMPARE(o.motor.vocab.ongevolgd(), QStringList{"x"});
        // The result alone could also come from a failed read after opening, so the pipe itself is
        // asked.
        QVERIFY(!pijp.geopend());
    }

    // One bound for the list however it fills: an import into a list that
    // holds words already adds only what fits, and counts the rest.
    void importIsBegrensd_data()
    {
        constexpr int max = WoordenschatStaat::maxWoorden;
        QTest::addColumn<int>("al");
        QTest::addColumn<int>("inBestand");
        QTest::addColumn<int>("toegevoegd");
        QTest::addColumn<int>("weggelaten");
        QTest::addColumn<Uitslag>("uitslag");
        QTest::newRow("an empty list, a file with more") << 0 << max + 5 << max << 5 << Uitslag::toegevoegd;
        // Room for max - 30 words remains, so of the max words in the file the last 30 are left
        // out.
        QTest::newRow("30 words already, a full file") << 30 << max << max - 30 << 30 << Uitslag::toegevoegd;
        QTest::newRow("a full list takes none") << max << 3 << 0 << 3 << Uitslag::vol;
    }

    void importIsBegrensd()
    {
        QFETCH(int, al);
        QFETCH(int, inBestand);
        QFETCH(int, toegevoegd);
        QFETCH(int, weggelaten);
        QFETCH(Uitslag, uitslag);
        Opstelling o;
        QStringList begin;
        // Existing words start with "al" and imported ones with "naam", so no duplicate can
        // disturb the counts.
        for (int i = 0; i < al; ++i)
            begin << QStringLiteral("al%1").arg(i);
        o.motor.zetVocab(begin);
        QByteArray veel;
        for (int i = 0; i < inBestand; ++i)
            veel += "naam" + QByteArray::number(i) + '\n';
        const auto im = o.staat.importeer(bestand(veel));
        QCOMPARE(im.uitslag, uitslag);
        QCOMPARE(im.toegevoegd, toegevoegd);
        QCOMPARE(im.weggelaten, weggelaten);
        // Words left out for lack of room are counted apart from pieces that are no valid word.
        QCOMPARE(im.overgeslagen, 0);
        QCOMPARE(o.motor.vocab.ongevolgd().size(), al + toegevoegd);
        QVERIFY(o.motor.vocab.ongevolgd().size() <= WoordenschatStaat::maxWoorden);
        // The words are taken in file order: with n added, the last in the list is number n - 1.
        if (toegevoegd > 0)
            QCOMPARE(o.motor.vocab.ongevolgd().last(), QStringLiteral("naam%1").arg(toegevoegd - 1));
        // A word typed into a full list is not taken either.
        QCOMPARE(o.staat.voegToe({QStringLiteral("Zed")}), al + toegevoegd < WoordenschatStaat::maxWoorden ? 1 : 0);
        QVERIFY(o.motor.vocab.ongevolgd().size() <= WoordenschatStaat::maxWoorden);
        // One request with the whole list, not one per word.
        QVERIFY(wachtTotStil());
        // Where the list was full from the start, neither the import nor the typed word may send
        // anything.
        QCOMPARE(vocabVerzoeken().size(), toegevoegd > 0 ? 1 : 0);
    }

    void exporteren()
    {
        Opstelling o;
        QCOMPARE(WoordenschatStaat::exportTekst({}), QString());
        o.motor.zetVocab(QStringList{"Anna", QString::fromUtf8("Zoë")});
        // This path becomes a regular file, so the last check, which uses it as a directory, fails
        // whatever the user's rights are.
        const QString pad = m_map.filePath("woordenschat.txt");
        QVERIFY(o.staat.exporteer(pad));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // UTF-8 without a byte-order mark, and a line end after the last word too.
        QCOMPARE(f.readAll(), QByteArray("Anna\nZo\xc3\xab\n"));
        // A place that cannot be written is reported, not dropped.
        QVERIFY(!o.staat.exporteer(pad + "/onder-een-bestand/woordenschat.txt"));
    }
};

QN_TEST_MAIN(TstWoordenschat)
} // namespace tst_woordenschat
#include "tst_woordenschat.moc"
