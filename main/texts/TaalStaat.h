#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "observation/Waarneming.h"

#include <functional>

// The interface language, shared by the whole program. Set on the main thread;
// read from anywhere (the translator works on other threads too).
class TaalStaat : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ui READ ui WRITE zetUi NOTIFY uiGewijzigd)
public:
    static TaalStaat& gedeeld();

    // The offered languages as (code, name in that language), in their fixed order.
    static const QList<QPair<QString, QString>>& talen();
    static bool biedtAan(const QString& code);

    // The language the engine is told: "nl" for "nl", "en" for every other code.
    static QString motorTaal(const QString& code);

    // "nl" until something sets it. A read on the main thread is observed, so a
    // view that shows a text is updated when the language changes.
    QString ui() const;
    // Sets the value only; tells readers and notifies when it changed. Stores and
    // sends nothing.
    void zetUi(const QString& code);

    // Follows a language from the engine configuration, unless a first start still holds it back.
    void volgMotorTaal(const QString& taal);
    // The gate volgMotorTaal asks first (the first-start rule installs it); none lets everything through.
    void zetVolgPoort(std::function<bool()> magVolgen);

Q_SIGNALS:
    void uiGewijzigd(const QString& ui);
    // The interface language was switched (SchermStaat::zetTaal, the terms
    // screen): the shell rebuilds its menu on this. Also sent when the code
    // stayed the same.
    void gekozen();

private:
    TaalStaat();
    QString m_ui = QStringLiteral("nl");
    Waarneming::Bron m_lezers;
    std::function<bool()> m_magVolgen;
};
