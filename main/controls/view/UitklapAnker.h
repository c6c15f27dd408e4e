#pragma once

#include "look/Animatieklok.h"
#include "observation/Waarneming.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class UitklapPaneel;

// The key router between a dropdown's panel and the menu in it: the menu sets
// druk when it shows; the panel hands it Return, keypad Enter, Escape, Up and
// Down (Qt keys), and keeps a key when druk says it used it.
class MenuToetsen : public QObject {
public:
    std::function<bool(int toets)> druk;

    // The router of the dropdown panel w lies in, if any.
    static MenuToetsen* van(const QWidget* w);
};

// Hangs a menu under a control in the kit's pop-up panel: below the control,
// 6 apart, or above it when it does not fit; kept 4 inside the screen. The
// caller owns the open state and hands the menu in (zetInhoud) or takes it
// out (nullptr). A press outside the control and the menu (both named areas
// `gebiedNaam`), a wheel turn outside the panel, a move, resize or
// deactivation of the window and leaving the application all ask the menu to
// close, as an Escape would: the menu clears the caller's state, and the
// caller's next update takes the panel down. The press still reaches its
// target. The panel fades in, and fades out when its menu is taken out; a
// fading panel takes no input and is no longer the anchor's.
class UitklapAnker : public QObject {
public:
    explicit UitklapAnker(QWidget* knop);
    ~UitklapAnker() override;

    // Takes the menu over and shows it while the control shows; nullptr closes.
    void zetInhoud(QWidget* inhoud);
    QWidget* inhoud() const { return m_inhoud; }
    MenuToetsen& toetsen() { return *m_toetsen; }
    QWidget* knop() const { return m_knop; }
    // The panel window while it shows.
    QWidget* paneel() const;

    // Follows the control and the menu: places the panel, opens or closes it.
    void werkBij();
    // As Escape: the menu's own closing.
    void sluitVraag();

    // Where the menu goes for a control at anker (global, y downward): its
    // top 6 under the control; else above it, 6 apart, at least 4 under the
    // top; left edges aligned, else right edges, never nearer than 4 to either side.
    static QRectF plek(const QRectF& anker, QSizeF maat, std::optional<QRectF> grens);

    static const QString gebiedNaam;
    static constexpr qreal afstand = 6;
    static constexpr qreal rand = 4;
    static constexpr double vervaagMs = 120;
    static Verloop vervaagVerloop() { return Verloop::kubisch(0.22, 0.61, 0.36, 1); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class UitklapPaneel;
    void sluitPaneel();
    // The panel with the menu still in it goes its own way and fades out.
    void vervaagPaneel();
    void plaats();

    QPointer<QWidget> m_knop;
    QPointer<QWidget> m_inhoud;
    MenuToetsen* m_toetsen;
    UitklapPaneel* m_paneel = nullptr;
    Animatie m_verschijn;
};

// The form a dropdown's caller uses: shows the menu that maak builds while
// `open` holds id; the menu's close (its sluiten) calls sluit, which clears
// `open` only while it still holds this id. Updates of `open` arrive in the
// next turn, as any view's.
UitklapAnker* uitklapMenu(QWidget* knop, const Waarneming::Veld<std::optional<QString>>& open, const QString& id,
                          std::function<void()> sluit, std::function<QWidget*(std::function<void()> sluiten)> maak);
