#pragma once

#include "screen/view/KaartSchaduw.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Opdrachten;
class PanelenStaat;
struct OpdrachtRij;

// One row of the more-menu: icon, label and the shortcut of the same command.
// A destructive row draws in the live colour and hovers in a fixed dark red.
class MeerRegel : public QAbstractButton {
public:
    struct Inhoud {
        QString icoon;
        QString tekst; // already in the interface language
        std::optional<QString> toets;
        bool gevaar = false;
    };

    MeerRegel(Inhoud inhoud, std::function<void()> actie, QWidget* ouder = nullptr);

    const Inhoud& inhoud() const { return m_inhoud; }
    void zet(Inhoud inhoud);
    bool zweeft() const { return m_zweeft; }
    // How far the hover fill has come in (0 to 1).
    qreal zweefDeel() const { return m_zweefDeel; }
    QColor zweefKleur() const;

    // Wide enough for icon, label and hint without cutting any.
    qreal natuurlijkeBreedte() const;
    QSize sizeHint() const override;

    static constexpr int hoogte = 28;
    static constexpr qreal opvulling = 8;
    static constexpr qreal tussen = 9;
    static constexpr qreal icoonMaat = 14;
    static constexpr qreal straal = 5;
    static constexpr int zweefDuur = 120; // ms

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Inhoud m_inhoud;
    std::function<void()> m_actie;
    bool m_zweeft = false;
    qreal m_zweefDeel = 0;
    Animatie m_zweefAnimatie;
};

// The drop-down list under the "more" button, as the command table places its
// rows: Search, Export, Showfiles, New file, Settings, a divider and Clear
// chat. A row closes the menu and runs its command; a press anywhere outside the menu (and outside the
// button, which carries the same click area) closes it and still reaches what
// it landed on. The screen's Escape leaves it open; Escape with the focus in
// the menu closes it. The arrow keys move from row to row, Return and Space act.
class MeerMenu : public QWidget {
public:
    // The commands run on opdrachten; panelen outlives them both and carries the queued run.
    MeerMenu(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* ouder = nullptr);

    QList<MeerRegel*> regels() const { return m_regels; }
    // How far the fade in has come (0 to 1); tests move it through the animation.
    qreal zichtbaarheid() const { return m_verschijning->deel(); }
    const Animatie& verschijning() const { return m_verschijning->animatie(); }

    QSize sizeHint() const override;

    static inline const QString klikNaam = QStringLiteral("meer");
    static constexpr int inhoudBreedte = 174; // the rows with their 4 pt of room
    static constexpr qreal binnen = 4;
    static constexpr qreal rand = 1;
    static constexpr qreal straal = 7;
    static constexpr int verschijnDuur = 120; // ms
    // Below the button's top edge.
    static constexpr int omlaag = 46;

    // The commands, in menu order; a divider where the tens of their place change.
    static QList<const OpdrachtRij*> rijen();
    // The row texts for a language, in menu order.
    static QList<MeerRegel::Inhoud> inhoud();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void vulTeksten();
    int breedte() const;

    Opdrachten& m_opdrachten;
    QList<MeerRegel*> m_regels;
    QWidget* m_scheiding;
    KaartVerschijning* m_verschijning = nullptr;
    bool m_verschenen = false;
};

// Shows the more-menu in laag while the screen state's meerOpen holds, its
// top-right corner under the button's, and takes it away when the flag
// drops. Marks the button with the menu's click area, so a press on it is no
// press outside: the button's own toggle closes the menu.
class MeerMenuHouder : public QObject {
public:
    MeerMenuHouder(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* knop, QWidget* laag);

    MeerMenu* menu() const { return m_menu; }

private:
    void werkBij();
    void plaats();

    PanelenStaat& m_panelen;
    Opdrachten& m_opdrachten;
    QPointer<QWidget> m_knop;
    QPointer<QWidget> m_laag;
    QPointer<MeerMenu> m_menu;
};
