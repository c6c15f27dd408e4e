#pragma once

#include "controls/view/PaneelLaag.h"
#include "core/MotorBediening.h"
#include "settings/view/LadePaginas.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class Knop;
class LadeStaat;
class PaginaMenu;
class PaginaVlak;
class Regel;

// The settings drawer over the whole main screen: a backdrop that dims the
// screen and closes the drawer on a click, and from the right edge a panel
// (94% of the width, at most 600 and what the menu column needs beyond its
// 139 in the interface language) with the header, the page menu and the
// chosen page. It slides in over 24 when it comes on screen and drifts out
// over 36 as it fades when it closes; while closed it lets every click through
// to the screen below. It only reads the drawer's state: closing and changing
// page go through the state, which asks first about unsaved changes.
class InstellingenLade : public PaneelLaag {
public:
    // The pages come from bouwer; the engine is asked for its models' state on each opening.
    InstellingenLade(LadeStaat& lade, MotorBediening motor, PaginaBouwer bouwer, QWidget* ouder);

    // The panel's width over a host this wide.
    static int paneelBreedte(int breedte);

    // The panel less its border line: what the guided tour points at.
    QWidget* stapel() const { return m_stapel; }
    Regel* titel() const { return m_titel; }
    Knop* sluitKnop() const { return m_sluit; }
    PaginaMenu* menu() const { return m_menu; }
    PaginaVlak* paginaVlak() const { return m_vlak; }

    static constexpr int maxBreedte = 600;
    static constexpr double breedteDeel = 0.94;
    // The menu column's width without its divider: menuBreedte, or more where
    // a label of the interface language needs it, up to menuMaxBreedte.
    static int menuKolomBreedte();
    static constexpr int menuBreedte = 139;
    static constexpr int menuMaxBreedte = 200;
    static constexpr int menuBinnen = 8;
    static constexpr qreal sluitIcoon = 17;
    static constexpr int toonDuur = 200;    // ms
    static constexpr int verbergDuur = 120; // ms

protected:
    QRect paneelPlek() const override;
    void scrimGeklikt() override;
    bool escape() override;
    bool toets(QKeyCombination k) override;
    void verschijnt() override;
    void heropend() override;
    bool focusNextPrevChild(bool volgende) override;

private:
    QWidget* bouwKop();
    void neemFocus();

    LadeStaat& m_lade;
    MotorBediening m_bediening;
    QWidget* m_stapel = nullptr;
    Regel* m_titel = nullptr;
    Knop* m_sluit = nullptr;
    PaginaMenu* m_menu = nullptr;
    PaginaVlak* m_vlak = nullptr;
};

// Keeps the drawer over the screen for as long as the drawer's state has it
// mounted: a fresh drawer on each mount, gone at once when it unmounts.
class LadeHouder : public QObject {
public:
    LadeHouder(LadeStaat& lade, MotorBediening motor, PaginaBouwer bouwer, QWidget* scherm);
    InstellingenLade* lade() const { return m_lade; }

private:
    LadeStaat& m_ladeStaat;
    MotorBediening m_bediening;
    PaginaBouwer m_bouwer;
    QPointer<QWidget> m_scherm;
    QPointer<InstellingenLade> m_lade;
};
