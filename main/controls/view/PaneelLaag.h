#pragma once

#include "controls/view/Laagstapel.h"
#include "look/Animatieklok.h"
#include "look/Schaduw.h"

#include <QRect>
#include <QWidget>

class QGraphicsOpacityEffect;

// What the settings drawer and the showfile window share: a layer over the
// whole host (following its size) with a scrim that dims the screen and a
// panel above it. The panel slides in from the right as it fades in the first
// time the layer shows, and drifts on to the right as it fades out when it
// closes; closing lets every click through to the screen below at once, and
// takes the keyboard out of the layer. A click that starts and ends on the
// scrim, outside the panel, goes to scrimGeklikt.
class PaneelLaag : public QWidget {
public:
    struct Opties {
        int toonDuur = 0;    // ms
        int verbergDuur = 0; // ms
        Schaduw dichtbij {};
        Schaduw ver {};
        // Whether the screen's commands still work under the open panel.
        Laagstapel::Doorlaat doorlaat = Laagstapel::Doorlaat::niets;
    };

    ~PaneelLaag() override;

    static constexpr qreal nieuwSchuif = 24;
    static constexpr qreal dichtSchuif = 36;

    QWidget* paneel() const { return m_paneel; }

    // On screen and open: every look and motion follows this.
    bool getoond() const { return m_verschenen && m_open; }
    bool verschenen() const { return m_verschenen; }
    bool open() const { return m_open; }
    // Where the motion stands: the panel's opacity and shift to the right, the scrim's opacity.
    qreal paneelDekking() const { return m_nu.paneel; }
    qreal schuif() const { return m_nu.schuif; }
    qreal scrimDekking() const { return m_nu.scrim; }
    const Animatie& beweging() const { return m_beweging; }

protected:
    PaneelLaag(Opties opties, QWidget* ouder);

    // The panel, a child the subclass built; it fades through an effect.
    void zetPaneel(QWidget* paneel);
    // What the owner's state says now; a change starts the motion once shown.
    void zetOpen(bool open);
    void plaatsPaneel();

    // The panel's place at rest in the layer's rectangle.
    virtual QRect paneelPlek() const = 0;
    virtual void scrimGeklikt() = 0;
    // The first show, the panel on its way in.
    virtual void verschijnt() {}
    // Opened again while on screen.
    virtual void heropend() {}
    // Escape that no control of the panel took; true when it did something.
    virtual bool escape() { return false; }
    // A key the open panel takes before the focused control; true when it did.
    virtual bool toets(QKeyCombination) { return false; }

    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct Stand {
        qreal paneel = 0;
        qreal schuif = nieuwSchuif;
        qreal scrim = 0;
    };
    void beweeg(bool getoond);
    void zetStand(const Stand& stand);

    Opties m_opties;
    QWidget* m_paneel = nullptr;
    QGraphicsOpacityEffect* m_dekking = nullptr;
    Animatie m_beweging;
    bool m_verschenen = false;
    bool m_open = false;
    bool m_naarGetoond = false;
    Stand m_van;
    Stand m_naar;
    Stand m_nu;
    bool m_scrimGedrukt = false;
};
