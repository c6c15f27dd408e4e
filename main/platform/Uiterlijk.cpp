#include "platform/Uiterlijk.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace {

const QString dienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString pad = QStringLiteral("/org/freedesktop/portal/desktop");
const QString koppeling = QStringLiteral("org.freedesktop.portal.Settings");
const QString naamruimteUiterlijk = QStringLiteral("org.freedesktop.appearance");
const QString sleutelSchema = QStringLiteral("color-scheme");

// Older portals wrap the value of Read in a second variant.
std::optional<uint> schemaUit(QVariant v)
{
    while (v.metaType() == QMetaType::fromType<QDBusVariant>())
        v = qvariant_cast<QDBusVariant>(v).variant();
    if (v.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    return v.toUInt();
}

QDBusMessage leesVraag()
{
    QDBusMessage vraag = QDBusMessage::createMethodCall(dienst, pad, koppeling, QStringLiteral("Read"));
    vraag << naamruimteUiterlijk << sleutelSchema;
    return vraag;
}

std::optional<uint> schemaUitAntwoord(const QDBusMessage& antwoord)
{
    if (antwoord.type() != QDBusMessage::ReplyMessage || antwoord.arguments().isEmpty())
        return std::nullopt;
    return schemaUit(antwoord.arguments().constFirst());
}

} // namespace

Uiterlijk* Uiterlijk::gedeeld()
{
    static QPointer<Uiterlijk> gedeeld;
    if (!gedeeld) {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app)
            return nullptr;
        gedeeld = new Uiterlijk(app);
    }
    return gedeeld;
}

Uiterlijk::Uiterlijk(QObject* ouder)
    : QObject(ouder)
{
    ouder->installEventFilter(this);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_donker = isDonker();
        return;
    }
    // Qt 6.4 will not connect a slot that takes a QDBusVariant, so the slot takes the whole message.
    bus.connect(dienst, pad, koppeling, QStringLiteral("SettingChanged"), this, SLOT(portaalInstelling(QDBusMessage)));
    // A portal that starts (or restarts) later is asked again; one that goes away no longer counts.
    const auto soort = QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration;
    auto* wachter = new QDBusServiceWatcher(dienst, bus, soort, this);
    connect(wachter, &QDBusServiceWatcher::serviceRegistered, this, &Uiterlijk::leesPortaal);
    connect(wachter, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        ++m_nieuws;
        zetSchema(std::nullopt);
    });
    // A running portal answers at once, so the first frames get the right theme.
    // One that is slow or still starting answers later, or is read when it registers.
    m_schema = schemaUitAntwoord(bus.call(leesVraag(), QDBus::Block, 250));
    m_donker = isDonker();
    if (!m_schema)
        leesPortaal();
}

bool Uiterlijk::isDonker() const
{
    if (m_schema == 1u)
        return true;
    if (m_schema == 2u)
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void Uiterlijk::leesPortaal()
{
    // The window does not wait for a portal that answers slowly.
    auto* wacht = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(leesVraag()), this);
    const quint64 nieuwsBijVraag = m_nieuws;
    connect(wacht, &QDBusPendingCallWatcher::finished, this, [this, nieuwsBijVraag](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const std::optional<uint> schema = schemaUitAntwoord(w->reply());
        if (nieuwsBijVraag == m_nieuws && schema)
            zetSchema(schema);
    });
}

void Uiterlijk::portaalInstelling(const QDBusMessage& signaal)
{
    const QVariantList a = signaal.arguments();
    if (a.size() != 3 || a[0].toString() != naamruimteUiterlijk || a[1].toString() != sleutelSchema)
        return;
    ++m_nieuws;
    zetSchema(schemaUit(a[2]));
}

void Uiterlijk::zetSchema(std::optional<uint> schema)
{
    m_schema = schema;
    kijkOpnieuw();
}

void Uiterlijk::kijkOpnieuw()
{
    const bool donker = isDonker();
    if (donker == m_donker)
        return;
    m_donker = donker;
    Q_EMIT gewijzigd();
}

bool Uiterlijk::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The palette decides whenever the portal does not.
    if (gebeurtenis->type() == QEvent::ApplicationPaletteChange && object == parent())
        kijkOpnieuw();
    return QObject::eventFilter(object, gebeurtenis);
}
