#pragma once

#include "core/SchermOpslag.h"
#include "observation/Waarneming.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BalkKnop;
class MotorStaat;
class StrookBalk;

// What the program knows about itself, fixed for the life of the process; the
// shell fills it in (where it runs from, how the last run ended, what
// diagnostics do on this platform).
struct AppFeiten {
    bool vanSchijfkopie = false;
    bool vorigeKeerOnverwacht = false;
    // The screen's store this start set aside, and where its copy went.
    std::optional<SchermOpslag::Opzij> opslagOpzij {};
    // Earlier starts failed where the store cannot be the cause, and it was kept.
    bool opslagBewaard = false;
    // Writes the diagnostics file and opens the mail draft.
    std::function<void(const QJsonObject&)> stuurDiagnose {};
};

// The notices about the program itself: running from a disk image (said, not
// mended: the program does not move itself here), an unexpected end of the
// previous run, and screen settings reset at this start. Dismissals last as
// long as this view.
class AppMeldingen : public QWidget {
public:
    AppMeldingen(const MotorStaat& motor, AppFeiten feiten, QWidget* ouder = nullptr);

    void stuurDiagnose();

    StrookBalk* schijfkopieMelding() const { return m_schijf; }
    StrookBalk* crashMelding() const { return m_crash; }
    StrookBalk* opslagMelding() const { return m_opslag; }
    BalkKnop* diagnoseKnop() const { return m_diagnoseKnop; }
    BalkKnop* verbergSchijfKnop() const { return m_verbergSchijf; }
    BalkKnop* verbergCrashKnop() const { return m_verbergCrash; }
    BalkKnop* verbergOpslagKnop() const { return m_verbergOpslag; }
    // Whether anything shows; read under observation.
    bool leeg() const;
    // The store notice's text, in the interface language.
    static QString opslagTekst(const AppFeiten& feiten);

    static constexpr qreal minKnopBreedte = 216;

private:
    const MotorStaat& m_motor;
    AppFeiten m_feiten;
    Waarneming::Veld<bool> m_schijfWeg{false};
    Waarneming::Veld<bool> m_crashWeg{false};
    Waarneming::Veld<bool> m_opslagWeg{false};
    StrookBalk* m_schijf = nullptr;
    StrookBalk* m_crash = nullptr;
    StrookBalk* m_opslag = nullptr;
    BalkKnop* m_diagnoseKnop = nullptr;
    BalkKnop* m_verbergSchijf = nullptr;
    BalkKnop* m_verbergCrash = nullptr;
    BalkKnop* m_verbergOpslag = nullptr;
    QPointer<Waarneming::Volger> m_volger;
};
