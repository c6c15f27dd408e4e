/*
 * Tests how Uiterlijk learns whether the desktop is dark, from a settings portal on a private
 * D-Bus bus or else from the application palette. NepPortaal plays the portal: it answers reads
 * and sends change signals, and Uiterlijk turns them into gewijzigd, which ThemaStaat can follow.
 * The test functions share one portal and one Uiterlijk and must run in the order written, since
 * each starts from the state the former left. Portal and reader live in one thread, so answers
 * arrive only while a wait runs the event loop.
 */
#include "kit/TijdelijkThuis.h"
#include "look/ThemaStaat.h"
#include "platform/Uiterlijk.h"
#include "state/SchermStaat.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace tst_uiterlijk {

const QString portaalDienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portaalPad = QStringLiteral("/org/freedesktop/portal/desktop");
// Must equal the interface name in NepPortaal's class info: signals are sent under this one, calls
// are received under the other.
const QString instellingen = QStringLiteral("org.freedesktop.portal.Settings");

// A settings portal of the kind older desktops run: Read answers a variant
// inside a variant.
class NepPortaal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit NepPortaal(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    // What Read answers. In these tests 1 means dark, 2 light, and 0 leaves the choice to the
    // palette.
    uint schema = 0;

    // The object is registered before the service name, so whoever sees the name appear finds
    // something to call. stop() goes the other way round.
    bool start()
    {
        return m_bus.registerObject(portaalPad, this, QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(portaalDienst);
    }

    void stop()
    {
        m_bus.unregisterService(portaalDienst);
        m_bus.unregisterObject(portaalPad);
    }

    // Stores the value before sending, so a Read after the signal agrees with it. The signal is
    // built by hand and carries the value in one variant, where Read uses two.
    void wissel(uint nieuw)
    {
        schema = nieuw;
        QDBusMessage signaal = QDBusMessage::createSignal(portaalPad, instellingen, QStringLiteral("SettingChanged"));
        signaal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                << QVariant::fromValue(QDBusVariant(nieuw));
        m_bus.send(signaal);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& naamruimte, const QString& sleutel)
    {
        // Another key gets an empty text as its answer, not a D-Bus error.
        if (naamruimte != QLatin1String("org.freedesktop.appearance") || sleutel != QLatin1String("color-scheme"))
            return QDBusVariant(QString());
        return QDBusVariant(QVariant::fromValue(QDBusVariant(schema)));
    }

private:
    QDBusConnection m_bus;
};

QPalette palet(const QColor& venster)
{
    QPalette p;
    p.setColor(QPalette::Window, venster);
    return p;
}

class TstUiterlijk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A private session bus, so the desktop's own settings are never read.
        const QString config = m_map.filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<busconfig><type>session</type><listen>unix:tmpdir=" + QFile::encodeName(m_map.path()) +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                "</policy></busconfig>");
        f.close();
        // Kept in the foreground so that m_bus owns the daemon and can kill it; descriptor 1 makes
        // it print its address where readLine() below picks it up.
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.waitForReadyRead(5000));
        // Has to come before the first use of sessionBus(), which connects once and then keeps
        // that connection.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        // A second connection under its own name makes the portal a separate client, so its
        // traffic passes through the daemon.
        m_portaalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("nep-portaal"));
        QVERIFY(m_portaalBus.isConnected());
        m_portaal = std::make_unique<NepPortaal>(m_portaalBus);
        // A light palette, so in the first test dark can come from nowhere but the portal.
        QGuiApplication::setPalette(palet(Qt::white));
    }

    void cleanupTestCase()
    {
        // The portal goes before the connection it is registered on, and the daemon goes last.
        m_portaal.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("nep-portaal"));
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void eenTraagPortaalAntwoordtLater()
    {
        // This portal lives in the test thread: the first question, which waits, gets no answer in time.
        m_portaal->schema = 1;
        QVERIFY(m_portaal->start());
        Uiterlijk* u = Uiterlijk::gedeeld();
        QVERIFY(u);
        // Nothing has been answered yet, so the white palette decides. The wait below runs the
        // event loop, in which the portal answers 1.
        QVERIFY(!u->isDonker());
        QTRY_VERIFY_WITH_TIMEOUT(u->isDonker(), ruimeWacht);
    }

    void zonderPortaalBeslistHetPalet()
    {
        Uiterlijk* u = Uiterlijk::gedeeld();
        m_portaal->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!u->isDonker(), ruimeWacht);

        QSignalSpy gewijzigd(u, &Uiterlijk::gewijzigd);
        QGuiApplication::setPalette(palet(QColor(0x202124)));
        // A palette change is reported at once, so no wait is needed.
        QCOMPARE(gewijzigd.size(), 1);
        QVERIFY(ThemaStaat::systeemDonker());
        QGuiApplication::setPalette(palet(Qt::white));
        QCOMPARE(gewijzigd.size(), 2);
        QVERIFY(!ThemaStaat::systeemDonker());
    }

    void eenLaterPortaalWordtGelezen()
    {
        Uiterlijk* u = Uiterlijk::gedeeld();
        QSignalSpy gewijzigd(u, &Uiterlijk::gewijzigd);
        m_portaal->schema = 1;
        QVERIFY(m_portaal->start());
        QTRY_VERIFY_WITH_TIMEOUT(u->isDonker(), ruimeWacht);
        QCOMPARE(gewijzigd.size(), 1);
        // The portal decides over a light palette, until it says it has no preference.
        m_portaal->wissel(0);
        QTRY_VERIFY_WITH_TIMEOUT(!u->isDonker(), ruimeWacht);
        QGuiApplication::setPalette(palet(QColor(0x202124)));
        QVERIFY(u->isDonker());
        // Back to light, so that the dark expected next must come from the portal. The test ends
        // with the portal running at 1, which the next one needs.
        QGuiApplication::setPalette(palet(Qt::white));
        m_portaal->wissel(1);
        QTRY_VERIFY_WITH_TIMEOUT(u->isDonker(), ruimeWacht);
    }

    void hetSysteemThemaVolgtEenWissel()
    {
        QVERIFY(Uiterlijk::gedeeld()->isDonker());
        SchermStaat staat;
        ThemaStaat& thema = ThemaStaat::gedeeld();
        // The callback applies the chosen theme again when the system changes; with "system"
        // chosen it then takes over the new state.
        ThemaStaat::volgSysteem(&staat, [&staat] { staat.lade().pasThemaToe(); });
        staat.lade().weergave.vervang(QJsonObject{{"theme", "system"}});
        QVERIFY(!thema.licht.ongevolgd());

        QSignalSpy gewijzigd(Uiterlijk::gedeeld(), &Uiterlijk::gewijzigd);
        m_portaal->wissel(2);
        QVERIFY(gewijzigd.wait(5000));
        QVERIFY(!thema.licht.ongevolgd()); // the theme follows a moment later
        QTRY_VERIFY_WITH_TIMEOUT(thema.licht.ongevolgd(), ruimeWacht);
    }

private:
    QTemporaryDir m_map;
    QProcess m_bus;
    // QDBusConnection has no default constructor; initTestCase() puts the real connection here.
    QDBusConnection m_portaalBus{QString()};
    std::unique_ptr<NepPortaal> m_portaal;
};

QN_TEST_MAIN(TstUiterlijk)
} // namespace tst_uiterlijk
#include "tst_uiterlijk.moc"
