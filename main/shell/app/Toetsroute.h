#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QWidget;
class Venster;

// Routes the main window's keys before the menu's shortcuts see them. On the
// native screen a key goes first to the focused widget, then to the layer on
// top of the screen's layer stack (Laagstapel), and reaches the screen's
// command table only when every layer up lets it through; a Command key of the
// table is judged before the focused widget, so the menu's shortcut does not
// take it, and a layer that keeps it keeps it from the menu too. Escape closes
// one layer per press: a text field ends its edit first, the top layer next.
// While the web view has the focus the page gets its keys as typed, so Ctrl+F
// reaches the page's own search; only the window's own keys stay with the menu.
class Toetsroute : public QObject {
    Q_OBJECT
public:
    // The property that marks a menu action whose key stays with the menu, also in the web view.
    static constexpr const char* vensterToets = "qnVensterToets";

    // The key filter's route for the window (Toetsfilter); ends with the window.
    explicit Toetsroute(Venster* venster);

private:
    // A key press, shortcut override or focus arrival, after the key filter's own stages.
    bool route(QObject* doel, QEvent* e);
    bool isVensterToets(const QKeyEvent& e) const;
    bool naarScherm(const QKeyEvent& k);
    // A key the focused widget and the widgets up to the layer left.
    bool naWidgets(QWidget* doel, QKeyEvent* k);
    // Escape a text field left: the edit ends, the field as it was when it got the focus.
    void eindigBewerking(QWidget* veld, QWidget* laag);

    // A key on its way from the focused widget up: where it started and the layer it is in.
    struct Onderweg {
        QKeyCombination toets;
        QPointer<QWidget> laag;
        QPointer<QWidget> veld; // the text field it started in
        bool inLaag = false;    // it started inside the layer, so the layer has had it
    };

    Venster* m_venster;
    // The key press that follows a key the native handler used.
    std::optional<QKeyCombination> m_slik;
    std::optional<Onderweg> m_onderweg;
    // The focused text field and its text when it got the focus.
    QPointer<QWidget> m_veld;
    QString m_veldBegin;
    // The field whose edit the last Escape ended, while it keeps the keyboard.
    QPointer<QWidget> m_geeindigd;
};
