/*
 * Checks, with tables of input and expected output, how pairing with another computer is judged
 * and explained. lanVerbindUitslag turns a status and a body into a result, verbindFoutTekst turns
 * a failed result into a sentence for the user, and lanHandAdres turns a typed address into host
 * and port or refuses it. They are called directly, with no engine and no request. The advice rows
 * mostly build their result by hand with geweigerd(); the row without an answer takes it from
 * lanVerbindUitslag, so there the first two meet.
 */
#include "kit/TijdelijkThuis.h"
#include "peers/model/LanVerbind.h"
#include "peers/view/VerbindAdvies.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_verbind_advies {

namespace {

// Makes the result of an engine that answered and said no. The answer is taken by value, so
// setting "ok" to false, over one that may be there, leaves the caller's object alone.
LanVerbindUitslag geweigerd(QJsonObject antwoord)
{
    antwoord.insert(QStringLiteral("ok"), false);
    return {true, false, antwoord};
}

// The order counts: the sentences list these addresses as given, joined by a comma and a space.
const QStringList eigen{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.4")};

} // namespace

class TstVerbindAdvies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void advies_data()
    {
        QTest::addColumn<LanVerbindUitslag>("uitslag");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QStringList>("ips");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("nl");

        const QString studio = QStringLiteral("Studio");
        const QString daar = QStringLiteral("192.168.2.7:8765");
        QTest::newRow("different network names the own addresses")
            << geweigerd({{"code", "timeout"}, {"same_net", false}}) << studio << daar << eigen
            << "Studio (192.168.2.7) is on a different network than this computer (192.168.1.20, 10.0.0.4). Put both on the same Wi-Fi."
            << "Studio (192.168.2.7) zit op een ander netwerk dan deze computer (192.168.1.20, 10.0.0.4). Zet beide op hetzelfde wifi.";
        QTest::newRow("same_net true is the plain time-out")
            << geweigerd({{"code", "timeout"}, {"same_net", true}}) << studio << daar << eigen
            << "Studio does not respond. On Studio, allow incoming connections for Quillarn Chat in the firewall."
            << "Studio reageert niet. Sta op Studio inkomende verbindingen voor Quillarn Chat toe in de firewall.";
        // Here same_net is false as well, yet the text for te_snel stays: being on another network
        // does not explain that refusal.
        QTest::newRow("different network applies to three codes only")
            << geweigerd({{"code", "te_snel"}, {"same_net", false}}) << studio << daar << eigen
            << "Wait a moment and invite again." << "Even wachten en dan opnieuw uitnodigen.";
        // Without an address the parentheses after the name disappear altogether; those for the
        // own addresses stay and are empty.
        QTest::newRow("no own addresses leave the parentheses empty")
            << geweigerd({{"code", "no_route"}, {"same_net", false}}) << studio << QString() << QStringList()
            << "Studio is on a different network than this computer (). Put both on the same Wi-Fi."
            << "Studio zit op een ander netwerk dan deze computer (). Zet beide op hetzelfde wifi.";
        // A missing same_net does not count as false, so the code's own advice appears and not the
        // one about networks.
        QTest::newRow("no_route")
            << geweigerd({{"code", "no_route"}}) << studio << daar << eigen
            << "This computer cannot reach Studio. Check that this computer's firewall lets Quillarn Chat through. If that does not help, the Wi-Fi blocks traffic between devices, as a guest network does."
            << "Deze computer kan Studio niet bereiken. Controleer of de firewall van deze computer Quillarn Chat doorlaat. Helpt dat niet, dan blokkeert het wifi verkeer tussen apparaten, zoals bij een gastnetwerk.";
        QTest::newRow("tls_uit")
            << geweigerd({{"code", "tls_uit"}}) << studio << daar << eigen
            << "Not paired: Studio was paired with encryption, but encryption on this computer is not starting. Restart Quillarn Chat and try again."
            << "Niet gekoppeld: Studio was versleuteld gekoppeld, maar de versleuteling op deze computer start niet. Herstart Quillarn Chat en probeer het opnieuw.";
        // Both codes give the same sentence, so they share one row definition and differ only in
        // the row's name.
        for (const char* code : {"certificaat", "mismatch"})
            QTest::addRow("%s", code)
                << geweigerd({{"code", code}}) << studio << daar << eigen
                << "Not paired: Studio could not prove its identity. Someone on this network may be trying to listen in."
                << "Niet gekoppeld: Studio kon niet bewijzen wie hij is. Mogelijk probeert iemand op dit netwerk mee te luisteren.";
        // Unlike tls_uit, where encryption does not start on this computer, it is the other
        // computer that offers none here.
        QTest::newRow("downgrade")
            << geweigerd({{"code", "downgrade"}}) << studio << daar << eigen
            << "Not paired: Studio was paired with encryption but now offers none. Someone on this network may be trying to listen in."
            << "Niet gekoppeld: Studio was versleuteld gekoppeld maar biedt nu geen versleuteling. Mogelijk probeert iemand op dit netwerk mee te luisteren.";
        QTest::newRow("refused without a name uses the host")
            << geweigerd({{"code", "refused"}}) << QString() << QStringLiteral("10.0.0.9:8765") << eigen
            << "Quillarn Chat is not running on 10.0.0.9. Open the app there and try again."
            << "Quillarn Chat draait niet op 10.0.0.9. Open de app daar en probeer het opnieuw.";
        // Splitting at the first colon would leave only "[fe80". The host is what stands between
        // the brackets, shown without them.
        QTest::newRow("an IPv6 host is not cut at its colons")
            << geweigerd({{"code", "refused"}}) << QString() << QStringLiteral("[fe80::1]:8765") << eigen
            << "Quillarn Chat is not running on fe80::1. Open the app there and try again."
            << "Quillarn Chat draait niet op fe80::1. Open de app daar en probeer het opnieuw.";
        // With nothing to call the other computer by, a fixed phrase in the reader's language
        // takes the place of the name.
        QTest::newRow("neither name nor address")
            << geweigerd({{"code", "refused"}}) << QString() << QString() << eigen
            << "Quillarn Chat is not running on the other computer. Open the app there and try again."
            << "Quillarn Chat draait niet op de andere computer. Open de app daar en probeer het opnieuw.";
        // The engine's message is shown untranslated between the Unicode isolates U+2068 and
        // U+2069, which keep its writing direction from affecting the sentence around it. The %2
        // inside must come out as it went in.
        QTest::newRow("unknown code shows the engine's error")
            << geweigerd({{"code", "x"}, {"error", "disk %2 full"}}) << studio << daar << eigen
            << QString::fromUtf16(u"Failed: \"\u2068disk %2 full\u2069\" (the engine's message)")
            << QString::fromUtf16(u"Niet gelukt: \"\u2068disk %2 full\u2069\" (melding van de engine)");
        // A code that is a number matches none of the known texts, and with no error to quote the
        // sentence says so.
        QTest::newRow("unknown code without error")
            << geweigerd({{"code", 7}}) << studio << daar << eigen
            << "Failed: unknown error" << "Niet gelukt: onbekende fout";
        // Status 0 without a body means that nothing answered, which reads differently from an
        // engine that answered with a refusal.
        QTest::newRow("no answer at all")
            << lanVerbindUitslag(0, std::nullopt) << studio << daar << eigen
            << "Failed: the app is not responding" << "Niet gelukt: de app reageert niet";
        // With chained arg() calls, a %1 or %3 inside the name would be taken for a place to fill
        // by a later call. The name has to appear unchanged in both languages.
        QTest::newRow("a name with placeholders stays as typed")
            << geweigerd({{"code", "timeout"}, {"same_net", false}}) << QStringLiteral("A%3%1") << daar << eigen
            << "A%3%1 (192.168.2.7) is on a different network than this computer (192.168.1.20, 10.0.0.4). Put both on the same Wi-Fi."
            << "A%3%1 (192.168.2.7) zit op een ander netwerk dan deze computer (192.168.1.20, 10.0.0.4). Zet beide op hetzelfde wifi.";
    }
    void advies()
    {
        QFETCH(LanVerbindUitslag, uitslag);
        QFETCH(QString, naam);
        QFETCH(QString, adres);
        QFETCH(QStringList, ips);
        QFETCH(QString, en);
        QFETCH(QString, nl);
        QCOMPARE(verbindFoutTekst(uitslag, naam, adres, ips, QStringLiteral("en")), en);
        QCOMPARE(verbindFoutTekst(uitslag, naam, adres, ips, QStringLiteral("nl")), nl);
        // A further language without its translation file reads English.
        QCOMPARE(verbindFoutTekst(uitslag, naam, adres, ips, QStringLiteral("de")), en);
    }

    // Success takes a 2xx status and a body that raises no objection: no "ok" that is false and,
    // where "ok" is missing, no "error". A body that cannot be read as an object raises none
    // either, so it succeeds with an empty code.
    void uitslag_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gelukt");
        QTest::addColumn<QString>("code");
        QTest::newRow("2xx with a code") << 200 << QByteArray(R"({"ok":true,"code":"123456"})") << true << "123456";
        QTest::newRow("ok missing is accepted") << 200 << QByteArray(R"({"code":"123456"})") << true << "123456";
        QTest::newRow("ok false on 200") << 200 << QByteArray(R"({"ok":false,"code":"refused"})") << false << "refused";
        QTest::newRow("an error status keeps its code") << 409 << QByteArray(R"({"code":"te_snel"})") << false << "te_snel";
        // The status outweighs the body, so a 500 fails even when it says ok.
        QTest::newRow("an error status without ok is no yes") << 500 << QByteArray(R"({"ok":true})") << false << "";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << true << "";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << true << "";
        QTest::newRow("empty 2xx") << 204 << QByteArray() << true << "";
        QTest::newRow("200 giving a reason") << 200 << QByteArray(R"({"error":"busy","code":"te_snel"})") << false
                                             << "te_snel";
    }
    void uitslag()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, gelukt);
        QFETCH(QString, code);
        // The body is passed even when it is empty, which differs from the std::nullopt of the
        // advice row without an answer. That is why each row here counts as answered.
        const LanVerbindUitslag u = lanVerbindUitslag(status, body);
        QVERIFY(u.geantwoord);
        QCOMPARE(u.gelukt, gelukt);
        // A missing code reads as an empty string, which the rows without one expect.
        QCOMPARE(u.antwoord.value(QLatin1String("code")).toString(), code);
    }

    void handAdres_data()
    {
        QTest::addColumn<QString>("invoer");
        QTest::addColumn<QString>("verwacht"); // empty: refused before any request
        QTest::newRow("IPv4 gets the default port") << "127.0.0.2" << "127.0.0.2:8765";
        // Only white space on the outside goes, and a port that was typed is kept instead of the
        // default 8765.
        QTest::newRow("spaces around are dropped") << "  10.0.0.9:9000 " << "10.0.0.9:9000";
        QTest::newRow("host name") << "studio-b.local" << "studio-b.local:8765";
        QTest::newRow("bracketed IPv6 with port") << "[::1]:8765" << "[::1]:8765";
        QTest::newRow("bracketed IPv6 without port") << "[fe80::1]" << "[fe80::1]:8765";
        // Several colons without brackets cannot be split into host and port, so the whole text is
        // taken as the address and bracketed before the port is added.
        QTest::newRow("bare IPv6 is bracketed") << "::1" << "[::1]:8765";
        QTest::newRow("empty") << "" << "";
        // Ports run from 1 to 65535, so this row and the next lie just outside at either end.
        QTest::newRow("port 0") << "10.0.0.9:0" << "";
        QTest::newRow("port too high") << "10.0.0.9:65536" << "";
        // The port must be a number as a whole; it is not cut down to the leading 80.
        QTest::newRow("port not a number") << "10.0.0.9:80a" << "";
        // A colon with nothing after it is refused and does not get the default port.
        QTest::newRow("empty port") << "10.0.0.9:" << "";
        // This row and the four after it hold characters with a meaning of their own in a URL. The
        // input is refused as a whole; the part before the character is not used.
        QTest::newRow("a path") << "10.0.0.9/x" << "";
        QTest::newRow("user info") << "me@10.0.0.9" << "";
        QTest::newRow("query") << "10.0.0.9?a=1" << "";
        QTest::newRow("fragment") << "10.0.0.9#x" << "";
        QTest::newRow("percent") << "10.0.0.9%20" << "";
        QTest::newRow("inner space") << "10.0 .0.9" << "";
        QTest::newRow("unclosed bracket") << "[::1:8765" << "";
        // Brackets are for IPv6 only, even around a valid IPv4 address.
        QTest::newRow("bracketed IPv4") << "[10.0.0.9]:8765" << "";
        // After the closing bracket only the end or a colon with a port may follow.
        QTest::newRow("junk after the bracket") << "[::1]x8765" << "";
        QTest::newRow("not an IPv6 address") << "fe80::zz" << "";
    }
    void handAdres()
    {
        QFETCH(QString, invoer);
        QFETCH(QString, verwacht);
        // A refusal comes back without a value, which value_or turns into the empty string of the
        // table.
        QCOMPARE(lanHandAdres(invoer).value_or(QString()), verwacht);
    }
};

QN_TEST_MAIN(TstVerbindAdvies)

} // namespace tst_verbind_advies


#include "tst_verbind_advies.moc"
