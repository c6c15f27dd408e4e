#pragma once

#include "observation/Waarneming.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class BalkKnop;
class MotorStaat;
class StrookBalk;

// What the program knows about itself, fixed for the life of the process; the
// shell fills it in (where it runs from, how the last run ended, what
// diagnostics do on this platform).
struct AppFeiten {
    bool vanSchijfkopie = false;
    bool vorigeKeerOnverwacht = false;
    // Writes the diagnostics file and opens the mail draft.
    std::function<void(const QJsonObject&)> stuurDiagnose {};
};

// The notices about the program itself: running from a disk image (said, not
// mended: the program does not move itself here), and an unexpected end of the
// previous run. Dismissals last as long as this view.
class AppMeldingen : public QWidget {
public:
    AppMeldingen(const MotorStaat& motor, AppFeiten feiten, QWidget* ouder = nullptr);

    void stuurDiagnose();

    StrookBalk* schijfkopieMelding() const { return m_schijf; }
    StrookBalk* crashMelding() const { return m_crash; }
    BalkKnop* diagnoseKnop() const { return m_diagnoseKnop; }
    BalkKnop* verbergSchijfKnop() const { return m_verbergSchijf; }
    BalkKnop* verbergCrashKnop() const { return m_verbergCrash; }
    // Whether anything shows; read under observation.
    bool leeg() const;

    static constexpr qreal minKnopBreedte = 216;

private:
    const MotorStaat& m_motor;
    AppFeiten m_feiten;
    Waarneming::Veld<bool> m_schijfWeg{false};
    Waarneming::Veld<bool> m_crashWeg{false};
    StrookBalk* m_schijf = nullptr;
    StrookBalk* m_crash = nullptr;
    BalkKnop* m_diagnoseKnop = nullptr;
    BalkKnop* m_verbergSchijf = nullptr;
    BalkKnop* m_verbergCrash = nullptr;
    QPointer<Waarneming::Volger> m_volger;
};
