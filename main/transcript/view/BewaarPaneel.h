#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Where the operator puts a file that is about to be written: the platform's
// save panel, or whatever a test puts in its place.
class BewaarPaneel {
public:
    using Antwoord = std::function<void(std::optional<QString> pad)>;

    virtual ~BewaarPaneel() = default;

    // Offers naam (the name field's text; any folder may be made) over
    // venster, or on its own without one. Calls antwoord once: with the chosen
    // path, or with nothing when the operator cancels.
    virtual void vraag(const QString& naam, QWidget* venster, Antwoord antwoord) = 0;

    // The panel in use; the platform's unless one was set.
    static BewaarPaneel& huidig();
    // Not owned; nullptr goes back to the platform's panel.
    static void zet(BewaarPaneel* paneel);
};
