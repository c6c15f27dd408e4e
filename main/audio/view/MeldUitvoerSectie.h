#pragma once

#include <QWidget>

class AudioApparaten;
class AudioUitvoer;
class DTitel;
class FoutRegel;
class HintLabel;
class Keuzelijst;
class QHBoxLayout;
class LadeStaat;
class QWidget;
class TekstBlok;

// Where the keyword alert sounds: the system default or one of the engine's
// outputs, and on a device with two or more channels which of them. Absent
// while the engine reports no outputs; says so when alert sounds are off, and
// when the engine did not take the last choice.
class MeldUitvoerSectie : public QWidget {
public:
    MeldUitvoerSectie(LadeStaat& lade, const AudioApparaten& apparaten, AudioUitvoer& uitvoer,
                      QWidget* ouder = nullptr);

    Keuzelijst* apparaatLijst() const { return m_apparaten; }
    Keuzelijst* kanaalLijst() const { return m_kanalen; }
    TekstBlok* disclaimer() const { return m_disclaimer; }
    QWidget* kanaalRij() const { return m_kanaalRij; }
    FoutRegel* foutRegel() const { return m_fout; }
    // The title with the balloon that fits the alert switch now.
    HintLabel* titel() const;

private:
    void werkBij();
    void maakTitels();
    void noemLijsten();

    LadeStaat& m_lade;
    // The engine's outputs, and what goes out on them.
    const AudioApparaten& m_uitgangen;
    AudioUitvoer& m_uitvoer;
    QHBoxLayout* m_titelRij = nullptr;
    HintLabel* m_titelAan = nullptr;
    HintLabel* m_titelUit = nullptr;
    Keuzelijst* m_apparaten = nullptr;
    TekstBlok* m_disclaimer = nullptr;
    QWidget* m_kanaalRij = nullptr;
    DTitel* m_kanaalTitel = nullptr;
    Keuzelijst* m_kanalen = nullptr;
    FoutRegel* m_fout = nullptr;
};
