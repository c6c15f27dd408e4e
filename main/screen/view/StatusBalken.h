#pragma once

#include "core/MotorBediening.h"
#include "observation/Waarneming.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BalkKnop;
class MotorStaat;
class Regel;
class RodeBalk;
class StrookBalk;
class TekstBlok;

// The banners raised by one condition each of the engine's reports: no
// microphone, an engine that failed to load, a setting that needs a restart,
// and an audio fault, in the interface language.

// The sound server refuses the microphone; the button opens the desktop's sound
// settings, and is left out when there is no function to do so. open tells
// whether the settings program started; when it did not, the banner says so.
class MicBalk : public QWidget {
public:
    explicit MicBalk(std::function<bool()> open, QWidget* ouder = nullptr);
    RodeBalk* balk() const { return m_balk; }
    // The line that says the settings did not open; hidden until a click fails.
    TekstBlok* misluktRegel() const { return m_mislukt; }

private:
    Waarneming::Veld<bool> m_nietGeopend{false};
    RodeBalk* m_balk;
    TekstBlok* m_titel;
    TekstBlok* m_uitleg;
    TekstBlok* m_hint;
    QWidget* m_misluktVak;
    TekstBlok* m_mislukt;
    QPointer<Waarneming::Volger> m_volger;
};

// The engine failed to load: why, the free disk space when known, and a retry.
class EngineBalk : public QWidget {
public:
    explicit EngineBalk(MotorBediening motor, QWidget* ouder = nullptr);
    RodeBalk* balk() const { return m_balk; }
    bool bezig() const;
    void probeerOpnieuw();
    // The line that says the engine did not take the retry; hidden until it did not.
    TekstBlok* geweigerdRegel() const { return m_geweigerd; }

    // The reason line for a reason code and detail.
    static QString redenTekst(const std::optional<QString>& reden, const std::optional<QString>& detail);
    // The free-space figure: one decimal, a decimal comma in Dutch.
    static QString vrijGBTekst(double gb, const QString& taal);
    // Whether the free-space line asks to free up space.
    static bool ruimteHint(const std::optional<QString>& reden, double gb);

private:
    const MotorStaat& m_motor;
    MotorBediening m_bediening;
    RodeBalk* m_balk;
    TekstBlok* m_titel;
    TekstBlok* m_reden;
    QWidget* m_schijfVak;
    TekstBlok* m_schijf;
    QWidget* m_bezigVak;
    Regel* m_bezigRegel;
    QWidget* m_geweigerdVak;
    TekstBlok* m_geweigerd;
    QPointer<Waarneming::Volger> m_volger;
};

// A changed setting needs a restart: restart now, or hide the banner.
class HerstartBalk : public QWidget {
public:
    explicit HerstartBalk(MotorBediening motor, QWidget* ouder = nullptr);
    StrookBalk* balk() const { return m_balk; }
    BalkKnop* herstartKnop() const { return m_herstart; }
    BalkKnop* verbergKnop() const { return m_verberg; }
    bool bezig() const;
    void herstart();

private:
    const MotorStaat& m_motor;
    MotorBediening m_bediening;
    StrookBalk* m_balk;
    BalkKnop* m_herstart;
    BalkKnop* m_verberg;
    QPointer<Waarneming::Volger> m_volger;
};

// The audio input stutters or a device went away; it can be hidden, for as
// long as this fault kind lasts (a new kind is a new banner).
class StoringBalk : public QWidget {
public:
    explicit StoringBalk(QString soort, QWidget* ouder = nullptr);
    const QString& soort() const { return m_soort; }
    bool verborgen() const { return m_verborgen.ongevolgd(); }
    // Read under observation by the stack, which closes the group when nothing in it shows.
    const Waarneming::Veld<bool>& verborgenVeld() const { return m_verborgen; }
    StrookBalk* balk() const { return m_balk; }
    BalkKnop* verbergKnop() const { return m_verberg; }

private:
    QString m_soort;
    Waarneming::Veld<bool> m_verborgen{false};
    StrookBalk* m_balk;
    BalkKnop* m_verberg;
    QPointer<Waarneming::Volger> m_volger;
};

// Puts a widget in a column of its own with room above and below it.
QWidget* metRuimte(QWidget* inhoud, int boven, int onder, QWidget* ouder);
