#pragma once

#include "audio/model/AudioSoorten.h"
#include "observation/Waarneming.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The audio page's own state over the speaker rows: the open tab and dropdown,
// the selected rows with their anchor and cursor, the row being named, and the
// speaker list's keys. It reads the rows; it never changes them.
class AudioSelectie {
public:
    template <class T>
    using Veld = Waarneming::EigenVeld<AudioSelectie, T>;

    explicit AudioSelectie(const Waarneming::Veld<QList<AudioRij>>& rijen);

    // The tab a new page opens on: the one chosen last in this run.
    static QString laatsteTab;

    Veld<QSet<int>> geselecteerd;
    Veld<std::optional<int>> bewerkt;
    Veld<std::optional<QString>> menuOpen;
    std::optional<int> anker;  // plain
    std::optional<int> cursor; // plain
    Veld<QString> tab;

    void kiesTab(const QString& nieuw);
    // A row action on a row of a selection of two or more acts on every selected
    // row: this one first, then the others in list order.
    QList<int> doelIds(int id) const;
    QSet<int> idsTussen(int a, int b, const QSet<int>& basisSet) const;
    void klik(int id, bool cmd, bool shift);
    void verplaatsCursor(int stap, bool shift);
    void selecteerAlles();
    // The bulk bar's box: every row, or none when every row was selected already.
    void wisselAlles();
    void wisSelectie();
    // One row in or out of the selection, leaving the anchor and cursor where they are.
    void wisselRij(int id);
    // A drag over the rows from start to tot: the rows between them added to basis.
    void sleepSelectie(int start, int tot, const QSet<int>& basis);
    // Naming a row: one at a time; stopBewerken ends it only for that row.
    void bewerkNaam(int id);
    void stopBewerken(int id);
    // Opens the dropdown with this id, or closes it when it was the open one.
    void wisselMenu(const QString& id);
    // Closes the dropdown with this id; another dropdown may have taken its place meanwhile.
    void sluitMenu(const QString& id);
    // Escape on the page, its one rule: an open dropdown closes, and the key is
    // used; else a selection on the list tab clears, and the key is used only
    // where the list had it (from the drawer it goes on and closes the drawer).
    bool escape(bool vanLijst);
    // The speaker list's own keys: Escape, Ctrl+A, the arrows. True when handled.
    bool lijstToets(int toets, Qt::KeyboardModifiers mods);
    // An open dropdown of a row that is no longer there closes.
    void sluitMenuVanWeggeRij();
    // The row is gone: out of the selection, no longer named, its dropdown closed.
    void rijWeg(int id);

private:
    const Waarneming::Veld<QList<AudioRij>>& m_rijen;
};
