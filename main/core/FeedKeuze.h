#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Feed {

// A channel group as the filter reads it.
struct Groep {
    QString id;
    QStringList kanalen;
    bool operator==(const Groep&) const = default;
};

// Everything the choice of lines and messages depends on.
struct Keuze {
    QString filter = QStringLiteral("all");
    QList<Groep> groepen;
    // This computer's channels the operator hid: their lines are kept, but
    // stand nowhere, counted nor searched, until the channel shows again.
    QSet<QString> verborgen;
    // The hosts this computer has heard from.
    QSet<QString> peerHosts;
    // Per host that has one, the host's own channel ids this computer receives; a line
    // of another channel of that host stands nowhere.
    QMap<QString, QSet<QString>> ontvang;
    bool operator==(const Keuze&) const = default;
};

} // namespace Feed
