/*
 * Keeps what is selected, open and being edited in the speaker list, and turns clicks, drags and
 * keys into changes of that state. Rows are known by id and their place is looked up at each use,
 * so the state survives reordering. Ranges run from the anchor to the cursor: a plain step moves
 * both, a Shift step only the cursor. When a row goes, the owner of the rows takes it out first
 * and then calls rijWeg.
 */
#include "audio/model/AudioSelectie.h"

#include <algorithm>

// Static, so a newly made selection opens on the tab chosen last.
QString AudioSelectie::laatsteTab = QStringLiteral("lijst");

AudioSelectie::AudioSelectie(const Waarneming::Veld<QList<AudioRij>>& rijen)
    : tab(laatsteTab)
    , m_rijen(rijen)
{
}

void AudioSelectie::kiesTab(const QString& nieuw)
{
    tab = nieuw;
    menuOpen = std::nullopt;
    laatsteTab = nieuw;
}

// The row acted on comes first, the others follow in list order: with rows 1, 2, 3, 4 and 1, 3, 4
// selected, id 3 gives 3, 1, 4. A row outside the selection acts alone.
QList<int> AudioSelectie::doelIds(int id) const
{
    const QSet<int>& sel = geselecteerd();
    if (sel.size() < 2 || !sel.contains(id))
        return {id};
    QList<int> uit{id};
    for (const AudioRij& r : m_rijen())
        if (r.id != id && sel.contains(r.id))
            uit << r.id;
    return uit;
}

// Works only once the row has left m_rijen; while it is still listed the menu stays open.
void AudioSelectie::sluitMenuVanWeggeRij()
{
    const std::optional<QString>& m = menuOpen.ongevolgd();
    if (!m)
        return;
    // A row's dropdowns are "12:dev" and "12:in"; the matrix's picker names no row.
    const qsizetype dubbelepunt = m->indexOf(u':');
    if (dubbelepunt < 0)
        return;
    bool getal = false;
    const int id = m->left(dubbelepunt).toInt(&getal);
    // toInt gives 0 on failure, so without getal a non-numeric prefix would pass for row 0.
    if (getal && plekVanRij(m_rijen.ongevolgd(), id) < 0)
        menuOpen = std::nullopt;
}

// Both ends count, in either direction, by place and not by id value: in the order 5, 8, 2, 9,
// from 9 to 8 adds 8, 2 and 9. If either end is gone, basisSet comes back unchanged.
QSet<int> AudioSelectie::idsTussen(int a, int b, const QSet<int>& basisSet) const
{
    const QList<AudioRij>& lijst = m_rijen();
    const qsizetype i = plekVanRij(lijst, a);
    const qsizetype j = plekVanRij(lijst, b);
    if (i < 0 || j < 0)
        return basisSet;
    QSet<int> uit = basisSet;
    for (qsizetype k = std::min(i, j); k <= std::max(i, j); ++k)
        uit.insert(lijst.at(k).id);
    return uit;
}

void AudioSelectie::klik(int id, bool cmd, bool shift)
{
    Waarneming::ZonderVolgen stil;
    // The anchor stays, so the next Shift click measures anew: from row 2, a click on 5 and then
    // on 3 leaves 2 to 3. Without an anchor the click counts as an unshifted one.
    if (shift && anker) {
        geselecteerd = idsTussen(*anker, id, cmd ? geselecteerd.ongevolgd() : QSet<int>{});
        cursor = id;
        return;
    }
    QSet<int> sel = geselecteerd.ongevolgd();
    if (cmd) {
        if (!sel.remove(id))
            sel.insert(id);
    } else {
        // A plain click on the only selected row lets go of it.
        sel = sel == QSet<int>{id} ? QSet<int>{} : QSet<int>{id};
    }
    geselecteerd = sel;
    anker = id;
    cursor = id;
}

void AudioSelectie::verplaatsCursor(int stap, bool shift)
{
    Waarneming::ZonderVolgen stil;
    const QList<AudioRij>& lijst = m_rijen.ongevolgd();
    if (lijst.isEmpty())
        return;
    const std::optional<int> van = cursor ? cursor : anker;
    int doel = lijst.first().id;
    if (van) {
        // Stops at the ends instead of wrapping. With no starting point, or one whose row is gone,
        // doel stays the first row, whatever the direction.
        if (const qsizetype i = plekVanRij(lijst, *van); i >= 0)
            doel = lijst.at(std::clamp<qsizetype>(i + stap, 0, lijst.size() - 1)).id;
    }
    if (shift && anker) {
        geselecteerd = idsTussen(*anker, doel, {});
        cursor = doel;
        return;
    }
    geselecteerd = QSet<int>{doel};
    anker = doel;
    cursor = doel;
}

void AudioSelectie::selecteerAlles()
{
    QSet<int> alle;
    for (const AudioRij& r : m_rijen.ongevolgd())
        alle.insert(r.id);
    geselecteerd = alle;
    const QList<AudioRij>& lijst = m_rijen.ongevolgd();
    // With the cursor on the last row, Shift+Up shrinks the range from the bottom.
    anker = lijst.isEmpty() ? std::nullopt : std::optional<int>(lijst.first().id);
    cursor = lijst.isEmpty() ? std::nullopt : std::optional<int>(lijst.last().id);
}

void AudioSelectie::wisselAlles()
{
    QSet<int> alle;
    for (const AudioRij& r : m_rijen.ongevolgd())
        alle.insert(r.id);
    const QSet<int>& nu = geselecteerd.ongevolgd();
    // A partial selection becomes a full one; only when every row is selected does it clear.
    geselecteerd = !alle.isEmpty() && nu.contains(alle) ? QSet<int>{} : alle;
}

void AudioSelectie::wisSelectie()
{
    geselecteerd = QSet<int>{};
}

void AudioSelectie::wisselRij(int id)
{
    geselecteerd.wijzig([id](QSet<int>& s) {
        if (!s.remove(id))
            s.insert(id);
    });
}

void AudioSelectie::rijWeg(int id)
{
    if (geselecteerd.ongevolgd().contains(id))
        geselecteerd.wijzig([id](QSet<int>& s) { s.remove(id); });
    if (bewerkt.ongevolgd() == id)
        bewerkt = std::nullopt;
    sluitMenuVanWeggeRij();
}

// Builds on the given basis, not on the current selection, so dragging back with the same basis
// releases rows again.
void AudioSelectie::sleepSelectie(int start, int tot, const QSet<int>& basis)
{
    geselecteerd = idsTussen(start, tot, basis);
    anker = start;
    cursor = tot;
}

void AudioSelectie::bewerkNaam(int id)
{
    bewerkt = std::optional<int>(id);
}

void AudioSelectie::stopBewerken(int id)
{
    // A late call for one row must not end the edit begun on another.
    if (bewerkt.ongevolgd() == id)
        bewerkt = std::nullopt;
}

void AudioSelectie::wisselMenu(const QString& id)
{
    menuOpen = menuOpen.ongevolgd() == id ? std::nullopt : std::optional<QString>(id);
}

void AudioSelectie::sluitMenu(const QString& id)
{
    if (menuOpen.ongevolgd() == id)
        menuOpen = std::nullopt;
}

bool AudioSelectie::escape(bool vanLijst)
{
    if (menuOpen.ongevolgd()) {
        menuOpen = std::nullopt;
        return true;
    }
    // The selection shows on the list tab only: elsewhere Escape leaves it be.
    if (tab.ongevolgd() != QLatin1String("lijst") || geselecteerd.ongevolgd().isEmpty())
        return false;
    geselecteerd = QSet<int>{};
    // From the list, clearing the selection uses up the key; AudioModel::neemEscape passes false,
    // so there the selection clears but the key counts as unhandled.
    return vanLijst;
}

bool AudioSelectie::lijstToets(int toets, Qt::KeyboardModifiers mods)
{
    // Left in, the keypad flag would defeat the exact comparison with Ctrl below.
    const Qt::KeyboardModifiers echt = mods & ~Qt::KeypadModifier;
    // The list's keys act on the rows in sight, on the list tab.
    if (tab.ongevolgd() != QLatin1String("lijst"))
        return false;
    switch (toets) {
    case Qt::Key_Escape:
        // With nothing selected it is the drawer's: one Escape, one thing closed.
        return escape(true);
    case Qt::Key_A:
        // Only Ctrl by itself: Shift+Ctrl+A and Alt+A belong to others.
        if (echt != Qt::ControlModifier)
            return false;
        // An open dropdown belongs to a row: it goes before the rows move under it.
        menuOpen = std::nullopt;
        selecteerAlles();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Also with no rows: the arrows never scroll the page from the list.
        verplaatsCursor(toets == Qt::Key_Down ? 1 : -1, echt.testFlag(Qt::ShiftModifier));
        return true;
    default:
        return false;
    }
}
