/*
 * Holds the state of the start-up that views follow: whether it is done, when it ended, and the
 * message and buttons shown meanwhile. Members marked plain tell nobody when they change, so a
 * view that must react has to follow one of the Veld members.
 */
#pragma once

#include "observation/Taak.h"
#include "observation/Waarneming.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The start-up: boot screen, its message and buttons, the session choice.
class OpstartStaat : public QObject {
    Q_OBJECT

    template <class T>
    using Veld = Waarneming::Veld<T>;
    template <class T>
    using AltijdVeld = Waarneming::AltijdVeld<T>;

public:
    explicit OpstartStaat(bool overstapAan, QObject* ouder = nullptr);

    Veld<bool> opgestart;
    QDateTime opstartBegin; // plain
    // Empty while the boot is still running.
    Veld<std::optional<QDateTime>> opstartAfronding;
    std::shared_ptr<Werkitem> opstartNoodTaak; // plain
    Veld<std::optional<QString>> opstartMelding;
    Veld<bool> opstartKnoppen{false};
    std::function<void()> opnieuwProberen; // plain
    bool opstartGedaan = false;            // plain
    Veld<bool> sessieKeuze{false};
    Veld<bool> setupOvergeslagen{false};
};
