#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Showfile;

// Work of other subsystems that the screen state starts: its tasks, the start-up
// choice and the peer list call these. Every default does nothing, so a state
// whose owner leaves one out simply skips that work.
class SchermDiensten {
public:
    virtual ~SchermDiensten() = default;

    virtual void bewaakPeerHosts() {}
    virtual void autosave() {}
    // The quick save: over the active showfile, else the showfile window asks for a name.
    virtual void bewaarSnel() {}
    virtual void laadShowfile(const Showfile& showfile, const QStringList& delen) {}
    // Opening and closing a peer host's stream.
    virtual void verbindHost(const QString& hostId, const QString& addr, const QString& naam) {}
    virtual void verbreekHost(const QString& hostId) {}
    // Imports one showfile opened from outside; `klaar` runs once it is done, also
    // when it failed (the import tells the operator itself).
    virtual void importeerShowfile(const QString& pad, std::function<void()> klaar) { klaar(); }
};
