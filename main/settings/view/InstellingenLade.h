#pragma once

#include "look/Animatieklok.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class Knop;
class PaginaMenu;
class PaginaVlak;
class QGraphicsOpacityEffect;
class Regel;
class SchermStaat;

// The settings drawer over the whole main screen: a backdrop that dims the
// screen and closes the drawer on a click, and from the right edge a panel
// (94% of the width, at most 600) with the header, the page menu and the
// chosen page. It slides in over 24 when it comes on screen and drifts out
// over 36 as it fades when it closes; while closed it lets every click through
// to the screen below. It only reads the drawer's state: closing and changing
// page go through the state, which asks first about unsaved changes.
class InstellingenLade : public QWidget {
public:
    InstellingenLade(SchermStaat& staat, QWidget* ouder);

    // The panel's width over a host this wide.
    static int paneelBreedte(int breedte);

    QWidget* paneel() const { return m_paneel; }
    // The panel less its border line: what the guided tour points at.
    QWidget* stapel() const { return m_stapel; }
    Regel* titel() const { return m_titel; }
    Knop* sluitKnop() const { return m_sluit; }
    PaginaMenu* menu() const { return m_menu; }
    PaginaVlak* paginaVlak() const { return m_vlak; }

    // On screen and open: every look and motion follows this.
    bool getoond() const;
    bool verschenen() const { return m_verschenen; }
    // Where the motion stands: the panel's opacity and shift to the right, the backdrop's opacity.
    qreal paneelDekking() const { return m_nu.paneel; }
    qreal schuif() const { return m_nu.schuif; }
    qreal scrimDekking() const { return m_nu.scrim; }
    // Tests move the motion by setting its current time.
    const Animatie& beweging() const { return m_beweging; }

    static constexpr int maxBreedte = 600;
    static constexpr double breedteDeel = 0.94;
    static constexpr int menuBreedte = 139;
    static constexpr int menuBinnen = 8;
    static constexpr qreal sluitIcoon = 17;
    static constexpr int toonDuur = 200;    // ms
    static constexpr int verbergDuur = 120; // ms
    static constexpr qreal nieuwSchuif = 24;
    static constexpr qreal dichtSchuif = 36;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool focusNextPrevChild(bool volgende) override;

private:
    struct Stand {
        qreal paneel = 0;
        qreal schuif = 0;
        qreal scrim = 0;
    };
    QWidget* bouwKop();
    void volgOpen();
    void beweeg(bool getoond);
    void zetStand(const Stand& stand);
    void plaatsPaneel();
    void neemFocus();
    void geefFocusTerug();

    SchermStaat& m_staat;
    QWidget* m_paneel = nullptr;
    QWidget* m_stapel = nullptr;
    Regel* m_titel = nullptr;
    Knop* m_sluit = nullptr;
    PaginaMenu* m_menu = nullptr;
    PaginaVlak* m_vlak = nullptr;
    QGraphicsOpacityEffect* m_paneelDekking = nullptr;
    Animatie m_beweging;
    bool m_verschenen = false;
    bool m_open = false;
    bool m_naarGetoond = false;
    Stand m_van;
    Stand m_naar;
    Stand m_nu{0, nieuwSchuif, 0};
    bool m_scrimGedrukt = false;
};

// Keeps the drawer over the screen for as long as the drawer's state has it
// mounted: a fresh drawer on each mount, gone at once when it unmounts.
class LadeHouder : public QObject {
public:
    LadeHouder(SchermStaat& staat, QWidget* scherm);
    InstellingenLade* lade() const { return m_lade; }

private:
    SchermStaat& m_staat;
    QPointer<QWidget> m_scherm;
    QPointer<InstellingenLade> m_lade;
};
