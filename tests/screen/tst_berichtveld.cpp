// The chat field against the stand-in engine: what it sends, when, in which
// order, and what happens to a message the engine did not take.
#include "controls/view/InvoerVeld.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/Standplaats.h"
#include "kit/TijdelijkThuis.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "look/Voorlezen.h"
#include "controls/view/Knop.h"
#include "controls/view/KruisKnop.h"
#include "controls/view/WebScroll.h"
#include "screen/view/Berichtveld.h"
#include "screen/view/OnverzondenLijst.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QTcpServer>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace tst_berichtveld {

class TstBerichtveld : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    int m_merk = 0;
    std::unique_ptr<SchermStaat> m_s;
    std::unique_ptr<QWidget> m_venster;
    Berichtveld* m_veld = nullptr;
    OnverzondenLijst* m_lijst = nullptr;
    QDateTime m_begin = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    QDateTime m_klok;

    void op(qint64 ms) { m_klok = m_begin.addMSecs(ms); }

    // The chat requests the engine has seen, as "path body".
    QStringList chatVerzoeken()
    {
        QStringList uit;
        for (const QJsonValue v : m_motor->verzoeken()) {
            const QJsonObject r = v.toObject();
            const QString pad = r.value("path").toString();
            if (pad.startsWith("/lan/chat"))
                uit << pad.mid(1) + " " + r.value("body").toString();
        }
        return uit;
    }

    // Every request sent before is in the log once this marker is: the client sends in order.
    bool merkBinnen()
    {
        const QString merk = QStringLiteral("merk-%1").arg(++m_merk);
        motorPost(QStringLiteral("open_settings"), QJsonObject{{"pane", merk}});
        return QTest::qWaitFor(
            [&] {
                for (const QJsonValue v : m_motor->verzoeken())
                    if (v.toObject().value("body").toString().contains(merk))
                        return true;
                return false;
            },
            ruimeWacht);
    }

    // Waits for exactly this list; every request before the next step is in, so the order is the field's.
    bool zagPrecies(const QStringList& verwacht)
    {
        (void)QTest::qWaitFor([&] { return chatVerzoeken().size() >= verwacht.size(); }, ruimeWacht);
        const QStringList gezien = chatVerzoeken();
        if (gezien != verwacht)
            qWarning().noquote() << "seen:" << gezien << "expected:" << verwacht;
        return gezien == verwacht;
    }

    void typ(const QString& tekens)
    {
        QTest::keyClicks(m_veld->veld(), tekens);
    }

    void wis()
    {
        m_veld->veld()->selectAll();
        QTest::keyClick(m_veld->veld(), Qt::Key_Backspace);
    }

    static QString typt(bool aan) { return QStringLiteral("lan/chat_typing {\"active\":%1}").arg(aan ? "true" : "false"); }
    static QString bericht(const QString& tekst)
    {
        return "lan/chat " + QString::fromUtf8(QJsonDocument(QJsonObject{{"text", tekst}}).toJson(QJsonDocument::Compact));
    }

    void zetChatStatus(int status) { QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"chat_status", status}}).status, 200); }

private Q_SLOTS:
    void initTestCase()
    {
        m_motor = std::make_unique<StandIn>();
        m_motor->zetScenario({{"load_ms", 0}, {"talk", false}});
        QVERIFY(m_motor->start());
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
    }

    void cleanupTestCase() { zetMotorBasisURL({}); }

    void init()
    {
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        zetChatStatus(200);
        QVERIFY(m_motor->wisVerzoeken());
        m_s = std::make_unique<SchermStaat>(SchermStaat::Opties{false, QMap<QString, QString>{}});
        op(0);
        m_s->nu = [this] { return m_klok; };
        m_venster = std::make_unique<QWidget>();
        m_venster->resize(Standplaats::smalsteMiddenKolom(), 300);
        auto* stapel = new QVBoxLayout(m_venster.get());
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        stapel->addStretch(1);
        // Over the field, as the middle column has them.
        m_lijst = new OnverzondenLijst(m_s->chat(), m_venster.get());
        stapel->addWidget(m_lijst);
        m_veld = new Berichtveld(m_s->chat(), m_s->nu, m_venster.get());
        m_veld->setFixedHeight(44);
        stapel->addWidget(m_veld);
        m_venster->show();
        QApplication::setActiveWindow(m_venster.get());
        QVERIFY(QTest::qWaitForWindowActive(m_venster.get()));
        m_veld->veld()->setFocus();
    }

    void cleanup()
    {
        // What the view sends as it goes must be in before the next test clears the log.
        const qsizetype voor = chatVerzoeken().size();
        const bool nogEen = m_veld && m_veld->laatsteTypt();
        m_venster.reset();
        m_veld = nullptr;
        m_lijst = nullptr;
        m_s.reset();
        if (nogEen)
            QVERIFY(QTest::qWaitFor([&] { return chatVerzoeken().size() > voor; }, ruimeWacht));
    }

    // Keystroke times in ms, and at which of them a notice {"active":true} goes out.
    void typSignalen_data()
    {
        QTest::addColumn<QList<int>>("tijden");
        QTest::addColumn<int>("meldingen");
        QTest::newRow("elke 0.4 s: bij 0, 1.6 en 3.2 s") << QList<int>{0, 400, 800, 1200, 1600, 2000, 2400, 2800, 3200, 3600} << 3;
        QTest::newRow("precies 1.5 s later niets") << QList<int>{0, 1500} << 1;
        QTest::newRow("1.501 s later wel") << QList<int>{0, 1501} << 2;
        QTest::newRow("gemeten vanaf de melding, niet vanaf de laatste toets") << QList<int>{0, 1500, 1501} << 2;
    }

    void typSignalen()
    {
        QFETCH(QList<int>, tijden);
        QFETCH(int, meldingen);
        for (int t : tijden) {
            op(t);
            typ("a");
        }
        QVERIFY(zagPrecies(QStringList(meldingen, typt(true))));
        // Nothing on a timer: more time alone sends nothing.
        op(tijden.last() + 10'000);
        QVERIFY(merkBinnen());
        QCOMPARE(chatVerzoeken().size(), meldingen);
    }

    void legenEnOpnieuwTypen()
    {
        typ("ab");
        QVERIFY(zagPrecies({typt(true)}));
        wis();
        QVERIFY(zagPrecies({typt(true), typt(false)}));
        QVERIFY(!m_veld->laatsteTypt());
        // Typing again counts from nothing: at once, the clock has not moved.
        typ("c");
        QVERIFY(zagPrecies({typt(true), typt(false), typt(true)}));
    }

    void verstuurBerichtEnDanUit()
    {
        typ("  hi  ");
        QVERIFY(zagPrecies({typt(true)}));
        QVERIFY(m_veld->knop()->actief());
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QCOMPARE(m_veld->tekst(), QString());
        QVERIFY(!m_veld->knop()->actief());
        QVERIFY(zagPrecies({typt(true), bericht("hi"), typt(false)}));
        // No second "false" for the field emptying: the next request is the next notice.
        op(100);
        typ("x");
        QVERIFY(zagPrecies({typt(true), bericht("hi"), typt(false), typt(true)}));
        QCOMPARE(m_veld->stand(), Berichtveld::Stand::rust);
    }

    // Keys the field takes: Shift+Return sends like Return; Escape keeps text and focus.
    void toetsen()
    {
        typ("een");
        QVERIFY(zagPrecies({typt(true)}));
        QTest::keyClick(m_veld->veld(), Qt::Key_Escape);
        QCOMPARE(m_veld->tekst(), QStringLiteral("een"));
        QVERIFY(m_veld->focus());
        QTest::keyClick(m_veld->veld(), Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(zagPrecies({typt(true), bericht("een"), typt(false)}));
    }

    void blancoGaatNietWeg()
    {
        const QString blanco = QStringLiteral(u" \u00A0 ");
        typ(blanco);
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QTest::mouseClick(m_veld->knop(), Qt::LeftButton);
        QCOMPARE(m_veld->tekst(), blanco);
        QVERIFY(!m_veld->knop()->actief());
        // Nothing went out before this notice.
        typ("x");
        QVERIFY(zagPrecies({typt(true)}));
    }

    void trimHoudtRegeleinden_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("uit");
        QTest::newRow("spaties en tabs") << " \thi \t" << "hi";
        QTest::newRow("harde spatie en smalle spatie") << QStringLiteral(u"\u00A0hi\u202F") << "hi";
        QTest::newRow("regeleinde blijft") << "\nhi\n " << "\nhi\n";
        QTest::newRow("alleen blanco") << "  " << "";
    }

    void trimHoudtRegeleinden()
    {
        QFETCH(QString, in);
        QFETCH(QString, uit);
        QCOMPARE(Berichtveld::trim(in), uit);
    }

    // The texts of the rows over the field, top to bottom.
    QStringList bewaard() const
    {
        QStringList uit;
        for (OnverzondenRij* r : m_lijst->rijen())
            uit << r->tekst();
        return uit;
    }

    // A click through the window, where the operator's would land.
    void klik(QWidget* w)
    {
        QTest::mouseClick(m_venster->windowHandle(), Qt::LeftButton, {}, w->mapTo(m_venster.get(), w->rect().center()));
    }

    // A message the engine did not take is kept over the field, which stays
    // free for the next; sent again from its row it goes, and the row with it.
    void misluktBerichtWordtBewaard_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::addColumn<QString>("reden");
        QTest::newRow("engine antwoordt 503") << "503" << "The engine did not take it.";
        QTest::newRow("engine antwoordt 200 met ok false") << "ok false" << "The engine did not take it.";
        QTest::newRow("geen verbinding") << "dicht" << "No connection to the engine.";
    }

    void misluktBerichtWordtBewaard()
    {
        const TijdelijkeTaal en(QStringLiteral("en"));
        QFETCH(QString, hoe);
        QFETCH(QString, reden);
        DichtePoort dicht;
        const auto faalpaden = [this](const QJsonObject& paden) {
            QCOMPARE(m_motor->post("/_sim/set", QJsonObject{{"fail_paths", paden}}).status, 200);
        };
        const auto herstel = qScopeGuard([&faalpaden] { faalpaden({}); });
        if (hoe == QLatin1String("dicht")) {
            // Nothing listens: the connection is refused.
            zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(dicht.nummer())));
        } else if (hoe == QLatin1String("ok false")) {
            faalpaden({{"/lan/chat", 200}});
        } else {
            zetChatStatus(503);
        }
        QVERIFY(!m_lijst->isVisible());
        typ("standby 14");
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(bewaard(), QStringList{"standby 14"}, ruimeWacht);
        QVERIFY(m_lijst->isVisible());
        QCOMPARE(m_lijst->kopTekst(), "1 message not sent. " + reden);
        QCOMPARE(m_veld->tekst(), QString());
        QVERIFY(!m_veld->onderweg());
        QCOMPARE(m_veld->stand(), Berichtveld::Stand::rust);

        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        zetChatStatus(200);
        faalpaden({});
        OnverzondenRij* rij = m_lijst->rijen().value(0);
        QVERIFY(rij);
        // A second press while it goes sends nothing more.
        QPointer<Knop> opnieuw = rij->opnieuw();
        klik(opnieuw);
        if (opnieuw)
            klik(opnieuw);
        QTRY_VERIFY_WITH_TIMEOUT(bewaard().isEmpty(), ruimeWacht);
        QTRY_VERIFY(!m_lijst->isVisible());
        QCOMPARE(chatVerzoeken().count(bericht("standby 14")), hoe == QLatin1String("dicht") ? 1 : 2);
    }

    // Several go wrong while the operator types on: each is kept, in the order
    // sent, and the text being typed stays in the field. One given up goes.
    void meerdereBewaardOpVolgorde()
    {
        const TijdelijkeTaal en(QStringLiteral("en"));
        zetChatStatus(500);
        for (const char* t : {"eerste", "tweede", "derde"}) {
            typ(QString::fromLatin1(t));
            QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        }
        typ("vierde");
        QTRY_COMPARE_WITH_TIMEOUT(bewaard(), (QStringList{"eerste", "tweede", "derde"}), ruimeWacht);
        QCOMPARE(m_veld->tekst(), QStringLiteral("vierde"));
        QCOMPARE(m_lijst->kopTekst(), QStringLiteral("3 messages not sent. The engine did not take it."));
        // Three rows in sight, whole, the heading over them.
        QCOMPARE(m_lijst->scroll()->height(), 3 * OnverzondenRij::hoogte);
        QVERIFY(m_lijst->scroll()->y() >= m_lijst->kop()->geometry().bottom());
        klik(m_lijst->rijen().at(1)->weg());
        QTRY_COMPARE(bewaard(), (QStringList{"eerste", "derde"}));
    }

    // On the bus the heading is a notice, and each row's buttons say which
    // message they act on.
    void nietVerstuurdOpDeBus()
    {
        const TijdelijkeTaal en(QStringLiteral("en"));
        zetChatStatus(500);
        typ("standby 14");
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(bewaard(), QStringList{"standby 14"}, ruimeWacht);
        QCOMPARE(m_lijst->kop()->voorlezen(), Voorlezen::Soort::melding);
        QCOMPARE(m_lijst->kop()->woorden(), m_lijst->kopTekst());
        OnverzondenRij* rij = m_lijst->rijen().value(0);
        QCOMPARE(rij->accessibleName(), QStringLiteral("Not sent: standby 14"));
        QCOMPARE(rij->opnieuw()->accessibleName(), QStringLiteral("Send again: standby 14"));
        QCOMPARE(rij->weg()->accessibleName(), QStringLiteral("Discard: standby 14"));
    }

    // A slow answer shows "sending" until it is in.
    void traagAntwoordToontVersturen()
    {
        QTcpServer stil; // accepts and never answers
        QVERIFY(stil.listen(QHostAddress::LocalHost));
        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(stil.serverPort())));
        const int oud = Berichtveld::versturenNaMs();
        Berichtveld::versturenNaMs() = 0;
        typ("go");
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QTRY_COMPARE(m_veld->stand(), Berichtveld::Stand::versturen);
        QVERIFY(m_veld->onderweg());
        Berichtveld::versturenNaMs() = oud;
        stil.close();
        // The server going away ends the request: the message is kept.
        for (QTcpSocket* s : stil.findChildren<QTcpSocket*>())
            s->abort();
        QTRY_COMPARE_WITH_TIMEOUT(bewaard(), QStringList{"go"}, ruimeWacht);
        QCOMPARE(m_veld->stand(), Berichtveld::Stand::rust);
    }

    void verdwijnenMetUitstaandeMelding_data()
    {
        QTest::addColumn<bool>("uitstaand");
        QTest::newRow("melding uit") << true;
        QTest::newRow("geen melding") << false;
    }

    void verdwijnenMetUitstaandeMelding()
    {
        QFETCH(bool, uitstaand);
        typ("x");
        QVERIFY(zagPrecies({typt(true)}));
        if (!uitstaand) {
            wis();
            QVERIFY(zagPrecies({typt(true), typt(false)}));
        }
        m_veld->hide();
        // Either way one "false" in all: from the hiding, or from the emptying before it.
        const QStringList verwacht{typt(true), typt(false)};
        QVERIFY(zagPrecies(verwacht));
        // Gone for good: nothing more when it is deleted.
        delete m_veld;
        m_veld = nullptr;
        QVERIFY(merkBinnen());
        QCOMPARE(chatVerzoeken(), verwacht);
    }

    void knopKleurenEnNaam()
    {
        VerstuurKnop* k = m_veld->knop();
        QCOMPARE(k->vlakKleur().alpha(), 0);
        QCOMPARE(k->icoonKleur(), Kleur::fg2());
        QEvent binnen(QEvent::Enter);
        QCoreApplication::sendEvent(k, &binnen);
        QCOMPARE(k->vlakKleur(), Kleur::zweefSterk());
        QCOMPARE(k->icoonKleur(), Kleur::fg1());
        QVERIFY(!k->accessibleName().isEmpty() || !k->text().isEmpty());
        // A click while there is nothing to send sends nothing.
        QTest::mouseClick(k, Qt::LeftButton);
        typ("x");
        QVERIFY(zagPrecies({typt(true)}));
        // Active: white on the strong accent, once the change has played.
        QTRY_COMPARE(k->voortgang(), 1.0);
        QCOMPARE(k->vlakKleur(), Kleur::accentSterk());
        QCOMPARE(k->icoonKleur(), QColor(Qt::white));
    }
};

QN_TEST_MAIN(TstBerichtveld)
} // namespace tst_berichtveld
#include "tst_berichtveld.moc"
