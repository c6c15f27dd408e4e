#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

// The hook for software updates: it would start an update framework only when
// the bundle names a secure feed. The menu and the information page offer an
// update check only while it is active.
class Updater : public QObject {
    Q_OBJECT
public:
    // The information key that holds the feed address.
    static const QString feedSleutel;

    static Updater& gedeeld();

    // The feed address: the text trimmed of spaces and tabs, only when it starts with "https://".
    static std::optional<QString> feedURL(const QJsonValue& waarde);
    // The same, read from the bundle at every call.
    static std::optional<QString> feedURL();

    void start();
    bool actief() const { return false; }

public Q_SLOTS:
    void zoekUpdates();

private:
    Updater() = default;
};
