#pragma once

#include "observation/Waarneming.h"

#include <QObject>

#include <optional>

class QDBusMessage;

// The desktop's wish for less motion. Qt 6.4 has no setting for it, so this
// asks the desktop's settings portal: GNOME's enable-animations (off asks for
// less motion) and KDE's AnimationDurationFactor (0 asks for it), and follows
// their change signal. Without a portal, or when it knows neither key, motion
// stays as it is. minder() is an observed reading: a view that reads it in its
// follower hears when the desktop changes its mind.
class BewegingVoorkeur : public QObject {
    Q_OBJECT
public:
    // Made on first use as a child of the application, on its thread; none without one.
    static BewegingVoorkeur* gedeeld();

    bool minder() const { return m_minder(); }

    // A setting the portal reported changed: the scheme's namespace, the key and
    // its value (a D-Bus variant or a plain one). Keys we do not read are ignored.
    void neemInstelling(const QString& ruimte, const QString& sleutel, const QVariant& waarde);

    // The rule on the two readings: GNOME's switch wins when it answered.
    static bool minderUit(std::optional<bool> animatiesAan, std::optional<double> kdeFactor);

Q_SIGNALS:
    // minder() now answers differently.
    void gewijzigd();

private Q_SLOTS:
    void portaalInstelling(const QDBusMessage& signaal);

private:
    explicit BewegingVoorkeur(QObject* ouder);
    void zet();

    std::optional<bool> m_animatiesAan;
    std::optional<double> m_kdeFactor;
    Waarneming::Veld<bool> m_minder {false};
};
