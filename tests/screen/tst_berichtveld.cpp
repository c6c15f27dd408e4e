// The chat field against the stand-in engine: what it sends, when, in which
// order, and what happens to a message the engine did not take.
#include "controls/view/InvoerVeld.h"
#include "core/MotorKlant.h"
#include "kit/NepServer.h"
#include "kit/StandIn.h"
#include "kit/TijdelijkThuis.h"
#include "look/Kleur.h"
#include "look/Voorlezen.h"
#include "screen/view/Berichtveld.h"
#include "state/SchermStaat.h"
#include "texts/Teksten.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QTcpServer>
#include <QScopeGuard>
#include <QTest>

namespace tst_berichtveld {

class TstBerichtveld : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> m_motor;
    int m_merk = 0;
    std::unique_ptr<SchermStaat> m_s;
    std::unique_ptr<QWidget> m_venster;
    Berichtveld* m_veld = nullptr;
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
        m_venster->resize(600, 44);
        m_veld = new Berichtveld(m_s->chat(), m_s->nu, m_venster.get());
        m_veld->setGeometry(0, 0, 600, 44);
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

    // A message the engine did not take comes back, with the mark; sent again it goes.
    void misluktBerichtKomtTerug_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("engine antwoordt 503") << "503";
        QTest::newRow("engine antwoordt 200 met ok false") << "ok false";
        QTest::newRow("geen antwoord") << "dicht";
    }

    void misluktBerichtKomtTerug()
    {
        QFETCH(QString, hoe);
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
        typ("standby 14");
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QCOMPARE(m_veld->tekst(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_veld->stand(), Berichtveld::Stand::mislukt, ruimeWacht);
        QCOMPARE(m_veld->tekst(), QStringLiteral("standby 14"));
        QCOMPARE(m_veld->onderweg(), 0);
        QVERIFY(m_veld->knop()->actief());

        zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_motor->poort())));
        zetChatStatus(200);
        faalpaden({});
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        QCOMPARE(m_veld->stand(), Berichtveld::Stand::rust);
        QTRY_COMPARE_WITH_TIMEOUT(m_veld->onderweg(), 0, ruimeWacht);
        QCOMPARE(m_veld->stand(), Berichtveld::Stand::rust);
        QCOMPARE(m_veld->tekst(), QString());
        QVERIFY(chatVerzoeken().contains(bericht("standby 14")));
    }

    // The operator typed on meanwhile: their new text stays, the lost one is kept for the mark.
    void misluktTerwijlErWeerTekstStaat()
    {
        zetChatStatus(500);
        typ("eerste");
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        typ("tweede");
        QTRY_COMPARE_WITH_TIMEOUT(m_veld->stand(), Berichtveld::Stand::mislukt, ruimeWacht);
        QCOMPARE(m_veld->tekst(), QStringLiteral("tweede"));
        QCOMPARE(m_veld->onverzonden(), QStringLiteral("eerste"));
        // Changing the text dismisses the mark.
        typ("!");
        QCOMPARE(m_veld->stand(), Berichtveld::Stand::rust);
    }

    // A screen reader is told when a message did not go, hears why in the
    // field, and finds the mark as a text of the field while it shows.
    void nietVerstuurdOpDeBus_data()
    {
        QTest::addColumn<bool>("verderGetypt");
        QTest::newRow("the text is back in the field") << false;
        QTest::newRow("typed on meanwhile") << true;
    }
    void nietVerstuurdOpDeBus()
    {
        QFETCH(bool, verderGetypt);
        QList<std::pair<QAccessible::Event, int>> meldingen; // on the field: type, child
        Voorlezen::zetLuisteraar([this, &meldingen](QAccessibleEvent* e) {
            if (e->object() == m_veld)
                meldingen.append({e->type(), e->child()});
        });
        const auto stil = qScopeGuard([] { Voorlezen::zetLuisteraar({}); });
        QAccessibleInterface* toegang = QAccessible::queryAccessibleInterface(m_veld);
        QVERIFY(toegang);
        const QString mark = Teksten::tekst("chat.nietVerstuurd");
        const auto teksten = [toegang] {
            QStringList uit;
            for (int i = 0; i < toegang->childCount(); ++i)
                if (toegang->child(i)->role() == QAccessible::StaticText)
                    uit << toegang->child(i)->text(QAccessible::Name);
            return uit;
        };

        zetChatStatus(500);
        typ("standby 14");
        QTest::keyClick(m_veld->veld(), Qt::Key_Return);
        if (verderGetypt)
            typ("go");
        QTRY_COMPARE_WITH_TIMEOUT(m_veld->stand(), Berichtveld::Stand::mislukt, ruimeWacht);
        QCOMPARE(teksten(), QStringList{mark});
        const auto melding = std::find_if(meldingen.cbegin(), meldingen.cend(),
                                          [](const auto& m) { return m.first == QAccessible::Alert; });
        QVERIFY(melding != meldingen.cend());
        QCOMPARE(toegang->child(melding->second)->text(QAccessible::Name), mark);
        QCOMPARE(m_veld->veld()->accessibleDescription(),
                 verderGetypt ? Teksten::tekst("chat.nietVerstuurdTekst").replace(QStringLiteral("{1}"), "standby 14")
                              : Teksten::tekst("chat.nietVerstuurdTip"));

        // Changing the text takes the mark away, on the bus too.
        typ("!");
        QCOMPARE(teksten(), QStringList());
        QCOMPARE(m_veld->veld()->accessibleDescription(), QString());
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
        QCOMPARE(m_veld->onderweg(), 1);
        Berichtveld::versturenNaMs() = oud;
        stil.close();
        // The server going away ends the request: the message comes back.
        for (QTcpSocket* s : stil.findChildren<QTcpSocket*>())
            s->abort();
        QTRY_COMPARE_WITH_TIMEOUT(m_veld->stand(), Berichtveld::Stand::mislukt, ruimeWacht);
        QCOMPARE(m_veld->tekst(), QStringLiteral("go"));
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
