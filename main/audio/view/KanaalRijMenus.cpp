/*
 * Builds the items of a channel row's device and input dropdowns, with the ids and shared texts
 * around them. Each builder reads the given row once, marks what is in force and lists what may
 * replace it. Actions run later, so they keep a model pointer and the row's id rather than the row
 * itself, and the model must outlive them. Choices end in kiesApparaat or kiesKanaal.
 */
#include "audio/view/KanaalRijMenus.h"

#include "texts/Teksten.h"

namespace KanaalRijMenus {

QString waarschuwTeken()
{
    // U+FE0E asks for the text form of the sign instead of the emoji form.
    return QStringLiteral("\u26A0\uFE0E ");
}

QString apparaatId(int rijId)
{
    // tekst-vrij: a menu id, not shown
    return QString::number(rijId) + QStringLiteral(":dev");
}

QString ingangId(int rijId)
{
    // tekst-vrij: a menu id, not shown
    return QString::number(rijId) + QStringLiteral(":in");
}

QString leegTekst(bool apparaat)
{
    return Teksten::tekst(apparaat ? "sidebar.geenApparaat" : "kanaalRij.geenIngang");
}

bool onbeschikbaar(const AudioModel::Rij& rij)
{
    // A row without any device has no index either; the name left behind tells the two apart.
    return !rij.devIdx && !rij.devNaam.isEmpty();
}

void wisApparaat(AudioModel& m, int rijId, bool aan)
{
    if (aan && m.selectie().doelIds(rijId).size() < 2)
        return;
    m.kiesApparaat(rijId, QString());
}

QList<KanaalMenu::Item> apparaatMenu(AudioModel& m, const AudioModel::Rij& rij)
{
    using Item = KanaalMenu::Item;
    AudioModel* model = &m;
    const int id = rij.id;
    const bool weg = onbeschikbaar(rij);
    QList<Item> items;
    // A missing device gets its own marked item below, so the empty choice is marked only when the
    // row has neither an index nor a name.
    const bool geenAan = !rij.devIdx && !weg;
    items << Item{.id = QStringLiteral("d-geen"), .tekst = leegTekst(true), .aan = geenAan, .sluit = true, .stippen = {}, .lijn = true,
                  .actie = [model, id, geenAan] { wisApparaat(*model, id, geenAan); }};
    if (weg)
        items << Item{.id = QStringLiteral("d-weg"),
                      .tekst = waarschuwTeken() + rij.devNaam + u' ' + Teksten::tekst("audioConfig.nietBeschikbaar"),
                      .aan = true, .waarschuw = true, .sluit = true, .stippen = {}, .actie = [] {}};
    for (const AudioModel::Apparaat& a : m.apparaten().invoer.ongevolgd()) {
        const bool verborgen = m.apparaten().isVerborgen(a.naam);
        const bool eigen = rij.devIdx == a.index;
        // A hidden device stays listed for the row that uses it, with a warning, so the current
        // choice can still be seen.
        if (verborgen && !eigen)
            continue;
        QString tekst = a.naam;
        if (verborgen)
            tekst = waarschuwTeken() + tekst + QStringLiteral(" (") + Teksten::tekst("audioConfig.apVerborgen") + u')';
        // tekst-vrij: an item id, not shown
        const QString sleutel = QString::number(a.index);
        items << Item{.id = QStringLiteral("d") + sleutel, .tekst = tekst, .aan = eigen, .waarschuw = verborgen, .sluit = true,
                      .stippen = {}, .actie = [model, id, eigen, sleutel] {
                          // Choosing the row's own device again changes nothing for that row
                          // alone, but it does bring the other rows of a selection to it.
                          if (eigen && model->selectie().doelIds(id).size() < 2)
                              return;
                          model->kiesApparaat(id, sleutel);
                      }};
    }
    return items;
}

QList<KanaalMenu::Item> ingangMenu(AudioModel& m, const AudioModel::Rij& rij)
{
    using Item = KanaalMenu::Item;
    AudioModel* model = &m;
    const int id = rij.id;
    QList<Item> items;
    const std::optional<AudioModel::Apparaat> apparaat = m.apparaten().apparaat(rij);
    // A missing device gives one marked item that does nothing; a row with no device gives an
    // empty list.
    if (!apparaat) {
        if (onbeschikbaar(rij))
            items << Item{.id = QStringLiteral("i-weg"),
                          .tekst = AudioApparaten::ingangNummer(rij.ch) + u' ' + Teksten::tekst("audioConfig.nietBeschikbaar"),
                          .aan = true, .waarschuw = true, .sluit = true, .stippen = {}, .actie = [] {}};
        return items;
    }
    // Choosing no input clears the whole device. Passing false skips the selection check in
    // wisApparaat, so it also works for a single row.
    items << Item{.id = QStringLiteral("i-geen"), .tekst = leegTekst(false), .sluit = true, .stippen = {}, .lijn = true,
                  .actie = [model, id] { wisApparaat(*model, id, false); }};
    const QList<AudioModel::Rij>& rijen = m.rijen.ongevolgd();
    for (int k = 0; k < apparaat->kanalen; ++k) {
        if (!m.apparaten().ingangZichtbaar(apparaat->naam, k) && k != rij.ch)
            continue;
        bool inGebruik = false;
        // The row itself is skipped, otherwise its own input would count as taken.
        for (const AudioModel::Rij& ander : rijen)
            if (ander.id != id && ander.devIdx == apparaat->index && ander.ch == k)
                inGebruik = true;
        QString tekst = m.apparaten().ingangLabel(*apparaat, k);
        if (inGebruik)
            tekst += QStringLiteral(" (") + Teksten::tekst("audioConfig.inGebruik") + u')';
        // tekst-vrij: an item id, not shown
        const QString itemId = QStringLiteral("i") + QString::number(k);
        const int eigenKanaal = rij.ch;
        items << Item{.id = itemId, .tekst = tekst, .aan = k == rij.ch, .uit = inGebruik, .sluit = true,
                      .stippen = {}, .actie = [model, id, itemId, eigenKanaal] {
                          bool ok = false;
                          // Drops the leading letter: "i3" gives channel 3, counted from zero.
                          const int kanaal = itemId.mid(1).toInt(&ok);
                          if (!ok)
                              return;
                          if (kanaal == eigenKanaal && model->selectie().doelIds(id).size() < 2)
                              return;
                          model->kiesKanaal(id, kanaal);
                      }};
    }
    return items;
}

} // namespace KanaalRijMenus
