#pragma once

#include "observation/Waarneming.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class BalkKnop;
class SchermStaat;
class StrookBalk;

// What the program knows about itself, fixed for the life of the process; the
// shell fills it in (where it runs from, how the last run ended, what moving
// and diagnostics do on this platform).
struct AppFeiten {
    bool vanSchijfkopie = false;
    bool vorigeKeerOnverwacht = false;
    // Whether the program can move itself here; without it the disk-image
    // notice offers no move.
    bool verplaatsMogelijk = false;
    // Moves the program; blocks, runs off the main thread. The new location,
    // or the failure's text.
    struct Fout {
        QString tekst;
    };
    std::function<std::variant<QString, Fout>()> verplaats;
    // Quits and starts the moved copy at that location.
    std::function<void(const QString&)> herstartVanaf;
    // Writes the diagnostics file and opens the mail draft.
    std::function<void(const QJsonObject&)> stuurDiagnose;
};

// The notices about the program itself: running from the disk image, and an
// unexpected end of the previous run. Dismissals last as long as this view.
class AppMeldingen : public QWidget {
public:
    AppMeldingen(SchermStaat& staat, AppFeiten feiten, QWidget* ouder = nullptr);

    void verplaats();
    void stuurDiagnose();

    bool bezig() const { return m_bezig.ongevolgd(); }
    const std::optional<QString>& fout() const { return m_fout.ongevolgd(); }
    StrookBalk* schijfkopieMelding() const { return m_schijf; }
    StrookBalk* crashMelding() const { return m_crash; }
    BalkKnop* verplaatsKnop() const { return m_verplaatsKnop; }
    BalkKnop* diagnoseKnop() const { return m_diagnoseKnop; }
    BalkKnop* verbergSchijfKnop() const { return m_verbergSchijf; }
    BalkKnop* verbergCrashKnop() const { return m_verbergCrash; }
    // Whether anything shows; read under observation.
    bool leeg() const;

    static constexpr qreal minKnopBreedte = 216;

private:
    SchermStaat& m_staat;
    AppFeiten m_feiten;
    Waarneming::Veld<bool> m_verplaatsWeg{false};
    Waarneming::Veld<bool> m_crashWeg{false};
    Waarneming::Veld<bool> m_bezig{false};
    Waarneming::Veld<std::optional<QString>> m_fout;
    StrookBalk* m_schijf = nullptr;
    StrookBalk* m_crash = nullptr;
    BalkKnop* m_verplaatsKnop = nullptr;
    BalkKnop* m_diagnoseKnop = nullptr;
    BalkKnop* m_verbergSchijf = nullptr;
    BalkKnop* m_verbergCrash = nullptr;
    QPointer<Waarneming::Volger> m_volger;
};
