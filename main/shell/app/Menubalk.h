#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class Venster;
enum class Balkmenu;
struct OpdrachtRij;

// The main window's menu bar, built anew for every language change around the
// same actions: one per item, made once and retitled. Most commands are the
// screen's own, from the command table: the menu runs them on whichever screen
// the window shows, the native screen's commands or, as a key press, the
// engine's web page. The window's own items stand beside them.
class Menubalk : public QObject {
    Q_OBJECT
public:
    explicit Menubalk(QObject* ouder = nullptr);

    QPointer<Venster> venster;
    // Whether the update hook is active, asked at every build (tests replace it).
    std::function<bool()> updatesActief;

    // In the interface language; the caller installs the new bar.
    QMenuBar* bouw();
    QString taal() const { return m_taal; }

    // Titles, check marks and enabled states as the window stands now: when the
    // bar is built, before a menu opens, when the layer stack changes and when
    // the web screen's page has loaded.
    void valideer();

    // Whether the item of that name can act now: the screen's commands ask the
    // screen shown, and nothing acts on a screen while the terms stand before it.
    bool kan(const QString& naam) const;

    // An item of the window itself (quit, edit, full screen…).
    struct VensterItem;

private:
    // The item's one action, made at its first use (maak wires it then), titled
    // and placed in menu.
    QAction* voegToe(QMenu* menu, const char* naam, const QString& titel, const QKeySequence& toets,
                     const std::function<void(QAction*)>& maak);
    // Fills a menu with what the command table and the window's items place in it.
    void vul(QMenu* menu, Balkmenu welk);
    // An item that runs a command of the screen shown (the native screen's, or the web screen's key).
    void schermActie(QMenu* menu, const OpdrachtRij& rij);
    void vensterActie(QMenu* menu, const VensterItem& item);
    // What a command's action does when fired, by the menu or by its key.
    void verbind(QAction* actie, const OpdrachtRij& rij, QKeyCombination toets);

    QString m_taal = QStringLiteral("nl");
    void planValideer();

    QPointer<QMenuBar> m_balk;
    // The items' actions by name; each lives with the menu that shows it.
    QHash<QString, QPointer<QAction>> m_acties;
    bool m_valideerGepland = false;
};
