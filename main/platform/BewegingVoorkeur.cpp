/*
 * Keeps one answer to whether the desktop wants less motion, read over D-Bus from the settings
 * portal. The constructor subscribes to changes and then reads the current values; later signals
 * pass through portaalInstelling and neemInstelling to zet. The two raw readings are kept apart,
 * and minderUit combines them again after each change.
 */
#include "platform/BewegingVoorkeur.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPointer>
#include <QThread>

#include <cmath>

namespace {

const QString portaalDienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portaalPad = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portaalKoppeling = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnomeRuimte = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeSleutel = QStringLiteral("enable-animations");
const QString kdeRuimte = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeSleutel = QStringLiteral("AnimationDurationFactor");

// Older portals wrap the value of Read in a second variant.
QVariant uitgepakt(QVariant v)
{
    while (v.metaType() == QMetaType::fromType<QDBusVariant>())
        v = qvariant_cast<QDBusVariant>(v).variant();
    return v;
}

// Only a real bool counts. The empty variant of a failed read would convert to false, which would
// look like animations switched off.
std::optional<bool> alsSchakelaar(const QVariant& ruw)
{
    const QVariant v = uitgepakt(ruw);
    if (v.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return v.toBool();
}

// Accepts whatever converts to a number, so an integer 0 works as well as 0.0. Infinity, NaN and
// an empty variant give no reading.
std::optional<double> alsFactor(const QVariant& ruw)
{
    const QVariant v = uitgepakt(ruw);
    bool ok = false;
    const double f = v.toDouble(&ok);
    if (!ok || !std::isfinite(f))
        return std::nullopt;
    return f;
}

// Blocks the calling thread. An error, a timeout or an empty reply gives an invalid variant, which
// both converters turn into no reading.
QVariant leesPortaal(QDBusConnection& bus, const QString& ruimte, const QString& sleutel)
{
    QDBusMessage vraag = QDBusMessage::createMethodCall(portaalDienst, portaalPad, portaalKoppeling, QStringLiteral("Read"));
    vraag << ruimte << sleutel;
    // The window does not wait long for a portal that is slow to answer.
    const QDBusMessage antwoord = bus.call(vraag, QDBus::Block, 250);
    if (antwoord.type() != QDBusMessage::ReplyMessage || antwoord.arguments().isEmpty())
        return {};
    return antwoord.arguments().constFirst();
}

} // namespace

BewegingVoorkeur* BewegingVoorkeur::gedeeld()
{
    // The application owns the object. The QPointer turns null when it is destroyed, so a later
    // call cannot return a dangling pointer.
    static QPointer<BewegingVoorkeur> gedeeld;
    if (!gedeeld) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        gedeeld = new BewegingVoorkeur(app);
    }
    return gedeeld;
}

// Animations on with factor 0 gives false, as the switch decides. Without a switch, factor 0 gives
// true and 0.5 gives false; with no readings the answer is false.
bool BewegingVoorkeur::minderUit(std::optional<bool> animatiesAan, std::optional<double> kdeFactor)
{
    if (animatiesAan)
        return !*animatiesAan;
    return kdeFactor && *kdeFactor <= 0;
}

BewegingVoorkeur::BewegingVoorkeur(QObject* ouder)
    : QObject(ouder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Qt 6.4 will not connect a slot that takes a QDBusVariant, so the slot takes the whole message.
    bus.connect(portaalDienst, portaalPad, portaalKoppeling, QStringLiteral("SettingChanged"), this,
                SLOT(portaalInstelling(QDBusMessage)));
    // Read after subscribing, so a change between the two steps still arrives as a signal. KDE's
    // key is asked only when GNOME's gave nothing, which saves a second blocking call.
    m_animatiesAan = alsSchakelaar(leesPortaal(bus, gnomeRuimte, gnomeSleutel));
    if (!m_animatiesAan)
        m_kdeFactor = alsFactor(leesPortaal(bus, kdeRuimte, kdeSleutel));
    m_minder = minderUit(m_animatiesAan, m_kdeFactor);
}

void BewegingVoorkeur::portaalInstelling(const QDBusMessage& signaal)
{
    // The signal carries namespace, key and value; a message of any other size is dropped before
    // its arguments are indexed.
    const QVariantList a = signaal.arguments();
    if (a.size() != 3)
        return;
    neemInstelling(a[0].toString(), a[1].toString(), a[2]);
}

// An unusable value clears its reading rather than keeping the old one, so losing GNOME's switch
// hands the decision to the KDE factor, if one is known.
void BewegingVoorkeur::neemInstelling(const QString& ruimte, const QString& sleutel, const QVariant& waarde)
{
    if (ruimte == gnomeRuimte && sleutel == gnomeSleutel)
        m_animatiesAan = alsSchakelaar(waarde);
    else if (ruimte == kdeRuimte && sleutel == kdeSleutel)
        m_kdeFactor = alsFactor(waarde);
    else
        return;
    zet();
}

void BewegingVoorkeur::zet()
{
    const bool minder = minderUit(m_animatiesAan, m_kdeFactor);
    // A factor going from 1 to 0.5 changes the reading but not the answer, so nobody is notified.
    if (minder == m_minder.ongevolgd())
        return;
    // Stored before the signal, so a slot that calls minder() gets the new answer.
    m_minder = minder;
    Q_EMIT gewijzigd();
}
