/*
 * Checks the record of accepted terms, from comparing version strings, through reading and
 * extending the stored JSON list, to loading the terms text and finding its version. Before every
 * test row init() points the bundle root at the staged tree and deletes the application folder, so
 * a row starts without a record. Tests put raw bytes at Akkoord::pad() or call Akkoord::bewaar,
 * then look at the result through Akkoord::lees or in the file itself. The bundle root is global
 * state: DocumentBundel swaps it for a temporary tree and its destructor puts the staged one back.
 */
#include "kit/Pijp.h"
#include "kit/TijdelijkThuis.h"
#include "kit/VreemdBestand.h"
#include "onboarding/model/Akkoord.h"
#include "platform/Bundel.h"
#include "platform/Meld.h"

#include <QTest>

namespace tst_akkoord {

namespace {

// QVERIFY leaves only the function it stands in, so after a failed open the caller runs on with
// the failure already recorded. The data is on disk once this returns, because f closes as it goes
// out of scope.
void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    // QFile::open creates no folders, and init() has just removed the application folder.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// A file that can't be opened gives a null array, so a comparison with real content fails instead
// of stopping here.
QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives bare file names, so a caller has to put Meld::appMap() in front to open one. A folder that
// doesn't exist gives an empty list.
QStringList opzijGezet()
{
    return QDir(Meld::appMap()).entryList({QStringLiteral("akkoord.onleesbaar-*.json")}, QDir::Files);
}

// A bundle tree of the test's own holding only the given terms documents.
struct DocumentBundel {
    // Members are destroyed after the destructor body, so the root already points back at the
    // staged tree when this folder is deleted.
    QTemporaryDir map;
    // Null and empty differ here: a null array leaves the document out, while an empty one that
    // isn't null would create a file of zero bytes.
    DocumentBundel(const QByteArray& nl, const QByteArray& en)
    {
        // Has to come before Bundel::pad, so that the path below lands in the temporary tree and
        // not in the staged one.
        Bundel::zetWortel(map.path());
        const QString res = Bundel::pad(QStringLiteral("Contents/Resources"));
        QDir().mkpath(res);
        if (!nl.isNull())
            schrijfBestand(res + QStringLiteral("/EULA-NL.md"), nl);
        if (!en.isNull())
            schrijfBestand(res + QStringLiteral("/EULA.md"), en);
    }
    ~DocumentBundel() { Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE)); }
};

} // namespace

// Qt Test finds the tests through the slots that moc lists, and takes the rows for a slot from the
// one with the same name plus _data. With Q_OBJECT in a .cpp file, the .moc include at the end is
// required.
class TstAkkoord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        // Also clears files set aside by an earlier row, so opzijGezet() counts from zero.
        QDir(Meld::appMap()).removeRecursively();
    }

    void vergelijk_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("uitkomst");
        // Pieces compare as numbers: 9 is below 10, whereas text order would put "1.10" first.
        QTest::newRow("1.9 < 1.10") << "1.9" << "1.10" << -1;
        QTest::newRow("1.10 > 1.9") << "1.10" << "1.9" << 1;
        // A piece that one side lacks counts as 0, so 1.9 is read as 1.9.0.
        QTest::newRow("trailing zero") << "1.9" << "1.9.0" << 0;
        QTest::newRow("2 > 1.9") << "2" << "1.9" << 1;
        // A piece that isn't wholly a number becomes 0, with no use made of its leading digits:
        // this compares 1.0 with 1.9.
        QTest::newRow("9a counts as 0") << "1.9a" << "1.9" << -1;
        QTest::newRow("empty") << "" << "1.9" << -1;
        QTest::newRow("plus sign") << "+2" << "2" << 0;
        QTest::newRow("negative") << "-1" << "0" << -1;
        // Were the empty piece kept as 0, this would be 1.0.9 against 1.9 and give -1.
        QTest::newRow("empty pieces dropped") << "1..9" << "1.9" << 0;
        QTest::newRow("leading dot") << ".9" << "9" << 0;
        QTest::newRow("sign alone") << "1.-" << "1" << 0;
        // The space makes the second piece 0, so 1.0 equals 1. Read as 9 it would give 1.
        QTest::newRow("space in piece") << "1. 9" << "1" << 0;
        // Twenty nines don't fit in 64 bits, so the piece falls back to 0 instead of being capped
        // at the largest value.
        QTest::newRow("overflow counts as 0") << "1.99999999999999999999" << "1" << 0;
        // Neighbouring values at the top of the signed range: a comparison by way of double would
        // call them equal.
        QTest::newRow("largest 64-bit") << "9223372036854775807" << "9223372036854775806" << 1;
    }

    void vergelijk()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, uitkomst);
        QCOMPARE(Akkoord::vergelijk(a, b), uitkomst);
    }

    void nodigEnLees_data()
    {
        QTest::addColumn<QByteArray>("inhoud"); // null: no file
        QTest::addColumn<bool>("nodig");
        QTest::addColumn<int>("aantal");
        QTest::newRow("missing") << QByteArray() << true << 0;
        // Both entries are read, the one without a versie included, but 1.8 is below the required
        // 1.9 and the other has no version to offer.
        QTest::newRow("1.8 and no versie")
            << QByteArray(R"({"akkoorden":[{"versie":"1.8","datum":"x","app":"1"},{"datum":"x"}]})") << true << 2;
        // One entry that is high enough will do, wherever it stands and whatever lower ones come
        // before it.
        QTest::newRow("then 1.9")
            << QByteArray(R"({"akkoorden":[{"versie":"1.8"},{"datum":"x"},{"versie":"1.9"}]})") << false << 3;
        QTest::newRow("then 2.0")
            << QByteArray(R"({"akkoorden":[{"versie":"1.8"},{"datum":"x"},{"versie":"2.0"}]})") << false << 3;
        // One value of the wrong type makes the whole record unusable: the valid 1.9 beside it is
        // dropped too, so the count is 0 and not 1.
        QTest::newRow("numeric versie") << QByteArray(R"({"akkoorden":[{"versie":"1.9"},{"versie":2}]})") << true << 0;
        QTest::newRow("nested value")
            << QByteArray(R"({"akkoorden":[{"versie":"2.0","app":{"v":"1"}}]})") << true << 0;
        QTest::newRow("entry not an object") << QByteArray(R"({"akkoorden":[{"versie":"2.0"},"1.9"]})") << true << 0;
        QTest::newRow("list not an array") << QByteArray(R"({"akkoorden":{"versie":"2.0"}})") << true << 0;
        QTest::newRow("no list") << QByteArray(R"({"versie":"2.0"})") << true << 0;
        QTest::newRow("root is an array") << QByteArray(R"([{"versie":"2.0"}])") << true << 0;
        // The closing bracket and brace of the list and root are left out, so parsing fails
        // although the entry itself is complete.
        QTest::newRow("not JSON") << QByteArray(R"({"akkoorden":[{"versie":"2.0"})") << true << 0;
        QTest::newRow("empty list") << QByteArray(R"({"akkoorden":[]})") << true << 0;
    }

    void nodigEnLees()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(bool, nodig);
        QFETCH(int, aantal);
        if (!inhoud.isNull())
            schrijfBestand(Akkoord::pad(), inhoud);
        QCOMPARE(Akkoord::lees().size(), aantal);
        QCOMPARE(Akkoord::nodig(), nodig);
    }

    // A pipe in the record's place is left unopened: the terms are asked for again.
    void pijpIsGeenAkkoord()
    {
        QVERIFY(QDir().mkpath(Meld::appMap()));
        Pijp pijp(Akkoord::pad());
        QVERIFY(pijp.gemaakt());
        QCOMPARE(Akkoord::lees().size(), 0);
        QVERIFY(Akkoord::nodig());
        // Asked last, after lees() and nodig() have both had their chance. Opening a pipe for
        // reading normally blocks until a writer turns up, so a plain open could hang the program.
        QVERIFY(!pijp.geopend());
    }

    void bewaarNieuw_data()
    {
        QTest::addColumn<bool>("metInfo");
        QTest::newRow("app version") << true;
        QTest::newRow("no information file") << false;
    }

    void bewaarNieuw()
    {
        QFETCH(bool, metInfo);
        // Declared outside the if so that the folder exists for the whole test. The root keeps
        // pointing at it until the next init().
        QTemporaryDir leeg;
        if (!metInfo)
            Bundel::zetWortel(leeg.path());
        // The expected app version comes from the bundle's own information file. Without that file
        // the entry still gets written, with "?" as its app.
        const QString app = metInfo ? Bundel::info("CFBundleShortVersionString").toString() : QStringLiteral("?");
        QVERIFY(!app.isEmpty());

        // Taken in whole seconds because the stored time has no fraction: saved at 10.7 s it reads
        // back as 10, which would fall before a start time of 10.7.
        const qint64 voor = QDateTime::currentSecsSinceEpoch();
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        const qint64 na = QDateTime::currentSecsSinceEpoch();
        QVERIFY(!Akkoord::nodig());

        const QByteArray bytes = leesBestand(Akkoord::pad());
        QVERIFY2(bytes.startsWith("{\n    \"akkoorden\""), bytes.constData()); // indented
        // QJsonObject keeps its keys sorted, which gives this order in the file. The key list
        // compared below shows that all three are present.
        const qsizetype a = bytes.indexOf("\"app\""), d = bytes.indexOf("\"datum\""), v = bytes.indexOf("\"versie\"");
        QVERIFY2(a < d && d < v, bytes.constData());

        const QJsonArray lijst = QJsonDocument::fromJson(bytes).object().value("akkoorden").toArray();
        QCOMPARE(lijst.size(), 1);
        const QJsonObject regel = lijst.first().toObject();
        QCOMPARE(regel.keys(), QStringList({"app", "datum", "versie"}));
        QCOMPARE(regel.value("versie").toString(), QStringLiteral("1.9"));
        QCOMPARE(regel.value("app").toString(), app);
        const QString datum = regel.value("datum").toString();
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)").match(datum).hasMatch(), qPrintable(datum));
        // The trailing Z makes Qt read the text as UTC, so the result can be held against epoch
        // seconds in whatever time zone the test runs.
        const qint64 moment = QDateTime::fromString(datum, Qt::ISODate).toSecsSinceEpoch();
        QVERIFY(moment >= voor && moment <= na);
        // A missing record isn't an unusable one: nothing may be set aside on a first acceptance.
        QVERIFY(opzijGezet().isEmpty());
    }

    void bewaarZetOnbruikbaarOpzij_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        // Each row holds a record that lees() reads as zero entries, for a different reason: a
        // wrong type, nothing in the list, or no JSON at all.
        QTest::newRow("numeric versie") << QByteArray(R"({"akkoorden":[{"versie":2}]})");
        QTest::newRow("empty list") << QByteArray(R"({"akkoorden":[]})");
        QTest::newRow("not JSON") << QByteArray("garbage");
    }

    // bewaar() doesn't overwrite a record it can't use. It moves the old file to a name carrying
    // the time in epoch seconds and starts a new list with just the new entry.
    void bewaarZetOnbruikbaarOpzij()
    {
        QFETCH(QByteArray, inhoud);
        schrijfBestand(Akkoord::pad(), inhoud);
        const qint64 voor = QDateTime::currentSecsSinceEpoch();
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        const qint64 na = QDateTime::currentSecsSinceEpoch();

        const QStringList opzij = opzijGezet();
        QCOMPARE(opzij.size(), 1);
        const QRegularExpressionMatch m =
            QRegularExpression(R"(^akkoord\.onleesbaar-(\d+)\.json$)").match(opzij.first());
        QVERIFY2(m.hasMatch(), qPrintable(opzij.first()));
        QVERIFY(m.captured(1).toLongLong() >= voor && m.captured(1).toLongLong() <= na);
        // The old content has to survive byte for byte, even where it was never valid JSON.
        QCOMPARE(leesBestand(Meld::appMap() + "/" + opzij.first()), inhoud);

        const auto lijst = Akkoord::lees();
        QCOMPARE(lijst.size(), 1);
        QCOMPARE(lijst.first().value("versie"), QStringLiteral("1.9"));
    }

    void bewaarZelfdeVersieTweeKeer()
    {
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        const QByteArray eerst = leesBestand(Akkoord::pad());
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        // Saving a version already on record succeeds without changing the file, so the first
        // acceptance keeps its date.
        QCOMPARE(leesBestand(Akkoord::pad()), eerst);
        QCOMPARE(Akkoord::lees().size(), 1);
    }

    void bewaarZonderVersieTeltAlsLeeg()
    {
        // An entry without a version is on record as the empty version.
        const QByteArray inhoud = R"({"akkoorden":[{"datum":"d","app":"a"}]})";
        schrijfBestand(Akkoord::pad(), inhoud);
        // A null QString equals an empty one, so this version is found on record and the file
        // stays untouched. The 1.9 below isn't found and becomes the second entry.
        QVERIFY(Akkoord::bewaar(QString()));
        QCOMPARE(leesBestand(Akkoord::pad()), inhoud);
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        QCOMPARE(Akkoord::lees().size(), 2);
    }

    void bewaarOudereNaNieuwere()
    {
        // Text equality decides, not ordering; earlier entries stay as they were.
        schrijfBestand(Akkoord::pad(), R"({"akkoorden":[{"versie":"2.0","datum":"d","app":"a","extra":"e"}]})");
        // The 2.0 on record already satisfies nodig(), yet 1.9 is added after it because that
        // exact text isn't in the list.
        QVERIFY(Akkoord::bewaar(QStringLiteral("1.9")));
        const auto lijst = Akkoord::lees();
        QCOMPARE(lijst.size(), 2);
        // Keys that bewaar() doesn't write itself, such as extra, have to come through the rewrite
        // as well.
        const QMap<QString, QString> eerste{{"versie", "2.0"}, {"datum", "d"}, {"app", "a"}, {"extra", "e"}};
        QCOMPARE(lijst.at(0), eerste);
        QCOMPARE(lijst.at(1).value("versie"), QStringLiteral("1.9"));
        QVERIFY(opzijGezet().isEmpty());
    }

    void bewaarKanNietSchrijven()
    {
        // A file where the folder should be: nothing can be written.
        QDir().mkpath(QFileInfo(Meld::appMap()).absolutePath());
        schrijfBestand(Meld::appMap(), "in the way");
        QVERIFY(!Akkoord::bewaar(QStringLiteral("1.9")));
        // QDir::removeRecursively in init() doesn't delete a plain file, so this one would block
        // later tests if it stayed.
        QFile::remove(Meld::appMap());
    }

    void documentTekst_data()
    {
        QTest::addColumn<QByteArray>("nl"); // null: no such document
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("verwacht");
        // A comment may span lines and is cut out with nothing in its place: "Terms" and " apply"
        // join up, and the newline left at the end is trimmed.
        QTest::newRow("comments removed")
            << QByteArray() << QByteArray("<!-- over\ntwo lines -->Terms<!-- x --> apply\n<!--y-->") << "en"
            << "Terms apply";
        QTest::newRow("heading after blank lines")
            << QByteArray("\n\n## Nederlands\n\n\nTekst\n") << QByteArray() << "nl" << "Tekst";
        // Comments go first, then the language heading is looked for, so a heading counts as the
        // start even with a comment above it.
        QTest::newRow("heading behind a comment")
            << QByteArray() << QByteArray("<!-- note -->\n## English\nText") << "en" << "Text";
        QTest::newRow("heading further down stays")
            << QByteArray() << QByteArray("Intro\n\n## English\nRest") << "en" << "Intro\n\n## English\nRest";
        QTest::newRow("other heading at start stays")
            << QByteArray() << QByteArray("## Deutsch\nText") << "en" << "## Deutsch\nText";
        QTest::newRow("trimmed") << QByteArray() << QByteArray(" \n\t Text \n\n") << "en" << "Text";
        QTest::newRow("Dutch falls back to English") << QByteArray() << QByteArray("EN") << "nl" << "EN";
        QTest::newRow("German reads English") << QByteArray("NL") << QByteArray("EN") << "de" << "EN";
        QTest::newRow("code is case-sensitive") << QByteArray("NL") << QByteArray("EN") << "NL" << "EN";
        QTest::newRow("no document") << QByteArray() << QByteArray() << "nl" << "";
        // The bytes FF and FE never occur in UTF-8. A Dutch document that exists but can't be
        // decoded gives empty text, with no fallback to the English one.
        QTest::newRow("not UTF-8") << QByteArray("Tekst \xff\xfe") << QByteArray("EN") << "nl" << "";
    }

    void documentTekst()
    {
        QFETCH(QByteArray, nl);
        QFETCH(QByteArray, en);
        QFETCH(QString, taal);
        QFETCH(QString, verwacht);
        DocumentBundel bundel(nl, en);
        QCOMPARE(Akkoord::documentTekst(taal), verwacht);
    }

    // A terms document that is no regular file, or past the bound, reads as
    // none, as a missing one does; a pipe is never opened.
    void documentNietGelezen_data()
    {
        QTest::addColumn<VreemdBestand::Soort>("soort");
        QTest::newRow("a pipe") << VreemdBestand::Soort::pijp;
        QTest::newRow("a link to a device") << VreemdBestand::Soort::apparaat;
        QTest::newRow("past the bound") << VreemdBestand::Soort::teGroot;
    }

    void documentNietGelezen()
    {
        QFETCH(VreemdBestand::Soort, soort);
        // The English document is there too, so the empty result below shows that the fallback
        // applies to an absent Dutch file, not to one that is refused.
        DocumentBundel bundel(QByteArray("NL"), QByteArray("EN"));
        const QString pad = Bundel::pad(QStringLiteral("Contents/Resources/EULA-NL.md"));
        VreemdBestand vreemd(pad, soort, Akkoord::maxDocument, "## Nederlands\nTekst\n");
        QVERIFY(vreemd.gemaakt());
        QCOMPARE(Akkoord::documentTekst(QStringLiteral("nl")), QString());
        QVERIFY(!vreemd.pijpGeopend());
    }

    void versie_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("Dutch") << "Tekst\n\nVersie 2.0\n" << "2.0";
        QTest::newRow("three parts") << "Version 2.0.1 of the terms" << "2.0.1";
        // Only the capitalised word counts. Without a match the answer is 1.9, the same version
        // nodig() asks for.
        QTest::newRow("lower case") << "version 2.0" << "1.9";
        QTest::newRow("none") << "Terms without a version" << "1.9";
        QTest::newRow("empty") << "" << "1.9";
        // A version found in the text is returned as it stands, not raised to the required one.
        QTest::newRow("lower than required") << "Version 1.8" << "1.8";
        QTest::newRow("first one counts") << "Versie 2.1, replacing Version 2.0" << "2.1";
    }

    void versie()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, verwacht);
        QCOMPARE(Akkoord::versie(tekst), verwacht);
    }

    void gestageerdeDocumenten_data()
    {
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("kop");
        QTest::newRow("nl") << "nl" << "# Quillarn Chat — Gebruiksvoorwaarden" << "## Nederlands";
        QTest::newRow("en") << "en" << "# Quillarn Chat — Terms of use" << "## English";
    }

    void gestageerdeDocumenten()
    {
        QFETCH(QString, taal);
        QFETCH(QString, titel);
        QFETCH(QString, kop);
        const QString tekst = Akkoord::documentTekst(taal);
        QVERIFY2(tekst.startsWith(titel), qPrintable(tekst.left(80)));
        // The language heading stands at the start of the file and is stripped, which is why the
        // text begins with the title.
        QVERIFY(!tekst.contains(kop));
        // Tied to the staged documents: when their version goes up, this value has to follow.
        QCOMPARE(Akkoord::versie(tekst), QStringLiteral("1.9"));
    }
};

QN_TEST_MAIN(TstAkkoord)
} // namespace tst_akkoord
#include "tst_akkoord.moc"
