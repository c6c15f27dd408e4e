#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A keyword group, in the operator's order.
struct TrefwoordGroep {
    QString naam;
    std::optional<QString> kleur;
    QStringList woorden;
    bool geluid = false;
    bool flits = false;
    bool volledigScherm = false;
    std::optional<QString> flitsModus{}; // "line", "screen" or "both"

    // "line", "screen" or "both"; the old fullscreen flag stands in for an unknown mode.
    QString effectieveFlitsModus() const
    {
        if (flitsModus
            && (*flitsModus == QLatin1String("line") || *flitsModus == QLatin1String("screen")
                || *flitsModus == QLatin1String("both")))
            return *flitsModus;
        return volledigScherm ? QStringLiteral("screen") : QStringLiteral("line");
    }

    bool operator==(const TrefwoordGroep&) const = default;
};

// A keyword hit, shown in the right column; a jump target.
struct TrefwoordTreffer {
    qint64 id = 0;
    QString tijd;
    QString ch;
    QString trefwoord;
    std::optional<QString> kleur;
    QString fragment;
    qint64 regelId = 0;

    bool operator==(const TrefwoordTreffer&) const = default;
};

// A request to scroll the transcript to a line; n grows with every request.
struct Sprong {
    qint64 regel = 0;
    qint64 n = 0;

    bool operator==(const Sprong&) const = default;
};
