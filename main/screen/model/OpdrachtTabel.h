#pragma once

#include "screen/model/Opdrachten.h"

#include <QKeyCombination>
#include <QList>
#include <QString>

// The menus of the menu bar a command can stand in.
enum class Balkmenu { geen, archief, wijzig, zoek, weergave, venster, help };

// Where a row's keys act: on the screen only (a text field keeps them), on the
// screen and in a text field too, or in the search field alone.
enum class ToetsBereik { scherm, ookInTekst, zoekveld };

// One command as every place that offers it shows it: the menu bar, the
// more-menu, the top-right icons, the shortcuts page and the screen's key
// handling all read this row. Whether it can run now and whether what it opens
// is open come from the runner (Opdrachten::kan, Opdrachten::isOpen).
//
// A place's `plek` orders the rows there (0: not shown there); where the tens
// change, a menu draws a divider.
struct OpdrachtRij {
    const char* id = nullptr; // the menu bar item's object name
    Opdracht opdracht = Opdracht::zoek;
    // The keys the screen answers, in order; the first is the one the menus show.
    QList<QKeyCombination> toetsen = {};
    ToetsBereik bereik = ToetsBereik::scherm;
    // A button for it closes again what it opened.
    bool wisselt = false;

    struct Balk {
        Balkmenu menu = Balkmenu::geen;
        int plek = 0;
        const char* tekst = nullptr;
    } balk = {};
    struct Meer {
        int plek = 0;
        const char* tekst = nullptr;
        const char* icoon = nullptr;
        bool toonToets = true;
        bool gevaar = false;
    } meer = {};
    struct Hoek {
        int plek = 0;
        const char* naam = nullptr; // what assistive technology calls the button
        const char* icoon = nullptr;
        qreal maat = 16;
        const char* tourId = nullptr;
    } hoek = {};
    struct Pagina {
        int plek = 0;
        const char* tekst = nullptr;
    } pagina = {};
};

namespace OpdrachtTabel {

const QList<OpdrachtRij>& rijen();
// The row of that id, or null.
const OpdrachtRij* vind(QStringView id);
// The rows a place shows, in its order: `plek` picks the place's number.
QList<const OpdrachtRij*> op(int (*plek)(const OpdrachtRij&));
// The screen's row a key press runs, by its key and modifiers, never by the
// characters it types (a layout's text, a control character under Control).
// Meta counts as Control; Shift counts on a letter only, since another key's
// code already is what Shift made of it; with Alt held it is none of the
// screen's. None for a key no command has; the search field's keys are not the
// screen's.
const OpdrachtRij* bijToets(QKeyCombination toets);
// The search field's row for that key, or null.
const OpdrachtRij* inZoekveld(QKeyCombination toets);
// A key's characters as a page's key handler expects them, for a screen that
// takes keys as typed ("S" for Ctrl+Shift+S).
QString tekens(QKeyCombination toets);
// The key's caption as the platform writes it.
QString opschrift(QKeyCombination toets);

} // namespace OpdrachtTabel
