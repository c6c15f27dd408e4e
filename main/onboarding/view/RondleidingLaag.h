#pragma once

#include "look/Animatieklok.h"
#include "onboarding/model/TourPlaatsing.h"
#include "onboarding/model/TourStap.h"

#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Knop;
class QGraphicsOpacityEffect;
class Regel;
class LadeStaat;
class PanelenStaat;
class RondleidingStaat;
class ZijbalkStaat;
class TekstBlok;
class Werkitem;

// The tour's progress bar: how far along the steps the card is.
class TourVoortgang : public QWidget {
public:
    explicit TourVoortgang(QWidget* ouder = nullptr);
    void zet(int stap, int aantal);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_stap = 1;
    int m_aantal = 1;
};

// The guided tour over the main screen: a veil with one rounded hole around
// the step's target, an accent ring, the step's card beside it and a key hint.
// Before a step shows, the screen is put in the state its target needs (drawer
// page, unfolded panels, examples); card and hole move only once that has
// settled. Clicks inside the hole reach the control under it; the rest of the
// veil takes them. Escape always ends the tour; the arrows and Return page
// through it unless a text editor has the keyboard.
class RondleidingLaag : public QWidget {
public:
    // The tour with its mode and step, the panels whose folds move its targets,
    // and what decides its steps: the groups and the display settings.
    struct Modellen {
        RondleidingStaat& rondleiding;
        const PanelenStaat& panelen;
        const ZijbalkStaat& zijbalk;
        const LadeStaat& lade;
    };

    RondleidingLaag(Modellen modellen, QWidget* scherm);
    ~RondleidingLaag() override;

    // Hangs the overlay over scherm while the tour runs with a chosen mode;
    // gives the overlay on screen now, or null. When it goes, the examples and
    // the panels it unfolded are put back.
    static std::function<QWidget*()> leg(QWidget* scherm, Modellen modellen);

    void volgende();
    void vorige();

    const QList<TourStap>& stappen() const { return m_stappen; }
    int toon() const { return m_toon; }
    bool zichtbaar() const { return m_zichtbaar; }
    // The geometry worked out for the step on the card (where it moves to).
    const TourPlaatsing::Uitkomst& plaatsing() const { return m_plaats; }
    // Where hole and card stand now, on the way there.
    std::optional<QRectF> getoondVak() const { return m_vak; }
    // Whether a control with this frame on the layer shows in the veil's hole.
    bool inGat(const QRect& vak) const;
    QRectF kaartVak() const;
    QWidget* kaart() const { return m_kaart; }
    Knop* overslaanKnop() const { return m_overslaan; }
    Knop* vorigeKnop() const { return m_vorige; }
    Knop* volgendeKnop() const { return m_volgende; }
    // What was last announced to assistive technology.
    const QString& aankondiging() const { return m_aankondiging; }

    static constexpr qreal kaartStraal = 14;
    static constexpr int bewegingMs = 320;
    static constexpr int verschijnMs = 220;
    // How long targets are measured again after something moved the screen.
    static constexpr int nameetMs = 700;

    // A key the tour takes before the focused widget, as the key route gives it
    // on while the tour is on top: its steps, and Escape that ends it. True when taken.
    bool toets(QKeyCombination toets);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int gevraagd() const;
    const TourStap& huidigeStap() const;
    void volg();
    void bereid();
    void klaar(int i);
    void vulKaart();
    void meet();
    void herbereken();
    void toonPlaats(double deel);
    void zetMasker();
    void nameten();
    void nameetBeeld();
    void verzamel();

    Modellen m_m;
    // Gone with the screen's state: from then on the overlay does nothing.
    QPointer<RondleidingStaat> m_rondleiding;
    QPointer<QWidget> m_scherm;
    QList<TourStap> m_stappen;
    int m_toon = 0;
    bool m_zichtbaar = false;
    qreal m_kaartHoogte = TourPlaatsing::beginHoogte;
    int m_reeks = 0;
    int m_bereidVoor = -1; // the index the running preparation is for
    std::optional<QRectF> m_laatsteVak;
    std::optional<QRectF> m_vorigGevonden;
    bool m_gemeten = false;
    std::shared_ptr<Werkitem> m_taak;
    QString m_aankondiging;

    TourPlaatsing::Doelen m_doelen;
    TourPlaatsing::Uitkomst m_plaats;
    // Shown now, and the movement between van and m_plaats.
    std::optional<QRectF> m_vak, m_ook;
    qreal m_hoek = 0;
    QPointF m_kaartPlek;
    std::optional<QRectF> m_vanVak, m_vanOok;
    qreal m_vanHoek = 0;
    QPointF m_vanKaart;
    Animatie m_beweging;
    Animatie m_verschijning;
    Beeldslag m_nameet;
    double m_nameetTot = 0;

    QWidget* m_kaart;
    QGraphicsOpacityEffect* m_kaartDekking;
    TourVoortgang* m_voortgang;
    Regel* m_teller;
    Regel* m_titel;
    TekstBlok* m_tekst;
    Knop* m_overslaan;
    Knop* m_vorige;
    Knop* m_volgende;
    QWidget* m_hint;
    QGraphicsOpacityEffect* m_hintDekking;
};
