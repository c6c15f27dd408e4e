#pragma once

#include "showfiles/model/Showfile.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class ShowfileStaat;

// What the start's choice asks of the rest of the screen.
class StartOmgeving {
public:
    virtual ~StartOmgeving() = default;
    // The engine's configuration as it last came.
    virtual QJsonObject config() const = 0;
    // Loads these parts of a showfile; without the program's showfile work, nothing.
    virtual void laadShowfile(const Showfile& showfile, const QStringList& delen) = 0;
    // The session choice card comes up, or goes.
    virtual void vraagSessieKeuze() = 0;
    virtual void sluitSessieKeuze() = 0;
};

// What the start does with the showfiles, by the engine's startup_mode: with
// "none" nothing, with "auto" the newest showfile's vocabulary, keywords, look
// and display are loaded, with "ask" the session choice shows. Both need at
// least one showfile; another mode lists the showfiles and does nothing more.
class StartModus : public QObject {
public:
    enum class Modus { geen, automatisch, vragen, anders };

    // The mode the configuration names; "ask" when it names none as text.
    static Modus uit(const QJsonObject& config);

    struct Keuze {
        std::optional<Showfile> laden;
        QStringList delen; // what of `laden` is loaded
        bool vragen = false;
    };
    static Keuze kies(Modus modus, const QList<Showfile>& showfiles);

    // Without the start-up screen (overstapAan false) the start does nothing.
    StartModus(bool overstapAan, ShowfileStaat& showfiles, StartOmgeving& omgeving, QObject* ouder = nullptr);

    // Once the engine's configuration came: acts once per state.
    void pasToe();
    // The session choice's two answers: the showfile window opens, or a fresh
    // session starts with the other computers kept (dismissing the card does the same).
    void kiesShowfileLaden();
    void kiesLegeSessie();

private:
    bool m_overstapAan = true;
    bool m_gedaan = false;
    ShowfileStaat& m_showfiles;
    StartOmgeving& m_omgeving;
};
