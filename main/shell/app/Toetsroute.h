#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QWidget;
class Venster;

// Routes the main window's keys before the menu's shortcuts see them. While the
// native screen is shown its handler goes first: a key it uses goes no further.
// Over the settings drawer a plain key goes to the focused control first (Space
// presses a button there), and reaches the handler only when no control used it.
// While the web view has the focus the page gets its keys as typed, so Ctrl+F
// reaches the page's own search; only the window's own keys stay with the menu.
class Toetsroute : public QObject {
    Q_OBJECT
public:
    // The property that marks a menu action whose key stays with the menu, also in the web view.
    static constexpr const char* vensterToets = "qnVensterToets";

    // Watches the whole application; ends with the window.
    explicit Toetsroute(Venster* venster);

    // A key's characters as the native handler takes them: Shift kept, Control and
    // Meta ignored; none for a key held with a modifier no command lists (Alt).
    static QString tekens(const QKeyEvent& e);
    // A text field or text view has the focus.
    static bool isTekstveld(const QWidget* w);

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    bool isVensterToets(const QKeyEvent& e) const;

    Venster* m_venster;
    // The key press that follows a key the native handler used.
    std::optional<QKeyCombination> m_slik;
    // A plain key over the drawer, for the handler once the controls have left it.
    std::optional<QKeyCombination> m_daarna;
};
