#pragma once

#include <QObject>

#include <optional>

class QDBusMessage;

// Whether the desktop shows a light or a dark appearance, and when that changes.
// Qt 6.4 has no colour-scheme API, so this asks the desktop's settings portal
// (org.freedesktop.appearance color-scheme) and follows its change signal; when
// the portal has no preference or is absent, the application palette decides.
class Uiterlijk : public QObject {
    Q_OBJECT
public:
    // Made on first use as a child of the application; none without one.
    static Uiterlijk* gedeeld();

    bool isDonker() const;

Q_SIGNALS:
    // isDonker() now answers differently.
    void gewijzigd();

private Q_SLOTS:
    void portaalInstelling(const QDBusMessage& signaal);

private:
    explicit Uiterlijk(QObject* ouder);
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

    void leesPortaal();
    void zetSchema(std::optional<uint> schema);
    void kijkOpnieuw();

    // The portal's answer: 0 no preference, 1 dark, 2 light; none before an answer.
    std::optional<uint> m_schema;
    // Counts portal news, so an answer older than a change signal is dropped.
    quint64 m_nieuws = 0;
    bool m_donker = false;
};
