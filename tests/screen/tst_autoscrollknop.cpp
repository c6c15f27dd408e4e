#include "kit/HandPlanner.h"
#include "kit/TijdelijkeTaal.h"
#include "look/Kleur.h"
#include "screen/view/AutoscrollKnop.h"
#include "state/SchermStaat.h"

#include <QJsonDocument>
#include <QTest>

namespace tst_autoscrollknop {

namespace {

// A pane with the floating switch over it, on a screen state that reports what it stores.
struct Opstelling {
    HandPlanner planner;
    SchermStaat staat;
    QWidget vlak;
    AutoscrollZwevend* zwevend = nullptr;
    QList<std::pair<QString, std::optional<QString>>> bewaard;

    explicit Opstelling(bool chat = false)
    {
        staat.zetOpslaan([this](const QString& k, const std::optional<QString>& w) { bewaard.append({k, w}); });
        zwevend = new AutoscrollZwevend(staat.lade(), chat, &vlak);
        vlak.setGeometry(100, 100, 500, 300);
        vlak.show();
    }
    AutoscrollKnop& knop() const { return *zwevend->knop(); }
    void stuur(QWidget* w, QEvent::Type type)
    {
        if (type == QEvent::Enter) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(w, &e);
        } else {
            QEvent e(type);
            QCoreApplication::sendEvent(w, &e);
        }
    }
};

} // namespace

class TstAutoscrollKnop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without the setting the switch is on; each click stores the other value in the display settings.
    void klikWisselt()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QVERIFY(o.knop().aan());
        QTest::mouseClick(&o.knop(), Qt::LeftButton);
        QCOMPARE(o.staat.lade().weergave.ongevolgd().opgeslagen().value(QStringLiteral("autoscroll")), QJsonValue(false));
        QVERIFY(!o.bewaard.isEmpty());
        QCOMPARE(o.bewaard.constLast().first, QStringLiteral("qn_settings"));
        const QJsonObject opgeslagen = QJsonDocument::fromJson(o.bewaard.constLast().second->toUtf8()).object();
        QCOMPARE(opgeslagen.value(QStringLiteral("autoscroll")), QJsonValue(false));
        QTRY_VERIFY(!o.knop().aan());

        QTest::mouseClick(&o.knop(), Qt::LeftButton);
        QCOMPARE(o.staat.lade().weergave.ongevolgd().opgeslagen().value(QStringLiteral("autoscroll")), QJsonValue(true));
        QTRY_VERIFY(o.knop().aan());

        // A setting that is not a flag counts as on: the click turns it off.
        o.staat.lade().weergave.vervang(QJsonObject{{QStringLiteral("autoscroll"), QStringLiteral("false")}});
        QTRY_VERIFY(o.knop().aan());
        QTest::mouseClick(&o.knop(), Qt::LeftButton);
        QCOMPARE(o.staat.lade().weergave.ongevolgd().opgeslagen().value(QStringLiteral("autoscroll")), QJsonValue(false));
    }

    void tooltip_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("aan");
        QTest::addColumn<QString>("taal");
        QTest::addColumn<QString>("tekst");
        QTest::addRow("feed on, en") << false << true << QStringLiteral("en")
                                     << QStringLiteral("Autoscroll is ON: the transcript follows the newest lines "
                                                       "automatically. Click to pause.");
        QTest::addRow("chat on, en") << true << true << QStringLiteral("en")
                                     << QStringLiteral("Autoscroll is ON: the chat follows new messages "
                                                       "automatically. Click to pause.");
        QTest::addRow("feed off, nl") << false << false << QStringLiteral("nl")
                                      << QStringLiteral("Autoscroll staat UIT: het transcript blijft staan waar je bent. "
                                                        "Klik om weer mee te scrollen.");
        QTest::addRow("chat off, en") << true << false << QStringLiteral("en")
                                      << QStringLiteral("Autoscroll is OFF: the chat stays where you are. Click to "
                                                        "follow again.");
        QTest::addRow("chat on, nl") << true << true << QStringLiteral("nl")
                                     << QStringLiteral("Autoscroll staat AAN: de chat volgt automatisch nieuwe "
                                                       "berichten. Klik om te pauzeren.");
    }
    // The text follows the state, the pane and the language as they change.
    void tooltip()
    {
        QFETCH(bool, chat);
        QFETCH(bool, aan);
        QFETCH(QString, taal);
        QFETCH(QString, tekst);
        Opstelling o(chat);
        const TijdelijkeTaal ui(taal);
        o.staat.lade().weergave.vervang(QJsonObject{{QStringLiteral("autoscroll"), aan}});
        QTRY_COMPARE(o.knop().toolTip(), tekst);
    }

    // 35 % away from the pane, 60 % over it, full on the button; the button keeps 14 pt
    // from the corner; the face drawn follows the setting and the pointer.
    void dekkingEnPlaats()
    {
        Opstelling o;
        QVERIFY(QTest::qWaitForWindowExposed(&o.vlak));
        QCOMPARE(o.knop().geometry(), QRect(500 - 14 - 28, 300 - 14 - 28, 28, 28));
        o.vlak.resize(640, 420);
        QTRY_COMPARE(o.knop().geometry(), QRect(640 - 14 - 28, 420 - 14 - 28, 28, 28));

        QCOMPARE(o.knop().getoondeDekking(), 0.35);
        o.stuur(&o.vlak, QEvent::Enter);
        QVERIFY(o.knop().vlakZweeft());
        QTRY_COMPARE(o.knop().getoondeDekking(), 0.6);
        o.stuur(&o.knop(), QEvent::Enter);
        QTRY_COMPARE(o.knop().getoondeDekking(), 1.0);

        // On, the icon is in the accent on its plate.
        QCOMPARE(o.knop().getoondGezicht().kleur, Kleur::accent());
        QCOMPARE(o.knop().getoondGezicht().vlak, Kleur::zweefSterk());

        // Switched off under the pointer: the plate stays, the icon leaves the accent.
        QTest::mouseClick(&o.knop(), Qt::LeftButton);
        QTRY_VERIFY(!o.knop().aan());
        QVERIFY(o.knop().zweeft());
        QCOMPARE(o.knop().getoondGezicht().vlak, Kleur::zweefSterk());
        QCOMPARE(o.knop().getoondGezicht().kleur, Kleur::fg1());

        // The pointer leaves the button: off, the plate fades out and the icon dims.
        o.stuur(&o.knop(), QEvent::Leave);
        QTRY_COMPARE(o.knop().getoondeDekking(), 0.6);
        QCOMPARE(o.knop().getoondGezicht().vlak.alpha(), 0);
        QCOMPARE(o.knop().getoondGezicht().kleur, Kleur::fg2());
        o.stuur(&o.vlak, QEvent::Leave);
        QTRY_COMPARE(o.knop().getoondeDekking(), 0.35);
    }

    void stippellijn()
    {
        const QPainterPath p = Stippellijn::pad(QRectF(10, 20, 80, 0));
        QCOMPARE(p.elementCount(), 2);
        QCOMPARE(QPointF(p.elementAt(0)), QPointF(10, 20));
        QCOMPARE(QPointF(p.elementAt(1)), QPointF(90, 20));
    }
};

QN_TEST_MAIN(TstAutoscrollKnop)
} // namespace tst_autoscrollknop
#include "tst_autoscrollknop.moc"
