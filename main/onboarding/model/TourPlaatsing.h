#pragma once

#include "onboarding/model/TourStap.h"

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the tour's highlight and card go: pure geometry over the target frames,
// the overlay's size and the step on the card, worked out anew on every draw.
namespace TourPlaatsing {

inline constexpr qreal kaartBreedte = 320;
inline constexpr qreal doelRand = 4;    // around a target on every side
inline constexpr qreal kaartAfstand = 14; // between the highlight and the card
inline constexpr qreal randMarge = 12;  // from the left, top and right edges
inline constexpr qreal onderMarge = 40; // from the bottom edge: room for the key hint
inline constexpr qreal binnenInzet = 16; // of the card inside the target ("in")
inline constexpr qreal beginHoogte = 190; // the card's height before it was measured

using Doelen = QMap<QString, QRectF>;

struct Invoer {
    Doelen doelen {};
    QSizeF maat {};
    TourStap stap {};         // the step on the card
    int toon = 0;             // its index
    int gevraagd = 0;         // the index asked for
    std::optional<QRectF> laatsteVak {};
    qreal kaartHoogte = beginHoogte;
};

struct Uitkomst {
    QString gebruikteId;             // "" when no candidate has a frame
    std::optional<QRectF> gevonden;  // its frame, padded
    std::optional<QRectF> vak;       // the hole and the ring
    std::optional<QRectF> ookVak;    // the dashed ring inside it
    qreal hoek = 0;                  // the hole's corner radius
    QPointF kaartPlek;               // the card's top left corner

    bool operator==(const Uitkomst&) const = default;
};

// The frame of id grown by the padding and cut to the overlay; none for a
// missing id or a frame without area.
std::optional<QRectF> doelVak(const std::optional<QString>& id, const Doelen& doelen, const QSizeF& maat);
// The corner radius a target's shape asks for, before the padding.
qreal basisHoek(const QString& id);
// The requested step, kept inside the list.
int gevraagdeIndex(qint64 stap, int aantal);

Uitkomst bereken(const Invoer& invoer);

} // namespace TourPlaatsing
