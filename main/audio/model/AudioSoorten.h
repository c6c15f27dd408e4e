#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The view settings of one device, kept under the device name.
struct ApInfo {
    bool verborgen = false;
    std::optional<QList<int>> ingangen {}; // counted from 1; none: every input shown
    QMap<QString, QString> namen {};       // input number from 1 in decimal → name

    bool operator==(const ApInfo&) const = default;

    // The configuration's `apparaten`: anything but an object gives an empty map.
    static QMap<QString, ApInfo> uitConfig(const QJsonValue& apparaten);
    // The same shape back, for a POST of all of them.
    static QJsonObject naarConfig(const QMap<QString, ApInfo>& ap);
};

// One speaker of the set-up.
struct AudioRij {
    int id = 0;
    QString naam {}; // as typed, may be blank
    std::optional<int> devIdx {};
    QString devNaam {}; // kept while the device is absent
    double sr = 48000;
    int ch = 0; // from 0

    bool operator==(const AudioRij&) const = default;
    // The name the engine knows the speaker by: trimmed, or "_p" and the id.
    QString kanaalNaam() const;
};

// Where the row with this id stands in the list; -1 when it is not there.
qsizetype plekVanRij(const QList<AudioRij>& rijen, int id);

// One of the engine's audio devices.
struct AudioApparaat {
    // Far above any interface's inputs (a large network card has 512): a device
    // that reports more is read as having this many, so no list or loop runs wild.
    static constexpr int maxKanalen = 1024;

    int index = -1;
    QString naam {};
    int kanalen = 0;
    double sr = 48000;
    QStringList kanaalNamen {};

    bool operator==(const AudioApparaat&) const = default;
};

struct AudioStem {
    QString id;
    QString naam;
};

// Lenient readers of the engine's JSON: a value of the wrong kind reads as none.
namespace AudioJson {

// The integer part of a JSON number that fits an int.
std::optional<int> geheelGetal(const QJsonValue& v);
std::optional<QList<int>> getallenLijst(const QJsonValue& v);
// A decimal integer: an optional sign, then digits only.
std::optional<int> decimaal(const QString& s);
QJsonValue ofNull(std::optional<int> n);
QJsonValue lijstOfNull(const std::optional<QList<int>>& l);
std::optional<QList<AudioApparaat>> apparatenUit(const QJsonValue& v);
// The configuration's speakers, numbered from 1.
QList<AudioRij> rijenUit(const QJsonObject& config);

} // namespace AudioJson
