#include "core/MotorKlant.h"
#include "core/SchermOpslag.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "platform/Bundel.h"
#include "shell/app/Venster.h"
#include "state/SchermStaat.h"
#include "texts/TaalStaat.h"
#include "Web.h"

#include <QWebEngineView>

namespace tst_paginaopslag {

namespace {

using Opslag = QMap<QString, QString>;

// Texts that break a script built by pasting: quotes, escapes, line and
// paragraph separators, markup, a NUL, an unpaired surrogate.
Opslag lastigeTeksten()
{
    return {
        {QStringLiteral("qn_aanhaling"), QStringLiteral("a\"b'c`d\\e${f}")},
        {QStringLiteral("qn_regels"), QStringLiteral("een\ntwee\r\ndrie\u2028vier\u2029vijf")},
        {QStringLiteral("qn_opmaak"), QStringLiteral("</script><script>window.geraakt=1</script><!--")},
        {QStringLiteral("qn_json"), QStringLiteral("{\"a\":[1,\"</script>\"],\"b\":null}")},
        {QStringLiteral("qn_leeg"), QString()},
        {QStringLiteral("qn_tekens"), QStringLiteral("é 🎙 ") + QChar(0) + QStringLiteral(" nul ") + QChar(0xdc00)},
        {QStringLiteral("qn_\"');window.geraakt=1//\u2028</script>"), QStringLiteral("sleutel")},
    };
}

// The pairs as hex of their UTF-16 code units, so nothing on the way back
// (the page's answer is carried as UTF-8) can tidy a text up.
const char* const kAlsEenheden = R"JS(
(function (paren) {
  function h(s) {
    return [].map.call(s, function (c) { return ('000' + c.charCodeAt(0).toString(16)).slice(-4); }).join('');
  }
  return paren.map(function (p) { return h(p[0]) + ' ' + h(p[1]); }).join(',');
})
)JS";

Opslag leesEenheden(const QString& tekst)
{
    const auto uitHex = [](const QString& hex) {
        QString uit;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            uit += QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16)));
        return uit;
    };
    Opslag uit;
    for (const QString& paar : tekst.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype spatie = paar.indexOf(QLatin1Char(' '));
        uit.insert(uitHex(paar.left(spatie)), uitHex(paar.mid(spatie + 1)));
    }
    return uit;
}

// What the page's storage held before its own first script ran.
Opslag beginOpslag(QWebEnginePage* pagina)
{
    return leesEenheden(js(pagina, QString::fromUtf8(kAlsEenheden) + QStringLiteral("(window.beginOpslag)")).toString());
}

// What it holds now.
Opslag paginaOpslag(QWebEnginePage* pagina)
{
    return leesEenheden(js(pagina, QString::fromUtf8(kAlsEenheden)
                                       + QStringLiteral("((function () { var o = [];"
                                                        "  for (var i = 0; i < localStorage.length; i++)"
                                                        "    o.push([localStorage.key(i), localStorage.getItem(localStorage.key(i))]);"
                                                        "  return o; })())"))
                            .toString());
}

} // namespace

class TstPaginaOpslag : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandIn> m_motor;

    static void wachtOpWebscherm(Venster& v)
    {
        QTRY_VERIFY_WITH_TIMEOUT(v.webSchermGeladen(), webWacht);
        QTRY_VERIFY_WITH_TIMEOUT(js(v.webView()->page(), "typeof window.roepAlles").toString()
                                     == QLatin1String("function"),
                                 webWacht);
    }

    static void laadWeb(Venster& v)
    {
        v.show();
        v.toonWebView();
        v.motorKlaar();
        v.laadWebscherm();
        wachtOpWebscherm(v);
    }

    // A fresh native store holding exactly these keys.
    static void zetOpslag(const Opslag& opslag)
    {
        SchermOpslag::zetModusVoorTest(true);
        for (const QString& sleutel : SchermOpslag::laad().keys())
            SchermOpslag::zet(sleutel, std::nullopt);
        for (auto it = opslag.begin(); it != opslag.end(); ++it)
            SchermOpslag::zet(it.key(), it.value());
    }

private Q_SLOTS:
    void initTestCase()
    {
        Bundel::zetWortel(QStringLiteral(QN_TEST_STAGE));
        TaalStaat::gedeeld().zetUi("nl");
        m_motor = startWebMotor();
        QVERIFY(m_motor);
    }

    void cleanupTestCase()
    {
        stopWebMotor(m_motor);
    }

    // Native start screen: the page finds every qn_ key of the store, exactly
    // as stored, before its own first script runs; other keys stay out.
    void zaaienVoorHetLaden()
    {
        Opslag opslag = lastigeTeksten();
        opslag.insert(QStringLiteral("qn_uiLang"), QStringLiteral("nl"));
        opslag.insert(QStringLiteral("ander"), QStringLiteral("geen instelling"));
        opslag.insert(QStringLiteral("</script>"), QStringLiteral("x"));
        zetOpslag(opslag);

        Venster v(true, nullptr);
        laadWeb(v);
        const Opslag begin = beginOpslag(v.webView()->page());
        for (auto it = opslag.begin(); it != opslag.end(); ++it) {
            if (it.key().startsWith(QLatin1String("qn_"))) {
                QVERIFY2(begin.contains(it.key()), qPrintable(it.key()));
                QCOMPARE(begin.value(it.key()), it.value());
            } else {
                QVERIFY2(!begin.contains(it.key()), qPrintable(it.key()));
            }
        }
        QCOMPARE(js(v.webView()->page(), "String(window.geraakt)").toString(), QStringLiteral("undefined"));
    }

    // Every load is seeded from the store as it is then: a change made on the
    // native screen, while the web screen was away, is in the page when it comes back.
    void elkeLadingVersZaad()
    {
        zetOpslag({{QStringLiteral("qn_chatName"), QStringLiteral("oud")}});
        Venster v(true, nullptr);
        laadWeb(v);
        QCOMPARE(beginOpslag(v.webView()->page()).value("qn_chatName"), QStringLiteral("oud"));

        v.toonNatiefScherm();
        QVERIFY(v.natieveStaat());
        QTRY_VERIFY_WITH_TIMEOUT(!v.webSchermGeladen(), ruimeWacht);
        v.natieveStaat()->bewaar(QStringLiteral("qn_chatName"), QStringLiteral("nieuw\u2028</script>"));
        v.natieveStaat()->bewaar(QStringLiteral("qn_chatColor"), QStringLiteral("#ff0000"));
        v.wisselScherm();
        wachtOpWebscherm(v);
        const Opslag begin = beginOpslag(v.webView()->page());
        QCOMPARE(begin.value("qn_chatName"), QStringLiteral("nieuw\u2028</script>"));
        QCOMPARE(begin.value("qn_chatColor"), QStringLiteral("#ff0000"));
    }

    // Web start screen: the page's storage is the store of record, nothing is seeded.
    void geenZaadAlsHetWebschermBegint()
    {
        zetOpslag({{QStringLiteral("qn_nietGezaaid"), QStringLiteral("1")}});
        Venster v(false, nullptr);
        v.zaaiOpslag();
        laadWeb(v);
        QVERIFY(!beginOpslag(v.webView()->page()).contains("qn_nietGezaaid"));
        QVERIFY(!paginaOpslag(v.webView()->page()).contains("qn_nietGezaaid"));
    }

    // The web screen stays loaded behind the native one: each change goes
    // into the page at once, removals too, and only qn_ keys.
    void wijzigingBereiktGeladenPagina()
    {
        SchermOpslag::zetModusVoorTest(false);
        const auto terug = qScopeGuard([] {
            SchermOpslag::wisWachtend();
            SchermOpslag::zetModusVoorTest(true);
        });
        Venster v(false, nullptr);
        laadWeb(v);
        QWebEnginePage* pagina = v.webView()->page();
        js(pagina, "localStorage.setItem('qn_weg', 'x'); localStorage.setItem('ander', 'blijft');"
                   "window.dezeLading = true; 1");

        v.toonNatiefScherm();
        SchermStaat* staat = v.natieveStaat();
        QVERIFY(staat);
        QVERIFY(v.webSchermGeladen());
        staat->bewaar(QStringLiteral("qn_weg"), std::nullopt);
        staat->bewaar(QStringLiteral("ander"), std::nullopt);
        staat->bewaar(QStringLiteral("buiten"), QStringLiteral("x"));
        const Opslag lastig = lastigeTeksten();
        for (auto it = lastig.begin(); it != lastig.end(); ++it)
            staat->bewaar(it.key(), it.value());
        staat->bewaar(QStringLiteral("qn_laatste"), QStringLiteral("1"));

        // Scripts run in the order they were sent: once the last is in, all are.
        Opslag nu;
        QTRY_VERIFY_WITH_TIMEOUT((nu = paginaOpslag(pagina)).contains("qn_laatste"), ruimeWacht);
        for (auto it = lastig.begin(); it != lastig.end(); ++it) {
            QVERIFY2(nu.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(nu.value(it.key()), it.value());
        }
        QVERIFY(!nu.contains("qn_weg"));
        QCOMPARE(nu.value("ander"), QStringLiteral("blijft"));
        QVERIFY(!nu.contains("buiten"));
        QCOMPARE(js(pagina, "String(window.geraakt)").toString(), QStringLiteral("undefined"));
        // Written into the running page, not by loading it again.
        QCOMPARE(js(pagina, "String(window.dezeLading)").toString(), QStringLiteral("true"));
    }
};

QN_TEST_MAIN(TstPaginaOpslag)
} // namespace tst_paginaopslag
#include "tst_paginaopslag.moc"
