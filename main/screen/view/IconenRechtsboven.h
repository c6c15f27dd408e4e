#pragma once

#include "screen/model/Opdrachten.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Knop;
class MeerMenuHouder;
class PanelenStaat;
struct OpdrachtRij;

// The session-wide buttons in the main screen's top-right corner. With the
// right panel open: search, export, showfiles, new session, clear chat and
// settings in a row; with it folded only the more button, which opens the
// more-menu under it. Each click only sets flags of the screen state. Lives
// in the screen area it is made in and keeps to that area's top-right corner.
class IconenRechtsboven : public QWidget {
public:
    IconenRechtsboven(PanelenStaat& panelen, Opdrachten& opdrachten, QWidget* scherm);

    // The buttons of the layout in force, left to right: icons on the 28 pt face.
    QList<Knop*> knoppen() const { return m_knoppen; }
    // The more button in the folded layout, else null; active while its menu is open.
    Knop* meerKnop() const { return m_meer; }
    MeerMenuHouder* menuHouder() const { return m_houder; }
    bool ingeklapt() const { return m_ingeklapt; }

    // The commands of the open layout, in order.
    static QList<const OpdrachtRij*> rij();

    static constexpr int binnen = 12;   // from the top and the trailing side
    static constexpr int extraMeer = 12; // the more button stands further in
    static constexpr int tussen = 2;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    void werkBij();
    void bouw(bool ingeklapt);
    void noem();
    // Takes the buttons of the old layout out and hands them back.
    QList<Knop*> ruimOp();
    void plaats();

    PanelenStaat& m_panelen;
    Opdrachten& m_opdrachten;
    QPointer<QWidget> m_scherm;
    QList<Knop*> m_knoppen;
    Knop* m_meer = nullptr;
    MeerMenuHouder* m_houder = nullptr;
    bool m_ingeklapt = false;
    bool m_gebouwd = false;
};
