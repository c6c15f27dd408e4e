#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The screen state a tour step needs.
struct TourToestand {
    std::optional<QString> lade {}; // settings page that must be open; none: the drawer closed
    QString tab = QStringLiteral("chat"); // display tab, read only when lade is "weergave"
    bool groep = false;    // the sidebar shows the example group
    bool momenten = false; // the right panel shows hits and notes as an example
    bool omhoog = false;   // the feed stands scrolled up, so its jump button shows

    bool operator==(const TourToestand&) const = default;
};

// One step of the tour, its texts already in the interface language.
struct TourStap {
    std::optional<QString> doel; // target id of the highlight; none: a centred card
    std::optional<QString> ook;  // a second target, ringed inside the highlight
    QString titel;
    QString tekst;
    QString plek = QStringLiteral("auto"); // "auto", "bottom", "top", "left", "right" or "in"
    QStringList reserve; // targets tried in order when doel has no usable frame
    TourToestand toestand;

    bool operator==(const TourStap&) const = default;
};
