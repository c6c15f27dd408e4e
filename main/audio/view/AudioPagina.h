#pragma once

#include "audio/model/AudioModel.h"
#include "observation/Waarneming.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ApparatenTab;
class AudioBulkBalk;
class FoutRegel;
class Icoon;
class KanaalLijst;
class Knop;
class LadeStaat;
class LanStaat;
class MatrixTab;
class MotorStaat;
class OpslaanStartenKnop;
class PanelenStaat;
class QAbstractScrollArea;
class Regel;
class Segment;
class Stemmen;
class TekstBlok;
class VernieuwKnop;

// The audio set-up page of the settings drawer. It owns its own model, so a
// page built anew (the drawer reopened, edits dropped) starts from what the
// engine holds. Above: the tab bar with the refresh button; then the chosen
// tab and, for the list and the patch tab, the warning about named speakers
// without audio, the save bar, the alert output and reading aloud. While shown
// it keeps the drawer's audio flags, its save and its Escape in step.
class AudioPagina : public QWidget {
public:
    // What the page reads besides its own model; omgeving is what that model
    // reads and stores of the screen.
    struct Modellen {
        LadeStaat& lade;
        const MotorStaat& motor;
        PanelenStaat& panelen;
        Stemmen& stemmen;
        LanStaat& lan;
        AudioOmgeving& omgeving;
    };

    explicit AudioPagina(const Modellen& modellen, QWidget* ouder = nullptr);
    ~AudioPagina() override;

    AudioModel& model() { return m_m; }

    // Saves and starts in the interface language; klaar hears whether it worked.
    void opslaan(std::function<void(bool)> klaar);


    // Whether the save bar lies at least partly in the visible part of the scroll area around the page.
    bool opslaanZichtbaar() const { return m_opslaanZichtbaar.ongevolgd(); }

    Segment* tabs() const { return m_tabs; }
    VernieuwKnop* vernieuwKnop() const { return m_vernieuw; }
    KanaalLijst* lijst() const { return m_lijst; }
    // Under the list: a threshold the engine did not take.
    FoutRegel* gateFout() const;
    AudioBulkBalk* bulkBalk() const { return m_bulk; }
    // The column heads: name, device, input, gate.
    const QList<Regel*>& koppen() const { return m_koppen; }
    Knop* toevoegKnop() const { return m_toevoeg; }
    ApparatenTab* apparatenTab() const { return m_apparaten; }
    MatrixTab* matrixTab() const { return m_matrix; }
    QWidget* lijstSectie() const { return m_lijstSectie; }
    QWidget* waarschuwing() const { return m_waarschuwing; }
    TekstBlok* waarschuwingTekst() const { return m_waarschuwingTekst; }
    QWidget* opslaanBalk() const { return m_opslaanBalk; }
    OpslaanStartenKnop* opslaanKnop() const { return m_opslaanKnop; }
    Regel* hint() const { return m_hint; }
    TekstBlok* foutTekst() const { return m_fout; }
    QWidget* bewaardTeken() const { return m_bewaard; }
    QWidget* onderdelen() const { return m_onderdelen; }

    static constexpr qreal standaardGrootte = 13;
    static constexpr int naamBreedte = 82;
    static constexpr int ingangBreedte = 46;
    static constexpr int gateBreedte = 70;
    static constexpr int kopHoogte = 23;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:

    QWidget* maakLijstSectie();
    QWidget* maakKoppen();
    QWidget* maakOpslaanBalk();
    void werkBij();
    void werkTabBij();
    void spiegel();
    void verschijn();
    void verdwijn();
    void zoekScroll();
    void peilZichtbaar();

    Modellen m_bron;
    AudioModel m_m;
    Waarneming::Veld<bool> m_opslaanZichtbaar{false};
    bool m_getoond = false;
    // A dropdown closed in this turn of the event loop.
    bool m_menuNetDicht = false;
    QString m_tab;
    QPointer<QAbstractScrollArea> m_scroll;

    Segment* m_tabs = nullptr;
    VernieuwKnop* m_vernieuw = nullptr;
    QWidget* m_tabVak = nullptr;
    ApparatenTab* m_apparaten = nullptr;
    MatrixTab* m_matrix = nullptr;
    QWidget* m_lijstSectie = nullptr;
    AudioBulkBalk* m_bulk = nullptr;
    QList<Regel*> m_koppen;
    KanaalLijst* m_lijst = nullptr;
    Knop* m_toevoeg = nullptr;
    QWidget* m_onderdelen = nullptr;
    QWidget* m_waarschuwing = nullptr;
    TekstBlok* m_waarschuwingTekst = nullptr;
    QWidget* m_opslaanBalk = nullptr;
    OpslaanStartenKnop* m_opslaanKnop = nullptr;
    Regel* m_hint = nullptr;
    TekstBlok* m_fout = nullptr;
    QWidget* m_bewaard = nullptr;
    Regel* m_bewaardTekst = nullptr;
};
