/*
 * Keeps the commands in one fixed table, with their keys, where those keys work and their places
 * in menus and lists, and looks rows up in it. bijToets finds the row for a pressed key but skips
 * the search field's keys, which inZoekveld matches instead; op gives the rows of one place in
 * order. Rows are handed out as pointers into a static list that does not change, so callers may
 * keep them but not delete them. tekens and opschrift turn a key into text without reading the
 * table.
 */
#include "screen/model/OpdrachtTabel.h"

#include <QKeySequence>

#include <algorithm>

namespace {

constexpr Qt::KeyboardModifier ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier shift = Qt::ShiftModifier;

bool isLetter(Qt::Key toets)
{
    return toets >= Qt::Key_A && toets <= Qt::Key_Z;
}

// The character a key types unshifted, or none for a key that types nothing.
QChar basis(Qt::Key toets)
{
    // Key_A to Key_Z carry the capital's code, so Key_F gives F and then f.
    if (isLetter(toets))
        return QChar(toets).toLower();
    // Up to 0xff a key's code is its Latin-1 character, so Key_Comma gives a comma; Return and
    // Escape lie far above and give none.
    if (toets >= Qt::Key_Space && toets <= 0xff)
        return QChar(toets);
    return {};
}

} // namespace

const QList<OpdrachtRij>& OpdrachtTabel::rijen()
{
    // The menu bar's numbers: its tens are the groups between dividers.
    using enum ToetsBereik;
    // Row order matters: bijToets returns the first match, and op keeps this order between equal
    // numbers. bewaarAls and showfiles share one opdracht, so the id, not the opdracht, singles
    // out a row.
    static const QList<OpdrachtRij> tabel{
        {.id = "zoek", .opdracht = Opdracht::zoek, .toetsen = {ctrl | Qt::Key_F, ctrl | Qt::Key_K}, .bereik = ookInTekst,
         .balk = {Balkmenu::zoek, 11, "menu.zoek"},
         .meer = {1, "app.search", "search"},
         .hoek = {1, "app.search", "zoek", 15, "qnsearch"},
         .pagina = {1, "settings.zoekOpenen"}},
        {.id = "zoekVolgende", .opdracht = Opdracht::zoekVolgende, .toetsen = {ctrl | Qt::Key_G}, .bereik = ookInTekst,
         .balk = {Balkmenu::zoek, 12, "menu.zoekVolgende"},
         .pagina = {2, "settings.volgendeTreffer"}},
        {.id = "zoekVorige", .opdracht = Opdracht::zoekVorige, .toetsen = {shift | ctrl | Qt::Key_G}, .bereik = ookInTekst,
         .balk = {Balkmenu::zoek, 13, "menu.zoekVorige"},
         .pagina = {3, "settings.vorigeTreffer"}},
        {.id = "volgendeInZoekbalk", .opdracht = Opdracht::zoekveldVolgende, .toetsen = {QKeyCombination(Qt::Key_Return)},
         .bereik = zoekveld,
         .pagina = {4, "settings.volgendeInZoekbalk"}},
        {.id = "vorigeInZoekbalk", .opdracht = Opdracht::zoekveldVorige, .toetsen = {shift | Qt::Key_Return},
         .bereik = zoekveld,
         .pagina = {5, "settings.vorigeInZoekbalk"}},
        {.id = "zoekbalkSluiten", .opdracht = Opdracht::zoekveldSluiten, .toetsen = {QKeyCombination(Qt::Key_Escape)},
         .bereik = zoekveld,
         .pagina = {6, "settings.zoekbalkSluiten"}},
        // Only while the filter shows a group; else Space stays with the focused control.
        {.id = "groep", .opdracht = Opdracht::groep, .toetsen = {QKeyCombination(Qt::Key_Space)},
         .pagina = {7, "settings.groepInUitklappen"}},
        {.id = "bewaar", .opdracht = Opdracht::bewaar, .toetsen = {ctrl | Qt::Key_S}, .bereik = ookInTekst,
         .balk = {Balkmenu::archief, 21, "menu.bewaar"},
         .pagina = {8, "settings.showfileOpslaan"}},
        // The showfile window saves and loads: its button shows this key.
        {.id = "bewaarAls", .opdracht = Opdracht::showfiles, .toetsen = {shift | ctrl | Qt::Key_S}, .bereik = ookInTekst,
         .wisselt = true,
         .balk = {Balkmenu::archief, 22, "menu.bewaarAls"},
         .meer = {3, "app.showfiles", "save"},
         .hoek = {3, "app.showfiles", "bewaar", 16, "bewaar-btn"},
         .pagina = {9, "settings.opslaanAls"}},
        {.id = "showfiles", .opdracht = Opdracht::showfiles, .toetsen = {ctrl | Qt::Key_O},
         .balk = {Balkmenu::archief, 12, "menu.showfiles"},
         .pagina = {10, "settings.showfileOpenen"}},
        {.id = "nieuweSessie", .opdracht = Opdracht::nieuweSessie, .toetsen = {ctrl | Qt::Key_N},
         .balk = {Balkmenu::archief, 11, "menu.nieuweSessie"},
         .meer = {4, "app.newFile", "plus"},
         .hoek = {4, "settings.nieuweSessie", "plus", 16, "nieuw-btn"},
         .pagina = {11, "settings.nieuweSessie"}},
        {.id = "exporteer", .opdracht = Opdracht::exporteer, .toetsen = {ctrl | Qt::Key_E}, .wisselt = true,
         .balk = {Balkmenu::archief, 31, "menu.exporteer"},
         .meer = {2, "app.export", "export"},
         .hoek = {2, "app.export", "exporteer", 16, "export-btn"},
         .pagina = {12, "settings.exporteren"}},
        {.id = "instellingen", .opdracht = Opdracht::instellingen, .toetsen = {ctrl | Qt::Key_Comma}, .bereik = ookInTekst,
         .balk = {Balkmenu::archief, 41, "menu.instellingen"},
         .meer = {5, "app.settings", "settings", false},
         .hoek = {6, "app.settings", "tandwiel", 17, "settings-btn"},
         .pagina = {13, "settings.instellingen"}},
        {.id = "wisChat", .opdracht = Opdracht::wisChat,
         .meer = {11, "app.clearChat", "trash", false, true},
         .hoek = {5, "app.clearChat", "prullenbak", 16, "wis-btn"}},
        // Shifted too, so Caps Lock folds them as well; off the menu's keys, where a
        // bare letter would fire in a text field.
        {.id = "zijpanelen", .opdracht = Opdracht::zijpanelen, .toetsen = {QKeyCombination(Qt::Key_C), shift | Qt::Key_C},
         .balk = {Balkmenu::weergave, 11, "menu.zijpanelen"}},
    };
    return tabel;
}

const OpdrachtRij* OpdrachtTabel::vind(QStringView id)
{
    const QList<OpdrachtRij>& t = rijen();
    const auto it = std::find_if(t.begin(), t.end(), [id](const OpdrachtRij& r) { return id == QLatin1String(r.id); });
    return it == t.end() ? nullptr : &*it;
}

// plek gives a row's number in one place; zero or less leaves the row out. With a plek that reads
// the first number in meer, the rows numbered 1, 3, 4, 2, 5, 11 in table order come out as 1, 2,
// 3, 4, 5, 11. The numbers in balk start again at 11 in each menu, so there plek must also check
// the menu.
QList<const OpdrachtRij*> OpdrachtTabel::op(int (*plek)(const OpdrachtRij&))
{
    QList<const OpdrachtRij*> uit;
    for (const OpdrachtRij& r : rijen())
        if (plek(r) > 0)
            uit.append(&r);
    std::stable_sort(uit.begin(), uit.end(), [plek](const OpdrachtRij* a, const OpdrachtRij* b) { return plek(*a) < plek(*b); });
    return uit;
}

const OpdrachtRij* OpdrachtTabel::bijToets(QKeyCombination toets)
{
    // The keypad flag tells where a key sits; left in, it would make the next test refuse keypad
    // keys.
    const Qt::KeyboardModifiers mods = toets.keyboardModifiers() & ~Qt::KeypadModifier;
    if (mods & ~(Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier))
        return nullptr;
    // Meta counts as Ctrl, though the table names only ctrl.
    const bool cmd = mods & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool letter = isLetter(toets.key());
    for (const OpdrachtRij& r : rijen()) {
        // Else a bare Return or Escape outside the search field would find these rows.
        if (r.bereik == ToetsBereik::zoekveld)
            continue;
        for (const QKeyCombination k : r.toetsen) {
            const bool kCmd = k.keyboardModifiers().testFlag(Qt::ControlModifier);
            const bool kShift = k.keyboardModifiers().testFlag(Qt::ShiftModifier);
            // Shift tells letters apart: Ctrl+S is bewaar, Ctrl+Shift+S bewaarAls. For other keys
            // it is ignored, so Key_Comma with Ctrl and Shift still finds instellingen.
            if (k.key() == toets.key() && kCmd == cmd && (!letter || kShift == shift))
                return &r;
        }
    }
    return nullptr;
}

const OpdrachtRij* OpdrachtTabel::inZoekveld(QKeyCombination toets)
{
    // The combination must match exactly: Return finds volgendeInZoekbalk, Shift+Return
    // vorigeInZoekbalk, a difference the looser test in bijToets would lose.
    for (const OpdrachtRij& r : rijen())
        if (r.bereik == ToetsBereik::zoekveld && r.toetsen.contains(toets))
            return &r;
    return nullptr;
}

QString OpdrachtTabel::tekens(QKeyCombination toets)
{
    const QChar teken = basis(toets.key());
    if (teken.isNull())
        return {};
    const bool shift = toets.keyboardModifiers().testFlag(Qt::ShiftModifier);
    // Shift raises letters alone, as what it makes of another key depends on the keyboard layout.
    // Ctrl leaves no trace: Ctrl+Shift+S gives S, Ctrl+F gives f.
    return QString(isLetter(toets.key()) && shift ? teken.toUpper() : teken);
}

QString OpdrachtTabel::opschrift(QKeyCombination toets)
{
    // NativeText varies with platform and translation, so the result is for showing, not for
    // storing or comparing.
    return QKeySequence(toets).toString(QKeySequence::NativeText);
}
